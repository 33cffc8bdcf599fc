#pragma once

#include "theme/app_theme.h"

#include <QBrush>
#include <QColor>
#include <QRectF>

class QWidget;

namespace solmek {

// Looks of the brief page and the history of briefs.
struct DigestStyle {
    TextStyle date;        // "Today", accent, semi-bold
    TextStyle time;        // "9:00 AM", secondary
    TextStyle playerTitle; // "Listen to your brief"
    TextStyle playerLine;  // "1:15 / 3:00"
    TextStyle emptyTitle;  // "No digest available"
    TextStyle emptyLine;
    TextStyle groupLabel; // a day of the history
    TextStyle cardTitle;  // a brief's name on its card
    TextStyle cardTime;
    TextStyle cardPreview;
    QColor accent;
    QColor secondaryInk;
    QColor mutedInk;
    QColor onPlayer;     // text and glyphs on the player's gradient
    QColor onPlayerSoft; // the second line, the slider's rest
    QColor playerDisc;   // the translucent disc of the play button
    QColor shimmer;

    static constexpr int pagePad = 16;
    static constexpr int dateGap = 8;
    static constexpr int playerGap = 16;
    static constexpr int blockEnd = 8;
    static constexpr int contentBottom = 32;
    static constexpr int maxContentWidth = 860;

    static constexpr int playerRadius = 16;
    static constexpr int playerPad = 16;
    static constexpr int playButton = 48;
    static constexpr int playGlyph = 28;
    static constexpr int playSpinner = 20;
    static constexpr int playTextGap = 12;
    static constexpr int sliderGap = 12;
    static constexpr int sliderHeight = 20;
    static constexpr int sliderTrack = 4;
    static constexpr int sliderThumb = 6;
    static constexpr int playerShadow = 6;

    static constexpr int emptyIcon = 64;
    static constexpr int emptyIconGap = 16;
    static constexpr int emptyLineGap = 8;
    static constexpr int skeletonCard = 80;
    static constexpr int skeletonGap = 24;
    static constexpr int skeletonBars = 5;
    static constexpr int skeletonBar = 16;
    static constexpr int skeletonBarRadius = 4;
    static constexpr int skeletonBarGap = 12;

    static constexpr int listSkeletonBlocks = 5;
    static constexpr int listSkeletonBlock = 100;
    static constexpr int groupGap = 20;
    static constexpr int groupLabelGap = 8;
    static constexpr int cardGap = 8;
    static constexpr int cardPad = 14;
    static constexpr int cardTile = 44;
    static constexpr int cardTileRadius = 12;
    static constexpr int cardTileGlyph = 22;
    static constexpr int cardChevron = 18;
    static constexpr int cardTextGap = 12;
    static constexpr int cardPreviewLines = 2;
    static constexpr int emptyListIcon = 72;
    static constexpr int loadMoreDistance = 200;
    static constexpr int historyActionGlyph = 18;

    static constexpr qreal playerDiscAlpha = 0.2;
    static constexpr qreal onPlayerSoftAlpha = 0.75;
    static constexpr qreal sliderRestAlpha = 0.3;
    static constexpr qreal emptyIconAlpha = 0.5;

    static DigestStyle forWidget(const QWidget *widget = nullptr);
    // The player card's and the brief tile's dark blue-to-purple gradient over `rect`.
    static QBrush playerGradient(const QRectF &rect);
};

} // namespace solmek
