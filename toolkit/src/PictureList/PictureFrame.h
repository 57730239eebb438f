#ifndef KIVUI_PICTUREFRAME_H
#define KIVUI_PICTUREFRAME_H

#include "PictureList/PicBaseLabel.h"

#include <QList>
#include <QSize>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace Ui {
class PictureFrame;
}

namespace kivui {

// A wide picture cell: the picture with a check box on it, a title beside it
// and rows of "key value" texts under the title, packed at the top. The
// title and the rows take the width beside the picture; a row too long for
// it goes, with the rows after it, under the picture at the frame's whole
// width where the frame has the room for all of them, and is cut with "…"
// only where that is narrower too, its whole text in its tool tip. The check box selects the
// frame; the frame's own check state stays the base's (always unchecked).
//
// Texts never stand over the picture, at any size of the frame: a frame too
// narrow for the picture and a text column beside it makes the picture
// smaller, down to half its size, and below that puts the title and rows
// under the picture. Texts with no room left below are hidden, and the
// picture's tool tip then holds them all.
class LUMORA_EXPORT PictureFrame : public PicBaseLabel
{
    Q_OBJECT

public:
    // Where a frame puts its picture: beside its texts or above them, and at
    // which size.
    struct Arrangement
    {
        bool textBeside = true;
        QSize picture;
    };
    // For a frame of `frame` size whose picture wants `picture`, `gap`
    // pixels from texts that need at least `leastText` across and `textHeight`
    // down: beside the texts while the picture keeps half its size or more
    // (kept within the frame's height), else above them, as large as the
    // frame's width and the texts' height leave it, and no less than half.
    static Arrangement Arrange(const QSize& frame, const QSize& picture, int gap, int leastText, int textHeight);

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The picture and the texts for the frame's present size; texts are
    // hidden for want of room only once the size is the frame's own
    // (`sized`: shown, or resized).
    void arrange(bool sized);
    // Rows under the title one after the other, the free height below them;
    // beside the picture or under it. Beside it, the texts from
    // `firstUnder` on go under the picture.
    void placeItems(bool textBeside, int firstUnder);
    // The first text that goes under a picture of `picture` size beside its
    // texts: the first row too long for the width beside it, where the
    // frame has room under the picture; none (the count of texts) else.
    int firstTextUnder(const QSize& picture) const;
    // How far down the texts reach, those from `firstUnder` on under a
    // picture `pictureHeight` high.
    int textsEnd(int firstUnder, int pictureHeight) const;
    // The title and the rows that have a text, in order.
    QList<QLabel*> texts() const;
    // Shows the texts that fit in `height` from the top of the text column
    // (those from `firstUnder` on start under `pictureHeight`), hides the
    // others; false when some are hidden.
    bool showTextsWithin(int height, int firstUnder, int pictureHeight);

    const std::unique_ptr<Ui::PictureFrame> m_pUi;
    // Fits the row labels' texts to their width; a child of the frame.
    QObject* m_pRowElider = nullptr;
    // The rows added by AddRowTexts after the first, in order.
    QList<QLabel*> m_rows;
    // The size the picture takes where the frame has room.
    QSize m_pictureSize;
    int m_titleHeight = 0;
    bool m_bTextBeside = true;
    // Beside the picture: the first text placed under it (the count of texts
    // when none is).
    int m_firstUnder = 1;
    // The texts beside the picture, packed at the top of its height.
    QVBoxLayout* m_pBesideColumn = nullptr;
};

} // namespace kivui

#endif // KIVUI_PICTUREFRAME_H
