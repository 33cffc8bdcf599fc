#pragma once

#include "fake_backend.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace solmek::test {

// More goals for the goals page, so that its list runs over three pages of 25, with running and
// paused strategies on some of them. Appended to the decision routes' store, so deletes and
// reads of single goals answer from the same place.
void addGoalsPageFixtures(QList<QJsonObject> &goals, QList<QJsonObject> &strategies, const QDateTime &now);

// The goal whose first Strategize session fails, so the page's failure shows once.
inline const QString goalsPageFailingGoalId = QStringLiteral("goal-catering-orders");

// POST "/setup/sessions": a new empty authoring conversation (through `openConversation`), except
// the first session asked for the failing goal, answered with a 500. Install before the
// conversation routes, which answer the same path.
void installGoalsPageSessionRoute(FakeBackend &backend,
                                  std::function<void(const QString &id, const QString &title)> openConversation);

} // namespace solmek::test
