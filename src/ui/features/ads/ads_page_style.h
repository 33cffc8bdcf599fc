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

    // The campaign page.
    static constexpr int detailPad = 16;
    static constexpr int detailBottom = 24;
    static constexpr int detailSectionGap = 24;
    static constexpr int detailCaptionGap = 8;
    static constexpr int statGap = 12;
    static constexpr int statWidth = 140;
    static constexpr int chartHeight = 180;
    static constexpr int chartLeftRoom = 36;
    static constexpr int chartBottomRoom = 22;
    static constexpr int chartLabelGap = 4;
    static constexpr qreal chartLineWidth = 2;
    static constexpr qreal chartGridWidth = 0.5;
    static constexpr qreal chartSmoothness = 0.18;
    static constexpr int chartHitRadius = 10;
    static constexpr int chartTipPadX = 16;
    static constexpr int chartTipPadY = 8;
    static constexpr int chartTipGap = 16;
    static constexpr int chartTipMaxWidth = 120;
    static constexpr int footGlyph = 12;
    static constexpr int smallCardPad = 12;
    static constexpr int notFoundPad = 24;
    // Ad sets and ads.
    static constexpr int adSetPadX = 16;
    static constexpr int adSetPadY = 12;
    static constexpr int adPad = 12;
    static constexpr int metricCellWidth = 64;
    static constexpr int mediaTile = 48;
    static constexpr int mediaMaxTiles = 3;
    static constexpr int chevronGlyph = 16;
    static constexpr int expandedPadBottom = 12;
    static constexpr int bulletGap = 2;

    TextStyle pill;         // 12, semi-bold
    TextStyle lookingAt;    // the picker's lead text
    TextStyle campaignName; // 16, medium
    TextStyle secondary;    // account and date cells
    TextStyle metric;       // 14, light
    TextStyle body;         // card texts
    TextStyle rowName;      // 16, medium, up to two lines
    TextStyle cellValue;    // 16, semi-bold
    TextStyle cellLabel;    // 10, spaced
    TextStyle footnote;     // 10
    TextStyle chartLabel;   // 9
    TextStyle chartTip;     // 11, bold
    TextStyle bannerTitle;  // bold
    QColor mutedGrey;       // missing values and placeholders
    QColor chartGrid;       // black at 5 %
    QColor chartTipFill;    // the primary text colour at 92 %
    QColor bannerLine;      // mid grey in dark mode, dark grey in light mode
    QColor skeleton;        // the muted grey at 18 %
    QColor pillIdleFill;
    QColor pillIdleInk;
    QColor pillChosenFill; // the accent at 12 %
    QColor pillChosenInk;

    static AdsPageStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
