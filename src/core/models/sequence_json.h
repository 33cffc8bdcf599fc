#pragma once

// Readers shared by the follow-up plan records: absent or null keys take the default, a value of
// the wrong JSON type fails the read.

#include "models/chat_record_json.h"
#include "models/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace solmek::sequence_json {

// Any JSON value as text: scalars as they read, lists and maps as compact JSON; "" when absent.
inline QString idText(const QJsonValue &value)
{
    if (chat_json::isAbsent(value))
        return {};
    if (const std::optional<QString> scalar = jsonScalarText(value))
        return *scalar;
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// A number truncated toward zero; none when absent; another type fails.
inline std::optional<int> optTruncated(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (chat_json::isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        chat_json::typeError(record, key, "a number");
    return chat_json::truncatedInt(value);
}

} // namespace solmek::sequence_json
