#pragma once

#include "models/onboarding/pampering_hook.h"

#include <QJsonArray>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

class PollClock;

// The research page's hook toasts: the good hooks of each generate reply wait their turn, each
// is shown for 3,200 ms, and the next follows 320 ms after it leaves. At most six a visit, none
// below 0.6, none whose text was shown already. Time runs on the clock it is given.
class PamperingHookQueue : public QObject {
    Q_OBJECT
public:
    static constexpr int maxPerVisit = 6;
    static constexpr double minConfidence = 0.6;
    static constexpr int shownMs = 3200;
    static constexpr int gapMs = 320;

    explicit PamperingHookQueue(QObject *parent = nullptr);
    ~PamperingHookQueue() override;

    void setClock(PollClock &clock) { m_clock = &clock; }

    // Offers the raw "pamperingHooks" list of one generate reply.
    void enqueue(const QJsonArray &hooks);
    // Stops the timer; nothing fires afterwards.
    void stop();

    const std::optional<PamperingHook> &current() const { return m_current; }
    bool isVisible() const { return m_visible; }
    // The text the progress strip shows now: the hook on show while it is visible.
    std::optional<QString> visibleText() const;
    int shownCount() const { return m_shown; }
    int waitingCount() const { return int(m_waiting.size()); }

Q_SIGNALS:
    void changed();

private:
    void maybeShowNext();
    void beginFadeOut();
    void startTimer(int ms, std::function<void()> fire);

    PollClock *m_clock = nullptr;
    QList<PamperingHook> m_waiting;
    std::optional<PamperingHook> m_current;
    bool m_visible = false;
    int m_shown = 0;
    QSet<QString> m_shownTexts;
    std::unique_ptr<QObject> m_timer;
    int m_generation = 0;
};

} // namespace solmek
