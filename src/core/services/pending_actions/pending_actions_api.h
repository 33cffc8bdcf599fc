#pragma once

#include "services/http/dio_cancel_token.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace solmek {

// One page of pending actions: the entries of "data.items" that are objects, in order, and
// "data.pagination.totalPages" (1 when missing).
struct PendingActionsPage {
    QList<QJsonObject> items;
    int totalPages = 1;
};

// An answer that came back 2xx but is no success envelope (or lacks what the call needs).
class PendingActionsFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The REST family of pending actions. Stateless; every read dies with its `owner` (the page,
// sheet or service that asked; nullptr: nothing owns it); a decision belongs to the session and
// runs to its answer whatever page sent it. HTTP failures pass on as
// DioException, so a caller tells a 501 or a 409 apart by its status; an answer of the wrong
// shape throws PendingActionsFormatError. An id that cannot stand as one path segment (empty,
// "." or "..") sends nothing and throws std::invalid_argument. Where a call takes `cancel`, the
// request also dies when that token is cancelled (a service that outlives none of its owners).
class PendingActionsApi {
public:
    // The ai host's call for a new copy, always this path.
    static inline const QString regeneratePath = QStringLiteral("/dummy/regenerate-pending-action");
    // The statuses the thread read asks for.
    static inline const QString threadStatuses = QStringLiteral("PENDING,APPROVED,REJECTED,EXPIRED,SUPERSEDED");
    static constexpr int pageSize = 20;
    static constexpr int threadLimit = 10;

    // GET "/pending-actions" with "page", "limit" and "actionType" when given.
    static QCoro::Task<PendingActionsPage> list(const QObject *owner, int page,
                                                std::optional<QString> actionType = std::nullopt, int limit = pageSize);
    // GET "/pending-actions" for one direct-message thread (the five statuses, limit 10);
    // only "status" "success" counts. The rows of "data.items" that are objects.
    static QCoro::Task<QList<QJsonObject>> threadDrafts(const QObject *owner, QString threadId, QString platform,
                                                        std::shared_ptr<DioCancelToken> cancel = {});
    // GET "/broadcast/pending-actions/<id>": "data" when it is an object, else {"data": data}.
    static QCoro::Task<QJsonObject> fetch(const QObject *owner, QString id);
    // GET "/broadcast/pending-actions" with "page" and "limit": "data" as a list or a paged list.
    static QCoro::Task<PendingActionsPage> listBroadcast(const QObject *owner, int page, int limit = pageSize);

    // The decisions below: the page tells every failure itself, so the client adds no toast.
    // POST "/pending-actions/<id>/approve"; no body when `body` is none.
    static QCoro::Task<void> approve(QString id, std::optional<QJsonObject> body = std::nullopt);
    // POST "/pending-actions/<id>/reject"; no body when `body` is none.
    static QCoro::Task<void> reject(QString id, std::optional<QJsonObject> body);
    // POST "/pending-actions/<id>/approve-recipients" with {"recipientIds"}.
    static QCoro::Task<void> approveRecipients(QString id, QStringList recipientIds);
    // GET "/pending-actions/<id>/recipients-summary": the whole decoded body (an object, else
    // empty); the caller reads what its path needs.
    static QCoro::Task<QJsonObject> recipientsSummary(const QObject *owner, QString id);
    // POST "/pending-actions/<id>/approve-all" with {"recipientsHash"} when known, else {}.
    static QCoro::Task<void> approveAll(QString id, std::optional<QString> recipientsHash);

    // POST "/broadcast/pending-actions/<id>/approve"; no body when `body` is none.
    static QCoro::Task<void> approveBroadcast(QString id, std::optional<QJsonObject> body = std::nullopt);
    // POST "/broadcast/pending-actions/<id>/reject" with `body`.
    static QCoro::Task<void> rejectBroadcast(QString id, QJsonObject body);

    // POST regeneratePath on the ai host with {"pendingActionId", "prompt"}: the first of
    // "text", "content", "message" present (not null) in the answer, in text form; none when the
    // body is no object, none of them is there, or the copy is blank.
    static QCoro::Task<std::optional<QString>> regenerateCopy(const QObject *owner, QString id, QString prompt);

    // {"reason": the trimmed reason} when it holds more than blanks, else {}.
    static QJsonObject reasonBody(const QString &reason);
    // {"manuallyPosted": true, "postedAt": the local time as written by localIsoTime}.
    static QJsonObject manuallyPostedBody(const QDateTime &now);
    // Local date and time, ISO-8601 extended with milliseconds, no zone designator.
    static QString localIsoTime(const QDateTime &time);

    // "/pending-actions/<id>" + rest, the id as one encoded segment; none when it cannot be one.
    static std::optional<QString> actionPath(const QString &id, const QString &rest = {});
    // The same under "/broadcast/pending-actions".
    static std::optional<QString> broadcastPath(const QString &id, const QString &rest = {});

    // A JSON object whose "status" is "success" or whose "success" is true.
    static bool isSuccessEnvelope(const QJsonValue &body);
    // The rows and page count of a paged "data" (entries that are no objects dropped; never
    // fewer than one page; a missing count is one). A count that is there but no number throws
    // PendingActionsFormatError.
    static PendingActionsPage readPage(const QJsonValue &data);
};

} // namespace solmek
