/*
 * Decides from a cell's roles which editor the cell gets, fills that editor, writes its value
 * back, and draws and hit-tests up to three cell pictures. createEditor tries the choices,
 * date-time and date roles in that order before falling back to a line edit. setEditorData and
 * setModelData test the same roles and also check the editor's class, otherwise deferring to
 * QStyledItemDelegate. Every picture rectangle comes from GetItemPixmapRect, so painting,
 * CheckMousePos, the hover cursor and picture tool tips all agree on where each picture sits.
 * Editing results reach the view through two signals that the constructor forwards.
 */
#include "ItemView/TableDelegate.h"

#include "Calendar/DateTimeEdit.h"
#include "Calendar/YearMonthDayEdit.h"
#include "ComboBox/ComboBox.h"
#include "Data/MultiPairData.h"
#include "ItemView/AbstractItemView.h"
#include "ItemView/CellPixmapLayout_p.h"
#include "LineEdit/LineEdit.h"
#include "Validator/RegExpValidator.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegExp>
#include <QToolTip>

#include <algorithm>

namespace kivui {

namespace {

// The loops walk every integer from first to last, and layout positions are the role minus
// kFirstPixmap, so the picture roles must stay consecutive.
constexpr int kFirstPixmap = Role::Pixmap1;
constexpr int kLastPixmap = Role::Pixmap3;
// A picture role plus this offset gives that picture's tool-tip role; with the header's numbers,
// 212 + 30 = 242.
constexpr int kPixmapToolTipOffset = Role::Pixmap1ToolTip - Role::Pixmap1;
// The edit text written for date cells: four-digit year, two-digit month and day, joined by
// dashes.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

ItemDataRole noHit()
{
    return static_cast<ItemDataRole>(Role::NoPixmapHit);
}

// A role counts as set only when its data is a valid QVariant.
bool hasRole(const QModelIndex& index, int role)
{
    return index.data(role).isValid();
}

// The choices of role 142: a string list, or pair records (text, icon, user data).
QList<MultiPairData> choicesOf(const QVariant& value)
{
    // A string list becomes text-only records; any other value goes through QVariant::value, which
    // gives an empty list when the value holds no record list.
    if (value.userType() != QMetaType::QStringList)
        return value.value<QList<MultiPairData>>();
    QList<MultiPairData> records;
    for (const QString& text : value.toStringList()) {
        MultiPairData record;
        record.InsertPairData(ChoiceKey::Text, text);
        records << record;
    }
    return records;
}

// Adds `text` to the cell's choices, in the form the cell keeps them.
QVariant withChoice(const QVariant& value, const QString& text)
{
    // The stored form is kept: a string list gains the plain text, and anything else gains a
    // text-only record.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList() << text;
    QList<MultiPairData> records = value.value<QList<MultiPairData>>();
    MultiPairData record;
    record.InsertPairData(ChoiceKey::Text, text);
    records << record;
    return QVariant::fromValue(records);
}

// The cell's rectangle, its right edge kept inside the view's viewport.
QRect visibleArea(const QStyleOptionViewItem& option)
{
    // Example: a cell reaching 620 in a viewport 500 wide is cut to end at 499, so right-aligned
    // pictures stay on screen.
    QRect area = option.rect;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        area.setRight(std::min(area.right(), view->viewport()->width() - 1));
    return area;
}

} // namespace

// Signal-to-signal connections make the view re-emit both editing signals; a null view gets no
// connections.
TableDelegate::TableDelegate(AbstractItemView* view)
    : AbstractItemViewDelegate(view)
    , m_pView(view)
{
    if (view) {
        connect(this, &TableDelegate::SignalComboBoxTextChanged, view, &AbstractItemView::SignalComboBoxTextChanged);
        connect(this, &TableDelegate::SignalEditingFinished, view, &AbstractItemView::SignalEditingFinished);
    }
}

TableDelegate::~TableDelegate() = default;

QWidget* TableDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.row() < 0 || index.column() < 0)
        return nullptr;
    // A cell with choices gets a combo box even if it also carries date roles, and the date-time
    // role wins over the date role.
    if (hasRole(index, Role::Choices))
        return createComboBox(parent, option, index);
    if (hasRole(index, Role::DateTime)) {
        auto* edit = new DateTimeEdit(parent);
        // Only the date is set here; Qt then calls setEditorData, which gives the field the full
        // date-time.
        edit->setDate(index.data(Role::DateTime).toDateTime().date());
        return edit;
    }
    if (hasRole(index, Role::Date)) {
        auto* edit = new YearMonthDayEdit(parent);
        edit->setDate(index.data(Role::Date).toDate());
        return edit;
    }
    return createLineEdit(parent, index);
}

QWidget* TableDelegate::createComboBox(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* box = new ComboBox(parent);
    const QVariant choices = index.data(Role::Choices);
    for (const MultiPairData& record : choicesOf(choices)) {
        box->addItem(record.GetPairData(ChoiceKey::Icon).value<QIcon>(), record.GetPairData(ChoiceKey::Text).toString(),
            record.GetPairData(ChoiceKey::UserData));
    }

    const QVariant chosen = index.data(Role::ChoiceIndex);
    // A stored index other than -1 picks the item directly; otherwise the display text is matched
    // exactly and case-sensitively.
    if (chosen.isValid() && chosen.toInt() != -1) {
        box->setCurrentIndex(chosen.toInt());
    } else {
        const QString text = index.data(Qt::DisplayRole).toString();
        int found = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found < 0) {
            // The cell's own text joins its choices, so it can be chosen again.
            box->addItem(text);
            found = box->count() - 1;
            // Example: choices A, B and text C with no stored index add C as item 2, write A, B, C
            // back to the choices role through the const model, and select item 2.
            const_cast<QAbstractItemModel*>(index.model())->setData(index, withChoice(choices, text), Role::Choices);
        }
        box->setCurrentIndex(found);
    }
    // The box is fixed to the cell's size at the moment it is created.
    box->setFixedSize(option.rect.size());
    return box;
}

QWidget* TableDelegate::createLineEdit(QWidget* parent, const QModelIndex& index) const
{
    auto* edit = new LineEdit(parent);
    const QVariant patternValue = index.data(Role::ValidatorPattern);
    // An absent pattern gives an empty QRegExp, and an absent limit gives -1, meaning no limit.
    const QRegExp pattern = patternValue.isValid() ? patternValue.toRegExp() : QRegExp();
    const QVariant limitValue = index.data(Role::MaxLength);
    const int limit = limitValue.isValid() ? limitValue.toInt() : -1;
    // A non-empty pattern gets a validator with both pattern and limit; a limit alone, such as 10,
    // gets a limit-only validator; with neither, the edit has no validator.
    if (!pattern.pattern().isEmpty())
        edit->setValidator(new RegExpValidator(limit, pattern, edit));
    else if (limit != -1)
        edit->setValidator(new RegExpValidator(limit, edit));
    edit->setText(index.data(Qt::DisplayRole).toString());
    return edit;
}

// Each branch checks the editor's class: the cell's roles may have changed
// while its editor was open, and the plain handling then takes over.
void TableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // createComboBox already chose the current item, so it is not reset here.
    if (hasRole(index, Role::Choices) && qobject_cast<QComboBox*>(editor))
        return;
    // When the date-time role is set, the date role is never tried; an editor that is not a
    // DateTimeEdit falls through to the base.
    if (hasRole(index, Role::DateTime)) {
        if (auto* edit = qobject_cast<DateTimeEdit*>(editor)) {
            edit->setDateTime(index.data(Role::DateTime).toDateTime());
            return;
        }
    } else if (hasRole(index, Role::Date)) {
        if (auto* edit = qobject_cast<YearMonthDayEdit*>(editor)) {
            edit->setDate(index.data(Role::Date).toDate());
            return;
        }
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Only the plain path emits SignalEditingFinished; the combo path emits
    // SignalComboBoxTextChanged, and the date paths emit neither.
    if (hasRole(index, Role::Choices)) {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            writeComboBox(box, model, index);
            return;
        }
    } else if (hasRole(index, Role::DateTime)) {
        if (auto* edit = qobject_cast<DateTimeEdit*>(editor)) {
            model->setData(index, edit->dateTime(), Role::DateTime);
            // The edit text keeps only the date; the time lives in the date-time role alone.
            model->setData(index, edit->date().toString(kDateFormat), Qt::EditRole);
            return;
        }
    } else if (hasRole(index, Role::Date)) {
        if (auto* edit = qobject_cast<YearMonthDayEdit*>(editor)) {
            model->setData(index, edit->date(), Role::Date);
            model->setData(index, edit->date().toString(kDateFormat), Qt::EditRole);
            return;
        }
    }
    QStyledItemDelegate::setModelData(editor, model, index);
    emit SignalEditingFinished(index);
}

void TableDelegate::writeComboBox(QComboBox* box, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Text, icon and index are always written; user data is written only when the chosen item has
    // some, otherwise the role keeps its earlier value.
    const int current = box->currentIndex();
    model->setData(index, box->currentText(), Qt::EditRole);
    model->setData(index, box->itemIcon(current), Qt::DecorationRole);
    model->setData(index, current, Role::ChoiceIndex);
    const QVariant userData = box->itemData(current, Qt::UserRole);
    if (userData.isValid())
        model->setData(index, userData, Role::ChoiceUserData);
    emit SignalComboBoxTextChanged(index);
}

void TableDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (qobject_cast<QLineEdit*>(editor) && (index.flags() & Qt::ItemIsUserCheckable)) {
        // Keep the cell's check box clickable beside the editor.
        QRect rect = option.rect;
        // Example: a cell left edge of 100 and a 16-pixel decoration start the editor at 120,
        // clear of the check box.
        rect.setLeft(rect.left() + option.decorationSize.width() + 4);
        editor->setGeometry(rect);
    } else if (qobject_cast<QComboBox*>(editor)) {
        editor->setGeometry(option.rect);
    } else {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    }
}

void TableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    AbstractItemViewDelegate::paint(painter, option, index);

    const int mask = ItemPixmapShowStateFlag(index);
    // A mask of 0 always shows the pictures; otherwise the state must share a bit with the mask,
    // so State_MouseOver shows them only under the mouse.
    if (mask == 0 || (int(option.state) & mask)) {
        const Qt::Alignment align = ItemPixmapAlignment(option, index);
        for (int role = kFirstPixmap; role <= kLastPixmap; ++role)
            DrawPixmapRole(painter, option, index, role, align);
        DrawMoreRightPixmap(painter, option, index, align);
    }

    const QVariant background = index.data(Role::Background);
    if (background.isValid()) {
        // initStyleOption fills the copy's text and alignment; the colour then covers everything
        // painted so far, pictures included, and only the text is drawn again.
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        painter->fillRect(cell.rect, background.value<QColor>());
        painter->drawText(cell.rect, int(cell.displayAlignment), cell.text);
    }
}

void TableDelegate::DrawPixmapRole(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
    int role, Qt::Alignment align) const
{
    const QVariant value = index.data(role);
    if (!value.isValid())
        return;
    // The pixmap is scaled into the rectangle; a null pixmap or an empty rectangle draws nothing.
    const QRect rect = GetItemPixmapRect(static_cast<ItemDataRole>(role), option, index, align);
    const QPixmap pixmap = value.value<QPixmap>();
    if (!pixmap.isNull() && !rect.isEmpty())
        painter->drawPixmap(rect, pixmap);
}

void TableDelegate::DrawMoreRightPixmap(QPainter*, const QStyleOptionViewItem&, const QModelIndex&, Qt::Alignment) const
{
}

Qt::Alignment TableDelegate::ItemPixmapAlignment(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QVariant value = index.data(Role::PixmapAlignment);
    return value.isValid() ? Qt::Alignment(value.toUInt()) : Qt::Alignment(Qt::AlignLeft);
}

int TableDelegate::ItemPixmapShowStateFlag(const QModelIndex& index) const
{
    const QVariant value = index.data(Role::PixmapShowState);
    return value.isValid() ? int(value.toUInt()) : 0;
}

QVector<CellPixmap> TableDelegate::CellPixmaps(const QModelIndex& index, int first, int last)
{
    QVector<CellPixmap> pixmaps;
    // One entry per role in role order, with absent roles marked invalid, so entry i always stands
    // for role first + i.
    for (int role = first; role <= last; ++role) {
        const QVariant value = index.data(role);
        pixmaps.append(CellPixmap { value.isValid(), value.value<QPixmap>().size() });
    }
    return pixmaps;
}

QRect TableDelegate::GetItemPixmapRect(
    ItemDataRole role, const QStyleOptionViewItem& option, const QModelIndex& index, Qt::Alignment align) const
{
    if (role < kFirstPixmap || role > kLastPixmap)
        return QRect();
    // All three pictures are passed; role - kFirstPixmap tells the layout which one to place
    // inside the visible area.
    return CellPixmapRect(
        visibleArea(option), CellPixmaps(index, kFirstPixmap, kLastPixmap), role - kFirstPixmap, align);
}

ItemDataRole TableDelegate::CheckMousePos(
    const QPoint& point, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The first picture in role order whose rectangle holds the point wins.
    const Qt::Alignment align = ItemPixmapAlignment(option, index);
    for (int role = kFirstPixmap; role <= kLastPixmap; ++role) {
        const auto pixmapRole = static_cast<ItemDataRole>(role);
        if (GetItemPixmapRect(pixmapRole, option, index, align).contains(point))
            return pixmapRole;
    }
    return noHit();
}

ItemDataRole TableDelegate::OnMouseEvent(
    QMouseEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The returned role lets the view report which picture was clicked.
    if (!event || !view || !index.isValid())
        return noHit();
    return CheckMousePos(event->pos(), option, index);
}

void TableDelegate::OnHoverEvent(
    QHoverEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!event || !view)
        return;
    // Any event other than a move over a valid cell resets the cursor to an arrow; an absent flags
    // role reads as 0, meaning not editable.
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (event->type() == QEvent::HoverMove && index.isValid()) {
        const bool overPixmap = CheckMousePos(event->pos(), option, index) != Role::NoPixmapHit;
        const bool editable = index.data(Role::ItemFlags).toInt() & Qt::ItemIsEditable;
        if (overPixmap || editable || hasRole(index, Role::HandCursor))
            shape = Qt::PointingHandCursor;
    }
    // Repainting the cell lets pictures that show only in some states follow the mouse.
    view->setCursor(shape);
    view->update(index);
}

bool TableDelegate::ShowPixmapToolTip(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
    const QModelIndex& index, const QVector<int>& roles, int tipOffset) const
{
    const Qt::Alignment align = ItemPixmapAlignment(option, index);
    // Only x is tested: the tip shown is that of the first role whose picture spans x and whose
    // tip converts to a string.
    const int x = event->pos().x();
    for (int role : roles) {
        if (!hasRole(index, role))
            continue;
        const QRect rect = GetItemPixmapRect(static_cast<ItemDataRole>(role), option, index, align);
        if (rect.isNull() || x < rect.left() || x > rect.right())
            continue;
        const QVariant tip = index.data(role + tipOffset);
        if (!tip.isValid() || !tip.canConvert<QString>())
            continue;
        // Kept from the picture to the cell's end, over the cell's height.
        const QRect keep(rect.left(), option.rect.top(), option.rect.right() - rect.left(), option.rect.height());
        // Example: picture left 80 and cell right 199, top 40 and height 24 keep the tip over
        // QRect(80, 40, 119, 24); moving out of it hides the tip.
        QToolTip::showText(event->globalPos(), tip.toString(), view->viewport(), keep);
        return true;
    }
    return false;
}

bool TableDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!event || !view)
        return false;
    // Only tool-tip events try picture tips; other help events, and tips that miss every picture,
    // go to the base.
    if (event->type() == QEvent::ToolTip
        && ShowPixmapToolTip(
            event, view, option, index, { Role::Pixmap1, Role::Pixmap2, Role::Pixmap3 }, kPixmapToolTipOffset))
        return true;
    return AbstractItemViewDelegate::helpEvent(event, view, option, index);
}

} // namespace kivui
