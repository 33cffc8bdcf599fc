#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Type and colours of the kit's own widgets where the theme's roles don't fit as they are.
struct KitStyle {
    // Popup menu rows.
    static TextStyle menuRowMeasure() { return AppTheme::labelMedium().withSize(13); }
    static TextStyle menuRow() { return menuRowMeasure().withWeight(400); }
    static TextStyle bulletRow() { return AppTheme::bodyMedium().withLineHeight(1.4); }
    static constexpr TextStyle chip() { return TextStyle{11, 700, 0.3, 1.2}; }
    // A tag chip: its text, ink and fill in the scheme's primary colour.
    static TextStyle tagChip() { return AppTheme::labelSmall().withSize(11).withWeight(500); }
    static QColor tagChipInk(const QWidget *widget) { return AppTheme::toneText(AppTheme::schemePrimary(), widget); }
    static QColor tagChipFill() { return withAlpha(AppTheme::schemePrimary(), 0.1); }
    static constexpr TextStyle dropdownLabel() { return TextStyle{14, 500, 0.2, 1.4}; }
    static constexpr TextStyle segment(bool selected) { return TextStyle{14, selected ? 600 : 500, 0.2, 1.4}; }
    static constexpr TextStyle statValue() { return TextStyle{28, 700, 0, 1.0}; }
    static TextStyle statLabel() { return AppTheme::bodySmall().withLineHeight(1.2); }
    // Text field: its input, resting and floating label, and help line.
    static constexpr TextStyle fieldInput() { return TextStyle{16, 400, 0.2, 1.55}; }
    static constexpr TextStyle fieldLabel() { return TextStyle{14, 400, 0.0, 1.4}; }
    static constexpr TextStyle fieldFloatingLabel() { return TextStyle{12, 400, 0.0, 1.4}; }
    static constexpr TextStyle fieldHelp() { return TextStyle{12, 300, 0.6, 1.4}; }
    // Live camera tile: the shade under its bar, the error line, its reload action and its title.
    static QColor cameraShadeTop() { return QColor(0, 0, 0, 0); }
    static QColor cameraShadeBottom() { return QColor(0, 0, 0, int(0.55 * 255)); }
    static constexpr TextStyle cameraError() { return TextStyle{14, 300, 0, 1.4}; }
    static TextStyle cameraReload() { return AppTheme::labelMedium().withSize(14).withWeight(500); }
    static constexpr TextStyle cameraTitle() { return TextStyle{13, 600, 0, 1.4}; }
    // Page intro card: eyebrow, title under it, title alone, description and example.
    static constexpr TextStyle introEyebrow() { return TextStyle{11, 400, 0, 1.1}; }
    static constexpr TextStyle introTitleUnderEyebrow() { return TextStyle{16, 600, 0.6, 1.1}; }
    static constexpr TextStyle introTitle() { return TextStyle{14, 600, 0, 1.25}; }
    static constexpr TextStyle introDescription() { return TextStyle{14, 300, 0.25, 1.4}; }
    static constexpr TextStyle introExample() { return TextStyle{14, 300, 0.25, 1.35}; }
    // The title role the theme leaves at the design system's default (16 px, spacing 0.15,
    // line height 1.5), here at weight 600.
    static constexpr TextStyle cardTitle() { return TextStyle{16, 600, 0.15, 1.5}; }
};

} // namespace solmek
