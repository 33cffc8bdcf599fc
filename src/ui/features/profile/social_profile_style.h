#pragma once

#include "theme/app_theme.h"

#include <QWidget>

namespace solmek {

// Looks of a tracked profile: its list card, its page header and the tracked page under it.
struct SocialProfileStyle {
    TextStyle headerTitle;
    TextStyle headerSubtitle;
    TextStyle headerLetter;
    TextStyle cardLetter;
    TextStyle statValue;
    TextStyle statLabel;
    TextStyle headerDescription;
    TextStyle cardDescription;
    TextStyle toggle; // "more" / "less"
    TextStyle extraLine;

    static SocialProfileStyle forWidget(const QWidget *widget = nullptr);

    static constexpr int cardAvatarRadius = 20;
    static constexpr int headerAvatarRadius = 28;
    static constexpr int headerIcon = 22;
    static constexpr int cardIcon = 18;
    static constexpr qreal headerGroundAlpha = 0.15;
    static constexpr qreal iconAlpha = 0.6;

    static constexpr int headerPad = AppTheme::space24;
    static constexpr int headerRadius = 16;
    static constexpr qreal headerBorder = 0.5;
    static constexpr int avatarGap = AppTheme::space12;
    static constexpr int subtitleGap = AppTheme::space4;
    static constexpr int blockGap = AppTheme::space16;
    static constexpr int statGap = AppTheme::space2;
    static constexpr int toggleGap = AppTheme::space4;
    static constexpr int collapsedLines = 6;

    static constexpr int removeGlyph = 18;
    static constexpr int removeInset = AppTheme::space8;

    // The tracked page: content at most this wide, never closer than `minSide` to an edge.
    static constexpr int contentWidth = 800;
    static constexpr int minSide = AppTheme::space24;
    static constexpr int listPad = AppTheme::space20;
    static constexpr int sectionGap = AppTheme::space24;
};

} // namespace solmek
