#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the decisions list, the decision page and their option rows.
struct DecisionsStyle {
    TextStyle condition;
    TextStyle pausedSuffix;
    TextStyle factCaption;
    TextStyle factValue;
    TextStyle factCritical;
    TextStyle prose;
    TextStyle muted;
    TextStyle noMatch;
    TextStyle emptyTitle;
    TextStyle emptyLine;
    TextStyle sectionTitle;
    TextStyle sectionBody;
    TextStyle detailCaption;
    TextStyle detailValue;
    TextStyle formPrompt;
    TextStyle notFoundTitle;

    QColor activeDot;
    QColor pausedDot;
    QColor activateFill;
    QColor pauseFill;
    QColor mutedInk;
    QColor deleteInk;

    static constexpr int dotSize = 8;
    static constexpr int factGap = 16;
    static constexpr int cardGap = 12;
    static constexpr int factCaptionWidth = 120;
    static constexpr int skeletonCards = 5;
    static constexpr int skeletonBlockWidth = 72;
    static constexpr int skeletonBlockHeight = 16;
    static constexpr int skeletonBarHeight = 12;
    static constexpr qreal skeletonLastFraction = 0.7;
    static constexpr int menuWidth = 200;
    static constexpr int emptyIcon = 48;
    static constexpr int formMinLines = 3;
    static constexpr int formMaxLines = 6;

    static DecisionsStyle forWidget(const QWidget *widget = nullptr);

    // Text in the fixed colours above, in their readable form for the theme in effect (read at
    // paint time, so a theme switch needs no rebuild).
    static QColor criticalInk(const QWidget *widget);
    static QColor conditionInk(const QWidget *widget);
};

} // namespace solmek
