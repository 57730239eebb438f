#include "StovixDialogs/UpdateDialog.h"

#include "Data/WholeFile_p.h"
#include "Engine/ReferenceFiles.h"
#include "Engine/SceneCatalogue.h"
#include "Engine/SceneTableTransfer.h"
#include "Services/DesktopServices.h"
#include "Services/LanaguageManager.h"
#include "ui_UpdateDialog.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPixmap>

#include <algorithm>

namespace {

// The template's first line, written in the user's language.
const char TemplateHeader[]
    = QT_TRANSLATE_NOOP("UpdateDialog", "Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n");

// The dialog's own size; a long result makes it taller.
constexpr QSize DialogSize(400, 300);

const QString OkIcon = QStringLiteral(":/CommonSkin/Stovix/Images/Stovix/DeviceInfo/icon_state_ok.png");
const QString ErrorIcon = QStringLiteral(":/CommonSkin/Stovix/Images/Stovix/DeviceInfo/icon_state_error.png");

} // namespace

UpdateDialog::UpdateDialog(QWidget* parent)
    // Title: close button only; bottom bar: Confirm only.
    : kivui::BaseDialog(false, false, false, false, true, true, false, parent)
    , m_ui(std::make_unique<Ui::UpdateDialog>())
    , m_borderWidget(new QWidget)
{
    setTitle(tr("Update Data"));
    m_borderWidget->setObjectName(QStringLiteral("UpdateDialog_m_borderWidget"));
    m_ui->setupUi(m_borderWidget);
    setCenterWidget(m_borderWidget);
    SetFixedSize(DialogSize);

    connect(m_ui->m_btnExport, &QPushButton::clicked, this, &UpdateDialog::onExportTemplate);
    connect(m_ui->m_btnImport, &QPushButton::clicked, this, &UpdateDialog::onImportScene);

    setMethodResultDisplay(NoMethod, true);
    m_ui->m_labelTip->hide();
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::setMethodResultDisplay(Methods method, bool ok)
{
    switch (method) {
    case ExportMethod:
    case ImportMethod:
        m_ui->m_tipText->show();
        m_ui->m_tipIcon->show();
        m_ui->m_tipIcon->setPixmap(QPixmap::fromImage(QImage(ok ? OkIcon : ErrorIcon)));
        if (method == ExportMethod)
            setResultText(ok ? tr("Export Success.") : tr("Export Failure."));
        else
            setResultText(ok ? tr("Import Success.") : tr("Import Failure."));
        break;
    default:
        setResultText(QString());
        m_ui->m_tipIcon->setPixmap(QPixmap());
        break;
    }
}

QString UpdateDialog::templateText()
{
    return tr(TemplateHeader) + tr("Hospital,H.265,720P,1204,D:\\secne\\hospital1.png\n")
        + tr("Hospital,H.264,1080P,2048,D:\\secne\\hospital2.png\n") + QLatin1Char('\n');
}

void UpdateDialog::onExportTemplate()
{
    const QString path = kiv::DesktopServices::getSaveFileName(
        this, tr("Save File"), KIV_SVX::DataFilePath(QStringLiteral("Template.csv")), QStringLiteral("*.csv"));
    if (path.isEmpty()) {
        setMethodResultDisplay(NoMethod, true);
        return;
    }
    QString systemError;
    const bool written = kiv::SceneTableTransfer::writeTemplate(path, templateText(), &systemError);
    setMethodResultDisplay(ExportMethod, written);
    if (written)
        return;
    // Why, where it is known: the system's words, or a name that is no file.
    // A name longer than the result is wide would be cut at its edge, as
    // one word: its middle gives way.
    const QString name = m_ui->m_tipText->fontMetrics().elidedText(
        QFileInfo(path).fileName(), Qt::ElideMiddle, std::max(0, resultRoom() - 1));
    const QString why
        = !kivui::WholeFile::isReplaceable(path) ? tr("%1 is not an ordinary file.").arg(name) : systemError;
    if (!why.isEmpty())
        setResultText(m_ui->m_tipText->text() + QLatin1Char('\n') + why);
}

void UpdateDialog::onImportScene()
{
    const QString path
        = kiv::DesktopServices::getOpenFileName(this, tr("Open File"), QString(), QStringLiteral("*.csv"));
    if (path.isEmpty()) {
        setMethodResultDisplay(NoMethod, true);
        return;
    }
    // Copying and syncing the pictures of a large table takes a moment.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const kiv::SceneTableTransfer::ImportResult result
        = kiv::SceneTableTransfer::importTable(path, KIV_SVX::DataFilePath(QStringLiteral("Scene.csv")),
            KIV_SVX::DataFilePath(QStringLiteral("ScenePicture")), acceptedHeaders());
    QGuiApplication::restoreOverrideCursor();
    if (result.ok)
        showImportSuccess(result);
    else
        showImportFailure(result);
}

void UpdateDialog::showImportSuccess(const kiv::SceneTableTransfer::ImportResult& result)
{
    setMethodResultDisplay(ImportMethod, true);
    // What the import did and what it left out, counted as the scene queries
    // count: the program offers what the message says. They read the new
    // table at once: nothing waits for a restart.
    // One line for the scenes, also when the table names more than the
    // program offers, so that the result keeps to the dialog's few lines.
    QStringList lines { result.scenesLeftOut > 0
            ? tr("Import Success: the first %n of %1 scenes imported.", nullptr, result.scenes)
                  .arg(result.scenes + result.scenesLeftOut)
            : tr("Import Success: %n scene(s) imported.", nullptr, result.scenes) };
    if (!result.copiedPictures.isEmpty())
        lines << tr("%n picture(s) copied.", nullptr, result.copiedPictures.size());
    const int skipped = result.skippedPictureCount();
    if (skipped > 0)
        lines << tr("%n picture(s) could not be copied.", nullptr, skipped);
    if (!result.passedOver.isEmpty())
        lines << passedOverText(result.passedOver);
    setResultText(lines.join(QLatin1Char('\n')));
}

QString UpdateDialog::passedOverText(const QVector<KIV_SVX::PassedOver>& rows)
{
    const KIV_SVX::PassedOver& first = rows.first();
    QString why;
    switch (first.problem) {
    case KIV_SVX::RowProblem::NotText:
        why = tr("not UTF-8 text");
        break;
    case KIV_SVX::RowProblem::BadQuotes:
        why = tr("misplaced quote");
        break;
    case KIV_SVX::RowProblem::FieldCount:
        why = tr("fewer than five fields");
        break;
    default:
        why = tr("no valid bitrate");
        break;
    }
    return tr("%n row(s) skipped: line %1, %2.", nullptr, rows.size()).arg(first.line).arg(why);
}

void UpdateDialog::setResultText(const QString& text)
{
    m_ui->m_tipText->setText(text);
    fitResultWidth();
    // The centre is fixed in size and passes no layout request on: its
    // layout takes the new text in now, and the frame is asked to fit it
    // again, taller downwards where the result needs it.
    m_borderWidget->layout()->activate();
    SetFixedSize(DialogSize);
}

void UpdateDialog::fitResultWidth()
{
    // A word-wrapped label asks for a narrow column of its own; the result
    // line takes the dialog's width beside its icon, and no more than its text.
    QLabel* label = m_ui->m_tipText;
    const int room = resultRoom();
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    // One pixel more than the advance: a glyph may reach past its advance.
    label->setFixedWidth(std::max(0, std::min(widest + 1, room)));
}

int UpdateDialog::resultRoom() const
{
    const QMargins margins = m_ui->verticalLayout_3->contentsMargins();
    return m_borderWidget->width() - margins.left() - margins.right() - m_ui->m_tipIcon->maximumWidth()
        - m_ui->horizontalLayout_2->spacing();
}

QStringList UpdateDialog::acceptedHeaders()
{
    // A template travels between colleagues: its header may be in any of the
    // program's languages, whichever this one runs in. The source text, the
    // English header, is the shipped table's.
    QStringList headers = kiv::LanaguageManager::translationsOf(
        "UpdateDialog", TemplateHeader, KIV_SVX::DataFilePath(QStringLiteral("translations")));
    const QString current = tr(TemplateHeader);
    if (!headers.contains(current))
        headers.append(current);
    return headers;
}

void UpdateDialog::showImportFailure(const kiv::SceneTableTransfer::ImportResult& result)
{
    showImportFailure(result.failure);
    // Why no row of the table serves, told by its first row.
    if (result.failure == kiv::SceneTableTransfer::NoValidRow && !result.passedOver.isEmpty())
        setResultText(m_ui->m_tipText->text() + QLatin1Char('\n') + passedOverText(result.passedOver));
}

void UpdateDialog::showImportFailure(int failure)
{
    setMethodResultDisplay(ImportMethod, false);
    switch (failure) {
    case kiv::SceneTableTransfer::Unreadable:
        setResultText(tr("Import Failure: file not readable."));
        break;
    case kiv::SceneTableTransfer::NotAFile:
        setResultText(tr("Import Failure: not a regular file."));
        break;
    case kiv::SceneTableTransfer::Empty:
        setResultText(tr("Import Failure: the file is empty."));
        break;
    case kiv::SceneTableTransfer::TooLarge:
        setResultText(tr("Import Failure: the file is too large; a scene table may hold at most %1 MB.")
                          .arg(kiv::SceneTableTransfer::MaxTableSize / (1024 * 1024)));
        break;
    case kiv::SceneTableTransfer::NotATable: {
        // The header has no blank to wrap at: a zero-width space after each
        // comma lets it wrap at the dialog's width.
        const QString header = tr(TemplateHeader).trimmed().replace(QLatin1Char(','), QStringLiteral(",\u200B"));
        setResultText(tr("Import Failure: the first line must be:\n%1").arg(header));
        break;
    }
    case kiv::SceneTableTransfer::NoValidRow:
        setResultText(tr("Import Failure: no valid scene row."));
        break;
    case kiv::SceneTableTransfer::NotReplaced:
        setResultText(
            tr("Import Failure: the scene table in the program folder could not be replaced; the old one stays."));
        break;
    default:
        break;
    }
}
