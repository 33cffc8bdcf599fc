#pragma once

#include "models/onboarding/vertical_onboarding_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace solmek {

class CleanButton;
class OnboardingChromeShell;
class VerticalOnboardingProvider;

// "/onboarding/vertical/ready": the end of the local prototype onboarding. An individual
// politician goes on to the server-driven walker (the introduction step marked complete first);
// everyone else to the stub landing page.
class OnboardingReadyPage : public QWidget {
    Q_OBJECT
public:
    struct Handoff {
        QString route;
        QString label;
        QString body;
        bool marksIntroComplete = false;
    };
    static Handoff handoffFor(const VerticalOnboardingState &state);

    explicit OnboardingReadyPage(QWidget *parent = nullptr);

    OnboardingChromeShell *shell() const { return m_shell; }
    CleanButton *button() const { return m_button; }
    QLabel *bodyLabel() const { return m_body; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bind();
    void sync();
    QCoro::Task<void> onButton();
    QCoro::Task<void> onBack();

    QPointer<VerticalOnboardingProvider> m_provider;
    bool m_busy = false;
    OnboardingChromeShell *m_shell = nullptr;
    QLabel *m_body = nullptr;
    CleanButton *m_button = nullptr;
};

} // namespace solmek
