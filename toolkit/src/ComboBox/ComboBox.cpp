#include "ComboBox/ComboBox.h"

#include "ComboBox/ComboPopupGeometry_p.h"
#include "Core/ScreenGeometry_p.h"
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
    watchOpenList();
    // QComboBox::setModel hands the new model to the list first.
    connect(list, &ListView::SignalModelChanged, this, [this] {
        FollowEntriesWidth(this);
        watchOpenList();
    });
}

void ComboBox::watchOpenList()
{
    // Qt sizes the open list once; an entry added or renamed while it is
    // open would be elided in it.
    connect(model(), &QAbstractItemModel::rowsInserted, this, &ComboBox::refitOpenList, Qt::UniqueConnection);
    connect(model(), &QAbstractItemModel::dataChanged, this, &ComboBox::refitOpenList, Qt::UniqueConnection);
}

ComboBox::~ComboBox() = default;

void ComboBox::AddItem(const QString& text, const QString& toolTip, const QVariant& userData)
{
    insertItem(count(), QIcon(), text, userData);
    setItemData(count() - 1, toolTip, Qt::ToolTipRole);
}

void ComboBox::fitListWidth()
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
    list->setMinimumWidth(qMin(entries, ScreenAvailableArea(this).width() - around));
}

void ComboBox::showPopup()
{
    fitListWidth();
    QComboBox::showPopup();
    KeepComboListOnScreen(this);
}

void ComboBox::refitOpenList()
{
    // Only Qt's own list window: the location boxes place their own pop-ups.
    // Qt sizes the list once, as it opens it.
    QWidget* popup = view()->window();
    if (!view()->isVisible() || !popup->inherits("QComboBoxPrivateContainer"))
        return;
    fitListWidth();
    QAbstractItemView* list = view();
    // As high as the rows it may show at once, as Qt opened it for its rows
    // then; within the screen.
    int rows = 0;
    for (int row = 0; row < qMin(count(), maxVisibleItems()); ++row)
        rows += list->sizeHintForRow(row);
    const int screen = ScreenAvailableArea(this).height();
    int height = qMax(popup->height(), popup->height() + rows - list->viewport()->height());
    if (screen > 0)
        height = qMin(height, screen);
    popup->resize(qMax(popup->width(), popup->minimumSizeHint().width()), height);
    KeepComboListOnScreen(this);
}

QSize ComboBox::sizeHint() const
{
    return QComboBox::sizeHint() + QSize(ComboEditChrome(this), 0);
}

QSize ComboBox::minimumSizeHint() const
{
    // Qt takes the least size by the same measure as the size hint but
    // measures it once (again only when the style changes): entries that
    // shrank would keep the box as wide as they were.
    return QComboBox::sizeHint();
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
