#include "StovixDialogs/UpdateDialog.h"

#include "Engine/ReferenceFiles.h"
#include "Engine/SceneTableTransfer.h"
#include "Services/DesktopServices.h"
#include "ui_UpdateDialog.h"

#include <QImage>
#include <QPixmap>

namespace {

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
    SetFixedSize(400, 300);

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
            m_ui->m_tipText->setText(ok ? tr("Export Success.") : tr("Export Failure."));
        else
            m_ui->m_tipText->setText(ok ? tr("Import Success, Restart Software to Work.") : tr("Import Failure."));
        break;
    default:
        m_ui->m_tipText->setText(QString());
        m_ui->m_tipIcon->setPixmap(QPixmap());
        break;
    }
}

QString UpdateDialog::templateText()
{
    return tr("Scene,Encoding,Resolution,Recommended Bitrate(kbps),Picture Path\n")
        + tr("Hospital,H.265,720P,1204,D:\\secne\\hospital1.png\n")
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
    setMethodResultDisplay(ExportMethod, kiv::SceneTableTransfer::writeTemplate(path, templateText()));
}

void UpdateDialog::onImportScene()
{
    const QString path
        = kiv::DesktopServices::getOpenFileName(this, tr("Open File"), QString(), QStringLiteral("*.csv"));
    if (path.isEmpty()) {
        setMethodResultDisplay(NoMethod, true);
        return;
    }
    // The template's header in the language it was exported in, or the
    // shipped table's.
    const QStringList headers { templateText().section(QLatin1Char('\n'), 0, 0), kiv::SceneTableTransfer::TableHeader };
    const kiv::SceneTableTransfer::ImportResult result
        = kiv::SceneTableTransfer::importTable(path, KIV_SVX::DataFilePath(QStringLiteral("Scene.csv")),
            KIV_SVX::DataFilePath(QStringLiteral("ScenePicture")), headers);
    if (result.ok)
        setMethodResultDisplay(ImportMethod, true);
    else
        showImportFailure(result.failure);
}

void UpdateDialog::showImportFailure(int failure)
{
    setMethodResultDisplay(ImportMethod, false);
    switch (failure) {
    case kiv::SceneTableTransfer::Unreadable:
        m_ui->m_tipText->setText(tr("Import Failure: file not readable."));
        break;
    case kiv::SceneTableTransfer::NotATable:
        m_ui->m_tipText->setText(tr("Import Failure: not a scene table."));
        break;
    case kiv::SceneTableTransfer::NoValidRow:
        m_ui->m_tipText->setText(tr("Import Failure: no valid scene row."));
        break;
    default:
        break;
    }
}
