/*
 * Runs a nine-segment pager that shortens long page ranges with "..." segments, together with
 * Previous and Next buttons, a page box and a Go button. SegmentTexts and HighlightedSegment work
 * out a layout from the count and the current page, and ChangePager applies it to the row. Setting
 * the highlight in ChangePager runs OnPageClicked at once, which reports the page or, for a "...",
 * moves one page past it. Previous and Next only move the highlight by one segment and leave the
 * rest to that handler. The page box's validator range follows the page count.
 */
#include "Pager/PagerCtrl.h"

#include "Validator/IntValidator.h"

#include "ui_PagerCtrl.h"

#include <QSignalBlocker>

#include <limits>

namespace kivui {

namespace {

// Text of a "..." segment. In the nine-segment layouts the left one sits at index 1 and the right
// one at index 7.
const QString kEllipsis = QStringLiteral("...");
const int kLeftEllipsis = 1;
const int kRightEllipsis = 7;
// With more pages than segments, the first and last five pages keep the
// ellipsis on one side only.
const unsigned int kEdgePages = 5;

// Fits the unsigned count into the validator's int range: a count above INT_MAX becomes INT_MAX.
int validatorTop(unsigned int pageCount)
{
    return int(qMin<unsigned int>(pageCount, std::numeric_limits<int>::max()));
}

} // namespace

PagerCtrl::PagerCtrl(QWidget* parent)
    : QFrame(parent)
    , ui(new Ui::PagerCtrl)
{
    ui->setupUi(this);
    ui->m_pPageBtn->SetButtonCount(kSegmentCount);
    // With count 9, SegmentTexts gives 1 to 9, a placeholder layout until a count is set.
    ui->m_pPageBtn->SetTextList(SegmentTexts(kSegmentCount, 1));
    ui->m_pPageBtn->setFixedHeight(22);
    // One validator for the pager's life; its range follows the page count.
    m_pValidator = new IntValidator(1, 1, this);
    ui->m_pEditPage->setValidator(m_pValidator);

    connect(ui->m_pPageBtn, &SelfDrawnButton::SignalCurChanged, this, &PagerCtrl::OnPageClicked);
    connect(ui->m_pBtnPrevious, &QPushButton::clicked, this, &PagerCtrl::OnBtnPreviousClicked);
    connect(ui->m_pBtnNext, &QPushButton::clicked, this, &PagerCtrl::OnBtnNextClicked);
    connect(ui->m_pBtnGotoPage, &QPushButton::clicked, this, &PagerCtrl::OnBtnGotoPageClicked);
    connect(ui->m_pEditPage, &QLineEdit::returnPressed, this, &PagerCtrl::OnBtnGotoPageClicked);
    // No pages yet: nothing to step to.
    ui->m_pBtnPrevious->hide();
    ui->m_pBtnNext->hide();
}

PagerCtrl::~PagerCtrl() = default;

// Always gives nine texts. With count 20: current 3 gives 1 2 3 4 5 6 7 ... 20; current 10 gives 1
// ... 8 9 10 11 12 ... 20; current 17 (at least count - 4) gives 1 ... 14 15 16 17 18 19 20. Nine
// pages or fewer give 1 to 9, and SetCurShowCount hides the unused segments.
QStringList PagerCtrl::SegmentTexts(unsigned int count, unsigned int current)
{
    QStringList texts;
    const auto number = [](unsigned int page) { return QString::number(page); };
    if (count <= unsigned(kSegmentCount)) {
        for (int i = 1; i <= kSegmentCount; ++i)
            texts << number(i);
    } else if (current <= kEdgePages) {
        for (int i = 1; i <= 7; ++i)
            texts << number(i);
        texts << kEllipsis << number(count);
    } else if (current < count - 4) {
        texts << number(1) << kEllipsis;
        for (unsigned int page = current - 2; page <= current + 2; ++page)
            texts << number(page);
        texts << kEllipsis << number(count);
    } else {
        texts << number(1) << kEllipsis;
        for (unsigned int page = count - 6; page <= count; ++page)
            texts << number(page);
    }
    return texts;
}

// Index of `current` in the SegmentTexts layout. Count 20: current 3 gives 2, current 10 gives 4,
// and current 17 gives 17 - 20 + 8 = 5, where "17" stands in 1 ... 14 15 16 17.
int PagerCtrl::HighlightedSegment(unsigned int count, unsigned int current)
{
    if (count <= unsigned(kSegmentCount) || current <= kEdgePages)
        return int(current) - 1;
    if (current < count - 4)
        return 4;
    return int(current - count + 8);
}

void PagerCtrl::SetPageCount(unsigned int pageCount)
{
    // An unchanged count returns early, which also leaves the page box untouched.
    if (pageCount == m_uiPageCount)
        return;
    m_uiPageCount = pageCount;
    ui->m_pEditPage->clear();
    // The page box accepts 1 to the page count.
    m_pValidator->setRange(1, validatorTop(pageCount));
    ui->m_pPageBtn->SetCurShowCount(int(qMin<unsigned int>(pageCount, kSegmentCount)));
    if (pageCount == 0) {
        m_uiCurrentPage = 0;
        ui->m_pBtnPrevious->hide();
        ui->m_pBtnNext->hide();
        return;
    }
    // The row shows the new count at once (its "...", last page and Next),
    // at the current page or the first within it. Only ShowSelectedPage and
    // the user's choices report a page.
    m_uiCurrentPage = qBound(1U, m_uiCurrentPage, pageCount);
    // Step buttons are updated before the layout, from the page the count has just been bounded
    // to.
    updateStepButtons();
    // Keeps the SetCurIndex in ChangePager from running OnPageClicked, so nothing is reported.
    const QSignalBlocker quiet(ui->m_pPageBtn);
    ChangePager();
}

void PagerCtrl::updateStepButtons()
{
    // With a single page both step buttons hide.
    ui->m_pBtnPrevious->setVisible(m_uiCurrentPage != 1);
    ui->m_pBtnNext->setVisible(m_uiCurrentPage != m_uiPageCount);
}

void PagerCtrl::ShowSelectedPage(unsigned int page)
{
    // Out-of-range pages leave the state and the row as they are.
    if (page == 0 || page > m_uiPageCount)
        return;
    m_uiCurrentPage = page;
    updateStepButtons();
    ChangePager();
    emit SignalShowPage(page);
}

void PagerCtrl::ChangePager()
{
    ui->m_pPageBtn->SetTextList(SegmentTexts(m_uiPageCount, m_uiCurrentPage));
    // Moving the highlight runs OnPageClicked() before this returns.
    ui->m_pPageBtn->SetCurIndex(HighlightedSegment(m_uiPageCount, m_uiCurrentPage));
}

void PagerCtrl::OnPageClicked()
{
    SelfDrawnButton* row = ui->m_pPageBtn;
    const int index = row->GetCurIndex();
    // Clicking a "..." moves one page past its number neighbour: with 20 pages at page 3, the
    // right "..." at index 7 sits next to "7", so page 8 gets the layout 1 ... 6 7 8 9 10 ... 20.
    if (row->GetCurSelText() == kEllipsis) {
        QString neighbour;
        if (index == kRightEllipsis)
            neighbour = row->GetButtonText(index - 1);
        else if (index == kLeftEllipsis)
            neighbour = row->GetButtonText(index + 1);
        // A "..." at any index other than 1 or 7 has no neighbour and is ignored.
        if (neighbour.isEmpty())
            return;
        const unsigned int next = neighbour.toUInt();
        m_uiCurrentPage = index == kRightEllipsis ? next + 1 : next - 1;
        // The new layout highlights the page on a number, which runs this
        // handler again for it.
        ChangePager();
        return;
    }
    // A number segment becomes the current page. The new layout's SetCurIndex runs this handler
    // again before the page is reported here.
    m_uiCurrentPage = row->GetCurSelText().toUInt();
    updateStepButtons();
    ChangePager();
    emit SignalShowPage(m_uiCurrentPage);
}

void PagerCtrl::OnBtnPreviousClicked()
{
    // Stepping moves the highlight, and OnPageClicked does the rest; stepping onto a "..." jumps
    // as a click on it would.
    const int index = ui->m_pPageBtn->GetCurIndex();
    if (index > 0)
        ui->m_pPageBtn->SetCurIndex(index - 1);
}

void PagerCtrl::OnBtnNextClicked()
{
    const int index = ui->m_pPageBtn->GetCurIndex();
    if (index + 1 < ui->m_pPageBtn->GetButtonCount())
        ui->m_pPageBtn->SetCurIndex(index + 1);
}

void PagerCtrl::OnBtnGotoPageClicked()
{
    const QString text = ui->m_pEditPage->text().trimmed();
    if (text.isEmpty())
        return;
    // Text that is not a number gives 0, which the next check rejects, as it does the current page
    // and pages beyond the count.
    const unsigned int page = text.toUInt();
    if (page == m_uiCurrentPage || page == 0 || page > m_uiPageCount)
        return;
    m_uiCurrentPage = page;
    updateStepButtons();
    ChangePager();
    emit SignalShowPage(page);
}

} // namespace kivui
