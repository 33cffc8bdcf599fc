/*
 * Holds the permission tables and answers what a role means: its default keys, its name, its tone
 * and its description. The tables are static lists inside functions, built on the first call and
 * handed out as const references, so later calls cost nothing. Keys are plain strings repeated in
 * several lists, and nothing here checks one list against another. A new key therefore has to be
 * entered by hand in the full list, in the groups and, where they apply, in the manage/view pairs
 * and the role defaults. Roles are compared exactly, case included.
 */
#include "features/team/team_permission_catalog.h"

namespace solmek::TeamPermissionCatalog {

// The list is built once, even when several threads make the first call together, since C++ guards
// the initialisation of local statics. The reference stays valid until the statics are destroyed
// at program exit. The order is that of the text below.
const QStringList &allPermissionKeys()
{
    // The pieces join into one string before the split, so each piece but the last must end in a
    // space. Without the one after "team_view", that key and the next would fuse into
    // "team_viewtask_management". The split also keeps empty parts, so a doubled or trailing space
    // would add an empty key.
    static const QStringList keys =
        QStringLiteral("ai_chat content_management content_approval team_management team_view "
                       "task_management task_view calendar_management calendar_view analytics_access "
                       "analytics_export social_media_management social_media_view "
                       "social_media_accounts_management notes_management notes_view files_management "
                       "files_view supporters_management supporters_view contacts_management "
                       "contacts_view contact_lists_management contact_lists_view mandates_management "
                       "mandates_view goals_management goals_view competitors_management "
                       "competitors_view profile_view profile_manage research_management "
                       "research_view prompts_management prompts_view digest_view messaging_view "
                       "messaging_management reviews_view reviews_manage strategies_view "
                       "strategies_management subjects_view subjects_management ads_view "
                       "ads_management engagement_view engagement_management playbook_view "
                       "playbook_management memory_view memory_management leader_support_view "
                       "leader_support_manage")
            .split(QLatin1Char(' '));
    return keys;
}

// Each pair holds the manage key first and the view key second. Keys without a view counterpart
// are left out: content_management, for one, has no content_view, and
// social_media_accounts_management has no view key of its own.
const QList<QPair<QString, QString>> &manageImpliesView()
{
    // The lambda runs once, on the first call, so the list can be filled by a loop and still be
    // const afterwards.
    static const QList<QPair<QString, QString>> pairs = [] {
        QList<QPair<QString, QString>> out;
        // Position alone tells manage from view: even places are manage keys, odd places are view
        // keys. The 48 words give 24 pairs, the first being team_management with team_view. One
        // word left out would shift all the words after it and turn view keys into manage keys, so
        // words have to be added or removed in twos.
        const QStringList flat =
            QStringLiteral(
                "team_management team_view task_management task_view calendar_management calendar_view "
                "social_media_management social_media_view notes_management notes_view files_management files_view "
                "supporters_management supporters_view contacts_management contacts_view contact_lists_management "
                "contact_lists_view mandates_management mandates_view goals_management goals_view "
                "competitors_management competitors_view profile_manage profile_view research_management "
                "research_view prompts_management prompts_view messaging_management messaging_view reviews_manage "
                "reviews_view strategies_management strategies_view subjects_management subjects_view ads_management "
                "ads_view engagement_management engagement_view playbook_management playbook_view memory_management "
                "memory_view leader_support_manage leader_support_view")
                .split(QLatin1Char(' '));
        // Testing i + 1 keeps flat.at(i + 1) inside the list. With 5 words the loop would take the
        // pairs at 0 and 2 and stop at 4, dropping the lone last word instead of reading past the
        // end.
        for (int i = 0; i + 1 < flat.size(); i += 2)
            out.append({flat.at(i), flat.at(i + 1)});
        return out;
    }();
    return pairs;
}

// The rows carry each of the 55 keys of allPermissionKeys() exactly once, under the heading where
// it is shown. A key added to that list but not here would still be granted to an admin by
// rolePreset(), yet have no label and no row. Order counts: groups and rows keep the order written
// here, with a view key ahead of its manage key.
const QList<PermGroup> &permGroups()
{
    using R = PermRow;
    static const QList<PermGroup> groups{
        {QStringLiteral("Office"),
         {R{QStringLiteral("task_view"), QStringLiteral("View tasks")},
          R{QStringLiteral("task_management"), QStringLiteral("Assign and manage tasks")},
          R{QStringLiteral("calendar_view"), QStringLiteral("View calendar")},
          R{QStringLiteral("calendar_management"), QStringLiteral("Manage calendar events")},
          R{QStringLiteral("notes_view"), QStringLiteral("View notes")},
          R{QStringLiteral("notes_management"), QStringLiteral("Manage notes")},
          R{QStringLiteral("files_view"), QStringLiteral("View files")},
          R{QStringLiteral("files_management"), QStringLiteral("Manage files")}}},
        {QStringLiteral("Team"),
         {R{QStringLiteral("team_view"), QStringLiteral("View the team")},
          R{QStringLiteral("team_management"), QStringLiteral("Invite and remove team members")},
          R{QStringLiteral("supporters_view"), QStringLiteral("View supporters")},
          R{QStringLiteral("supporters_management"), QStringLiteral("Manage supporters")}}},
        {QStringLiteral("Contacts"),
         {R{QStringLiteral("contacts_view"), QStringLiteral("View contacts")},
          R{QStringLiteral("contacts_management"), QStringLiteral("Manage contacts")},
          R{QStringLiteral("contact_lists_view"), QStringLiteral("View contact lists")},
          R{QStringLiteral("contact_lists_management"), QStringLiteral("Manage contact lists")}}},
        {QStringLiteral("Ivra"),
         {R{QStringLiteral("mandates_view"), QStringLiteral("View decisions")},
          R{QStringLiteral("mandates_management"), QStringLiteral("Manage decisions")},
          R{QStringLiteral("strategies_view"), QStringLiteral("View strategies")},
          R{QStringLiteral("strategies_management"), QStringLiteral("Manage strategies")},
          R{QStringLiteral("goals_view"), QStringLiteral("View goals")},
          R{QStringLiteral("goals_management"), QStringLiteral("Manage goals")},
          R{QStringLiteral("subjects_view"), QStringLiteral("View subjects")},
          R{QStringLiteral("subjects_management"), QStringLiteral("Manage subjects")},
          R{QStringLiteral("competitors_view"), QStringLiteral("View competitors")},
          R{QStringLiteral("competitors_management"), QStringLiteral("Manage competitors")}}},
        {QStringLiteral("Updates"),
         {R{QStringLiteral("messaging_view"), QStringLiteral("View messaging setup")},
          R{QStringLiteral("messaging_management"), QStringLiteral("Manage messaging credentials")},
          R{QStringLiteral("reviews_view"), QStringLiteral("View reviews")},
          R{QStringLiteral("reviews_manage"), QStringLiteral("Approve and edit review replies")},
          R{QStringLiteral("engagement_view"), QStringLiteral("View public comments")},
          R{QStringLiteral("engagement_management"), QStringLiteral("Approve and edit comment replies")},
          R{QStringLiteral("ads_view"), QStringLiteral("View ad campaigns")},
          R{QStringLiteral("ads_management"), QStringLiteral("Manage ads and approve spend")},
          R{QStringLiteral("social_media_view"), QStringLiteral("View social data")},
          R{QStringLiteral("social_media_management"), QStringLiteral("Manage social tracking")},
          R{QStringLiteral("social_media_accounts_management"),
            QStringLiteral("Connect and disconnect social accounts")}}},
        {QStringLiteral("Analytics"),
         {R{QStringLiteral("analytics_access"), QStringLiteral("View analytics")},
          R{QStringLiteral("analytics_export"), QStringLiteral("Export analytics reports")}}},
        {QStringLiteral("Your knowledge"),
         {R{QStringLiteral("profile_view"), QStringLiteral("View your profile")},
          R{QStringLiteral("profile_manage"), QStringLiteral("Edit your profile")},
          R{QStringLiteral("research_view"), QStringLiteral("View research data")},
          R{QStringLiteral("research_management"), QStringLiteral("Edit research data")},
          R{QStringLiteral("playbook_view"), QStringLiteral("View playbooks")},
          R{QStringLiteral("playbook_management"), QStringLiteral("Edit playbooks")},
          R{QStringLiteral("memory_view"), QStringLiteral("View memory")},
          R{QStringLiteral("memory_management"), QStringLiteral("Confirm auto-captured memory")},
          R{QStringLiteral("prompts_view"), QStringLiteral("View AI prompts")},
          R{QStringLiteral("prompts_management"), QStringLiteral("Edit AI prompts")}}},
        {QStringLiteral("AI and content"),
         {R{QStringLiteral("ai_chat"), QStringLiteral("Use AI Chat on your behalf")},
          R{QStringLiteral("digest_view"), QStringLiteral("View digests")},
          R{QStringLiteral("content_management"), QStringLiteral("Create and edit content")},
          R{QStringLiteral("content_approval"), QStringLiteral("Approve content")}}},
        {QStringLiteral("Leader support"),
         {R{QStringLiteral("leader_support_view"), QStringLiteral("View leaders you support")},
          R{QStringLiteral("leader_support_manage"), QStringLiteral("Pledge support on your behalf")}}},
    };
    return groups;
}

// Returns a copy the caller may change freely. An empty optional says that the role has no
// defaults, which differs from a list with no keys; the caller has to test it before reading the
// value. Since the match is exact, "admin" gets the empty optional.
std::optional<QStringList> rolePreset(const QString &role)
{
    // An admin gets the full list itself, so a key added to allPermissionKeys() belongs to the
    // admin defaults at once. The viewer and member lists are written out and stay as they are
    // until edited.
    if (role == adminRole)
        return allPermissionKeys();
    // Every view key a viewer may read; a member adds chat, leader support and some manage keys.
    static const QStringList viewer =
        QStringLiteral("task_view calendar_view notes_view files_view team_view contacts_view contact_lists_view "
                       "mandates_view strategies_view goals_view subjects_view competitors_view messaging_view "
                       "reviews_view engagement_view ads_view social_media_view profile_view research_view "
                       "playbook_view memory_view prompts_view digest_view")
            .split(QLatin1Char(' '));
    // These defaults hold 23 keys. supporters_view, leader_support_view and analytics_access are
    // not among them, so they stay off for a viewer.
    if (role == viewerRole)
        return viewer;
    if (role == memberRole) {
        // A copy: QStringList shares its data until the first write, so the appends below detach
        // this list and the static viewer list keeps its 23 keys.
        QStringList member = viewer;
        // Nine keys bring a member to 32. manageImpliesView() is not consulted here, so a manage
        // key added to this list needs its view key in the viewer list or beside it. That holds
        // now: notes_management, for example, finds notes_view among the viewer keys.
        member << QStringLiteral("notes_management") << QStringLiteral("files_management")
               << QStringLiteral("strategies_management") << QStringLiteral("reviews_manage")
               << QStringLiteral("engagement_management") << QStringLiteral("ads_management")
               << QStringLiteral("memory_management") << QStringLiteral("ai_chat")
               << QStringLiteral("leader_support_view");
        return member;
    }
    return std::nullopt;
}

// An unknown role comes back as it was given, so there is still something to show; an empty role
// gives an empty name.
QString roleNiceName(const QString &role)
{
    if (role == adminRole)
        return QStringLiteral("Admin");
    if (role == memberRole)
        return QStringLiteral("Member");
    if (role == viewerRole)
        return QStringLiteral("Viewer");
    return role;
}

// A member and an unknown role share the neutral tone, so the tone alone cannot tell them apart.
ElegantTone toneForRole(const QString &role)
{
    if (role == adminRole)
        return ElegantTone::info;
    if (role == viewerRole)
        return ElegantTone::success;
    return ElegantTone::neutral;
}

// Unlike roleNiceName(), this has no fallback text. A role such as "OWNER" would be named "OWNER",
// get the neutral tone and have no description, so the caller must be ready to leave the
// description out.
std::optional<QString> roleDescription(const QString &role)
{
    if (role == adminRole)
        return QStringLiteral("Full access — can manage everything on your behalf.");
    if (role == memberRole)
        return QStringLiteral("Day-to-day access — can see and act on most things.");
    if (role == viewerRole)
        return QStringLiteral("Read-only — can see what is happening, cannot change it.");
    return std::nullopt;
}

} // namespace solmek::TeamPermissionCatalog
