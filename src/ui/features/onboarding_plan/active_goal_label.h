#pragma once

#include "models/onboarding/strategize.h"

#include <QWidget>

#include <functional>

namespace solmek {

class ElegantToneChip;
class ElidedText;
class TextActionButton;

// The active goal in one line: a watch icon for a vigilance goal, its name, a chip of its state
// and, while it is neither locked in nor skipped, "Skip for now".
class ActiveGoalLabel : public QWidget {
    Q_OBJECT
public:
    ActiveGoalLabel(const StrategizeGoalEntry &goal, std::function<void()> onSkip, QWidget *parent = nullptr);

    ElidedText *name() const { return m_name; }
    ElegantToneChip *chip() const { return m_chip; }
    // Null for a goal that is locked in or skipped.
    TextActionButton *skipButton() const { return m_skip; }

private:
    ElidedText *m_name = nullptr;
    ElegantToneChip *m_chip = nullptr;
    TextActionButton *m_skip = nullptr;
};

} // namespace solmek
