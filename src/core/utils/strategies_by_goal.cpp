#include "utils/strategies_by_goal.h"

namespace solmek {

QHash<QString, QList<Strategy>> strategiesByGoal(const QList<Strategy> &active, const QList<Strategy> &paused)
{
    QHash<QString, QList<Strategy>> byGoal;
    byGoal.reserve(active.size() + paused.size());
    for (const QList<Strategy> *list : {&active, &paused}) {
        for (const Strategy &strategy : *list) {
            for (const QString &goalId : strategy.goalIds) {
                if (!goalId.isEmpty())
                    byGoal[goalId].append(strategy);
            }
        }
    }
    return byGoal;
}

} // namespace solmek
