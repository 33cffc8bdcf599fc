#pragma once

#include <QColor>
#include <QPalette>

#include <functional>

class QWidget;

namespace solmek {

// The widget's text colour, set in its own palette.
void setTextColor(QWidget *widget, const QColor &color);

// The widget's text colour read from a token now and again on every theme change, so a label
// built in one mode does not keep its colour in the other.
using TextColorToken = QColor (*)(const QWidget *);
void setTextColor(QWidget *widget, TextColorToken token);

// One role of the widget's own palette read from a token now and again on every theme change
// (a later call for the same role replaces the token). A window colour set so follows the
// mode and never decides it for the widgets under it.
void setPaletteColor(QWidget *widget, QPalette::ColorRole role, TextColorToken token);

// Runs `apply` now and again on every theme change while `widget` lives: for a colour a widget
// takes by a setter (a button's content colour) rather than by its palette.
void followTheme(QWidget *widget, std::function<void()> apply);

} // namespace solmek
