#pragma once

#include "models/json_record_error.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// How the ads records read their answers. A present key of another type than the record's
// makes the whole answer unreadable (JsonRecordError); absent keys and null never fail. The
// numbers are coerced instead and never fail.
namespace solmek::ads_json {

// Null 0; a whole number kept; a real truncated toward zero; anything else as text parsed as a
// decimal integer, 0 when that fails ("12" 12, "12.5" 0).
qint64 toInt(const QJsonValue &value);
// Null 0; a number kept; anything else as text parsed as a real, 0 when that fails.
double toDouble(const QJsonValue &value);
// None when absent or null, else toInt.
std::optional<qint64> optionalInt(const QJsonObject &json, const QString &key);

// Text; `fallback` when absent or null.
QString text(const QJsonObject &json, const QString &key, const char *record, const QString &fallback = QString());
std::optional<QString> optionalText(const QJsonObject &json, const QString &key, const char *record);
std::optional<bool> optionalBool(const QJsonObject &json, const QString &key, const char *record);
// An object, or none when absent or null.
std::optional<QJsonObject> optionalObject(const QJsonObject &json, const QString &key, const char *record);
// A list, empty when absent or null.
QJsonArray list(const QJsonObject &json, const QString &key, const char *record);
// Each element of a list that must hold objects only.
QJsonObject objectElement(const QJsonValue &element, const char *record);
// The keys a record carries without reading them, checked for their type all the same.
void checkTexts(const QJsonObject &json, std::initializer_list<const char *> keys, const char *record);

// Read only when an object: any other value is none.
inline std::optional<QJsonObject> objectIfAny(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return value.isObject() ? std::optional<QJsonObject>(value.toObject()) : std::nullopt;
}

[[noreturn]] void fail(const char *record, const QString &key, const char *expected);

} // namespace solmek::ads_json
