#ifndef KIVUI_PAIRDATA_H
#define KIVUI_PAIRDATA_H

#include "Core/LumoraGlobal.h"

#include <QVariant>

namespace kivui {

// One (first, second) pair of variants; both invalid when default-built.
class LUMORA_EXPORT PairData
{
public:
    PairData();
    PairData(const QVariant& first, const QVariant& second);
    virtual ~PairData();

    PairData(const PairData&) = default;
    PairData& operator=(const PairData&) = default;

    void SetFirst(const QVariant& first);
    QVariant GetFirst() const;
    void SetSecond(const QVariant& second);
    QVariant GetSecond() const;

private:
    QVariant m_first;
    QVariant m_second;
};

} // namespace kivui

#endif // KIVUI_PAIRDATA_H
