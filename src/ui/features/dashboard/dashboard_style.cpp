#include "features/dashboard/dashboard_style.h"

namespace solmek {

QColor DashboardStyle::toneColor(PreviewTone tone, const QWidget *context)
{
    switch (tone) {
    case PreviewTone::warning: return AppTheme::toastWarning();
    case PreviewTone::critical: return AppTheme::schemeError();
    case PreviewTone::success: return AppTheme::toastSuccess();
    case PreviewTone::info: return AppTheme::toastInfo();
    case PreviewTone::neutral: break;
    }
    return AppTheme::txtSecondary(context);
}

QColor DashboardStyle::dateChipOther() { return QColor::fromRgba(0xFF8B7BB8); }

QColor DashboardStyle::suggestionsTint() { return QColor::fromRgba(0x0AE53E3E); }

QColor DashboardStyle::dropHighlight()
{
    QColor c = AppTheme::accent();
    c.setAlphaF(0.6);
    return c;
}

DashboardStyle DashboardStyle::forWidget(const QWidget *)
{
    DashboardStyle s;
    s.tileTitle = AppTheme::labelLarge().withWeight(600);
    s.tileSubtitle = AppTheme::labelMedium();
    s.rowTitle = AppTheme::labelMedium();
    s.rowSubtitle = AppTheme::labelSmall().withSize(13);
    s.caption = AppTheme::sectionCaption();
    s.statValue = AppTheme::headlineSmall().withWeight(700);
    s.heroTitle = AppTheme::headlineMedium();
    return s;
}

} // namespace solmek
