#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The rows of the conversation view: the user's bubble and its header, attachments, the
// context accordions, the direct-message reply card and the view's own indicators.
struct ConversationRowStyle {
    // User bubble.
    QColor bubbleFill;
    QColor bubbleBorder;
    TextStyle bubbleText;
    TextStyle userHeader;
    TextStyle rowError;

    // Attachment type colours.
    QColor attachmentImage;
    QColor attachmentVideo;
    QColor attachmentAudio;
    QColor attachmentPdf;
    QColor attachmentWord;
    QColor attachmentSheet;
    QColor attachmentSlides;
    QColor attachmentFile;
    QColor attachmentFill;
    QColor attachmentBorder;
    TextStyle attachmentName;
    TextStyle attachmentSize;
    TextStyle attachmentExtension;

    // Accordions.
    TextStyle accordionHeader;
    TextStyle emptySnapshot;
    TextStyle moduleTitle;
    TextStyle moduleCount;
    TextStyle bullet;
    TextStyle toggle;
    TextStyle kvLabel;
    TextStyle kvValue;

    // Direct-message reply card.
    QColor replyAccent;
    QColor replyRule;
    TextStyle replyLabel;
    TextStyle replyDraft;
    TextStyle replyPill;
    TextStyle resolvedTitle;
    TextStyle resolvedQuote;

    // View.
    TextStyle polling;
    TextStyle quietError;

    static ConversationRowStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
