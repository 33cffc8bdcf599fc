#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Metrics of the onboarding entry, completion and walker views, the skeleton and the flavour strip.
struct OnboardingFinishStyle {
    // The completion page.
    static constexpr int completeMaxWidth = 560;
    static constexpr int heroGlyph = 56;
    static QColor heroInk() { return AppTheme::schemePrimary(); }
    static TextStyle heroTitle() { return AppTheme::headlineLarge(); }
    static TextStyle heroLine() { return AppTheme::bodyMedium(); }
    static constexpr int summaryPadding = 20;
    static constexpr qreal summaryClip = 8;
    static constexpr int rowPadding = 16;
    static constexpr int rowValueWidth = 56;
    static TextStyle rowValue() { return AppTheme::headlineMedium(); }
    static TextStyle rowTitle() { return AppTheme::labelMediumStrong(); }
    static TextStyle rowCaption() { return AppTheme::labelSmall(); }
    static constexpr int rowCaptionLines = 2;

    // The walker's introduction card and unknown-step banner.
    static constexpr int introPadding = 24;
    static constexpr qreal introRadius = 16;
    static TextStyle introTitle() { return AppTheme::headlineSmall(); }
    static TextStyle introBody() { return AppTheme::bodyMedium(); }
    static constexpr int bannerPadding = 20;
    static constexpr qreal bannerRadius = 8;
    static QColor bannerFill() { return QColor::fromRgba(0x0AD85548); }
    static QColor bannerBorder() { return QColor::fromRgba(0x1FD85548); }
    static TextStyle bannerTitle() { return AppTheme::labelMediumStrong(); }
    static TextStyle bannerBody() { return AppTheme::bodySmall(); }

    // The loading view's flavour strip: one line after a small dot, cross-faded.
    static constexpr int flavorGap = 20;
    static constexpr int flavorPadX = 16;
    static constexpr int flavorPadY = 8;
    static constexpr int flavorDot = 6;
    static constexpr int flavorFadeMs = 280;
    static TextStyle flavorLine() { return AppTheme::bodySmall(); }

    // The skeleton's shimmer: one sweep every 1,600 ms.
    static constexpr int shimmerCycleMs = 1600;
    static constexpr int skeletonTitleHeight = 28;
    static constexpr int skeletonTitleWidth = 260;
    static constexpr int skeletonLineHeight = 16;
    static constexpr int skeletonLineWidth = 340;
    static constexpr int skeletonBlockHeight = 72;
    static constexpr int skeletonBlocks = 3;
    static constexpr qreal skeletonLineRadius = 4;
    static constexpr qreal skeletonBlockRadius = 8;
    static constexpr qreal shimmerBand = 0.35; // of the width
    // The step-shaped placeholder: progress label row, thin bar, chips and the step card.
    static constexpr int skeletonLabelHeight = 12;
    static constexpr int skeletonLabelWidth = 110;
    static constexpr int skeletonPercentWidth = 36;
    static constexpr int skeletonBarHeight = 4;
    static constexpr int skeletonChipHeight = 30;
    static constexpr int skeletonIcon = 40;
    static constexpr int skeletonCaptionWidth = 120;
    static constexpr int skeletonButtonHeight = 44;
    static constexpr int skeletonCardPad = 20;
    static constexpr qreal skeletonCardRadius = 16;
    // The summary placeholder's rows.
    static constexpr int listRowHeight = 72;
    static constexpr int listEndSquare = 20;
};

} // namespace solmek
