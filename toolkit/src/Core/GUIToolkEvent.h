#ifndef KIVUI_GUITOOLKEVENT_H
#define KIVUI_GUITOOLKEVENT_H

#include "Core/LumoraGlobal.h"

#include <QEvent>

namespace kivui {

// The toolkit's own user event (type QEvent::User, 1000). The shared notice
// posts it to the application object when its check box changes; client
// programs may react to it, nothing inside the toolkit does.
class LUMORA_EXPORT GUIToolkEvent : public QEvent
{
public:
    enum UserEventType {
        NoticeCheckUnchecked = 0,
        NoticeCheckChecked = 1,
    };

    static constexpr QEvent::Type EventType = QEvent::User;

    explicit GUIToolkEvent(UserEventType userType);
    ~GUIToolkEvent() override;

    UserEventType userEventType() const { return m_userType; }

private:
    UserEventType m_userType;
};

} // namespace kivui

#endif // KIVUI_GUITOOLKEVENT_H
