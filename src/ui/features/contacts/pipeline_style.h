/*
 * Holds the pipeline page's theme-dependent fonts and colours as members, filled by forWidget(),
 * and its fixed sizes as constants that can be used without an instance.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Looks of the sales pipeline page.
struct PipelineStyle {
    TextStyle name;
    TextStyle detail;
    TextStyle next;
    TextStyle hint;
    TextStyle stateTitle;
    TextStyle stateText;
    QColor errorIcon;
    QColor emptyIcon;
    QColor overdueBorder;
    QColor skeletonBar;

    static constexpr int cardPadding = 16;
    static constexpr int cardGap = 12;
    static constexpr int lineGap = 6;
    static constexpr int stateIcon = 36;
    static constexpr int skeletonCards = 5;
    // The line bar is wider but lower than the name bar, 260 by 14 against 200 by 18.
    static constexpr int skeletonNameWidth = 200;
    static constexpr int skeletonNameHeight = 18;
    static constexpr int skeletonLineWidth = 260;
    static constexpr int skeletonLineHeight = 14;
    static constexpr qreal skeletonRadius = 4;
    static constexpr qreal emptyIconAlpha = 0.6;

    static PipelineStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
