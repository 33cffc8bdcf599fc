#pragma once

#include "models/social_dm_message.h"

#include <QJsonValue>
#include <QList>

namespace solmek {

// The messages of one direct-message thread as the inbox endpoints answer them, newest first.
struct SocialMessagesResponse {
    QList<SocialDMMessage> data;

    // The object entries of the body's "data" list (or of "data"."data" inside the success
    // envelope); empty when the body is no map.
    static SocialMessagesResponse fromBody(const QJsonValue &body);
};

} // namespace solmek
