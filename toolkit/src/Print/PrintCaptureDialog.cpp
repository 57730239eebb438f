#include "Print/PrintCaptureDialog.h"

#include "ui_PrintCaptureDialog.h"

#include "PictureList/PictureFile.h"
#include "Print/PrintManager.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace kivui {

namespace {

// The only cell the user may type into.
const int DescriptionRow = 3;
const int ValueColumn = 1;

QTextTableFormat captureTableFormat()
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setAlignment(Qt::AlignHCenter);
    format.setColumnWidthConstraints(
        { QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::VariableLength, 0) });
    return format;
}

// The size the picture is shown and printed at.
const QSize PictureSize(500, 360);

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
    setFixedSize(650, 580);
    setConfirmButtonText(tr("Print"));
    // Printing leaves the dialog open.
    setConfirmButtonBehavior(false);
    connect(this, &BaseDialog::signalConfirmButtonClicked, this, &PrintCaptureDialog::onPreview);

    connect(ui->m_pTextEdit, &QTextEdit::cursorPositionChanged, this, &PrintCaptureDialog::onUpdateTextEdit);
    connect(ui->m_pTextEdit, &QTextEdit::selectionChanged, this, &PrintCaptureDialog::onUpdateTextEdit);
}

PrintCaptureDialog::~PrintCaptureDialog() = default;

void PrintCaptureDialog::setName(const QString& name)
{
    m_strName = name;
}

void PrintCaptureDialog::setTime(const QString& time)
{
    m_strTime = time;
}

void PrintCaptureDialog::setPixmapPath(const QString& path)
{
    m_strPixmapPath = path;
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

    QTextTable* table = cursor.insertTable(5, 2, captureTableFormat());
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
    const QString labels[]
        = { tr("Capture Time"), tr("Camera Name"), tr("Description Information"), tr("Image Preview") };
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
