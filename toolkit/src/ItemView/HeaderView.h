#ifndef KIVUI_HEADERVIEW_H
#define KIVUI_HEADERVIEW_H

#include "Core/LumoraGlobal.h"

#include <QHeaderView>
#include <QPointer>

class QStyleOptionViewItem;

namespace kivui {

class CheckStateCache;

// A header that draws a tri-state check box in every section whose header
// data holds a check state. The state itself is the header data of section 0
// (horizontal, Qt::CheckStateRole), so it belongs to the model; it follows
// the check states of the model's top-level rows (column 0), and a click on
// the box, allowed by header data role 162 of section 0, sets them all.
// Header role 33 of section 0, when set, is the number of checked rows that
// already counts as fully checked.
class LUMORA_EXPORT HeaderView : public QHeaderView
{
    Q_OBJECT
public:
    // A vertical header.
    explicit HeaderView(QWidget* parent = nullptr);
    HeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~HeaderView() override;

    // Whether a click on the check box also sets the rows' check states (default true).
    void SetAutoChangeCheckbox(bool bAuto);
    // The item option of a section: its check state, text and alignment, over
    // the section in viewport coordinates.
    void InitStyleOptionViewItemV4(QStyleOptionViewItem* option, int logicalIndex) const;

    void setModel(QAbstractItemModel* model) override;

    // The header state that the rows' states give: 0 with none checked, 2 with
    // all checked or with exactly `fullCount` checked (when valid), else 1.
    static Qt::CheckState StateFromRows(int checked, int rows, const QVariant& fullCount);

signals:
    void SignalCheckStateChanged(Qt::CheckState enumCheckState);
    void SignalHeadClicked(Qt::CheckState enumCheckState);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private slots:
    void OnDataChanged(const QModelIndex& miIndex, const QModelIndex& miBottomRight = QModelIndex());
    void OnUpdateCheckState();

private:
    bool isCheckBoxClickable() const;
    void setRowsCheckState(Qt::CheckState state);

    bool m_bAutoChangeCheckbox = true;
    QPointer<QAbstractItemModel> m_watchedModel;
    CheckStateCache* m_rowStates; // child object
};

} // namespace kivui

#endif // KIVUI_HEADERVIEW_H
