/*
 * Fills the desktop shell's top bar from the chrome of the current page and adds the shell's own
 * actions: conversation files, toggles, sandbox and help. Page changes go through scheduleRebuild,
 * which gathers them into one rebuild on the next turn of the event loop; changes in the look of a
 * toggle are applied in place by followPanel and followColumn. The artifact panel is found when
 * the bar is first shown inside a root scope, and until then the bar works without it.
 * ShellTopBarMounted tells the rest of the program whether the bar is on screen.
 */
#include "shell/desktop_main_pane_top_bar.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "config/env_config.h"
#include "features/team/api.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/svg_asset.h"
#include "models/help_content.h"
#include "models/wire_enum.h"
#include "platform/router/url_router.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth/auth_service.h"
#include "shell/conversation_files_icon.h"
#include "shell/page_chrome.h"
#include "shell/page_top_bar.h"
#include "state/shell_chrome_state.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kHelpIcon = QStringLiteral("assets/icons/help.svg");
const QString kSandboxLocation = QStringLiteral("/_dev/onboarding-lab");

// The shell's help: the help.svg drawing rather than a font glyph.
class ShellHelpButton : public KitButton {
public:
    explicit ShellHelpButton(QWidget *parent = nullptr) : KitButton(parent)
    {
        setAccessibleName(tr("Help"));
        setToolTip(tr("Help"));
        const int side = 2 * (DesktopMainPaneTopBar::iconSize - AppTheme::space2);
        // Square, so that the hover overlay with a radius of half the width comes out as a circle.
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintHoverOverlay(p, width() / 2.0);
        const int icon = DesktopMainPaneTopBar::iconSize;
        const QRectF box((width() - icon) / 2.0, (height() - icon) / 2.0, icon, icon);
        SvgAsset::paint(p, box, kHelpIcon, AppTheme::txtSecondary(this));
    }
};

GlyphButton *iconAction(char32_t glyph, const QString &tooltip, QWidget *parent)
{
    auto *button = new GlyphButton(glyph, tooltip, parent);
    button->setGlyphSize(DesktopMainPaneTopBar::iconSize);
    button->setToolTip(tooltip);
    button->setColorToken(&AppTheme::txtSecondary);
    return button;
}

} // namespace

// Created on first use and not deleted, so it is still there for a bar destroyed late in shutdown,
// whose destructor calls set.
ShellTopBarMounted *ShellTopBarMounted::instance()
{
    static auto *mounted = new ShellTopBarMounted;
    return mounted;
}

void ShellTopBarMounted::set(bool value)
{
    // Setting the same value again is silent, so the hide and the destruction of one bar report a
    // single change.
    if (instance()->m_value == value)
        return;
    instance()->m_value = value;
    Q_EMIT instance()->changed(value);
}

DesktopMainPaneTopBar::DesktopMainPaneTopBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("desktopMainPaneTopBar"));
    setFixedHeight(barHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pill = new TeamPill([this] { openSwitcher(); }, false, true);
    m_bar = new PageTopBar({}, {}, m_pill, this);
    column->addWidget(m_bar);
    connect(&PageChromeRegistry::instance(), &PageChromeRegistry::currentChanged, this,
            &DesktopMainPaneTopBar::scheduleRebuild);
    connect(ShellChromeState::instance(), &ShellChromeState::middleColumnCollapsedChanged, this,
            &DesktopMainPaneTopBar::followColumn);
    rebuild();
}

// By the time the base class hides the widget, event() of this class no longer runs, so the flag
// is cleared here.
DesktopMainPaneTopBar::~DesktopMainPaneTopBar() { ShellTopBarMounted::set(false); }

// No session and a session without memberships both give an empty list, so callers need not tell
// them apart.
QList<SessionTeamMembership> DesktopMainPaneTopBar::memberships()
{
    const std::optional<SessionContext> &session = ServiceLocator::instance().authService().sessionContext();
    if (!session || !session->teamMemberships)
        return {};
    return *session->teamMemberships;
}

// A path without a help topic opens the general help page; otherwise the topic's wire name goes
// into the query.
QString DesktopMainPaneTopBar::helpLocation(const QString &path)
{
    const std::optional<HelpTopic> topic = routeToHelpTopic(path);
    if (!topic)
        return QStringLiteral("/profile/help");
    return QStringLiteral("/profile/help?topic=") + toWire(*topic);
}

void DesktopMainPaneTopBar::openSwitcher() { showTeamSwitcherPopup(m_pill, memberships()); }

ArtifactPanelController *DesktopMainPaneTopBar::panel() const { return m_panel; }
ConversationFilesIcon *DesktopMainPaneTopBar::filesIcon() const { return m_files; }
GlyphButton *DesktopMainPaneTopBar::middleColumnToggle() const { return m_columnToggle; }
GlyphButton *DesktopMainPaneTopBar::panelToggle() const { return m_panelToggle; }
GlyphButton *DesktopMainPaneTopBar::sandboxAction() const { return m_sandbox; }
KitButton *DesktopMainPaneTopBar::helpAction() const { return m_help; }

// An empty id counts as no conversation, so callers have one case to check and no files icon is
// made for it.
std::optional<QString> DesktopMainPaneTopBar::activeConversation() const
{
    if (!m_panel || !m_panel->activeConversationId() || m_panel->activeConversationId()->isEmpty())
        return std::nullopt;
    return m_panel->activeConversationId();
}

bool DesktopMainPaneTopBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show: {
        // Looked up on show because the bar may not yet sit under a root scope when it is
        // constructed. Once found, the panel is kept, so later shows do not connect to it a second
        // time.
        if (!m_panel) {
            if (RootScope *root = RoleBasedNavigation::rootScopeOf(this)) {
                m_panel = &root->artifactPanel();
                m_panelWasOpen = m_panel->isOpen();
                connect(m_panel, &ArtifactPanelController::changed, this, &DesktopMainPaneTopBar::followPanel);
                rebuild();
            }
        }
        // After the first frame, and only if the bar is still on screen.
        QPointer<DesktopMainPaneTopBar> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible())
                ShellTopBarMounted::set(true);
        });
        break;
    }
    // Takes effect at once, unlike the show; a deferred show that runs after this finds the bar
    // hidden and does nothing.
    case QEvent::Hide: ShellTopBarMounted::set(false); break;
    default: break;
    }
    return QWidget::event(event);
}

void DesktopMainPaneTopBar::scheduleRebuild()
{
    // Pages register their chrome while they are built; the bar follows once they are done.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QPointer<DesktopMainPaneTopBar> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // Cleared before the rebuild, so that a request raised during it queues another one
        // instead of being lost.
        self->m_rebuildPending = false;
        self->rebuild();
    });
}

void DesktopMainPaneTopBar::followPanel()
{
    // The panel toggle comes and goes with an open document; its glyph follows the visibility.
    const bool open = m_panel && m_panel->isOpen();
    // Opening or closing a document, or moving to another conversation, changes which actions
    // exist and needs a rebuild. Anything else touches at most the toggle's glyph and texts, which
    // are updated below without replacing the button.
    if (open != m_panelWasOpen || activeConversation() != m_filesConversation) {
        m_panelWasOpen = open;
        scheduleRebuild();
        return;
    }
    if (m_panelToggle && m_panel) {
        const bool visible = m_panel->visible();
        const QString tip = visible ? tr("Hide document panel") : tr("Show document panel");
        m_panelToggle->setGlyph(visible ? Glyph::panelRightClose : Glyph::panelRightOpen);
        m_panelToggle->setToolTip(tip);
        m_panelToggle->setAccessibleName(tip);
    }
}

// Runs when the column's state changes and at the end of each rebuild, where it corrects the
// "Hide" look a new toggle starts with.
void DesktopMainPaneTopBar::followColumn()
{
    if (!m_columnToggle)
        return;
    const bool collapsed = ShellChromeState::middleColumnCollapsed();
    const QString tip = collapsed ? tr("Show conversation list") : tr("Hide conversation list");
    m_columnToggle->setGlyph(collapsed ? Glyph::sidebarOpen : Glyph::sidebarClose);
    m_columnToggle->setToolTip(tip);
    m_columnToggle->setAccessibleName(tip);
}

void DesktopMainPaneTopBar::rebuild()
{
    const PageChromeRef chrome = PageChromeRegistry::instance().current();
    // Recorded before followPanel runs at the end: it then finds the same state and conversation
    // as here and does not schedule yet another rebuild.
    m_panelWasOpen = m_panel && m_panel->isOpen();
    UrlRouter *router = UrlRouter::of(this);
    const bool canGoBack = router && router->canPop();
    m_bar->setTitle(chrome->title);
    // The page's own choice wins, even when it is false. Without one, the arrow shows if the
    // router can go back or the page brings its own back handler.
    m_bar->setShowBack(chrome->showBack.value_or(canGoBack || bool(chrome->onBack)));
    m_bar->setOnBack(chrome->onBack);

    QList<QWidget *> actions;
    if (chrome->actions) {
        for (const PageActionBuilder &build : *chrome->actions) {
            // An empty builder, or one that returns null, adds no action.
            if (QWidget *action = build ? build() : nullptr)
                actions.append(action);
        }
    }
    // A new conversation gets a fresh icon (and a fresh load); the same one keeps its icon.
    const std::optional<QString> conversation = activeConversation();
    if (conversation != m_filesConversation || !m_files) {
        m_filesConversation = conversation;
        delete m_files;
        m_files = conversation ? new ConversationFilesIcon(*conversation, m_panel) : nullptr;
    }
    if (m_files) {
        // Detached before setActions swaps the actions, since this icon is carried over while the
        // others are built anew.
        m_files->setParent(nullptr);
        actions.append(m_files);
    }
    // Cleared first because the earlier buttons belong to the outgoing actions; those not built
    // again stay null, which followColumn and followPanel check for.
    m_columnToggle = nullptr;
    m_panelToggle = nullptr;
    m_sandbox = nullptr;
    if (!chrome->hideToggles) {
        m_columnToggle = iconAction(Glyph::sidebarClose, tr("Hide conversation list"), nullptr);
        connect(m_columnToggle, &GlyphButton::clicked, this, [] { ShellChromeState::toggleMiddleColumn(); });
        actions.append(m_columnToggle);
        if (m_panel && m_panel->isOpen()) {
            m_panelToggle = iconAction(Glyph::panelRightClose, tr("Hide document panel"), nullptr);
            // Guarded, so a click after the controller is gone does nothing.
            QPointer<ArtifactPanelController> controller(m_panel);
            connect(m_panelToggle, &GlyphButton::clicked, this, [controller] {
                if (controller)
                    controller->toggleVisibility();
            });
            actions.append(m_panelToggle);
        }
    }
    if (!EnvConfig::isProduction()) {
        m_sandbox = iconAction(Glyph::flaskConical, tr("Design sandbox — Onboarding lab"), nullptr);
        connect(m_sandbox, &GlyphButton::clicked, this, [this] {
            // The router is looked up at the click, not captured, so the one in charge at that
            // moment is used.
            if (UrlRouter *r = UrlRouter::of(this))
                r->go(kSandboxLocation);
        });
        actions.append(m_sandbox);
    }
    auto *help = new ShellHelpButton;
    connect(help, &KitButton::clicked, this, [this] {
        if (UrlRouter *r = UrlRouter::of(this))
            r->go(helpLocation(r->state().path()));
    });
    m_help = help;
    actions.append(help);
    m_bar->setActions(actions);
    // Detaching a widget hides it, so its visibility has to be set again once it is back in the
    // bar.
    if (m_files) // taken out of the bar and put back: shown again only with files
        m_files->setVisible(!m_files->files().isEmpty());
    followColumn();
    followPanel();
}

} // namespace solmek
