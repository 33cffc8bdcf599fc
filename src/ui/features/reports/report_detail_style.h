#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Looks of the report page.
struct ReportDetailStyle {
    TextStyle heading;     // a card's headline
    TextStyle body;        // row titles and plain lines
    TextStyle secondary;   // snippets, rationales, metric lines
    TextStyle small;       // horizon labels, the footer
    TextStyle statusLabel; // a goal row's status, in its tone
    TextStyle blockCaption;
    TextStyle hint; // the untracked hint
    QColor ink;
    QColor secondaryInk;
    QColor tertiaryInk;
    QColor shimmer;

    static constexpr int pageSide = 16;
    static constexpr int pageTopBottom = 24;
    static constexpr int sectionGap = 20;
    static constexpr int footerGap = 24;
    static constexpr int captionGap = 8;
    static constexpr int cardPadding = 16;
    static constexpr int cardSpacing = 8;
    static constexpr int rowGap = 10;
    static constexpr int chipGap = 8;
    static constexpr int skeletonCards = 3;
    static constexpr int skeletonCaption = 80;
    static constexpr int skeletonTitle = 220;
    static constexpr int skeletonShortLine = 160;
    static constexpr int skeletonBar = 12;
    static constexpr int maxContentWidth = 1280;
    static constexpr int snippetLines = 3;
    static constexpr int metricLines = 2;

    static ReportDetailStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
