#pragma once

#include <QColor>

namespace solmek {

// The barrier painted under a modal layer (OverlayEntry::setBarrierColor).
struct ScrimStyle {
    QColor color;

    // Dialogs, the loading dialog among them: black at 54 %.
    static ScrimStyle dialog();
    // Pickers: black at 35 %.
    static ScrimStyle picker();
    // Bottom sheets: a faint tint over the blurred page behind them.
    static ScrimStyle sheet();
    // Menus and popups: nothing painted; a tap beside them still reaches the barrier.
    static ScrimStyle clear();
};

} // namespace solmek
