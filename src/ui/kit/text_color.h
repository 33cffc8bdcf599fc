#pragma once

#include <QColor>

class QWidget;

namespace solmek {

// The widget's text colour, set in its own palette.
void setTextColor(QWidget *widget, const QColor &color);

} // namespace solmek
