#pragma once

#include "models/connection_stream_settings.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace solmek {

// A reply the stream calls cannot use (a list where the record belongs, an empty id …).
class ConnectionSettingsError : public std::runtime_error {
public:
    explicit ConnectionSettingsError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The end of a cadence change: saved, or not with the server's own words when it sent some.
struct StreamCadenceOutcome {
    bool saved = false;
    std::optional<QString> serverMessage;
};

// Reads and writes the input stream of one connection on the API host. Stateless: no cache,
// no retry of its own.
class ConnectionSettingsService {
public:
    // None when there is no stream (a 404 or a reply that is not a record). Other failures are
    // logged and thrown on.
    static QCoro::Task<std::optional<ConnectionStreamSettings>> fetchByConnectionId(QString connectionId);
    // "product" is sent only when it is given and not empty.
    static QCoro::Task<std::optional<ConnectionStreamSettings>> fetchByProduct(std::optional<QString> product,
                                                                               QString provider);

    // Sends every editable value, changed or not; gives the stored record. Throws on failure.
    static QCoro::Task<ConnectionStreamSettings> patch(QString id, QString webhookMode, int aggregationWindowMinutes,
                                                       int cadenceMinutes, QString status, QStringList watchedSurfaces);
    // Only {"cadenceMinutes"}; never throws. An empty id sends nothing and is not saved.
    static QCoro::Task<StreamCadenceOutcome> patchCadence(QString id, int cadenceMinutes);
    // Puts the stream on the home dashboard under the subject name. Throws on failure.
    static QCoro::Task<AttachedWidget> attachWidget(QString id, QString subjectName);
    // Asks the backend to re-read the connected account now. Throws on failure.
    static QCoro::Task<void> syncNow(QString connectionId);

    // A failure of a read means "no such stream": by the status when there was an answer,
    // by its text only when there was none.
    static bool isNotFound(const std::exception &failure);
    // A failure for a log line: the status and size of an answer, never its body.
    static QString describeFailure(const std::exception &failure);

private:
    ConnectionSettingsService() = delete;
};

} // namespace solmek
