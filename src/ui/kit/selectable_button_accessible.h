#pragma once

#include <QAccessible>

class QAbstractButton;

namespace solmek {

// Tells assistive technology that a painted kit button is a plain button (or a radio
// button) that can be the selected one, rather than a check box: calendar days, months
// and years, segments. The button keeps its selection in the property "kitSelected".
class SelectableButtonAccessible {
public:
    SelectableButtonAccessible() = delete;

    // Marks `button`; installs the factory once. Call it first in the button's constructor,
    // before anything (setText) makes assistive technology create the default interface.
    static void mark(QAbstractButton *button, QAccessible::Role role = QAccessible::Button);
    static void setSelected(QAbstractButton *button, bool selected);
};

} // namespace solmek
