/*
 * Keeps a stack of entries and makes the visible widgets follow it. Navigations become a Request
 * for perform, which changes m_stack, lets apply divide it into page lists for the root and shell
 * navigators, emits locationChanged and then finishes the results of dropped entries. An entry's
 * id is what lets a navigator keep its widget across navigations. While apply runs, m_applying
 * makes perform queue new requests, so the stack does not change under it.
 */
#include "platform/router/url_router.h"

#include <QCoro/QCoroSignal>
#include <QVBoxLayout>

namespace solmek {

namespace {
bool sameLocation(const RouterState &a, const RouterState &b)
{
    return normalizedRouterLocation(a.uri) == normalizedRouterLocation(b.uri) && a.error == b.error;
}
} // namespace

void RoutePageResult::finish(std::optional<QVariant> result)
{
    // Only the first call counts; later ones neither change the value nor emit again. Both fields
    // are set before the signal because pushPage reads the value as soon as it resumes.
    if (done)
        return;
    done = true;
    value = std::move(result);
    Q_EMIT finished();
}

UrlRouter::UrlRouter(Config config, QWidget *parentWidget)
    : m_config(config), m_resolver(config.routes, config.redirect, config.redirectLimit)
{
    // The navigator has to exist before go runs: perform hands it to the resolver, and apply does
    // nothing without it.
    m_rootNavigator = new RouterNavigator(this, parentWidget);
    m_rootNavigator->setObjectName(QStringLiteral("root"));
    go(m_config.initialLocation);
}

UrlRouter::~UrlRouter()
{
    // The navigator lives in the caller's widget tree; it goes with the router.
    delete m_rootNavigator.data();
    // Whoever waits on a page learns that it is gone.
    dropFrom(0);
    finishDropped();
}

RouterNavigator *UrlRouter::shellNavigator() const
{
    if (!m_rootNavigator || m_stack.isEmpty())
        return nullptr;
    QWidget *front = m_rootNavigator->currentPage();
    for (const QPointer<RouterNavigator> &navigator : m_shellNavigators) {
        // Navigators of covered shells stay alive in the hash, so being registered is not enough:
        // the navigator must be the front root page or lie inside it.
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

void UrlRouter::go(const QString &location, const QVariant &extra)
{
    perform(Request{Operation::go, location, extra, {}, 0, std::nullopt});
}

void UrlRouter::push(const QString &location, const QVariant &extra)
{
    perform(Request{Operation::push, location, extra, {}, 0, std::nullopt});
}

bool UrlRouter::pop()
{
    if (!canPop())
        return false;
    // The number passed is how many entries stay: with three on the stack it is 2, so only the
    // entry at index 2 leaves. Without a result, a waiter gets none.
    perform(Request{Operation::pop, {}, {}, {}, m_stack.size() - 1, std::nullopt});
    return true;
}

bool UrlRouter::pop(const QVariant &result)
{
    if (!canPop())
        return false;
    perform(Request{Operation::pop, {}, {}, {}, m_stack.size() - 1, result});
    return true;
}

int UrlRouter::popUntil(const std::function<bool(const RouterState &state)> &keep, const QVariant &result)
{
    qsizetype count = m_stack.size();
    // Only counts here, so that all the pages leave in one navigation. With A, B, C on the stack
    // and keep accepting only A, count falls from 3 to 1 and the function gives 2. The bottom
    // entry is never tested.
    while (count > 1 && !keep(m_stack.at(count - 1).state))
        --count;
    const int popped = int(m_stack.size() - count);
    if (popped > 0)
        perform(Request{Operation::pop, {}, {}, {}, count, result});
    return popped;
}

bool UrlRouter::isWizardRoute(const RouterState &state) { return state.name.startsWith(QLatin1String("wizard:")); }

int UrlRouter::popWizardRoutes(const QVariant &result)
{
    return popUntil([](const RouterState &state) { return !isWizardRoute(state); }, result);
}

QCoro::Task<std::optional<QVariant>> UrlRouter::pushPage(QString name, std::function<QWidget *()> build,
                                                         PageTransitionKind transition)
{
    // Shared between this coroutine and the stack entry, so the value can still be read after the
    // entry has been removed.
    auto result = std::make_shared<RoutePageResult>();
    Entry entry;
    entry.id = m_nextId++;
    if (!m_stack.isEmpty()) {
        entry.state = m_stack.last().state;
        // Shown where the page beneath shows: inside its shell, with the shell's chrome.
        entry.match = m_stack.last().match;
    }
    // The copied state keeps the uri of the page beneath, which is why location() stays the same.
    // Name, extra and key are replaced because they belong to the new page alone.
    entry.state.name = name;
    entry.state.extra = QVariant();
    entry.state.pageKey = QStringLiteral("page:") + name + QStringLiteral("#") + QString::number(++m_pushCount);
    entry.build = std::move(build);
    entry.result = result;
    entry.transition = transition;
    perform(Request{Operation::pushPage, {}, {}, std::move(entry), 0, std::nullopt});
    // A slot on locationChanged may already have closed the page before perform returns. The
    // signal is emitted once, so waiting for it then would never end.
    if (!result->done)
        co_await qCoro(result.get(), &RoutePageResult::finished);
    co_return result->value;
}

void UrlRouter::refresh() { perform(Request{Operation::refresh, {}, {}, {}, 0, std::nullopt}); }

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
    // A fresh id matches no page the navigator holds, so a new widget is built even for a location
    // that is already showing.
    entry.id = m_nextId++;
    entry.state = resolution.state;
    entry.match = resolution.match;
    // Pushing the same location twice gives two pages, so each needs its own key.
    if (pushed)
        entry.state.pageKey += QStringLiteral("#") + QString::number(++m_pushCount);
    return entry;
}

void UrlRouter::perform(Request request)
{
    if (m_applying) {
        // A page being built asked to navigate: do it once this navigation is in place.
        QMetaObject::invokeMethod(
            this, [this, request = std::move(request)]() mutable { perform(std::move(request)); },
            Qt::QueuedConnection);
        return;
    }
    switch (request.operation) {
    case Operation::go: {
        const RouteResolution resolution = m_resolver.resolve(request.location, request.extra, m_rootNavigator);
        // Going to the place already shown, with an equal extra, keeps the page and emits nothing.
        // This holds only for a single entry; with pages stacked above, go still replaces them
        // all.
        if (m_stack.size() == 1 && sameLocation(m_stack.first().state, resolution.state) &&
            m_stack.first().state.extra == resolution.state.extra)
            return;
        // Must come before the assignment, since it collects the waiters from the entries that the
        // assignment discards.
        dropFrom(0);
        m_stack = {makeEntry(resolution, false)};
        break;
    }
    case Operation::push:
        m_stack.append(makeEntry(m_resolver.resolve(request.location, request.extra, m_rootNavigator), true));
        break;
    case Operation::pushPage: m_stack.append(std::move(request.page)); break;
    case Operation::pop:
        // Queued pops may find fewer pages than they were asked for.
        if (request.keep < 1 || request.keep >= m_stack.size())
            return;
        dropFrom(request.keep, request.result);
        break;
    case Operation::refresh: {
        if (m_stack.isEmpty())
            return;
        const RouterState current = m_stack.last().state;
        const RouteResolution resolution = m_resolver.resolve(current.location(), current.extra, m_rootNavigator);
        // When the redirects lead to the same place, the whole stack stays, including the pages
        // below. Otherwise it shrinks to one entry for the new target.
        if (sameLocation(current, resolution.state))
            return;
        dropFrom(0);
        m_stack = {makeEntry(resolution, false)};
        break;
    }
    }
    apply();
    Q_EMIT locationChanged(this->location());
    finishDropped();
}

void UrlRouter::dropFrom(qsizetype index, const std::optional<QVariant> &topResult)
{
    const qsizetype top = m_stack.size() - 1;
    // Runs from the top down, so waiters finish in the order the pages leave. Dropping from index
    // 2 of four entries gives topResult to entry 3 and none to entry 2; entries without a result
    // have no waiter.
    for (qsizetype i = top; i >= index; --i) {
        if (m_stack.at(i).result)
            m_dropped.append({m_stack.at(i).result, i == top ? topResult : std::nullopt});
    }
    if (index < m_stack.size())
        m_stack.remove(index, m_stack.size() - index);
}

void UrlRouter::finishDropped()
{
    // Waiters resume here and may navigate again; the stack is already in place.
    const auto dropped = std::exchange(m_dropped, {});
    // The loop walks a local list because a resumed waiter may navigate and so append to
    // m_dropped.
    for (const auto &[result, value] : dropped)
        result->finish(value);
}

QWidget *UrlRouter::buildPage(const Entry &entry) const
{
    // Must be checked first: a page pushed under a name also carries the match of the page
    // beneath, whose route would otherwise be built again.
    if (entry.build)
        return entry.build();
    if (!entry.match)
        return m_config.errorPageBuilder ? m_config.errorPageBuilder(entry.state) : nullptr;
    const RouteDefinition *route = entry.match->route();
    return route && route->builder ? route->builder(entry.state) : nullptr;
}

void UrlRouter::apply()
{
    // The widget tree that owns the navigator may have destroyed it already; the stack still
    // changes, but there is nothing to show it on.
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

    // Neighbouring entries of one shell share a frame. With A and B in shell S, C outside it and D
    // in S again, the root gets frame, C, frame, and the groups are A, B and D, because C closes
    // the first run.
    for (const Entry &entry : m_stack) {
        const RouteDefinition *route = entry.match ? entry.match->route() : nullptr;
        RouterNavigator::PageRequest page;
        page.id = entry.id;
        page.key = entry.state.pageKey;
        page.transition = entry.build ? entry.transition
                          : route     ? route->transition
                                      : PageTransitionKind::platformDefault;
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
            // The top bit keeps frame ids apart from entry ids, which count up from 1. The two
            // frames of a shell labelled "S" at root positions 0 and 2 hash "S:0" and "S:2".
            const quint64 shellId = (quint64(1) << 63) | quint64(qHash(slotKey));
            RouterNavigator::PageRequest frame;
            frame.id = shellId;
            frame.key = QStringLiteral("shell:") + slotKey;
            frame.transition = PageTransitionKind::platformDefault;
            // The shell builder sees the state of the entry that opened the run when the frame was
            // built; a frame that is kept is not built again for later states.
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

    // The root must come first: building a new frame registers its shell navigator, which the loop
    // below looks up by id. For a kept frame, the navigator from an earlier call is found.
    m_rootNavigator->setPages(rootPages);
    for (const ShellGroup &group : groups) {
        if (RouterNavigator *navigator = m_shellNavigators.value(group.id))
            navigator->setPages(group.pages);
    }
    // A pointer turns null once its navigator is destroyed along with its frame. Retired frames
    // are deleted later, so their entries may remain here until a following navigation.
    for (auto it = m_shellNavigators.begin(); it != m_shellNavigators.end();) {
        if (!it.value())
            it = m_shellNavigators.erase(it);
        else
            ++it;
    }
    m_applying = false;
}

} // namespace solmek
