/*
 * Groups the measures, text styles and colours that the schedule and time-of-day dialogs draw
 * with. The measures are compile-time constants and need no instance. The text styles and colours
 * are instance fields, because they can differ with the widget handed to forWidget().
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

class QWidget;

namespace solmek {

// Looks of the campaign schedule and time-of-day dialogs.
struct AdsScheduleStyle {
    static constexpr int scheduleMaxWidth = 460;
    static constexpr int daypartingMaxWidth = 520;
    static constexpr int outerInset = 24;
    static constexpr int labelColumn = 64;
    static constexpr int fieldPadding = 12;
    static constexpr int fieldGlyph = 16;
    static constexpr int clearGlyph = 14;
    // A radius, so the tap target is 24 across and reaches 5 past the 14 glyph on each side.
    static constexpr int clearTapRadius = 12;
    static constexpr qreal fieldRadius = AppTheme::radiusControl;
    static constexpr int chipPaddingX = 12;
    static constexpr int chipPaddingY = 8;
    static constexpr int windowPadding = 12;
    static constexpr int busyRing = 16;
    static constexpr qreal busyRingStroke = 2;

    TextStyle description;
    TextStyle fieldLabel;
    TextStyle fieldValue;
    TextStyle error;
    TextStyle windowTitle;
    TextStyle chipSelected;
    TextStyle chipIdle;
    TextStyle addWindow;
    QColor placeholder; // a missing value, in either mode
    QColor secondary;
    QColor primary;
    QColor fieldFill;
    QColor critical;
    QColor accent; // text and glyphs
    QColor accentOutline;
    QColor chipIdleInk;

    static AdsScheduleStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
