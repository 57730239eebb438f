/*
 * Draws one picture cell: a picture scaled into its area, an optional caption below, a selection
 * frame, a check box and a loading-animation corner. File pictures are decoded at the size their
 * area needs. They are decoded again, larger, when the cell grows or loses its caption, through
 * showMoreOfPictureFile. The scaled pixmap is cached by source cache key and target size. Click
 * signals go out before the default handling, which runs only if the cell still exists.
 */
#include "PictureList/PicLabel.h"

#include "Core/ToolkitGlobals.h"
#include "PictureList/PictureFile_p.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>

namespace kivui {

namespace {

// Height of the caption strip at the bottom of the cell.
const int CaptionHeight = 20;
// Side of the square animation frame in the bottom-right corner.
const int AnimationSide = 44;

// The picture every new cell starts with, beside the program. A placeholder,
// shown in thumbnails: decoded once, no larger than this, for all cells.
const QSize ExampleSize(320, 240);

// Decoded once into QPixmapCache under its path. A failed decode is not cached, so it is tried
// again next time.
QPixmap examplePicture()
{
    const QString path = GetTargetPathFile(QStringLiteral("ChannelCapture/example_pic.png"));
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    picture = QPixmap::fromImage(PictureFile::Read(path, ExampleSize));
    if (!picture.isNull())
        QPixmapCache::insert(path, picture);
    return picture;
}

} // namespace

PicLabel::PicLabel(QWidget* parent)
    : PicBaseLabel(parent)
    , m_checkBox(this)
{
    init();
}

PicLabel::PicLabel(int iMarginLeft, int iMarginTop, int iMarginRight, int iMarginBottom, QWidget* parent)
    : PicBaseLabel(parent)
    , m_iMarginLeft(iMarginLeft)
    , m_iMarginTop(iMarginTop)
    , m_iMarginRight(iMarginRight)
    , m_iMarginBottom(iMarginBottom)
    , m_checkBox(this)
{
    init();
}

PicLabel::~PicLabel() = default;

void PicLabel::init()
{
    // Every new cell shows the example picture until a picture is put in.
    m_pixPicture = examplePicture();
    m_checkBox.hide();
    // Check box changes are passed straight on as SignalPicCheckStateChanged.
    connect(&m_checkBox, &QCheckBox::stateChanged, this, &PicLabel::SignalPicCheckStateChanged);
}

void PicLabel::PutPicture(unsigned int uLsh, QString strPath)
{
    m_uPicLsh = uLsh;
    // A path that does not exist keeps the earlier picture and path but still takes the new serial
    // number. Backslashes become slashes before decoding.
    if (QFile::exists(strPath)) {
        m_strPicPath = strPath;
        showPictureFile(QString(strPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    update();
}

// Decodes at the picture area's size and records the file's own size. On failure the picture, file
// and size stay as they were.
bool PicLabel::showPictureFile(const QString& file)
{
    QSize own;
    const QImage picture = PictureFile::Read(file, shownPictureSize(), &own);
    if (picture.isNull())
        return false;
    m_pixPicture = QPixmap::fromImage(picture);
    m_strPictureFile = file;
    m_pictureFileSize = own;
    return true;
}

void PicLabel::showMoreOfPictureFile()
{
    if (m_strPictureFile.isEmpty())
        return;
    const QSize needed = PictureFile::DecodedSize(m_pictureFileSize, shownPictureSize());
    // No new decode while the pixmap already covers what the current area needs, so a shrinking
    // cell never decodes.
    if (needed.width() <= m_pixPicture.width() && needed.height() <= m_pixPicture.height())
        return;
    // A file that went meanwhile leaves the picture as it is, for good.
    if (!showPictureFile(m_strPictureFile))
        m_strPictureFile.clear();
}

QSize PicLabel::shownPictureSize() const
{
    return PictureArea(size(), margins(), !m_strText.isEmpty()).size();
}

// A pixmap clears the file, so no later resize decodes over it. The cell takes the pixmap's size.
void PicLabel::PutPicture(const QPixmap& pixmap)
{
    m_pixPicture = pixmap;
    m_strPictureFile.clear();
    if (!pixmap.isNull())
        resize(pixmap.size());
}

void PicLabel::PutPicture(unsigned int uLsh, const QPixmap& pixmap)
{
    m_uPicLsh = uLsh;
    PutPicture(pixmap);
    update();
}

void PicLabel::SetSelected(bool bSelected)
{
    // An unchanged selection causes no repaint.
    if (bSelected == m_bSelected)
        return;
    m_bSelected = bSelected;
    update();
}

void PicLabel::SetCheckBoxVisible(bool bVisible)
{
    m_bCheckBoxVisible = bVisible;
    // The box moves into place before it is shown.
    placeCheckBox();
    m_checkBox.setVisible(bVisible);
}

bool PicLabel::GetCheckBoxVisible()
{
    return m_bCheckBoxVisible;
}

void PicLabel::SetChckBoxState(bool bChecked)
{
    m_checkBox.setChecked(bChecked);
}

bool PicLabel::GetChckBoxState()
{
    return m_checkBox.isChecked();
}

void PicLabel::SetTips(const QString& strTips)
{
    // Tips go to the widget's tooltip.
    setToolTip(strTips);
}

void PicLabel::SetAnimationState(int iState)
{
    PicBaseLabel::SetAnimationState(iState);
}

void PicLabel::SetText(const QString& strText)
{
    if (strText == m_strText)
        return;
    m_strText = strText;
    // The caption doubles as the tooltip.
    SetTips(strText);
    // Without a caption the picture takes the whole cell.
    showMoreOfPictureFile();
    update();
}

void PicLabel::SetSelectionColor(const QColor& color)
{
    m_colorSel = color;
    update();
}

QRect PicLabel::PictureArea(const QSize& cell, const QMargins& margins, bool withCaption)
{
    const int w = cell.width();
    const int h = cell.height();
    // With a caption, margins are ignored and the area is a square of side h - 25, centred: a 120
    // by 100 cell gives (22, 5, 75, 75).
    if (withCaption)
        return QRect((w - h + 25) / 2, 5, h - 25, h - 25);
    // Without a caption the area is the cell minus its margins: 100 by 80 with margins of 2 gives
    // (2, 2, 96, 76).
    return QRect(
        margins.left(), margins.top(), w - margins.left() - margins.right(), h - margins.top() - margins.bottom());
}

QRect PicLabel::CaptionRect(const QSize& cell)
{
    // A 100-high cell gives a caption from y 79 to 98.
    return QRect(0, cell.height() - 21, cell.width(), CaptionHeight);
}

QPoint PicLabel::CheckBoxPosition(const QSize& cell, const QMargins& margins)
{
    // The check box sits at the left margin, 15 pixels plus both vertical margins above the
    // bottom.
    return QPoint(margins.left(), cell.height() - 15 - margins.top() - margins.bottom());
}

QMargins PicLabel::margins() const
{
    return QMargins(m_iMarginLeft, m_iMarginTop, m_iMarginRight, m_iMarginBottom);
}

const QPixmap& PicLabel::scaledPicture(const QPixmap& source, const QSize& size) const
{
    // Rescales, stretched and without smoothing, only when the source pixmap or the target size
    // changes. The returned reference stays valid until the next call.
    if (m_scaledFrom != source.cacheKey() || m_pixScaled.size() != size) {
        m_pixScaled = source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        m_scaledFrom = source.cacheKey();
    }
    return m_pixScaled;
}

void PicLabel::placeCheckBox()
{
    // A hidden check box is left where it is; SetCheckBoxVisible places it when it is shown.
    if (m_bCheckBoxVisible)
        m_checkBox.move(CheckBoxPosition(size(), margins()));
}

// A client's slot on a click signal may delete the cell, with its list or its
// window: the default handling then has nothing to run on.
void PicLabel::mousePressEvent(QMouseEvent* event)
{
    // Goes null if a slot deletes the cell during the emit.
    const QPointer<PicLabel> alive(this);
    emit SignalPicLabelClicked();
    // The default handling passes the press on to the list.
    if (alive)
        QFrame::mousePressEvent(event);
}

void PicLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPointer<PicLabel> alive(this);
    emit SignalDoubleClicked(m_uPicLsh);
    if (alive)
        QFrame::mouseDoubleClickEvent(event);
}

void PicLabel::leaveEvent(QEvent* event)
{
    emit SignalLeaveEvent();
    QFrame::leaveEvent(event);
}

void PicLabel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // After a resize the check box follows the new size, and a larger area may decode the file
    // again.
    placeCheckBox();
    showMoreOfPictureFile();
}

void PicLabel::paintEvent(QPaintEvent* event)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.save();
    // A selected cell gets a 2.5-wide outline in the selection colour. The rectangle is drawn
    // inset so the thick pen stays inside the cell.
    painter.setPen(m_bSelected ? QPen(m_colorSel, 2.5) : QPen(Qt::NoPen));
    painter.drawRect(QRectF(0, 0, w - 2.5, h - 1.5));

    const bool withCaption = !m_strText.isEmpty();
    if (withCaption) {
        const QRect caption = CaptionRect(size());
        painter.setPen(Qt::black);
        painter.drawText(
            caption, Qt::AlignHCenter | Qt::TextWordWrap, fontMetrics().elidedText(m_strText, Qt::ElideRight, w));
    }
    const QRect area = PictureArea(size(), margins(), withCaption);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);

    // While the animation is on, the animation picture replaces the cell's own picture.
    const QPixmap source = m_bAnimation ? QStringCovertPixmap(AnimationPicturePath()) : m_pixPicture;
    // A missing picture or an empty area draws nothing.
    if (!source.isNull() && area.width() > 0 && area.height() > 0)
        painter.drawPixmap(area.topLeft(), scaledPicture(source, area.size()));
    if (m_bAnimation && !m_pixAnimation.isNull()) {
        // Frame square in the bottom-right corner.
        const QRect corner(w - AnimationSide, h - AnimationSide, AnimationSide, AnimationSide);
        painter.drawPixmap(corner, m_pixAnimation);
    }
    painter.restore();
    painter.end();
    // QFrame paints its frame last, over the picture.
    QFrame::paintEvent(event);
}

} // namespace kivui
