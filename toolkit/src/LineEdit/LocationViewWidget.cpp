#include "LineEdit/LocationViewWidget.h"

#include "ItemModel/ItemDataRole.h"

#include <QAbstractItemView>
#include <QStringMatcher>

#include <vector>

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

} // namespace

// The keywords, ready for many texts; empty keywords match nothing.
class KeywordMatcher
{
public:
    explicit KeywordMatcher(const QStringList& keywords)
    {
        for (const QString& keyword : keywords) {
            if (!keyword.isEmpty())
                m_matchers.emplace_back(keyword, Qt::CaseInsensitive);
        }
    }

    bool matches(const QModelIndex& index) const
    {
        if (m_matchers.empty())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        for (const QStringMatcher& matcher : m_matchers) {
            if (matcher.indexIn(text) >= 0)
                return true;
        }
        return false;
    }

private:
    std::vector<QStringMatcher> m_matchers;
};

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
    const KeywordMatcher matcher(keywords);
    const QModelIndex current = withCurrent ? m_pView->currentIndex() : QModelIndex();
    const int rows = itemModel->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = itemModel->index(row, 0, parent);
        if (matcher.matches(index) || (withCurrent && index == current))
            result.append(index);
        if (itemModel->rowCount(index) > 0)
            result.append(MatchNext(index, keywords, withCurrent));
    }
    return result;
}

QModelIndex LocationViewWidget::findFrom(const QModelIndex& from, const QStringList& keywords) const
{
    if (!from.isValid())
        return QModelIndex();
    const KeywordMatcher matcher(keywords);
    // `from` and what follows it under its parent, then what follows the
    // parent under its own parent, up to the root.
    QModelIndex parent = from.parent();
    int row = from.row();
    for (;;) {
        const QModelIndex found = findInRows(matcher, parent, row);
        if (found.isValid() || !parent.isValid())
            return found;
        row = parent.row() + 1;
        parent = parent.parent();
    }
}

QModelIndex LocationViewWidget::findInRows(const KeywordMatcher& matcher, const QModelIndex& parent, int first) const
{
    const QAbstractItemModel* itemModel = parent.isValid() ? parent.model() : model();
    const int rows = itemModel->rowCount(parent);
    for (int row = first; row < rows; ++row) {
        const QModelIndex index = itemModel->index(row, 0, parent);
        if (matcher.matches(index) && isLocatable(index))
            return index;
        const QModelIndex found = findInRows(matcher, index, 0);
        if (found.isValid())
            return found;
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
    // Written for every new text, even the same list: the client may have
    // reset the model's header since.
    itemModel->setHeaderData(0, Qt::Horizontal, keywords, Role::HighlightWords);
    // Every new text locates afresh, also when only spaces changed.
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
