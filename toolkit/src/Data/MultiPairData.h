#ifndef KIVUI_MULTIPAIRDATA_H
#define KIVUI_MULTIPAIRDATA_H

#include "Core/LumoraGlobal.h"
#include "Data/PairData.h"

#include <QList>
#include <QMetaType>
#include <QVariant>
#include <QVector>

namespace kivui {

// A small dictionary of variants kept in insertion order, keyed by the first
// value of each pair (compared with QVariant equality, stored key on the left).
// Callers reach values only through their keys.
class LUMORA_EXPORT MultiPairData
{
public:
    MultiPairData();
    virtual ~MultiPairData();

    MultiPairData(const MultiPairData&) = default;
    MultiPairData& operator=(const MultiPairData&) = default;

    // A new key is appended (even with an invalid value); an existing key gets
    // a valid value in place, or is removed by an invalid one.
    void InsertPairData(const QVariant& key, const QVariant& value);
    void RemovePairData(const QVariant& key);
    // The value under `key`, or an invalid variant.
    QVariant GetPairData(const QVariant& key) const;

private:
    int indexOfKey(const QVariant& key) const;

    QVector<PairData> m_pairs;
};

} // namespace kivui

Q_DECLARE_METATYPE(kivui::MultiPairData)
Q_DECLARE_METATYPE(QList<kivui::MultiPairData>)

#endif // KIVUI_MULTIPAIRDATA_H
