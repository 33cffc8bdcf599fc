/*
 * Gathers the measures, text styles and colours of the broadcast pages in one value type. The
 * sizes and alphas are compile-time constants usable without an instance, whereas the text styles
 * and colours are filled by forWidget(), because they come from AppTheme and partly depend on the
 * scheme.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Looks of the broadcast pages: the two lists, the broadcast's page and its post cards.
struct BroadcastsStyle {
    // Left at TextStyle's default until forWidget() assigns them. A new field needs its line there
    // too.
    TextStyle cardTitle;
    TextStyle cardText;
    TextStyle cardMeta;
    TextStyle badge;
    TextStyle postBadge;
    TextStyle detailTitle;
    TextStyle caption;
    TextStyle linkText;
    TextStyle stateTitle;
    TextStyle stateText;
    TextStyle initialSmall;
    TextStyle initialLarge;
    TextStyle personName;
    TextStyle numberText;
    TextStyle platformName;

    // Resolved for one scheme at the moment of the call. A stored copy keeps the old colours after
    // a switch between light and dark.
    QColor success;
    QColor indigo;
    QColor violet;
    QColor critical;
    QColor pendingApproval;
    QColor neutral;
    QColor pictureFill;
    QColor pictureGlyph;
    QColor skeletonBar;

    static constexpr int cardPadding = 16;
    static constexpr int cardGap = 12;
    static constexpr int lineGap = 8;
    static constexpr int chipGap = 6;
    // Must stay a qreal, since an int would cut 0.5 down to 0 and lose the border.
    static constexpr qreal cardBorder = 0.5;
    static constexpr int badgeGlyph = 12;
    static constexpr int postBadgeGlyph = 10;
    static constexpr int badgePadH = 8;
    static constexpr int badgePadV = 3;
    static constexpr int rowGlyph = 14;
    static constexpr int starterBadge = 24;
    static constexpr int summaryStarterBadge = 32;
    static constexpr int platformTile = 40;
    static constexpr int platformTileRadius = 8;
    // Half of platformTile: centred, a glyph of 20 in a tile of 40 leaves 10 on each side.
    static constexpr int platformTileGlyph = 20;
    static constexpr int platformChipGlyph = 14;
    static constexpr int platformChipRadius = 8;
    static constexpr int numberBadge = 28;
    static constexpr int numberBadgeRadius = 6;
    static constexpr int pictureHeight = 200;
    static constexpr int pictureRadius = 6;
    static constexpr int pictureGlyphSize = 28;
    static constexpr int videoGlyph = 44;
    static constexpr int stateGlyph = 40;
    static constexpr int linkBoxRadius = 8;
    static constexpr int linkBoxPadding = 10;
    static constexpr int skeletonCards = 5;
    static constexpr int skeletonTitleWidth = 200;
    static constexpr int skeletonTitleHeight = 18;
    static constexpr int skeletonLineWidth = 260;
    static constexpr int skeletonLineHeight = 14;
    static constexpr int listBottomSpace = 96;
    // Alphas are fractions from 0 to 1, as QColor::setAlphaF() takes them, so 0.1 is a tenth of
    // full opacity.
    static constexpr qreal tintAlpha = 0.1;
    static constexpr qreal boxBorderAlpha = 0.35;
    static constexpr qreal stateGlyphAlpha = 0.5;

    // The gradient of the starter's initial badge.
    static QColor gradientStart() { return QColor::fromRgba(0xFF4F46E5); }
    // The two ends equal the light scheme's indigo and the violet of forWidget(). They are fixed
    // here, so the gradient looks the same in light and dark.
    static QColor gradientEnd() { return QColor::fromRgba(0xFF7C3AED); }
    // The platform's colour (the list of known platforms, else the scheme's indigo).
    static QColor platformColor(const QString &platform);

    // The widget only tells AppTheme which scheme to answer for; it is not kept in the result.
    static BroadcastsStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
