/*
 * Reads a team member from JSON strictly and writes it back. fromJson takes each key through a
 * small helper, then sets the field, applies a default or throws. toJson borrows taskIsoText from
 * the task model, so times are written in the same form as a task's.
 */
#include "models/team_member.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"
#include "models/task.h"

namespace solmek {

namespace {

constexpr const char *kRecord = "TeamMember";

std::optional<QString> text(const QJsonObject &json, const char *key)
{
    return chat_json::optText(json, QLatin1String(key), kRecord);
}

// Folds null into Undefined, so callers have one test for "nothing sent" and only real values
// reach their type check.
QJsonValue present(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

std::optional<QDateTime> time(const QJsonObject &json, const char *key)
{
    const std::optional<QString> written = text(json, key);
    if (!written)
        return std::nullopt;
    // Keeps the offset as parsed, unlike the task reader. The change to UTC happens in toJson,
    // where 10:00 at "+02:00" is written with "08:00:00.000Z".
    const QDateTime parsed = QDateTime::fromString(*written, Qt::ISODateWithMs);
    if (!parsed.isValid())
        throw JsonRecordError(QStringLiteral("TeamMember: \"") + QLatin1String(key) +
                              QStringLiteral("\" is not an ISO-8601 time"));
    return parsed;
}

} // namespace

TeamMember TeamMember::fromJson(const QJsonObject &json)
{
    TeamMember m;
    m.id = text(json, "id").value_or(QString());
    m.userId = text(json, "userId").value_or(QString());
    m.name = text(json, "name").value_or(QString());
    m.email = text(json, "email").value_or(QString());
    m.phone = text(json, "phone");
    m.avatar = text(json, "avatar");
    m.introduction = text(json, "introduction");
    const QJsonValue links = present(json, "smLinks");
    // The field stays unset when nothing was sent, but an empty object sets it, so toJson can tell
    // the two apart.
    if (!links.isUndefined()) {
        if (!links.isObject())
            chat_json::typeError(kRecord, QStringLiteral("smLinks"), "an object");
        m.smLinks = links.toObject();
    }
    const QJsonValue languages = present(json, "languages");
    if (!languages.isUndefined()) {
        if (!languages.isArray())
            chat_json::typeError(kRecord, QStringLiteral("languages"), "a list");
        m.languages = languages.toArray();
    }
    m.onboardingStatus = text(json, "onboardingStatus").value_or(QStringLiteral("PENDING"));
    m.twitterId = text(json, "twitterId");
    m.role = text(json, "role").value_or(QStringLiteral("MEMBER"));
    const QJsonValue primary = present(json, "isPrimary");
    // No conversion is tried: 1 or "true" throws, and absence leaves the default of false.
    if (!primary.isUndefined()) {
        if (!primary.isBool())
            chat_json::typeError(kRecord, QStringLiteral("isPrimary"), "a boolean");
        m.isPrimary = primary.toBool();
    }
    m.joinedAt = time(json, "joinedAt");
    m.status = text(json, "status").value_or(QStringLiteral("ACTIVE"));
    // Taken once, so a member with neither time gets the same moment in both. It is local time, so
    // toJson writes it without "Z".
    const QDateTime now = QDateTime::currentDateTime();
    m.createdAt = time(json, "createdAt").value_or(now);
    m.updatedAt = time(json, "updatedAt").value_or(now);
    return m;
}

// The order of the insert calls is the key order the header promises, so a new key belongs at its
// field's place.
OrderedJson TeamMember::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("userId"), userId)
        .insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("email"), email)
        .insert(QStringLiteral("phone"), OrderedJson::orNull(phone))
        .insert(QStringLiteral("avatar"), OrderedJson::orNull(avatar))
        .insert(QStringLiteral("introduction"), OrderedJson::orNull(introduction))
        .insert(QStringLiteral("smLinks"), smLinks ? OrderedJson(*smLinks) : OrderedJson())
        .insert(QStringLiteral("languages"), languages ? OrderedJson(*languages) : OrderedJson())
        .insert(QStringLiteral("onboardingStatus"), onboardingStatus)
        .insert(QStringLiteral("twitterId"), OrderedJson::orNull(twitterId))
        .insert(QStringLiteral("role"), role)
        .insert(QStringLiteral("isPrimary"), isPrimary)
        .insert(QStringLiteral("joinedAt"), joinedAt ? OrderedJson(taskIsoText(*joinedAt)) : OrderedJson())
        .insert(QStringLiteral("status"), status)
        .insert(QStringLiteral("createdAt"), taskIsoText(createdAt))
        .insert(QStringLiteral("updatedAt"), taskIsoText(updatedAt));
    return json;
}

} // namespace solmek
