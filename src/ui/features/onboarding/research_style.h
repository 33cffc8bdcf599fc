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
constexpr int editorMinLines = 4;
constexpr int editorMaxLines = 14;
constexpr int sharedMinLines = 1;
constexpr int sharedMaxLines = 3;
constexpr int contextMinLines = 2;
constexpr int contextMaxLines = 4;
constexpr int confirmMinLines = 3;
constexpr int confirmMaxLines = 6;
constexpr int errorMaxLines = 3;
constexpr qreal tintAlpha = 0.10;
constexpr int qaMaxWidth = 640;
constexpr int qaButtonHeight = 44;
constexpr int flavorPeriodMs = 4000;

inline TextStyle heading() { return AppTheme::headlineSmall(); }
inline TextStyle title() { return AppTheme::labelLarge(); }
inline TextStyle body() { return AppTheme::bodyMedium(); }
inline TextStyle small() { return AppTheme::labelSmall(); }
inline TextStyle smallStrong() { return AppTheme::labelSmallStrong(); }
inline TextStyle qaTitle() { return AppTheme::headlineLarge(); }

} // namespace solmek::research_style
