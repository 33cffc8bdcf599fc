/*
 * Races one upload against a time limit: both ends call settle, where the first records its
 * outcome and wakes the waiting coroutine, which then returns or rethrows.
 */
#include "features/home/hub_log_upload.h"

#include "platform/poll_clock.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include <memory>
#include <stdexcept>

namespace solmek {

namespace {

QCoro::Task<void> runUpload(HubLogUploadRun::Upload upload, std::function<void(std::exception_ptr)> done)
{
    // The error is kept so that done runs on success and failure alike; a null one means success.
    std::exception_ptr error;
    try {
        auto task = upload();
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done(error);
}

} // namespace

void HubLogUploadRun::settle(std::exception_ptr error)
{
    if (m_done)
        return;
    m_done = true;
    m_error = error;
    Q_EMIT settled();
}

QCoro::Task<void> HubLogUploadRun::run(PollClock &clock, Upload upload)
{
    // Lives until both the upload and this wait are done with it.
    auto run = std::make_shared<HubLogUploadRun>();
    // The timer holds the run weakly, so a pending limit does not keep it alive.
    std::weak_ptr<HubLogUploadRun> weak = run;
    std::function<void(std::exception_ptr)> done = [run](std::exception_ptr error) { run->settle(error); };
    auto uploading = runUpload(std::move(upload), std::move(done));
    runDetached(std::move(uploading), nullptr, QStringLiteral("CCC"));
    std::unique_ptr<QObject> limit = clock.every(limitMs, run.get(), [weak] {
        if (auto r = weak.lock())
            r->settle(std::make_exception_ptr(std::runtime_error("Upload timed out after 30 seconds")));
    });
    // An upload that ends without suspending has already emitted settled; waiting for the signal
    // now would never finish.
    if (!run->m_done)
        co_await qCoro(run.get(), &HubLogUploadRun::settled);
    limit.reset();
    if (run->m_error)
        std::rethrow_exception(run->m_error);
}

} // namespace solmek
