#pragma once

#include "models/social_update.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

class DioClient;

// What fetchPostByPlatformId raises when the post could not be read (not when it is missing).
class ContentServiceError : public std::runtime_error {
public:
    explicit ContentServiceError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The updates feed on the API host: pages of items by feed ("all", "news", "twitter", …) and one
// post by the id its platform gave it. Reads die with their owner (nullptr: nothing owns them).
class ContentService {
public:
    static constexpr int pageSize = 20;
    static constexpr qint64 cacheLifetimeSeconds = 300;

    explicit ContentService(DioClient &http) : m_http(&http) {}

    // "content_" + type + "_" + page + "_20", and "_" + day when a day is given.
    static QString cacheKey(const QString &contentType, int page, const QString &day = {});
    // The platform tag an item of the feed `contentType` carries in its metadata.
    static QString platformFromContentType(const QString &contentType, const QJsonObject &item);

    // GET "/content/<type>" ?page&limit=20[&date], through the cache (300 s; a fresh entry
    // answers at once and is refreshed behind). `page` counts from 0, `day` is "yyyy-MM-dd" or
    // empty. Nothing when the page failed.
    QCoro::Task<std::optional<QList<SocialUpdate>>>
    fetchContent(const QObject *owner, QString contentType, QString day = {}, bool forceRefresh = false, int page = 0);
    // GET "/content/post/<id>" ?platform=<PLATFORM>; never cached. Nothing when the post is not
    // there (404, or an answer that is no object); any other failure raises ContentServiceError.
    QCoro::Task<std::optional<SocialUpdate>> fetchPostByPlatformId(const QObject *owner, QString platform,
                                                                   QString postId);

private:
    DioClient *m_http;
};

// The detail page's access to one post; it forwards to the content service.
class SocialUpdateRepository {
public:
    explicit SocialUpdateRepository(DioClient &http) : m_content(http) {}

    QCoro::Task<std::optional<SocialUpdate>> getPostByPlatformId(const QObject *owner, QString platform,
                                                                 QString postId);

private:
    ContentService m_content;
};

} // namespace solmek
