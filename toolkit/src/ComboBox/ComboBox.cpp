#include "ComboBox/ComboBox.h"

#include "ItemView/AbstractItemViewDelegate.h"
#include "ItemView/ListView.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace kivui {

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setView(new ListView());
    setItemDelegate(new AbstractItemViewDelegate(this));
}

ComboBox::~ComboBox() = default;

void ComboBox::AddItem(const QString& text, const QString& toolTip, const QVariant& userData)
{
    insertItem(count(), QIcon(), text, userData);
    setItemData(count() - 1, toolTip, Qt::ToolTipRole);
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
