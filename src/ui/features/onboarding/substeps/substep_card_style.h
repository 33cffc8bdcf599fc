/*
 * Supplies text styles, colours and sizes as static members, so no instance is needed. The heading
 * and caption styles are fetched from AppTheme on each call, while the row styles and the colours
 * are fixed here. SubstepCard takes its margins and its heading and caption styles from this
 * struct, so changing those affects the cards derived from it too.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Sizes and fixed colours of the walker's access and file cards.
struct SubstepCardStyle {
    static TextStyle heading() { return AppTheme::headlineSmall(); }
    static TextStyle caption() { return AppTheme::labelSmall(); }
    static TextStyle rowTitle() { return TextStyle{15, 600, 0, 1.3}; }
    static TextStyle rowHint() { return TextStyle{13, 400, 0, 1.4}; }
    static TextStyle keyFace() { return TextStyle{14, 400, 0, 1.3}; }
    // fromRgba() reads the value as 0xAARRGGBB; the leading FF makes the colour opaque.
    static QColor errorRed() { return QColor::fromRgba(0xFFE53E3E); }
    // Derived from errorRed(), so a new red carries over to the tint.
    static QColor errorTint() { return withAlpha(errorRed(), 0.08); }
    static QColor fileAccent() { return QColor::fromRgba(0xFF3D4A94); }
    static QColor badgeInk() { return QColor(Qt::white); }
    static QColor xBadge() { return QColor(Qt::black); }
    static QColor linkedInBadge() { return QColor::fromRgba(0xFF0A66C2); }
    static QColor metaBadge() { return QColor::fromRgba(0xFF0866FF); }

    static constexpr int marginX = 16;
    static constexpr int marginY = 20;
    static constexpr int rowRadius = 16;
    static constexpr int rowPadding = 12;
    static constexpr int badge = 44;
    static constexpr int badgeRadius = 6;
    static constexpr int badgeIcon = 22;
    static constexpr int dropIcon = 28;
    static constexpr int gap = 20;
};

} // namespace solmek
