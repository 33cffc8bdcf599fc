/*
 * Reads and writes the user record, strict about id and email and lenient about the rest. An
 * optional value that cannot be read becomes an empty optional, and writing turns that into null,
 * so a malformed value does not survive a round trip.
 */
#include "models/user.h"

#include "models/json_record_error.h"

namespace solmek {

namespace {

// A missing key yields an undefined value, which fails the string test just as null or a number
// does. An empty string passes.
QString requiredText(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    if (!v.isString())
        throw JsonRecordError(QStringLiteral("User: \"") + key + QStringLiteral("\" must be a string"));
    return v.toString();
}

std::optional<QString> optText(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<bool> optBool(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
}

// The parsed time keeps its own zone here; only orNull() converts to UTC.
// "2026-03-07T09:30:00+05:30" is therefore written as "2026-03-07T04:00:00.000Z".
std::optional<QDateTime> optTime(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    if (!v.isString())
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

// A default QJsonValue is null, not undefined. That matters because QJsonObject::insert() removes
// a key given an undefined value, whereas null keeps the key in the output.
QJsonValue orNull(const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(); }
// A stored false is written as false; only an empty optional becomes null.
QJsonValue orNull(const std::optional<bool> &v) { return v ? QJsonValue(*v) : QJsonValue(); }
QJsonValue orNull(const std::optional<QDateTime> &v)
{
    return v ? QJsonValue(v->toUTC().toString(Qt::ISODateWithMs)) : QJsonValue();
}

} // namespace

User User::fromJson(const QJsonObject &json)
{
    User u;
    // The two required reads come first, so a bad id or email throws before any optional field is
    // looked at.
    u.id = requiredText(json, QStringLiteral("id"));
    u.email = requiredText(json, QStringLiteral("email"));
    u.name = optText(json, QStringLiteral("name"));
    u.phone = optText(json, QStringLiteral("phone"));
    u.avatar = optText(json, QStringLiteral("avatar"));
    u.role = optText(json, QStringLiteral("role"));
    u.status = optText(json, QStringLiteral("status"));
    u.emailVerified = optBool(json, QStringLiteral("emailVerified"));
    u.phoneVerified = optBool(json, QStringLiteral("phoneVerified"));
    u.onboardingStatus = optText(json, QStringLiteral("onboardingStatus"));
    u.createdAt = optTime(json, QStringLiteral("createdAt"));
    u.updatedAt = optTime(json, QStringLiteral("updatedAt"));
    return u;
}

QJsonObject User::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("email"), email);
    json.insert(QStringLiteral("name"), orNull(name));
    json.insert(QStringLiteral("phone"), orNull(phone));
    json.insert(QStringLiteral("avatar"), orNull(avatar));
    json.insert(QStringLiteral("role"), orNull(role));
    json.insert(QStringLiteral("status"), orNull(status));
    json.insert(QStringLiteral("emailVerified"), orNull(emailVerified));
    json.insert(QStringLiteral("phoneVerified"), orNull(phoneVerified));
    json.insert(QStringLiteral("onboardingStatus"), orNull(onboardingStatus));
    json.insert(QStringLiteral("createdAt"), orNull(createdAt));
    json.insert(QStringLiteral("updatedAt"), orNull(updatedAt));
    return json;
}

} // namespace solmek
