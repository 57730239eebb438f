#ifndef KIVUI_MAINWINDOW_H
#define KIVUI_MAINWINDOW_H

#include "Core/LumoraGlobal.h"

#include <QMainWindow>
#include <QPointer>

namespace kivui {

class CoverWidget;
class WindowResizeHandler;

// A main window that can lay a translucent cover ("MainWindow__CoverWidget")
// over its whole content while a long task runs, and that the mouse resizes
// by its edges without a system frame. Moving it by dragging its inside is
// off until setWindowAtrrib switches it on.
class LUMORA_EXPORT MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Covers a main window for its own lifetime, so that every way out of a
    // block uncovers it again.
    class LUMORA_EXPORT AutoCoverIt
    {
    public:
        // `window` must not be null. With `processEvents`, pending events
        // (the cover's painting among them) are handled before the
        // constructor and the destructor return.
        AutoCoverIt(MainWindow* window, bool processEvents);
        virtual ~AutoCoverIt();
        AutoCoverIt(const AutoCoverIt&) = delete;
        AutoCoverIt& operator=(const AutoCoverIt&) = delete;

    private:
        QPointer<MainWindow> m_mainwindow;
        bool m_processEvents;
    };

    explicit MainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

    bool covered() const;
    CoverWidget* coverWidget() const;

public slots:
    // Covered: the cover shows at (0, 0) above the other children.
    // Uncovered: it is hidden below them.
    void setCover(bool coverIt);
    void enableCover();
    void disableCover();
    // Moving by a drag inside the window, and resizing by its edges.
    void setWindowAtrrib(bool move, bool resize);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CoverWidget* m_cover;
    bool m_covered = false;
    WindowResizeHandler* m_resizeHandler;
};

} // namespace kivui

#endif // KIVUI_MAINWINDOW_H
