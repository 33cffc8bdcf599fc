/*
 * Fetches reviews and answers their reply drafts over HTTP, with failures of the reads logged and
 * turned into empty values. Both reads build their options with RecordRequests::read and fetch
 * through the client that m_requests holds. The three draft answers differ only in verb and JSON
 * body, and meet in answerDraft, which posts with no owner. Ids are encoded into path segments
 * before a path is built, so an id that cannot be one ends the call with nothing sent.
 */
#include "services/records/reviews_service.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ReviewsService");

void log(const QString &line) { qDebug().noquote() << QStringLiteral("[ReviewsService] ") + line; }

// An empty text counts as unset, so a blank provider leaves the parameter out of the query instead
// of sending it with no value.
void putIfSet(DioFields &fields, const char *key, const std::optional<QString> &value)
{
    if (value && !value->isEmpty())
        fields.append({QLatin1String(key), *value});
}

} // namespace

ReviewsService::ReviewsService(DioClient &http) : m_requests(http, kTag) {}

QCoro::Task<ReviewsListResult> ReviewsService::listReviews(const QObject *owner, ReviewsQuery query)
{
    DioRequestOptions options = RecordRequests::read(owner, QStringLiteral("/reviews"));
    // The state is appended without the emptiness check of putIfSet, so it goes out even when the
    // caller has set it to "".
    options.queryParameters.append({QStringLiteral("state"), query.state});
    options.queryParameters.append({QStringLiteral("limit"), QString::number(pageSize)});
    putIfSet(options.queryParameters, "provider", query.provider);
    // A number has no empty form, so presence alone decides: a rating of 0 would be sent as
    // "rating=0".
    if (query.rating)
        options.queryParameters.append({QStringLiteral("rating"), QString::number(*query.rating)});
    putIfSet(options.queryParameters, "subjectId", query.subjectId);
    putIfSet(options.queryParameters, "cursor", query.cursor);
    try {
        // The options are moved away here, so every parameter has to be appended before this line.
        auto request = m_requests.http().fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        // Parsing stays inside the try, so an exception from reading the body also ends as a
        // logged line and an empty page.
        ReviewsListResult page = ReviewsListResult::fromJson(response.data);
        co_return page;
    } catch (const DioException &e) {
        log(QStringLiteral("listReviews failed: ") + e.message());
    } catch (const std::exception &e) {
        log(QStringLiteral("listReviews error: ") + QString::fromUtf8(e.what()));
    }
    // Reached only after a catch above has logged; the caller gets a default page and no sign of
    // the error.
    co_return ReviewsListResult{};
}

QCoro::Task<std::optional<Review>> ReviewsService::getReview(const QObject *owner, QString provider, QString reviewId)
{
    // Built before the request because the handlers need it after the suspension as well.
    const QString where = QStringLiteral("getReview(") + provider + QStringLiteral(", ") + reviewId + QLatin1Char(')');
    const std::optional<QString> providerSegment = entityIdPathSegment(provider);
    const std::optional<QString> idSegment = entityIdPathSegment(reviewId);
    // Both segments must stand: provider "x" with id ".." logs "getReview(x, ..) error: not a path
    // segment" and gives none.
    if (!providerSegment || !idSegment) {
        log(where + QStringLiteral(" error: not a path segment"));
        co_return std::nullopt;
    }
    const QString path = QStringLiteral("/reviews/") + *providerSegment + QLatin1Char('/') + *idSegment;
    try {
        auto request = m_requests.http().fetch(RecordRequests::read(owner, path));
        const DioResponse response = co_await std::move(request);
        // An answer that is not a map gives none without a log line, unlike the failures below.
        if (!response.data.isObject())
            co_return std::nullopt;
        const Review review = Review::fromJson(response.data.toObject());
        co_return review;
    } catch (const DioException &e) {
        log(where + QStringLiteral(" failed: ") + e.message());
    } catch (const std::exception &e) {
        log(where + QStringLiteral(" error: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> ReviewsService::approveDraft(QString pendingActionId, QString draftText)
{
    auto call = answerDraft(std::move(pendingActionId), QStringLiteral("approve"),
                            QJsonObject{{QStringLiteral("draftText"), draftText}});
    const bool ok = co_await std::move(call);
    co_return ok;
}

QCoro::Task<bool> ReviewsService::skipDraft(QString pendingActionId)
{
    // Skipping is a rejection to the server; the fixed reason is what marks it as the operator's
    // skip.
    auto call = answerDraft(std::move(pendingActionId), QStringLiteral("reject"),
                            QJsonObject{{QStringLiteral("rejectionReason"), QStringLiteral("operator_skip")}});
    const bool ok = co_await std::move(call);
    co_return ok;
}

QCoro::Task<bool> ReviewsService::regenerateDraft(QString pendingActionId)
{
    auto call = answerDraft(std::move(pendingActionId), QStringLiteral("regenerate-draft"), QJsonObject{});
    const bool ok = co_await std::move(call);
    co_return ok;
}

QCoro::Task<bool> ReviewsService::answerDraft(QString pendingActionId, QString verb, QJsonObject body)
{
    // The id comes from the server's answer; it still travels as one encoded segment.
    const std::optional<QString> segment = entityIdPathSegment(pendingActionId);
    // The verb opens the log line, as in "approve failed: no pending action", since the three
    // answers share this check.
    if (!segment) {
        log(verb + QStringLiteral(" failed: no pending action"));
        co_return false;
    }
    // Id "42" with verb "approve" gives "/pending-actions/42/approve"; the verb is not encoded, so
    // callers pass only fixed path words.
    const QString path = QStringLiteral("/pending-actions/") + *segment + QLatin1Char('/') + verb;
    // The lambda accepts any reply it is handed, so the content of a body never turns the result
    // into false.
    auto request = m_requests.sendAccepted(RecordRequests::write(QStringLiteral("POST"), path, DioBody::json(body)),
                                           verb + QStringLiteral(" failed"), [](const DioResponse &) { return true; });
    const bool ok = co_await std::move(request);
    co_return ok;
}

} // namespace solmek
