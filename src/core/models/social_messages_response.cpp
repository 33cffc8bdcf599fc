#include "models/social_messages_response.h"

#include <QJsonArray>
#include <QJsonObject>

namespace solmek {

SocialMessagesResponse SocialMessagesResponse::fromBody(const QJsonValue &body)
{
    SocialMessagesResponse out;
    QJsonValue list = body.toObject().value(QStringLiteral("data"));
    if (list.isObject())
        list = list.toObject().value(QStringLiteral("data"));
    for (const QJsonValue &entry : list.toArray()) {
        if (entry.isObject())
            out.data.append(SocialDMMessage::fromJson(entry.toObject()));
    }
    return out;
}

} // namespace solmek
