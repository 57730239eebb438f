#ifndef KIVUI_SNAPSHOTDIALOG_H
#define KIVUI_SNAPSHOTDIALOG_H

#include "Dialogs/BaseDialog.h"

#include <QStringList>

#include <memory>

namespace Ui {
class SnapshotDialogUi;
}

namespace kivui {

// The snapshot preview: a path box over the picture, scaled into the
// preview area (never enlarged, each direction on its own). Another picture
// comes from the path box or from files dropped onto the preview; the last
// dropped file stays. Pictures are read through PictureFile: checked before
// they are decoded, and decoded at the size shown.
class LUMORA_EXPORT SnapShotDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit SnapShotDialog(QWidget* parent = nullptr);
    ~SnapShotDialog() override;

    // Shows that picture once control is back in the event loop.
    void SetSnapFile(const QString& path);

signals:
    // A picture has been put into the preview.
    void SignalPreviewChanged(QString path);

private slots:
    void OnComboBoxChanged(QString path);
    void OnDragFile(QStringList strFileList);

private:
    void showOnlyPath(const QString& path);

    const std::unique_ptr<Ui::SnapshotDialogUi> m_pUi;
};

} // namespace kivui

#endif // KIVUI_SNAPSHOTDIALOG_H
