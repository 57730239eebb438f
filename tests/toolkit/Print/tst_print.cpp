/*
 * A Qt Test suite for the toolkit's print capture dialog and its print manager. Each test builds a
 * PrintCaptureDialog and reaches its text edit and capture table through the helpers in the
 * anonymous namespace. It then checks cell text, formats, read-only state and scroll position.
 * Printing goes through PrintManager, whose print dialog function PdfAnswer replaces so that each
 * print lands in a PDF file; external tools then turn that file back into text and a rendered
 * page. Fault helpers make writes, fsync, links or folder permissions fail, to check that the old
 * file stays and that the shared notice reports the failure.
 */
#include "Notice/InformationDlg.h"
#include "Print/PrintCaptureDialog.h"
#include "Print/PrintManager.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/PictureFiles.h"
#include "TestSupport/ProcessTimeout.h"
#include "TestSupport/SystemCallFaults.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Looks the editor up by its object name, so every helper and test built on this one depends on
// that child keeping the name.
QTextEdit* textEdit(QWidget* dialog)
{
    return dialog->findChild<QTextEdit*>(QStringLiteral("m_pTextEdit"));
}

// A cursor at position 0 sits before the table; one step forward puts it inside the first cell
// when the document opens with the table, where currentTable() returns it. It returns null when
// the document does not start with a table.
QTextTable* captureTable(QWidget* dialog)
{
    QTextCursor cursor(textEdit(dialog)->document());
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.currentTable();
}

// Selects from the cell's first to its last cursor position, so an empty cell gives an empty
// string and the spanning title cell is read whole. selectedText() uses U+2029 between paragraphs,
// so a cell holding several paragraphs would not compare equal to plain text.
QString cellText(QTextTable* table, int row, int column)
{
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// Matches the text exactly, including any mnemonic ampersand, and returns the first match in
// findChildren order, or null when none matches.
QPushButton* buttonWithText(QWidget* dialog, const QString& text)
{
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// A print dialog that prints to a PDF file and counts its calls.
struct PdfAnswer
{
    // The lambda records the printer and parent, and the copy count as it arrives, before setting
    // the count to 2. A later call that sees 2 therefore shows that the same printer kept its
    // earlier settings. Returning accept as false stands for the user cancelling. The lambda
    // captures this, so the object must outlive every print made while it is installed.
    explicit PdfAnswer(const QString& path, bool accept = true)
    {
        kivui::PrintManager::SetPrintDialogFunction([this, path, accept](QPrinter* printer, QWidget* parent) {
            printers.append(printer);
            parents.append(parent);
            copyCounts.append(printer->copyCount());
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            printer->setCopyCount(2);
            return accept;
        });
    }
    // Installing an empty function on destruction stops a later test from calling into a PdfAnswer
    // that no longer exists.
    ~PdfAnswer() { kivui::PrintManager::SetPrintDialogFunction({}); }

    // The three lists get one entry per call of the dialog function, in call order, so index 0 is
    // always the first print.
    QList<QPrinter*> printers;
    QList<QWidget*> parents;
    QList<int> copyCounts;
};

using TestSupport::readFile;

// The output of one of poppler's tools (poppler-utils, installed by
// scripts/install-deps.sh); empty when it is missing or fails.
QByteArray runPoppler(const QString& name, const QStringList& arguments)
{
    // findExecutable searches PATH. A missing tool gives empty output, so a test that reads text
    // or a page fails its own checks rather than crashing.
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty()) {
        qWarning().noquote() << name << "is missing: scripts/install-deps.sh installs poppler-utils";
        return QByteArray();
    }
    QProcess process;
    process.start(tool, arguments);
    // A timeout or a nonzero exit code both count as failure. The tool's standard error is logged
    // and empty bytes are returned.
    if (!process.waitForFinished(TestSupport::ProcessTimeout) || process.exitCode() != 0) {
        qWarning().noquote() << name << "failed:" << process.readAllStandardError();
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

QString pdfText(const QString& path)
{
    // The argument "-" makes pdftotext write to standard output, which runPoppler returns.
    return QString::fromUtf8(runPoppler(QStringLiteral("pdftotext"), { path, QStringLiteral("-") }));
}

// The first page of the PDF as poppler draws it.
QImage firstPage(const QString& path)
{
    // -r 36 renders at 36 dpi and -l 1 stops after the first page. -singlefile writes prefix.png
    // with no page-number suffix, which is the name loaded below. If the tool fails, no file
    // exists and the returned QImage is null. The folder is removed on return, after QImage has
    // read the file.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), path, prefix });
    return QImage(prefix + QStringLiteral(".png"));
}

// How many pixels of `image` show `colour` (allowing for the compression of
// pictures in the PDF).
int pixelsOf(const QImage& image, const QColor& colour)
{
    // A pixel counts when the absolute differences of its three channels add up to less than 24.
    // For example, (33, 118, 205) against (30, 120, 200) differs by 3 + 2 + 5 = 10 and counts.
    // Alpha is ignored.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green())
                    + qAbs(pixel.blue() - colour.blue())
                < 24)
                ++count;
        }
    }
    return count;
}

// One colour is shared by every saved picture and by the pixel counts, so a page or grab can be
// tested for the picture's presence.
const QColor kPictureColour(30, 120, 200);

QString savePicture(const QTemporaryDir& dir)
{
    // Returns an empty path when saving fails, and the dialog then receives that empty path.
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    const QString path = dir.filePath(QStringLiteral("capture.png"));
    return picture.save(path) ? path : QString();
}

} // namespace

// Qt Test runs the private slots in declaration order. Each _data slot supplies the rows for the
// slot of the same name without the suffix.
class TestPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageShowsWithoutColours();
    void documentShowsCaptureData_data();
    void documentShowsCaptureData();
    void documentCarriesColoursAndLayout();
    void styleSheetPropertyBuildsDocument();
    void onlyDescriptionCellIsWritable_data();
    void onlyDescriptionCellIsWritable();
    void typingReachesDescriptionOnly();
    void rebuildEmptiesDescription();
    void valuesKeepTypedDescription();
    void opensAtTitleRow_data();
    void opensAtTitleRow();
    void printButtonPrintsToPdfAndStaysOpen();
    void cancelledPrintWritesNothing();
    void printerIsKeptBetweenPrints();
    void pageWithoutColoursPrints();
    void platformPrintDialogOffersRangeAndCollate();
    void previewPaintsTheDocument();
    void printToFileKeepsOldFileOnFailure_data();
    void printToFileKeepsOldFileOnFailure();
    void printToFileLeavesSpecialFiles();
    void printToFileShowsFailureOverEarlierNotice();
    void printToFileNeedsNoTemporaryFolder_data();
    void printToFileNeedsNoTemporaryFolder();
    void printToFileNeverReachesAPrinter();
    void pictureReadAtShownSize_data();
    void pictureReadAtShownSize();
};

void TestPrint::initTestCase()
{
    // Each notice a test looks for closes soon after, so the next test's
    // message comes on a fresh one.
    kivui::InformationDlg::SetHideInterval(50);
}

// A client that never sets a colour (no call, no style sheet) still sees its
// page, and the values it sets once the dialog is up.
void TestPrint::pageShowsWithoutColours()
{
    // No setter is called before these checks, so the grey title and the lighter label background
    // are the dialog's own defaults. The title starts with a blank because the name is empty.
    kivui::PrintCaptureDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Capture"));
    // 650 x 580, wider where the page needs it beside the scroll bar.
    QCOMPARE(dialog.height(), 580);
    QVERIFY(dialog.width() >= 650);
    QVERIFY(buttonWithText(&dialog, QStringLiteral("Print")));
    QCOMPARE(dialog.setTitleBackgroundColor(), QColor(217, 217, 217));
    QCOMPARE(dialog.getNameBackgroundColor(), QColor(242, 242, 242));
    QTextTable* table = captureTable(&dialog);
    QVERIFY(table);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral(" Capture"));
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("Capture Time"));
    QCOMPARE(table->cellAt(0, 0).format().background().color(), QColor(217, 217, 217));
    QCOMPARE(table->cellAt(1, 0).format().background().color(), QColor(242, 242, 242));

    // The values are set only after the window is exposed, to check that setters also take effect
    // on a dialog already shown.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.setName(QStringLiteral("Gate 2"));
    dialog.setTime(QStringLiteral("2026-12-14 21:40:05"));
    dialog.setPixmapPath(QStringLiteral("/tmp/capture.png"));
    // The table is looked up again because setting values may rebuild the document; the earlier
    // pointer is not reused.
    table = captureTable(&dialog);
    QVERIFY(table);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("Gate 2 Capture"));
    QCOMPARE(cellText(table, 1, 1), QStringLiteral("2026-12-14 21:40:05"));
    QCOMPARE(cellText(table, 2, 1), QStringLiteral("Gate 2"));
    // The image is the cell's first character. Selecting it exposes its char format, whose name is
    // the path exactly as given; the file is not read for this check.
    QTextCursor imageCursor = table->cellAt(4, 1).firstCursorPosition();
    imageCursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    QCOMPARE(imageCursor.charFormat().toImageFormat().name(), QStringLiteral("/tmp/capture.png"));
    QVERIFY(textEdit(&dialog)->isReadOnly());
}

void TestPrint::documentShowsCaptureData_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("named camera") << QStringLiteral("Gate 2") << QStringLiteral("Gate 2 Capture");
    QTest::newRow("no name: title begins with the blank") << QString() << QStringLiteral(" Capture");
    // This row checks that the name goes into the document as plain text: the tags appear
    // literally instead of making the word bold.
    QTest::newRow("markup stays text") << QStringLiteral("<b>Lobby</b>") << QStringLiteral("<b>Lobby</b> Capture");
}

void TestPrint::documentShowsCaptureData()
{
    QFETCH(QString, name);
    QFETCH(QString, title);

    kivui::PrintCaptureDialog dialog;
    dialog.setName(name);
    dialog.setTime(QStringLiteral("2026-12-14 21:40:05"));
    dialog.setPixmapPath(QStringLiteral("/tmp/capture.png"));
    dialog.setNameBackgroundColor(QColor(240, 240, 240));

    QTextTable* table = captureTable(&dialog);
    QVERIFY(table);
    // The layout is one spanning title row, then rows for the time, the name, the description and
    // the picture, with labels in column 0 and values in column 1.
    QCOMPARE(table->rows(), 5);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(cellText(table, 0, 0), title);
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("Capture Time"));
    QCOMPARE(cellText(table, 1, 1), QStringLiteral("2026-12-14 21:40:05"));
    QCOMPARE(cellText(table, 2, 0), QStringLiteral("Camera Name"));
    QCOMPARE(cellText(table, 2, 1), name);
    QCOMPARE(cellText(table, 3, 0), QStringLiteral("Description Information"));
    QCOMPARE(cellText(table, 3, 1), QString());
    QCOMPARE(cellText(table, 4, 0), QStringLiteral("Image Preview"));

    QTextCursor imageCursor = table->cellAt(4, 1).firstCursorPosition();
    imageCursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    const QTextImageFormat image = imageCursor.charFormat().toImageFormat();
    QVERIFY(image.isValid());
    QCOMPARE(image.name(), QStringLiteral("/tmp/capture.png"));
    // The picture is placed at a fixed 500 x 360 and centred vertically, whatever the file's own
    // size.
    QCOMPARE(image.width(), 500.0);
    QCOMPARE(image.height(), 360.0);
    QCOMPARE(image.verticalAlignment(), QTextCharFormat::AlignMiddle);
}

// Checks the table format: border 1, padding 3, no spacing, centred. The label column is fixed and
// the value column variable. Only the title and the label cells carry a background. Value cells
// have no brush, so they print on the page's own colour.
void TestPrint::documentCarriesColoursAndLayout()
{
    kivui::PrintCaptureDialog dialog;
    dialog.setName(QStringLiteral("Gate 2"));
    dialog.setNameBackgroundColor(QColor(200, 220, 240));
    dialog.setTitleBackgroundColor(QColor(90, 90, 90));
    QCOMPARE(dialog.setTitleBackgroundColor(), QColor(90, 90, 90));
    QCOMPARE(dialog.getNameBackgroundColor(), QColor(200, 220, 240));

    QTextTable* table = captureTable(&dialog);
    QVERIFY(table);
    const QTextTableFormat format = table->format();
    QCOMPARE(format.border(), 1.0);
    QCOMPARE(format.cellPadding(), 3.0);
    QCOMPARE(format.cellSpacing(), 0.0);
    QCOMPARE(format.alignment(), Qt::AlignHCenter);
    // The documents' 100 pixels, more where a label's longest word needs it.
    const QTextLength labelColumn = format.columnWidthConstraints().value(0);
    QCOMPARE(labelColumn.type(), QTextLength::FixedLength);
    QVERIFY(labelColumn.rawValue() >= 100);
    QCOMPARE(format.columnWidthConstraints().value(1).type(), QTextLength::VariableLength);

    QCOMPARE(table->cellAt(0, 0).format().background().color(), QColor(90, 90, 90));
    QCOMPARE(table->cellAt(0, 0).format().verticalAlignment(), QTextCharFormat::AlignMiddle);
    for (int row = 1; row <= 4; ++row) {
        QCOMPARE(table->cellAt(row, 0).format().background().color(), QColor(200, 220, 240));
        QCOMPARE(table->cellAt(row, 1).format().background().style(), Qt::NoBrush);
    }
    // The editor keeps undo and redo enabled, which the user's edits of the description rely on.
    QVERIFY(textEdit(&dialog)->document()->isUndoRedoEnabled());
}

void TestPrint::styleSheetPropertyBuildsDocument()
{
    kivui::PrintCaptureDialog dialog;
    // The qproperty- rule sets the title colour through Qt's property system when the dialog is
    // polished. The class name is written with -- in place of :: because selectors cannot contain
    // colons.
    dialog.setStyleSheet(
        QStringLiteral("kivui--PrintCaptureDialog { qproperty-m_colorBackgroundTitle: rgb(10, 20, 30); }"));
    // ensurePolished applies the sheet without showing the dialog, so the property, and the
    // document built from it, can be read at once.
    dialog.ensurePolished();
    QCOMPARE(dialog.setTitleBackgroundColor(), QColor(10, 20, 30));
    QTextTable* table = captureTable(&dialog);
    QVERIFY(table);
    QCOMPARE(table->cellAt(0, 0).format().background().color(), QColor(10, 20, 30));
}

void TestPrint::onlyDescriptionCellIsWritable_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<bool>("readOnly");

    // Each row gives a selection from (row, column) to (toRow, toColumn). The editor is writable
    // only when the whole selection lies in the description value cell (3, 1). A selection that
    // starts there but reaches the label or the picture is read-only.
    QTest::newRow("description cell") << 3 << 1 << 3 << 1 << false;
    QTest::newRow("description label") << 3 << 0 << 3 << 0 << true;
    QTest::newRow("time value") << 1 << 1 << 1 << 1 << true;
    QTest::newRow("title") << 0 << 0 << 0 << 0 << true;
    QTest::newRow("selection into the label") << 3 << 1 << 3 << 0 << true;
    QTest::newRow("selection into the picture") << 3 << 1 << 4 << 1 << true;
}

void TestPrint::onlyDescriptionCellIsWritable()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    QFETCH(bool, readOnly);

    kivui::PrintCaptureDialog dialog;
    dialog.setTitleBackgroundColor(Qt::gray);
    QTextEdit* edit = textEdit(&dialog);
    QTextTable* table = captureTable(&dialog);

    // Start from the other state, so the check shows a change.
    QTextCursor start = table->cellAt(readOnly ? 3 : 1, 1).firstCursorPosition();
    edit->setTextCursor(start);
    QCOMPARE(edit->isReadOnly(), !readOnly);

    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    cursor.setPosition(table->cellAt(toRow, toColumn).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    QCOMPARE(edit->isReadOnly(), readOnly);
}

// Typing lands in the description cell. The keys typed at the end of the time value, and the
// Backspace after them, leave "12:00" as it was, because moving the cursor there made the editor
// read-only.
void TestPrint::typingReachesDescriptionOnly()
{
    kivui::PrintCaptureDialog dialog;
    dialog.setTime(QStringLiteral("12:00"));
    dialog.setTitleBackgroundColor(Qt::gray);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTextEdit* edit = textEdit(&dialog);
    QTextTable* table = captureTable(&dialog);

    edit->setFocus();
    edit->setTextCursor(table->cellAt(3, 1).firstCursorPosition());
    QTest::keyClicks(edit, QStringLiteral("Van at gate"));
    QCOMPARE(cellText(table, 3, 1), QStringLiteral("Van at gate"));

    edit->setTextCursor(table->cellAt(1, 1).lastCursorPosition());
    QTest::keyClicks(edit, QStringLiteral("xyz"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(cellText(table, 1, 1), QStringLiteral("12:00"));
}

// Once the name and the name colour are set, the description typed earlier is gone and the title
// shows the new name. valuesKeepTypedDescription sets the name without a colour and keeps the
// text.
void TestPrint::rebuildEmptiesDescription()
{
    kivui::PrintCaptureDialog dialog;
    dialog.setTitleBackgroundColor(Qt::gray);
    QTextEdit* edit = textEdit(&dialog);
    edit->setTextCursor(captureTable(&dialog)->cellAt(3, 1).firstCursorPosition());
    // QTextCursor::insertText writes into the document directly, so it works whatever the editor's
    // read-only state.
    edit->textCursor().insertText(QStringLiteral("typed"));
    QCOMPARE(cellText(captureTable(&dialog), 3, 1), QStringLiteral("typed"));

    dialog.setName(QStringLiteral("Gate 5"));
    dialog.setNameBackgroundColor(Qt::white);
    QTextTable* table = captureTable(&dialog);
    QCOMPARE(cellText(table, 3, 1), QString());
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("Gate 5 Capture"));
    QVERIFY(!edit->toPlainText().contains(QStringLiteral("typed")));
}

// A value set after the user typed a description shows, and the
// description stays.
void TestPrint::valuesKeepTypedDescription()
{
    kivui::PrintCaptureDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTextEdit* edit = textEdit(&dialog);
    edit->setFocus();
    edit->setTextCursor(captureTable(&dialog)->cellAt(3, 1).firstCursorPosition());
    // The keys go to the focus widget, so this also checks that focus really is in the editor and
    // that the cursor position made it writable.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Van at gate"));
    QCOMPARE(cellText(captureTable(&dialog), 3, 1), QStringLiteral("Van at gate"));

    // Time and name are set after typing; the checks below show that neither wipes the description
    // or adds rows.
    dialog.setTime(QStringLiteral("12:00"));
    dialog.setName(QStringLiteral("Gate 5"));
    QTextTable* table = captureTable(&dialog);
    QCOMPARE(cellText(table, 1, 1), QStringLiteral("12:00"));
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("Gate 5 Capture"));
    QCOMPARE(cellText(table, 3, 1), QStringLiteral("Van at gate"));
    QCOMPARE(table->rows(), 5);
}

void TestPrint::opensAtTitleRow_data()
{
    QTest::addColumn<QString>("built");
    // The three rows give the title colour before show, after show, or from a style sheet, so each
    // path that builds the document is checked for its first scroll position.
    QTest::newRow("colour set before showing") << "before";
    QTest::newRow("colour set after showing") << "after";
    QTest::newRow("colour from the style sheet") << "sheet";
}

// Under the toolkit's sheets at 12 pt, with a snapshot of 640 x 480: the
// document is taller than the dialog, and it opens at its title row.
void TestPrint::opensAtTitleRow()
{
    QFETCH(QString, built);
    const TestSupport::ClientLook look;
    QTemporaryDir dir;
    QImage snapshot(640, 480, QImage::Format_RGB32);
    snapshot.fill(kPictureColour);
    const QString path = dir.filePath(QStringLiteral("snapshot.png"));
    QVERIFY(snapshot.save(path));
    kivui::PrintCaptureDialog dialog;
    dialog.setName(QStringLiteral("Gate 2"));
    dialog.setTime(QStringLiteral("2026-12-14 21:40:05"));
    dialog.setPixmapPath(path);
    if (built == QLatin1String("before"))
        dialog.setTitleBackgroundColor(Qt::lightGray);
    else if (built == QLatin1String("sheet"))
        dialog.setStyleSheet(QStringLiteral("kivui--PrintCaptureDialog { qproperty-m_colorBackgroundTitle: #d9d9d9; }"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Setting the colour after show rebuilds the document in a visible editor, which is the case
    // where the view could be left scrolled away from the top.
    if (built == QLatin1String("after"))
        dialog.setTitleBackgroundColor(Qt::lightGray);
    // A short wait runs pending events, so layout and scroll bar updates are done before they are
    // read.
    QTest::qWait(20);

    QTextEdit* edit = textEdit(&dialog);
    QScrollBar* bar = edit->verticalScrollBar();
    // The maximum must be above 0, so that a value of 0 means the view is at the top rather than
    // that the document simply fits.
    QVERIFY2(bar->maximum() > 0, "the document fits: nothing to scroll");
    QCOMPARE(bar->value(), 0);
    // The title row and "Capture Time" are in view.
    QTextTable* table = captureTable(&dialog);
    QVERIFY(table);
    // cursorRect() is in viewport coordinates, so a rectangle inside the viewport's rect means the
    // cell is on screen.
    const QRect timeCell = edit->cursorRect(table->cellAt(1, 0).firstCursorPosition());
    QVERIFY(edit->viewport()->rect().contains(edit->cursorRect(table->cellAt(0, 0).firstCursorPosition())));
    QVERIFY(edit->viewport()->rect().contains(timeCell));
    QVERIFY(edit->isReadOnly());
}

void TestPrint::printButtonPrintsToPdfAndStaysOpen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("capture.pdf"));
    PdfAnswer answer(pdf);

    kivui::PrintCaptureDialog dialog;
    dialog.setName(QStringLiteral("Gate 2"));
    dialog.setTime(QStringLiteral("2026-12-14 21:40:05"));
    dialog.setPixmapPath(savePicture(dir));
    dialog.setTitleBackgroundColor(Qt::lightGray);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy accepted(&dialog, &QDialog::accepted);

    // A real mouse click on the Print button. The dialog stays visible and emits no accepted(), so
    // printing does not close it.
    QTest::mouseClick(buttonWithText(&dialog, QStringLiteral("Print")), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(accepted.isEmpty());
    // The print dialog's parent is the text edit, not the capture dialog.
    QCOMPARE(answer.parents.value(0), textEdit(&dialog));

    QVERIFY(readFile(pdf).startsWith("%PDF"));
    // The picture itself, not the placeholder drawn for a missing one.
    const QImage page = firstPage(pdf);
    QVERIFY(!page.isNull());
    // At 36 dpi a page with the picture has well over 1000 pixels of its colour. The message shows
    // the count when the check fails.
    QVERIFY2(pixelsOf(page, kPictureColour) > 1000, qPrintable(QString::number(pixelsOf(page, kPictureColour))));
    // Narrow label cells wrap their words over lines.
    const QString text = pdfText(pdf).simplified();
    for (const char* expected : { "Gate 2 Capture", "Capture Time", "2026-12-14 21:40:05", "Camera Name",
             "Description Information", "Image Preview" })
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
}

void TestPrint::cancelledPrintWritesNothing()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("capture.pdf"));
    // The answer function returns false, which stands for a cancelled dialog: it is called once,
    // and nothing may be written to the path it set.
    PdfAnswer answer(pdf, false);

    kivui::PrintCaptureDialog dialog;
    dialog.setTitleBackgroundColor(Qt::lightGray);
    buttonWithText(&dialog, QStringLiteral("Print"))->click();
    QCOMPARE(answer.printers.size(), 1);
    QVERIFY(!QFile::exists(pdf));
}

void TestPrint::printerIsKeptBetweenPrints()
{
    QTemporaryDir dir;
    // Three prints run from two dialogs with one PdfAnswer. Pointer equality shows that each call
    // got the same QPrinter.
    PdfAnswer answer(dir.filePath(QStringLiteral("capture.pdf")));

    kivui::PrintCaptureDialog first;
    first.setTitleBackgroundColor(Qt::lightGray);
    buttonWithText(&first, QStringLiteral("Print"))->click();
    buttonWithText(&first, QStringLiteral("Print"))->click();
    {
        // Another dialog shares the manager, and so the printer.
        kivui::PrintCaptureDialog second;
        second.setTitleBackgroundColor(Qt::lightGray);
        buttonWithText(&second, QStringLiteral("Print"))->click();
    }
    QCOMPARE(answer.printers.size(), 3);
    QCOMPARE(answer.printers.at(1), answer.printers.at(0));
    QCOMPARE(answer.printers.at(2), answer.printers.at(0));
    // The second dialog starts with the first one's choices.
    QCOMPARE(answer.copyCounts.at(0), 1);
    QCOMPARE(answer.copyCounts.at(1), 2);
}

// No colour is set before printing, so the document is printed as the defaults build it.
void TestPrint::pageWithoutColoursPrints()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("capture.pdf"));
    PdfAnswer answer(pdf);

    kivui::PrintCaptureDialog dialog;
    dialog.setName(QStringLiteral("Gate 2"));
    buttonWithText(&dialog, QStringLiteral("Print"))->click();
    QVERIFY(readFile(pdf).startsWith("%PDF"));
    const QString text = pdfText(pdf).simplified();
    for (const char* expected : { "Gate 2 Capture", "Capture Time", "Camera Name", "Image Preview" })
        QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(text));
}

// With no PdfAnswer installed, the manager opens the platform QPrintDialog. The zero-delay timer
// fires once that dialog's modal loop runs. It reads the options, then rejects the dialog so Print
// returns.
void TestPrint::platformPrintDialogOffersRangeAndCollate()
{
    kivui::PrintManager manager;
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("page"));
    bool sawDialog = false;
    bool rangeOffered = false;
    bool collateOffered = false;
    QWidget* parent = nullptr;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        // If the active modal widget is not a QPrintDialog, the lambda does nothing and sawDialog
        // stays false, which the checks below report.
        if (!dialog)
            return;
        sawDialog = true;
        rangeOffered = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        collateOffered = dialog->testOption(QAbstractPrintDialog::PrintCollateCopies);
        parent = dialog->parentWidget();
        dialog->reject();
    });
    manager.Print(&edit);
    QVERIFY(sawDialog);
    QVERIFY(rangeOffered);
    QVERIFY(collateOffered);
    QCOMPARE(parent, &edit);
}

// Uses the same timer approach on the preview dialog. pages keeps -1 when no preview dialog or
// preview widget was found, so the comparison with 1 fails.
void TestPrint::previewPaintsTheDocument()
{
    kivui::PrintManager manager;
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("first page"));
    int pages = -1;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>())
            pages = preview->pageCount();
        dialog->reject();
    });
    manager.PrintPreview(&edit);
    QCOMPARE(pages, 1);
}

void TestPrint::printToFileKeepsOldFileOnFailure_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("disk full") << "full";
    QTest::newRow("fsync fails") << "fsync";
}

// A print that cannot reach the file leaves the old one byte for byte and
// says so, to the caller and in the toolkit's notice.
void TestPrint::printToFileKeepsOldFileOnFailure()
{
    // The fault names, "full" and "fsync", are passed as they stand to DiskFault, which makes the
    // writing or the syncing of the file fail.
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("capture.pdf"));
    QByteArray old = "%PDF-1.4 the capture printed last week\n";
    // The old content is padded with 'x' to a fixed size, so any partial overwrite or truncation
    // shows as a mismatch in the byte comparison.
    old += QByteArray(11818 - old.size(), 'x');
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    PdfAnswer answer(pdf);
    // Waiting for any earlier notice to close makes sure that the notice text read later comes
    // from this test's print.
    QVERIFY(TestSupport::waitUntilNoticeCloses());

    kivui::PrintManager manager;
    QTextEdit edit;
    // The long run of w's is what pdftotext finds as "www" in the file printed once the fault is
    // gone.
    edit.setPlainText(QString(4000, QLatin1Char('w')));
    bool printed = true;
    {
        // The fault lives only in this scope, so the second print below runs without it.
        // ignoreMessage makes the expected warning required: if no warning matches, the test
        // fails.
        const SystemCallFaults::DiskFault disk(fault, dir.path(), 4096);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot print"));
        printed = manager.Print(&edit);
    }
    QVERIFY(!printed);
    QCOMPARE(readFile(pdf), old);
    // Hidden files are listed too, so a scratch file left beside capture.pdf would show here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("capture.pdf") });
    QCOMPARE(TestSupport::noticeText(), QStringLiteral("The file could not be saved."));

    // With room again the same printer writes the whole document.
    QVERIFY(manager.Print(&edit));
    QVERIFY(readFile(pdf).startsWith("%PDF"));
    QVERIFY(pdfText(pdf).contains(QLatin1String("www")));
}

// A FIFO (or a device) chosen as the file is refused before anything is
// written into it: writing would block until some reader came.
void TestPrint::printToFileLeavesSpecialFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("capture.pdf"));
    QVERIFY(FileFaults::makeFifo(fifo));
    // A reader that never blocks, so that a write into the FIFO shows
    // instead of hanging the test.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    PdfAnswer answer(fifo);
    QVERIFY(TestSupport::waitUntilNoticeCloses());

    kivui::PrintManager manager;
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("page"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a regular file"));
    QVERIFY(!manager.Print(&edit));
    char byte = 0;
    // A return of 0 means no byte is waiting in the FIFO, so nothing the print produced was
    // written into it.
    const ssize_t read = ::read(reader, &byte, 1);
    ::close(reader);
    QCOMPARE(read, ssize_t(0));
    // The path is still not a regular file, so the FIFO was neither replaced nor renamed over.
    QVERIFY(!QFileInfo(fifo).isFile());
    QCOMPARE(TestSupport::noticeText(), QStringLiteral("The file could not be saved."));
}

// A failed print is the page the shared notice shows, also when a message
// of a moment earlier is still up.
void TestPrint::printToFileShowsFailureOverEarlierNotice()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("capture.pdf"));
    QVERIFY(FileFaults::makeFifo(fifo));
    PdfAnswer answer(fifo);
    QVERIFY(TestSupport::waitUntilNoticeCloses());
    // The hide interval is raised so that the earlier "Printed." notice is still up when the print
    // fails, and the failure must replace it.
    const int hideInterval = kivui::InformationDlg::HideInterval();
    kivui::InformationDlg::SetHideInterval(5000);
    kivui::PrintManager manager;
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("page"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    kivui::InformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("Printed."), &edit);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a regular file"));
    const bool printed = manager.Print(&edit);
    const QString shown = TestSupport::noticeText();
    // The interval is restored and the notice hidden before the checks, because a failing QVERIFY
    // returns at once and would otherwise leave the longer interval for later tests.
    kivui::InformationDlg::SetHideInterval(hideInterval);
    kivui::InformationDlg::HideInformation();
    QVERIFY(!printed);
    QCOMPARE(shown, QStringLiteral("The file could not be saved."));
}

void TestPrint::printToFileNeedsNoTemporaryFolder_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("temporary folder full") << "full";
    QTest::newRow("temporary folder read-only") << "read-only";
}

// The system's temporary folder full or read-only: printing into a folder
// with room writes the file all the same, and leaves nothing beside it.
void TestPrint::printToFileNeedsNoTemporaryFolder()
{
    QFETCH(QString, fault);
    QTemporaryDir target;
    QTemporaryDir temporary;
    QVERIFY(target.isValid() && temporary.isValid());
    const QString pdf = target.filePath(QStringLiteral("capture.pdf"));
    PdfAnswer answer(pdf);
    kivui::PrintManager manager;
    QTextEdit edit;
    edit.setPlainText(QString(4000, QLatin1Char('w')));

    // TMPDIR is pointed at a folder of the test's own. Whether it was set, and its old value, are
    // saved so the guard can restore it exactly.
    const bool hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    // The guard runs even when a check returns early. It restores the environment and gives the
    // folder back mode 0700.
    const auto restore = qScopeGuard([&] {
        if (hadTemporary)
            qputenv("TMPDIR", oldTemporary);
        else
            qunsetenv("TMPDIR");
        FileFaults::setMode(temporary.path(), 0700);
    });
    // Confirms that Qt now takes this folder as the temporary path, so the fault below really hits
    // the folder Qt would use.
    QCOMPARE(QDir::tempPath(), temporary.path());
    bool printed = false;
    if (fault == QLatin1String("full")) {
        // Every write under the temporary folder fails with ENOSPC while this object lives.
        const SystemCallFaults::FailingCall full(SystemCallFaults::Call::Write, temporary.path(), ENOSPC);
        printed = manager.Print(&edit);
    } else {
        // The temporary folder becomes read-only while the target is opened to all. The print then
        // runs while a FileFaults::OrdinaryUser is in scope.
        QVERIFY(FileFaults::setMode(temporary.path(), 0555));
        QVERIFY(FileFaults::setMode(target.path(), 0777));
        const FileFaults::OrdinaryUser user;
        printed = manager.Print(&edit);
    }
    QVERIFY(printed);
    QVERIFY(pdfText(pdf).contains(QLatin1String("www")));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("capture.pdf") });
    // The temporary folder must be empty afterwards, so no scratch file was created there and left
    // behind.
    QVERIFY(QDir(temporary.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Qt makes its scratch files unnamed and names them when asked; where the
// folder refuses (no linkat), the printer must not get the empty name, which
// means "the default printer" to it. The print fails with its reason, the
// old file stays, and the printer, still pointed at the file, prints the
// next time the folder allows.
void TestPrint::printToFileNeverReachesAPrinter()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("capture.pdf"));
    const QByteArray old = "%PDF-1.4 the capture printed last week\n";
    QVERIFY(TestSupport::writeFile(pdf, old));
    PdfAnswer answer(pdf);
    QVERIFY(TestSupport::waitUntilNoticeCloses());
    kivui::PrintManager manager;
    QTextEdit edit;
    edit.setPlainText(QString(4000, QLatin1Char('w')));

    bool printed = true;
    QStringList messages;
    bool refused = false;
    {
        // Link calls in the folder fail with EPERM while this object lives. MessageLog collects
        // every Qt message in this scope, and failed() tells whether a link call was actually
        // refused.
        const SystemCallFaults::FailingCall noName(SystemCallFaults::Call::Link, dir.path(), EPERM);
        const TestSupport::MessageLog log;
        printed = manager.Print(&edit);
        messages = log.all();
        refused = noName.failed();
    }
    // Qt names its scratch files late only where the file system takes
    // unnamed files (O_TMPFILE), as the ext4 and tmpfs of our machines do.
    QVERIFY2(refused, "the scratch file was named without linkat");
    QVERIFY(!printed);
    // Qt's printer was never asked to print without a file; the toolkit
    // says why nothing was printed.
    const QStringList printing = messages.filter(QRegularExpression(QStringLiteral("QPrinter|QPainter")));
    QVERIFY2(printing.isEmpty(), qPrintable(printing.join(QLatin1Char('\n'))));
    // Exactly one message carries the toolkit's category, and it must name the target path and the
    // reason in this wording.
    const QStringList said = messages.filter(QStringLiteral("lumora.pictures"));
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(QLatin1String("warning: lumora.pictures: cannot print to ") + pdf
                 + QLatin1String(" - the folder gives the scratch file no name")),
        qPrintable(said.first()));
    QCOMPARE(readFile(pdf), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("capture.pdf") });
    QCOMPARE(TestSupport::noticeText(), QStringLiteral("The file could not be saved."));
    // The printer recorded at the first call keeps its file name and PDF format after the failure,
    // which is why the next Print writes to the same file.
    QPrinter* printer = answer.printers.value(0);
    QVERIFY(printer);
    QCOMPARE(printer->outputFileName(), pdf);
    QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);

    // Without the fault, the same manager prints the long text, and only capture.pdf is left in
    // the folder.
    QVERIFY(manager.Print(&edit));
    QVERIFY(pdfText(pdf).contains(QLatin1String("www")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("capture.pdf") });
}

void TestPrint::pictureReadAtShownSize_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("decoded");
    // decoded is the size of the image the document holds after building, showing and printing. An
    // invalid QSize means at most a 1 x 1 image may be held.
    QTest::newRow("picture of 1600 x 1200") << QStringLiteral("picture") << QSize(500, 360);
    QTest::newRow("999999 x 100") << QStringLiteral("wide") << QSize(500, 100);
    QTest::newRow("400 megapixels in a small file") << QStringLiteral("huge") << QSize();
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QSize();
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero") << QSize();
}

void TestPrint::pictureReadAtShownSize()
{
    QFETCH(QString, kind);
    QFETCH(QSize, decoded);
    const QColor colour = kPictureColour;
    QTemporaryDir dir;
    const QString path = dir.filePath(kind + QStringLiteral(".png"));
    // Set only for the fifo kind, so that the releaser lives until the end of the test.
    std::unique_ptr<TestSupport::FifoReleaser> fifo;
    if (kind == QLatin1String("picture")) {
        QImage picture(1600, 1200, QImage::Format_RGB32);
        picture.fill(colour);
        QVERIFY(picture.save(path));
    } else if (kind == QLatin1String("fifo")) {
        // Freed after 3 s: a reader that waits for it is seen to wait.
        fifo = std::make_unique<TestSupport::FifoReleaser>(path, 3000);
        QVERIFY(fifo->isMade());
    } else if (kind == QLatin1String("zero")) {
        // A symbolic link to /dev/zero, so the path reads as an endless stream of zero bytes.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        const bool wide = kind == QLatin1String("wide");
        // writeBlackPng writes either 999999 x 100 in RGB or 20000 x 20000 in grey. The row name
        // calls the second one small on disk.
        QVERIFY(TestSupport::writeBlackPng(path, wide ? QSize(999999, 100) : QSize(20000, 20000),
            wide ? TestSupport::PngColour::Rgb : TestSupport::PngColour::Grey));
    }

    kivui::PrintCaptureDialog dialog;
    dialog.setPixmapPath(path);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTextEdit* edit = textEdit(&dialog);
    QImage shot;
    // Building, showing and printing the document read the picture at most once, at its size.
    const qint64 growth = TestSupport::peakMemoryGrowthKb([&] {
        dialog.setTitleBackgroundColor(Qt::lightGray);
        shot = edit->viewport()->grab().toImage();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("capture.pdf")));
        edit->document()->print(&printer);
    });
    QVERIFY2(growth >= 0 && growth < 64 * 1024, qPrintable(QString::number(growth)));
    // For the fifo kind, releasedReader() must be false: nothing was still blocked reading the
    // FIFO when the releaser freed it.
    QVERIFY(!fifo || !fifo->releasedReader());
    QVERIFY(readFile(dir.filePath(QStringLiteral("capture.pdf"))).startsWith("%PDF"));

    // The document's image resource is looked up under the path as a URL, which is the same key as
    // the image name in the table.
    const QImage image = qvariant_cast<QImage>(edit->document()->resource(QTextDocument::ImageResource, QUrl(path)));
    if (decoded.isValid())
        QCOMPARE(image.size(), decoded);
    else
        QVERIFY(image.width() <= 1 && image.height() <= 1);
    // Only the real picture shows its colour in the grabbed viewport; for every other kind, no
    // pixel of that colour may appear.
    QCOMPARE(pixelsOf(shot, colour) > 0, kind == QLatin1String("picture"));
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
