/*
 * Asks the backend to draft or rewrite a reply and returns the result as a snapshot. Both public
 * calls build a path from a checked id and a small JSON body, then go through postDraft, which
 * posts, translates a failed request and has readDraft unwrap the answer. A failure therefore
 * surfaces as an exception from the awaited task, never as an empty snapshot.
 */
#include "services/chat/messaging_composer_api.h"

#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace solmek {

namespace {

// Folds absent and blank into one case, so callers can leave the key out: "  shorter " becomes
// "shorter", "   " becomes none.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Needs both "status" equal to "success" and an object under "data";
// {"status":"success","data":[]} is refused, with the body quoted in the error.
PendingActionSnapshot readDraft(const QJsonValue &body)
{
    if (!body.isObject())
        throw std::runtime_error("Composer endpoint returned non-object body");
    const QJsonObject object = body.toObject();
    if (object.value(QStringLiteral("status")).toString() == QLatin1String("success") &&
        object.value(QStringLiteral("data")).isObject())
        return PendingActionSnapshot::fromJson(object.value(QStringLiteral("data")).toObject());
    throw std::runtime_error((QStringLiteral("Composer endpoint returned an unexpected body shape: ") +
                              QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)))
                                 .toStdString());
}

// The endpoints' own failure for a thread without history becomes its own error.
[[noreturn]] void rethrowDraftFailure(const DioException &e)
{
    // A body that is not an object converts to an empty one, so its code reads as empty and the
    // original exception is thrown on.
    const QJsonObject body = e.body().toObject();
    if (body.value(QStringLiteral("code")).toString() == QLatin1String("cold_start_no_seed")) {
        const QJsonValue message = body.value(QStringLiteral("message"));
        qDebug().noquote() << QStringLiteral("[MessagingComposerApi] cold_start_no_seed: ") + message.toString();
        if (message.isString() && !message.toString().isEmpty())
            throw ColdStartNoSeedError(message.toString());
        // A missing, empty or non-string message falls back to the default text of the
        // constructor.
        throw ColdStartNoSeedError();
    }
    throw e;
}

QCoro::Task<PendingActionSnapshot> postDraft(QString path, OrderedJson body)
{
    // Declared outside the try so it can be read after it. The catch never returns normally, so
    // the answer is always filled when readDraft gets it.
    std::optional<DioResponse> answer;
    try {
        auto request =
            DioClient::instance().post(path, DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")));
        answer = co_await std::move(request);
    } catch (const DioException &e) {
        rethrowDraftFailure(e);
    }
    co_return readDraft(answer->data);
}

QString segmentOrThrow(const QString &id)
{
    // Surrounding blanks are dropped first, so " t1 " and "t1" name the same thread. The throw
    // comes while the path is being built, ahead of any post.
    const std::optional<QString> segment = messagingIdPathSegment(id.trimmed());
    if (!segment)
        throw std::invalid_argument("the thread or draft id cannot stand in a path");
    return *segment;
}

} // namespace

// The base is initialised before the member, so the text is read before the move. what() has the
// default text when none was given, while message() stays none.
ColdStartNoSeedError::ColdStartNoSeedError(std::optional<QString> message)
    : std::runtime_error(message ? message->toStdString()
                                 : std::string("cold_start_no_seed: no thread context and no guidance")),
      m_message(std::move(message))
{
}

QCoro::Task<PendingActionSnapshot> MessagingComposerApi::draftForThread(QString threadReference, QString platform,
                                                                        std::optional<QString> platformAccountId,
                                                                        std::optional<QString> guidance)
{
    const QString path =
        QStringLiteral("/pending-actions/threads/") + segmentOrThrow(threadReference) + QStringLiteral("/draft");
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("platform"), platform);
    // The optional keys are left out when blank, not sent as empty strings; the platform is sent
    // exactly as given.
    if (const auto text = trimmedOrNone(guidance))
        body.insert(QStringLiteral("guidance"), *text);
    if (const auto account = trimmedOrNone(platformAccountId))
        body.insert(QStringLiteral("platformAccountId"), *account);
    auto post = postDraft(path, body);
    const PendingActionSnapshot snapshot = co_await std::move(post);
    co_return snapshot;
}

QCoro::Task<PendingActionSnapshot> MessagingComposerApi::regenerateDraft(QString pendingActionId,
                                                                         std::optional<QString> guidance)
{
    const QString path =
        QStringLiteral("/pending-actions/") + segmentOrThrow(pendingActionId) + QStringLiteral("/regenerate-draft");
    // No platform is sent here, unlike for a new draft: the path names an existing pending action.
    // Without guidance the empty object is still posted.
    OrderedJson body = OrderedJson::object();
    if (const auto text = trimmedOrNone(guidance))
        body.insert(QStringLiteral("guidance"), *text);
    auto post = postDraft(path, body);
    const PendingActionSnapshot snapshot = co_await std::move(post);
    co_return snapshot;
}

} // namespace solmek
