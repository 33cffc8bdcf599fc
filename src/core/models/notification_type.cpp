/*
 * Maps a server type string to its member; lower-case spellings match too.
 */
#include "models/notification_type.h"

namespace solmek {

NotificationType notificationTypeFromString(const std::optional<QString> &text)
{
    if (!text)
        return NotificationType::ACCOUNT;
    return fromWireOr(text->toUpper(), NotificationType::ACCOUNT);
}

} // namespace solmek
