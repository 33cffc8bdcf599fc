/*
 * Supplies typed access to JSON keys for the session records and the one exception they fail with.
 * Each opt reader first settles absence with nullopt, then checks the type, and only then
 * converts. string and boolean lay a fallback over those readers, and orNull goes the opposite way
 * when writing.
 */
#pragma once

// Strict readers shared by the session records: an absent key (missing or null) takes the
// default, a present value of the wrong JSON type fails the whole read.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

// Deriving from std::runtime_error lets a general std::exception handler catch it too.
class SessionRecordError : public std::runtime_error {
public:
    explicit SessionRecordError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

namespace session_json {

inline bool isAbsent(const QJsonObject &json, const QString &key)
{
    // value gives undefined for a missing key and null for an explicit null; both count as absent.
    const QJsonValue v = json.value(key);
    return v.isUndefined() || v.isNull();
}

// Since this never returns, callers convert straight after their check. For "userId" and "a
// string" the message reads: type error: "userId" is not a string.
[[noreturn]] inline void typeError(const QString &key, const char *expected)
{
    throw SessionRecordError(QStringLiteral("type error: \"") + key + QStringLiteral("\" is not ") +
                             QString::fromLatin1(expected));
}

inline std::optional<QString> optString(const QJsonObject &json, const QString &key)
{
    if (isAbsent(json, key))
        return std::nullopt;
    const QJsonValue v = json.value(key);
    // The check must come first, because toString on a number would quietly give an empty string.
    if (!v.isString())
        typeError(key, "a string");
    return v.toString();
}

inline QString string(const QJsonObject &json, const QString &key, const QString &fallback = {})
{
    // The fallback covers absence only; a number under the key still throws.
    return optString(json, key).value_or(fallback);
}

inline std::optional<bool> optBool(const QJsonObject &json, const QString &key)
{
    if (isAbsent(json, key))
        return std::nullopt;
    const QJsonValue v = json.value(key);
    if (!v.isBool())
        typeError(key, "a boolean");
    return v.toBool();
}

inline bool boolean(const QJsonObject &json, const QString &key, bool fallback = false)
{
    return optBool(json, key).value_or(fallback);
}

inline std::optional<QJsonObject> optObject(const QJsonObject &json, const QString &key)
{
    if (isAbsent(json, key))
        return std::nullopt;
    const QJsonValue v = json.value(key);
    if (!v.isObject())
        typeError(key, "an object");
    return v.toObject();
}

// Every element must be an object.
inline std::optional<QList<QJsonObject>> optObjectList(const QJsonObject &json, const QString &key)
{
    // Absent gives nullopt but [] gives an empty list, a difference SessionContext relies on for
    // teamMemberships.
    if (isAbsent(json, key))
        return std::nullopt;
    const QJsonValue v = json.value(key);
    if (!v.isArray())
        typeError(key, "a list");
    QList<QJsonObject> out;
    for (const QJsonValue &element : v.toArray()) {
        // A null element fails as well, since the leniency toward null applies to the key and not
        // to the entries.
        if (!element.isObject())
            typeError(key, "a list of objects");
        out.append(element.toObject());
    }
    return out;
}

// Both branches are spelled as QJsonValue so that an unset optional becomes JSON null and the key
// stays in the object.
inline QJsonValue orNull(const std::optional<QString> &value) { return value ? QJsonValue(*value) : QJsonValue(); }
inline QJsonValue orNull(const std::optional<bool> &value) { return value ? QJsonValue(*value) : QJsonValue(); }

} // namespace session_json
} // namespace solmek
