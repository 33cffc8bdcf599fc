/*
 * Builds the colours and text styles of the conversation rows from the theme and returns them by
 * value. Colours that depend on the surroundings are looked up for the given widget, while the
 * text styles, the accent and the attachment type colours do not receive it. Nothing is stored
 * between calls, so a caller that wants current theme values has to ask again.
 */
#include "features/chat/conversation_row_style.h"

namespace solmek {

ConversationRowStyle ConversationRowStyle::forWidget(const QWidget *widget)
{
    ConversationRowStyle s;
    s.bubbleFill = AppTheme::chatBubbleUser(widget);
    s.bubbleBorder = withAlpha(AppTheme::warmBorderSubtleClr(widget), 0.5);
    s.bubbleText = AppTheme::bodyMedium().withWeight(400).withLetterSpacing(0.2).withLineHeight(1.5);
    s.userHeader = AppTheme::labelSmall().withWeight(500).withLetterSpacing(0);
    s.rowError = AppTheme::labelMedium();

    // Fixed, opaque colours that do not follow the theme; the leading FF of each is the alpha,
    // which fromRgba keeps. Image and Word have the same value, and so do audio and slides, but
    // each is set on its own, so a change to one must be repeated for its twin.
    s.attachmentImage = QColor::fromRgba(0xFF5B8FB9);
    s.attachmentVideo = QColor::fromRgba(0xFF8B6CAE);
    s.attachmentAudio = QColor::fromRgba(0xFFBF7B3F);
    s.attachmentPdf = QColor::fromRgba(0xFFC05746);
    s.attachmentWord = QColor::fromRgba(0xFF5B8FB9);
    s.attachmentSheet = QColor::fromRgba(0xFF5B9A6B);
    s.attachmentSlides = QColor::fromRgba(0xFFBF7B3F);
    s.attachmentFile = AppTheme::warmTextMutedClr(widget);
    s.attachmentFill = AppTheme::warmSurfaceClr(widget);
    s.attachmentBorder = AppTheme::warmBorderSubtleClr(widget);
    s.attachmentName = AppTheme::labelSmall().withSize(13).withWeight(500).withLetterSpacing(0);
    s.attachmentSize = AppTheme::labelSmall().withSize(11).withWeight(400).withLetterSpacing(0);
    s.attachmentExtension = AppTheme::labelSmall().withSize(10).withWeight(600).withLetterSpacing(0);

    s.accordionHeader = AppTheme::labelSmall().withSize(13).withWeight(500).withLetterSpacing(0);
    // Copied from the header style, so it must come after that line; it keeps size 13 and changes
    // just the weight, from 500 to 400.
    s.emptySnapshot = s.accordionHeader.withWeight(400);
    s.moduleTitle = AppTheme::labelSmall().withSize(13).withWeight(700).withLetterSpacing(0);
    s.moduleCount = AppTheme::labelSmall().withWeight(400).withLetterSpacing(0);
    s.bullet = AppTheme::labelSmall().withSize(13).withWeight(400).withLetterSpacing(0).withLineHeight(1.35);
    s.toggle = AppTheme::labelSmall().withWeight(500).withLetterSpacing(0);
    // These two are copies taken here, so adjust the toggle and bullet styles above this point or
    // the key and value rows will differ from them.
    s.kvLabel = s.toggle;
    s.kvValue = s.bullet;

    s.replyAccent = AppTheme::accent();
    s.replyRule = withAlpha(AppTheme::accent(), 0.35);
    s.replyLabel = AppTheme::sectionCaption();
    s.replyDraft = AppTheme::labelMedium();
    s.replyPill = AppTheme::labelMedium().withWeight(500).withLetterSpacing(0);
    s.resolvedTitle = AppTheme::labelSmall().withWeight(500).withLetterSpacing(0);
    s.resolvedQuote = AppTheme::labelSmall().withWeight(400).withLetterSpacing(0);

    s.polling = AppTheme::labelSmall();
    s.quietError = AppTheme::labelSmall();
    return s;
}

} // namespace solmek
