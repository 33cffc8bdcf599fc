#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Looks of the mentions report body: the header card, the counter pills, the platform chips,
// the summary and the two kinds of mention rows.
struct MentionsReportStyle {
    TextStyle total;      // the count in the header
    TextStyle totalWord;  // "mention" / "mentions"
    TextStyle date;       // the header's date
    TextStyle pillCount;  // a counter pill's number
    TextStyle pillLabel;  // "Casual", "Urgent" …
    TextStyle chip;       // "x · 5"
    TextStyle heading;    // "What I am seeing", "All mentions (3)"
    TextStyle summary;    // the assistant's summary
    TextStyle updated;    // "Summary updated 9:05 AM"
    TextStyle pending;    // "Summary is being prepared."
    TextStyle author;     // a rich tile's author
    TextStyle meta;       // "quoted · news · 7/10"
    TextStyle content;    // a rich tile's content
    TextStyle rationale;  // a rich tile's rationale (italic)
    TextStyle title;      // a simple row's title
    TextStyle snippet;    // a simple row's snippet
    TextStyle time;       // "2h ago"
    TextStyle emptyText;  // the rows' empty text
    TextStyle stateTitle; // "Could not load dossier", "Dossier PROCESSING"
    TextStyle stateText;  // the words under it

    static constexpr int sectionGap = 24;
    static constexpr int cardRadius = 8;
    static constexpr int tileRadius = 6;
    static constexpr int cardPadding = 16;
    static constexpr int lineGap = 12;
    static constexpr int smallGap = 6;
    static constexpr int pillGap = 8;
    static constexpr int pillPadH = 10;
    static constexpr int pillPadV = 5;
    static constexpr int pillRadius = 12;
    static constexpr int chipPadH = 10;
    static constexpr int chipPadV = 4;
    static constexpr int chipRadius = 12;
    static constexpr int tileGap = 10;
    static constexpr int tilePadding = 14;
    static constexpr int rowPadH = 14;
    static constexpr int rowPadV = 12;
    static constexpr int rowGap = 12;
    static constexpr int dot = 8;
    static constexpr int platformIcon = 16;
    static constexpr int trailingIcon = 16;
    static constexpr int titleLines = 2;
    static constexpr int snippetLines = 2;
    static constexpr qreal highlightFill = 0.10;
    static constexpr qreal highlightBorder = 0.35;
    static constexpr qreal stripe = 0.04;
    static constexpr qreal otherSentiment = 0.40;
    // The pages around the body.
    static constexpr int loadingBlocks = 5;
    static constexpr int firstBlockHeight = 92;
    static constexpr int blockHeight = 76;
    static constexpr int blockGap = 12;
    static constexpr int spinnerSpace = 80;
    static constexpr int errorCardWidth = 480;
    static constexpr int errorGlyph = 48;
    static constexpr int reportPadding = 24;
    static constexpr int actionGlyph = 18;
    // Rows built at first; more follow as the reader scrolls towards the end.
    static constexpr int firstRows = 24;
    static constexpr int moreRows = 24;

    // Green for positive, red for negative and urgent.
    static QColor positive(const QWidget *context = nullptr);
    static QColor negative();

    static MentionsReportStyle get();
};

} // namespace solmek
