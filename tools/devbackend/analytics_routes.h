#pragma once

#include "fake_backend.h"

#include <QDateTime>

namespace solmek::test {

// The social analytics of the demo account on the API host:
// - "/analytics" ?analyticsType=ACCOUNT&startDate&endDate: 400 stored snapshots of five
//   accounts over the year before `now` (daily for the last 30 days, about weekly before), those
//   captured within the asked dates (local calendar days). Instagram and YouTube (subscribers and
//   views) are named by the accounts list, Facebook (whose account has expired) and X by the
//   handle ending their address, LinkedIn (a numeric address) by its id; LinkedIn sends its
//   rates as numeric text.
// - "/broadcast/messaging-summary": totals, SMS, WhatsApp and e-mail figures (no IVRS) and
//   three recent campaigns, at the top level of the body.
void installAnalyticsRoutes(FakeBackend &backend, const QDateTime &now);

// The snapshots the devbackend serves, oldest first (for tests and benchmarks).
QJsonArray analyticsSnapshots(const QDateTime &now);

} // namespace solmek::test
