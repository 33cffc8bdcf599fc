#pragma once

#include <QColor>

namespace solmek {

enum class ElegantTone { neutral, info, success, warning, critical };

// The colour of a tone; the same in light and dark mode.
QColor elegantToneColor(ElegantTone tone);

} // namespace solmek
