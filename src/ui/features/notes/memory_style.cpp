/*
 * Derives the text styles and colours from the app theme. Each call returns a fresh value with
 * colours already resolved for the given widget, so a copy that is kept doesn't follow a theme
 * change.
 */
#include "features/notes/memory_style.h"

namespace solmek {

MemoryStyle MemoryStyle::forWidget(const QWidget *widget)
{
    MemoryStyle s;
    s.sectionTitle = AppTheme::labelLarge().withWeight(700);
    s.sectionSubtitle = AppTheme::labelSmall().withWeight(400);
    s.rowTitle = AppTheme::labelMedium().withWeight(700);
    s.rowContent = AppTheme::labelMedium();
    s.notice = AppTheme::labelMedium();
    s.noticeStrong = AppTheme::labelLarge().withWeight(700);
    s.fieldLabel = AppTheme::labelSmallStrong();
    s.briefBody = AppTheme::bodySmall().withWeight(400);
    s.footnote = AppTheme::labelSmall().withWeight(400);
    s.error = AppTheme::labelSmall().withWeight(500);
    QColor fill = AppTheme::bdrNeutral(widget);
    // Scales the opacity the colour already has: 0.8 becomes 0.2.
    fill.setAlphaF(float(fill.alphaF() * 0.25));
    s.placeholderFill = fill;
    s.warning = AppTheme::warningClr(widget);
    QColor faded = AppTheme::accent();
    faded.setAlphaF(0.6F);
    s.accentFaded = faded;
    return s;
}

} // namespace solmek
