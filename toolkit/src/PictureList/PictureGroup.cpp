/*
 * Keeps groups of picture paths, each with an lsh, a title, a fold state and per-group disabled
 * title buttons, and shows them one page at a time in a group box above a pager. Any change of
 * groups, folding, filter or size goes through PagingByGroup, which hands the box size and groups
 * to PicturePaging::PageGroups, keeps the page records it returns and rebuilds the current page.
 * ShowGroupPage retires the page's title bars and picture lists and builds new ones from the
 * records of that page. Selection queries and keyboard moves only see the lists of the page on
 * display.
 */
#include "PictureList/PictureGroup.h"

#include "Core/LumoraLogging_p.h"
#include "Pager/PageInfo.h"
#include "PictureList/PicBaseLabel.h"
#include "PictureList/PicLabelList.h"
#include "PictureList/PicturePaging_p.h"
#include "PictureList/TitleBar.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace kivui {

namespace {

// The pager sits this far above the bottom edge.
const int PagerOffset = 30;
// The x at which every title bar starts inside the group box.
const int TitleX = 5;

// A bar or list of a replaced page may be running its own signal: it leaves
// the page at once and is deleted once control is back in the event loop.
void retire(QWidget* widget)
{
    widget->hide();
    widget->deleteLater();
}

} // namespace

// The group box and the pager are children of the group, so they are deleted with it; the pager's
// page choices reach OnShowPage.
PictureGroup::PictureGroup(QWidget* parent)
    : QFrame(parent)
    , m_pGroupBox(new QFrame(this))
    , m_pPageInfo(new PageInfo(this))
{
    m_pGroupBox->setObjectName(QStringLiteral("m_pGroupBox"));
    m_pGroupBox->show();
    m_pPageInfo->show();
    connect(m_pPageInfo, &PageInfo::SignalShowPage, this, &PictureGroup::OnShowPage);
}

PictureGroup::~PictureGroup() = default;

// A cell is 2 pixels larger than its picture each way: a 100 x 80 picture makes a 102 x 82 cell.
// updateGeometry makes layouts ask for the new size hints.
void PictureGroup::Init(unsigned int titleHeight, unsigned int picWidth, unsigned int picHeight, unsigned int picIndent)
{
    m_iTitleHeight = int(titleHeight);
    m_iCellWidth = int(picWidth) + 2;
    m_iCellHeight = int(picHeight) + 2;
    m_iPicIndent = int(picIndent);
    updateGeometry();
}

// Worked example: title 20, cells 102 x 82, indent 10, a pager hint of 24 (so 30 is taken); 4
// columns give 8 + 10 + 4 * 105 = 438 across, and 2 rows give 16 + 5 + 20 + 2 * 87 + 5 + 30 = 250
// down. The width is never less than the pager's minimum width.
QSize PictureGroup::sizeFor(int columns, int rows) const
{
    // The paging's own rule: the area is the group box less 8 across and 16
    // down; a row takes its cells and 3 pixels after each across, 5 above it;
    // the title 5 above it. The pager takes its height at the bottom.
    const int pagerHeight = qMax(PagerOffset, m_pPageInfo->sizeHint().height());
    const int width = 8 + m_iPicIndent + columns * (m_iCellWidth + 3);
    const int height = 16 + 5 + m_iTitleHeight + rows * (m_iCellHeight + 5) + 5 + pagerHeight;
    return QSize(qMax(width, m_pPageInfo->minimumSizeHint().width()), height);
}

QSize PictureGroup::minimumSizeHint() const
{
    // One cell in one row.
    return sizeFor(1, 1);
}

QSize PictureGroup::sizeHint() const
{
    // Four cells across in two rows.
    return sizeFor(4, 2);
}

int PictureGroup::groupIndex(unsigned int groupLsh) const
{
    return m_listGroupLsh.indexOf(groupLsh);
}

bool PictureGroup::isFolded(unsigned int groupLsh) const
{
    return m_listFoldGroup.contains(groupLsh);
}

QString PictureGroup::groupTitle(unsigned int groupLsh) const
{
    return m_listGroupTitle.value(groupIndex(groupLsh));
}

void PictureGroup::reportUnknownGroup(unsigned int groupLsh) const
{
    qCDebug(lcPictures) << "GroupLsh " << groupLsh << "is not existed.";
}

unsigned int PictureGroup::AddPicGroup(const QString& title, const QList<QString>& paths)
{
    // One more than the last lsh in the list, 1 for the first group, so lsh 0 is never handed out;
    // it means all groups elsewhere. After groups 1, 2 and 3, deleting 3 gives the next group 3
    // again, while deleting 2 gives it 4.
    const unsigned int lsh = m_listGroupLsh.isEmpty() ? 1 : m_listGroupLsh.constLast() + 1;
    m_listGroupLsh.append(lsh);
    m_listGroupTitle.append(title);
    m_mapGroupPics.insert(lsh, paths);
    PagingByGroup();
    return lsh;
}

void PictureGroup::AddPicList(unsigned int groupLsh, const QList<QString>& paths)
{
    if (groupIndex(groupLsh) < 0) {
        qCDebug(lcPictures) << "The group is not existed.";
        return;
    }
    // QMap::insert replaces the group's paths; it does not add to them.
    m_mapGroupPics.insert(groupLsh, paths);
    PagingByGroup();
}

bool PictureGroup::ModifyPicGroup(unsigned int groupLsh, const QString& title, const QList<QString>& paths)
{
    const int index = groupIndex(groupLsh);
    if (index < 0) {
        reportUnknownGroup(groupLsh);
        return false;
    }
    m_listGroupTitle[index] = title;
    m_mapGroupPics.insert(groupLsh, paths);
    PagingByGroup();
    return true;
}

bool PictureGroup::DelPicGroup(unsigned int groupLsh)
{
    const int index = groupIndex(groupLsh);
    if (index < 0) {
        reportUnknownGroup(groupLsh);
        return false;
    }
    m_listGroupLsh.removeAt(index);
    m_listGroupTitle.removeAt(index);
    m_mapGroupPics.remove(groupLsh);
    // A later group may get this lsh again: it must not inherit this one's state.
    m_listFoldGroup.removeAll(groupLsh);
    m_mapDisabledBtn.remove(groupLsh);
    if (m_uCurGroup == groupLsh)
        m_uCurGroup = 0;
    PagingByGroup();
    return true;
}

void PictureGroup::AddButtoninTitle(QList<tagTitleBtnInfo>* buttons)
{
    // A null list leaves the buttons as they are. Title bars take the list only when they are
    // built, so bars already on the page keep their old buttons.
    if (buttons)
        m_listTitleBtnInfo = *buttons;
}

void PictureGroup::UpdateTitleBtn(int role, bool enabled, unsigned int groupLsh)
{
    // With lsh 0, only the first button of that role in the shared list changes, for every group.
    if (groupLsh == 0) {
        for (tagTitleBtnInfo& info : m_listTitleBtnInfo) {
            if (info.iBtnRole == role) {
                info.bEnabled = enabled;
                break;
            }
        }
        return;
    }
    if (groupIndex(groupLsh) < 0)
        return;
    // operator[] makes an empty entry for a known group that has none yet.
    QList<int>& disabled = m_mapDisabledBtn[groupLsh];
    if (enabled)
        disabled.removeOne(role);
    else
        disabled.append(role);
}

bool PictureGroup::ShowCurGroup(unsigned int groupLsh)
{
    // Lsh 0 clears the filter, so every group is paged again.
    if (groupLsh == 0) {
        m_uCurGroup = 0;
        PagingByGroup();
        return true;
    }
    if (groupIndex(groupLsh) < 0)
        return false;
    // The group already shown is not repaged.
    if (m_uCurGroup == groupLsh)
        return true;
    m_uCurGroup = groupLsh;
    PagingByGroup();
    return true;
}

void PictureGroup::ExpandAllPicList()
{
    if (m_listFoldGroup.isEmpty())
        return;
    m_listFoldGroup.clear();
    PagingByGroup();
}

void PictureGroup::FoldAllPicList()
{
    // Every group is folded, including those not on the page shown.
    m_listFoldGroup = m_listGroupLsh;
    PagingByGroup();
}

bool PictureGroup::PagingByGroup()
{
    PicturePaging::GroupLayout layout;
    layout.iBoxWidth = m_pGroupBox->width();
    layout.iBoxHeight = m_pGroupBox->height();
    layout.iCellWidth = m_iCellWidth;
    layout.iCellHeight = m_iCellHeight;
    layout.iTitleHeight = m_iTitleHeight;
    layout.iIndent = m_iPicIndent;
    layout.setFolded = QSet<unsigned int>(m_listFoldGroup.cbegin(), m_listFoldGroup.cend());
    layout.uFilter = m_uCurGroup;
    QList<PicturePaging::Group> groups;
    groups.reserve(m_listGroupLsh.size());
    for (unsigned int lsh : qAsConst(m_listGroupLsh))
        groups.append({ lsh, m_mapGroupPics.value(lsh) });

    // The area is kept for title bar widths even when paging fails below.
    m_iAreaWidth = layout.iBoxWidth - 8;
    m_iAreaHeight = layout.iBoxHeight - 16;
    const PicturePaging::GroupPages pages = PicturePaging::PageGroups(groups, layout);
    if (!pages.bPaged)
        return false;

    m_listGroupPicInfo = pages.listRecords;
    m_uTotalPage = pages.uPageCount;
    // After groups shrink, the current page is clamped to the new last page.
    if (m_uCurPage > m_uTotalPage)
        m_uCurPage = m_uTotalPage;
    {
        const QScopedValueRollback<bool> repaging(m_bRepaging, true);
        m_pPageInfo->SetPageInfo(m_uTotalPage);
        m_pPageInfo->ShowSelectedPage(m_uCurPage);
    }
    ShowGroupPage(m_uCurPage);
    // With no groups, the pager's page buttons are hidden after the empty page is built.
    if (m_listGroupLsh.isEmpty())
        m_pPageInfo->HideAllPage();
    return true;
}

void PictureGroup::OnShowPage(uint uiPageNO)
{
    // A repaging builds its page itself, once; any other call builds the
    // page, the page on display included, so clients can refresh it.
    if (m_bRepaging)
        return;
    ShowGroupPage(uiPageNO);
}

bool PictureGroup::ShowGroupPage(unsigned int page)
{
    if (page == 0 || page > m_uTotalPage)
        return false;
    // The old widgets go before any new ones are made, and the page becomes current only once it
    // is in range.
    ClearAll();
    m_uCurPage = page;
    qCDebug(lcPictures) << "group page" << page << "built";
    for (tagGroupPicInfo& record : m_listGroupPicInfo) {
        // The loop stops at the first record of a later page, so it takes the records to be in
        // page order.
        if (record.uPageNo > page)
            return true;
        if (record.uPageNo != page)
            continue;
        // The record's y is the top of its pictures; the title bar stands its own height above
        // them.
        if (record.bTitle)
            SetTitle(TitleX, record.iY - m_iTitleHeight, groupTitle(record.uGroupLsh), record.uGroupLsh);
        // The record is passed by address into m_listGroupPicInfo, so the lshs the list assigns
        // stay stored with it.
        if (!record.listPicPath.isEmpty())
            PutGroupPicture(&record);
    }
    return false;
}

void PictureGroup::UpdateCurrentPage()
{
    ShowGroupPage(m_uCurPage);
}

void PictureGroup::ClearAll()
{
    for (TitleBar* bar : qAsConst(m_listTitleBar))
        retire(bar);
    for (PicLabelList* list : qAsConst(m_mapPicList))
        retire(list);
    m_listTitleBar.clear();
    m_mapPicList.clear();
}

void PictureGroup::SetTitle(int x, int y, const QString& title, unsigned int groupLsh)
{
    // Each bar takes the shared button defaults first, then this group's disabled roles override
    // them.
    auto* bar = new TitleBar(m_iTitleHeight, title, groupLsh, m_pGroupBox);
    for (const tagTitleBtnInfo& info : qAsConst(m_listTitleBtnInfo)) {
        bar->AddButton(info.iBtnRole, info.strBtnText, info.strBtnTips, info.icon);
        bar->SetButtonEnabled(info.iBtnRole, info.bEnabled);
    }
    for (int role : m_mapDisabledBtn.value(groupLsh))
        bar->SetButtonEnabled(role, false);
    bar->UpdateExpandBtn(!isFolded(groupLsh));

    connect(bar, &TitleBar::SignalBtnClicked, this, &PictureGroup::SignalTitleBtnClicked);
    connect(bar, &TitleBar::SignalDbClicked, this, &PictureGroup::OnTitleBarDbClicked);
    connect(bar, &TitleBar::SignalEnter, this, &PictureGroup::SignalEnterTitleBar);
    connect(bar, &TitleBar::SignalLeave, this, &PictureGroup::SignalLeaveTitleBar);
    connect(bar, &TitleBar::SignalExpandBtnClicked, this, &PictureGroup::OnExpandBtnClicked);
    connect(bar, &TitleBar::SignalShowExInfo, this, &PictureGroup::OnShowTitleExInfo);
    connect(bar, &TitleBar::SignalHideExInfo, this, &PictureGroup::OnHideTitleExInfo);

    // The bar spans the area's width, which is 8 pixels less than the box.
    bar->setGeometry(x, y, m_iAreaWidth, m_iTitleHeight);
    bar->show();
    m_listTitleBar.append(bar);
}

void PictureGroup::PutGroupPicture(tagGroupPicInfo* record)
{
    if (!record)
        return;
    auto* list = new PicLabelList(unsigned(m_iCellWidth), unsigned(m_iCellHeight), m_pGroupBox);
    // Double clicks arrive through the event loop; clicks are delivered at once, to clients first
    // and then to OnLabelClicked, in the order connected.
    connect(list, &PicLabelList::SignalLabelDbClicked, this, &PictureGroup::SignalPicDbClicked, Qt::QueuedConnection);
    connect(list, &PicLabelList::SignalLabelClicked, this, &PictureGroup::SignalPicClicked, Qt::DirectConnection);
    connect(list, &PicLabelList::SignalLabelClicked, this, &PictureGroup::OnLabelClicked, Qt::DirectConnection);
    // The list starts at the record's position and reaches the box's right edge less the indent.
    list->setGeometry(record->iX, record->iY, m_pGroupBox->width() - m_iPicIndent, record->iHeight);
    record->listPicLsh = list->AddPics(record->listPicPath);
    list->ShowPage(1);
    list->show();
    m_mapPicList.insert(record->uGroupLsh, list);
}

unsigned int PictureGroup::GetPageNO() const
{
    return m_uCurPage;
}

int PictureGroup::GetPageCtrlHeiht() const
{
    return m_pPageInfo ? m_pPageInfo->height() : 0;
}

bool PictureGroup::GetSelectedPics(QList<PicBaseLabel*>* out) const
{
    // Selected cells are appended to what out already holds.
    if (!out)
        return false;
    for (PicLabelList* list : m_mapPicList) {
        QList<PicBaseLabel*> cells;
        list->GetPicLabels(&cells);
        for (PicBaseLabel* cell : qAsConst(cells)) {
            if (cell->IsSelected())
                out->append(cell);
        }
    }
    return true;
}

bool PictureGroup::GetSelectedPics(QMap<unsigned int, QList<unsigned int>>* out) const
{
    if (!out)
        return false;
    for (auto it = m_mapPicList.cbegin(); it != m_mapPicList.cend(); ++it) {
        unsigned int offset = 0;
        // The offset adds up the paths of this group's records before its record on the current
        // page. With 6 pictures on page 1 and page 2 shown, a selected lsh of 2 becomes 8.
        for (const tagGroupPicInfo& record : m_listGroupPicInfo) {
            if (record.uGroupLsh != it.key())
                continue;
            if (record.uPageNo == m_uCurPage)
                break;
            offset += unsigned(record.listPicPath.size());
        }
        QList<unsigned int> positions;
        for (unsigned int lsh : it.value()->GetSelectedPics())
            positions.append(offset + lsh);
        // Every group on the page gets an entry, even with nothing selected.
        out->insert(it.key(), positions);
    }
    return true;
}

bool PictureGroup::GetPicListbyLsh(unsigned int groupLsh, PicLabelList** out) const
{
    if (groupIndex(groupLsh) < 0) {
        qCDebug(lcPictures) << "The group is not existed.";
        return false;
    }
    // A known group that is not on the page shown has no list, and the call returns false.
    PicLabelList* list = m_mapPicList.value(groupLsh, nullptr);
    if (!list || !out)
        return false;
    *out = list;
    return true;
}

void PictureGroup::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int pagerHeight = m_pPageInfo->height();
    // The box takes the height above the pager; the pager's top sits PagerOffset above the bottom
    // and keeps its own height.
    m_pGroupBox->setGeometry(0, 0, width(), height() - pagerHeight);
    m_pPageInfo->setGeometry(0, height() - PagerOffset, width(), pagerHeight);
    PagingByGroup();
}

void PictureGroup::OnLabelClicked()
{
    // Only Ctrl alone keeps other selections; Ctrl with Shift still clears every list.
    if (QGuiApplication::keyboardModifiers() == Qt::ControlModifier)
        return;
    for (PicLabelList* list : qAsConst(m_mapPicList))
        list->SetNoSelectedPic();
}

void PictureGroup::OnTitleBarDbClicked(uint uGroupLsh)
{
    // A group whose title is double-clicked but whose pictures are not on this page selects
    // nothing.
    if (PicLabelList* list = m_mapPicList.value(uGroupLsh, nullptr))
        list->SelectAllPics();
}

void PictureGroup::OnExpandBtnClicked()
{
    auto* bar = qobject_cast<TitleBar*>(sender());
    if (!bar)
        return;
    const unsigned int lsh = bar->GetIndex();
    // Toggles this bar's group between folded and expanded, then repages.
    if (m_listFoldGroup.contains(lsh))
        m_listFoldGroup.removeAll(lsh);
    else
        m_listFoldGroup.append(lsh);
    PagingByGroup();
}

void PictureGroup::OnMoveToNext()
{
    // Lists come in key order, so groups with lower lsh come first. The first selected cell of the
    // first list that has one moves on, and other selected cells stay selected.
    const QList<PicLabelList*> lists = m_mapPicList.values();
    for (int l = 0; l < lists.size(); ++l) {
        QList<PicBaseLabel*> cells;
        lists.at(l)->GetPicLabels(&cells);
        const auto selected
            = std::find_if(cells.cbegin(), cells.cend(), [](PicBaseLabel* cell) { return cell->IsSelected(); });
        if (selected == cells.cend())
            continue;
        PicBaseLabel* next = nullptr;
        if (selected + 1 != cells.cend()) {
            next = *(selected + 1);
        } else {
            for (int m = l + 1; m < lists.size() && !next; ++m) {
                QList<PicBaseLabel*> later;
                lists.at(m)->GetPicLabels(&later);
                if (!later.isEmpty())
                    next = later.constFirst();
            }
        }
        // At the last cell of the last non-empty list, the selection stays where it is.
        if (!next)
            return;
        (*selected)->SetSelected(false);
        next->SetSelected(true);
        return;
    }
}

void PictureGroup::OnShowTitleExInfo()
{
    // The group box sits at the group's top left, so the bar's position in the box maps to the
    // screen through the group.
    if (auto* bar = qobject_cast<TitleBar*>(sender()))
        emit SignalShowTitleExInfo(bar->GetIndex(), mapToGlobal(bar->pos()), true);
}

void PictureGroup::OnHideTitleExInfo()
{
    if (auto* bar = qobject_cast<TitleBar*>(sender()))
        emit SignalShowTitleExInfo(bar->GetIndex(), bar->pos(), false);
}

} // namespace kivui
