#pragma once

#include "models/strategy.h"

#include <QHash>
#include <QList>
#include <QString>

namespace solmek {

// Goal id → the strategies that name it: the running ones first, then the paused ones, each in
// the server's order. A strategy naming several goals is listed under each; empty ids are
// skipped. One pass over both lists.
QHash<QString, QList<Strategy>> strategiesByGoal(const QList<Strategy> &active, const QList<Strategy> &paused);

} // namespace solmek
