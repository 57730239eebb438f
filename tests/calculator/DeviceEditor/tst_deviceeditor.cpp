/*
 * Drives the device entry form and its scene selector against bitrate tables written into a
 * temporary data folder. initTestCase copies the shipped XML files, writes the CSV tables from the
 * constants below, and writes a picture and a Setup.xml carrying the test language. It then points
 * KIV_SVX's data folder there and loads the configuration; all of this must happen before any
 * DeviceEditor is built. init rewrites Scene.csv before every test, and tests that damage another
 * file restore it with a scope guard. Form finds controls by object name, and Recorder lists the
 * form's signals in the order they come.
 */
#include "DeviceEditor/DeviceEditor.h"
#include "DeviceEditor/ScenceSelector.h"
#include "Engine/ReferenceFiles.h"
#include "Services/ConfigureManager.h"
#include "TestSupport/TestSupport.h"
#include "ToolTip/ToolTip.h"

#include "Switch/Switch.h"

#include "TestSupport/FileFaults.h"
#include "TestSupport/StovixRecords.h"
#include "TestSupport/TestSupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QtTest>

#include <memory>

using NM_Stovix::SCENCE_ITEM;
using NM_Stovix::StructDeviceItem;
using TestSupport::comboTexts;
using TestSupport::sceneItem;

namespace {

// The columns give the frame rates, from 30 down to 1 fps, that each row has a rate for in kbps.
// The first field of each row is the resolution.
const QByteArray kHeader = "Resolution,30,25,20,15,10,5,1\n";
// 1080P is 4096 kbps at 30 fps and 3072 at 25; 5MP is 4097 at every rate.
const QByteArray kIpcH264 = kHeader
    + "1080P,4096,3072,2560,2048,1536,1024,512\n720P,2048,1536,1280,1024,768,512,256\n"
      "5MP,4097,4097,4097,4097,4097,4097,4097\n";
// H.265 knows 1080P (second) but not 720P.
const QByteArray kIpcH265 = kHeader + "4MP,3000,2500,2000,1500,1000,500,100\n1080P,2048,1536,1280,1024,768,512,256\n";
// The same single-row table is written under both brand names; which brand the form offers depends
// on the language.
const QByteArray kBranded = kHeader + "1080P,1000,900,800,700,600,500,400\n";
// The recorder table; choosing the second device type switches the form to it, giving 1080P at
// 3000 kbps at 30 fps.
const QByteArray kDvrH264 = kHeader + "1080P,3000,2500,2000,1500,1000,500,100\nD1,800,700,600,500,400,300,200\n";

// Office has three rows whose picture is written in initTestCase. Street's picture file is never
// written, so choosing Street shows the failure text. The order of the rows sets the order of
// encodings in variable-rate mode, so H.265 comes first.
const QByteArray kScenes = "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n"
                           "Office,H.265,1080P,1024,ScenePicture/office.png\n"
                           "Office,H.264,1080P,2048,ScenePicture/office.png\n"
                           "Office,H.264,720P,768,ScenePicture/office.png\n"
                           "Street,H.264,4MP,5376,ScenePicture/street.png\n";

// Returns the buttons in row order from the list named m_listWidgetScences. A row whose widget is
// not a QPushButton gives a null entry.
QList<QPushButton*> sceneButtons(const ScenceSelector& selector)
{
    QList<QPushButton*> buttons;
    const auto* list = selector.findChild<QListWidget*>(QStringLiteral("m_listWidgetScences"));
    for (int row = 0; row < list->count(); ++row)
        buttons << qobject_cast<QPushButton*>(list->itemWidget(list->item(row)));
    return buttons;
}

// The form's controls, found by their object names.
struct Form
{
    // Keeps a reference, so the editor must outlive the Form.
    explicit Form(DeviceEditor& editor)
        : editor(editor)
    {
    }
    // Looks the control up by object name among all descendants. If nothing matches, it warns "no
    // <name>" and returns null. With the default type it finds any widget.
    template <typename T = QWidget> T* get(const char* name) const
    {
        T* child = editor.findChild<T*>(QLatin1String(name));
        if (!child)
            qWarning("no %s", name);
        return child;
    }
    QComboBox* combo(const char* name) const { return get<QComboBox>(name); }
    // The rate field's raw text, so an empty field and "0" can be told apart.
    QString rate() const { return get<QLineEdit>("m_lineEditScenceRecommandRate")->text(); }
    DeviceEditor& editor;
};

// Everything the form emits, in order.
class Recorder : public QObject
{
public:
    // Every connection has this recorder as its context, so it stops recording when the recorder
    // is destroyed. It records only the signals emitted after it is built, which is why tests
    // build it after show().
    explicit Recorder(DeviceEditor* editor)
    {
        connect(editor, &DeviceEditor::signalAppStart, this, [this] { events << QStringLiteral("start"); });
        connect(editor, &DeviceEditor::signalAddDevice, this, [this](const StructDeviceItem& item) {
            events << QStringLiteral("add ") + item.groupName;
            items << item;
        });
        connect(editor, &DeviceEditor::signalCurrentFrameStandard, this,
            [this](int index) { events << QStringLiteral("standard %1").arg(index); });
    }
    // One string per signal: "start", "add <group name>" or "standard <index>".
    QStringList events;
    // The full item of each add signal, in order, so a test can check every field of a group.
    QVector<StructDeviceItem> items;
};

} // namespace

class tst_DeviceEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // Scene selector.
    void selectorStartsWithTheFirstScene();
    void selectorStylesTheFirstSceneAsSelected();
    void selectorWithoutTypeZeroSelectsNothing();
    void selectorClickSelectsAndReports();
    void selectorIgnoresAPresentType();
    void selectorShowsPictureOrFailure();

    // Entry form.
    void startsInFixedRateNtsc();
    void offersOneBrandedEncoding();
    void switchReportsEachStandardChangeOnce();
    void complexityScalesTheRate_data();
    void complexityScalesTheRate();
    void complexityScalesTableRoundingOnce();
    void rateStaysInTheFormsRange_data();
    void rateStaysInTheFormsRange();
    void frameRateChoicesDecideWhetherGroupsAreAdded_data();
    void frameRateChoicesDecideWhetherGroupsAreAdded();
    void everyKindOfTableFileLeavesTheFormWorking_data();
    void everyKindOfTableFileLeavesTheFormWorking();
    void encodingChangeKeepsTheResolutionInUse();
    void addEmitsTheGroup();
    void addWithoutAName();
    void addRefusesGroupsWithoutLoad_data();
    void addRefusesGroupsWithoutLoad();
    void freedNumbersAreReused();
    void numberFieldsRefuseBadInput_data();
    void numberFieldsRefuseBadInput();
    void refusalTipGoesWithTheRefusal_data();
    void refusalTipGoesWithTheRefusal();
    void nameKeepsWholeCharacters_data();
    void nameKeepsWholeCharacters();
    void deviceTypeChoosesTheTable();
    void variableRateUsesTheSceneTable();
    void sceneWithoutRateCannotBeAdded();
    void collapsesToAStrip();
    void hiddenControlsAreStyledWhenShown();

private:
    // "0" unless STOVIX_TEST_LANGUAGE says otherwise. With "0" the form offers Quorra; with any
    // other value it offers Vellim.
    QString m_language;
    // The data folder for the whole run; every table and picture is written into it.
    QTemporaryDir m_data;
};

void tst_DeviceEditor::initTestCase()
{
    QVERIFY(m_data.isValid());
    QDir dir(m_data.path());
    const QDir source(QStringLiteral(STOVIX_DATA_DIR));
    // A fresh temporary folder holds no targets yet, so QFile::copy, which will not overwrite,
    // succeeds.
    for (const char* name : { "Frame.xml", "IPCBitrateConfig.xml", "DVRBitrateConfig.xml" })
        QVERIFY(QFile::copy(source.filePath(QLatin1String(name)), dir.filePath(QLatin1String(name))));
    // Turns off debug output from every stovix logging category so it does not clutter test logs.
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.*.debug=false"));
    QVERIFY(dir.mkpath(QStringLiteral("IPCBitrate")));
    QVERIFY(dir.mkpath(QStringLiteral("DVRBitrate")));
    QVERIFY(dir.mkpath(QStringLiteral("ScenePicture")));
    // Reports success only when the whole content was written, so a short write fails the QVERIFY.
    const auto write = [&dir](const char* name, const QByteArray& content) {
        QFile file(dir.filePath(QLatin1String(name)));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    QVERIFY(write("IPCBitrate/H.264.csv", kIpcH264));
    QVERIFY(write("IPCBitrate/H.265.csv", kIpcH265));
    // Both brand tables exist on disk; the form's language decides which one it reads and offers.
    QVERIFY(write("IPCBitrate/Quorra.csv", kBranded));
    QVERIFY(write("IPCBitrate/Vellim.csv", kBranded));
    QVERIFY(write("DVRBitrate/H.264.csv", kDvrH264));
    QVERIFY(write("Scene.csv", kScenes));
    // 64×32 is unlike any label size used below, so a scaled pixmap can be told from the original.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("ScenePicture/office.png"))));
    // Must come before any DeviceEditor is built, since every form reads its tables from this
    // folder.
    KIV_SVX::SetDataFolder(m_data.path());

    // The language is read once per run, by the first form.
    m_language = qEnvironmentVariable("STOVIX_TEST_LANGUAGE", QStringLiteral("0"));
    // The Translator Value carries the language code that m_language holds.
    const QByteArray setup = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Setup>\n<Translator>\n<Value>"
        + m_language.toLatin1() + "</Value>\n</Translator>\n</Setup>\n";
    QVERIFY(write("Setup.xml", setup));
    // Loads the setup written just above; the configure manager is a single instance shared by
    // every form.
    QVERIFY(kiv::ConfigureManager::Instance()->load(dir.filePath(QStringLiteral("Setup.xml"))));
}

void tst_DeviceEditor::init()
{
    // One test empties the scene table; every test starts from the whole one.
    QFile table(QDir(m_data.path()).filePath(QStringLiteral("Scene.csv")));
    // WriteOnly truncates the file, so nothing of an earlier, longer table is left after the
    // rewrite.
    QVERIFY(table.open(QIODevice::WriteOnly));
    QCOMPARE(table.write(kScenes), qint64(kScenes.size()));
}

void tst_DeviceEditor::cleanupTestCase()
{
    // Points the data folder away from the temporary folder before that folder is deleted with the
    // test object.
    KIV_SVX::SetDataFolder(QString());
}

// ---------------------------------------------------------------- scene selector

void tst_DeviceEditor::selectorStartsWithTheFirstScene()
{
    ScenceSelector selector;
    const auto* picture = selector.findChild<QLabel*>(QStringLiteral("m_labelScenceImage"));
    // With no data at all, the picture label already shows the failure text.
    QVERIFY(picture->text().contains(QLatin1String("Get Picture Failure")));
    selector.setScenceData({});
    // An empty list gives no buttons and no crash.
    QVERIFY(sceneButtons(selector).isEmpty());

    selector.setScenceData({ sceneItem(0, QStringLiteral("Office")), sceneItem(1, QStringLiteral("Street")) });
    const QList<QPushButton*> buttons = sceneButtons(selector);
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("Office"));
    QCOMPARE(buttons.at(0)->toolTip(), QStringLiteral("Office"));
    // The buttons are the selector's own class, which style sheets name as
    // ScenceSelector--ScenceQRaidoButton, since Qt style sheets write "::" as "--".
    QCOMPARE(buttons.at(0)->metaObject()->className(), "ScenceSelector::ScenceQRaidoButton");
    // Only the selected button is checkable; the others are neither checkable nor checked.
    QVERIFY(buttons.at(0)->isCheckable() && buttons.at(0)->isChecked());
    QVERIFY(!buttons.at(1)->isCheckable() && !buttons.at(1)->isChecked());

    // A new list replaces the buttons.
    QPointer<QPushButton> old = buttons.at(0);
    selector.setScenceData({ sceneItem(0, QStringLiteral("Lab")) });
    QVERIFY(old.isNull());
    QCOMPARE(sceneButtons(selector).size(), 1);
}

// The style sheets mark the selected scene by its checkable property: the
// first scene carries that mark from the start, not only after a click.
void tst_DeviceEditor::selectorStylesTheFirstSceneAsSelected()
{
    ScenceSelector selector;
    // Blue marks every scene button and red marks the checkable one, so the colours tell which
    // button the sheet sees as selected.
    selector.setStyleSheet(
        QStringLiteral("ScenceSelector--ScenceQRaidoButton { color: #0000ff; }"
                       "ScenceSelector--ScenceQRaidoButton[checkable=\"true\"] { color: #ff0000; }"));
    selector.setScenceData({ sceneItem(0, QStringLiteral("Office")), sceneItem(1, QStringLiteral("Street")) });
    selector.show();
    // Style sheet colours reach the palette when the widget is polished, which showing it forces.
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    const QList<QPushButton*> buttons = sceneButtons(selector);
    QCOMPARE(buttons.at(0)->palette().color(QPalette::ButtonText), QColor(Qt::red));
    QCOMPARE(buttons.at(1)->palette().color(QPalette::ButtonText), QColor(Qt::blue));
}

void tst_DeviceEditor::selectorWithoutTypeZeroSelectsNothing()
{
    ScenceSelector selector;
    // Only the scene of type 0 is selected at first; with types 3 and 5, no button is checked.
    selector.setScenceData({ sceneItem(3, QStringLiteral("Office")), sceneItem(5, QStringLiteral("Street")) });
    for (const QPushButton* button : sceneButtons(selector))
        QVERIFY(!button->isChecked());
}

void tst_DeviceEditor::selectorClickSelectsAndReports()
{
    ScenceSelector selector;
    selector.setScenceData({ sceneItem(0, QStringLiteral("Office")), sceneItem(1, QStringLiteral("Street")),
        sceneItem(2, QStringLiteral("Lab")) });
    selector.resize(360, 220);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QSignalSpy spy(&selector, &ScenceSelector::signalScenceChanged);
    const QList<QPushButton*> buttons = sceneButtons(selector);

    // Street's button was never checkable, yet a click selects it. The signal carries 2, which
    // here is both Lab's type and its row.
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    QVERIFY(buttons.at(2)->isCheckable() && buttons.at(2)->isChecked());
    for (int i : { 0, 1 })
        QVERIFY(!buttons.at(i)->isCheckable() && !buttons.at(i)->isChecked());

    // The selected button stays selected and reports again.
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 2);
    QVERIFY(buttons.at(2)->isChecked());
}

void tst_DeviceEditor::selectorIgnoresAPresentType()
{
    ScenceSelector selector;
    selector.setScenceData({ sceneItem(0, QStringLiteral("Office")) });
    // Type 0 is already present, so "Other" is dropped; type 4 is new and is appended after
    // Office.
    selector.addScenceItem(sceneItem(0, QStringLiteral("Other")));
    selector.addScenceItem(sceneItem(4, QStringLiteral("Street")));
    const QList<QPushButton*> buttons = sceneButtons(selector);
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("Office"));
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("Street"));
}

void tst_DeviceEditor::selectorShowsPictureOrFailure()
{
    ScenceSelector selector;
    selector.resize(360, 220);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    auto* picture = selector.findChild<QLabel*>(QStringLiteral("m_labelScenceImage"));

    selector.setScenePicture(QDir(m_data.path()).filePath(QStringLiteral("ScenePicture/office.png")));
    QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
    // A picture that loads is scaled to the label's exact size and needs no style sheet.
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).size(), picture->size());
    QVERIFY(picture->styleSheet().isEmpty());

    // Stretched to the new size, whatever the proportions.
    selector.resize(500, 400);
    // The pixmap is rescaled only after the resize reaches the label, so QTRY waits for it.
    QTRY_COMPARE(picture->pixmap(Qt::ReturnByValue).size(), picture->size());
    // The label is not at the picture's own 64×32, so the match above shows the picture was
    // stretched.
    QVERIFY(picture->size() != QSize(64, 32));

    // A null path and a missing file both fall back to the failure text with its colours.
    for (const QString& path : { QString(), QDir(m_data.path()).filePath(QStringLiteral("ScenePicture/none.png")) }) {
        selector.setScenePicture(path);
        QVERIFY(picture->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(picture->text().contains(QLatin1String("Get Picture Failure")));
        QVERIFY(picture->text().contains(QLatin1String("#cccccc")));
        QVERIFY(picture->styleSheet().contains(QLatin1String("#f4f5f6")));
    }
}

// ---------------------------------------------------------------- entry form

void tst_DeviceEditor::startsInFixedRateNtsc()
{
    DeviceEditor editor;
    Form form(editor);
    // Opens 400 wide; "OFF" on the standard switch is NTSC, as the PAL and NTSC test shows.
    QCOMPARE(editor.width(), 400);
    QCOMPARE(form.get<kivui::Switch>("PalNtscSwitch")->checked(), QStringLiteral("OFF"));
    for (const char* hidden :
        { "m_comboBoxDeviceType", "m_lableDeviceType", "m_radioButtonFixedRate", "m_radioButtonVarRate", "label",
            "viewOrRecordingCmbx", "viewOrRecordingLabel", "m_scenceSelector", "hintEdit", "m_checkBoxSpread" })
        QVERIFY2(form.get(hidden)->isHidden(), hidden);
    for (const char* shown : { "m_comboxFrameRate", "m_labelFrameRate", "m_comboxEncodingType", "m_comboBoxResolution",
             "m_comboxSceneComplexity", "m_lineEditScenceRecommandRate", "m_btnAddDevice" })
        QVERIFY2(!form.get(shown)->isHidden(), shown);
    QVERIFY(form.get<QRadioButton>("m_radioButtonFixedRate")->isChecked());

    QCOMPARE(form.get<QLineEdit>("m_lineEditChannelName")->text(), QStringLiteral("Channel Name"));
    QCOMPARE(form.get<QLineEdit>("m_lineEditChannelCounts")->text(), QStringLiteral("1"));
    // NTSC offers 60 first but starts at 30, which is the table's top column.
    QCOMPARE(form.combo("m_comboxFrameRate")->currentText(), QStringLiteral("30"));
    QCOMPARE(form.combo("m_comboxFrameRate")->itemText(0), QStringLiteral("60"));
    QCOMPARE(comboTexts(form.combo("m_comboBoxResolution")),
        QStringList({ QStringLiteral("1080P"), QStringLiteral("720P"), QStringLiteral("5MP") }));
    QCOMPARE(form.combo("m_comboxSceneComplexity")->currentText(), QStringLiteral("Medium"));
    QVERIFY(form.combo("m_comboxSceneComplexity")
                ->itemData(0, Qt::ToolTipRole)
                .toString()
                .startsWith(QLatin1String("Low: scenarios")));
    // 4096 is H.264 1080P at 30 fps from kIpcH264, unscaled because Medium is the middle level.
    // The field's tool tip repeats the rate.
    QCOMPARE(form.rate(), QStringLiteral("4096"));
    QCOMPARE(form.get("m_lineEditScenceRecommandRate")->toolTip(), QStringLiteral("4096"));
    // When nothing refuses a group, Add's tool tip is its own text.
    QCOMPARE(form.get("m_btnAddDevice")->toolTip(), QStringLiteral("+ Add"));
}

void tst_DeviceEditor::offersOneBrandedEncoding()
{
    DeviceEditor editor;
    const QStringList expected = m_language == QLatin1String("0") ? QStringList({ "H.264", "H.265", "Quorra" })
                                                                  : QStringList({ "H.264", "H.265", "Vellim" });
    QCOMPARE(comboTexts(Form(editor).combo("m_comboxEncodingType")), expected);
}

void tst_DeviceEditor::switchReportsEachStandardChangeOnce()
{
    DeviceEditor editor;
    Form form(editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Built after showing, so only the clicks below are recorded.
    Recorder recorder(&editor);
    auto* standard = form.get<kivui::Switch>("PalNtscSwitch");
    auto* pal = standard->findChild<QPushButton*>(QStringLiteral("m_btnON"));
    auto* ntsc = standard->findChild<QPushButton*>(QStringLiteral("m_btnOFF"));
    QCOMPARE(pal->text(), QStringLiteral("PAL"));
    QCOMPARE(ntsc->text(), QStringLiteral("NTSC"));
    QCOMPARE(pal->toolTip(), QStringLiteral("PAL"));

    // PAL is reported as index 0. The list then tops at 50, the current rate is 25, and the rate
    // is 1080P's 3072 from the 25 fps column.
    QTest::mouseClick(pal, Qt::LeftButton);
    QCOMPARE(recorder.events, QStringList { "standard 0" });
    QCOMPARE(form.combo("m_comboxFrameRate")->itemText(0), QStringLiteral("50"));
    QCOMPARE(form.combo("m_comboxFrameRate")->currentText(), QStringLiteral("25"));
    QCOMPARE(form.rate(), QStringLiteral("3072"));

    // Clicking the standard already chosen emits nothing and keeps the rate.
    QTest::mouseClick(pal, Qt::LeftButton);
    QCOMPARE(recorder.events, QStringList { "standard 0" });
    QCOMPARE(form.rate(), QStringLiteral("3072"));

    // Back to NTSC, reported as index 1: 30 fps and 4096 again.
    QTest::mouseClick(ntsc, Qt::LeftButton);
    QCOMPARE(recorder.events, QStringList({ "standard 0", "standard 1" }));
    QCOMPARE(form.combo("m_comboxFrameRate")->currentText(), QStringLiteral("30"));
    QCOMPARE(form.rate(), QStringLiteral("4096"));
}

void tst_DeviceEditor::complexityScalesTheRate_data()
{
    // Complexity index 0 is Low, 1 is Medium and 2 is High.
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    // Each level up doubles the rate and each level down halves it, truncating, and the result is
    // held at 204800 at most. For example, 1001 going from High to Low is 1001/4 = 250.25, which
    // shows as 250. An empty field scales to "0".
    QTest::newRow("medium to low") << "4096" << 1 << 0 << "2048";
    QTest::newRow("medium to high") << "4096" << 1 << 2 << "8192";
    QTest::newRow("low to high") << "1000" << 0 << 2 << "4000";
    QTest::newRow("high to low truncates") << "1001" << 2 << 0 << "250";
    QTest::newRow("typed rate") << "300" << 1 << 0 << "150";
    QTest::newRow("empty") << "" << 0 << 2 << "0";
    QTest::newRow("scaled past the form's limit") << "204800" << 1 << 2 << "204800";
    QTest::newRow("scaled far past it") << "150000" << 0 << 2 << "204800";
}

void tst_DeviceEditor::complexityScalesTheRate()
{
    QFETCH(QString, start);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    DeviceEditor editor;
    Form form(editor);
    QComboBox* complexity = form.combo("m_comboxSceneComplexity");
    // The start level is set before the text, so the typed start value is what gets scaled.
    complexity->setCurrentIndex(from);
    form.get<QLineEdit>("m_lineEditScenceRecommandRate")->setText(start);
    complexity->setCurrentIndex(to);
    QCOMPARE(form.rate(), expected);
    QCOMPARE(form.get("m_lineEditScenceRecommandRate")->toolTip(), expected);
}

void tst_DeviceEditor::complexityScalesTableRoundingOnce()
{
    DeviceEditor editor;
    Form form(editor);
    form.combo("m_comboBoxResolution")->setCurrentText(QStringLiteral("5MP"));
    // 5MP's 4097 is an odd number, so rounding shows on the way down.
    QCOMPARE(form.rate(), QStringLiteral("4097"));
    form.combo("m_comboxSceneComplexity")->setCurrentIndex(0);
    // 4097 halved is 2048.5, which truncates to 2048.
    QCOMPARE(form.rate(), QStringLiteral("2048"));
    form.combo("m_comboxSceneComplexity")->setCurrentIndex(1);
    // Going back up doubles the shown 2048 instead of rereading the table's 4097, so the rounding
    // is kept.
    QCOMPARE(form.rate(), QStringLiteral("4096"));
    // A new recommendation starts from the table again, scaled for the level.
    form.combo("m_comboxSceneComplexity")->setCurrentIndex(0);
    form.combo("m_comboBoxResolution")->setCurrentText(QStringLiteral("1080P"));
    QCOMPARE(form.rate(), QStringLiteral("2048"));
}

void tst_DeviceEditor::rateStaysInTheFormsRange_data()
{
    QTest::addColumn<int>("frameRate"); // position in the NTSC choices
    QTest::addColumn<int>("complexity");
    QTest::addColumn<QString>("expected");
    // 150000 at High doubles to 300000, which is held at 204800.
    QTest::newRow("30 fps, high") << 1 << 2 << "204800";
    // Above the top column the table's rate doubles towards 60 fps.
    QTest::newRow("60 fps, medium") << 0 << 1 << "204800";
    // Low halves 150000 to 75000, inside the range, so no limit applies.
    QTest::newRow("30 fps, low") << 1 << 0 << "75000";
}

void tst_DeviceEditor::rateStaysInTheFormsRange()
{
    QFETCH(int, frameRate);
    QFETCH(int, complexity);
    QFETCH(QString, expected);
    const QString table = QDir(m_data.path()).filePath(QStringLiteral("IPCBitrate/H.264.csv"));
    // Every column of 1080P is 150000, so only the scaling and the limit decide the result.
    QVERIFY(TestSupport::writeFile(table, kHeader + "1080P,150000,150000,150000,150000,150000,150000,150000\n"));
    // A failing check returns from the test, and the guard still puts the shipped table back.
    const auto restore = qScopeGuard([&table]() { TestSupport::writeFile(table, kIpcH264); });

    DeviceEditor editor;
    Form form(editor);
    form.combo("m_comboxFrameRate")->setCurrentIndex(frameRate);
    form.combo("m_comboxSceneComplexity")->setCurrentIndex(complexity);
    QCOMPARE(form.rate(), expected);
}

void tst_DeviceEditor::frameRateChoicesDecideWhetherGroupsAreAdded_data()
{
    QTest::addColumn<QByteArray>("lead"); // before the shipped file; null: no file
    QTest::addColumn<bool>("addable");
    // The lead bytes are written before the shipped Frame.xml. A null lead removes the file, and
    // "<" writes an empty file.
    QTest::newRow("shipped") << QByteArray("") << true;
    // A UTF-8 byte-order mark before the XML still leaves the choices readable.
    QTest::newRow("byte-order mark first") << QByteArray("\xEF\xBB\xBF") << true;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("<") << false; // "<" stands for an empty file
}

void tst_DeviceEditor::frameRateChoicesDecideWhetherGroupsAreAdded()
{
    QFETCH(QByteArray, lead);
    QFETCH(bool, addable);
    const QString frame = QDir(m_data.path()).filePath(QStringLiteral("Frame.xml"));
    const QByteArray shipped = TestSupport::readFile(frame);
    // Restores the shipped bytes whichever way the test ends.
    const auto restore = qScopeGuard([&frame, &shipped]() { TestSupport::writeFile(frame, shipped); });
    // Removed first, so the "missing" row finds no file at all.
    QFile::remove(frame);
    if (!lead.isNull())
        QVERIFY(TestSupport::writeFile(frame, lead == "<" ? QByteArray() : lead + shipped));

    const TestSupport::MessageLog log;
    DeviceEditor editor;
    Form form(editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Each change of standard fills the list again; the log says it once.
    auto* standard = form.get<kivui::Switch>("PalNtscSwitch");
    // Two changes of standard fill the list twice, yet at most one warning is expected.
    QTest::mouseClick(standard->findChild<QPushButton*>(QStringLiteral("m_btnOFF")), Qt::LeftButton);
    QTest::mouseClick(standard->findChild<QPushButton*>(QStringLiteral("m_btnON")), Qt::LeftButton);
    QCOMPARE(log.messages(QtWarningMsg).filter(QStringLiteral("no frame-rate choices")).size(), addable ? 0 : 1);
    Recorder recorder(&editor);
    auto* add = form.get<QPushButton>("m_btnAddDevice");
    // Add is enabled exactly when there is a frame rate to choose; otherwise its tool tip names
    // Frame.xml.
    QCOMPARE(form.combo("m_comboxFrameRate")->count() > 0, addable);
    QCOMPARE(add->isEnabled(), addable);
    // Said where the user looks for why Add does nothing.
    QCOMPARE(add->toolTip().contains(QLatin1String("Frame.xml")), !addable);
    // Clicking a disabled button emits nothing, so a refused form records no item.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(recorder.items.size(), addable ? 1 : 0);
}

void tst_DeviceEditor::everyKindOfTableFileLeavesTheFormWorking_data()
{
    QTest::addColumn<QString>("file");
    // A kind names what stands in the file's place. The two table-only kinds are a UTF-16 copy
    // with no byte-order mark and a copy with semicolons instead of commas.
    QTest::addColumn<QString>("kind"); // see FileFaults::putInPlace, and two tables that give no row
    QTest::addColumn<QStringList>("encodings");
    QTest::addColumn<QStringList>("resolutions"); // of the first encoding
    QTest::addColumn<QString>("note"); // under the encoding list; empty: none
    QTest::addColumn<QString>("refusal"); // beside "+ Add"; empty: it adds

    // Only this brand is offered, so damaging the other brand's table changes nothing on the form.
    const QString brand = m_language == QLatin1String("0") ? QStringLiteral("Quorra") : QStringLiteral("Vellim");
    const QStringList offered { QStringLiteral("H.264"), QStringLiteral("H.265"), brand };
    const QMap<QString, QStringList> resolutions {
        { QStringLiteral("H.264"), { QStringLiteral("1080P"), QStringLiteral("720P"), QStringLiteral("5MP") } },
        { QStringLiteral("H.265"), { QStringLiteral("4MP"), QStringLiteral("1080P") } },
        { brand, { QStringLiteral("1080P") } },
    };
    const QStringList fileKinds { "empty", "huge", "garbage", "folder", "fifo", "zero", "unreadable", "wrong case" };
    const QStringList tableKinds = fileKinds + QStringList { "UTF-16 without a mark", "semicolons" };
    const auto whole = [&](const char* file, const QString& kind, const QStringList& encodings, const QString& note,
                           const QString& refusal) {
        // The expected resolutions are those of the first encoding left. If H.264 is dropped,
        // H.265 comes first, giving 4MP and 1080P.
        QTest::addRow("%s %s", file, qPrintable(kind))
            << file << kind << encodings << resolutions.value(encodings.value(0)) << note << refusal;
    };

    // An encoding whose table gives nothing is not offered, and the note says why.
    for (const QString& kind : tableKinds) {
        // A wrong-case name counts as missing. Content that is read but parses to nothing holds no
        // usable row. Every other fault could not be read.
        const QString why = kind == QLatin1String("wrong case") ? QStringLiteral("is missing")
            : QStringList({ "empty", "garbage", "UTF-16 without a mark", "semicolons" }).contains(kind)
            ? QStringLiteral("holds no usable row")
            : QStringLiteral("could not be read");
        for (const char* encoding : { "H.264", "H.265", "Quorra", "Vellim" }) {
            const QString file = QStringLiteral("IPCBitrate/%1.csv").arg(QLatin1String(encoding));
            QStringList encodings = offered;
            QString note;
            // The note is expected only when the encoding was on offer. For the brand not offered,
            // removeAll returns 0 and the form is unchanged.
            if (encodings.removeAll(QLatin1String(encoding)) > 0)
                note = QStringLiteral("%1 is not offered: %2 %3.").arg(QLatin1String(encoding), file, why);
            whole(qPrintable(file), kind, encodings, note, QString());
        }
        // The recorder tables and the scene table are not the form's at a
        // fixed rate for cameras.
        whole("DVRBitrate/H.264.csv", kind, offered, QString(), QString());
        whole("Scene.csv", kind, offered, QString(), QString());
    }
    // Without frame rates nothing can be added; the reason names the file.
    whole("Frame.xml", QStringLiteral("XML without choices"), offered, QString(),
        QStringLiteral("No frame rate to choose: Frame.xml lists none."));
    for (const QString& kind : fileKinds) {
        // An empty or wrong-case Frame.xml counts as missing or empty; every other fault counts as
        // unreadable.
        const QString frame = QStringList({ "empty", "wrong case" }).contains(kind)
            ? QStringLiteral("No frame rate to choose: Frame.xml is missing or empty.")
            : QStringLiteral("No frame rate to choose: Frame.xml could not be read.");
        whole("Frame.xml", kind, offered, QString(), frame);
        // A bitrate table that is there, whatever it is, keeps the frame
        // rates; only one that is missing takes them away.
        for (const char* table : { "IPCBitrateConfig.xml", "DVRBitrateConfig.xml" }) {
            // Only a wrong-case bitrate config, which counts as missing, refuses groups; every
            // other fault leaves Add working.
            const QString missing = kind == QLatin1String("wrong case")
                ? QStringLiteral("No frame rate to choose: %1 is missing or empty.").arg(QLatin1String(table))
                : QString();
            whole(table, kind, offered, QString(), missing);
        }
    }
}

// Whatever stands in place of one reference file, the form opens at once,
// offers what the other files give, refuses only what cannot be added, and
// names once what it left out.
void tst_DeviceEditor::everyKindOfTableFileLeavesTheFormWorking()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QStringList, encodings);
    QFETCH(QStringList, resolutions);
    QFETCH(QString, note);
    QFETCH(QString, refusal);

    const QString path = QDir(m_data.path()).filePath(file);
    const QByteArray original = TestSupport::readFile(path);
    // The original must have content, or the guard would restore an empty file.
    QVERIFY(!original.isEmpty());
    // Besides restoring the original, this removes a file named with the lowercase of the
    // original's name beside it.
    const auto restore = qScopeGuard([&] {
        const QFileInfo info(path);
        QFile::remove(info.dir().filePath(info.fileName().toLower()));
        FileFaults::putInPlace(path, QStringLiteral("file"), original);
    });
    if (kind == QLatin1String("UTF-16 without a mark")) {
        const QString text = QString::fromUtf8(original);
        // The text's UTF-16 units are written raw, two bytes each in host order, with no
        // byte-order mark.
        QVERIFY(FileFaults::putInPlace(
            path, QStringLiteral("file"), QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)));
    } else if (kind == QLatin1String("XML without choices")) {
        QVERIFY(FileFaults::putInPlace(
            path, QStringLiteral("file"), "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<FrameRate/>\n"));
    } else if (kind == QLatin1String("semicolons")) {
        // Every comma becomes a semicolon, so no row splits into fields.
        QVERIFY(FileFaults::putInPlace(path, QStringLiteral("file"), QByteArray(original).replace(',', ';')));
    } else {
        QVERIFY(FileFaults::putInPlace(path, kind, original));
    }
    QVERIFY(FileFaults::setMode(m_data.path(), 0755));

    std::unique_ptr<FileFaults::OrdinaryUser> user;
    // The OrdinaryUser object lives only while the editor is built, so only the form's own reading
    // of the files happens under it.
    if (kind == QLatin1String("unreadable"))
        user = std::make_unique<FileFaults::OrdinaryUser>();
    DeviceEditor editor;
    user.reset();
    Form form(editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));

    QCOMPARE(comboTexts(form.combo("m_comboxEncodingType")), encodings);
    // The resolutions of the encoding shown, whichever that is.
    QCOMPARE(comboTexts(form.combo("m_comboBoxResolution")), resolutions);
    auto* tableNote = form.get<QLabel>("m_labelTableNote");
    // A hidden note or refusal label counts as empty; visible text is compared after
    // TestSupport::withoutJoiners.
    QCOMPARE(tableNote->isVisible() ? TestSupport::withoutJoiners(tableNote->text()) : QString(), note);
    auto* said = form.get<QLabel>("m_labelAddRefusal");
    QCOMPARE(said->isVisible() ? TestSupport::withoutJoiners(said->text()) : QString(), refusal);
    auto* add = form.get<QPushButton>("m_btnAddDevice");
    QCOMPARE(add->isEnabled(), refusal.isEmpty());
    // When nothing refuses, the form must still have found a positive rate.
    if (refusal.isEmpty())
        QVERIFY2(form.rate().toInt() > 0, qPrintable(form.rate()));
    // Named once, in the note only.
    if (!note.isEmpty())
        QVERIFY(!said->isVisible() || !TestSupport::withoutJoiners(said->text()).contains(file));

    Recorder recorder(&editor);
    QTest::mouseClick(add, Qt::LeftButton);
    // A refusal adds nothing. Otherwise the group carries the first encoding offered and its first
    // resolution.
    QCOMPARE(recorder.items.size(), refusal.isEmpty() ? 1 : 0);
    if (refusal.isEmpty()) {
        QCOMPARE(recorder.items.first().encoding, encodings.first());
        QCOMPARE(recorder.items.first().resolution, resolutions.first());
    }
}

void tst_DeviceEditor::encodingChangeKeepsTheResolutionInUse()
{
    DeviceEditor editor;
    Form form(editor);
    QComboBox* encoding = form.combo("m_comboxEncodingType");
    QComboBox* resolution = form.combo("m_comboBoxResolution");

    // H.265 also has 1080P, so the current resolution is kept, and the rate is H.265's 1080P at 30
    // fps, 2048.
    encoding->setCurrentText(QStringLiteral("H.265"));
    QCOMPARE(comboTexts(resolution), QStringList({ QStringLiteral("4MP"), QStringLiteral("1080P") }));
    QCOMPARE(resolution->currentText(), QStringLiteral("1080P"));
    QCOMPARE(form.rate(), QStringLiteral("2048"));

    encoding->setCurrentText(QStringLiteral("H.264"));
    resolution->setCurrentText(QStringLiteral("720P"));
    QCOMPARE(form.rate(), QStringLiteral("2048"));
    // H.265 has no 720P, so the form falls back to its first resolution, 4MP, at 3000 kbps.
    encoding->setCurrentText(QStringLiteral("H.265"));
    QCOMPARE(resolution->currentText(), QStringLiteral("4MP"));
    QCOMPARE(form.rate(), QStringLiteral("3000"));
}

void tst_DeviceEditor::addEmitsTheGroup()
{
    DeviceEditor editor;
    Form form(editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Recorder recorder(&editor);
    auto* add = form.get<QPushButton>("m_btnAddDevice");
    // Add is the project's own button class, not a plain QPushButton.
    QCOMPARE(add->metaObject()->className(), "Tessel::CPushButton");

    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    // The start signal comes once, at the first add. Group names get "(n)" with the group number,
    // from 1.
    QCOMPARE(recorder.events, QStringList({ "start", "add Channel Name(1)", "add Channel Name(2)" }));

    const StructDeviceItem& item = recorder.items.at(0);
    QCOMPARE(item.deviceType, QStringLiteral("IPC"));
    QCOMPARE(item.groupName, QStringLiteral("Channel Name(1)"));
    QCOMPARE(item.reservedText, QString());
    QCOMPARE(item.reservedFlag, false);
    QCOMPARE(item.sceneName, QString());
    QCOMPARE(item.encoding, QStringLiteral("H.264"));
    QCOMPARE(item.channelCount, 1);
    QCOMPARE(item.resolution, QStringLiteral("1080P"));
    QCOMPARE(item.frameRate, QStringLiteral("30"));
    // The bitrate is carried as a number: the rate text 4096 becomes 4096.0.
    QCOMPARE(item.bitrate, 4096.0);
    QCOMPARE(item.channelGroupNumber, 1);
    QCOMPARE(item.viewOrRecording, 3);

    const StructDeviceItem& second = recorder.items.at(1);
    QCOMPARE(second.channelGroupNumber, 2);
    // A second add copies the same settings and only the number moves on.
    QCOMPARE(second.bitrate, item.bitrate);
    QCOMPARE(second.frameRate, item.frameRate);
}

void tst_DeviceEditor::addWithoutAName()
{
    DeviceEditor editor;
    Form form(editor);
    Recorder recorder(&editor);
    form.get<QLineEdit>("m_lineEditChannelName")->clear();
    form.get<QPushButton>("m_btnAddDevice")->click();
    QCOMPARE(recorder.items.size(), 1);
    // With no name, the group's name is only its number in brackets.
    QCOMPARE(recorder.items.at(0).groupName, QStringLiteral("(1)"));
}

void tst_DeviceEditor::addRefusesGroupsWithoutLoad_data()
{
    QTest::addColumn<QString>("channels");
    // A row's rate is typed into the rate field after its channel count is entered.
    QTest::addColumn<QString>("rate"); // "~" scales an emptied rate by the scene complexity
    QTest::addColumn<QString>("refusal"); // the tool tip of Add; empty: it adds
    const QString noChannel = QStringLiteral("A group needs at least one channel.");
    const QString noRate = QStringLiteral("A group needs a rate above 0 kbps.");
    QTest::newRow("channels emptied") << ""
                                      << "4096" << noChannel;
    QTest::newRow("0 channels") << "0"
                                << "4096" << noChannel;
    QTest::newRow("rate emptied") << "8"
                                  << "" << noRate;
    QTest::newRow("rate 0") << "8"
                            << "0" << noRate;
    QTest::newRow("emptied rate scaled by the complexity") << "8"
                                                           << "~" << noRate;
    // With both fields empty, the missing channel is the reason given.
    QTest::newRow("neither") << ""
                             << "" << noChannel;
    QTest::newRow("one channel at 1 kbps") << "1"
                                           << "1"
                                           << "";
}

// A group of no channels, or at no rate, carries no load: Add refuses it
// whichever way the fields came to hold it, and says why in its tool tip;
// once the fields hold a load again it adds.
void tst_DeviceEditor::addRefusesGroupsWithoutLoad()
{
    QFETCH(QString, channels);
    QFETCH(QString, rate);
    QFETCH(QString, refusal);
    DeviceEditor editor;
    Form form(editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    Recorder recorder(&editor);
    // Selects all, deletes and types through key events, so the fields' input rules apply as they
    // do for a user; setText would bypass them.
    const auto enter = [](QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    };
    enter(form.get<QLineEdit>("m_lineEditChannelCounts"), channels);
    // An emptied rate field scaled to High becomes "0" rather than staying empty, and is still
    // refused.
    if (rate == QLatin1String("~")) {
        enter(form.get<QLineEdit>("m_lineEditScenceRecommandRate"), QString());
        form.combo("m_comboxSceneComplexity")->setCurrentIndex(2);
        QCOMPARE(form.rate(), QStringLiteral("0"));
    } else {
        enter(form.get<QLineEdit>("m_lineEditScenceRecommandRate"), rate);
    }

    auto* add = form.get<QPushButton>("m_btnAddDevice");
    QCOMPARE(add->isEnabled(), refusal.isEmpty());
    // The tool tip falls back to the button's text exactly when the group can be added.
    QCOMPARE(add->toolTip(), refusal.isEmpty() ? add->text() : refusal);
    // Said on screen too, beside the button, for whoever never hovers it.
    const auto* said = form.get<QLabel>("m_labelAddRefusal");
    QCOMPARE(said->isVisible(), !refusal.isEmpty());
    if (!refusal.isEmpty()) {
        QCOMPARE(said->text(), refusal);
        // The refusal label sits above the button and wholly inside the editor.
        QVERIFY(said->geometry().bottom() < add->geometry().top());
        QVERIFY(editor.rect().contains(QRect(said->mapTo(&editor, QPoint()), said->size())));
    }
    // A mouse click and the Space key both go through the same check, so an allowed row adds two
    // items.
    QTest::mouseClick(add, Qt::LeftButton);
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(add, Qt::Key_Space);
    QCOMPARE(recorder.items.size(), refusal.isEmpty() ? 2 : 0);
    if (refusal.isEmpty())
        return;

    // Mending both fields re-enables Add and hides the refusal, with no other action needed.
    enter(form.get<QLineEdit>("m_lineEditChannelCounts"), QStringLiteral("2"));
    enter(form.get<QLineEdit>("m_lineEditScenceRecommandRate"), QStringLiteral("512"));
    QVERIFY(add->isEnabled());
    QCOMPARE(add->toolTip(), add->text());
    QVERIFY(!said->isVisible());
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(recorder.items.size(), 1);
    QCOMPARE(recorder.items.at(0).channelCount, 2);
    QCOMPARE(recorder.items.at(0).bitrate, 512.0);
}

void tst_DeviceEditor::freedNumbersAreReused()
{
    DeviceEditor editor;
    Recorder recorder(&editor);
    auto* add = Form(editor).get<QPushButton>("m_btnAddDevice");
    // The three clicks take numbers 1, 2 and 3.
    for (int i = 0; i < 3; ++i)
        add->click();
    // Freeing number 2 gives it to the next group instead of 4.
    editor.OnDeleteChannelGroupNumber(2);
    add->click();
    QCOMPARE(recorder.items.last().channelGroupNumber, 2);
    editor.OnDeleteChannelGroupNumber(0);
    add->click();
    QCOMPARE(recorder.items.last().channelGroupNumber, 1);
}

void tst_DeviceEditor::numberFieldsRefuseBadInput_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("pasted"); // else typed key by key
    QTest::addColumn<QString>("shown");
    // The tip shown at the last refused key; empty when no key or paste was refused.
    QTest::addColumn<QString>("hint"); // the toolkit tool tip the last refusal showed; empty: none
    QTest::addColumn<bool>("stays"); // whether the hint is still up at the end
    // The count allows 0 to 1024 and the rate allows 0 to 204800. Each refusal message names its
    // range.
    const QString count = QStringLiteral("Allowed: 0 to 1024");
    const QString countDigits = QStringLiteral("Digits only. Allowed: 0 to 1024");
    const QString countZero = QStringLiteral("No leading zeros. Allowed: 0 to 1024");
    const QString rate = QStringLiteral("Allowed: 0 to 204800");
    const QString rateDigits = QStringLiteral("Digits only. Allowed: 0 to 204800");
    const QByteArray counts("m_lineEditChannelCounts");
    const QByteArray rates("m_lineEditScenceRecommandRate");
    // A digit typed after the refused key gives an allowed number: the tip goes.
    QTest::newRow("count plus") << counts << "+5" << false << "5" << countDigits << false;
    QTest::newRow("count minus") << counts << "-3" << false << "3" << countDigits << false;
    QTest::newRow("count blank") << counts << " 5" << false << "5" << countDigits << false;
    // "0" is taken, then "5" would make "05", so it is refused with the leading-zero message and
    // the tip stays.
    QTest::newRow("count leading zero") << counts << "05" << false << "0" << countZero << true;
    QTest::newRow("count letters") << counts << "1a2" << false << "12" << countDigits << false;
    // "102" is taken and the "5" that would make 1025 is refused, so the range tip stays.
    QTest::newRow("count above range") << counts << "1025" << false << "102" << count << true;
    QTest::newRow("count of 2000") << counts << "2000" << false << "200" << count << true;
    QTest::newRow("count top") << counts << "1024" << false << "1024"
                               << "" << false;
    // A paste is refused whole, never filtered, so the field stays empty.
    QTest::newRow("count pasted with letters") << counts << "12 cameras" << true << "" << countDigits << true;
    QTest::newRow("count pasted above range") << counts << "2000" << true << "" << count << true;
    QTest::newRow("count pasted with leading zeros") << counts << "0042" << true << "" << countZero << true;
    // A pasted minus sign gets the range message, not the digits one.
    QTest::newRow("count pasted negative") << counts << "-8" << true << "" << count << true;
    QTest::newRow("count pasted") << counts << "512" << true << "512"
                                  << "" << false;
    QTest::newRow("rate letters") << rates << "2048k" << false << "2048" << rateDigits << true;
    QTest::newRow("rate above range") << rates << "204801" << false << "20480" << rate << true;
    QTest::newRow("rate pasted with unit") << rates << "4096 kbps" << true << "" << rateDigits << true;
    // A long number is refused whole, never cut to its first digits.
    QTest::newRow("count pasted twelve digits") << counts << "123456789012" << true << "" << count << true;
    QTest::newRow("rate pasted twelve digits") << rates << "123456789012" << true << "" << rate << true;
    QTest::newRow("rate top") << rates << "204800" << false << "204800"
                              << "" << false;
    // The name field silently stops at 20 characters and shows no tip.
    QTest::newRow("name length") << QByteArray("m_lineEditChannelName") << "abcdefghijklmnopqrstuvwxyz" << false
                                 << "abcdefghijklmnopqrst"
                                 << "" << false;
}

void tst_DeviceEditor::numberFieldsRefuseBadInput()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, entered);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, hint);
    QFETCH(bool, stays);
    DeviceEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* edit = Form(editor).get<QLineEdit>(field.constData());
    edit->setFocus();
    QCOMPARE(QApplication::focusWidget(), edit);
    // Starts with no tip up, so any tip seen was raised by this input.
    kivui::ToolTip::HideTipImmediately();
    // What the tip says as each refusal is explained, clear of the field and
    // what was typed in it.
    QString said;
    // At each refusal, records the tip text and checks that no visible tip window covers the
    // field.
    connect(edit, &QLineEdit::inputRejected, this, [&said, edit] {
        said = kivui::ToolTip::IsVisible() ? kivui::ToolTip::Text() : QString();
        for (const QWidget* tip : QApplication::topLevelWidgets()) {
            if (tip->objectName() == QLatin1String("ctooltip_label") && tip->isVisible())
                QVERIFY(!tip->geometry().intersects(QRect(edit->mapToGlobal(QPoint()), edit->size())));
        }
    });
    TestSupport::enterInFocusedField(entered, pasted);
    QCOMPARE(edit->text(), shown);
    // Why the input did not come, beside the field.
    QCOMPARE(said, hint);
    // The tip is still up at the end only when the last key or paste was refused.
    QCOMPARE(kivui::ToolTip::IsVisible() ? kivui::ToolTip::Text() : QString(), stays ? hint : QString());
    kivui::ToolTip::HideTipImmediately();
}

void tst_DeviceEditor::refusalTipGoesWithTheRefusal_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("refused"); // typed: its last key is refused
    // What comes next: "over <text>" (the field's text selected and typed
    // over), "type <keys>" (typed at the end), "backspace", "tab", "click <name>".
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("stays");
    const QByteArray counts("m_lineEditChannelCounts");
    const QByteArray rates("m_lineEditScenceRecommandRate");
    QTest::newRow("count, typed over") << counts << "2000"
                                       << "over 7" << false;
    QTest::newRow("count, refused again") << counts << "2000"
                                          << "type 5" << true;
    QTest::newRow("count, a digit taken away") << counts << "2000"
                                               << "backspace" << false;
    // Emptying the field is a key press: the tip goes, as Qt's own tip goes
    // at a key press, though an empty count is still no allowed number.
    QTest::newRow("count, emptied") << counts << "2000"
                                    << "over " << false;
    QTest::newRow("count, Tab") << counts << "2000"
                                << "tab" << false;
    QTest::newRow("count, Add clicked") << counts << "2000"
                                        << "click m_btnAddDevice" << false;
    QTest::newRow("count, name clicked") << counts << "2000"
                                         << "click m_lineEditChannelName" << false;
    // A click that takes no focus leaves the user in the field.
    QTest::newRow("count, caption clicked") << counts << "2000"
                                            << "click m_labelEncodeTypeLabel" << true;
    QTest::newRow("rate, typed over") << rates << "2048k"
                                      << "over 300" << false;
    QTest::newRow("rate, Add clicked") << rates << "2048k"
                                       << "click m_btnAddDevice" << false;
}

// The tip that explains a refused key stays while the user goes on mending the
// field, and goes once the field holds an allowed number again or the user
// leaves it: it would stay over the captions below the field, eight seconds,
// for a refusal no longer in sight.
void tst_DeviceEditor::refusalTipGoesWithTheRefusal()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, refused);
    QFETCH(QString, then);
    QFETCH(bool, stays);
    DeviceEditor editor;
    Form form(editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.activateWindow();
    // The window must be active for key events and focus changes to reach the field.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto* edit = form.get<QLineEdit>(field.constData());
    edit->setFocus(Qt::MouseFocusReason);
    // Typing "2000" or "2048k" ends on a refused key, so a tip must be up.
    TestSupport::enterInFocusedField(refused, false);
    QVERIFY(kivui::ToolTip::IsVisible());
    const QString tip = kivui::ToolTip::Text();

    if (then.startsWith(QLatin1String("over "))) {
        // Every action is sent to the focused widget, which is the field at this point.
        TestSupport::enterInFocusedField(then.mid(5), false);
    } else if (then.startsWith(QLatin1String("type "))) {
        QTest::keyClicks(QApplication::focusWidget(), then.mid(5));
    } else if (then == QLatin1String("backspace")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    } else if (then == QLatin1String("tab")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else {
        // What follows "click " is the object name of the widget to click.
        QWidget* clicked = form.get(then.mid(6).toLatin1().constData());
        QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
    }
    QCOMPARE(kivui::ToolTip::IsVisible(), stays);
    // A tip that stays keeps the text of the refusal that raised it.
    if (stays)
        QCOMPARE(kivui::ToolTip::Text(), tip);
    kivui::ToolTip::HideTipImmediately();
}

void tst_DeviceEditor::nameKeepsWholeCharacters_data()
{
    QTest::addColumn<QString>("route"); // typed (a key event per character), pasted, dropped, set
    QTest::addColumn<QString>("before"); // in the field, the cursor at `at`
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("shown");
    const QString letters19 = QStringLiteral("abcdefghijklmnopqrs");
    // These characters span several UTF-16 units or code points, so a limit counted in units would
    // split them.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, a surrogate pair
    const QString extB = QString::fromUtf8("\xF0\xA0\x80\x80"); // U+20000, CJK Extension B
    const QString accented = QStringLiteral("e\u0301"); // e and a combining acute
    // A family of four joined by zero-width joiners, a thumb with a skin
    // tone, a flag of two regional indicators.
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"
                                             "\xE2\x80\x8D\xF0\x9F\x91\xA6");
    const QString thumb = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xB7\xF0\x9F\x87\xBA");
    const struct
    {
        const char* name;
        QString entered;
        QString shown;
    } whole[] = {
        { "letters past the limit", letters19 + QStringLiteral("tuvwxyz"), letters19 + QStringLiteral("t") },
        { "emoji as the twentieth", letters19 + emoji + QStringLiteral("x"), letters19 + emoji },
        { "21 emoji", emoji.repeated(21), emoji.repeated(20) },
        { "CJK Extension B", extB.repeated(25), extB.repeated(20) },
        { "combining marks", accented.repeated(22), accented.repeated(20) },
        { "joined family as the twentieth", letters19 + family + QStringLiteral("x"), letters19 + family },
        { "skin tone as the twentieth", letters19 + thumb + QStringLiteral("x"), letters19 + thumb },
        { "flag as the twentieth", letters19 + flag + flag, letters19 + flag },
    };
    // Each case runs through all four ways in, starting from an empty field with the cursor at 0.
    for (const char* route : { "typed", "pasted", "dropped", "set" }) {
        for (const auto& each : whole) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(route), QLatin1String(each.name))))
                << QString::fromLatin1(route) << QString() << 0 << each.entered << each.shown;
        }
    }
    // Into a name that is there: what comes in goes first, the rest stays.
    const QString name15 = QStringLiteral("NORTH GATE CAM ");
    QTest::newRow("pasted emoji before a name")
        << "pasted" << name15 << 0 << emoji.repeated(8) << emoji.repeated(5) + name15;
    QTest::newRow("dropped emoji before a name")
        << "dropped" << name15 << 0 << emoji.repeated(8) << emoji.repeated(5) + name15;
    // A full name takes no more characters, wherever the cursor stands.
    QTest::newRow("typed into a full name")
        << "typed" << letters19 + QStringLiteral("t") << 5 << emoji << letters19 + QStringLiteral("t");
    // The combining mark joins the twentieth "e" into one character, so it is let in.
    QTest::newRow("mark typed after the twentieth")
        << "typed" << letters19 + QStringLiteral("e") << 20 << QStringLiteral("\u0301") << letters19 + accented;
}

// The channel name holds 20 characters as the user sees them, whichever way
// they come; none is ever cut apart, and the group added carries the name
// whole.
void tst_DeviceEditor::nameKeepsWholeCharacters()
{
    QFETCH(QString, route);
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, entered);
    QFETCH(QString, shown);
    DeviceEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    Recorder recorder(&editor);
    auto* edit = Form(editor).get<QLineEdit>("m_lineEditChannelName");
    edit->setFocus(Qt::TabFocusReason);
    edit->setText(before);
    edit->setCursorPosition(at);
    if (route == QLatin1String("typed")) {
        // A keyboard or an input method sends a character in one event.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, entered);
        // Each grapheme boundary ends one key event's text. toNextBoundary returns -1 past the
        // end, which stops the loop.
        for (int from = 0, to = characters.toNextBoundary(); to > 0; from = to, to = characters.toNextBoundary())
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, entered.mid(from, to - from), Qt::NoModifier);
    } else if (route == QLatin1String("pasted")) {
        QApplication::clipboard()->setText(entered);
        QTest::keySequence(edit, QKeySequence::Paste);
    } else if (route == QLatin1String("dropped")) {
        QMimeData data;
        data.setText(entered);
        // Dropped where the cursor stands: before the text or after it.
        const QPoint place(at == 0 ? 3 : edit->width() - 3, edit->height() / 2);
        QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        // The drop must be accepted, or the check below would only see the text left as it was.
        QVERIFY(drop.isAccepted());
    } else {
        edit->setText(entered);
    }
    QCOMPARE(edit->text(), shown);
    // No lone surrogate is left from a character cut apart.
    QVERIFY(edit->text().isValidUtf16());

    QTest::mouseClick(Form(editor).get<QPushButton>("m_btnAddDevice"), Qt::LeftButton);
    QCOMPARE(recorder.items.size(), 1);
    // The added group carries the shown name whole, followed by its number.
    QCOMPARE(recorder.items.at(0).groupName, shown + QStringLiteral("(1)"));
}

void tst_DeviceEditor::deviceTypeChoosesTheTable()
{
    DeviceEditor editor;
    Form form(editor);
    Recorder recorder(&editor);
    // Index 1 selects the recorder table: 1080P and D1, with 1080P at 3000 kbps at 30 fps.
    form.combo("m_comboBoxDeviceType")->setCurrentIndex(1);
    QCOMPARE(
        comboTexts(form.combo("m_comboBoxResolution")), QStringList({ QStringLiteral("1080P"), QStringLiteral("D1") }));
    QCOMPARE(form.rate(), QStringLiteral("3000"));
    form.get<QPushButton>("m_btnAddDevice")->click();
    QCOMPARE(recorder.items.at(0).deviceType, QStringLiteral("DVR"));

    // An encoding the recorders have no table of offers them no resolution:
    // the reason names that table, not the rate it leaves at 0.
    form.combo("m_comboxEncodingType")->setCurrentText(QStringLiteral("H.265"));
    // No DVRBitrate/H.265.csv was written, so the recorders offer no resolution for H.265.
    QCOMPARE(form.combo("m_comboBoxResolution")->count(), 0);
    auto* add = form.get<QPushButton>("m_btnAddDevice");
    QVERIFY(!add->isEnabled());
    QCOMPARE(TestSupport::withoutJoiners(add->toolTip()),
        QStringLiteral("No resolution to choose: DVRBitrate/H.265.csv gives none."));
    // Back to cameras, H.265 has resolutions again and Add is enabled.
    form.combo("m_comboBoxDeviceType")->setCurrentIndex(0);
    QVERIFY(add->isEnabled());
}

void tst_DeviceEditor::variableRateUsesTheSceneTable()
{
    DeviceEditor editor;
    Form form(editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Recorder recorder(&editor);
    auto* selector = qobject_cast<ScenceSelector*>(editor.getScenceSelector());
    QCOMPARE(selector, form.get<ScenceSelector>("m_scenceSelector"));
    // Two buttons, one for each distinct scene in Scene.csv: Office and Street.
    QCOMPARE(sceneButtons(*selector).size(), 2);

    // Variable rate hides the frame rate and takes resolutions and encodings from the first
    // scene's rows, encodings in table order. The rate is Office's H.265 1080P, 1024, unscaled at
    // Medium.
    form.get<QRadioButton>("m_radioButtonVarRate")->click();
    QVERIFY(!selector->isHidden());
    QVERIFY(form.get("m_comboxFrameRate")->isHidden());
    QCOMPARE(comboTexts(form.combo("m_comboBoxResolution")),
        QStringList({ QStringLiteral("1080P"), QStringLiteral("720P") }));
    QCOMPARE(comboTexts(form.combo("m_comboxEncodingType")),
        QStringList({ QStringLiteral("H.265"), QStringLiteral("H.264") }));
    QCOMPARE(form.rate(), QStringLiteral("1024"));
    QVERIFY(!selector->findChild<QLabel*>(QStringLiteral("m_labelScenceImage"))->pixmap(Qt::ReturnByValue).isNull());

    form.combo("m_comboxEncodingType")->setCurrentText(QStringLiteral("H.264"));
    QCOMPARE(form.rate(), QStringLiteral("2048"));
    form.combo("m_comboBoxResolution")->setCurrentText(QStringLiteral("720P"));
    // Only H.264 has a 720P row for Office, so the encodings narrow to that one, and its rate is
    // 768.
    QCOMPARE(comboTexts(form.combo("m_comboxEncodingType")), QStringList { QStringLiteral("H.264") });
    QCOMPARE(form.rate(), QStringLiteral("768"));

    form.get<QPushButton>("m_btnAddDevice")->click();
    QCOMPARE(recorder.items.size(), 1);
    QCOMPARE(recorder.items.at(0).sceneName, QStringLiteral("Office"));
    // A variable-rate group carries the scene name and an empty frame rate.
    QCOMPARE(recorder.items.at(0).frameRate, QString());
    QCOMPARE(recorder.items.at(0).bitrate, 768.0);

    // The second scene has no picture file.
    QTest::mouseClick(sceneButtons(*selector).at(1), Qt::LeftButton);
    // Street's only row gives 4MP at 5376 kbps.
    QCOMPARE(form.combo("m_comboBoxResolution")->currentText(), QStringLiteral("4MP"));
    QCOMPARE(form.rate(), QStringLiteral("5376"));
    QVERIFY(selector->findChild<QLabel*>(QStringLiteral("m_labelScenceImage"))
                ->text()
                .contains(QLatin1String("Get Picture Failure")));

    // Back to a fixed rate: the first encoding's list, its first entry.
    form.get<QRadioButton>("m_radioButtonFixedRate")->click();
    QVERIFY(selector->isHidden());
    // Back at a fixed rate the camera table applies again: H.264, 1080P, 4096.
    QCOMPARE(form.combo("m_comboxEncodingType")->currentText(), QStringLiteral("H.264"));
    QCOMPARE(form.combo("m_comboBoxResolution")->currentText(), QStringLiteral("1080P"));
    QCOMPARE(form.rate(), QStringLiteral("4096"));
}

void tst_DeviceEditor::sceneWithoutRateCannotBeAdded()
{
    DeviceEditor editor;
    Form form(editor);
    Recorder recorder(&editor);
    // The scene table lost its rows after the scenes were listed.
    QFile table(QDir(m_data.path()).filePath(QStringLiteral("Scene.csv")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    // Only the heading is left, so no scene has a rate once variable rate is chosen.
    table.write("Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n");
    table.close();

    form.get<QRadioButton>("m_radioButtonVarRate")->click();
    QCOMPARE(form.rate(), QString());
    auto* add = form.get<QPushButton>("m_btnAddDevice");
    QVERIFY(!add->isEnabled());
    form.combo("m_comboxSceneComplexity")->setCurrentIndex(2);
    // With no table rate, a complexity change leaves the field empty instead of writing "0".
    QCOMPARE(form.rate(), QString());
    // Shown only now; the click below is still refused.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(recorder.items.isEmpty());

    // A rate the user types makes the group addable.
    auto* rate = form.get<QLineEdit>("m_lineEditScenceRecommandRate");
    // A rate the user types enables Add even though the scene table has none.
    QTest::keyClicks(rate, QStringLiteral("900"));
    QVERIFY(add->isEnabled());
    add->click();
    QCOMPARE(recorder.items.size(), 1);
    QCOMPARE(recorder.items.at(0).bitrate, 900.0);

    form.get<QRadioButton>("m_radioButtonFixedRate")->click();
    // The fixed-rate table gives a rate again, so Add stays enabled.
    QVERIFY(add->isEnabled());
}

void tst_DeviceEditor::collapsesToAStrip()
{
    DeviceEditor editor;
    Form form(editor);
    editor.OnSpreadChanged(true);
    // Collapsed, the editor is a 60-pixel strip showing only the vertical frame.
    QCOMPARE(editor.width(), 60);
    QVERIFY(form.get("m_verticalWidgetAddBorder")->isHidden());
    QVERIFY(!form.get("verticalFrame")->isHidden());
    editor.OnSpreadChanged(false);
    // It reopens at 390 wide, not the 400 it first opened at.
    QCOMPARE(editor.width(), 390);
    QVERIFY(!form.get("m_verticalWidgetAddBorder")->isHidden());
    QVERIFY(form.get("verticalFrame")->isHidden());
}

// The controls kept hidden are styled only once they are shown: the scene
// selector when the variable rate is chosen, any other when it appears.
void tst_DeviceEditor::hiddenControlsAreStyledWhenShown()
{
    DeviceEditor editor;
    Form form(editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // True when root and every descendant in root's own window has been polished.
    const auto styled = [](QWidget* root) {
        QWidgetList widgets = root->findChildren<QWidget*>();
        widgets << root;
        for (const QWidget* widget : qAsConst(widgets)) {
            // A combo box's list pops up as a window of its own, styled as
            // it does.
            if (widget->window() == root->window() && !widget->testAttribute(Qt::WA_WState_Polished))
                return false;
        }
        return true;
    };
    QVERIFY(styled(form.get("m_comboxEncodingType")));
    QWidget* selector = form.get("m_scenceSelector");
    QVERIFY(!selector->testAttribute(Qt::WA_WState_Polished));
    // Hidden at start, the scene selector and the device type box are not polished yet.
    QVERIFY(!form.get("m_comboBoxDeviceType")->testAttribute(Qt::WA_WState_Polished));

    form.get<QRadioButton>("m_radioButtonVarRate")->click();
    QVERIFY(selector->isVisible());
    QVERIFY(styled(selector));

    QWidget* deviceType = form.get("m_comboBoxDeviceType");
    deviceType->show();
    QVERIFY(styled(deviceType));
    // Once polished, the device type box takes the same height as the encoding box; QTRY waits for
    // the layout to apply it.
    QTRY_COMPARE(deviceType->height(), form.get("m_comboxEncodingType")->height());
}

QTEST_MAIN(tst_DeviceEditor)
#include "tst_deviceeditor.moc"
