#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the ad spend page: the window pills, the synthesis, the campaigns table, the
// skeleton. Read again on every paint or build, so a light or dark switch follows.
struct AdsPageStyle {
    // Page blocks.
    static constexpr int blockGap = 20;
    static constexpr int captionGap = 12;
    static constexpr int itemGap = 8;
    static constexpr int bannerGap = 12;
    static constexpr int bannerGlyph = 18;
    static constexpr int cardPadding = 16;
    // The window pills.
    static constexpr int pillGap = 4;
    static constexpr int pillPadX = 10;
    static constexpr int pillPadY = 4;
    static constexpr qreal pillRadius = 6;
    static constexpr int ringSide = 12;
    static constexpr qreal ringStroke = 1.6;
    static constexpr int ringGap = 12;
    // The table.
    static constexpr int chipGap = 4;
    static constexpr int markGap = 6;
    static constexpr qreal createdWidth = 110;
    static constexpr qreal impressionsWidth = 110;
    static constexpr qreal spendWidth = 100;
    static constexpr qreal ctrWidth = 80;
    static constexpr qreal kebabWidth = 36;
    static constexpr int kebabGlyph = 18;
    static constexpr int kebabTapRadius = 14;
    static constexpr int rowEstimate = 70;
    static constexpr int visibleRows = 8;
    static constexpr int accountTooltipMs = 500;
    static constexpr int lockTooltipMs = 400;
    // The refresh: the campaigns fade and take no pointer input meanwhile.
    static constexpr qreal inertOpacity = 0.55;
    static constexpr int inertFadeMs = 180;
    // The skeleton's boxes.
    static constexpr qreal skelRadius = 4;
    static constexpr qreal skelPillRadius = 6;

    TextStyle pill;         // 12, semi-bold
    TextStyle lookingAt;    // the picker's lead text
    TextStyle campaignName; // 16, medium
    TextStyle secondary;    // account and date cells
    TextStyle metric;       // 14, light
    TextStyle body;         // card texts
    QColor mutedGrey;       // missing values and placeholders
    QColor skeleton;        // the muted grey at 18 %
    QColor pillIdleFill;
    QColor pillIdleInk;
    QColor pillChosenFill; // the accent at 12 %
    QColor pillChosenInk;

    static AdsPageStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
