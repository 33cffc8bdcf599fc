#pragma once

#include "models/walker_completion.h"

#include <QWidget>

#include <optional>

namespace solmek {

// The end of set-up: a hero, the summary of what the walk set up (when the completion came
// with the route) and "Open dashboard", which leads to the home for the window's size.
class OnboardingCompletePage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant completion READ completionArgument CONSTANT)
public:
    OnboardingCompletePage(const std::optional<WalkerCompletion> &completion, QWidget *parent = nullptr);

    const std::optional<WalkerCompletion> &completion() const { return m_completion; }
    QVariant completionArgument() const;

private:
    std::optional<WalkerCompletion> m_completion;
};

} // namespace solmek
