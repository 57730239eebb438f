/*
 * Filters a proxy model so that a source row stays when any checked column's text contains the
 * pattern. Patterns without '*', '?' or '[' are searched as plain substrings with QStringMatcher;
 * others go through a wildcard QRegExp that may match anywhere in the text, as indexIn is used
 * rather than an exact match. Both matchers take the case sensitivity at SetFilterPattern time, so
 * a later change of it applies only when the pattern is set again.
 */
#include "ComboBox/WildcardFilterModel_p.h"

namespace kivui {

namespace {

bool hasWildcard(const QString& pattern)
{
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            return true;
    }
    return false;
}

} // namespace

WildcardFilterModel::WildcardFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_wildcard(QString(), Qt::CaseSensitive, QRegExp::Wildcard)
{
}

WildcardFilterModel::~WildcardFilterModel() = default;

void WildcardFilterModel::SetFilterPattern(const QString& pattern)
{
    // Example: "cam" is searched as a plain substring, while "ca*" goes through the wildcard and
    // so also matches "Local cam".
    m_bLiteral = !hasWildcard(pattern);
    m_matcher = QStringMatcher(pattern, filterCaseSensitivity());
    m_wildcard = QRegExp(pattern, filterCaseSensitivity(), QRegExp::Wildcard);
    // invalidate makes the proxy run filterAcceptsRow again over the source rows with the new
    // pattern.
    invalidate();
}

bool WildcardFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Filter key column -1 means any column.
    const int first = filterKeyColumn() < 0 ? 0 : filterKeyColumn();
    // With key column -1 the columns run from 0 to columnCount-1; with no columns, last is -1 and
    // no row is accepted.
    const int last = filterKeyColumn() < 0 ? sourceModel()->columnCount(sourceParent) - 1 : first;
    for (int column = first; column <= last; ++column) {
        const QString text = sourceModel()->index(sourceRow, column, sourceParent).data(filterRole()).toString();
        if (m_bLiteral ? m_matcher.indexIn(text) >= 0 : m_wildcard.indexIn(text) >= 0)
            return true;
    }
    return false;
}

} // namespace kivui
