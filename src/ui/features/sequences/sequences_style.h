/*
 * Gathers the looks shared by the follow-up plan views: sizes are compile-time constants, while
 * text styles and colours are filled in by forWidget.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Looks of the follow-up plans list and the plan page.
struct SequencesStyle {
    TextStyle rowTitle;
    TextStyle rowText;
    TextStyle rowMeta;
    TextStyle stateTitle;
    TextStyle stateText;
    TextStyle stepDay;
    TextStyle stepBrief;
    TextStyle footnote;
    TextStyle noMatch;
    // The colours are resolved values, so a copy kept across a theme change goes stale; call
    // forWidget again.
    QColor stateIcon;
    QColor errorIcon;
    QColor skeletonBar;
    QColor skeletonLine;

    static constexpr int cardPadding = 16;
    static constexpr int rowGap = 12;
    static constexpr int lineGap = 6;
    static constexpr int sectionGap = 12;
    static constexpr int stateIconSize = 28;
    static constexpr int stepDayColumn = 64;
    static constexpr int skeletonTitleHeight = 16;
    static constexpr int skeletonLineHeight = 12;
    // An upper limit, as a narrower placeholder shortens the bar.
    static constexpr int skeletonTitleWidth = 180;
    static constexpr qreal skeletonRadius = 4;
    static constexpr int manageTapRadius = 16;

    static SequencesStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
