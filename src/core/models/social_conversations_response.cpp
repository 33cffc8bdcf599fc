#include "models/social_conversations_response.h"

#include "models/chat_record_json.h"
#include "models/social_messages_response.h"

namespace solmek {

SocialConversationsResponse SocialConversationsResponse::fromJson(const QJsonObject &json, const QString &pageId,
                                                                  const QString &platform,
                                                                  const std::optional<QString> &sourceIgAccountId)
{
    static const char *record = "SocialConversationsResponse";
    SocialConversationsResponse out;
    if (const auto objects = chat_json::optObjectList(json, QStringLiteral("data"), record)) {
        out.data.reserve(objects->size());
        for (const QJsonObject &object : *objects)
            out.data.append(SocialConversation::fromJson(object, pageId, platform, sourceIgAccountId));
    }
    SocialMessagesResponse::checkPaging(json, record);
    return out;
}

SocialConversationsResponse SocialConversationsResponse::fromBody(const QJsonValue &body, const QString &pageId,
                                                                  const QString &platform,
                                                                  const std::optional<QString> &sourceIgAccountId)
{
    const std::optional<QJsonObject> page = SocialMessagesResponse::pageObjectOf(body);
    return page ? fromJson(*page, pageId, platform, sourceIgAccountId) : SocialConversationsResponse{};
}

} // namespace solmek
