/*
 * Gathers the colours, sizes and text styles that the step flow's widgets share, so that a value
 * changes in one place. It has no state: numbers are compile-time constants, while colours and
 * text styles are built anew at each call. The colours take no widget and so are the same in light
 * and dark mode; code that needs them to adapt has to do so itself, as the status chip does with
 * toneText.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Sizes and fixed colours of the older step flow's page, its step card and status chip.
struct OnboardingStepStyle {
    // The flow's indigo and the tones of a step's states.
    static QColor indigo() { return QColor::fromRgba(0xFF3D4A94); }
    static QColor onIndigo() { return QColor::fromRgba(0xFFF5F8FA); }
    static QColor green() { return QColor::fromRgba(0xFF0F7B0F); }
    // The alpha byte comes first: 0x0A is 10 of 255, about 4 %, and the border's 0x1F is 31 of
    // 255, about 12 %. Both use a green of their own, so a change to green() does not reach them.
    static QColor greenFill() { return QColor::fromRgba(0x0A2D8B3D); }
    static QColor greenBorder() { return QColor::fromRgba(0x1F2D8B3D); }
    static QColor red() { return QColor::fromRgba(0xFFE53E3E); }
    // Here fill and border share the base of red(), so the three values should be changed
    // together.
    static QColor redFill() { return QColor::fromRgba(0x0AE53E3E); }
    static QColor redBorder() { return QColor::fromRgba(0x1FE53E3E); }
    static QColor blue() { return QColor::fromRgba(0xFF0078D4); }
    // Fill and border have their own blue, apart from the one blue() gives for text.
    static QColor blueFill() { return QColor::fromRgba(0x0A4A7FBF); }
    static QColor blueBorder() { return QColor::fromRgba(0x1F4A7FBF); }
    static QColor orange() { return QColor::fromRgba(0xFFCA5D00); }
    static QColor discGlyph() { return QColor(Qt::white); }
    static constexpr qreal tileTintAlpha = 0.10;
    // Applied to the indigo after toneText has adapted it, not to the raw colour.
    static constexpr qreal spinnerAlpha = 0.80;
    static constexpr qreal pendingDotAlpha = 0.40;
    static constexpr qreal outlineAlpha = 0.30;

    // The page.
    static constexpr int pageMaxWidth = 720;
    static constexpr int pagePadding = 24;
    static constexpr int loadingInset = 56;
    static constexpr int loadingSpinner = 16;
    static constexpr int errorCircle = 64;
    static constexpr int errorGlyph = 32;
    static constexpr qreal faintAlpha = 0.10;
    static constexpr int doneCircle = 64;
    static constexpr int doneGlyph = 32;

    // The card and its header.
    static constexpr int cardPadding = 20;
    static constexpr int tileSize = 40;
    static constexpr qreal tileRadius = 10;
    static constexpr int tileGlyph = 20;
    static constexpr int headerGap = 12;

    // The notice, the chip and the substep list.
    static constexpr qreal boxRadius = 10;
    static constexpr int boxPadH = 12;
    static constexpr int boxPadV = 10;
    static constexpr int noticeGlyph = 16;
    // Size of the disc and the spinner alike, so the message starts at the same place in every
    // state.
    static constexpr int chipIcon = 20;
    static constexpr int chipIconGlyph = 12;
    static constexpr int substepMark = 16;
    static constexpr int substepGlyph = 14;
    static constexpr int substepDot = 6;
    static constexpr qreal substepStroke = 1.5;
    static constexpr int actionGap = 8;
    static constexpr qreal outlineRadius = 8;
    // The fixed height that the outlined button reports as both preferred and minimum.
    static constexpr int outlineHeight = 44;

    // The platform selection.
    static constexpr qreal platformChipRadius = 8;
    static constexpr int platformChipPadH = 12;
    static constexpr int platformChipPadV = 8;
    static constexpr int platformIcon = 16;
    static constexpr int platformGap = 6;
    static constexpr qreal fieldRadius = 10;
    static constexpr int fieldHeight = 40;
    static constexpr int fieldIcon = 16;

    static TextStyle title() { return AppTheme::labelLarge().withWeight(600); }
    static TextStyle body() { return AppTheme::labelMedium(); }
    static TextStyle small() { return AppTheme::labelSmall(); }
    static TextStyle label() { return AppTheme::labelMediumStrong(); }
    static TextStyle chipText() { return AppTheme::labelMedium().withWeight(500); }
    static TextStyle substepTitle() { return AppTheme::labelMedium().withWeight(500); }
    static TextStyle heading() { return AppTheme::headlineSmall(); }
};

} // namespace solmek
