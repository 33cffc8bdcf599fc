#pragma once

#include "models/review.h"
#include "services/http/record_requests.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

class DioClient;

// What the reviews list asks for: the state filter and, when set, the narrowing ones.
struct ReviewsQuery {
    QString state = QStringLiteral("drafted");
    std::optional<QString> provider;
    std::optional<int> rating;
    std::optional<QString> subjectId;
    std::optional<QString> cursor;
};

// The reviews on the API host and the three answers to a review's reply draft, held by
// CoreServices; stateless. Neither read raises: a failure is logged and reads as an empty page or
// no review. The draft answers belong to the session (no owner), so leaving the page never cuts
// one; their bodies are not read, and each says only whether it went through.
class ReviewsService {
public:
    static constexpr int pageSize = 20;

    explicit ReviewsService(DioClient &http);

    // GET "/reviews" ?state&limit=20, then provider, rating, subjectId and cursor when given
    // (empty texts send nothing).
    QCoro::Task<ReviewsListResult> listReviews(const QObject *owner, ReviewsQuery query);
    // GET "/reviews/" + provider + "/" + id, each one encoded segment; none for any other body,
    // a failure, or a segment that cannot stand ("", ".", "..").
    QCoro::Task<std::optional<Review>> getReview(const QObject *owner, QString provider, QString reviewId);

    // POST "/pending-actions/" + id + "/approve" {"draftText"}: the text exactly as given.
    QCoro::Task<bool> approveDraft(QString pendingActionId, QString draftText);
    // POST ".../reject" {"rejectionReason":"operator_skip"}.
    QCoro::Task<bool> skipDraft(QString pendingActionId);
    // POST ".../regenerate-draft" {}.
    QCoro::Task<bool> regenerateDraft(QString pendingActionId);

private:
    QCoro::Task<bool> answerDraft(QString pendingActionId, QString verb, QJsonObject body);

    RecordRequests m_requests;
};

} // namespace solmek
