#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>

namespace solmek {

class PollClock;

// The one log upload of the process: a second request while one runs joins it instead of
// sending the file again (the upload works on one copy of the file). Waiting for it is limited
// in time; the upload itself runs to its end regardless.
class LogUploadFlight : public QObject {
    Q_OBJECT
public:
    using Upload = std::function<QCoro::Task<void>()>;

    static constexpr int limitMs = 30000;

    // The upload running now, or null.
    static LogUploadFlight *running();
    // The running upload, or a new one of `upload` started now.
    static LogUploadFlight *join(Upload upload);

    // Completes when the upload ends or `limitMs` passed on `clock`, whichever comes first;
    // rethrows the upload's failure, or throws "Upload timed out after 30 seconds".
    QCoro::Task<void> wait(PollClock &clock);

Q_SIGNALS:
    void ended();

private:
    struct Outcome {
        bool done = false;
        std::exception_ptr error;
    };

    LogUploadFlight() = default;
    QCoro::Task<void> run(Upload upload);

    std::shared_ptr<Outcome> m_outcome = std::make_shared<Outcome>();
};

// Settles once, from whichever source comes first (a helper of LogUploadFlight::wait).
class LogUploadGate : public QObject {
    Q_OBJECT
public:
    void settle(bool timedOut);
    bool isSettled() const { return m_settled; }
    bool timedOut() const { return m_timedOut; }

Q_SIGNALS:
    void settled();

private:
    bool m_settled = false;
    bool m_timedOut = false;
};

} // namespace solmek
