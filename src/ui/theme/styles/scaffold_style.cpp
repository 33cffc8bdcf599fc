/*
 * Fills the looks of the page templates from the theme, reading the widget's mode once for the two
 * onboarding stops.
 */
#include "theme/styles/scaffold_style.h"

namespace solmek {

namespace {
// Takes the colour by value, so the caller's copy stays as it was, and replaces its alpha instead
// of scaling it.
QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}
} // namespace

ScaffoldStyle ScaffoldStyle::forWidget(const QWidget *widget)
{
    const bool dark = AppTheme::isDark(widget);
    ScaffoldStyle s;
    s.appBarTitle = AppTheme::bodyLarge().withWeight(600);
    s.errorText = AppTheme::bodyMedium();
    s.errorTextColor = AppTheme::txtPrimary(widget);
    s.errorAccent = AppTheme::accent();
    s.skeletonTitleBar = faded(AppTheme::bdrNeutral(widget), 0.25);
    s.skeletonLineBar = faded(AppTheme::bdrNeutral(widget), 0.15);
    s.onboardingTop = faded(AppTheme::accent(), dark ? 0.05 : 0.03);
    s.onboardingBottom = faded(QColor(Qt::black), dark ? 0.10 : 0.02);
    return s;
}

} // namespace solmek
