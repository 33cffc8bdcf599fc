#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Sizes and colours of the onboarding plan pages, their sheet cards and the row editor.
struct OnboardingPlanStyle {
    static QColor approvedGreen() { return QColor::fromRgba(0xFF0F7B0F); }
    static QColor chipAccent() { return AppTheme::schemePrimary(); }
    static QColor errorLine() { return QColor::fromRgba(0xFFE53E3E); }
    static QColor shimmerBase(const QWidget *context) { return AppTheme::shimmerBg(context); }
    static QColor shimmerHighlight(const QWidget *context) { return AppTheme::shimmerHl(context); }

    static TextStyle chipText() { return AppTheme::labelSmall().withWeight(500); }
    static TextStyle chipTextSelected() { return AppTheme::labelSmall().withWeight(700); }
    static TextStyle valueText() { return AppTheme::labelMedium().withWeight(700); }
    static TextStyle ladderLine() { return AppTheme::bodyMedium(); }
    static TextStyle titleText() { return AppTheme::labelLarge().withWeight(600); }

    static constexpr int maxContentWidth = 1008;
    static constexpr int padH = 24;
    static constexpr int padV = 32;
    static constexpr int walkerPauseMs = 600;
    static constexpr int pollMs = 4000;
    static constexpr int shimmerMs = 1600;
    static constexpr qreal shimmerSpread = 0.3;
    static constexpr int shimmerBarHeight = 40;
    static constexpr int shimmerShortWidth = 200;
    static constexpr int cardPadding = 24;
    static constexpr int approvedPadding = 20;
    static constexpr int labelColumn = 220;
    static constexpr int numberFieldWidth = 120;
    static constexpr int chipRadius = 6;
    static constexpr int chipPadH = 12;
    static constexpr int chipPadV = 6;
    static constexpr qreal chipTint = 0.10;
    static constexpr int glyphSize = 16;
    static constexpr int checkSize = 20;
    static constexpr int longPressMs = 500;
};

} // namespace solmek
