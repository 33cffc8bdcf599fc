#pragma once

#include <QString>

class QAbstractButton;

namespace solmek {

// Tells assistive technology that a painted kit button is a link to `address`: role Link, the
// address as its value, and a press action that clicks it (the widget's own tap handling).
// Call it first in the constructor, before anything makes the default interface; the address
// may be set again later.
void markAsLink(QAbstractButton *button, const QString &address = {});

} // namespace solmek
