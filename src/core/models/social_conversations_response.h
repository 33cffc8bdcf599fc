#pragma once

#include "models/social_conversation.h"

#include <QJsonObject>
#include <QList>

#include <optional>

namespace solmek {

// One page of an account's threads, each carrying the account the request was made for.
struct SocialConversationsResponse {
    QList<SocialConversation> data;

    // "data" (a list of conversation objects, empty when absent); the paging cursor is checked
    // and not kept. A wrong type fails the read with JsonRecordError.
    static SocialConversationsResponse fromJson(const QJsonObject &json, const QString &pageId, const QString &platform,
                                                const std::optional<QString> &sourceIgAccountId);
    // A list endpoint's body, read as SocialMessagesResponse::pageObjectOf says.
    static SocialConversationsResponse fromBody(const QJsonValue &body, const QString &pageId, const QString &platform,
                                                const std::optional<QString> &sourceIgAccountId);
};

} // namespace solmek
