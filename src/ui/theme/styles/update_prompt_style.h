/*
 * Keeps the sizes of the update prompts as compile-time constants, readable without an instance,
 * and their colours and fonts as fields that forWidget fills. A struct made without forWidget
 * holds invalid colours.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The update prompts: the rail's pill, the download card and the forced-update blocker.
struct UpdatePromptStyle {
    // Pill
    static constexpr int pillSide = 40;
    static constexpr int pillRadius = 6;
    // Centred in the 40 wide pill, the icon leaves 10 on each side.
    static constexpr int pillIcon = 20;
    static constexpr int pillDot = 8;
    static constexpr int pillDotInset = 5;
    QColor pillTile;
    QColor pillTileHovered;
    QColor pillIconTint;
    QColor dotForced;   // purple
    QColor dotOptional; // indigo
    // Card
    static constexpr int cardRight = 16;
    static constexpr int cardBottom = 80;
    static constexpr int cardMinWidth = 280;
    // Has to stay at or above cardMinWidth, or no width meets both limits.
    static constexpr int cardMaxWidth = 340;
    static constexpr int monogram = 20;
    static constexpr int barHeight = 4;
    static constexpr int barMs = 100;
    TextStyle cardTitle;
    TextStyle cardText;
    TextStyle percent;
    QColor barTrack;
    // Blocker
    static constexpr int tileSide = 64;
    static constexpr int tileRadius = 16;
    // Half of tileSide, so a centred icon has 16 around it.
    static constexpr int tileIcon = 32;
    static constexpr int blockerMaxWidth = 480;
    TextStyle heading;
    TextStyle sentence;
    TextStyle notes;

    static UpdatePromptStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
