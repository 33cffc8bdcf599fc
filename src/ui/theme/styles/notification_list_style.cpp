/*
 * Sets the inbox's type and accent without consulting the widget, so both modes get the same
 * values.
 */
#include "theme/styles/notification_list_style.h"

namespace solmek {

NotificationListStyle NotificationListStyle::forWidget(const QWidget *)
{
    NotificationListStyle s;
    // Read and unread titles differ only in weight.
    s.unreadTitle = AppTheme::labelLarge().withWeight(500);
    s.readTitle = AppTheme::labelLarge().withWeight(400);
    s.body = AppTheme::labelMedium();
    s.time = AppTheme::labelSmall();
    s.emptyTitle = AppTheme::headlineSmall();
    s.emptyLine = AppTheme::labelMedium();
    s.unreadAccent = QColor::fromRgba(0xFF8B7BB8);
    return s;
}

} // namespace solmek
