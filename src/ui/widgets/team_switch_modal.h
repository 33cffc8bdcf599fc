#pragma once

#include "models/session_team_membership.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <optional>

namespace solmek {

class TeamContextViewModel;

// One card of the switch sheet: a membership, or the personal account when `membership` is none.
class TeamSwitchCard : public QAbstractButton {
    Q_OBJECT
public:
    TeamSwitchCard(std::optional<SessionTeamMembership> membership, bool current, QWidget *parent = nullptr);

    const std::optional<SessionTeamMembership> &membership() const { return m_membership; }
    bool isCurrent() const { return m_current; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void chosen();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    std::optional<SessionTeamMembership> m_membership;
    bool m_current = false;
    bool m_keyboardFocus = false;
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
