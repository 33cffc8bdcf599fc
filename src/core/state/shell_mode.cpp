/*
 * Sorts route paths into shell modes and gives each mode its label, landing route and icon.
 * `modeForPath` walks the modes in the order of `all()` and each mode's prefixes in turn, and the
 * first prefix that `pathMatches` accepts decides. The tables are built once and handed out by
 * reference, so callers share them and must not expect a fresh copy.
 */
#include "state/shell_mode.h"

#include "config/brand_config.h"

namespace solmek {

namespace {

QStringList pathList(std::initializer_list<const char *> paths)
{
    QStringList out;
    for (const char *p : paths)
        out.append(QString::fromLatin1(p));
    return out;
}

} // namespace

// This order is also the search order of `modeForPath`, so moving an entry can change which mode a
// path gets.
const QList<ShellMode> &ShellModes::all()
{
    static const QList<ShellMode> modes = {ShellMode::dashboard,     ShellMode::conversation, ShellMode::setup,
                                           ShellMode::commandCenter, ShellMode::settings,     ShellMode::scope};
    return modes;
}

const QStringList &ShellModes::paths(ShellMode mode)
{
    static const QStringList dashboard = pathList({"/dashboard"});
    static const QStringList conversation = pathList(
        {"/unified-home", "/conversation", "/chat", "/chat-home", "/team-member-home", "/supporter-home", "/speech"});
    // "/settings/accounts" belongs here although "/settings" is listed under settings. Setup is
    // searched first, so "/settings/accounts/2" gives setup, while "/settings/privacy" matches
    // nothing here and goes on to settings.
    static const QStringList setup =
        pathList({"/profile", "/onboarding", "/decisions", "/goals", "/strategies", "/input-streams", "/subjects",
                  "/routines", "/sequences", "/projects", "/settings/accounts", "/configurations"});
    // "/reviews" and "/ads" are entries of the command-centre menu: without them here opening
    // either would drop the menu column and the rail's highlight.
    static const QStringList commandCenter =
        pathList({"/ccc",        "/office",     "/tasks",         "/team",           "/calendar",      "/content",
                  "/analytics",  "/audit",      "/mentions",      "/automation",     "/notes",         "/documents",
                  "/digests",    "/digest",     "/notifications", "/pending-action", "/broadcast",     "/your-activity",
                  "/associates", "/my-leaders", "/my-supporters", "/contacts",       "/contact-lists", "/pipeline",
                  "/messaging",  "/updates",    "/solmek-card",   "/reports",        "/reviews",       "/ads"});
    static const QStringList settings = pathList({"/settings", "/delete-account"});
    static const QStringList scope = pathList({"/scope"});
    switch (mode) {
    case ShellMode::dashboard: return dashboard;
    case ShellMode::conversation: return conversation;
    case ShellMode::setup: return setup;
    case ShellMode::commandCenter: return commandCenter;
    case ShellMode::settings: return settings;
    case ShellMode::scope: return scope;
    }
    // Reached only by a value outside the enum. The function returns a reference, so it needs a
    // list that outlives the call.
    return scope;
}

// The prefix must end at a slash or at the end of the path: "/chat" takes "/chat/12" but not
// "/chat-home", which has its own entry. The size test keeps `at()` within the path.
bool ShellModes::pathMatches(const QString &path, const QString &prefix)
{
    return path == prefix ||
           (path.startsWith(prefix) && path.size() > prefix.size() && path.at(prefix.size()) == QLatin1Char('/'));
}

// The first match wins, not the longest, unlike the composer's route policy. A path that no prefix
// takes has no mode, and callers must handle the empty result.
std::optional<ShellMode> ShellModes::modeForPath(const QString &path)
{
    for (ShellMode mode : all()) {
        for (const QString &prefix : paths(mode)) {
            if (pathMatches(path, prefix))
                return mode;
        }
    }
    return std::nullopt;
}

// Tests the conversation prefixes directly, without regard to the order of the modes.
bool ShellModes::isConversationSurface(const QString &path)
{
    for (const QString &prefix : paths(ShellMode::conversation)) {
        if (pathMatches(path, prefix))
            return true;
    }
    return false;
}

QString ShellModes::label(ShellMode mode)
{
    switch (mode) {
    case ShellMode::dashboard: return QStringLiteral("Dashboard");
    case ShellMode::conversation: return QStringLiteral("New conversation");
    case ShellMode::setup: return QStringLiteral("Setup");
    case ShellMode::commandCenter: return QStringLiteral("Command Center");
    case ShellMode::settings: return QStringLiteral("Settings");
    case ShellMode::scope: return QStringLiteral("What you run");
    }
    return {};
}

// Each route lies under a prefix of its own mode, so `modeForPath` leads back to the mode:
// "/profile/research-context" matches "/profile" and gives setup. Keep that true when changing a
// route, or opening a mode would select a different one or none.
QString ShellModes::route(ShellMode mode)
{
    switch (mode) {
    case ShellMode::dashboard: return QStringLiteral("/dashboard");
    case ShellMode::conversation: return QStringLiteral("/unified-home");
    case ShellMode::setup: return QStringLiteral("/profile/research-context");
    case ShellMode::commandCenter: return QStringLiteral("/ccc");
    case ShellMode::settings: return QStringLiteral("/settings/privacy");
    case ShellMode::scope: return QStringLiteral("/scope");
    }
    return {};
}

// Only the dashboard's icon is looked up through the brand configuration; the other modes use
// fixed asset paths.
QString ShellModes::iconAsset(ShellMode mode)
{
    switch (mode) {
    case ShellMode::dashboard: return BrandConfig::asset(QStringLiteral("monogram.svg"));
    case ShellMode::conversation: return QStringLiteral("assets/icons/conversation.svg");
    case ShellMode::setup: return QStringLiteral("assets/icons/setup.svg");
    case ShellMode::commandCenter: return QStringLiteral("assets/icons/ccc.svg");
    case ShellMode::settings: return QStringLiteral("assets/icons/settings.svg");
    case ShellMode::scope: return QStringLiteral("assets/icons/target.svg");
    }
    return {};
}

} // namespace solmek
