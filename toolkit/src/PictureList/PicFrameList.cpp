/*
 * Builds each page of the list from PictureFrame cells on the base's grid: it starts a layout,
 * places every picture and finishes the layout. Titles and rows are kept per serial number, so
 * that frames built again for a later page get them back. PicturesRemoved drops what was kept for
 * removed pictures.
 */
#include "PictureList/PicFrameList.h"

#include "PictureList/PictureFrame.h"

#include <QGridLayout>

namespace kivui {

namespace {

// Frames keep this spacing whatever the list's gap.
const int FrameSpacing = 5;

} // namespace

PicFrameList::PicFrameList(unsigned int frameWidth, unsigned int frameHeight, QWidget* parent)
    : PicLabelList(frameWidth, frameHeight, parent)
    , m_uFrameWidth(frameWidth)
    , m_uFrameHeight(frameHeight)
{
}

PicFrameList::~PicFrameList() = default;

bool PicFrameList::ShowPage(unsigned int page)
{
    return PicLabelList::ShowPage(page);
}

void PicFrameList::OnShowPage(uint uiPageNO)
{
    ShowPage(uiPageNO);
}

void PicFrameList::PutPicture(tagPicGroupInfo* page)
{
    // A null page or one with fewer than one column builds nothing.
    if (!page || page->iColumnNum < 1)
        return;
    const int columns = page->iColumnNum;
    // The page shows the smaller of iPicNum and the listed serial numbers.
    const int count = qMin(page->iPicNum, page->listPicLsh.size());
    newPageLayout(FrameSpacing);
    for (int i = 0; i < count; ++i) {
        // When the base reports the picture as placed, no new frame is made for it.
        if (placeKeptCell(page->listPicLsh.at(i), i, columns, count))
            continue;
        auto* frame = new PictureFrame(this);
        m_listPicLabel.append(frame);
        connect(frame, &PictureFrame::SignalFrameSelected, this, &PicFrameList::OnPicFrameSelected);
        const unsigned int lsh = page->listPicLsh.at(i);
        const tagPictureInfo* info = pictureInfo(lsh);
        // A serial number without picture info gets an empty path.
        frame->PutPicture(lsh, info ? info->strPicPath : QString());
        frame->SetPicTitle(m_mapTitle.value(lsh));
        frame->AddRowTexts(m_mapKeys.value(lsh), m_mapValues.value(lsh));
        frame->setFixedSize(int(m_uFrameWidth), int(m_uFrameHeight));
        placeCell(frame, i, columns, count);
    }
    finishPageLayout(count, columns);
}

void PicFrameList::SetPicTitle(unsigned int lsh, const QString& title)
{
    m_mapTitle.insert(lsh, title);
    if (PicBaseLabel* frame = GetPicLabel(lsh))
        frame->SetPicTitle(title);
}

void PicFrameList::AddRowTexts(unsigned int lsh, const QStringList& keys, const QStringList& values)
{
    m_mapKeys.insert(lsh, keys);
    m_mapValues.insert(lsh, values);
    if (PicBaseLabel* frame = GetPicLabel(lsh))
        frame->AddRowTexts(keys, values);
}

void PicFrameList::OnPicFrameSelected(bool bSelected)
{
    // Only signals from PictureFrame senders are forwarded, with the frame's serial number.
    if (auto* frame = qobject_cast<PictureFrame*>(sender()))
        emit SignalPicFrameSelected(frame->GetPicLsh(), bSelected);
}

void PicFrameList::mousePressEvent(QMouseEvent* event)
{
    // Calls QWidget's handler directly, past PicLabelList's press handling, so a press on the list
    // selects nothing.
    QWidget::mousePressEvent(event);
}

// Drops the kept title and rows of each removed picture.
void PicFrameList::PicturesRemoved(const QList<unsigned int>& lshs)
{
    for (unsigned int lsh : lshs) {
        m_mapTitle.remove(lsh);
        m_mapKeys.remove(lsh);
        m_mapValues.remove(lsh);
    }
}

} // namespace kivui
