#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

namespace solmek {

class ChoiceCard;
class OnboardingChromeShell;

// "/post-auth-choice": the choice between the new onboarding and the existing one. The location
// may carry "intended", where the existing flow goes; it is followed only when it is an in-app
// path that a route shows, else the existing flow goes to "/dashboard".
class FlowChoicePage : public QWidget {
    Q_OBJECT
public:
    explicit FlowChoicePage(QWidget *parent = nullptr);

    // Where "Use the existing flow" goes from the current location.
    QString targetRoute() const;

    OnboardingChromeShell *shell() const { return m_shell; }
    ChoiceCard *newFlowCard() const { return m_newFlow; }
    ChoiceCard *existingFlowCard() const { return m_existing; }

private:
    QCoro::Task<void> onNewFlow();

    bool m_busy = false;
    OnboardingChromeShell *m_shell = nullptr;
    ChoiceCard *m_newFlow = nullptr;
    ChoiceCard *m_existing = nullptr;
};

} // namespace solmek
