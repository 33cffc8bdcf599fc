/*
 * Draws a button that names whom the user works for and keeps itself hidden while there is nothing
 * to say. State comes from two places: the session's memberships and a team context, which is
 * either set by the owner or looked up in the widget tree. A change of context ends in refresh(),
 * which updates focus, accessible texts, visibility and size together. Because a hidden pill gets
 * no Show event, it also listens to its parent to repeat the lookup. sizeHint() and paintEvent()
 * walk through the same parts and have to stay in step.
 */
#include "features/team/team_pill.h"

#include "app/service_locator.h"
#include "features/team/team_switcher_parts.h"
#include "features/team/team_switcher_style.h"
#include "services/auth/auth_service.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>

namespace solmek {

namespace {
// Both the measuring and the painting code take their fonts from these two helpers, which ask the
// style anew on each call. If one of them used another font, the text would no longer fit the
// width the pill asked for.
QFont labelFont() { return TeamSwitcherStyle::forWidget().pillLabel.font(); }
QFont nameFont() { return TeamSwitcherStyle::forWidget().pillName.font(); }
const QString kWorkingFor = QStringLiteral("Working for: ");
} // namespace

TeamPill::TeamPill(std::function<void()> onTap, bool compact, bool hoverable, QWidget *parent)
    : QAbstractButton(parent), m_onTap(std::move(onTap)), m_compact(compact), m_hoverable(hoverable)
{
    setObjectName(QStringLiteral("teamPill"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    if (m_hoverable)
        setCursor(Qt::PointingHandCursor);
    // The callback may be empty, as it is by default; calling an empty std::function would throw,
    // hence the test.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
    // A parent given here comes without a ParentChange this class sees.
    watchParent();
    // No team context is known yet at this point, so only the session's memberships can make the
    // pill non-empty. Otherwise it hides itself here and waits for a Show of its parent.
    refresh();
}

void TeamPill::setTeamContext(TeamContextViewModel *teamContext)
{
    // Set even when the argument is null: from then on findTeamContext() leaves the tree alone, so
    // passing null means no context rather than a return to the lookup.
    m_explicitContext = true;
    // The old connection goes first, or the former context would go on refreshing a pill that no
    // longer shows it. Disconnecting a connection that was never made does no harm.
    QObject::disconnect(m_teamConnection);
    m_team = teamContext;
    if (m_team)
        m_teamConnection = connect(m_team, &TeamContextViewModel::changed, this, &TeamPill::refresh);
    refresh();
}

void TeamPill::findTeamContext()
{
    if (m_explicitContext)
        return;
    TeamContextViewModel *found = RoleBasedNavigation::teamContextOf(this);
    // Parent and Show events come often, and mostly with the same context. Leaving here avoids
    // needless refreshes; it also covers the case where neither context exists.
    if (found == m_team)
        return;
    QObject::disconnect(m_teamConnection);
    m_team = found;
    if (m_team)
        m_teamConnection = connect(m_team, &TeamContextViewModel::changed, this, &TeamPill::refresh);
    refresh();
}

bool TeamPill::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        watchParent();
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        findTeamContext();
        // Needed besides findTeamContext(), which returns without a refresh when the context is
        // unchanged. The pill may still have to appear, for instance once it has been given a
        // parent.
        followEmptiness();
    }
    return QAbstractButton::event(event);
}

// Hidden while empty, the pill sees no Show of its own: its parent's tells it the tree it now
// sits in, where the team context may be found.
void TeamPill::watchParent()
{
    // Reached from the constructor and again on each ParentChange, so the same parent can turn up
    // twice. When it does change, the filter leaves the old parent first; the QPointer is null if
    // that parent is already gone.
    if (m_watchedParent == parentWidget())
        return;
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    m_watchedParent = parentWidget();
    if (m_watchedParent)
        m_watchedParent->installEventFilter(this);
}

// An empty pill takes no room and is no control a person could reach. Only a pill hidden here
// comes back here, and only inside a parent (a parentless show would open a window).
void TeamPill::followEmptiness()
{
    if (isEmpty()) {
        if (!m_hiddenWhileEmpty) {
            // hide() counts as an explicit hide in Qt, so showing the parent does not bring the
            // pill back. The flag records that the pill hid itself, which is what later allows
            // show() below.
            m_hiddenWhileEmpty = true;
            hide();
        }
        return;
    }
    if (m_hiddenWhileEmpty && parentWidget()) {
        // Cleared before show(), because show() can deliver a Show event at once and so call this
        // method again through event(). The inner call then finds nothing left to do.
        m_hiddenWhileEmpty = false;
        show();
    }
}

bool TeamPill::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedParent && event->type() == QEvent::Show) {
        findTeamContext();
        followEmptiness();
    }
    return QAbstractButton::eventFilter(watched, event);
}

// A session list that exists wins even when it is empty: the context's teams are asked for only if
// there is no session, no list in it, or reading it throws.
QList<SessionTeamMembership> TeamPill::teamsConsidered() const
{
    try {
        const auto &session = ServiceLocator::instance().authService().sessionContext();
        if (session && session->teamMemberships)
            return *session->teamMemberships;
    } catch (...) {
    }
    return m_team ? m_team->availableTeams() : QList<SessionTeamMembership>();
}

// Either source is enough. With one membership and no current team the pill reads "yourself"; with
// a current team but no memberships it still names the leader and only lacks the chevron.
bool TeamPill::isEmpty() const { return teamsConsidered().isEmpty() && !(m_team && m_team->currentTeam()); }

QString TeamPill::leaderName() const
{
    return m_team && m_team->currentTeam() ? m_team->currentTeam()->leaderName : QStringLiteral("yourself");
}

QString TeamPill::displayText() const { return m_compact ? leaderName() : kWorkingFor + leaderName(); }

void TeamPill::refresh()
{
    const bool empty = isEmpty();
    setFocusPolicy(empty ? Qt::NoFocus : Qt::StrongFocus);
    setEnabled(!empty);
    setAccessibleName(empty ? QString() : kWorkingFor + leaderName());
    setAccessibleDescription(showsChevron() ? QStringLiteral("Opens the team switcher") : QString());
    setToolTip(empty ? QString() : kWorkingFor + leaderName());
    // Comes after the focus policy and the enabled state, so a pill that appears here can be used
    // at once. The updateGeometry() that follows makes the layout ask for the size again, as a new
    // leader name changes the width.
    followEmptiness();
    updateGeometry();
    update();
}

// Room for the near part of the shadow; the pill sits in bars where a full shadow margin would
// make it much taller than it looks.
int TeamPill::margin() const { return AppTheme::space6; }

QSize TeamPill::sizeHint() const
{
    if (isEmpty())
        return {0, 0};
    const QFont labelAt = labelFont();
    const QFont nameAt = nameFont();
    const QString leader = leaderName();
    // The measured widths hold only for these fonts and this leader, so a change in one of them
    // measures again. The "Working for: " text is constant and needs no check of its own.
    if (!m_measured || m_measured->label != labelAt || m_measured->name != nameAt || m_measured->leader != leader)
        m_measured = MeasuredTexts{labelAt, nameAt, leader, QFontMetrics(labelAt).horizontalAdvance(kWorkingFor),
                                   QFontMetrics(nameAt).horizontalAdvance(leader)};
    const QFontMetrics label(labelAt);
    const QFontMetrics name(nameAt);
    int width = kPadX + (m_team && m_team->currentTeam() ? kAvatar : kGlyph) + AppTheme::space6;
    if (!m_compact)
        width += m_measured->labelWidth;
    // A leader name 250 px wide counts as 220 here, and paintEvent() cuts it to the same width
    // with an ellipsis.
    width += std::min(m_measured->nameWidth, kMaxNameWidth);
    if (showsChevron())
        width += AppTheme::space4 + kGlyph;
    width += kPadX;
    // With both fonts lower than the avatar this is 24 + 2 * 6 = 36; a font 28 px high would make
    // it 40. The margin for the shadow is added on top, and boxRect() takes it off again.
    const int height = std::max({kAvatar, name.height(), label.height()}) + 2 * kPadY;
    return {width + 2 * margin(), height + 2 * margin()};
}

QRect TeamPill::boxRect() const { return rect().adjusted(margin(), margin(), -margin(), -margin()); }

void TeamPill::paintEvent(QPaintEvent *)
{
    if (isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    const bool hovered = m_hoverable && m_hovered;
    BoxDecoration deco;
    deco.fill = AppTheme::bgCard(this);
    deco.borderColor = withAlpha(AppTheme::bdrNeutral(this), hovered ? 0.2 : 0.15);
    deco.borderWidth = 0.5;
    deco.setRadius(box.height() / 2);
    deco.shadows = hovered ? AppTheme::shadowThemedMd(this) : AppTheme::shadowThemed(this);
    AppTheme::paintDecoration(painter, box, deco);
    if (isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::subtleOverlay(0.06, this));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

    // x moves from part to part by the same steps that sizeHint() adds up. A part or gap changed
    // in one place must be changed in the other, or the content runs out of the box or leaves a
    // hole.
    qreal x = box.left() + kPadX;
    const qreal cy = box.center().y();
    if (m_team && m_team->currentTeam()) {
        const QRectF avatar(x, cy - kAvatar / 2.0, kAvatar, kAvatar);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TeamSwitcherParts::brandGradient(avatar));
        painter.drawEllipse(avatar);
        const TeamSwitcherStyle style = TeamSwitcherStyle::forWidget(this);
        painter.setPen(style.onBrand);
        painter.setFont(style.pillInitial.font());
        painter.drawText(avatar, Qt::AlignCenter, TeamSwitcherParts::leaderInitial(m_team->currentTeam()->leaderName));
        x += kAvatar;
    } else {
        LucideIcon::paint(painter, QRectF(x, cy - kGlyph / 2.0, kGlyph, kGlyph), TeamSwitcherParts::personGlyph, kGlyph,
                          AppTheme::txtSecondary(this));
        x += kGlyph;
    }
    x += AppTheme::space6;
    if (!m_compact) {
        const QFontMetrics label(labelFont());
        painter.setFont(labelFont());
        painter.setPen(AppTheme::txtSecondary(this));
        const int w = label.horizontalAdvance(kWorkingFor);
        painter.drawText(QRectF(x, box.top(), w, box.height()), Qt::AlignVCenter | Qt::AlignLeft, kWorkingFor);
        x += w;
    }
    const QFontMetrics name(nameFont());
    const int nameWidth = std::min(name.horizontalAdvance(leaderName()), kMaxNameWidth);
    painter.setFont(nameFont());
    painter.setPen(AppTheme::txtPrimary(this));
    painter.drawText(QRectF(x, box.top(), nameWidth, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     name.elidedText(leaderName(), Qt::ElideRight, nameWidth));
    x += nameWidth;
    if (showsChevron())
        LucideIcon::paint(painter, QRectF(x + AppTheme::space4, cy - kGlyph / 2.0, kGlyph, kGlyph),
                          TeamSwitcherParts::chevronGlyph, kGlyph, AppTheme::txtSecondary(this));
    // m_keyboardFocus keeps its last value when focus leaves, so hasFocus() is tested with it. A
    // mouse click gives focus without a ring.
    if (hasFocus() && m_keyboardFocus)
        AppTheme::paintFocusRing(painter, box, box.height() / 2, this);
}

void TeamPill::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    // A pill that is not hoverable leaves m_hovered false, so isHovered() agrees with what is
    // painted.
    if (m_hoverable) {
        m_hovered = true;
        update();
    }
}

void TeamPill::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

void TeamPill::keyPressEvent(QKeyEvent *event)
{
    // The base class gets the key only when clickOnEnter() returns false, so one key press is not
    // handled twice.
    if (!TeamSwitcherParts::clickOnEnter(*this, event))
        QAbstractButton::keyPressEvent(event);
}

void TeamPill::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                      event->reason() == Qt::ShortcutFocusReason;
    update();
}

void TeamPill::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

} // namespace solmek
