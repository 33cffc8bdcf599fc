#pragma once

#include "models/social_dm_message.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

namespace solmek {

// One page of a thread's messages as the inbox endpoints answer them, newest first.
struct SocialMessagesResponse {
    QList<SocialDMMessage> data;

    // "data" (a list of message objects, empty when absent); "paging"."cursors"."after" is
    // checked and not kept: one page is all the client asks for. A wrong type fails the read
    // with JsonRecordError.
    static SocialMessagesResponse fromJson(const QJsonObject &json);

    // A list endpoint's body: its non-null "data" when it has one, else the body itself. An
    // object is read as the page; anything else (a list under "data", an empty body) is an
    // empty page. A body that is itself a list or a text fails with JsonRecordError.
    static std::optional<QJsonObject> pageObjectOf(const QJsonValue &body);
    static SocialMessagesResponse fromBody(const QJsonValue &body);

    // Checks the shape of "paging" (an object whose "cursors"."after" is text); fails the read
    // of `record` otherwise.
    static void checkPaging(const QJsonObject &json, const char *record);
};

} // namespace solmek
