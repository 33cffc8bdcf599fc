/*
 * Closes an open menu through state shared by all copies of a handle, so dismissing one copy marks
 * them all.
 */
#include "kit/elegant_popup_menu_handle.h"

#include "platform/overlay_host.h"

namespace solmek {

ElegantPopupHandle::ElegantPopupHandle() : m_state(std::make_shared<State>()) {}

ElegantPopupHandle::ElegantPopupHandle(std::shared_ptr<State> state) : m_state(std::move(state)) {}

void ElegantPopupHandle::dismiss()
{
    if (m_state->dismissed)
        return;
    // Set before finish(), so a nested dismiss() returns at once. The guarded entry pointer is
    // null once the entry is deleted.
    m_state->dismissed = true;
    if (OverlayEntry *entry = m_state->entry.data())
        entry->finish(std::nullopt);
}

} // namespace solmek
