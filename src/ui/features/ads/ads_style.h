#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the ads feature's own widgets: the rejection mark and its dialog, the budget dialog.
struct AdsStyle {
    // The rejection mark and its tooltip.
    static constexpr int markGlyph = 14;
    static constexpr int markSide = 18;
    static constexpr int tooltipDelayMs = 400;
    static constexpr int tooltipMaxWidth = 260;
    static constexpr int tooltipPadX = 10;
    static constexpr int tooltipPadY = 8;
    static constexpr int tooltipGap = 6;
    static constexpr qreal tooltipRadius = 6;
    // Dialog bodies.
    static constexpr int bodyGap = 12;
    static constexpr int captionGap = 6;
    static constexpr int sectionGap = 16;
    // The amount field's currency prefix.
    static constexpr int prefixGap = 4;
    // The cadence toggle.
    static constexpr int togglePad = 3;
    static constexpr int toggleHeight = 38;
    static constexpr qreal toggleRadius = 8;
    static constexpr qreal segmentRadius = 6;
    static constexpr int segmentMs = 120;
    // The busy ring in place of the save label.
    static constexpr int spinnerSide = 16;

    QColor mark;        // the accent orange of a rejection
    QColor mutedGrey;   // platform codes, disabled segments
    QColor tooltipFill; // a dark bubble in light mode, a light one in dark mode
    QColor tooltipInk;
    TextStyle tooltipText;
    TextStyle bodyText;
    TextStyle caption;  // semi-bold, secondary
    TextStyle codeText; // small and muted
    TextStyle fieldCaption;
    TextStyle segmentSelected;
    TextStyle segmentIdle;
    QColor track;       // the toggle's strip
    QColor segmentFill; // a selected segment
    QColor segmentShadow;
    QColor segmentInk;
    QColor segmentIdleInk;
    QColor spinnerInk;

    static AdsStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
