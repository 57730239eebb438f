#include "PictureList/SnapShotDialog.h"

#include "ComboBox/PathComboBox.h"
#include "Core/FitSize.h"
#include "Core/LumoraLogging.h"
#include "Data/FileDragFilter.h"
#include "ui_SnapShotDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLayout>

namespace kivui {

SnapShotDialog::SnapShotDialog(QWidget* parent)
    : BaseDialog(parent)
    , m_pUi(std::make_unique<Ui::SnapshotDialogUi>())
{
    resize(800, 600);
    setTitle(tr("Snapshot"));
    setCloseButtonVisible(true);
    // A frameless dialog becomes a frameless tool window.
    setWindowFlags(windowFlags() | Qt::Tool);
    m_pUi->setupUi(getSetupUiWidget());

    PathComboBox* pathBox = m_pUi->m_pPathComboBox;
    pathBox->SetFileMode(QFileDialog::ExistingFile);
    pathBox->SetTitle(tr("Select File"));
    pathBox->SetFilter(tr("Image Files(*.png *.jpg *jpeg *.bmp)"));
    // The form's 20 pixels cut a 12-point path's descenders: the box grows.
    FitFixedSize(pathBox, -1, pathBox->maximumHeight());
    // The box takes the row: beside an equally expanding spacer it kept its
    // 280 pixels, where a path set after the dialog is shown reads only by
    // its end.
    m_pUi->gridLayout->setColumnStretch(0, 1);
    // The preview is built after the event that changed the path, for the
    // path the box held at that moment.
    connect(pathBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, pathBox](int index) {
        const QString path = pathBox->itemText(index);
        QMetaObject::invokeMethod(
            this, [this, path] { OnComboBoxChanged(path); }, Qt::QueuedConnection);
    });

    auto* dragFilter = new FileDragFilter(this);
    m_pUi->m_pImageLabel->installEventFilter(dragFilter);
    connect(dragFilter, &FileDragFilter::SignalDragFileList, this, &SnapShotDialog::OnDragFile);
}

SnapShotDialog::~SnapShotDialog() = default;

void SnapShotDialog::SetSnapFile(const QString& path)
{
    showOnlyPath(path);
}

void SnapShotDialog::showOnlyPath(const QString& path)
{
    PathComboBox* pathBox = m_pUi->m_pPathComboBox;
    pathBox->clear();
    pathBox->addItem(QIcon(), path, QVariant());
    pathBox->setCurrentIndex(0);
}

void SnapShotDialog::OnDragFile(QStringList strFileList)
{
    for (const QString& file : qAsConst(strFileList))
        showOnlyPath(file);
}

QSize SnapShotDialog::PreviewSize(const QSize& image, const QSize& area)
{
    return image.boundedTo(area);
}

QImage SnapShotDialog::ReadPicture(const QString& path, const QSize& area)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxFileBytes) {
        qCDebug(lcPictures) << "not a picture file within the size limit:" << path;
        return QImage();
    }
    QImageReader reader(path);
    const QSize full = reader.size();
    if (!reader.canRead() || !full.isValid() || qint64(full.width()) * full.height() > MaxPixels) {
        qCDebug(lcPictures) << "not a readable picture within the size limit:" << path;
        return QImage();
    }
    const QSize target = PreviewSize(full, area);
    if (target.isEmpty())
        return QImage();
    if (target != full)
        reader.setScaledSize(target);
    QImage image = reader.read();
    // Readers that cannot decode at a size are scaled afterwards.
    if (!image.isNull() && image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

void SnapShotDialog::OnComboBoxChanged(QString path)
{
    QLabel* label = m_pUi->m_pImageLabel;
    if (path.isEmpty()) {
        label->clear();
        return;
    }
    // The label gets its final size before the picture is fitted into it.
    if (layout())
        layout()->activate();
    if (QLayout* form = getSetupUiWidget()->layout())
        form->activate();
    const QImage image = ReadPicture(path, label->size());
    if (image.isNull()) {
        label->clear();
        return;
    }
    label->setPixmap(QPixmap::fromImage(image));
    emit SignalPreviewChanged(path);
}

} // namespace kivui
