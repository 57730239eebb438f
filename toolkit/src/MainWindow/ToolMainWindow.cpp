/*
 * Builds a frameless tool window. The title bar sits on top, and below it a row holds the left
 * slot, the scroll area and the right slot. A loose status bar serves as the corner grip. A
 * parentless popup menu holds at most one about action. setAboutDialog and removeAboutDialog keep
 * m_about and the menu's entries in step. The title bar's system-menu signal pops the menu up, at
 * a position that the overridable offsets give relative to the window's top-right.
 */
#include "MainWindow/ToolMainWindow.h"

#include "About/DialogAbout.h"
#include "MainWindow/ScrollArea.h"
#include "Menu/PlaneMenu.h"
#include "ShareTools/ShareTools.h"
#include "Title/WindowTitle.h"
#include "Widgets/Widget.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kivui {

ToolMainWindow::ToolMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : MainWindow(parent, flags)
{
    initUi(this);
}

ToolMainWindow::~ToolMainWindow()
{
    // The central widget goes first, taking the title bar, the scroll area and the side rows with
    // it. The about action is deleted later through the event loop, and the QPointer skips this if
    // the action is already gone.
    delete m_centralWidget;
    if (m_about)
        m_about->deleteLater();
}

void ToolMainWindow::initUi(QMainWindow* window)
{
    // This replaces every flag given to the constructor, so the window has no system frame and
    // depends on the handler for resizing.
    window->setWindowFlags(Qt::FramelessWindowHint);
    window->setObjectName(QStringLiteral("ToolMainWindow"));
    window->resize(400, 300);

    m_centralWidget = new Widget(window);
    m_centralWidget->setObjectName(QStringLiteral("ToolMainWindow__centralWidget"));
    m_verticalLayout = new QVBoxLayout(m_centralWidget);
    m_verticalLayout->setSpacing(0);
    // The one-pixel margin leaves a border that the window's own edges show through.
    m_verticalLayout->setContentsMargins(1, 1, 1, 1);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    m_winTitle = new WindowTitle(m_centralWidget);
    m_winTitle->setObjectName(QStringLiteral("winTitle"));
    m_verticalLayout->addWidget(m_winTitle);

    m_scrollArea = new ScrollArea(m_centralWidget);
    m_scrollArea->setObjectName(QStringLiteral("ToolMainWindow__scrollArea"));
    m_scrollArea->setWidgetResizable(true);
    // The content widget has no parent of its own; setWidget reparents it into the scroll area.
    m_contents = new Widget;
    m_contents->setObjectName(QStringLiteral("ToolMainWindow__scrollAreaWidgetContents"));
    m_scrollArea->setWidget(m_contents);
    m_scrollArea->verticalScrollBar()->setObjectName(QStringLiteral("ToolMainWindow__VerticalScrollBar"));
    m_scrollArea->horizontalScrollBar()->setObjectName(QStringLiteral("ToolMainWindow__HorizontalScrollBar"));

    ShareTools::reloadStyle() << m_scrollArea->horizontalScrollBar() << m_scrollArea->verticalScrollBar()
                              << m_scrollArea << m_contents << m_centralWidget << window << m_winTitle;

    m_contentRow = new QHBoxLayout;
    m_leftRow = new QHBoxLayout;
    m_rightRow = new QHBoxLayout;
    m_contentRow->addLayout(m_leftRow);
    // The stretch factor of 1 gives the scroll area all the spare width, while the side rows keep
    // their widgets' hints.
    m_contentRow->addWidget(m_scrollArea, 1);
    m_contentRow->addLayout(m_rightRow);
    m_verticalLayout->addLayout(m_contentRow);

    window->setCentralWidget(m_centralWidget);

    // The grip is not installed with setStatusBar, so no layout places it. resizeEvent moves it,
    // and raise keeps it above the central widget that was created before it.
    m_grip = new QStatusBar(window);
    m_grip->setFixedSize(16, 16);
    m_grip->setObjectName(QStringLiteral("ToolMainWindow__Statusbar"));
    m_grip->raise();

    m_aboutMenu = std::make_unique<PlaneMenu>();
    // The menu starts empty, which setAboutDialog requires before it accepts an action.
    m_aboutMenu->clear();
    m_aboutMenu->setObjectName(QStringLiteral("ToolMainWindow__aboutMenu"));
    m_aboutMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_aboutMenu->setAttribute(Qt::WA_TranslucentBackground);
    m_aboutMenu->setFocusPolicy(Qt::NoFocus);

    // With a direct connection, the menu pops up within the title bar's emit.
    connect(m_winTitle, &WindowTitle::signalSystemMenu, this, &ToolMainWindow::onBtnSystemMenu, Qt::DirectConnection);
}

QWidget* ToolMainWindow::getSetupUiWidget() const
{
    return m_contents;
}

WindowTitle* ToolMainWindow::windowTitle() const
{
    return m_winTitle;
}

DialogAbout* ToolMainWindow::aboutDialog() const
{
    return m_about;
}

PlaneMenu* ToolMainWindow::aboutMenu() const
{
    return m_aboutMenu.get();
}

void ToolMainWindow::setSpecialWidget(QWidget* widget, Qt::Alignment alignment)
{
    if (alignment == Qt::AlignLeft)
        m_leftRow->addWidget(widget);
    else if (alignment == Qt::AlignRight)
        m_rightRow->addWidget(widget);
}

void ToolMainWindow::setAppIcon(const QIcon& icon)
{
    m_winTitle->setAppIcon(icon);
}

void ToolMainWindow::setAppTitle(const QString& title)
{
    m_winTitle->setAppTitle(title);
}

void ToolMainWindow::setAboutDialog(DialogAbout* about)
{
    // The call is ignored for a null action, or when an action is already set, or when the menu
    // already holds any entry.
    if (!about || m_about || !m_aboutMenu->actions().isEmpty())
        return;
    m_aboutMenu->addAction(about);
    m_about = about;
}

void ToolMainWindow::removeAboutDialog()
{
    m_aboutMenu->clear();
    if (m_about)
        m_about->deleteLater();
    m_about = nullptr;
}

void ToolMainWindow::resizeEvent(QResizeEvent* event)
{
    // With a 400-pixel width, the grip sits at x 382 and covers 382 to 397, which leaves pixels
    // 398 and 399 free at the right edge.
    m_grip->move(width() - 18, height() - 18);
    MainWindow::resizeEvent(event);
}

int ToolMainWindow::getAboutXOffset() const
{
    return -299;
}

int ToolMainWindow::getAboutYOffset() const
{
    return 19;
}

void ToolMainWindow::onBtnSystemMenu()
{
    // The menu pops up only when it has an entry and the about action still exists.
    if (m_aboutMenu->actions().isEmpty() || !m_about)
        return;
    // For a window at (100, 50) that is 400 wide, the menu drops at (201, 69).
    m_aboutMenu->popup(QPoint(x() + width() + getAboutXOffset(), y() + getAboutYOffset()));
}

} // namespace kivui
