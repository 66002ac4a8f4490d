/*
 * Gives the grids of several containers the same column widths and stretches so that their columns
 * line up. A column's width is the widest size hint among single-column items in that column
 * across all the grids, and its stretch is the largest stretch any grid gives it. Containers that
 * are missing or have no grid layout are skipped.
 */
#include "controls/GridColumns.h"

#include "controls/DialogForm.h"

#include <QGridLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

void GridColumns::Align(const DialogForm& form, std::initializer_list<int> containers)
{
    std::vector<QGridLayout*> grids;
    for (int id : containers)
        if (QWidget* container = form.control(id))
            if (auto* grid = qobject_cast<QGridLayout*>(container->layout()))
                grids.push_back(grid);
    int columns = 0;
    for (const QGridLayout* grid : grids)
        columns = std::max(columns, grid->columnCount());
    for (int column = 0; column < columns; ++column) {
        int widest = 0;
        int stretch = 0;
        for (QGridLayout* grid : grids) {
            stretch = std::max(stretch, grid->columnStretch(column));
            for (int index = 0; index < grid->count(); ++index) {
                int row = 0, at = 0, rows = 0, span = 0;
                grid->getItemPosition(index, &row, &at, &rows, &span);
                // Items spanning several columns are ignored, so a full-width row does not widen
                // the label column.
                if (at == column && span == 1)
                    widest = std::max(widest, grid->itemAt(index)->sizeHint().width());
            }
        }
        for (QGridLayout* grid : grids) {
            grid->setColumnMinimumWidth(column, widest);
            grid->setColumnStretch(column, stretch);
        }
    }
}
