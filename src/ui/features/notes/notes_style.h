#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the notes list and the note page.
struct NotesStyle {
    TextStyle cardTitle;
    TextStyle cardPreview;
    TextStyle cardMeta;
    QColor cardFill;
    QColor cardBorder;
    QColor selectedFill;
    QColor selectedBorder;
    QColor marker;
    QColor lockInk;
    QColor emptyIcon;
    TextStyle emptyTitle;
    TextStyle emptyLine;

    TextStyle noteTitle;
    TextStyle noteMeta;
    TextStyle noteBody;
    TextStyle fieldLabel;
    TextStyle centredNotice;

    // The placeholder cards while the first page loads.
    static constexpr int skeletonCards = 6;
    static constexpr int skeletonTitleHeight = 18;
    static constexpr int skeletonLineHeight = 14;
    static constexpr int skeletonChipWidth = 56;
    static constexpr int skeletonChipHeight = 20;
    static constexpr qreal skeletonTitleFraction = 0.5;
    static constexpr qreal skeletonSecondLineFraction = 0.7;

    static NotesStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
