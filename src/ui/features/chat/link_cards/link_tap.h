#pragma once

#include "models/media_asset.h"
#include "services/artifact_panel/document_format.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

namespace solmek {

// Where a tapped link from message text may go: the router that shows the tapped widget, the
// root's artifact panel, the full-screen viewer. Outside addresses always go through
// UiHost::openExternalUrl (its allow-list). Tests install fakes.
class LinkTapTargets {
public:
    virtual ~LinkTapTargets() = default;

    // False when the router that shows `context` has no route for the location (a missing
    // router is push's to report).
    virtual bool knowsRoute(QWidget *context, const QString &location);
    // False when no router shows `context`.
    virtual bool push(QWidget *context, const QString &location, const QVariant &extra);
    // False when the tree has no root models (no panel to open in).
    virtual bool hasPanel(QWidget *context);
    // The panel's openFromUrl; fails as it does.
    virtual QCoro::Task<void> openInPanel(QWidget *context, QString url, std::optional<DocumentFormat> format,
                                          std::optional<QString> title);
    virtual void showViewer(QWidget *context, const QList<MediaAsset> &assets, int initialIndex);

    // The installed targets, else the real ones.
    static LinkTapTargets &current();
    // Null puts the real ones back.
    static void install(LinkTapTargets *targets);
};

// What an in-app link pushes: its location, and the hand-off it carries.
struct InAppPush {
    QString location;
    QVariant extra;

    bool operator==(const InAppPush &) const = default;
};

// The push for an in-app link (it begins with "/"): nothing for another host, a backslash or a
// dot segment; whether a route shows it is the router's to say. A conversation link never
// sends a turn by itself: its "query" becomes the composer's draft.
std::optional<InAppPush> inAppPushFor(const QString &link);

// Pushes an in-app link; false (with the debug line `failurePrefix`, the url, ": " and why) when
// the route is unknown or no router shows `context`.
bool pushInAppLink(QWidget *context, const QString &url, const QString &failurePrefix);
// Pushes an in-app link; why it could not, or none once pushed.
std::optional<QString> tryInAppPush(QWidget *context, const QString &url);

// Hands an outside address to the platform through the UiHost; false when it was refused.
bool launchExternalUrl(const QString &url);

// Whether a link from message text may be handed to the artifact panel: http or https with a
// host. The panel fetches what it is given, and a file: or smb: address would read this machine
// or its network shares.
bool isPanelOpenable(const QString &url);

// The expanded window layout: at least 840 logical pixels wide.
bool isExpandedFor(const QWidget *context);

// The title of a document opened from a link: the last non-empty path segment, "PDF document"
// for a segment "pdf" in any case, none without a segment.
std::optional<QString> filenameFromUri(const QString &url);

} // namespace solmek
