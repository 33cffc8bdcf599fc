#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QString>

namespace solmek {

// Looks of the social analytics page, its follower chart and the campaigns placeholder.
struct AnalyticsStyle {
    TextStyle pill;         // a range pill's label
    TextStyle pillChosen;   // the chosen pill's label
    TextStyle tileLabel;    // "Total Followers"
    TextStyle tileValue;    // "1.2K"
    TextStyle sectionTitle; // "Follower Growth", "Account Analytics"
    TextStyle axisLeft;     // the chart's follower labels
    TextStyle axisBottom;   // the chart's dates
    TextStyle legend;       // an account's name under the chart
    TextStyle groupTitle;   // a platform group's header
    TextStyle cardName;     // an account card's name
    TextStyle cardRow;      // "Followers", "Posts", "Engagement"
    TextStyle cardValue;    // their values
    TextStyle stateText;    // the error and empty texts
    TextStyle placeholderTitle;
    TextStyle placeholderText;

    static constexpr int pillPaddingX = 14;
    static constexpr int pillPaddingY = 6;
    static constexpr int pillRadius = 8;
    static constexpr int pillGap = 8;
    static constexpr int rangeRowPaddingX = 16;
    static constexpr int rangeRowPaddingY = 8;
    static constexpr qreal pillBorder = 0.5;

    static constexpr int sectionPadding = 16;
    static constexpr int blockGap = 20;
    static constexpr int stateGlyph = 48;
    static constexpr int statePadding = 48;

    static constexpr int gridGap = 12;
    static constexpr qreal tileAspect = 1.4;
    // On a wide window the aspect alone would make a tile taller than a card should be.
    static constexpr int tileMaxHeight = 132;
    static constexpr int tilePadding = 12;
    static constexpr int tileIconBox = 32;
    static constexpr int tileIconRadius = 8;
    static constexpr int tileIcon = 16;
    static constexpr int tileLabelGap = 8;
    static constexpr int tileValueGap = 2;
    static constexpr qreal tintAlpha = 0.10;

    static constexpr int skeletonCircle = 32;
    static constexpr int skeletonBarWidth = 80;
    static constexpr int skeletonBarHeight = 12;
    static constexpr int skeletonValueWidth = 60;
    static constexpr int skeletonValueHeight = 20;
    static constexpr int skeletonChartHeight = 200;

    static constexpr int chartPadding = 16;
    static constexpr int chartTitleGap = 16;
    static constexpr int chartHeight = 200;
    static constexpr int chartLeftAxis = 42;
    static constexpr int chartBottomAxis = 24;
    static constexpr qreal chartLineWidth = 2;
    static constexpr qreal chartGridWidth = 0.5;
    static constexpr qreal chartFillAlpha = 0.05;
    static constexpr int chartAnimationMs = 150;
    static constexpr int legendTop = 12;
    static constexpr int legendGap = 12;
    static constexpr int legendRunGap = 4;
    static constexpr int legendDot = 10;
    static constexpr int legendDotGap = 4;
    static constexpr int maxChartLines = 8;

    static constexpr int groupIconBox = 20;
    static constexpr int groupIconRadius = 4;
    static constexpr int groupIcon = 12;
    static constexpr int groupIconGap = 6;
    static constexpr int groupListGap = 8;
    static constexpr int groupBottom = 16;
    static constexpr int cardWidth = 170;
    static constexpr int cardHeight = 140;
    static constexpr int cardGap = 12;
    static constexpr int cardPadding = 12;
    static constexpr int cardRowGap = 2;

    static constexpr int placeholderPadding = 24;
    static constexpr int placeholderMaxWidth = 520;
    static constexpr int placeholderCircle = 56;
    static constexpr int placeholderGlyph = 26;
    static constexpr int placeholderTitleGap = 20;
    static constexpr int placeholderTextGap = 8;

    static AnalyticsStyle get();

    // The chosen range pill's fill.
    static QColor pillSelected();
    // A platform's colour (any case); indigo for one the table does not hold.
    static QColor platformColor(const QString &platform);
    // The group header's text colour of the theme in effect.
    static QColor groupTitleColor(const QWidget *context);
    // The tiles' colours, in tile order.
    static QColor followersColor();
    static QColor engagementColor();
    static QColor postsColor();
    static QColor impressionsColor();
    static QColor errorColor();
};

} // namespace solmek
