/*
 * Holds the text styles, measures and animation time that the card's drawing and layout code
 * reads, so its look can be adjusted here without touching that code.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek::choice_card_style {

inline TextStyle title() { return TextStyle{20, 600, 0, 1.25}; }
inline TextStyle description() { return TextStyle{16, 400, 0, 1.4}; }

inline constexpr int animMs = 220;
inline constexpr int padding = 28;
inline constexpr int radius = 16;
inline constexpr int bubble = 56;
inline constexpr int icon = 26;
inline constexpr int chevron = 18;
inline constexpr int chevronShift = 4;
inline constexpr qreal pressedScale = 0.99;

} // namespace solmek::choice_card_style
