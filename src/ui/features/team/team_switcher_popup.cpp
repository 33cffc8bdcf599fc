/*
 * Lists the user's teams and the personal account in a panel under an anchor widget, and starts
 * the switch for the row that is picked. showTeamSwitcherPopup checks the anchor, wraps a
 * TeamSwitcherPopup in a SwitcherOverlayEntry and pushes that onto the window's overlay host. A
 * row's chosen signal becomes the panel's picked signal, whose handler finishes the entry before
 * switching. The entry positions the panel from its size hint and shadow margin. The same box
 * rectangle serves painting and the test for taps outside, so the two must change together.
 */
#include "features/team/team_switcher_popup.h"

#include "features/team/team_switch_utils.h"
#include "features/team/team_switcher_parts.h"
#include "features/team/team_switcher_style.h"
#include "kit/text_color.h"
#include "platform/overlay_host.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/scrim_style.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

using namespace TeamSwitcherParts;

namespace {

constexpr int kRowPadX = 12;
constexpr int kRowPadY = 8;
constexpr int kAvatar = 32;
constexpr int kPersonalSquare = 28;
constexpr int kGlyph = 16;
constexpr int kBadgeFont = 9;
constexpr qreal kRowRadius = 6;

// The row's size hint and its painting both measure with nameFont and subFont, so a changed font
// moves height and text together.
QFont nameFont() { return TeamSwitcherStyle::forWidget().rowName.font(); }
QFont subFont() { return TeamSwitcherStyle::forWidget().rowDetail.font(); }

// A 0.5 px rule across the panel.
class Rule : public QWidget {
public:
    // The widget is a full pixel high because layouts work in whole pixels; the thinner line is
    // drawn through its middle, at y = 0.5.
    explicit Rule(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QPen pen(AppTheme::bdrNeutral(this));
        pen.setWidthF(0.5);
        p.setPen(pen);
        p.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
    }
};

// The popup's layer: a transparent barrier whose taps close it, the panel under its anchor.
class SwitcherOverlayEntry : public OverlayEntry {
public:
    using OverlayEntry::OverlayEntry;
    // Becomes null when the anchor is destroyed, and layoutContent then falls back to
    // anchorAtOpen.
    QPointer<QWidget> anchor;
    QRect anchorAtOpen;

protected:
    void layoutContent() override
    {
        // The cast holds because showTeamSwitcherPopup gives this entry a TeamSwitcherPopup as
        // content; other content would need its own entry class.
        auto *panel = static_cast<TeamSwitcherPopup *>(content());
        if (!panel)
            return;
        // The position is taken anew on each layout, so the panel follows an anchor that moved. A
        // hidden or destroyed anchor leaves the panel at the rectangle recorded on opening.
        const QRect a =
            anchor && anchor->isVisible() ? QRect(anchor->mapTo(window(), QPoint(0, 0)), anchor->size()) : anchorAtOpen;
        const int m = panel->shadowMargin();
        const QSize size = panel->sizeHint();
        // Centred on the anchor's centre, 4 px under its bottom edge, kept inside the window.
        int x = a.center().x() - size.width() / 2;
        // The bounds let the shadow margin m hang over the window's edges while the card stays
        // inside. In a 1000 px window with m = 20, the widget is 400 px wide: an anchor centred at
        // 900 gives x = 700, clamped to 620, so the card ends at 620 + 20 + 360 = 1000. The inner
        // max keeps the upper bound from falling below -m in a narrow window, which std::clamp
        // does not allow.
        x = std::clamp(x, -m, std::max(-m, width() - size.width() + m));
        // QRect::bottom() is the last pixel inside the rectangle, hence the + 1. Taking m off puts
        // the card, not its shadow, below the anchor: top 10 and height 30 give 39 + 1 + 4 = 44
        // for the card's top edge.
        const int y = a.bottom() + 1 + AppTheme::space4 - m;
        panel->setGeometry(QRect(QPoint(x, y), QSize(size.width(), std::min(size.height(), height() - y))));
    }
    bool isBarrierAt(const QPoint &pos) const override
    {
        auto *panel = static_cast<TeamSwitcherPopup *>(content());
        // The shadow margin counts as barrier, since boxRect leaves it out. Without a panel the
        // whole layer is barrier, so it can still be dismissed.
        return !panel || !panel->boxRect().translated(panel->pos()).contains(pos);
    }
};

} // namespace

// ---- row ----

TeamSwitcherRow::TeamSwitcherRow(std::optional<SessionTeamMembership> membership, bool current, QWidget *parent)
    : TeamChoiceButton(std::move(membership), current, parent)
{
    setAttribute(Qt::WA_Hover);
}

QString TeamSwitcherRow::subtitle() const
{
    if (membership())
        return membership()->leaderEmail;
    return isCurrent() ? QStringLiteral("Currently active") : QStringLiteral("Switch to your personal account");
}

// Adds up the text lines, and the badge line for a team, but never goes below the avatar or square
// beside them. paintEvent subtracts the same padding from this height, so both must use the same
// parts.
QSize TeamSwitcherRow::sizeHint() const
{
    const int name = QFontMetrics(nameFont()).height();
    const int sub = QFontMetrics(subFont()).height();
    int content = name + sub;
    if (membership())
        content += AppTheme::space2 + int(std::ceil(badgeHeight(kBadgeFont)));
    content = std::max(content, membership() ? kAvatar : kPersonalSquare);
    return {TeamSwitcherPopup::kWidth, content + 2 * kRowPadY};
}

void TeamSwitcherRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (isPersonal()) {
        p.fillRect(r, withAlpha(infoBlue(), 0.05));
    }
    // The current row gets no hover or pressed overlay; on the others, pressing doubles the hover
    // opacity from 0.04 to 0.08.
    if (!isCurrent() && (m_hovered || isDown())) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::subtleOverlay(isDown() ? 0.08 : 0.04, this));
        p.drawRoundedRect(r, kRowRadius, kRowRadius);
    }
    const std::optional<SessionTeamMembership> &team = membership();
    const qreal cy = r.center().y();
    qreal x = kRowPadX;
    // Room kept at the right for the glyph and its padding, 16 + 12 = 28 px. It is reserved on
    // team rows without a glyph too, so their text does not widen when they stop being current.
    const qreal trailing = kGlyph + kRowPadX;
    if (team) {
        paintAvatar(p, QRectF(x, cy - kAvatar / 2.0, kAvatar, kAvatar), kRowRadius, leaderInitial(team->leaderName),
                    isCurrent(), 14, this);
        x += kAvatar + AppTheme::space8;
    } else {
        paintPersonalSquare(p, QRectF(x, cy - kPersonalSquare / 2.0, kPersonalSquare, kPersonalSquare), kRowRadius,
                            kGlyph);
        x += kPersonalSquare + AppTheme::space8;
    }
    // Centres the text block when the avatar or square is the taller part. For a personal row with
    // 22 px of text, the content is 28 px high and the text starts at 8 + (28 - 22) / 2 = 11.
    const qreal contentHeight = sizeHint().height() - 2 * kRowPadY;
    qreal textHeight = QFontMetrics(nameFont()).height() + QFontMetrics(subFont()).height();
    if (team)
        textHeight += AppTheme::space2 + badgeHeight(kBadgeFont);
    const qreal y =
        paintNameAndSubtitle(p, x, kRowPadY + (contentHeight - textHeight) / 2,
                             r.width() - x - trailing - AppTheme::space8, nameFont(), subFont(), subtitle());
    if (team)
        paintRoleBadges(p, QPointF(x, y + AppTheme::space2), *team, AppTheme::space4, QStringLiteral("perm"),
                        QStringLiteral("perms"), kBadgeFont, this);
    // In a 360 px row the box spans x = 332 to 348. It holds the check for the current row or an
    // arrow for a personal row that can be switched to; other team rows leave it empty.
    const QRectF glyphBox(r.right() - kRowPadX - kGlyph, cy - kGlyph / 2.0, kGlyph, kGlyph);
    if (isCurrent())
        LucideIcon::paint(p, glyphBox, currentGlyph, kGlyph, AppTheme::toneText(successGreen(), this));
    else if (isPersonal())
        paintPersonalArrow(p, glyphBox);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r.adjusted(1, 1, -1, -1), kRowRadius, this);
}

void TeamSwitcherRow::keyPressEvent(QKeyEvent *event)
{
    // Down and Up move the focus along Qt's tab chain as Tab and Shift+Tab do. Returning here
    // keeps the base button from handling the same key again.
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        event->accept();
        focusNextPrevChild(event->key() == Qt::Key_Down);
        return;
    }
    TeamChoiceButton::keyPressEvent(event);
}

void TeamSwitcherRow::enterEvent(QEnterEvent *event)
{
    TeamChoiceButton::enterEvent(event);
    // The flag is read by paintEvent only, so a repaint has to be requested whenever it changes.
    m_hovered = true;
    update();
}

void TeamSwitcherRow::leaveEvent(QEvent *event)
{
    TeamChoiceButton::leaveEvent(event);
    m_hovered = false;
    update();
}

// ---- panel ----

TeamSwitcherPopup::TeamSwitcherPopup(QList<SessionTeamMembership> teams, const TeamContextViewModel *teamContext,
                                     QWidget *parent)
    : QWidget(parent), m_teams(std::move(teams))
{
    setObjectName(QStringLiteral("teamSwitcherPopup"));
    setAccessibleName(QStringLiteral("Switch Team"));
    // Without a team context, or with no current leader, this stays empty: no team row is marked
    // and the personal row becomes the current one.
    const std::optional<QString> currentLeader = teamContext ? teamContext->currentLeaderId() : std::nullopt;
    const int m = shadowMargin();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(m, m, m, m);
    outer->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    m_title = new QLabel(QStringLiteral("Switch Team"), header);
    m_title->setFont(TeamSwitcherStyle::forWidget(this).popupTitle.font());
    // countText reads m_teams, which the initializer list has filled by now.
    m_count = new QLabel(countText(), header);
    m_count->setObjectName(QStringLiteral("teamSwitcherCount"));
    m_count->setFont(TeamSwitcherStyle::forWidget(this).popupCount.font());
    setPaletteColor(m_count, QPalette::WindowText, &AppTheme::txtTertiary);
    headerLayout->addWidget(m_title);
    headerLayout->addStretch();
    headerLayout->addWidget(m_count);
    outer->addWidget(header);
    outer->addWidget(new Rule(this));

    // Created without a parent because the scroll area takes ownership in setWidget; the rows are
    // its children and go with it.
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, m_teams.isEmpty() ? 0 : AppTheme::space4, 0,
                                   m_teams.isEmpty() ? 0 : AppTheme::space4);
    listLayout->setSpacing(AppTheme::space4);
    for (const SessionTeamMembership &team : m_teams) {
        auto *row = new TeamSwitcherRow(team, currentLeader && *currentLeader == team.leaderId, list);
        // The lambda holds its own copy of the membership, so the pick does not depend on the loop
        // variable or on m_teams.
        connect(row, &TeamSwitcherRow::chosen, this, [this, team] { Q_EMIT picked(team); });
        listLayout->addWidget(row);
        m_rows.append(row);
    }
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(list);
    list->setAutoFillBackground(false); // setWidget turns it on; the card's fill shows through
    outer->addWidget(scroll, 1);
    outer->addWidget(new Rule(this));

    m_personal = new TeamSwitcherRow(std::nullopt, !currentLeader, this);
    connect(m_personal, &TeamSwitcherRow::chosen, this, [this] { Q_EMIT picked(std::nullopt); });
    outer->addWidget(m_personal);

    // The list takes what is left of the 400 px once header, rules and personal row are placed.
    const int fixed = header->sizeHint().height() + 2 + m_personal->sizeHint().height();
    const int listHeight = list->sizeHint().height();
    scroll->setMaximumHeight(std::min(listHeight, std::max(0, kMaxHeight - fixed)));
    scroll->setMinimumHeight(0);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, AppTheme::txtPrimary(parent));
    m_title->setPalette(p);
}

QString TeamSwitcherPopup::countText() const { return QString::number(m_teams.size()); }

int TeamSwitcherPopup::shadowMargin() const { return AppTheme::shadowReach(AppTheme::shadowThemedMd(this)); }

QSize TeamSwitcherPopup::sizeHint() const
{
    const int m = shadowMargin();
    // The layout's hint already includes the shadow margins, so the 400 px cap is widened by them
    // as well; otherwise the shadow would eat into the card.
    return {kWidth + 2 * m, std::min(layout()->sizeHint().height(), kMaxHeight + 2 * m)};
}

QRect TeamSwitcherPopup::boxRect() const
{
    const int m = shadowMargin();
    return rect().adjusted(m, m, -m, -m);
}

void TeamSwitcherPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    AppTheme::paintDecoration(
        p, boxRect(),
        AppTheme::cleanCardDecorationThemed(this, std::nullopt, std::nullopt, kRadius, AppTheme::shadowThemedMd(this)));
}

OverlayEntry *showTeamSwitcherPopup(QWidget *anchor, const QList<SessionTeamMembership> &teams)
{
    // The host is looked up only for a non-null anchor. The size tests turn away an anchor that
    // has no area to open under.
    OverlayHost *host = anchor ? OverlayHost::of(anchor) : nullptr;
    if (!anchor || !anchor->isVisible() || anchor->width() <= 0 || anchor->height() <= 0 || !host || !host->window())
        return nullptr;
    QWidget *window = host->window();
    auto *entry = new SwitcherOverlayEntry(window);
    entry->setBarrierColor(ScrimStyle::clear().color);
    entry->anchor = anchor;
    entry->anchorAtOpen = QRect(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
    auto *panel = new TeamSwitcherPopup(teams, RoleBasedNavigation::teamContextOf(anchor), window);
    entry->setContent(panel);
    // Both pointers are weak because finishing the entry or other code may destroy the widgets
    // before they are used; the window stands in as context when the anchor is gone.
    QPointer<QWidget> anchorRef(anchor);
    QPointer<QWidget> windowRef(window);
    QObject::connect(panel, &TeamSwitcherPopup::picked, entry,
                     [entry, anchorRef, windowRef](const std::optional<SessionTeamMembership> &membership) {
                         // The popup closes before the switch starts, so it does not stay over
                         // whatever the switch shows.
                         entry->finish();
                         QWidget *context = anchorRef ? anchorRef.data() : windowRef.data();
                         if (membership)
                             switchToTeam(context, *membership);
                         else
                             switchToPersonal(context);
                     });
    host->push(entry);
    // Focus waits for the next pass of the event loop, after the entry has been pushed. With the
    // panel as context object, the call is dropped if the panel is destroyed first.
    QTimer::singleShot(0, panel, [panel] {
        const QList<TeamSwitcherRow *> rows = panel->teamRows();
        if (!rows.isEmpty())
            rows.first()->setFocus(Qt::PopupFocusReason);
        else
            panel->personalRow()->setFocus(Qt::PopupFocusReason);
    });
    return entry;
}

} // namespace solmek
