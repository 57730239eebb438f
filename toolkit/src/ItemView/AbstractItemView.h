#ifndef KIVUI_ABSTRACTITEMVIEW_H
#define KIVUI_ABSTRACTITEMVIEW_H

#include "Core/LumoraGlobal.h"
#include "ItemModel/ItemDataRole.h"

#include <QBasicTimer>
#include <QColor>
#include <QTreeView>

namespace kivui {

// The base of the toolkit's tree and table views: the toolkit's scroll bars,
// a HeaderView and an AbstractItemViewDelegate; a grid line under every row;
// one column kept sized to its contents (resized once, 50 ms after the last
// of a burst of changes); and every mouse-button and hover event of the
// viewport handed to the delegate of the cell under the pointer, whose answer
// (the picture hit) becomes a click signal. The viewport receives hover
// events with or without a style sheet.
class LUMORA_EXPORT AbstractItemView : public QTreeView
{
    Q_OBJECT
    Q_PROPERTY(QColor m_colorGridLine READ GetGridLineColor WRITE SetGridLineColor)
public:
    explicit AbstractItemView(QWidget* parent = nullptr);
    ~AbstractItemView() override;

    void ShowGridLine(bool bShow);
    void SetGridLineColor(const QColor& color);
    QColor GetGridLineColor() const;
    // The column kept sized to its contents; -1 for none.
    void SetColumnResizeToContents(int iColumn);

    // The delay between the last change and the column resize.
    static constexpr int kResizeDelayMs = 50;

signals:
    void SignalHeaderCheckStateChanged(Qt::CheckState enumCheckState);
    // Relayed from a table delegate built for this view; the view never emits them itself.
    void SignalEditingFinished(QModelIndex miIndex);
    void SignalComboBoxTextChanged(QModelIndex miIndex);
    // A left click that hit a picture of the cell; the role names the picture.
    void SignalClicked(QModelIndex miIndex, kivui::ItemDataRole enumTypeRole);
    // Every left click, also below the last row (invalid index).
    void SignalClicked(QModelIndex miIndex);
    void SignalDoubleClicked(QModelIndex miIndex);
    void SignalCurrentChanged(QModelIndex miCurrent, QModelIndex miPrevious);

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A viewport set later hovers too.
    void setupViewport(QWidget* viewport) override;

protected slots:
    void dataChanged(const QModelIndex& miTopLeft, const QModelIndex& miBottomRight,
        const QVector<int>& roles = QVector<int>()) override;
    void rowsInserted(const QModelIndex& miParent, int iStart, int iEnd) override;
    void rowsAboutToBeRemoved(const QModelIndex& miParent, int iStart, int iEnd) override;
    void currentChanged(const QModelIndex& miCurrent, const QModelIndex& miPrevious) override;

private slots:
    void OnResizeColumnToContents();

private:
    static void enableHover(QWidget* viewport);
    void restartResizeTimer();
    QStyleOptionViewItem cellOption(const QModelIndex& index) const;
    void forwardMouseEvent(QMouseEvent* event);
    void forwardHoverEvent(QHoverEvent* event);

    bool m_bShowGridLine = true;
    QColor m_colorGridLine = QColor(214, 214, 214);
    int m_iResizeColumn = -1;
    QBasicTimer m_timerResize;
};

} // namespace kivui

#endif // KIVUI_ABSTRACTITEMVIEW_H
