/*
 * Counts open modals and announces each change after storing it; every `enter` needs one matching
 * `exit`.
 */
#include "state/modal_presence.h"

namespace solmek {

ModalPresence *ModalPresence::instance()
{
    static ModalPresence *presence = new ModalPresence();
    return presence;
}

void ModalPresence::enter()
{
    ++m_count;
    Q_EMIT countChanged(m_count);
}

void ModalPresence::exit()
{
    if (m_count == 0)
        return;
    --m_count;
    Q_EMIT countChanged(m_count);
}

} // namespace solmek
