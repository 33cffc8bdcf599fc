#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QObject;

namespace solmek {

// Answers a tracker (an input stream the assistant watches) that went quiet or looks broken.
// Each call completes when the server answered with success and throws otherwise; an id that
// cannot be one path segment sends nothing and throws std::invalid_argument. Requests die
// with `owner`.
class TrackingHealthApi {
public:
    // PATCH "/bios/input-streams/<id>" with {"status": "PAUSED"}.
    static QCoro::Task<void> pause(const QObject *owner, QString trackerId);
    // POST "/bios/input-streams/<id>/report-broken" without a body.
    static QCoro::Task<void> reportBroken(const QObject *owner, QString trackerId);
};

} // namespace solmek
