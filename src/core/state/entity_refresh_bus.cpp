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
    emit changed();
}

void EntityRefreshBus::notifySourceAdaptersChanged()
{
    ++m_sourceAdaptersTick;
    emit changed();
}

void EntityRefreshBus::notifySubjectsChanged()
{
    ++m_subjectsTick;
    emit changed();
}

} // namespace solmek
