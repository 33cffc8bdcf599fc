#pragma once

#include "fake_backend.h"

#include <QDate>

namespace solmek::test {

// The tracked events on the API host: 60 over two years around `today` (every type, yearly
// festivals and national days, a busy week with overlapping meetings, an all-day entry and a
// three-day fair, several sources), one of them malformed (no title) for the client to skip.
void installCalendarRoutes(FakeBackend &backend, const QString &ownerId, const QDate &today);
// The same events as the route serves them.
QJsonArray calendarFixtureEvents(const QString &ownerId, const QDate &today);

} // namespace solmek::test
