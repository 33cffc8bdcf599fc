#pragma once

#include "theme/app_theme.h"

#include <QBrush>
#include <QColor>
#include <QString>

class QPainter;
class QRectF;
class QWidget;

namespace solmek {

struct SessionTeamMembership;

// What the team pill, the switcher popup and the switch sheet paint alike.
namespace TeamSwitcherParts {

constexpr char32_t personGlyph = 0xE19F;
constexpr char32_t chevronGlyph = 0xE06D;
constexpr char32_t currentGlyph = 0xE07C;
constexpr char32_t arrowGlyph = 0xE049;

inline QColor infoBlue() { return AppTheme::toastInfo(); }
inline QColor successGreen() { return AppTheme::toastSuccess(); }
// The brand gradient, top left to bottom right over `rect`.
QBrush brandGradient(const QRectF &rect);

// First character of the name upper-cased, "T" for an empty name.
QString leaderInitial(const QString &leaderName);
// "<role display name>" and "<n> perms" style texts of a membership.
QString roleText(const SessionTeamMembership &membership);
int enabledPermissionCount(const SessionTeamMembership &membership);

// A rounded square (or circle with radius = half) holding the initial: the gradient and white
// for the current team, else the secondary background and the secondary text colour.
void paintAvatar(QPainter &painter, const QRectF &rect, qreal radius, const QString &initial, bool current,
                 int fontPx, const QWidget *context);
// The badge's width for `text` at `fontPx`.
qreal badgeWidth(const QString &text, int fontPx);
// The text in `color` on `color` at 10 %, radius 4, 6 by 2 px inside; returns its width.
qreal paintBadge(QPainter &painter, const QPointF &topLeft, const QString &text, const QColor &color, int fontPx);
qreal badgeHeight(int fontPx);

} // namespace TeamSwitcherParts

} // namespace solmek
