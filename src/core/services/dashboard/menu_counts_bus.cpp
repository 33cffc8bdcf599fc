/*
 * Fetches the menu counts and tells the menus through changed() when they can be read. Requests
 * come from ensureLoaded() and from the entity-refresh signal, and both end in refresh(), where
 * m_fetching lets one fetch run at a time. A generation number, raised by a reset, separates
 * answers that still count from those that came too late.
 */
#include "services/dashboard/menu_counts_bus.h"

#include "services/http/dio_client.h"
#include "state/entity_refresh_bus.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QJsonObject>

namespace solmek {

namespace {
const QString kTag = QStringLiteral("MenuCountsBus");
} // namespace

MenuCountsBus &MenuCountsBus::instance()
{
    // Created on first use and never deleted, so references to it stay valid until the process
    // ends.
    static MenuCountsBus *bus = new MenuCountsBus();
    return *bus;
}

MenuCountsBus::MenuCountsBus()
{
    EntityRefreshBus *entities = EntityRefreshBus::instance();
    connect(entities, &EntityRefreshBus::changed, this, &MenuCountsBus::onEntitiesChanged);
}

void MenuCountsBus::ensureLoaded()
{
    if (m_loaded || m_fetching)
        return;
    runDetached(refresh(), this, kTag);
}

QCoro::Task<void> MenuCountsBus::refresh()
{
    if (m_fetching)
        co_return;
    m_fetching = true;
    // Remembered before the await, because a reset may happen while the request is under way.
    const int generation = m_generation;
    std::optional<MenuCounts> fresh;
    bool failed = false;
    QString failure;
    try {
        auto request = DioClient::instance().get(DioClient::url(path));
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (response.data.isObject() && body.value(QStringLiteral("status")).toString() == QLatin1String("ok") &&
            body.value(QStringLiteral("data")).isObject())
            fresh = MenuCounts::fromJson(body.value(QStringLiteral("data")).toObject());
    } catch (const std::exception &e) {
        // Only noted here and acted on after the generation check, so the failure of a fetch from
        // before a reset is neither logged nor marks the counts as loaded.
        failed = true;
        failure = failureMessage(e);
    }
    if (generation != m_generation)
        co_return; // reset meanwhile: this answer belongs to nobody
    m_fetching = false;
    if (failed) {
        qDebug().noquote() << QStringLiteral("[MenuCountsBus] fetch failed: ") + failure;
        if (!m_loaded) {
            m_loaded = true;
            Q_EMIT changed();
        }
        co_return;
    }
    if (!fresh)
        co_return; // another shape of answer: nothing changes, nobody is told
    m_counts = *fresh;
    m_loaded = true;
    Q_EMIT changed();
}

void MenuCountsBus::onEntitiesChanged()
{
    const EntityRefreshBus *entities = EntityRefreshBus::instance();
    // One number stands for three counters: ticks of 2, 1 and 0 give 3, and a signal that leaves
    // the sum at 3 starts no fetch.
    const int signature = entities->goalsTick() + entities->sourceAdaptersTick() + entities->subjectsTick();
    if (signature == m_lastEntitySignature)
        return;
    m_lastEntitySignature = signature;
    runDetached(refresh(), this, kTag);
}

void MenuCountsBus::resetForTesting()
{
    // Without the new number, a fetch in flight would write its counts over the cleared ones and
    // end the m_fetching of a later fetch.
    ++m_generation;
    m_counts = MenuCounts();
    m_fetching = false;
    m_loaded = false;
    m_lastEntitySignature = -1;
}

void MenuCountsBus::setCountsForTesting(const MenuCounts &counts)
{
    m_counts = counts;
    m_loaded = true;
    Q_EMIT changed();
}

} // namespace solmek
