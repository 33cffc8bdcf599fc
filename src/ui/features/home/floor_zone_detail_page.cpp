/*
 * Shows one floor zone: its fixed texts are built once, and its live numbers are redrawn from the
 * last good poll. The constructor builds the widgets first, then the client, then draws, fetches
 * and starts the poll timer. fetch stores a successful result in m_metrics, and refresh copies it
 * into the camera caption, the tiles and the zone counts; it also runs when the columns change
 * mode or the camera is toggled. serialize offers the same metrics as screen context.
 */
#include "features/home/floor_zone_detail_page.h"

#include "config/env_config.h"
#include "features/home/floor_columns_body.h"
#include "features/home/floor_pages_style.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_card.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_stat_tile.h"
#include "kit/elegant_stats_row.h"
#include "kit/elegant_surface_label.h"
#include "kit/live_camera_tile.h"
#include "platform/poll_clock.h"
#include "services/floor_demo/floor_metrics_client.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdlib>

namespace solmek {

namespace fs = floor_style;

namespace {

// An id other than the kind's demo zone gets a placeholder with one observation and no advisories,
// so the page can still be built.
FloorZoneConfig configFor(const FloorZoneKind &kind, const QString &zoneId)
{
    if (zoneId == kind.demoZoneId)
        return kind.demoZone;
    return {QStringLiteral("Floor"), QStringLiteral("—"), {QStringLiteral("No data available for this camera.")}, {}};
}

ElegantTone headcountTone(int count) { return count != 0 ? ElegantTone::success : ElegantTone::neutral; }

ElegantTone activityTone(int score)
{
    if (score >= 70)
        return ElegantTone::success;
    if (score >= 30)
        return ElegantTone::info;
    return ElegantTone::neutral;
}

// Unlike in cameraTone, no alerts means success here whatever the activity: with 0 alerts and a
// score of 45 the tile is success and the camera accent info.
ElegantTone alertTone(int alerts)
{
    if (alerts >= 2)
        return ElegantTone::critical;
    if (alerts == 1)
        return ElegantTone::warning;
    return ElegantTone::success;
}

// A function of the widget rather than a fixed colour, so that labels can take it as their colour
// function.
QColor mutedCount(const QWidget *context) { return withAlpha(AppTheme::txtSecondary(context), fs::emptyZoneOpacity); }

} // namespace

// The scaffold base is built before the members, so zoneId is still whole when its title is looked
// up and is moved only afterwards. m_config then reads m_kind and m_zoneId, which must stay
// declared before it.
FloorZoneDetailPage::FloorZoneDetailPage(const FloorZoneKind &kind, QString zoneId, PollClock &clock, QWidget *parent)
    : AppScaffold(floorPageInputs(configFor(kind, zoneId).title), parent),
      m_kind(kind),
      m_zoneId(std::move(zoneId)),
      m_config(configFor(m_kind, m_zoneId)),
      m_clock(clock)
{
    const std::optional<DemoFloorHost> host = EnvConfig::demoFloorHost();
    m_cameraUrl = host ? host->cameraUrl(m_kind.videoId) : QString();

    m_camera = new LiveCameraTile(m_cameraUrl, m_config.label, elegantToneColor(cameraTone(std::nullopt)), 16.0 / 9.0,
                                  false, [this] { toggleCamera(); });
    m_statsBlock = buildStats();
    m_adviceBlock = buildAdvice();
    m_columns = new FloorColumnsBody(m_camera, m_statsBlock, m_adviceBlock, fs::sectionGap);
    connect(m_columns, &FloorColumnsBody::modeChanged, this, [this] { refresh(); });
    inputs().body->layout()->addWidget(m_columns);

    // The lambda serializes the page whenever it is called, so the context reflects the latest
    // metrics rather than those at construction.
    m_context = new SingleEntityScreenContext(this, m_kind.moduleId,
                                              [this]() -> std::optional<QJsonObject> { return serialize(); });
    m_context->setContextTitle(QStringLiteral("This floor zone"));

    m_client = new FloorMetricsClient(host, m_clock, this);
    refresh();
    fetch();
    m_pollTimer = m_clock.every(pollIntervalMs, this, [this] { fetch(); });
}

FloorZoneDetailPage::~FloorZoneDetailPage()
{
    // No tick after the page is gone; a reply still under way is dropped with the client.
    m_pollTimer.reset();
}

QWidget *FloorZoneDetailPage::buildStats()
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new ElegantStatsRow;
    for (const QString &label :
         {m_kind.headcountLabel, QStringLiteral("Activity score"), QStringLiteral("Active alerts")}) {
        auto *tile = new ElegantStatTile(QStringLiteral("0"), label);
        m_stats << tile;
        row->addTile(tile);
    }
    column->addWidget(row);
    column->addSpacing(fs::blockGap);

    auto *zones = new QWidget;
    auto *list = new QVBoxLayout(zones);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    list->addWidget(new ElegantSectionLabel(QStringLiteral("Where everyone is")));
    list->addSpacing(fs::labelGap);
    // m_zoneCounts grows in step with the kind's zones, so refresh can use one index for both.
    // Dividers go only between rows: four zones get three.
    for (int i = 0; i < m_kind.zones.size(); ++i) {
        if (i > 0)
            list->addWidget(new ElegantDivider(QMargins(0, fs::zoneDividerMargin, 0, fs::zoneDividerMargin)));
        auto *zoneRow = new QWidget;
        auto *h = new QHBoxLayout(zoneRow);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new ElegantSurfaceLabel(m_kind.zones.at(i), fs::zoneName(), &AppTheme::txtPrimary), 1);
        auto *count = new ElegantSurfaceLabel(QStringLiteral("0"), fs::zoneCount(), &mutedCount);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(count);
        m_zoneCounts << count;
        list->addWidget(zoneRow);
    }
    const int pad = fs::cardPadding;
    column->addWidget(new ElegantCard(zones, QMargins(pad, pad, pad, pad), ElegantElevation::standard));
    return block;
}

// Reads only m_config, so refresh has nothing to update in this block. The placeholder config
// gives one bullet and no advisory card.
QWidget *FloorZoneDetailPage::buildAdvice()
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ElegantSectionLabel(QStringLiteral("What I am seeing")));
    column->addSpacing(fs::labelGap);
    auto *bullets = new QWidget;
    auto *list = new QVBoxLayout(bullets);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(fs::itemGap);
    for (const QString &line : std::as_const(m_config.observations))
        list->addWidget(new ElegantBulletRow(line));
    const int pad = fs::cardPadding;
    column->addWidget(new ElegantCard(bullets, QMargins(pad, pad, pad, pad), ElegantElevation::standard));
    column->addSpacing(fs::sectionGap);
    column->addWidget(new ElegantSectionLabel(QStringLiteral("What I would do next")));
    column->addSpacing(fs::labelGap);
    for (const FloorZoneAdvisory &advice : std::as_const(m_config.advisories)) {
        column->addWidget(new ElegantAdvisoryCard(advice.when, advice.text, advice.tone));
        column->addSpacing(fs::itemGap);
    }
    return block;
}

// Units are cut off, not rounded: 59,999 ms gives 59s, 119 s gives 1m and 7,199 s gives 1h. Hours
// are the largest unit, so two days read as 48h. The absolute value keeps a timestamp ahead of the
// clock from showing a negative age.
QString FloorZoneDetailPage::relativeTime(const QDateTime &time, qint64 nowMs)
{
    const qint64 seconds = std::llabs((nowMs - time.toMSecsSinceEpoch()) / 1000);
    if (seconds < 60)
        return QString::number(seconds) + QStringLiteral("s ago");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("m ago");
    return QString::number(minutes / 60) + QStringLiteral("h ago");
}

// Alerts outrank activity: one alert gives warning even with a score of 90. Without metrics both
// count as 0, which ends in neutral.
ElegantTone FloorZoneDetailPage::cameraTone(const std::optional<FloorLiveMetrics> &metrics)
{
    const int alerts = metrics ? metrics->alertCount : 0;
    if (alerts >= 2)
        return ElegantTone::critical;
    if (alerts == 1)
        return ElegantTone::warning;
    return activityTone(metrics ? metrics->avgHumanActivityScore : 0);
}

QJsonObject FloorZoneDetailPage::serialize() const
{
    QJsonObject envelope{{QStringLiteral("id"), m_zoneId},
                         {QStringLiteral("title"), m_config.title},
                         {QStringLiteral("label"), m_config.label}};
    // The live keys are left out until a poll has succeeded, which tells unknown figures from real
    // zeros. After that they hold the last good result, even if later polls fail.
    if (m_metrics) {
        envelope.insert(QStringLiteral("liveHeadcount"), m_metrics->totalHumans);
        envelope.insert(QStringLiteral("liveAlertCount"), m_metrics->alertCount);
    }
    return envelope;
}

void FloorZoneDetailPage::fetch()
{
    // A tick that finds a poll still running is skipped.
    if (m_isFetching)
        return;
    // Set before the call, so a callback that ran inside fetch would still leave it false. The
    // callback clears it before looking at the result; otherwise one failed poll would block all
    // later ones.
    m_isFetching = true;
    m_client->fetch([this](std::optional<FloorLiveMetrics> metrics) {
        m_isFetching = false;
        // A failed poll keeps what is on screen.
        if (!metrics)
            return;
        m_metrics = std::move(metrics);
        refresh();
    });
}

void FloorZoneDetailPage::refresh()
{
    const FloorLiveMetrics shown = m_metrics.value_or(FloorLiveMetrics{});
    const QString caption = m_metrics ? m_config.label + QStringLiteral(" · live · updated ") +
                                            relativeTime(shown.lastUpdated, m_clock.nowMs())
                                      : m_config.label + QStringLiteral(" · connecting…");
    m_camera->setTitle(caption);
    m_camera->setAccentColor(elegantToneColor(cameraTone(m_metrics)));

    // Both arrays follow the order in which buildStats added the tiles. A new tile there needs a
    // value and a tone here, or the loop would read past their end.
    const int values[] = {shown.totalHumans, shown.avgHumanActivityScore, shown.alertCount};
    const ElegantTone tones[] = {headcountTone(shown.totalHumans), activityTone(shown.avgHumanActivityScore),
                                 alertTone(shown.alertCount)};
    for (int i = 0; i < m_stats.size(); ++i) {
        ElegantStatTile *tile = m_stats.at(i);
        const QString value = QString::number(values[i]);
        tile->setValue(value);
        tile->setTone(tones[i]);
        tile->setAccessibleName(tile->labelLabel()->text() + QStringLiteral(": ") + value);
    }
    for (int i = 0; i < m_zoneCounts.size(); ++i) {
        // Zones are looked up by display name, so the kind's names must match the keys in the
        // metrics. A zone without an entry counts as 0 and is muted.
        const int count = shown.zoneOccupancy.value(m_kind.zones.at(i), 0);
        ElegantSurfaceLabel *label = m_zoneCounts.at(i);
        label->setText(QString::number(count));
        label->setColorFn(count >= 1 ? ElegantSurfaceLabel::ColorFn(&AppTheme::txtPrimary)
                                     : ElegantSurfaceLabel::ColorFn(&mutedCount));
        label->setAccessibleName(m_kind.zones.at(i) + QStringLiteral(": ") + QString::number(count));
    }
}

void FloorZoneDetailPage::toggleCamera()
{
    m_isCameraExpanded = !m_isCameraExpanded;
    m_camera->setExpanded(m_isCameraExpanded);
    m_columns->setCameraExpanded(m_isCameraExpanded);
    // On a wide body the mode change has already caused a refresh through modeChanged; on a narrow
    // one the mode stays stacked and only this call redraws.
    refresh();
}

} // namespace solmek
