#ifndef KIVUI_TIMEGRIDOWNER_P_H
#define KIVUI_TIMEGRIDOWNER_P_H

#include "Calendar/TimeEdit.h"

#include <QWidget>

namespace kivui {

// Internal to the library: how the pickers float the hour and minute grids
// over their time fields.

// Shows `owner`'s grid for `edit` with `value` marked. The grid is created on
// first use as a child of `owner`, placed once just above the field (its
// right edge one pixel left of the field's) and wired to write a pick into
// the field's current section.
template <typename Grid> void ShowTimeGrid(Grid*& grid, QWidget* owner, TimeEdit* edit, int value)
{
    if (!grid) {
        grid = new Grid(owner);
        const QRect field = edit->geometry();
        const QPoint topLeft(field.right() - grid->width(), field.top() - grid->height());
        grid->move(edit->parentWidget()->mapTo(owner, topLeft));
        QObject::connect(grid, &Grid::SignalTimeChanged, edit, &TimeEdit::onChangeTime);
    }
    grid->SetCurrentText(QString::number(value));
    grid->show();
    grid->raise();
}

inline void HideTimeGrid(QWidget* grid)
{
    if (grid)
        grid->hide();
}

// The number a grid marks for the field's current section: the hour, the
// minute or the second; -1 for no section.
inline int TimeEditSectionValue(const TimeEdit* edit)
{
    switch (edit->currentSection()) {
    case QDateTimeEdit::HourSection:
        return edit->time().hour();
    case QDateTimeEdit::MinuteSection:
        return edit->time().minute();
    case QDateTimeEdit::SecondSection:
        return edit->time().second();
    default:
        return -1;
    }
}

} // namespace kivui

#endif // KIVUI_TIMEGRIDOWNER_P_H
