#ifndef KIVUI_TAGTITLEBTNINFO_H
#define KIVUI_TAGTITLEBTNINFO_H

#include <QIcon>
#include <QString>

namespace kivui {

// One button that every title bar of a picture group view gets.
struct tagTitleBtnInfo
{
    int iBtnRole = 0; // reported by the button's click
    QString strBtnText; // none when empty
    QString strBtnTips; // none when empty
    QIcon icon; // none when null
    bool bEnabled = true;
};

} // namespace kivui

#endif // KIVUI_TAGTITLEBTNINFO_H
