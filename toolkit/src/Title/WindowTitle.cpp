/*
 * Builds a fixed-height window title bar with an icon, an elided title and a right-hand strip. The
 * strip holds custom buttons, then system-menu, minimise, maximise and close buttons. The internal
 * buttons are kept in a map for lookup by enum, and custom buttons are kept as QPointers, so
 * buttons destroyed elsewhere drop out of customButtons. Minimise, maximise or restore, and close
 * act directly on titleWindow(). The system-menu button only emits a signal, and the maximise
 * button's object name is swapped to restyle it. A left double-click always minimises.
 */
#include "Title/WindowTitle.h"

#include "Button/ToolButton.h"
#include "Label/ElidedLabel_p.h"
#include "Menu/TitleMenu.h"
#include "ShareTools/HBoxLayout.h"
#include "ShareTools/ShareTools.h"
#include "ShareTools/WidgetItem.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QSpacerItem>

#include <algorithm>

namespace kivui {
namespace {

const int TitleHeight = 35;
const int ButtonSide = 24;

} // namespace

WindowTitle::WindowTitle(QWidget* parent)
    : FancyTitle(parent)
    , m_labelTitle(new ElidedLabel(this))
{
    // This flag also controls FancyTitle's minimise-on-drag; this class's double-click handler
    // ignores it.
    SetOpenDoubleClickEnable(false);

    setFixedHeight(TitleHeight);
    m_labelTitle->setObjectName(QStringLiteral("m_labelTitle"));

    // The icon button never takes focus, while the others take it on click.
    m_btnIcon = createButton("m_btnIcon", Qt::NoFocus);
    // Until the owner gives one, the application's own icon.
    m_btnIcon->setIcon(QGuiApplication::windowIcon());
    m_btnMinimize = createButton("m_btnMinimize", Qt::ClickFocus);
    m_btnMaximize = createButton("m_btnMaximize", Qt::ClickFocus);
    m_btnClose = createButton("m_btnClose", Qt::ClickFocus);
    // Alt+F4 clicks the close button through the button's shortcut.
    m_btnClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    m_systemMenu = new TitleMenu(this);
    m_btnSystemMenu = createButton("m_btnSystemMenu", Qt::ClickFocus);

    // windowTitleButton reads from this map, and each enum value maps to exactly one button.
    m_interalBtns.insert(IconButton, m_btnIcon);
    m_interalBtns.insert(SystemMenuButton, m_btnSystemMenu);
    m_interalBtns.insert(MinimizeButton, m_btnMinimize);
    m_interalBtns.insert(MaximizeButton, m_btnMaximize);
    m_interalBtns.insert(CloseButton, m_btnClose);

    auto* mainRow = new HBoxLayout(this);
    mainRow->setContentsMargins(4, 0, 4, 0);
    mainRow->setSpacing(10);
    mainRow->addWidget(m_btnIcon);

    auto* strip = new QWidget(this);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(0);
    // The stretch pushes the custom and window buttons to the right end of the strip.
    stripRow->addStretch();
    m_customLayout = new HBoxLayout;
    stripRow->addLayout(m_customLayout);
    stripRow->addWidget(m_btnSystemMenu);
    // A 12 px gap between the system-menu button and the minimise button.
    stripRow->addSpacerItem(new QSpacerItem(12, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));
    stripRow->addWidget(m_btnMinimize);
    stripRow->addWidget(m_btnMaximize);
    stripRow->addWidget(m_btnClose);

    mainRow->AddItem(new WidgetItem(m_labelTitle, Qt::AlignLeft));
    // A 5 px gap between the title and the button strip.
    mainRow->addSpacerItem(new QSpacerItem(5, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));
    mainRow->addWidget(strip);

    connect(m_btnClose, &QToolButton::clicked, this, &WindowTitle::closeWindow);
    connect(m_btnMinimize, &QToolButton::clicked, this, &WindowTitle::minimizeWindow);
    // Queued: the window changes only after the click has been handled.
    connect(m_btnMaximize, &QToolButton::clicked, this, &WindowTitle::maxOrRestoreWindow, Qt::QueuedConnection);
    connect(m_btnSystemMenu, &QToolButton::clicked, this, &WindowTitle::displaySystemMenu);
}

WindowTitle::~WindowTitle()
{
    m_interalBtns.clear();
    // Custom buttons are removed from their layout and deleted here.
    clearCustomButtons();
}

ToolButton* WindowTitle::createButton(const char* name, Qt::FocusPolicy focus)
{
    auto* button = new ToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(focus);
    button->setFixedSize(ButtonSide, ButtonSide);
    return button;
}

void WindowTitle::setAppIcon(const QIcon& icon)
{
    m_btnIcon->setIcon(icon);
    // Also sets the window's own icon, so the two stay the same.
    if (QWidget* window = titleWindow())
        window->setWindowIcon(icon);
}

void WindowTitle::setAppTitle(const QString& title)
{
    m_labelTitle->SetText(title);
    if (QWidget* window = titleWindow())
        window->setWindowTitle(title);
}

void WindowTitle::addCustomButton(const QAbstractButton* button)
{
    // A null button, or one already listed, is ignored.
    if (!button || indexOfCustomButton(button) >= 0)
        return;
    // The API takes the button as const like its siblings; the row needs it
    // as a plain widget to lay it out.
    auto* added = const_cast<QAbstractButton*>(button);
    m_customButtons.append(added);
    m_customLayout->addWidget(added);
}

void WindowTitle::removeCustomButton(const QAbstractButton* button)
{
    // The button is deleted after it is taken off the list.
    const int index = indexOfCustomButton(button);
    if (index >= 0)
        m_customButtons.removeAt(index);
    delete button;
}

int WindowTitle::indexOfCustomButton(const QAbstractButton* button) const
{
    if (!button)
        return -1;
    // Compared by address: no guard is made for a button that may not be in the list.
    const auto found = std::find_if(m_customButtons.cbegin(), m_customButtons.cend(),
        [button](const QPointer<QAbstractButton>& entry) { return entry.data() == button; });
    // Example: a list of [a, b, c] searched for b returns 1.
    return found == m_customButtons.cend() ? -1 : int(found - m_customButtons.cbegin());
}

void WindowTitle::clearCustomButtons()
{
    // The layout is emptied before the buttons are deleted.
    ShareTools::clearLayout(m_customLayout);
    // Walked on a copy: a deleted button's slots may come back to the list.
    const QList<QPointer<QAbstractButton>> buttons = m_customButtons;
    m_customButtons.clear();
    // A QPointer to a button destroyed elsewhere is null, and deleting null does nothing.
    for (const QPointer<QAbstractButton>& button : buttons)
        delete button.data();
}

QList<QAbstractButton*> WindowTitle::customButtons() const
{
    QList<QAbstractButton*> alive;
    // Destroyed buttons are skipped, so the result may be shorter than the list.
    for (const QPointer<QAbstractButton>& button : m_customButtons) {
        if (button)
            alive.append(button);
    }
    return alive;
}

HBoxLayout* WindowTitle::customLayout() const
{
    return m_customLayout;
}

QToolButton* WindowTitle::windowTitleButton(WindowTitleButton button) const
{
    // Debug builds stop here for a value with no button; release builds return null.
    Q_ASSERT_X(m_interalBtns.contains(button), "src/Title/WindowTitle", "m_interalBtns.contains(value)");
    return m_interalBtns.value(button, nullptr);
}

void WindowTitle::minimizeWindow()
{
    if (QWidget* window = titleWindow())
        window->showMinimized();
}

void WindowTitle::closeWindow()
{
    QWidget* window = titleWindow();
    if (!window)
        return;
    window->close();
    // Emitted after close() whether or not the window accepted the close.
    emit signalCloseApp();
}

void WindowTitle::maxOrRestoreWindow()
{
    QWidget* window = titleWindow();
    if (!window)
        return;
    if (IsMaximized(window)) {
        ShowNormal(window, QSize(-1, -1));
        // The object name selects the style-sheet look, and reloadStyle re-applies it, since a
        // name change alone does not restyle. "m_btnResore" is the name used while the window is
        // maximised.
        m_btnMaximize->setObjectName(QStringLiteral("m_btnMaximize"));
    } else {
        ShowMaximized(window);
        m_btnMaximize->setObjectName(QStringLiteral("m_btnResore"));
    }
    ShareTools::reloadStyle(m_btnMaximize);
    m_btnMaximize->update();
}

void WindowTitle::displaySystemMenu()
{
    emit signalSystemMenu();
}

void WindowTitle::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Minimises on any left double-click, whatever the double-click flag says.
    if (event->button() == Qt::LeftButton)
        minimizeTitleWindow();
}

} // namespace kivui
