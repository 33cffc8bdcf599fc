#pragma once

#include "kit/elegant_button_primary.h"
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <optional>

namespace solmek {

class OnboardingChromeShell;
class OnboardingQACard;

// The interview of one onboarding step and substep inside the onboarding chrome; once the card
// reports the questions done, "Continue to your workspace" leads on. Without a return path back
// leads to the ready page and continue to the dashboard.
class OnboardingVerticalQAPage : public QWidget {
    Q_OBJECT
public:
    OnboardingVerticalQAPage(const QString &stepId, const QString &substepId, const std::optional<QString> &returnTo,
                             QWidget *parent = nullptr);

    // What the page was built from; an absent return path has no entry.
    QVariantMap arguments() const;
    QString backRoute() const;
    QString doneRoute() const;
    bool isDone() const { return m_qaDone; }
    OnboardingQACard *card() const { return m_card; }
    PrimaryButton *continueButton() const { return m_continue; }
    OnboardingChromeShell *shell() const { return m_shell; }

private:
    void navigate(const QString &location);

    QString m_stepId;
    QString m_substepId;
    std::optional<QString> m_returnTo;
    bool m_qaDone = false;
    OnboardingChromeShell *m_shell = nullptr;
    OnboardingQACard *m_card = nullptr;
    QPointer<PrimaryButton> m_continue;
};

} // namespace solmek
