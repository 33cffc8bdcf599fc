#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// The operates candidates card: warm-accent chips under a heading, a red save error.
struct OperatesCandidatesStyle {
    static TextStyle heading() { return TextStyle{17, 600, 0, 1.35}; }
    static TextStyle chip(bool selected) { return AppTheme::labelMedium().withWeight(selected ? 600 : 500); }
    static TextStyle error() { return AppTheme::labelMedium(); }
    static QColor errorInk() { return QColor::fromRgba(0xFFE53E3E); }
    static constexpr qreal chipFill = 0.12;
    static constexpr qreal cardBorder = 0.5;
    static constexpr int chipRadius = 16;
    static constexpr int chipPadH = 14;
    static constexpr int chipHeight = 34;
    static constexpr int buttonHeight = 44;
};

} // namespace solmek
