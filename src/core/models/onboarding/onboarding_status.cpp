#include "models/onboarding/onboarding_status.h"

namespace solmek {

namespace {
std::optional<QString> optionalText(const QJsonObject &map, QLatin1String key)
{
    const QJsonValue value = map.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}
} // namespace

OnboardingStatus OnboardingStatus::fromJson(const QJsonObject &map)
{
    const QJsonValue inner = map.value(QLatin1String("data"));
    const QJsonObject source = inner.isObject() ? inner.toObject() : map;
    OnboardingStatus status;
    status.userId = optionalText(source, QLatin1String("userId"));
    if (const std::optional<QString> overall = optionalText(source, QLatin1String("overallStatus")))
        status.overallStatus = *overall;
    status.currentStepId = optionalText(source, QLatin1String("currentStepId"));
    return status;
}

} // namespace solmek
