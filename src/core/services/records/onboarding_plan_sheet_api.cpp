/*
 * Reads the plan sheets and approves one of them, with the edited rows and questions in the body.
 * The read takes most refusals below 500 as replies and has to check the status itself, while the
 * approval finds its refusals in the exception. In both, a reply without a "data" object still
 * gives a usable result.
 */
#include "services/records/onboarding_plan_sheet_api.h"

#include "models/chat_record_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

#include <QDateTime>
#include <QDebug>

namespace solmek {

namespace {

// Taken from this device's clock in local time, with milliseconds, for an approval whose reply
// brings no result.
PlanSheetApproveResult approvedNow() { return {QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}; }

} // namespace

OnboardingPlanSheetApi::OnboardingPlanSheetApi(const QObject *owner) : m_requests(owner) {}

QCoro::Task<PlanSheetsResponse> OnboardingPlanSheetApi::getPlanSheets()
{
    DioRequestOptions options = m_requests.options();
    // A 404 therefore comes back as a reply, and without a "data" object in its body it ends as
    // the empty response, not as an exception.
    options.validateStatus = [](int status) { return status < 500 && status != 401 && status != 403; };
    DioResponse response;
    try {
        auto request = DioClient::instance().get(QStringLiteral("/onboarding/plan-sheets"), options);
        response = co_await std::move(request);
    } catch (const DioException &e) {
        // The status rule above lets a 409 through as a reply; this mapping covers one that still
        // arrives as a DioException.
        OnboardingPlanRequests::raiseMapped(e, {{409, [](auto) { throw PlanSheetsNoGoalsException(); }}});
        throw;
    }
    // As a 409 counts as a reply here, it must be caught before the body is read, or it could pass
    // for a user with no sheets.
    if (response.statusCode == 409)
        throw PlanSheetsNoGoalsException();
    if (!response.data.isObject()) {
        qDebug().noquote() << QStringLiteral("[PlanSheetApi] unexpected GET shape: ") +
                                  OnboardingPlanRequests::printed(response.data);
        co_return PlanSheetsResponse::empty();
    }
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    const PlanSheetsResponse sheets =
        data.isObject() ? PlanSheetsResponse::fromJson(data.toObject()) : PlanSheetsResponse::empty();
    co_return sheets;
}

QCoro::Task<PlanSheetApproveResult> OnboardingPlanSheetApi::approvePlanSheet(QString sheetId, QList<PlanSheetRow> rows,
                                                                             QList<PlanSheetQuestion> questions)
{
    const QString path = OnboardingPlanRequests::withSegment(QStringLiteral("/onboarding/plan-sheets/"), sheetId,
                                                             QStringLiteral("/approve"));
    OrderedJson body = OrderedJson::object();
    // Both keys are sent whatever the lists hold, with rows first, since OrderedJson keeps the
    // order of insertion.
    body.insert(QStringLiteral("rows"), OrderedJson::arrayOf(rows))
        .insert(QStringLiteral("questions"), OrderedJson::arrayOf(questions));
    QJsonValue reply;
    try {
        auto request = DioClient::instance().post(path, OnboardingPlanRequests::jsonBody(body), m_requests.options());
        const DioResponse response = co_await std::move(request);
        reply = response.data;
    } catch (const DioException &e) {
        // These options set no status rule of their own, unlike those in getPlanSheets(), so
        // refusals are mapped from the exception. A 400 carries the server's message, or the fixed
        // text when the body has none.
        OnboardingPlanRequests::raiseMapped(e, {{409, [](auto) { throw PlanSheetAlreadyApprovedException(); }},
                                                {400, [](const std::optional<QString> &message) {
                                                     throw PlanSheetValidationException(message.value_or(
                                                         QStringLiteral("That change did not go through.")));
                                                 }}});
        throw;
    }
    const QJsonValue data = reply.toObject().value(QLatin1String("data"));
    // Reaching this line means the post raised nothing, so a reply without a "data" object still
    // counts as approved and takes its time from approvedNow().
    const PlanSheetApproveResult result =
        data.isObject() ? PlanSheetApproveResult::fromJson(data.toObject()) : approvedNow();
    co_return result;
}

} // namespace solmek
