#pragma once

#include "models/widget_preview.h"
#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Colours and type of the dashboard's tiles, bands and drop hints.
struct DashboardStyle {
    // neutral: the secondary text colour; the four others fixed.
    static QColor toneColor(PreviewTone tone, const QWidget *context = nullptr);
    // The date chip of a calendar row: the accent for the working kinds, lavender otherwise.
    static QColor dateChipOther();
    // A platform's line in the trend chart, by its series label (any case); others the info blue.
    static QColor platformColor(const QString &label);
    // A stat's value and delta chip colours by tone (neutral: primary text, and the accent).
    static QColor statToneColor(PreviewTone tone);
    static TextStyle playbarPrompt() { return AppTheme::labelMedium().withWeight(500); }
    static TextStyle streamChip() { return AppTheme::labelMedium().withSize(13).withWeight(600); }
    // The chip's border before its 45 %: white for neutral, else the tone's light shade.
    static QColor streamChipBorder(PreviewTone tone);
    static constexpr qreal streamChipBorderAlpha = 0.45;
    static constexpr int streamBadge = 48;
    static constexpr int streamBadgeGlyph = 32;
    static constexpr int streamPlaceholderGlyph = 48;
    static constexpr qreal statCardRadius = 6;
    static TextStyle statDelta() { return AppTheme::labelSmall().withSize(11).withWeight(700).withLetterSpacing(0.2); }
    static constexpr qreal chartGridAlpha = 0.06;
    static constexpr qreal miniFillAlpha = 0.18;
    static constexpr int trendLineWidth = 3;
    // The action queue's rows, badges and actions.
    static QColor queueSent() { return QColor::fromRgba(0xFF0F7B0F); }
    static TextStyle queueBadge() { return AppTheme::labelSmall().withSize(11).withWeight(600).withLetterSpacing(0.3); }
    static TextStyle queueSource() { return AppTheme::labelMedium().withWeight(600); }
    static TextStyle queueLine() { return AppTheme::labelMedium().withSize(13); }
    static TextStyle queueDraft() { return AppTheme::labelMedium().withLineHeight(1.4); }
    static TextStyle queueGhost() { return AppTheme::labelMedium().withSize(13).withWeight(500); }
    static TextStyle queueAction() { return AppTheme::labelMedium().withSize(13).withWeight(600); }
    static TextStyle queueCount() { return AppTheme::labelSmall().withWeight(600).withLetterSpacing(0); }
    static constexpr qreal queueBadgeAlpha = 0.14;
    static constexpr qreal queuePillAlpha = 0.12;
    static constexpr int queueDot = 6;
    static constexpr qreal queueCorner = 4;
    static constexpr int miniLineWidth = 2;
    static TextStyle chartAxis() { return AppTheme::labelSmall().withSize(11).withLetterSpacing(0); }
    static TextStyle chartLegend() { return AppTheme::labelSmall().withLetterSpacing(0); }
    static TextStyle chartTooltip() { return AppTheme::labelMedium().withSize(13).withLetterSpacing(0); }
    static TextStyle chartTooltipFirst() { return chartTooltip().withWeight(600); }
    static constexpr qreal chartTooltipBorderAlpha = 0.12;
    static constexpr qreal chartTooltipRadius = 8;
    // Behind the "What I would do next" block.
    static QColor suggestionsTint();
    // Behind the "What I am seeing" zone.
    static QColor analysisTint();
    // The date chip of a working kind (meeting, deadline, task due, post, automation).
    static QColor dateChipWorking();
    // A selected size segment: its label and its shadow.
    static QColor sizeSegmentSelected();
    static QColor sizeSegmentShadow();
    // The border of a drop target under an acceptable drag (already at its 60 %).
    static QColor dropHighlight();

    // The review sheets: the error line, the red tint of "Discard" and of the last error box.
    static QColor reviewErrorText();
    static QColor dangerText();
    static QColor dangerHighlight();
    static QColor dangerSplash();
    // The settings sheet's error line.
    static QColor settingsErrorText();
    // Behind the settings dialog.
    static QColor settingsBarrier();
    // Behind the catalogue drawer.
    static QColor drawerBarrier();
    // The add-widget panel's barrier and its header mark.
    static QColor addWidgetBarrier();
    // A goal row's status colour (quiet: the tertiary text).
    static QColor goalTone(int tone, const QWidget *context);
    static constexpr int goalDotPx = 10;
    static TextStyle goalStatusText() { return AppTheme::bodyMedium().withWeight(600); }
    static constexpr qreal goalBorderAlpha = 0.45;
    static constexpr qreal goalBorderWidth = 1.2;
    static constexpr int chevronPx = 18;
    static constexpr qreal chevronAlpha = 0.7;
    static constexpr qreal heroRowAlpha = 0.55;
    static constexpr qreal placeholderBorderAlpha = 0.18;
    static constexpr qreal chevronShownAlpha = 0.55;
    static constexpr int chevronFadeMs = 200;
    static constexpr int addWidgetGlyphPx = 20;
    // The page's error and empty views: their marks and their texts.
    static constexpr int stateViewPadding = 32;
    static constexpr int errorGlyphPx = 48;
    static constexpr qreal errorGlyphAlpha = 0.5;
    static constexpr int emptyMarkPx = 88;
    static constexpr int emptyGlyphPx = 44;
    static constexpr qreal emptyMarkAlpha = 0.08;
    static QColor emptyMark() { return QColor::fromRgba(0xFF0F7B0F); }
    static TextStyle emptyTitle() { return AppTheme::bodyLarge().withWeight(600); }
    static TextStyle emptyDetail() { return AppTheme::labelMedium(); }
    static TextStyle errorMessage() { return AppTheme::bodyMedium(); }
    static TextStyle compilingTitle() { return AppTheme::labelLarge().withWeight(600); }
    static TextStyle compilingDetail() { return AppTheme::labelMedium().withSize(13); }
    static constexpr qreal compilingStroke = 2.4;
    // The carousel's monogram while it breathes: the secondary text on dark, the indigo at 80 %
    // on light; settled it is the primary text at 85 %.
    static QColor monogramBreathing(const QWidget *context);
    static QColor monogramSettled(const QWidget *context);

    TextStyle tileTitle;
    TextStyle tileSubtitle;
    TextStyle rowTitle;
    TextStyle rowSubtitle;
    TextStyle caption;
    TextStyle statValue;
    TextStyle heroTitle;
    TextStyle sheetTitle;
    TextStyle carouselHeader;
    // The last error of a tracker, in the fixed-width family (applyTo a fixed font).
    TextStyle monospace;
    // The rich body's parts.
    TextStyle footer;
    TextStyle analysisHeadline;
    TextStyle suggestionTitle;
    TextStyle suggestionDescription;
    TextStyle audioTitle;
    TextStyle audioTime;
    TextStyle actionButton;
    TextStyle sizeLabel;
    TextStyle sizeSegment;
    TextStyle sizeSegmentSelectedText;
    // A row's visuals and its detail blocks.
    TextStyle trailingChip;
    TextStyle dateMonth;
    TextStyle dateDay;
    TextStyle fileBadge;
    TextStyle detailLabel;
    TextStyle detailValue;
    TextStyle meterPercent;
    TextStyle detailRowTitle;
    TextStyle detailRowSubtitle;

    static DashboardStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
