/*
 * Gives team rows and cards their common behaviour: texts for the eye and for assistive
 * technology, picking by click or key, and the drawing of two text lines. The constructor fixes
 * the membership and the current flag, and the other methods only read them. Clicks and Enter end
 * in the same clicked handler, which emits chosen() for an entry that is not current. Painting the
 * rest is left to the subclasses.
 */
#include "features/team/team_choice_button.h"

#include "features/team/team_switcher_parts.h"
#include "theme/app_theme.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

namespace solmek {

TeamChoiceButton::TeamChoiceButton(std::optional<SessionTeamMembership> membership, bool current, QWidget *parent)
    : QAbstractButton(parent), m_membership(std::move(membership)), m_current(current)
{
    setCheckable(true);
    setChecked(m_current);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (!m_current)
        setCursor(Qt::PointingHandCursor);
    const QString name = m_membership ? m_membership->leaderName : QStringLiteral("My Personal Account");
    setText(name);
    // A team without a name is still announced, by its leader's address.
    setAccessibleName(!name.isEmpty() ? name : m_membership ? m_membership->leaderEmail : QString());
    // What the row shows besides the name: the state or address, then the badges.
    QString description = m_current      ? QStringLiteral("Current")
                          : m_membership ? m_membership->leaderEmail
                                         : QStringLiteral("Switch to your personal account");
    if (m_membership)
        description += QStringLiteral(", ") + TeamSwitcherParts::roleText(*m_membership) + QStringLiteral(", ") +
                       TeamSwitcherParts::permissionCountText(*m_membership, QStringLiteral("permission"),
                                                              QStringLiteral("permissions"));
    setAccessibleDescription(description);
    // A checkable button has already toggled itself when clicked arrives, so the state is put back
    // first. A current row goes from checked to unchecked and back to checked, and emits nothing.
    connect(this, &QAbstractButton::clicked, this, [this] {
        setChecked(m_current);
        if (!m_current)
            Q_EMIT chosen();
    });
}

// Keys that the helper does not take go on to QAbstractButton, which handles Space.
void TeamChoiceButton::keyPressEvent(QKeyEvent *event)
{
    if (!TeamSwitcherParts::clickOnEnter(*this, event))
        QAbstractButton::keyPressEvent(event);
}

void TeamChoiceButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    // Focus from a mouse press or from a popup opening or closing does not count as keyboard
    // focus, so showsFocusRing() stays false for it.
    m_keyboardFocus = event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason;
    update();
}

qreal TeamChoiceButton::paintNameAndSubtitle(QPainter &painter, qreal x, qreal y, qreal width, const QFont &nameFont,
                                             const QFont &subFont, const QString &subtitle) const
{
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics subMetrics(subFont);
    painter.setFont(nameFont);
    painter.setPen(m_membership ? AppTheme::txtPrimary(this) : AppTheme::toneText(TeamSwitcherParts::infoBlue(), this));
    painter.drawText(QRectF(x, y, width, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(text(), Qt::ElideRight, int(width)));
    // Each line takes the full height of its own font, even when its text is empty, so the
    // returned y depends on the fonts and not on the strings.
    y += nameMetrics.height();
    painter.setFont(subFont);
    painter.setPen(AppTheme::txtSecondary(this));
    painter.drawText(QRectF(x, y, width, subMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     subMetrics.elidedText(subtitle, Qt::ElideRight, int(width)));
    return y + subMetrics.height();
}

} // namespace solmek
