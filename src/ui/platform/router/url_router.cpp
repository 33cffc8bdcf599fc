#include "platform/router/url_router.h"

#include <QVBoxLayout>

namespace solmek {

namespace {
bool sameLocation(const RouterState &a, const RouterState &b)
{
    return normalizedRouterLocation(a.uri) == normalizedRouterLocation(b.uri) && a.error == b.error;
}
} // namespace

UrlRouter::UrlRouter(Config config, QWidget *parentWidget)
    : m_config(config), m_resolver(config.routes, config.redirect, config.redirectLimit)
{
    m_rootNavigator = new RouterNavigator(this, parentWidget);
    m_rootNavigator->setObjectName(QStringLiteral("root"));
    go(m_config.initialLocation);
}

UrlRouter::~UrlRouter()
{
    // The navigator lives in the caller's widget tree; it goes with the router.
    delete m_rootNavigator.data();
}

RouterNavigator *UrlRouter::shellNavigator() const
{
    if (!m_rootNavigator || m_stack.isEmpty())
        return nullptr;
    QWidget *front = m_rootNavigator->currentPage();
    for (const QPointer<RouterNavigator> &navigator : m_shellNavigators) {
        if (navigator && front && (navigator == front || front->isAncestorOf(navigator)))
            return navigator;
    }
    return nullptr;
}

QWidget *UrlRouter::currentPage() const
{
    if (RouterNavigator *shell = shellNavigator())
        return shell->currentPage();
    return m_rootNavigator ? m_rootNavigator->currentPage() : nullptr;
}

void UrlRouter::go(const QString &location, const QVariant &extra) { perform(Operation::go, location, extra); }

void UrlRouter::push(const QString &location, const QVariant &extra) { perform(Operation::push, location, extra); }

bool UrlRouter::pop()
{
    if (!canPop())
        return false;
    perform(Operation::pop, QString(), QVariant());
    return true;
}

void UrlRouter::refresh() { perform(Operation::refresh, QString(), QVariant()); }

QString UrlRouter::location() const { return m_stack.isEmpty() ? QString() : m_stack.last().state.location(); }

RouterState UrlRouter::state() const { return m_stack.isEmpty() ? RouterState() : m_stack.last().state; }

QList<RouterState> UrlRouter::stack() const
{
    QList<RouterState> states;
    for (const Entry &entry : m_stack)
        states.append(entry.state);
    return states;
}

UrlRouter *UrlRouter::of(const QWidget *widget)
{
    RouterNavigator *navigator = RouterNavigator::of(widget);
    return navigator ? navigator->router() : nullptr;
}

UrlRouter::Entry UrlRouter::makeEntry(const RouteResolution &resolution, bool pushed)
{
    Entry entry;
    entry.id = m_nextId++;
    entry.state = resolution.state;
    entry.match = resolution.match;
    // Pushing the same location twice gives two pages, so each needs its own key.
    if (pushed)
        entry.state.pageKey += QStringLiteral("#") + QString::number(++m_pushCount);
    return entry;
}

void UrlRouter::perform(Operation operation, const QString &location, const QVariant &extra)
{
    if (m_applying) {
        // A page being built asked to navigate: do it once this navigation is in place.
        QMetaObject::invokeMethod(
            this, [this, operation, location, extra] { perform(operation, location, extra); }, Qt::QueuedConnection);
        return;
    }
    switch (operation) {
    case Operation::go: {
        const RouteResolution resolution = m_resolver.resolve(location, extra, m_rootNavigator);
        if (m_stack.size() == 1 && sameLocation(m_stack.first().state, resolution.state) &&
            m_stack.first().state.extra == resolution.state.extra)
            return;
        m_stack = {makeEntry(resolution, false)};
        break;
    }
    case Operation::push: m_stack.append(makeEntry(m_resolver.resolve(location, extra, m_rootNavigator), true)); break;
    case Operation::pop:
        if (m_stack.size() <= 1)
            return;
        m_stack.removeLast();
        break;
    case Operation::refresh: {
        if (m_stack.isEmpty())
            return;
        const RouterState current = m_stack.last().state;
        const RouteResolution resolution = m_resolver.resolve(current.location(), current.extra, m_rootNavigator);
        if (sameLocation(current, resolution.state))
            return;
        m_stack = {makeEntry(resolution, false)};
        break;
    }
    }
    apply();
    Q_EMIT locationChanged(this->location());
}

QWidget *UrlRouter::buildPage(const Entry &entry) const
{
    if (!entry.match)
        return m_config.errorPageBuilder ? m_config.errorPageBuilder(entry.state) : nullptr;
    const RouteDefinition *route = entry.match->route();
    return route && route->builder ? route->builder(entry.state) : nullptr;
}

void UrlRouter::apply()
{
    if (!m_rootNavigator)
        return;
    m_applying = true;

    struct ShellGroup {
        quint64 id = 0;
        QList<RouterNavigator::PageRequest> pages;
    };
    QList<RouterNavigator::PageRequest> rootPages;
    QList<ShellGroup> groups;
    const RouteDefinition *openShell = nullptr;

    for (const Entry &entry : m_stack) {
        const RouteDefinition *route = entry.match ? entry.match->route() : nullptr;
        RouterNavigator::PageRequest page;
        page.id = entry.id;
        page.key = entry.state.pageKey;
        page.transition = route ? route->transition : PageTransitionKind::platformDefault;
        page.build = [this, entry] { return buildPage(entry); };

        const RouteDefinition *shell = entry.match ? entry.match->shell() : nullptr;
        if (!shell) {
            rootPages.append(page);
            openShell = nullptr;
            continue;
        }
        if (shell != openShell) {
            // One shell page on the root navigator for each run of pages inside the shell; its
            // id depends only on where it stands, so the frame survives navigations inside it.
            const QString slotKey = shell->navigatorLabel + QLatin1Char(':') + QString::number(rootPages.size());
            const quint64 shellId = (quint64(1) << 63) | quint64(qHash(slotKey));
            RouterNavigator::PageRequest frame;
            frame.id = shellId;
            frame.key = QStringLiteral("shell:") + slotKey;
            frame.transition = PageTransitionKind::platformDefault;
            const RouterState firstState = entry.state;
            frame.build = [this, shell, shellId, firstState]() -> QWidget * {
                auto *navigator = new RouterNavigator(this);
                navigator->setObjectName(shell->navigatorLabel);
                m_shellNavigators.insert(shellId, navigator);
                QWidget *widget = shell->shellBuilder ? shell->shellBuilder(firstState, navigator) : nullptr;
                if (!widget) {
                    widget = new QWidget;
                    auto *layout = new QVBoxLayout(widget);
                    layout->setContentsMargins(0, 0, 0, 0);
                    layout->addWidget(navigator);
                }
                return widget;
            };
            rootPages.append(frame);
            groups.append(ShellGroup{shellId, {}});
            openShell = shell;
        }
        groups.last().pages.append(page);
    }

    m_rootNavigator->setPages(rootPages);
    for (const ShellGroup &group : groups) {
        if (RouterNavigator *navigator = m_shellNavigators.value(group.id))
            navigator->setPages(group.pages);
    }
    for (auto it = m_shellNavigators.begin(); it != m_shellNavigators.end();) {
        if (!it.value())
            it = m_shellNavigators.erase(it);
        else
            ++it;
    }
    m_applying = false;
}

} // namespace solmek
