/*
 * Builds the frameless main window and routes data between its pages. The constructor puts the
 * title bar into the top layout and, left to right, the device editor and the capacity page into a
 * row inside the scroll area. It then builds the about menu and a hidden cover widget, and
 * initConnections must follow it once. Device groups go from the editor to the device list, which
 * drives the calculator page, which feeds the size and time pages. enableCover and disableCover
 * bracket each modal dialog, and m_bCovered tells resizeEvent whether the cover is up.
 */
#include "StovixMainPage/StovixMainPage.h"

#include "CalculatorPage/DataCalculatorPage.h"
#include "CapacityPage/CapacityCalculation.h"
#include "DeviceEditor/DeviceEditor.h"
#include "DeviceList/DeviceAddPage.h"
#include "Menu/PlaneMenu.h"
#include "ResultPages/DataDisplayPage.h"
#include "ResultPages/SizeDisplayPage.h"
#include "Services/HintDialog.h"
#include "StovixDialogs/AboutDialog.h"
#include "StovixDialogs/TipDialog.h"
#include "StovixDialogs/UpdateDialog.h"
#include "StovixLogging.h"
#include "Title/WindowTitle.h"
#include "Widgets/CoverWidget.h"

#include "ui_StovixMainPage.h"

#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace {

// Checks with Q_ASSERT_X, which only debug builds keep, that the page exists, and returns it as a
// const QObject* so every getter slot gives one type whatever the page's class.
template <typename T> const QObject* checkedWidget(T* widget)
{
    Q_ASSERT_X(widget != nullptr, "ui/MainWindow/StovixMainPage", "widget != NULL");
    return widget;
}

// The about menu opens this far left of the cursor, so that it hangs below
// the title bar's system-menu button rather than past the window's edge.
constexpr int kMenuOffsetX = 189;

const QSize kExitQuestionSize(350, 220);
constexpr int kBoardRightMargin = 12;

} // namespace

// m_aboutMenuPolish is declared before ui, so it is constructed before setupUi and the about menu
// are built.
StovixMainPage::StovixMainPage(QWidget* parent)
    : QMainWindow(parent)
    , m_aboutMenuPolish(this, { QStringLiteral("aboutMenu") })
    , ui(std::make_unique<Ui::StovixMainPage>())
    , m_pBoardRow(nullptr)
    , m_pTitle(nullptr)
    , m_pDeviceEditor(nullptr)
    , m_pCapacityCalculation(nullptr)
    , m_pAboutDialog(nullptr)
    , m_pUpdateAction(nullptr)
    , m_pAboutMenu(nullptr)
    , m_pCover(nullptr)
    , m_bCovered(false)
{
    // Must run first: m_boardLayout, scrollAreaWidgetContents and topLayout used below are created
    // here.
    ui->setupUi(this);
    // setWindowFlags replaces every flag with this one, so the system title bar goes and m_pTitle
    // takes its place.
    setWindowFlags(Qt::FramelessWindowHint);

    m_pTitle = new kivui::WindowTitle(this);
    // The row goes into the scroll area first and the pages are born inside
    // it: moving a built page to another parent would re-polish all of it
    // against the program's style sheet.
    m_pBoardRow = new QHBoxLayout;
    ui->m_boardLayout->addLayout(m_pBoardRow);
    m_pDeviceEditor = new DeviceEditor(ui->scrollAreaWidgetContents);
    m_pCapacityCalculation = new CapacityCalculation(ui->scrollAreaWidgetContents);
    m_pCapacityCalculation->setObjectName(QStringLiteral("m_pCapacityCalculation"));

    m_pAboutMenu = new kivui::PlaneMenu(this);
    // Without a parent, Qt's parent ownership never deletes it; the destructor does.
    m_pAboutDialog = new AboutDialog(nullptr);
    m_pAboutMenu->addAction(m_pAboutDialog);
    // The only way to the scene-table template export and import.
    m_pUpdateAction = m_pAboutMenu->addAction(tr("Update Scene Template..."));
    m_pUpdateAction->setObjectName(QStringLiteral("updateTemplateAction"));
    // The same name that m_aboutMenuPolish was given in the initializer list.
    m_pAboutMenu->setObjectName(QStringLiteral("aboutMenu"));
    // As a popup, the menu closes when the user clicks outside it; NoFocus keeps keyboard focus in
    // the window.
    m_pAboutMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_pAboutMenu->setAttribute(Qt::WA_TranslucentBackground);
    m_pAboutMenu->setFocusPolicy(Qt::NoFocus);

    ui->topLayout->addWidget(m_pTitle);
    // A strip of the window's background at the right, as the capacity page
    // has at its bottom, so its buttons and tabs do not touch the border.
    m_pBoardRow->setContentsMargins(0, 0, kBoardRightMargin, 0);
    // Added in this order, the editor sits at the left and the capacity page at the right.
    m_pBoardRow->addWidget(m_pDeviceEditor);
    m_pBoardRow->addWidget(m_pCapacityCalculation);

    m_pTitle->setAppTitle(tr("Stovix"));
    setWindowTitle(tr("Stovix"));

    m_pCover = new kivui::CoverWidget(this);
    m_pCover->setObjectName(QStringLiteral("StovixMainPage__CoverWidget"));
    m_pCover->hide();
    // Hidden and below its siblings until enableCover, so it takes no input and draws nothing.
    m_pCover->lower();
}

StovixMainPage::~StovixMainPage()
{
    // The menu does not own its actions; the about action has no parent.
    m_pAboutMenu->removeAction(m_pAboutDialog);
    delete m_pAboutDialog;
}

// Qt's connect adds a duplicate connection each time it is called, so a second call would run
// every slot below twice per signal.
void StovixMainPage::initConnections()
{
    auto* deviceList = qobject_cast<DeviceAddPage*>(m_pCapacityCalculation->getDeviceAddPage());
    DataCalculatorPage* calculator = m_pCapacityCalculation->getDataCalculatorPage();
    auto* sizePage = qobject_cast<SizeDisplayPage*>(m_pCapacityCalculation->getDataDisplayPageSize());
    auto* timePage = qobject_cast<DataDisplayPage*>(m_pCapacityCalculation->getDataDisplayPageTime());
    // qobject_cast gives null when a page is not of the expected class, and this assert is gone in
    // release builds.
    Q_ASSERT_X(deviceList && sizePage && timePage, "ui/MainWindow/StovixMainPage", "widget != NULL");

    // With DirectConnection the receiver runs inside the emit, so the device list already holds
    // the new group when signalAddDevice returns.
    connect(m_pDeviceEditor, &DeviceEditor::signalAddDevice, deviceList,
        qOverload<const NM_Stovix::StructDeviceItem&>(&DeviceAddPage::addDeviceTypeItem), Qt::DirectConnection);
    connect(m_pDeviceEditor, &DeviceEditor::signalAppStart, m_pCapacityCalculation,
        &CapacityCalculation::showNormalPage, Qt::DirectConnection);
    connect(deviceList, &DeviceAddPage::SianalDeviceDelete, m_pDeviceEditor, &DeviceEditor::OnDeleteChannelGroupNumber,
        Qt::DirectConnection);
    connect(
        m_pTitle, &kivui::WindowTitle::signalSystemMenu, this, &StovixMainPage::OnBtnSystemMenu, Qt::DirectConnection);
    connect(deviceList, &DeviceAddPage::SignalDeviceChanged, calculator, &DataCalculatorPage::OnDeviceChanged,
        Qt::DirectConnection);
    connect(deviceList, &DeviceAddPage::signalDeviceChangedToBandwith, calculator,
        &DataCalculatorPage::onDeviceChangedToBandWidth, Qt::DirectConnection);
    connect(
        calculator, &DataCalculatorPage::setDiskSize, sizePage, &SizeDisplayPage::displaySize, Qt::DirectConnection);
    connect(calculator, &DataCalculatorPage::setTime, timePage, &DataDisplayPage::displayTime, Qt::DirectConnection);

    // These use the default AutoConnection, which also calls the slot at once because sender and
    // receiver live on the GUI thread.
    connect(m_pDeviceEditor, &DeviceEditor::signalCurrentFrameStandard, deviceList,
        &DeviceAddPage::OnFrametareStandardChanged);
    connect(m_pCapacityCalculation, &CapacityCalculation::signalClear, deviceList, &DeviceAddPage::onClearDeviceItems);
    connect(m_pCapacityCalculation, &CapacityCalculation::signalExport, this, &StovixMainPage::onGetCalResults);
    connect(this, &StovixMainPage::signalExportPdf, deviceList, &DeviceAddPage::onExportDeviceItems);
    connect(deviceList, &DeviceAddPage::signalCover, this, &StovixMainPage::enableCover);
    connect(deviceList, &DeviceAddPage::signalDisvocer, this, &StovixMainPage::disableCover);
    connect(m_pAboutDialog, &AboutDialog::signalCover, this, &StovixMainPage::enableCover);
    connect(m_pAboutDialog, &AboutDialog::signalDiscover, this, &StovixMainPage::disableCover);

    connect(m_pUpdateAction, &QAction::triggered, this, &StovixMainPage::onUpdateTemplate);
}

// The widths the style sheets set are only known once the widget is polished. The scroll area's
// frame is added on both sides; for example, a hint of 1200 and a frame of 1 give 1202, the value
// main.cpp passes to MainWindowPlacement.
int StovixMainPage::contentWidth() const
{
    // Style sheets decide some of the pages' sizes. The pages' comfortable
    // width: on a smaller screen they narrow down to their least.
    ensurePolished();
    return ui->scrollAreaWidgetContents->sizeHint().width() + 2 * ui->scrollArea->frameWidth();
}

const QObject* StovixMainPage::getDeviceAddPage() const
{
    return checkedWidget(m_pCapacityCalculation->getDeviceAddPage());
}

const QObject* StovixMainPage::getDataDisplayPageSize() const
{
    return checkedWidget(m_pCapacityCalculation->getDataDisplayPageSize());
}

const QObject* StovixMainPage::getDataDisplayPageTime() const
{
    return checkedWidget(m_pCapacityCalculation->getDataDisplayPageTime());
}

const QObject* StovixMainPage::getDataCalculatorPage() const
{
    return checkedWidget(m_pCapacityCalculation->getDataCalculatorPage());
}

const QObject* StovixMainPage::getCapacityCalculation() const
{
    return checkedWidget(m_pCapacityCalculation);
}

const QObject* StovixMainPage::getDeviceEditor() const
{
    return checkedWidget(m_pDeviceEditor);
}

const QObject* StovixMainPage::getScenceSelector() const
{
    return checkedWidget(m_pDeviceEditor->getScenceSelector());
}

// The menu is polished before every popup. It opens kMenuOffsetX to the left of the cursor: a
// cursor at (1500, 10) puts it at (1311, 10).
void StovixMainPage::OnBtnSystemMenu()
{
    m_aboutMenuPolish.open(m_pAboutMenu);
    m_pAboutMenu->popup(QCursor::pos() - QPoint(kMenuOffsetX, 0));
}

// Maps a flag onto the two cover slots.
void StovixMainPage::setCover(bool coverIt)
{
    if (coverIt)
        enableCover();
    else
        disableCover();
}

// Moving to (0, 0) and raising it over its siblings makes the cover span the whole window above
// every page. m_bCovered lets resizeEvent keep it in place.
void StovixMainPage::enableCover()
{
    m_pCover->show();
    m_pCover->move(0, 0);
    m_pCover->raise();
    m_bCovered = true;
}

// Lowering it again keeps the hidden cover under the pages, as the constructor left it.
void StovixMainPage::disableCover()
{
    m_pCover->hide();
    m_pCover->lower();
    m_bCovered = false;
}

// The calculator page fills `result`. signalExportPdf then carries it by value to the device
// list's onExportDeviceItems, as wired in initConnections.
void StovixMainPage::onGetCalResults()
{
    Result result;
    m_pCapacityCalculation->getDataCalculatorPage()->getCalResults(result);
    emit signalExportPdf(result);
}

// The menu is closed first so it does not stay over the cover. The dialog is scoped so that it is
// destroyed before the cover comes off, and exec blocks in its own event loop until the dialog
// ends.
void StovixMainPage::onUpdateTemplate()
{
    m_pAboutMenu->close();
    enableCover();
    {
        UpdateDialog dialog(nullptr);
        kiv::CentreOverWindow(&dialog, this);
        dialog.exec();
    }
    disableCover();
}

// Only F1 is handled; other keys stop here without reaching QMainWindow::keyPressEvent.
void StovixMainPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        emit signalGetHelp();
}

// The cover follows the window's size even while hidden, so it already fits when it is shown.
void StovixMainPage::resizeEvent(QResizeEvent* event)
{
    m_pCover->resize(size());
    if (m_bCovered)
        m_pCover->move(0, 0);
    qCDebug(lcStovixMainWindow) << "--------" << width();
    QMainWindow::resizeEvent(event);
}

// Only an exec result of 1 accepts the event and lets the window close; any other result ignores
// it and the program keeps running. In both cases the cover is removed.
void StovixMainPage::closeEvent(QCloseEvent* event)
{
    enableCover();
    {
        NM_Stovix::TipDialog dialog(nullptr);
        dialog.resize(kExitQuestionSize);
        dialog.setTitle(tr("Exit"));
        dialog.setTip(tr("Exit the Stovix software?"));
        kiv::CentreOverWindow(&dialog, this);
        if (dialog.exec() == 1)
            event->accept();
        else
            event->ignore();
        disableCover();
    }
}
