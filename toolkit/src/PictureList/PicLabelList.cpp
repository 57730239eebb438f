/*
 * Keeps an ordered list of pictures, each known by an lsh that newPicture() counts up, and shows
 * one page of them at a time as a grid of PicLabel cells. The records live in m_listPicInfo by
 * lsh, their order in m_positions, and m_paths maps each path to its pictures; m_paths is rebuilt
 * on the next path lookup while m_bPathsValid is false. Each add or removal updates these and then
 * calls picturesChanged(), which pages again. DoPaging() derives columns, rows and the page count
 * from the list's size, ShowPage() builds a page's cells, and a resize rebuilds the shown page but
 * keeps the cells still on it. Mouse gestures select cells, and a client model, when one is set,
 * gets one DataItem per picture.
 */
#include "PictureList/PicLabelList.h"

#include "Core/LumoraLogging_p.h"
#include "PictureList/DataItem.h"
#include "PictureList/PicDataModel.h"
#include "PictureList/PicLabel.h"
#include "PictureList/PicturePaging_p.h"
#include "PictureList/PicturePositions_p.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace kivui {

namespace {

// Only logs; each caller then returns its own failure value or skips the lsh.
void reportUnknown(unsigned int lsh)
{
    qCDebug(lcPictures) << "PicLsh " << lsh << "is not existed.";
}

// A cell of a replaced page may be running its own signal: it leaves the
// page at once and is deleted once control is back in the event loop.
void retire(QWidget* widget)
{
    widget->hide();
    widget->deleteLater();
}

} // namespace

PicLabelList::PicLabelList(unsigned int picWidth, unsigned int picHeight, QWidget* parent)
    : QFrame(parent)
    , m_uPicWidth(picWidth)
    , m_uPicHeight(picHeight)
    , m_positions(std::make_unique<PicturePositions>())
{
    setObjectName(QStringLiteral("CPicLabelList"));
}

// The picture width and height keep their declared defaults here until SetPictureSize() sets them.
PicLabelList::PicLabelList(QWidget* parent)
    : QFrame(parent)
    , m_positions(std::make_unique<PicturePositions>())
{
    setObjectName(QStringLiteral("CPicLabelList"));
}

// The model and its records are the client's: a window may well destroy
// its model before this list, so the list leaves both alone here.
PicLabelList::~PicLabelList() = default;

// Lshs only grow here, which ListOrder and InsertPic() rely on; after DelAllPics() resets the
// count, numbering starts again from 1.
tagPictureInfo PicLabelList::newPicture(const QString& path)
{
    tagPictureInfo info;
    info.uPicLsh = ++m_uLastLsh;
    info.strPicPath = path;
    return info;
}

void PicLabelList::addRecord(unsigned int lsh)
{
    // Without a model, no record is kept for the picture; a model set later gets no records for
    // pictures already listed.
    if (m_pModel)
        m_pModel->AddItem(lsh, new DataItem);
}

void PicLabelList::dropRecord(unsigned int lsh)
{
    if (m_pModel)
        m_pModel->DelItem(lsh);
}

void PicLabelList::picturesChanged()
{
    // Every change to the order ends here, so the cached count and the paging follow it.
    m_iPicCount = m_positions->count();
    DoPaging();
}

void PicLabelList::putPicture(int index, const tagPictureInfo& info)
{
    // The record and its position are stored before the path index sees the lsh, because ListOrder
    // compares lshs by their position.
    m_listPicInfo.insert(info.uPicLsh, info);
    m_positions->insert(index, info.uPicLsh);
    addRecord(info.uPicLsh);
    pathInserted(info);
}

bool PicLabelList::ListOrder::operator()(unsigned int a, unsigned int b) const
{
    // While the pictures stand in the order of their lshs, that order is the
    // list's; later a picture's position is looked up. Pictures never change
    // places among themselves, so an entry once ordered stays ordered.
    return list->m_bInLshOrder ? a < b : list->IsContain(a) < list->IsContain(b);
}

void PicLabelList::pathInserted(const tagPictureInfo& info)
{
    // While the index is stale, nothing is added; the rebuild in IsContain() will find the picture
    // through the order.
    if (m_bPathsValid)
        addToPath(info.strPicPath, info.uPicLsh, false);
}

void PicLabelList::addToPath(const QString& path, unsigned int lsh, bool last) const
{
    // One picture per path is kept in `only`; a second one turns the entry into a shared set
    // ordered by list position, whose first member is the path's earliest picture. For example,
    // lshs 3 and then 7 with the same path give only=3, then more={3,7}. `last` hints at the end
    // of the set for the rebuild, which walks in list order.
    const auto known = m_paths.find(path);
    if (known == m_paths.end()) {
        m_paths.insert(path, PathPictures { lsh, nullptr });
        return;
    }
    PathPictures& pictures = known.value();
    if (!pictures.more) {
        pictures.more = std::make_shared<std::set<unsigned int, ListOrder>>(ListOrder { this });
        pictures.more->insert(pictures.only);
    }
    if (last)
        pictures.more->emplace_hint(pictures.more->end(), lsh);
    else
        pictures.more->insert(lsh);
}

void PicLabelList::pathRemoved(const tagPictureInfo& info)
{
    if (!m_bPathsValid)
        return;
    const auto known = m_paths.find(info.strPicPath);
    if (known == m_paths.end())
        return;
    PathPictures& pictures = known.value();
    if (pictures.more) {
        pictures.more->erase(info.uPicLsh);
        // Back to a single lsh: {3,7} less 7 leaves only=3 and frees the set.
        if (pictures.more->size() == 1) {
            pictures.only = *pictures.more->cbegin();
            pictures.more.reset();
        }
        return;
    }
    // By key: Qt 5's erase() by iterator steps on to the next entry over
    // every empty bucket, which the deleted pictures of a long list leave.
    if (pictures.only == info.uPicLsh)
        m_paths.remove(info.strPicPath);
}

// Each path gets a new picture, even one already listed; AddPic() is the call that reuses a path.
// An empty list adds nothing but still pages again.
QList<unsigned int> PicLabelList::AddPics(const QList<QString>& paths)
{
    QVector<tagPictureInfo> added;
    added.reserve(paths.size());
    for (const QString& path : paths)
        added.append(newPicture(path));
    return appendPictures(added);
}

// Pixmap pictures all carry the empty path, so they share one entry in the path index; the page
// draws them from the pixmap.
QList<unsigned int> PicLabelList::AddPics(const QList<QPixmap>& pictures)
{
    QVector<tagPictureInfo> added;
    added.reserve(pictures.size());
    for (const QPixmap& picture : pictures) {
        tagPictureInfo info = newPicture(QString());
        info.pixmap = picture;
        info.bUsePixmap = 1;
        added.append(info);
    }
    return appendPictures(added);
}

// Returns the new lshs in the order added. All records and positions go in first, so that when the
// path entries are ordered, ListOrder finds every new lsh in m_positions.
QList<unsigned int> PicLabelList::appendPictures(const QVector<tagPictureInfo>& added)
{
    // Only an empty hash is sized for the whole batch at once.
    if (m_listPicInfo.isEmpty())
        m_listPicInfo.reserve(added.size());
    QVector<unsigned int> lshs;
    lshs.reserve(added.size());
    for (const tagPictureInfo& info : added) {
        m_listPicInfo.insert(info.uPicLsh, info);
        lshs.append(info.uPicLsh);
    }
    // Joined to the order in one pass; the path entries then find them there.
    m_positions->append(lshs);
    for (const tagPictureInfo& info : added) {
        addRecord(info.uPicLsh);
        pathInserted(info);
    }
    picturesChanged();
    return QList<unsigned int>(lshs.cbegin(), lshs.cend());
}

// A non-empty path that is already listed returns its earliest picture and adds nothing; an empty
// path always adds a new picture.
unsigned int PicLabelList::AddPic(const QString& path)
{
    if (!path.isEmpty()) {
        const int existing = IsContain(path);
        if (existing >= 0)
            return m_positions->at(existing);
    }
    return AddPics(QList<QString>() << path).constFirst();
}

unsigned int PicLabelList::InsertPic(int index, const QString& path)
{
    if (index < 0)
        return InvalidLsh;
    // The picture already at `index` is not put there again, whether or not
    // an earlier picture has the same path.
    if (!path.isEmpty() && index < m_positions->count()) {
        const unsigned int there = m_positions->at(index);
        if (m_listPicInfo.constFind(there)->strPicPath == path)
            return there;
    }
    // Lshs grow: one put before others leaves their order.
    m_bInLshOrder = m_bInLshOrder && index >= m_positions->count();
    // An index past the end appends the picture; m_uLastLsh is then the new picture's lsh, which
    // is returned.
    putPicture(qMin(index, m_positions->count()), newPicture(path));
    picturesChanged();
    return m_uLastLsh;
}

// Changes only the record and the path index: a cell already on the page keeps its picture until
// the page is built again.
bool PicLabelList::UpdatePic(unsigned int lsh, const QString& path)
{
    const auto found = m_listPicInfo.find(lsh);
    if (found == m_listPicInfo.end()) {
        reportUnknown(lsh);
        return false;
    }
    tagPictureInfo& info = found.value();
    // One picture moves from its old path's entry to the new one's.
    pathRemoved(info);
    info.strPicPath = path;
    // From now on, the path is drawn instead of any pixmap the record still holds.
    info.bUsePixmap = 0;
    pathInserted(info);
    return true;
}

// Like UpdatePic(), this leaves a shown cell's caption unchanged until its page is rebuilt.
void PicLabelList::SetPicText(unsigned int lsh, const QString& text)
{
    const auto found = m_listPicInfo.find(lsh);
    if (found == m_listPicInfo.end()) {
        reportUnknown(lsh);
        return;
    }
    found->strText = text;
}

void PicLabelList::SetLabelTips(const QList<QString>& tips)
{
    // Tip i goes to the picture at list position i, counted from the first picture. The cells on
    // the page then take their tips at once, unlike texts.
    const QVector<unsigned int> tipped = m_positions->lshs(0, tips.size());
    for (int i = 0; i < tipped.size(); ++i)
        m_listPicInfo[tipped.at(i)].strTips = tips.at(i);
    for (PicBaseLabel* cell : qAsConst(m_listPicLabel)) {
        if (const tagPictureInfo* info = pictureInfo(cell->GetPicLsh()))
            cell->SetTips(info->strTips);
    }
}

bool PicLabelList::DelPics(unsigned int lsh)
{
    const auto found = m_listPicInfo.constFind(lsh);
    if (found == m_listPicInfo.cend()) {
        reportUnknown(lsh);
        return false;
    }
    takePicture(found.value());
    picturesTaken(QList<unsigned int> { lsh });
    return true;
}

// Always returns true, even if every listed lsh is unknown. picturesTaken() runs once for the
// whole batch, so the list pages again once.
bool PicLabelList::DelPics(QList<unsigned int> lshs)
{
    if (lshs.isEmpty())
        return true;
    QList<unsigned int> removed;
    for (unsigned int lsh : qAsConst(lshs)) {
        // A listed picture that is not there, or is listed again, is unknown.
        const auto found = m_listPicInfo.constFind(lsh);
        if (found == m_listPicInfo.cend()) {
            reportUnknown(lsh);
            continue;
        }
        takePicture(found.value());
        removed.append(lsh);
    }
    picturesTaken(removed);
    return true;
}

void PicLabelList::takePicture(const tagPictureInfo& info)
{
    // It leaves its path's entry while it still stands in the order, which
    // orders the entry; then it leaves by key, as in pathRemoved().
    const unsigned int lsh = info.uPicLsh;
    pathRemoved(info);
    m_listPicInfo.remove(lsh);
}

// The order, then the model records, then the hook, then the cells. After this no page is shown,
// since ClearAllPics() clears m_bPageShown, until ShowPage() or RefreshCurrentPage() is called.
void PicLabelList::picturesTaken(const QList<unsigned int>& removed)
{
    m_positions->remove(removed);
    for (unsigned int lsh : removed)
        dropRecord(lsh);
    PicturesRemoved(removed);
    ClearAllPics();
    picturesChanged();
}

// The hook gets the old lshs in list order; the model is emptied as a whole rather than record by
// record.
bool PicLabelList::DelAllPics()
{
    const QVector<unsigned int> listed = m_positions->lshs();
    const QList<unsigned int> removed(listed.cbegin(), listed.cend());
    m_listPicInfo.clear();
    m_positions->clear();
    m_paths.clear();
    m_bInLshOrder = true;
    if (m_pModel)
        m_pModel->ClearAll();
    PicturesRemoved(removed);
    ClearAllPics();
    m_uLastLsh = 0;
    picturesChanged();
    return true;
}

// Gets the removed lshs after the order and the model have dropped them and before the cells are
// retired; it does nothing here.
void PicLabelList::PicturesRemoved(const QList<unsigned int>&) { }

// Only the pointer is kept; the list never deletes the model.
void PicLabelList::SetModel(PicDataModel* model)
{
    m_pModel = model;
}

int PicLabelList::IsContain(const QString& path) const
{
    if (!m_bPathsValid) {
        qCDebug(lcPictures) << "paths of" << m_positions->count() << "pictures indexed";
        m_paths.clear();
        // In list order: each picture goes after the others of its path.
        for (unsigned int lsh : m_positions->lshs())
            addToPath(m_listPicInfo.constFind(lsh)->strPicPath, lsh, true);
        m_bPathsValid = true;
    }
    const auto known = m_paths.constFind(path);
    if (known == m_paths.cend())
        return -1;
    return IsContain(known->more ? *known->more->cbegin() : known->only);
}

// A negative result means the lsh is not in the list; GetNextPicLsh() and SetPicSelected() test
// for that.
int PicLabelList::IsContain(unsigned int lsh) const
{
    return m_positions->position(lsh);
}

unsigned int PicLabelList::GetFirstPicLsh() const
{
    return m_positions->count() == 0 ? InvalidLsh : m_positions->at(0);
}

// Gives InvalidLsh for the last picture and for an unknown lsh alike.
unsigned int PicLabelList::GetNextPicLsh(unsigned int lsh) const
{
    const int position = IsContain(lsh);
    if (position < 0 || position + 1 >= m_positions->count())
        return InvalidLsh;
    return m_positions->at(position + 1);
}

// The pointer stays good only until m_listPicInfo next changes.
const tagPictureInfo* PicLabelList::pictureInfo(unsigned int lsh) const
{
    const auto found = m_listPicInfo.constFind(lsh);
    return found == m_listPicInfo.cend() ? nullptr : &found.value();
}

void PicLabelList::DoPaging()
{
    // Cleared first, so a list without room for a single column is seen by ShowPage() as waiting
    // for room.
    m_iPageColumns = 0;
    if (m_positions->count() == 0) {
        emit SignalSetPageInfo(0, 0);
        return;
    }
    m_iListWidth = width();
    const int pw = int(m_uPicWidth);
    const int ph = int(m_uPicHeight);
    const int columns = PicturePaging::ColumnCount(m_iListWidth, pw, m_iLabelGap);
    // With no room, the previous page totals stay and no page info is sent.
    if (columns < 1)
        return;

    // Mode 1 makes a single tall page. For example, 10 pictures in 4 columns need 3 rows; with a
    // gap of 5 and a height of 100, the list is fixed at 315 pixels if it is lower. This mode
    // sends no page info.
    if (m_iPagingMode == 1) {
        const int rows = (m_positions->count() + columns - 1) / columns;
        const int needed = (m_iLabelGap + ph) * rows;
        if (needed > height())
            setFixedHeight(needed);
        m_iPageColumns = columns;
        m_iPageRows = 0;
        m_uTotalPage = 1;
        m_uCurPage = 1;
        return;
    }
    m_iListHeight = height();
    const int rowsPerPage = PicturePaging::RowCount(m_iListHeight, ph, m_iLabelGap);
    if (rowsPerPage < 1)
        return;
    m_iPageColumns = columns;
    m_iPageRows = rowsPerPage;
    m_uTotalPage = unsigned(pageRecordCount());
    // The current page is pulled back when removals or a larger grid leave fewer pages.
    if (m_uCurPage > m_uTotalPage)
        m_uCurPage = m_uTotalPage;
    emit SignalSetPageInfo(m_uTotalPage, m_uCurPage);
}

// Uses the grid from the last paging, not the size the list has now.
int PicLabelList::pageRecordCount() const
{
    return PicturePaging::PageCount(m_positions->count(), m_iPageColumns, m_iPageRows);
}

tagPicGroupInfo PicLabelList::pageRecord(unsigned int page) const
{
    const int perPage = PicturePaging::PerPage(m_positions->count(), m_iPageColumns, m_iPageRows);
    // Pages count from 1. With 12 per page, page 3 takes the lshs at positions 24 to 35, or fewer
    // on the last page.
    const QVector<unsigned int> shown = m_positions->lshs(int(page - 1) * perPage, perPage);
    const QList<unsigned int> lshs(shown.cbegin(), shown.cend());
    return PicturePaging::Page(page, lshs, m_iPageColumns, m_iLabelGap);
}

QList<tagPicGroupInfo> PicLabelList::GetPageInfos() const
{
    QList<tagPicGroupInfo> pages;
    for (int page = 1; page <= pageRecordCount(); ++page)
        pages.append(pageRecord(unsigned(page)));
    return pages;
}

bool PicLabelList::ShowPage(unsigned int page)
{
    // A list filled before its window is shown may have had no room for a
    // page yet: the page asked for shows once the list has its size.
    const bool waitsForRoom = m_iPageColumns == 0 && m_positions->count() > 0;
    if (page == 0 || (page > m_uTotalPage && !waitsForRoom))
        return false;
    // The old cells go first. m_bPageShown then lets a later resize rebuild this page.
    ClearAllPics();
    m_uCurPage = page;
    putPageRecord();
    m_bPageShown = true;
    return false;
}

void PicLabelList::putPageRecord()
{
    // Remembers the grid the page was built for, so followShownGrid() can tell when paging has
    // changed it.
    m_iShownColumns = m_iPageColumns;
    m_iShownRows = m_iPageRows;
    // The records may be fewer than the count when the last paging found no room.
    if (m_uCurPage <= unsigned(pageRecordCount())) {
        tagPicGroupInfo record = pageRecord(m_uCurPage);
        PutPicture(&record);
    }
}

void PicLabelList::followShownGrid()
{
    if (!m_bPageShown || (m_iShownColumns == m_iPageColumns && m_iShownRows == m_iPageRows))
        return;
    // The cells of pictures that stay on the page are placed again as they
    // are, with their selection, check state and texts.
    for (PicBaseLabel* cell : qAsConst(m_listPicLabel))
        m_keptCells.insert(cell->GetPicLsh(), cell);
    // Copied before the cell list is rebuilt; only selected cells that are still on the page stay
    // selected.
    const QList<PicBaseLabel*> selected = m_listSelected;
    m_listPicLabel.clear();
    // Deleting a layout leaves its widgets alive, so the kept cells can go into the new grid; it
    // also lets finishPageLayout() set a new layout, which a widget takes only while it has none.
    delete m_pLayout;
    m_pLayout = nullptr;
    putPageRecord();
    for (PicBaseLabel* cell : qAsConst(m_keptCells))
        retire(cell);
    m_keptCells.clear();
    m_listSelected.clear();
    for (PicBaseLabel* cell : selected) {
        if (m_listPicLabel.contains(cell))
            m_listSelected.append(cell);
    }
    if (!m_listPicLabel.contains(m_pPressedLabel))
        m_pPressedLabel = nullptr;
    // Placed at once: the new size may come while the list is being shown,
    // before its layout would be run again.
    if (m_pLayout)
        m_pLayout->activate();
}

void PicLabelList::OnShowPage(uint uiPageNO)
{
    ShowPage(uiPageNO);
}

QGridLayout* PicLabelList::newPageLayout(int spacing)
{
    // It has no parent until finishPageLayout() sets it on the list.
    m_pLayout = new QGridLayout;
    m_pLayout->setSpacing(spacing);
    // The grid of the page shown now is no least size: the pages follow
    // the list's size.
    m_pLayout->setSizeConstraint(QLayout::SetNoConstraint);
    return m_pLayout;
}

QSize PicLabelList::minimumSizeHint() const
{
    // Room for one cell, the least a page needs.
    return QSize(int(m_uPicWidth) + 2 * m_iLabelGap, int(m_uPicHeight) + m_iLabelGap);
}

void PicLabelList::placeCell(PicBaseLabel* cell, int i, int columns, int count)
{
    // Cell i goes to row i / columns, column i % columns. At the end of a row, or at the last
    // cell, an expanding spacer in the next column pushes the cells to the left; with 7 cells in 3
    // columns, cell 6 sits at row 2, column 0, and its spacer at column 1.
    m_pLayout->addWidget(cell, i / columns, i % columns, Qt::AlignLeft | Qt::AlignTop);
    if ((i + 1) % columns == 0 || i + 1 == count)
        m_pLayout->addItem(
            new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), i / columns, i % columns + 1);
}

bool PicLabelList::placeKeptCell(unsigned int lsh, int i, int columns, int count)
{
    // Taking the cell out of m_keptCells keeps it from being retired; it keeps its connections,
    // selection, check state and texts.
    PicBaseLabel* cell = m_keptCells.take(lsh);
    if (!cell)
        return false;
    m_listPicLabel.append(cell);
    placeCell(cell, i, columns, count);
    return true;
}

void PicLabelList::finishPageLayout(int count, int columns)
{
    // An expanding spacer under the cell rows pushes them to the top: 7 cells in 3 columns fill
    // rows 0 to 2, and the spacer goes in row 3.
    m_pLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), count / columns + 1, 0);
    setLayout(m_pLayout);
}

void PicLabelList::PutPicture(tagPicGroupInfo* page)
{
    // A missing page record, or one with no columns, builds no layout, so the page stays empty.
    if (!page || page->iColumnNum < 1)
        return;
    const int columns = page->iColumnNum;
    const int count = qMin(page->iPicNum, page->listPicLsh.size());
    newPageLayout(m_iLabelGap);
    for (int i = 0; i < count; ++i) {
        if (placeKeptCell(page->listPicLsh.at(i), i, columns, count))
            continue;
        // Default margins unless SetPictureMargin() was called; a later change of margins reaches
        // only cells made after it.
        PicLabel* cell = m_bDefaultMargin
            ? new PicLabel(this)
            : new PicLabel(m_iPicMarginLeft, m_iPicMarginTop, m_iPicMarginRight, m_iPicMarginBottom, this);
        cell->SetSelectionColor(m_colorBoxSel);
        connect(cell, &PicLabel::SignalPicCheckStateChanged, this, &PicLabelList::SignalPicCheckStateChanged);
        m_listPicLabel.append(cell);
        connect(cell, &PicLabel::SignalDoubleClicked, this, &PicLabelList::SignalLabelDbClicked);
        connect(cell, &PicLabel::SignalPicLabelClicked, this, &PicLabelList::SignalLabelClicked);

        // Fixed first, so the cell decodes its picture no larger than it shows it.
        cell->setFixedSize(int(m_uPicWidth), int(m_uPicHeight));
        const unsigned int lsh = page->listPicLsh.at(i);
        const tagPictureInfo* info = pictureInfo(lsh);
        if (!info) {
            // A record naming no picture gets an empty cell with that lsh.
            cell->PutPicture(lsh, QPixmap());
        } else if (info->bUsePixmap) {
            cell->PutPicture(lsh, info->pixmap);
            // PutPicture() with a non-null pixmap sizes the cell to that pixmap, so the cell is
            // fixed at the list's picture size again.
            cell->setFixedSize(int(m_uPicWidth), int(m_uPicHeight));
        } else {
            cell->PutPicture(lsh, info->strPicPath);
        }
        placeCell(cell, i, columns, count);
        if (info) {
            cell->SetTips(info->strTips);
            cell->SetText(info->strText);
        }
    }
    finishPageLayout(count, columns);
}

void PicLabelList::ClearAllPics()
{
    // Pictures given as pixmaps keep them, so their page shows them again.
    for (PicBaseLabel* cell : qAsConst(m_listPicLabel))
        retire(cell);
    // The selection and the pressed cell pointed at retired cells. With m_bPageShown false,
    // followShownGrid() does not rebuild a page that is gone.
    m_listPicLabel.clear();
    m_listSelected.clear();
    m_pPressedLabel = nullptr;
    delete m_pLayout;
    m_pLayout = nullptr;
    m_bPageShown = false;
}

void PicLabelList::RefreshCurrentPage()
{
    // Pages first, so ShowPage() checks the page number against the new page count.
    DoPaging();
    ShowPage(m_uCurPage);
}

void PicLabelList::SetPicLabelGap(int gap)
{
    m_iLabelGap = gap;
    RefreshCurrentPage();
}

void PicLabelList::SetPictureSize(unsigned int width, unsigned int height)
{
    m_uPicWidth = width;
    m_uPicHeight = height;
    RefreshCurrentPage();
}

void PicLabelList::SetPictureMargin(int left, int top, int right, int bottom)
{
    m_iPicMarginLeft = left;
    m_iPicMarginTop = top;
    m_iPicMarginRight = right;
    m_iPicMarginBottom = bottom;
    m_bDefaultMargin = false;
    RefreshCurrentPage();
}

void PicLabelList::SetPagingMode(int mode)
{
    // Any mode other than 1 means mode 0. The page already shown is not rebuilt here.
    m_iPagingMode = mode == 1 ? 1 : 0;
    DoPaging();
}

bool PicLabelList::GetPicLabels(QList<PicBaseLabel*>* out) const
{
    if (!out)
        return false;
    *out = m_listPicLabel;
    return true;
}

PicBaseLabel* PicLabelList::GetPicLabel(unsigned int lsh) const
{
    // Finds only pictures on the shown page; it returns null for a listed picture on another page.
    for (PicBaseLabel* cell : m_listPicLabel) {
        if (cell->GetPicLsh() == lsh)
            return cell;
    }
    return nullptr;
}

QList<unsigned int> PicLabelList::GetSelectedPics(PicDataModel* model) const
{
    return picsWhere([](PicBaseLabel* cell) { return cell->IsSelected(); }, model);
}

QList<unsigned int> PicLabelList::GetCheckedPics(PicDataModel* model) const
{
    return picsWhere([](PicBaseLabel* cell) { return cell->GetChckBoxState(); }, model);
}

// Only the cells of the shown page count.
QList<unsigned int> PicLabelList::picsWhere(const std::function<bool(PicBaseLabel*)>& keep, PicDataModel* model) const
{
    QList<unsigned int> lshs;
    for (PicBaseLabel* cell : m_listPicLabel) {
        if (keep(cell))
            lshs.append(cell->GetPicLsh());
    }
    // The caller's model gets the records of exactly these pictures.
    if (model) {
        // The caller's model is emptied first and then gets the same DataItem pointers that the
        // list's model holds for these lshs; an lsh with no record is left out.
        model->ClearAll();
        for (unsigned int lsh : qAsConst(lshs)) {
            if (DataItem* item = m_pModel ? m_pModel->GetItem(lsh) : nullptr)
                model->AddItem(lsh, item);
        }
    }
    return lshs;
}

int PicLabelList::GetSelectedPicCount() const
{
    return int(std::count_if(
        m_listPicLabel.cbegin(), m_listPicLabel.cend(), [](PicBaseLabel* cell) { return cell->IsSelected(); }));
}

int PicLabelList::GetCheckedPicCount() const
{
    return int(std::count_if(
        m_listPicLabel.cbegin(), m_listPicLabel.cend(), [](PicBaseLabel* cell) { return cell->GetChckBoxState(); }));
}

// Neither this nor SelectAllPics() emits SignalPicSelectChanged, and both reach only the cells on
// the page.
void PicLabelList::SetNoSelectedPic()
{
    for (PicBaseLabel* cell : qAsConst(m_listPicLabel))
        cell->SetSelected(false);
    m_listSelected.clear();
}

void PicLabelList::SelectAllPics()
{
    m_listSelected.clear();
    for (PicBaseLabel* cell : qAsConst(m_listPicLabel)) {
        cell->SetSelected(true);
        m_listSelected.append(cell);
    }
}

void PicLabelList::SetPicSelect(int index, bool selected)
{
    if (index < 0 || index >= m_listPicLabel.size())
        return;
    PicBaseLabel* cell = m_listPicLabel.at(index);
    cell->SetSelected(selected);
    // m_listSelected is kept in step here, so the next release compares the gesture's selection
    // with this one.
    if (selected && !m_listSelected.contains(cell))
        m_listSelected.append(cell);
    else if (!selected)
        m_listSelected.removeAll(cell);
}

void PicLabelList::SetPicSelected(unsigned int lsh, bool selected)
{
    if (IsContain(lsh) < 0)
        return;
    // Takes effect only when the picture's cell is on the shown page.
    const int index = m_listPicLabel.indexOf(GetPicLabel(lsh));
    if (index >= 0)
        SetPicSelect(index, selected);
}

void PicLabelList::SetPicChecked(unsigned int lsh, bool checked)
{
    if (PicBaseLabel* cell = GetPicLabel(lsh))
        cell->SetChckBoxState(checked);
}

void PicLabelList::SetAllCheckBoxState(bool checked)
{
    for (PicBaseLabel* cell : qAsConst(m_listPicLabel))
        cell->SetChckBoxState(checked);
}

void PicLabelList::SetCheckBoxVisible(bool visible)
{
    for (PicBaseLabel* cell : qAsConst(m_listPicLabel))
        cell->SetCheckBoxVisible(visible);
}

bool PicLabelList::IsAllChecked() const
{
    return std::all_of(
        m_listPicLabel.cbegin(), m_listPicLabel.cend(), [](PicBaseLabel* cell) { return cell->GetChckBoxState(); });
}

void PicLabelList::SetBoxSelColor(const QColor& color)
{
    m_colorBoxSel = color;
    // The band uses the new color at once; cells take it only when a page is built again.
    update();
}

bool PicLabelList::onlyControl(Qt::KeyboardModifiers modifiers)
{
    // Control alone: Ctrl+Shift counts as a plain press.
    return modifiers == Qt::ControlModifier;
}

PicBaseLabel* PicLabelList::cellAt(const QPoint& pos) const
{
    // Cell geometry is in list coordinates; the first cell that contains the point wins.
    for (PicBaseLabel* cell : m_listPicLabel) {
        if (cell->geometry().contains(pos))
            return cell;
    }
    return nullptr;
}

QList<PicBaseLabel*> PicLabelList::selectedCells() const
{
    QList<PicBaseLabel*> cells;
    for (PicBaseLabel* cell : m_listPicLabel) {
        if (cell->IsSelected())
            cells.append(cell);
    }
    return cells;
}

void PicLabelList::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = true;
    m_ptPress = m_ptMove = event->pos();
    m_pPressedLabel = nullptr;
    if (PicBaseLabel* hit = cellAt(event->pos())) {
        // Control flips only the hit cell and leaves m_listSelected as it stood before the
        // gesture, for the drag to toggle against. A plain press selects the hit cell alone. A
        // press on empty space leaves the selection unchanged.
        if (onlyControl(event->modifiers())) {
            hit->SetSelected(!hit->IsSelected());
        } else {
            for (PicBaseLabel* cell : qAsConst(m_listPicLabel))
                cell->SetSelected(false);
            m_listSelected.clear();
            hit->SetSelected(true);
        }
        m_pPressedLabel = hit;
    }
    // Presses on a cell arrive here too, because PicLabel passes them on to its parent.
    QFrame::mousePressEvent(event);
}

void PicLabelList::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bPressed)
        return;
    const QRect band = QRect(m_ptPress, event->pos()).normalized();
    const bool toggle = onlyControl(event->modifiers());
    for (PicBaseLabel* cell : qAsConst(m_listPicLabel)) {
        // The pressed cell keeps the state its press gave it.
        if (cell == m_pPressedLabel)
            continue;
        const bool inBand = band.intersects(cell->geometry());
        // With Control held, a cell selected before the gesture is deselected inside the band; any
        // other cell is selected only while the band touches it.
        cell->SetSelected(toggle && m_listSelected.contains(cell) ? !inBand : inBand);
    }
    QPoint pos = event->pos();
    // The band's moving corner is kept inside the list for drawing.
    if (pos.x() < 0)
        pos.setX(0);
    else if (pos.x() > width())
        pos.setX(width() - 2);
    if (pos.y() < 0)
        pos.setY(0);
    else if (pos.y() > height())
        pos.setY(height() - 2);
    m_ptMove = pos;
    update();
}

void PicLabelList::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_bPressed)
        return;
    // The gesture ends before the signals: a client's slot may delete the
    // list (with its window) or its cells (showing another page).
    m_bPressed = false;
    update();
    const QList<PicBaseLabel*> selected = selectedCells();
    // An unchanged selection emits nothing.
    if (selected == m_listSelected)
        return;
    m_listSelected = selected;
    // The lsh of the first selected cell in grid order.
    const unsigned int first = selected.isEmpty() ? 0 : selected.constFirst()->GetPicLsh();
    const QPointer<PicLabelList> alive(this);
    emit SignalPicSelectChanged();
    // If a slot for the first signal deleted the list, the second signal is not emitted.
    if (alive && !selected.isEmpty())
        emit SignalPicLabelClickedWithLsh(first);
}

void PicLabelList::paintEvent(QPaintEvent* event)
{
    if (m_bPressed) {
        // The band is painted on the list itself, so the cells, drawn over it as children, cover
        // it where they lie.
        QPainter painter(this);
        painter.setPen(QPen(QBrush(m_colorBoxSel), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawRect(QRect(m_ptPress, m_ptMove).normalized());
    }
    QFrame::paintEvent(event);
}

void PicLabelList::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    DoPaging();
    // A shown page follows the width and height the list is shown at.
    followShownGrid();
}

} // namespace kivui
