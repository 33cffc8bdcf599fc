/*
 * Derives a conversation row's three text styles from the theme; the widget argument is ignored,
 * so it does not influence the result.
 */
#include "features/chat/chat_list_item_style.h"

namespace solmek {

ChatListItemStyle ChatListItemStyle::forWidget(const QWidget *)
{
    ChatListItemStyle s;
    s.title = AppTheme::labelLarge().withWeight(600).withLetterSpacing(-0.1).withLineHeight(1.3);
    s.time = AppTheme::labelSmall().withSize(11).withWeight(400);
    s.preview = AppTheme::bodySmall().withLetterSpacing(0.1).withLineHeight(1.45);
    return s;
}

} // namespace solmek
