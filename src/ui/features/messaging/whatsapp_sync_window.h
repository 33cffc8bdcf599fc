#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace solmek {

// When the WhatsApp templates were last pulled from the platform, for the whole process: opening
// the templates page pulls them again only once the window has passed. Read on a steady clock,
// so a change of the wall clock neither opens nor closes the window. UI thread only.
class WhatsAppSyncWindow {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::seconds length{120};

    // True, and the window started now, when no pull ran within it; false otherwise. The stamp
    // goes down before anything is sent, so a pull that fails counts too.
    static bool claimAutomatic();
    // A pull the user asked for that answered: the window starts again now.
    static void stampManual();
    static std::optional<std::chrono::steady_clock::time_point> lastSync();

    // For tests: the clock to read (none: the steady clock) and a window that never ran.
    static void setClock(Clock clock);
    static void reset();

private:
    static std::chrono::steady_clock::time_point now();
};

} // namespace solmek
