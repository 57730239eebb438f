/*
 * Two independent variants behind plain setters and by-value getters; MultiPairData uses the first
 * as its key, but nothing here constrains either.
 */
#include "Data/PairData.h"

namespace kivui {

PairData::PairData() = default;

PairData::PairData(const QVariant& first, const QVariant& second)
    : m_first(first)
    , m_second(second)
{
}

PairData::~PairData() = default;

void PairData::SetFirst(const QVariant& first)
{
    m_first = first;
}

QVariant PairData::GetFirst() const
{
    return m_first;
}

void PairData::SetSecond(const QVariant& second)
{
    m_second = second;
}

QVariant PairData::GetSecond() const
{
    return m_second;
}

} // namespace kivui
