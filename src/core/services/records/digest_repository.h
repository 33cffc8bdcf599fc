#pragma once

#include "models/digest.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The client of the "/digest" resource on the API host. Stateless; every call catches its own
// failures, logs one line and returns none. Each request dies with `owner` (nullptr: nothing
// owns it).
class DigestRepository {
public:
    DigestRepository() = delete;

    // GET "/digest/latest": the brief under "data" when the body's "success" is true.
    static QCoro::Task<std::optional<Digest>> getLatestDigest(const QObject *owner);
    // POST "/digest/<id as one encoded segment>/audio" with a 30 s receive limit: the body's
    // "data" map (it carries "audioUrl") when "success" is true. An id that cannot stand as
    // one segment sends nothing.
    static QCoro::Task<std::optional<QJsonObject>> generateAudio(const QObject *owner, QString id);
};

} // namespace solmek
