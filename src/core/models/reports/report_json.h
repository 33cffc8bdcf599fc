#pragma once

// How the report records read their JSON values: a shared set so the list and detail records
// agree on what a wrong type means.

#include "models/json_record_error.h"
#include "models/json_text.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek::report_json {

// Any scalar as its text (12 reads "12"); absent, null, lists and maps read as `fallback`.
inline QString anyText(const QJsonObject &json, const char *key, const QString &fallback = QString())
{
    return jsonScalarText(json.value(QLatin1String(key))).value_or(fallback);
}

// Text or null only; another type fails the whole read.
inline std::optional<QString> strictText(const QJsonObject &json, const char *key, const char *record)
{
    return optionalJsonText(json, QString::fromLatin1(key), record);
}

// Object elements read as T, in order; other elements are skipped, a non-list is empty.
template <typename T>
QList<T> listOf(const QJsonObject &json, const char *key)
{
    QList<T> out;
    for (const QJsonValue &v : json.value(QLatin1String(key)).toArray()) {
        if (v.isObject())
            out.append(T::fromJson(v.toObject()));
    }
    return out;
}

// The text elements, in order; others dropped.
inline QStringList textList(const QJsonObject &json, const char *key)
{
    QStringList out;
    for (const QJsonValue &v : json.value(QLatin1String(key)).toArray()) {
        if (v.isString())
            out.append(v.toString());
    }
    return out;
}

// Read as T only when the value is a map.
template <typename T>
std::optional<T> section(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (!v.isObject())
        return std::nullopt;
    return T::fromJson(v.toObject());
}

// An integer; a real truncated; a decimal text parsed; anything else none.
std::optional<qint64> asInt(const QJsonValue &value);
// A real; an integer widened; a decimal text parsed; anything else none.
std::optional<double> asDouble(const QJsonValue &value);
// A number truncated toward zero; anything else (a numeric text too) is 0.
qint64 count(const QJsonValue &value);
// A non-empty ISO-8601 text, keeping the zone it carries; anything else none.
std::optional<QDateTime> parseDate(const QJsonValue &value);

} // namespace solmek::report_json
