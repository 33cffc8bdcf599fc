#pragma once

#include "kit/elegant_tone.h"
#include "services/floor_demo/floor_live_metrics.h"
#include "shell/app_scaffold.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace solmek {

class ElegantStatTile;
class ElegantSurfaceLabel;
class FloorColumnsBody;
class FloorMetricsClient;
class LiveCameraTile;
class PollClock;
class SingleEntityScreenContext;

struct FloorZoneAdvisory {
    QString when;
    QString text;
    ElegantTone tone = ElegantTone::neutral;
};

// What a zone page shows of one demonstration zone.
struct FloorZoneConfig {
    QString title;
    QString label;
    QStringList observations;
    QList<FloorZoneAdvisory> advisories;
};

// What makes a restaurant zone page differ from a shop one.
struct FloorZoneKind {
    QString videoId;
    QString headcountLabel;
    QStringList zones; // in display order
    QString moduleId;  // screen-context module and source
    QString demoZoneId;
    FloorZoneConfig demoZone;
};

// One monitored zone of a floor: the camera feed of the demonstration host, its people metrics
// polled every 30 s, the headcount per zone and what the assistant sees and would do. Without
// the demonstration host it sends nothing and stays at zeros.
class FloorZoneDetailPage : public AppScaffold {
    Q_OBJECT
public:
    static constexpr int pollIntervalMs = 30000;

    FloorZoneDetailPage(const FloorZoneKind &kind, QString zoneId, PollClock &clock, QWidget *parent = nullptr);
    ~FloorZoneDetailPage() override;

    const QString &zoneId() const { return m_zoneId; }
    const FloorZoneConfig &config() const { return m_config; }
    const std::optional<FloorLiveMetrics> &metrics() const { return m_metrics; }
    bool isFetching() const { return m_isFetching; }
    bool isCameraExpanded() const { return m_isCameraExpanded; }
    QString cameraUrl() const { return m_cameraUrl; }

    LiveCameraTile *cameraTile() const { return m_camera; }
    FloorColumnsBody *columns() const { return m_columns; }
    QWidget *statsBlock() const { return m_statsBlock; }
    QWidget *adviceBlock() const { return m_adviceBlock; }
    // Headcount, activity score, active alerts.
    QList<ElegantStatTile *> statTiles() const { return m_stats; }
    // The count label of each zone of the page's list, in order.
    QList<ElegantSurfaceLabel *> zoneCounts() const { return m_zoneCounts; }
    SingleEntityScreenContext *screenContext() const { return m_context; }

    // "59s ago", "1m ago", "1h ago": whole seconds either side of now.
    static QString relativeTime(const QDateTime &time, qint64 nowMs);
    static ElegantTone cameraTone(const std::optional<FloorLiveMetrics> &metrics);

    // The screen-context envelope.
    QJsonObject serialize() const;

private:
    QWidget *buildStats();
    QWidget *buildAdvice();
    void fetch();
    void refresh();
    void toggleCamera();

    FloorZoneKind m_kind;
    QString m_zoneId;
    FloorZoneConfig m_config;
    PollClock &m_clock;
    QString m_cameraUrl;
    std::optional<FloorLiveMetrics> m_metrics;
    bool m_isFetching = false;
    bool m_isCameraExpanded = false;
    std::unique_ptr<QObject> m_pollTimer;
    FloorMetricsClient *m_client = nullptr;
    SingleEntityScreenContext *m_context = nullptr;

    LiveCameraTile *m_camera = nullptr;
    FloorColumnsBody *m_columns = nullptr;
    QWidget *m_statsBlock = nullptr;
    QWidget *m_adviceBlock = nullptr;
    QList<ElegantStatTile *> m_stats;
    QList<ElegantSurfaceLabel *> m_zoneCounts;
};

} // namespace solmek
