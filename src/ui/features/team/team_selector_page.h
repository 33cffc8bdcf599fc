#pragma once

#include "kit/kit_button.h"
#include "models/session_context.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

namespace solmek {

// One team to work in: the leader's initial, name and e-mail, the role, how many permissions
// and "Primary".
class TeamSelectorCard : public KitButton {
    Q_OBJECT
public:
    explicit TeamSelectorCard(const SessionTeamMembership &membership, QWidget *parent = nullptr);

    const SessionTeamMembership &membership() const { return m_membership; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SessionTeamMembership m_membership;
};

// The choice of team for a user without an own workspace: a tap forgets everything cached for
// the team before, makes the chosen one current and goes to the team member's home. A switch
// that fails is logged and leaves the page as it was.
class TeamSelectorPage : public QWidget {
    Q_OBJECT
public:
    TeamSelectorPage(const SessionContext &session, QWidget *parent = nullptr);

    const SessionContext &session() const { return m_session; }
    // What the page was built from ("session").
    QVariantMap arguments() const;
    QList<TeamSelectorCard *> cards() const { return m_cards; }
    // The empty view, null while teams are offered.
    QWidget *emptyView() const { return m_empty; }

Q_SIGNALS:
    // A selection ended: it went on (`switched`) or it failed and the page stays.
    void selectionFinished(bool switched);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QCoro::Task<void> selectTeam(QPointer<TeamSelectorPage> page, SessionTeamMembership membership);

    SessionContext m_session;
    QList<TeamSelectorCard *> m_cards;
    QWidget *m_empty = nullptr;
};

} // namespace solmek
