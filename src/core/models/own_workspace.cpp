/*
 * Reads and writes the workspace's onboarding state under the same two keys; the step's key is
 * written even when no step is set.
 */
#include "models/own_workspace.h"

#include "models/session_record_json.h"

namespace solmek {

OwnWorkspace OwnWorkspace::fromJson(const QJsonObject &json)
{
    OwnWorkspace w;
    w.onboardingComplete = session_json::boolean(json, QStringLiteral("onboardingComplete"));
    w.onboardingStep = session_json::optString(json, QStringLiteral("onboardingStep"));
    return w;
}

QJsonObject OwnWorkspace::toJson() const
{
    return {{QStringLiteral("onboardingComplete"), onboardingComplete},
            {QStringLiteral("onboardingStep"), session_json::orNull(onboardingStep)}};
}

} // namespace solmek
