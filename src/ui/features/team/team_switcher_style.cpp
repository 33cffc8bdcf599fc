/*
 * Fills a fresh set of team switcher styles from AppTheme on each call; the widget argument is
 * ignored, so calls with and without one agree.
 */
#include "features/team/team_switcher_style.h"

namespace solmek {

TeamSwitcherStyle TeamSwitcherStyle::forWidget(const QWidget *)
{
    TeamSwitcherStyle s;
    s.onBrand = AppTheme::onAccent();
    s.pillLabel = AppTheme::labelMedium();
    s.pillName = AppTheme::labelMediumStrong();
    // Overrides only the size; the other initial keeps its label style unchanged.
    s.pillInitial = AppTheme::labelSmallStrong().withSize(11);
    s.popupTitle = AppTheme::labelMediumStrong();
    s.popupCount = AppTheme::labelSmall().withWeight(400);
    s.rowName = AppTheme::labelMediumStrong();
    s.rowDetail = AppTheme::labelSmall().withWeight(400);
    s.modalName = AppTheme::bodyLarge().withWeight(600);
    s.currentBadge = AppTheme::labelSmallStrong();
    s.roleBadge = AppTheme::labelSmallStrong();
    s.initial = AppTheme::labelMediumStrong();
    return s;
}

} // namespace solmek
