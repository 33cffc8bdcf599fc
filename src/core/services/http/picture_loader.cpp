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
} // namespace

PictureLoad::PictureLoad(const QUrl &url, QObject *parent) : QObject(parent), m_url(url) {}

PictureLoad::~PictureLoad()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void PictureLoad::finish(const QImage &image, const QString &reason)
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
    if (image.isNull())
        Q_EMIT failed(reason);
    else
        Q_EMIT loaded(image);
}

PictureLoader *PictureLoader::shared()
{
    static QPointer<PictureLoader> instance;
    if (!instance)
        instance = new PictureLoader(QCoreApplication::instance());
    return instance;
}

PictureLoader::PictureLoader(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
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
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

PictureLoad *PictureLoader::load(const QUrl &url, QObject *owner)
{
    auto *load = new PictureLoad(url, owner);
    if (!isLoadable(url)) {
        QTimer::singleShot(0, load, [load] { load->finish({}, QStringLiteral("refused address")); });
        return load;
    }
    if (const QImage *cached = m_cache.object(url)) {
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
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    load->m_reply = reply;
    connect(reply, &QNetworkReply::redirected, load, [load, reply, url](const QUrl &to) {
        if (isSameOrigin(url, to)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            load->finish({}, QStringLiteral("redirect to another origin"));
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, load, [load, reply](qint64 received, qint64 total) {
        if (received > kMaxBytes || total > kMaxBytes) {
            load->finish({}, QStringLiteral("too large"));
            reply->abort();
            return;
        }
        Q_EMIT load->progress(received, total);
    });
    connect(reply, &QNetworkReply::finished, load, [this, load, reply] {
        if (load->isFinished())
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            load->finish({}, reply->errorString());
            return;
        }
        QByteArray bytes = reply->readAll();
        load->m_reply = nullptr;
        reply->deleteLater();
        decode(load, std::move(bytes));
    });
    return load;
}

void PictureLoader::decode(PictureLoad *load, QByteArray bytes)
{
    QPointer<PictureLoad> target(load);
    QPointer<PictureLoader> self(this);
    const QUrl url = load->url();
    QThreadPool::globalInstance()->start([target, self, url, bytes = std::move(bytes)] {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        const QString reason = image.isNull() ? reader.errorString() : QString();
        if (!self)
            return;
        QMetaObject::invokeMethod(self.data(), [target, self, url, image, reason] {
            if (!image.isNull() && self)
                self->m_cache.insert(url, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
            if (target)
                target->finish(image, reason);
        });
    });
}

} // namespace solmek
