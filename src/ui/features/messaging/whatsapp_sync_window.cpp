/*
 * Keeps one process-wide record, the last stamp and an optional replacement clock, which the
 * static methods share; claimAutomatic() tests the stamp and renews it in one call.
 */
#include "features/messaging/whatsapp_sync_window.h"

namespace solmek {

namespace {

struct WindowState {
    std::optional<std::chrono::steady_clock::time_point> last;
    WhatsAppSyncWindow::Clock clock;
};

WindowState &state()
{
    static WindowState s;
    return s;
}

} // namespace

std::chrono::steady_clock::time_point WhatsAppSyncWindow::now()
{
    return state().clock ? state().clock() : std::chrono::steady_clock::now();
}

bool WhatsAppSyncWindow::claimAutomatic()
{
    const auto at = now();
    WindowState &s = state();
    // The limit itself is outside the window: 119 seconds after the stamp is refused, exactly 120
    // is granted. A refusal leaves the stamp alone, so repeated tries do not lengthen the wait.
    if (s.last && at - *s.last < length)
        return false;
    s.last = at;
    return true;
}

void WhatsAppSyncWindow::stampManual() { state().last = now(); }

std::optional<std::chrono::steady_clock::time_point> WhatsAppSyncWindow::lastSync() { return state().last; }

void WhatsAppSyncWindow::setClock(Clock clock) { state().clock = std::move(clock); }

void WhatsAppSyncWindow::reset() { state().last.reset(); }

} // namespace solmek
