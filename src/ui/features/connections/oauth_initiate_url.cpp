/*
 * Sends an OAuth start link to its destination: a matching in-app route is pushed, a web address
 * goes to the external browser, and anything that cannot be opened falls back to the accounts
 * page.
 */
#include "features/connections/api.h"

#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/auth/oauth_connect_target.h"

#include <QPointer>
#include <QWidget>

namespace solmek {

void openOAuthInitiateUrl(QWidget *context, const QString &oauthInitiateUrl)
{
    QPointer<QWidget> screen(context);
    const OAuthInitiateDestination destination = oauthInitiateDestination(oauthInitiateUrl);
    UrlRouter *router = screen ? UrlRouter::of(screen) : nullptr;
    switch (destination.kind) {
    case OAuthInitiateDestination::Kind::inAppRoute:
        // Only a page the app has: an unknown path would land on the not-found page.
        if (router && router->resolver().match(QUrl(destination.location)).has_value()) {
            router->push(destination.location);
            return;
        }
        break;
    case OAuthInitiateDestination::Kind::browser:
        if (UiHost *host = UiHost::instance(); host && host->openExternalUrl(destination.url))
            return;
        break;
    case OAuthInitiateDestination::Kind::accountsPage: break;
    }
    // With no live widget or no router around it there is nowhere to push the fallback, so the
    // call ends silently.
    if (!screen || !router)
        return;
    router->push(accountsPageLocation);
}

} // namespace solmek
