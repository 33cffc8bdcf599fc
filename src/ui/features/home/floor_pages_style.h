#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QMargins>

namespace solmek::floor_style {

// Body margins and gaps shared by the zone and shed pages.
inline constexpr QMargins bodyMargins{24, 16, 24, 32};
inline constexpr int wideFrom = 880; // px of body inside the margins
inline constexpr int columnGap = 20;
inline constexpr int blockGap = 16;
inline constexpr int sectionGap = 20;
inline constexpr int labelGap = 8;
inline constexpr int itemGap = 8;
inline constexpr int leftFlex = 3;
inline constexpr int rightFlex = 2;
inline constexpr int cardPadding = 12;
inline constexpr int zoneDividerMargin = 6;
// A zone with nobody in it is drawn in the secondary text colour at this opacity.
inline constexpr qreal emptyZoneOpacity = 0.55;

inline TextStyle zoneName() { return AppTheme::labelMedium(); }
inline TextStyle zoneCount() { return AppTheme::labelMedium().withWeight(700); }

// The shed page's own cards.
namespace shed {
inline QColor critical() { return QColor::fromRgba(0xFFFF5A5A); }
inline QColor warning() { return QColor::fromRgba(0xFFD97548); }
inline QColor success() { return QColor::fromRgba(0xFF2D8B3D); }
inline QColor info() { return QColor::fromRgba(0xFF0078D4); }
// The same light surface in both themes, with dark text on it.
inline QColor cardSurface() { return QColor::fromRgba(0xFFFAF8F4); }
inline QColor cardText() { return QColor::fromRgba(0xFF1F1F1F); }
inline QColor cardSecondaryText() { return QColor::fromRgba(0xFF5F5F5F); }
inline QColor faintBorder() { return QColor::fromRgba(0x1F000000); }
inline constexpr qreal alertBorderOpacity = 0.25;
inline constexpr qreal advisoryBorderOpacity = 0.30;
inline constexpr qreal cardRadius = 6;
inline constexpr qreal borderWidth = 1;
inline constexpr int dot = 5;
inline constexpr int alertIcon = 18;
inline TextStyle statValue() { return {28, 700, 0, 1.2}; }
inline TextStyle statLabel() { return AppTheme::labelSmall(); }
inline TextStyle body() { return AppTheme::labelMedium(); }
inline TextStyle caption() { return AppTheme::sectionCaption(); }
inline TextStyle chip() { return {11, 700, 0.2, 1.3}; }
inline constexpr QMargins chipPadding{8, 3, 8, 3};
inline constexpr qreal chipRadius = 4;

// The camera card: the kit's camera tile without reload or expand, its failure line in the
// small body style.
inline TextStyle cameraFailed() { return AppTheme::bodySmall(); }
} // namespace shed

} // namespace solmek::floor_style
