#include "models/onboarding/step_flow_json.h"

namespace solmek::step_flow_json {

using chat_json::isAbsent;
using chat_json::typeError;

QJsonObject unwrapData(const QJsonObject &json, const char *record)
{
    const QJsonValue data = json.value(QLatin1String("data"));
    if (isAbsent(data))
        return json;
    if (!data.isObject())
        typeError(record, QStringLiteral("data"), "an object");
    return data.toObject();
}

std::optional<bool> optBool(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isBool())
        typeError(record, key, "a truth value");
    return value.toBool();
}

std::optional<QJsonObject> optObject(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isObject())
        typeError(record, key, "an object");
    return value.toObject();
}

std::optional<std::chrono::milliseconds> optMillis(const QJsonObject &json, const QString &key, const char *record)
{
    const std::optional<qint64> whole = chat_json::optWhole(json, key, record);
    if (!whole)
        return std::nullopt;
    return std::chrono::milliseconds(*whole);
}

std::optional<QDateTime> optDate(const QJsonObject &json, const QString &key, const char *record)
{
    const std::optional<QString> text = optText(json, key, record);
    return text ? chat_json::parseIsoDateTime(*text) : std::nullopt;
}

OrderedJson dateJson(const std::optional<QDateTime> &time)
{
    return time ? OrderedJson(chat_json::isoText(*time)) : OrderedJson();
}

OrderedJson millisJson(const std::optional<std::chrono::milliseconds> &duration)
{
    return duration ? OrderedJson(qint64(duration->count())) : OrderedJson();
}

} // namespace solmek::step_flow_json
