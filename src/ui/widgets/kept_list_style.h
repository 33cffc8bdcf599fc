#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks shared by the pages that list what the assistant keeps for the user (sources,
// check-ins): their cards, placeholders and notices.
struct KeptListStyle {
    static constexpr int cardPadding = 16;
    static constexpr int cardGap = 12;
    static constexpr int skeletonCount = 5;
    static constexpr int skeletonTitleWidth = 220;
    static constexpr int skeletonTitleHeight = 18;
    static constexpr int skeletonLineHeight = 14;
    static constexpr int skeletonBarGap = 8;
    static constexpr qreal skeletonRadius = 4;
    static constexpr int noticeGlyph = 36;
    static constexpr int detailLabelWidth = 96;
    static constexpr int primaryHeight = 44;
    static constexpr int dialogGap = 12;

    TextStyle heading;
    TextStyle body;
    TextStyle small;
    TextStyle smallStrong;
    TextStyle noticeHeading;
    QColor skeletonTitle;
    QColor skeletonLine;
    QColor warning;
    QColor critical;
    QColor accent;
    QColor accentFaded;
    // The confirming button of a removal dialog.
    TextStyle removeLabel;
    QColor removeInk;

    static KeptListStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
