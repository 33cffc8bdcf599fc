#pragma once

#include "models/session_team_membership.h"

#include <QList>
#include <QWidget>

namespace solmek {

class TeamPill;

// The shell's bar across the top of the window: whom the user works for, as a pill that opens
// the team switcher.
class DesktopMainPaneTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 52;

    explicit DesktopMainPaneTopBar(QWidget *parent = nullptr);

    TeamPill *teamPill() const { return m_pill; }
    // The memberships the switcher offers: the session's, none without a session.
    static QList<SessionTeamMembership> memberships();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openSwitcher();

    TeamPill *m_pill = nullptr;
};

} // namespace solmek
