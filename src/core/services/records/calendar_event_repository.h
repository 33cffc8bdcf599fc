#pragma once

#include "models/paginated_response.h"
#include "models/tracked_event.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace solmek {

// The events resource on the API host. It lets failures through (transport, HTTP status, a
// "data" that is not an object); EventService catches them.
class CalendarEventRepository {
public:
    // GET "/events?limit=all&status=ACTIVE". A reply without "status": "success" is the empty
    // page. An event that cannot be read is left out with one debug line; the others stay.
    QCoro::Task<PaginatedResponse<TrackedEvent>> getEvents(const QObject *owner) const;
};

} // namespace solmek
