#pragma once

#include <QColor>

class QTableView;
class QWidget;

namespace solmek {

// The look both panel grids share: 32 px rows, grid lines in the document grid colour on the
// document canvas, every other row shaded, a thin scrollbar, titles in the secondary colour.
void applyGridLook(QTableView *table, bool editable);
// The accent at an opacity (the active cell's tint and border).
QColor gridAccent(qreal alpha);
// The shade of every other row.
QColor gridAlternateRow(const QWidget *context);

} // namespace solmek
