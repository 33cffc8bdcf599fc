#pragma once

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <functional>

namespace solmek {

// Shared between a workbook read on a worker thread and the thread that waits for it: the part
// read so far, and the request to stop. The read reports through `onProgress` on its own thread.
class XlsxReadControl {
public:
    // Thousandths of the workbook's parts read, whenever the figure moves by at least ten.
    std::function<void(int permille)> onProgress;

    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

    // Called by the reader as it reads: `total` is what the parts claim, `done` what was read.
    void report(qint64 done, qint64 total)
    {
        const int permille = total <= 0 ? 0 : int(std::min<qint64>(1000, done * 1000 / total));
        if (permille < m_reported + 10 && !(permille == 1000 && m_reported < 1000))
            return;
        m_reported = permille;
        if (onProgress)
            onProgress(permille);
    }

private:
    std::atomic<bool> m_cancelled{false};
    int m_reported = 0; // the reader's thread only
};

} // namespace solmek
