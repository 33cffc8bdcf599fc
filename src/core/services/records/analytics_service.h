#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>

namespace solmek {

class DioClient;

// The social analytics client on the API host, over the shared client.
class AnalyticsService {
public:
    AnalyticsService();
    explicit AnalyticsService(DioClient &client);

    // GET "/user/social-media-accounts" with "category" = "SOCIAL": the lower-cased "platform"
    // of every account whose "accountStatus" is "ACTIVE" (the list under "data", or under
    // "data"."accounts"). Empty for an answer that is not a success and on any failure
    // (logged). The request dies with `owner`.
    QCoro::Task<QSet<QString>> getConnectedPlatforms(const QObject *owner);

private:
    DioClient *m_client;
};

} // namespace solmek
