#pragma once

#include "models/supporter/supporter.h"
#include "theme/app_theme.h"

#include <QFont>

namespace solmek {

// Looks of the supporter pages: the level and status colours, the counts, the cards, the
// supporter sheet and the tag dialog.
struct SupportersStyle {
    TextStyle countValue;
    TextStyle countLabel;
    TextStyle name;
    TextStyle email;
    TextStyle chip;
    TextStyle tag;
    TextStyle initial;
    TextStyle sheetInitial;
    TextStyle sheetName;
    TextStyle sectionTitle;
    TextStyle body;
    TextStyle emptyTitle;
    TextStyle emptyLine;
    TextStyle joined;

    static constexpr int cardGap = 12;
    static constexpr int cardPadding = 16;
    static constexpr int cardRadius = 12;
    static constexpr int avatar = 44;
    static constexpr int sheetAvatar = 72;
    static constexpr int ring = 2;
    static constexpr int chipHeight = 22;
    static constexpr int chipPadX = 8;
    static constexpr int chipRadius = 11;
    static constexpr int chipGap = 6;
    static constexpr int chevron = 18;
    static constexpr int countHeight = 84;
    static constexpr int countRadius = 12;
    static constexpr int pillHeight = 28;
    static constexpr int removeGlyph = 12;
    static constexpr int suggestionsMax = 120;
    static constexpr int dialogWidth = 380;
    static constexpr int emptyIcon = 48;
    static constexpr int skeletonCards = 5;
    static constexpr int skeletonBar = 12;
    static constexpr int endGap = 24;
    static constexpr int leaderAvatar = 56;
    static constexpr int leaderStrip = 3;
    static constexpr int footerHeight = 44;
    static constexpr int footerGlyph = 18;
    static constexpr int levelOptionHeight = 92;
    // How near the end of the list (px) the next page is asked for.
    static constexpr int loadMoreDistance = 200;

    static SupportersStyle forWidget(const QWidget *widget = nullptr);

    // The page's accent: the total card, buttons, the tags "Add" pill.
    static QColor accent();
    static QColor levelColor(supporter::SupportLevel level);
    static QColor statusColor(supporter::SupporterStatus status);
    // The leader card's top strip, from left to right, and its initial on a warm fill.
    static QColor leaderStripFrom();
    static QColor leaderStripTo();
    static QColor leaderInitialInk();
    static QColor leaderInitialFill(const QWidget *widget);
    // The card page's share link in the fixed-width family, at the body's size.
    QFont linkFont() const;
    // The withdrawal's warning and button.
    static QColor withdrawInk();
    // The soft fill of a chip or ring in `tone`.
    static QColor tint(const QColor &tone, const QWidget *widget);
};

} // namespace solmek
