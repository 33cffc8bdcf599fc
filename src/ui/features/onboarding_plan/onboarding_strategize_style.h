#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Sizes, colours and type of the strategize step: the goal dots, the active goal's line, the
// bodies of a goal's session and the embedded strategist chat.
struct OnboardingStrategizeStyle {
    static QColor accent() { return QColor::fromRgba(0xFFD97548); }
    static QColor accentDeep() { return QColor::fromRgba(0xFFB85C2E); }
    static QColor green() { return QColor::fromRgba(0xFF2F9E44); }
    static QColor errorRed() { return QColor::fromRgba(0xFFE53E3E); }
    static QColor onFill() { return QColor::fromRgba(0xFFFFFFFF); }

    static TextStyle greeting() { return AppTheme::headlineSmall(); }
    static TextStyle goalName() { return AppTheme::labelLarge().withWeight(600); }
    static TextStyle dotNumber() { return AppTheme::labelMedium().withWeight(600); }
    static TextStyle body() { return AppTheme::bodyMedium(); }
    static TextStyle hint() { return AppTheme::labelSmall(); }
    static TextStyle lockedIn() { return AppTheme::headlineSmall(); }

    static constexpr int maxContentWidth = 1008;
    static constexpr int dot = 32;
    static constexpr int vigilanceDot = 36;
    static constexpr int dotGap = 10;
    static constexpr int dotHalo = 4;
    static constexpr int dotGlyph = 16;
    static constexpr int labelGlyph = 18;
    static constexpr int chevron = 18;
    static constexpr int bigCheck = 56;
    static constexpr int bodyGlyph = 28;
    static constexpr int headerFadeMs = 200;
    static constexpr int pulseMs = 900;
    static constexpr qreal pulseLow = 0.35;
    static constexpr qreal pulseHigh = 0.9;
    static constexpr int barShortWidth = 220;
    static constexpr int barShortHeight = 14;
    static constexpr int barTallHeight = 180;
    static constexpr int barRadius = 8;
    static constexpr qreal skippedFade = 0.35;
    static constexpr qreal haloAlpha = 0.28;
    static constexpr int sidePad = 16;
    static constexpr int canvasGap = 8;
    static constexpr int footerGap = 16;
};

} // namespace solmek
