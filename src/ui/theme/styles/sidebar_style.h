#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The conversation sidebar: its header, search field, rows, skeleton and source-filter dropdown.
struct SidebarStyle {
    static constexpr int columnWidth = 280;
    static constexpr int headerSquare = 32;
    static constexpr int refreshSquare = 24;
    static constexpr int searchHeight = 32;
    static constexpr int skeletonHeight = 56;
    static constexpr int skeletonBlocks = 8;
    static constexpr int spinnerSize = 20;
    static constexpr int filterBadge = 14;
    static constexpr int dropdownWidth = 240;
    static constexpr int dropdownRadius = 10;
    static constexpr int filterRowHeight = 40;
    static constexpr int filterIcon = 16;

    // Header
    TextStyle recentsLabel;
    QColor newChatIcon;
    QColor activeToggleFill; // the search toggle while the field shows
    QColor filterActive;     // the filter glyph and its count disc while sources are chosen
    QColor filterBadgeText;
    TextStyle filterBadgeCount;
    // Search field
    TextStyle searchText;
    // Rows
    TextStyle rowTitle;
    TextStyle rowTitleCurrent;
    TextStyle rowTime;
    TextStyle rowPreview;
    QColor currentFill;
    QColor skeletonFill;
    TextStyle emptyText;
    QColor danger; // the context menu's "Delete"
    // Filter dropdown
    QColor dropdownAccent;
    QColor dropdownBorder;
    QColor dropdownDivider;
    QColor dropdownShadow; // light mode only (transparent in dark)
    QColor filterHover;
    TextStyle activeFiltersLabel;
    TextStyle clearAllLabel;
    TextStyle filterLabel;
    TextStyle filterLabelSelected;

    static SidebarStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
