/*
 * Holds the sizes, opacities, colours and text styles shared by the profile widgets, so that a
 * change here reaches every place that reads the name. The measures are compile-time constants,
 * while colours and text styles are small functions that build their value on each call. Some
 * styles are taken from AppTheme and follow it; the others spell out their own numbers.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek::profile_style {

inline constexpr int margin = 16;
inline constexpr int sectionGap = 24;
inline constexpr int wideGap = 32;
inline constexpr int dividerGap = 16;
inline constexpr int captionGap = 8;
inline constexpr int cardPadding = 16;
inline constexpr qreal cardRadius = 14;
inline constexpr int avatar = 68;
inline constexpr int avatarGap = 14;
inline constexpr int researchCut = 200;
inline constexpr int textCardLines = 5;
inline constexpr int previewGap = 12;
inline constexpr int previewPadding = 12;
inline constexpr int chipPaddingX = 8;
inline constexpr int chipHeight = 20;
inline constexpr qreal chipRadius = 6;
inline constexpr int chipGap = 6;
inline constexpr int chevron = 16;
inline constexpr int bannerPadding = 10;
inline constexpr int bannerIcon = 16;
// The alpha constants are fractions of full opacity, not 0 to 255 values: 0.12 corresponds to
// about 31 of 255.
inline constexpr qreal bannerTintAlpha = 0.12;
inline constexpr qreal dividerLineAlpha = 0.18;
inline constexpr qreal mutedAlpha = 0.55;
inline constexpr qreal chipTintAlpha = 0.10;
inline constexpr int emptyIcon = 28;
inline constexpr int spinner = 20;
inline constexpr int linkIcon = 14;
inline constexpr int skeletonCircle = 60;
// Width comes first in a QSize, so this bar is 120 wide and 20 high.
inline constexpr QSize skeletonBar1{120, 20};
inline constexpr QSize skeletonBar2{80, 16};
inline constexpr QSize skeletonCaption{200, 12};
inline constexpr int skeletonSquare = 60;
inline constexpr int skeletonSections = 4;
inline constexpr int skeletonSquares = 4;
inline constexpr qreal swipeThreshold = 500;

// fromRgba() reads the value as 0xAARRGGBB, so the leading FF keeps the colour opaque. 0xFFD97548
// gives red 217, green 117 and blue 72.
inline QColor accent() { return QColor::fromRgba(0xFFD97548); }
inline QColor activeChip() { return QColor::fromRgba(0xFF0F7B0F); }
inline QColor otherChip() { return QColor::fromRgba(0xFFCA5D00); }
inline QColor avatarGradientTop() { return QColor::fromRgba(0xFFE08A5E); }
inline QColor avatarGradientBottom() { return QColor::fromRgba(0xFFB4553A); }
inline QColor initialColor() { return QColor::fromRgba(0xFFFFFFFF); }

inline TextStyle name() { return AppTheme::headlineSmall(); }
inline TextStyle role() { return AppTheme::labelSmall(); }
inline TextStyle introduction() { return AppTheme::labelMedium(); }
inline TextStyle initial() { return {28, 600, 0, 1.2}; }
inline TextStyle cardText() { return AppTheme::labelMedium(); }
// Starts from the same base as cardText() and changes the weight, so a new labelMedium moves both.
inline TextStyle seeMore() { return AppTheme::labelMedium().withWeight(600); }
inline TextStyle divider() { return {12, 700, 1.6, 1.3}; }
inline TextStyle chip() { return {11, 600, 0.2, 1.2}; }
inline TextStyle previewTitle() { return AppTheme::labelMedium().withWeight(600); }
inline TextStyle previewLine() { return AppTheme::labelSmall(); }
inline TextStyle emptyTitle() { return AppTheme::labelMedium().withWeight(600); }
inline TextStyle emptyBody() { return AppTheme::labelSmall(); }
inline TextStyle link() { return AppTheme::labelMedium().withWeight(600); }
inline TextStyle banner() { return AppTheme::labelMedium(); }

} // namespace solmek::profile_style
