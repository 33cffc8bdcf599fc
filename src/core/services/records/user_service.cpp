#include "services/records/user_service.h"

#include "config/env_config.h"
#include "services/http/data_cache.h"
#include "services/http/dio_client.h"

#include <QPointer>

#include <stdexcept>

namespace solmek {

QCoro::Task<std::optional<QJsonObject>> UserService::fetchUserProfile(const QObject *owner)
{
    const bool owned = owner != nullptr;
    const QPointer<const QObject> weakOwner(owner);
    // The fetch may outlive this call (a background refresh); it holds the owner weakly.
    DataCache::Fetch fetch = [owned, weakOwner]() -> QCoro::Task<QJsonValue> {
        if (owned && !weakOwner)
            throw std::runtime_error("the owner is gone");
        DioRequestOptions options;
        if (owned)
            options.ownedBy(weakOwner.data());
        auto request = DioClient::instance().get(QStringLiteral("/user/profile"), options);
        const DioResponse response = co_await std::move(request);
        const QJsonValue body = response.data;
        co_return body;
    };
    auto cached = DataCache::getOrFetch(QString::fromLatin1(profileCacheKey), std::move(fetch), profileLifetimeSeconds);
    const QJsonValue raw = co_await std::move(cached);
    if (!raw.isObject())
        co_return std::nullopt;
    const QJsonObject profile = raw.toObject();
    co_return profile;
}

namespace {

// A GET through the JSON cache that holds its owner weakly (a background refresh may outlive it).
QCoro::Task<QJsonValue> cachedGet(QString key, QString path, const QObject *owner)
{
    const bool owned = owner != nullptr;
    const QPointer<const QObject> weakOwner(owner);
    DataCache::Fetch fetch = [owned, weakOwner, path]() -> QCoro::Task<QJsonValue> {
        if (owned && !weakOwner)
            throw std::runtime_error("the owner is gone");
        DioRequestOptions options;
        if (owned)
            options.ownedBy(weakOwner.data());
        auto request = DioClient::instance().get(path, options);
        const DioResponse response = co_await std::move(request);
        const QJsonValue body = response.data;
        co_return body;
    };
    auto cached = DataCache::getOrFetch(key, std::move(fetch), UserService::profileLifetimeSeconds);
    const QJsonValue raw = co_await std::move(cached);
    co_return raw;
}

} // namespace

QCoro::Task<QJsonObject> UserService::fetchLeaderContext(QString leaderId, const QObject *owner)
{
    DataCache::clear(QStringLiteral("leader_context"));
    auto reading = cachedGet(QString::fromLatin1(leaderContextKeyPrefix) + leaderId,
                             QStringLiteral("/user/context-for-llm"), owner);
    const QJsonValue body = co_await std::move(reading);
    QJsonObject context;
    if (body.isObject()) {
        const QJsonValue data = body.toObject().value(QStringLiteral("data"));
        context = data.isObject() ? data.toObject() : body.toObject();
    }
    co_return context;
}

QCoro::Task<QJsonValue> UserService::fetchUserPrompts(const QObject *owner)
{
    auto reading = cachedGet(QString::fromLatin1(promptsCacheKey), QStringLiteral("/user/prompts"), owner);
    const QJsonValue body = co_await std::move(reading);
    co_return body;
}

QCoro::Task<void> UserService::updatePrompt(QString key, QString text)
{
    DioRequestOptions options;
    options.setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    const QJsonObject body{{key, text}};
    auto request = DioClient::instance().put(QStringLiteral("/user/prompts"), body, options);
    co_await std::move(request);
    DataCache::clear(QString::fromLatin1(promptsCacheKey));
}

QCoro::Task<QJsonValue> UserService::readUserProfile(const QObject *owner)
{
    DioRequestOptions options;
    options.ownedBy(owner);
    auto request = DioClient::instance().get(QStringLiteral("/user/profile"), options);
    const DioResponse response = co_await std::move(request);
    const QJsonValue body = response.data;
    co_return body;
}

QCoro::Task<void> UserService::updateProfile(QJsonObject fields)
{
    DioRequestOptions options;
    options.setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    auto request = DioClient::instance().put(QStringLiteral("/user/profile"), fields, options);
    co_await std::move(request);
    DataCache::clear(QString::fromLatin1(profileCacheKey));
}

QCoro::Task<void> UserService::updateTimezone(QString zoneId)
{
    DioRequestOptions options;
    options.setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    const QJsonObject body{{QStringLiteral("timezone"), zoneId}};
    auto request = DioClient::instance().put(EnvConfig::apiBaseUrl() + QStringLiteral("/user/profile"), body, options);
    co_await std::move(request);
    DataCache::clear(QString::fromLatin1(profileCacheKey));
}

} // namespace solmek
