#pragma once

#include "theme/app_theme.h"

#include <QWidget>

namespace solmek {

// Looks of an account's page, its profile header and the post list under it.
struct AccountDetailStyle {
    TextStyle name; // the header's name and avatar letter
    TextStyle bio;
    TextStyle statValue;
    TextStyle statLabel;
    TextStyle errorText; // the profile and post errors
    TextStyle heading;   // "Recent Posts"
    TextStyle muted;     // "No comments", "No posts yet"
    TextStyle placeholderTitle;
    TextStyle placeholderText;

    static AccountDetailStyle forWidget(const QWidget *widget = nullptr);

    // The content is at most this wide and centred; never closer than `minSide` to an edge.
    static constexpr int contentWidth = 800;
    static constexpr int minSide = AppTheme::space24;
    static constexpr int listPadDown = AppTheme::space20;
    static constexpr int sectionGap = AppTheme::space24;

    static constexpr int cardRadius = 16;
    static constexpr int cardPad = AppTheme::space16;
    static constexpr int headerPad = AppTheme::space24;
    static constexpr int avatarRadius = 28;
    static constexpr int avatarGap = AppTheme::space12;
    static constexpr int statsGap = AppTheme::space16;
    static constexpr int statGap = AppTheme::space2;
    static constexpr int bioLines = 2;

    static constexpr int skeletonCircle = 56;
    static constexpr int skeletonNameBar = 140;
    static constexpr int skeletonNameBarHeight = 16;
    static constexpr int skeletonBioBar = 200;
    static constexpr int skeletonBioBarHeight = 12;
    static constexpr int skeletonBarRadius = 4;
    static constexpr int errorGlyph = 20;

    static constexpr int placeholderTile = 64;
    static constexpr int placeholderIcon = 28;
    static constexpr int placeholderGap = AppTheme::space12;

    // The post list.
    static constexpr int postGap = AppTheme::space12;
    static constexpr int skeletonPosts = 3;
    static constexpr int skeletonLineHeight = 14;
    static constexpr int skeletonShortLine = 160;
    static constexpr int emptyGlyph = 40;
    static constexpr int replyIndent = 32;
    static constexpr int commentGap = AppTheme::space8;
};

} // namespace solmek
