/*
 * Builds one pressable row for a team member and opens that member's location when it is clicked.
 * The constructor lays out avatar, texts, tags and chevron once from the given record and keeps
 * just the user id and the avatar pointer. The background is drawn by the card itself beneath
 * those children. A changed member is not picked up here, since no method updates the labels.
 */
#include "features/team/team_member_card.h"

#include "features/team/team_member_parts.h"
#include "features/team/team_pages_style.h"
#include "kit/elegant_surface_label.h"
#include "kit/painted_glyph.h"
#include "platform/router/url_router.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The children only draw; the card takes every press.
void passThrough(QWidget *w) { w->setAttribute(Qt::WA_TransparentForMouseEvents); }

} // namespace

TeamMemberCard::TeamMemberCard(const TeamMember &member, QWidget *parent) : KitButton(parent), m_userId(member.userId)
{
    setObjectName(QStringLiteral("teamMemberCard"));
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    // One role colour serves both the avatar and the role tag, so the two match.
    const QColor role = TeamPagesStyle::roleColor(member.role, this);
    setAccessibleName(member.name + QStringLiteral(", ") + member.role);
    setAccessibleDescription(member.email);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    const int pad = TeamPagesStyle::cardPadding;
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(TeamPagesStyle::gap);
    m_avatar =
        new TeamAvatar(member.name, member.avatar, role, TeamPagesStyle::avatarSize, TeamAvatar::Look::flat, this);
    passThrough(m_avatar);
    row->addWidget(m_avatar, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space4);
    auto *name = new ElegantSurfaceLabel(member.name, style.cardName, &AppTheme::txtPrimary, this);
    name->setObjectName(QStringLiteral("teamMemberName"));
    auto *email = new ElegantSurfaceLabel(member.email, style.cardDetail, &AppTheme::txtSecondary, this);
    email->setObjectName(QStringLiteral("teamMemberEmail"));
    // One line, cut at the card's edge.
    email->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    email->setWordWrap(false);
    passThrough(name);
    passThrough(email);
    column->addWidget(name);
    column->addWidget(email);

    // The role and status tags are present on each card, and PRIMARY joins them only for a primary
    // member. The status is upper-cased for display, but its colour is chosen by an exact match
    // with "ACTIVE", so "active" would show as ACTIVE in the secondary colour.
    auto *tags = new QHBoxLayout;
    tags->setSpacing(AppTheme::space6);
    QList<TeamTag *> tagList{new TeamTag(member.role, role, TeamTag::Kind::tag, this),
                             new TeamTag(member.status.toUpper(),
                                         member.status == QLatin1String("ACTIVE") ? TeamPagesStyle::activeColor()
                                                                                  : AppTheme::txtSecondary(this),
                                         TeamTag::Kind::tag, this)};
    if (member.isPrimary)
        tagList.append(new TeamTag(QStringLiteral("PRIMARY"), TeamPagesStyle::accent(), TeamTag::Kind::tag, this));
    for (TeamTag *tag : tagList) {
        passThrough(tag);
        tags->addWidget(tag);
    }
    // The stretch takes the spare width, which keeps the tags at their natural size on the left.
    tags->addStretch();
    column->addLayout(tags);
    row->addLayout(column, 1);

    auto *chevron = new PaintedGlyph(Glyph::chevronRight, TeamPagesStyle::chevronSize,
                                     withAlpha(AppTheme::txtSecondary(this), TeamPagesStyle::chevronAlpha), this);
    passThrough(chevron);
    row->addWidget(chevron, 0, Qt::AlignVCenter);

    // The location is worked out at click time from the stored id. If there is no location for the
    // id, or no router is found for this widget, the click does nothing.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (const std::optional<QString> location = TeamMemberParts::memberLocation(m_userId)) {
            if (UrlRouter *router = UrlRouter::of(this))
                router->push(*location);
        }
    });
}

void TeamMemberCard::paintEvent(QPaintEvent *)
{
    // The order matters: the card's fill and border come first and the hover overlay goes over
    // them with the same corner radius, so it does not spill past the rounded corners.
    QPainter p(this);
    BoxDecoration box = AppTheme::cleanCardDecorationThemed(this, AppTheme::bgCard(this), AppTheme::bdrNeutral(this),
                                                            TeamPagesStyle::cardRadius);
    // The themed decoration is used without its shadows, which leaves a flat card.
    box.shadows.clear();
    AppTheme::paintDecoration(p, QRectF(rect()), box);
    paintHoverOverlay(p, TeamPagesStyle::cardRadius);
}

} // namespace solmek
