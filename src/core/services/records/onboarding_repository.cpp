/*
 * Sends the onboarding REST calls through the shared DioClient and turns their replies into typed
 * records. Each call builds and awaits its request inside a try block, so a refused step id, a
 * transport failure and a reply that does not parse reach the same handler, which prints one
 * tagged line and rethrows. payloadOf strips the optional "data" wrapper, and statusOf adds the
 * key order for the calls that return a status. Nothing is kept between calls. completeOnboarding
 * alone follows its request with a second one, whose failure it swallows.
 */
#include "services/records/onboarding_repository.h"

#include "app/service_locator.h"
#include "models/chat_record_json.h"
#include "services/auth/auth_service.h"
#include "services/http/dio_client.h"
#include "utils/json_key_order.h"
#include "utils/link_classifier.h"
#include "utils/text_cut.h"

#include <QDebug>
#include <QJsonObject>

#include <exception>
#include <stdexcept>

namespace solmek {

namespace {

// Quoted values stay short: they reach the debug console.
constexpr int kQuotedLimit = 200;

const QString kBase = QStringLiteral("/onboarding");

// The object and the key order travel together because QJsonObject sorts its keys: the order the
// server wrote has to come from the raw text.
struct Payload {
    QJsonObject object;
    OnboardingStatus::KeyOrder keyOrder; // key orders below the payload, read from the reply's text
};

// The body when it is an object, its "data" when that is an object; {} for any other body.
Payload payloadOf(const DioResponse &response)
{
    Payload out;
    // A body that is an array, a string or null leaves both fields default-constructed, so the
    // parsers see an object without keys.
    if (!response.data.isObject())
        return out;
    const QJsonObject object = response.data.toObject();
    const QJsonValue inner = object.value(QLatin1String("data"));
    // Prefix that repeats the unwrapping for key lookups in the raw text. With
    // {"data":{"steps":{}}} a lookup of ["steps"] becomes ["data","steps"]; with a bare
    // {"steps":{}} it stays ["steps"].
    const QStringList at = inner.isObject() ? QStringList{QStringLiteral("data")} : QStringList();
    out.object = inner.isObject() ? inner.toObject() : object;
    // The lambda holds its own QByteArray, which shares the buffer by reference count, so key
    // orders can still be read after the response is gone.
    const QByteArray bytes = response.bytes;
    out.keyOrder = [bytes, at](const QStringList &path) { return jsonObjectKeyOrder(bytes, at + path); };
    return out;
}

OnboardingStatus statusOf(const DioResponse &response)
{
    const Payload payload = payloadOf(response);
    return OnboardingStatus::fromJson(payload.object, payload.keyOrder);
}

// Callers evaluate this as an argument inside their try block, so a refused id throws before the
// request is created and is still printed and rethrown like a failed call.
QString stepPath(const QString &stepId, const char *action)
{
    const std::optional<QString> segment = entityIdPathSegment(stepId);
    if (!segment)
        throw std::invalid_argument(
            (QStringLiteral("refused step id \"") + cutAtCodePoints(stepId, kQuotedLimit) + QLatin1Char('"'))
                .toStdString());
    return kBase + QStringLiteral("/steps/") + *segment + QLatin1Char('/') + QLatin1String(action);
}

// Sends finished JSON text; going through QJsonObject would sort the keys and lose the insertion
// order.
DioBody orderedBody(const OrderedJson &json)
{
    return DioBody::text(QString::fromUtf8(json.toByteArray()), QStringLiteral("application/json"));
}

void printFailure(const char *line, const std::exception &error)
{
    qDebug().noquote() << QStringLiteral("[OnboardingRepository] ") + QLatin1String(line) + QStringLiteral(": ") +
                              QString::fromUtf8(error.what());
}

} // namespace

QCoro::Task<OnboardingConfig> OnboardingRepository::getConfig(const QObject *owner)
{
    // Declared outside the try so the co_return below can reach it. The handler rethrows, so this
    // default config is not returned after a failure.
    OnboardingConfig config;
    try {
        auto request = DioClient::instance().get(kBase + QStringLiteral("/config"), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        config = OnboardingConfig::fromJson(payloadOf(response).object);
    } catch (const std::exception &error) {
        printFailure("Error fetching config", error);
        throw;
    }
    co_return config;
}

QCoro::Task<OnboardingStatus> OnboardingRepository::getStatus(const QObject *owner)
{
    OnboardingStatus status;
    try {
        auto request = DioClient::instance().get(kBase, DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        status = statusOf(response);
    } catch (const std::exception &error) {
        printFailure("Error fetching status", error);
        throw;
    }
    co_return status;
}

// The id and the data are taken by value because a coroutine keeps its by-value parameters in its
// frame; a reference could dangle once the caller goes on while the request is suspended.
QCoro::Task<void> OnboardingRepository::kickOff(const QObject *owner, QString stepId, OrderedJson data)
{
    try {
        OrderedJson body = OrderedJson::object();
        // Inserted before the loop so that an entry of the data can replace it: stepId "goals"
        // with data {"step":"team"} sends "team". After the loop, the id would win instead.
        body.insert(QStringLiteral("step"), stepId);
        for (const QString &key : data.keys())
            body.insert(key, data.value(key));
        auto request = DioClient::instance().put(kBase + QStringLiteral("/kick-off"), orderedBody(body),
                                                 DioRequestOptions::forOwner(owner));
        // The await is still needed although the reply is dropped: it brings a failed request into
        // the handler.
        const DioResponse response = co_await std::move(request);
        Q_UNUSED(response)
    } catch (const std::exception &error) {
        printFailure("Error kicking off step", error);
        throw;
    }
}

QCoro::Task<OnboardingStatus> OnboardingRepository::skipStep(const QObject *owner, QString stepId)
{
    OnboardingStatus status;
    try {
        auto request = DioClient::instance().put(stepPath(stepId, "skip"), {}, DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        status = statusOf(response);
    } catch (const std::exception &error) {
        printFailure("Error skipping step", error);
        throw;
    }
    co_return status;
}

QCoro::Task<OnboardingStatus> OnboardingRepository::retryStep(const QObject *owner, QString stepId)
{
    OnboardingStatus status;
    try {
        auto request = DioClient::instance().post(stepPath(stepId, "retry"), {}, DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        status = statusOf(response);
    } catch (const std::exception &error) {
        printFailure("Error retrying step", error);
        throw;
    }
    co_return status;
}

QCoro::Task<OnboardingStatus> OnboardingRepository::completeOnboarding(QString reason)
{
    OnboardingStatus status;
    try {
        QJsonObject body;
        body.insert(QStringLiteral("reason"), reason);
        // No owner is attached, so the page that asked for completion may close without ending the
        // request.
        auto request = DioClient::instance().put(kBase + QStringLiteral("/complete"), DioBody(body),
                                                 DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        status = statusOf(response);
    } catch (const std::exception &error) {
        printFailure("Error completing onboarding", error);
        throw;
    }
    // Reached only when the PUT succeeded and its reply parsed, since the handler above rethrows.
    // The completion already stands on the server, so a failed refresh must not turn it into an
    // error: it is printed and the status is still returned.
    try {
        auto fetch = ServiceLocator::instance().authService().fetchSessionContext();
        const std::optional<SessionContext> session = co_await std::move(fetch);
        Q_UNUSED(session)
    } catch (const std::exception &error) {
        printFailure("Session refresh after completion failed", error);
    }
    co_return status;
}

QCoro::Task<OnboardingStatus> OnboardingRepository::reset()
{
    OnboardingStatus status;
    try {
        auto request =
            DioClient::instance().post(kBase + QStringLiteral("/reset"), {}, DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        status = statusOf(response);
    } catch (const std::exception &error) {
        printFailure("Error resetting onboarding", error);
        throw;
    }
    co_return status;
}

QCoro::Task<OnboardingSummary> OnboardingRepository::getSummary(const QObject *owner)
{
    OnboardingSummary summary;
    try {
        auto request =
            DioClient::instance().get(kBase + QStringLiteral("/summary"), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        summary = OnboardingSummary::fromJson(payloadOf(response).object);
    } catch (const std::exception &error) {
        printFailure("Error fetching summary", error);
        throw;
    }
    co_return summary;
}

QCoro::Task<QANextResponse> OnboardingRepository::getQANext(const QObject *owner, QString stepId, QString substepId)
{
    QANextResponse next;
    try {
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.queryParameters.append({QStringLiteral("stepId"), stepId});
        // Tests for null, not for empty: QString() leaves the parameter out, while an empty string
        // that is not null is still sent.
        if (!substepId.isNull())
            options.queryParameters.append({QStringLiteral("substepId"), substepId});
        auto request = DioClient::instance().get(kBase + QStringLiteral("/qa/next"), options);
        const DioResponse response = co_await std::move(request);
        const Payload payload = payloadOf(response);
        next = QANextResponse::fromJson(payload.object, payload.keyOrder);
    } catch (const std::exception &error) {
        printFailure("Error fetching QA next", error);
        throw;
    }
    co_return next;
}

QCoro::Task<int> OnboardingRepository::submitQAAnswer(OrderedJson answer, QString mode,
                                                      std::optional<QString> rawContent, QString stepId,
                                                      QString substepId)
{
    int length = 0;
    try {
        OrderedJson body = OrderedJson::object();
        body.insert(QStringLiteral("stepId"), stepId)
            .insert(QStringLiteral("substepId"), substepId)
            .insert(QStringLiteral("answer"), answer)
            .insert(QStringLiteral("mode"), mode);
        // The optional decides, not the text: an empty string that was given is still sent.
        if (rawContent)
            body.insert(QStringLiteral("rawContent"), *rawContent);
        DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
        // The user's own words.
        options.setFlag(DioExtra::logBodySizeOnly);
        auto request = DioClient::instance().post(kBase + QStringLiteral("/qa/answer"), orderedBody(body), options);
        const DioResponse response = co_await std::move(request);
        // {"data":{"qaHistoryLength":3}} gives 3 and a reply without the key gives 0. A value that
        // optInt refuses throws into the handler below, so 0 does not hide a malformed count.
        length = chat_json::optInt(payloadOf(response).object, QStringLiteral("qaHistoryLength"), "QA answer reply")
                     .value_or(0);
    } catch (const std::exception &error) {
        printFailure("Error submitting QA answer", error);
        throw;
    }
    co_return length;
}

} // namespace solmek
