#pragma once

#include <QAccessible>

class QWidget;

namespace solmek {

// Gives a painted widget of the profile pages a role on the accessibility bus (a figure is
// static text, an avatar a graphic). Call it first in the constructor.
void markProfileAccessible(QWidget *widget, QAccessible::Role role);
// A marked button that opens and closes something: expandable, and expanded or collapsed. Its
// first action presses it (the widget's `click` slot).
void markProfileExpandable(QWidget *widget, bool expanded);

} // namespace solmek
