#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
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
    // GET "/user/profile" past the cache (an editor shows what the server holds now): the body as
    // it came, Null without one; throws on failure.
    static QCoro::Task<QJsonValue> readUserProfile(const QObject *owner);
    // PUT "/user/profile" with the given fields; throws on failure. The cached profile is dropped.
    static QCoro::Task<void> updateProfile(QJsonObject fields);
    // PUT {"timezone"} to the API host's own address; throws on failure. The cached profile is
    // dropped once the zone is saved.
    static QCoro::Task<void> updateTimezone(QString zoneId);

    static constexpr const char *promptsCacheKey = "user_prompts";
    static constexpr const char *leaderContextKeyPrefix = "leader_context_";
    // GET "/user/context-for-llm" (the leader's context, for a member acting for them) through the
    // cache under "leader_context_" + the leader id, with the profile's lifetime; the older entry
    // under the plain "leader_context" is dropped first. The body's "data" map when it is one, else
    // the body as a map (empty when it is none); a failed read with no cached copy throws.
    static QCoro::Task<QJsonObject> fetchLeaderContext(QString leaderId, const QObject *owner = nullptr);
    // GET "/user/prompts" through the cache under "user_prompts": the body as it came; throws as
    // fetchUserProfile does.
    static QCoro::Task<QJsonValue> fetchUserPrompts(const QObject *owner = nullptr);
    // PUT "/user/prompts" with {key: text}; throws on failure. The cached prompts are dropped.
    static QCoro::Task<void> updatePrompt(QString key, QString text);

private:
    UserService() = delete;
};

} // namespace solmek
