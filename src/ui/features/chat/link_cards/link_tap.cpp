/*
 * Carries a tapped link to its destination: a route inside the app, the artifact panel, the media
 * viewer or the platform's handler. Widgets reach the first three through
 * LinkTapTargets::current(), which returns the installed replacement or a shared default. In-app
 * links are first turned into an InAppPush, then checked against the router's routes, then pushed.
 * Failures come back as a reason or a false, which the callers log; the panel reports its own by
 * exception.
 */
#include "features/chat/link_cards/link_tap.h"

#include "app/root_scope.h"
#include "kit/media_viewer.h"
#include "models/conversation_handoff.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "utils/link_classifier.h"
#include "utils/role_based_navigation.h"
#include "utils/widget_context.h"

#include <QDebug>
#include <QUrl>
#include <QUrlQuery>

namespace solmek {

namespace {

// Not owned: whoever installs targets keeps them alive until they are replaced or install(nullptr)
// is called.
LinkTapTargets *g_installed = nullptr;

} // namespace

bool LinkTapTargets::push(QWidget *context, const QString &location, const QVariant &extra)
{
    UrlRouter *router = UrlRouter::of(context);
    if (!router)
        return false;
    router->push(location, extra);
    return true;
}

bool LinkTapTargets::knowsRoute(QWidget *context, const QString &location)
{
    UrlRouter *router = UrlRouter::of(context);
    // A missing router counts as knowing the route, so tryInAppPush goes on to push and reports
    // "no router" rather than an unknown route.
    return !router || router->resolver().match(QUrl(location)).has_value();
}

bool LinkTapTargets::hasPanel(QWidget *context) { return RoleBasedNavigation::rootScopeOf(context) != nullptr; }

QCoro::Task<void> LinkTapTargets::openInPanel(QWidget *context, QString url, std::optional<DocumentFormat> format,
                                              std::optional<QString> title)
{
    RootScope *scope = RoleBasedNavigation::rootScopeOf(context);
    // Thrown inside a coroutine, so the caller meets it when it awaits the task, the same way as a
    // failure of the panel itself.
    if (!scope)
        throw std::runtime_error("no artifact panel");
    auto opening = scope->artifactPanel().openFromUrl(std::move(url), format, std::move(title));
    co_await std::move(opening);
}

void LinkTapTargets::showViewer(QWidget *context, const QList<MediaAsset> &assets, int initialIndex)
{
    MediaViewer::push(assets, initialIndex, context);
}

LinkTapTargets &LinkTapTargets::current()
{
    static LinkTapTargets real;
    return g_installed ? *g_installed : real;
}

void LinkTapTargets::install(LinkTapTargets *targets) { g_installed = targets; }

// Example: "/conversation?query=hi%20there&x=1#top" gives the location "/conversation?x=1#top" and
// a hand-off whose draft is "hi there".
std::optional<InAppPush> inAppPushFor(const QString &link)
{
    if (!isSafeInAppPath(link))
        return std::nullopt;
    InAppPush push{link, {}};
    if (!link.startsWith(QLatin1String("/conversation")))
        return push;
    // The fragment is cut off first, so that a question mark inside it is not taken for the start
    // of the query. It keeps its "#" and is put back unchanged at the end.
    const qsizetype hash = link.indexOf(QLatin1Char('#'));
    const QString fragment = hash < 0 ? QString() : link.mid(hash);
    const QString beforeFragment = hash < 0 ? link : link.left(hash);
    const qsizetype mark = beforeFragment.indexOf(QLatin1Char('?'));
    if (mark < 0)
        return push;
    QUrlQuery query(beforeFragment.mid(mark + 1));
    if (!query.hasQueryItem(QStringLiteral("query")))
        return push;
    ConversationHandoff handoff;
    // The first "query" value becomes the draft, and every item of that name is then removed, so a
    // repeated one does not stay in the location.
    handoff.draft = query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
    query.removeAllQueryItems(QStringLiteral("query"));
    // The remaining items stay encoded, because they go back into an address; the question mark is
    // dropped when none are left.
    const QString rest = query.query(QUrl::FullyEncoded);
    push.location = beforeFragment.left(mark) + (rest.isEmpty() ? QString() : QLatin1Char('?') + rest) + fragment;
    push.extra = handoff.toExtra();
    return push;
}

std::optional<QString> tryInAppPush(QWidget *context, const QString &url)
{
    const std::optional<InAppPush> push = inAppPushFor(url);
    if (!push)
        return QStringLiteral("not a safe in-app path");
    // The route is checked on the rewritten location, the same one that is pushed, and before the
    // push, so an unknown route leaves the router untouched.
    LinkTapTargets &targets = LinkTapTargets::current();
    if (!targets.knowsRoute(context, push->location))
        return QStringLiteral("not a known in-app route");
    if (!targets.push(context, push->location, push->extra))
        return QStringLiteral("no router");
    return std::nullopt;
}

bool pushInAppLink(QWidget *context, const QString &url, const QString &failurePrefix)
{
    const std::optional<QString> why = tryInAppPush(context, url);
    if (why)
        qDebug().noquote() << failurePrefix + url + QStringLiteral(": ") + *why;
    return !why;
}

bool launchExternalUrl(const QString &url)
{
    UiHost *host = UiHost::instance();
    // Without a host there is nobody to open the address, which callers see as a refusal.
    if (!host)
        return false;
    return host->openExternalUrl(QUrl(url.trimmed(), QUrl::StrictMode));
}

bool isPanelOpenable(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    // The host test turns away addresses that have a web scheme but name no server; an in-app path
    // fails earlier, having no scheme.
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !parsed.host().isEmpty();
}

bool isExpandedFor(const QWidget *context) { return WidgetContext::isExpanded(context); }

std::optional<QString> filenameFromUri(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid())
        return std::nullopt;
    // Empty parts are skipped, so a trailing slash does not hide the name: "/docs/My%20Plan.pdf/"
    // gives "My Plan.pdf", and "/export/PDF" gives "PDF document".
    const QStringList segments = parsed.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    if (segments.last().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PDF document");
    return segments.last();
}

} // namespace solmek
