#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the direct-message thread page: its header and the message bubbles.
struct ConversationMessagesStyle {
    static constexpr int headerHeight = 56;
    static constexpr int headerAvatar = 36;
    static constexpr qreal avatarTintAlpha = 0.10;
    static constexpr int bubbleAvatar = 28;
    static constexpr int bubbleMaxWidth = 320;
    static constexpr qreal bubbleRadius = 16;
    static constexpr qreal bubbleTailRadius = 4;
    static constexpr int bubblePaddingX = 14;
    static constexpr int bubblePaddingY = 10;
    static constexpr int rowGapY = 4;
    static constexpr int expandedContentWidth = 920;
    static constexpr int listBottomSpace = 144;
    static constexpr int scrollMs = 300;
    static constexpr qreal outgoingTimeAlpha = 0.70;

    TextStyle title;
    TextStyle channel;
    TextStyle avatarLetter;
    TextStyle bubbleLetter;
    TextStyle body;
    TextStyle time;
    TextStyle empty;
    QColor border;
    QColor headerFill;
    QColor avatarFill;
    QColor avatarText;
    QColor incomingFill;
    QColor incomingText;
    QColor incomingTime;
    QColor outgoingFill;
    QColor outgoingText;
    QColor outgoingTime;
    QColor bubbleAvatarFill;
    QColor bubbleAvatarText;

    static ConversationMessagesStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
