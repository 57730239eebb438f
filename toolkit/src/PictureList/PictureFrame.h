#ifndef KIVUI_PICTUREFRAME_H
#define KIVUI_PICTUREFRAME_H

#include "PictureList/PicBaseLabel.h"

#include <memory>

namespace Ui {
class PictureFrame;
}

namespace kivui {

// A wide picture cell: the picture with a check box on it, a title beside it
// and rows of "key value" texts under the title, packed at the top. The
// title and the rows take the width beside the picture and are cut with
// "…" where it is narrower, their whole texts in their tool tips. The check box selects the
// frame; the frame's own check state stays the base's (always unchecked).
class LUMORA_EXPORT PictureFrame : public PicBaseLabel
{
    Q_OBJECT

public:
    explicit PictureFrame(QWidget* parent = nullptr);
    ~PictureFrame() override;

    void PutPicture(unsigned int uLsh, QString strPath) override;
    void SetAnimationState(int iState) override;
    void SetPicTitle(const QString& strTitle) override;
    // Row i shows keys[i], a blank and values[i] (empty when missing), cut
    // with "…" where the text column is narrower, the whole text as its tool
    // tip. Rows of an earlier call stay; the first row's label is reused.
    void AddRowTexts(const QStringList& keys, const QStringList& values) override;

signals:
    void SignalFrameSelected(bool bSelected);

public slots:
    void OnCheckBoxStateChanged(int iState);
    // For clients to connect to the picture's click: selects the frame.
    void OnPicLabelClicked();

private:
    // Rows under the title one after the other, the free height below them.
    void packRows();

    const std::unique_ptr<Ui::PictureFrame> m_pUi;
    // Fits the row labels' texts to their width; a child of the frame.
    QObject* m_pRowElider = nullptr;
};

} // namespace kivui

#endif // KIVUI_PICTUREFRAME_H
