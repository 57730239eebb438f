/*
 * Assorted helpers used across the toolkit. Rounded-corner regions are unions of straight bands
 * and corner ellipses built by cornerCircle and middleBand. GetFileSize scales bytes by powers of
 * 1024 and formats them through translated patterns. The window lookups walk the QObject parent
 * chain. The model helpers walk QStandardItemModel trees without creating items: CopyModelData
 * resolves both parents with ExistingItem before copyRows clones rows recursively.
 */
#include "Core/Helpers.h"
#include "Core/Helpers_p.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QStandardItemModel>
#include <QThread>
#include <QWidget>

#include <cmath>

namespace kivui {
namespace {

// The corner circles are inscribed in squares of side 2r sitting in the corners.
QRegion cornerCircle(const QRect& rect, int radius, Qt::Corner corner)
{
    const int side = 2 * radius;
    // right() is left + width - 1, so the square's far edge sits on the rectangle's last pixel: a
    // 100-pixel-wide rect at x 0 with radius 5 puts the top-right square at x 90 to 99.
    const int x
        = (corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner) ? rect.left() : rect.right() - side + 1;
    const int y = (corner == Qt::TopLeftCorner || corner == Qt::TopRightCorner) ? rect.top() : rect.bottom() - side + 1;
    return QRegion(QRect(x, y, side, side), QRegion::Ellipse);
}

// The full-width band between the top and bottom corner rows.
QRect middleBand(const QRect& rect, int radius)
{
    return QRect(rect.left(), rect.top() + radius, rect.width(), rect.height() - 2 * radius);
}

QString sizeText(const char* pattern, const QString& number)
{
    return QCoreApplication::translate("kivui::GetFileSize", pattern).arg(number);
}

} // namespace

QRegion RoundedRect(const QRect& rect, int radius)
{
    // A full-height band inset by the radius on both sides and a full-width band inset top and
    // bottom cover everything but the four corners, which the circles fill.
    QRegion region(rect.left() + radius, rect.top(), rect.width() - 2 * radius, rect.height());
    region += middleBand(rect, radius);
    region += cornerCircle(rect, radius, Qt::TopLeftCorner);
    region += cornerCircle(rect, radius, Qt::TopRightCorner);
    region += cornerCircle(rect, radius, Qt::BottomLeftCorner);
    region += cornerCircle(rect, radius, Qt::BottomRightCorner);
    return region;
}

QRegion RoundedLeftRect(const QRect& rect, int radius)
{
    // The full-height band runs to the right edge, so the right corners stay square.
    QRegion region(rect.left() + radius, rect.top(), rect.width() - radius, rect.height());
    region += middleBand(rect, radius);
    region += cornerCircle(rect, radius, Qt::TopLeftCorner);
    region += cornerCircle(rect, radius, Qt::BottomLeftCorner);
    return region;
}

QRegion RoundedRightRect(const QRect& rect, int radius)
{
    // The full-height band stops the radius short of the right edge, so only the right corners are
    // rounded.
    QRegion region(rect.left(), rect.top(), rect.width() - radius, rect.height());
    region += middleBand(rect, radius);
    region += cornerCircle(rect, radius, Qt::TopRightCorner);
    region += cornerCircle(rect, radius, Qt::BottomRightCorner);
    return region;
}

QRegion RoundedTopRect(const QRect& rect, int radius)
{
    // Full width from the radius down to the bottom, so only the top corners are rounded.
    QRegion region(rect.left(), rect.top() + radius, rect.width(), rect.height() - radius);
    region += QRect(rect.left() + radius, rect.top(), rect.width() - 2 * radius, rect.height());
    region += cornerCircle(rect, radius, Qt::TopLeftCorner);
    region += cornerCircle(rect, radius, Qt::TopRightCorner);
    return region;
}

bool SortRectByX(const QRect* first, const QRect* second)
{
    return first->x() < second->x();
}

bool SortRectByY(const QRect* first, const QRect* second)
{
    return first->y() < second->y();
}

bool SortIndexByRow(const QModelIndex& first, const QModelIndex& second)
{
    return first.row() < second.row();
}

int SystemTimeZoneToSecond()
{
    // The offset itself: comparing wall-clock texts would be an hour off when
    // one of them falls into a daylight-saving change.
    return QDateTime::currentDateTime().offsetFromUtc();
}

QString GetFileSize(quint64 size, const QString& unit, int precision)
{
    static const struct
    {
        const char* name;
        const char* pattern;
        int shift;
    } units[] = {
        { "TB", QT_TRANSLATE_NOOP("kivui::GetFileSize", "%1 TB"), 40 },
        { "GB", QT_TRANSLATE_NOOP("kivui::GetFileSize", "%1 GB"), 30 },
        { "MB", QT_TRANSLATE_NOOP("kivui::GetFileSize", "%1 MB"), 20 },
        { "KB", QT_TRANSLATE_NOOP("kivui::GetFileSize", "%1 KB"), 10 },
    };
    const QLocale locale;
    // A floor for the scaled value: a non-zero size too small for the unit shows as the smallest
    // step, while a size of 0 makes the floor 0. Example: 1 byte in "MB" at precision 2 is about
    // 0.00000095, raised to "0.01 MB".
    const double floor = std::min(std::pow(10.0, -precision), double(size));
    const auto scaled = [&](int shift) {
        const double value = std::max(floor, double(size) / double(quint64(1) << shift));
        return locale.toString(value, 'f', precision);
    };
    const auto bytes
        = [&] { return sizeText(QT_TRANSLATE_NOOP("kivui::GetFileSize", "%1 bytes"), locale.toString(size)); };

    // An exact unit name wins before any automatic choice.
    for (const auto& entry : units) {
        if (unit == QLatin1String(entry.name))
            return sizeText(entry.pattern, scaled(entry.shift));
    }
    if (unit == QLatin1String("bytes"))
        return bytes();
    // Units run from TB down, so the first one the size reaches is the largest: 1536 bytes reaches
    // only KB and gives "1.50 KB" in an English locale.
    for (const auto& entry : units) {
        if (size >= (quint64(1) << entry.shift))
            return sizeText(entry.pattern, scaled(entry.shift));
    }
    return bytes();
}

QString GetEventName(QEvent::Type type)
{
    // Built once on the first call; types outside it come back as their number, such as "1000" for
    // QEvent::User.
    static const QHash<int, QString> names = {
        { QEvent::None, QStringLiteral("None") },
        { QEvent::Timer, QStringLiteral("Timer") },
        { QEvent::MouseButtonPress, QStringLiteral("MouseButtonPress") },
        { QEvent::MouseButtonRelease, QStringLiteral("MouseButtonRelease") },
        { QEvent::MouseButtonDblClick, QStringLiteral("MouseButtonDblClick") },
        { QEvent::MouseMove, QStringLiteral("MouseMove") },
        { QEvent::KeyPress, QStringLiteral("KeyPress") },
        { QEvent::KeyRelease, QStringLiteral("KeyRelease") },
        { QEvent::FocusIn, QStringLiteral("FocusIn") },
        { QEvent::FocusOut, QStringLiteral("FocusOut") },
        { QEvent::Enter, QStringLiteral("Enter") },
        { QEvent::Leave, QStringLiteral("Leave") },
        { QEvent::Paint, QStringLiteral("Paint") },
        { QEvent::Move, QStringLiteral("Move") },
        { QEvent::Resize, QStringLiteral("Resize") },
        { QEvent::Show, QStringLiteral("Show") },
        { QEvent::Hide, QStringLiteral("Hide") },
        { QEvent::Close, QStringLiteral("Close") },
        { QEvent::WindowActivate, QStringLiteral("WindowActivate") },
        { QEvent::WindowDeactivate, QStringLiteral("WindowDeactivate") },
        { QEvent::HideToParent, QStringLiteral("HideToParent") },
        { QEvent::Wheel, QStringLiteral("Wheel") },
        { QEvent::DragEnter, QStringLiteral("DragEnter") },
        { QEvent::DragMove, QStringLiteral("DragMove") },
        { QEvent::DragLeave, QStringLiteral("DragLeave") },
        { QEvent::Drop, QStringLiteral("Drop") },
        { QEvent::DragResponse, QStringLiteral("DragResponse") },
        { QEvent::ChildAdded, QStringLiteral("ChildAdded") },
        { QEvent::ChildPolished, QStringLiteral("ChildPolished") },
        { QEvent::UpdateRequest, QStringLiteral("UpdateRequest") },
        { QEvent::HoverEnter, QStringLiteral("HoverEnter") },
        { QEvent::HoverLeave, QStringLiteral("HoverLeave") },
        { QEvent::HoverMove, QStringLiteral("HoverMove") },
    };
    return names.value(int(type), QString::number(int(type)));
}

QWidget* GetIndependentWindow(QWidget* widget, const char* className)
{
    if (!widget)
        return nullptr;
    // A window that itself inherits the class falls through to the search among its parents.
    if (widget->isWindow() && className && !widget->inherits(className))
        return widget;
    // Parents that are not windows are skipped; without a class name the first window parent is
    // returned.
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (!parent->isWindow())
            continue;
        if (!className || !parent->inherits(className))
            return parent;
    }
    return nullptr;
}

QWidget* GetParentWindow(QObject* object)
{
    for (QObject* current = object; current; current = current->parent()) {
        if (!current->isWidgetType())
            continue;
        auto* widget = static_cast<QWidget*>(current);
        // Popup, Tool, ToolTip and SplashScreen all carry the Popup bits.
        if ((widget->windowType() & Qt::Popup) != Qt::Popup)
            return widget;
    }
    return nullptr;
}

void qWait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // A do-while, so events are processed at least once even for 0 or a negative time. Each pass
    // ends with a 10 ms sleep, so the wait can end that much after `ms`.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, qMax(ms, 0));
        QThread::msleep(10);
    } while (timer.elapsed() < ms);
}

void qSleep(int ms)
{
    if (ms <= 0)
        return;
    // Whole seconds first, then the remainder: 2500 ms sleeps 2 s and then 500 ms.
    QThread::sleep(ulong(ms / 1000));
    QThread::msleep(ulong(ms % 1000));
}

void CheckGUIThread(QObject* object)
{
    // Does nothing with its argument.
    Q_UNUSED(object)
}

int GetCheckCount(QAbstractItemModel* model, const QModelIndex& parent, int role, const QVariant& value)
{
    if (!model)
        return 0;
    int count = 0;
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        // Only column 0 is read for the check state and for the children.
        const QModelIndex index = model->index(row, 0, parent);
        // A non-zero check state reads as true, so partially checked rows count as checked.
        if (!index.data(Qt::CheckStateRole).toBool())
            continue;
        if (role == -1) {
            if (!value.isValid())
                ++count;
        } else {
            const QVariant data = index.data(role);
            if (data.isValid() && data == value)
                ++count;
        }
        if (model->hasChildren(index))
            count += GetCheckCount(model, index, role, value);
    }
    return count;
}

QStandardItem* ExistingItem(const QStandardItemModel* model, const QModelIndex& index)
{
    // An invalid index is the root, which ends the recursion below.
    if (!index.isValid())
        return model->invisibleRootItem();
    if (index.model() != model)
        return nullptr;
    // Resolves the parent first, then takes its child at this row and column, so a missing item
    // anywhere on the path gives null.
    QStandardItem* parent = ExistingItem(model, index.parent());
    return parent ? parent->child(index.row(), index.column()) : nullptr;
}

namespace {

// An item for a cell the source holds none in, of the destination's kind.
QStandardItem* emptyItem(const QStandardItemModel* destination)
{
    const QStandardItem* prototype = destination->itemPrototype();
    return prototype ? prototype->clone() : new QStandardItem;
}

int copyRows(const QStandardItem* sourceParent, QStandardItem* destinationParent, unsigned int row)
{
    const QStandardItemModel* destination = destinationParent->model();
    const int rows = sourceParent->rowCount();
    for (int i = 0; i < rows; ++i) {
        QList<QStandardItem*> items;
        for (int column = 0; column < sourceParent->columnCount(); ++column) {
            // child() does not create missing items (itemFromIndex would). An
            // empty item keeps the later cells in their columns.
            const QStandardItem* item = sourceParent->child(i, column);
            items.append(item ? item->clone() : emptyItem(destination));
        }
        const int existing = destinationParent->rowCount();
        // -1 as unsigned is the largest value and means append; a row past the end is clamped to
        // the end.
        const int position = (row == static_cast<unsigned int>(-1) || row > unsigned(existing)) ? existing : int(row);
        // A source with no columns still gets a blank row, keeping the row counts equal.
        if (items.isEmpty())
            destinationParent->insertRows(position, 1);
        else
            destinationParent->insertRow(position, items);
        // Moving the insertion point keeps the source order: starting at row 2, three rows land at
        // 2, 3 and 4.
        if (row != static_cast<unsigned int>(-1))
            ++row;

        // Children hang under column 0 and are always appended under the copied row.
        const QStandardItem* sourceChild = sourceParent->child(i, 0);
        QStandardItem* destinationChild = destinationParent->child(position, 0);
        if (sourceChild && destinationChild && sourceChild->hasChildren())
            copyRows(sourceChild, destinationChild, static_cast<unsigned int>(-1));
    }
    // The count covers only the direct rows, not their descendants.
    return rows;
}

} // namespace

int CopyModelData(QStandardItemModel* source, const QModelIndex& sourceParent, QStandardItemModel* destination,
    const QModelIndex& destinationParent, unsigned int row)
{
    if (!source || !destination)
        return 0;
    // A parent index from another model, or one without an item, copies nothing.
    const QStandardItem* from = ExistingItem(source, sourceParent);
    if (!from)
        return 0;
    QStandardItem* to = ExistingItem(destination, destinationParent);
    // An unresolved destination parent falls back to the root.
    return copyRows(from, to ? to : destination->invisibleRootItem(), row);
}

bool IsCustomSplitType(struSplitTypeData::SplitType type)
{
    // Every configurable type, 201 to 205, is also custom.
    return (type >= 201 && type <= 205) || (type >= 300 && type <= 303) || type == 400;
}

bool IsConfigurableCustomSplitType(struSplitTypeData::SplitType type)
{
    return type >= 201 && type <= 205;
}

} // namespace kivui
