#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

namespace solmek {

// Runs callbacks after the next frame and asks for one.
class FrameScheduler {
public:
    virtual ~FrameScheduler() = default;
    // `callback` runs once, after the next frame, unless `context` is gone by then.
    virtual void afterNextFrame(QObject *context, std::function<void()> callback) = 0;
};

// The application's frames: every callback asked for before a frame runs in one post when the
// frame interval has passed, so a burst of requests costs one pass.
class PostingFrameScheduler : public FrameScheduler {
public:
    static constexpr int frameIntervalMs = 16;

    PostingFrameScheduler();
    void afterNextFrame(QObject *context, std::function<void()> callback) override;

private:
    void runFrame();

    QTimer m_timer;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_pending;
};

} // namespace solmek
