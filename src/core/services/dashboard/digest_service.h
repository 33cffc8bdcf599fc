#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

class QObject;

namespace solmek {

// REST client of the digests' audio on the api host.
class DigestService {
public:
    // "/digest/<id as one encoded segment>/audio"; none for an id that names no digest.
    static std::optional<QString> audioPath(const QString &digestId);

    // The http(s) address the player fetches the digest's audio from. The request dies with
    // `owner`. DioException when the request fails; std::runtime_error for an id that names no
    // digest, an answer without an address or an address that is not http(s).
    QCoro::Task<QUrl> fetchAudioUrl(QString digestId, const QObject *owner);
};

} // namespace solmek
