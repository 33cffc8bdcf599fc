#pragma once

class QWidget;

namespace solmek {

// The first control inside `root` that Tab would reach: it takes tab focus, is enabled and is not
// hidden inside `root` (it may still wait for its first show). Null when there is none.
QWidget *firstTabStop(const QWidget *root);

} // namespace solmek
