#pragma once

#include "models/walker_completion.h"

#include <QDateTime>
#include <QTimeZone>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace solmek {

class PrimaryButton;

// The end of set-up: a hero with when the first morning report comes, five summary rows of what
// the walk set up, and "Open dashboard", which forgets the held session and goes home.
class OnboardingCompletePage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant completion READ completionArgument CONSTANT)
public:
    OnboardingCompletePage(const std::optional<WalkerCompletion> &completion, QWidget *parent = nullptr);

    const std::optional<WalkerCompletion> &completion() const { return m_completion; }
    QVariant completionArgument() const;
    QLabel *heroLineLabel() const { return m_heroLine; }
    PrimaryButton *openDashboardButton() const { return m_open; }

    // "today at 7:05 AM", "tomorrow at 12:30 AM", "Friday at 1:07 PM"; none when the text is not
    // an ISO-8601 time. Days are compared as calendar dates in `zone`.
    static std::optional<QString> formatFirstBriefingAt(const QString &text, const QDateTime &now,
                                                        const QTimeZone &zone);
    static QString heroLineFor(const std::optional<WalkerCompletion> &completion, const QDateTime &now,
                               const QTimeZone &zone);

    // Test-only: the clock and zone the hero reads; empty / none restore the system ones.
    static void setClockForTesting(std::function<QDateTime()> now, std::optional<QTimeZone> zone);

private:
    void openDashboard();

    std::optional<WalkerCompletion> m_completion;
    QLabel *m_heroLine = nullptr;
    PrimaryButton *m_open = nullptr;
};

} // namespace solmek
