#pragma once

namespace solmek {

// Ends the own process at once with an exit code; no other shutdown work runs. The UI layer
// hands the real one to the update service; tests hand it a recorder that returns.
class ProcessExiter {
public:
    virtual ~ProcessExiter() = default;

    virtual void exitNow(int code) = 0;
};

} // namespace solmek
