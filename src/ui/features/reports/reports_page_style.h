#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the reports page and the mentions pages.
struct ReportsPageStyle {
    TextStyle caption;      // "NOTHING HERE YET", a special card's capability, a district
    TextStyle cardTitle;    // a subject's or goal's name, a special card's title
    TextStyle cardSubtitle; // a category, "on …", a special card's subtitle
    TextStyle stripLabel;   // "Yesterday", "Last Week" …
    TextStyle stripSummary; // a slot's summary
    TextStyle regionTitle;  // a state's name
    TextStyle regionCount;  // "4 Subjects"
    TextStyle stateText;    // the text of the empty and error cards, the compile bar
    TextStyle formHeading;  // "Request a real-time mentions report"
    TextStyle formText;     // the form's description, the admin notice
    TextStyle fieldCaption; // "Look-back window"

    static constexpr int listLeft = 24;
    static constexpr int listTop = 4;
    static constexpr int listRight = 24;
    static constexpr int listBottom = 24;
    static constexpr int regionGap = 16;
    static constexpr int cardGap = 20;
    static constexpr int barGap = 16;
    static constexpr int maxContentWidth = 820;
    static constexpr int menuWidth = 260;
    static constexpr int cardPadding = 16;
    static constexpr int cardSpacing = 10;
    static constexpr int stripe = 4;
    static constexpr int stripLabelWidth = 110;
    static constexpr int stripPadding = 10;
    static constexpr int stripGap = 6;
    static constexpr int stripSummaryLines = 2;
    static constexpr int titleLines = 2;
    static constexpr int snippetLines = 3;
    static constexpr int glyph = 16;
    static constexpr int noticeGlyph = 40;
    static constexpr int stateCardWidth = 460;
    static constexpr int stateCardStretch = 100;
    static constexpr int skeletonBlocks = 3;
    static constexpr int skeletonHeight = 132;
    static constexpr int spinner = 18;
    static constexpr int districtGap = 8;
    static constexpr int formGap = 16;
    static constexpr int formMaxWidth = 720;
    static constexpr int chipHeight = 32;
    static constexpr int chipPadding = 14;
    static constexpr int chipRadius = 16;
    static constexpr qreal dimmedStripe = 0.35;

    static ReportsPageStyle get();
};

} // namespace solmek
