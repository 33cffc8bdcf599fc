#pragma once

#include "config/env_config.h"
#include "services/floor_demo/floor_live_metrics.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace solmek {

class PollClock;

// Reads the floor demonstration host's metrics: a bare GET over plain HTTP to that host only,
// with none of the application's headers, no token, no cookies, no proxy and no redirects.
// Without a host it sends nothing.
class FloorMetricsClient : public QObject {
    Q_OBJECT
public:
    static constexpr int timeoutMs = 4000;

    FloorMetricsClient(std::optional<DemoFloorHost> host, PollClock &clock, QObject *parent = nullptr);
    ~FloorMetricsClient() override;

    bool hasHost() const { return m_host.has_value(); }
    bool isFetching() const { return bool(m_reply); }

    // Calls `done` with the reading, or none for any failure (no host, no connection, time-out,
    // a status other than 200, a body that is not a usable object). Never while this is gone.
    void fetch(std::function<void(std::optional<FloorLiveMetrics>)> done);

private:
    std::optional<DemoFloorHost> m_host;
    PollClock &m_clock;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QObject> m_timeout;
};

} // namespace solmek
