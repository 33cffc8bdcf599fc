/*
 * Posts one change to a plan row and returns the parsed result. A blank instruction is refused
 * first, failed statuses are turned into typed exceptions, and a successful reply must still hold
 * an object under "data". The request options come from m_requests, which carries the owner given
 * at construction.
 */
#include "services/records/onboarding_row_patch_api.h"

#include "models/state_error.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

#include <QDebug>

namespace solmek {

OnboardingRowPatchApi::OnboardingRowPatchApi(const QObject *owner) : m_requests(owner) {}

QCoro::Task<RowPatchResult> OnboardingRowPatchApi::patchRow(RowPatchRequest patch)
{
    // trimmed() works on a copy, so the check leaves the instruction as typed. Thrown inside a
    // coroutine, the error reaches the caller when the task is awaited, not at the call itself.
    if (patch.instruction.trimmed().isEmpty())
        throw StateError(QStringLiteral("A row patch needs an instruction"));
    QJsonValue reply;
    try {
        auto request =
            DioClient::instance().post(QStringLiteral("/onboarding/patch-row"),
                                       OnboardingPlanRequests::jsonBody(patch.toJson()), m_requests.options());
        const DioResponse response = co_await std::move(request);
        reply = response.data;
    } catch (const DioException &e) {
        // Shared by 400 and 404, which differ in no way for the caller: both give the server's
        // message or this fallback.
        const auto plain = [](const std::optional<QString> &message) {
            throw OnboardingPlanError(message.value_or(QStringLiteral("That change did not go through.")));
        };
        OnboardingPlanRequests::raiseMapped(e,
                                            {{400, plain},
                                             {404, plain},
                                             {409, [](auto) { throw RowPatchConflictException(); }},
                                             {422,
                                              [](const std::optional<QString> &message) {
                                                  throw RowPatchUnprocessableException(message.value_or(QStringLiteral(
                                                      "That change could not be applied. Try rephrasing.")));
                                              }}},
                                            true);
        throw;
    }
    // Two shape checks with different texts: a reply such as [] is printed and refused here, while
    // {"data":[]} passes this one and fails the next without a debug line.
    if (!reply.isObject()) {
        qDebug().noquote() << QStringLiteral("[RowPatchApi] unexpected response shape: ") +
                                  OnboardingPlanRequests::printed(reply);
        throw OnboardingPlanError(QStringLiteral("Unexpected response from patch-row."));
    }
    const QJsonValue data = reply.toObject().value(QLatin1String("data"));
    if (!data.isObject())
        throw OnboardingPlanError(QStringLiteral("Unexpected data shape from patch-row."));
    const RowPatchResult result = RowPatchResult::fromJson(data.toObject());
    co_return result;
}

} // namespace solmek
