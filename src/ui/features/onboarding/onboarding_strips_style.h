#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Colours and metrics of the onboarding strips (progress, ingestion) and the older step flow's
// progress bar and placeholders.
struct OnboardingStripsStyle {
    // The setup indigo and its violet end, shared by the progress strip and the progress bar.
    static QColor indigo() { return AppTheme::schemePrimary(); }
    static QColor violet() { return QColor::fromRgba(0xFF6A3D94); }
    static QColor track(const QWidget *context)
    {
        return AppTheme::isDark(context) ? AppTheme::bdrNeutral(context) : QColor::fromRgba(0xFFE8E5E0);
    }
    static QColor green() { return QColor::fromRgba(0xFF0F7B0F); }
    static QColor red() { return QColor::fromRgba(0xFFE53E3E); }
    // The number in the current step's filled circle.
    static QColor numberOnTone() { return QColor::fromRgba(0xFFFFFFFF); }
    // The accent of the ingestion marks.
    static QColor learningAccent() { return AppTheme::accent(); }
    // The dock's sweeping band: the page tint, clear at both ends, white at 0.4 in the middle.
    static QColor shimmerEdge() { return QColor::fromRgba(0x00F5F5F2); }
    static QColor shimmerMiddle() { return QColor::fromRgbF(1, 1, 1, 0.4); }
    static constexpr qreal shimmerSpread = 0.3;
    // The flavour dot: the indigo at 45 %.
    static QColor dot() { return QColor::fromRgbF(indigo().redF(), indigo().greenF(), indigo().blueF(), 0.45); }

    static TextStyle greeting() { return AppTheme::labelMediumStrong(); }
    static TextStyle hook() { return AppTheme::labelSmall(); }
    static TextStyle progressLabel() { return AppTheme::labelSmall(); }
    static TextStyle progressCount() { return AppTheme::labelSmallStrong(); }
    static TextStyle heading() { return AppTheme::labelSmall(); }
    static TextStyle rowNarrow() { return AppTheme::bodySmall(); }
    static TextStyle rowWide() { return AppTheme::labelSmall(); }
    static TextStyle chipTitle() { return AppTheme::labelSmall(); }
    static TextStyle chipTitleStrong() { return AppTheme::labelSmallStrong(); }

    static constexpr int stripPadH = 16;
    static constexpr int stripPadV = 8;
    static constexpr int barHeight = 6;
    static constexpr int thinBar = 4;
    static constexpr int fillMs = 300;
    static constexpr int dotSize = 6;
    static constexpr int dotPulseMs = 1200;
    static constexpr qreal dotLow = 0.35;

    static constexpr int cardRadius = 12;
    static constexpr int cardPadH = 12;
    static constexpr int cardPadV = 10;
    static constexpr int rowGap = 8;
    static constexpr int iconNarrow = 18;
    static constexpr int iconWide = 14;
    static constexpr int markNarrow = 14;
    static constexpr int markWide = 12;

    static constexpr int chipRadius = 10;
    static constexpr int chipPadH = 10;
    static constexpr int chipPadV = 6;
    static constexpr int chipIndicator = 18;
    static constexpr int chipMs = 150;
    static constexpr qreal currentTintAlpha = 0.10;
    static constexpr qreal currentBorderAlpha = 0.55;
};

} // namespace solmek
