#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <exception>
#include <functional>

namespace solmek {

class PollClock;

// One run of an upload against a time limit: whichever ends first settles it. The upload is
// not cancelled by the limit; its late end is dropped.
class HubLogUploadRun : public QObject {
    Q_OBJECT
public:
    using Upload = std::function<QCoro::Task<void>()>;

    static constexpr int limitMs = 30000;

    // Completes when `upload` ends or `limitMs` passed on `clock`; rethrows the upload's
    // failure, or a std::runtime_error "Upload timed out after 30 seconds".
    static QCoro::Task<void> run(PollClock &clock, Upload upload);

Q_SIGNALS:
    void settled();

private:
    void settle(std::exception_ptr error);

    bool m_done = false;
    std::exception_ptr m_error;
};

} // namespace solmek
