#pragma once

#include "theme/app_theme.h"

#include <QColor>

class QWidget;

namespace solmek {

// The chat screen around the message list: the first-use banner, starter prompts, suggestion
// chips, the empty, skeleton and error views and the scroll-to-bottom button.
struct ChatScreenStyle {
    // Borders of the banner and the scroll button, and the divider over the suggestion area.
    qreal lineWidth = 1;

    // Banner, in the approval cards' colours.
    QColor bannerFill;
    QColor bannerBorder;
    QColor bannerIcon;
    QColor bannerText;
    ShadowList bannerShadows; // light theme only
    TextStyle bannerType = AppTheme::labelMedium();
    int bannerRadius = AppTheme::radiusCard - 4;
    int bannerPaddingH = AppTheme::space16;
    int bannerPaddingV = AppTheme::space12;
    int bannerGlyph = 18;
    int bannerMargin = AppTheme::space16;
    int bannerAnimationMs = 300;

    // Preset cards and suggestion chips, on the warm surface.
    QColor promptFill;
    QColor promptBorder;
    QColor promptText;
    qreal promptBorderWidth = 0.5;
    TextStyle presetType = AppTheme::labelMedium();
    TextStyle chipType = AppTheme::labelMedium();
    int presetRadius = AppTheme::radiusPicker;
    int presetHeight = 48;
    int presetGap = AppTheme::space8;
    int chipHeight = 44;
    int chipGap = AppTheme::space8;
    int chipPaddingH = AppTheme::space16;
    int stripEndPadding = AppTheme::space20;
    int promptsBottomGap = AppTheme::space16;

    // Starter prompts as pills on the card colour (the home page's empty state).
    QColor pillFill;
    QColor pillBorder;
    ShadowList pillShadows; // light theme only
    int pillRowMargin = AppTheme::space16;

    // The label row over the chips.
    QColor labelText;
    QColor monogramTint;
    TextStyle labelType = AppTheme::labelMedium().withWeight(500);
    int labelMonogram = 18;
    int labelGap = AppTheme::space8;
    QColor dividerColor;

    // Empty view: the monogram, large and faint.
    QColor emptyMonogram;
    int emptyMonogramSize = 120;

    // Skeleton bubbles.
    QColor skeletonFill;
    int skeletonHeight = 60;
    int skeletonInset = 60;
    int skeletonRadius = AppTheme::radiusCard;
    int skeletonGap = AppTheme::space12;

    // Error view.
    QColor errorText;
    TextStyle errorType = AppTheme::bodyMedium();

    // Scroll-to-bottom button.
    QColor scrollFill;
    QColor scrollBorder;
    QColor scrollGlyph;
    ShadowList scrollShadows;
    int scrollSize = 36;
    int scrollGlyphSize = 18;
    int scrollInset = AppTheme::space16;
    int scrollFadeMs = 150;
    int scrollAnimationMs = 300;

    // The narrow header's title chevron.
    int titleChevron = 16;

    // The speech context's input bar clears the bottom edge by this much.
    int inputBarGap = 10;

    // The floating composer's fade band above its block.
    int fadeBand = 48;

    static ChatScreenStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
