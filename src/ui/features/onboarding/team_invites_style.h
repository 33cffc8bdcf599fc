/*
 * Keeps the measures and text styles of the invites page in one place; the styles are functions,
 * so AppTheme is asked on each call, while the measures are compile-time constants.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek::team_invites_style {

// Measures and type of the team invites card.
inline TextStyle title() { return AppTheme::headlineSmall(); }
inline TextStyle intro() { return AppTheme::bodySmall(); }
inline TextStyle field() { return AppTheme::labelMedium(); }
// Same base style as the field text, only heavier, so a change to labelMedium moves both.
inline TextStyle chip() { return AppTheme::labelMedium().withWeight(600); }
inline TextStyle error() { return AppTheme::labelSmall().withWeight(400); }

// Upper bound for the card only; the page padding below is added outside it.
inline constexpr int maxWidth = 640;
inline constexpr int pagePadH = 24;
inline constexpr int pagePadV = 32;
inline constexpr int cardPadding = 24;
inline constexpr int rowGap = 12;
inline constexpr qreal rowRadius = 8;
inline constexpr qreal rowBorderAlpha = 0.12;
inline constexpr int rowPadH = 12;
inline constexpr int rowPadV = 6;
inline constexpr int chipGlyph = 14;
inline constexpr int chipPadH = 8;
inline constexpr int chipHeight = 32;
inline constexpr int removeGlyph = 16;
inline constexpr int removeTapRadius = 14;
inline constexpr int popupWidth = 200;
inline constexpr int buttonHeight = 44;

} // namespace solmek::team_invites_style
