/*
 * Runs a timed cycle over the waiting hooks: show, hide, pause, next. enqueue() filters and
 * queues, and maybeShowNext() takes the head only when nothing is current. m_current stays set
 * through the pause, so a reply arriving then can't cut it short.
 */
#include "features/onboarding/pampering_hook_queue.h"

#include "platform/poll_clock.h"

namespace solmek {

PamperingHookQueue::PamperingHookQueue(QObject *parent) : QObject(parent) {}

PamperingHookQueue::~PamperingHookQueue() { stop(); }

std::optional<QString> PamperingHookQueue::visibleText() const
{
    if (m_current && m_visible)
        return m_current->text;
    return std::nullopt;
}

void PamperingHookQueue::enqueue(const QJsonArray &hooks)
{
    if (m_shown >= maxPerVisit)
        return;
    for (const QJsonValue &item : hooks) {
        if (!item.isObject())
            continue;
        const PamperingHook hook = PamperingHook::fromJson(item.toObject());
        if (hook.text.isEmpty() || hook.confidence < minConfidence || m_shownTexts.contains(hook.text))
            continue;
        // Shown and waiting hooks both count towards the cap: with 4 shown and 2 waiting, the rest
        // of the list is dropped.
        if (m_shown + m_waiting.size() >= maxPerVisit)
            break;
        m_waiting.append(hook);
    }
    maybeShowNext();
}

void PamperingHookQueue::maybeShowNext()
{
    if (m_current || m_waiting.isEmpty())
        return;
    PamperingHook next = m_waiting.takeFirst();
    m_shownTexts.insert(next.text);
    ++m_shown;
    m_current = std::move(next);
    m_visible = true;
    Q_EMIT changed();
    startTimer(shownMs, [this] { beginFadeOut(); });
}

void PamperingHookQueue::beginFadeOut()
{
    m_visible = false;
    Q_EMIT changed();
    startTimer(gapMs, [this] {
        m_current.reset();
        Q_EMIT changed();
        maybeShowNext();
    });
}

void PamperingHookQueue::startTimer(int ms, std::function<void()> fire)
{
    stop();
    const int generation = m_generation;
    PollClock &clock = m_clock ? *m_clock : PollClock::system();
    // The clock repeats, so the first tick stops the timer before calling fire(), which may start
    // the next one. A tick from a replaced timer carries an old generation and is ignored.
    m_timer = clock.every(ms, this, [this, generation, fire = std::move(fire)] {
        if (generation != m_generation)
            return;
        stop();
        fire();
    });
}

void PamperingHookQueue::stop()
{
    ++m_generation;
    // Possibly inside the timer's own tick: let the event loop delete it.
    if (QObject *timer = m_timer.release())
        timer->deleteLater();
}

} // namespace solmek
