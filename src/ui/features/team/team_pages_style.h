/*
 * Gives the team pages their text styles, colours, sizes and opacities in one place. The text
 * styles are instance members and come from forWidget(), which returns a filled struct by value;
 * colours and measures are static, so they are read without an instance. A page typically takes
 * one struct while it builds its labels and uses the static numbers for layouts and painting.
 * Spacing built on AppTheme follows its steps, while the plain numbers stand on their own.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QString>

namespace solmek {

// Looks of the team pages: the members list, a member's details and the team choice.
struct TeamPagesStyle {
    TextStyle cardName;
    TextStyle cardDetail;
    TextStyle tag;     // role, status and primary tags of the member pages
    TextStyle badge;   // badges of the team choice
    TextStyle initial; // the letter of an avatar without a picture
    TextStyle detailInitial;
    TextStyle statValue; // the number of a count card
    TextStyle statLabel;
    TextStyle heading; // "Permissions", "Task Summary", "Introduction"
    TextStyle areaName;
    TextStyle permissionLabel;
    TextStyle permissionLabelDenied;
    TextStyle detailName;
    TextStyle body;
    TextStyle stateTitle; // empty and error views
    TextStyle stateText;
    TextStyle selectorTitle;
    TextStyle selectorSubtitle;
    TextStyle tileLetter;

    static TeamPagesStyle forWidget(const QWidget *widget = nullptr);

    // The role colours, compared exactly ("admin" is no admin); others get the secondary text.
    static QColor adminColor() { return QColor::fromRgba(0xFF0078D4); }
    // fromRgba reads the number as 0xAARRGGBB: 0xFFD97548 is alpha 255, red 217, green 117, blue
    // 72. The leading FF has to stay, because without it the alpha would be 0 and the colour would
    // paint nothing.
    static QColor memberColor() { return QColor::fromRgba(0xFFD97548); }
    static QColor viewerColor() { return QColor::fromRgba(0xFF0F7B0F); }
    // The team choice uses this colour for the initial's tile twice: thinned by tintAlpha as the
    // fill, and passed through AppTheme::toneText for the letter on top of it. A change here moves
    // both, as well as the role badge.
    static QColor accent() { return QColor::fromRgba(0xFF3D4A94); }
    static QColor activeColor() { return QColor::fromRgba(0xFF0F7B0F); }
    static QColor pendingColor() { return QColor::fromRgba(0xFFCA5D00); }
    static QColor inProgressColor() { return QColor::fromRgba(0xFF0078D4); }
    static QColor errorColor() { return QColor::fromRgba(0xFFD13438); }
    static QColor roleColor(const QString &role, const QWidget *context = nullptr);

    static constexpr int pageSize = 20;
    static constexpr int loadMoreReach = 200; // px before the end at which the next page is asked for
    static constexpr int twoColumnWidth = 840;
    // Being constexpr, the values taken from AppTheme must be compile-time constants there too; a
    // spacing step worked out at run time would stop this header from compiling.
    static constexpr int pagePadding = AppTheme::space16;
    static constexpr int gap = AppTheme::space12;
    static constexpr int sectionGap = AppTheme::space24;
    static constexpr int cardPadding = AppTheme::space16;
    static constexpr int cardRadius = 16;
    static constexpr int avatarSize = 48;
    static constexpr int detailAvatarSize = 72;
    static constexpr int avatarRing = 2;
    static constexpr qreal avatarFill = 0.12;
    static constexpr qreal avatarRingAlpha = 0.3;
    static constexpr qreal avatarGradientStart = 0.2;
    static constexpr qreal avatarGradientEnd = 0.08;
    static constexpr qreal initialAlpha = 0.8;
    static constexpr int initialSize = 17;
    static constexpr int detailInitialSize = 26;
    static constexpr int tagRadius = 6;
    static constexpr int tagPadX = 8;
    static constexpr int tagPadY = 4;
    static constexpr int badgeRadius = 4;
    static constexpr qreal tintAlpha = 0.1;
    static constexpr int statRadius = 12;
    static constexpr int statPadding = AppTheme::space12;
    static constexpr qreal statBorderAlpha = 0.2;
    static constexpr int chevronSize = 18;
    static constexpr qreal chevronAlpha = 0.4;
    static constexpr int stateGlyph = 48;
    static constexpr int emptyPicture = 72;
    static constexpr qreal emptyPictureAlpha = 0.4;
    static constexpr qreal errorGlyphAlpha = 0.7;
    static constexpr int permissionGlyph = 16;
    static constexpr qreal grantedAlpha = 0.8;
    static constexpr qreal deniedGlyphAlpha = 0.3;
    static constexpr qreal deniedLabelAlpha = 0.5;
    static constexpr int permissionPadding = AppTheme::space12;
    static constexpr int permissionRadius = 10;
    static constexpr int expandedPermissionColumns = 3;
    static constexpr int narrowPermissionColumns = 2;
    static constexpr int skeletonRows = 5;
    static constexpr int skeletonBar = 12;
    static constexpr int skeletonPill = 20;
    static constexpr int skeletonChips = 6;
    static constexpr int skeletonChipWidth = 140;
    static constexpr int skeletonChipHeight = 40;
    static constexpr int statSkeletonHeight = 72;
    static constexpr int tileSize = 48;
    static constexpr int tileRadius = 12;
    static constexpr int trailingGlyph = 20;
    static constexpr int emptyGlyph = 64;
    static constexpr qreal emptyGlyphAlpha = 0.5;
    static constexpr int selectorMaxWidth = 640;
    // Stretch of the middle column against 1 for each side. On a page 700 px wide its share would
    // be about 698 px, so selectorMaxWidth caps it at 640 and the sides get 30 each. On one 500 px
    // wide the sides keep about half a pixel each, so the column has practically the full width.
    static constexpr int columnStretch = 1000;
    static constexpr int selectorPadding = AppTheme::space24;
    static constexpr int selectorCardGap = AppTheme::space16;
    static constexpr int selectorRadius = 8;
    static constexpr int editGlyph = 16;
    static constexpr int endSpace = AppTheme::space24 + AppTheme::space8;
};

} // namespace solmek
