/*
 * Builds the content of the team switch sheet, paints its cards and runs the sheet from opening to
 * the chosen switch. A tapped card emits chosen(), the modal turns that into picked() with a
 * membership or none, and showTeamSwitchModal() answers by popping the sheet and starting the
 * switch. The modal itself neither closes nor navigates; it only reports. Card height is worked
 * out in sizeHint() and again in paintEvent(), and both have to follow the same formula.
 */
#include "features/team/team_switch_modal.h"

#include "features/team/team_switch_utils.h"
#include "features/team/team_switcher_parts.h"
#include "features/team/team_switcher_style.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/glyph_button.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/team_context_view_model.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

using namespace TeamSwitcherParts;

namespace {

constexpr int kCardRadius = 12;
constexpr int kInset = 16;
constexpr int kAvatar = 44;
constexpr int kPersonalSquare = 48;
constexpr int kBadgeFont = 10;
constexpr int kStripPadY = 8;

QFont nameFont() { return TeamSwitcherStyle::forWidget().modalName.font(); }
QFont subFont() { return AppTheme::labelMedium().font(); }

} // namespace

// The current flag counts only together with a membership. The modal passes true for the personal
// card when no leader is current, and this drops it.
TeamSwitchCard::TeamSwitchCard(std::optional<SessionTeamMembership> membership, bool current, QWidget *parent)
    : TeamChoiceButton(membership, current && membership.has_value(), parent)
{
}

// The height is the taller of square and two text lines plus the inset twice; a team card adds the
// badge strip. With text 36 px high a personal card needs 48 + 32 = 80. A team card has an upper
// part of 44 + 32 = 76, and with badges 16 px high a strip of 16 + 16 = 32, so 108 in all. A
// change here needs the same change in paintEvent(), or the contents no longer fit the card.
QSize TeamSwitchCard::sizeHint() const
{
    const int text = QFontMetrics(nameFont()).height() + QFontMetrics(subFont()).height();
    if (!membership())
        return {320, std::max(kPersonalSquare, text) + 2 * kInset};
    const int upper = std::max(kAvatar, text) + 2 * kInset;
    const int strip = int(std::ceil(badgeHeight(kBadgeFont))) + 2 * kStripPadY;
    return {320, upper + strip};
}

void TeamSwitchCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in from the widget's edge, because the pen is centred on the outline and its
    // outer half would otherwise be clipped.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill;
    QColor border;
    if (isPersonal()) {
        fill = withAlpha(infoBlue(), 0.05);
        border = withAlpha(infoBlue(), 0.2);
    } else if (isCurrent()) {
        fill = withAlpha(AppTheme::schemePrimary(), 0.03);
        border = withAlpha(AppTheme::schemePrimary(), 0.2);
    } else {
        fill = AppTheme::bgCard(this);
        border = withAlpha(AppTheme::bdrNeutral(this), 0.12);
    }
    QPen pen(border);
    pen.setWidthF(0.5);
    p.setPen(pen);
    // Pressing darkens the fill slightly, except on the current team's card, which gives no
    // pressed feedback.
    p.setBrush(isDown() && !isCurrent() ? fill.darker(104) : fill);
    p.drawRoundedRect(r, kCardRadius, kCardRadius);

    const qreal textHeight = QFontMetrics(nameFont()).height() + QFontMetrics(subFont()).height();
    const std::optional<SessionTeamMembership> &team = membership();
    const int square = team ? kAvatar : kPersonalSquare;
    // Square and text share the centre line of the upper part, not of the whole card. With text 36
    // px high on a team card, upperHeight is 76 and cy 38, so the avatar starts at 16 and the text
    // at 20.
    const qreal upperHeight = std::max<qreal>(square, textHeight) + 2 * kInset;
    const qreal cy = upperHeight / 2;
    const QRectF squareRect(kInset, cy - square / 2.0, square, square);
    if (team)
        paintAvatar(p, squareRect, 6, leaderInitial(team->leaderName), isCurrent(), 18, this);
    else
        paintPersonalSquare(p, squareRect, 8, 24);
    const qreal x = kInset + square + (team ? AppTheme::space12 : AppTheme::space16);
    // The personal card also keeps 20 px and a gap free at the right for its arrow, so that a long
    // text does not run under it.
    const qreal trailing = team ? kInset : kInset + 20 + AppTheme::space8;
    paintNameAndSubtitle(p, x, cy - textHeight / 2, r.width() - x - trailing, nameFont(), subFont(),
                         team ? team->leaderEmail : QStringLiteral("Switch to your personal account"));

    if (!team) {
        paintPersonalArrow(p, QRectF(r.right() - kInset - 20, cy - 10, 20, 20));
    } else {
        // The strip starts right below the upper part, and its top padding is the one sizeHint()
        // counts.
        const qreal by = upperHeight + kStripPadY;
        paintRoleBadges(p, QPointF(kInset, by), *team, AppTheme::space8, QStringLiteral("permission"),
                        QStringLiteral("permissions"), kBadgeFont, this);
        if (isCurrent()) {
            const QFont currentFont = TeamSwitcherStyle::forWidget(this).currentBadge.font();
            const QFontMetrics cm(currentFont);
            const QString label = QStringLiteral("Current");
            // The label is measured first because it ends at the right inset, and the check glyph
            // is placed leftwards from its start. The glyph is 14 px high, so subtracting 7 from
            // the middle of the badge height lines it up with the badges.
            const qreal lw = cm.horizontalAdvance(label);
            const qreal bh = badgeHeight(kBadgeFont);
            p.setFont(currentFont);
            p.setPen(AppTheme::toneText(successGreen(), this));
            p.drawText(QRectF(r.right() - kInset - lw, by, lw, bh), Qt::AlignVCenter | Qt::AlignRight, label);
            LucideIcon::paint(p, QRectF(r.right() - kInset - lw - AppTheme::space4 - 14, by + bh / 2 - 7, 14, 14),
                              currentGlyph, 14, AppTheme::toneText(successGreen(), this));
        }
    }
    // Drawn last so that the card's fill and contents cannot cover the ring.
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, kCardRadius, this);
}

TeamSwitchModal::TeamSwitchModal(QList<SessionTeamMembership> teams, const TeamContextViewModel *teamContext,
                                 QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("teamSwitchModal"));
    setAccessibleName(QStringLiteral("Switch Team"));
    // Without a view model there is no current leader, and then no team card is marked.
    const std::optional<QString> currentLeader = teamContext ? teamContext->currentLeaderId() : std::nullopt;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, AppTheme::space24);
    outer->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(AppTheme::space24, AppTheme::space20, AppTheme::space16, AppTheme::space16);
    auto *titles = new QVBoxLayout;
    auto *title = new QLabel(QStringLiteral("Switch Team"), this);
    title->setFont(AppTheme::headlineMedium().font());
    auto *subtitle = new QLabel(QStringLiteral("Select which leader you want to work with"), this);
    subtitle->setFont(AppTheme::labelMedium().font());
    setPaletteColor(subtitle, QPalette::WindowText, &AppTheme::txtSecondary);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto *close = new GlyphButton(Glyph::x, QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("teamSwitchModalClose"));
    connect(close, &QAbstractButton::clicked, this, [this] { Q_EMIT closeRequested(); });
    header->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(header);

    auto *list = new QVBoxLayout;
    list->setContentsMargins(AppTheme::space20, 0, AppTheme::space20, AppTheme::space16);
    list->setSpacing(AppTheme::space12);
    for (const SessionTeamMembership &team : teams) {
        auto *card = new TeamSwitchCard(team, currentLeader && *currentLeader == team.leaderId, this);
        // The lambda takes its own copy of the membership, since `teams` is a parameter and gone
        // once the constructor returns, while a tap comes later.
        connect(card, &TeamSwitchCard::chosen, this, [this, team] { Q_EMIT picked(team); });
        list->addWidget(card);
        m_cards.append(card);
    }
    outer->addLayout(list);

    auto *rule = new QWidget(this);
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    setPaletteColor(rule, QPalette::Window, &AppTheme::bdrNeutral);
    auto *ruleRow = new QHBoxLayout;
    ruleRow->setContentsMargins(AppTheme::space20, 0, AppTheme::space20, 0);
    ruleRow->addWidget(rule);
    outer->addLayout(ruleRow);

    auto *personalRow = new QHBoxLayout;
    personalRow->setContentsMargins(AppTheme::space20, AppTheme::space16, AppTheme::space20, 0);
    m_personal = new TeamSwitchCard(std::nullopt, !currentLeader, this);
    // An empty optional stands for the personal account all the way to showTeamSwitchModal().
    connect(m_personal, &TeamSwitchCard::chosen, this, [this] { Q_EMIT picked(std::nullopt); });
    personalRow->addWidget(m_personal);
    outer->addLayout(personalRow);
}

void showTeamSwitchModal(QWidget *context, const QList<SessionTeamMembership> &teams)
{
    if (!context)
        return;
    // Created without a parent, so nothing frees the body until something takes it over; the
    // branch below that does not show it has to delete it.
    auto *body = new TeamSwitchModal(teams, RoleBasedNavigation::teamContextOf(context));
    // The context can be destroyed while the sheet is open, so the handlers keep a QPointer and a
    // pick without a context starts no switch.
    QPointer<QWidget> contextRef(context);
    QObject::connect(body, &TeamSwitchModal::closeRequested, body, [body] { ElegantModalSheet::pop(body); });
    QObject::connect(body, &TeamSwitchModal::picked, body,
                     [body, contextRef](const std::optional<SessionTeamMembership> &membership) {
                         // The sheet is popped before the switch starts, because the switch
                         // replaces the location.
                         ElegantModalSheet::pop(body);
                         if (!contextRef)
                             return;
                         if (membership)
                             switchToTeam(contextRef, *membership);
                         else
                             switchToPersonal(contextRef);
                     });
    // The coroutine lambda captures nothing and gets its values as arguments: parameters are
    // copied into the coroutine frame, whereas captures would die with the temporary lambda at the
    // first suspension. The awaited result is dropped, as the choice arrives through picked().
    runDetached(
        [](QPointer<QWidget> ctx, QWidget *sheetBody) -> QCoro::Task<void> {
            if (ctx)
                co_await showElegantSheetValue(ctx, sheetBody, ElegantSheetOptions{std::nullopt, true});
            else
                delete sheetBody;
        }(contextRef, body),
        context, QStringLiteral("TeamSwitchModal"));
}

} // namespace solmek
