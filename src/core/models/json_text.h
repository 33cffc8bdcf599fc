#pragma once

#include "models/json_record_error.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <optional>

namespace solmek {

// The text form of a JSON scalar as catalogue and subject records read it: text as is, a
// number as its decimal text (integers without a fraction), a boolean as "true"/"false";
// nothing for null, absent, arrays and objects.
inline std::optional<QString> jsonScalarText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default: return std::nullopt;
    }
}

// Text, or none for any other value (lenient records: a wrong type reads as absent).
inline std::optional<QString> textOrNone(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Text, or none for an absent or null key; any other value fails the read of `record` with
// JsonRecordError.
inline std::optional<QString> optionalJsonText(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonRecordError(QLatin1String(record) + QStringLiteral(": \"") + key + QStringLiteral("\" is not text"));
    return value.toString();
}

} // namespace solmek
