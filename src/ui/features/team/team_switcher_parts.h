#pragma once

#include "models/session_team_membership.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QAbstractButton>
#include <QBrush>
#include <QColor>
#include <QString>

#include <optional>

class QKeyEvent;
class QPainter;
class QRectF;
class QWidget;

namespace solmek {

// What the team pill, the switcher popup and the switch sheet paint alike.
namespace TeamSwitcherParts {

constexpr char32_t personGlyph = Glyph::user;
constexpr char32_t chevronGlyph = Glyph::chevronDown;
constexpr char32_t currentGlyph = Glyph::circleCheckBig;
constexpr char32_t arrowGlyph = Glyph::arrowRight;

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
void paintAvatar(QPainter &painter, const QRectF &rect, qreal radius, const QString &initial, bool current, int fontPx,
                 const QWidget *context);
// The badge's width for `text` at `fontPx`.
qreal badgeWidth(const QString &text, int fontPx);
// The text in `color` on `color` at 10 %, radius 4, 6 by 2 px inside; returns its width.
qreal paintBadge(QPainter &painter, const QPointF &topLeft, const QString &text, const QColor &color, int fontPx);
qreal badgeHeight(int fontPx);
// "<n> <noun>" of the enabled permissions: the singular for one, else the plural.
QString permissionCountText(const SessionTeamMembership &membership, const QString &singular, const QString &plural);
// The role badge, then `gap` further the badge of the enabled permissions, counted in the nouns given.
void paintRoleBadges(QPainter &painter, const QPointF &topLeft, const SessionTeamMembership &membership, qreal gap,
                     const QString &singular, const QString &plural, int fontPx, const QWidget *context);
// Return and Enter tap `button` as a click does; true when the key was taken.
bool clickOnEnter(QAbstractButton &button, QKeyEvent *event);

// The personal account's square: info blue at 10 %, the person glyph in info blue.
void paintPersonalSquare(QPainter &painter, const QRectF &rect, qreal radius, int glyphPx);
// The arrow that ends the personal account's entry, filling `rect`.
void paintPersonalArrow(QPainter &painter, const QRectF &rect);

} // namespace TeamSwitcherParts

} // namespace solmek
