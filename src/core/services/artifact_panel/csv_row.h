#pragma once

#include <QStringList>

namespace solmek {

// One data row of a CSV buffer: an id that stays with the row through inserts, deletes and
// moves, and one cell per column.
struct CsvRow {
    int id = 0;
    QStringList cells;
};

} // namespace solmek
