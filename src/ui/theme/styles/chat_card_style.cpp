/*
 * Fills one value with the colours, text styles and shadows of chat cards. The hairline border,
 * secondary text and subtle fill are resolved for the given widget; the other entries do not
 * depend on it. Several text styles are copied from earlier ones, so the order of assignments
 * matters.
 */
#include "theme/styles/chat_card_style.h"

namespace solmek {

ChatCardStyle ChatCardStyle::forWidget(const QWidget *widget)
{
    ChatCardStyle s;
    s.copiedCheck = AppTheme::schemePrimary();
    s.artifactActiveBorder = AppTheme::accent();
    s.artifactBorder = AppTheme::bdrHairline(widget);
    s.artifactChipFill = withAlpha(AppTheme::txtSecondary(widget), 0.08);
    s.artifactChipText = AppTheme::txtSecondary(widget);
    s.artifactPillFill = AppTheme::subtleOverlay(0.05, widget);
    s.artifactChip = AppTheme::labelSmall().withSize(9).withWeight(600).withLetterSpacing(0.5).withLineHeight(1.0);
    s.artifactTitle = AppTheme::labelMedium().withWeight(600);
    s.artifactFileName = AppTheme::labelSmall().withSize(11).withWeight(400).withLetterSpacing(0);
    s.artifactNote = s.artifactFileName;
    s.artifactShadow = {BoxShadow{AppTheme::blackAt(0.05), QPointF(0, 1), 6, 0}};
    // Hovering moves the shadow from 1 to 3 units down and makes it stronger.
    s.artifactShadowHovered = {BoxShadow{AppTheme::blackAt(0.09), QPointF(0, 3), 14, 0}};
    s.resolvedPositive = AppTheme::toneSuccess();
    s.resolvedNegative = AppTheme::toneCritical();
    s.resolvedPending = AppTheme::accent();
    s.resolvedLink = AppTheme::schemeSecondary();
    s.resolvedMark = AppTheme::labelMedium().withWeight(400).withLetterSpacing(0).withLineHeight(1.0);
    s.resolvedTitle = AppTheme::labelSmall().withWeight(500).withLetterSpacing(0);
    s.resolvedLine = AppTheme::labelSmall().withWeight(400).withLetterSpacing(0);
    // The tag and the link text build on this style, so a new size here changes all three.
    s.resolvedTime = s.resolvedLine.withSize(11);
    s.resolvedTag = s.resolvedTime;
    s.resolvedLinkText = s.resolvedTime.withWeight(500);
    return s;
}

} // namespace solmek
