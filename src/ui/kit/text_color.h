#pragma once

#include <QColor>

class QWidget;

namespace solmek {

// The widget's text colour, set in its own palette.
void setTextColor(QWidget *widget, const QColor &color);

// The widget's text colour read from a token now and again on every theme change, so a label
// built in one mode does not keep its colour in the other.
using TextColorToken = QColor (*)(const QWidget *);
void setTextColor(QWidget *widget, TextColorToken token);

} // namespace solmek
