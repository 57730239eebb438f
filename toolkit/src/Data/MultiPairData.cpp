/*
 * Pairs sit in a QVector that indexOfKey searches linearly, so each insert, removal and lookup is
 * one pass over the keys. A key is held at most once, because InsertPairData appends only keys it
 * does not find.
 */
#include "Data/MultiPairData.h"

namespace kivui {

MultiPairData::MultiPairData() = default;

MultiPairData::~MultiPairData()
{
    m_pairs.clear();
}

int MultiPairData::indexOfKey(const QVariant& key) const
{
    for (int i = 0; i < m_pairs.size(); ++i) {
        if (m_pairs.at(i).GetFirst() == key)
            return i;
    }
    return -1;
}

void MultiPairData::InsertPairData(const QVariant& key, const QVariant& value)
{
    const int index = indexOfKey(key);
    if (index < 0) {
        m_pairs.append(PairData(key, value));
        return;
    }
    // Example: key 1 held 5; inserting key 1 with QVariant() removes the pair, and GetPairData(1)
    // then returns an invalid variant.
    if (!value.isValid()) {
        m_pairs.remove(index);
        return;
    }
    // Compare before writing so an unchanged record does not detach.
    if (!(m_pairs.at(index).GetSecond() == value))
        m_pairs[index].SetSecond(value);
}

void MultiPairData::RemovePairData(const QVariant& key)
{
    const int index = indexOfKey(key);
    if (index >= 0)
        m_pairs.remove(index);
}

QVariant MultiPairData::GetPairData(const QVariant& key) const
{
    const int index = indexOfKey(key);
    return index >= 0 ? m_pairs.at(index).GetSecond() : QVariant();
}

} // namespace kivui
