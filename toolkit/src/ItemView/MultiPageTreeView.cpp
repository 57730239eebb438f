#include "ItemView/MultiPageTreeView.h"

#include "ItemModel/ItemDataRole.h"
#include "Pager/PagerCtrl.h"

#include "ui_MultiPageTreeView.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTimer>

#include <algorithm>

namespace kivui {

namespace {

// Keeps the top-level rows whose page tag is exactly the current page's.
// The rows are tagged in row order, so only the page's own range of rows can
// hold its tag: the others are refused without reading their tags.
class PageFilterProxy : public QSortFilterProxyModel
{
public:
    explicit PageFilterProxy(QObject* parent)
        : QSortFilterProxyModel(parent)
    {
    }

    // `first` < 0: no range known, every row's tag is read.
    void SetPage(const QString& tag, int first, int count)
    {
        m_tag = tag;
        m_first = first;
        m_end = first + count;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        if (sourceParent.isValid())
            return true;
        if (m_first >= 0 && (sourceRow < m_first || sourceRow >= m_end))
            return false;
        const QModelIndex index = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
        return index.data(filterRole()).toString() == m_tag;
    }

private:
    QString m_tag;
    int m_first = -1;
    int m_end = -1;
};

PageFilterProxy* pageProxy(QSortFilterProxyModel* proxy)
{
    return static_cast<PageFilterProxy*>(proxy);
}

} // namespace

MultiPageTreeView::MultiPageTreeView(QWidget* parent)
    : QFrame(parent)
    , m_pUi(new Ui::MultiPageTreeView)
    , m_pProxyModel(new PageFilterProxy(this))
    , m_pRepageTimer(new QTimer(this))
{
    m_pUi->setupUi(this);
    // The page size follows the room the tree's rows really have: the
    // viewport's height after every layout and restyling, and the row height.
    m_pUi->m_pTreeView->installEventFilter(this);
    m_pUi->m_pTreeView->viewport()->installEventFilter(this);
    m_pProxyModel->setSortRole(-1);
    m_pRepageTimer->setSingleShot(true);
    m_pRepageTimer->setInterval(0);
    connect(m_pRepageTimer, &QTimer::timeout, this, &MultiPageTreeView::DoPaging);
    connect(m_pUi->m_pPageCtrl, &PagerCtrl::SignalShowPage, this, &MultiPageTreeView::OnGotoPage);
}

MultiPageTreeView::~MultiPageTreeView() = default;

QString MultiPageTreeView::PageTag(unsigned int page)
{
    return QStringLiteral("Page%1").arg(page, 3, 10, QLatin1Char('0'));
}

int MultiPageTreeView::RowsPerPage(int height, int header, int rowHeight)
{
    if (rowHeight <= 0)
        return 0;
    return std::max(0, (height - header) / rowHeight);
}

unsigned int MultiPageTreeView::PageOfRow(int row, int rowsPerPage)
{
    return unsigned(row / rowsPerPage) + 1;
}

void MultiPageTreeView::SetModel(QAbstractItemModel* model)
{
    Q_ASSERT_X(model, "MultiPageTreeView::SetModel", "model != NULL");
    if (m_pModel)
        disconnect(m_pModel, nullptr, this, nullptr);
    m_pModel = model;
    connect(model, &QAbstractItemModel::rowsInserted, this, &MultiPageTreeView::OnRowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MultiPageTreeView::OnRowsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &MultiPageTreeView::OnModelChanged);
    // Reordered rows carry their old tags: the pages are made again.
    connect(model, &QAbstractItemModel::layoutChanged, this, &MultiPageTreeView::OnLayoutChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &MultiPageTreeView::OnRowsMoved);
    // The tags live in column 0: a column that comes or goes there leaves
    // the rows untagged.
    connect(model, &QAbstractItemModel::columnsInserted, this, &MultiPageTreeView::OnRowsChanged);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &MultiPageTreeView::OnRowsChanged);
    connect(model, &QAbstractItemModel::columnsMoved, this, &MultiPageTreeView::OnRowsMoved);

    m_pProxyModel->setSourceModel(model);
    m_pProxyModel->setFilterKeyColumn(0);
    m_pProxyModel->setFilterRole(Role::PageTag);
    m_pUi->m_pTreeView->setModel(m_pProxyModel);
    if (m_pUi->m_pTreeView->isSortingEnabled()) {
        model->sort(0, m_pUi->m_pTreeView->header()->sortIndicatorOrder());
        DoPaging();
    }
    m_pUi->m_pLabelTotalItem->setText(QString::number(model->rowCount()));
}

void MultiPageTreeView::SetSortingEnabled(bool enable, int role)
{
    m_pUi->m_pTreeView->setSortingEnabled(enable);
    if (!enable)
        return;
    m_pProxyModel->setSortRole(role);
    connect(m_pUi->m_pTreeView->header(), &QHeaderView::sectionClicked, this, &MultiPageTreeView::OnSortTable,
        Qt::UniqueConnection);
}

int MultiPageTreeView::rowHeight() const
{
    // The first row of the client's model, measured with the options the
    // tree measures its own rows with (its style sheet included): it is there
    // whatever page is shown.
    QTreeView* view = m_pUi->m_pTreeView;
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    option.font = view->font();
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = view->textElideMode();
    option.showDecorationSelected = view->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, view);
    if (view->wordWrap())
        option.features = QStyleOptionViewItem::WrapText;
    option.locale = view->locale();
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    option.widget = view;
    int height = 0;
    for (int column = 0; column < m_pModel->columnCount(); ++column) {
        if (view->isColumnHidden(column))
            continue;
        const QModelIndex index = m_pModel->index(0, column);
        QAbstractItemDelegate* delegate = view->itemDelegateForColumn(column);
        if (!delegate)
            delegate = view->itemDelegate();
        height = std::max(height, delegate->sizeHint(option, index).height());
    }
    return height;
}

int MultiPageTreeView::currentRowsPerPage() const
{
    return RowsPerPage(m_pUi->m_pTreeView->viewport()->height(), 0, rowHeight());
}

void MultiPageTreeView::tagRows(int rowsPerPage)
{
    const int rows = m_pModel->rowCount();
    // With a new page size nearly every tag changes: reading them back first
    // would cost more than it saves.
    const bool rewriteAll = rowsPerPage != m_iRowsPerPage;
    {
        // One announcement for the whole pass instead of one per row.
        const QSignalBlocker quiet(m_pModel);
        QVariant tag;
        for (int row = 0; row < rows; ++row) {
            if (row % rowsPerPage == 0)
                tag = PageTag(PageOfRow(row, rowsPerPage));
            const QModelIndex index = m_pModel->index(row, 0);
            if (rewriteAll || index.data(Role::PageTag) != tag)
                m_pModel->setData(index, tag, Role::PageTag);
        }
    }
    // The proxy is refiltered for the current page next: it needs no pass of
    // its own over the announcement.
    m_pProxyModel->setDynamicSortFilter(false);
    emit m_pModel->dataChanged(m_pModel->index(0, 0), m_pModel->index(rows - 1, 0), { Role::PageTag });
    m_pProxyModel->setDynamicSortFilter(true);
}

void MultiPageTreeView::DoPaging()
{
    m_pRepageTimer->stop();
    if (!m_pModel)
        return;
    const int rowsPerPage = m_pModel->rowCount() > 0 ? currentRowsPerPage() : 0;
    if (m_pModel->rowCount() > 0 && rowsPerPage == 0) {
        // No row fits: the pages are made once one does.
        m_bPagingOwed = true;
        return;
    }
    pageRows(rowsPerPage);
}

void MultiPageTreeView::followRoom()
{
    if (!m_pModel || m_pModel->rowCount() == 0)
        return;
    const int rowsPerPage = currentRowsPerPage();
    if (rowsPerPage == 0)
        return;
    // A change that leaves the page size and the rows as they were leaves
    // the pages as they are: they fit this room as well.
    if (!m_bPagingOwed && rowsPerPage == m_iRowsPerPage && m_pModel->rowCount() == m_iPagedRows) {
        m_iPagedHeight = m_pUi->m_pTreeView->viewport()->height();
        return;
    }
    pageRows(rowsPerPage);
}

void MultiPageTreeView::pageRows(int rowsPerPage)
{
    const int rows = m_pModel->rowCount();
    if (rows > 0)
        tagRows(rowsPerPage);
    m_uiPageCount = rows == 0 ? 0 : PageOfRow(rows - 1, rowsPerPage);
    m_iRowsPerPage = rowsPerPage;
    m_iPagedRows = rows;
    m_iPagedHeight = m_pUi->m_pTreeView->viewport()->height();
    m_bPagingOwed = false;
    // Rows may have gone: the current page stays within the pages there are.
    m_uiCurrentPage = std::clamp(m_uiCurrentPage, 1u, std::max(1u, m_uiPageCount));
    showCurrentPage();
    PagerCtrl* pager = m_pUi->m_pPageCtrl;
    pager->SetPageCount(m_uiPageCount);
    pager->ShowSelectedPage(m_uiCurrentPage);
}

void MultiPageTreeView::showCurrentPage()
{
    const int first = m_iRowsPerPage > 0 ? int(m_uiCurrentPage - 1) * m_iRowsPerPage : -1;
    pageProxy(m_pProxyModel)->SetPage(PageTag(m_uiCurrentPage), first, m_iRowsPerPage);
    updateLabels();
}

void MultiPageTreeView::updateLabels()
{
    m_pUi->m_pLabelCurPage->setText(QStringLiteral("%1/%2").arg(m_uiCurrentPage).arg(m_uiPageCount));
    m_pUi->m_pLabelTotalItem->setText(QString::number(m_pModel ? m_pModel->rowCount() : 0));
}

void MultiPageTreeView::OnGotoPage(unsigned int uiPage)
{
    // The pager reports a page it moved to twice; the second does nothing.
    if (uiPage == m_uiCurrentPage)
        return;
    m_uiCurrentPage = uiPage;
    showCurrentPage();
}

void MultiPageTreeView::OnModelChanged()
{
    m_pRepageTimer->start();
}

void MultiPageTreeView::OnRowsChanged(const QModelIndex& parent)
{
    if (!parent.isValid())
        OnModelChanged();
}

void MultiPageTreeView::OnRowsMoved(const QModelIndex& source, int, int, const QModelIndex& destination)
{
    if (!source.isValid() || !destination.isValid())
        OnModelChanged();
}

void MultiPageTreeView::OnLayoutChanged(const QList<QPersistentModelIndex>& parents)
{
    const bool topLevel = parents.isEmpty()
        || std::any_of(parents.cbegin(), parents.cend(), [](const QPersistentModelIndex& p) { return !p.isValid(); });
    if (topLevel)
        OnModelChanged();
}

void MultiPageTreeView::OnSortTable(int iColumn)
{
    if (!m_pModel || !qobject_cast<QHeaderView*>(sender()))
        return;
    emit SignalTableHeaderClicked(iColumn);
    m_pModel->sort(iColumn, m_pUi->m_pTreeView->header()->sortIndicatorOrder());
    DoPaging();
}

bool MultiPageTreeView::eventFilter(QObject* watched, QEvent* event)
{
    QTreeView* tree = m_pUi->m_pTreeView;
    // Only a new height can change the rows a page holds. (The event's own
    // old size is no guide: sizes the viewport took while hidden are not reported.)
    const bool newRoom = watched == tree->viewport() && event->type() == QEvent::Resize
        && (tree->viewport()->height() != m_iPagedHeight || m_bPagingOwed);
    const bool newRows
        = watched == tree && (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange);
    if (newRoom || newRows)
        followRoom();
    return QFrame::eventFilter(watched, event);
}

} // namespace kivui
