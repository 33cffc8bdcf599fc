/*
 * Gathers the looks of the hub in one struct: text styles as fields, sizes and opacities as
 * compile-time constants. forWidget returns a filled copy, while the constants can be read without
 * an object, which the hub's page and parts do through the alias S.
 */
#pragma once

#include "theme/app_theme.h"

#include <QWidget>

namespace solmek {

// Looks of the profile hub: its cards, rows, dividers and the decision previews.
struct ProfileHubStyle {
    TextStyle sectionTitle;
    TextStyle dividerLabel;
    TextStyle rowTitle;
    TextStyle rowSubtitle;
    TextStyle cardText;
    TextStyle link;
    TextStyle name;
    TextStyle email;
    TextStyle introduction;
    TextStyle chip;
    TextStyle ifThenLabel;
    TextStyle preview;
    TextStyle failure;

    static ProfileHubStyle forWidget(const QWidget *widget = nullptr);

    static constexpr int wideFrom = 840;
    static constexpr int sectionGap = AppTheme::space24;
    static constexpr int headerGap = AppTheme::space8;
    static constexpr int cardPad = AppTheme::space16;
    static constexpr int cardRadius = 16;
    static constexpr int rowPadV = AppTheme::space12;
    static constexpr int rowGap = AppTheme::space12;
    // HubRow halves the tile size for its icon (36 gives 18, 40 gives 20), so even values avoid
    // rounding. The size also enters the indent of the rules between rows.
    static constexpr int wideTile = 36;
    static constexpr int narrowTile = 40;
    static constexpr int dialogTile = 32;
    static constexpr int tileRadius = 10;
    static constexpr int avatar = 56;
    static constexpr int chevron = 16;
    static constexpr int dividerLetterSpacing = 2;
    // HubDivider uses this for the muted label and the accent rule, and half of it for the muted
    // rule.
    static constexpr qreal mutedAlpha = 0.6;
    static constexpr qreal chipAlpha = 0.15;
    static constexpr qreal neutralChipAlpha = 0.08;
    static constexpr int chipPadH = AppTheme::space8;
    static constexpr int chipPadV = AppTheme::space2;
    static constexpr int chipRadius = 6;
    static constexpr int skeletonRadius = 6;
    // Applied to the secondary text colour, so the skeleton follows the theme.
    static constexpr qreal skeletonAlpha = 0.12;
    static constexpr int dialogWidth = 400;
    static constexpr int failureGlyph = 40;

    // The fixed colours of the decision chips and the IF label.
    static QColor activeColor();
    static QColor otherStatusColor();
    static QColor ifColor();
};

} // namespace solmek
