/*
 * Maps the app theme onto the decision editor. get() fills a plain struct with text styles and
 * pixel sizes, while the static colour functions are asked separately, with the widget as context.
 * A priority or a status becomes one colour through a switch that falls back to the secondary text
 * colour.
 */
#include "features/decisions/decision_edit_style.h"

namespace solmek {

DecisionEditStyle DecisionEditStyle::get()
{
    DecisionEditStyle s;
    s.sectionTitle = AppTheme::labelLarge().withWeight(700);
    s.sectionSubtitle = AppTheme::labelMedium();
    s.chip = AppTheme::labelMedium().withWeight(600);
    s.notFoundTitle = AppTheme::headlineSmall().withWeight(600);
    s.cardPadding = AppTheme::space16;
    s.sectionGap = AppTheme::space16;
    s.chipHeight = 32;
    s.chipPadding = AppTheme::space12;
    s.skeletonTitleWidth = 140;
    s.skeletonTitleHeight = 16;
    s.skeletonBlockHeight = 56;
    s.notFoundIcon = 40;
    return s;
}

// The condition's purple, lifted in dark mode so the title stays readable on the dark card.
QColor DecisionEditStyle::conditionTitle(const QWidget *context)
{
    return AppTheme::accentAdapted(AppTheme::schemeSecondary(), context);
}

// Ignores the widget but keeps the parameter, so that this and conditionTitle() both fit the
// titleColor pointer that DecisionEditPage::sectionCard() takes.
QColor DecisionEditStyle::actionTitle(const QWidget *) { return AppTheme::accent(); }

QColor DecisionEditStyle::priorityColor(DecisionPriority priority, const QWidget *context)
{
    switch (priority) {
    case DecisionPriority::LOW: return AppTheme::txtSecondary(context);
    case DecisionPriority::MEDIUM: return AppTheme::toastInfo();
    case DecisionPriority::HIGH: return AppTheme::toastWarning();
    case DecisionPriority::CRITICAL: return AppTheme::schemeError();
    }
    // Reached by a value outside the enum; without it the function could end with no return value.
    return AppTheme::txtSecondary(context);
}

QColor DecisionEditStyle::statusColor(DecisionStatus status, const QWidget *context)
{
    switch (status) {
    case DecisionStatus::ACTIVE: return AppTheme::toastSuccess();
    case DecisionStatus::PAUSED: return AppTheme::toastWarning();
    case DecisionStatus::COMPLETED:
    case DecisionStatus::ARCHIVED: break;
    }
    return AppTheme::txtSecondary(context);
}

} // namespace solmek
