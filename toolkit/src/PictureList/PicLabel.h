#ifndef KIVUI_PICLABEL_H
#define KIVUI_PICLABEL_H

#include "PictureList/PicBaseLabel.h"

#include <QCheckBox>
#include <QColor>
#include <QMargins>

namespace kivui {

// The thumbnail cell: the picture stretched into the cell inside its
// margins, a selection frame, an optional caption under a square picture,
// an optional check box at the bottom left and the loading animation in the
// bottom-right corner. The first picture is "ChannelCapture/example_pic.png"
// beside the program, when there is one.
//
// Presses are passed on to the parent after SignalPicLabelClicked(), so a
// list can do its own selection.
class LUMORA_EXPORT PicLabel : public PicBaseLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor m_colorSel READ GetSelectionColor WRITE SetSelectionColor)

public:
    explicit PicLabel(QWidget* parent = nullptr);
    PicLabel(int iMarginLeft, int iMarginTop, int iMarginRight, int iMarginBottom, QWidget* parent = nullptr);
    ~PicLabel() override;

    // Keeps the lsh; an existing file becomes the picture and the path
    // (backslashes read as slashes). The picture is decoded only as large as
    // the cell shows it (PictureFile), and again when the cell grows. A
    // missing, unreadable or refused file keeps the previous picture.
    void PutPicture(unsigned int uLsh, QString strPath) override;
    // The picture; a picture that is not null also sets the cell's size.
    void PutPicture(const QPixmap& pixmap);
    void PutPicture(unsigned int uLsh, const QPixmap& pixmap);
    void SetSelected(bool bSelected) override;
    void SetCheckBoxVisible(bool bVisible) override;
    bool GetCheckBoxVisible() override;
    void SetChckBoxState(bool bChecked) override;
    bool GetChckBoxState() override;
    // The cell's tool tip.
    void SetTips(const QString& strTips) override;
    void SetAnimationState(int iState) override;
    // The caption, which also becomes the tool tip; the same text again changes nothing.
    void SetText(const QString& strText);
    QString GetText() const { return m_strText; }
    QPixmap GetPicture() const { return m_pixPicture; }

    QColor GetSelectionColor() const { return m_colorSel; }
    void SetSelectionColor(const QColor& color);

    // Where the picture goes in a cell of `cell` size: under a caption, a
    // square of side h - 25 centred at the top; else the cell inside its margins.
    static QRect PictureArea(const QSize& cell, const QMargins& margins, bool withCaption);
    static QRect CaptionRect(const QSize& cell);
    static QPoint CheckBoxPosition(const QSize& cell, const QMargins& margins);

signals:
    void SignalDoubleClicked(uint uLsh);
    void SignalPicLabelClicked();
    void SignalLeaveEvent();
    void SignalPicCheckStateChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QMargins margins() const;
    // The size the cell stretches its picture to.
    virtual QSize shownPictureSize() const;
    // `source` stretched to `size`, kept until the source or the size changes.
    const QPixmap& scaledPicture(const QPixmap& source, const QSize& size) const;

    QPixmap m_pixPicture;
    QColor m_colorSel = QColor(255, 255, 0);
    int m_iMarginLeft = 2;
    int m_iMarginTop = 2;
    int m_iMarginRight = 2;
    int m_iMarginBottom = 2;
    QString m_strText;
    QCheckBox m_checkBox;

private:
    void init();
    void placeCheckBox();
    // Decodes `file` at the size shown; false (picture kept) when it cannot.
    bool showPictureFile(const QString& file);
    // Decodes the picture's file again when the cell shows more of it.
    void showMoreOfPictureFile();

    mutable QPixmap m_pixScaled;
    mutable qint64 m_scaledFrom = 0;
    // The file the picture was decoded from (none for a given pixmap), and
    // the picture's own size.
    QString m_strPictureFile;
    QSize m_pictureFileSize;
};

} // namespace kivui

#endif // KIVUI_PICLABEL_H
