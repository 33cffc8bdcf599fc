/*
 * Loads pages of feed items and single posts from the API host and turns them into SocialUpdate
 * records. A page goes through DataCache: fetchContent hands it a closure that requests the page,
 * tags each item with a platform and stores the result as a JSON array, and recordsOf reads that
 * array back whether it was just fetched or already stored. Single posts skip the cache and are
 * parsed straight from the answer. A page failure ends as a log line and nullopt, while a post
 * failure other than a 404 leaves as ContentServiceError.
 */
#include "services/records/content_service.h"

#include "services/http/data_cache.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "services/http/dio_request_options.h"
#include "services/http/dio_response.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QPointer>

#include <exception>
#include <utility>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("[ContentService] ");

// For the log only: gives the kind of the body with its length or key names, so the item values
// themselves stay out of the line.
QString shapeOf(const QJsonValue &body)
{
    if (body.isArray())
        return QStringLiteral("list of ") + QString::number(body.toArray().size());
    if (body.isObject())
        return QStringLiteral("map with keys ") + body.toObject().keys().join(QStringLiteral(", "));
    return QStringLiteral("other");
}

// The item list of a page's answer, and where it stood.
QJsonArray itemsOf(const QJsonValue &body, QString &place)
{
    if (body.isArray()) {
        place = QStringLiteral("body");
        return body.toArray();
    }
    const QJsonObject object = body.toObject();
    // The first key that holds an array wins, in this order. With {"items": null, "data": [a, b]}
    // the two entries of "data" are taken; an object under "data" is passed over, not searched.
    for (const char *key : {"items", "data", "content"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isArray()) {
            place = QLatin1String(key);
            return value.toArray();
        }
    }
    // An answer without a list counts as an empty page, not as a failure; only the logged place
    // tells the two apart.
    place = QStringLiteral("none");
    return {};
}

QList<SocialUpdate> recordsOf(const QJsonArray &array)
{
    QList<SocialUpdate> out;
    out.reserve(array.size());
    for (const QJsonValue &value : array) {
        // One bad entry fails the whole list; a page is never returned with holes in it.
        if (!value.isObject())
            throw ContentServiceError(QStringLiteral("a stored item is not an object"));
        out.append(SocialUpdate::fromJson(value.toObject()));
    }
    return out;
}

} // namespace

QString ContentService::cacheKey(const QString &contentType, int page, const QString &day)
{
    // The page size is part of the key, so pages cut to different sizes cannot be mistaken for
    // each other. Page 0 of "news" without a day gives "content_news_0_20".
    QString key = QStringLiteral("content_") + contentType + QLatin1Char('_') + QString::number(page) +
                  QLatin1Char('_') + QString::number(pageSize);
    if (!day.isEmpty())
        key += QLatin1Char('_') + day;
    return key;
}

QString ContentService::platformFromContentType(const QString &contentType, const QJsonObject &item)
{
    // The item's own tag comes first: an item marked "reddit" in the "twitter" feed stays
    // "reddit". An empty or non-text tag counts as missing and falls through to the feed name.
    const QJsonValue own = item.value(QStringLiteral("platform"));
    if (own.isString() && !own.toString().isEmpty())
        return own.toString();
    if (contentType == QLatin1String("twitter") || contentType == QLatin1String("youtube") ||
        contentType == QLatin1String("instagram") || contentType == QLatin1String("reddit") ||
        contentType == QLatin1String("facebook"))
        return contentType;
    if (contentType == QLatin1String("news"))
        return QStringLiteral("newspaper");
    // Mixed feeds such as "all" get here. "source" is asked before "type", and null counts as
    // missing: {"source": null, "type": "blog"} gives "blog".
    for (const char *key : {"source", "type"}) {
        const QJsonValue value = item.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            continue;
        // A number or object here throws out of the fetch closure, so the whole page fails, not
        // just this item.
        if (!value.isString())
            throw ContentServiceError(QStringLiteral("\"") + QLatin1String(key) + QStringLiteral("\" is not text"));
        return value.toString();
    }
    return QStringLiteral("updates");
}

QCoro::Task<std::optional<QList<SocialUpdate>>> ContentService::fetchContent(const QObject *owner, QString contentType,
                                                                             QString day, bool forceRefresh, int page)
{
    // The fetch may outlive this call (a background refresh): it holds the owner weakly.
    const bool owned = owner != nullptr;
    // A QPointer reads null both when the owner has died and when none was given; `owned` keeps
    // the two cases apart.
    const QPointer<const QObject> weakOwner(owner);
    DioClient *http = m_http;
    // The client pointer is captured instead of `this`, so the fetch does not need the service
    // object, only a living DioClient. Captures of a coroutine lambda sit in the closure, not in
    // the coroutine frame, so the closure has to stay alive until the task ends.
    DataCache::Fetch fetch = [owned, weakOwner, http, contentType, day, page]() -> QCoro::Task<QJsonValue> {
        if (owned && !weakOwner)
            throw ContentServiceError(QStringLiteral("the owner is gone"));
        DioRequestOptions options = DioRequestOptions::forOwner(weakOwner);
        options.queryParameters = {{QStringLiteral("page"), QString::number(page)},
                                   {QStringLiteral("limit"), QString::number(pageSize)}};
        if (!day.isEmpty())
            options.queryParameters.append({QStringLiteral("date"), day});
        auto request = http->get(QStringLiteral("/content/") + contentType, std::move(options));
        const DioResponse response = co_await std::move(request);
        qDebug().noquote() << kTag + QStringLiteral("Answer for ") + contentType + QStringLiteral(": ") +
                                  shapeOf(response.data);
        QString place;
        const QJsonArray raw = itemsOf(response.data, place);
        qDebug().noquote() << kTag + QStringLiteral("Items from ") + place;
        QJsonArray stored;
        for (const QJsonValue &value : raw) {
            if (!value.isObject())
                throw ContentServiceError(QStringLiteral("an item is not an object"));
            QJsonObject item = value.toObject();
            // Must come before fromJson, so that the record is built with its tag. An item with a
            // usable tag of its own gets the same value written back.
            item.insert(QStringLiteral("platform"), platformFromContentType(contentType, item));
            // The trip through SocialUpdate stores the record's own JSON form instead of the
            // server's, which is the form recordsOf reads later. An item that does not parse fails
            // here, before the page is handed to the cache.
            stored.append(SocialUpdate::fromJson(item).toJson());
        }
        qDebug().noquote() << kTag + QStringLiteral("Item count: ") + QString::number(stored.size());
        co_return QJsonValue(stored);
    };
    try {
        // The key is built from the same type, page and day that shape the request. A new query
        // parameter has to join the key too, or different answers would share one entry.
        auto cached = DataCache::getOrFetch(cacheKey(contentType, page, day), std::move(fetch), cacheLifetimeSeconds,
                                            forceRefresh);
        const QJsonValue value = co_await std::move(cached);
        if (!value.isArray())
            throw ContentServiceError(QStringLiteral("the stored page is not a list"));
        QList<SocialUpdate> records = recordsOf(value.toArray());
        co_return records;
    } catch (const std::exception &error) {
        // Request, shape and parse failures all end here. The caller gets nullopt, which differs
        // from the empty list of a page without items.
        qDebug().noquote() << kTag + QStringLiteral("Failed to fetch ") + contentType + QStringLiteral(" content: ") +
                                  QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

// The strings are taken by value because the coroutine goes on after the caller's own strings may
// be gone.
QCoro::Task<std::optional<SocialUpdate>> ContentService::fetchPostByPlatformId(const QObject *owner, QString platform,
                                                                               QString postId)
{
    const QString line = kTag + QStringLiteral("fetchPostByPlatformId(") + platform + QStringLiteral(", ") + postId +
                         QStringLiteral("): ");
    try {
        // The id stands as one encoded segment; one that cannot ("", "." or "..") names no post.
        const std::optional<QString> segment = entityIdPathSegment(postId);
        if (!segment) {
            qDebug().noquote() << line + QStringLiteral("the id cannot stand in a path");
            co_return std::nullopt;
        }
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        // The platform goes out in capitals, so "twitter" is sent as "TWITTER".
        options.queryParameters = {{QStringLiteral("platform"), platform.toUpper()}};
        const QString path = QStringLiteral("/content/post/") + *segment;
        auto request = m_http->get(path, std::move(options));
        const DioResponse response = co_await std::move(request);
        if (!response.data.isObject()) {
            qDebug().noquote() << line + QStringLiteral("the answer is not an object");
            co_return std::nullopt;
        }
        const SocialUpdate update = SocialUpdate::fromJson(response.data.toObject());
        co_return update;
    } catch (const DioException &error) {
        qDebug().noquote() << line + QString::fromUtf8(error.what());
        // A post that is not there is not a failure to read it.
        if (error.statusCode() == 404)
            co_return std::nullopt;
        // Rethrown as the service's own type, so callers need not know the HTTP client's
        // exceptions.
        throw ContentServiceError(QString::fromUtf8(error.what()));
    } catch (const std::exception &error) {
        // Also reached when the answer is an object that SocialUpdate cannot read.
        qDebug().noquote() << line + QString::fromUtf8(error.what());
        throw ContentServiceError(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<std::optional<SocialUpdate>> SocialUpdateRepository::getPostByPlatformId(const QObject *owner,
                                                                                     QString platform, QString postId)
{
    // Nothing is caught here, so a ContentServiceError passes on to the page that asked.
    auto request = m_content.fetchPostByPlatformId(owner, std::move(platform), std::move(postId));
    std::optional<SocialUpdate> post = co_await std::move(request);
    co_return post;
}

} // namespace solmek
