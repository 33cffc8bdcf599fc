#pragma once

#include "theme/app_theme.h"

#include <QWidget>

namespace solmek {

// Looks of the post insights sheet and of the panel or bottom sheet that holds it.
struct PostInsightsStyle {
    TextStyle title;
    TextStyle postText;
    TextStyle section;
    TextStyle count;
    TextStyle countLabel;
    TextStyle tileValue;
    TextStyle tileLabel;
    TextStyle note; // the error and the "no data" lines

    static PostInsightsStyle forWidget(const QWidget *widget = nullptr);

    // The barrier under the right-hand panel: black at 26 %.
    static QColor panelBarrier() { return AppTheme::blackAt(0.26); }
    // The barrier under the bottom sheet: black at 54 %.
    static QColor sheetBarrier() { return AppTheme::blackAt(0.54); }

    static constexpr int panelWidth = 380;
    static constexpr int slideMs = 250;
    static constexpr qreal sheetInitial = 0.6;
    static constexpr qreal sheetMin = 0.3;
    static constexpr qreal sheetMax = 0.85;
    // A drag that would take the sheet this far (of the window) below its least height closes it.
    static constexpr qreal sheetCloseBeyond = 0.1;
    static constexpr int sheetRadius = 16;
    static constexpr int grabTop = 10;
    static constexpr int grabWidth = 36;
    static constexpr int grabHeight = 4;

    static constexpr int pad = AppTheme::space20;
    static constexpr int gap = AppTheme::space16;
    static constexpr int smallGap = AppTheme::space8;
    static constexpr int closeGlyph = 18;
    static constexpr int engagementGap = AppTheme::space12;
    static constexpr int engagementPad = AppTheme::space12;
    static constexpr int engagementGlyph = 18;
    static constexpr int tileRadius = AppTheme::radiusPicker;
    static constexpr int insightTileWidth = 100;
    static constexpr int insightTilePad = AppTheme::space12;
    static constexpr int insightGap = AppTheme::space8;
    static constexpr int ringSize = 22;
    static constexpr int ringPad = AppTheme::space16;
};

} // namespace solmek
