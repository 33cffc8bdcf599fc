/*
 * Splits the dialogs' looks in two: fixed sizes that can be used without an instance, and text
 * styles and colours that carry theme values once forWidget() has filled them.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the sources page's own dialogs.
struct InputStreamsStyle {
    static constexpr int choiceWidth = 300;
    static constexpr int choiceHeight = 44;
    static constexpr int choiceGlyph = 18;
    static constexpr int choiceInset = 12;
    static constexpr qreal choiceRadius = 6;
    static constexpr int dialogGap = 12;

    TextStyle choiceLabel;
    TextStyle choiceCurrentLabel;
    QColor choiceText;
    QColor choiceCurrent;
    TextStyle stopLabel;
    QColor stopInk;

    static InputStreamsStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
