#ifndef KIVUI_LOCATIONVIEWWIDGET_H
#define KIVUI_LOCATIONVIEWWIDGET_H

#include "LineEdit/SearchLineEdit.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QStringList>

class QAbstractItemView;

namespace kivui {

class KeywordMatcher;

// A search box bound to an item view. Typing space-separated keywords makes
// the first item whose text contains one of them current and hands the
// keywords to the view's model (header data of section 0, horizontal, role
// 183), which colours the matching items. Return or the button steps to the
// next match, and from the last back to the first. Items are searched in the
// model, column 0, depth first, so children of collapsed items are found.
class LUMORA_EXPORT LocationViewWidget : public SearchLineEdit
{
    Q_OBJECT

public:
    explicit LocationViewWidget(QWidget* parent = nullptr);
    ~LocationViewWidget() override;

    // The view searched; the caller keeps it. Its model is read anew on every
    // search, so a view that changes its model needs no new call.
    void SetView(QAbstractItemView* view);
    // An item whose data under `role` is valid is never made current by the
    // search. -1 (the default) excludes nothing.
    void SetNotLocationKey(int role);

    // The filter text split at spaces, empty parts dropped.
    static QStringList SplitKeywords(const QString& text);

    // Every item under `parent` (column 0, depth first, each item before its
    // children) whose display text contains one of `keywords` in any letter
    // case, and the view's current item too when `withCurrent` is set. Empty
    // keywords match nothing.
    QModelIndexList MatchNext(const QModelIndex& parent, const QStringList& keywords, bool withCurrent) const;

private slots:
    void OnFilterChanged(const QString& text);
    void OnSearchNext();

private:
    QAbstractItemModel* model() const;
    bool isLocatable(const QModelIndex& index) const;
    // The first locatable match at or after `from` in the depth-first order
    // of MatchNext; invalid when there is none.
    QModelIndex findFrom(const QModelIndex& from, const QStringList& keywords) const;
    // The first locatable match among the rows of `parent` from row `first`
    // on, each row's children searched before the next row.
    QModelIndex findInRows(const KeywordMatcher& matcher, const QModelIndex& parent, int first) const;
    void makeCurrent(const QModelIndex& index);

    QPointer<QAbstractItemView> m_pView;
    int m_iNotLocationRole = -1;
};

} // namespace kivui

#endif // KIVUI_LOCATIONVIEWWIDGET_H
