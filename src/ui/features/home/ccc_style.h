/*
 * Gives the home hub's widgets their shared measurements, opacities, colours and text styles, with
 * no state and no drawing of its own. The numbers are inline constants, one definition for the
 * whole program, while colours and text styles are small functions that build a new value on each
 * call. None of these functions takes a widget, so a colour written here is the same whichever
 * theme a caller paints in.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek::ccc_style {

inline constexpr int margin = 16;
inline constexpr int sectionGap = 24;
inline constexpr int bannerGap = 16;
inline constexpr int diagnosticsGap = 32;
inline constexpr int footerGap = 16;
inline constexpr int titleGap = 12;
inline constexpr int titleIndent = 4;
inline constexpr int composerClearance = 40;
inline constexpr int noComposerClearance = 160;
inline constexpr qreal swipeThreshold = 500;

// Menu rows.
inline constexpr int rowPadX = 16;
// The spacing inside a menu row belongs to this group alone; the cards, the player strip and the
// copy sheet have their own values further down, so a change here does not move them.
inline constexpr int rowPadY = 18;
inline constexpr int rowIcon = 20;
inline constexpr int rowIconGap = 14;
inline constexpr int dot = 8;
inline constexpr int dotGap = 10;
inline constexpr int chevron = 18;
inline constexpr int dividerInset = 16;
// Opacities run from 0, invisible, to 1, solid.
inline constexpr qreal iconAlpha = 0.8;
inline constexpr qreal chevronAlpha = 0.35;
inline constexpr qreal cardRadius = 16;

// The live sections.
inline constexpr int cardPadding = 16;
inline constexpr int spinner = 24;
inline constexpr int spinnerSpace = 24;
inline constexpr int emptyGlyph = 32;
inline constexpr int previewGap = 8;
inline constexpr int previewPadX = 12;
inline constexpr int previewPadY = 4;
inline constexpr qreal previewRadius = 8;
inline constexpr int linkGap = 16;
inline constexpr int previewCut = 50;
inline constexpr int auditPadding = 20;
inline constexpr int auditBadge = 36;
// Centred in the 36 px badge, an 18 px icon leaves 9 px on each side. Keep both sizes even or both
// odd, or that margin lands on half a pixel.
inline constexpr int auditBadgeIcon = 18;
inline constexpr int auditGap = 12;
inline constexpr int auditChevron = 16;
inline constexpr int chipPadX = 6;
inline constexpr int chipHeight = 18;
inline constexpr int chipGap = 4;
inline constexpr int maxChips = 2;
// Width first, then height: a bar 100 wide and 10 high.
inline constexpr QSize placeholderBar{100, 10};
inline constexpr int placeholderBlock = 32;
inline constexpr int placeholderGap = 10;
inline constexpr qreal placeholderAlpha1 = 0.10;
inline constexpr qreal placeholderAlpha2 = 0.06;
inline constexpr qreal chipAlpha = 0.06;

// The digest section.
inline constexpr int digestIconBox = 40;
inline constexpr int digestIcon = 20;
inline constexpr int digestChevron = 20;
inline constexpr int digestHeaderPad = 16;
inline constexpr int playButton = 28;
inline constexpr int playerPadX = 12;
inline constexpr int playerPadY = 10;
inline constexpr int playerGap = 12;
inline constexpr int timeGap = 8;
inline constexpr int barHeight = 3;
inline constexpr int playerGlyph = 14;
inline constexpr int footerPad = 12;
inline constexpr qreal playerTintAlpha = 0.06;
inline constexpr qreal dimAlpha = 0.5;
inline constexpr qreal separatorAlpha = 0.2;
// Half a logical pixel is one whole device pixel on a display scaled by 2.
inline constexpr qreal separatorWidth = 0.5;
inline constexpr qreal iconBoxAlpha = 0.12;
inline constexpr qreal trackAlpha = 0.15;

// The copy sheet.
inline constexpr int entryPadX = 20;
inline constexpr int entryPadY = 12;
inline constexpr int entryGlyph = 20;
inline constexpr int entryGap = 16;
inline constexpr int sheetEndGap = 8;

// The value reads as alpha, red, green, blue, and fromRgba keeps the alpha byte, so the leading FF
// makes the colour opaque. linkColor repeats the same value on its own; change both if they are to
// stay alike.
inline QColor dotColor() { return QColor::fromRgba(0xFFD97548); }
inline QColor linkColor() { return QColor::fromRgba(0xFFD97548); }
inline QColor digestAccent() { return QColor::fromRgba(0xFF0078D4); }
inline QColor onAccent() { return QColor::fromRgba(0xFFFFFFFF); }

inline TextStyle sectionTitle() { return {12, 500, 1.0, 1.3}; }
inline TextStyle rowLabel() { return {16, 500, 0.2, 1.35}; }
inline TextStyle previewTitle() { return {16, 500, 0.2, 1.35}; }
// Taken from the theme, so it follows any change made to labelMedium there, unlike its neighbours
// with fixed numbers.
inline TextStyle previewLine() { return AppTheme::labelMedium(); }
inline TextStyle emptyText() { return {16, 400, 0.2, 1.4}; }
inline TextStyle link() { return {14, 500, 0.2, 1.4}; }
inline TextStyle auditTitle() { return {14, 500, 0.2, 1.4}; }
inline TextStyle auditLine() { return {14, 300, 0.2, 1.4}; }
inline TextStyle chip() { return {10, 500, 0.2, 1.2}; }
inline TextStyle digestName() { return {16, 600, 0.2, 1.35}; }
inline TextStyle digestSubtitle() { return {12, 300, 0.2, 1.35}; }
inline TextStyle playerText() { return {12, 400, 0.2, 1.3}; }
inline TextStyle sheetTitle() { return {16, 500, 0.2, 1.35}; }
inline TextStyle sheetSubtitle() { return {12, 400, 0.2, 1.35}; }

} // namespace solmek::ccc_style
