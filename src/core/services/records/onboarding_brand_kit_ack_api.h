#pragma once

#include "models/onboarding/onboarding_plan_exceptions.h"
#include "models/onboarding/row_patch.h"
#include "services/records/onboarding_plan_requests.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// Tells the server the brand kit step was seen: with the saved kit, or skipped.
class OnboardingBrandKitAckApi {
public:
    explicit OnboardingBrandKitAckApi(const QObject *owner = nullptr);

    // {"skipped", "brandKitId"}, each only when given. A reply without a "data" map throws
    // OnboardingPlanError; 400 throws BrandKitAckValidationException.
    QCoro::Task<BrandKitAckResult> ack(std::optional<QString> brandKitId = std::nullopt,
                                       std::optional<bool> skipped = std::nullopt);

private:
    OnboardingPlanRequests m_requests;
};

} // namespace solmek
