#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// The type and sizes of the reviews pages.
struct ReviewsStyle {
    // The filter chips: 11 px bold, white on their filled tone.
    static TextStyle chip() { return AppTheme::labelSmallStrong().withSize(11); }
    static QColor onFilledChip() { return QColor(Qt::white); }
    static TextStyle rowTitle() { return AppTheme::labelLarge().withWeight(600); }
    // The header's stars at 16 px, the title at 18 px bold.
    static TextStyle stars() { return AppTheme::labelLarge().withSize(16); }
    static TextStyle reviewTitle() { return AppTheme::headlineSmall().withWeight(700); }
    // Review and reply texts at a line height of 1.5.
    static TextStyle bodyText() { return AppTheme::bodyMedium().withLineHeight(1.5); }

    static constexpr int tile = 36;
    static constexpr int detailGlyph = 28;
    static constexpr int cardPadding = 20;
    static constexpr int approveHeight = 44;
    static constexpr int editorPadding = 12;
    static constexpr int editorMinLines = 4;
};

} // namespace solmek
