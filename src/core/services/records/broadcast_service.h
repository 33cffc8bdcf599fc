#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

// One page of a broadcast list: the object elements in server order and the page count.
struct BroadcastPage {
    QList<QJsonObject> items;
    int totalPages = 1;
};

// An answer that came back 2xx but is not accepted (no success envelope, a saga "data" that is
// no object, a page count that is no integer).
class BroadcastFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The broadcasts the user started, the broadcast requests other leaders sent him, and one
// broadcast with its posts, through the shared DioClient. Stateless; requests die with `owner`.
// HTTP failures pass on as DioException. The items stay the server's objects as they came.
class BroadcastService {
public:
    static constexpr int pageSize = 20;
    static inline const QString allStatuses = QStringLiteral("ALL");

    // GET "/broadcast/activity" with "page", "limit" and "status" unless it is "ALL".
    QCoro::Task<BroadcastPage> activity(const QObject *owner, int page, QString status);
    // GET "/broadcast/pending-actions" with "page" and "limit".
    QCoro::Task<BroadcastPage> requests(const QObject *owner, int page);
    // GET "/broadcast/saga/<id>": the saga of "data", none when the answer has no "data". An id
    // that cannot stand as one path segment sends nothing and throws std::invalid_argument.
    QCoro::Task<std::optional<QJsonObject>> saga(const QObject *owner, QString sagaId);

    // {"status": "success"} or {"success": true}.
    static bool isAccepted(const QJsonValue &body);
    // "data"."items" and "data"."pagination"."totalPages" (1 when absent).
    static BroadcastPage readActivity(const QJsonValue &data);
    // "data" as a list (one page), else as "data"."items" with its pagination.
    static BroadcastPage readRequests(const QJsonValue &data);
    // "/broadcast/saga/" and the id as one encoded segment; none for "", "." or "..".
    static std::optional<QString> sagaPath(const QString &sagaId);
};

} // namespace solmek
