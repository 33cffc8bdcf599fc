/*
 * Packs the page's snapshot and the opening sentence into one hand-off, then navigates through the
 * router found for the calling widget, or through the application's host when there is none.
 */
#include "features/chat/screen_context_deeplink_button.h"

#include "models/conversation_handoff.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"

#include <QWidget>

namespace solmek {

void ScreenContextDeeplinkButton::summon(QWidget *context, const ScreenSnapshotBuilder &snapshotBuilder)
{
    ConversationHandoff handoff;
    // An empty builder, or one that returns no snapshot, leaves that field unset and navigation
    // goes ahead with the draft alone.
    if (snapshotBuilder) {
        if (std::optional<ScreenSnapshot> snapshot = snapshotBuilder()) {
            snapshot->intent = ScreenIntent::addGoal;
            snapshot->targetEntityId.reset();
            handoff.screenSnapshot = std::move(snapshot);
        }
    }
    handoff.draft = goalDraft;
    const QString location = QStringLiteral("/conversation/new");
    if (UrlRouter *router = UrlRouter::of(context)) {
        router->push(location, handoff.toExtra());
        return;
    }
    if (UiHost *host = UiHost::instance())
        host->go(location, handoff.toExtra());
}

} // namespace solmek
