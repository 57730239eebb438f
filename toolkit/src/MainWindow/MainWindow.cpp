/*
 * Implements the window's cover and wires up edge resizing. setCover shows the cover widget at the
 * top-left and raises it above its siblings, or hides and lowers it, and records the state that
 * covered() reports. AutoCoverIt calls setCover on construction and again on destruction.
 * resizeEvent gives the cover the window's new size so that it spans the content. A
 * WindowResizeHandler child, created with the window, handles resizing by the edges.
 */
#include "MainWindow/MainWindow.h"

#include "MainWindow/WindowResizeHandler_p.h"
#include "Widgets/CoverWidget.h"

#include <QCoreApplication>
#include <QResizeEvent>

namespace kivui {

MainWindow::AutoCoverIt::AutoCoverIt(MainWindow* window, bool processEvents)
    : m_mainwindow(window)
    , m_processEvents(processEvents)
{
    // Q_ASSERT_X checks nothing in release builds, so a null window there only skips the covering.
    Q_ASSERT_X(window, "src/MainWindow/MainWindow", "m_mainwindow != NULL");
    if (!window)
        return;
    window->setCover(true);
    if (m_processEvents)
        QCoreApplication::processEvents();
}

MainWindow::AutoCoverIt::~AutoCoverIt()
{
    // The QPointer becomes null if the window was destroyed while covered, and then nothing is
    // uncovered.
    if (!m_mainwindow)
        return;
    m_mainwindow->setCover(false);
    if (m_processEvents)
        QCoreApplication::processEvents();
    m_mainwindow = nullptr;
}

MainWindow::MainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_cover(new CoverWidget(this))
    , m_resizeHandler(new WindowResizeHandler(this))
{
    m_cover->setObjectName(QStringLiteral("MainWindow__CoverWidget"));
    // The cover starts hidden and below the other children until setCover(true) is called.
    m_cover->hide();
    m_cover->lower();
    m_resizeHandler->setMovingEnabled(false);
    m_resizeHandler->setResizingEnabled(true);
}

MainWindow::~MainWindow() = default;

bool MainWindow::covered() const
{
    return m_covered;
}

CoverWidget* MainWindow::coverWidget() const
{
    return m_cover;
}

void MainWindow::setCover(bool coverIt)
{
    if (coverIt) {
        m_cover->show();
        m_cover->move(0, 0);
        m_cover->raise();
    } else {
        m_cover->hide();
        m_cover->lower();
    }
    m_covered = coverIt;
}

void MainWindow::enableCover()
{
    setCover(true);
}

void MainWindow::disableCover()
{
    setCover(false);
}

void MainWindow::setWindowAtrrib(bool move, bool resize)
{
    m_resizeHandler->setMovingEnabled(move);
    m_resizeHandler->setResizingEnabled(resize);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    m_cover->resize(event->size());
    if (m_covered)
        m_cover->move(0, 0);
    QMainWindow::resizeEvent(event);
}

} // namespace kivui
