#pragma once

#include "models/session_team_membership.h"

#include <QAbstractButton>
#include <QPointer>

#include <functional>
#include <optional>

namespace solmek {

class TeamContextViewModel;

// "Working for: <leader>" (or "yourself"): whom the user works for. Hidden when there is no team
// to consider and none is current. Redraws whenever the team context changes. The pill
// itself is the anchor the switcher popup opens under.
class TeamPill : public QAbstractButton {
    Q_OBJECT
public:
    explicit TeamPill(std::function<void()> onTap = {}, bool compact = false, bool hoverable = true,
                      QWidget *parent = nullptr);

    // Without it the team context is found through the root scope of the pill's tree.
    void setTeamContext(TeamContextViewModel *teamContext);

    // The memberships considered: the session's list when it has one, else the context's.
    QList<SessionTeamMembership> teamsConsidered() const;
    bool isEmpty() const;
    // "Working for: <name>", "<name>" when compact; "yourself" without a current team.
    QString displayText() const;
    bool showsChevron() const { return teamsConsidered().size() > 1; }
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int kPadX = 12;
    static constexpr int kPadY = 6;
    static constexpr int kAvatar = 24;
    static constexpr int kGlyph = 16;
    static constexpr int kMaxNameWidth = 220;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void findTeamContext();
    void refresh();
    void followEmptiness();
    void watchParent();
    QRect boxRect() const;
    QString leaderName() const;
    int margin() const;

    std::function<void()> m_onTap;
    bool m_compact = false;
    bool m_hoverable = true;
    bool m_hovered = false;
    bool m_keyboardFocus = false;
    bool m_explicitContext = false;
    bool m_hiddenWhileEmpty = false;
    QPointer<TeamContextViewModel> m_team;
    QPointer<QWidget> m_watchedParent;
    QMetaObject::Connection m_teamConnection;
    // The widths of the two texts, kept for the texts and fonts they were measured in: layouts
    // ask for the hint many times, and each measure shapes the texts again.
    struct MeasuredTexts {
        QFont label;
        QFont name;
        QString leader;
        int labelWidth = 0;
        int nameWidth = 0;
    };
    mutable std::optional<MeasuredTexts> m_measured;
};

} // namespace solmek
