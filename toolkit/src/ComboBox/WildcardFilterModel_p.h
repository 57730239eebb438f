#ifndef KIVUI_WILDCARDFILTERMODEL_P_H
#define KIVUI_WILDCARDFILTERMODEL_P_H

#include "Core/LumoraGlobal.h"

#include <QRegExp>
#include <QSortFilterProxyModel>
#include <QStringMatcher>

namespace kivui {

// A sort-filter model that lists the rows whose filter column holds a
// wildcard pattern anywhere (QRegExp wildcard syntax: *, ?, [...]), in the
// filter's letter case. Made for filtering while the user types over tens
// of thousands of rows:
// - a pattern without wildcard characters (the common case) is matched as a
//   plain substring, the same rows as the regular expression at a fraction
//   of its cost;
// - a new pattern rebuilds the rows at once instead of removing the rows
//   that no longer match one range at a time, which grows with the square of
//   the rows when the matches are scattered.
class LUMORA_AUTOTEST_EXPORT WildcardFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit WildcardFilterModel(QObject* parent = nullptr);
    ~WildcardFilterModel() override;

    QString FilterPattern() const { return m_wildcard.pattern(); }

public slots:
    // Takes the filter's letter case as it is now.
    void SetFilterPattern(const QString& pattern);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_bLiteral = true;
    QStringMatcher m_matcher;
    QRegExp m_wildcard;
};

} // namespace kivui

#endif // KIVUI_WILDCARDFILTERMODEL_P_H
