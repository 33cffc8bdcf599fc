#pragma once

#include <QWidget>

namespace solmek {

class OnboardingChromeShell;
class TeamInvitesCard;

// "/onboarding/team-invites": the invites card in the onboarding chrome; once the card has
// saved (or skipped), the walker reads what comes next. Nothing of the reply is shown.
class TeamInvitesPage : public QWidget {
    Q_OBJECT
public:
    explicit TeamInvitesPage(QWidget *parent = nullptr);

    TeamInvitesCard *card() const { return m_card; }
    OnboardingChromeShell *shell() const { return m_shell; }

private:
    OnboardingChromeShell *m_shell = nullptr;
    TeamInvitesCard *m_card = nullptr;
};

} // namespace solmek
