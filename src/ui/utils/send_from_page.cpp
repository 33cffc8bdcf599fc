/*
 * Turns composer text into a push of the new-conversation route. The text travels in the address,
 * while the page snapshot and the attachments travel beside it as the route's extra, which stays
 * an invalid QVariant when there is neither.
 */
#include "utils/send_from_page.h"

#include "app/root_scope.h"
#include "models/conversation_handoff.h"
#include "platform/router/url_router.h"
#include "state/active_screen_context.h"
#include "state/screen_context_registry.h"
#include "utils/role_based_navigation.h"

#include <QUrl>

namespace solmek {

QString SendFromPage::newConversationLocation(const QString &text)
{
    // Reserved characters are escaped so the text cannot end the query early: "a&b c" becomes
    // "a%26b%20c". The result is pure ASCII, so fromLatin1 loses nothing.
    return QStringLiteral("/conversation/new?query=") + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool SendFromPage::send(QWidget *context, const QString &text, const QList<Attachment> &attachments)
{
    UrlRouter *router = UrlRouter::of(context);
    if (!router)
        return false;
    const QString path = router->state().uri.path();
    std::optional<ScreenSnapshot> snapshot;
    if (ScreenContextRegistry::isDashboardPath(path)) {
        snapshot = ScreenContextRegistry::dashboard().snapshot();
    } else if (RootScope *scope = RoleBasedNavigation::rootScopeOf(context)) {
        // Without a root scope the send still goes through, just with no snapshot.
        snapshot = scope->activeScreen().snapshotForRoute(path);
    }
    QVariant extra;
    if (snapshot || !attachments.isEmpty()) {
        ConversationHandoff handoff;
        if (!attachments.isEmpty())
            handoff.attachments = attachments;
        handoff.screenSnapshot = snapshot;
        extra = handoff.toExtra();
    }
    router->push(newConversationLocation(text), extra);
    return true;
}

} // namespace solmek
