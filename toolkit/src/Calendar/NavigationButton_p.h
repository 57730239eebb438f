#ifndef KIVUI_NAVIGATIONBUTTON_P_H
#define KIVUI_NAVIGATIONBUTTON_P_H

// Inside the library only: the month and year arrows of the calendars.

class QToolButton;

namespace kivui {

// Narrows an arrow button of a calendar's navigation bar to its 12-pixel
// picture, so that the 191-pixel bar keeps room for the longest month name in
// our fonts.
void MakeNavigationButtonCompact(QToolButton* button);

} // namespace kivui

#endif // KIVUI_NAVIGATIONBUTTON_P_H
