/*
 * Builds the chat screen's colours for the theme mode in effect at a widget and returns them by
 * value. Sizes, type and durations come from the header's member initialisers, so only colours and
 * shadows are filled in here. The result is a snapshot: after a mode change it has to be built
 * again.
 */
#include "theme/styles/chat_screen_style.h"

namespace solmek {

ChatScreenStyle ChatScreenStyle::forWidget(const QWidget *widget)
{
    const bool dark = AppTheme::isDark(widget);
    ChatScreenStyle s;
    s.bannerFill = AppTheme::hitlCardBg(widget);
    s.bannerBorder = AppTheme::hitlBorderColor(widget);
    s.bannerIcon = AppTheme::hitlHeaderColor(widget);
    s.bannerText = AppTheme::txtPrimary(widget);
    // In dark mode the shadows keep their default-constructed value; pills and scroll button
    // follow suit.
    if (!dark)
        s.bannerShadows = AppTheme::shadowThemedLight();

    s.promptFill = AppTheme::warmSurfaceClr(widget);
    s.promptBorder = AppTheme::warmBorderSubtleClr(widget);
    s.promptText = AppTheme::txtPrimary(widget);
    s.pillFill = AppTheme::bgCard(widget);
    s.pillBorder = AppTheme::bdrLight(widget);
    if (!dark)
        s.pillShadows = AppTheme::shadowThemedLight();

    s.labelText = AppTheme::txtSecondary(widget);
    s.monogramTint = AppTheme::txtSecondary(widget);
    s.dividerColor = AppTheme::dividerClr(widget);

    QColor faint = AppTheme::txtPrimary(widget);
    // setAlphaF replaces the alpha, hence the local copy.
    faint.setAlphaF(dark ? 0.15 : 0.12);
    s.emptyMonogram = faint;

    s.skeletonFill = AppTheme::shimmerBg(widget);

    s.errorText = AppTheme::txtSecondary(widget);

    s.scrollFill = AppTheme::bgCard(widget);
    s.scrollBorder = AppTheme::bdrLight(widget);
    s.scrollGlyph = AppTheme::txtPrimary(widget);
    if (!dark)
        s.scrollShadows = AppTheme::shadowThemedLight();
    return s;
}

} // namespace solmek
