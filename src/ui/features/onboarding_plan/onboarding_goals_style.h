/*
 * Supplies text styles, colours and measures to the builders of the goals page. It holds no state:
 * styles and colours are made anew on each call, while sizes and durations are compile-time
 * constants.
 */
#pragma once

#include "features/onboarding_plan/onboarding_proposal_style.h"
#include "theme/app_theme.h"

#include <QColor>
#include <QSize>

namespace solmek {

// Sizes, colours and type of the onboarding goals page, beside the proposal pages' own.
struct OnboardingGoalsStyle {
    static TextStyle title() { return AppTheme::headlineMedium(); }
    static TextStyle heading() { return AppTheme::headlineSmall(); }
    static TextStyle label() { return AppTheme::labelLarge().withWeight(600); }
    static TextStyle sectionLabel() { return AppTheme::bodySmall().withWeight(700); }
    static TextStyle body() { return AppTheme::bodySmall(); }
    static TextStyle caption() { return AppTheme::labelSmall().withWeight(300); }
    static TextStyle field() { return AppTheme::bodyMedium(); }
    static TextStyle count() { return AppTheme::labelSmall().withWeight(600); }

    static QColor shimmerBase() { return QColor::fromRgba(0xFFF5F5F2); }
    static QColor shimmerPeak() { return QColor::fromRgba(0xFFFFFFFF); }
    // The top byte is the opacity: 0x0A is 10 of 255, about 4 %, and the border's 0x1F is 31 of
    // 255, about 12 %, so one red gives a faint wash with a slightly stronger edge.
    static QColor softCapFill() { return QColor::fromRgba(0x0AD85548); }
    static QColor softCapBorder() { return QColor::fromRgba(0x1FD85548); }
    static QColor freshTint() { return withAlpha(OnboardingProposalStyle::warm(), 0.10); }

    static constexpr int shimmerWidth = 200;
    static constexpr int shimmerHeight = 4;
    static constexpr int shimmerMs = 1600;
    // A share of the bar's width on either side of the peak: 0.3 of 200 px lets the light fade out
    // over 60 px each way.
    static constexpr qreal shimmerSpread = 0.3;
    static constexpr int chevron = 16;
    static constexpr int chevronMs = 150;
    static constexpr int skeletonRadius = 6;
    static constexpr int skeletonCardRadius = 8;
    static constexpr qreal skeletonCardFill = 0.6;
    static constexpr int boxRadius = 8;
    static constexpr int craftingPad = 64;
    static constexpr QSize skeletonTitle{280, 28};
    static constexpr int skeletonLineHeight = 14;
    static constexpr int skeletonLineWide = 400;
    static constexpr int skeletonLineShort = 140;
    static constexpr int skeletonLineSection = 120;
    static constexpr int skeletonCardTall = 72;
    static constexpr int skeletonCardShort = 64;
};

} // namespace solmek
