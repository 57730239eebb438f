#include "ComboBox/ComboBox.h"

#include "ComboBox/ComboPopupGeometry.h"
#include "Core/ScreenGeometry.h"
#include "ItemView/AbstractItemViewDelegate.h"
#include "ItemView/ListView.h"

#include <QFrame>
#include <QLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace kivui {

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    auto* list = new ListView();
    setView(list);
    setItemDelegate(new AbstractItemViewDelegate(this));
    FollowEntriesWidth(this);
    // QComboBox::setModel hands the new model to the list first.
    connect(list, &ListView::SignalModelChanged, this, [this] { FollowEntriesWidth(this); });
}

ComboBox::~ComboBox() = default;

void ComboBox::AddItem(const QString& text, const QString& toolTip, const QVariant& userData)
{
    insertItem(count(), QIcon(), text, userData);
    setItemData(count() - 1, toolTip, Qt::ToolTipRole);
}

void ComboBox::showPopup()
{
    // Qt opens the list as wide as the box, or wider where the view's least
    // width asks, and keeps it on the screen: the view asks for its entries.
    QAbstractItemView* list = view();
    const int entries = ComboPopupEntriesWidth(list, count() > maxVisibleItems());
    // The list's window frames it; together they stay within the screen.
    int around = 0;
    if (const auto* frame = qobject_cast<const QFrame*>(list->parentWidget()))
        around = 2 * frame->frameWidth();
    if (const QLayout* layout = list->parentWidget()->layout())
        around += layout->contentsMargins().left() + layout->contentsMargins().right();
    const QRect screen = ScreenAvailableArea(this);
    list->setMinimumWidth(qMin(entries, screen.width() - around));
    QComboBox::showPopup();
    // Qt keeps the list to the screen by the box's width, not by its own.
    QWidget* popup = list->window();
    if (popup != window() && screen.isValid()) {
        const QRect inside = KeepInsideArea(popup->geometry(), screen);
        if (inside.topLeft() != popup->geometry().topLeft())
            popup->move(inside.topLeft());
    }
}

QSize ComboBox::sizeHint() const
{
    return QComboBox::sizeHint() + QSize(ComboEditChrome(this), 0);
}

void ComboBox::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    const QStyle::SubControl hit = style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->pos(), this);
    const bool opens = isEditable() ? hit == QStyle::SC_ComboBoxArrow : rect().contains(event->pos());
    if (opens)
        QComboBox::mousePressEvent(event);
    else
        event->ignore();
}

} // namespace kivui
