#pragma once

#include "theme/app_theme.h"

namespace solmek::module_picker_style {

// A row's name, semi-bold while picked.
inline TextStyle name(bool picked) { return TextStyle{15, picked ? 600 : 400, 0, 1.3}; }
inline TextStyle tag() { return TextStyle{11, 600, 0.2, 1.2}; }
inline TextStyle sectionHeader() { return TextStyle{12, 600, 0.4, 1.3}; }

inline constexpr int checkBox = 18;
inline constexpr int rowPadH = 14;
inline constexpr int rowPadV = 12;
inline constexpr int tagPadH = 8;
inline constexpr int tagHeight = 20;

} // namespace solmek::module_picker_style
