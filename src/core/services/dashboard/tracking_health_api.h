#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QObject;

namespace solmek {

// Answers a tracker (an input stream the assistant watches) that went quiet or looks broken.
// Each call completes when the server answered with success and throws otherwise; an id that
// cannot be one path segment sends nothing and throws std::invalid_argument. Nothing owns the
// requests: a sheet closed meanwhile does not cut them.
class TrackingHealthApi {
public:
    // PATCH "/bios/input-streams/<id>" with {"status": "PAUSED"}.
    static QCoro::Task<void> pause(QString trackerId);
    // POST "/bios/input-streams/<id>/report-broken" without a body.
    static QCoro::Task<void> reportBroken(QString trackerId);
};

} // namespace solmek
