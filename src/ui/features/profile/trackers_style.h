#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the tracker list, its news card and the tracker form.
struct TrackersStyle {
    static TextStyle cardTitle() { return AppTheme::labelLarge(); }
    static TextStyle chip() { return AppTheme::labelSmallStrong(); }
    static TextStyle address() { return AppTheme::labelSmall(); }
    static TextStyle emptyTitle() { return AppTheme::headlineSmall(); }
    static TextStyle emptyLine() { return AppTheme::bodySmall(); }
    static TextStyle heading() { return AppTheme::headlineMedium(); }
    static TextStyle intro() { return AppTheme::bodySmall(); }
    static TextStyle fieldLabel() { return AppTheme::labelMediumStrong(); }

    static constexpr int pageSize = 20;
    static constexpr qreal loadMoreAt = 0.8;
    static constexpr int skeletonRows = 5;
    // Rows at most this wide on an expanded window, centred in the width less the gutter.
    static constexpr int maxRowWidth = 1280;
    static constexpr int rowGutter = 96;
    static constexpr int cardMarginH = 12;
    static constexpr int cardMarginV = 4;
    static constexpr int listTop = 8;
    static constexpr int listBottom = 32;
    static constexpr int cardPadding = 16;
    static constexpr int avatarSide = 44;
    static constexpr int avatarGlyph = 22;
    static constexpr int chipGlyph = 12;
    static constexpr int chipGlyphGap = 6;
    static constexpr int chipPadH = 8;
    static constexpr int chipPadV = 3;
    static constexpr int chipRadius = 6;
    static constexpr int chipGap = 6;
    static constexpr int removeGlyph = 18;
    static constexpr int emptyGlyph = 64;
    static constexpr int emptyPadding = 32;
    static constexpr qreal emptyGlyphOpacity = 0.5;

    // The form: wide from 840 (the desktop form), its column at most 560 wide.
    static constexpr int formMaxWidth = 560;
    static constexpr int wideMargin = 32;
    static constexpr int narrowMargin = 16;
    static constexpr int narrowBottomRoom = 96;
    static constexpr int fieldGap = 16;
    static constexpr int fieldCardPadding = 16;
    static constexpr int spinnerSide = 16;
};

} // namespace solmek
