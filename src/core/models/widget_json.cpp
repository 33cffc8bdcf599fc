/*
 * Reads single fields of the home-card records and turns JSON values into text. The first four
 * readers return none for a missing or null key and fail through typeError on a wrong kind. The
 * two list readers instead treat anything but a list as missing and are strict about its entries.
 * The caller's record name is handed to typeError with the key, to tell which record failed.
 */
#include "models/widget_json.h"

#include "models/chat_record_json.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <limits>

namespace solmek::widget_json {

using chat_json::isAbsent;
using chat_json::typeError;

std::optional<QJsonObject> optObject(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    // QJsonValue::toObject turns a wrong kind into an empty object, so the kind must be tested
    // first.
    if (!value.isObject())
        typeError(record, key, "an object");
    return value.toObject();
}

std::optional<QJsonArray> optArray(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isArray())
        typeError(record, key, "a list");
    return value.toArray();
}

std::optional<int> optTruncated(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        typeError(record, key, "a number");
    const std::optional<int> out = chat_json::truncatedInt(value);
    // A number that truncatedInt cannot convert fails as well, so none keeps meaning absent or
    // null.
    if (!out)
        typeError(record, key, "a number");
    return out;
}

std::optional<bool> optBool(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isBool())
        typeError(record, key, "a boolean");
    return value.toBool();
}

QList<double> numberList(const QJsonObject &json, const QString &key, const char *record)
{
    QList<double> out;
    const QJsonValue value = json.value(key);
    if (!value.isArray())
        return out;
    const QJsonArray array = value.toArray();
    out.reserve(array.size());
    for (const QJsonValue &entry : array) {
        // One bad entry fails the whole list: [1, 2.5] is read, [1, null] is not.
        if (!entry.isDouble())
            typeError(record, key, "a list of numbers");
        out.append(entry.toDouble());
    }
    return out;
}

std::optional<QStringList> optStringList(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    // None differs from an empty list: [] gives an empty list, a missing key or a plain text gives
    // none.
    if (!value.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isString())
            typeError(record, key, "a list of texts");
        out.append(entry.toString());
    }
    return out;
}

QString valueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    // The shortest digits that still read back as the same double, so 0.1 stays 0.1.
    case QJsonValue::Double: return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // QJsonDocument takes a list or an object as its root, so the simple kinds are handled apart
    // from it.
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default: return QString();
    }
}

} // namespace solmek::widget_json
