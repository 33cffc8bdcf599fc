/*
 * Collects the text styles and colours of the report page from AppTheme into a new value on each
 * call. Only the colours depend on the widget; the section builders pass none and use just the
 * text styles.
 */
#include "features/reports/report_detail_style.h"

namespace solmek {

ReportDetailStyle ReportDetailStyle::forWidget(const QWidget *widget)
{
    ReportDetailStyle s;
    s.heading = AppTheme::labelLarge().withWeight(600);
    s.body = AppTheme::labelMedium().withWeight(500);
    s.secondary = AppTheme::labelMedium();
    s.small = AppTheme::labelSmall();
    s.statusLabel = AppTheme::labelSmallStrong();
    s.blockCaption = AppTheme::labelSmallStrong();
    s.hint = AppTheme::labelSmall();
    s.ink = AppTheme::txtPrimary(widget);
    s.secondaryInk = AppTheme::txtSecondary(widget);
    s.tertiaryInk = AppTheme::txtTertiary(widget);
    s.shimmer = AppTheme::shimmerBg(widget);
    return s;
}

} // namespace solmek
