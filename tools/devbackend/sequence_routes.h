#pragma once

#include "fake_backend.h"

#include <QString>

namespace solmek::test {

// The follow-up plans on the API host, kept for the run: six plans (active, paused and archived)
// with their steps, one of them with 20 people in every state; the list, one plan, its people,
// and the status changes of a plan and of one person. Every PATCH of the plan `failingPlanId`
// and of its people answers 503, so a page's failure shows on demand.
void installSequenceRoutes(FakeBackend &backend, const QString &failingPlanId = QStringLiteral("seq-invoices"));

} // namespace solmek::test
