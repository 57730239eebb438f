/*
 * Hit-tests a date-time edit as if it were an editable combo box, both to find the part under a
 * point and to decide whether a press that closes the edit's pop-up landed on the arrow.
 */
#include "Calendar/DateEditArrow_p.h"

#include <QDateTimeEdit>
#include <QMouseEvent>
#include <QStyleOptionComboBox>

namespace kivui {

namespace {

QStyleOptionComboBox ComboOption(const QWidget* edit)
{
    QStyleOptionComboBox option;
    option.initFrom(edit);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return option;
}

} // namespace

QStyle::SubControl DateEditSubControlAt(const QWidget* edit, const QPoint& pos)
{
    const QStyleOptionComboBox option = ComboOption(edit);
    return edit->style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, edit);
}

bool IsPressKeptFromReplay(const QWidget* popup, const QMouseEvent* event)
{
    const auto* edit = qobject_cast<const QDateTimeEdit*>(popup->parentWidget());
    if (!edit)
        return false;
    const QStyleOptionComboBox option = ComboOption(edit);
    QRect arrow = edit->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, edit);
    // subControlRect is in the edit's coordinates, but the press arrives at the pop-up, a
    // different window, so both are compared in global coordinates.
    arrow.moveTopLeft(edit->mapToGlobal(arrow.topLeft()));
    return arrow.contains(event->globalPos()) || popup->rect().contains(event->pos());
}

} // namespace kivui
