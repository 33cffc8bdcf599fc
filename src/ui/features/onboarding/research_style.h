/*
 * Gathers fixed measures and text styles in one namespace, with no state of its own. The measures
 * are compile-time constants, while the styles are functions that ask AppTheme anew at each call,
 * so nothing from the theme is read during static initialisation.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek::research_style {

// Measures of the research page and its cards.
constexpr int maxColumnWidth = 1008;
constexpr int columnPadH = 24;
constexpr int columnPadV = 20;
constexpr int cardPadding = 20;
constexpr qreal cardRadius = 16;
constexpr qreal chipRadius = 16;
constexpr int chipPadH = 12;
constexpr int chipPadV = 6;
constexpr int micTapRadius = 14;
constexpr int micGlyph = 20;
constexpr int hintLabelWidth = 80;
// The line limits come in pairs whose minimum stays below the maximum: 4 to 14 here, then 1 to 3,
// 2 to 4 and 3 to 6.
constexpr int editorMinLines = 4;
constexpr int editorMaxLines = 14;
constexpr int sharedMinLines = 1;
constexpr int sharedMaxLines = 3;
constexpr int contextMinLines = 2;
constexpr int contextMaxLines = 4;
constexpr int confirmMinLines = 3;
constexpr int confirmMaxLines = 6;
constexpr int errorMaxLines = 3;
// Alphas are fractions of full opacity, so 0.10 comes to about 26 of 255.
constexpr qreal tintAlpha = 0.10;
constexpr int qaMaxWidth = 640;
constexpr int qaButtonHeight = 44;
constexpr int flavorPeriodMs = 4000;

// Pampering hook pills.
constexpr qreal hookRadius = 8;
constexpr qreal hookFillAlpha = 0.08;
constexpr qreal hookBorderAlpha = 0.18;
// The thin-record card.
constexpr qreal fallbackFillAlpha = 0.06;
constexpr qreal fallbackBorderAlpha = 0.22;
constexpr qreal fallbackGlyphAlpha = 0.80;
constexpr int fallbackGlyph = 18;
constexpr int fallbackCloseGlyph = 16;
// Boxes of the editors and the hint list.
constexpr qreal boxRadius = 8;
constexpr qreal sharedBoxRadius = 16;
constexpr int collapsedGlyph = 16;
constexpr int micBox = 20;
constexpr int micSpinner = 16;
constexpr qreal micSpinnerStroke = 2;
constexpr int micInset = 12;
constexpr int micInsetBottom = 16;
// Independent of micTapRadius, which is 14 and an int: changing one leaves the other as it was.
constexpr qreal micTapRadius8 = 8;
constexpr int choiceTile = 40;
constexpr qreal choiceTileRadius = 8;
constexpr qreal choiceHighlightAlpha = 0.12;
constexpr qreal choicePlainAlpha = 0.08;
constexpr int chevronGlyph = 16;
constexpr int waveHeight = 24;
constexpr int primaryHeight = 44;
constexpr int editorPadding = 16;
constexpr int errorPadV = 40;
constexpr int micMarginRight = 8;

inline TextStyle heading() { return AppTheme::headlineSmall(); }
inline TextStyle title() { return AppTheme::labelLarge(); }
inline TextStyle body() { return AppTheme::bodyMedium(); }
inline TextStyle small() { return AppTheme::labelSmall(); }
inline TextStyle smallStrong() { return AppTheme::labelSmallStrong(); }
// The one style here that departs from its theme style: labelMedium with its weight set to 500.
inline TextStyle hookText() { return AppTheme::labelMedium().withWeight(500); }
inline TextStyle description() { return AppTheme::bodySmall(); }
inline TextStyle compactAction() { return AppTheme::labelMediumStrong(); }
inline TextStyle qaTitle() { return AppTheme::headlineLarge(); }

} // namespace solmek::research_style
