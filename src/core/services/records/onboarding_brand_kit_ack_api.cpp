/*
 * Posts the brand kit acknowledgement and reads the result from the reply. The reply is copied out
 * of the try block and its shape checked afterwards, outside the handler that maps HTTP statuses.
 */
#include "services/records/onboarding_brand_kit_ack_api.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

namespace solmek {

OnboardingBrandKitAckApi::OnboardingBrandKitAckApi(const QObject *owner) : m_requests(owner) {}

QCoro::Task<BrandKitAckResult> OnboardingBrandKitAckApi::ack(std::optional<QString> brandKitId,
                                                             std::optional<bool> skipped)
{
    OrderedJson body = OrderedJson::object();
    // A given false is still sent: skipped = false posts {"skipped":false}, while no arguments at
    // all post an empty object.
    if (skipped)
        body.insert(QStringLiteral("skipped"), *skipped);
    if (brandKitId)
        body.insert(QStringLiteral("brandKitId"), *brandKitId);
    QJsonValue reply;
    try {
        auto request = DioClient::instance().post(QStringLiteral("/onboarding/brand-kit/ack"),
                                                  OnboardingPlanRequests::jsonBody(body), m_requests.options());
        const DioResponse response = co_await std::move(request);
        reply = response.data;
    } catch (const DioException &e) {
        // For a 400 this throws, with the server's message or the fixed text; for other statuses
        // it returns and the bare throw passes the failure on.
        OnboardingPlanRequests::raiseMapped(e, {{400, [](const std::optional<QString> &message) {
                                                     throw BrandKitAckValidationException(
                                                         message.value_or(QStringLiteral("That did not go through.")));
                                                 }}});
        throw;
    }
    // toObject() gives an empty object for a reply of another type, so that case fails the same
    // check as a missing "data".
    const QJsonValue data = reply.toObject().value(QLatin1String("data"));
    if (!data.isObject())
        throw OnboardingPlanError(QStringLiteral("Unexpected response from brand-kit ack."));
    const BrandKitAckResult result = BrandKitAckResult::fromJson(data.toObject());
    co_return result;
}

} // namespace solmek
