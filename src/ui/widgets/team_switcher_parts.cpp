/*
 * Holds the drawing and text helpers shared by the team widgets. They keep no state: the caller
 * passes painter, rectangle and font size, and the painter's state is restored after each paint.
 * Badge measuring and badge painting use the same font and padding, so a layout computed
 * beforehand matches what is drawn.
 */
#include "widgets/team_switcher_parts.h"

#include "models/session_team_membership.h"
#include "utils/permission_utils.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace solmek::TeamSwitcherParts {

namespace {
constexpr qreal kBadgeRadius = 4;
constexpr qreal kBadgePadX = 6;
constexpr qreal kBadgePadY = 2;

// The one source of the badge font; a different font in measuring or painting would make the text
// miss its box.
QFont badgeFont(int fontPx) { return AppTheme::labelSmall().withSize(fontPx).withWeight(600).font(); }
} // namespace

QBrush brandGradient(const QRectF &rect)
{
    // The end points come from the rectangle, so the full colour range spans it at any size; the
    // brush fits only that place.
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0, AppTheme::schemePrimary());
    g.setColorAt(1, AppTheme::schemeSecondary());
    return QBrush(g);
}

QString leaderInitial(const QString &leaderName)
{
    return leaderName.isEmpty() ? QStringLiteral("T") : leaderName.left(1).toUpper();
}

QString roleText(const SessionTeamMembership &membership) { return PermissionUtils::getRoleDisplayName(membership.role); }

int enabledPermissionCount(const SessionTeamMembership &membership)
{
    return PermissionUtils::countEnabledPermissions(membership.permissions);
}

void paintAvatar(QPainter &painter, const QRectF &rect, qreal radius, const QString &initial, bool current, int fontPx,
                 const QWidget *context)
{
    // Pen, brush, font and render hint change below; save and restore keep them from leaking into
    // the caller's painting.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(current ? brandGradient(rect) : QBrush(AppTheme::bgSecondary(context)));
    painter.drawRoundedRect(rect, radius, radius);
    painter.setFont(AppTheme::labelMedium().withSize(fontPx).withWeight(600).font());
    painter.setPen(current ? QColor(Qt::white) : AppTheme::txtSecondary(context));
    painter.drawText(rect, Qt::AlignCenter, initial);
    painter.restore();
}

// Padding counts on both sides: a font 14 px high gives 14 + 2 * 2 = 18.
qreal badgeHeight(int fontPx) { return QFontMetricsF(badgeFont(fontPx)).height() + 2 * kBadgePadY; }

qreal badgeWidth(const QString &text, int fontPx)
{
    // A text 30 px wide gives 30 + 2 * 6 = 42.
    return QFontMetricsF(badgeFont(fontPx)).horizontalAdvance(text) + 2 * kBadgePadX;
}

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
    // Lets the caller place what follows the badge without measuring again.
    return box.width();
}

} // namespace solmek::TeamSwitcherParts
