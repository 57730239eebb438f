#ifndef KIVUI_TIMEGRID_H
#define KIVUI_TIMEGRID_H

class QString;
class QTableWidget;

namespace kivui {

// Shared by the hour and minute grids; internal to the library.

// Clears the table's selection, then makes the first cell of each row whose
// display text equals `text` current (which selects it).
void SelectCellWithText(QTableWidget* table, const QString& text);

// The grids' cells are 20 pixels wide: makes the table's font small enough
// for two digits to fit, so a large application font neither clips nor
// runs the numbers together.
void FitGridFont(QTableWidget* table);

} // namespace kivui

#endif // KIVUI_TIMEGRID_H
