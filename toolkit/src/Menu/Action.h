#ifndef KIVUI_ACTION_H
#define KIVUI_ACTION_H

#include "Core/LumoraGlobal.h"
#include "Data/MultiPairData.h"

#include <QAction>
#include <QPointer>

class QToolButton;

namespace kivui {

// An action that carries key/value data and mirrors itself onto one linked
// tool button: the button shows the action's text, icon, tips, check and
// enabled state and visibility, and a click on it triggers the action. When
// the action is hidden or disabled its sub-menu is hidden too.
class LUMORA_EXPORT Action : public QAction, public MultiPairData
{
    Q_OBJECT

public:
    explicit Action(QObject* parent = nullptr);
    explicit Action(const QString& text, QObject* parent = nullptr);
    Action(const QIcon& icon, const QString& text, QObject* parent = nullptr);
    ~Action() override;

    // Replaces the linked button (the earlier one keeps its last state). The
    // button is only observed; destroying it unlinks it. Null unlinks.
    void SetLinkButton(QToolButton* button);
    void ClearLinkButton();

private slots:
    void OnChanged();

private:
    void InitAction();

    QPointer<QToolButton> m_linkButton;
};

} // namespace kivui

#endif // KIVUI_ACTION_H
