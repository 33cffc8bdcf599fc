#include "models/onboarding/pampering_hook.h"

namespace solmek {

PamperingHook PamperingHook::fromJson(const QJsonObject &json)
{
    PamperingHook hook;
    const QJsonValue text = json.value(QLatin1String("text"));
    if (text.isString())
        hook.text = text.toString();
    const QJsonValue confidence = json.value(QLatin1String("confidence"));
    if (confidence.isDouble()) {
        const double value = confidence.toDouble();
        hook.confidence = value > 1.0 ? value / 100.0 : value;
    }
    const QJsonValue source = json.value(QLatin1String("source"));
    if (source.isString())
        hook.source = source.toString();
    return hook;
}

QList<PamperingHook> PamperingHook::listFrom(const QJsonArray &list)
{
    QList<PamperingHook> out;
    for (const QJsonValue &item : list) {
        if (item.isObject())
            out.append(fromJson(item.toObject()));
    }
    return out;
}

} // namespace solmek
