#pragma once

#include "shell/app_scaffold.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

class ElegantSurfaceLabel;
class FloorColumnsBody;
class LiveCameraTile;

struct AdvisoryAction {
    QString when;
    QString text;
    QString tone; // a tone word
};

// One demonstration shed: everything the page shows of it.
struct ShedConfig {
    QString title;
    QString siteName;
    QString batchLabel;
    QString cameraVideoId;
    int peopleInShed = 0;
    QString activity;
    std::optional<int> mortality24h;
    int activeAlertCount = 0;
    QStringList alerts;
    QString status; // a tone word
    QStringList observations;
    QList<AdvisoryAction> advisories;

    // The shed of that id, or the fallback "Unknown shed".
    static ShedConfig forId(const QString &shedId);
};

// A counter of the shed page: the value in its tone's colour above its label.
class ShedStatTile : public QWidget {
    Q_OBJECT
public:
    ShedStatTile(const QString &label, const QString &value, const QString &tone, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QString tone() const { return m_tone; }
    QColor valueColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_value;
    QString m_tone;
};

// One shed of a poultry farm, from a fixed demonstration table: the shed's camera, three
// counters, what is happening, what the assistant sees, the active alerts and what it would do.
class FarmShedDetailPage : public AppScaffold {
    Q_OBJECT
public:
    explicit FarmShedDetailPage(const QString &shedId, QWidget *parent = nullptr);
    ~FarmShedDetailPage() override;

    const QString &shedId() const { return m_shedId; }
    const ShedConfig &config() const { return m_config; }
    QString cameraUrl() const { return m_cameraUrl; }
    LiveCameraTile *cameraCard() const { return m_camera; }
    FloorColumnsBody *columns() const { return m_columns; }
    // People, mortality, alerts.
    QList<ShedStatTile *> statTiles() const { return m_stats; }
    // The "Active alerts" section; null when the shed has no alert texts.
    QWidget *alertsSection() const { return m_alertsSection; }
    int advisoryCount() const { return m_advisoryCount; }

    // "critical", "warning", "success", "info"; any other word is the neutral orange.
    static QColor toneColor(const QString &tone);
    // The tone words of the people, mortality and alert counters of a shed.
    static QStringList statTones(const ShedConfig &config);

private:
    QWidget *buildLeft();
    QWidget *buildRight();

    QString m_shedId;
    ShedConfig m_config;
    QString m_cameraUrl;
    LiveCameraTile *m_camera = nullptr;
    FloorColumnsBody *m_columns = nullptr;
    QList<ShedStatTile *> m_stats;
    QWidget *m_alertsSection = nullptr;
    int m_advisoryCount = 0;
};

} // namespace solmek
