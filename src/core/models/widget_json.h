#pragma once

// Strict readers of the home-card records, beside the chat ones (chat_record_json.h): a present
// value of another JSON kind than the field's fails the read with JsonRecordError.

#include "models/json_record_error.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek::widget_json {

// An object, none when absent or null; another kind fails.
std::optional<QJsonObject> optObject(const QJsonObject &json, const QString &key, const char *record);
// A list, none when absent or null; another kind fails.
std::optional<QJsonArray> optArray(const QJsonObject &json, const QString &key, const char *record);
// A number cut toward zero and clamped to int, none when absent or null; another kind fails.
std::optional<int> optTruncated(const QJsonObject &json, const QString &key, const char *record);
// A boolean, none when absent or null; another kind fails.
std::optional<bool> optBool(const QJsonObject &json, const QString &key, const char *record);
// Every entry of the list as a real number; empty when the key holds no list; an entry that
// is not a number fails.
QList<double> numberList(const QJsonObject &json, const QString &key, const char *record);
// Every entry as text; none when the key holds no list; an entry that is not text fails.
std::optional<QStringList> optStringList(const QJsonObject &json, const QString &key, const char *record);
// The text form of any value: text as is, a number in its shortest decimal form (12, 2.5),
// true/false, the compact JSON of a list or an object; empty for null and absent.
QString valueText(const QJsonValue &value);

// The object entries of the list under the key, each read by T::fromJson (whose failure is
// the caller's); other entries are skipped; empty when the key holds no list.
template <typename T>
QList<T> objectEntries(const QJsonObject &json, const QString &key)
{
    QList<T> out;
    const QJsonValue value = json.value(key);
    if (!value.isArray())
        return out;
    for (const QJsonValue &entry : value.toArray()) {
        if (entry.isObject())
            out.append(T::fromJson(entry.toObject()));
    }
    return out;
}

} // namespace solmek::widget_json
