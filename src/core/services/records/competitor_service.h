#pragma once

#include "models/competitor.h"
#include "services/http/record_requests.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

class DioClient;
template <typename T>
class RecordFeed;

// The competitors' client on the API host ("/competitors"), held by CoreServices. No call
// throws: reads answer an empty list or nothing, writes false, each failure logged once. Reads
// die with `owner`; writes belong to the session, and a confirmed removal is published on the
// feed by the removed account's id. Ids go out as one encoded segment; "", "." and ".." send
// nothing.
class CompetitorService {
public:
    // Over the shared client, publishing nowhere (a page of its own, the audits).
    CompetitorService();
    explicit CompetitorService(DioClient &client, RecordFeed<Competitor> *feed = nullptr);

    // GET "/competitors": the persons under data "items" (objects only), in the order received;
    // empty unless the body's "status" is "success".
    QCoro::Task<QList<CompetitorPerson>> getCompetitorPersons(const QObject *owner);
    // The persons flattened: one row per tracked account, in person then account order.
    QCoro::Task<QList<Competitor>> getCompetitors(const QObject *owner);
    // GET "/competitors/person/<id>": the detail in a success envelope's "data" object.
    QCoro::Task<std::optional<CompetitorDetail>> getCompetitorDetail(const QObject *owner, QString competitorUserId);
    // DELETE "/competitors/<accountId>": one channel; true only for "status" "success".
    QCoro::Task<bool> removeCompetitor(QString accountId);
    // POST "/competitors" {"platform", "handle", "label" only when not empty}: one channel;
    // true only for "status" "success".
    QCoro::Task<bool> addCompetitor(QString platform, QString handle, std::optional<QString> label = std::nullopt);

private:
    RecordRequests m_requests;
    RecordFeed<Competitor> *m_feed = nullptr;
};

} // namespace solmek
