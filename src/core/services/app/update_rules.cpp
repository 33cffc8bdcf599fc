/*
 * Judges whether an update URL may be fetched, derives the installer's name from it and hashes a
 * file on disk. The public functions do not call one another and send no requests, so the caller
 * applies the URL check to each address it follows.
 */
#include "services/app/update_rules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>

namespace solmek {

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

bool isAllowedUpdateUrl(const QUrl &url, Environment environment)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    // Plain http needs both the local environment and a loopback host; other schemes are refused.
    return scheme == QLatin1String("http") && environment == Environment::local && isLoopbackHost(url.host());
}

std::optional<QString> installerFileName(const QUrl &url)
{
    // Decoded after the split, so an encoded "/" or "\" cannot pass as part of the name.
    const QString path = url.path(QUrl::FullyEncoded);
    // Without a slash lastIndexOf gives -1, so the whole path is taken; a trailing slash leaves an
    // empty name.
    const QString segment = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QString name = QUrl::fromPercentEncoding(segment.toUtf8());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name) {
        // Runs on the decoded name: "a%2Fb.exe" becomes "a/b.exe" and is refused.
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    if (!name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return std::nullopt;
    return name;
}

std::optional<QString> sha256HexOfFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray chunk(kUpdateHashChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(chunk.data(), chunk.size());
        if (read < 0) {
            if (error)
                *error = file.errorString();
            return std::nullopt;
        }
        // Zero marks the end of the file; an empty file yields the hash of no bytes.
        if (read == 0)
            break;
        // Adds just the bytes read, since the last chunk is usually shorter than the buffer.
        hash.addData(QByteArrayView(chunk.constData(), read));
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace solmek
