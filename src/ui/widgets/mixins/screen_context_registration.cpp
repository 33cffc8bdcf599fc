/*
 * Ties a page to the active screen context: it waits for the page's first show, looks up scope and
 * route when the event loop next turns, and stores a callback that builds a snapshot on demand.
 * registerAgain stores a fresh callback, but only once a first registration has succeeded. The
 * object is a child of its page and ends with it.
 */
#include "widgets/mixins/screen_context_registration.h"

#include "app/root_scope.h"
#include "platform/router/url_router.h"
#include "state/active_screen_context.h"
#include "utils/role_based_navigation.h"

#include <QDebug>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace solmek {

namespace {
// Set by the router's navigator on every page it builds.
const char *const pageKeyProperty = "pageKey";
} // namespace

ScreenContextRegistration::ScreenContextRegistration(QWidget *page, RouteMode mode)
    : QObject(page), m_page(page), m_mode(mode)
{
    if (page)
        page->installEventFilter(this);
}

ScreenContextRegistration::~ScreenContextRegistration()
{
    // Clears whatever builder is held now, even one a later page registered.
    if (m_context)
        m_context->setBuilder(nullptr);
}

bool ScreenContextRegistration::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && !m_scheduled && event->type() == QEvent::Show) {
        // The first frame comes with the first show; register once the event loop turns, so a
        // page built during a navigation sees that navigation in place.
        m_scheduled = true;
        // One show is enough; without the filter, later events of the page no longer pass through
        // here.
        m_page->removeEventFilter(this);
        // With `this` as the context object, the call is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, &ScreenContextRegistration::registerNow);
    }
    return QObject::eventFilter(watched, event);
}

std::optional<QString> ScreenContextRegistration::routePathOf(const QWidget *widget)
{
    UrlRouter *router = UrlRouter::of(widget);
    if (!router)
        return std::nullopt;
    // Climbs to the nearest ancestor with a page key and searches the stack from its end, so the
    // last match wins. If the key is not on the stack, the climb stops and the router's current
    // path is the answer.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant key = w->property(pageKeyProperty);
        if (!key.isValid())
            continue;
        const QList<RouterState> stack = router->stack();
        for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
            if (it->pageKey == key.toString())
                return it->uri.path();
        }
        break;
    }
    return router->state().uri.path();
}

void ScreenContextRegistration::registerNow()
{
    if (!m_page || m_registered)
        return;
    RootScope *scope = RoleBasedNavigation::rootScopeOf(m_page);
    const std::optional<QString> path = m_mode == RouteMode::pageRoute ? routePathOf(m_page) : std::nullopt;
    // A missing path stops registration only in pageRoute mode; in another mode it is stored as no
    // route.
    if (!scope || (m_mode == RouteMode::pageRoute && !path)) {
        qDebug().noquote() << QStringLiteral("[ScreenContext] No root scope or route for ") +
                                  QLatin1String(m_page->metaObject()->className()) + QStringLiteral("; not registered");
        return;
    }
    m_context = &scope->activeScreen();
    m_route = path;
    m_registered = true;
    storeBuilder();
}

void ScreenContextRegistration::registerAgain()
{
    if (m_registered && m_page && m_context)
        storeBuilder();
}

void ScreenContextRegistration::storeBuilder()
{
    // The context may keep the callback beyond this object's life; the weak pointer then makes it
    // answer with nothing.
    QPointer<ScreenContextRegistration> self(this);
    m_context->setBuilder(ActiveScreenContext::makeBuilder([self]() -> std::optional<ScreenSnapshot> {
                              if (!self)
                                  return std::nullopt;
                              return self->buildSnapshot();
                          }),
                          m_route);
}

} // namespace solmek
