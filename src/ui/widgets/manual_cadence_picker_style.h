/*
 * Sizes in pixels, one duration in milliseconds, and a chip font that differs between selected and
 * plain only in weight, 600 against 500.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The cadence picker's chips and custom row.
struct ManualCadencePickerStyle {
    static TextStyle chip(bool selected) { return AppTheme::labelMedium().withWeight(selected ? 600 : 500); }
    static constexpr int chipHeight = 32;
    static constexpr int chipPadding = 14;
    static constexpr int chipFadeMs = 140;
    static constexpr int fieldWidth = 96;
    static constexpr int unitHeight = 36;
    static constexpr int menuWidth = 180;
};

} // namespace solmek
