/*
 * Holds sizes fixed at compile time, usable without an instance, beside text styles and colours
 * that mean something only after forWidget() has filled them.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the memory page and its sheets.
struct MemoryStyle {
    static constexpr int maxWidth = 1280;
    static constexpr int sidePadding = 96;
    static constexpr int pagePadding = 16;
    static constexpr int placeholderCount = 3;
    static constexpr int placeholderHeight = 56;
    // Applied on all four sides of a row's card.
    static constexpr int rowPadding = 14;
    static constexpr int rowGap = 8;
    // Best kept even: the section header uses half of it, and integer division would round an odd
    // value down.
    static constexpr int lineGap = 4;
    static constexpr int sectionTop = 20;
    static constexpr int sectionBottom = 10;
    static constexpr int endSpace = 24;
    static constexpr int noticeGlyph = 36;
    static constexpr int sheetGap = 12;
    static constexpr int footnoteGap = 16;
    static constexpr int contentMinLines = 3;
    // Goes to the rule's text field together with contentMinLines and must not be smaller.
    static constexpr int contentMaxLines = 12;
    static constexpr int estimatedRowHeight = 72;

    TextStyle sectionTitle;
    TextStyle sectionSubtitle;
    TextStyle rowTitle;
    TextStyle rowContent;
    TextStyle notice;
    TextStyle noticeStrong;
    TextStyle fieldLabel;
    TextStyle briefBody;
    TextStyle footnote;
    TextStyle error;
    QColor placeholderFill;
    QColor warning;
    QColor accentFaded;

    static MemoryStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
