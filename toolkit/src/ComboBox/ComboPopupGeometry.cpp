/*
 * Places combo pop-ups on the screen and keeps a box's width following its entries.
 * ComboPopupGeometry fits a requested rectangle onto the screen, and flips it above its anchor
 * when there is more room there; the measures below give callers the values for its request.
 * FollowEntriesWidth gives each box one EntriesWatcher, which makes the box forget its measured
 * width on every model change. KeepComboListOnScreen moves Qt's own list window back onto the
 * screen.
 */
#include "ComboBox/ComboPopupGeometry_p.h"

#include "Core/FitSize_p.h"
#include "Core/ScreenGeometry_p.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

namespace kivui {

namespace {

// The frame around the rows of a pop-up list.
constexpr int kListFrame = 6;

} // namespace

QRect ComboPopupGeometry(const ComboPopupRequest& request)
{
    const QRect& screen = request.screen;
    QPoint anchor = request.anchor;
    // The width is cut to the screen first so that both clamps below can hold: on a screen from x
    // 0 to 1920, a 300-wide pop-up anchored at x 1800 moves to 1620, and a 2000-wide one becomes
    // 1920 wide at x 0.
    const int width = std::min(request.width, screen.width());
    if (anchor.x() + width > screen.x() + screen.width())
        anchor.setX(screen.x() + screen.width() - width);
    if (anchor.x() < screen.x())
        anchor.setX(screen.x());

    // Room above runs from the anchor's top (anchor less anchorHeight) to the screen's top, plus 2
    // pixels; room below runs from the anchor to the screen's bottom.
    const int top = anchor.y() - request.anchorHeight - screen.top() + 2;
    const int bottom = screen.bottom() - anchor.y();
    int height = std::max(request.height, request.minimumHeight);
    // When the pop-up is too high for the room below, its height shrinks to the larger room, and
    // when that room is above, the pop-up moves up over its anchor. With top 0, bottom 1079,
    // anchor y 1000, anchorHeight 30 and height 300, the rooms are 972 and 79, so the pop-up keeps
    // 300 and starts at y 672.
    if (height > bottom) {
        height = std::min(std::max(top, bottom), height);
        if (top > bottom)
            anchor.setY(anchor.y() - height - request.anchorHeight + 2);
    }
    return QRect(anchor.x(), anchor.y(), width, height);
}

int ComboPopupRowsHeight(int rowHeight, int rows, int maxVisible, int scrollBarHeight)
{
    return rowHeight * std::min(maxVisible, rows) + kListFrame + scrollBarHeight;
}

int ComboPopupWidth(int boxWidth, int entriesWidth, int screenWidth)
{
    return std::min(std::max(boxWidth, entriesWidth), screenWidth);
}

int ComboPopupEntriesWidth(const QAbstractItemView* view, bool scrolls)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return 0;
    int entries = 0;
    if (qobject_cast<const QTreeView*>(view)) {
        // The tree's own measure: its rows shown, indentation included, and
        // bounded like a header's.
        entries = std::max(0, view->sizeHintForColumn(0));
    } else {
        // A list is measured by the widest of its first MeasuredComboRows rows in column 0.
        const int rows = std::min(model->rowCount(view->rootIndex()), MeasuredComboRows);
        for (int row = 0; row < rows; ++row)
            entries = std::max(entries, view->sizeHintForIndex(model->index(row, 0, view->rootIndex())).width());
    }
    const int bar = scrolls ? view->verticalScrollBar()->sizeHint().width() : 0;
    return entries + 2 * view->frameWidth() + bar;
}

namespace {

// Drops the box's measure of its entries when they change.
class EntriesWatcher : public QObject
{
public:
    explicit EntriesWatcher(QComboBox* box)
        : QObject(box)
        , m_box(box)
    {
    }

    void watch(QAbstractItemModel* model)
    {
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        connect(model, &QAbstractItemModel::rowsInserted, this, &EntriesWatcher::remeasure);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &EntriesWatcher::remeasure);
        connect(model, &QAbstractItemModel::dataChanged, this, &EntriesWatcher::remeasure);
        connect(model, &QAbstractItemModel::modelReset, this, &EntriesWatcher::remeasure);
        connect(model, &QAbstractItemModel::layoutChanged, this, &EntriesWatcher::remeasure);
        remeasure();
    }

private:
    void remeasure()
    {
        // A change of the policy is Qt's one public way to forget the
        // measure; the policy comes back at once, before Qt acts on it.
        const QComboBox::SizeAdjustPolicy policy = m_box->sizeAdjustPolicy();
        m_box->setSizeAdjustPolicy(policy == QComboBox::AdjustToMinimumContentsLengthWithIcon
                ? QComboBox::AdjustToContentsOnFirstShow
                : QComboBox::AdjustToMinimumContentsLengthWithIcon);
        m_box->setSizeAdjustPolicy(policy);
    }

    QComboBox* m_box;
    QPointer<QAbstractItemModel> m_model;
};

} // namespace

void KeepComboListOnScreen(const QComboBox* box)
{
    QWidget* popup = box->view()->window();
    const QRect screen = ScreenAvailableArea(box);
    if (popup == box->window() || !screen.isValid())
        return;
    const QRect inside = KeepInsideArea(popup->geometry(), screen);
    if (inside.topLeft() != popup->geometry().topLeft())
        popup->move(inside.topLeft());
}

void FollowEntriesWidth(QComboBox* box)
{
    EntriesWatcher* watcher = nullptr;
    // A watcher already among the box's children is reused, so a call after setModel only moves it
    // to the new model.
    for (QObject* child : box->children()) {
        if ((watcher = dynamic_cast<EntriesWatcher*>(child)))
            break;
    }
    if (!watcher)
        watcher = new EntriesWatcher(box);
    watcher->watch(box->model());
}

int ComboEditChrome(const QComboBox* box)
{
    const QLineEdit* edit = box->lineEdit();
    if (!edit)
        return 0;
    // For example, a line that needs 120 pixels for 100 pixels of text gives 20.
    return std::max(0, NeededSize(edit).width() - edit->fontMetrics().horizontalAdvance(edit->text()));
}

} // namespace kivui
