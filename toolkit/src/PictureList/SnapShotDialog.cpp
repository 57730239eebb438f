#include "PictureList/SnapShotDialog.h"

#include "ComboBox/PathComboBox.h"
#include "Core/FitSize_p.h"
#include "Data/FileDragFilter.h"
#include "PictureList/PictureFile_p.h"
#include "ui_SnapShotDialog.h"

#include <QFileDialog>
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
    // The box takes the whole row, over the form's spacer beside it: a long
    // path has all the room the preview has.
    m_pUi->horizontalSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_pUi->gridLayout->removeWidget(pathBox);
    m_pUi->gridLayout->addWidget(pathBox, 0, 0, 1, 2);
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
    // A picture smaller than the label keeps its size; a larger one is
    // squeezed into it, each direction on its own.
    const QImage image = PictureFile::Read(path, label->size());
    if (image.isNull()) {
        label->clear();
        return;
    }
    label->setPixmap(QPixmap::fromImage(image));
    emit SignalPreviewChanged(path);
}

} // namespace kivui
