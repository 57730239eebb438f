/*
 * Binds numeric keys to a property name and a list of objects, so setting a key's value writes
 * that property on every bound object. Entries live in a vector that owns them through unique_ptr
 * and are found by linear search; AddMapping creates an entry only when none has the key, so each
 * key has at most one entry. Each entry keeps the last value set and hands it to objects added
 * later.
 */
#include "Data/DataObjectMapper.h"

#include <algorithm>

namespace kivui {

void DataObjectMapper::ObjectMapperParam::SetMappedValue(const QVariant& value)
{
    mappedValue = value;
    // Erases while walking, so the iterator advances only past kept objects; an object whose
    // data() reads null is removed from the list.
    for (auto it = objects.begin(); it != objects.end();) {
        if (QObject* object = it->data()) {
            object->setProperty(propertyName.constData(), value);
            ++it;
        } else {
            it = objects.erase(it);
        }
    }
}

DataObjectMapper::DataObjectMapper() = default;

DataObjectMapper::~DataObjectMapper() = default;

DataObjectMapper::ObjectMapperParam* DataObjectMapper::find(unsigned int key) const
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
        [key](const std::unique_ptr<ObjectMapperParam>& entry) { return entry->key == key; });
    return it == m_entries.end() ? nullptr : it->get();
}

void DataObjectMapper::AddMapping(unsigned int key, const QByteArray& propertyName, QObject* object)
{
    if (ObjectMapperParam* entry = find(key)) {
        // A null object, or one already bound, is ignored; an existing key keeps its property
        // name, so a different propertyName here has no effect.
        if (!object || entry->objects.contains(object))
            return;
        entry->objects.append(object);
        // An object added to a key that already has a value gets it at once; before any value is
        // set, mappedValue is invalid and nothing is written.
        if (entry->mappedValue.isValid())
            object->setProperty(entry->propertyName.constData(), entry->mappedValue);
        return;
    }
    // A new entry starts without a value, so the object keeps its property until SetMappedValue
    // runs for the key.
    auto entry = std::make_unique<ObjectMapperParam>();
    entry->key = key;
    entry->propertyName = propertyName;
    entry->objects.append(object);
    m_entries.push_back(std::move(entry));
}

const DataObjectMapper::ObjectMapperParam* DataObjectMapper::MappedStructAt(unsigned int key) const
{
    return find(key);
}

void DataObjectMapper::RemoveMapping(unsigned int key)
{
    // Erase-remove drops every entry with the key, and the unique_ptrs free them.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                        [key](const std::unique_ptr<ObjectMapperParam>& entry) { return entry->key == key; }),
        m_entries.end());
}

void DataObjectMapper::RemoveMapping(unsigned int key, QObject* object)
{
    if (!object)
        return;
    // removeOne drops the first occurrence; AddMapping never binds the same object twice to an
    // existing key.
    if (ObjectMapperParam* entry = find(key))
        entry->objects.removeOne(object);
}

void DataObjectMapper::RemoveMapping(QObject* object)
{
    if (!object)
        return;
    for (const auto& entry : m_entries)
        entry->objects.removeOne(object);
}

void DataObjectMapper::ClearAllMappingObjects()
{
    // Keys, property names and last values stay, so an object added afterwards still gets the
    // stored value.
    for (const auto& entry : m_entries)
        entry->objects.clear();
}

void DataObjectMapper::ClearAllMapping()
{
    m_entries.clear();
}

bool DataObjectMapper::SetMappedValue(unsigned int key, const QVariant& value)
{
    ObjectMapperParam* entry = find(key);
    if (!entry)
        return false;
    entry->SetMappedValue(value);
    return true;
}

QVariant DataObjectMapper::GetMappedValue(unsigned int key) const
{
    const ObjectMapperParam* entry = find(key);
    // An unknown key gives an invalid QVariant, the same as a key with no value yet.
    return entry ? entry->mappedValue : QVariant();
}

} // namespace kivui
