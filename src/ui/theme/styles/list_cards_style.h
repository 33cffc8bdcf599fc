#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The state views of a list whose rows are cards (kit/list_page_cards.h): placeholder cards
// of two still bars, and a notice card with a glyph, a heading, a line and a button.
struct ListCardsStyle {
    static constexpr int cardPadding = AppTheme::space16;
    static constexpr int cardGap = AppTheme::space12;
    static constexpr int skeletonTitleWidth = 220;
    static constexpr int skeletonTitleHeight = 18;
    static constexpr int skeletonLineHeight = 14;
    static constexpr int skeletonBarGap = AppTheme::space8;
    static constexpr qreal skeletonRadius = 4;
    static constexpr int noticeGlyph = 36;

    TextStyle body;
    TextStyle noticeHeading;
    QColor skeletonTitle;
    QColor skeletonLine;
    QColor warning;
    QColor accentFaded;

    static ListCardsStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
