#include "shell/desktop_shell_v2.h"

#include "app/root_scope.h"
#include "kit/zoom_scope.h"
#include "platform/router/router_navigator.h"
#include "platform/router/url_router.h"
#include "platform/window_hit_test.h"
#include "providers/theme_provider.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "shell/app_sidebar.h"
#include "shell/artifact_panel_session_guard.h"
#include "shell/artifact_panel_slot.h"
#include "shell/debug_console.h"
#include "shell/desktop_main_pane_top_bar.h"
#include "shell/floating_composer_host.h"
#include "shell/left_rail.h"
#include "shell/menu_list_column.h"
#include "shell/scope_menu_column.h"
#include "shell/update_progress_card.h"
#include "shell/update_toast_observer.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_policy.h"
#include "state/modal_presence.h"
#include "state/shell_chrome_state.h"
#include "theme/app_theme.h"
#include "utils/responsive_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/send_from_page.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLinearGradient>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <functional>

namespace solmek {

namespace {
const QString kSwitchingPath = QStringLiteral("/switching");
const QString kOnboardingPath = QStringLiteral("/onboarding");
} // namespace

// The middle column's clipping box: every column is laid out at the full column width from
// its left edge, whatever the box's own width is while it slides.
class MiddleColumnBox : public QWidget {
public:
    explicit MiddleColumnBox(QWidget *parent) : QWidget(parent) { setFixedWidth(DesktopShellV2::middleColumnWidth); }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::LayoutRequest)
            QMetaObject::invokeMethod(
                this, [this] { place(); }, Qt::QueuedConnection);
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    void place()
    {
        for (QWidget *column : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            column->setGeometry(0, 0, DesktopShellV2::middleColumnWidth, height());
    }
};

// A faint shadow along the page's right edge where the document panel meets it, in light mode
// only; it never takes the pointer.
class PanelSeamShadow : public QWidget {
public:
    static constexpr int seamWidth = 24;

    explicit PanelSeamShadow(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, AppTheme::blackAt(0));
        gradient.setColorAt(1, AppTheme::blackAt(0.03));
        p.fillRect(rect(), gradient);
    }
};

// The page with the composer floating over its bottom edge. The page keeps a bottom inset so
// its end can scroll clear of the composer; in every mode but the dashboard it is centred and
// capped in width.
class ShellMainPane : public QWidget {
public:
    ShellMainPane(QWidget *page, QWidget *composer, QWidget *parent = nullptr)
        : QWidget(parent), m_page(page), m_composer(composer)
    {
        if (page)
            page->setParent(this);
        if (composer) {
            composer->setParent(this);
            composer->raise();
        }
        connect(ModalPresence::instance(), &ModalPresence::countChanged, this, &ShellMainPane::relayout);
        // A composer grown by pasted lines, chips or bound documents pushes the page up with it.
        connect(FloatingComposerMetrics::instance(), &FloatingComposerMetrics::heightChanged, this,
                &ShellMainPane::relayout);
        m_seam = new PanelSeamShadow(this);
        m_seam->hide();
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &ShellMainPane::followSeam);
    }

    void setPanel(ArtifactPanelController *panel)
    {
        if (m_panel || !panel)
            return;
        m_panel = panel;
        connect(panel, &ArtifactPanelController::changed, this, &ShellMainPane::followSeam);
        followSeam();
    }
    bool seamShown() const { return !m_seam->isHidden(); }

    // `inset`: the page keeps room under itself for the composer (the frame); without it the
    // composer lies over the page (the narrow form).
    void setLocation(bool composerAllowed, bool capped, bool inset)
    {
        m_composerAllowed = composerAllowed;
        m_capped = capped;
        m_inset = inset;
        relayout();
    }
    int pageInset() const
    {
        if (!m_inset || !m_composerAllowed || ModalPresence::instance()->count() > 0)
            return 0;
        return std::max(DesktopShellV2::composerInset, composerHeight());
    }
    QRect pageGeometry() const { return m_page ? m_page->geometry() : QRect(); }

    QSize sizeHint() const override { return m_page ? m_page->sizeHint() : QWidget::sizeHint(); }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent *) override { relayout(); }

private:
    void relayout()
    {
        if (m_page) {
            const int w = m_capped ? std::min(width(), DesktopShellV2::pageMaxWidth) : width();
            m_page->setGeometry((width() - w) / 2, 0, w, std::max(0, height() - pageInset()));
        }
        if (m_composer) {
            const int h = composerHeight();
            m_composer->setGeometry(0, height() - h, width(), h);
        }
        m_seam->setGeometry(width() - PanelSeamShadow::seamWidth, 0, PanelSeamShadow::seamWidth, height());
        m_seam->raise();
    }
    int composerHeight() const { return m_composer ? std::min(height(), m_composer->sizeHint().height()) : 0; }
    void followSeam() { m_seam->setVisible(m_panel && m_panel->isShown() && !AppTheme::isDark(this)); }

    QPointer<QWidget> m_page;
    QPointer<QWidget> m_composer;
    QPointer<ArtifactPanelController> m_panel;
    PanelSeamShadow *m_seam = nullptr;
    bool m_composerAllowed = true;
    bool m_capped = true;
    bool m_inset = true;
};

DesktopShellV2::DesktopShellV2(RouterNavigator *child, FloatingComposerHost *composer, QWidget *parent)
    : QWidget(parent), m_child(child), m_composer(composer)
{
    setObjectName(QStringLiteral("desktopShellV2"));

    auto *frame = new QWidget;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_topBar = new DesktopMainPaneTopBar(frame);
    column->addWidget(m_topBar);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_rail = new LeftRail(nullptr, frame);
    row->addWidget(m_rail);

    auto *work = new QVBoxLayout;
    work->setContentsMargins(0, 0, 0, 0);
    work->setSpacing(0);
    auto *workRow = new QHBoxLayout;
    workRow->setContentsMargins(0, 0, 0, 0);
    workRow->setSpacing(0);
    // The column keeps its full width inside a box whose width slides; the box clips it.
    m_middleHost = new MiddleColumnBox(frame);
    m_middleHost->hide();
    workRow->addWidget(m_middleHost);
    m_middleSlide = new QVariantAnimation(this);
    m_middleSlide->setDuration(middleSlideMs);
    m_middleSlide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_middleSlide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_middleHost->setFixedWidth(value.toInt()); });
    connect(m_middleSlide, &QVariantAnimation::finished, this, [this] {
        if (m_middleTarget == 0)
            m_middleHost->hide();
    });

    // The page and the composer are zoomed; the rail, columns, top bar and console are not.
    m_pane = new ShellMainPane(child, composer);
    m_zoom = new ZoomScope(m_pane, frame);
    workRow->addWidget(m_zoom, 1);
    m_panelSlot = new ArtifactPanelSlot(frame);
    workRow->addWidget(m_panelSlot);
    work->addLayout(workRow, 1);

    m_consoleArea = new QWidget(frame);
    auto *consoleColumn = new QVBoxLayout(m_consoleArea);
    consoleColumn->setContentsMargins(0, 0, 0, 0);
    m_consoleArea->hide();
    work->addWidget(m_consoleArea);
    row->addLayout(work, 1);
    column->addLayout(row, 1);

    m_guard = new ArtifactPanelSessionGuard(frame, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_guard);
    // The update notices and the download card lie over the whole frame, outside its layout.
    m_updateToasts = new UpdateToastObserver(this);
    m_updateProgress = new UpdateProgressCard(this);
    m_updateToasts->raise();
    m_updateProgress->raise();

    ShellChromeState *chrome = ShellChromeState::instance();
    connect(chrome, &ShellChromeState::middleColumnCollapsedChanged, this, &DesktopShellV2::showMiddleColumn);
    connect(chrome, &ShellChromeState::consoleVisibleChanged, this, &DesktopShellV2::followConsole);
    connect(chrome, &ShellChromeState::consoleHeightChanged, this, [this](double height) {
        if (m_console)
            m_console->setPanelHeight(height);
    });

    bindShortcuts();

    if (UrlRouter *router = child ? child->router() : nullptr) {
        connect(router, &UrlRouter::locationChanged, this, &DesktopShellV2::followRouter);
        // Built while the router puts its new location in place: that location is this frame's.
        const RouterState state = router->state();
        applyLocation(state.path(), QUrlQuery(state.uri));
    } else {
        applyLocation(QString(), {});
    }
}

QWidget *DesktopShellV2::buildForRoute(const RouterState &, RouterNavigator *navigator)
{
    QPointer<RouterNavigator> shown(navigator);
    auto *composer = new FloatingComposerHost(
        [shown](const QString &text, const QList<Attachment> &attachments) { sendFromPage(shown, text, attachments); });
    return new DesktopShellV2(navigator, composer);
}

void DesktopShellV2::sendFromPage(RouterNavigator *navigator, const QString &text, const QList<Attachment> &attachments)
{
    QWidget *page = navigator ? navigator->currentPage() : nullptr;
    if (!page)
        return;
    SendFromPage::send(page, text, attachments);
}

bool DesktopShellV2::showsChrome(const QString &path)
{
    return path != kSwitchingPath && path != kOnboardingPath && !path.startsWith(kOnboardingPath + QLatin1Char('/'));
}

int DesktopShellV2::pageInset() const { return m_pane->pageInset(); }

QRect DesktopShellV2::pageGeometry() const { return m_pane->pageGeometry(); }

bool DesktopShellV2::panelSeamShown() const { return m_pane->seamShown(); }

void DesktopShellV2::bindShortcuts()
{
    const auto bind = [this](const QKeySequence &keys, std::function<void()> action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, action] {
            if (m_chrome && !m_narrow)
                action();
        });
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_QuoteLeft), [] { ShellChromeState::toggleConsole(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Comma), [this] {
        if (UrlRouter *router = m_child ? m_child->router() : nullptr)
            router->go(QStringLiteral("/settings/accounts"));
    });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Period), [this] {
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
            root->artifactPanel().toggleVisibility();
    });
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), [this] {
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
            root->theme().cycle();
    });
}

void DesktopShellV2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
        m_pane->setPanel(&root->artifactPanel());
    // The frame takes the focus once, so its shortcuts work before anything else is clicked.
    if (!m_focusTaken) {
        m_focusTaken = true;
        setFocusPolicy(Qt::ClickFocus);
        if (!focusWidget())
            setFocus(Qt::OtherFocusReason);
    }
}

QWidget *DesktopShellV2::middleColumn() const { return m_middleTarget > 0 ? m_shownColumn : nullptr; }

bool DesktopShellV2::narrow() const { return !ResponsiveUtils::isExpandedWidth(width()); }

void DesktopShellV2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Crossing the expanded breakpoint switches between the frame and the page alone.
    if (narrow() != m_narrow)
        applyLocation(m_path, m_query);
}

void DesktopShellV2::followRouter()
{
    UrlRouter *router = m_child ? m_child->router() : nullptr;
    // Only while this frame is in front: a page pushed over the whole shell is not one of ours.
    if (!router || router->shellNavigator() != m_child)
        return;
    const RouterState state = router->state();
    applyLocation(state.path(), QUrlQuery(state.uri));
}

QWidget *DesktopShellV2::columnFor(ShellMode mode)
{
    if (QWidget *made = m_columns.value(int(mode)))
        return made;
    QWidget *column = nullptr;
    switch (mode) {
    case ShellMode::setup: column = new SetupMenuColumn(m_middleHost); break;
    case ShellMode::commandCenter: column = new MenuListColumn(commandCenterMenuSections(), m_middleHost); break;
    case ShellMode::settings:
        column = new MenuListColumn(MenuListColumn::SectionsSource(&settingsMenuSections), m_middleHost);
        break;
    case ShellMode::scope: column = new ScopeMenuColumn(nullptr, m_middleHost); break;
    case ShellMode::conversation: column = new AppSidebar(m_middleHost); break;
    case ShellMode::dashboard: return nullptr;
    }
    column->hide();
    column->setGeometry(0, 0, middleColumnWidth, m_middleHost->height());
    m_columns.insert(int(mode), column);
    return column;
}

void DesktopShellV2::applyLocation(const QString &path, const QUrlQuery &query)
{
    m_path = path;
    m_query = query;
    m_mode = ShellModes::modeForPath(path);
    m_narrow = narrow();
    m_chrome = showsChrome(path) && !m_narrow;
    m_topBar->setVisible(m_chrome);
    // Without the top bar the window's caption buttons would lie over the page's own controls:
    // the narrow frame keeps their strip free (it drags the window).
    layout()->setContentsMargins(0, m_narrow ? WindowHitTest::captionHeight : 0, 0, 0);
    m_rail->setVisible(m_chrome);
    m_panelSlot->setVisible(m_chrome);
    m_rail->setCurrentPath(path);
    // A narrow window pins the composer over the page on every path; the frame follows the
    // route's policy.
    const bool composerAllowed = m_narrow || (m_chrome && policyForRoute(path) == FloatingComposerPolicy::always);
    if (m_composer)
        m_composer->setRouteAllows(composerAllowed);
    m_pane->setLocation(composerAllowed, m_chrome && m_mode != ShellMode::dashboard, !m_narrow);
    m_guard->followLocation(path);
    m_topBar->followPanel();

    QWidget *column = m_chrome && m_mode ? columnFor(*m_mode) : nullptr;
    // Columns of other modes are hidden rather than deleted: one may itself have started this
    // navigation.
    for (QWidget *other : std::as_const(m_columns)) {
        if (other != column)
            other->hide();
    }
    m_shownColumn = column;
    if (auto *menu = qobject_cast<MenuListColumn *>(column))
        menu->setLocation(path, query);
    if (column)
        column->show();
    showMiddleColumn();
    followConsole();
}

void DesktopShellV2::showMiddleColumn()
{
    const int target = m_shownColumn && !m_narrow && !ShellChromeState::middleColumnCollapsed() ? middleColumnWidth : 0;
    const int from = m_middleHost->isHidden() ? 0 : m_middleHost->width();
    const bool sameColumn = m_shownColumn && m_shownColumn == m_slidingColumn;
    m_slidingColumn = m_shownColumn;
    m_middleTarget = target;
    m_middleSlide->stop();
    // Only a collapse or an expand of the column in place slides; a mode without a column, or
    // a column of another mode, is put in place at once.
    if (!sameColumn || !isVisible() || from == target) {
        m_middleHost->setFixedWidth(target);
        m_middleHost->setVisible(target > 0);
        return;
    }
    m_middleHost->show();
    m_middleSlide->setStartValue(from);
    m_middleSlide->setEndValue(target);
    m_middleSlide->start();
}

void DesktopShellV2::followConsole()
{
    const bool wanted = m_chrome && ShellChromeState::consoleVisible();
    if (wanted && !m_console) {
        m_console = new DebugConsole([] { ShellChromeState::toggleConsole(); }, ShellChromeState::consoleHeight(),
                                     [](double height) { ShellChromeState::setConsoleHeight(height); }, m_consoleArea);
        m_consoleArea->layout()->addWidget(m_console);
    } else if (!wanted && m_console) {
        m_console->deleteLater();
        m_console = nullptr;
    }
    m_consoleArea->setVisible(wanted);
}

void DesktopShellV2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
