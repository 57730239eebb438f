#ifndef KIVUI_TIMEGRID_P_H
#define KIVUI_TIMEGRID_P_H

class QString;
class QTableWidget;
class QWidget;

namespace kivui {

// Shared by the hour and minute grids; internal to the library.

// Clears the table's selection, then makes the first cell of each row whose
// display text equals `text` current (which selects it).
void SelectCellWithText(QTableWidget* table, const QString& text);

// The grids' cells are 20 pixels wide: makes the table's font small enough
// for two digits to fit, so a large application font neither clips nor
// runs the numbers together.
void FitGridFont(QTableWidget* table);

// The documents fix the table's size and, through the toolkit's sheet, its
// border; together they leave the last row and column of cells 2 pixels
// short. Grows the table, and the grid `frame` holding it, until every cell
// shows whole, now (so that the owner places the grid at its final size) and
// whenever the style changes.
void FitGridToCells(QTableWidget* table, QWidget* frame);

} // namespace kivui

#endif // KIVUI_TIMEGRID_P_H
