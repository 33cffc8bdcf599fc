/*
 * Takes the link card colours, text styles and a few measures from the theme. The tile radius,
 * padding and row gap set here replace the defaults in the struct, while the other sizes keep
 * theirs, so those are changed in the header.
 */
#include "features/chat/link_card_style.h"

namespace solmek {

LinkCardStyle LinkCardStyle::forWidget(const QWidget *widget)
{
    LinkCardStyle s;
    s.link = AppTheme::accent();
    s.linkText = AppTheme::bodyMedium().withWeight(500);
    s.title = AppTheme::labelMedium().withWeight(600);
    s.subtitle = AppTheme::labelSmall().withWeight(300);
    s.tileFill = withAlpha(AppTheme::txtSecondary(widget), 0.08);
    s.tileGlyph = AppTheme::txtSecondary(widget);
    s.entityGlyph = AppTheme::txtSecondary(widget);
    s.trailingGlyph = AppTheme::txtTertiary(widget);
    s.skeletonGlyph = AppTheme::txtTertiary(widget);
    s.skeletonBarLong = withAlpha(AppTheme::txtSecondary(widget), 0.10);
    s.skeletonBarShort = withAlpha(AppTheme::txtSecondary(widget), 0.06);
    s.tileRadius = AppTheme::radiusSmall;
    s.padding = AppTheme::space12;
    s.rowGap = AppTheme::space12;
    return s;
}

} // namespace solmek
