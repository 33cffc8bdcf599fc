/*
 * Builds the type styles and backdrop colours of the signed-out frame afresh at each call. The
 * widget is passed on for the four colours alone, so a caller that keeps the struct must fetch it
 * again after a theme change.
 */
#include "features/auth/auth_layout_style.h"

namespace solmek {

AuthLayoutStyle AuthLayoutStyle::forWidget(const QWidget *widget)
{
    AuthLayoutStyle s;
    s.barTitle = AppTheme::labelLarge().withLetterSpacing(0.1);
    s.title = AppTheme::headlineLarge().withWeight(700).withLetterSpacing(0).withLineHeight(1.2);
    s.subtitle = AppTheme::labelLarge().withWeight(400).withLetterSpacing(0);
    s.footerCaption = AppTheme::labelSmall().withSize(11).withLetterSpacing(0.3);
    s.footerVersion = AppTheme::labelSmall().withSize(10).withLetterSpacing(0.4);
    s.firstHalo = AppTheme::authHaloFirst(widget);
    s.secondHalo = AppTheme::authHaloSecond(widget);
    s.dots = AppTheme::authDots(widget);
    s.lines = AppTheme::authLines(widget);
    return s;
}

} // namespace solmek
