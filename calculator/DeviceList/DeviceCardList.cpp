#include "DeviceList/DeviceCardList.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <tuple>

using NM_Stovix::DeviceItemWidget;

namespace {

bool holds(const QWidget* card, const QWidget* widget)
{
    return card && widget && (widget == card || card->isAncestorOf(widget));
}

constexpr int CardRowType = QListWidgetItem::UserType + 1;
// How wide the ring marking the focused list is.
constexpr int FocusRingWidth = 2;

// A row is as large as the list says.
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
        return m_list->rowSize(index.row());
    }

private:
    DeviceCardList* m_list;
};

} // namespace

// A row: what its card shows, how high the page made it, and the card showing
// it while it is in sight.
class DeviceCardList::CardRow : public QListWidgetItem
{
public:
    CardRow(const CardContent& content, int texts, int givenHeight, int epoch)
        : QListWidgetItem(nullptr, CardRowType)
        , content(content)
        , texts(texts)
        , givenHeight(givenHeight)
        , epoch(epoch)
    {
    }

    // The size hint is the list's, whatever the page gave the row last.
    QVariant data(int role) const override
    {
        const auto* list = static_cast<const DeviceCardList*>(listWidget());
        if (role == Qt::SizeHintRole && list)
            return list->rowSize(list->row(this));
        return QListWidgetItem::data(role);
    }

    CardContent content;
    // The row's set of texts in the list's CardShapes; -1 once out of the list.
    int texts = -1;
    int givenHeight = 0;
    // The count of setGivenRowSize calls before the row was appended.
    int epoch = 0;
    DeviceItemWidget* card = nullptr;
};

DeviceCardList::DeviceCardList(QWidget* parent)
    : QListWidget(parent)
    , m_shapes([this](int label, const QString& text) { return measure()->textWidth(label, text); },
          [this](const CardShapes::Widths& widths, int width) { return measure()->infoLineCount(widths, width); })
{
    setItemDelegate(new CardRowDelegate(this));
    // A sibling of the viewport, above it: it does not scroll with the cards.
    // Its mask leaves only the ring, so showing it repaints no card. The
    // program's style sheet gives it its colour.
    m_focusRing = new QFrame(this);
    m_focusRing->setObjectName(QStringLiteral("m_listFocusRing"));
    m_focusRing->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_focusRing->setFocusPolicy(Qt::NoFocus);
    m_focusRing->setAutoFillBackground(true);
    m_focusRing->setBackgroundRole(QPalette::Highlight);
    m_focusRing->hide();
    // After the view's own handling of the removal.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &DeviceCardList::rowsRemovedFromModel);
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keptFocus = KeptFocus();
        QWidget* focus = windowFocus();
        if (focus && isAncestorOf(focus))
            takeFocus();
        releaseAll();
    });
}

DeviceCardList::~DeviceCardList()
{
    // The base class clears its model as it goes, after this part is gone.
    disconnect(model(), nullptr, this, nullptr);
    releaseAll();
}

void DeviceCardList::setCardMaker(const CardMaker& maker)
{
    m_makeCard = maker;
}

DeviceItemWidget* DeviceCardList::measure()
{
    if (!m_measure) {
        // A child of the viewport like the cards shown, so the same style
        // sheet rules reach it.
        m_measure = m_makeCard ? m_makeCard() : new DeviceItemWidget(nullptr, QString(), QString(), QString());
        m_measure->setParent(viewport());
        m_measure->hide();
        m_measure->ensurePolished();
        measureRowHeights();
    }
    return m_measure;
}

void DeviceCardList::measureRowHeights()
{
    // A card whose labels take one row, its own arrangement on a wide card for
    // texts as short as the form's: how high it is at least, in the font and
    // style the cards have.
    m_measure->relayoutUI(2000);
    m_infoRowHeight = m_measure->infoRowHeight();
    m_oneRowHeight = m_measure->minimumSizeHint().height() - (m_measure->infoRowCount() - 1) * m_infoRowHeight;
}

int DeviceCardList::cardWidth() const
{
    // The rows span the viewport; the list's spacing of -1 lets them reach
    // one pixel past its sides.
    return viewport()->width() - 2 * spacing();
}

void DeviceCardList::fit()
{
    if (m_shapes.setWidth(cardWidth()))
        scheduleDelayedItemsLayout();
}

int DeviceCardList::acquireTexts(const CardContent& content)
{
    // The texts are measured for the width the cards have now, whatever width
    // the last measure was for.
    fit();
    return m_shapes.acquire(DeviceItemWidget::textsFor(content.group, content.reRated));
}

void DeviceCardList::releaseTexts(CardRow* row)
{
    if (row->texts >= 0)
        m_shapes.release(row->texts);
    row->texts = -1;
}

QListWidgetItem* DeviceCardList::appendCard(const CardContent& content, const QSize& givenSize)
{
    auto* row = new CardRow(content, acquireTexts(content), givenSize.height(), m_givenEpoch);
    m_appending = true;
    addItem(row);
    m_appending = false;
    return row;
}

DeviceCardList::CardRow* DeviceCardList::cardRow(const QListWidgetItem* row) const
{
    if (!row || row->listWidget() != this || row->type() != CardRowType)
        return nullptr;
    return static_cast<CardRow*>(const_cast<QListWidgetItem*>(row));
}

DeviceCardList::CardRow* DeviceCardList::cardRowAt(int row) const
{
    return row >= 0 && row < count() ? cardRow(item(row)) : nullptr;
}

const DeviceCardList::CardContent* DeviceCardList::content(const QListWidgetItem* row) const
{
    const CardRow* cardRowOf = cardRow(row);
    return cardRowOf ? &cardRowOf->content : nullptr;
}

void DeviceCardList::setContent(QListWidgetItem* row, const CardContent& content)
{
    CardRow* target = cardRow(row);
    if (!target || target->texts < 0)
        return;
    const int texts = acquireTexts(content);
    const int lines = m_shapes.lines(target->texts);
    releaseTexts(target);
    target->content = content;
    target->texts = texts;
    if (target->card)
        target->card->showGroup(content.group, content.key, content.reRated);
    if (m_shapes.lines(texts) != lines)
        scheduleDelayedItemsLayout();
}

void DeviceCardList::retranslate()
{
    for (int at = 0; at < count(); ++at) {
        CardRow* each = cardRowAt(at);
        if (each && each->texts >= 0)
            setContent(each, each->content);
    }
}

void DeviceCardList::setGivenRowSize(const QSize& givenSize)
{
    // Rows appended since the last call have their own height; the others
    // have the last call's. A layout only when a height changes.
    bool changed = givenSize.height() != m_givenHeight && m_givenEpoch > 0;
    for (int row = count() - 1; row >= 0 && !changed; --row) {
        const CardRow* each = cardRowAt(row);
        if (!each || each->epoch < m_givenEpoch)
            break;
        changed = each->givenHeight != givenSize.height();
    }
    m_givenHeight = givenSize.height();
    ++m_givenEpoch;
    if (changed && count() > 0)
        scheduleDelayedItemsLayout();
}

int DeviceCardList::givenHeight(const CardRow* row) const
{
    return row->epoch < m_givenEpoch ? m_givenHeight : row->givenHeight;
}

QSize DeviceCardList::rowSize(int row) const
{
    const CardRow* each = cardRowAt(row);
    if (!each || each->texts < 0)
        return QSize();
    const int given = givenHeight(each);
    // The heights given hold two rows of information (84) or one (54, 60),
    // in a font no larger than the form's.
    const int givenRows = given >= 84 ? 2 : 1;
    const int lines = m_shapes.lines(each->texts);
    const int grown = given + std::max(0, lines - givenRows) * m_infoRowHeight;
    // What the card needs in its font, whatever the height given; a label on
    // two lines needs less than a row more.
    const int needed = m_oneRowHeight + (lines - 1) * m_infoRowHeight;
    return QSize(50, std::max(grown, needed));
}

QWidget* DeviceCardList::card(const QListWidgetItem* row) const
{
    const CardRow* each = cardRow(row);
    return each ? each->card : nullptr;
}

void DeviceCardList::reset()
{
    releaseAll();
    // The rows went with the model's reset, without a removal of rows.
    if (count() == 0)
        m_shapes.clear();
    QListWidget::reset();
    leaveEmptyList();
}

void DeviceCardList::doItemsLayout()
{
    // The layout asks every row for its height: for the width the cards have
    // now, whichever route changed it.
    m_shapes.setWidth(cardWidth());
    QListWidget::doItemsLayout();
}

void DeviceCardList::resizeEvent(QResizeEvent* event)
{
    // The viewport's: a scroll bar coming or going changes the cards' width
    // as a resize of the list does.
    QListWidget::resizeEvent(event);
    fit();
    placeFocusRing();
}

void DeviceCardList::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // The texts take other widths, and a row of them another height.
        if (m_measure)
            measureRowHeights();
        m_shapes.remeasure();
        m_shapes.setWidth(cardWidth());
        if (count() > 0)
            scheduleDelayedItemsLayout();
        break;
    case QEvent::LanguageChange:
        retranslate();
        break;
    default:
        break;
    }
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

DeviceItemWidget* DeviceCardList::takeFreeCard()
{
    if (!m_freeCards.isEmpty())
        return m_freeCards.takeLast();
    DeviceItemWidget* made = m_makeCard ? m_makeCard() : new DeviceItemWidget(nullptr, QString(), QString(), QString());
    // Made a child of the viewport once and for all: the style sheet polishes
    // it once, not each time it comes into sight.
    made->setParent(viewport());
    made->hide();
    const QList<QWidget*> controls = focusableControls(made);
    for (QWidget* control : controls)
        control->installEventFilter(this);
    return made;
}

void DeviceCardList::bind(CardRow* row, const QRect& place)
{
    DeviceItemWidget* free = takeFreeCard();
    // Placed before it is filled, so its labels are arranged once, for its width.
    free->setGeometry(place);
    free->showGroup(row->content.group, row->content.key, row->content.reRated);
    row->card = free;
    m_rowOfCard.insert(free, row);
    m_boundRows.append(row);
    free->show();
}

void DeviceCardList::release(CardRow* row)
{
    DeviceItemWidget* bound = row->card;
    if (!bound)
        return;
    QWidget* focus = windowFocus();
    // Never hidden with the focus: Qt would walk the focus chain for a widget
    // to take it. The list holds it for the control until its row is back.
    if (holds(bound, focus))
        keepFocusFor(row, focus);
    bound->hide();
    row->card = nullptr;
    m_rowOfCard.remove(bound);
    m_boundRows.removeOne(row);
    m_freeCards.append(bound);
}

void DeviceCardList::releaseAll()
{
    while (!m_boundRows.isEmpty())
        release(m_boundRows.last());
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
    const auto [first, last] = shownRows();
    // Cards whose rows left sight wait for the rows coming into it.
    const QVector<CardRow*> bound = m_boundRows;
    for (CardRow* each : bound) {
        const int at = row(each);
        if (at < first || at > last)
            release(each);
    }
    for (int at = first; at <= last; ++at) {
        CardRow* each = cardRowAt(at);
        if (!each)
            continue;
        const QRect place = visualRect(model()->index(at, 0));
        if (!each->card) {
            bind(each, place);
        } else if (each->card->geometry() != place) {
            // Setting even an unchanged geometry marks the covered parts of
            // the list for recomputation over all cards at the next paint.
            each->card->setGeometry(place);
        }
    }
    keepFocusInSight();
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
        for (int at = start; at <= end; ++at) {
            CardRow* each = cardRowAt(at);
            if (!each)
                continue;
            if (each == m_keptFocus.row)
                m_keptFocus = KeptFocus();
            release(each);
            releaseTexts(each);
        }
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

QWidget* DeviceCardList::cardOfRow(int row) const
{
    const CardRow* each = cardRowAt(row);
    return each ? each->card : nullptr;
}

int DeviceCardList::rowHolding(const QWidget* widget) const
{
    // The cards are the viewport's children.
    const QWidget* each = widget;
    while (each && each->parentWidget() != viewport())
        each = each->parentWidget();
    const CardRow* holder = each ? m_rowOfCard.value(each) : nullptr;
    return holder ? row(holder) : -1;
}

void DeviceCardList::placeCards()
{
    if (laidOut())
        updateEditorGeometries();
    else
        doItemsLayout();
}

QWidget* DeviceCardList::controlOf(QWidget* card, const QString& control, bool last)
{
    const QList<QWidget*> controls = focusableControls(card);
    for (QWidget* each : controls) {
        if (!control.isEmpty() && each->objectName() == control)
            return each;
    }
    if (controls.isEmpty())
        return card;
    return last ? controls.last() : controls.first();
}

void DeviceCardList::giveFocus(QWidget* card, const QString& control, Qt::FocusReason reason)
{
    m_movingFocus = true;
    controlOf(card, control, reason == Qt::BacktabFocusReason)->setFocus(reason);
    m_movingFocus = false;
}

void DeviceCardList::leaveEmptyList()
{
    if (count() > 0 || windowFocus() != this)
        return;
    QWidget* stop = focusOutside(this, false);
    if (!stop)
        stop = focusOutside(this, true);
    if (stop)
        stop->setFocus(Qt::OtherFocusReason);
}

void DeviceCardList::placeFocusRing()
{
    const QRect place = viewport()->geometry();
    if (m_focusRing->geometry() == place)
        return;
    m_focusRing->setGeometry(place);
    const QRect whole(QPoint(0, 0), place.size());
    const int ring = FocusRingWidth;
    m_focusRing->setMask(QRegion(whole) - QRegion(whole.adjusted(ring, ring, -ring, -ring)));
}

void DeviceCardList::takeFocus()
{
    m_movingFocus = true;
    setFocus(Qt::OtherFocusReason);
    m_movingFocus = false;
}

QWidget* DeviceCardList::windowFocus() const
{
    // The window's, not the application's: a wheel scrolls the list of a
    // window that is not active, whose focus comes back when it is.
    return window()->focusWidget();
}

bool DeviceCardList::inSight(const QWidget* widget) const
{
    // Within the viewport, within every widget round the list (the window's
    // own scroll area may show only part of the list), and on a screen.
    QRect shown = widget->rect();
    const QWidget* each = widget;
    for (; !each->isWindow(); each = each->parentWidget()) {
        shown = shown.translated(each->pos()) & each->parentWidget()->rect();
        if (shown.isEmpty())
            return false;
    }
    const QRect onScreen(each->mapToGlobal(shown.topLeft()), shown.size());
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
        [&onScreen](const QScreen* screen) { return screen->availableGeometry().intersects(onScreen); });
}

void DeviceCardList::showInWindow(QWidget* widget)
{
    // The list scrolls its own rows into sight; a scroll area round it shows
    // the widget Tab gives the focus to only when its own Tab handling runs,
    // which the list's passes by.
    for (QWidget* each = widget->parentWidget(); each; each = each->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(each))
            area->ensureWidgetVisible(widget);
    }
}

void DeviceCardList::keepFocusFor(CardRow* row, const QWidget* focus)
{
    m_keptFocus = { row, focus == row->card ? QString() : focus->objectName() };
    takeFocus();
}

void DeviceCardList::keepFocusInSight()
{
    QWidget* focus = windowFocus();
    if (focus == this) {
        CardRow* kept = m_keptFocus.row;
        if (kept && kept->card && inSight(controlOf(kept->card, m_keptFocus.control, false))) {
            const QString control = m_keptFocus.control;
            m_keptFocus = KeptFocus();
            giveFocus(kept->card, control, Qt::OtherFocusReason);
        }
        return;
    }
    const int at = rowHolding(focus);
    if (at >= 0 && !inSight(focus))
        keepFocusFor(cardRowAt(at), focus);
}

void DeviceCardList::focusCard(int row, const QString& control, Qt::FocusReason reason)
{
    if (row < 0 || row >= count())
        return;
    placeCards();
    scrollToItem(item(row));
    placeCards();
    if (QWidget* target = cardOfRow(row); target && target->isVisible()) {
        giveFocus(target, control, reason);
        showInWindow(QApplication::focusWidget());
    }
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

void DeviceCardList::keepFocusOfRemovedRows(int start, int end)
{
    QWidget* focus = windowFocus();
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
        takeFocus();
        return;
    }
}

void DeviceCardList::rowsRemovedFromModel(const QModelIndex& parent, int, int)
{
    if (parent.isValid())
        return;
    if (m_pendingFocus.pending) {
        const PendingFocus pending = m_pendingFocus;
        m_pendingFocus = PendingFocus();
        focusCard(pending.row, pending.control, Qt::OtherFocusReason);
    }
    leaveEmptyList();
}

bool DeviceCardList::focusNextPrevChild(bool next)
{
    QWidget* focus = QApplication::focusWidget();
    // The list holding the focus for a control out of sight: Tab goes on from
    // that control, brought back into sight first.
    if (focus == this && m_keptFocus.row) {
        const KeptFocus kept = m_keptFocus;
        m_keptFocus = KeptFocus();
        focusCard(QListWidget::row(kept.row), kept.control, Qt::OtherFocusReason);
        if (QApplication::focusWidget() == this)
            return QListWidget::focusNextPrevChild(next);
        focus = QApplication::focusWidget();
    }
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
        showInWindow(controls.at(within));
        return true;
    }
    const int target = next ? row + 1 : row - 1;
    if (target >= 0 && target < count()) {
        focusCard(target, QString(), reason);
        return true;
    }
    if (QWidget* outside = focusOutside(focus, next)) {
        outside->setFocus(reason);
        showInWindow(outside);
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
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The view would pick its current row with them; on the list they
        // neither pick nor delete anything.
        event->accept();
        return;
    default:
        QListWidget::keyPressEvent(event);
        return;
    }
    verticalScrollBar()->triggerAction(action);
    event->accept();
}

void DeviceCardList::focusInEvent(QFocusEvent* event)
{
    // The view would make its first row current, and mark it as the keyboard's
    // place, though the keys only scroll the list.
    const bool hadCurrent = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!hadCurrent)
        selectionModel()->clearCurrentIndex();
    placeFocusRing();
    m_focusRing->raise();
    m_focusRing->show();
}

void DeviceCardList::focusOutEvent(QFocusEvent* event)
{
    // The focus gone elsewhere in the window: the control the list held it for
    // no longer gets it back. The window only losing it keeps the control.
    QWidget* now = QApplication::focusWidget();
    const bool windowLeft = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!windowLeft && !(now && isAncestorOf(now)))
        m_keptFocus = KeptFocus();
    m_focusRing->hide();
    QListWidget::focusOutEvent(event);
}

void DeviceCardList::mousePressEvent(QMouseEvent* event)
{
    m_keptFocus = KeptFocus();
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
    // A control with the focus is its own again.
    if (control && event->type() == QEvent::FocusIn)
        m_keptFocus = KeptFocus();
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
