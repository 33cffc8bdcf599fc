#pragma once

#include "platform/save_dialog.h"
#include "services/artifact_panel/panel_timer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace solmek::test {

// A save dialog that answers with `answer` (none: cancelled) and keeps what it was asked.
class RecordingSaveDialog : public SaveDialog {
public:
    struct Ask {
        QString title;
        QString suggestedName;
        QString extension;
    };
    QList<Ask> asks;
    std::optional<QString> answer;

    QCoro::Task<std::optional<QString>> chooseSavePath(const QString &title, const QString &suggestedName,
                                                       const QString &extension) override
    {
        asks.append({title, suggestedName, extension});
        const std::optional<QString> out = answer;
        co_return out;
    }
};

// Panel timers that only tick when the test fires them.
class ManualPanelTimers {
public:
    class Timer : public PanelTimer {
    public:
        void start(std::chrono::milliseconds interval, bool singleShot, std::function<void()> onTimeout) override
        {
            m_interval = interval;
            m_singleShot = singleShot;
            m_onTimeout = std::move(onTimeout);
            m_active = true;
        }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }

        std::chrono::milliseconds interval() const { return m_interval; }
        bool singleShot() const { return m_singleShot; }
        // One tick, as the event loop would run it; false when the timer is not running.
        bool fire()
        {
            if (!m_active || !m_onTimeout)
                return false;
            if (m_singleShot)
                m_active = false;
            const std::function<void()> tick = m_onTimeout;
            tick();
            return true;
        }

    private:
        std::chrono::milliseconds m_interval{0};
        bool m_singleShot = false;
        bool m_active = false;
        std::function<void()> m_onTimeout;
    };

    // The timers in the order the controller made them (renewal first, then its retry).
    QList<Timer *> made;

    PanelTimerFactory factory()
    {
        return [this] {
            auto timer = std::make_unique<Timer>();
            made.append(timer.get());
            return std::unique_ptr<PanelTimer>(std::move(timer));
        };
    }
};

} // namespace solmek::test
