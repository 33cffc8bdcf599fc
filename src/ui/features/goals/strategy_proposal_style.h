#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The type and spacing of the strategy proposal card.
struct StrategyProposalStyle {
    static TextStyle name() { return TextStyle{20, 600, 0, 1.3}; }
    static TextStyle narrative() { return TextStyle{16, 400, 0, 1.4}; }
    static TextStyle viewOnly() { return TextStyle{14, 300, 0, 1.4}; }
    static constexpr int padding = 20;
};

} // namespace solmek
