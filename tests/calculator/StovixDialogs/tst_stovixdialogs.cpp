/*
 * Drives the Stovix dialogs: the tip and warning popups, UpdateDialog, which exports a scene-table
 * template and imports a chosen table with its pictures into the program's data folder, and
 * AboutDialog's help and licence actions with their path hints. File choosers and URL opening go
 * through kiv::DesktopServices hooks; the test replaces them so no real chooser or viewer appears,
 * and the opened URLs land in m_opened. Modal dialogs are answered by a polling timer that must be
 * armed before the call that blocks. Import tests build a chosen folder and a program folder in
 * temporaries and point KIV_SVX::SetDataFolder at the program folder. They then click Import and
 * compare the result text, Scene.csv, ScenePicture and a before/after snapshot. Layout tests lay
 * out the result text again with shownLines to prove that nothing is cut.
 */
#include "Dialogs/BaseDialog.h"
#include "Engine/DeviceInfoManager.h"
#include "Engine/ReferenceFiles.h"
#include "Engine/SceneCatalogue.h"
#include "Engine/SceneTableTransfer.h"
#include "Services/ConfigureManager.h"
#include "Services/DesktopServices.h"
#include "Services/HintDialog.h"
#include "StovixDialogs/AboutDialog.h"
#include "StovixDialogs/TipDialog.h"
#include "StovixDialogs/UpdateDialog.h"
#include "StovixDialogs/WarningDialog.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/StovixLanguage.h"
#include "TestSupport/SystemCallFaults.h"
#include "TestSupport/TestSupport.h"
#include "Title/BaseTitle.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// A small picture whose colour tells the copies apart.
QByteArray picture(Qt::GlobalColor colour)
{
    // Every fixture picture is a 4×4 PNG of one colour, so reading pixel (0, 0) of a copy later
    // tells which source file was copied, for example blue for pics/office.png.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

QAbstractButton* button(QWidget* dialog, const char* name)
{
    // Gives null when the widget has no child of that object name; callers rely on the dialogs'
    // object names matching the strings they pass.
    return dialog->findChild<QAbstractButton*>(QLatin1String(name));
}

// Runs `answer` on the modal dialog once it is up.
void whenModalUp(std::function<void(QWidget*)> answer)
{
    // The timer has no parent and deletes itself with deleteLater once it has answered; if no
    // modal dialog ever appears, it keeps polling.
    auto* timer = new QTimer;
    // Polled every 5 ms: the modal dialog exists only once exec() or a blocking static call has
    // started its own event loop, and that loop is what runs this timer.
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer]() {
        QWidget* dialog = QApplication::activeModalWidget();
        // No modal yet, or one that is not yet shown: wait for the next tick.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before `answer` runs, so that a tick arriving while `answer` works cannot answer
        // the same dialog twice.
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start();
}

// Runs `check` on the modal dialog once it is up, then clicks its button `name`.
void answerModal(const QByteArray& name, std::function<void(QWidget*)> check = {})
{
    // `name` and `check` are captured by value, so the caller's arguments may go out of scope
    // before the dialog appears.
    whenModalUp([name, check](QWidget* dialog) {
        if (check)
            check(dialog);
        // Without the named button the dialog is closed instead, so exec() returns and the test
        // fails on its checks rather than hanging.
        if (QAbstractButton* target = button(dialog, name.constData()))
            target->click();
        else
            dialog->close();
    });
}

// Presses `key` on the modal dialog once it is up, in its focused widget (the
// dialog itself when none has the focus); `closed` tells whether that closed
// it. A dialog the key leaves open is closed then, so nothing hangs.
void pressOnModal(int key, bool* closed)
{
    whenModalUp([key, closed](QWidget* dialog) {
        // The key goes where a user's keypress would go: the focused widget when it belongs to
        // this dialog, otherwise the dialog itself.
        QWidget* focus = QApplication::focusWidget();
        // The guard becomes null if the key press deleted the dialog, so visibility is never asked
        // of a widget that is gone.
        const QPointer<QWidget> guard(dialog);
        QTest::keyClick(focus && focus->window() == dialog ? focus : dialog, Qt::Key(key));
        *closed = !guard || !guard->isVisible();
        if (!*closed)
            guard->close();
    });
}

// Every file and folder below `folder` with the contents of the files.
QStringList snapshot(const QString& folder)
{
    QStringList entries;
    // Hidden files and subfolders are included, so a stray temporary or backup file left by a
    // failed import shows up as a difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // One entry per file or folder: its path relative to `folder` and its content in base64,
        // so a changed byte, a new file or a missing one all change the list.
        entries << QDir(folder).relativeFilePath(path) + QLatin1Char(' ')
                + QString::fromLatin1(readFile(path).toBase64());
    }
    // Sorted, so the iterator's order does not matter when two snapshots are compared.
    entries.sort();
    return entries;
}

const QByteArray SceneHeader = "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n";

// The lines a word-wrapped `label` shows its text in; a line wider than the
// label comes back whole, marked with a leading "!".
QStringList shownLines(const QLabel* label)
{
    const QString text = label->text();
    // The same font and alignment the label uses, so the lines come out as the label breaks them.
    QTextLayout layout(text, label->font());
    QTextOption option(label->alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    // The room for text is the contents rectangle less the label's margin on both sides: with a
    // contents width of 320 and a margin of 10, lines are laid out 300 wide.
    const int width = label->contentsRect().width() - 2 * label->margin();
    QStringList lines;
    // The label breaks at each '\n', so each paragraph is laid out on its own.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        layout.setText(paragraph);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A line that holds one word wider than `width` gets a natural width above it; that
            // line is marked with a "!" so callers can fail on it.
            line.setLineWidth(width);
            const QString shown = paragraph.mid(line.textStart(), line.textLength());
            lines << (line.naturalTextWidth() > width ? QStringLiteral("!") : QString()) + shown;
        }
        layout.endLayout();
    }
    return lines;
}

// `text` as read: without the invisible marks that let a line break or keep
// it from breaking.
QString asRead(QString text)
{
    // Strips U+200B (zero-width space) and U+2060 (word joiner) and turns U+00A0 (no-break space)
    // into a plain space, so texts that carry break hints compare equal to plain ones.
    return text.remove(QChar(0x200B)).remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
}

} // namespace

class tst_StovixDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void tipDialogAnswers_data();
    void tipDialogAnswers();
    void warningDialogShowsPictureOfItsType_data();
    void warningDialogShowsPictureOfItsType();
    void warningDialogClosesByButtonAndTimer();
    void warningDialogRunsAtItsPosition_data();
    void warningDialogRunsAtItsPosition();

    void updateDialogStartsEmpty();
    void exportWritesTheTemplate();
    void exportFailureIsShown();
    void failedExportKeepsWhatWasThere_data();
    void failedExportKeepsWhatWasThere();
    void cancelledChoosersEmptyTheResult_data();
    void cancelledChoosersEmptyTheResult();
    void importSaysWhatItLeftOut_data();
    void importSaysWhatItLeftOut();
    void importCopiesTableAndPictures_data();
    void importCopiesTableAndPictures();
    void importCopiesOnlyThePicturesOffered();
    void importOntoItselfDestroysNothing();
    void failedImportKeepsTheOldTable_data();
    void failedImportKeepsTheOldTable();
    void importRefusesWhatIsNoSceneTable_data();
    void importRefusesWhatIsNoSceneTable();
    void importCountsWhatTheProgramOffers_data();
    void importCountsWhatTheProgramOffers();
    void importNamesWhatItPassedOverInTheLog_data();
    void importNamesWhatItPassedOverInTheLog();
    void importSaysWhatItPassedOverInEveryLanguage_data();
    void importSaysWhatItPassedOverInEveryLanguage();
    void templatesTravelBetweenLanguages_data();
    void templatesTravelBetweenLanguages();
    void resultLineTakesTheDialogsWidth_data();
    void resultLineTakesTheDialogsWidth();
    void buttonsStayWhereTheyAre_data();
    void buttonsStayWhereTheyAre();
    void pictureThatCannotBeCopiedIsSkipped_data();
    void pictureThatCannotBeCopiedIsSkipped();
    void pictureFileNameStaysInItsFolder_data();
    void pictureFileNameStaysInItsFolder();

    void aboutPanelTexts();
    void helpOpensTheManualOfTheLanguage_data();
    void helpOpensTheManualOfTheLanguage();
    void missingManualIsHintedUnderCover();
    void manualWithoutAViewerIsNamed_data();
    void manualWithoutAViewerIsNamed();
    void pathHintBreaksOnlyAfterSeparators_data();
    void pathHintBreaksOnlyAfterSeparators();
    void pathHintElidesTheMiddleOnASmallScreen();
    void aboutHintSitsOverTheMenusWindow();
    void licenseFolderOpensOrIsHinted();
    void hintsCloseByKeyboard_data();
    void hintsCloseByKeyboard();

private:
    void useLanguage(int language);
    UpdateDialog* showUpdateDialog();
    void chooseFiles(const QString& save, const QString& open);
    QString resultText() const;
    bool resultIcon() const;

    // m_dir holds files shared by a whole run, such as Setup.xml and export targets; m_update is a
    // QPointer, so it becomes null when the dialog is deleted elsewhere.
    QTemporaryDir m_dir;
    QPointer<UpdateDialog> m_update;
    QList<QUrl> m_opened;
};

// Installed once for the whole run: every URL open succeeds and is recorded. Tests that install a
// failing hook put this one back in their scope guards, because cleanup does not.
void tst_StovixDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    kiv::DesktopServices::setOpenUrlFunction([this](const QUrl& url) {
        m_opened << url;
        return true;
    });
}

void tst_StovixDialogs::cleanup()
{
    // Deleting through a null QPointer does nothing, so tests that made no dialog, or deleted it
    // themselves, are covered.
    delete m_update;
    m_opened.clear();
    // Empty functions undo the chooser hooks a test set; translators and fonts are local objects
    // in the tests and go with them.
    kiv::DesktopServices::setSaveFileNameFunction({});
    kiv::DesktopServices::setOpenFileNameFunction({});
    KIV_SVX::SetDataFolder(QString());
}

void tst_StovixDialogs::tipDialogAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    // exec() returns 1 only for Confirm; Cancel and the title bar's close button both return 0.
    QTest::newRow("Confirm") << "btnConfirm" << 1;
    QTest::newRow("Cancel") << "btnCancel" << 0;
    QTest::newRow("close") << "btnClose" << 0;
}

void tst_StovixDialogs::tipDialogAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, result);

    NM_Stovix::TipDialog dialog(nullptr);
    dialog.resize(350, 220);
    dialog.setTitle(QStringLiteral("Exit"));
    dialog.setTip(QStringLiteral("Exit the Stovix software?"));

    QString shown;
    QStringList buttons;
    // Armed before exec(); the check lambda captures `shown` and `buttons` by reference, which is
    // safe because exec() returns only after it has run.
    answerModal(button.toLatin1(), [&](QWidget* modal) {
        shown = modal->findChild<QLabel*>(QStringLiteral("m_labelTip"))->text();
        // The global `::button` is named explicitly because the QFETCH above made a local QString
        // `button` that hides it.
        for (const char* name : { "btnApp", "btnOption", "btnMin", "btnMax", "btnClose", "btnConfirm", "btnCancel" }) {
            if (::button(modal, name) && ::button(modal, name)->isVisible())
                buttons << QLatin1String(name);
        }
    });
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(shown, QStringLiteral("Exit the Stovix software?"));
    // The loop visits names in a fixed order, so the list shows both which buttons are visible and
    // that the rest (app, option, minimise, maximise) are hidden.
    QCOMPARE(buttons, (QStringList { "btnClose", "btnConfirm", "btnCancel" }));
}

void tst_StovixDialogs::warningDialogShowsPictureOfItsType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("picture"); // empty: none
    // Each known type has its picture in the resources; type 3 is outside them and must give an
    // empty path and no pixmap at all.
    QTest::newRow("ok") << 0 << ":/CommonSkin/Harlow/Images/Harlow/TipDialog/icon_alert_ok_large.png";
    QTest::newRow("info") << 1 << ":/CommonSkin/Harlow/Images/Harlow/TipDialog/icon_alert_info_large.png";
    QTest::newRow("error") << 2 << ":/CommonSkin/Harlow/Images/Harlow/TipDialog/icon_alert_error_large.png";
    QTest::newRow("unknown type") << 3 << "";
}

void tst_StovixDialogs::warningDialogShowsPictureOfItsType()
{
    QFETCH(int, type);
    QFETCH(QString, picture);

    NM_Stovix::WarningDialog dialog(static_cast<NM_Stovix::WarningDialog::PictureType>(type), QStringLiteral("Text"));
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("m_labelWarnPicture"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("m_labelWarnText"))->text(), QStringLiteral("Text"));
    QCOMPARE(NM_Stovix::WarningDialog::picturePath(static_cast<NM_Stovix::WarningDialog::PictureType>(type)), picture);
    if (picture.isEmpty()) {
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
        return;
    }
    QVERIFY(QFile::exists(picture));
    // Shown at 32×32 whatever the type, so the three pictures take the same place.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(32, 32));

    // A later unknown type changes the text and keeps the picture.
    const QImage before = label->pixmap(Qt::ReturnByValue).toImage();
    // 7 is no known type: the text changes, but the picture must stay exactly as it was, pixel for
    // pixel.
    dialog.setText(static_cast<NM_Stovix::WarningDialog::PictureType>(7), QStringLiteral("Other"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("m_labelWarnText"))->text(), QStringLiteral("Other"));
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage(), before);
}

void tst_StovixDialogs::warningDialogClosesByButtonAndTimer()
{
    NM_Stovix::WarningDialog dialog;
    // A frameless, translucent popup of fixed size 310×120.
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(dialog.size(), QSize(310, 120));
    QSignalSpy closed(&dialog, &NM_Stovix::WarningDialog::signalWarnClose);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The close button hides the popup and emits signalWarnClose once.
    button(&dialog, "m_btnClose")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(closed.count(), 1);

    // A timer started on the popup closes it at its first tick.
    dialog.show();
    dialog.startTimer(1);
    QTRY_VERIFY(!dialog.isVisible());
    // The timer's close is not reported: the count stays at the one from the button.
    QCOMPARE(closed.count(), 1);
}

void tst_StovixDialogs::warningDialogRunsAtItsPosition_data()
{
    QTest::addColumn<bool>("big");
    QTest::addColumn<QSize>("size");
    QTest::newRow("normal") << false << QSize(310, 120);
    QTest::newRow("big") << true << QSize(310, 160);
}

void tst_StovixDialogs::warningDialogRunsAtItsPosition()
{
    QFETCH(bool, big);
    QFETCH(QSize, size);

    QPoint position;
    QSize shownSize;
    QString text;
    // Armed before the blocking call, and it reads position, size and text while the popup is up,
    // since the popup is gone once the call returns.
    answerModal("m_btnClose", [&](QWidget* modal) {
        position = modal->pos();
        shownSize = modal->size();
        text = modal->findChild<QLabel*>(QStringLiteral("m_labelWarnText"))->text();
    });
    if (big)
        NM_Stovix::WarningDialog::showBigWarningDialog(QPoint(40, 50), NM_Stovix::WarningDialog::Info, "Long");
    else
        NM_Stovix::WarningDialog::showWarningDialog(QPoint(40, 50), NM_Stovix::WarningDialog::Info, "Long");
    // The popup shows at exactly the point it was given; the big variant is 40 pixels taller.
    QCOMPARE(position, QPoint(40, 50));
    QCOMPARE(shownSize, size);
    QCOMPARE(text, QStringLiteral("Long"));
    // Nothing modal is left once the static call has returned.
    QVERIFY(!QApplication::activeModalWidget());
}

UpdateDialog* tst_StovixDialogs::showUpdateDialog()
{
    // Every call makes a new dialog; cleanup deletes the last one, and a test that needs a second
    // dialog deletes the first before asking again.
    m_update = new UpdateDialog;
    m_update->show();
    return m_update;
}

void tst_StovixDialogs::chooseFiles(const QString& save, const QString& open)
{
    // Both hooks return fixed paths, ignoring parent, caption, folder and filter; an empty path
    // stands for a cancelled chooser.
    kiv::DesktopServices::setSaveFileNameFunction(
        [save](QWidget*, const QString&, const QString&, const QString&) { return save; });
    kiv::DesktopServices::setOpenFileNameFunction(
        [open](QWidget*, const QString&, const QString&, const QString&) { return open; });
}

QString tst_StovixDialogs::resultText() const
{
    const auto* text = m_update->findChild<QLabel*>(QStringLiteral("m_tipText"));
    // "<hidden>" keeps a hidden label apart from a visible empty one; a fresh dialog shows a
    // visible empty label.
    return text->isVisibleTo(m_update) ? text->text() : QStringLiteral("<hidden>");
}

bool tst_StovixDialogs::resultIcon() const
{
    const auto* icon = m_update->findChild<QLabel*>(QStringLiteral("m_tipIcon"));
    // The result icon counts as shown when the label holds any pixmap.
    return !icon->pixmap(Qt::ReturnByValue).isNull();
}

void tst_StovixDialogs::updateDialogStartsEmpty()
{
    UpdateDialog* dialog = showUpdateDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Data"));
    QCOMPARE(dialog->size(), QSize(400, 300));
    QCOMPARE(resultText(), QString());
    QVERIFY(!resultIcon());
    QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("m_labelTip"))->isVisible());
    QVERIFY(button(dialog, "btnConfirm")->isVisible());
    QVERIFY(!button(dialog, "btnCancel")->isVisible());
    QCOMPARE(button(dialog, "m_btnExport")->text(), QStringLiteral("Export Data"));
    QCOMPARE(button(dialog, "m_btnImport")->text(), QStringLiteral("Import Templete"));

    // Hidden first so that exec() shows it again as a modal dialog that answerModal can find.
    dialog->hide();
    answerModal("btnConfirm");
    QCOMPARE(dialog->exec(), 1);
}

void tst_StovixDialogs::exportWritesTheTemplate()
{
    const QString path = m_dir.filePath(QStringLiteral("export/Template.csv"));
    // The old file is longer than the template, so any leftover tail would show if the export
    // wrote over it in place instead of replacing it.
    QVERIFY(writeFile(path, "an older file that is longer than the template will be, and more\n"));
    QString offered;
    kiv::DesktopServices::setSaveFileNameFunction(
        [&](QWidget*, const QString&, const QString& directory, const QString& filter) {
            // The folder and filter the chooser was offered: with data folder "program", the
            // proposal is program/Template.csv with the filter *.csv.
            offered = directory + QLatin1Char(' ') + filter;
            return path;
        });
    KIV_SVX::SetDataFolder(m_dir.filePath(QStringLiteral("program")));

    showUpdateDialog();
    button(m_update, "m_btnExport")->click();
    QCOMPARE(offered, m_dir.filePath(QStringLiteral("program/Template.csv *.csv")));
    QCOMPARE(resultText(), QStringLiteral("Export Success."));
    QVERIFY(resultIcon());
    // The template is the header and two sample rows, then an empty line; the sample picture paths
    // are Windows paths of another machine.
    QCOMPARE(readFile(path),
        SceneHeader
            + "Hospital,H.265,720P,1204,D:\\secne\\hospital1.png\n"
              "Hospital,H.264,1080P,2048,D:\\secne\\hospital2.png\n\n");
}

void tst_StovixDialogs::exportFailureIsShown()
{
    // A folder stands where the file would go.
    const QString path = m_dir.filePath(QStringLiteral("taken"));
    // A folder with something inside it, so the export can neither write nor remove it; the
    // message names only the last part of the path.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    chooseFiles(path, QString());
    showUpdateDialog();
    button(m_update, "m_btnExport")->click();
    QCOMPARE(resultText(), QStringLiteral("Export Failure.\ntaken is not an ordinary file."));
    QVERIFY(resultIcon());
    QVERIFY(QFileInfo(path).isDir());
}

void tst_StovixDialogs::failedExportKeepsWhatWasThere_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("why"); // the line under "Export Failure."
    // The write fails only when the buffered template reaches the disk.
    QTest::newRow("size limit") << QStringLiteral("full") << QStringLiteral("File too large");
    QTest::newRow("disk full") << QStringLiteral("no space") << QStringLiteral("No space left on device");
    QTest::newRow("fsync fails") << QStringLiteral("fsync") << QStringLiteral("Input/output error");
    // A FIFO or a device chosen in the file dialog is not replaced by a file.
    QTest::newRow("a FIFO") << QStringLiteral("fifo") << QStringLiteral("kept.csv is not an ordinary file.");
}

void tst_StovixDialogs::failedExportKeepsWhatWasThere()
{
    QFETCH(QString, target);
    QFETCH(QString, why);
    const QString path = m_dir.filePath(QStringLiteral("kept.csv"));
    QFile::remove(path);
    if (target == QLatin1String("fifo"))
        QVERIFY(FileFaults::makeFifo(path));
    else
        QVERIFY(writeFile(path, "my own table\n"));
    chooseFiles(path, QString());
    showUpdateDialog();
    {
        // The braces limit the fault object to the export click; the checks below run after it is
        // gone.
        std::unique_ptr<SystemCallFaults::DiskFault> disk;
        if (target != QLatin1String("fifo"))
            disk = std::make_unique<SystemCallFaults::DiskFault>(target, m_dir.path(), 8);
        button(m_update, "m_btnExport")->click();
    }
    // Said in the system's words, as the log says it.
    QCOMPARE(resultText(), QStringLiteral("Export Failure.\n") + why);
    QVERIFY(resultIcon());
    // The FIFO is still there and still not a regular file; any other target keeps its old content
    // byte for byte.
    if (target == QLatin1String("fifo"))
        QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
    else
        QCOMPARE(readFile(path), QByteArray("my own table\n"));
    QFile::remove(path);
}

void tst_StovixDialogs::cancelledChoosersEmptyTheResult_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("export") << "m_btnExport";
    QTest::newRow("import") << "m_btnImport";
}

void tst_StovixDialogs::cancelledChoosersEmptyTheResult()
{
    QFETCH(QString, buttonName);
    showUpdateDialog();
    // A failed import result is shown first, so the check below proves that a cancelled chooser
    // clears an earlier result and does not merely leave the label empty.
    m_update->setMethodResultDisplay(UpdateDialog::ImportMethod, false);
    QCOMPARE(resultText(), QStringLiteral("Import Failure."));
    chooseFiles(QString(), QString());
    button(m_update, buttonName.toLatin1().constData())->click();
    QCOMPARE(resultText(), QString());
    QVERIFY(!resultIcon());
}

void tst_StovixDialogs::importSaysWhatItLeftOut_data()
{
    QTest::addColumn<int>("scenes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("shown");
    const QString copied = QStringLiteral("\n1 picture(s) copied.");
    // Every row names office.png, so exactly one picture is copied however many rows there are.
    QTest::newRow("200 scenes") << 200 << 10000 << "Import Success: 200 scene(s) imported." + copied;
    // The program offers the first 200 scenes: the message says so.
    QTest::newRow("201 scenes") << 201 << 201 << "Import Success: the first 200 of 201 scenes imported." + copied;
    QTest::newRow("10,000 rows of 2,500 scenes")
        << 2500 << 10000 << "Import Success: the first 200 of 2500 scenes imported." + copied;
}

void tst_StovixDialogs::importSaysWhatItLeftOut()
{
    QFETCH(int, scenes);
    QFETCH(int, rows);
    QFETCH(QString, shown);

    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("chosen/office.png")), picture(Qt::red)));
    QByteArray table = SceneHeader;
    for (int row = 0; row < rows; ++row)
        table += "Scene " + QByteArray::number(row % scenes) + ",H.264,720P," + QByteArray::number(row % 4096)
            + ",office.png\n";
    QVERIFY(writeFile(root.filePath(QStringLiteral("chosen/table.csv")), table));
    QVERIFY(writeFile(program + QStringLiteral("/Scene.csv"), SceneHeader + "Old,H.264,720P,1,office.png\n"));

    KIV_SVX::SetDataFolder(program);
    chooseFiles(QString(), root.filePath(QStringLiteral("chosen/table.csv")));
    QVERIFY(QTest::qWaitForWindowExposed(showUpdateDialog()));
    button(m_update, "m_btnImport")->click();
    // Lets the label take its new size before it is measured.
    QApplication::processEvents();
    QCOMPARE(resultText(), shown);
    // The whole table is copied, rows past the 200th scene included; only what the program offers
    // is limited.
    QCOMPARE(readFile(program + QStringLiteral("/Scene.csv")), table);
    // The scene list offers what the message says.
    KIV_SVX::SceneCatalogue catalogue(program + QStringLiteral("/Scene.csv"));
    QVERIFY(catalogue.refresh());
    // The catalogue read back offers min(scenes, 200) names: 200 for 201 scenes, and 200 for
    // 2,500.
    QCOMPARE(catalogue.sceneNames().size(), std::min(scenes, 200));
    // The message fits the dialog.
    const auto* text = m_update->findChild<QLabel*>(QStringLiteral("m_tipText"));
    for (const QString& line : shownLines(text))
        QVERIFY2(!line.startsWith(QLatin1Char('!')), qPrintable(line));
    // The label is at least as tall as its wrapped text needs, so no line is clipped at the
    // bottom.
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
}

void tst_StovixDialogs::importCopiesTableAndPictures_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("copied");
    QTest::addColumn<QStringList>("colours"); // of the copies, in the order of `copied`
    QTest::addColumn<int>("skipped"); // pictures named but not copied
    QTest::addColumn<int>("scenes");
    // The expected result text is built from these columns in importCopiesTableAndPictures, one
    // line per count that is not zero.
    QTest::addColumn<QString>("passedOver"); // the result's line on rows passed over; empty: none

    // Picture paths are taken relative to the chosen table: office.png beside it (red),
    // pics/street.png below it (green).
    QTest::newRow("beside and below the table")
        << QByteArray("Office,H.264,720P,768,office.png\nStreet,H.264,720P,900,pics/street.png\n")
        << QStringList { "office.png", "street.png" } << QStringList { "#ff0000", "#00ff00" } << 0 << 2 << QString();
    // A Windows path keeps only its last part, so the red office.png beside the table is copied.
    QTest::newRow("old Windows folders: the file beside the table")
        << QByteArray("Hospital,H.265,720P,1204,D:\\secne\\office.png\n") << QStringList { "office.png" }
        << QStringList { "#ff0000" } << 0 << 1 << QString();
    // absent.png is named but missing and counts once as not copied; an empty picture field names
    // no picture and is not counted.
    QTest::newRow("missing pictures: table only")
        << QByteArray("Office,H.264,720P,768,absent.png\nOffice,H.264,1080P,999,\n") << QStringList() << QStringList()
        << 1 << 1 << QString();
    QTest::newRow("four fields: no picture")
        << QByteArray("Office,H.264,720P,768\nStreet,H.264,720P,900,absent.png\n") << QStringList() << QStringList()
        << 1 << 1 << "1 row(s) skipped: line 2, fewer than five fields.";
    // notes.png holds text, so it is counted as a picture that could not be copied.
    QTest::newRow("not a picture") << QByteArray("Office,H.264,720P,768,notes.png\n") << QStringList() << QStringList()
                                   << 1 << 1 << QString();
    // A path that climbs out of the table's folder is cut to its file name, so the red office.png
    // beside the table is copied, not the yellow one outside.
    QTest::newRow("climbing out takes the file beside the table")
        << QByteArray("Office,H.264,720P,768,../outside/office.png\n") << QStringList { "office.png" }
        << QStringList { "#ff0000" } << 0 << 1 << QString();
    // outside/secret.png has no namesake beside the table, so nothing is copied and one picture is
    // counted as skipped.
    QTest::newRow("climbing out with nothing beside: no picture")
        << QByteArray("Office,H.264,720P,768,../outside/secret.png\n") << QStringList() << QStringList() << 1 << 1
        << QString();
    // "link" is a folder link beside the table that leads out of its folder.
    QTest::newRow("climbing out through a link: no picture") << QByteArray("Office,H.264,720P,768,link/secret.png\n")
                                                             << QStringList() << QStringList() << 1 << 1 << QString();
    // leak.png is a link beside the table to the black secret.png outside; it is refused and
    // counted as skipped.
    QTest::newRow("a linked file beside the table leading out: no picture")
        << QByteArray("Office,H.264,720P,768,leak.png\n") << QStringList() << QStringList() << 1 << 1 << QString();
    QTest::newRow("rows without a whole bitrate get no picture")
        << QByteArray("Office,H.264,720P,768,office.png\nStreet,H.264,720P,9.5,pics/street.png\n")
        << QStringList { "office.png" } << QStringList { "#ff0000" } << 0 << 1
        << "1 row(s) skipped: line 3, no valid bitrate.";
    // Both rows named office.png map to one target; the last row names pics/office.png, so the
    // copy is blue, and one file is copied for two scenes.
    QTest::newRow("same name twice: the later row wins")
        << QByteArray("Office,H.264,720P,768,pics/office.png\nStreet,H.264,720P,900,office.png\n"
                      "Street,H.264,1080P,900,pics/office.png\n")
        << QStringList { "office.png" } << QStringList { "#0000ff" } << 0 << 2 << QString();
    // "pics/.." and "." reduce to an empty file name, which names no picture: nothing is copied
    // and nothing is counted as skipped.
    QTest::newRow("dot names name nothing") << QByteArray("Office,H.264,720P,768,pics/..\nA,B,C,1,.\n") << QStringList()
                                            << QStringList() << 0 << 2 << QString();
}

void tst_StovixDialogs::importCopiesTableAndPictures()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, copied);
    QFETCH(QStringList, colours);
    QFETCH(int, skipped);
    QFETCH(int, scenes);
    QFETCH(QString, passedOver);

    QTemporaryDir root;
    const QString source = root.filePath(QStringLiteral("chosen"));
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(writeFile(source + QStringLiteral("/office.png"), picture(Qt::red)));
    QVERIFY(writeFile(source + QStringLiteral("/pics/street.png"), picture(Qt::green)));
    QVERIFY(writeFile(source + QStringLiteral("/pics/office.png"), picture(Qt::blue)));
    QVERIFY(writeFile(source + QStringLiteral("/notes.png"), "just text"));
    // A sibling of the chosen folder holding a yellow office.png and a black secret.png, reachable
    // only by climbing out or through the two links made below.
    QVERIFY(writeFile(root.filePath(QStringLiteral("outside/office.png")), picture(Qt::yellow)));
    QVERIFY(writeFile(root.filePath(QStringLiteral("outside/secret.png")), picture(Qt::black)));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside")), source + QStringLiteral("/link")));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside/secret.png")), source + QStringLiteral("/leak.png")));
    // The program already has a table and a grey old.png, which an import must keep.
    QVERIFY(writeFile(program + QStringLiteral("/Scene.csv"), SceneHeader + "Old,H.264,720P,1,old.png\n"));
    QVERIFY(writeFile(program + QStringLiteral("/ScenePicture/old.png"), picture(Qt::gray)));
    const QByteArray table = SceneHeader + rows;
    QVERIFY(writeFile(source + QStringLiteral("/table.csv"), table));

    KIV_SVX::SetDataFolder(program);
    chooseFiles(QString(), source + QStringLiteral("/table.csv"));
    showUpdateDialog();
    button(m_update, "m_btnImport")->click();

    // The lines of the result appear in this order, each only when its count is not zero: scenes,
    // pictures copied, pictures not copied, rows passed over.
    QString shown = QStringLiteral("Import Success: %1 scene(s) imported.").arg(scenes);
    if (!copied.isEmpty())
        shown += QStringLiteral("\n%1 picture(s) copied.").arg(copied.size());
    if (skipped > 0)
        shown += QStringLiteral("\n%1 picture(s) could not be copied.").arg(skipped);
    if (!passedOver.isEmpty())
        shown += QLatin1Char('\n') + passedOver;
    QCOMPARE(resultText(), shown);
    QCOMPARE(readFile(program + QStringLiteral("/Scene.csv")), table);
    QStringList expected = copied;
    // old.png stays: an import adds and replaces pictures but removes none.
    expected << QStringLiteral("old.png");
    expected.sort();
    QCOMPARE(
        QDir(program + QStringLiteral("/ScenePicture")).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    for (int i = 0; i < copied.size(); ++i) {
        const QImage image(program + QStringLiteral("/ScenePicture/") + copied.at(i));
        // The colour tells which source was copied: "#ff0000" is the office.png beside the table,
        // "#0000ff" the one in pics.
        QCOMPARE(image.pixelColor(0, 0), QColor(colours.at(i)));
    }
    // The replaced table stays readable by other users.
    QVERIFY(QFile::permissions(program + QStringLiteral("/Scene.csv")) & QFile::ReadOther);
}

void tst_StovixDialogs::importCopiesOnlyThePicturesOffered()
{
    // 10,000 rows of 2,500 scenes, each scene with a picture of its own.
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    const QByteArray image = picture(Qt::red);
    QByteArray table = SceneHeader;
    // 2,500 scenes of four resolutions each make 10,000 rows; each scene's rows name that scene's
    // own picture, scene0.png to scene2499.png.
    for (int scene = 0; scene < 2500; ++scene) {
        const QByteArray name = "scene" + QByteArray::number(scene) + ".png";
        QVERIFY(writeFile(root.filePath(QStringLiteral("chosen/") + QString::fromLatin1(name)), image));
        for (const char* resolution : { "720P,", "1080P,", "4MP,", "8MP," })
            table += "Scene " + QByteArray::number(scene) + ",H.264," + resolution + "2048," + name + "\n";
    }
    QVERIFY(writeFile(root.filePath(QStringLiteral("chosen/table.csv")), table));
    QVERIFY(writeFile(program + QStringLiteral("/Scene.csv"), SceneHeader + "Old,H.264,720P,1,old.png\n"));

    KIV_SVX::SetDataFolder(program);
    chooseFiles(QString(), root.filePath(QStringLiteral("chosen/table.csv")));
    showUpdateDialog();
    button(m_update, "m_btnImport")->click();

    // Only the 200 offered scenes have their pictures copied, so the count is 200, not 2,500.
    QCOMPARE(resultText(),
        QStringLiteral("Import Success: the first 200 of 2500 scenes imported.\n"
                       "200 picture(s) copied."));
    QCOMPARE(readFile(program + QStringLiteral("/Scene.csv")), table);
    // The pictures of the scenes offered, and no others.
    const QStringList copied = QDir(program + QStringLiteral("/ScenePicture")).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(copied.size(), 200);
    QVERIFY(copied.contains(QStringLiteral("scene0.png")));
    QVERIFY(copied.contains(QStringLiteral("scene199.png")));
    QVERIFY(!copied.contains(QStringLiteral("scene200.png")));
    KIV_SVX::SceneCatalogue catalogue(program + QStringLiteral("/Scene.csv"));
    QVERIFY(catalogue.refresh());
    // Every picture named by a line the catalogue offers was copied.
    for (const QString& scene : catalogue.sceneNames()) {
        for (const KIV_SVX::SceneCatalogue::Line& line : catalogue.linesOf(scene))
            QVERIFY2(copied.contains(line.picture), qPrintable(line.picture));
    }
}

void tst_StovixDialogs::importOntoItselfDestroysNothing()
{
    const QString program = m_dir.filePath(QStringLiteral("itself"));
    // The table names its picture relative to itself, ScenePicture/office.png, which is also where
    // an import into this folder puts it.
    const QByteArray table = SceneHeader + "Office,H.264,720P,768,ScenePicture/office.png\n";
    QVERIFY(writeFile(program + QStringLiteral("/Scene.csv"), table));
    QVERIFY(writeFile(program + QStringLiteral("/ScenePicture/office.png"), picture(Qt::red)));
    const QByteArray office = readFile(program + QStringLiteral("/ScenePicture/office.png"));

    KIV_SVX::SetDataFolder(program);
    chooseFiles(QString(), program + QStringLiteral("/Scene.csv"));
    showUpdateDialog();
    button(m_update, "m_btnImport")->click();

    // The picture counts as copied even though source and target are the same file.
    QCOMPARE(resultText(), QStringLiteral("Import Success: 1 scene(s) imported.\n1 picture(s) copied."));
    QCOMPARE(readFile(program + QStringLiteral("/Scene.csv")), table);
    QCOMPARE(readFile(program + QStringLiteral("/ScenePicture/office.png")), office);
    // Only files at the top of the program folder are listed; Scene.csv alone means no temporary
    // or backup copy was left beside it.
    QCOMPARE(QDir(program).entryList(QDir::Files | QDir::Hidden), QStringList { "Scene.csv" });
}

void tst_StovixDialogs::failedImportKeepsTheOldTable_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("shown");
    // Without a picture folder, a failed import must also take away the folder it made, and the
    // snapshot comparison checks that.
    QTest::addColumn<bool>("pictures"); // whether the program has its picture folder
    const QString replaced = QStringLiteral(
        "Import Failure: the scene table in the program folder could not be replaced; the old one stays.");
    QTest::newRow("chosen table cannot be read") << "unreadable"
                                                 << "Import Failure: file not readable." << true;
    QTest::newRow("chosen table is a folder") << "folder"
                                              << "Import Failure: not a regular file." << true;
    QTest::newRow("chosen table is a FIFO") << "fifo"
                                            << "Import Failure: not a regular file." << true;
    QTest::newRow("chosen table too large")
        << "tooLarge"
        << "Import Failure: the file is too large; a scene table may hold at most 16 MB." << true;
    // Each of the five failures that happen after the chosen table was read shows the same
    // message.
    QTest::newRow("the table cannot be replaced") << "tableTarget" << replaced << true;
    // The pictures are in place when the table's move fails: they go back.
    QTest::newRow("the table's move fails last") << "tableMove" << replaced << true;
    QTest::newRow("a picture's move fails") << "pictureMove" << replaced << true;
    // The picture folder made for the import goes with it.
    QTest::newRow("the table cannot be replaced, no picture folder yet") << "tableTarget" << replaced << false;
    QTest::newRow("the table's move fails last, no picture folder yet") << "tableMove" << replaced << false;
}

void tst_StovixDialogs::failedImportKeepsTheOldTable()
{
    QFETCH(QString, failure);
    QFETCH(QString, shown);
    QFETCH(bool, pictures);

    QTemporaryDir root;
    const QString source = root.filePath(QStringLiteral("chosen"));
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(writeFile(source + QStringLiteral("/office.png"), picture(Qt::red)));
    QVERIFY(writeFile(source + QStringLiteral("/street.png"), picture(Qt::green)));
    QVERIFY(writeFile(source + QStringLiteral("/table.csv"),
        SceneHeader + "New,H.264,720P,2,office.png\nNew,H.264,1080P,2,street.png\n"));

    // The default chosen table is valid; each failure kind below spoils either the chosen file or
    // the program folder.
    QString chosen = source + QStringLiteral("/table.csv");
    if (failure == QLatin1String("unreadable"))
        QVERIFY(FileFaults::setMode(chosen, 0));
    if (failure == QLatin1String("folder")) {
        chosen = source + QStringLiteral("/pics");
        QVERIFY(QDir().mkpath(chosen));
    }
    if (failure == QLatin1String("fifo")) {
        chosen = source + QStringLiteral("/pipe.csv");
        QVERIFY(FileFaults::makeFifo(chosen));
    }
    if (failure == QLatin1String("tooLarge")) {
        // A valid table of 17 MB.
        QByteArray rows = SceneHeader;
        // Appends 28-byte rows until the size passes 17 × 1024 × 1024 = 17,825,792 bytes: a valid
        // table over the 16 MB limit, refused for its size and not for its content.
        for (int i = 0; rows.size() <= 17 * 1024 * 1024; ++i)
            rows += "New,H.264,720P,2,office.png\n";
        QVERIFY(writeFile(chosen, rows));
    }
    // A non-empty folder named Scene.csv, so the old table can be neither replaced nor removed.
    if (failure == QLatin1String("tableTarget"))
        QVERIFY(QDir().mkpath(program + QStringLiteral("/Scene.csv/inside")));
    else
        QVERIFY(writeFile(program + QStringLiteral("/Scene.csv"), SceneHeader + "Old,H.264,720P,1,office.png\n"));
    if (pictures)
        QVERIFY(writeFile(program + QStringLiteral("/ScenePicture/office.png"), picture(Qt::gray)));
    // Taken after all set-up, so it also holds the folder named Scene.csv and the grey picture
    // when they exist.
    const QStringList before = snapshot(program);

    // The target the move check refuses: the table's move for "tableMove", street.png's for
    // "pictureMove", and nothing for every other kind.
    const QString refused = failure == QLatin1String("tableMove") ? QStringLiteral("Scene.csv")
        : failure == QLatin1String("pictureMove")                 ? QStringLiteral("street.png")
                                                                  : QString();
    // The check is asked about each target path and refuses only the one ending in `refused`; the
    // guard below resets the check even when a QVERIFY returns early.
    kiv::SceneTableTransfer::setMoveCheck(
        [refused](const QString& target) { return refused.isEmpty() || !target.endsWith(refused); });
    const auto restore = qScopeGuard([]() { kiv::SceneTableTransfer::setMoveCheck({}); });

    KIV_SVX::SetDataFolder(program);
    chooseFiles(QString(), chosen);
    showUpdateDialog();
    if (failure == QLatin1String("unreadable")) {
        // Even root may not read a file of mode 0 then.
        const FileFaults::OrdinaryUser user;
        button(m_update, "m_btnImport")->click();
    } else {
        button(m_update, "m_btnImport")->click();
    }

    QCOMPARE(resultText(), shown);
    QVERIFY(resultIcon());
    // Old table and pictures as they were; nothing half-written left behind.
    QCOMPARE(snapshot(program), before);
}

void tst_StovixDialogs::importRefusesWhatIsNoSceneTable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shown");
    const QString notATable
        = QStringLiteral("Import Failure: the first line must be:\n") + QString::fromLatin1(SceneHeader).trimmed();
    const QString noRow = QStringLiteral("Import Failure: no valid scene row.");
    // A file that is no table fails on its first line and names the header expected.
    QTest::newRow("a PDF") << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n")
                           << notATable;
    const QString empty = QStringLiteral("Import Failure: the file is empty.");
    QTest::newRow("empty file") << QByteArray() << empty;
    // Lines of only blanks, tabs and line ends, and a lone byte-order mark, count as an empty
    // file, not as a missing header.
    QTest::newRow("blank lines only") << QByteArray("\n \r\n\t\n") << empty;
    QTest::newRow("byte-order mark only") << QByteArray("\xef\xbb\xbf") << empty;
    QTest::newRow("rows without the header") << QByteArray("Office,H.264,720P,768,office.png\n") << notATable;
    // A correct header with no rows gives "no valid scene row" and nothing more.
    QTest::newRow("header only") << SceneHeader << noRow;
    QTest::newRow("short rows only") << SceneHeader + "Office,H.264,720P,768\nStreet\n"
                                     << noRow + "\n2 row(s) skipped: line 2, fewer than five fields.";
    // "fast" and -5 are both refused as bitrates.
    QTest::newRow("no whole-number bitrate")
        << SceneHeader + "Office,H.264,720P,fast,office.png\nStreet,H.264,720P,-5,office.png\n"
        << noRow + "\n2 row(s) skipped: line 2, no valid bitrate.";
    QTest::newRow("quotes out of place only")
        << SceneHeader + "\"Lobby, east,H.264,1080P,1536,office.png\nOffice\"s,H.264,720P,768,office.png\n"
        << noRow + "\n2 row(s) skipped: line 2, misplaced quote.";
    // Rows whose bytes are not UTF-8 are passed over; none is left.
    QTest::newRow("rows of another encoding only")
        << SceneHeader + "B\xFCro,H.264,720P,768,office.png\n\xB0\xEC\xB9\xAB\xCA\xD2,H.264,720P,768,office.png\n"
        << noRow + "\n2 row(s) skipped: line 2, not UTF-8 text.";
    // A header in quotes, as a spreadsheet may write it, is the header.
    QTest::newRow("a quoted header, no row")
        << QByteArray("\"Scene\",\"Encoding\",\"Resolution\",\"Recommended Bitrate(kbps)\",\"Picture Path\"\n")
        << noRow;
}

void tst_StovixDialogs::importRefusesWhatIsNoSceneTable()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);

    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("chosen/office.png")), picture(Qt::red)));
    QVERIFY(writeFile(root.filePath(QStringLiteral("chosen/file.csv")), content));
    QVERIFY(writeFile(program + QStringLiteral("/Scene.csv"), SceneHeader + "Old,H.264,720P,1,office.png\n"));
    QVERIFY(writeFile(program + QStringLiteral("/ScenePicture/office.png"), picture(Qt::gray)));
    const QStringList before = snapshot(program);

    KIV_SVX::SetDataFolder(program);
    chooseFiles(QString(), root.filePath(QStringLiteral("chosen/file.csv")));
    showUpdateDialog();
    button(m_update, "m_btnImport")->click();

    // Compared as read, because the failure text may carry invisible break marks, for example
    // inside the header it quotes.
    QCOMPARE(asRead(resultText()), shown);
    QVERIFY(resultIcon());
    // A refused import changes nothing in the program folder, not even a timestamp-free byte of
    // the old table or picture.
    QCOMPARE(snapshot(program), before);
}

void tst_StovixDialogs::importCountsWhatTheProgramOffers_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QVector<QString>>("scenes"); // what the entry form offers afterwards
    QTest::addColumn<QString>("shown");
    // As spreadsheets write a field that holds a comma or a quote.
    QTest::newRow("fields a spreadsheet quoted") << SceneHeader
            + "\"Lobby, east\",H.264,1080P,1536,office.png\n\"Lobby, east\",H.265,1080P,960,\"office.png\"\n"
              "\"Hall \"\"B\"\"\",H.264,720P,768,office.png\nOffice,H.264,720P,768,office.png\n"
                                                 << QVector<QString> { "Lobby, east", "Hall \"B\"", "Office" }
                                                 << "Import Success: 3 scene(s) imported.\n1 picture(s) copied.";
    QTest::newRow("a short row before good rows")
        << SceneHeader + "Office,H.264,720P\nStreet,H.264,720P,900,office.png\nHall,H.264,720P,768,office.png\n"
        << QVector<QString> { "Street", "Hall" }
        << "Import Success: 2 scene(s) imported.\n1 picture(s) copied.\n"
           "1 row(s) skipped: line 2, fewer than five fields.";
    QTest::newRow("a row an editor wrote in Latin-1")
        << SceneHeader + "B\xFCro,H.264,720P,768,office.png\nStreet,H.264,720P,900,office.png\n"
        << QVector<QString> { "Street" }
        << "Import Success: 1 scene(s) imported.\n1 picture(s) copied.\n"
           "1 row(s) skipped: line 2, not UTF-8 text.";
    QTest::newRow("a quote out of place") << SceneHeader
            + "Street,H.264,720P,900,office.png\n\"Lobby, east,H.264,1080P,1536,office.png\n"
              "east\",H.264,1080P,1536,office.png\n"
                                          << QVector<QString> { "Street" }
                                          << "Import Success: 1 scene(s) imported.\n1 picture(s) copied.\n"
                                             "2 row(s) skipped: line 3, misplaced quote.";
    QTest::newRow("rows of one scene good and bad")
        << SceneHeader + "Office,H.264,720P,768,office.png\nOffice,H.264,1080P,1.5k,office.png\nOffice\n"
        << QVector<QString> { "Office" }
        << "Import Success: 1 scene(s) imported.\n1 picture(s) copied.\n"
           "2 row(s) skipped: line 3, no valid bitrate.";
    // Builds a UTF-16 little-endian table: the FF FE mark, then each character of the Latin-1 text
    // followed by a zero byte, which fits because every character is ASCII. The lines end in CR
    // LF.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : QString::fromLatin1(SceneHeader + "Office,H.264,720P,768,office.png\r\n"))
        utf16 += char(c.unicode()) + QByteArray(1, '\0');
    QTest::newRow("a table saved as UTF-16 with its mark")
        << utf16 << QVector<QString> { "Office" } << "Import Success: 1 scene(s) imported.\n1 picture(s) copied.";
    // A spreadsheet pads every line to its widest row, the header too.
    QTest::newRow("a header a spreadsheet padded")
        << QByteArray("Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path,,\n"
                      "Office,H.264,720P,768,office.png,,a note\nStreet,H.264,720P,900,office.png,,\n")
        << QVector<QString> { "Office", "Street" } << "Import Success: 2 scene(s) imported.\n1 picture(s) copied.";
    // Spreadsheets of old Macs end their lines with a lone carriage return.
    QTest::newRow("line ends of old Macs")
        << QByteArray(SceneHeader + "Office,H.264,720P,768,office.png\nStreet,H.264,720P,900,office.png\n")
               .replace('\n', '\r')
        << QVector<QString> { "Office", "Street" } << "Import Success: 2 scene(s) imported.\n1 picture(s) copied.";
}

// The result counts what the program will offer from the new table, as the
// entry form reads it: no scene it does not offer, and no row passed over
// without a word.
void tst_StovixDialogs::importCountsWhatTheProgramOffers()
{
    QFETCH(QByteArray, content);
    QFETCH(QVector<QString>, scenes);
    QFETCH(QString, shown);

    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("chosen/office.png")), picture(Qt::red)));
    QVERIFY(writeFile(root.filePath(QStringLiteral("chosen/table.csv")), content));
    QVERIFY(writeFile(program + QStringLiteral("/Scene.csv"), SceneHeader + "Old,H.264,720P,1,office.png\n"));

    KIV_SVX::SetDataFolder(program);
    chooseFiles(QString(), root.filePath(QStringLiteral("chosen/table.csv")));
    showUpdateDialog();
    button(m_update, "m_btnImport")->click();

    QCOMPARE(resultText(), shown);
    // The table is stored byte for byte as chosen, even the UTF-16 and old Mac ones.
    QCOMPARE(readFile(program + QStringLiteral("/Scene.csv")), content);
    // What the entry form reads from the new table.
    DeviceInfoManager service(nullptr);
    QCOMPARE(service.getAllScene(), scenes);
    for (const QString& scene : scenes) {
        const KIV_SVX::SceneInfo info = service.getSceneInfo(scene);
        // Each offered scene has a positive bitrate for its first encoding and resolution.
        QVERIFY2(
            service.getSceneBitrate(scene, info.encodings.value(0), info.resolutions.value(0)) > 0, qPrintable(scene));
    }
}

// The rows an import passed over are named in the log at once, in one line
// naming the chosen file; a refused import says why in one line too.
void tst_StovixDialogs::importNamesWhatItPassedOverInTheLog_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("logged"); // %1: the chosen file's path
    QTest::newRow("imported")
        << SceneHeader + "Office,H.264,720P\nStreet,H.264,720P,900,office.png\nHall,H.264,720P,x,a\n"
        << "stovix.engine: %1 - 2 lines passed over: line 2 (the wrong number of fields), line 4 (a "
           "bitrate that is not a whole number from 0 to 204800)";
    // A refused import writes its reason and the passed-over line together in one message, with
    // "line" in the singular for one.
    QTest::newRow("refused") << SceneHeader + "Office,H.264,720P\n"
                             << "stovix.engine: import failed: %1 offers no scene - 1 line passed over: line 2 (the "
                                "wrong number of fields)";
    QTest::newRow("nothing passed over") << SceneHeader + "Street,H.264,720P,900,office.png\n" << QString();
}

void tst_StovixDialogs::importNamesWhatItPassedOverInTheLog()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, logged);

    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    const QString chosen = root.filePath(QStringLiteral("chosen/table.csv"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("chosen/office.png")), picture(Qt::red)));
    QVERIFY(writeFile(chosen, content));
    QVERIFY(writeFile(program + QStringLiteral("/Scene.csv"), SceneHeader + "Old,H.264,720P,1,office.png\n"));

    KIV_SVX::SetDataFolder(program);
    chooseFiles(QString(), chosen);
    showUpdateDialog();
    QStringList warnings;
    {
        // Only messages logged during the click are collected, so warnings from set-up are not
        // counted.
        const TestSupport::MessageLog log;
        button(m_update, "m_btnImport")->click();
        warnings = log.messages(QtWarningMsg).filter(QStringLiteral("passed over"));
    }
    // %1 takes the chosen file's path; a clean import logs no such line.
    QCOMPARE(warnings, logged.isEmpty() ? QStringList() : QStringList { logged.arg(chosen) });
}

void tst_StovixDialogs::importSaysWhatItPassedOverInEveryLanguage_data()
{
    QTest::addColumn<QString>("language"); // message file
    QTest::addColumn<QString>("shown");
    QTest::newRow("English") << "stovix_en.qm"
                             << "Scene table imported: 2 scenes.\n1 picture copied.\n"
                                "1 row skipped: line 3, fewer than five fields.";
    QTest::newRow("Russian") << "stovix_ru.qm"
                             << "Импорт выполнен: 2 сцены.\nСкопировано 1 изображение.\n"
                                "Пропущено строк: 1 (первая — №3, меньше пяти полей).";
    QTest::newRow("Chinese") << "stovix_zh.qm"
                             << "导入成功：2 个场景。\n已复制 1 张图片。\n跳过了 1 行（首个：第 3 行，字段少于五个）。";
}

void tst_StovixDialogs::importSaysWhatItPassedOverInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, shown);
    QTranslator translator;
    // The translator is local and leaves with the test, so later tests see the untranslated texts
    // again.
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));

    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("chosen/office.png")), picture(Qt::red)));
    QVERIFY(writeFile(root.filePath(QStringLiteral("chosen/table.csv")),
        SceneHeader + "Street,H.264,720P,900,office.png\nOffice,H.264,720P\nHall,H.264,720P,768,office.png\n"));
    QVERIFY(writeFile(program + QStringLiteral("/Scene.csv"), SceneHeader + "Old,H.264,720P,1,office.png\n"));

    KIV_SVX::SetDataFolder(program);
    chooseFiles(QString(), root.filePath(QStringLiteral("chosen/table.csv")));
    QVERIFY(QTest::qWaitForWindowExposed(showUpdateDialog()));
    button(m_update, "m_btnImport")->click();
    QApplication::processEvents();
    QCOMPARE(resultText(), shown);
    // Whole in the dialog.
    const auto* text = m_update->findChild<QLabel*>(QStringLiteral("m_tipText"));
    for (const QString& line : shownLines(text))
        QVERIFY2(!line.startsWith(QLatin1Char('!')), qPrintable(line));
    // The label lies wholly inside the dialog.
    QVERIFY(QRect(QPoint(), m_update->size()).contains(QRect(text->mapTo(m_update, QPoint()), text->size())));
}

void tst_StovixDialogs::templatesTravelBetweenLanguages_data()
{
    QTest::addColumn<QString>("exported"); // message file of the exporting program; empty: none
    QTest::addColumn<QString>("importing");
    QTest::addColumn<QString>("header"); // the exported template's first line
    // Four languages exporting and four importing make 16 rows; the exporting language decides the
    // template's header, and with no message file it is the untranslated header.
    const QStringList languages { QString(), "stovix_en.qm", "stovix_zh.qm", "stovix_ru.qm" };
    const QStringList headers { QString::fromLatin1(SceneHeader).trimmed(), QString::fromLatin1(SceneHeader).trimmed(),
        QStringLiteral("场景,编码,分辨率,推荐码率(kbps),图片路径"),
        QStringLiteral("Сцена,Кодек,Разрешение,Рекомендуемый битрейт (кбит/с),Путь к изображению") };
    for (int from = 0; from < languages.size(); ++from) {
        for (int to = 0; to < languages.size(); ++to) {
            const QString name
                = QStringLiteral("%1 to %2")
                      .arg(languages.at(from).isEmpty() ? QStringLiteral("untranslated") : languages.at(from),
                          languages.at(to).isEmpty() ? QStringLiteral("untranslated") : languages.at(to));
            QTest::newRow(qPrintable(name)) << languages.at(from) << languages.at(to) << headers.at(from);
        }
    }
}

void tst_StovixDialogs::templatesTravelBetweenLanguages()
{
    QFETCH(QString, exported);
    QFETCH(QString, importing);
    QFETCH(QString, header);

    // The program folder with the message files the program ships.
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program + QStringLiteral("/translations")));
    const QDir shipped(QStringLiteral(STOVIX_TRANSLATION_DIR));
    const QStringList messages = shipped.entryList({ QStringLiteral("stovix_*.qm") }, QDir::Files);
    // Exactly three message files ship, and the program folder gets copies of them.
    QCOMPARE(messages.size(), 3);
    for (const QString& name : messages)
        QVERIFY(QFile::copy(shipped.filePath(name), program + QStringLiteral("/translations/") + name));
    QVERIFY(writeFile(program + QStringLiteral("/Scene.csv"), SceneHeader + "Old,H.264,720P,1,office.png\n"));
    KIV_SVX::SetDataFolder(program);

    const QString path = root.filePath(QStringLiteral("Template.csv"));
    chooseFiles(path, path);
    {
        QTranslator language;
        QVERIFY(TestSupport::installMessages(language, exported, QStringLiteral(STOVIX_TRANSLATION_DIR)));
        showUpdateDialog();
        button(m_update, "m_btnExport")->click();
        // Deleted while the exporting language is still installed, so the import below runs in a
        // new dialog built under the importing language.
        delete m_update;
    }
    // The template's first line is the header in the exporting language.
    QCOMPARE(QString::fromUtf8(readFile(path)).section(QLatin1Char('\n'), 0, 0), header);

    QTranslator language;
    QVERIFY(TestSupport::installMessages(language, importing, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    showUpdateDialog();
    button(m_update, "m_btnImport")->click();
    // The template's sample rows name pictures of another computer.
    QCOMPARE(resultText(),
        UpdateDialog::tr("Import Success: %n scene(s) imported.", nullptr, 1) + QLatin1Char('\n')
            + UpdateDialog::tr("%n picture(s) could not be copied.", nullptr, 2));
    // The table imported is the exported template, unchanged.
    QCOMPARE(readFile(program + QStringLiteral("/Scene.csv")), readFile(path));
}

void tst_StovixDialogs::resultLineTakesTheDialogsWidth_data()
{
    QTest::addColumn<QString>("language"); // message file; empty: the code's texts
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("failure"); // of an import; 0: none, -1: a done import with all it says
    // Four languages, five results each: export done, import done, import with all it did, not a
    // scene table, no valid row.
    for (const char* language : { "", "stovix_en.qm", "stovix_zh.qm", "stovix_ru.qm" }) {
        const QString name = *language ? QString::fromLatin1(language) : QStringLiteral("untranslated");
        QTest::newRow(qPrintable(name + QStringLiteral(" export")))
            << QString::fromLatin1(language) << int(UpdateDialog::ExportMethod) << 0;
        QTest::newRow(qPrintable(name + QStringLiteral(" import")))
            << QString::fromLatin1(language) << int(UpdateDialog::ImportMethod) << 0;
        QTest::newRow(qPrintable(name + QStringLiteral(" import with all it did")))
            << QString::fromLatin1(language) << int(UpdateDialog::ImportMethod) << -1;
        QTest::newRow(qPrintable(name + QStringLiteral(" not a scene table"))) << QString::fromLatin1(
            language) << int(UpdateDialog::ImportMethod) << int(kiv::SceneTableTransfer::NotATable);
        QTest::newRow(qPrintable(name + QStringLiteral(" no valid row"))) << QString::fromLatin1(
            language) << int(UpdateDialog::ImportMethod) << int(kiv::SceneTableTransfer::NoValidRow);
    }
}

void tst_StovixDialogs::resultLineTakesTheDialogsWidth()
{
    QFETCH(QString, language);
    QFETCH(int, method);
    QFETCH(int, failure);
    // The program's language and font, as the start-up sets them.
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    // Scoped, like the translator, to this test.
    const TestSupport::ProgramFont font;

    UpdateDialog* dialog = showUpdateDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // A failure code is shown with two passed-over rows with seven-digit line numbers, to make the
    // text long.
    if (failure > 0) {
        kiv::SceneTableTransfer::ImportResult result;
        result.failure = kiv::SceneTableTransfer::Failure(failure);
        result.passedOver = { { 1234567, KIV_SVX::RowProblem::BadBitrate }, { 1234568, KIV_SVX::RowProblem::NotText } };
        dialog->showImportFailure(result);
    } else if (failure < 0) {
        kiv::SceneTableTransfer::ImportResult result;
        result.ok = true;
        result.scenes = 200;
        // The largest counts: 200 scenes offered, 123,456 left out, 200 pictures copied, 3 skipped
        // and two rows passed over.
        result.scenesLeftOut = 123456;
        result.passedOver = { { 1234567, KIV_SVX::RowProblem::BadBitrate }, { 1234568, KIV_SVX::RowProblem::NotText } };
        for (int i = 0; i < 200; ++i)
            result.copiedPictures << QStringLiteral("scene%1.png").arg(i);
        result.skippedPictures << QStringLiteral("a.png") << QStringLiteral("b.png") << QStringLiteral("c.png");
        dialog->showImportSuccess(result);
    } else {
        // No import: a plain success text for the chosen method.
        dialog->setMethodResultDisplay(UpdateDialog::Methods(method), true);
    }
    QApplication::processEvents();

    const auto* text = dialog->findChild<QLabel*>(QStringLiteral("m_tipText"));
    const auto* icon = dialog->findChild<QLabel*>(QStringLiteral("m_tipIcon"));
    const QFontMetrics metrics(text->font());
    const QStringList paragraphs = text->text().split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& paragraph : paragraphs)
        widest = std::max(widest, metrics.horizontalAdvance(paragraph));
    // Inside the dialog, beside its icon.
    const QRect shown(text->mapTo(dialog, QPoint()), text->size());
    QVERIFY(dialog->rect().contains(shown));
    // The text starts right of the icon's right edge.
    QVERIFY(shown.left() > icon->mapTo(dialog, QPoint()).x() + icon->width());
    // Three quarters of the dialog's width decides: with the 400-wide dialog that is 300 px. Text
    // under that must show each paragraph on one line; wider text must wrap in a label wider than
    // 300 px.
    if (widest < dialog->width() * 3 / 4) {
        // A short text on as many lines as it has, whole.
        QVERIFY2(text->width() > widest, qPrintable(text->text()));
        // Fewer than one line spacing more than the paragraphs need: each paragraph on one line.
        QVERIFY(text->height() < metrics.lineSpacing() * (paragraphs.size() + 1));
    } else {
        // A long one wraps at the dialog's width, not in a narrow column.
        QVERIFY2(text->width() > dialog->width() * 3 / 4, qPrintable(QString::number(text->width())));
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
    }
    // As wide as it was; a result longer than the room under the buttons
    // makes it taller.
    QCOMPARE(dialog->width(), 400);
    // The dialog keeps its width of 400 and may grow past its height of 300, never shrink.
    QVERIFY(dialog->height() >= 300);
    // No line runs past the label, a table header among them.
    const QStringList lines = shownLines(text);
    for (const QString& line : lines)
        QVERIFY2(!line.startsWith(QLatin1Char('!')), qPrintable(line));
    // The shown lines joined hold exactly the text's characters, spaces and line ends aside, so
    // wrapping lost or added nothing.
    QCOMPARE(asRead(lines.join(QString())).remove(QLatin1Char(' ')),
        asRead(text->text()).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')));
}

void tst_StovixDialogs::buttonsStayWhereTheyAre_data()
{
    QTest::addColumn<QString>("language"); // message file; empty: the code's texts
    // A positive failure is an import failure code; -2 adds 38 passed-over rows and scenes left
    // out, and -3 is a refused export naming a long folder.
    QTest::addColumn<int>("failure"); // of an import; 0: an export done, -1: an import with all it says
    for (const char* language : { "", "stovix_en.qm", "stovix_zh.qm", "stovix_ru.qm" }) {
        const QString name = *language ? QString::fromLatin1(language) : QStringLiteral("untranslated");
        QTest::newRow(qPrintable(name + QStringLiteral(" export"))) << QString::fromLatin1(language) << 0;
        QTest::newRow(qPrintable(name + QStringLiteral(" import with all it did")))
            << QString::fromLatin1(language) << -1;
        QTest::newRow(qPrintable(name + QStringLiteral(" not a scene table")))
            << QString::fromLatin1(language) << int(kiv::SceneTableTransfer::NotATable);
        QTest::newRow(qPrintable(name + QStringLiteral(" file too large")))
            << QString::fromLatin1(language) << int(kiv::SceneTableTransfer::TooLarge);
        QTest::newRow(qPrintable(name + QStringLiteral(" import with every line it may say")))
            << QString::fromLatin1(language) << -2;
        QTest::newRow(qPrintable(name + QStringLiteral(" export refused, a long name")))
            << QString::fromLatin1(language) << -3;
    }
}

// Whatever result shows, and however long, the buttons stay where they were:
// a second click meant for Import lands on Import.
void tst_StovixDialogs::buttonsStayWhereTheyAre()
{
    QFETCH(QString, language);
    QFETCH(int, failure);
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, language, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const TestSupport::ProgramFont font;
    QStringList asked;
    // Both hooks record which chooser was asked and then cancel, so the final click can be checked
    // by what it asked for.
    kiv::DesktopServices::setSaveFileNameFunction([&asked](QWidget*, const QString&, const QString&, const QString&) {
        asked << QStringLiteral("save");
        return QString();
    });
    kiv::DesktopServices::setOpenFileNameFunction([&asked](QWidget*, const QString&, const QString&, const QString&) {
        asked << QStringLiteral("open");
        return QString();
    });

    UpdateDialog* dialog = showUpdateDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Rectangles in screen coordinates, so a button moved by a layout change inside the dialog
    // still shows a difference.
    const auto place = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint()), widget->size()); };
    QAbstractButton* exportButton = button(dialog, "m_btnExport");
    QAbstractButton* importButton = button(dialog, "m_btnImport");
    const QRect exportAt = place(exportButton);
    const QRect importAt = place(importButton);

    if (failure > 0) {
        // The overload that takes just the failure code.
        dialog->showImportFailure(failure);
    } else if (failure == -1 || failure == -2) {
        kiv::SceneTableTransfer::ImportResult result;
        result.ok = true;
        result.scenes = 2500;
        for (int i = 0; i < 200; ++i)
            result.copiedPictures << QStringLiteral("scene%1.png").arg(i);
        result.skippedPictures << QStringLiteral("a.png") << QStringLiteral("b.png");
        if (failure == -2) {
            result.scenesLeftOut = 12345;
            for (int line = 2; line < 40; ++line)
                result.passedOver.append({ line, KIV_SVX::RowProblem::FieldCount });
        }
        dialog->showImportSuccess(result);
    } else if (failure == -3) {
        // A folder chosen to save into, its name one long word.
        QTemporaryDir dir;
        // 120 'n' and ".csv": a name with no blank or separator in which to break.
        const QString taken = dir.filePath(QString(120, QLatin1Char('n')) + QStringLiteral(".csv"));
        QVERIFY(QDir().mkpath(taken));
        // Replaces the recording hook for this export only; `asked` stays empty, so the check
        // below sees only the final click.
        kiv::DesktopServices::setSaveFileNameFunction(
            [taken](QWidget*, const QString&, const QString&, const QString&) { return taken; });
        exportButton->click();
    } else {
        dialog->setMethodResultDisplay(UpdateDialog::ExportMethod, true);
    }
    QApplication::processEvents();
    const auto* text = dialog->findChild<QLabel*>(QStringLiteral("m_tipText"));
    QVERIFY(text->isVisible() && !text->text().isEmpty());
    QCOMPARE(place(exportButton), exportAt);
    QCOMPARE(place(importButton), importAt);
    // The result whole, inside the dialog, clear of the buttons.
    const QRect shown = place(text);
    // The result lies inside the dialog and touches neither button's old place.
    QVERIFY(QRect(dialog->mapToGlobal(QPoint()), dialog->size()).contains(shown));
    QVERIFY(!shown.intersects(exportAt) && !shown.intersects(importAt));
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    // No word is cut at the result's edge: each fits its width.
    static const QRegularExpression breaks(QStringLiteral("[\\s\u200B]+"));
    for (const QString& word : text->text().split(breaks, Qt::SkipEmptyParts))
        QVERIFY2(text->fontMetrics().horizontalAdvance(word) <= text->width(), qPrintable(word));

    // The click lands on what lies there now.
    const QPoint at = dialog->mapFromGlobal(importAt.center());
    QWidget* under = dialog->childAt(at);
    QVERIFY(under);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(dialog, at));
    // Import was clicked exactly once and asked for the open chooser; the save chooser was never
    // asked.
    QCOMPARE(asked, QStringList { QStringLiteral("open") });
    QCoreApplication::removeTranslator(&translator);
}

void tst_StovixDialogs::pictureThatCannotBeCopiedIsSkipped_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("shown");
    // A file stands where the picture folder belongs: neither picture is copied, yet the table is
    // replaced and the import still succeeds.
    QTest::newRow("picture folder cannot be made")
        << "pictureFolder" << QStringList()
        << "Import Success: 1 scene(s) imported.\n2 picture(s) could not be copied.";
    // A folder stands at street.png: office.png is copied and street.png is skipped.
    QTest::newRow("a picture cannot be replaced")
        << "pictureTarget" << QStringList { "office.png", "street.png" }
        << "Import Success: 1 scene(s) imported.\n1 picture(s) copied.\n1 picture(s) could not be copied.";
}

void tst_StovixDialogs::pictureThatCannotBeCopiedIsSkipped()
{
    QFETCH(QString, obstacle);
    QFETCH(QStringList, pictures);
    QFETCH(QString, shown);

    QTemporaryDir root;
    const QString source = root.filePath(QStringLiteral("chosen"));
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(writeFile(source + QStringLiteral("/office.png"), picture(Qt::red)));
    QVERIFY(writeFile(source + QStringLiteral("/street.png"), picture(Qt::green)));
    const QByteArray table = SceneHeader + "New,H.264,720P,2,office.png\nNew,H.264,1080P,2,street.png\n";
    QVERIFY(writeFile(source + QStringLiteral("/table.csv"), table));
    QVERIFY(writeFile(program + QStringLiteral("/Scene.csv"), SceneHeader + "Old,H.264,720P,1,office.png\n"));
    if (obstacle == QLatin1String("pictureFolder")) {
        QVERIFY(writeFile(program + QStringLiteral("/ScenePicture"), "a file where the folder belongs"));
    } else {
        // A folder where street.png belongs.
        QVERIFY(QDir().mkpath(program + QStringLiteral("/ScenePicture/street.png")));
    }

    KIV_SVX::SetDataFolder(program);
    chooseFiles(QString(), source + QStringLiteral("/table.csv"));
    showUpdateDialog();
    button(m_update, "m_btnImport")->click();

    QCOMPARE(resultText(), shown);
    QCOMPARE(readFile(program + QStringLiteral("/Scene.csv")), table);
    // The blocking folder is still a folder, and office.png is the red one from the chosen folder.
    if (obstacle == QLatin1String("pictureTarget")) {
        QCOMPARE(QImage(program + QStringLiteral("/ScenePicture/office.png")).pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(QFileInfo(program + QStringLiteral("/ScenePicture/street.png")).isDir());
    }
    // For "pictureFolder" the path is a file, so the listing is empty.
    QCOMPARE(
        QDir(program + QStringLiteral("/ScenePicture")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), pictures);
}

void tst_StovixDialogs::pictureFileNameStaysInItsFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // Only the last part of the path is kept, after either '/' or '\', so a name can never lead
    // out of the picture folder.
    QTest::newRow("plain") << "office.png"
                           << "office.png";
    QTest::newRow("Unix folders") << "a/b/office.png"
                                  << "office.png";
    QTest::newRow("Windows folders") << "D:\\secne\\hospital1.png"
                                     << "hospital1.png";
    // Climbing out keeps just "passwd".
    QTest::newRow("climbing") << "../../etc/passwd"
                              << "passwd";
    // "..", "." and a path ending in a separator give an empty name, which names no picture.
    QTest::newRow("dot dot") << "pics/.."
                             << "";
    QTest::newRow("dot") << "."
                         << "";
    QTest::newRow("folder only") << "pics/"
                                 << "";
}

void tst_StovixDialogs::pictureFileNameStaysInItsFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(kiv::SceneTableTransfer::pictureFileName(path), name);
}

void tst_StovixDialogs::useLanguage(int language)
{
    const QString path = m_dir.filePath(QStringLiteral("Setup.xml"));
    // A minimal Setup.xml holding only the language number; loading it into the ConfigureManager
    // instance sets the language that the following AboutDialog acts on.
    QVERIFY(writeFile(path,
        QByteArray("<?xml version=\"1.0\"?>\n<Setup><Translator><Value>") + QByteArray::number(language)
            + "</Value></Translator></Setup>\n"));
    QVERIFY(kiv::ConfigureManager::Instance()->load(path));
}

void tst_StovixDialogs::aboutPanelTexts()
{
    AboutDialog about;
    QWidget* panel = about.getContentWidget();
    const auto* name = panel->findChild<QLabel*>(QStringLiteral("m_labNameValue"));
    // The name label shows the same text as its tooltip.
    QCOMPARE(name->text(), QStringLiteral("Quarvel"));
    QCOMPARE(name->toolTip(), QStringLiteral("Quarvel"));
    const QString version = panel->findChild<QLabel*>(QStringLiteral("m_labVersionValue"))->text();
    // The version must match this pattern exactly, with six more digits after "build20".
    QVERIFY2(QRegularExpression(QStringLiteral("^v1\\.0\\.0\\.3build20\\d{6}$")).match(version).hasMatch(),
        qPrintable(version));
    QCOMPARE(button(panel, "m_conerBtn")->text(), QStringLiteral("User Help"));
    QCOMPARE(button(panel, "aboutbtn2")->text(), QStringLiteral("Open Source License"));
    // aboutbtn1 is hidden in the panel; aboutbtn2 is the licence button.
    QVERIFY(!button(panel, "aboutbtn1")->isVisibleTo(panel));
    QVERIFY(button(panel, "aboutbtn2")->isVisibleTo(panel));
}

void tst_StovixDialogs::helpOpensTheManualOfTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("opened");
    // Languages 0 and 1 open help.pdf beside the executable; 8, the Russian row, opens the program
    // folder itself.
    QTest::newRow("English") << 0 << "/help.pdf";
    QTest::newRow("Chinese") << 1 << "/help.pdf";
    QTest::newRow("Russian: the program folder") << 8 << "";
}

void tst_StovixDialogs::helpOpensTheManualOfTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, opened);

    // The manual lies beside the executable; give this test program one.
    const QString manual = QCoreApplication::applicationDirPath() + QStringLiteral("/help.pdf");
    // Made only when no manual was there, so the guard removes only a file this test wrote.
    const bool made = !QFile::exists(manual) && writeFile(manual, "%PDF-1.4\n");
    const auto remove = qScopeGuard([&] {
        if (made)
            QFile::remove(manual);
    });
    useLanguage(language);

    AboutDialog about;
    QSignalSpy cover(&about, &AboutDialog::signalCover);
    QSignalSpy changed(&about, &QAction::changed);
    button(about.getContentWidget(), "m_conerBtn")->click();
    QCOMPARE(m_opened, QList<QUrl> { QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + opened) });
    // A manual that opens shows no cover.
    QCOMPARE(cover.count(), 0);
    // The changed count is at least two, and the panel ends visible.
    QVERIFY(changed.count() >= 2); // hidden and shown again
    QVERIFY(about.isVisible());
}

void tst_StovixDialogs::missingManualIsHintedUnderCover()
{
    const QString manual = QCoreApplication::applicationDirPath() + QStringLiteral("/help.pdf");
    if (QFile::exists(manual))
        QSKIP("This test program's folder holds a manual");
    useLanguage(0);

    AboutDialog about;
    QSignalSpy cover(&about, &AboutDialog::signalCover);
    QSignalSpy discover(&about, &AboutDialog::signalDiscover);
    QStringList seen;
    // Records, while the hint is up, its object name, title, text, size and the cover and discover
    // counts at that moment.
    answerModal("btnClose", [&](QWidget* hint) {
        seen << hint->objectName() << hint->windowTitle()
             << hint->findChild<QLabel*>(QStringLiteral("m_labelNULL"))->text()
             << QStringLiteral("%1x%2").arg(hint->width()).arg(hint->height())
             << QStringLiteral("%1/%2").arg(cover.count()).arg(discover.count());
    });
    // onGetHelp returns false when there is no manual to open.
    QVERIFY(!about.onGetHelp());
    // Cover is signalled before the 350×220 hint appears, and discover not until it has closed.
    QCOMPARE(seen, (QStringList { "APP_WARNINGDLG", "Hint", "No user manual found.", "350x220", "1/0" }));
    QCOMPARE(discover.count(), 1);
    QVERIFY(m_opened.isEmpty());
}

void tst_StovixDialogs::manualWithoutAViewerIsNamed_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("opened"); // after the program folder
    QTest::addColumn<QString>("message");
    QTest::newRow("English: the manual") << 0 << "/help.pdf"
                                         << "The user manual could not be opened: %1";
    QTest::newRow("Russian: the program folder") << 8 << ""
                                                 << "The program folder could not be opened: %1";
}

void tst_StovixDialogs::manualWithoutAViewerIsNamed()
{
    QFETCH(int, language);
    QFETCH(QString, opened);
    QFETCH(QString, message);

    // The manual is there, but the desktop has no program for PDF files (or
    // for the folder).
    const QString manual = QCoreApplication::applicationDirPath() + QStringLiteral("/help.pdf");
    const bool made = !QFile::exists(manual) && writeFile(manual, "%PDF-1.4\n");
    const auto remove = qScopeGuard([&] {
        if (made)
            QFile::remove(manual);
        // Puts back the recording hook that succeeds, since cleanup leaves the URL hook as it
        // finds it.
        kiv::DesktopServices::setOpenUrlFunction([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    });
    // The failing hook still records the URL it was given.
    kiv::DesktopServices::setOpenUrlFunction([this](const QUrl& url) {
        m_opened << url;
        return false;
    });
    useLanguage(language);

    AboutDialog about;
    QString shown;
    answerModal(
        "btnClose", [&](QWidget* hint) { shown = hint->findChild<QLabel*>(QStringLiteral("m_labelNULL"))->text(); });
    QVERIFY(!about.onGetHelp());
    const QString target = QCoreApplication::applicationDirPath() + opened;
    QCOMPARE(m_opened, QList<QUrl> { QUrl::fromLocalFile(target) });
    // As read: the invisible marks that let the path wrap aside.
    QCOMPARE(asRead(shown), message.arg(QDir::toNativeSeparators(target)));
}

void tst_StovixDialogs::pathHintBreaksOnlyAfterSeparators_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("short folders") << "/tmp/shots/long/Programs/Video-Surveillance-Planning/Stovix-Calculator/bin";
    // About 280 characters, with blanks, hyphens and Cyrillic names.
    QTest::newRow("long installation folder")
        << QStringLiteral("/home/operator/very-long-installation-folder-name-for-testing/"
                          "Программы видеонаблюдения/Объект номер семь - главный корпус/"
                          "very-long-installation-folder-name-for-testing/Программы видеонаблюдения/"
                          "Stovix-release-2026-12-15/Stovix-release-2026-12-15-x86_64/bin/help.pdf");
    QTest::newRow("Chinese folders") << QStringLiteral(
        "/opt/视频监控规划软件/存储与带宽计算器/版本 2026-12-15/bin/help.pdf");
}

void tst_StovixDialogs::pathHintBreaksOnlyAfterSeparators()
{
    QFETCH(QString, path);
    const QString lead = QStringLiteral("The user manual could not be opened: ");
    // The hint may take up to 1200×900, room enough that no part of the path needs eliding.
    const auto hint = AboutDialog::createPathHint(lead + QStringLiteral("%1"), path, QSize(1200, 900));
    hint->show();
    QVERIFY(QTest::qWaitForWindowExposed(hint.get()));
    const auto* label = hint->findChild<QLabel*>(QStringLiteral("m_labelNULL"));
    QVERIFY(label->wordWrap());
    const QString text = label->text();
    // Apart from the break marks, the text is the lead and the whole path.
    QCOMPARE(asRead(text), lead + path);

    // A line of the path may break after a separator and nowhere else: not
    // at the blanks and hyphens of a folder name, nor inside Chinese names.
    const int start = lead.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    // Visits every point where the text may break a line; points inside the lead may be anywhere.
    for (int at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary()) {
        if (at <= start)
            continue;
        // A break in the path is allowed only right after a zero-width space that follows a '/'.
        QVERIFY2(text.at(at - 1) == QChar(0x200B) && text.at(at - 2) == QLatin1Char('/'),
            qPrintable(asRead(text.left(at)) + QStringLiteral(" | ") + asRead(text.mid(at))));
    }

    // Every line fits the label, the label holds them all below the title
    // bar, and the last line shows the file's name.
    const QStringList lines = shownLines(label);
    for (const QString& line : lines)
        QVERIFY2(!line.startsWith(QLatin1Char('!')), qPrintable(asRead(line)));
    // All lines joined give the whole text: nothing is elided in this room.
    QCOMPARE(asRead(lines.join(QString())), lead + path);
    // The last line ends with the path's last part: "help.pdf", or "bin" for the short-folder row.
    QVERIFY(asRead(lines.last()).endsWith(path.section(QLatin1Char('/'), -1)));
    QVERIFY2(label->height() >= label->heightForWidth(label->width()),
        qPrintable(QStringLiteral("%1 < %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
    const auto* title = hint->findChild<kivui::BaseTitle*>();
    QVERIFY(title);
    // The label starts below the title bar and lies wholly inside the hint.
    QVERIFY(label->mapTo(hint.get(), QPoint()).y() >= title->mapTo(hint.get(), QPoint()).y() + title->height());
    QVERIFY(hint->rect().contains(QRect(label->mapTo(hint.get(), QPoint()), label->size())));
    // Never narrower nor lower than the hint's own size.
    QVERIFY(hint->width() >= 350 && hint->height() >= 220);
    // With STOVIX_SHOTS set, a picture of each hint is saved, named after the data row, for a
    // person to look at.
    if (qEnvironmentVariableIsSet("STOVIX_SHOTS"))
        hint->grab().save(
            QDir(qEnvironmentVariable("STOVIX_SHOTS")).filePath(QTest::currentDataTag() + QStringLiteral(".png")));
}

void tst_StovixDialogs::pathHintElidesTheMiddleOnASmallScreen()
{
    const QString path = QStringLiteral(
        "/home/operator/very-long-installation-folder-name-for-testing/Программы видеонаблюдения/"
        "Объект номер семь - главный корпус/very-long-installation-folder-name-for-testing/"
        "Программы видеонаблюдения/Stovix-release-2026-12-15/Stovix-release-2026-12-15-x86_64/bin/help.pdf");
    const QString lead = QStringLiteral("The user manual could not be opened: ");
    // 420×240 is too small for this path: the hint must still fit that room.
    const QSize room(420, 240);
    const auto hint = AboutDialog::createPathHint(lead + QStringLiteral("%1"), path, room);
    hint->show();
    QVERIFY(QTest::qWaitForWindowExposed(hint.get()));
    QVERIFY(hint->width() <= room.width() && hint->height() <= room.height());
    const auto* label = hint->findChild<QLabel*>(QStringLiteral("m_labelNULL"));
    // The first folder and the file stay; folders of the middle give way.
    const QString shown = asRead(label->text());
    QVERIFY2(shown.startsWith(lead + QStringLiteral("/home/")), qPrintable(shown));
    QVERIFY2(shown.endsWith(QStringLiteral("/help.pdf")), qPrintable(shown));
    // The elided middle reads "/…/" with U+2026, so what is left stays readable as a path.
    QVERIFY2(shown.contains(QStringLiteral("/\u2026/")), qPrintable(shown));
    const QStringList lines = shownLines(label);
    for (const QString& line : lines)
        QVERIFY2(!line.startsWith(QLatin1Char('!')), qPrintable(asRead(line)));
    // Even elided, the lines fit the label and the label is tall enough for them.
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
}

void tst_StovixDialogs::aboutHintSitsOverTheMenusWindow()
{
    const QString manual = QCoreApplication::applicationDirPath() + QStringLiteral("/help.pdf");
    if (QFile::exists(manual))
        QSKIP("This test program's folder holds a manual");
    useLanguage(0);

    // The program's window, away from the screen's corner, with the panel in its menu.
    QWidget window;
    // The window sits at (60, 40) and is 700×500; the about action is added to a menu that belongs
    // to it.
    window.setGeometry(60, 40, 700, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu menu(&window);
    AboutDialog about;
    menu.addAction(&about);

    QPoint position;
    answerModal("btnClose", [&](QWidget* hint) { position = hint->pos(); });
    QVERIFY(!about.onGetHelp());
    // 350 x 220, centred on the window.
    QCOMPARE(position, QPoint(60 + (700 - 350) / 2, 40 + (500 - 220) / 2));
}

void tst_StovixDialogs::licenseFolderOpensOrIsHinted()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Open Source Software Licenses");
    // The test needs the licence folder absent at first, so it is skipped when the folder is
    // already there.
    if (QFileInfo::exists(folder))
        QSKIP("This test program's folder holds the licences");

    AboutDialog about;
    QSignalSpy discover(&about, &AboutDialog::signalDiscover);
    QSignalSpy changed(&about, &QAction::changed);
    QString message;
    answerModal(
        "btnClose", [&](QWidget* hint) { message = hint->findChild<QLabel*>(QStringLiteral("m_labelNULL"))->text(); });
    button(about.getContentWidget(), "aboutbtn2")->click();
    // The hint names the missing folder, with the platform's separators.
    QCOMPARE(asRead(message),
        QStringLiteral("The folder of open-source licences could not be opened: ") + QDir::toNativeSeparators(folder));
    QCOMPARE(discover.count(), 1);
    // The panel is hidden and shown again around the hint, so the changed count is at least two.
    QVERIFY(changed.count() >= 2);

    QVERIFY(QDir().mkpath(folder));
    const auto remove = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    // Once the folder exists, it opens through the URL hook and no hint is shown: discover stays
    // at one.
    about.onGetOpenSourceLicense();
    QCOMPARE(m_opened, QList<QUrl> { QUrl::fromLocalFile(folder) });
    QCOMPARE(discover.count(), 1);
}

void tst_StovixDialogs::hintsCloseByKeyboard_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("key");
    // Three hints times three keys make nine rows.
    for (const char* hint : { "manual", "program folder", "licences" }) {
        QTest::addRow("%s, Return", hint) << QString::fromLatin1(hint) << int(Qt::Key_Return);
        QTest::addRow("%s, Enter", hint) << QString::fromLatin1(hint) << int(Qt::Key_Enter);
        QTest::addRow("%s, Escape", hint) << QString::fromLatin1(hint) << int(Qt::Key_Escape);
    }
}

// The about panel's path hints are read and dismissed: Return and Enter
// close them as Escape does.
void tst_StovixDialogs::hintsCloseByKeyboard()
{
    QFETCH(QString, hint);
    QFETCH(int, key);

    // The manual is there (a path hint names it); the program folder is
    // where help leads in Russian.
    const QString manual = QCoreApplication::applicationDirPath() + QStringLiteral("/help.pdf");
    // Only the "manual" row needs a manual, so that help gets as far as trying to open it.
    const bool made = hint == QLatin1String("manual") && !QFile::exists(manual) && writeFile(manual, "%PDF-1.4\n");
    const auto restore = qScopeGuard([&] {
        if (made)
            QFile::remove(manual);
        kiv::DesktopServices::setOpenUrlFunction([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    });
    // Nothing opens: the desktop has no program for it.
    kiv::DesktopServices::setOpenUrlFunction([](const QUrl&) { return false; });
    // Language 8 makes help open the program folder; 0 makes it open the manual.
    useLanguage(hint == QLatin1String("program folder") ? 8 : 0);

    AboutDialog about;
    QSignalSpy discover(&about, &AboutDialog::signalDiscover);
    bool closed = false;
    // Armed before the blocking call that shows the hint.
    pressOnModal(key, &closed);
    if (hint == QLatin1String("licences"))
        about.onGetOpenSourceLicense();
    else
        QVERIFY(!about.onGetHelp());
    QCOMPARE(discover.count(), 1);
    // Return, Enter and Escape all close the hint.
    QVERIFY(closed);
}

// A full application object, as the dialogs are widgets.
QTEST_MAIN(tst_StovixDialogs)
#include "tst_stovixdialogs.moc"
