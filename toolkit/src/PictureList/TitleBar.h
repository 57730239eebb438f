#ifndef KIVUI_TITLEBAR_H
#define KIVUI_TITLEBAR_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QMap>

class QHBoxLayout;
class QIcon;
class QLabel;
class QPushButton;

namespace kivui {

class PushButton;

// The title bar of one picture group: an extra-information button (hidden
// until enabled), the title, buttons by role and the fold/expand button at
// the right end. Buttons report their role with the group's index.
class LUMORA_EXPORT TitleBar : public QFrame
{
    Q_OBJECT

public:
    // The first argument is accepted for the callers' sake and not used.
    TitleBar(int iHeight, QString strTitle, unsigned int uIndex, QWidget* parent = nullptr);
    ~TitleBar() override;

    unsigned int GetIndex() const;
    // A 32 x 24 button before the fold/expand button; a later button of the
    // same role takes over the role, the earlier one stays in the bar.
    void AddButton(const int& iRole, const QString& strText, const QString& strTip, const QIcon& icon);
    void SetButtonEnabled(int iRole, bool bEnabled);
    // Names the fold/expand button for the style sheets: "m_pExpandButton"
    // (tip "Shrink") while the group is expanded, "m_pFoldButton" ("Expand") when folded.
    void UpdateExpandBtn(bool bExpanded);
    void SetExInfoEnable(bool bEnable);

signals:
    void SignalBtnClicked(int iRole, uint uIndex);
    void SignalDbClicked(uint uIndex);
    void SignalEnter();
    void SignalLeave();
    void SignalExpandBtnClicked();
    void SignalShowExInfo();
    void SignalHideExInfo();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private slots:
    void OnBtnClicked();

private:
    unsigned int m_uIndex;
    QLabel* m_pLabel;
    QHBoxLayout* m_pHLayout;
    PushButton* m_pExpandButton;
    PushButton* m_pExInfoButton;
    QMap<int, QPushButton*> m_mapBtn;
};

} // namespace kivui

#endif // KIVUI_TITLEBAR_H
