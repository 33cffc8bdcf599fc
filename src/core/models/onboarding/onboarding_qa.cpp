#include "models/onboarding/onboarding_qa.h"

#include <QJsonArray>

namespace solmek {

namespace {
std::optional<QString> optText(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    return std::nullopt;
}
} // namespace

QANextResponse QANextResponse::fromJson(const QJsonObject &json)
{
    QANextResponse r;
    r.raw = json;
    r.isDone = json.value(QLatin1String("done")).toBool(false);
    r.question = optText(json, "question");
    if (const std::optional<QString> type = optText(json, "answerType"))
        r.answerType = *type;
    for (const QJsonValue &option : json.value(QLatin1String("options")).toArray()) {
        if (option.isString())
            r.options.append(option.toString());
        else if (option.isDouble())
            r.options.append(QString::number(option.toDouble()));
    }
    const QJsonValue free = json.value(QLatin1String("allowFreeText"));
    r.allowFreeText = free.isBool() ? free.toBool() : true;
    r.rationale = optText(json, "rationale");
    r.summary = optText(json, "summary");
    r.extractedData = json.value(QLatin1String("extractedData")).toObject();
    return r;
}

} // namespace solmek
