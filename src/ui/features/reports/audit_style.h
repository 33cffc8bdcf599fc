/*
 * Gathers the colours, text styles and measures of the audit pages in one place. Colours and text
 * styles are functions that ask AppTheme at each call, so nothing is cached here; sizes and
 * opacities are compile-time constants. Some values serve more than one purpose: the tab bar takes
 * its tab padding from cardPadding and gap, so changing those resizes the tabs too.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QString>

namespace solmek {

// Looks of the audit pages. The status colours are fixed in both modes.
struct AuditStyle {
    static QColor completed() { return AppTheme::toastSuccess(); }
    static QColor failed() { return AppTheme::schemeError(); }
    static QColor running() { return AppTheme::toastWarning(); }
    static QColor highlight() { return AppTheme::accent(); }
    static QColor indigo() { return AppTheme::schemePrimary(); }
    static QColor violet() { return AppTheme::schemeSecondary(); }
    // The colour of a raw status: green, red, else orange.
    static QColor statusColor(const QString &status);

    static TextStyle title() { return AppTheme::labelLarge().withWeight(600); }
    static TextStyle body() { return AppTheme::labelMedium(); }
    static TextStyle strong() { return AppTheme::labelMedium().withWeight(600); }
    static TextStyle medium() { return AppTheme::labelMedium().withWeight(500); }
    static TextStyle small() { return AppTheme::labelSmall(); }
    static TextStyle smallStrong() { return AppTheme::labelSmallStrong(); }

    static constexpr int maxContentWidth = 1280;
    static constexpr int marginWide = 32;
    static constexpr int marginNarrow = 16;
    static constexpr int endSpace = 64;
    // Also the space on each side of a tab's label: a tab is its text width plus 2 * 20 = 40.
    static constexpr int cardPadding = 20;
    static constexpr int gap = 12;
    static constexpr int smallGap = 8;
    static constexpr int tinyGap = 4;
    static constexpr int chipHeight = 32;
    static constexpr int chipPadding = 14;
    // Half of chipHeight, 32 / 2 = 16, which fully rounds the ends of a chip that tall; change the
    // two together.
    static constexpr int chipRadius = 16;
    static constexpr int smallChipHeight = 22;
    static constexpr int dot = 8;
    static constexpr int itemDot = 4;
    static constexpr int iconSize = 20;
    static constexpr int heroIcon = 28;
    static constexpr int emptyIcon = 48;
    static constexpr int buttonHeight = 48;
    static constexpr int buttonRadius = 10;
    static constexpr int spinner = 18;
    static constexpr int markSize = 20;
    static constexpr int dateBoxHeight = 40;
    static constexpr int sentimentBar = 8;
    // Half of sentimentBar, 8 / 2 = 4, by the same rule.
    static constexpr int sentimentRadius = 4;
    static constexpr int sectionSide = 16;
    static constexpr int sectionSideWide = 20;
    static constexpr int postPreview = 100;
    static constexpr int postsShown = 3;
    static constexpr int skeletonCards = 3;
    // The alphas are fractions of 1, not values up to 255: 0.15 is about 38 of 255.
    static constexpr qreal tintAlpha = 0.15;
    static constexpr qreal faintAlpha = 0.4;
    static constexpr qreal skeletonAlpha = 0.1;
    static constexpr qreal warningAlpha = 0.7;
};

} // namespace solmek
