#pragma once

#include "features/team/team_choice_button.h"
#include "features/team/team_switcher_parts.h"
#include "models/session_team_membership.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;

namespace solmek {

class TeamContextViewModel;
class OverlayEntry;

// One row of the switcher: a membership, or the personal account when `membership` is none.
// Up and Down move between the rows.
class TeamSwitcherRow : public TeamChoiceButton {
    Q_OBJECT
public:
    TeamSwitcherRow(std::optional<SessionTeamMembership> membership, bool current, QWidget *parent = nullptr);

    // "Currently active" / "Switch to your personal account" on the personal row, else the e-mail.
    QString subtitle() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hovered = false;
};

// The 360 px panel of the team switcher: header with the number of teams, the memberships
// handed over, then the personal account.
class TeamSwitcherPopup : public QWidget {
    Q_OBJECT
public:
    TeamSwitcherPopup(QList<SessionTeamMembership> teams, const TeamContextViewModel *teamContext,
                      QWidget *parent = nullptr);

    const QList<SessionTeamMembership> &teams() const { return m_teams; }
    QList<TeamSwitcherRow *> teamRows() const { return m_rows; }
    TeamSwitcherRow *personalRow() const { return m_personal; }
    QString countText() const;

    QSize sizeHint() const override;
    // The card inside the widget (the rest is room for the shadow).
    QRect boxRect() const;
    int shadowMargin() const;

    static constexpr int kWidth = 360;
    static constexpr int kMaxHeight = 400;
    static constexpr int kRadius = 12;

Q_SIGNALS:
    // Empty optional: the personal account.
    void picked(const std::optional<SessionTeamMembership> &membership);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<SessionTeamMembership> m_teams;
    QList<TeamSwitcherRow *> m_rows;
    TeamSwitcherRow *m_personal = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_count = nullptr;
};

// Opens the switcher under `anchor` (4 px below it, centred on it); shows nothing when the
// anchor is not laid out or its window has no overlay host. Picking a row closes the popup and
// starts the switch. Returns the overlay entry (null when nothing was shown).
OverlayEntry *showTeamSwitcherPopup(QWidget *anchor, const QList<SessionTeamMembership> &teams);

} // namespace solmek
