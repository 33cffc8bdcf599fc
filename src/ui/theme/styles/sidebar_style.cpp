/*
 * Fills the sidebar's colours and text styles from the theme. Some row and filter styles are
 * derived from fields set a few lines earlier, so the order of the statements matters. The result
 * is a plain value that keeps the mode it was built in.
 */
#include "theme/styles/sidebar_style.h"

namespace solmek {

SidebarStyle SidebarStyle::forWidget(const QWidget *widget)
{
    SidebarStyle s;
    // Only the dropdown's accent and shadow branch on this.
    const bool dark = AppTheme::isDark(widget);
    s.recentsLabel = AppTheme::labelSmall().withSize(11).withWeight(500).withLetterSpacing(0.8);
    s.newChatIcon = AppTheme::accent();
    s.activeToggleFill = AppTheme::subtleOverlay(0.08, widget);
    s.filterActive = AppTheme::schemePrimary();
    s.filterBadgeText = AppTheme::onAccent();
    s.filterBadgeCount = AppTheme::labelSmall().withSize(9).withWeight(600).withLetterSpacing(0).withLineHeight(1.0);

    s.searchText = AppTheme::labelMedium().withSize(13).withWeight(400).withLetterSpacing(0);

    s.rowTitle = AppTheme::labelMedium().withSize(13).withWeight(500).withLetterSpacing(0);
    // Size 13 and zero letter spacing carry over from rowTitle; the weight goes from 500 to 600.
    s.rowTitleCurrent = s.rowTitle.withWeight(600);
    s.rowTime = AppTheme::labelSmall().withSize(11).withWeight(400).withLetterSpacing(0);
    s.rowPreview = AppTheme::labelSmall().withSize(12).withWeight(400).withLetterSpacing(0);
    s.currentFill = withAlpha(AppTheme::schemePrimary(), 0.1);
    s.skeletonFill = AppTheme::subtleOverlay(0.04, widget);
    s.emptyText = s.rowTitle.withWeight(400);
    s.danger = AppTheme::schemeError();

    s.dropdownAccent = dark ? AppTheme::accent() : AppTheme::schemePrimary();
    s.dropdownBorder = withAlpha(AppTheme::bdrNeutral(widget), 0.15);
    s.dropdownDivider = withAlpha(AppTheme::bdrNeutral(widget), 0.12);
    s.dropdownShadow = dark ? QColor(Qt::transparent) : AppTheme::blackAt(0.12);
    s.filterHover = AppTheme::subtleOverlay(0.06, widget);
    s.activeFiltersLabel = AppTheme::labelSmall().withSize(12).withWeight(600).withLetterSpacing(0.5);
    // Keeps size 12 and weight 600 and drops the 0.5 letter spacing, so a new size for
    // activeFiltersLabel reaches this label too.
    s.clearAllLabel = s.activeFiltersLabel.withLetterSpacing(0);
    s.filterLabel = AppTheme::labelMedium().withSize(14).withWeight(400).withLetterSpacing(0);
    s.filterLabelSelected = s.filterLabel.withWeight(500);
    return s;
}

} // namespace solmek
