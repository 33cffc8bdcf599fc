#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The icon grid's tiles: the label under each icon.
struct IconGridStyle {
    TextStyle tileLabel;

    static IconGridStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
