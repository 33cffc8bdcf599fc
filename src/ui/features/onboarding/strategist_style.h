/*
 * Supplies text styles, sizes, durations and colours as static members, so no instance is needed
 * and no state is kept. Most tints are the accent or its dark form at a given opacity, so a change
 * to the theme's accent reaches them all. Functions that take a widget pass it to AppTheme and can
 * answer differently from one widget to another; the others have one answer for every caller.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// The type, sizes and fixed colours of the onboarding question kit and the strategist cards.
struct StrategistStyle {
    static QColor accent() { return AppTheme::accent(); }
    static QColor accentDark() { return AppTheme::accentDeep(); }
    // The dark accent as text or a glyph: as it is in light mode, lightened in dark mode.
    static QColor accentInk(const QWidget *w) { return AppTheme::accentText(accentDark(), 1.0, w); }

    // The braced values are filled in by position, so each style has to keep the same order.
    static TextStyle question() { return TextStyle{22, 700, 0, 1.25}; }
    static TextStyle heroTitle() { return TextStyle{26, 700, -0.4, 1.2}; }
    static TextStyle eyebrow() { return TextStyle{11, 700, 0.6, 1.3}; }
    static TextStyle subtitle() { return TextStyle{14, 400, 0, 1.45}; }
    // Selecting a chip raises its weight from 500 to 600, which can widen its text.
    static TextStyle chipLabel(bool selected) { return TextStyle{14, selected ? 600 : 500, 0, 1.3}; }
    static TextStyle recommendedTag() { return TextStyle{10, 600, 0.4, 1.2}; }
    static TextStyle link() { return TextStyle{14, 500, 0, 1.3}; }
    static TextStyle primaryAction() { return TextStyle{15, 700, 0.2, 1.2}; }
    static TextStyle reasoningHeader() { return TextStyle{13, 600, 0, 1.3}; }
    static TextStyle reasoningBody() { return TextStyle{13, 400, 0, 1.5}; }
    static TextStyle reasoningSource() { return TextStyle{12, 500, 0, 1.3}; }
    static TextStyle sectionTitle() { return TextStyle{12, 700, 0.8, 1.3}; }
    static TextStyle sectionCount() { return TextStyle{12, 600, 0, 1.3}; }
    static TextStyle subLabel() { return TextStyle{11, 700, 1.0, 1.3}; }
    static TextStyle body() { return TextStyle{14, 400, 0, 1.5}; }
    static TextStyle narrative() { return TextStyle{14, 400, 0, 1.7}; }
    static TextStyle pillLabel() { return TextStyle{13, 600, 0, 1.3}; }
    static TextStyle kitButton() { return TextStyle{14, 600, 0, 1.3}; }

    // The question kit's frame: title, subtitle under it, helper and empty lines.
    static TextStyle shellTitle() { return TextStyle{16, 600, 0, 1.35}; }
    static TextStyle shellSubtitle() { return TextStyle{12, 400, 0, 1.4}; }
    static TextStyle helperLine() { return TextStyle{14, 300, 0, 1.4}; }
    static constexpr int shellTitleGap = 16;
    static constexpr int shellSubmitGap = 20;
    static constexpr int shellButtonHeight = 44;
    static constexpr int pillAnimMs = 150;
    // White in both light and dark mode, since no widget is asked.
    static QColor filledPillInk() { return QColor(Qt::white); }
    // Below this width Yes and No stack.
    static constexpr int confirmSideBySideWidth = 360;

    // The category review's save error: a box tinted with the warm accent.
    static QColor warmAccent() { return QColor::fromRgba(0xFFD97548); }
    // The fill is fainter than the border, 0.06 against 0.20, so the edge stays visible around the
    // tint.
    static constexpr qreal reviewErrorFill = 0.06;
    static constexpr qreal reviewErrorBorder = 0.20;
    static TextStyle reviewError() { return TextStyle{13, 400, 0, 1.4}; }

    // The ratification card uses this for its shadow and for its painted box, which keeps the two
    // outlines together.
    static constexpr int cardRadius = 20;
    static constexpr int chipRadius = 12;
    static constexpr int avatar = 32;
    static constexpr int chipIcon = 14;
    static constexpr int chipHeight = 40;
    static constexpr int sectionIcon = 16;
    static constexpr int actionDot = 5;
    static constexpr int primaryHeight = 48;
    static constexpr int chipAnimMs = 180;
    static constexpr int chevronAnimMs = 180;
    static constexpr int revealAnimMs = 220;
    // The plain paddings serve narrow windows and the Expanded ones wide windows. The ratification
    // card swaps both axes at once: 20 and 28 become 32 and 40.
    static constexpr int sidePadding = 20;
    static constexpr int sidePaddingExpanded = 32;
    static constexpr int verticalPadding = 28;
    static constexpr int verticalPaddingExpanded = 40;
    static constexpr int questionPaddingTop = 40;

    // Selection changes only the opacity, not the hue: the fill goes from 0.04 to 0.14 and the
    // border from 0.16 to 0.5.
    static QColor chipFill(bool selected) { return withAlpha(accent(), selected ? 0.14 : 0.04); }
    static QColor chipBorder(bool selected) { return withAlpha(accent(), selected ? 0.5 : 0.16); }
    static QColor reasoningTint() { return withAlpha(accent(), 0.06); }
    static QColor avatarTop() { return withAlpha(accent(), 0.22); }
    static QColor avatarBottom() { return withAlpha(accentDark(), 0.1); }
    static QColor actionDotColor() { return withAlpha(accent(), 0.65); }
    // Pills are tinted from the tertiary text colour instead of the accent, which takes a widget
    // to look up.
    static QColor pillFill(const QWidget *w) { return withAlpha(AppTheme::txtTertiary(w), 0.08); }
    static QColor pillBorder(const QWidget *w) { return withAlpha(AppTheme::txtTertiary(w), 0.2); }
    // The primary pill's gradient ends; at half strength while busy.
    static QColor gradientStart(bool busy) { return withAlpha(accent(), busy ? 0.5 : 1.0); }
    // Both ends take the same busy flag; passing different values would fade only one side of the
    // pill.
    static QColor gradientEnd(bool busy) { return withAlpha(accentDark(), busy ? 0.5 : 1.0); }
    static QColor onAccent() { return AppTheme::onAccent(); }
};

} // namespace solmek
