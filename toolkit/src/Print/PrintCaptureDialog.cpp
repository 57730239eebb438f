#include "Print/PrintCaptureDialog.h"

#include "ui_PrintCaptureDialog.h"

#include "PictureList/PictureFile_p.h"
#include "Print/PrintManager.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QUrl>

#include <cmath>

namespace kivui {

namespace {

// The only cell the user may type into.
const int DescriptionRow = 3;
const int ValueColumn = 1;

const QSize DialogSize(650, 580);
const QSize PictureSize(500, 360);
const int LabelColumnWidth = 100;
const int CellPadding = 3;
const int TableBorder = 1;

QTextTableFormat captureTableFormat(qreal labelColumnWidth)
{
    QTextTableFormat format;
    format.setBorder(TableBorder);
    format.setCellPadding(CellPadding);
    format.setCellSpacing(0);
    format.setAlignment(Qt::AlignHCenter);
    format.setColumnWidthConstraints(
        { QTextLength(QTextLength::FixedLength, labelColumnWidth), QTextLength(QTextLength::VariableLength, 0) });
    return format;
}

// The label column's 100 pixels break "Description" in our fonts: the column
// grows to hold the labels' longest word, so they wrap between words only.
qreal labelColumnWidth(const QFont& font, const QStringList& labels)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& label : labels) {
        for (const QString& word : label.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = qMax(widest, metrics.horizontalAdvance(word));
    }
    return qMax(qreal(LabelColumnWidth), std::ceil(widest) + 2 * (CellPadding + TableBorder));
}

// The name under which the document looks the picture up, as Qt's text
// layout makes it from the image's name.
QUrl pictureUrl(const QString& name)
{
    return QUrl(name.startsWith(QLatin1String(":/")) ? QLatin1String("qrc") + name : name);
}

// The picture goes into the document as a resource, read through the one
// picture reader; otherwise the document would read the file itself, whole,
// whatever it is. A picture that cannot be shown leaves the cell empty.
void addPicture(QTextDocument* document, const QString& path)
{
    QImage picture = PictureFile::Read(path, PictureSize);
    if (picture.isNull()) {
        picture = QImage(1, 1, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
    }
    document->addResource(QTextDocument::ImageResource, pictureUrl(path), picture);
}

} // namespace

PrintCaptureDialog::PrintCaptureDialog(QWidget* parent)
    : BaseDialog(parent)
    , ui(new Ui::PrintClassUi)
    , m_colorBackgroundTitle(217, 217, 217)
    , m_colorBackgroundName(242, 242, 242)
{
    ui->setupUi(getSetupUiWidget());

    setTitle(tr("Print Capture"));
    setCloseButtonVisible(true);
    SetFixedSize(DialogSize);
    setConfirmButtonText(tr("Print"));
    // Printing leaves the dialog open.
    setConfirmButtonBehavior(false);
    connect(this, &BaseDialog::signalConfirmButtonClicked, this, &PrintCaptureDialog::onPreview);

    connect(ui->m_pTextEdit, &QTextEdit::cursorPositionChanged, this, &PrintCaptureDialog::onUpdateTextEdit);
    connect(ui->m_pTextEdit, &QTextEdit::selectionChanged, this, &PrintCaptureDialog::onUpdateTextEdit);
    // The page shows from the start, whether or not a colour is ever set.
    loadPrint();
}

PrintCaptureDialog::~PrintCaptureDialog() = default;

void PrintCaptureDialog::setName(const QString& name)
{
    m_strName = name;
    showValues();
}

void PrintCaptureDialog::setTime(const QString& time)
{
    m_strTime = time;
    showValues();
}

void PrintCaptureDialog::setPixmapPath(const QString& path)
{
    m_strPixmapPath = path;
    showValues();
}

QTextTableCell PrintCaptureDialog::descriptionCell() const
{
    const QList<QTextFrame*> frames = ui->m_pTextEdit->document()->rootFrame()->childFrames();
    auto* table = qobject_cast<QTextTable*>(frames.value(0));
    return table ? table->cellAt(DescriptionRow, ValueColumn) : QTextTableCell();
}

void PrintCaptureDialog::showValues()
{
    // A value reaches the page at once; what the user typed into the
    // description stays.
    QTextDocumentFragment description;
    const QTextTableCell typed = descriptionCell();
    if (typed.isValid()) {
        QTextCursor cursor = typed.firstCursorPosition();
        cursor.setPosition(typed.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        description = cursor.selection();
    }
    loadPrint();
    if (!description.isEmpty())
        descriptionCell().firstCursorPosition().insertFragment(description);
}

void PrintCaptureDialog::setTitleBackgroundColor(const QColor& color)
{
    m_colorBackgroundTitle = color;
    loadPrint();
}

void PrintCaptureDialog::setNameBackgroundColor(const QColor& color)
{
    m_colorBackgroundName = color;
    loadPrint();
}

void PrintCaptureDialog::loadPrint()
{
    QTextEdit* edit = ui->m_pTextEdit;
    edit->clear();
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::Start);

    const QStringList labels
        = { tr("Capture Time"), tr("Camera Name"), tr("Description Information"), tr("Image Preview") };
    const qreal labelWidth = labelColumnWidth(edit->document()->defaultFont(), labels);
    QTextTable* table = cursor.insertTable(5, 2, captureTableFormat(labelWidth));
    edit->document()->setUndoRedoEnabled(true);
    table->mergeCells(0, 0, 1, 2);

    QTextCharFormat format;
    format.setBackground(QBrush(m_colorBackgroundTitle));
    format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    QTextTableCell titleCell = table->cellAt(0, 0);
    titleCell.setFormat(format);
    cursor = titleCell.firstCursorPosition();
    cursor.insertText(m_strName + QLatin1Char(' ') + tr("Capture"), format);

    format.setBackground(QBrush(m_colorBackgroundName));
    for (int row = 1; row <= 4; ++row) {
        QTextTableCell labelCell = table->cellAt(row, 0);
        labelCell.setFormat(format);
        cursor = labelCell.firstCursorPosition();
        cursor.insertText(labels[row - 1], format);

        cursor = table->cellAt(row, ValueColumn).firstCursorPosition();
        if (row == 1) {
            cursor.insertText(m_strTime);
        } else if (row == 2) {
            cursor.insertText(m_strName);
        } else if (row == 4) {
            addPicture(edit->document(), m_strPixmapPath);
            QTextImageFormat image;
            image.setName(m_strPixmapPath);
            image.setWidth(PictureSize.width());
            image.setHeight(PictureSize.height());
            image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            cursor.insertImage(image);
        }
    }
    // The whole table, picture included, shows beside the scroll bar: the
    // text edit, and with it the dialog, grows to the table's width. The
    // label column's fixed width holds its padding; the picture's cell adds
    // its own to the picture, and three borders run between and around the
    // cells; a pixel more for the rounding of the table's place.
    QTextDocument* document = edit->document();
    const qreal pageWidth
        = labelWidth + PictureSize.width() + 2 * CellPadding + 3 * TableBorder + 2 * document->documentMargin() + 1;
    const int scrollBar = edit->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, edit->verticalScrollBar());
    edit->setMinimumWidth(int(std::ceil(pageWidth)) + scrollBar + 2 * edit->frameWidth());
    SetFixedSize(DialogSize);
    // The edit's own cursor went along with every insert to the end of the
    // document: it opens at the title row instead.
    edit->moveCursor(QTextCursor::Start);
}

void PrintCaptureDialog::onUpdateTextEdit()
{
    QTextEdit* edit = ui->m_pTextEdit;
    edit->setReadOnly(true);

    const QTextCursor cursor = edit->textCursor();
    int firstRow = 0;
    int rowCount = 0;
    int firstColumn = 0;
    int columnCount = 0;
    cursor.selectedTableCells(&firstRow, &rowCount, &firstColumn, &columnCount);
    if (rowCount > 1 || columnCount > 1)
        return;

    QTextTable* table = cursor.currentTable();
    if (!table)
        return;
    const QTextTableCell cell = table->cellAt(cursor);
    if (cell.row() == DescriptionRow && cell.column() == ValueColumn)
        edit->setReadOnly(false);
}

void PrintCaptureDialog::onPreview()
{
    // One manager for every dialog; it goes with the dialog that made it.
    static QPointer<PrintManager> manager;
    if (!manager)
        manager = new PrintManager(this);
    manager->Print(ui->m_pTextEdit);
}

} // namespace kivui
