/*
 * Lays out the top bar, a middle column, the page and the composer, and shows or hides these parts
 * by the current route path. The constructor builds the widgets and then applies the router's
 * present path; from then on each locationChanged passes through followRouter to applyPath, the
 * one place that decides what is visible. The navigator and the composer are held by QPointer and
 * checked before use, since either may be absent.
 */
#include "theme/ui/shell/desktop_shell_v2.h"

#include "platform/router/router_navigator.h"
#include "platform/router/url_router.h"
#include "theme/app_theme.h"
#include "theme/ui/shell/artifact_panel_session_guard.h"
#include "theme/ui/shell/desktop_main_pane_top_bar.h"
#include "utils/send_from_page.h"
#include "widgets/composer/floating_composer_host.h"
#include "widgets/scope_menu_column.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {
const QString kScopePath = QStringLiteral("/scope");
const QString kSwitchingPath = QStringLiteral("/switching");
} // namespace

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
    m_middleHost = new QWidget(frame);
    auto *middle = new QVBoxLayout(m_middleHost);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    // Starts hidden, so the empty host takes no width from the page until a scope path fills it.
    m_middleHost->hide();
    row->addWidget(m_middleHost);

    auto *pageArea = new QVBoxLayout;
    pageArea->setContentsMargins(0, 0, 0, 0);
    pageArea->setSpacing(0);
    if (child)
        pageArea->addWidget(child, 1);
    if (composer)
        pageArea->addWidget(composer);
    row->addLayout(pageArea, 1);
    column->addLayout(row, 1);

    m_guard = new ArtifactPanelSessionGuard(frame, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_guard);

    if (UrlRouter *router = child ? child->router() : nullptr) {
        // applyPath is also called directly below, because a location set before this connection
        // was made sends no signal to this frame.
        connect(router, &UrlRouter::locationChanged, this, &DesktopShellV2::followRouter);
        // Built while the router puts its new location in place: that location is this frame's.
        applyPath(router->state().path());
    } else {
        applyPath(QString());
    }
}

QWidget *DesktopShellV2::buildForRoute(const RouterState &, RouterNavigator *navigator)
{
    // The composer's callback can run long after this function has returned; the QPointer turns
    // null if the navigator is destroyed, and sendFromPage then does nothing.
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

bool DesktopShellV2::showsChrome(const QString &path) { return path != kSwitchingPath; }

bool DesktopShellV2::showsScopeColumn(const QString &path)
{
    // The slash is part of the prefix so that only whole segments match: "/scope" and "/scope/a"
    // pass, "/scopes" does not.
    return path == kScopePath || path.startsWith(kScopePath + QLatin1Char('/'));
}

// isHidden tells whether the host itself was hidden, whereas isVisible would also be false while
// the shell has not been shown yet.
QWidget *DesktopShellV2::middleColumn() const { return m_middleHost->isHidden() ? nullptr : m_scopeColumn; }

void DesktopShellV2::followRouter()
{
    UrlRouter *router = m_child ? m_child->router() : nullptr;
    // Only while this frame is in front: a page pushed over the whole shell is not one of ours.
    if (!router || router->shellNavigator() != m_child)
        return;
    applyPath(router->state().path());
}

void DesktopShellV2::applyPath(const QString &path)
{
    m_path = path;
    const bool chrome = showsChrome(path);
    m_topBar->setVisible(chrome);
    if (m_composer)
        m_composer->setRouteAllows(chrome);

    // The column is made on the first visit to a scope path and reused on later ones, so whatever
    // state the widget holds lasts while the user is elsewhere.
    const bool scope = chrome && showsScopeColumn(path);
    if (scope && !m_scopeColumn) {
        m_scopeColumn = new ScopeMenuColumn(nullptr, m_middleHost);
        m_middleHost->layout()->addWidget(m_scopeColumn);
    }
    // Hidden rather than deleted: the column may itself have started this navigation.
    m_middleHost->setVisible(scope);
}

void DesktopShellV2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
