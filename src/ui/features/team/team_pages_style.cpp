/*
 * Fills the set of text styles that the team screens draw with, each derived from an AppTheme base
 * style, and maps a member's role to its colour.
 */
#include "features/team/team_pages_style.h"

namespace solmek {

// The widget is not used, so the result is the same for any caller, null included.
TeamPagesStyle TeamPagesStyle::forWidget(const QWidget *)
{
    TeamPagesStyle s;
    s.cardName = AppTheme::labelLarge().withWeight(600);
    s.cardDetail = AppTheme::labelMedium();
    s.tag = AppTheme::labelSmallStrong().withSize(10).withLetterSpacing(0.3);
    s.badge = AppTheme::labelSmallStrong().withLetterSpacing(0.2);
    s.initial = AppTheme::labelLarge().withWeight(600).withSize(initialSize);
    // Built from s.initial, so that has to be set first; only the size differs.
    s.detailInitial = s.initial.withSize(detailInitialSize);
    s.statValue = AppTheme::headlineLarge().withWeight(700);
    s.statLabel = AppTheme::labelMedium();
    s.heading = AppTheme::headlineSmall();
    s.permissionLabelDenied = AppTheme::labelMedium().withWeight(400);
    s.areaName = AppTheme::sectionCaption();
    s.permissionLabel = AppTheme::labelMedium().withWeight(500);
    s.detailName = AppTheme::headlineMedium();
    s.body = AppTheme::bodyMedium();
    s.stateTitle = AppTheme::headlineSmall();
    s.stateText = AppTheme::labelMedium();
    s.selectorTitle = AppTheme::displaySmall();
    s.selectorSubtitle = AppTheme::bodyMedium();
    s.tileLetter = AppTheme::headlineMedium().withWeight(700);
    return s;
}

// Matches the exact upper-case names, so "admin" or an empty role gets the secondary text colour.
// Only that fallback uses the context widget.
QColor TeamPagesStyle::roleColor(const QString &role, const QWidget *context)
{
    if (role == QLatin1String("ADMIN"))
        return adminColor();
    if (role == QLatin1String("MEMBER"))
        return memberColor();
    if (role == QLatin1String("VIEWER"))
        return viewerColor();
    return AppTheme::txtSecondary(context);
}

} // namespace solmek
