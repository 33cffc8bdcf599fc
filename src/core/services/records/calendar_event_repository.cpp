/*
 * Fetches the active events with a single GET and turns the reply into one page, reading the
 * page's figures and its events in separate passes. The figures are parsed from the "data" object
 * after "items" has been taken out; the events are then read one at a time, so an unreadable one
 * is logged and dropped. Transport and HTTP failures, and a "data" of the wrong shape, leave as
 * exceptions through the awaited task.
 */
#include "services/records/calendar_event_repository.h"

#include "models/event_status.h"
#include "models/json_record_error.h"
#include "services/http/dio_client.h"

#include <QDebug>
#include <QJsonArray>

#include <stdexcept>

namespace solmek {

namespace {

class CalendarEventError : public std::runtime_error {
public:
    explicit CalendarEventError(const char *message) : std::runtime_error(message) {}
};

} // namespace

QCoro::Task<PaginatedResponse<TrackedEvent>> CalendarEventRepository::getEvents(const QObject *owner) const
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.queryParameters.append({QStringLiteral("limit"), QStringLiteral("all")});
    options.queryParameters.append({QStringLiteral("status"), eventStatusToApiString(EventStatus::active)});
    auto request = DioClient::instance().get(QStringLiteral("/events"), options);
    const DioResponse response = co_await std::move(request);

    PaginatedResponse<TrackedEvent> empty;
    empty.pagination.page = 1;
    const QJsonObject body = response.data.toObject();
    if (!response.data.isObject() || body.value(QLatin1String("status")).toString() != QLatin1String("success"))
        co_return empty;
    const QJsonValue data = body.value(QLatin1String("data"));
    if (!data.isObject())
        throw CalendarEventError("\"data\" is not an object");

    // The page's figures from the reply; its items one by one, so one bad event costs only itself.
    QJsonObject frame = data.toObject();
    // take() also removes "items" from the frame, so the parser given to fromJson below is only a
    // placeholder and no event can spoil the figures.
    const QJsonValue items = frame.take(QStringLiteral("items"));
    PaginatedResponse<TrackedEvent> page =
        PaginatedResponse<TrackedEvent>::fromJson(frame, [](const QJsonValue &) { return TrackedEvent(); });
    // Without a list the page keeps its figures and has no events; this is not an error.
    if (!items.isArray()) {
        co_return page;
    }
    const QJsonArray array = items.toArray();
    page.items.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        // Only JsonRecordError is forgiven here; any other exception ends the whole read.
        try {
            if (!element.isObject())
                throw JsonRecordError(QStringLiteral("TrackedEvent: not an object"));
            page.items.append(TrackedEvent::fromJson(element.toObject()));
        } catch (const JsonRecordError &error) {
            // An element that is no object converts to an empty one, so the id is empty and the
            // line names the index alone.
            const QString id = element.toObject().value(QLatin1String("id")).toString();
            qDebug().noquote() << QStringLiteral("[CalendarEventRepository] Skipped event %1%2: %3")
                                      .arg(i)
                                      .arg(id.isEmpty() ? QString() : QStringLiteral(" (") + id.left(80) + u')')
                                      .arg(error.message());
        }
    }
    // Without server figures the total counts the events kept: 10 received and 2 skipped give 8.
    if (!frame.contains(QLatin1String("pagination")))
        page.pagination.total = int(page.items.size());
    co_return page;
}

} // namespace solmek
