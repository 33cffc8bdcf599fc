#pragma once

#include "services/logging/console_log_service.h"
#include "theme/app_theme.h"

namespace solmek {

// The debug console: a terminal-like panel, black in both modes, its lines in a fixed-width
// family, each level in a colour of its own.
struct ConsoleStyle {
    static constexpr int handleHeight = 6;
    static constexpr int handleBarWidth = 36;
    static constexpr int handleBarHeight = 3;
    static constexpr int toolbarHeight = 32;
    static constexpr int rowHeight = 18;
    static constexpr int tagWidth = 28;
    static constexpr int chipHeight = 20;
    static constexpr int chipPadX = 8;
    static constexpr int filterWidth = 180;
    static constexpr int iconSize = 14;
    static constexpr int iconTapRadius = 12;
    static constexpr int padX = 12;

    QColor background;
    QColor toolbar;
    QColor divider;
    QColor handleBar;
    QColor title;
    QColor dim;    // chips and icons while off
    QColor bright; // icons while on
    QColor chipFill;
    QColor fieldFill;
    QColor fieldText;
    QColor fieldHint;
    QColor emptyText;
    QColor selection;
    TextStyle titleText;
    TextStyle chipText;
    TextStyle lineText;

    // The level's tag colour and its message colour.
    static QColor tagColor(LogLevel level);
    static QColor messageColor(LogLevel level);
    // "ALL" and the chips' highlight when no level is picked.
    static QColor allColor();

    // The fixed-width family of the lines ("Menlo", else the system's fixed font) at `style`.
    static QFont monospace(const TextStyle &style);

    static ConsoleStyle get();
};

} // namespace solmek
