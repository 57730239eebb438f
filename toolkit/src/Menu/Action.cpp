/*
 * Keeps one observed tool button in step with the action. QAction::changed drives OnChanged, which
 * copies the action's text, icon, tips, check, enabled and visible state onto the button. The
 * button's clicked signal triggers the action.
 */
#include "Menu/Action.h"

#include <QMenu>
#include <QToolButton>

namespace kivui {

Action::Action(QObject* parent)
    : QAction(parent)
{
    InitAction();
}

Action::Action(const QString& text, QObject* parent)
    : QAction(text, parent)
{
    InitAction();
}

Action::Action(const QIcon& icon, const QString& text, QObject* parent)
    : QAction(icon, text, parent)
{
    InitAction();
}

Action::~Action()
{
    ClearLinkButton();
}

void Action::InitAction()
{
    connect(this, &QAction::changed, this, &Action::OnChanged);
}

void Action::SetLinkButton(QToolButton* button)
{
    ClearLinkButton();
    if (!button)
        return;
    m_linkButton = button;
    connect(button, &QToolButton::clicked, this, &QAction::trigger);
    // The new button takes the action's state at once, without waiting for the next change.
    OnChanged();
}

void Action::ClearLinkButton()
{
    if (!m_linkButton)
        return;
    // This drops every connection from the button to this action, including clicked-to-trigger.
    disconnect(m_linkButton, nullptr, this, nullptr);
    m_linkButton.clear();
}

void Action::OnChanged()
{
    if (QToolButton* button = m_linkButton) {
        button->setText(text());
        button->setIcon(icon());
        button->setToolTip(toolTip());
        button->setStatusTip(statusTip());
        button->setWhatsThis(whatsThis());
        button->setCheckable(isCheckable());
        button->setChecked(isChecked());
        button->setEnabled(isEnabled());
        button->setVisible(isVisible());
    }
    // An open sub-menu closes whether or not a button is linked.
    if ((!isVisible() || !isEnabled()) && menu())
        menu()->hide();
}

} // namespace kivui
