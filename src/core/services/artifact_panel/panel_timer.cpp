/*
 * Runs a PanelTimer on one QTimer that is reused for every start, so it needs a running event loop
 * in its thread.
 */
#include "services/artifact_panel/panel_timer.h"

#include <QTimer>

namespace solmek {

namespace {

class EventLoopPanelTimer : public PanelTimer {
public:
    void start(std::chrono::milliseconds interval, bool singleShot, std::function<void()> onTimeout) override
    {
        m_timer.stop();
        // The QTimer outlives each start, so without this the callback of an earlier start would
        // run beside the new one.
        QObject::disconnect(m_connection);
        m_timer.setSingleShot(singleShot);
        m_timer.setInterval(interval);
        m_connection = QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(onTimeout));
        m_timer.start();
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    QMetaObject::Connection m_connection;
};

} // namespace

std::unique_ptr<PanelTimer> makeEventLoopPanelTimer() { return std::make_unique<EventLoopPanelTimer>(); }

} // namespace solmek
