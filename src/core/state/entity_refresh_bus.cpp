/*
 * Raises one counter per call, then emits the `changed` signal they all share, so a listener must
 * compare its own counter to learn whether it moved.
 */
#include "state/entity_refresh_bus.h"

namespace solmek {

EntityRefreshBus *EntityRefreshBus::instance()
{
    static EntityRefreshBus *bus = new EntityRefreshBus();
    return bus;
}

void EntityRefreshBus::notifyGoalsChanged()
{
    ++m_goalsTick;
    Q_EMIT changed();
}

void EntityRefreshBus::notifySourceAdaptersChanged()
{
    ++m_sourceAdaptersTick;
    Q_EMIT changed();
}

void EntityRefreshBus::notifySubjectsChanged()
{
    ++m_subjectsTick;
    Q_EMIT changed();
}

} // namespace solmek
