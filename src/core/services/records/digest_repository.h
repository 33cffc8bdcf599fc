#pragma once

#include "models/digest.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <chrono>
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
    // GET "/digest/history" with "page" and "limit" 20, "success" or not. A failure gives no
    // briefs, the requested page and 0 pages, marked failed.
    static QCoro::Task<DigestListResponse> getDigests(const QObject *owner, int page);
    // GET "/digest/<id as one encoded segment>": the brief under "data", or the body itself.
    static QCoro::Task<std::optional<Digest>> getDigest(const QObject *owner, QString id);
    // POST "/digest/<id as one encoded segment>/audio" with a 30 s receive limit: the body's
    // "data" map (it carries "audioUrl") when "success" is true. An id that cannot stand as
    // one segment sends nothing.
    static QCoro::Task<std::optional<QJsonObject>> generateAudio(const QObject *owner, QString id);

    static constexpr int historyPageSize = 20;
    static constexpr std::chrono::milliseconds audioTimeout{30000};
    // Test-only: a shorter limit for the audio request, so a late answer needs no 30 s wait;
    // zero restores audioTimeout.
    static void setAudioTimeoutForTesting(std::chrono::milliseconds limit);
};

} // namespace solmek
