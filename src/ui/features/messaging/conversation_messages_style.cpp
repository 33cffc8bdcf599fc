#include "features/messaging/conversation_messages_style.h"

namespace solmek {

ConversationMessagesStyle ConversationMessagesStyle::forWidget(const QWidget *widget)
{
    ConversationMessagesStyle s;
    s.title = AppTheme::labelLarge().withWeight(600);
    s.channel = AppTheme::labelSmall().withWeight(400);
    s.avatarLetter = AppTheme::labelLarge().withWeight(600);
    s.bubbleLetter = AppTheme::labelSmall().withWeight(600);
    s.body = AppTheme::labelMedium().withSize(15);
    s.time = AppTheme::labelSmall().withSize(11).withWeight(400);
    s.empty = AppTheme::bodyMedium();
    s.border = AppTheme::bdrLight(widget);
    s.headerFill = AppTheme::bg(widget);
    QColor tint = AppTheme::accent();
    tint.setAlphaF(float(avatarTintAlpha));
    s.avatarFill = tint;
    s.avatarText = AppTheme::accent();
    s.incomingFill = AppTheme::bgCard(widget);
    s.incomingText = AppTheme::txtPrimary(widget);
    s.incomingTime = AppTheme::txtSecondary(widget);
    // The thread's own replies: the brand's accent with white text, in both modes.
    s.outgoingFill = QColor::fromRgba(0xFFD97548);
    s.outgoingText = QColor::fromRgba(0xFFFFFFFF);
    QColor time = s.outgoingText;
    time.setAlphaF(float(outgoingTimeAlpha));
    s.outgoingTime = time;
    s.bubbleAvatarFill = AppTheme::bgCard(widget);
    s.bubbleAvatarText = AppTheme::txtSecondary(widget);
    return s;
}

} // namespace solmek
