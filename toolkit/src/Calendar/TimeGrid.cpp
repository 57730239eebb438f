/*
 * Helpers for the hour and minute grid tables: marking the cell that shows a value, shrinking the
 * font until two digits fit a cell, and fixing the table's size so that every cell shows whole.
 * The size stays fitted as the style changes, and the surrounding frame grows with the table.
 */
#include "Calendar/TimeGrid_p.h"

#include "Core/FitSize_p.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

namespace kivui {

void SelectCellWithText(QTableWidget* table, const QString& text)
{
    table->clearSelection();
    const QAbstractItemModel* model = table->model();
    if (!model || model->rowCount() == 0)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            // Matches on display text, so the caller passes the value as the grid shows it.
            if (model->index(row, column).data(Qt::DisplayRole).toString() == text) {
                table->setCurrentCell(row, column);
                break;
            }
        }
    }
}

void FitGridFont(QTableWidget* table)
{
    // A pixel on each side between neighbouring numbers.
    const int room = table->horizontalHeader()->defaultSectionSize() - 4;
    const int tallest = table->verticalHeader()->defaultSectionSize() - 2;
    QFont font = table->font();
    QFontMetrics metrics(font);
    // With 20-pixel columns the room is 16 pixels for "00". The font shrinks one pixel at a time
    // and stops at 6 pixels, even if it still does not fit.
    while ((metrics.horizontalAdvance(QStringLiteral("00")) > room || metrics.height() > tallest)
        && QFontInfo(font).pixelSize() > 6) {
        font.setPixelSize(QFontInfo(font).pixelSize() - 1);
        metrics = QFontMetrics(font);
    }
    // Sets the font only when it shrank, so an unchanged table gets no font change.
    if (font != table->font())
        table->setFont(font);
}

void FitGridToCells(QTableWidget* table, QWidget* frame)
{
    // Taken once, before any refit, so the size set in the documents stays the floor.
    const QSize asked = table->minimumSize();
    // The border comes with the sheet, at polish.
    table->ensurePolished();
    RefitOnChanges(
        table,
        [table, frame, asked] {
            const QSize cells(table->columnCount() * table->horizontalHeader()->defaultSectionSize(),
                table->rowCount() * table->verticalHeader()->defaultSectionSize());
            // The frame width, which the sheet sets at polish.
            const QSize border = table->size() - table->contentsRect().size();
            // For example, 7 columns of 20 pixels plus a 2-pixel border give a width of 142.
            const QSize size = asked.expandedTo(cells + border);
            // Already fixed at this size: returning here avoids resizing again.
            if (size == table->minimumSize() && size == table->maximumSize())
                return;
            table->setFixedSize(size);
            frame->resize(frame->size().expandedTo(frame->sizeHint()));
        },
        false);
}

} // namespace kivui
