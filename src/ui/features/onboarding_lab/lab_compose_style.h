/*
 * Gathers the numbers, colours and text styles of two onboarding steps in a struct with static
 * members only, so nothing is stored per instance. Sizes and timings are compile-time constants,
 * while colours are functions that ask the theme on each call. Code that keeps a returned colour
 * instead of asking again when painting would miss a later change of mode. Several values depend
 * on each other, such as a glyph and its tile or a blur and the room around it, and should be
 * changed together.
 */
#pragma once

#include "theme/app_theme.h"
#include "theme/styles/lab_style.h"

#include <QColor>

namespace solmek {

// Sizes, tones and type of the lab's composing step and its dashboard step: the step card, the
// pills, the pulsing band, the illustrations, the question card and the report surfaces.
struct LabComposeStyle {
    // The accents need no widget; the colours below that take a `context` are worked out for that
    // widget.
    static QColor accent() { return AppTheme::accent(); }
    static QColor accentDeep() { return AppTheme::accentDeep(); }
    static QColor accentAt(qreal alpha) { return withAlpha(AppTheme::accent(), alpha); }
    static QColor deepAt(qreal alpha) { return withAlpha(AppTheme::accentDeep(), alpha); }
    static QColor tertiaryAt(const QWidget *context, qreal alpha)
    {
        return withAlpha(AppTheme::txtTertiary(context), alpha);
    }
    // Text and glyphs in the deep accent, lifted in dark mode to stay readable.
    static QColor deepInk(const QWidget *context) { return LabStyle::accentDeepText(context); }
    // The lab's pale surface: white at `lightAlpha` in light mode, the lab's faint one in dark.
    static QColor paleSurface(const QWidget *context, qreal lightAlpha)
    {
        // `lightAlpha` counts in light mode only; in dark mode it is ignored and the lab's own
        // surface colour is returned.
        return AppTheme::isDark(context) ? LabStyle::surfaceFill(context) : withAlpha(AppTheme::onAccent(), lightAlpha);
    }
    // QColor::fromRgba reads the number as alpha, red, green, blue, so the leading FF makes this
    // green opaque. It is the same in both modes.
    static QColor badgeGreen() { return QColor::fromRgba(0xFF1FAE6E); }

    // Border widths.
    static constexpr qreal hairline = 0.6;
    static constexpr qreal hairlineThin = 0.5;
    static constexpr qreal borderStrong = 0.8;
    static constexpr qreal fullyRound = 999;

    // Pills of the phase picker and the state toggle.
    static constexpr int pillGap = 8;
    // LabPill uses the paddings and the glyph gap both to compute its size and to place its
    // content, so a change here moves both together.
    static constexpr int pillPadH = 12;
    static constexpr int pillPadV = 6;
    static constexpr int pillGlyphGap = 6;
    static constexpr qreal pillBorder = 0.6;
    static constexpr int chipGlyph = 14;
    // Selecting raises the weight from 500 to 700, which usually widens the text. A control that
    // uses this has to refresh its geometry when the selection changes.
    static TextStyle chipLabel(bool selected) { return {12, selected ? 700 : 500, 0.0, 1.3}; }
    static constexpr int segmentGlyph = 12;
    static constexpr int togglePad = 3;
    static TextStyle segmentLabel(bool selected) { return {11, selected ? 700 : 500, 0.1, 1.3}; }
    // The length of every change of look, however far it has to go: a fade reversed halfway also
    // takes the full 180 ms.
    static constexpr int selectMs = 180;

    // Avatars.
    static constexpr int avatar = 32;
    // Half the avatar's 32 px, which leaves 8 px around the glyph when centred.
    static constexpr int avatarGlyph = 16;
    static constexpr int badge = 14;
    // Two less than the badge, so a centred glyph leaves a rim of 1 px of the disc around it.
    static constexpr int badgeGlyph = 12;
    // Added to the avatar's width and height when there is a badge: 32 + 2 = 34.
    static constexpr int badgeOut = 2;

    // The composing body.
    static TextStyle composeTitle() { return {28, 700, 0.0, 1.25}; }
    static TextStyle intro() { return {15, 400, 0.0, 1.5}; }
    static TextStyle note() { return {13, 400, 0.0, 1.4}; }
    static constexpr int headerGlyph = 14;
    static TextStyle goalCaption() { return {12, 700, 0.8, 1.3}; }
    static TextStyle composingTag() { return {12, 400, 0.0, 1.3}; }
    static TextStyle rightNow() { return {13, 400, 0.0, 1.4}; }
    static TextStyle link() { return {13, 500, 0.0, 1.4}; }

    // The pulsing band: its track, and room for the bar's shadow above and below.
    static constexpr int bandHeight = 6;
    static constexpr int bandRadius = 8;
    // Larger than pulseShadowBlur (6), so raise both together. With room on both sides the band
    // takes 6 + 2 × 8 = 22 px of height.
    static constexpr int bandShadowRoom = 8;
    static constexpr qreal bandFraction = 0.6;
    static constexpr int pulseMs = 1400;
    // A frame every 33 ms: smooth enough for a slow glow, and a small rectangle each time.
    static constexpr int pulseFrameMs = 33;
    // The glow moves between these two ends and never drops to 0, so the bar stays visible at its
    // faintest.
    static constexpr qreal pulseLow = 0.55;
    static constexpr qreal pulseHigh = 1.0;
    static constexpr qreal pulseShadowAlpha = 0.18;
    static constexpr int pulseShadowBlur = 6;

    // The rotating illustration and its dots.
    static constexpr int frameMs = 3500;
    // At 3500 ms a frame, a full round of six takes 21 s. The count has to agree with the number
    // of illustrations.
    static constexpr int frameCount = 6;
    static constexpr int illustrationMinHeight = 72;
    static constexpr int illustrationPadH = 20;
    static constexpr int illustrationPadV = 16;
    static constexpr int illustrationRadius = 14;
    // With the vertical padding a tile needs 36 + 2 × 16 = 68 px, just under illustrationMinHeight
    // (72).
    static constexpr int tile = 36;
    static constexpr int tileRadius = 10;
    static constexpr int tileGlyph = 20;
    static TextStyle caption() { return {14, 500, 0.0, 1.4}; }
    // Far shorter than frameMs, so a switch is over long before the next one is due.
    static constexpr int switchMs = 320;
    static constexpr qreal switchRise = 0.05;
    static constexpr int dotsMs = 280;
    static constexpr int dotActiveWidth = 16;
    static constexpr int dotHeight = 5;
    static constexpr int dotGap = 6;

    // The question card.
    static TextStyle questionLabel() { return {11, 700, 0.8, 1.3}; }
    static TextStyle goalLine() { return {13, 500, 0.0, 1.4}; }
    static TextStyle prompt() { return {22, 700, 0.0, 1.3}; }
    static constexpr int optionPadH = 16;
    static constexpr int optionPadV = 12;
    static constexpr int optionRadius = 12;
    static constexpr int optionGlyph = 14;
    // The weight changes with the selection here too, so an option's text width can change when it
    // is picked.
    static TextStyle optionLabel(bool selected) { return {13, selected ? 600 : 500, 0.0, 1.3}; }
    static TextStyle recommended() { return {9, 700, 0.5, 1.2}; }
    static constexpr int recommendedRadius = 6;
    static TextStyle answerHint() { return {13, 400, 0.0, 1.4}; }
    static constexpr int answerRadius = 12;
    static constexpr int answerLines = 2;
    static constexpr int chevronGlyph = 14;
    static TextStyle whyAsking() { return {12, 600, 0.0, 1.3}; }
    static constexpr int reasoningRadius = 10;
    static TextStyle reasoning() { return {13, 400, 0.0, 1.5}; }
    static TextStyle source() { return {11, 600, 0.4, 1.3}; }
    static constexpr int reasoningMs = 220;
    static TextStyle useDefault() { return {13, 600, 0.0, 1.4}; }
    static constexpr int primaryPadH = 20;
    static constexpr int primaryPadV = 12;
    static TextStyle primaryLabel() { return {13, 700, 0.15, 1.3}; }
    static TextStyle stillComposing() { return {12, 400, 0.0, 1.4}; }

    // The dashboard step.
    static TextStyle surfaceTitle() { return {24, 700, 0.0, 1.3}; }
    static TextStyle surfaceText() { return {14, 400, 0.0, 1.5}; }
    static constexpr int waitRadius = 12;
    static constexpr int waitDot = 6;
    static constexpr int ghostRadius = 12;
    static constexpr int ghostTile = 28;
    static constexpr int ghostTileRadius = 8;
    static constexpr int ghostGlyph = 14;
    static TextStyle ghostTitle() { return {12, 600, 0.2, 1.3}; }
    static constexpr int skeletonHeight = 6;
    // Shares of a width, not pixels: of 200 px, the long line takes 140 and the short one 80.
    static constexpr qreal skeletonLong = 0.7;
    static constexpr qreal skeletonShort = 0.4;
    static constexpr qreal warmingFraction = 0.4;
    static constexpr int reportRadius = 14;
    // Black at 3 % opacity, moved down 4 px so that more of it shows below the card than above.
    static ShadowList reportShadow() { return {BoxShadow{AppTheme::blackAt(0.03), QPointF(0, 4), 12, 0}}; }
    static TextStyle reportDate() { return {11, 700, 1.0, 1.3}; }
    static TextStyle firstReport() { return {9, 700, 0.8, 1.2}; }
    static TextStyle subjectName() { return {15, 700, 0.0, 1.3}; }
    static constexpr int subjectTile = 22;
    static constexpr int subjectRadius = 6;
    static constexpr int subjectGlyph = 12;
    // Taken off each side of the 22 px tile, this leaves 14 px for an image, slightly more than
    // the 12 px glyph.
    static constexpr int subjectAssetInset = 4;
    static TextStyle observation() { return {13, 400, 0.0, 1.5}; }
    static constexpr int observationDot = 4;
    // Puts the centre of the 4 px dot at 7 + 2 = 9 px, close to the middle of the first text line
    // (13 × 1.5 = 19.5 px high, middle 9.75).
    static constexpr int observationDotTop = 7;
    static TextStyle reviewText() { return {13, 500, 0.0, 1.4}; }
    static TextStyle reviewLink() { return {12, 700, 0.2, 1.3}; }
    static constexpr int footerGlyph = 13;
    static TextStyle footer() { return {12, 500, 0.0, 1.4}; }
    static TextStyle footerLink() { return {12, 600, 0.0, 1.4}; }
};

} // namespace solmek
