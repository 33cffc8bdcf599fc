/*
 * Turns theme values into the colours and text styles of the desktop shell. forWidget returns a
 * filled struct by value, so whoever keeps one has to call it again to pick up a change of theme.
 * captionLook works from its four flags alone, and drawerLogoGradient from a rectangle and two
 * scheme colours; neither reads a filled ShellStyle.
 */
#include "theme/styles/shell_style.h"

#include <QLinearGradient>

namespace solmek {

ShellStyle ShellStyle::forWidget(const QWidget *widget)
{
    ShellStyle s;
    const QColor accent = AppTheme::accent();
    s.railHighlight = withAlpha(accent, 0.14);
    s.railActiveIcon = AppTheme::schemeSecondary();
    s.envBadgeFill = withAlpha(accent, 0.9);
    s.envBadgeText = AppTheme::onAccent();
    s.envBadge = AppTheme::labelSmall().withSize(10).withWeight(700).withLetterSpacing(0.8);
    s.tooltipFill = withAlpha(AppTheme::txtPrimary(widget), 0.92);
    s.tooltipText = AppTheme::bg(widget);
    s.tooltip = AppTheme::labelSmall().withWeight(500).withLetterSpacing(0);

    s.menuHighlight = withAlpha(accent, 0.1);
    s.menuHighlightIcon = accent;
    s.menuSectionTitle = AppTheme::labelSmall().withWeight(500).withLetterSpacing(1.0);
    s.menuItem = AppTheme::labelMedium().withLetterSpacing(0);
    // Derived from menuItem, so it has to come after the line that fills it.
    s.menuItemSelected = s.menuItem.withWeight(500);
    s.countChipBorder = withAlpha(AppTheme::txtSecondary(widget), 0.18);
    s.countChip = AppTheme::labelSmall().withWeight(500).withLetterSpacing(0);

    s.topBarTitle = AppTheme::labelLarge().withLetterSpacing(0.1);
    s.filesBadgeFill = AppTheme::accent();
    s.filesBadgeText = AppTheme::onPrimary();
    s.filesBadge = AppTheme::labelSmall().withSize(10).withWeight(700);

    s.drawerIcon = withAlpha(AppTheme::txtSecondary(widget), 0.8);
    s.drawerHeaderShadow = withAlpha(AppTheme::bdrNeutral(widget), 0.1);
    s.danger = AppTheme::schemeError();
    s.drawerSection = AppTheme::labelSmall().withWeight(500).withLetterSpacing(1.0);
    s.drawerEntry = AppTheme::labelLarge().withLetterSpacing(0);

    s.avatarInitials = AppTheme::labelMedium().withWeight(600).withLetterSpacing(0);
    s.popoverBarrier = AppTheme::blackAt(0.05);
    s.popoverDivider = AppTheme::subtleOverlay(0.08, widget);
    s.popoverName = AppTheme::labelLarge().withWeight(700).withLetterSpacing(0);
    s.popoverEmail = AppTheme::bodySmall().withLetterSpacing(0);
    s.popoverAction = AppTheme::labelMedium().withWeight(500).withLetterSpacing(0);

    s.consoleLine = AppTheme::labelSmall().withWeight(400).withLetterSpacing(0);
    s.consoleTitle = AppTheme::labelSmall().withWeight(600).withLetterSpacing(0.6);
    return s;
}

ShellStyle::CaptionLook ShellStyle::captionLook(bool isClose, bool hovered, bool pressed, bool dark)
{
    // fromRgba reads 0xAARRGGBB and keeps the alpha: white is opaque, ink is black at 0xE4, which
    // is 228 of 255 or about 89 %.
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    const QColor ink = QColor::fromRgba(0xE4000000);
    // Tested first, so the close button turns red in either mode, with one look for hover and
    // press.
    if (isClose && (hovered || pressed))
        return {QColor::fromRgba(0xFFC42B1C), white};
    // Comes before the hover test because a button under a pressed pointer is usually hovered too.
    // In dark mode the press is the fainter fill: alpha 11 of 255 against 15 for hover.
    if (pressed)
        return {QColor::fromRgba(dark ? 0x0BFFFFFF : 0x06000000), dark ? white : ink};
    if (hovered)
        return {QColor::fromRgba(dark ? 0x0FFFFFFF : 0x0A000000), dark ? white : ink};
    return {QColor(Qt::transparent), dark ? QColor::fromRgba(0xE4FFFFFF) : ink};
}

QBrush ShellStyle::drawerLogoGradient(const QRectF &rect)
{
    // The ends are the corners of rect in the painter's coordinates, so a logo that moves or
    // changes size needs a new brush.
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, AppTheme::schemePrimary());
    gradient.setColorAt(1, AppTheme::schemeSecondary());
    return gradient;
}

} // namespace solmek
