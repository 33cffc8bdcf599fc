#pragma once

#include <QWidget>

#include <initializer_list>

namespace solmek::shots {

// A column or row of widgets without margins, closed by a stretch unless asked otherwise.
QWidget *shotColumn(std::initializer_list<QWidget *> children, int spacing, bool stretch = true);
QWidget *shotRow(std::initializer_list<QWidget *> children, int spacing, bool stretch = true);

} // namespace solmek::shots
