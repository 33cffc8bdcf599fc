#pragma once

#include "models/widget_preview.h"
#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Colours and type of the dashboard's tiles, bands and drop hints.
struct DashboardStyle {
    // neutral: the secondary text colour; the four others fixed.
    static QColor toneColor(PreviewTone tone, const QWidget *context = nullptr);
    // The date chip of a calendar row: the accent for the working kinds, lavender otherwise.
    static QColor dateChipOther();
    // Behind the "What I would do next" block.
    static QColor suggestionsTint();
    // The border of a drop target under an acceptable drag (already at its 60 %).
    static QColor dropHighlight();

    TextStyle tileTitle;
    TextStyle tileSubtitle;
    TextStyle rowTitle;
    TextStyle rowSubtitle;
    TextStyle caption;
    TextStyle statValue;
    TextStyle heroTitle;

    static DashboardStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
