#ifndef KIVUI_CCUSTOMEVENT_H
#define KIVUI_CCUSTOMEVENT_H

#include "Core/LumoraGlobal.h"
#include "Data/MultiPairData.h"

#include <QEvent>

namespace kivui {

// An event that carries a list of key/value pairs as its payload.
class LUMORA_EXPORT CCustomEvent : public QEvent, public MultiPairData
{
public:
    // QEvent::User (1000), empty payload.
    CCustomEvent();
    // `type` is the event type; the payload is empty.
    explicit CCustomEvent(int type);
    CCustomEvent(const CCustomEvent& other);
    ~CCustomEvent() override;

    CCustomEvent& operator=(const CCustomEvent& other);
};

} // namespace kivui

#endif // KIVUI_CCUSTOMEVENT_H
