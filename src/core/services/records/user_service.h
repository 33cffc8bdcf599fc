#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>

#include <optional>

namespace solmek {

// The signed-in user's profile on the API host.
class UserService {
public:
    static constexpr const char *profileCacheKey = "profile";
    static constexpr qint64 profileLifetimeSeconds = 7200;

    // GET "/user/profile" through the JSON cache: a fresh copy answers at once (and is refreshed
    // in the background). The body when it is a map, else none; a failed read with no cached
    // copy throws.
    static QCoro::Task<std::optional<QJsonObject>> fetchUserProfile(const QObject *owner = nullptr);
    // PUT "/user/profile" with the given fields; throws on failure. The cached profile is dropped.
    static QCoro::Task<void> updateProfile(QJsonObject fields, const QObject *owner = nullptr);
    // PUT {"timezone"} to the API host's own address; throws on failure. The cached profile is
    // dropped once the zone is saved.
    static QCoro::Task<void> updateTimezone(QString zoneId, const QObject *owner = nullptr);

private:
    UserService() = delete;
};

} // namespace solmek
