/*
 * Measures and paints the pieces the team widgets share: avatar, badges and the personal account's
 * square and arrow, with the texts that go on them. Badge measuring and badge painting use the
 * same font helper, so a card that reserves badgeHeight() gets the height that paintBadge() fills.
 * No state is kept here; what changes is the painter handed in.
 */
#include "features/team/team_switcher_parts.h"

#include "features/team/team_switcher_style.h"
#include "theme/app_fonts.h"
#include "utils/format_utils.h"
#include "utils/string_extension.h"
#include "view_models/permission_utils.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace solmek {

namespace TeamSwitcherParts {

namespace {
constexpr qreal kBadgeRadius = 4;
constexpr qreal kBadgePadX = 6;
constexpr qreal kBadgePadY = 2;

QFont badgeFont(int fontPx) { return TeamSwitcherStyle::forWidget().roleBadge.withSize(fontPx).font(); }
} // namespace

// The end points are corners of `rect` in the painter's coordinates, so the brush suits only a
// shape drawn at that place; elsewhere the blend would be shifted or run out into an end colour.
QBrush brandGradient(const QRectF &rect)
{
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0, AppTheme::schemePrimary());
    g.setColorAt(1, AppTheme::schemeSecondary());
    return QBrush(g);
}

QString leaderInitial(const QString &leaderName) { return StringExtension::initialOf(leaderName, QStringLiteral("T")); }

QString roleText(const SessionTeamMembership &membership)
{
    return PermissionUtils::getRoleDisplayName(membership.role);
}

int enabledPermissionCount(const SessionTeamMembership &membership)
{
    return PermissionUtils::countEnabledPermissions(membership.permissions);
}

void paintAvatar(QPainter &painter, const QRectF &rect, qreal radius, const QString &initial, bool current, int fontPx,
                 const QWidget *context)
{
    // Pen, brush, font and render hint all change below, and the caller goes on painting with its
    // own.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The nested fill, not the input fill: that one is the card's own colour to the eye.
    painter.setBrush(current ? brandGradient(rect) : QBrush(AppTheme::bgTertiary(context)));
    painter.drawRoundedRect(rect, radius, radius);
    const TeamSwitcherStyle style = TeamSwitcherStyle::forWidget(context);
    painter.setFont(style.initial.withSize(fontPx).font());
    painter.setPen(current ? style.onBrand : AppTheme::txtSecondary(context));
    painter.drawText(rect, Qt::AlignCenter, initial);
    painter.restore();
}

qreal badgeHeight(int fontPx) { return QFontMetricsF(badgeFont(fontPx)).height() + 2 * kBadgePadY; }

qreal badgeWidth(const QString &text, int fontPx)
{
    return QFontMetricsF(badgeFont(fontPx)).horizontalAdvance(text) + 2 * kBadgePadX;
}

// The box grows from the text: 40 px of text in a font 12 px high gives 52 by 16. The returned
// width lets the caller place what follows.
qreal paintBadge(QPainter &painter, const QPointF &topLeft, const QString &text, const QColor &color, int fontPx)
{
    const QRectF box(topLeft, QSizeF(badgeWidth(text, fontPx), badgeHeight(fontPx)));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(color, 0.1));
    painter.drawRoundedRect(box, kBadgeRadius, kBadgeRadius);
    painter.setFont(badgeFont(fontPx));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
    return box.width();
}

QString permissionCountText(const SessionTeamMembership &membership, const QString &singular, const QString &plural)
{
    return countWithNoun(enabledPermissionCount(membership), singular, plural);
}

// The second badge starts after the first: at x 16, with a role badge 52 wide and a gap of 8, it
// begins at 76. Nothing is shortened or wrapped, so long texts run on to the right.
void paintRoleBadges(QPainter &painter, const QPointF &topLeft, const SessionTeamMembership &membership, qreal gap,
                     const QString &singular, const QString &plural, int fontPx, const QWidget *context)
{
    const qreal w = paintBadge(painter, topLeft, roleText(membership), AppTheme::txtSecondary(context), fontPx);
    paintBadge(painter, QPointF(topLeft.x() + w + gap, topLeft.y()), permissionCountText(membership, singular, plural),
               AppTheme::txtTertiary(context), fontPx);
}

// Other keys give false with the event untouched, so the caller can pass them on. A disabled
// button ignores click(), yet the key still counts as taken.
bool clickOnEnter(QAbstractButton &button, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    event->accept();
    button.click();
    return true;
}

// Unlike paintAvatar(), this neither saves the painter nor turns on antialiasing: the caller
// supplies the hint and must set its own pen and brush afterwards.
void paintPersonalSquare(QPainter &painter, const QRectF &rect, qreal radius, int glyphPx)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(infoBlue(), 0.1));
    painter.drawRoundedRect(rect, radius, radius);
    LucideIcon::paint(painter, rect, personGlyph, glyphPx, AppTheme::toneText(infoBlue()));
}

void paintPersonalArrow(QPainter &painter, const QRectF &rect)
{
    LucideIcon::paint(painter, rect, arrowGlyph, int(rect.height()), withAlpha(infoBlue(), 0.6));
}

} // namespace TeamSwitcherParts

} // namespace solmek
