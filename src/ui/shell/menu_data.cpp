/*
 * Builds the content of the menus as plain data and tells which item matches the current location.
 * Small helpers turn literals into items and sections, the section functions assemble the lists,
 * and inputStreamMenuItems() derives its items from live counts. Count keys and permissions are
 * only carried along: nothing here looks up a count by key or checks a permission, which is left
 * to the reader of the data. The lists are built anew at each call, so a changed role or count
 * shows only after the function is called again.
 */
#include "shell/menu_data.h"

#include "app/service_locator.h"
#include "services/auth/auth_service.h"
#include "shell/diagnostics_actions.h"
#include "shell/menu_count_chip.h"
#include "state/shell_mode.h"
#include "theme/provider_icons.h"

namespace solmek {

namespace {

// Expects the bare file name: "target.svg" becomes "assets/icons/target.svg".
QString icon(const char *file) { return QStringLiteral("assets/icons/") + QString::fromLatin1(file); }

// A null pointer means "not given" and becomes an empty optional; an empty string would still
// count as a value.
std::optional<QString> opt(const char *text)
{
    return text ? std::optional<QString>(QString::fromLatin1(text)) : std::nullopt;
}

// label, route, icon file, count key, permission: the key the entry's route asks of a team
// member (none where the route lets every member in), so the menu never offers a page the route
// refuses nor hides one it opens
MenuItem item(const char *label, const char *route, const char *file, const char *countKey = nullptr,
              const char *permission = nullptr)
{
    // The count key comes before the permission, so an entry with a permission but no count must
    // pass nullptr in between, as Calendar does.
    MenuItem m;
    // Only the label is read as UTF-8 and may hold any character; route, file and keys are read as
    // Latin-1 and should stay plain ASCII.
    m.label = QString::fromUtf8(label);
    m.route = QString::fromLatin1(route);
    m.iconAsset = icon(file);
    m.countKey = opt(countKey);
    m.permission = opt(permission);
    return m;
}

// Titles are read as Latin-1, unlike item labels, so a title with characters beyond ASCII would
// come out garbled.
MenuSection section(const char *title, QList<MenuItem> items) { return {QString::fromLatin1(title), items}; }

} // namespace

// The given items follow the two fixed ones under "WHAT I AM TRACKING", in the order received; an
// empty list leaves just those two.
QList<MenuSection> setupMenuSections(const QList<MenuItem> &dynamicItems)
{
    QList<MenuItem> tracking = {
        item("What you run", "/profile/operates-subjects", "target.svg", "operatesSubjects"),
        item("Competitors", "/profile/competitors", "people.svg", "competitors"),
    };
    tracking.append(dynamicItems);
    // A permission key need not resemble its label: Strategies shares goals_view with Goals, while
    // Decisions asks for mandates_view.
    return {
        section("WHAT I KNOW ABOUT YOU", {item("About You", "/profile/research-context", "personalized.svg"),
                                          item("Playbooks", "/profile/playbooks", "notes.svg", "playbooks"),
                                          item("Memory", "/profile/memory", "notes.svg"),
                                          item("Connected Accounts", "/settings/accounts", "account.svg")}),
        section("WHAT I MAKE", {item("What I can make", "/profile/what-i-make", "magic.svg", nullptr, "skill_usage")}),
        section("WHAT MATTERS TO YOU",
                {item("Goals", "/goals", "target.svg", "goals", "goals_view"),
                 item("Strategies", "/strategies", "automated.svg", "strategies", "goals_view"),
                 item("Decisions", "/decisions", "automated.svg", "decisions", "mandates_view")}),
        section("WHAT I AM DOING FOR YOU", {item("Scheduled check-ins", "/routines", "calendar.svg", "routines"),
                                            item("Follow-up plans", "/sequences", "automated.svg", "sequences"),
                                            item("Projects", "/projects", "folder.svg", "projects")}),
        section("WHAT I AM TRACKING", tracking),
        section("YOUR CONFIGURATIONS",
                {item("Brand Kit", "/profile/brand-kit", "business.svg", nullptr, "brand_kit_view"),
                 item("WhatsApp Templates", "/configurations/whatsapp-templates", "messaging.svg", nullptr,
                      "messaging_view"),
                 item("Email Templates", "/configurations/email-templates", "email.svg", nullptr, "messaging_view"),
                 item("SMS Templates", "/configurations/sms-templates", "messaging.svg", nullptr, "messaging_view"),
                 item("Voice Templates", "/configurations/voice-templates", "mic.svg", nullptr, "messaging_view")}),
        section("A FEW TIPS FOR YOU", {item("Prompts", "/profile/help/prompts", "magic.svg"),
                                       item("How-tos", "/profile/help/howtos", "faq.svg")}),
        section("ARCHIVED", {item("Relevance", "/profile/instructions/relevancePrompt", "magic.svg"),
                             item("Tweet", "/profile/instructions/tweetCreationPrompt", "x.svg"),
                             item("LinkedIn", "/profile/instructions/linkedinPostCreationPrompt", "linkedin.svg"),
                             item("Poster", "/profile/instructions/posterCreationPrompt", "media.svg"),
                             item("Video", "/profile/instructions/videoCreationPrompt", "play.svg"),
                             item("Meme", "/profile/instructions/memeCreationPrompt", "special.svg")}),
    };
}

// Depends on no user or count, so each call returns the same sections; entries are not filtered by
// permission here.
QList<MenuSection> commandCenterMenuSections()
{
    return {
        section("INBOX", {item("Notifications", "/notifications", "notification.svg", "notificationsUnread"),
                          item("Broadcast Requests", "/broadcast/notifications", "post.svg", "broadcastsPending")}),
        section("OFFICE", {item("Tasks", "/tasks", "tasks.svg", "tasks", "task_view"),
                           item("Calendar", "/calendar", "calendar.svg", nullptr, "calendar_view"),
                           item("Notes", "/notes", "notes.svg", "notes", "notes_management"),
                           item("Documents", "/documents", "documents.svg", "documents", "files_management")}),
        section("REPORTS ON", {item("Subjects I'm Tracking", "/reports/by-subject", "audit.svg"),
                               item("Goals we are pursuing", "/reports/by-goal", "target.svg"),
                               item("Your digital Mentions", "/reports/mentions", "mentions.svg"),
                               item("Your Social Media", "/reports/social", "social-media.svg")}),
        section("UPDATES", {item("Latest Updates", "/updates", "updates.svg", nullptr, "social_media_view"),
                            item("SM Activity", "/your-activity", "activity.svg"),
                            item("Messaging", "/messaging", "messaging.svg"), item("Reviews", "/reviews", "star.svg"),
                            item("Ads", "/ads", "campaign.svg", nullptr, "analytics_access")}),
        section("ANALYTICS", {item("My Broadcasts", "/broadcast/activity", "post.svg"),
                              item("Your SM Analytics", "/analytics", "analytics.svg", nullptr, "analytics_access"),
                              item("Campaigns", "/analytics/campaigns", "policy.svg", nullptr, "analytics_access")}),
        section("DIGESTS", {item("Latest Digest", "/digest/latest", "newspaper.svg", nullptr, "content_management"),
                            item("All Digests", "/digests", "newspaper.svg", nullptr, "content_management")}),
        section("PEOPLE", {item("Team", "/team", "team.svg", "team", "team_view"),
                           item("Contacts", "/contacts", "contacts.svg", "contacts", "contacts_view"),
                           item("Pipeline", "/pipeline", "target.svg"),
                           item("Supporters", "/my-supporters", "supporter.svg", "supporters"),
                           item("Leaders", "/my-leaders", "crown.svg", "leaders", "leader_support_view"),
                           item("My Card", "/solmek-card", "qr_code.svg")}),
    };
}

// Reads the signed-in user's role at the time of the call, so the menu has to be built again after
// a sign-in or a change of role.
QList<MenuSection> settingsMenuSections()
{
    const std::optional<User> &user = ServiceLocator::instance().authService().currentUser();
    // A missing user and a missing role both give an empty string, which matches neither role
    // below. Upper-casing makes the comparison ignore case: "admin" counts as ADMIN.
    const QString role = user && user->role ? user->role->toUpper() : QString();
    QList<MenuItem> diagnostics;
    if (role == QLatin1String("ADMIN") || role == QLatin1String("DEBUG")) {
        MenuItem upload = item("Upload Logs", "/settings/diagnostics/upload-logs", "export.svg");
        // Captures nothing and gets its context widget at the tap, so the handler can outlive this
        // call. The item keeps its route beside the handler.
        upload.onTap = [](QWidget *context) { handleUploadLogsDetached(context); };
        diagnostics.append(upload);
    }
    // Added for every role, after the upload entry where there is one.
    diagnostics.append(item("Copy IDs", "/settings/diagnostics/copy", "version.svg"));
    return {
        section("ACCOUNT", {item("Update Password", "/settings/privacy", "password.svg"),
                            item("Notifications", "/settings/notifications", "notification.svg")}),
        section("DIAGNOSTICS", diagnostics),
        section("SYSTEM", {item("Theme", "/settings/theme", "settings.svg")}),
        section("SUPPORT", {item("Contact us", "/settings/contact", "help.svg")}),
    };
}

// Walks the fixed provider list, not the map of counts, so the order is stable and a provider
// missing from the list gets no entry. Counts of news 3, twitter 0 and reddit 1 give Reddit, then
// News.
QList<MenuItem> inputStreamMenuItems(const MenuCounts &counts)
{
    // Each pair holds the key used for the count, the route and the icon, then the label shown.
    // Changing a key would break its match with the counts; the label can change freely.
    static const QList<QPair<QString, QString>> providers = {
        {QStringLiteral("twitter"), QStringLiteral("Twitter")},
        {QStringLiteral("youtube"), QStringLiteral("YouTube")},
        {QStringLiteral("facebook"), QStringLiteral("Facebook")},
        {QStringLiteral("instagram"), QStringLiteral("Instagram")},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("reddit"), QStringLiteral("Reddit")},
        {QStringLiteral("news"), QStringLiteral("News")},
        {QStringLiteral("meta_ads"), QStringLiteral("Meta Ads")},
        {QStringLiteral("email"), QStringLiteral("Email")},
        {QStringLiteral("rtsp_camera"), QStringLiteral("RTSP camera")},
        {QStringLiteral("connection"), QStringLiteral("Connected source")},
        {QStringLiteral("manual_csv"), QStringLiteral("CSV upload")},
        {QStringLiteral("webhook_generic"), QStringLiteral("Webhook")},
    };
    QList<MenuItem> items;
    for (const auto &[wire, label] : providers) {
        // A provider absent from the map counts as 0 and is skipped like one with no streams.
        const int count = counts.inputStreamsByProvider.value(wire, 0);
        if (count <= 0)
            continue;
        MenuItem m;
        m.label = label;
        // The key goes into the query unescaped, which works because the keys above hold only
        // lower-case letters and underscores.
        m.route = QStringLiteral("/input-streams?provider=") + wire;
        // The general icon is named twice: once as the lookup's fallback and once for a lookup
        // that returns no value.
        m.iconAsset = providerIconAsset(wire, QStringLiteral("assets/icons/automated.svg"))
                          .value_or(QStringLiteral("assets/icons/automated.svg"));
        // A factory, not a widget: each call makes a new chip without a parent, which the caller
        // must take over. The count is captured by value, so the chip shows the number known when
        // the item was built. The cast gives the lambda a QWidget pointer as its return type.
        m.trailing = [count] { return static_cast<QWidget *>(new MenuCountChip(count)); };
        items.append(m);
    }
    return items;
}

// Compares the path first, then requires each query pair of the item's route to be in the current
// query; extra pairs there are ignored. "/input-streams?provider=news" is selected with
// provider=news&page=2 but not with provider=reddit.
bool isMenuItemSelected(const MenuItem &item, const QString &path, const QUrlQuery &query)
{
    const qsizetype mark = item.route.indexOf(QLatin1Char('?'));
    const QString base = mark < 0 ? item.route : item.route.left(mark);
    if (!ShellModes::pathMatches(path, base))
        return false;
    // A route without a query leaves the current query out of account, so "/tasks" stays selected
    // whatever filters follow it.
    if (mark < 0)
        return true;
    // Skips the question mark itself: in "/input-streams?provider=news" it is at index 14, and the
    // text from 15 on is "provider=news".
    const QUrlQuery wanted(item.route.mid(mark + 1));
    for (const auto &[key, value] : wanted.queryItems(QUrl::FullyDecoded)) {
        // Presence is tested separately because queryItemValue() returns an empty string for a
        // missing key, which would otherwise match a wanted empty value. Both sides are fully
        // decoded, so a difference in percent-encoding does not matter. For a repeated key only
        // the first value is compared.
        if (!query.hasQueryItem(key) || query.queryItemValue(key, QUrl::FullyDecoded) != value)
            return false;
    }
    return true;
}

} // namespace solmek
