/*
 * Holds one shared pointer to the tap feedback, with a silent object standing in while none is
 * installed.
 */
#include "features/tasks/task_haptics.h"

namespace solmek {

namespace {
TaskHaptics *&installed()
{
    static TaskHaptics *held = nullptr;
    return held;
}
} // namespace

TaskHaptics &TaskHaptics::current()
{
    static TaskHaptics silent;
    TaskHaptics *h = installed();
    return h ? *h : silent;
}

void TaskHaptics::install(TaskHaptics *haptics) { installed() = haptics; }

} // namespace solmek
