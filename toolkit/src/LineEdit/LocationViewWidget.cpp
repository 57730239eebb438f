#include "LineEdit/LocationViewWidget.h"

#include <QAbstractItemView>

namespace kivui {

namespace {

// The next index after `index` in depth-first order over column 0 (an item
// before its children); invalid after the last item.
QModelIndex nextInDepthFirstOrder(const QAbstractItemModel* model, const QModelIndex& index)
{
    if (model->rowCount(index) > 0)
        return model->index(0, 0, index);
    QModelIndex current = index;
    while (current.isValid()) {
        const QModelIndex parent = current.parent();
        if (current.row() + 1 < model->rowCount(parent))
            return model->index(current.row() + 1, 0, parent);
        current = parent;
    }
    return QModelIndex();
}

// Whether the depth-first walk over column 0 from the root reaches `index`.
bool isOnWalk(const QAbstractItemModel* model, QModelIndex index)
{
    if (index.model() != model)
        return false;
    for (; index.isValid(); index = index.parent()) {
        if (index.column() != 0)
            return false;
    }
    return true;
}

QStringList withoutEmpty(const QStringList& keywords)
{
    QStringList result;
    for (const QString& keyword : keywords) {
        if (!keyword.isEmpty())
            result.append(keyword);
    }
    return result;
}

} // namespace

LocationViewWidget::LocationViewWidget(QWidget* parent)
    : SearchLineEdit(parent)
{
    setToolTip(tr("Use space to separate the keywords."));
    connect(this, &SearchLineEdit::SignalFilterChanged, this, &LocationViewWidget::OnFilterChanged);
    connect(this, &SearchLineEdit::SignalSearch, this, &LocationViewWidget::OnSearchNext);
}

LocationViewWidget::~LocationViewWidget() = default;

void LocationViewWidget::SetView(QAbstractItemView* view)
{
    m_pView = view;
}

void LocationViewWidget::SetNotLocationKey(int role)
{
    m_iNotLocationRole = role;
}

QStringList LocationViewWidget::SplitKeywords(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QAbstractItemModel* LocationViewWidget::model() const
{
    return m_pView ? m_pView->model() : nullptr;
}

bool LocationViewWidget::matches(const QModelIndex& index, const QStringList& keywords) const
{
    if (keywords.isEmpty())
        return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    for (const QString& keyword : keywords) {
        if (text.contains(keyword, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool LocationViewWidget::isLocatable(const QModelIndex& index) const
{
    return !index.data(m_iNotLocationRole).isValid();
}

QModelIndexList LocationViewWidget::MatchNext(
    const QModelIndex& parent, const QStringList& keywords, bool withCurrent) const
{
    QModelIndexList result;
    const QAbstractItemModel* itemModel = model();
    if (!itemModel)
        return result;
    const QStringList usable = withoutEmpty(keywords);
    const QModelIndex current = withCurrent ? m_pView->currentIndex() : QModelIndex();
    const int rows = itemModel->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = itemModel->index(row, 0, parent);
        if (matches(index, usable) || (withCurrent && index == current))
            result.append(index);
        if (itemModel->rowCount(index) > 0)
            result.append(MatchNext(index, usable, withCurrent));
    }
    return result;
}

bool LocationViewWidget::publishKeywords(QAbstractItemModel* itemModel, const QStringList& keywords)
{
    if (m_pKeywordModel == itemModel && m_listKeywords == keywords)
        return false;
    m_pKeywordModel = itemModel;
    m_listKeywords = keywords;
    itemModel->setHeaderData(0, Qt::Horizontal, keywords, kKeywordRole);
    return true;
}

QModelIndex LocationViewWidget::findFrom(const QModelIndex& from, const QStringList& keywords) const
{
    const QAbstractItemModel* itemModel = from.model();
    for (QModelIndex index = from; index.isValid(); index = nextInDepthFirstOrder(itemModel, index)) {
        if (matches(index, keywords) && isLocatable(index))
            return index;
    }
    return QModelIndex();
}

void LocationViewWidget::makeCurrent(const QModelIndex& index)
{
    m_pView->setCurrentIndex(index);
    m_pView->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void LocationViewWidget::OnFilterChanged(const QString& text)
{
    QAbstractItemModel* itemModel = model();
    if (!itemModel)
        return;
    const QStringList keywords = SplitKeywords(text);
    // Only spaces changed: the marks and the match found stay as they are.
    if (!publishKeywords(itemModel, keywords))
        return;
    m_pView->setCurrentIndex(QModelIndex());
    const QModelIndex first = findFrom(itemModel->index(0, 0), keywords);
    if (first.isValid())
        m_pView->setCurrentIndex(first);
}

void LocationViewWidget::OnSearchNext()
{
    QAbstractItemModel* itemModel = model();
    if (!itemModel)
        return;
    const QStringList keywords = SplitKeywords(GetCurrentFilterText());
    const QModelIndex current = m_pView->currentIndex();
    if (!current.isValid()) {
        const QModelIndex first = findFrom(itemModel->index(0, 0), keywords);
        if (first.isValid())
            makeCurrent(first);
        return;
    }
    // A current item off the walk (another column) is not among the matches.
    if (!isOnWalk(itemModel, current))
        return;
    QModelIndex next = findFrom(nextInDepthFirstOrder(itemModel, current), keywords);
    if (!next.isValid())
        next = findFrom(itemModel->index(0, 0), keywords);
    // The current item is always among the matches, so the wrap ends on it at worst.
    makeCurrent(next.isValid() ? next : current);
}

} // namespace kivui
