/*
 * Fills one plain struct with the colours, text styles and shadows of the chat's message cards.
 * forWidget() works it out from the theme on each call and caches nothing, so a card that calls it
 * while painting follows a theme change, whereas a style read once in a constructor does not. Some
 * fields are copies of others assigned earlier, so the order of the assignments matters.
 */
#include "features/chat/chat_card_style.h"

namespace solmek {

ChatCardStyle ChatCardStyle::forWidget(const QWidget *widget)
{
    ChatCardStyle s;
    s.copiedCheck = AppTheme::schemePrimary();
    s.artifactActiveBorder = AppTheme::accent();
    s.artifactBorder = AppTheme::bdrHairline(widget);
    // A faint wash of the same colour as the label drawn on it, so chip and text shift together
    // with the theme.
    s.artifactChipFill = withAlpha(AppTheme::txtSecondary(widget), 0.08);
    s.artifactChipText = AppTheme::txtSecondary(widget);
    s.artifactPillFill = AppTheme::subtleOverlay(0.05, widget);
    s.artifactChip = AppTheme::labelSmall().withSize(9).withWeight(600).withLetterSpacing(0.5).withLineHeight(1.0);
    s.artifactTitle = AppTheme::labelMedium().withWeight(600);
    s.artifactFileName = AppTheme::labelSmall().withSize(11).withWeight(400).withLetterSpacing(0);
    // A copy taken here, so it must follow the file name's style; a later change to that field
    // would not reach the note.
    s.artifactNote = s.artifactFileName;
    s.artifactShadow = {BoxShadow{AppTheme::blackAt(0.05), QPointF(0, 1), 6, 0}};
    // On hover the shadow is darker (0.09 against 0.05), lies lower (3 against 1) and is softer
    // (14 against 6).
    s.artifactShadowHovered = {BoxShadow{AppTheme::blackAt(0.09), QPointF(0, 3), 14, 0}};
    s.resolvedPositive = AppTheme::toneSuccess();
    s.resolvedNegative = AppTheme::toneCritical();
    s.resolvedPending = AppTheme::accent();
    s.resolvedLink = AppTheme::schemeSecondary();
    s.resolvedMark = AppTheme::labelMedium().withWeight(400).withLetterSpacing(0).withLineHeight(1.0);
    s.resolvedTitle = AppTheme::labelSmall().withWeight(500).withLetterSpacing(0);
    s.resolvedLine = AppTheme::labelSmall().withWeight(400).withLetterSpacing(0);
    // The time derives from the line, and the tag and link text derive from the time. A change to
    // resolvedLine therefore carries into all three, apart from the size and weight set on the
    // way.
    s.resolvedTime = s.resolvedLine.withSize(11);
    s.resolvedTag = s.resolvedTime;
    s.resolvedLinkText = s.resolvedTime.withWeight(500);

    const bool dark = AppTheme::isDark(widget);
    s.contentSourceName = AppTheme::accentHeader();
    s.contentQuoteBar = withAlpha(AppTheme::accent(), 0.5);
    // Each score band is a text and fill pair that swaps with the theme: light text on a deep fill
    // when dark, deep text on a pale fill when light. Change both halves together to keep the
    // contrast.
    s.scoreHighText = QColor::fromRgba(dark ? 0xFFFCA5A5 : 0xFFB91C1C);
    s.scoreHighFill = QColor::fromRgba(dark ? 0xFF450A0A : 0xFFFEE2E2);
    s.scoreMediumText = QColor::fromRgba(dark ? 0xFFFCD34D : 0xFFB45309);
    s.scoreMediumFill = QColor::fromRgba(dark ? 0xFF451A03 : 0xFFFEF3C7);
    s.scoreLowText = QColor::fromRgba(dark ? 0xFF6EE7B7 : 0xFF047857);
    s.scoreLowFill = QColor::fromRgba(dark ? 0xFF052E16 : 0xFFD1FAE5);
    s.contentShadow = {BoxShadow{AppTheme::blackAt(0.04), QPointF(0, 1), 3, 0},
                       BoxShadow{AppTheme::blackAt(0.03), QPointF(0, 2), 6, 0}};
    // One weight shared by the emphasised content labels, 500 in the dark theme and 600 in the
    // light one.
    const int emphasis = dark ? 500 : 600;
    s.contentSource = AppTheme::labelSmall().withSize(13).withWeight(emphasis).withLetterSpacing(0);
    s.contentMeta = AppTheme::labelSmall().withWeight(400).withLetterSpacing(0);
    s.contentScore = AppTheme::labelSmall().withSize(11).withWeight(700).withLetterSpacing(0).withLineHeight(1.2);
    s.contentTitle = AppTheme::labelLarge().withSize(15).withWeight(emphasis).withLetterSpacing(0).withLineHeight(1.35);
    s.contentBody = AppTheme::labelMedium().withSize(14).withLetterSpacing(0).withLineHeight(1.5);
    s.contentQuote = s.contentBody;
    s.contentHandle = AppTheme::labelSmall().withSize(11).withWeight(500).withLetterSpacing(0);
    s.contentRule = AppTheme::labelSmall().withSize(13).withWeight(emphasis).withLetterSpacing(0);
    s.contentRuleReason = AppTheme::labelSmall().withWeight(400).withLetterSpacing(0);
    s.contentReasonLabel = AppTheme::labelSmall().withSize(13).withWeight(emphasis).withLetterSpacing(0);
    return s;
}

} // namespace solmek
