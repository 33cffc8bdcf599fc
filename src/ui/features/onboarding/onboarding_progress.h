#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;

namespace solmek {

class SetupProgressBar;

// How one step of the older step flow stands, as its status reports it (no record: pending).
enum class OnboardingChipState { pending, inProgress, completed, skipped, failed };

// A step as the progress bar's chips need it: its id, title and state.
struct OnboardingProgressStep {
    QString id;
    QString title;
    OnboardingChipState state = OnboardingChipState::pending;
};

// The older onboarding page's head: "Setup Progress" with the completed share in per cent over a
// thin bar, then a scrolling row of one chip per step, numbered from 1, the current one marked.
class OnboardingProgress : public QWidget {
    Q_OBJECT
public:
    enum class Tone { current, completed, failed, other };
    enum class Indicator { spinner, checkCircle, skipMark, errorCircle, number };

    OnboardingProgress(QList<OnboardingProgressStep> steps, qreal progress, std::optional<QString> currentStepId,
                       QWidget *parent = nullptr);

    void setState(QList<OnboardingProgressStep> steps, qreal progress, std::optional<QString> currentStepId);

    // round(progress × 100) and "%", halves away from zero, never past 100 % nor below 0 %.
    static QString percentText(qreal progress);
    // The chip's colours: current, then completed, then failed, else the quiet ones.
    static Tone toneFor(OnboardingChipState state, bool isCurrent);
    // The chip's mark: in progress, then completed, skipped, failed, else its number.
    static Indicator indicatorFor(OnboardingChipState state);

    QLabel *percentLabel() const { return m_percent; }
    SetupProgressBar *bar() const { return m_bar; }
    QList<QWidget *> chips() const { return m_chips; }

private:
    void rebuildChips();

    QList<OnboardingProgressStep> m_steps;
    std::optional<QString> m_current;
    QLabel *m_percent = nullptr;
    SetupProgressBar *m_bar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_row = nullptr;
    QList<QWidget *> m_chips;
};

} // namespace solmek
