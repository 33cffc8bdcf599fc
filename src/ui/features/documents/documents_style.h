#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the document library page and the document picker.
struct DocumentsStyle {
    // A status pill: its fill, and the colour of its glyph, name and (faded) border.
    struct Badge {
        QColor fill;
        QColor ink;
        QColor border;
    };
    Badge ready;
    Badge processing;
    Badge failed;
    Badge queued;
    TextStyle badgeText;

    TextStyle cardTitle;
    TextStyle cardDescription;
    TextStyle cardMeta;
    QColor cardFill;
    QColor cardBorder;
    QColor cardHover;
    QColor errorFill;
    QColor errorInk;
    QColor skeletonTitleBar;
    QColor skeletonLineBar;
    QColor emptyIcon;
    TextStyle emptyTitle;
    TextStyle emptyLine;

    // The picker.
    TextStyle pickerTitle;
    TextStyle pickerRowName;
    TextStyle pickerRowMeta;
    QColor pickerRowHover;
    QColor pickerSpinner;
    QColor pickerSearchFill;
    QColor pickerSearchBorder;
    TextStyle chipText;
    TextStyle chipTextSelected;
    QColor chipSelectedFill;
    QColor chipSelectedBorder;
    QColor chipSelectedInk;
    QColor chipBorder;
    QColor chipInk;

    static DocumentsStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
