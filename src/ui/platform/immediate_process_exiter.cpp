/*
 * _Exit need not flush C streams, so fflush(nullptr) writes them all out first.
 */
#include "platform/immediate_process_exiter.h"

#include <cstdio>
#include <cstdlib>

namespace solmek {

void ImmediateProcessExiter::exitNow(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace solmek
