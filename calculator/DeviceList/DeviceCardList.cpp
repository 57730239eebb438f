#include "DeviceList/DeviceCardList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

bool holds(const QWidget* card, const QWidget* widget)
{
    return widget && (widget == card || card->isAncestorOf(widget));
}

// Hiding the widget that has the keyboard focus makes Qt walk the window's
// focus chain, through every card, for the next widget to take it. Nothing in
// a card that goes out of sight or away keeps the focus.
void dropFocusFrom(QWidget* card)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == card || card->isAncestorOf(focus)))
        focus->clearFocus();
}

void putAway(QWidget* card)
{
    dropFocusFrom(card);
    card->hide();
}

constexpr int CardRowType = QListWidgetItem::UserType + 1;

// A row and its card: the card goes with the row, out of sight at once and
// deleted once control is back in the event loop.
class CardRow : public QListWidgetItem
{
public:
    explicit CardRow(QWidget* card)
        : QListWidgetItem(nullptr, CardRowType)
        , m_card(card)
    {
    }
    ~CardRow() override
    {
        if (m_card) {
            putAway(m_card);
            m_card->deleteLater();
        }
    }
    CardRow(const CardRow&) = delete;
    CardRow& operator=(const CardRow&) = delete;

    QWidget* card() const { return m_card; }

private:
    QPointer<QWidget> m_card;
};

// A row is as large as the size hint the list keeps for it.
class CardRowDelegate : public QStyledItemDelegate
{
public:
    explicit CardRowDelegate(DeviceCardList* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return m_list->rowSize(index);
    }

private:
    DeviceCardList* m_list;
};

} // namespace

DeviceCardList::DeviceCardList(QWidget* parent)
    : QListWidget(parent)
    , m_shelf(new QWidget(this))
{
    setItemDelegate(new CardRowDelegate(this));
    m_shelf->hide();
    // After the view's own handling of the removal.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &DeviceCardList::rowsRemovedFromModel);
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        QWidget* focus = QApplication::focusWidget();
        if (focus && isAncestorOf(focus))
            setFocus(Qt::OtherFocusReason);
    });
}

QListWidgetItem* DeviceCardList::appendCard(QWidget* card, const QSize& rowSize)
{
    auto* row = new CardRow(card);
    row->setSizeHint(rowSize);
    m_rowSizes.append(rowSize);
    m_appending = true;
    addItem(row);
    m_appending = false;
    // Out of sight until a layout finds its row in the viewport.
    card->setParent(m_shelf);
    watchControls(card);
    return row;
}

QWidget* DeviceCardList::card(const QListWidgetItem* row) const
{
    if (!row || row->listWidget() != this || row->type() != CardRowType)
        return nullptr;
    return static_cast<const CardRow*>(row)->card();
}

QSize DeviceCardList::rowSize(const QModelIndex& index) const
{
    // Rows added or removed other than through this class leave the kept
    // sizes behind; the items know theirs.
    if (m_rowSizes.size() != count())
        return index.data(Qt::SizeHintRole).toSize();
    return m_rowSizes.at(index.row());
}

void DeviceCardList::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles)
{
    if (m_rowSizes.size() == count() && (roles.isEmpty() || roles.contains(Qt::SizeHintRole))) {
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            m_rowSizes[row] = item(row)->sizeHint();
    }
    QListWidget::dataChanged(topLeft, bottomRight, roles);
}

void DeviceCardList::reset()
{
    m_rowSizes.clear();
    QListWidget::reset();
}

bool DeviceCardList::laidOut() const
{
    const int rows = count();
    return rows > 0 && visualRect(model()->index(0, 0)).isValid() && visualRect(model()->index(rows - 1, 0)).isValid();
}

std::pair<int, int> DeviceCardList::shownRows() const
{
    const int rows = count();
    const auto place = [this](int row) { return visualRect(model()->index(row, 0)); };
    // The rows run from top to bottom: the first one reaching into the
    // viewport, and the first one below it.
    const QRect sight = viewport()->rect();
    int low = 0;
    int high = rows;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (place(middle).bottom() < sight.top())
            low = middle + 1;
        else
            high = middle;
    }
    const int first = low;
    high = rows;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (place(middle).top() <= sight.bottom())
            low = middle + 1;
        else
            high = middle;
    }
    return { std::max(0, first - 1), std::min(rows - 1, low) };
}

void DeviceCardList::updateEditorGeometries()
{
    // QListView::rowsInserted has scheduled a layout of all rows; it places the
    // appended row's card together with the others.
    if (m_appending)
        return;
    // Between a change of the rows and the layout the view has scheduled for
    // it there is nothing to place yet. The cards in sight stay as they are:
    // hidden now, they would be shown again by that layout, and every label of
    // them drawn afresh.
    if (!laidOut())
        return;
    QVector<QPointer<QWidget>> shown;
    const auto [first, last] = shownRows();
    for (int row = first; row <= last; ++row) {
        QWidget* rowCard = card(item(row));
        if (!rowCard)
            continue;
        if (rowCard->parentWidget() != viewport())
            rowCard->setParent(viewport());
        const QRect place = visualRect(model()->index(row, 0));
        // Setting even an unchanged geometry marks the covered parts of the
        // list for recomputation over all cards at the next paint.
        if (rowCard->geometry() != place)
            rowCard->setGeometry(place);
        rowCard->show();
        shown.append(rowCard);
    }
    // Handing the focus on may lay the rows out again, and place the cards
    // once more from there.
    const QVector<QPointer<QWidget>> before = std::exchange(m_shownCards, shown);
    // The focus stays on a card wholly in sight, where the keyboard's user sees it.
    for (const QPointer<QWidget>& shownCard : shown) {
        if (shownCard && holds(shownCard, QApplication::focusWidget()))
            passFocusInSight(shownCard, first, last);
    }
    for (const QPointer<QWidget>& shownCard : before) {
        if (shownCard && !shown.contains(shownCard)) {
            passFocusInSight(shownCard, first, last);
            putAway(shownCard);
            shownCard->setParent(m_shelf);
        }
    }
}

void DeviceCardList::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    updateEditorGeometries();
}

void DeviceCardList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() >= start && current.row() <= end)
        selectionModel()->clear();
    if (!parent.isValid()) {
        keepFocusOfRemovedRows(start, end);
        for (int row = start; row <= end; ++row) {
            if (QWidget* rowCard = card(item(row)))
                putAway(rowCard);
        }
        if (m_rowSizes.size() == count())
            m_rowSizes.remove(start, end - start + 1);
    }
    QListWidget::rowsAboutToBeRemoved(parent, start, end);
}

QList<QWidget*> DeviceCardList::focusableControls(const QWidget* card)
{
    QList<QWidget*> controls;
    const QList<QWidget*> children = card->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->focusPolicy() & Qt::TabFocus)
            controls.append(child);
    }
    return controls;
}

void DeviceCardList::watchControls(QWidget* card)
{
    const QList<QWidget*> controls = focusableControls(card);
    for (QWidget* control : controls)
        control->installEventFilter(this);
}

QWidget* DeviceCardList::cardOfRow(int row) const
{
    return row >= 0 && row < count() ? card(item(row)) : nullptr;
}

int DeviceCardList::rowHolding(const QWidget* widget) const
{
    if (!widget || !isAncestorOf(widget))
        return -1;
    // Only a card in sight holds the focus: the rows in sight are enough,
    // once they are placed.
    int first = 0;
    int last = count() - 1;
    if (laidOut())
        std::tie(first, last) = shownRows();
    for (int row = first; row <= last; ++row) {
        if (holds(cardOfRow(row), widget))
            return row;
    }
    return -1;
}

void DeviceCardList::placeCards()
{
    if (laidOut())
        updateEditorGeometries();
    else
        doItemsLayout();
}

void DeviceCardList::giveFocus(QWidget* card, const QString& control, Qt::FocusReason reason)
{
    const QList<QWidget*> controls = focusableControls(card);
    QWidget* target = nullptr;
    for (QWidget* each : controls) {
        if (!control.isEmpty() && each->objectName() == control)
            target = each;
    }
    if (!target && !controls.isEmpty())
        target = reason == Qt::BacktabFocusReason ? controls.last() : controls.first();
    m_movingFocus = true;
    (target ? target : card)->setFocus(reason);
    m_movingFocus = false;
}

void DeviceCardList::focusCard(int row, const QString& control, Qt::FocusReason reason)
{
    if (row < 0 || row >= count())
        return;
    placeCards();
    scrollToItem(item(row));
    placeCards();
    if (QWidget* target = cardOfRow(row); target && target->isVisible())
        giveFocus(target, control, reason);
}

QWidget* DeviceCardList::focusOutside(QWidget* from, bool next) const
{
    for (QWidget* each = from;;) {
        each = next ? each->nextInFocusChain() : each->previousInFocusChain();
        if (!each || each == from)
            return nullptr;
        if (each == this || isAncestorOf(each))
            continue;
        if ((each->focusPolicy() & Qt::TabFocus) && each->isVisible() && each->isEnabled() && each->window() == window()
            && !each->focusProxy())
            return each;
    }
}

void DeviceCardList::passFocusInSight(QWidget* card, int first, int last)
{
    QWidget* focus = QApplication::focusWidget();
    if (!holds(card, focus))
        return;
    const QRect sight = viewport()->rect();
    const QRect held = card->geometry();
    if (held.top() >= sight.top() && held.bottom() <= sight.bottom())
        return;
    // To the card nearest to where the focused one went: the first row wholly
    // in sight when it went up, the last one when it went down.
    const bool wentUp = held.center().y() < sight.center().y();
    const auto place = [this](int row) { return visualRect(model()->index(row, 0)); };
    const auto whollyInSight
        = [&](int row) { return place(row).top() >= sight.top() && place(row).bottom() <= sight.bottom(); };
    int row = wentUp ? first : last;
    while (row >= first && row <= last && !whollyInSight(row))
        row += wentUp ? 1 : -1;
    // A row higher than the viewport is never wholly in sight: a card partly
    // in sight keeps the focus, one out of sight hands it to a row in sight.
    if (row < first || row > last) {
        if (held.intersects(sight))
            return;
        row = wentUp ? first : last;
        while (row >= first && row <= last && !place(row).intersects(sight))
            row += wentUp ? 1 : -1;
    }
    QWidget* target = row >= first && row <= last ? cardOfRow(row) : nullptr;
    if (target && target != card) {
        giveFocus(target, focus == card ? QString() : focus->objectName(), Qt::OtherFocusReason);
    } else {
        m_movingFocus = true;
        setFocus(Qt::OtherFocusReason);
        m_movingFocus = false;
    }
}

void DeviceCardList::keepFocusOfRemovedRows(int start, int end)
{
    QWidget* focus = QApplication::focusWidget();
    for (int row = start; row <= end; ++row) {
        QWidget* rowCard = cardOfRow(row);
        if (!rowCard || !holds(rowCard, focus))
            continue;
        // A control that handed the focus to its card for a delete from the
        // keyboard, or a control itself: its namesake of the next card takes
        // it. A card clicked with the mouse leaves it to the list.
        QString control;
        if (focus != rowCard)
            control = focus->objectName();
        else if (m_handedOver && rowCard->isAncestorOf(m_handedOver))
            control = m_handedOver->objectName();
        const int remaining = count() - (end - start + 1);
        const int next = start < remaining ? start : start - 1;
        m_pendingFocus = { true, control.isEmpty() ? -1 : next, control };
        // The list holds the focus meanwhile: Qt would walk the focus chain
        // through the cards for a widget to take it from the hidden card.
        m_movingFocus = true;
        setFocus(Qt::OtherFocusReason);
        m_movingFocus = false;
        return;
    }
}

void DeviceCardList::rowsRemovedFromModel(const QModelIndex& parent, int, int)
{
    if (parent.isValid() || !m_pendingFocus.pending)
        return;
    const PendingFocus pending = m_pendingFocus;
    m_pendingFocus = PendingFocus();
    focusCard(pending.row, pending.control, Qt::OtherFocusReason);
}

bool DeviceCardList::focusNextPrevChild(bool next)
{
    QWidget* focus = QApplication::focusWidget();
    const int row = rowHolding(focus);
    if (row < 0)
        return QListWidget::focusNextPrevChild(next);
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    // Within the card first, should it have more than one control.
    QWidget* rowCard = cardOfRow(row);
    const QList<QWidget*> controls = focusableControls(rowCard);
    const int at = controls.indexOf(focus);
    const int within = next ? at + 1 : (at < 0 ? -1 : at - 1);
    if (within >= 0 && within < controls.size()) {
        m_movingFocus = true;
        controls.at(within)->setFocus(reason);
        m_movingFocus = false;
        return true;
    }
    const int target = next ? row + 1 : row - 1;
    if (target >= 0 && target < count()) {
        focusCard(target, QString(), reason);
        return true;
    }
    if (QWidget* outside = focusOutside(focus, next)) {
        outside->setFocus(reason);
        return true;
    }
    return false;
}

void DeviceCardList::keyPressEvent(QKeyEvent* event)
{
    // The view would move its current row there and show it picked; the
    // list has no current row to move, the keys scroll it.
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
    case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
    case Qt::Key_Down:
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_Up:
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    default:
        QListWidget::keyPressEvent(event);
        return;
    }
    verticalScrollBar()->triggerAction(action);
    event->accept();
}

void DeviceCardList::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    // A click on a card gives the list the keys that scroll it, though Tab
    // passes it by.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !(focus == this || isAncestorOf(focus)))
        setFocus(Qt::MouseFocusReason);
}

bool DeviceCardList::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control && event->type() == QEvent::FocusIn && !m_movingFocus) {
        // The window's focus chain led here from outside the list: the walk
        // starts at the first card, or the last one going backwards.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && count() > 0) {
            const int row = reason == Qt::TabFocusReason ? 0 : count() - 1;
            if (!holds(cardOfRow(row), control))
                focusCard(row, QString(), reason);
        }
    } else if (control && event->type() == QEvent::FocusOut) {
        QWidget* now = QApplication::focusWidget();
        m_handedOver = now && now->isAncestorOf(control) ? control : nullptr;
    }
    return QListWidget::eventFilter(watched, event);
}
