#ifndef KIVUI_MULTIPAGETREEVIEW_H
#define KIVUI_MULTIPAGETREEVIEW_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QPointer>
#include <QString>

#include <memory>

class QAbstractItemModel;
class QSortFilterProxyModel;
class QTimer;

namespace Ui {
class MultiPageTreeView;
}

namespace kivui {

// Shows a client's item model page by page, without copying rows: every
// top-level row gets the tag of the page that holds it (role 33 of column 0,
// "Page" and the number with at least three digits), and a sort-filter proxy
// between the model and the tree view shows the rows of the current page. The
// rows per page are those that fit the tree's viewport, whenever its height or
// the row height changes; a bar under it shows the row total, the current page
// over the page count, and a pager.
class LUMORA_EXPORT MultiPageTreeView : public QFrame
{
    Q_OBJECT

public:
    explicit MultiPageTreeView(QWidget* parent = nullptr);
    ~MultiPageTreeView() override;

    // The caller keeps `model`, which must not be null. Inserted, removed,
    // moved and reordered rows, column changes and resets re-page, once per
    // turn of the event loop.
    void SetModel(QAbstractItemModel* model);
    // With sorting on, a click on a header section sorts the client's model by
    // that column and `role` and pages again.
    void SetSortingEnabled(bool enable, int role);
    void DoPaging();

    unsigned int GetCurrentPage() const { return m_uiCurrentPage; }
    unsigned int GetPageCount() const { return m_uiPageCount; }

    // "Page001", "Page012", "Page1000".
    static QString PageTag(unsigned int page);
    // The rows that fit a viewport `height` pixels high (header included in
    // `header`) with rows `rowHeight` high; 0 when the row height is unknown.
    static int RowsPerPage(int height, int header, int rowHeight);
    // The page that holds top-level `row`.
    static unsigned int PageOfRow(int row, int rowsPerPage);

signals:
    void SignalTableHeaderClicked(int iColumn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnGotoPage(unsigned int uiPage);
    void OnModelChanged();
    // The pages hold top-level rows only: a change below them repages nothing.
    void OnRowsChanged(const QModelIndex& parent);
    void OnRowsMoved(const QModelIndex& source, int first, int last, const QModelIndex& destination);
    void OnLayoutChanged(const QList<QPersistentModelIndex>& parents);
    void OnSortTable(int iColumn);

private:
    int rowHeight() const;
    int currentRowsPerPage() const;
    void followRoom();
    void pageRows(int rowsPerPage);
    void tagRows(int rowsPerPage);
    void showCurrentPage();
    void updateLabels();

    const std::unique_ptr<Ui::MultiPageTreeView> m_pUi;
    QPointer<QAbstractItemModel> m_pModel;
    QSortFilterProxyModel* m_pProxyModel;
    unsigned int m_uiCurrentPage = 1;
    unsigned int m_uiPageCount = 0;
    // What the last paging saw.
    int m_iRowsPerPage = 0;
    int m_iPagedRows = 0;
    int m_iPagedHeight = -1;
    // Paging was asked for while no row fitted the viewport.
    bool m_bPagingOwed = false;
    QTimer* m_pRepageTimer;
};

} // namespace kivui

#endif // KIVUI_MULTIPAGETREEVIEW_H
