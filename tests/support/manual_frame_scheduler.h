#pragma once

#include "platform/frame_scheduler.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace solmek::test {

// Frames only when the test says so: runFrame() runs what was asked for since the last one.
class ManualFrameScheduler : public FrameScheduler {
public:
    void afterNextFrame(QObject *context, std::function<void()> callback) override
    {
        ++m_requests;
        m_pending.emplace_back(QPointer<QObject>(context), std::move(callback));
    }
    // The number of callbacks that ran.
    int runFrame()
    {
        auto due = std::exchange(m_pending, {});
        int ran = 0;
        for (auto &[context, callback] : due) {
            if (context) {
                callback();
                ++ran;
            }
        }
        return ran;
    }
    int requests() const { return m_requests; }
    qsizetype pending() const { return qsizetype(m_pending.size()); }

private:
    int m_requests = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_pending;
};

} // namespace solmek::test
