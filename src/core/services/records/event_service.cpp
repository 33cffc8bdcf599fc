/*
 * Fetches tracked events through one shared repository and turns a thrown failure into an empty
 * optional. A caller can so tell a fetch that found no events (a list of size 0) from one that
 * failed (no list).
 */
#include "services/records/event_service.h"

#include "services/records/calendar_event_repository.h"

#include <QDebug>

#include <exception>

namespace solmek {

namespace {

const CalendarEventRepository &repository()
{
    // Built on the first call and kept until the program ends, so a suspended fetch never outlives
    // it.
    static const CalendarEventRepository instance;
    return instance;
}

} // namespace

QCoro::Task<std::optional<QList<TrackedEvent>>> EventService::getActiveEvents(const QObject *owner)
{
    qDebug().noquote() << QStringLiteral("🗓️ [EventService] getActiveEvents called with forceRefresh: true");
    try {
        auto fetching = repository().getEvents(owner);
        const PaginatedResponse<TrackedEvent> page = co_await std::move(fetching);
        qDebug().noquote()
            << QStringLiteral("🗓️ [EventService] Repository returned %1 events").arg(page.items.size());
        std::optional<QList<TrackedEvent>> out = page.items;
        co_return out;
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("🗓️ [EventService] Failed to fetch active events: ") +
                                  QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

} // namespace solmek
