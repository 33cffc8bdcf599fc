#pragma once

#include "models/session_team_membership.h"

#include <QAbstractButton>
#include <QString>

#include <optional>

class QFont;
class QFocusEvent;
class QKeyEvent;
class QPainter;

namespace solmek {

// What a row of the popup and a card of the sheet share: a membership, or the personal account
// when `membership` is none. The current entry stays checked and ignores taps; Return and Enter
// pick it like a tap.
class TeamChoiceButton : public QAbstractButton {
    Q_OBJECT
public:
    const std::optional<SessionTeamMembership> &membership() const { return m_membership; }
    bool isCurrent() const { return m_current; }
    bool isPersonal() const { return !m_membership; }

Q_SIGNALS:
    void chosen();

protected:
    TeamChoiceButton(std::optional<SessionTeamMembership> membership, bool current, QWidget *parent);

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

    bool showsFocusRing() const { return hasFocus() && m_keyboardFocus; }
    // The name, then `subtitle` under it, each one line cut to `width`; returns the y below them.
    qreal paintNameAndSubtitle(QPainter &painter, qreal x, qreal y, qreal width, const QFont &nameFont,
                               const QFont &subFont, const QString &subtitle) const;

private:
    std::optional<SessionTeamMembership> m_membership;
    bool m_current = false;
    bool m_keyboardFocus = false;
};

} // namespace solmek
