#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QThreadPool;
class QNetworkReply;

namespace solmek {

class PictureLoader;

// One picture on its way: progress, then `loaded` or `failed`, once. Deleting it cancels the
// download and nothing more is reported.
class PictureLoad : public QObject {
    Q_OBJECT
public:
    ~PictureLoad() override;

    const QUrl &url() const { return m_url; }
    bool isFinished() const { return m_finished; }

Q_SIGNALS:
    void progress(qint64 received, qint64 total);
    void loaded(const QImage &image);
    void failed(const QString &reason);

private:
    friend class PictureLoader;
    PictureLoad(const QUrl &url, QObject *parent);
    void finish(const QImage &image, const QString &reason);

    QUrl m_url;
    QPointer<QNetworkReply> m_reply;
    bool m_finished = false;
};

// The one loader of pictures named by addresses from outside (message text, records): http
// and https only, with no credentials of ours on the request (never through DioClient),
// redirects kept to the same origin, a byte cap, and decoding on a worker thread.
class PictureLoader : public QObject {
    Q_OBJECT
public:
    static PictureLoader *shared();

    // The caller owns the result (give it a parent); it reports through its signals, also when
    // the address is refused (on the next turn of the event loop). With a `decodeSize` the
    // picture comes as a cover fit of that box shows it: the middle part of the box's shape, no
    // larger than the box (never above its own size), so a large photo shown small does not
    // hold its full pixels; the cache keeps each size apart.
    PictureLoad *load(const QUrl &url, QObject *owner, QSize decodeSize = {});

    static bool isLoadable(const QUrl &url);
    static bool isSameOrigin(const QUrl &a, const QUrl &b);

    static constexpr qint64 kMaxBytes = 20 * 1024 * 1024;
    // The most a decoded picture may take (a small file can claim huge dimensions).
    static constexpr int kAllocationLimitMb = 64;
    // A transfer that shows no progress for this long fails.
    static constexpr int kTimeoutMs = 30'000;
    // The limit of the loads that start from now on (tests shorten it).
    void setTimeoutMs(int ms) { m_timeoutMs = ms > 0 ? ms : kTimeoutMs; }
    int timeoutMs() const { return m_timeoutMs; }

private:
    explicit PictureLoader(QObject *parent = nullptr);
    void decode(PictureLoad *load, QByteArray bytes, QSize decodeSize, QString cacheKey);
    static QString cacheKey(const QUrl &url, const QSize &decodeSize);

    QNetworkAccessManager *m_network;
    // Few decodes at once: each holds a whole picture's pixels (and a worker's heap) while it
    // runs, and a fast scroll starts dozens.
    QThreadPool *m_decoders;
    QCache<QString, QImage> m_cache;
    int m_timeoutMs = kTimeoutMs;
};

} // namespace solmek
