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
class PageFilterProxy : public QSortFilterProxyModel
{
public:
    explicit PageFilterProxy(QObject* parent)
        : QSortFilterProxyModel(parent)
    {
    }

    void SetPageTag(const QString& tag)
    {
        m_tag = tag;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        if (sourceParent.isValid())
            return true;
        const QModelIndex index = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
        return index.data(filterRole()).toString() == m_tag;
    }

private:
    QString m_tag;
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
    m_pUi->m_pTreeView->installEventFilter(this);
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
    connect(model, &QAbstractItemModel::rowsInserted, this, &MultiPageTreeView::OnModelChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MultiPageTreeView::OnModelChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &MultiPageTreeView::OnModelChanged);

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
    // The first row of the client's model, measured by the view's delegate:
    // it is there whatever page is shown.
    QTreeView* view = m_pUi->m_pTreeView;
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.decorationSize = view->iconSize().isValid()
        ? view->iconSize()
        : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view),
            view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view));
    int height = 0;
    for (int column = 0; column < m_pModel->columnCount(); ++column) {
        const QModelIndex index = m_pModel->index(0, column);
        QAbstractItemDelegate* delegate = view->itemDelegateForColumn(column);
        if (!delegate)
            delegate = view->itemDelegate();
        height = std::max(height, delegate->sizeHint(option, index).height());
    }
    return height;
}

void MultiPageTreeView::tagRows(int rowsPerPage)
{
    const int rows = m_pModel->rowCount();
    m_uiPageCount = rows == 0 ? 0 : PageOfRow(rows - 1, rowsPerPage);
    // The proxy refilters once, after every tag is written; until then a tag
    // change only touches the rows shown, and the view needs no word of it.
    m_pProxyModel->setDynamicSortFilter(false);
    {
        const QSignalBlocker quiet(m_pProxyModel);
        QString tag;
        for (int row = 0; row < rows; ++row) {
            if (row % rowsPerPage == 0)
                tag = PageTag(PageOfRow(row, rowsPerPage));
            const QModelIndex index = m_pModel->index(row, 0);
            if (index.data(Role::PageTag).toString() != tag)
                m_pModel->setData(index, tag, Role::PageTag);
        }
    }
    m_pProxyModel->setDynamicSortFilter(true);
}

void MultiPageTreeView::DoPaging()
{
    m_pRepageTimer->stop();
    if (!m_pModel)
        return;
    if (m_pModel->rowCount() > 0) {
        QTreeView* view = m_pUi->m_pTreeView;
        const int rowsPerPage = RowsPerPage(view->height(), view->header()->height(), rowHeight());
        if (rowsPerPage == 0)
            return;
        tagRows(rowsPerPage);
    } else {
        m_uiPageCount = 0;
    }
    // Rows may have gone: the current page stays within the pages there are.
    m_uiCurrentPage = std::clamp(m_uiCurrentPage, 1u, std::max(1u, m_uiPageCount));
    showCurrentPage();
    PagerCtrl* pager = m_pUi->m_pPageCtrl;
    pager->SetPageCount(m_uiPageCount);
    pager->ShowSelectedPage(m_uiCurrentPage);
}

void MultiPageTreeView::showCurrentPage()
{
    pageProxy(m_pProxyModel)->SetPageTag(PageTag(m_uiCurrentPage));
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
    if (watched == m_pUi->m_pTreeView && event->type() == QEvent::StyleChange)
        DoPaging();
    return QFrame::eventFilter(watched, event);
}

void MultiPageTreeView::resizeEvent(QResizeEvent* event)
{
    if (m_pModel)
        DoPaging();
    QFrame::resizeEvent(event);
}

} // namespace kivui
