/*
 * Tests the widget-layout part of the toolkit: the registry of layout definitions, reading and
 * writing layout XML, WidgetLayoutMgr arranging windows in a grid, the grid editor, the chooser
 * popup, and the custom-layout dialogs. Helpers build the XML: entryXml writes one ElementConfig
 * entry, squareXml an n x n grid, and standardLayouts the stock set; writeLayoutFile wraps entries
 * in a WidgetLayout root and encodes them in the encoding it declares. Wall supplies a 600 x 600
 * container and numbered windows for the arrangement tests, UserLayoutsFile places a user-layouts
 * file where the dialog looks and removes it afterwards, and DialogParts finds the dialog's
 * children by object name. FailingDisk makes the next write fail, and the tests around it compare
 * files byte for byte before and after.
 */
#include "Core/ToolkitGlobals.h"
#include "Notice/InformationDlg.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TestSupport.h"
#include "ToolTip/ToolTip.h"
#include "WidgetLayout/ChooserGeometry_p.h"
#include "WidgetLayout/ConfigurableLayoutWidget.h"
#include "WidgetLayout/CustomLayoutEdit.h"
#include "WidgetLayout/LayoutElementConfig_p.h"
#include "WidgetLayout/LayoutElementMgr.h"
#include "WidgetLayout/LayoutNameEdit.h"
#include "WidgetLayout/RectData_p.h"
#include "WidgetLayout/SelectCutNum.h"
#include "WidgetLayout/WidgetLayoutMgr.h"
#include "Xml/GenericDS.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include <algorithm>
#include <memory>

using TestSupport::answerModal;

using namespace kivui;
using Split = struSplitTypeData::SplitType;

namespace {

// One element written as the layout files carry it.
struct El
{
    // The class name written into the type attribute: QWidget for a window, QSpacerItem for a
    // filler.
    const char* type;
    // The window's index; the fillers here use 0.
    int id;
    int row;
    int column;
    int rowSpan;
    int columnSpan;
};

// Builds one ElementConfig entry with its name, type number, window count (WndSize), and row and
// column stretch factors as comma-separated text, followed by one self-closed tag per El carrying
// its position as attributes. elementTag lets a test give the elements another tag name, as
// managerReadsEveryEntry does with Cell.
QString entryXml(const QString& name, int type, int windows, const QString& rows, const QString& columns,
    const QVector<El>& elements, const QString& elementTag = QStringLiteral("Element"))
{
    // The two-argument arg fills %4 and %5 together, after the earlier markers have been filled
    // one at a time in marker order.
    QString xml = QStringLiteral("<ElementConfig><Name>%1</Name><Type>%2</Type><WndSize>%3</WndSize>"
                                 "<RowStretch>%4</RowStretch><ColumnStretch>%5</ColumnStretch><ElementItems>")
                      .arg(name)
                      .arg(type)
                      .arg(windows)
                      .arg(rows, columns);
    // One self-closed tag per element, with columnSpan written before rowSpan.
    for (const El& e : elements)
        xml += QStringLiteral("<%1 row=\"%2\" column=\"%3\" type=\"%4\" id=\"%5\" columnSpan=\"%6\" rowSpan=\"%7\"/>")
                   .arg(elementTag)
                   .arg(e.row)
                   .arg(e.column)
                   .arg(QLatin1String(e.type))
                   .arg(e.id)
                   .arg(e.columnSpan)
                   .arg(e.rowSpan);
    return xml + QStringLiteral("</ElementItems></ElementConfig>");
}

// A square grid of windows numbered row by row.
QString squareXml(int type, int n)
{
    QVector<El> elements;
    // Row-major order: with n = 3, window 5 lands at row 5 / 3 = 1 and column 5 % 3 = 2.
    for (int i = 0; i < n * n; ++i)
        elements.append(El { "QWidget", i, i / n, i % n, 1, 1 });
    QStringList ones;
    for (int i = 0; i < n; ++i)
        ones << QStringLiteral("1");
    // Every row and column gets factor 1. The entry is named after its window count, so
    // squareXml(4, 3) is named "9".
    return entryXml(QString::number(n * n), type, n * n, ones.join(','), ones.join(','), elements);
}

// Standard layouts a client would deliver: 1 (one window), 2 (2 x 2),
// 3 (one big window and five small ones on 3 x 3), 4 (3 x 3), 5 (2 x 2 with
// a filler in the bottom right), 17 (8 x 8).
QString standardLayouts()
{
    // Types 1 and 2.
    QString xml = squareXml(1, 1) + squareXml(2, 2);
    // Window 0 spans rows and columns 0 to 1, windows 1 and 2 fill the right column, and windows 3
    // to 5 fill the bottom row.
    xml += entryXml(QStringLiteral("6"), 3, 6, QStringLiteral("1,1,1"), QStringLiteral("1,1,1"),
        { { "QWidget", 0, 0, 0, 2, 2 }, { "QWidget", 1, 0, 2, 1, 1 }, { "QWidget", 2, 1, 2, 1, 1 },
            { "QWidget", 3, 2, 0, 1, 1 }, { "QWidget", 4, 2, 1, 1, 1 }, { "QWidget", 5, 2, 2, 1, 1 } });
    xml += squareXml(4, 3);
    // Windows 0 to 2 take three cells of the 2 x 2, and the filler takes the fourth.
    xml += entryXml(QStringLiteral("3"), 5, 3, QStringLiteral("1,1"), QStringLiteral("1,1"),
        { { "QWidget", 0, 0, 0, 1, 1 }, { "QWidget", 1, 0, 1, 1, 1 }, { "QWidget", 2, 1, 0, 1, 1 },
            { "QSpacerItem", 0, 1, 1, 1, 1 } });
    // 64 windows, the largest standard layout.
    xml += squareXml(17, 8);
    return xml;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    // Creates any missing folders first, so paths under WidgetLayout/ can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // True only when the file opened and every byte was written. Truncate drops any longer earlier
    // content.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, which matches no content the tests
    // expect.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeLayoutFile(const QString& path, const QString& entries, const char* encoding = "GB2312")
{
    // The encoding named in the prolog is the one the bytes are written in. It is GB2312 unless a
    // test asks for another.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<WidgetLayout>%2</WidgetLayout>\n")
                            .arg(QLatin1String(encoding), entries);
    return writeFile(path, QTextCodec::codecForName(encoding)->fromUnicode(xml));
}

// The split types of a manager's user-defined layouts, with their names.
QStringList customNames(WidgetLayoutMgr& manager)
{
    // Fills in the user-defined types in the manager's order. Each becomes "type:name", for
    // example "201:Lobby".
    QVector<Split> types;
    manager.GetCustomLayoutType(types);
    QStringList names;
    for (Split type : types)
        names << QStringLiteral("%1:%2").arg(int(type)).arg(manager.GetLayoutNameByType(type));
    return names;
}

QStringList editorNames(ConfigurableLayoutWidget& editor)
{
    // The same "type:name" list as the editor holds it, which may differ from the file until the
    // editor saves.
    QVector<LayoutConfigStruct> configs;
    editor.GetCustomLayoutConfigs(configs);
    QStringList names;
    for (const LayoutConfigStruct& config : configs)
        names << QStringLiteral("%1:%2").arg(int(config.eType)).arg(config.strName);
    return names;
}

// A shown container with `count` windows, laid out by a manager.
struct Wall
{
    // A fixed 600 x 600 container makes every cell an exact size: 300 px in a 2 x 2 and 200 px in
    // a 3 x 3. Each window is a label showing its index and a child of the container, which
    // deletes it.
    explicit Wall(int count)
    {
        container.setFixedSize(600, 600);
        for (int i = 0; i < count; ++i) {
            auto* window = new QLabel(QString::number(i), &container);
            windows.append(window);
        }
    }

    bool init(const QString& path, Split type)
    {
        // Init reads the file, takes the container and the windows, and shows the given type. The
        // container is shown and settled only afterwards, so geometries exist when the test reads
        // them.
        const bool ok = manager.Init(path, &container, windows, type);
        container.show();
        settle();
        return ok;
    }

    void settle()
    {
        // activate makes the grid set geometries now rather than on a later pass of the event
        // loop. Without a layout there is nothing to settle.
        if (container.layout())
            container.layout()->activate();
    }

    // One entry per window, in the order given. A window hidden within the container gives a null
    // QRect, so one comparison checks visibility and geometry together.
    QList<QRect> visibleGeometries() const
    {
        QList<QRect> rects;
        for (QWidget* window : windows)
            rects << (window->isVisibleTo(&container) ? window->geometry() : QRect());
        return rects;
    }

    // Declared first, so it is destroyed last: the manager goes before the container and before
    // the windows the container owns.
    QWidget container;
    // Pointers only; the labels belong to the container.
    QList<QWidget*> windows;
    WidgetLayoutMgr manager;
};

QPushButton* confirmButton(QDialog* dialog)
{
    // Every dialog in these tests gives its confirm button this object name.
    return dialog->findChild<QPushButton*>(QStringLiteral("btnConfirm"));
}

// The user-defined layouts file beside the test executable, as the dialog
// finds it; removed again at the end.
struct UserLayoutsFile
{
    // Writes the entries, in GB2312, to the path where the dialog looks.
    explicit UserLayoutsFile(const QString& entries)
        : path(GetTargetPathFile(QStringLiteral("WidgetLayout/CustomWidgetLayout.xml")))
    {
        writeLayoutFile(path, entries);
    }
    // Writes nothing, for tests that need the file to be absent.
    UserLayoutsFile()
        : path(GetTargetPathFile(QStringLiteral("WidgetLayout/CustomWidgetLayout.xml")))
    {
    }
    ~UserLayoutsFile()
    {
        // Removes the file first, then its folder. rmdir removes only an empty folder, so a folder
        // holding anything else stays.
        QFile::remove(path);
        QDir().rmdir(QFileInfo(path).absolutePath());
    }
    // Name and type of every user-defined layout in the file, in order.
    QStringList stored() const
    {
        // A fresh manager reads the file, so the result shows what is on disk and not what a
        // dialog holds.
        WidgetLayoutMgr manager;
        manager.ReLoadCustomLayout(path);
        return customNames(manager);
    }
    const QString path;
};

struct DialogParts
{
    // Each part is found by object name; a child under a different name leaves its pointer null.
    explicit DialogParts(CustomLayoutEdit& dialog)
        : list(dialog.findChild<QListWidget*>(QStringLiteral("m_pLayoutListWidget")))
        , name(dialog.findChild<QLineEdit*>(QStringLiteral("m_pEdtLayoutName")))
        , preset(dialog.findChild<QComboBox*>(QStringLiteral("m_pCboRowColType")))
        , editor(dialog.findChild<ConfigurableLayoutWidget*>(QStringLiteral("m_pConfiguarbleLayoutWidget")))
        , add(dialog.findChild<QPushButton*>(QStringLiteral("m_pBtnAdd")))
        , remove(dialog.findChild<QPushButton*>(QStringLiteral("m_pBtnRemove")))
        , merge(dialog.findChild<QPushButton*>(QStringLiteral("m_pBtnMerge")))
        , undoMerge(dialog.findChild<QPushButton*>(QStringLiteral("m_pBtnUndoMerge")))
        , save(confirmButton(&dialog))
    {
    }
    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    void pressRow(int row) const
    {
        // Clicks the row's centre on the viewport, so the dialog receives the same mouse events a
        // user's click produces.
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Drags from the first cell to the second and merges them.
    void mergeFirstTwo() const
    {
        // The centres of the first two cells in the editor's order. On a fresh grid these are row
        // 0, columns 0 and 1.
        const QPoint from = editor->Cells().at(0).rect.center();
        const QPoint to = editor->Cells().at(1).rect.center();
        QTest::mousePress(editor, Qt::LeftButton, {}, from);
        // A hand-built move event that carries the held left button, so the editor sees a drag
        // between the press and the release.
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor, &move);
        QTest::mouseRelease(editor, Qt::LeftButton, {}, to);
        // Merge applies to the selection the drag left behind.
        QTest::mouseClick(merge, Qt::LeftButton);
    }

    QListWidget* list;
    QLineEdit* name;
    QComboBox* preset;
    ConfigurableLayoutWidget* editor;
    QPushButton* add;
    QPushButton* remove;
    QPushButton* merge;
    QPushButton* undoMerge;
    QPushButton* save;
};

// A disk that refuses the next write of a layout file, as a row names it:
// "disk full" (no room for the new file), "disk full, read-only folder" (the
// same where the folder takes no new file, so the file is written in place)
// and "read-only file and folder" (nothing may be written, as for an
// ordinary user). Ends with the object.
class FailingDisk
{
public:
    FailingDisk(const QString& kind, const QString& path)
        : m_folder(QFileInfo(path).absolutePath())
        , m_path(path)
    {
        // Every kind except "disk full" makes the folder read-only.
        const bool readOnlyFolder = kind != QLatin1String("disk full");
        // Only the third kind makes the file itself read-only; the other two leave it writable.
        FileFaults::setMode(m_path, kind == QLatin1String("read-only file and folder") ? 0444 : 0666);
        FileFaults::setMode(m_folder, readOnlyFolder ? 0555 : 0755);
        // Every layout file the tests write is larger than this.
        if (kind.startsWith(QLatin1String("disk full")))
            m_full = std::make_unique<FileFaults::FileSizeLimit>(256);
        if (readOnlyFolder)
            m_user = std::make_unique<FileFaults::OrdinaryUser>();
    }
    ~FailingDisk()
    {
        // Undone in reverse order: the user rights and the size limit are released first, then the
        // folder and the file get their modes back, the file as 0644.
        m_user.reset();
        m_full.reset();
        FileFaults::setMode(m_folder, 0755);
        FileFaults::setMode(m_path, 0644);
    }
    // Not copyable, so the modes are restored exactly once.
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // The three kinds the _data functions turn into rows.
    static QStringList kinds()
    {
        return { QStringLiteral("disk full"), QStringLiteral("disk full, read-only folder"),
            QStringLiteral("read-only file and folder") };
    }

private:
    const QString m_folder;
    const QString m_path;
    std::unique_ptr<FileFaults::FileSizeLimit> m_full;
    std::unique_ptr<FileFaults::OrdinaryUser> m_user;
};

QStringList filesBeside(const QString& path)
{
    // Every file beside the given one, hidden files included. A failed write must leave no
    // temporary file there.
    return QFileInfo(path).absoluteDir().entryList(QDir::Files | QDir::Hidden);
}

using Announcement = QPair<int, int>;

// Each SignalConfigChanged emission as a (kind, type) pair taken from its first two arguments.
QList<Announcement> announcements(const QSignalSpy& spy)
{
    QList<Announcement> all;
    for (const QList<QVariant>& args : spy)
        all << Announcement(args.at(0).toInt(), args.at(1).toInt());
    return all;
}

} // namespace

// QtTest runs these private slots in declaration order, and runs a slot with a _data twin once per
// row.
class tst_WidgetLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Definitions and registry.
    void registryReplacesAndMovesType();
    void registryKeepsObjectAddedAgain();
    void virtualWindowCountCoversFillers();
    void stretchFactorsAreBounded_data();
    void stretchFactorsAreBounded();

    // Layout file.
    void managerReadsEveryEntry();
    void editorReadsOnlyUserDefinedEntries();
    void editorSaveRewritesFirstEntryInPlace();
    void editorSaveAppendsNewEntry();
    void nameRoundTripsInDeclaredEncoding_data();
    void nameRoundTripsInDeclaredEncoding();
    void editorSaveLeavesMalformedFileUntouched();
    void editorRemoveTakesFirstEntryOnly();
    void editorRemoveOfMissingTypeKeepsDefinition();
    void saveAsCopiesUnderTarget_data();
    void saveAsCopiesUnderTarget();
    void saveAsFromUnheldTypeLeavesFile();
    void manyLayoutsLoadAndSaveAs();
    void saveAsNearTheReaderLimitKeepsEveryLayout();
    void editorWriteOnFailingDiskKeepsFile_data();
    void editorWriteOnFailingDiskKeepsFile();

    // Arrangement manager.
    void arrangesGrid_data();
    void arrangesGrid();
    void skipsElementOutsideGrid();
    void hidesByWindowCount();
    void hidesByName_data();
    void hidesByName();
    void reDisplaySameStandardTypeDoesNothing();
    void reDisplayTemporaryReplacesEarlier();
    void reDisplayOfHeldDefinitionCopiesIt();
    void maximisesAndRestores();
    void typeOneNeverMaximises();
    void switchExchangesWindows();
    void switchRefusesWindowsOutsideTable();
    void switchFollowsChangedDefinition();
    void switchFollowsDestroyedWindow();
    void findsNeighbours_data();
    void findsNeighbours();
    void suitableLayoutType_data();
    void suitableLayoutType();
    void initFailsOnMissingFile();
    void reloadCustomLayoutFromMissingFileDropsThem();

    // Grid editor.
    void cellGeometry();
    void mergeAndUndoByDrag_data();
    void mergeAndUndoByDrag();
    void mergeSplitsPartlyCoveredMergedCell();
    void dragStopsAtInnerArea();
    void freshGridSignalsOnlyOnChange();
    void newCustomTypeTakesFirstFree_data();
    void newCustomTypeTakesFirstFree();
    void loadsStoredLayout();

    // Chooser.
    void chooserShowsCountsAndNames();
    void chooserLimitsWindowCount_data();
    void chooserLimitsWindowCount();
    void chooserPlacesCustomButtonsInOrder();
    void chooserRowsStayPackedWithLongNames();
    void chooserEmitsSplitType();
    void chooserHidesOnPressOutside();
    void chooserIconsIgnoreCurrentDirectory();
    void chooserShowsUserLayoutNames_data();
    void chooserShowsUserLayoutNames();
    void chooserRowWidthKeepsToTheScreen_data();
    void chooserRowWidthKeepsToTheScreen();
    void chooserGoesInsideTheScreenItOpensOn_data();
    void chooserGoesInsideTheScreenItOpensOn();
    void chooserStaysOnItsScreen_data();
    void chooserStaysOnItsScreen();
    void chooserHeadingsHoldTheirFont_data();
    void chooserHeadingsHoldTheirFont();

    // Custom layout dialogs.
    void dialogStartsEmptyWithoutLayouts();
    void dialogListsLayoutsAndLoadsFirst();
    void dialogSaveChecksName_data();
    void dialogSaveChecksName();
    void dialogSaveRefusalShowsHoweverConfirmed_data();
    void dialogSaveRefusalShowsHoweverConfirmed();
    void dialogRefusalAfterQuestionOutlivesReactivation();
    void dialogFailedSaveAnnouncesNothing();
    void dialogShowsFailureOverEarlierNotice_data();
    void dialogShowsFailureOverEarlierNotice();
    void dialogAddsFirstLayoutOnFreshInstall();
    void failedFirstSaveRemovesTheFoldersItMade_data();
    void failedFirstSaveRemovesTheFoldersItMade();
    void dialogAddsLayout();
    void dialogAddStopsAtFive();
    void dialogAddOnFailingDiskKeepsFile_data();
    void dialogAddOnFailingDiskKeepsFile();
    void dialogRemovesLayout_data();
    void dialogRemovesLayout();
    void dialogAsksBeforeTakingAnotherRow_data();
    void dialogAsksBeforeTakingAnotherRow();
    void dialogPresetRebuildsGrid();
    void dialogAsksOnClosing();
    void nameDialogChecksName_data();
    void nameDialogChecksName();
    void nameDialogCountsBytes_data();
    void nameDialogCountsBytes();

private:
    // Writes the standard layouts into dir and returns the file's path.
    QString writeStandard(QTemporaryDir& dir);
    // Loads into `manager` the standard layouts and user-defined layouts
    // named `names` (types 201 on), from files written in `dir`.
    bool loadUserLayouts(WidgetLayoutMgr& manager, QTemporaryDir& dir, const QStringList& names);
};

void tst_WidgetLayout::initTestCase()
{
    // Registers Split under its name so that signals carrying it can be spied on and queued.
    qRegisterMetaType<Split>("Split");
}

QString tst_WidgetLayout::writeStandard(QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("Standard.xml"));
    writeLayoutFile(path, standardLayouts());
    return path;
}

bool tst_WidgetLayout::loadUserLayouts(WidgetLayoutMgr& manager, QTemporaryDir& dir, const QStringList& names)
{
    QString entries;
    // Each user layout takes its name from the list and a type counted up from 201. Each has two
    // windows on a 1 x 2 grid and no elements.
    for (int i = 0; i < names.size(); ++i)
        entries += entryXml(names.at(i), 201 + i, 2, QStringLiteral("1"), QStringLiteral("1,1"), {});
    const QString custom = dir.filePath(QStringLiteral("Custom.xml"));
    // The user file is written in UTF-8, so names in any script can be encoded. The && chain stops
    // at the first step that fails.
    return writeLayoutFile(custom, entries, "UTF-8") && manager.Load(writeStandard(dir))
        && manager.ReLoadCustomLayout(custom);
}

// ---------------------------------------------------------------- registry

void tst_WidgetLayout::registryReplacesAndMovesType()
{
    LayoutElementMgr registry;
    // Each config is allocated with new and handed to the registry, which keeps one per split type
    // in the order added.
    auto make = [](Split type, const char* name) {
        auto* config = new LayoutElementConfig;
        config->SetLayoutSplitType(type);
        config->SetLayoutName(QLatin1String(name));
        return config;
    };
    registry.AddLayoutElementConfig(make(Split(4), "first"));
    registry.AddLayoutElementConfig(make(Split(8), "eight"));
    // Type 4 again: "second" replaces "first", and type 4 moves behind 8.
    registry.AddLayoutElementConfig(make(Split(4), "second"));
    QVector<LayoutElementConfig*> configs;
    registry.GetLayoutElementConfigs(configs);
    QCOMPARE(configs.size(), 2);
    QCOMPARE(configs.at(0)->m_strLayoutName, QStringLiteral("eight"));
    QCOMPARE(configs.at(1)->m_strLayoutName, QStringLiteral("second"));
    // Deleting 8 leaves 4 as the only type in the order.
    registry.DelLayoutElementConfig(Split(8));
    QVERIFY(!registry.GetLayoutElementConfig(Split(8)));
    QCOMPARE(registry.m_vecSplitTypeOrder, QVector<Split>({ Split(4) }));
}

void tst_WidgetLayout::registryKeepsObjectAddedAgain()
{
    LayoutElementMgr registry;
    // The same pointer added twice must not be treated as replacing itself.
    auto* held = new LayoutElementConfig;
    held->SetLayoutSplitType(Split(4));
    auto* other = new LayoutElementConfig;
    other->SetLayoutSplitType(Split(8));
    registry.AddLayoutElementConfig(held);
    registry.AddLayoutElementConfig(other);
    // Adding held again keeps the same object and moves type 4 behind 8.
    registry.AddLayoutElementConfig(held);
    QCOMPARE(registry.GetLayoutElementConfig(Split(4)), held);
    QCOMPARE(registry.m_vecSplitTypeOrder, QVector<Split>({ Split(8), Split(4) }));
    // Re-keyed after adding: held once, under its new type (ASan sees a double delete).
    held->SetLayoutSplitType(Split(15));
    registry.AddLayoutElementConfig(held);
    // The old key 4 is gone, and 15 takes the place at the end where 4 was.
    QVERIFY(!registry.GetLayoutElementConfig(Split(4)));
    QCOMPARE(registry.GetLayoutElementConfig(Split(15)), held);
    QCOMPARE(registry.m_vecSplitTypeOrder, QVector<Split>({ Split(8), Split(15) }));
}

void tst_WidgetLayout::virtualWindowCountCoversFillers()
{
    LayoutElementConfig config;
    config.SetLayoutWndCount(3);
    // The items are one 2 x 2 window (4 cells), three 1 x 1 windows and one 1 x 1 filler. The
    // virtual count is therefore 4 + 3 + 1 = 8, while the declared window count stays 3.
    config.AddElementItem({ QStringLiteral("QWidget"), 0, 0, 0, 2, 2 });
    for (int i = 0; i < 3; ++i)
        config.AddElementItem({ QStringLiteral("QWidget"), i + 1, 2, i, 1, 1 });
    config.AddElementItem({ QStringLiteral("QSpacerItem"), 0, 0, 2, 1, 1 });
    QCOMPARE(config.GetLayoutVirtualWndCount(), 8);
    // No item has id 5.
    QVERIFY(!config.GetElementItem(5));
    // Removing an id that no item has changes nothing: there are still 5 items.
    config.RemoveElementItem(9);
    QCOMPARE(config.GetElementItems()->size(), 5);
    // Clear empties the items but keeps the declared window count.
    config.Clear();
    QCOMPARE(config.GetLayoutVirtualWndCount(), 0);
    QCOMPARE(config.m_iLayoutWndCount, 3);
}

void tst_WidgetLayout::stretchFactorsAreBounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("factors");
    // LayoutStretchFactors splits the text on commas and reads each part as a number.
    QTest::newRow("plain") << "1,2,3" << QVector<int> { 1, 2, 3 };
    // Empty text still gives one factor.
    QTest::newRow("empty is one part") << "" << QVector<int> { 0 };
    // A part that is not a number, or is empty, reads as 0.
    QTest::newRow("not a number") << "1,x," << QVector<int> { 1, 0, 0 };
    // Negative factors become 0, and large ones are held to MaxLayoutStretch.
    QTest::newRow("negative and huge") << "-5,99999999" << QVector<int> { 0, MaxLayoutStretch };
}

void tst_WidgetLayout::stretchFactorsAreBounded()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, factors);
    QCOMPARE(LayoutStretchFactors(text), factors);
}

// ---------------------------------------------------------------- layout file

void tst_WidgetLayout::managerReadsEveryEntry()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Layouts.xml"));
    // The file carries two type-4 entries around an element that is not an ElementConfig, plus a
    // third entry with fields missing.
    QString entries = entryXml(
        QStringLiteral("early"), 4, 1, QStringLiteral("1"), QStringLiteral("1"), { { "QWidget", 0, 0, 0, 1, 1 } });
    // Not an ElementConfig, so its Type is never read.
    entries += QStringLiteral("<Other><Type>4</Type></Other>");
    // This later type-4 entry replaces the earlier one, and its elements, tagged Cell, are read
    // like Element.
    entries += entryXml(QStringLiteral("late"), 4, 2, QStringLiteral("1,2"), QStringLiteral("3"),
        { { "QWidget", 7, 1, 0, 1, 1 } }, QStringLiteral("Cell"));
    // An element without id and rowSpan, an entry without WndSize.
    entries += QStringLiteral("<ElementConfig><Name>bare</Name><Type>300</Type>"
                              "<ElementItems><Element row=\"2\" column=\"1\" type=\"QWidget\" columnSpan=\"1\"/>"
                              "</ElementItems></ElementConfig>");
    QVERIFY(writeLayoutFile(path, entries));
    WidgetLayoutMgr manager;
    QVERIFY(manager.Load(path));

    LayoutElementConfig* late = manager.GetLayoutElementConfig(Split(4));
    QVERIFY(late);
    QCOMPARE(late->m_strLayoutName, QStringLiteral("late"));
    QCOMPARE(late->m_iLayoutWndCount, 2);
    QCOMPARE(late->m_strLayoutRowstretch, QStringLiteral("1,2"));
    QCOMPARE(late->m_strLayoutColumnstretch, QStringLiteral("3"));
    QCOMPARE(late->m_vecElementItems.size(), 1);
    QCOMPARE(late->m_vecElementItems.at(0).iId, 7);
    QCOMPARE(late->m_vecElementItems.at(0).iRow, 1);

    LayoutElementConfig* bare = manager.GetLayoutElementConfig(Split(300));
    QVERIFY(bare);
    // Without WndSize the window count is 0.
    QCOMPARE(bare->m_iLayoutWndCount, 0);
    const struLayoutElementData element = bare->m_vecElementItems.value(0);
    // Missing attributes read as 0, and the given ones are kept.
    QCOMPARE(element.iId, 0);
    QCOMPARE(element.iRowSpan, 0);
    QCOMPARE(element.iColumnSpan, 1);
    QCOMPARE(element.iRow, 2);

    // A failed load of a missing file leaves what the manager already held.
    QVERIFY(!manager.Load(dir.filePath(QStringLiteral("missing.xml"))));
    QVERIFY(manager.GetLayoutElementConfig(Split(4)));
}

void tst_WidgetLayout::editorReadsOnlyUserDefinedEntries()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Custom.xml"));
    // Types 4, 203 and 300. The editor keeps only 203, which lies in the user range 201 to 205.
    QVERIFY(writeLayoutFile(path, squareXml(4, 3) + squareXml(203, 2) + squareXml(300, 2)));
    ConfigurableLayoutWidget editor;
    QVERIFY(editor.Init(path));
    QCOMPARE(editorNames(editor), QStringList { "203:4" });
    // Init with an empty or a missing path fails and leaves the editor with no layouts.
    QVERIFY(!editor.Init(QString()));
    QVERIFY(!editor.Init(dir.filePath(QStringLiteral("missing.xml"))));
    QVERIFY(editorNames(editor).isEmpty());
}

void tst_WidgetLayout::editorSaveRewritesFirstEntryInPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Custom.xml"));
    // Two 201 entries (the first 2 x 2, the last 3 x 3) around a 202 entry and a Note element the
    // reader does not know.
    QVERIFY(writeLayoutFile(
        path, squareXml(201, 2) + squareXml(202, 3) + QStringLiteral("<Note>keep</Note>") + squareXml(201, 3)));
    ConfigurableLayoutWidget editor;
    // The size the dialog gives its editor, as dialogStartsEmptyWithoutLayouts shows.
    editor.resize(676, 450);
    QVERIFY(editor.Init(path));
    // A 1 x 2 grid: two windows, row stretch "1" and column stretch "1,1".
    editor.SetRowColParam(1, 2);
    // SaveConfig rewrites the first 201 entry where it stands and clears IsChanged.
    QVERIFY(editor.SaveConfig(QStringLiteral("wide pair"), Split(201)));
    QVERIFY(!editor.IsChanged());

    const QString text = QString::fromLatin1(readFile(path));
    QVERIFY(text.contains(
        QRegularExpression(QStringLiteral("^<\\?xml version=[\"']1.0[\"'] encoding=[\"']GB2312[\"']\\?>"))));
    // Elements the writer does not know are kept.
    QVERIFY(text.contains(QStringLiteral("<Note>keep</Note>")));
    // The rewritten entry still comes before the 202 entry.
    QVERIFY(text.indexOf(QStringLiteral("wide pair")) < text.indexOf(QStringLiteral("<Type>202</Type>")));

    // Read back, the later duplicate replaces the rewritten first one.
    QVERIFY(editor.LoadConfig());
    QCOMPARE(editorNames(editor), (QStringList { "202:9", "201:9" }));

    // What was written, element by element.
    QDomDocument document;
    QVERIFY(document.setContent(readFile(path)));
    // The first ElementConfig is the rewritten 201.
    const QDomElement first = document.documentElement().firstChildElement(QStringLiteral("ElementConfig"));
    QCOMPARE(first.firstChildElement(QStringLiteral("Name")).text(), QStringLiteral("wide pair"));
    QCOMPARE(first.firstChildElement(QStringLiteral("WndSize")).text(), QStringLiteral("2"));
    QCOMPARE(first.firstChildElement(QStringLiteral("RowStretch")).text(), QStringLiteral("1"));
    QCOMPARE(first.firstChildElement(QStringLiteral("ColumnStretch")).text(), QStringLiteral("1,1"));
    QCOMPARE(first.lastChildElement().tagName(), QStringLiteral("ElementItems"));
    // The second element of the 1 x 2 grid: window 1 at column 1.
    const QDomElement second = first.lastChildElement().firstChildElement().nextSiblingElement();
    QCOMPARE(second.tagName(), QStringLiteral("Element"));
    QCOMPARE(second.attribute(QStringLiteral("type")), QStringLiteral("QWidget"));
    QCOMPARE(second.attribute(QStringLiteral("id")), QStringLiteral("1"));
    QCOMPARE(second.attribute(QStringLiteral("column")), QStringLiteral("1"));
    QCOMPARE(second.attribute(QStringLiteral("rowSpan")), QStringLiteral("1"));
}

void tst_WidgetLayout::editorSaveAppendsNewEntry()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Custom.xml"));
    QVERIFY(writeLayoutFile(path, squareXml(202, 2)));
    ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    QVERIFY(editor.Init(path));
    // 202 is held, so the first free user type is 201.
    QCOMPARE(editor.AddLayoutElementConfig(3, 3), Split(201));
    // Save stores the current grid under the current type. Since 201 is not in the file, its entry
    // is appended after 202.
    QVERIFY(editor.Save(QStringLiteral("nine")));
    QVERIFY(editor.LoadConfig());
    QCOMPARE(editorNames(editor), (QStringList { "202:4", "201:nine" }));
    editor.LoadLayoutElementConfig(Split(201));
    // The 3 x 3 grid read back has nine cells in three rows.
    QCOMPARE(editor.Cells().size(), 9);
    QCOMPARE(editor.RowCount(), 3);
}

void tst_WidgetLayout::nameRoundTripsInDeclaredEncoding_data()
{
    // Each row names the encoding for the prolog and a layout name to write and read back.
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("name");
    QTest::newRow("GB2312") << QByteArray("GB2312") << QStringLiteral("大厅监控");
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << QStringLiteral("大厅监控");
    // Markup characters in a name must come back whole, which requires the writer to escape them.
    QTest::newRow("markup") << QByteArray("GB2312") << QStringLiteral("a<b>&\"c\"");
}

void tst_WidgetLayout::nameRoundTripsInDeclaredEncoding()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("WidgetLayout/CustomWidgetLayout.xml"));
    // A file with no entries, declaring the row's encoding.
    QVERIFY(writeLayoutFile(path, QString(), encoding.constData()));
    ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    QVERIFY(editor.Init(path));
    QVERIFY(editor.AddLayoutElementConfig(2, 2));
    QVERIFY(editor.Save(name));
    const QByteArray bytes = readFile(path);
    // The declared encoding survives the save.
    QVERIFY(QString::fromLatin1(bytes).contains(
        QRegularExpression(QStringLiteral("encoding=[\"']%1[\"']").arg(QString::fromLatin1(encoding)))));
    // The new entry's bytes are in the declared codec.
    QVERIFY(bytes.contains(QTextCodec::codecForName(encoding)->fromUnicode(QStringLiteral("<Type>201</Type>"))));
    WidgetLayoutMgr manager;
    QVERIFY(manager.ReLoadCustomLayout(path));
    // The name read back by a separate reader equals the name saved.
    QCOMPARE(manager.GetLayoutNameByType(Split(201)), name);
}

void tst_WidgetLayout::editorSaveLeavesMalformedFileUntouched()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Custom.xml"));
    // The document never closes its root, so no XML reader accepts it.
    const QByteArray broken = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<WidgetLayout><ElementConfig>";
    QVERIFY(writeFile(path, broken));
    ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    // Each read of the file is expected to warn twice. ignoreMessage also fails the test if an
    // expected warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    // Init still succeeds, and the editor starts with no layouts.
    QVERIFY(editor.Init(path));
    QCOMPARE(editor.AddLayoutElementConfig(3, 3), Split(201));
    editor.SetRowColParam(2, 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    // The save reads the file first, warns twice, and returns false, leaving the bytes as they
    // were.
    QVERIFY(!editor.Save(QStringLiteral("x")));
    QCOMPARE(readFile(path), broken);

    // A failed save leaves the grid unsaved.
    QTest::mousePress(&editor, Qt::LeftButton, {}, QPoint(50, 50));
    QMouseEvent move(QEvent::MouseMove, QPoint(400, 50), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &move);
    QTest::mouseRelease(&editor, Qt::LeftButton, {}, QPoint(400, 50));
    editor.ExecOpeartion(ConfigurableLayoutWidget::Merge);
    QVERIFY(editor.IsChanged());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    QVERIFY(!editor.Save(QStringLiteral("x")));
    // A failed save keeps the unsaved mark.
    QVERIFY(editor.IsChanged());

    WidgetLayoutMgr manager;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    // The manager's Load accepts the malformed file, after warning twice.
    QVERIFY(manager.Load(path));
    auto* config = new LayoutElementConfig;
    QVERIFY(manager.ReDisplay(config) == false); // no container yet
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    // A save-as into the malformed file fails and writes nothing.
    QVERIFY(!manager.CustomLayoutConfigSaveAs(Split(400), Split(203), path));
    QCOMPARE(readFile(path), broken);
}

void tst_WidgetLayout::editorRemoveTakesFirstEntryOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Custom.xml"));
    // Type 203 appears twice, "a" first and "b" last, with 201 between them, so the editor holds
    // "b".
    QVERIFY(writeLayoutFile(path,
        entryXml(QStringLiteral("a"), 203, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } }) + squareXml(201, 2)
            + entryXml(QStringLiteral("b"), 203, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } })));
    ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    QVERIFY(editor.Init(path));
    // Removal deletes the first 203 entry from the file and drops 203 from the editor.
    QVERIFY(editor.RemoveLayoutElementConfig(Split(203)));
    QCOMPARE(editorNames(editor), QStringList { "201:4" });
    QVERIFY(editor.LoadConfig());
    // Read again, the later entry "b" is still there, now behind 201.
    QCOMPARE(editorNames(editor), (QStringList { "201:4", "203:b" }));
}

void tst_WidgetLayout::editorRemoveOfMissingTypeKeepsDefinition()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Custom.xml"));
    QVERIFY(writeLayoutFile(path, squareXml(201, 2)));
    ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    QVERIFY(editor.Init(path));
    // 202 exists only in memory; nothing has been written yet.
    QCOMPARE(editor.AddLayoutElementConfig(3, 3), Split(202));
    const QByteArray before = readFile(path);
    // The file has no 202 entry, so removal fails. The in-memory definition, still unnamed, stays,
    // and the file is untouched.
    QVERIFY(!editor.RemoveLayoutElementConfig(Split(202)));
    QCOMPARE(editorNames(editor), (QStringList { "201:4", "202:" }));
    QCOMPARE(readFile(path), before);
}

void tst_WidgetLayout::saveAsCopiesUnderTarget_data()
{
    QTest::addColumn<int>("target");
    // One row for each user type from 201 to 205.
    for (int type = 201; type <= 205; ++type)
        QTest::newRow(qPrintable(QString::number(type))) << type;
}

void tst_WidgetLayout::saveAsCopiesUnderTarget()
{
    QFETCH(int, target);
    QTemporaryDir dir;
    const QString standard = writeStandard(dir);
    const QString custom = dir.filePath(QStringLiteral("Custom.xml"));
    // Two older entries of the target, one of another type between them.
    QVERIFY(
        writeLayoutFile(custom, squareXml(target, 2) + squareXml(target == 201 ? 202 : 201, 2) + squareXml(target, 3)));
    WidgetLayoutMgr manager;
    QVERIFY(manager.Load(standard));
    // Copies standard type 5 (three windows and a filler on a 2 x 2) under the target type.
    QVERIFY(manager.CustomLayoutConfigSaveAs(Split(5), Split(target), custom));
    // The copy is written to the file only; the manager does not hold it until the next reload.
    QVERIFY(!manager.GetLayoutElementConfig(Split(target)));

    QVERIFY(manager.ReLoadCustomLayout(custom));
    const LayoutElementConfig* copy = manager.GetLayoutElementConfig(Split(target));
    QVERIFY(copy);
    // The copy is named after its target number.
    QCOMPARE(copy->m_strLayoutName, QString::number(target));
    QCOMPARE(copy->m_iLayoutWndCount, 3);
    QCOMPARE(copy->m_strLayoutRowstretch, QStringLiteral("1,1"));
    // Four elements: the three windows, then the filler last.
    QCOMPARE(copy->m_vecElementItems.size(), 4);
    QCOMPARE(copy->m_vecElementItems.at(3).strType, QStringLiteral("QSpacerItem"));
    QCOMPARE(copy->m_vecElementItems.at(2).iId, 2);
    // Both older target entries are gone. Two user types remain, the other type and the target,
    // with the target last.
    QCOMPARE(customNames(manager).size(), 2);
    QCOMPARE(customNames(manager).last(), QStringLiteral("%1:%1").arg(target));
    QCOMPARE(QString::fromLatin1(readFile(custom)).count(QStringLiteral("<Type>%1</Type>").arg(target)), 1);
}

void tst_WidgetLayout::saveAsFromUnheldTypeLeavesFile()
{
    QTemporaryDir dir;
    const QString custom = dir.filePath(QStringLiteral("Custom.xml"));
    QVERIFY(writeLayoutFile(custom, squareXml(203, 2)));
    const QByteArray before = readFile(custom);
    WidgetLayoutMgr manager;
    QVERIFY(!manager.CustomLayoutConfigSaveAs(Split(4), Split(203), custom));
    QCOMPARE(readFile(custom), before);
}

void tst_WidgetLayout::manyLayoutsLoadAndSaveAs()
{
    // 3,500 entries (some 900 KB, within the XML reader's limit), every
    // fourth of the target type (the growth of the cost with the entries is
    // measured in bench_layouts).
    const int entries = 3500;
    QString xml;
    for (int i = 0; i < entries; ++i)
        xml += i % 4 == 0 ? squareXml(203, 1) : squareXml(1000 + i, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Many.xml"));
    QVERIFY(writeLayoutFile(path, xml));

    WidgetLayoutMgr manager;
    QVERIFY(manager.Load(path));
    // All 875 type-203 entries (3500 / 4) give way to one copy of type 1001.
    QVERIFY(manager.CustomLayoutConfigSaveAs(Split(1001), Split(203), path));

    // The registry keeps the file's order, the last entry of a type in its place.
    QVERIFY(manager.GetLayoutElementConfig(Split(203)));
    QVector<Split> types;
    manager.GetCustomLayoutType(types);
    QCOMPARE(types, QVector<Split> { Split(203) });
    // Type 203 sits where its last entry was, at i = 3496, so 1001 at i = 1 is the first
    // one-window type found.
    QCOMPARE(manager.GetSuitableLayoutType(1, 1), Split(1001));

    const QString written = QString::fromLatin1(readFile(path));
    QCOMPARE(written.count(QStringLiteral("<Type>203</Type>")), 1);
    // 3500 - 875 + 1 = 2626 entries remain.
    QCOMPARE(written.count(QStringLiteral("<ElementConfig>")), entries - entries / 4 + 1);
    QVERIFY(written.indexOf(QStringLiteral("<Type>1001</Type>")) < written.indexOf(QStringLiteral("<Type>203</Type>")));
}

// A client copying 8 x 8 layouts into a file one by one: each copy either
// writes a file that reads back with every layout, or is refused and leaves
// the file as it was; never a file its reader refuses.
void tst_WidgetLayout::saveAsNearTheReaderLimitKeepsEveryLayout()
{
    // Written compactly here, and by the writer one element a line: some
    // entries short of what the reader reads.
    const int entrySize = squareXml(1000, 8).size();
    // Each entry is allowed 80 characters more than its compact form, and two entries are left
    // spare, so the starting file stays within what the reader accepts.
    const int entries = kivui::GenericDS::MaxDocumentSize / (entrySize + 80) - 2;
    QString xml;
    for (int i = 0; i < entries; ++i)
        xml += squareXml(1000 + i, 8);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Many.xml"));
    QVERIFY(writeLayoutFile(path, xml));

    WidgetLayoutMgr manager;
    QVERIFY(manager.Load(path));
    int saved = 0;
    // Copies type 1000 under 5000, 5001 and onwards until the manager refuses one.
    for (bool refused = false; !refused;) {
        // Twenty copies without a refusal fail the test instead of letting it loop.
        QVERIFY2(saved < 20, "the copies never reached the reader's limit");
        const QByteArray before = readFile(path);
        refused = !manager.CustomLayoutConfigSaveAs(Split(1000), Split(5000 + saved), path);
        // A refused copy leaves the file byte for byte as it was.
        if (refused)
            QCOMPARE(readFile(path), before);
        else
            ++saved;
        // After every attempt a fresh reader must load the file and find every original and every
        // saved copy, each copy with its 64 elements.
        WidgetLayoutMgr reader;
        QVERIFY(reader.Load(path));
        for (int i = 0; i < entries; ++i)
            QVERIFY2(reader.GetLayoutElementConfig(Split(1000 + i)), qPrintable(QString::number(i)));
        for (int i = 0; i < saved; ++i) {
            const kivui::LayoutElementConfig* copy = reader.GetLayoutElementConfig(Split(5000 + i));
            QVERIFY(copy);
            QCOMPARE(copy->m_vecElementItems.size(), 64);
        }
    }
    // At least one copy went through before the refusal.
    QVERIFY(saved > 0);
}

void tst_WidgetLayout::editorWriteOnFailingDiskKeepsFile_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("fault");
    // Two operations times three disk faults make six rows.
    for (const QString& operation : { QStringLiteral("save"), QStringLiteral("remove") }) {
        for (const QString& fault : FailingDisk::kinds())
            QTest::newRow(qPrintable(operation + QStringLiteral(", ") + fault)) << operation << fault;
    }
}

// A save or removal the disk refuses leaves the file byte for byte, and the
// editor as it was: the grid still to be saved, the removed layout still held.
void tst_WidgetLayout::editorWriteOnFailingDiskKeepsFile()
{
    QFETCH(QString, operation);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    FileFaults::setMode(dir.path(), 0755);
    const QString path = dir.filePath(QStringLiteral("WidgetLayout/CustomWidgetLayout.xml"));
    QVERIFY(writeLayoutFile(path, squareXml(201, 2) + squareXml(202, 2)));
    const QByteArray before = readFile(path);
    ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    QVERIFY(editor.Init(path));
    // The editor works on 201 and changes its grid to 2 x 1 before the fault.
    editor.LoadLayoutElementConfig(Split(201));
    editor.SetRowColParam(2, 1);
    const bool save = operation == QLatin1String("save");

    bool written = true;
    {
        // The fault holds only inside this block; its destructor restores the disk before the
        // checks run.
        const FailingDisk disk(fault, path);
        // Each failed write is expected to warn twice.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("writing .* failed"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be written"));
        written = save ? editor.Save(QStringLiteral("Lobby with a longer name"))
                       : editor.RemoveLayoutElementConfig(Split(201));
    }
    QVERIFY(!written);
    QCOMPARE(readFile(path), before);
    // No other file is left beside this one, so no temporary copy outlives the failure.
    QCOMPARE(filesBeside(path), QStringList { QStringLiteral("CustomWidgetLayout.xml") });
    // The editor still holds both layouts under their old names.
    QCOMPARE(editorNames(editor), (QStringList { "201:4", "202:4" }));

    // With room again the same call goes through.
    QVERIFY(
        save ? editor.Save(QStringLiteral("Lobby with a longer name")) : editor.RemoveLayoutElementConfig(Split(201)));
    // Read again, the file shows the new name after a save, or no 201 after a removal.
    QVERIFY(editor.LoadConfig());
    QCOMPARE(editorNames(editor),
        save ? (QStringList { "201:Lobby with a longer name", "202:4" }) : QStringList { "202:4" });
}

// ---------------------------------------------------------------- arrangement

void tst_WidgetLayout::arrangesGrid_data()
{
    // Each row gives a type and the geometry of each of six windows; a null rect marks a hidden
    // window.
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QRect>>("geometries");
    // A 2 x 2 of 300 px cells, with windows 4 and 5 hidden.
    QTest::newRow("2 x 2") << 2
                           << QList<QRect> { QRect(0, 0, 300, 300), QRect(300, 0, 300, 300), QRect(0, 300, 300, 300),
                                  QRect(300, 300, 300, 300), QRect(), QRect() };
    // Window 0 spans 2 x 2 cells of 200 px each, giving 400.
    QTest::newRow("one big and five") << 3
                                      << QList<QRect> { QRect(0, 0, 400, 400), QRect(400, 0, 200, 200),
                                             QRect(400, 200, 200, 200), QRect(0, 400, 200, 200),
                                             QRect(200, 400, 200, 200), QRect(400, 400, 200, 200) };
    // Three windows, with the filler in the bottom-right cell, so window 3 and the ones after it
    // are hidden.
    QTest::newRow("filler") << 5
                            << QList<QRect> { QRect(0, 0, 300, 300), QRect(300, 0, 300, 300), QRect(0, 300, 300, 300),
                                   QRect(), QRect(), QRect() };
    QTest::newRow("one") << 1 << QList<QRect> { QRect(0, 0, 600, 600), QRect(), QRect(), QRect(), QRect(), QRect() };
}

void tst_WidgetLayout::arrangesGrid()
{
    QFETCH(int, type);
    QFETCH(QList<QRect>, geometries);
    QTemporaryDir dir;
    Wall wall(6);
    // Starts on type 4, so ReLayout really has to change the layout.
    QVERIFY(wall.init(writeStandard(dir), Split(4)));
    QVERIFY(wall.manager.ReLayout(Split(type)));
    wall.settle();
    QCOMPARE(wall.manager.GetSplitType(), Split(type));
    QCOMPARE(wall.visibleGeometries(), geometries);
    auto* grid = qobject_cast<QGridLayout*>(wall.container.layout());
    QVERIFY(grid);
    // No margins and no spacing, so the cells tile the 600 px exactly.
    QCOMPARE(grid->contentsMargins(), QMargins());
    QCOMPARE(grid->spacing(), 0);
}

void tst_WidgetLayout::skipsElementOutsideGrid()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bad.xml"));
    // Element 1 spans 2147483647 rows and element 2 starts at row -1; both lie outside the 2 x 2
    // grid.
    QVERIFY(writeLayoutFile(path,
        entryXml(QStringLiteral("bad"), 2, 2, "1,1", "1,1",
            { { "QWidget", 0, 0, 0, 1, 1 }, { "QWidget", 1, 0, 1, 2147483647, 1 }, { "QWidget", 2, -1, 0, 1, 1 },
                { "QWidget", 3, 1, 1, 1, 1 } })));
    Wall wall(4);
    // One warning for each of the two skipped elements.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside the grid; skipped"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside the grid; skipped"));
    QVERIFY(wall.init(path, Split(2)));
    QCOMPARE(wall.visibleGeometries().at(0), QRect(0, 0, 300, 300));
    QCOMPARE(wall.visibleGeometries().at(3), QRect(300, 300, 300, 300));
    // Only windows 0 and 3 are in the grid.
    QCOMPARE(wall.container.layout()->count(), 2);
    // Window 2 was never placed, so it has no neighbour above.
    QVERIFY(!wall.manager.GetWidget(wall.windows.at(2), WidgetLayoutMgr::Up));
}

void tst_WidgetLayout::hidesByWindowCount()
{
    QTemporaryDir dir;
    Wall wall(6);
    QVERIFY(wall.init(writeStandard(dir), Split(2)));
    // Without a parent a window is hidden though its index is below the count.
    const std::unique_ptr<QWidget> orphan(wall.windows.at(1));
    orphan->setParent(nullptr);
    // Windows 4 and 5 are hidden by the count, and window 1 because it has no parent.
    wall.manager.SetHideByWndCount(4);
    QList<bool> visible;
    for (QWidget* window : wall.windows)
        visible << window->isVisible();
    QCOMPARE(visible, (QList<bool> { true, false, true, true, false, false }));
}

void tst_WidgetLayout::hidesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("visible");
    // The name ends in a number after a dash, and that many windows are shown: 4 of the six.
    QTest::newRow("number after dash") << "Wall-A-4" << 4;
    // No number after the dash shows no window.
    QTest::newRow("no number") << "Wall-x" << 0;
    QTest::newRow("trailing dash") << "Wall-" << 0;
    // A plain number is taken as the count.
    QTest::newRow("plain number") << "6" << 6;
}

void tst_WidgetLayout::hidesByName()
{
    QFETCH(QString, name);
    QFETCH(int, visible);
    QTemporaryDir dir;
    Wall wall(6);
    QVERIFY(wall.init(writeStandard(dir), Split(3)));
    wall.manager.SetHideByName(name);
    int shown = 0;
    for (QWidget* window : wall.windows)
        shown += window->isVisible() ? 1 : 0;
    QCOMPARE(shown, visible);
}

void tst_WidgetLayout::reDisplaySameStandardTypeDoesNothing()
{
    QTemporaryDir dir;
    Wall wall(6);
    QVERIFY(wall.init(writeStandard(dir), Split(2)));
    // A QPointer follows the layout object: showing the same type again keeps that very object.
    QPointer<QLayout> before = wall.container.layout();
    QVERIFY(wall.manager.ReDisplay(Split(2)));
    QCOMPARE(wall.container.layout(), before.data());
    // Type 16 is not in the standard file. ReDisplay fails, yet the current type still becomes 16.
    QVERIFY(!wall.manager.ReDisplay(Split(16)));
    QCOMPARE(wall.manager.GetSplitType(), Split(16));
}

void tst_WidgetLayout::reDisplayTemporaryReplacesEarlier()
{
    QTemporaryDir dir;
    Wall wall(6);
    QVERIFY(wall.init(writeStandard(dir), Split(2)));
    // A definition with no type set.
    auto* first = new LayoutElementConfig;
    first->SetLayoutWndCount(1);
    first->SetLayoutRowstretch(QStringLiteral("1"));
    first->SetLayoutColumnstretch(QStringLiteral("1"));
    first->AddElementItem({ QStringLiteral("QWidget"), 5, 0, 0, 1, 1 });
    QVERIFY(wall.manager.ReDisplay(first));
    wall.settle();
    // It is shown as the temporary type 400 and named after it.
    QCOMPARE(wall.manager.GetSplitType(), Split(400));
    QCOMPARE(first->m_strLayoutName, QStringLiteral("400"));
    // Its one element is window 5, which fills the container.
    QCOMPARE(wall.windows.at(5)->geometry(), QRect(0, 0, 600, 600));
    auto* second = new LayoutElementConfig(*first);
    // A copy of the first definition replaces it under 400.
    QVERIFY(wall.manager.ReDisplay(second));
    QCOMPARE(wall.manager.GetLayoutElementConfig(Split(400)), second);
    // The same temporary definition again stays held once.
    QVERIFY(wall.manager.ReDisplay(second));
    QCOMPARE(wall.manager.GetLayoutElementConfig(Split(400)), second);
    // The cast selects the pointer overload, and a null definition is refused.
    QVERIFY(!wall.manager.ReDisplay(static_cast<LayoutElementConfig*>(nullptr)));
}

void tst_WidgetLayout::reDisplayOfHeldDefinitionCopiesIt()
{
    QTemporaryDir dir;
    Wall wall(6);
    QVERIFY(wall.init(writeStandard(dir), Split(2)));
    LayoutElementConfig* held = wall.manager.GetLayoutElementConfig(Split(3));
    // Showing a held definition leaves it under type 3 and holds a separate copy under 400.
    QVERIFY(wall.manager.ReDisplay(held));
    QCOMPARE(held->m_eLayoutSplitType, Split(3));
    QCOMPARE(wall.manager.GetLayoutElementConfig(Split(3)), held);
    LayoutElementConfig* temporary = wall.manager.GetLayoutElementConfig(Split(400));
    QVERIFY(temporary && temporary != held);
    QCOMPARE(temporary->m_vecElementItems.size(), held->m_vecElementItems.size());
    wall.settle();
    // Window 0 spans the 2 x 2 of the type-3 layout: 400 px.
    QCOMPARE(wall.windows.at(0)->geometry(), QRect(0, 0, 400, 400));
}

void tst_WidgetLayout::maximisesAndRestores()
{
    QTemporaryDir dir;
    Wall wall(6);
    QVERIFY(wall.init(writeStandard(dir), Split(3)));
    // In type 3, window 2 stands in the right column of the second row, at (400, 200) and 200 px
    // square.
    wall.manager.ShowMaximized(2);
    wall.settle();
    QVERIFY(wall.manager.Maximized(wall.windows.at(2)));
    QVERIFY(!wall.manager.Maximized(wall.windows.at(1)));
    // Maximised, it fills the container and the other windows are hidden.
    QCOMPARE(wall.windows.at(2)->geometry(), QRect(0, 0, 600, 600));
    QVERIFY(!wall.windows.at(0)->isVisible());
    wall.manager.ShowNormal();
    wall.settle();
    QVERIFY(!wall.manager.Maximized(wall.windows.at(2)));
    QCOMPARE(wall.windows.at(2)->geometry(), QRect(400, 200, 200, 200));
    QVERIFY(wall.windows.at(0)->isVisible());
    // A window the manager was never given is not maximised.
    QLabel stranger(&wall.container);
    wall.manager.ShowMaximized(&stranger);
    // The call with the stranger changes nothing, and window 2 stays normal.
    QVERIFY(!wall.manager.Maximized(wall.windows.at(2)));
}

void tst_WidgetLayout::typeOneNeverMaximises()
{
    QTemporaryDir dir;
    Wall wall(6);
    QVERIFY(wall.init(writeStandard(dir), Split(2)));
    // Window 1 is maximised while on type 2, and then the layout goes to type 1.
    wall.manager.ShowMaximized(wall.windows.at(1));
    QVERIFY(wall.manager.ReLayout(Split(1)));
    QPointer<QLayout> before = wall.container.layout();
    // On type 1, a maximise call keeps the same layout object and marks nothing maximised.
    wall.manager.ShowMaximized(wall.windows.at(0));
    QCOMPARE(wall.container.layout(), before.data());
    QVERIFY(!wall.manager.Maximized(wall.windows.at(0)));
}

void tst_WidgetLayout::switchExchangesWindows()
{
    QTemporaryDir dir;
    Wall wall(6);
    QVERIFY(wall.init(writeStandard(dir), Split(3)));
    // In type 3, slot 0 is the big 2 x 2 cell and slot 4 is the middle of the bottom row.
    QVERIFY(wall.manager.SwitchDisplay(wall.windows.at(0), wall.windows.at(4)));
    wall.settle();
    QCOMPARE(wall.windows.at(4)->geometry(), QRect(0, 0, 400, 400));
    QCOMPARE(wall.windows.at(0)->geometry(), QRect(200, 400, 200, 200));
    // IndexOf and GetWidget work in slots: slot 0 now holds window 4.
    QCOMPARE(wall.manager.IndexOf(wall.windows.at(4)), 0);
    QCOMPARE(wall.manager.GetWidget(0), wall.windows.at(4));
    int rows = 0;
    int columns = 0;
    // The span belongs to the slot, so window 4 in slot 0 spans 2 x 2.
    wall.manager.GetWidgetSpan(wall.windows.at(4), rows, columns);
    QCOMPARE(rows, 2);
    QCOMPARE(columns, 2);
    QList<QWidget*> listed;
    // GetLayoutWidgets keeps the order the windows were given in, not the swapped order.
    wall.manager.GetLayoutWidgets(listed);
    QCOMPARE(listed, wall.windows);
    // Swapping a slot with itself succeeds.
    QVERIFY(wall.manager.SwitchDisplay(3, 3));
    // ResetSwitch puts every window back in its own slot.
    QVERIFY(wall.manager.ResetSwitch());
    wall.settle();
    QCOMPARE(wall.windows.at(0)->geometry(), QRect(0, 0, 400, 400));
    QCOMPARE(wall.manager.GetWidget(0), wall.windows.at(0));
}

void tst_WidgetLayout::switchFollowsChangedDefinition()
{
    QTemporaryDir dir;
    Wall wall(6);
    QVERIFY(wall.init(writeStandard(dir), Split(2)));
    // Window 1 now stands in slot 0.
    QVERIFY(wall.manager.SwitchDisplay(0, 1));
    wall.settle();
    QCOMPARE(wall.windows.at(1)->geometry(), QRect(0, 0, 300, 300));
    // The client edits the held definition: the next swap lays out the new one.
    LayoutElementConfig* config = wall.manager.GetLayoutElementConfig(Split(2));
    // Slot 0 now spans both columns, and element 1 is gone.
    config->GetElementItem(0)->iColumnSpan = 2;
    config->RemoveElementItem(1);
    // Shows all six windows again before the next swap.
    wall.manager.SetHideByWndCount(6);
    // The swap reads the edited definition: slot 0 (window 1) becomes 600 x 300, and slot 2 (now
    // window 3) sits at the bottom left.
    QVERIFY(wall.manager.SwitchDisplay(2, 3));
    wall.settle();
    QCOMPARE(wall.windows.at(1)->geometry(), QRect(0, 0, 600, 300));
    // Window 4 has no element in the edited 2 x 2 and stays hidden.
    QCOMPARE(wall.visibleGeometries().at(4), QRect());
    QCOMPARE(wall.windows.at(3)->geometry(), QRect(0, 300, 300, 300));
}

void tst_WidgetLayout::switchRefusesWindowsOutsideTable()
{
    QTemporaryDir dir;
    Wall wall(6);
    QVERIFY(wall.init(writeStandard(dir), Split(3)));
    QLabel stranger;
    // A window the manager was not given is refused in either position.
    QVERIFY(!wall.manager.SwitchDisplay(wall.windows.at(0), &stranger));
    QVERIFY(!wall.manager.SwitchDisplay(&stranger, wall.windows.at(3)));
    // Slots run from 0 to 5 for six windows.
    QVERIFY(!wall.manager.SwitchDisplay(0, 6));
    QVERIFY(!wall.manager.SwitchDisplay(-1, 2));
    QCOMPARE(wall.manager.GetWidget(0), wall.windows.at(0));
    // IndexOf gives 0 for an unknown window, the same as for slot 0, so only CheckWidgetValid
    // tells the two apart.
    QCOMPARE(wall.manager.IndexOf(&stranger), 0);
    QVERIFY(!wall.manager.CheckWidgetValid(&stranger));
}

void tst_WidgetLayout::switchFollowsDestroyedWindow()
{
    QTemporaryDir dir;
    Wall wall(6);
    QVERIFY(wall.init(writeStandard(dir), Split(2)));
    // takeAt removes window 1 from the list and delete destroys it; the manager has to notice this
    // on its own.
    delete wall.windows.takeAt(1);
    // The manager no longer returns the destroyed window.
    QVERIFY(!wall.manager.GetWidget(1));
    // Windows after a destroyed one are not placed, but nothing dangles.
    QVERIFY(wall.manager.SwitchDisplay(0, 2));
    QList<QWidget*> all;
    wall.manager.GetAllWidgets(all);
    // Five windows remain known to the manager.
    QCOMPARE(all.size(), 5);
    // Must not touch the destroyed window.
    wall.manager.SetHideByWndCount(6);
}

void tst_WidgetLayout::findsNeighbours_data()
{
    // Each row gives the type, the start window, the direction, and the window reached.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("to");
    // Left of the first window wraps to the last, and right of the last wraps to the first.
    QTest::newRow("left wraps to last") << 3 << 0 << int(WidgetLayoutMgr::Left) << 5;
    QTest::newRow("right wraps to first") << 3 << 5 << int(WidgetLayoutMgr::Right) << 0;
    QTest::newRow("right") << 3 << 1 << int(WidgetLayoutMgr::Right) << 2;
    // Up and down stop at the grid's edge and return the start window.
    QTest::newRow("up in top row stays") << 3 << 0 << int(WidgetLayoutMgr::Up) << 0;
    // Down from the big 2 x 2 window reaches window 3, the first in the bottom row.
    QTest::newRow("down from big window") << 3 << 0 << int(WidgetLayoutMgr::Down) << 3;
    // Up from the middle of the bottom row reaches the big window that covers that column.
    QTest::newRow("up into big window") << 3 << 4 << int(WidgetLayoutMgr::Up) << 0;
    QTest::newRow("down in bottom row stays") << 3 << 5 << int(WidgetLayoutMgr::Down) << 5;
    // In the 3 x 3, window 7 (row 2, column 1) has window 4 above it.
    QTest::newRow("up in 3 x 3") << 4 << 7 << int(WidgetLayoutMgr::Up) << 4;
}

void tst_WidgetLayout::findsNeighbours()
{
    QFETCH(int, type);
    QFETCH(int, from);
    QFETCH(int, direction);
    QFETCH(int, to);
    QTemporaryDir dir;
    // Nine windows, enough for the 3 x 3 rows.
    Wall wall(9);
    QVERIFY(wall.init(writeStandard(dir), Split(type)));
    QCOMPARE(wall.manager.GetWidget(wall.windows.at(from), WidgetLayoutMgr::Direction(direction)), wall.windows.at(to));
}

void tst_WidgetLayout::suitableLayoutType_data()
{
    // Each row gives a window-count range and the expected type.
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("type");
    // Types 21 and 22 both have 6 windows, the smallest count within 5 to 9. The first of them in
    // file order wins, even though type 30, with 9, comes earlier.
    QTest::newRow("first of equals") << 5 << 9 << 21;
    QTest::newRow("exact") << 4 << 4 << 20;
    // A range whose max is below its min matches nothing, giving 0.
    QTest::newRow("max below min") << 9 << 5 << 0;
    QTest::newRow("none in range") << 10 << 20 << 0;
}

void tst_WidgetLayout::suitableLayoutType()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, type);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Counts.xml"));
    // Window counts 4, 9, 6, 6 in file order.
    QVERIFY(writeLayoutFile(path,
        entryXml("a", 20, 4, "1", "1", {}) + entryXml("b", 30, 9, "1", "1", {}) + entryXml("c", 21, 6, "1", "1", {})
            + entryXml("d", 22, 6, "1", "1", {})));
    WidgetLayoutMgr manager;
    QVERIFY(manager.Load(path));
    QCOMPARE(int(manager.GetSuitableLayoutType(min, max)), type);
    // With an empty third argument the result is 0 for every row.
    QCOMPARE(int(manager.GetSuitableLayoutType(min, max, {})), 0);
}

void tst_WidgetLayout::initFailsOnMissingFile()
{
    QTemporaryDir dir;
    Wall wall(4);
    // The second of the two paths does not exist.
    const QStringList paths { writeStandard(dir), dir.filePath(QStringLiteral("missing.xml")) };
    // Init with a missing file fails as a whole: nothing is held and the type is 0.
    QVERIFY(!wall.manager.Init(paths, &wall.container, wall.windows, Split(2)));
    QVERIFY(!wall.manager.GetLayoutElementConfig(Split(2)));
    QCOMPARE(wall.manager.GetSplitType(), Split(0));
    QVERIFY(!wall.manager.ResetWidgets(wall.windows, Split(2)));
    // Init without a container fails too.
    QVERIFY(!wall.manager.Init(paths.first(), nullptr, wall.windows, Split(2)));
    // GetLayoutWidgets with no definition warns and clears the list it was given.
    QTest::ignoreMessage(QtWarningMsg, "CWidgetLayoutMgr::GetLayoutWidgets: pElementConfig == NULL");
    QList<QWidget*> listed { &wall.container };
    wall.manager.GetLayoutWidgets(listed);
    QVERIFY(listed.isEmpty());
}

void tst_WidgetLayout::reloadCustomLayoutFromMissingFileDropsThem()
{
    QTemporaryDir dir;
    const QString custom = dir.filePath(QStringLiteral("Custom.xml"));
    QVERIFY(writeLayoutFile(custom, squareXml(203, 2) + squareXml(201, 3)));
    WidgetLayoutMgr manager;
    QVERIFY(manager.Load(writeStandard(dir)));
    QVERIFY(manager.ReLoadCustomLayout(custom));
    QCOMPARE(customNames(manager), (QStringList { "203:4", "201:9" }));
    // A failed reload drops the user layouts it held but keeps the standard type 2.
    QVERIFY(!manager.ReLoadCustomLayout(dir.filePath(QStringLiteral("missing.xml"))));
    QVERIFY(customNames(manager).isEmpty());
    QVERIFY(manager.GetLayoutElementConfig(Split(2)));
}

// ---------------------------------------------------------------- grid editor

void tst_WidgetLayout::cellGeometry()
{
    // A 676 x 450 editor divided 3 x 3 gives cells of 224 x 149.
    const QSize cell = LayoutGrid::CellSize(QSize(676, 450), 3, 3);
    QCOMPARE(cell, QSize(224, 149));
    // Row 1, column 2: left = 1 + 2 * 224 = 449, right = 449 + 224 - 1 = 672, top = 1 + 149 = 150,
    // bottom = 298. Cells start one pixel in from the edge.
    const QRect rect = LayoutGrid::CellRect(1, 2, 1, 1, cell);
    QCOMPARE(rect.left(), 449);
    QCOMPARE(rect.right(), 672);
    QCOMPARE(rect.top(), 150);
    QCOMPARE(rect.bottom(), 298);
    // A 2 x 2 span doubles each side: 448 x 298.
    QCOMPARE(LayoutGrid::CellRect(0, 0, 2, 2, cell), QRect(1, 1, 448, 298));
}

void tst_WidgetLayout::mergeAndUndoByDrag_data()
{
    // Each row gives the drag's start and end, the cell count after Merge, and the merged cell's
    // rect (null when nothing merges).
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("cellsAfterMerge");
    QTest::addColumn<QRect>("merged");
    // (100, 70) and (300, 70) lie in row 0, columns 0 and 1, so nine cells become eight.
    QTest::newRow("right neighbour") << QPoint(100, 70) << QPoint(300, 70) << 8 << QRect(1, 1, 448, 149);
    // A drag from (400, 200) back to (100, 70) covers rows and columns 0 to 1, so four cells
    // become one and nine become six.
    QTest::newRow("two by two, dragged up-left") << QPoint(400, 200) << QPoint(100, 70) << 6 << QRect(1, 1, 448, 298);
    // Both points lie in cell (0, 0), which ends at x 224 and y 149, so Merge changes nothing.
    QTest::newRow("within one cell") << QPoint(20, 20) << QPoint(200, 140) << 9 << QRect();
    QTest::newRow("click without moving") << QPoint(100, 70) << QPoint(100, 70) << 9 << QRect();
}

void tst_WidgetLayout::mergeAndUndoByDrag()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, cellsAfterMerge);
    QFETCH(QRect, merged);
    ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.SetRowColParam(3, 3);
    QTest::mousePress(&editor, Qt::LeftButton, {}, from);
    // The move carries the held left button, so the editor treats it as a drag.
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &move);
    QTest::mouseRelease(&editor, Qt::LeftButton, {}, to);
    // Even a drag within one cell, or a plain click, leaves a selection.
    QVERIFY(!editor.Selection().isNull());

    editor.ExecOpeartion(ConfigurableLayoutWidget::Merge);
    const QVector<RectData> cells = editor.Cells();
    QCOMPARE(cells.size(), cellsAfterMerge);
    // The grid counts as changed only if a merge happened.
    QCOMPARE(editor.IsChanged(), !merged.isNull());
    if (merged.isNull())
        return;
    // A merge clears the selection.
    QVERIFY(editor.Selection().isNull());
    const auto joined = std::find_if(cells.cbegin(), cells.cend(), [](const RectData& c) { return c.bMerged; });
    QVERIFY(joined != cells.cend());
    QCOMPARE(joined->rect, merged);
    // The drag's start point lies inside the merged rect.
    QCOMPARE(editor.ConfigedRectContainPoint(from), merged);
    // The cells stay sorted by row, then by column.
    QVERIFY(std::is_sorted(cells.cbegin(), cells.cend(), SortByRowColumn));

    // A second merge without a new selection changes nothing.
    editor.ExecOpeartion(ConfigurableLayoutWidget::Merge);
    QCOMPARE(editor.Cells(), cells);

    // The same drag again selects the merged cell. UndoMerge splits it back into nine cells, and
    // the grid reads as unchanged.
    QTest::mousePress(&editor, Qt::LeftButton, {}, from);
    QMouseEvent again(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &again);
    QTest::mouseRelease(&editor, Qt::LeftButton, {}, to);
    editor.ExecOpeartion(ConfigurableLayoutWidget::UndoMerge);
    QCOMPARE(editor.Cells().size(), 9);
    QVERIFY(!editor.IsChanged());
}

void tst_WidgetLayout::mergeSplitsPartlyCoveredMergedCell()
{
    const QSize cell = LayoutGrid::CellSize(QSize(676, 450), 3, 3);
    // A fresh 3 x 3 of unit cells.
    QVector<RectData> cells = LayoutGrid::UnitGrid(3, 3, cell);
    // Merge the top-left 2 x 2.
    QVERIFY(LayoutGrid::ApplyOperation(cells, QPoint(100, 70), QPoint(300, 200), true, cell, 3, 3));
    QCOMPARE(cells.size(), 6);
    // Merge the right column's top two cells with the 2 x 2's top-right unit cell.
    QVERIFY(LayoutGrid::ApplyOperation(cells, QPoint(300, 70), QPoint(500, 200), true, cell, 3, 3));
    // The 2 x 2 is split whole; the covered four unit cells form one cell.
    QCOMPARE(cells.size(), 6);
    const QVector<RectData> expectedOrder {
        LayoutGrid::MakeCell(0, 0, 1, 1, cell),
        LayoutGrid::MakeCell(0, 1, 2, 2, cell),
        LayoutGrid::MakeCell(1, 0, 1, 1, cell),
        LayoutGrid::MakeCell(2, 0, 1, 1, cell),
        LayoutGrid::MakeCell(2, 1, 1, 1, cell),
        LayoutGrid::MakeCell(2, 2, 1, 1, cell),
    };
    QCOMPARE(cells.first(), expectedOrder.first());
    QVERIFY(cells.contains(expectedOrder.at(1)));
    for (const RectData& c : expectedOrder)
        QVERIFY2(cells.contains(c), qPrintable(QStringLiteral("%1,%2").arg(c.iRow).arg(c.iColumn)));
    // (0, 0) lies before the first cell, which starts at (1, 1), and the operation is refused.
    QVERIFY(!LayoutGrid::ApplyOperation(cells, QPoint(0, 0), QPoint(300, 200), true, cell, 3, 3));
}

void tst_WidgetLayout::dragStopsAtInnerArea()
{
    ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.SetRowColParam(3, 3);
    QTest::mousePress(&editor, Qt::LeftButton, {}, QPoint(100, 70));
    QMouseEvent inside(QEvent::MouseMove, QPoint(300, 70), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &inside);
    // Beyond the right inner edge (width - 21): the drag keeps the last point inside.
    QMouseEvent outside(QEvent::MouseMove, QPoint(670, 70), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &outside);
    QTest::mouseRelease(&editor, Qt::LeftButton, {}, QPoint(670, 70));
    // Only the two cells of the drag inside the area are selected; the last point inside was (300,
    // 70).
    QCOMPARE(editor.Selection(), QRect(1, 1, 448, 149));
    // Mouse tracking is on.
    QVERIFY(editor.hasMouseTracking());
}

void tst_WidgetLayout::freshGridSignalsOnlyOnChange()
{
    ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    QSignalSpy spy(&editor, &ConfigurableLayoutWidget::SignalRowColChanged);
    // Each change of rows or columns emits once: first 3 x 3, then 4 x 4.
    editor.SetRowColParam(3, 3);
    editor.SetRowColParam(4, 4);
    // The same size again emits nothing.
    editor.SetRowColParam(4, 4);
    // Zero rows are refused: no signal, and the grid keeps its 16 cells.
    editor.SetRowColParam(0, 3);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1), (QList<QVariant> { 4, 4 }));
    QCOMPARE(editor.Cells().size(), 16);
    // A freshly built grid counts as unchanged.
    QVERIFY(!editor.IsChanged());
}

void tst_WidgetLayout::newCustomTypeTakesFirstFree_data()
{
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<int>("next");
    // With no user layouts the first free type is 201.
    QTest::newRow("none") << QList<int> {} << 201;
    // The first gap, 203.
    QTest::newRow("gap") << QList<int> { 201, 202, 204 } << 203;
    // With all five user types held the result is 0, and no new grid is built.
    QTest::newRow("all five") << QList<int> { 205, 204, 203, 202, 201 } << 0;
}

void tst_WidgetLayout::newCustomTypeTakesFirstFree()
{
    QFETCH(QList<int>, held);
    QFETCH(int, next);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Custom.xml"));
    QString entries;
    for (int type : held)
        entries += squareXml(type, 2);
    QVERIFY(writeLayoutFile(path, entries));
    ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    QVERIFY(editor.Init(path));
    // A 5 x 5 grid, to see whether the add replaces it.
    editor.SetRowColParam(5, 5);
    QCOMPARE(int(editor.GetNewCustomLayoutType()), next);
    QCOMPARE(int(editor.AddLayoutElementConfig(3, 3)), next);
    // A successful add builds a 3 x 3, while a refused one leaves the 5 x 5.
    QCOMPARE(editor.RowCount(), next ? 3 : 5);
}

void tst_WidgetLayout::loadsStoredLayout()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Custom.xml"));
    // "wide" has 2 rows and 3 columns: a 2 x 2 window, two single cells in column 2, and one
    // element at column 5, outside the grid.
    QVERIFY(writeLayoutFile(path,
        entryXml("wide", 202, 3, "1,1", "1,1,1",
            { { "QWidget", 0, 0, 0, 2, 2 }, { "QWidget", 1, 0, 2, 1, 1 }, { "QWidget", 2, 1, 2, 1, 1 },
                { "QWidget", 3, 0, 5, 1, 1 } })
            + entryXml("flat", 204, 1, "", "1", { { "QWidget", 0, 0, 0, 1, 1 } })));
    ConfigurableLayoutWidget editor;
    editor.resize(676, 450);
    QSignalSpy spy(&editor, &ConfigurableLayoutWidget::SignalRowColChanged);
    QVERIFY(editor.Init(path));
    // One warning, for the element at column 5.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside its grid; skipped"));
    editor.LoadLayoutElementConfig(Split(202));
    // Loading emits the size once: 2 rows and 3 columns.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0), (QList<QVariant> { 2, 3 }));
    // Three cells: the merged 2 x 2 and two single cells.
    QCOMPARE(editor.Cells().size(), 3);
    QVERIFY(editor.Cells().at(0).bMerged);
    // Two 224 px units in each direction, starting at (1, 1).
    QCOMPARE(editor.Cells().at(0).rect, QRect(1, 1, 2 * 224, 2 * 224));
    QVERIFY(!editor.IsChanged());
    editor.LoadLayoutElementConfig(Split(204));
    // An empty row stretch still gives one row.
    QCOMPARE(editor.RowCount(), 1);
    // A type the file lacks leaves the grid.
    editor.LoadLayoutElementConfig(Split(205));
    QCOMPARE(editor.RowCount(), 1);
    // Saving under a type the file does not hold fails.
    QVERIFY(!editor.Save(QStringLiteral("none")));
}

// ---------------------------------------------------------------- chooser

void tst_WidgetLayout::chooserShowsCountsAndNames()
{
    QTemporaryDir dir;
    const QString custom = dir.filePath(QStringLiteral("Custom.xml"));
    QVERIFY(writeLayoutFile(custom, entryXml("Lobby", 203, 2, "1", "1,1", {})));
    WidgetLayoutMgr manager;
    QVERIFY(manager.Load(writeStandard(dir)));
    QVERIFY(manager.ReLoadCustomLayout(custom));
    // The chooser takes its button texts from the manager.
    SelectCutNum chooser(&manager);
    // The texts stay empty until SetBtnText is called.
    QVERIFY(chooser.Button(Split(3))->text().isEmpty());
    chooser.SetBtnText();
    // Standard buttons show the window count: 6 for type 3, 64 for type 17, and 0 for a type the
    // manager does not hold.
    QCOMPARE(chooser.Button(Split(3))->text(), QStringLiteral("6"));
    QCOMPARE(chooser.Button(Split(17))->text(), QStringLiteral("64"));
    QCOMPARE(chooser.Button(Split(105))->text(), QStringLiteral("0"));
    // A user button shows its layout's name; one whose layout is not held shows nothing.
    QCOMPARE(chooser.Button(Split(203))->text(), QStringLiteral("Lobby"));
    QCOMPARE(chooser.Button(Split(201))->text(), QString());
    QCOMPARE(chooser.EditButton()->text(), QStringLiteral("Edit"));
    QCOMPARE(
        chooser.findChild<QLabel*>(QStringLiteral("m_pCustomLabel"))->text(), QStringLiteral("Custom Screen Layout:"));
    // The chooser is a popup window.
    QVERIFY(chooser.windowFlags() & Qt::Popup);
    QVector<Split> types;
    chooser.GetSupportSplitType(types);
    // 25 types in all, ending with the user types, with 18 listed before 17.
    QCOMPARE(types.size(), 25);
    QCOMPARE(types.at(9), Split(18));
    QCOMPARE(types.at(10), Split(17));
    QCOMPARE(types.last(), Split(205));
}

void tst_WidgetLayout::chooserLimitsWindowCount_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("limitCustom");
    QTest::addColumn<bool>("sixtyFourShown");
    QTest::addColumn<bool>("nineShown");
    QTest::addColumn<bool>("customShown");
    // Each row gives the limit, whether it also binds user layouts, and whether the 64-window,
    // 9-window and 25-window user buttons show.
    QTest::newRow("16, custom too") << 16 << true << false << true << false;
    QTest::newRow("16, custom free") << 16 << false << false << true << true;
    QTest::newRow("8") << 8 << true << false << false << false;
    QTest::newRow("64") << 64 << true << true << true << true;
}

void tst_WidgetLayout::chooserLimitsWindowCount()
{
    QFETCH(int, limit);
    QFETCH(bool, limitCustom);
    QFETCH(bool, sixtyFourShown);
    QFETCH(bool, nineShown);
    QFETCH(bool, customShown);
    QTemporaryDir dir;
    const QString custom = dir.filePath(QStringLiteral("Custom.xml"));
    // A 5 x 5 user layout: 25 windows.
    QVERIFY(writeLayoutFile(custom, squareXml(202, 5)));
    WidgetLayoutMgr manager;
    QVERIFY(manager.Load(writeStandard(dir)));
    // Load adds the user file to what the standard file gave.
    QVERIFY(manager.Load(custom));
    SelectCutNum chooser(&manager);
    // Buttons for layouts over the limit are hidden; the user layout 202 hides only when the limit
    // covers user layouts too.
    chooser.SetMaxWndNum(limit, limitCustom);
    QCOMPARE(!chooser.Button(Split(17))->isHidden(), sixtyFourShown);
    QCOMPARE(!chooser.Button(Split(4))->isHidden(), nineShown);
    QCOMPARE(!chooser.Button(Split(202))->isHidden(), customShown);
    // Not held: count 0, always shown.
    QVERIFY(!chooser.Button(Split(108))->isHidden());
}

void tst_WidgetLayout::chooserPlacesCustomButtonsInOrder()
{
    QTemporaryDir dir;
    const QString custom = dir.filePath(QStringLiteral("Custom.xml"));
    QVERIFY(writeLayoutFile(custom, squareXml(203, 2) + squareXml(201, 2)));
    WidgetLayoutMgr manager;
    QVERIFY(manager.Load(custom));
    SelectCutNum chooser(&manager);
    auto* grid = qobject_cast<QGridLayout*>(chooser.layout());
    // Finds a widget's (column, row): directly in the main grid, or else among the nested rows in
    // cell (7, 0), counting places across those rows and skipping each row's trailing stretch.
    auto positionOf = [grid](QWidget* widget) {
        int row = -1;
        int column = -1;
        int rowSpan = 0;
        int columnSpan = 0;
        const int index = grid->indexOf(widget);
        if (index >= 0) {
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            return QPoint(column, row);
        }
        // The editor and user-defined buttons stand in rows of their own,
        // counted here one after the other.
        QLayoutItem* customRows = grid->itemAtPosition(7, 0);
        int place = 0;
        for (int r = 0; customRows && customRows->layout() && r < customRows->layout()->count(); ++r) {
            const QLayout* row = customRows->layout()->itemAt(r)->layout();
            const int inRow = row->indexOf(widget);
            if (inRow >= 0)
                return QPoint(place + inRow, 7);
            place += row->count() - 1; // its stretch
        }
        return QPoint(-1, -1);
    };
    // The editor button comes first in row 7, followed by the user buttons in file order: 203,
    // then 201.
    QCOMPARE(positionOf(chooser.Button(Split(203))), QPoint(1, 7));
    QCOMPARE(positionOf(chooser.Button(Split(201))), QPoint(2, 7));
    QCOMPARE(positionOf(chooser.EditButton()), QPoint(0, 7));
    // Type 4 stands at column 4 of row 1, and type 104 at column 2 of row 4.
    QCOMPARE(positionOf(chooser.Button(Split(4))), QPoint(4, 1));
    QCOMPARE(positionOf(chooser.Button(Split(104))), QPoint(2, 4));
    // 202 is not in the file, so its button is hidden.
    QVERIFY(chooser.Button(Split(202))->isHidden());
    QCOMPARE(grid->contentsMargins(), QMargins(3, 3, 3, 3));

    // The file changes: the buttons follow after an update.
    const QString target = GetTargetPathFile(QStringLiteral("WidgetLayout/CustomWidgetLayout.xml"));
    const bool hadFile = QFile::exists(target);
    // The file must not exist beforehand, so the test never deletes a file it did not write.
    QVERIFY(!hadFile);
    QVERIFY(writeLayoutFile(target, squareXml(205, 2)));
    // Reads the file at the target path again.
    chooser.UpdatetCustomLayoutBtns();
    // The file and its folder are removed right after the update, before the checks.
    QFile::remove(target);
    QDir().rmdir(QFileInfo(target).absolutePath());
    // 205 takes the first user place, and 203, no longer in the file, is hidden.
    QCOMPARE(positionOf(chooser.Button(Split(205))), QPoint(1, 7));
    QVERIFY(chooser.Button(Split(203))->isHidden());
    QCOMPARE(chooser.Button(Split(205))->text(), QStringLiteral("4"));
}

// Under the toolkit's sheets at 12 pt, user-defined buttons grow to their
// names; the standard and wide-screen buttons stay side by side all the same.
void tst_WidgetLayout::chooserRowsStayPackedWithLongNames()
{
    const TestSupport::ClientLook look;
    QTemporaryDir dir;
    const QString custom = dir.filePath(QStringLiteral("Custom.xml"));
    QVERIFY(writeLayoutFile(custom,
        entryXml("Lobby wall", 201, 2, "1", "1,1", {}) + entryXml("North parking entrance", 202, 4, "1,1", "1,1", {})));
    WidgetLayoutMgr manager;
    QVERIFY(manager.Load(writeStandard(dir)));
    QVERIFY(manager.ReLoadCustomLayout(custom));
    SelectCutNum chooser(&manager);
    chooser.SetBtnText();
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));

    // The standard and wide-screen buttons by type, row by row, in the order they stand.
    const QList<QList<int>> rows
        = { { 1, 2, 3, 5, 4, 7 }, { 8, 15, 16, 18, 17 }, { 100, 101, 104, 102, 103, 105 }, { 106, 107, 108 } };
    const int left = chooser.Button(Split(1))->geometry().left();
    for (const QList<int>& row : rows) {
        // Every row starts at the same left edge as the first.
        QCOMPARE(chooser.Button(Split(row.first()))->geometry().left(), left);
        for (int i = 1; i < row.size(); ++i) {
            const QRect before = chooser.Button(Split(row.at(i - 1)))->geometry();
            const QRect button = chooser.Button(Split(row.at(i)))->geometry();
            // right() is left + width - 1, so right() + 1 means the next button touches this one
            // with no gap.
            QVERIFY2(button.left() == before.right() + 1,
                qPrintable(QStringLiteral("%1 at %2, after %3 ending at %4")
                               .arg(row.at(i))
                               .arg(button.left())
                               .arg(row.at(i - 1))
                               .arg(before.right())));
        }
    }
    // The user-defined buttons follow the editor button, their names whole,
    // the editor button's text too.
    QVERIFY(
        chooser.EditButton()->fontMetrics().horizontalAdvance(QStringLiteral("Edit")) <= chooser.EditButton()->width());
    // The editor button starts the user row at the same left edge.
    QCOMPARE(chooser.EditButton()->geometry().left(), left);
    QToolButton* lobby = chooser.Button(Split(201));
    QToolButton* north = chooser.Button(Split(202));
    QCOMPARE(lobby->geometry().left(), chooser.EditButton()->geometry().right() + 1);
    QCOMPARE(north->geometry().left(), lobby->geometry().right() + 1);
    QVERIFY(north->fontMetrics().horizontalAdvance(north->text()) <= north->width());
    QVERIFY(chooser.rect().contains(north->geometry()));
}

void tst_WidgetLayout::chooserEmitsSplitType()
{
    QTemporaryDir dir;
    const QString custom = dir.filePath(QStringLiteral("Custom.xml"));
    QVERIFY(writeLayoutFile(custom, squareXml(204, 2)));
    WidgetLayoutMgr manager;
    QVERIFY(manager.Load(custom));
    SelectCutNum chooser(&manager);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QSignalSpy clicked(&chooser, &SelectCutNum::SignalClickedBtn);
    QSignalSpy edit(&chooser, &SelectCutNum::SignalClickedEditCustomBtn);
    // A standard button and a user button each emit their type, while the editor button emits its
    // own signal.
    QTest::mouseClick(chooser.Button(Split(106)), Qt::LeftButton);
    QTest::mouseClick(chooser.Button(Split(204)), Qt::LeftButton);
    QTest::mouseClick(chooser.EditButton(), Qt::LeftButton);
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(0).at(0).toInt(), 106);
    QCOMPARE(clicked.at(1).at(0).toInt(), 204);
    QCOMPARE(edit.size(), 1);
    // Clicking buttons does not close the chooser.
    QVERIFY(chooser.isVisible());
}

void tst_WidgetLayout::chooserHidesOnPressOutside()
{
    WidgetLayoutMgr manager;
    SelectCutNum chooser(&manager);
    chooser.move(100, 100);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    // The free area at the top-left margin keeps it open.
    QMouseEvent inside(QEvent::MouseButtonPress, QPoint(1, 1), chooser.mapToGlobal(QPoint(1, 1)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QVERIFY(QApplication::sendEvent(&chooser, &inside));
    QVERIFY(chooser.isVisible());
    // 50 px beyond the bottom-right corner, outside the chooser.
    const QPoint away = chooser.geometry().bottomRight() + QPoint(50, 50);
    QMouseEvent outside(
        QEvent::MouseButtonPress, chooser.mapFromGlobal(away), away, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A press outside closes the popup.
    QVERIFY(QApplication::sendEvent(&chooser, &outside));
    QVERIFY(!chooser.isVisible());
    // WA_NoMouseReplay keeps the closing press from being replayed to the widget beneath.
    QVERIFY(chooser.testAttribute(Qt::WA_NoMouseReplay));
}

void tst_WidgetLayout::chooserIconsIgnoreCurrentDirectory()
{
    QTemporaryDir dir;
    // Any small image will do as an icon.
    QImage picture(21, 19, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("Cut_1_1.png"))));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QIcon fromCurrent = SelectCutNum::ButtonIcon(QStringLiteral("Cut_1_1.png"));
    QDir::setCurrent(previous);
    // With the picture only in the current directory, ButtonIcon finds nothing.
    QVERIFY(fromCurrent.isNull());

    const QString besideExecutable = GetTargetPath() + QStringLiteral("Cut_2_4.png");
    QVERIFY(picture.save(besideExecutable));
    const QIcon fromTarget = SelectCutNum::ButtonIcon(QStringLiteral("Cut_2_4.png"));
    QFile::remove(besideExecutable);
    // Beside the executable, the same picture is found.
    QVERIFY(!fromTarget.isNull());
}

void tst_WidgetLayout::chooserShowsUserLayoutNames_data()
{
    // Each row gives whether the client's look is on, whether names are set before or after
    // showing, and an optional 40-character name.
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("namesAfterShowing");
    QTest::addColumn<QString>("longName");
    const QString forty = QStringLiteral("Parking level B2 - east ramp, exit gate 4");
    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare, ";
        QTest::newRow(dress + "names before showing") << client << false << QString();
        QTest::newRow(dress + "names after showing") << client << true << QString();
        QTest::newRow(dress + "a 40-character name after showing") << client << true << forty;
    }
}

// The chooser as a client shows it, sized by its hints: each user-defined
// layout's button shows its name whole, or, too long for the width of the
// standard rows, elided with the whole name in its tool tip; the chooser is
// wide enough for them and no wider than the screen.
void tst_WidgetLayout::chooserShowsUserLayoutNames()
{
    QFETCH(bool, client);
    QFETCH(bool, namesAfterShowing);
    QFETCH(QString, longName);

    std::unique_ptr<TestSupport::ClientLook> look;
    if (client)
        look = std::make_unique<TestSupport::ClientLook>();
    QTemporaryDir dir;
    QStringList names { QStringLiteral("Lobby wall"), QStringLiteral("North parking entrance") };
    if (!longName.isEmpty())
        names << longName;
    WidgetLayoutMgr manager;
    QVERIFY(loadUserLayouts(manager, dir, names));

    SelectCutNum chooser(&manager);
    if (!namesAfterShowing)
        chooser.SetBtnText();
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    if (namesAfterShowing)
        chooser.SetBtnText();
    QCoreApplication::processEvents();
    chooser.layout()->activate();

    // The top standard row runs from the type-1 button to the type-7 button.
    const QRect standardRow = chooser.Button(Split(1))->geometry() | chooser.Button(Split(7))->geometry();
    QVERIFY(chooser.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        QToolButton* button = chooser.Button(Split(201 + i));
        QVERIFY2(button->isVisible(), qPrintable(name));
        const QString shown = button->text();
        const QString sizes = QStringLiteral("%1: \"%2\" %3 wide, asks %4")
                                  .arg(name, shown)
                                  .arg(button->width())
                                  .arg(button->sizeHint().width());
        // No button is narrower than it asks to be.
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(sizes));
        QVERIFY2(chooser.rect().contains(button->geometry()), qPrintable(sizes));
        if (shown == name) {
            // A name shown whole must fit in the button's width.
            QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(name), qPrintable(sizes));
            continue;
        }
        // Otherwise the name is elided: the text ends in U+2026 and the rest is a prefix of the
        // name, the tool tip holds the whole name, and the button is no wider than the standard
        // row.
        QVERIFY2(shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1)), qPrintable(sizes));
        QCOMPARE(button->toolTip(), name);
        QVERIFY2(button->width() <= standardRow.width(), qPrintable(sizes));
    }
    // The two everyday names fit whole in any dress; a 40-character one is
    // longer than the standard rows at the program's font.
    QCOMPARE(chooser.Button(Split(201))->text(), names.at(0));
    QCOMPARE(chooser.Button(Split(202))->text(), names.at(1));
    if (client && !longName.isEmpty())
        QVERIFY(chooser.Button(Split(203))->text() != longName);
}

void tst_WidgetLayout::chooserRowWidthKeepsToTheScreen_data()
{
    // ChooserRowWidth takes the chooser's rect, a chrome width that is subtracted from the
    // screen's, and the available screen areas, for example 1024 - 6 = 1018.
    QTest::addColumn<QRect>("chooser");
    QTest::addColumn<int>("chrome");
    QTest::addColumn<QVector<QRect>>("areas");
    QTest::addColumn<int>("rowWidth");
    const QRect small(0, 0, 1024, 768);
    const QRect wide(1024, 0, 1920, 1040);
    QTest::newRow("wider than a small screen") << QRect(0, 0, 1253, 420) << 6 << QVector<QRect> { small } << 1018;
    // Inside the second screen: 1920 - 6 = 1914.
    QTest::newRow("on the second screen") << QRect(1100, 50, 600, 420) << 6 << QVector<QRect> { small, wide } << 1914;
    // These two rows use the screen holding the chooser's top-left corner. (300, 50) and (900,
    // 100) both lie on the first screen, so the width is 1018 wherever the centre falls.
    QTest::newRow("over both, centre on the first")
        << QRect(300, 50, 1253, 420) << 6 << QVector<QRect> { small, wide } << 1018;
    QTest::newRow("opened near the first's edge, centre on the second")
        << QRect(900, 100, 1253, 298) << 6 << QVector<QRect> { small, wide } << 1018;
    // The corner lies past every screen; the second screen is used, giving 1914.
    QTest::newRow("past the last screen's edge")
        << QRect(3000, 50, 600, 420) << 6 << QVector<QRect> { small, wide } << 1914;
    // An available area 960 wide with no chrome gives 960.
    QTest::newRow("a panel on the left") << QRect(0, 0, 400, 300) << 0 << QVector<QRect> { QRect(64, 0, 960, 768) }
                                         << 960;
    // With no screen there is no limit.
    QTest::newRow("no screen") << QRect(0, 0, 400, 300) << 6 << QVector<QRect>() << QWIDGETSIZE_MAX;
}

void tst_WidgetLayout::chooserRowWidthKeepsToTheScreen()
{
    QFETCH(QRect, chooser);
    QFETCH(int, chrome);
    QFETCH(QVector<QRect>, areas);
    QTEST(ChooserRowWidth(chooser, chrome, areas), "rowWidth");
}

void tst_WidgetLayout::chooserGoesInsideTheScreenItOpensOn_data()
{
    QTest::addColumn<QRect>("chooser");
    QTest::addColumn<QRect>("placed");
    // The chooser is moved inside the screen holding its top-left corner. At 1253 px it is wider
    // than the first screen, so it goes to that screen's left edge, x 0.
    QTest::newRow("wider than its room, centre on the next screen")
        << QRect(900, 100, 1253, 298) << QRect(0, 100, 1253, 298);
    // Its right edge at 1500 passes 1024, so x becomes 1024 - 600 = 424.
    QTest::newRow("wrapped, near the first's edge") << QRect(900, 100, 600, 420) << QRect(424, 100, 600, 420);
    // Its bottom at 1320 passes the second screen's 1040, so y becomes 1040 - 420 = 620.
    QTest::newRow("on the second screen, past its bottom") << QRect(1100, 900, 600, 420) << QRect(1100, 620, 600, 420);
    // Already inside, so unchanged.
    QTest::newRow("inside the first") << QRect(10, 10, 600, 420) << QRect(10, 10, 600, 420);
}

// A client opens the chooser at a point on one screen; the chooser, still
// unwrapped or wrapped to that screen, stays on it.
void tst_WidgetLayout::chooserGoesInsideTheScreenItOpensOn()
{
    QFETCH(QRect, chooser);
    const QVector<QRect> areas { QRect(0, 0, 1024, 768), QRect(1024, 0, 1920, 1040) };
    QTEST(ChooserGeometry(chooser, areas), "placed");
}

void tst_WidgetLayout::chooserStaysOnItsScreen_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("namesAfterShowing");
    QTest::addColumn<bool>("atTheRightEdge");
    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client 12pt, " : "bare 12pt, ";
        QTest::newRow(dress + "names before showing") << client << false << false;
        QTest::newRow(dress + "names after showing") << client << true << false;
        QTest::newRow(dress + "opened at the right edge") << client << false << true;
    }
}

// Five user layouts with everyday names of 31 to 35 characters, English,
// Russian and Chinese, as a client shows the chooser under its button: the
// chooser stays within the screen's available area, every layout's button
// inside it and shown, its name whole or elided with the whole in its tool
// tip, and a click on the last one chooses it.
void tst_WidgetLayout::chooserStaysOnItsScreen()
{
    QFETCH(bool, client);
    QFETCH(bool, namesAfterShowing);
    QFETCH(bool, atTheRightEdge);
    const TestSupport::ClientLook look(client);
    const QStringList names = { QStringLiteral("North parking entrance, lane 2 cam"),
        QStringLiteral("Северная парковка, въезд, полоса 2"), QStringLiteral("Loading dock and rear yard overview"),
        QString::fromUtf8("北门停车场入口二号车道摄像机全景监控画面布局方案一号备用版本二"),
        QStringLiteral("Главный вход и вестибюль, этаж 1") };
    // Checks the row data itself: every name is 31 to 35 characters long.
    for (const QString& name : names)
        QVERIFY2(name.size() >= 31 && name.size() <= 35, qPrintable(name));
    QTemporaryDir dir;
    WidgetLayoutMgr manager;
    QVERIFY(loadUserLayouts(manager, dir, names));

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    SelectCutNum chooser(&manager);
    if (!namesAfterShowing)
        chooser.SetBtnText();
    // At the screen's top-left, or 100 px in from its right edge.
    chooser.move(atTheRightEdge ? QPoint(screen.right() - 100, screen.top() + 40) : screen.topLeft());
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    if (namesAfterShowing)
        chooser.SetBtnText();
    QCoreApplication::processEvents();
    chooser.layout()->activate();

    const QString where = QStringLiteral("chooser %1,%2 %3x%4 on %5x%6")
                              .arg(chooser.x())
                              .arg(chooser.y())
                              .arg(chooser.width())
                              .arg(chooser.height())
                              .arg(screen.width())
                              .arg(screen.height());
    // frameGeometry includes the window frame.
    QVERIFY2(screen.contains(chooser.frameGeometry()), qPrintable(where));
    for (int i = 0; i < names.size(); ++i) {
        QToolButton* button = chooser.Button(Split(201 + i));
        QVERIFY2(button->isVisible(), qPrintable(names.at(i)));
        QVERIFY2(chooser.rect().contains(button->geometry()), qPrintable(where + ": " + names.at(i)));
        QVERIFY(button->width() >= button->sizeHint().width());
        const QString shown = button->text();
        if (shown != names.at(i)) {
            QVERIFY2(shown.endsWith(QChar(0x2026)) && names.at(i).startsWith(shown.chopped(1)), qPrintable(shown));
            QCOMPARE(button->toolTip(), names.at(i));
        }
    }
    QSignalSpy clicked(&chooser, &SelectCutNum::SignalClickedBtn);
    QToolButton* last = chooser.Button(Split(205));
    // The click is sent to the window at the button's centre in chooser coordinates, so it passes
    // through the popup's own event handling.
    QTest::mouseClick(
        chooser.windowHandle(), Qt::LeftButton, Qt::NoModifier, last->mapTo(&chooser, last->rect().center()));
    QCOMPARE(clicked.size(), 1);
    // The last user layout, 205, is chosen.
    QCOMPARE(clicked.first().first().toInt(), 205);
}

void tst_WidgetLayout::chooserHeadingsHoldTheirFont_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<int>("points");
    for (const bool client : { false, true }) {
        const QByteArray dress = client ? "client, " : "bare, ";
        // Rows with and without the client look, at 12 and at 20 points.
        QTest::newRow(dress + "12 pt") << client << 12;
        QTest::newRow(dress + "20 pt") << client << 20;
    }
}

// The headings keep the form's 30 pixels, or grow to a larger font's line.
void tst_WidgetLayout::chooserHeadingsHoldTheirFont()
{
    QFETCH(bool, client);
    QFETCH(int, points);
    const TestSupport::ClientLook look(client);
    QFont font = QApplication::font();
    font.setPointSize(points);
    // The application font is set here, and the headings inherit it.
    QApplication::setFont(font);
    QTemporaryDir dir;
    WidgetLayoutMgr manager;
    QVERIFY(loadUserLayouts(manager, dir, { QStringLiteral("Lobby wall") }));
    SelectCutNum chooser(&manager);
    chooser.SetBtnText();
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    for (const char* name : { "m_pStanderdLabel", "m_pWideLabel", "m_pCustomLabel" }) {
        auto* heading = chooser.findChild<QLabel*>(QLatin1String(name));
        QVERIFY(heading);
        const QString sizes = QStringLiteral("%1: %2 high, its line %3")
                                  .arg(QLatin1String(name))
                                  .arg(heading->height())
                                  .arg(heading->fontMetrics().height());
        // A heading is never shorter than 30 px or than its font's line height.
        QVERIFY2(heading->height() >= qMax(30, heading->fontMetrics().height()), qPrintable(sizes));
        QVERIFY2(chooser.rect().contains(heading->geometry()), qPrintable(sizes));
    }
}

// ---------------------------------------------------------------- dialogs

void tst_WidgetLayout::dialogStartsEmptyWithoutLayouts()
{
    // An empty user file.
    UserLayoutsFile file { QString() };
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Custom Layout"));
    QCOMPARE(parts.save->text(), QStringLiteral("Save"));
    QCOMPARE(parts.list->count(), 0);
    QCOMPARE(parts.editor->Cells().size(), 9);
    // The editor inside the dialog is 676 x 450, the size the other tests give it.
    QCOMPARE(parts.editor->size(), QSize(676, 450));
    // With no layouts, the fresh 3 x 3 preset is shown.
    QCOMPARE(parts.preset->currentText(), QStringLiteral("3 x 3"));
    // Everything except Add is disabled while there is no layout.
    for (QWidget* widget : QList<QWidget*> {
             parts.save, parts.name, parts.preset, parts.merge, parts.undoMerge, parts.editor, parts.remove })
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    QVERIFY(parts.add->isEnabled());
}

void tst_WidgetLayout::dialogListsLayoutsAndLoadsFirst()
{
    // "Lobby" is a 4 x 4 with three windows: a 2 x 2 top-left, a 2 x 2 top-right, and a 2 x 4
    // across the bottom.
    UserLayoutsFile file(
        entryXml("Lobby", 202, 3, "1,1,1,1", "1,1,1,1",
            { { "QWidget", 0, 0, 0, 2, 2 }, { "QWidget", 1, 2, 0, 2, 4 }, { "QWidget", 2, 0, 2, 2, 2 } })
        + squareXml(201, 2));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    // The rows follow the file: Lobby, then 201, named "4".
    QCOMPARE(parts.entries(), (QStringList { "Lobby", "4" }));
    QCOMPARE(parts.list->currentRow(), 0);
    QCOMPARE(parts.name->text(), QStringLiteral("Lobby"));
    QCOMPARE(parts.editor->Cells().size(), 3);
    QCOMPARE(parts.preset->currentText(), QStringLiteral("4 x 4"));
    QListWidgetItem* first = parts.list->item(0);
    // Each row keeps its type in Qt::UserRole.
    QCOMPARE(first->data(Qt::UserRole).toUInt(), 202u);
    QCOMPARE(first->toolTip(), QStringLiteral("Lobby"));
    QCOMPARE(first->textAlignment(), 0x44);
    QCOMPARE(first->sizeHint(), QSize(180, 60));
    QVERIFY(parts.save->isEnabled());
    QVERIFY(parts.remove->isEnabled());
    // Taking the other row loads it; a 2 x 2 grid has no preset.
    parts.pressRow(1);
    QCOMPARE(parts.name->text(), QStringLiteral("4"));
    QCOMPARE(parts.editor->Cells().size(), 4);
    QCOMPARE(parts.preset->currentIndex(), -1);
}

void tst_WidgetLayout::dialogSaveChecksName_data()
{
    // Each row gives the text typed, the tip expected (empty when the save goes through), and the
    // file's layouts afterwards.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QStringList>("stored");
    const QStringList before { "201:Hall", "202:Lobby" };
    // Spaces around the name are trimmed before saving.
    QTest::newRow("new name, trimmed") << "  Gate  " << QString() << QStringList { "201:Gate", "202:Lobby" };
    QTest::newRow("own name") << "Hall" << QString() << before;
    // A name another layout already has is refused.
    QTest::newRow("other layout's name") << "Lobby"
                                         << "Layout name is exist." << before;
    // The comparison is case-sensitive, so "lobby" is free.
    QTest::newRow("case differs") << "lobby" << QString() << QStringList { "201:lobby", "202:Lobby" };
    // A name of spaces only counts as empty.
    QTest::newRow("blank") << "   "
                           << "Name cannot be empty." << before;
}

void tst_WidgetLayout::dialogSaveChecksName()
{
    QFETCH(QString, typed);
    QFETCH(QString, tip);
    QFETCH(QStringList, stored);
    UserLayoutsFile file(entryXml("Hall", 201, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } })
        + entryXml("Lobby", 202, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } }));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy spy(&dialog, &CustomLayoutEdit::SignalConfigChanged);
    // Clears any tip an earlier test left, so a visible tip must come from this save.
    ToolTip::HideTipImmediately();
    parts.name->setText(typed);
    QTest::mouseClick(parts.save, Qt::LeftButton);
    QCOMPARE(file.stored(), stored);
    if (tip.isEmpty()) {
        // A save announces ConfigSaved with type 201, once.
        QCOMPARE(announcements(spy), QList<Announcement> { Announcement(CustomLayoutEdit::ConfigSaved, 201) });
        QCOMPARE(parts.list->item(0)->text(), typed.trimmed());
        QCOMPARE(parts.list->item(0)->toolTip(), typed.trimmed());
        QVERIFY(dialog.isVisible());
    } else {
        // A refused save announces nothing and renames no row.
        QVERIFY(spy.isEmpty());
        QVERIFY(ToolTip::IsVisible());
        QCOMPARE(ToolTip::Text(), tip);
        QCOMPARE(parts.list->item(0)->text(), QStringLiteral("Hall"));
    }
}

void tst_WidgetLayout::dialogSaveRefusalShowsHoweverConfirmed_data()
{
    QTest::addColumn<QString>("way");
    // One row for each way TestSupport knows to confirm a dialog.
    for (const QString& way : TestSupport::confirmWays())
        QTest::newRow(qPrintable(way)) << way;
}

// Save refuses a blank name with a tip below the field, whichever way the
// user saves: also when the click on Save is what activates the dialog.
void tst_WidgetLayout::dialogSaveRefusalShowsHoweverConfirmed()
{
    QFETCH(QString, way);
    UserLayoutsFile file(entryXml("Hall", 201, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } }));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    // Active and not just exposed, since one of the ways is the click that activates the dialog.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    ToolTip::HideTipImmediately();
    parts.name->setText(QStringLiteral("  "));

    const std::unique_ptr<QWidget> other = TestSupport::confirmBy(way, parts.save, parts.name);

    QVERIFY(dialog.isVisible());
    QVERIFY(ToolTip::IsVisible());
    QCOMPARE(ToolTip::Text(), QStringLiteral("Name cannot be empty."));
    // The file still holds Hall.
    QCOMPARE(file.stored(), QStringList { "201:Hall" });
}

// The question before taking another row is answered in its own box; when
// the saving it asked for is refused, the tip stays as the window system
// gives the dialog the focus back.
void tst_WidgetLayout::dialogRefusalAfterQuestionOutlivesReactivation()
{
    UserLayoutsFile file(entryXml("Hall", 201, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } })
        + entryXml("Lobby", 202, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } }));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Row 0 is renamed to a name already taken.
    parts.name->setText(QStringLiteral("Lobby"));
    // Set up before the press, since the question box opens during it; the answer confirms saving.
    answerModal([](QDialog* question) { QTest::mouseClick(confirmButton(question), Qt::LeftButton); });
    parts.pressRow(1);
    // The save is refused, so row 0 stays current and the tip shows.
    QCOMPARE(parts.list->currentRow(), 0);
    QCOMPARE(ToolTip::Text(), QStringLiteral("Layout name is exist."));
    // Making the dialog active again must not hide the tip.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCoreApplication::processEvents();
    QVERIFY(ToolTip::IsVisible());
    QCOMPARE(ToolTip::Text(), QStringLiteral("Layout name is exist."));
}

void tst_WidgetLayout::dialogFailedSaveAnnouncesNothing()
{
    UserLayoutsFile file(squareXml(201, 2));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy spy(&dialog, &CustomLayoutEdit::SignalConfigChanged);
    // An unsaved merge.
    parts.mergeFirstTwo();
    QVERIFY(parts.editor->IsChanged());
    // The file turns unreadable behind the dialog's back.
    const QByteArray broken = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<WidgetLayout><ElementConfig>";
    QVERIFY(writeFile(file.path, broken));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    // Two parse warnings, then the warning for the failed save.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be saved"));
    QTest::mouseClick(parts.save, Qt::LeftButton);
    QVERIFY(spy.isEmpty());
    QCOMPARE(readFile(file.path), broken);
    // The file keeps its broken bytes, and the editor keeps its unsaved merge.
    QVERIFY(parts.editor->IsChanged());
}

void tst_WidgetLayout::dialogShowsFailureOverEarlierNotice_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("save") << "save";
    QTest::newRow("add") << "add";
    QTest::newRow("remove") << "remove";
}

// A save says "Saved."; a failing save, add or removal within the notice's
// time is the page the notice shows, not a page behind "Saved.".
void tst_WidgetLayout::dialogShowsFailureOverEarlierNotice()
{
    QFETCH(QString, action);
    // Waits out any notice from an earlier test, so the one read here is fresh.
    QVERIFY(TestSupport::waitUntilNoticeCloses());
    UserLayoutsFile file(squareXml(201, 2));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(parts.save, Qt::LeftButton);
    // A working save first shows "Saved.".
    QCOMPARE(TestSupport::noticeText(), QStringLiteral("Saved."));

    // The file turns unreadable behind the dialog's back.
    const QByteArray broken = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<WidgetLayout><ElementConfig>";
    QVERIFY(writeFile(file.path, broken));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    if (action == QLatin1String("save")) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be saved"));
        QTest::mouseClick(parts.save, Qt::LeftButton);
    } else if (action == QLatin1String("add")) {
        // The name dialog receives "Parking" and Return.
        answerModal([](QDialog* nameDialog) {
            QTest::keyClicks(
                nameDialog->findChild<QLineEdit*>(QStringLiteral("m_pNameEdit")), QStringLiteral("Parking"));
            QTest::keyClick(nameDialog->findChild<QLineEdit*>(QStringLiteral("m_pNameEdit")), Qt::Key_Return);
        });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be added"));
        QTest::mouseClick(parts.add, Qt::LeftButton);
    } else {
        answerModal([](QDialog* question) { QTest::mouseClick(confirmButton(question), Qt::LeftButton); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be removed"));
        QTest::mouseClick(parts.remove, Qt::LeftButton);
    }
    // The failure's text replaces "Saved." whichever action failed, and a failed add is reported
    // as a failed save.
    QCOMPARE(TestSupport::noticeText(),
        action == QLatin1String("remove") ? QStringLiteral("The layout could not be removed.")
                                          : QStringLiteral("The layout could not be saved."));
    QCOMPARE(readFile(file.path), broken);
}

// Without the layouts file (a fresh installation) the first "Add" makes it,
// folder included, and the layout is there as after any other add.
void tst_WidgetLayout::dialogAddsFirstLayoutOnFreshInstall()
{
    QVERIFY(TestSupport::waitUntilNoticeCloses());
    UserLayoutsFile file;
    // The folder is missing, as on a fresh install.
    QVERIFY(!QFileInfo::exists(QFileInfo(file.path).absolutePath()));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy spy(&dialog, &CustomLayoutEdit::SignalConfigChanged);
    answerModal([](QDialog* nameDialog) {
        auto* edit = nameDialog->findChild<QLineEdit*>(QStringLiteral("m_pNameEdit"));
        QTest::keyClicks(edit, QStringLiteral("Lobby wall"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(parts.add, Qt::LeftButton);
    QCOMPARE(parts.entries(), QStringList { QStringLiteral("Lobby wall") });
    QCOMPARE(parts.list->currentRow(), 0);
    QCOMPARE(announcements(spy), QList<Announcement> { Announcement(CustomLayoutEdit::ConfigAdded, 201) });
    // A successful add shows no notice.
    QCOMPARE(TestSupport::noticeText(), QString());
    QVERIFY(parts.save->isEnabled());
    QVERIFY(parts.name->isEnabled());
    QCOMPARE(file.stored(), QStringList { QStringLiteral("201:Lobby wall") });
    // The new file declares GB2312, as the stored ones do.
    QVERIFY(readFile(file.path).startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>"));

    // The layout is the file's like any other: a second dialog lists it.
    CustomLayoutEdit again;
    QCOMPARE(DialogParts(again).entries(), QStringList { QStringLiteral("Lobby wall") });
}

void tst_WidgetLayout::failedFirstSaveRemovesTheFoldersItMade_data()
{
    QTest::addColumn<QStringList>("before"); // folders (ending in "/") and files there before the save
    QTest::addColumn<bool>("full"); // whether the disk takes no new file
    const QStringList none;
    // Nothing exists under the temporary folder: a, a/b and the WidgetLayout folder are all made
    // by the save.
    QTest::newRow("two folders missing") << none << true;
    // a already holds a file, so only a/b and a/b/WidgetLayout are new.
    QTest::newRow("one folder missing, beside a file") << QStringList { "a/", "a/notes.txt" } << true;
    // a/b already exists and is empty, so only the WidgetLayout folder is new.
    QTest::newRow("folder there, empty") << QStringList { "a/", "a/b/" } << true;
    // The disk has room: the save goes through and the folders stay.
    QTest::newRow("saved") << none << false;
}

// A first save into a folder that is not there makes the folders on the way;
// when the save then fails, it takes away what it made, and only that.
void tst_WidgetLayout::failedFirstSaveRemovesTheFoldersItMade()
{
    QFETCH(QStringList, before);
    QFETCH(bool, full);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& entry : qAsConst(before)) {
        if (entry.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(dir.filePath(entry)));
        else
            QVERIFY(TestSupport::writeFile(dir.filePath(entry), "kept"));
    }
    // Every entry under the temporary folder, as a sorted relative path with a trailing slash on
    // folders, so two snapshots compare exactly.
    const auto tree = [&dir] {
        QStringList entries;
        QDirIterator it(
            dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            entries << QDir(dir.path()).relativeFilePath(path) + (it.fileInfo().isDir() ? "/" : "");
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    const QStringList start = tree();
    const QString path = dir.filePath(QStringLiteral("a/b/WidgetLayout/CustomWidgetLayout.xml"));

    ConfigurableLayoutWidget editor;
    editor.resize(400, 300);
    editor.show();
    // The file is missing, so Init fails, yet the editor still accepts a grid.
    QVERIFY(!editor.Init(path));
    editor.SetRowColParam(2, 2);
    bool saved = false;
    {
        // Every layout file is larger than this.
        const std::unique_ptr<FileFaults::FileSizeLimit> disk(full ? new FileFaults::FileSizeLimit(64) : nullptr);
        if (full)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be written"));
        saved = editor.SaveConfig(QStringLiteral("Lobby wall"), struSplitTypeData::SplitType(201));
    }
    QCOMPARE(saved, !full);
    if (full) {
        // A failed save leaves exactly the tree it found.
        QCOMPARE(tree(), start);
        return;
    }
    QVERIFY(QFileInfo(path).isFile());
    // Once saved, the folders are the file's and stay.
    QVERIFY(editor.Init(path));
    const std::unique_ptr<FileFaults::FileSizeLimit> disk(new FileFaults::FileSizeLimit(64));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be written"));
    // A failing save over the existing file keeps both the file and its folders.
    QVERIFY(!editor.SaveConfig(QStringLiteral("Lobby wall, again"), struSplitTypeData::SplitType(202)));
    QVERIFY(QFileInfo(path).isFile());
}

void tst_WidgetLayout::dialogAddsLayout()
{
    UserLayoutsFile file(squareXml(202, 2));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy spy(&dialog, &CustomLayoutEdit::SignalConfigChanged);
    QString title;
    // Reads the title, types a name with spaces around it, and confirms.
    answerModal([&title](QDialog* nameDialog) {
        title = nameDialog->windowTitle();
        auto* edit = nameDialog->findChild<QLineEdit*>(QStringLiteral("m_pNameEdit"));
        QTest::keyClicks(edit, QStringLiteral(" Parking "));
        QTest::mouseClick(confirmButton(nameDialog), Qt::LeftButton);
    });
    QTest::mouseClick(parts.add, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Add Custom Layout"));
    // The trimmed name is appended as a new row and made current.
    QCOMPARE(parts.entries(), (QStringList { "4", "Parking" }));
    QCOMPARE(parts.list->currentRow(), 1);
    QCOMPARE(parts.list->item(1)->textAlignment(), 0x84);
    // 202 is held, so the new layout takes 201.
    QCOMPARE(parts.list->item(1)->data(Qt::UserRole).toUInt(), 201u);
    QCOMPARE(parts.name->text(), QStringLiteral("Parking"));
    // A new layout starts on a fresh 3 x 3 grid.
    QCOMPARE(parts.editor->Cells().size(), 9);
    QCOMPARE(announcements(spy), QList<Announcement> { Announcement(CustomLayoutEdit::ConfigAdded, 201) });
    QCOMPARE(file.stored(), (QStringList { "202:4", "201:Parking" }));

    // A name in use is refused; cancelling adds nothing.
    QString tip;
    // The taken name is refused inside the name dialog, which stays open until it is rejected.
    answerModal([&tip](QDialog* nameDialog) {
        auto* edit = nameDialog->findChild<QLineEdit*>(QStringLiteral("m_pNameEdit"));
        QTest::keyClicks(edit, QStringLiteral("Parking"));
        QTest::mouseClick(confirmButton(nameDialog), Qt::LeftButton);
        tip = ToolTip::Text();
        QVERIFY(nameDialog->isVisible());
        nameDialog->reject();
    });
    QTest::mouseClick(parts.add, Qt::LeftButton);
    QCOMPARE(tip, QStringLiteral("Layout name is exist."));
    QCOMPARE(parts.list->count(), 2);
    // Still one announcement, since the refused add made none.
    QCOMPARE(spy.size(), 1);
}

void tst_WidgetLayout::dialogAddOnFailingDiskKeepsFile_data()
{
    QTest::addColumn<QString>("fault");
    for (const QString& fault : FailingDisk::kinds())
        QTest::newRow(qPrintable(fault)) << fault;
}

// "Add" whose layout cannot be written adds nothing: no entry, no
// announcement, the file as it was, and a notice that says so.
void tst_WidgetLayout::dialogAddOnFailingDiskKeepsFile()
{
    QFETCH(QString, fault);
    // The notice checked below comes fresh, and closes soon after.
    const int hideInterval = InformationDlg::HideInterval();
    InformationDlg::SetHideInterval(50);
    const auto restoreInterval = qScopeGuard([hideInterval] { InformationDlg::SetHideInterval(hideInterval); });
    QVERIFY(TestSupport::waitUntilNoticeCloses());
    UserLayoutsFile file(squareXml(202, 2));
    const QByteArray before = readFile(file.path);
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy spy(&dialog, &CustomLayoutEdit::SignalConfigChanged);
    // Set up before the click that opens the name dialog.
    answerModal([](QDialog* nameDialog) {
        QTest::keyClicks(nameDialog->findChild<QLineEdit*>(QStringLiteral("m_pNameEdit")), QStringLiteral("Parking"));
        QTest::mouseClick(confirmButton(nameDialog), Qt::LeftButton);
    });
    {
        // The disk fails only for the add.
        const FailingDisk disk(fault, file.path);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("writing .* failed"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be written"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be added"));
        QTest::mouseClick(parts.add, Qt::LeftButton);
    }
    // No row was added, and 202's row stays current.
    QCOMPARE(parts.entries(), QStringList { QStringLiteral("4") });
    QCOMPARE(parts.list->currentRow(), 0);
    QVERIFY(spy.isEmpty());
    QCOMPARE(TestSupport::noticeText(), QStringLiteral("The layout could not be saved."));
    QCOMPARE(readFile(file.path), before);
    QCOMPARE(filesBeside(file.path), QStringList { QStringLiteral("CustomWidgetLayout.xml") });
    QCOMPARE(file.stored(), QStringList { QStringLiteral("202:4") });
}

void tst_WidgetLayout::dialogAddStopsAtFive()
{
    // Types 201, 202, 203 and 205 are held, so the free one is 204.
    UserLayoutsFile file(squareXml(201, 2) + squareXml(202, 2) + squareXml(203, 2) + squareXml(205, 2));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(parts.add->isEnabled());
    answerModal([](QDialog* nameDialog) {
        QTest::keyClicks(nameDialog->findChild<QLineEdit*>(QStringLiteral("m_pNameEdit")), QStringLiteral("Fifth"));
        QTest::mouseClick(confirmButton(nameDialog), Qt::LeftButton);
    });
    QTest::mouseClick(parts.add, Qt::LeftButton);
    QCOMPARE(parts.list->count(), 5);
    QCOMPARE(parts.list->item(4)->data(Qt::UserRole).toUInt(), 204u);
    // With five user layouts, Add is disabled.
    QVERIFY(!parts.add->isEnabled());
}

void tst_WidgetLayout::dialogRemovesLayout_data()
{
    // Each row gives the row removed, whether the question is accepted, the rows left afterwards,
    // and the current one.
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("current");
    // File order is A (201), B (203), C (202); removing A makes the next row, B, current.
    QTest::newRow("first of three") << 0 << true << QStringList { "B", "C" } << "B";
    // Removing the last row makes the one before it current.
    QTest::newRow("last of three") << 2 << true << QStringList { "A", "B" } << "B";
    QTest::newRow("cancelled") << 1 << false << QStringList { "A", "B", "C" } << "B";
}

void tst_WidgetLayout::dialogRemovesLayout()
{
    QFETCH(int, row);
    QFETCH(bool, confirm);
    QFETCH(QStringList, entries);
    QFETCH(QString, current);
    UserLayoutsFile file(entryXml("A", 201, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } })
        + entryXml("B", 203, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } })
        + entryXml("C", 202, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } }));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    parts.pressRow(row);
    // Read before the removal, since the row goes with it.
    const uint type = parts.list->item(row)->data(Qt::UserRole).toUInt();
    QSignalSpy spy(&dialog, &CustomLayoutEdit::SignalConfigChanged);
    answerModal([confirm](QDialog* question) { confirm ? question->accept() : question->reject(); });
    QTest::mouseClick(parts.remove, Qt::LeftButton);
    QCOMPARE(parts.entries(), entries);
    QCOMPARE(parts.list->currentItem()->text(), current);
    QCOMPARE(parts.name->text(), current);
    // The file holds as many layouts as the list shows.
    QCOMPARE(file.stored().size(), entries.size());
    if (confirm)
        QCOMPARE(announcements(spy), QList<Announcement> { Announcement(CustomLayoutEdit::ConfigRemoved, int(type)) });
    else
        QVERIFY(spy.isEmpty());
}

void tst_WidgetLayout::dialogAsksBeforeTakingAnotherRow_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<QStringList>("stored");
    // Confirmed: the typed name is saved to Hall's layout before row 1 is taken.
    QTest::newRow("save") << true << "Hall 2" << 1 << QStringList { "201:Hall 2", "202:Lobby" };
    // Declined: the edit is dropped and row 1 is taken.
    QTest::newRow("drop") << false << "Hall 2" << 1 << QStringList { "201:Hall", "202:Lobby" };
    // Confirmed with a taken name: the save is refused and row 0 stays.
    QTest::newRow("refused name stays") << true << "Lobby" << 0 << QStringList { "201:Hall", "202:Lobby" };
}

void tst_WidgetLayout::dialogAsksBeforeTakingAnotherRow()
{
    QFETCH(bool, confirm);
    QFETCH(QString, typed);
    QFETCH(int, rowAfter);
    QFETCH(QStringList, stored);
    UserLayoutsFile file(entryXml("Hall", 201, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } })
        + entryXml("Lobby", 202, 1, "1", "1", { { "QWidget", 0, 0, 0, 1, 1 } }));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    parts.name->setText(typed);
    answerModal([confirm](QDialog* box) { confirm ? box->accept() : box->reject(); });
    parts.pressRow(1);
    QCOMPARE(parts.list->currentRow(), rowAfter);
    QCOMPARE(file.stored(), stored);
    // A press on empty space of the list changes nothing and asks nothing.
    const int before = parts.list->currentRow();
    QTest::mouseClick(parts.list->viewport(), Qt::LeftButton, {}, QPoint(90, parts.list->viewport()->height() - 3));
    QCOMPARE(parts.list->currentRow(), before);
}

void tst_WidgetLayout::dialogPresetRebuildsGrid()
{
    UserLayoutsFile file(squareXml(201, 3) + squareXml(202, 4));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A 3 x 3 with one merge has eight cells.
    parts.mergeFirstTwo();
    QCOMPARE(parts.editor->Cells().size(), 8);
    // Choosing a preset rebuilds the grid as 25 cells and drops the merge.
    parts.preset->setCurrentIndex(parts.preset->findText(QStringLiteral("5 x 5")));
    QCOMPARE(parts.editor->Cells().size(), 25);
    QVERIFY(!parts.editor->IsChanged());
    // Taking a stored 4 x 4 layout sets the preset without rebuilding its grid.
    parts.pressRow(1);
    QCOMPARE(parts.preset->currentText(), QStringLiteral("4 x 4"));
    // Row 1 is 202, a 4 x 4 with 16 cells.
    QCOMPARE(parts.editor->Cells().size(), 16);
    // Square sizes map to split types: 6 x 6 is 18, and the non-square 6 x 5 has none.
    QCOMPARE(CustomLayoutEdit::RowColNumToSplitType(6, 6), Split(18));
    QCOMPARE(CustomLayoutEdit::RowColNumToSplitType(6, 5), Split(0));
    int rows = -1;
    int columns = -1;
    // Type 15 gives 5 rows, and type 16 leaves the columns at 0.
    CustomLayoutEdit::SplitTypeToRowColNum(rows, columns, Split(15));
    QCOMPARE(rows, 5);
    CustomLayoutEdit::SplitTypeToRowColNum(rows, columns, Split(16));
    QCOMPARE(columns, 0);
}

void tst_WidgetLayout::dialogAsksOnClosing()
{
    UserLayoutsFile file(squareXml(201, 3));
    CustomLayoutEdit dialog;
    DialogParts parts(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy spy(&dialog, &CustomLayoutEdit::SignalConfigChanged);
    // An unsaved merge makes closing ask a question.
    parts.mergeFirstTwo();
    // Accepting the question saves.
    answerModal([](QDialog* box) { box->accept(); });
    QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(announcements(spy), QList<Announcement> { Announcement(CustomLayoutEdit::ConfigSaved, 201) });
    ConfigurableLayoutWidget reader;
    reader.resize(676, 450);
    QVERIFY(reader.Init(file.path));
    reader.LoadLayoutElementConfig(Split(201));
    // A separate reader sees the merged grid: eight cells.
    QCOMPARE(reader.Cells().size(), 8);
}

void tst_WidgetLayout::nameDialogChecksName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("tip");
    // Spaces are trimmed, and the name kept is the trimmed one.
    QTest::newRow("new, trimmed") << "  Gate " << true << QString();
    QTest::newRow("taken") << "Hall" << false << "Layout name is exist.";
    QTest::newRow("empty") << "" << false << "Name cannot be empty.";
}

void tst_WidgetLayout::nameDialogChecksName()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, tip);
    // Hall and Lobby are taken, and the dialog is in add mode.
    LayoutNameEdit dialog({ "Hall", "Lobby" }, LayoutNameEdit::EditAdd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ToolTip::HideTipImmediately();
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("m_pNameEdit")), typed);
    QTest::mouseClick(confirmButton(&dialog), Qt::LeftButton);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    // m_strName stays empty unless the dialog was accepted.
    QCOMPARE(dialog.m_strName, accepted ? typed.trimmed() : QString());
    if (!accepted)
        QCOMPARE(ToolTip::Text(), tip);
}

void tst_WidgetLayout::nameDialogCountsBytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // With a 16-byte limit, sixteen of the twenty letters are kept.
    QTest::newRow("ASCII") << "abcdefghijklmnopqrst"
                           << "abcdefghijklmnop";
    // Seven characters at three bytes each: five make 15 bytes, and a sixth would make 18.
    QTest::newRow("Chinese, 3 bytes each") << "大厅监控摄像头"
                                           << "大厅监控摄";
}

void tst_WidgetLayout::nameDialogCountsBytes()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    LayoutNameEdit dialog({}, LayoutNameEdit::EditAdd);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("m_pNameEdit"));
    // Typed one character at a time (QTest types only ASCII).
    for (const QChar c : typed) {
        // The character travels in the key event's text with an unknown key, as an input method
        // sends it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    QCOMPARE(edit->text(), kept);
}

// Creates the QApplication and runs every private slot.
QTEST_MAIN(tst_WidgetLayout)
#include "tst_widgetlayout.moc"
