#ifndef STOVIXMAINPAGE_H
#define STOVIXMAINPAGE_H

#include "DeferredPolish/DeferredPolish.h"
#include "Records/Result.h"

#include <QMainWindow>

#include <memory>

class AboutDialog;
class CapacityCalculation;
class DeviceEditor;
class QAction;
class QHBoxLayout;
namespace Ui {
class StovixMainPage;
}

namespace kivui {
class CoverWidget;
class PlaneMenu;
class WindowTitle;
} // namespace kivui

// The program's only top-level window: a frameless main window with the
// toolkit's title bar over a scroll area holding the device entry form and the
// capacity page side by side. It owns the about menu and a translucent cover
// that dims the whole window while a modal question is up, wires the pages
// together, asks before the program exits and hands the current results to
// the device list for the report.
class StovixMainPage : public QMainWindow
{
    Q_OBJECT

public:
    explicit StovixMainPage(QWidget* parent = nullptr);
    ~StovixMainPage() override;

    // Wires the pages; called once, right after construction.
    void initConnections();

    bool isCovered() const { return m_bCovered; }
    // The width at which the pages fit side by side without scrolling.
    int contentWidth() const;

signals:
    void signalGetHelp();
    // A copy of the calculator page's current results, for the report.
    void signalExportPdf(Result result);

public slots:
    const QObject* getDeviceAddPage() const;
    const QObject* getDataDisplayPageSize() const;
    const QObject* getDataDisplayPageTime() const;
    const QObject* getDataCalculatorPage() const;
    const QObject* getCapacityCalculation() const;
    const QObject* getDeviceEditor() const;
    const QObject* getScenceSelector() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void OnBtnSystemMenu();
    void setCover(bool coverIt);
    void enableCover();
    void disableCover();
    void onGetCalResults();
    // The scene-table template export and import.
    void onUpdateTemplate();

private:
    // The about menu is polished when first opened.
    DeferredPolish m_aboutMenuPolish;
    const std::unique_ptr<Ui::StovixMainPage> ui;
    QHBoxLayout* m_pBoardRow;
    kivui::WindowTitle* m_pTitle;
    DeviceEditor* m_pDeviceEditor;
    CapacityCalculation* m_pCapacityCalculation;
    AboutDialog* m_pAboutDialog;
    QAction* m_pUpdateAction;
    kivui::PlaneMenu* m_pAboutMenu;
    kivui::CoverWidget* m_pCover;
    bool m_bCovered;
};

#endif // STOVIXMAINPAGE_H
