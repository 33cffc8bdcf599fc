#pragma once

// Readers shared by the chat records: an absent key (missing or null) takes the field's
// default, a present value of the wrong JSON type fails the whole read with JsonRecordError.

#include "models/json_record_error.h"
#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace solmek::chat_json {

inline bool isAbsent(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

[[noreturn]] void typeError(const char *record, const QString &key, const char *expected);

std::optional<QString> optText(const QJsonObject &json, const QString &key, const char *record);
inline QString text(const QJsonObject &json, const QString &key, const char *record, const QString &fallback = {})
{
    return optText(json, key, record).value_or(fallback);
}

// A wire enum under the key; an absent or unknown text is the fallback, another type fails.
template <typename E>
E wireOr(const QJsonObject &json, const QString &key, const char *record, E fallback)
{
    const std::optional<QString> wire = optText(json, key, record);
    return wire ? fromWireOr(*wire, fallback) : fallback;
}

// A list whose every element is an object; none when absent, anything else fails.
std::optional<QList<QJsonObject>> optObjectList(const QJsonObject &json, const QString &key, const char *record);
// The same list, each element read by T::fromJson.
template <typename T>
std::optional<QList<T>> optRecordList(const QJsonObject &json, const QString &key, const char *record)
{
    const std::optional<QList<QJsonObject>> objects = optObjectList(json, key, record);
    if (!objects)
        return std::nullopt;
    QList<T> out;
    out.reserve(objects->size());
    for (const QJsonObject &object : *objects)
        out.append(T::fromJson(object));
    return out;
}
// The element as an object; any other value fails.
QJsonObject objectElement(const QJsonValue &element, const QString &key, const char *record);

// A whole number; a fraction or any other type fails.
std::optional<qint64> optWhole(const QJsonObject &json, const QString &key, const char *record);
// The same, narrowed to int (clamped).
std::optional<int> optInt(const QJsonObject &json, const QString &key, const char *record);

// ISO-8601 as the server writes it ("Z", an offset, no zone, fractions of any length, a blank
// for "T", a bare date). A time with an offset is held in UTC. Nothing for other text.
std::optional<QDateTime> parseIsoDateTime(const QString &text);
// Absent: the current local time. Not text, or text that does not parse: fails.
QDateTime dateOrNow(const QJsonObject &json, const QString &key, const char *record);
// The held time in ISO-8601 with milliseconds: "Z" for UTC, no designator for local time.
QString isoText(const QDateTime &time);

// Any JSON number as a whole number, a fraction rounded half away from zero (clamped to the
// 64-bit range); nothing for other values.
std::optional<qint64> roundedNumber(const QJsonValue &value);
// Any JSON number truncated toward zero and clamped to int; nothing for other values.
std::optional<int> truncatedInt(const QJsonValue &value);

} // namespace solmek::chat_json
