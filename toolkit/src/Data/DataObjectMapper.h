#ifndef KIVUI_DATAOBJECTMAPPER_H
#define KIVUI_DATAOBJECTMAPPER_H

#include "Core/LumoraGlobal.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <vector>

namespace kivui {

// Pushes one value into a named property of many objects: each key maps a
// property name and a value to a list of objects that the mapper observes but
// never owns (a destroyed object drops out).
class LUMORA_EXPORT DataObjectMapper
{
public:
    // One key's entry.
    struct LUMORA_EXPORT ObjectMapperParam
    {
        unsigned int key = 0;
        QByteArray propertyName;
        QVariant mappedValue; // invalid until a value is set
        QList<QPointer<QObject>> objects;

        // Stores `value` and writes it into the property of every living
        // object (an invalid value removes a dynamic property); guards of
        // destroyed objects are dropped on the way.
        void SetMappedValue(const QVariant& value);
    };

    DataObjectMapper();
    ~DataObjectMapper();

    // Adds `object` under `key`. A new key takes `propertyName` and writes
    // nothing yet; on a known key the object is added once and gets the
    // current value at once, under the entry's own property name.
    void AddMapping(unsigned int key, const QByteArray& propertyName, QObject* object);
    // The entry of `key`, or null.
    const ObjectMapperParam* MappedStructAt(unsigned int key) const;
    void RemoveMapping(unsigned int key);
    void RemoveMapping(unsigned int key, QObject* object);
    void RemoveMapping(QObject* object);
    // Empties every entry's object list; keys, names and values stay.
    void ClearAllMappingObjects();
    void ClearAllMapping();

    // False, storing nothing, when `key` has no entry.
    bool SetMappedValue(unsigned int key, const QVariant& value);
    QVariant GetMappedValue(unsigned int key) const;

private:
    Q_DISABLE_COPY(DataObjectMapper)

    ObjectMapperParam* find(unsigned int key) const;

    std::vector<std::unique_ptr<ObjectMapperParam>> m_entries;
};

} // namespace kivui

#endif // KIVUI_DATAOBJECTMAPPER_H
