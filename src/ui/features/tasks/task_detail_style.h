/*
 * Gathers the look of the task page in one stateless struct: colours, text styles built on
 * AppTheme, and layout numbers as compile-time constants. Every member is static, so callers read
 * them without an instance. The text styles are derived again at each call from what AppTheme
 * returns, while the colours take no theme or widget and stay the same.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// The task page's fixed colours, type and gaps.
struct TaskDetailStyle {
    // The hex words are ARGB, alpha first: 0xFFD97548 is alpha 255, red 217, green 117, blue 72.
    // fromRgba keeps the alpha byte, so a value without its leading FF would come out fully
    // transparent.
    static QColor accent() { return QColor::fromRgba(0xFFD97548); }
    static QColor fileTint() { return QColor::fromRgba(0xFF6A3D94); }
    static QColor stepDone() { return QColor::fromRgba(0xFF0F7B0F); }

    static TextStyle title(bool expanded)
    {
        // Expanding changes the size alone, from 30 to 38; the weight stays 700.
        return AppTheme::headlineSmall().withSize(expanded ? 38 : 30).withWeight(700);
    }
    static TextStyle body() { return AppTheme::bodyLarge(); }
    static TextStyle caption() { return AppTheme::labelSmall().withWeight(600); }
    static TextStyle value() { return AppTheme::bodyMedium().withWeight(500); }
    // Same base as value(), told apart by weight alone: 400 against 500.
    static TextStyle mutedValue() { return AppTheme::bodyMedium().withWeight(400); }
    static TextStyle small() { return AppTheme::bodySmall(); }
    static TextStyle sectionCaption() { return AppTheme::labelMedium().withWeight(600); }
    static TextStyle addControl() { return AppTheme::bodyMedium().withWeight(600); }
    static TextStyle rowLabel() { return AppTheme::bodyMedium(); }
    static TextStyle rowLabelStrong() { return AppTheme::bodyMedium().withWeight(600); }

    static constexpr int sidePadding = 16;
    static constexpr int maxWidth = 760;
    static constexpr int gapTop = 40;
    static constexpr int gapLarge = 32;
    static constexpr int gapMedium = 24;
    static constexpr int gapSmall = 16;
    static constexpr int gapEnd = 64;
    static constexpr int metaSpacing = 56;
    static constexpr int metaRowSpacing = 28;
    static constexpr int tagChipLimit = 8;
    static constexpr int statusMenuWidth = 220;
    static constexpr int menuWidth = 200;
    static constexpr int titleLines = 2;
    static constexpr int descMinLines = 3;
    static constexpr int descMaxLines = 12;
    static constexpr int historyGap = 12;
    static constexpr int rowGap = 4;
    static constexpr int stepBox = 20;
    static constexpr int stepBoxRadius = 5;
    static constexpr qreal stepBorder = 1.4;
    static constexpr qreal stepFill = 0.15;
    static constexpr int stripHeight = 116;
    static constexpr int stripScrollRoom = 14;
    static constexpr int tileWidth = 96;
    static constexpr int tilePreviewHeight = 86;
    static constexpr int tileGap = 8;
    static constexpr int tileNameGap = 6;
    static constexpr int tileRadius = 10;
    static constexpr int tileIcon = 28;
    static constexpr int tileCloseInset = 4;
    static constexpr qreal fileTintAlpha = 0.10;
    static constexpr int headerGlyph = 18;
    static constexpr int rowGlyph = 18;
    static constexpr int photoQuality = 85;
};

} // namespace solmek
