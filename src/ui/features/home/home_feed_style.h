/*
 * Holds the lengths, opacities and durations in milliseconds that the feed's layout, painting and
 * animations share, so measuring and drawing stay in step.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek::home_feed_style {

// Bottom inset: the composer's height less its overlap, plus a gap; without a composer 160.
inline constexpr int desktopInset = 160;
inline constexpr int noComposerInset = 160;
inline constexpr double composerOverlap = 48;
inline constexpr int composerGap = 40;

inline constexpr int carouselTop = 16;
// Measured from the feed's top: the unscrolled monogram ends at 64 + 120 = 184, which leaves 48
// above the block.
inline constexpr int emptyTop = 232;
inline constexpr int monogramTop = 64;
inline constexpr int monogram = 120;
inline constexpr qreal monogramOpacity = 0.6;
inline constexpr int monogramFadeMs = 100;
inline constexpr qreal monogramFadeDistance = 100;
inline constexpr qreal monogramMinOpacity = 0.3;
// The share of the size lost at full scroll: 120 * (1 - 0.4) = 72.
inline constexpr qreal monogramShrink = 0.4;

inline constexpr int blockPadding = 16;
inline constexpr int blockSpaceX = 24;
inline constexpr int blockSpaceY = 32;
inline constexpr int blockRadius = 16;
inline constexpr int blockHintWidth = 360;
inline constexpr int emptyIcon = 44;
inline constexpr qreal emptyIconAlpha = 0.4;
inline constexpr int iconGap = 12;
inline constexpr int titleGap = 6;
inline constexpr int promptsBelow = 16;
inline constexpr int promptsFadeMs = 500;
inline constexpr int dismissMs = 300;

inline TextStyle emptyTitle() { return AppTheme::headlineSmall(); }
inline TextStyle emptyBody() { return AppTheme::labelMedium(); }

} // namespace solmek::home_feed_style
