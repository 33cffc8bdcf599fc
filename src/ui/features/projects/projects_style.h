/*
 * Bundles the text styles and pixel sizes of the projects screens in one plain struct that get()
 * fills.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the projects list and a project's page.
struct ProjectsStyle {
    TextStyle rowName;
    TextStyle rowBrief;
    TextStyle rowMeta;
    TextStyle stateTitle;
    TextStyle stateText;
    TextStyle headerName;
    TextStyle headerBrief;
    TextStyle dueLine;
    TextStyle groupLabel;
    TextStyle itemName;
    TextStyle itemRole;
    // The zero defaults keep a struct made without get() from holding indeterminate numbers; its
    // sizes are then all 0.
    int rowPadding = 0;
    int rowGap = 0;
    int stateIcon = 0;
    int itemIcon = 0;
    int smallIcon = 0;
    int skeletonCard = 0;
    int skeletonNameWidth = 0;
    int skeletonNameHeight = 0;
    int skeletonLineWidth = 0;
    int skeletonLineHeight = 0;
    int detailBlock = 0;
    int itemBar = 0;
    int menuWidth = 0;

    static ProjectsStyle get();
};

} // namespace solmek
