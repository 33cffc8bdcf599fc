#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace solmek {

// Consumers rely on the order: the thirteen entity kinds, then image and video,
// then the three file kinds, then external.
enum class LinkKind {
    task,
    goal,
    decision,
    note,
    subject,
    strategy,
    report,
    inputStream,
    playbook,
    contact,
    calendarEvent,
    teamMember,
    broadcast,
    image,
    video,
    pdf,
    doc,
    spreadsheet,
    external,
};

constexpr bool isEntityLinkKind(LinkKind kind) { return kind <= LinkKind::broadcast; }
constexpr bool isMediaLinkKind(LinkKind kind) { return kind == LinkKind::image || kind == LinkKind::video; }
constexpr bool isFileLinkKind(LinkKind kind) { return kind >= LinkKind::pdf && kind <= LinkKind::spreadsheet; }

struct LinkClassification {
    LinkKind kind = LinkKind::external;
    std::optional<QString> entityId;
    std::optional<QString> fileName;
    std::optional<QString> extension;

    bool operator==(const LinkClassification &) const = default;
};

// Decides whether a link points at one of our records, a media or other file, or elsewhere.
// Pure: never fails, never touches the network.
LinkClassification classifyLink(const QString &link);

// True for download addresses signed with "sig", or with both "exp" and "uid".
bool isSignedExpiringUrl(const QString &url);

// An entity id comes from the assistant's text, so it may hold "/", "?", "%" or be a dot
// segment. This gives the id as one percent-encoded path segment for a REST path, or
// nothing when it is empty, "." or "..".
std::optional<QString> entityIdPathSegment(const QString &entityId);
// The same for the ids of direct-message threads and their drafts, with "+", "@" and ":" kept
// literal: a WhatsApp thread is its contact's phone number, and the backend matches it as sent.
std::optional<QString> messagingIdPathSegment(const QString &id);

// Whether a link from message text may be handed to the router: a path with one leading "/",
// never "//..." (another host), a backslash or a dot segment (encoded or not). Whether a route
// shows it is the router's to say.
bool isSafeInAppPath(const QString &link);

// Whether a location handed in from outside (a query parameter) may be gone to: a safe in-app
// path whose path part a route of the table shows, as `routeShows` (the router's matcher) says.
bool isKnownInAppPath(const QString &link, const std::function<bool(const QString &path)> &routeShows);

} // namespace solmek
