/*
 * Needs no instance: it has only static functions and compile-time constants, and keeps no state.
 * Sizes, opacities and durations are constexpr, while colours, text styles and the shadow are
 * functions that build a fresh value on each call. The text styles start from AppTheme and follow
 * a change there; the colours are fixed here and do not change with the theme by themselves.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Sizes, colours and type of the strategize step: the goal dots, the active goal's line, the
// bodies of a goal's session and the embedded strategist chat.
struct OnboardingStrategizeStyle {
    // The hex values are 0xAARRGGBB. fromRgba keeps the leading alpha byte, here FF for opaque, so
    // a value written with only six digits would come out fully transparent.
    static QColor accent() { return QColor::fromRgba(0xFFD97548); }
    static QColor accentDeep() { return QColor::fromRgba(0xFFB85C2E); }
    static QColor green() { return QColor::fromRgba(0xFF2F9E44); }
    static QColor errorRed() { return QColor::fromRgba(0xFFE53E3E); }
    static QColor onFill() { return QColor::fromRgba(0xFFFFFFFF); }

    static TextStyle greeting() { return AppTheme::headlineSmall(); }
    static TextStyle goalName() { return AppTheme::labelLarge().withWeight(600); }
    static TextStyle body() { return AppTheme::bodyMedium(); }
    static TextStyle hint() { return AppTheme::labelSmall(); }
    static TextStyle lockedIn() { return AppTheme::headlineSmall(); }

    static constexpr int maxContentWidth = 1008;
    static constexpr int dot = 32;
    static constexpr int vigilanceDot = 36;
    static constexpr int dotGap = 8;
    static constexpr int dotHalo = 4;
    static constexpr int dotGlyph = 14;
    static constexpr int vigilanceGlyph = 16;
    static constexpr int labelGlyph = 14;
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
    static constexpr int sidePad = 16;
    static constexpr int canvasGap = 8;
    static constexpr int footerGap = 16;

    // The goal dots.
    static QColor dotGreen() { return QColor::fromRgba(0xFF2D8B3D); }
    // Alphas in this struct are fractions from 0 to 1, as QColor::setAlphaF takes them: 0.45 is
    // about 115 of 255.
    static constexpr qreal skippedBorderAlpha = 0.45;
    static constexpr qreal activeBorder = 2.0;
    static constexpr qreal dotBorder = 1.5;
    static constexpr qreal dotShadowAlpha = 0.35;
    static constexpr int dotAnimationMs = 200;
    static constexpr int tooltipDelayMs = 500;

    // The embedded strategist chat.
    static constexpr int canvasMinHeight = 200;
    static constexpr int canvasUnboundedHeight = 600;
    static constexpr int canvasRadius = 16;
    static constexpr qreal canvasBorderAlpha = 0.25;
    static constexpr int canvasShadowReach = 4;
    // This alpha is on the 0 to 255 scale instead, so 14 is black at roughly 5 percent. The offset
    // moves the shadow one unit down.
    static ShadowList canvasShadow() { return {BoxShadow{QColor(0, 0, 0, 14), QPointF(0, 1), 6, 0}}; }
    static TextStyle canvasMuted() { return AppTheme::bodySmall().withSize(13); }
    static constexpr int canvasListBottom = 8;
    static constexpr int composerPad = 8;
    static constexpr int scrollMs = 300;
    static constexpr int skeletonWide = 260;
    static constexpr int skeletonNarrow = 160;
    static constexpr int skeletonFree = 48;
    static constexpr int skeletonBubble = 36;
    static constexpr int skeletonGap = 12;
    static constexpr int skeletonRadius = 14;
    static constexpr int skeletonPulseMs = 1000;
    static constexpr qreal skeletonLow = 0.3;
    static constexpr qreal skeletonHigh = 0.7;
};

} // namespace solmek
