#pragma once

#include "features/team/team_choice_button.h"
#include "features/team/team_switcher_parts.h"
#include "models/session_team_membership.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace solmek {

class TeamContextViewModel;

// One card of the switch sheet: a membership, or the personal account when `membership` is none.
// The personal card is never current.
class TeamSwitchCard : public TeamChoiceButton {
    Q_OBJECT
public:
    TeamSwitchCard(std::optional<SessionTeamMembership> membership, bool current, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The content of the team switch sheet: title, the memberships handed over as cards, then the
// personal account card, which stays tappable also while the personal account is current.
class TeamSwitchModal : public QWidget {
    Q_OBJECT
public:
    TeamSwitchModal(QList<SessionTeamMembership> teams, const TeamContextViewModel *teamContext,
                    QWidget *parent = nullptr);

    QList<TeamSwitchCard *> teamCards() const { return m_cards; }
    TeamSwitchCard *personalCard() const { return m_personal; }

Q_SIGNALS:
    void picked(const std::optional<SessionTeamMembership> &membership);
    void closeRequested();

private:
    QList<TeamSwitchCard *> m_cards;
    TeamSwitchCard *m_personal = nullptr;
};

// Shows the sheet over `context`'s window; a pick closes it, then starts the switch.
void showTeamSwitchModal(QWidget *context, const QList<SessionTeamMembership> &teams);

} // namespace solmek
