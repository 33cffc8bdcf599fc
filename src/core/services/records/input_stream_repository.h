#pragma once

#include "models/input_stream_row.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The watched sources under "/bios/input-streams". Reads die with `owner` (nullptr: nothing
// owns them), writes belong to the session; ids go out as one encoded path segment.
class InputStreamRepository {
public:
    InputStreamRepository() = delete;

    // The active and paused streams, first 100 ("status" "ACTIVE,PAUSED", "offset" 0) and
    // "provider" as given when not empty. A body other than {"status": "ok", "data": {...}} is
    // an empty result; a failure (or a row that does not read) is logged and passed on.
    static QCoro::Task<InputStreamListResult> listStreams(const QObject *owner,
                                                          std::optional<QString> provider = std::nullopt);
    // PATCH with "status" and "cadenceMinutes" as given; true with nothing to send. Any 2xx is
    // a success; a failure is logged and false. An id that cannot stand as one path segment
    // sends nothing and is false.
    static QCoro::Task<bool> patchStream(QString id, std::optional<InputStreamRowStatus> status = std::nullopt,
                                         std::optional<int> cadenceMinutes = std::nullopt);
    static QCoro::Task<bool> pauseStream(QString id);
    static QCoro::Task<bool> resumeStream(QString id);
    // How a stream is stopped: there is no delete.
    static QCoro::Task<bool> archiveStream(QString id);
};

} // namespace solmek
