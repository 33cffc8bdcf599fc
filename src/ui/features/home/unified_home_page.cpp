/*
 * Decides what the home route shows: a skeleton while the session loads, an error with a Retry
 * button, or the home itself, all held in one stacked layout. loadContext() is a coroutine that
 * takes the session AuthService already has or fetches one, then restores the current team. It
 * records the outcome in m_isLoading, m_error and m_sessionContext, from which showState() picks
 * the view. The team has to be restored before buildWithContext() runs, because that copies the
 * current team and its permissions into the bridge's data.
 */
#include "features/home/unified_home_page.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/dashboard/api.h"
#include "features/home/mobile_home_page.h"
#include "features/home/unified_home_style.h"
#include "kit/box_painter.h"
#include "kit/elegant_button_primary.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "services/auth/auth_service.h"
#include "theme/glyphs.h"
#include "utils/error_text.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/team_context_view_model.h"

#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace st = unified_home_style;

namespace {

QColor shimmer(const QWidget *w)
{
    QColor c = AppTheme::txtSecondary(w);
    c.setAlphaF(st::shimmerAlpha);
    return c;
}

// The mobile home's outline while the session loads: header, three blocks, the bottom panel.
class HomeSkeleton : public QWidget {
public:
    explicit HomeSkeleton(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("unifiedHomeSkeleton"));
        setAccessibleName(QStringLiteral("Loading home"));
    }

protected:
    // Works out everything from the widget's current size, so a resize needs no stored layout.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor fill = shimmer(this);
        auto box = [&](const QRectF &r, qreal radius) { paintRoundedBox(p, r, {.fill = fill, .radius = radius}); };
        const qreal pad = st::headerPadding;
        box(QRectF(pad, pad, st::headerCircle, st::headerCircle), st::headerCircle / 2.0);
        const qreal barX = pad + st::headerCircle + st::headerGap;
        const qreal barsH = st::headerBar1.height() + st::headerBarGap + st::headerBar2.height();
        // Centres the two bars, with their gap, against the circle. With a circle of 40 and 32 for
        // bars and gap, they would start 4 below its top.
        const qreal barY = pad + (st::headerCircle - barsH) / 2;
        box(QRectF(QPointF(barX, barY), st::headerBar1), st::boxRadius);
        box(QRectF(QPointF(barX, barY + st::headerBar1.height() + st::headerBarGap), st::headerBar2), st::boxRadius);
        // The header takes its padding above and below the circle, and the list then adds its own.
        qreal y = pad + st::headerCircle + pad + st::listPadding;
        for (int h : st::listHeights) {
            box(QRectF(st::listPadding, y, width() - 2 * st::listPadding, h), st::listRadius);
            y += h + st::listGap;
        }
        const QMargins m = st::panelPadding;
        const qreal panelH = m.top() + st::panelBar + m.bottom();
        // Pinned to the bottom edge and painted after the blocks, so in a low window it covers
        // those that reach into it.
        const QRectF panel(0, height() - panelH, width(), panelH);
        BoxDecoration deco;
        deco.fill = AppTheme::bgCard(this);
        deco.radiusTopLeft = deco.radiusTopRight = st::panelRadius;
        // The panel touches the bottom edge, so its shadow is shifted up by 2 to fall on the
        // content above. The dark theme gets none.
        if (!AppTheme::isDark(this))
            deco.shadows = {{AppTheme::subtleOverlay(st::panelShadowAlpha, this), QPointF(0, -2), 8, 0}};
        AppTheme::paintDecoration(p, panel, deco);
        const qreal rowY = panel.top() + m.top();
        qreal x = m.left();
        box(QRectF(x, rowY + (st::panelBar - st::panelSquare) / 2.0, st::panelSquare, st::panelSquare), st::boxRadius);
        x += st::panelSquare + st::panelGap;
        // The bar takes what is left between the square and the circle. In a very narrow widget
        // that would be negative, hence the floor of zero below.
        const qreal barW = width() - m.right() - st::panelCircle - st::panelGap - x;
        box(QRectF(x, rowY, qMax<qreal>(0, barW), st::panelBar), st::panelBarRadius);
        box(QRectF(width() - m.right() - st::panelCircle, rowY, st::panelCircle, st::panelCircle),
            st::panelCircle / 2.0);
    }
};

} // namespace

UnifiedHomePage::UnifiedHomePage(const std::optional<QString> &conversationId, const std::optional<QString> &from,
                                 QWidget *parent)
    : QWidget(parent), m_conversationId(conversationId), m_from(from)
{
    setObjectName(QStringLiteral("unifiedHomePage"));
    m_stack = new QStackedLayout(this);
    m_skeleton = new HomeSkeleton(this);
    m_stack->addWidget(m_skeleton);

    m_errorView = new QWidget(this);
    m_errorView->setObjectName(QStringLiteral("unifiedHomeError"));
    auto *column = new QVBoxLayout(m_errorView);
    column->setContentsMargins(st::errorPadding, st::errorPadding, st::errorPadding, st::errorPadding);
    column->setSpacing(st::errorGap);
    column->addStretch(1);
    QColor iconColor = AppTheme::txtSecondary(this);
    iconColor.setAlphaF(st::errorIconAlpha);
    auto *icon = new PaintedGlyph(Glyph::cloudOff, st::errorIcon, iconColor, m_errorView);
    icon->setFixedSize(st::errorIcon, st::errorIcon);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title =
        new ElidedText(QStringLiteral("Unable to load home"), st::errorTitle(), &AppTheme::txtPrimary, 0, m_errorView);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    m_errorText = new ElidedText(QString(), st::errorBody(), &AppTheme::txtSecondary, 0, m_errorView);
    m_errorText->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_errorText);
    auto *retryButton = new PrimaryButton(
        QStringLiteral("Retry"), [this] { retry(); }, m_errorView);
    m_retry = retryButton;
    column->addWidget(retryButton, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_stack->addWidget(m_errorView);

    showState();
    // Loading starts on a later turn of the event loop, once the constructor has returned. With
    // the page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { runDetached(loadContext(), this, QStringLiteral("UnifiedHomePage")); });
}

UnifiedHomePage::~UnifiedHomePage() = default;

// Returns null when no root scope is found for the page; the callers then carry on without a
// current team.
TeamContextViewModel *UnifiedHomePage::tryGetTeamContext() const
{
    RootScope *root = RoleBasedNavigation::rootScopeOf(this);
    return root ? &root->teamContext() : nullptr;
}

// Does nothing for a user without memberships, and keeps a team that is already chosen. The
// session belongs to the page and is read only before the wait, so the page may be destroyed
// during it.
QCoro::Task<void> UnifiedHomePage::ensureTeamContextInitialized(const SessionContext &session)
{
    if (!session.teamMemberships || session.teamMemberships->isEmpty())
        co_return;
    QPointer<TeamContextViewModel> team = tryGetTeamContext();
    if (team && !team->currentTeam())
        co_await team->restoreFromStorage();
}

// The page can be destroyed during any co_await, so self is checked after each one before a member
// is touched.
QCoro::Task<void> UnifiedHomePage::loadContext()
{
    QPointer<UnifiedHomePage> self(this);
    try {
        AuthService &auth = ServiceLocator::instance().authService();
        // A session that is already at hand skips the fetch, though the team may still have to be
        // restored.
        m_sessionContext = auth.sessionContext();
        if (m_sessionContext) {
            co_await ensureTeamContextInitialized(*m_sessionContext);
            if (!self)
                co_return;
            m_isLoading = false;
            showState();
            co_return;
        }
        std::optional<SessionContext> fetched = co_await auth.fetchSessionContext(this);
        if (!self)
            co_return;
        // A fetch can end without a session and without an exception. m_error then stays empty,
        // and showState() shows the error view with its general text.
        m_sessionContext = fetched;
        if (m_sessionContext) {
            co_await ensureTeamContextInitialized(*m_sessionContext);
            if (!self)
                co_return;
        }
        m_isLoading = false;
        showState();
    } catch (...) {
        // Also reached when restoring the team throws. The session may be set by then, but
        // showState() gives the error precedence.
        const QString text = exceptionText(std::current_exception());
        if (!self)
            co_return;
        m_error = text;
        m_isLoading = false;
        showState();
    }
}

// The old error must be cleared, or showState() would keep showing it after a successful load. The
// session needs no reset, since loadContext() assigns it anew.
void UnifiedHomePage::retry()
{
    m_isLoading = true;
    m_error.reset();
    showState();
    runDetached(loadContext(), this, QStringLiteral("UnifiedHomePage"));
}

// The order matters: loading hides any earlier result, and an error wins over a session. The home
// is built only when neither applies and a session exists.
void UnifiedHomePage::showState()
{
    if (m_isLoading) {
        m_stack->setCurrentWidget(m_skeleton);
        return;
    }
    if (m_error || !m_sessionContext) {
        m_errorText->setText(m_error.value_or(QStringLiteral("Please try again")));
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    buildWithContext(*m_sessionContext);
}

void UnifiedHomePage::buildWithContext(const SessionContext &session)
{
    // The home is a child of the bridge and is deleted with it, so m_home is only cleared. On the
    // first build the pointer is null and the delete has no effect.
    delete m_bridge; // a rebuild replaces the home with its bridge
    m_bridge = nullptr;
    m_home = nullptr;
    TeamContextViewModel *team = tryGetTeamContext();
    HomeContextBridgeData data;
    data.hasOwnWorkspace = session.hasOwnWorkspace;
    data.hasTeamMemberships = session.teamMemberships && !session.teamMemberships->isEmpty();
    // Without a root scope there is no view model, and the home is built with no current
    // membership.
    data.currentMembership = team ? team->currentTeam() : std::nullopt;
    data.teamMemberships = session.teamMemberships;
    // Copies the permissions into an object of their own, so the bridge's data does not point into
    // the view model. They stay unset without a current team.
    if (data.currentMembership && team && team->currentPermissions())
        data.permissions = std::make_shared<const TeamMemberPermissions>(*team->currentPermissions());
    // Read here because the next statement moves data away.
    const bool member = data.hasTeamMemberships;
    m_bridge = new HomeContextBridge(std::move(data), nullptr, this);
    m_home = new MobileHomePage(m_conversationId, m_from, member, m_bridge);
    // Relies on the bridge having set up its own layout in its constructor.
    m_bridge->layout()->addWidget(m_home);
    m_stack->addWidget(m_bridge);
    // Adding a widget to a stack that already has pages does not switch to it, so it is made
    // current explicitly.
    m_stack->setCurrentWidget(m_bridge);
}

// The skeleton paints only its shapes, so the page supplies the background between them.
void UnifiedHomePage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
