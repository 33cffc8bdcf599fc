#pragma once

namespace solmek {

// Tap feedback of the task cards. The desktop has none; a platform with a feedback motor
// installs its own, and tests install one that counts.
class TaskHaptics {
public:
    virtual ~TaskHaptics() = default;
    virtual void selectionClick() {}
    virtual void lightImpact() {}

    // Never null: the installed feedback, else one that does nothing.
    static TaskHaptics &current();
    // Not owned; null puts the silent one back.
    static void install(TaskHaptics *haptics);
};

} // namespace solmek
