/*
 * Turns the JSON body of a message list call into a page of messages, in two steps. fromBody first
 * lets pageObjectOf find the object that holds the page, then hands it to fromJson, which reads
 * the messages and has checkPaging test the paging cursor. A body without such an object ends as
 * an empty page, while a wrongly typed value inside the page fails the read.
 */
#include "models/social_messages_response.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"

namespace solmek {

namespace {

std::optional<QJsonObject> optObject(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (chat_json::isAbsent(value))
        return std::nullopt;
    if (!value.isObject())
        chat_json::typeError(record, key, "an object");
    return value.toObject();
}

} // namespace

void SocialMessagesResponse::checkPaging(const QJsonObject &json, const char *record)
{
    const std::optional<QJsonObject> paging = optObject(json, QStringLiteral("paging"), record);
    if (!paging)
        return;
    if (const std::optional<QJsonObject> cursors = optObject(*paging, QStringLiteral("cursors"), record))
        chat_json::optText(*cursors, QStringLiteral("after"), record);
}

SocialMessagesResponse SocialMessagesResponse::fromJson(const QJsonObject &json)
{
    static const char *record = "SocialMessagesResponse";
    SocialMessagesResponse out;
    out.data = chat_json::optRecordList<SocialDMMessage>(json, QStringLiteral("data"), record)
                   .value_or(QList<SocialDMMessage>());
    checkPaging(json, record);
    return out;
}

std::optional<QJsonObject> SocialMessagesResponse::pageObjectOf(const QJsonValue &body)
{
    // Tested before isObject, since a list or a text would otherwise pass as an empty page.
    if (body.isArray() || body.isString())
        throw JsonRecordError(QStringLiteral("A list answer must be an object, not a list or a text"));
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject object = body.toObject();
    const QJsonValue data = object.value(QStringLiteral("data"));
    // {"data": {"data": [...]}} is read from its inner object, while {"data": null} falls back to
    // the body itself.
    const QJsonValue page = chat_json::isAbsent(data) ? QJsonValue(object) : data;
    if (!page.isObject())
        return std::nullopt;
    return page.toObject();
}

SocialMessagesResponse SocialMessagesResponse::fromBody(const QJsonValue &body)
{
    const std::optional<QJsonObject> page = pageObjectOf(body);
    return page ? fromJson(*page) : SocialMessagesResponse{};
}

} // namespace solmek
