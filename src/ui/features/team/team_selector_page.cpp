/*
 * Lets the user pick the team to work with and carries the switch through. The page builds its
 * content once, in the constructor, from the session it is given: either a scrolling list with one
 * card per membership or a view saying there are none. A click on a card starts selectTeam(), a
 * coroutine that flushes the team caches, sets the team on the context, navigates and then reports
 * through selectionFinished. Page and context may disappear while it waits, so both are held by
 * QPointer and tested again after the waits.
 */
#include "features/team/team_selector_page.h"

#include "features/team/team_member_parts.h"
#include "features/team/team_pages_style.h"
#include "kit/elegant_surface_label.h"
#include "kit/painted_glyph.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/string_extension.h"
#include "view_models/permission_utils.h"
#include "view_models/team_context_view_model.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Children lying on a card would otherwise take the mouse events themselves. With this attribute
// the presses reach the card, so its whole surface acts as one button.
void passThrough(QWidget *w) { w->setAttribute(Qt::WA_TransparentForMouseEvents); }

QString leaderInitial(const QString &name) { return StringExtension::initialOf(name, QStringLiteral("T")); }

QString permissionsText(const SessionTeamMembership &m)
{
    // Plural for every count, one included.
    return QString::number(PermissionUtils::countEnabledPermissions(m.permissions)) + QStringLiteral(" permissions");
}

// The accent square with the leader's initial.
class LeaderTile : public QWidget {
public:
    LeaderTile(const QString &letter, QWidget *parent) : QWidget(parent), m_letter(letter)
    {
        setFixedSize(TeamPagesStyle::tileSize, TeamPagesStyle::tileSize);
        setAccessibleName(letter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(TeamPagesStyle::accent(), TeamPagesStyle::tintAlpha));
        p.drawRoundedRect(QRectF(rect()), TeamPagesStyle::tileRadius, TeamPagesStyle::tileRadius);
        // Style and colours are asked for at each paint, with this widget as context, instead of
        // being stored with the letter.
        p.setFont(TeamPagesStyle::forWidget(this).tileLetter.font());
        p.setPen(AppTheme::toneText(TeamPagesStyle::accent(), this));
        p.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

} // namespace

TeamSelectorCard::TeamSelectorCard(const SessionTeamMembership &membership, QWidget *parent)
    : KitButton(parent), m_membership(membership)
{
    setObjectName(QStringLiteral("teamSelectorCard"));
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    const QString role = PermissionUtils::getRoleDisplayName(membership.role);
    const QString count = permissionsText(membership);
    // The child labels are only parts of one button, so the card speaks for them. A primary team
    // with 12 permissions reads as "<leader>, <role>, 12 permissions, Primary"; the e-mail goes
    // into the description.
    QStringList name{membership.leaderName, role, count};
    if (membership.isPrimary)
        name << QStringLiteral("Primary");
    setAccessibleName(name.join(QStringLiteral(", ")));
    setAccessibleDescription(membership.leaderEmail);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    const int pad = TeamPagesStyle::cardPadding;
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(TeamPagesStyle::cardPadding);
    auto *tile = new LeaderTile(leaderInitial(membership.leaderName), this);
    tile->setObjectName(QStringLiteral("teamSelectorTile"));
    passThrough(tile);
    row->addWidget(tile, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space4);
    // The label is handed the colour function, not a colour, whereas the count badge below gets
    // the colour that applies at construction.
    auto *leader = new ElegantSurfaceLabel(membership.leaderName, style.cardName, &AppTheme::txtPrimary, this);
    leader->setObjectName(QStringLiteral("teamSelectorLeader"));
    auto *email = new ElegantSurfaceLabel(membership.leaderEmail, style.cardDetail, &AppTheme::txtSecondary, this);
    passThrough(leader);
    passThrough(email);
    column->addWidget(leader);
    column->addWidget(email);
    auto *badges = new QHBoxLayout;
    badges->setSpacing(AppTheme::space8);
    QList<TeamTag *> list{new TeamTag(role, TeamPagesStyle::accent(), TeamTag::Kind::badge, this),
                          new TeamTag(count, AppTheme::txtSecondary(this), TeamTag::Kind::badge, this)};
    if (membership.isPrimary)
        list.append(new TeamTag(QStringLiteral("Primary"), TeamPagesStyle::activeColor(), TeamTag::Kind::badge, this));
    for (TeamTag *badge : list) {
        badge->setObjectName(QStringLiteral("teamSelectorBadge"));
        passThrough(badge);
        badges->addWidget(badge);
    }
    badges->addStretch();
    column->addLayout(badges);
    // The text column takes all spare width, which pushes the chevron to the right edge of the
    // card.
    row->addLayout(column, 1);
    auto *chevron = new PaintedGlyph(Glyph::chevronRight, TeamPagesStyle::trailingGlyph, &AppTheme::txtSecondary, this);
    passThrough(chevron);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

void TeamSelectorCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    BoxDecoration box =
        AppTheme::cleanCardDecorationThemed(this, std::nullopt, std::nullopt, TeamPagesStyle::cardRadius);
    // The box fills the whole widget and painting is clipped to it, so a shadow would have no
    // room. The base paintEvent is not called; box, hover overlay and child widgets make up the
    // card.
    box.shadows.clear();
    AppTheme::paintDecoration(p, QRectF(rect()), box);
    paintHoverOverlay(p, TeamPagesStyle::selectorRadius);
}

TeamSelectorPage::TeamSelectorPage(const SessionContext &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("teamSelectorPage"));
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *columnHost = new QWidget(this);
    columnHost->setMaximumWidth(TeamPagesStyle::selectorMaxWidth);
    columnHost->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The column takes the width up to its maximum; the sides share the rest.
    outer->addStretch(1);
    outer->addWidget(columnHost, TeamPagesStyle::columnStretch);
    outer->addStretch(1);
    auto *column = new QVBoxLayout(columnHost);
    const int pad = TeamPagesStyle::selectorPadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AppTheme::space8);
    auto *title =
        new ElegantSurfaceLabel(QStringLiteral("Select Team"), style.selectorTitle, &AppTheme::txtPrimary, columnHost);
    title->setObjectName(QStringLiteral("teamSelectorTitle"));
    column->addWidget(title);
    auto *subtitle = new ElegantSurfaceLabel(QStringLiteral("Choose which team you want to work with"),
                                             style.selectorSubtitle, &AppTheme::txtSecondary, columnHost);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    column->addSpacing(TeamPagesStyle::sectionGap);

    // A session without a list and one with an empty list are treated alike, and both lead to the
    // empty view.
    const QList<SessionTeamMembership> teams = session.teamMemberships.value_or(QList<SessionTeamMembership>());
    if (teams.isEmpty()) {
        m_empty = new QWidget(columnHost);
        m_empty->setObjectName(QStringLiteral("teamSelectorEmpty"));
        m_empty->setAccessibleName(QStringLiteral("No Teams Available"));
        auto *lines = new QVBoxLayout(m_empty);
        lines->setSpacing(AppTheme::space12);
        lines->addStretch();
        lines->addWidget(new PaintedGlyph(Glyph::users, TeamPagesStyle::emptyGlyph,
                                          withAlpha(AppTheme::txtSecondary(this), TeamPagesStyle::emptyGlyphAlpha),
                                          m_empty),
                         0, Qt::AlignHCenter);
        auto *heading = new ElegantSurfaceLabel(QStringLiteral("No Teams Available"), style.stateTitle,
                                                &AppTheme::txtPrimary, m_empty);
        heading->setAlignment(Qt::AlignCenter);
        lines->addWidget(heading);
        auto *text = new ElegantSurfaceLabel(QStringLiteral("You are not a member of any teams yet"), style.stateText,
                                             &AppTheme::txtSecondary, m_empty);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        lines->addWidget(text);
        lines->addStretch();
        column->addWidget(m_empty, 1);
        // No cards and no scroll area exist in this case, so m_cards stays empty and no selection
        // can start from here.
        return;
    }
    auto *scroll = new QScrollArea(columnHost);
    scroll->setObjectName(QStringLiteral("teamSelectorList"));
    scroll->setAccessibleName(QStringLiteral("Teams"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the width of the viewport, so cards shrink and grow with the page, in
    // keeping with the horizontal scroll bar being switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Leaves the viewport unfilled, so the background painted by this page's paintEvent() shows
    // between the cards.
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it together with the cards.
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(TeamPagesStyle::selectorCardGap);
    for (const SessionTeamMembership &membership : teams) {
        auto *card = new TeamSelectorCard(membership, list);
        QPointer<TeamSelectorPage> self(this);
        // The membership is captured by value: the list is local to this constructor and long gone
        // by the time a card is clicked. With the page as context object, the connection ends when
        // the page is destroyed.
        connect(card, &QAbstractButton::clicked, this, [self, membership] {
            if (self)
                runDetached(selectTeam(self, membership), self, QStringLiteral("TeamSelector"));
        });
        m_cards.append(card);
        rows->addWidget(card);
    }
    // Added after the last card, so a few cards stay together at the top instead of spreading over
    // the height.
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

QVariantMap TeamSelectorPage::arguments() const
{
    return {{QStringLiteral("session"), QVariant::fromValue(m_session)}};
}

// Both parameters are taken by value, so they live in the coroutine's own frame. A reference could
// dangle after the first co_await, when the click handler has already returned. Nothing here
// relies on an implicit page object.
QCoro::Task<void> TeamSelectorPage::selectTeam(QPointer<TeamSelectorPage> page, SessionTeamMembership membership)
{
    TeamContextViewModel *team = page ? RoleBasedNavigation::teamContextOf(page) : nullptr;
    // Without a page or a context there is nothing to switch; the coroutine ends without
    // selectionFinished, so a listener must not count on hearing back from each click.
    if (!team)
        co_return;
    QPointer<TeamContextViewModel> teamGuard(team);
    bool switched = false;
    try {
        // Nothing cached for the team before may show in the new one.
        co_await flushTeamCaches();
        // The context may have been destroyed while the flush was waiting. This exit too gives no
        // signal.
        if (!teamGuard)
            co_return;
        co_await teamGuard->setCurrentTeam(membership.leaderId, membership);
        // Reached only if neither wait threw. A failed flush thus skips the switch as well, and
        // the current team is not touched by this method.
        switched = true;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[TeamSelector] Failed to switch team: ") + QString::fromUtf8(e.what());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[TeamSelector] Failed to switch team");
    }
    // Tested again, since the page may have been closed during either wait. The team can then have
    // changed already, while navigation and signal are dropped.
    if (!page)
        co_return;
    if (switched)
        RoleBasedNavigation::go(page, QStringLiteral("/team-member-home"));
    // After a failure this reports false and the page stays where it is, so another card can be
    // chosen. After a success it reports true, once the navigation has been asked for.
    Q_EMIT page->selectionFinished(switched);
}

void TeamSelectorPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A QWidget subclass paints no background by itself; this fill also lies behind the
    // transparent list viewport.
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
