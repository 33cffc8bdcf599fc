/*
 * Gathers the looks of the stock components into one value, resolved for the mode in effect at a
 * widget. Most colours are looked up through that widget, while the scheme and accent colours are
 * asked for without it and so are the same for every caller. Fixed measures such as border widths
 * and elevations stay at the header's initialisers. The sections are independent except that the
 * date picker reuses the popup menu's shadow. Nothing is cached, so a caller that keeps the result
 * must fetch it again when the mode changes.
 */
#include "theme/styles/component_styles.h"

namespace solmek {

ComponentStyles ComponentStyles::forWidget(const QWidget *x)
{
    const bool dark = AppTheme::isDark(x);
    ComponentStyles s;

    s.appBar.background = AppTheme::bg(x);
    s.appBar.foreground = AppTheme::txtPrimary(x);
    s.appBar.title = AppTheme::headlineMedium();

    s.card.fill = AppTheme::bgCard(x);
    // The alpha is a byte over 255, here 15 / 255.0 or about 0.06. The divisor must stay a
    // floating-point number, since integer division would give 0 and no shadow at all.
    s.card.shadow = AppTheme::blackAt(0x0F / 255.0);
    s.card.border = AppTheme::bdrLight(x);
    s.card.radius = AppTheme::radiusMenu;

    // A reference into the result, as with the sections below; filling a copy would leave the
    // returned style unset.
    ElevatedButton &button = s.elevatedButton;
    button.background = AppTheme::schemePrimary();
    button.foreground = AppTheme::onPrimary();
    button.shadow = AppTheme::blackAt(0x14 / 255.0);
    button.paddingH = AppTheme::space24;
    button.paddingV = AppTheme::space16;
    button.radius = AppTheme::radiusControl;
    button.label = AppTheme::bodyMedium().withWeight(600).withLetterSpacing(0);
    // The disabled look is a tint of the mode's text colour, not of the primary, so it follows the
    // page from light to dark.
    button.disabledBackground = withAlpha(AppTheme::txtPrimary(x), 0.12);
    button.disabledForeground = withAlpha(AppTheme::txtPrimary(x), 0.38);
    button.hoverOverlay = withAlpha(AppTheme::onPrimary(), 0.08);
    button.pressedOverlay = withAlpha(AppTheme::onPrimary(), 0.12);

    Input &input = s.input;
    input.fill = AppTheme::bgSecondary(x);
    input.border = AppTheme::bdrLight(x);
    input.focusedBorder = AppTheme::schemePrimary();
    input.paddingH = AppTheme::space16;
    input.paddingV = AppTheme::space12;
    input.radius = AppTheme::radiusControl;
    input.label = AppTheme::bodyMedium();
    input.labelColor = AppTheme::txtSecondary(x);
    input.text = AppTheme::txtPrimary(x);
    input.disabledText = AppTheme::txtTertiary(x);

    Chip &chip = s.chip;
    chip.background = AppTheme::bgSecondary(x);
    chip.selected = withAlpha(AppTheme::schemePrimary(), dark ? 0.15 : 0.08);
    // In light mode the border comes from the chip decoration. If that has no border colour the
    // result is an invalid QColor, which a painter can tell apart with isValid().
    chip.border = dark ? AppTheme::bdrLight(x) : AppTheme::chipDecoration().borderColor.value_or(QColor());
    chip.paddingH = AppTheme::space12;
    chip.paddingV = AppTheme::space8;
    chip.radius = AppTheme::radiusMenu;
    chip.label = AppTheme::labelMedium();
    chip.labelColor = AppTheme::txtPrimary(x);
    chip.secondaryLabelColor = AppTheme::txtSecondary(x);

    PopupMenu &menu = s.popupMenu;
    menu.fill = AppTheme::bgCard(x);
    menu.border = AppTheme::bdrNeutral(x);
    // 48 / 255, about 0.19, in dark mode and 24 / 255, about 0.09, in light.
    menu.shadow = AppTheme::blackAt((dark ? 0x30 : 0x18) / 255.0);
    menu.radius = AppTheme::radiusMenu;
    menu.item = AppTheme::labelMedium();
    menu.itemText = AppTheme::txtPrimary(x);
    menu.itemDisabledText = AppTheme::txtTertiary(x);
    menu.itemShortcut = AppTheme::txtTertiary(x);
    menu.itemHover = AppTheme::subtleOverlay(0.05, x);
    menu.separator = AppTheme::dividerClr(x);

    s.bottomSheet.background = AppTheme::bgCard(x);
    s.bottomSheet.topRadius = AppTheme::radiusSheet;

    // In light mode the optional stays empty, so readers must test it before use.
    if (dark) {
        Dialog dialog;
        dialog.background = AppTheme::bgCard(x);
        dialog.radius = AppTheme::radiusMenu;
        dialog.title = AppTheme::headlineSmall();
        dialog.titleColor = AppTheme::txtPrimary(x);
        dialog.content = AppTheme::bodyMedium();
        dialog.contentColor = AppTheme::txtSecondary(x);
        s.dialog = dialog;
    }

    DatePicker &picker = s.datePicker;
    picker.background = AppTheme::bgCard(x);
    picker.headerBackground = AppTheme::bgCard(x);
    picker.headerForeground = AppTheme::txtPrimary(x);
    // Reads the menu section, which therefore has to be filled before this point.
    picker.shadow = menu.shadow;
    picker.radius = AppTheme::radiusPicker;
    picker.border = withAlpha(AppTheme::bdrNeutral(x), dark ? 0.4 : 0.3);
    picker.weekday = AppTheme::labelSmall();
    picker.weekdayColor = AppTheme::txtSecondary(x);
    picker.day = AppTheme::bodyMedium();
    picker.dayText = AppTheme::txtPrimary(x);
    picker.selectedDayText = AppTheme::onAccent();
    picker.selectedDayFill = AppTheme::accent();
    picker.todayText = AppTheme::accent();
    picker.todayFill = withAlpha(AppTheme::accent(), dark ? 0.12 : 0.08);
    picker.todayBorder = AppTheme::accent();
    // Slightly stronger than today's fill in both modes, 0.18 against 0.12 in dark and 0.12
    // against 0.08 in light, so the two stay distinct.
    picker.rangeFill = withAlpha(AppTheme::accent(), dark ? 0.18 : 0.12);
    picker.cancel = AppTheme::labelMedium();
    picker.cancelColor = AppTheme::txtSecondary(x);
    picker.confirm = AppTheme::labelMediumStrong();
    picker.confirmColor = AppTheme::accent();

    s.scrollBar.handle = withAlpha(AppTheme::txtTertiary(x), 0.4);
    s.scrollBar.handleActive = withAlpha(AppTheme::txtTertiary(x), 0.7);

    Toggle &toggle = s.toggle;
    toggle.radius = AppTheme::radiusSmall;
    toggle.border = AppTheme::bdrStrong(x);
    // The primary where it reads against the page: the scheme's indigo would sink into the dark
    // page, so a checked box takes the focus ring's lighter indigo there, with a dark mark.
    toggle.checkedFill = AppTheme::focusRing(x);
    toggle.mark = dark ? AppTheme::bg(x) : AppTheme::onPrimary();
    toggle.disabledBorder = withAlpha(AppTheme::bdrStrong(x), 0.5);
    return s;
}

} // namespace solmek
