/*
 * Downloads pictures and decodes them on pool threads, reporting through a PictureLoad. load
 * answers from the cache or starts a request whose redirect, progress and finished handlers can
 * each end it; a good body goes on to decode, which posts the image back to the loader's thread to
 * be cached and delivered. Outcomes pass through PictureLoad::finish, where the first call wins.
 * The cache has no lock, so load must be called on the loader's thread.
 */
#include "services/http/picture_loader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QTimer>

namespace solmek {

namespace {
// Decoded pictures kept for reuse, counted in KiB.
constexpr int kCacheKb = 64 * 1024;
constexpr int kDecodeThreads = 2;
} // namespace

PictureLoad::PictureLoad(const QUrl &url, QObject *parent) : QObject(parent), m_url(url) {}

PictureLoad::~PictureLoad()
{
    // abort can emit finished at once, so the reply is disconnected first; otherwise a handler
    // would run on an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void PictureLoad::finish(const QImage &image, const QString &reason)
{
    if (m_finished)
        return;
    // Set before the signals go out, so a slot that leads back here finds the load already
    // finished.
    m_finished = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
    // A null image is what marks a failure; the reason is dropped otherwise.
    if (image.isNull())
        Q_EMIT failed(reason);
    else
        Q_EMIT loaded(image);
}

PictureLoader *PictureLoader::shared()
{
    // The pointer clears itself when the application object deletes the loader, so a later call
    // makes a new one instead of returning a dangling address.
    static QPointer<PictureLoader> instance;
    if (!instance)
        instance = new PictureLoader(QCoreApplication::instance());
    return instance;
}

PictureLoader::PictureLoader(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_decoders(new QThreadPool(this))
{
    m_decoders->setMaxThreadCount(kDecodeThreads);
    // Under this policy a redirect waits for redirectAllowed, which lets the handler in load
    // decide.
    m_network->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    m_cache.setMaxCost(kCacheKb);
}

bool PictureLoader::isLoadable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool PictureLoader::isSameOrigin(const QUrl &a, const QUrl &b)
{
    // Missing ports are filled in by scheme, so an https address without a port matches the same
    // host with :443, while http and https never match.
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

QString PictureLoader::cacheKey(const QUrl &url, const QSize &decodeSize)
{
    const QString whole = url.toString(QUrl::FullyEncoded);
    if (!decodeSize.isValid() || decodeSize.isEmpty())
        return whole;
    return whole + QStringLiteral("#@%1x%2").arg(decodeSize.width()).arg(decodeSize.height());
}

PictureLoad *PictureLoader::load(const QUrl &url, QObject *owner, QSize decodeSize)
{
    auto *load = new PictureLoad(url, owner);
    if (!isLoadable(url)) {
        // The delay lets the caller connect to the signals first; with load as context, the call
        // is dropped if the load is deleted meanwhile.
        QTimer::singleShot(0, load, [load] { load->finish({}, QStringLiteral("refused address")); });
        return load;
    }
    const QString key = cacheKey(url, decodeSize);
    if (const QImage *cached = m_cache.object(key)) {
        // The cache owns the cached image and may evict it before the timer fires, so a copy is
        // taken, which shares the pixels.
        const QImage image = *cached;
        QTimer::singleShot(0, load, [load, image] { load->finish(image, {}); });
        return load;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setMaximumRedirectsAllowed(5);
    // A server that stalls must not keep the placeholder waiting for ever.
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply *reply = m_network->get(request);
    load->m_reply = reply;
    connect(reply, &QNetworkReply::redirected, load, [load, reply, url](const QUrl &to) {
        if (isSameOrigin(url, to)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            // finish goes first: it disconnects the reply, so abort cannot add a second report.
            // The reply is only due for deletion then, so it can still be aborted.
            load->finish({}, QStringLiteral("redirect to another origin"));
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, load, [load, reply](qint64 received, qint64 total) {
        // total is -1 when the server gives no length, so the received bytes are checked too.
        if (received > kMaxBytes || total > kMaxBytes) {
            load->finish({}, QStringLiteral("too large"));
            reply->abort();
            return;
        }
        Q_EMIT load->progress(received, total);
    });
    connect(reply, &QNetworkReply::finished, load, [this, load, reply, decodeSize, key] {
        if (load->isFinished())
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            load->finish({}, reply->errorString());
            return;
        }
        QByteArray bytes = reply->readAll();
        // Cleared so that neither finish nor the destructor touches a reply already handed over
        // for deletion.
        load->m_reply = nullptr;
        reply->deleteLater();
        decode(load, std::move(bytes), decodeSize, key);
    });
    return load;
}

void PictureLoader::decode(PictureLoad *load, QByteArray bytes, QSize decodeSize, QString cacheKey)
{
    // Either object may be gone before the decode ends, hence guarded pointers.
    QPointer<PictureLoad> target(load);
    QPointer<PictureLoader> self(this);
    m_decoders->start([target, self, key = std::move(cacheKey), decodeSize, bytes = std::move(bytes)] {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        reader.setAllocationLimit(kAllocationLimitMb);
        const QSize own = reader.size();
        if (decodeSize.isValid() && !decodeSize.isEmpty() && own.isValid()) {
            // The part of the picture a cover fit shows, at no more than the shown size.
            const QSize crop = decodeSize.scaled(own, Qt::KeepAspectRatio);
            // For a 100x100 box and a 4000x3000 picture the crop is 3000x3000 from x 500, then
            // scaled to 100x100; a 60x40 picture gives 40x40 and is not enlarged.
            if (crop != own)
                reader.setClipRect(
                    QRect(QPoint((own.width() - crop.width()) / 2, (own.height() - crop.height()) / 2), crop));
            if (crop.width() > decodeSize.width())
                reader.setScaledSize(decodeSize);
        }
        const QImage image = reader.read();
        const QString reason = image.isNull() ? reader.errorString() : QString();
        if (!self)
            return;
        QMetaObject::invokeMethod(self.data(), [target, self, key, image, reason] {
            // Cached even if the load is gone, so the next request gains from it. The cost is in
            // KiB to match the cache limit, and at least 1 so that tiny pictures count.
            if (!image.isNull() && self)
                self->m_cache.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
            if (target)
                target->finish(image, reason);
        });
    });
}

} // namespace solmek
