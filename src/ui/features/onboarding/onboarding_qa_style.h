/*
 * Holds the sizes, colours and text styles as static members, so there is no instance and no state
 * to keep. Numbers are compile-time constants, while text styles are fetched from `AppTheme` and
 * colours built at each call. Some values reach beyond the group they stand in: the test page
 * takes its column width from `summaryMaxWidth` and its text styles from `label` and `small`.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Sizes and fixed colours of the interview card, its answer field, its connect tile and the
// older onboarding's summary page.
struct OnboardingQAStyle {
    // The card.
    static constexpr int cardPadding = 20;
    static constexpr qreal cardRadius = 16;
    static constexpr int factKeyWidth = 140;
    static constexpr int factGap = 8;
    static TextStyle question() { return AppTheme::headlineSmall(); }
    static TextStyle body() { return AppTheme::bodyMedium(); }
    static TextStyle small() { return AppTheme::labelSmall(); }
    static TextStyle smallStrong() { return AppTheme::labelSmallStrong(); }
    static TextStyle label() { return AppTheme::labelMediumStrong(); }

    // The chips.
    static constexpr qreal chipRadius = 16;
    // Added on both sides by the chip's size hint: a label 60 pixels wide makes a chip of 60 + 2 *
    // 14 = 88.
    static constexpr int chipPadH = 14;
    static constexpr int chipPadV = 8;
    // Milliseconds for every change of state, even one that starts part way: turning back at a mix
    // of 0.5 still takes the full 120.
    static constexpr int chipAnimMs = 120;
    static TextStyle chipText() { return AppTheme::labelMedium(); }
    // Also the style the chip is measured in. It must run at least as wide as `chipText`, or an
    // unselected label could outgrow its pill.
    static TextStyle chipTextStrong() { return AppTheme::labelMediumStrong(); }
    // Written as alpha, red, green, blue: FF is full opacity, then 3D, 4A and 94. `fromRgba`
    // honours the alpha byte, which `fromRgb` would ignore.
    static QColor chipSelected() { return QColor::fromRgba(0xFF3D4A94); }
    static QColor chipSelectedText() { return QColor::fromRgba(0xFFF5F8FA); }

    // Spinners on a filled button.
    static constexpr int miniSpinner = 18;
    static constexpr qreal miniSpinnerAlpha = 0.85;
    static constexpr int fieldSpinner = 20;
    static constexpr qreal fieldSpinnerAlpha = 0.8;
    static constexpr qreal spinnerStroke = 2;
    static QColor spinnerInk() { return QColor::fromRgba(0xFFF5F8FA); }

    // The answer field.
    static constexpr qreal fieldRadius = 12;
    static constexpr int fieldPadding = 12;
    static constexpr int supportingGap = 8;
    static constexpr int footerGap = 20;

    // The still loading placeholder.
    static constexpr int shimmerLine = 12;
    static constexpr int shimmerChipWidth = 88;
    static constexpr int shimmerChipHeight = 32;
    static constexpr qreal shimmerRadius = 6;

    // The connect tile.
    static constexpr int tileSize = 44;
    static constexpr qreal tileRadius = 8;
    static constexpr int tileIcon = 22;
    static constexpr int tileGap = 16;
    static constexpr int tileButtonGap = 12;
    static constexpr qreal boxRadius = 12;
    static constexpr int boxPadding = 12;
    static QColor errorRed() { return QColor::fromRgba(0xFFE53E3E); }
    // Derived from `errorRed`, so a new red there carries over to the tint.
    static QColor errorTint() { return withAlpha(errorRed(), 0.08); }
    static QColor tileInk() { return QColor(Qt::white); }

    // The summary page.
    static constexpr int summaryMaxWidth = 640;
    static constexpr int summaryPadding = 24;
    // Twice `heroIcon`, which leaves 18 pixels around a centred icon; `errorCircle` and
    // `errorIcon` keep the same ratio with 64 and 32.
    static constexpr int heroCircle = 72;
    static constexpr int heroIcon = 36;
    static constexpr int errorCircle = 64;
    static constexpr int errorIcon = 32;
    static constexpr int badgePadH = 10;
    static constexpr int badgePadV = 4;
    static constexpr qreal badgeRadius = 10;
    static constexpr int stepIcon = 20;
    static constexpr int qrBox = 180;
    static constexpr int qrPadding = 10;
    static constexpr int qrPlaceholderIcon = 48;
    // A QR code needs its light modules light in either mode.
    static QColor qrPaper() { return QColor(Qt::white); }
    // Decoding limits of the QR value: the text and the picture it holds.
    static constexpr int qrMaxBase64 = 512 * 1024;
    // Memory grows with the square of the side: at four bytes a pixel, 2048 by 2048 already takes
    // 16 MiB.
    static constexpr int qrMaxSide = 2048;
    static TextStyle heroTitle() { return AppTheme::headlineLarge(); }
    static TextStyle sectionHeading() { return AppTheme::labelSmallStrong(); }
    static TextStyle stepTitle() { return AppTheme::labelMediumStrong(); }
    static QColor success() { return QColor::fromRgba(0xFF0F7B0F); }
    static QColor warning() { return QColor::fromRgba(0xFFCA5D00); }
    // The same value as `errorRed` but a literal of its own, so changing one leaves the other as
    // it was.
    static QColor error() { return QColor::fromRgba(0xFFE53E3E); }
    // The alpha byte 0A is 10 of 255, about 4 percent, so the green only faintly tints what lies
    // behind it.
    static QColor doneLabelFill() { return QColor::fromRgba(0x0A2D8B3D); }
    static QColor failedLabelFill() { return QColor::fromRgba(0x0AE53E3E); }
    static constexpr qreal successFillAlpha = 0.12;
    static constexpr qreal warningFillAlpha = 0.14;
    static constexpr qreal errorFillAlpha = 0.12;
    static constexpr qreal heroTintAlpha = 0.12;
};

} // namespace solmek
