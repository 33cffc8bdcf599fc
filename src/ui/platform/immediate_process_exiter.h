#pragma once

#include "platform/process_exiter.h"

namespace solmek {

// Ends the process on the spot: no event loop, no destructors, no atexit handlers. Whoever
// calls it has already put on disk what must survive.
class ImmediateProcessExiter : public ProcessExiter {
public:
    [[noreturn]] void exitNow(int code) override;
};

} // namespace solmek
