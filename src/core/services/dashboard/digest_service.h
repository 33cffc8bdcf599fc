#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class QObject;

namespace solmek {

// REST client of the digests' audio on the api host, and which brief is current.
class DigestService {
public:
    // One kind of brief the backend writes and the window of the day it covers.
    struct BriefType {
        QString type;
        QString name;
        QString from;
        QString to;
        bool crossesMidnight = false;
        QString description;
    };
    // The four kinds, in the order of the day.
    static const QList<BriefType> &briefTypes();

    // The brief whose window ended most recently at the local hour of `now`: 6 to 9
    // "EARLY_MORNING", 10 to 13 "LATE_MORNING", 14 to 19 "AFTERNOON", else "EVENING".
    static QString getCurrentDigestType(const QDateTime &now = QDateTime::currentDateTime());
    // The name of that brief ("Early Morning Brief" …), "Daily Brief" for a type without one.
    static QString getCurrentDigestName(const QDateTime &now = QDateTime::currentDateTime());
    static QString digestName(const QString &digestType);

    // "/digest/<id as one encoded segment>/audio"; none for an id that names no digest.
    static std::optional<QString> audioPath(const QString &digestId);

    // The http(s) address the player fetches the digest's audio from. The request dies with
    // `owner`. DioException when the request fails; std::runtime_error for an id that names no
    // digest, an answer without an address or an address that is not http(s).
    QCoro::Task<QUrl> fetchAudioUrl(QString digestId, const QObject *owner);
};

} // namespace solmek
