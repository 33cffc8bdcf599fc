/*
 * Builds a new DecisionsStyle by value on each forWidget call: text styles come from AppTheme, the
 * dot colours are fixed, and the secondary ink is looked up for the given widget. The two static
 * ink methods are not part of that filled struct; each passes a fixed base colour through
 * AppTheme::toneText whenever it is called.
 */
#include "features/decisions/decisions_style.h"

namespace solmek {

QColor DecisionsStyle::criticalInk(const QWidget *widget)
{
    return AppTheme::toneText(QColor(0xD9, 0x75, 0x48), widget);
}

QColor DecisionsStyle::conditionInk(const QWidget *widget)
{
    return AppTheme::toneText(QColor(0x7C, 0x3A, 0xED), widget);
}

DecisionsStyle DecisionsStyle::forWidget(const QWidget *widget)
{
    DecisionsStyle s;
    s.condition = AppTheme::labelMediumStrong();
    s.pausedSuffix = AppTheme::labelMedium();
    s.factCaption = AppTheme::sectionCaption().withSize(10);
    s.factValue = AppTheme::labelSmall().withWeight(400);
    s.factCritical = AppTheme::labelSmall().withWeight(500);
    s.prose = AppTheme::labelMedium();
    s.muted = AppTheme::labelMedium();
    s.noMatch = AppTheme::labelMedium();
    s.emptyTitle = AppTheme::headlineSmall();
    s.emptyLine = AppTheme::labelMedium();
    s.sectionTitle = AppTheme::labelMediumStrong();
    s.sectionBody = AppTheme::labelMedium();
    s.detailCaption = AppTheme::labelSmall();
    s.detailValue = AppTheme::labelMedium();
    s.formPrompt = AppTheme::labelMediumStrong();
    s.notFoundTitle = AppTheme::headlineSmall();

    s.activeDot = QColor(0x0F, 0x7B, 0x0F);
    s.pausedDot = QColor(0xCA, 0x5D, 0x00);
    // The fills copy the dot colours, so both dots must be assigned before these lines.
    s.activateFill = s.activeDot;
    s.pauseFill = s.pausedDot;
    s.mutedInk = AppTheme::txtSecondary(widget);
    s.deleteInk = AppTheme::schemeError();
    return s;
}

} // namespace solmek
