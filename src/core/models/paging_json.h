#pragma once

// Readers shared by the paging records.

#include "models/json_record_error.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <optional>

namespace solmek::paging_json {

inline bool isWholeNumber(const QJsonValue &v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    return std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 2147483648.0;
}

// Absent or null: none. A present value that is no whole number fails the read.
inline std::optional<int> optWhole(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!isWholeNumber(v))
        throw JsonRecordError(QStringLiteral("pagination: \"") + key + QStringLiteral("\" must be a whole number"));
    return static_cast<int>(v.toDouble());
}

inline std::optional<bool> optBool(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isBool())
        throw JsonRecordError(QStringLiteral("pagination: \"") + key + QStringLiteral("\" must be a truth value"));
    return v.toBool();
}

} // namespace solmek::paging_json
