/*
 * Stores the picture serial number, path, selection, check box visibility and tip as plain values.
 * Check box state, title and rows are no-ops here, for derived cells to override.
 * SetAnimationState loads a frame from the resources and repaints.
 */
#include "PictureList/PicBaseLabel.h"

namespace kivui {

PicBaseLabel::PicBaseLabel(QWidget* parent)
    : QFrame(parent)
{
}

PicBaseLabel::~PicBaseLabel() = default;

void PicBaseLabel::PutPicture(unsigned int uLsh, QString strPath)
{
    m_uPicLsh = uLsh;
    m_strPicPath = strPath;
}

void PicBaseLabel::SetSelected(bool bSelected)
{
    m_bSelected = bSelected;
}

bool PicBaseLabel::IsSelected()
{
    return m_bSelected;
}

void PicBaseLabel::SetCheckBoxVisible(bool bVisible)
{
    m_bCheckBoxVisible = bVisible;
}

bool PicBaseLabel::GetCheckBoxVisible()
{
    return m_bCheckBoxVisible;
}

// The base has no check box, so its state reads false.
void PicBaseLabel::SetChckBoxState(bool) { }

bool PicBaseLabel::GetChckBoxState()
{
    return false;
}

void PicBaseLabel::SetTips(const QString& strTips)
{
    m_strTips = strTips;
}

unsigned int PicBaseLabel::GetPicLsh() const
{
    return m_uPicLsh;
}

QString PicBaseLabel::GetPicPath() const
{
    return m_strPicPath;
}

void PicBaseLabel::SetAnimationState(int iState)
{
    // Any nonzero state switches the animation on; 0 switches it off but keeps the last frame.
    m_bAnimation = iState != 0;
    if (m_bAnimation) {
        // A frame that cannot be loaded leaves the previous one in place.
        const QPixmap frame(AnimationFramePath(iState));
        if (!frame.isNull())
            m_pixAnimation = frame;
    }
    update();
}

void PicBaseLabel::SetPicTitle(const QString&) { }

void PicBaseLabel::AddRowTexts(const QStringList&, const QStringList&) { }

QString PicBaseLabel::AnimationFramePath(int iState)
{
    // State 3 gives frame 5 and state 8 gives frame 8; state 9 wraps to frame 7.
    return QStringLiteral(":/Tavrin/Pictrue/Images/Public/Control/Pictrue/Animation%1.png").arg(8 - iState % 8);
}

QString PicBaseLabel::AnimationPicturePath()
{
    return QStringLiteral(":/Tavrin/Pictrue/Images/Public/Control/Pictrue/ImportStream.png");
}

} // namespace kivui
