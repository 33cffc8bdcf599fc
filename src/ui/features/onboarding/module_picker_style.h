/*
 * Gathers the text styles, sizes, radii, alphas and timing of the module picker in one header,
 * inline so that each source file including it shares the same definitions.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek::module_picker_style {

// A row's name, semi-bold while picked.
inline TextStyle name(bool picked) { return TextStyle{15, picked ? 600 : 400, 0, 1.3}; }
inline TextStyle tag() { return TextStyle{12, 600, 0, 1.2}; }
inline TextStyle sectionHeader() { return TextStyle{14, 600, 0.4, 1.3}; }

inline constexpr int checkBox = 22;
inline constexpr qreal checkRadius = 4;
inline constexpr int checkGlyph = 16;
inline constexpr qreal checkBorder = 1.5;
inline constexpr qreal checkBorderStrong = 2;
inline constexpr int rowPadH = 14;
inline constexpr int rowPadV = 12;
inline constexpr int tagPadH = 8;
inline constexpr int tagHeight = 20;
inline constexpr qreal tagRadius = 4;
inline constexpr qreal setupTagAlpha = 0.10;
inline constexpr qreal pickedTintAlpha = 0.06;
inline constexpr qreal listRadius = 8;
// Equals rowPadH + checkBox (14 + 22), and noteIndentLeft is 16 more. Both are plain literals, so
// a change to the padding or the box does not move them.
inline constexpr int descriptionIndent = 36;
inline constexpr int noteIndentLeft = 52;
inline constexpr int noteIndentRight = 16;
inline constexpr qreal noteFocusBorder = 1.5;
inline constexpr qreal noteRadius = 8;
inline constexpr int changeMs = 140;

} // namespace solmek::module_picker_style
