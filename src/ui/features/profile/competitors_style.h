#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QString>

namespace solmek {

// Looks of the competitors page, its cards and the add dialog.
struct CompetitorsStyle {
    TextStyle cardName;
    TextStyle cardCount;
    TextStyle cardLabel;
    TextStyle chip;
    TextStyle avatar;
    TextStyle emptyTitle;
    TextStyle noMatch;
    TextStyle dialogTitle;
    TextStyle dialogLine;
    TextStyle fieldCaption;
    TextStyle prefix;
    TextStyle helper;

    static constexpr int twoColumnsFrom = 720;
    static constexpr int cardGap = 16;
    static constexpr int cardPadding = 16;
    static constexpr int cardRadius = 8;
    static constexpr int avatarSide = 40;
    static constexpr int avatarRadius = 6;
    static constexpr int removeSide = 28;
    static constexpr int removeGlyph = 16;
    static constexpr int chipGlyph = 12;
    static constexpr int chipRadius = 4;
    static constexpr int chipPadH = 8;
    static constexpr int chipPadV = 4;
    static constexpr int chipGapH = 8;
    static constexpr int chipGapV = 6;
    static constexpr int emptyIcon = 32;
    static constexpr int bodyPadding = 24;
    static constexpr int emptyPadding = 48;
    static constexpr int dialogMaxWidth = 520;
    static constexpr int dialogInset = 24;
    static constexpr int spinnerSide = 16;
    static constexpr int prefixGap = 2;

    static CompetitorsStyle forWidget(const QWidget *widget = nullptr);

    // A platform's own colour (any case); #0078D4 for one it does not know.
    static QColor platformAccent(const QString &platform);
    // The same on the detail page, where "NEWS" has a grey of its own.
    static QColor detailAccent(const QString &platform);
    // The selected filter chip's fill.
    static QColor selectedChip();
    // The avatar's gradient, top left to bottom right.
    static QColor avatarFrom();
    static QColor avatarTo();
    // Black at 35 %, over the window while the add dialog shows.
    static QColor dialogBarrier();
};

} // namespace solmek
