/*
 * Runs a page bar made of a right-aligned Previous button, a row of up to ten page-number segments
 * and a Next button, which pages through groups of ten pages. SetPageInfo stores the page count.
 * ShowSelectedPage lays out the group that holds a page through showGroupOf and reports it with
 * SignalShowPage. Moving the row's highlight runs OnClickPage, which reports any page that differs
 * from m_uiCurrentPage. Previous and Next call ShowSelectedPage with a page one group below or
 * above groupStart(). SetPageInfo checks whether the row is hidden to tell whether anything is on
 * show that needs updating.
 */
#include "Pager/PageInfo.h"

#include "Button/PushButton.h"
#include "Button/SelfDrawnButton.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpacerItem>

namespace kivui {

namespace {

// Fixed height shared by both buttons and the segment row.
const int kRowHeight = 22;

} // namespace

PageInfo::PageInfo(QWidget* parent)
    : QFrame(parent)
    , m_pLayout(new QHBoxLayout(this))
    , m_pSpacer(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum))
{
    m_pLayout->setContentsMargins(0, 2, 0, 2);
    // First, so that the buttons sit at the right end.
    m_pLayout->addItem(m_pSpacer);

    m_pBtnPrior = new PushButton(tr("Previous"), this);
    m_pBtnPrior->setFixedHeight(kRowHeight);
    m_pLayout->addWidget(m_pBtnPrior);
    connect(m_pBtnPrior, &QPushButton::clicked, this, &PageInfo::OnClickedPrior);

    // Starts with kGroupSize segments labelled 0 to 9; showGroupOf replaces these labels with real
    // page numbers.
    m_pPageRow = new SelfDrawnButton(int(kGroupSize), this, SelfDrawnButton::DrawCurrent);
    m_pPageRow->setFixedHeight(kRowHeight);
    m_pLayout->addWidget(m_pPageRow);
    QStringList digits;
    for (unsigned int i = 0; i < kGroupSize; ++i)
        digits << QString::number(i);
    m_pPageRow->SetTextList(digits);
    connect(m_pPageRow, &SelfDrawnButton::SignalCurChanged, this, &PageInfo::OnClickPage);
    resize(464, 32);

    m_pBtnNext = new PushButton(tr("Next"), this);
    m_pBtnNext->setFixedHeight(kRowHeight);
    m_pLayout->addWidget(m_pBtnNext);
    connect(m_pBtnNext, &QPushButton::clicked, this, &PageInfo::OnClickedNext);

    // The bar stays hidden until ShowSelectedPage shows a group.
    HideAllPage();
}

PageInfo::~PageInfo() = default;

void PageInfo::HideAllPage()
{
    m_pPageRow->hide();
    m_pBtnPrior->hide();
    m_pBtnNext->hide();
}

void PageInfo::SetPageInfo(unsigned int pageCount)
{
    // An unchanged count returns early, so the row is not laid out again.
    if (pageCount == m_uiPageCount)
        return;
    m_uiPageCount = pageCount;
    // The segment count follows the page count even while hidden: 25 pages give 10 segments, 3
    // pages give 3.
    m_pPageRow->SetCurShowCount(int(qMin(pageCount, kGroupSize)));
    // A row on show follows the new count at once, quietly: only
    // ShowSelectedPage and the user's choices report a page.
    if (m_pPageRow->isHidden())
        return;
    if (pageCount == 0) {
        m_uiCurrentPage = 0;
        HideAllPage();
        return;
    }
    // A current page beyond the new count drops to the last page: page 37 with 25 pages becomes
    // 25, which shows group 21 to 25.
    m_uiCurrentPage = qMin(m_uiCurrentPage, pageCount);
    // Blocks the row's signals so that the SetCurIndex inside showGroupOf does not reach
    // OnClickPage and report a page.
    const QSignalBlocker quiet(m_pPageRow);
    showGroupOf(m_uiCurrentPage);
}

QStringList PageInfo::GroupTexts(unsigned int page, unsigned int pageCount)
{
    QStringList texts;
    if (page == 0 || pageCount == 0)
        return texts;
    // First page of the group, with `page` first clamped to the count: page 23 of 25 gives (22 /
    // 10) * 10 + 1 = 21, and the loop then yields 21 to 25.
    const unsigned int first = (qMin(page, pageCount) - 1) / kGroupSize * kGroupSize + 1;
    for (unsigned int number = first; number < first + kGroupSize && number <= pageCount; ++number)
        texts << QString::number(number);
    return texts;
}

void PageInfo::ShowSelectedPage(unsigned int page)
{
    // Without pages there is nothing to show, and no page to report.
    if (page == 0 || m_uiPageCount == 0) {
        HideAllPage();
        return;
    }
    showGroupOf(qMin(page, m_uiPageCount));
    // The current page is read back from the highlighted segment and reported again, even if
    // OnClickPage has already reported it.
    m_uiCurrentPage = m_pPageRow->GetButtonText(m_iHighlighted).toUInt();
    emit SignalShowPage(m_uiCurrentPage);
}

void PageInfo::showGroupOf(unsigned int page)
{
    // The row stays hidden while it is relabelled. Its hidden state is what SetPageInfo checks.
    m_pPageRow->hide();
    // Expects `page` from 1 to the count. With 25 pages the last group is 24 / 10 = 2, so page 23
    // (group 2) hides Next, and Previous shows only above page 10.
    const unsigned int group = (page - 1) / kGroupSize;
    m_pBtnNext->setVisible(group < (m_uiPageCount - 1) / kGroupSize);
    m_pBtnPrior->setVisible(page > kGroupSize);

    const QStringList texts = GroupTexts(page, m_uiPageCount);
    // Segment index of the page within its group: page 23 gives 2.
    m_iHighlighted = int((page - 1) % kGroupSize);
    m_pPageRow->SetCurShowCount(texts.size());
    m_pPageRow->SetTextList(texts);
    // Moving the highlight runs OnClickPage() before this returns.
    m_pPageRow->SetCurIndex(m_iHighlighted);
    m_pPageRow->show();
}

void PageInfo::OnClickPage()
{
    const unsigned int page = m_pPageRow->GetCurSelText().toUInt();
    // The same page is not reported twice in a row, which also absorbs highlight moves made by
    // showGroupOf.
    if (page == m_uiCurrentPage)
        return;
    m_uiCurrentPage = page;
    emit SignalShowPage(m_uiCurrentPage);
}

unsigned int PageInfo::groupStart() const
{
    // Page 23 gives 23 - 22 % 10 = 21.
    return m_uiCurrentPage - (m_uiCurrentPage - 1) % kGroupSize;
}

void PageInfo::OnClickedNext()
{
    if (m_uiCurrentPage == 0)
        return;
    // From page 23 this asks for 31; ShowSelectedPage clamps it to the page count. No page yet
    // means nothing happens.
    ShowSelectedPage(groupStart() + kGroupSize);
}

void PageInfo::OnClickedPrior()
{
    // Previous shows from page 11 on, so the group before exists.
    if (m_uiCurrentPage > kGroupSize)
        ShowSelectedPage(groupStart() - kGroupSize);
}

} // namespace kivui
