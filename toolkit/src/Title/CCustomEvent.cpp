/*
 * Defines the constructors of an event that is both a QEvent and a MultiPairData; the defaulted
 * copy operations copy both bases.
 */
#include "Title/CCustomEvent.h"

namespace kivui {

CCustomEvent::CCustomEvent()
    : CCustomEvent(QEvent::User)
{
}

// The int is cast to QEvent::Type without a range check.
CCustomEvent::CCustomEvent(int type)
    : QEvent(QEvent::Type(type))
{
}

CCustomEvent::CCustomEvent(const CCustomEvent& other) = default;

CCustomEvent::~CCustomEvent() = default;

CCustomEvent& CCustomEvent::operator=(const CCustomEvent& other) = default;

} // namespace kivui
