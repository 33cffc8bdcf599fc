#pragma once

#include "models/competitor.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

namespace solmek {

class DioClient;

// The competitors' client on the API host; holds the shared client and nothing else.
class CompetitorService {
public:
    CompetitorService();
    explicit CompetitorService(DioClient &client);

    // GET "/competitors": one row per tracked account of every person under data "items", in the
    // order received; empty for an answer other than "success" and on a failure (logged). Never
    // throws. The request dies with `owner`.
    QCoro::Task<QList<Competitor>> getCompetitors(const QObject *owner);

private:
    DioClient *m_client;
};

} // namespace solmek
