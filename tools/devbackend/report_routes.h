#pragma once

#include "fake_backend.h"

#include <QDateTime>

namespace solmek::test {

// The assistant's reports, on the API host: "/reports" lists eight watched subjects across
// three states and their districts with their latest daily, weekly and monthly reports, four
// goals and the subjects' archives; "/reports/special" the mentions dossiers and social-media
// audits by "capability"; "/reports/:id" a report of every period with each of its sections,
// a goal report, one whose body does not read and one quiet period; "/dossier/mentions" the
// user's own dossier on demand, an administrator's e-mailed one, today's live mentions and the
// stored dossiers with their PDFs. Ages count back from `now`.
// Install before the dashboard's routes and the linked records: these answers take their place.
void installReportRoutes(FakeBackend &backend, const QDateTime &now = QDateTime::currentDateTimeUtc());

} // namespace solmek::test
