/*
 * Gathers the measurements, type styles and colours of the onboarding plan pages as static
 * members, so it holds no state and needs no instance. Colours with a literal value are the same
 * under every theme, while those fetched from AppTheme are whatever it returns at the moment of
 * the call. The numbers are compile-time constants. The review plan page takes its chip, row, card
 * and skeleton sizes from here, and several of them are shared between the real view and its
 * skeleton, so one change can move both.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Sizes and colours of the onboarding plan pages, their sheet cards and the row editor.
struct OnboardingPlanStyle {
    // The value reads as 0xAARRGGBB, so the leading FF keeps the colour opaque: 0xFF0F7B0F is red
    // 15, green 123, blue 15 at full alpha. Dropping those two digits would make it fully
    // transparent.
    static QColor approvedGreen() { return QColor::fromRgba(0xFF0F7B0F); }
    static QColor chipAccent() { return AppTheme::schemePrimary(); }
    static QColor errorLine() { return QColor::fromRgba(0xFFE53E3E); }
    // The widget is only handed on to AppTheme. A caller that stores the result keeps the colour
    // of that moment, so code that should follow the theme has to ask again.
    static QColor shimmerBase(const QWidget *context) { return AppTheme::shimmerBg(context); }
    static QColor shimmerHighlight(const QWidget *context) { return AppTheme::shimmerHl(context); }
    // Unlike the pair above, these two take no widget and never vary: 245, 245, 242 for the base
    // and pure white for the highlight.
    static QColor lightShimmerBase() { return QColor::fromRgba(0xFFF5F5F2); }
    static QColor lightShimmerHighlight() { return QColor::fromRgba(0xFFFFFFFF); }
    // The colour fields' hints name a sample colour.
    static QString primaryHint() { return QStringLiteral("Primary #D97548"); }
    static QString secondaryHint() { return QStringLiteral("Secondary #1A1A1A"); }
    static QString accentHint() { return QStringLiteral("Accent #E94560"); }

    // ScheduleChip both measures and paints its label with this style. Measuring with one weight
    // and painting with another would make the computed width wrong.
    static TextStyle chipText() { return AppTheme::labelSmall().withWeight(500); }
    static TextStyle chipTextSelected() { return AppTheme::labelSmall().withWeight(700); }
    static TextStyle valueText() { return AppTheme::labelMedium().withWeight(700); }
    static TextStyle ladderLine() { return AppTheme::bodyMedium(); }
    static TextStyle titleText() { return AppTheme::labelLarge().withWeight(600); }
    static TextStyle doneTitle() { return AppTheme::labelLarge().withWeight(700); }
    static TextStyle cardTitle() { return AppTheme::labelLarge().withWeight(700); }

    static constexpr int maxContentWidth = 1008;
    static constexpr int padH = 24;
    static constexpr int padV = 32;
    // The connect pages' column: tighter, its rows 16 apart, swept evenly and quicker.
    static constexpr int connectPadV = 20;
    // 1200 against the 1600 of shimmerMs, so three quarters of that duration.
    static constexpr int connectShimmerMs = 1200;
    static constexpr int walkerPauseMs = 600;
    static constexpr int pollMs = 4000;
    static constexpr int shimmerMs = 1600;
    static constexpr qreal shimmerSpread = 0.3;
    static constexpr int shimmerBarHeight = 40;
    static constexpr int shimmerShortWidth = 200;
    // Tied to the theme's control radius, so the two change together. AppTheme::radiusControl has
    // to stay a compile-time constant for this line to build.
    static constexpr int shimmerRadius = AppTheme::radiusControl;
    static constexpr int cardPadding = 24;
    static constexpr int approvedPadding = 20;
    static constexpr int labelColumn = 220;
    static constexpr int numberFieldWidth = 120;
    static constexpr int chipRadius = 6;
    static constexpr int chipPadH = 12;
    static constexpr int chipPadV = 6;
    // A fraction from 0 to 1, not a percentage: 0.10 is a tenth.
    static constexpr qreal chipTint = 0.10;
    static constexpr int glyphSize = 16;
    static constexpr int checkSize = 20;
    static constexpr int longPressMs = 500;
    // The row editor: its glyph, panel and diff.
    static QColor rowEditError() { return QColor::fromRgba(0xFFD9534F); }
    static TextStyle rowEditPrompt() { return AppTheme::labelMedium().withWeight(600); }
    static TextStyle rowEditNext() { return AppTheme::labelMedium().withWeight(600); }
    static TextStyle rowEditSummary() { return AppTheme::bodySmall(); } // in italic
    static constexpr int rowEditGlyph = 14;
    static constexpr int rowEditGlyphGap = 6;
    static constexpr int rowEditGlyphMs = 150;
    static constexpr int rowEditPanelMs = 200;
    static constexpr qreal rowEditTouchOpacity = 0.45;
    static constexpr int rowEditMaxLength = 300;
    static constexpr int rowEditButtonHeight = 36;
    static constexpr int snackMs = 4000;
    static constexpr qreal shimmerFade = 0.4;
    // Kept rows of the watch and rules plans.
    static constexpr int rowTintMs = 150;
    static constexpr qreal keptTint = 0.05;
    static constexpr qreal stripeTint = 0.04;
    static QColor rulesIndigo() { return QColor::fromRgba(0xFF3D4A94); }

    // The review plan page.
    static constexpr int scheduleChipRadius = 8;
    // Counted twice in the chip's width: 10 + 10 for the sides, 16 for the glyph and 12 for the
    // chevron make 48, to which the label and two AppTheme::space6 gaps are added.
    static constexpr int scheduleChipPadH = 10;
    // With text no taller than the 16 of the glyph, a chip comes out 16 + 2 * 6 = 28 high.
    static constexpr int scheduleChipPadV = 6;
    static constexpr int chevronSize = 12;
    static constexpr int savingRing = 20;
    static constexpr int buttonRing = 18;
    static constexpr int menuWidth = 220;
    // Insets both the section label and the goal rows of the schedule card, which keeps their left
    // edges in line.
    static constexpr int rowPadH = 20;
    static constexpr int rowPadV = 14;
    // Also pads both cards of the skeleton, the schedule placeholder included.
    static constexpr int momentsPadding = 20;
    static constexpr int bulletDot = 6;
    static constexpr int doneIcon = 28;
    // Its skeleton: heading and lines, the schedule card's rows, the moments card.
    static constexpr int skelTitleH = 28;
    static constexpr int skelTitleW = 300;
    static constexpr int skelLineH = 16;
    static constexpr int skelLineW = 260;
    // Used for the section labels, for the second line of each placeholder row and for the closing
    // note.
    static constexpr int skelLabelH = 12;
    static constexpr int skelLabelW = 160;
    static constexpr int skelRowTitleH = 14;
    static constexpr int skelRowTitleW = 140;
    static constexpr int skelChipH = 32;
    static constexpr int skelChipW = 120;
    static constexpr int skelMomentsLabelW = 140;
    static constexpr int skelNoteW = 200;

    // The brand kit page.
    static constexpr int kitCardPadding = 20;
    static constexpr int kitDonePadding = 24;
    static constexpr int fieldRadius = 6;
    static constexpr int fieldPadding = 12;
    static constexpr int fieldTextPx = 16;
    static constexpr int voiceLines = 3;
    static constexpr int logoPadding = 16;
    static constexpr int logoRing = 16;
    static constexpr int blockRadius = 6;
    static constexpr int kitSkelTitleW = 220;
    static constexpr int kitSkelBlockH = 40;
    static constexpr int kitSkelTallBlockH = 56;
};

} // namespace solmek
