#pragma once

#include "fake_backend.h"

#include <QDateTime>

namespace solmek::test {

struct AuditRouteOptions {
    // The second read of each running audit fails once (500); the read after it goes on
    // where that one would have.
    bool secondReadFails = false;
};

// The social-media audits, on the API host: "/sm-audit/reports" lists a completed audit of three
// accounts (the hub's latest), one that is still running (PENDING, then PROCESSING, then
// COMPLETED over its next three reads), a failed one and an older one of the user alone;
// "/sm-audit/reports/:id" reads each, "/pdf" gives a signed address of a small PDF served here;
// POST "/sm-audit" starts a new audit that runs the same three reads; "/competitors" two tracked
// competitors, one on two channels. Dates count back from `now`.
void installAuditRoutes(FakeBackend &backend, const QDateTime &now = QDateTime::currentDateTimeUtc(),
                        AuditRouteOptions options = {});

} // namespace solmek::test
