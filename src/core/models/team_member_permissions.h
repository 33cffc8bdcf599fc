/*
 * Holds one member's permission flags as a plain record whose fields are generated from a single
 * macro list. The list pairs a C++ name with a snake_case text and takes a macro X as its
 * parameter, so code that includes this header can expand it again for its own purpose, such as a
 * list of keys, without retyping the entries. A flag has three states: unset, false and true. The
 * JSON form keeps unset apart from false, while a permission query folds both into a refusal.
 * Queries by text use the snake_case form; typed code can read the fields directly.
 */
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// The 61 permission flags, in record order: field name (the camelCase form) and wire key.
#define SOLMEK_TEAM_PERMISSIONS(X)                                                                                     \
    X(aiChat, "ai_chat")                                                                                               \
    X(contentManagement, "content_management")                                                                         \
    X(contentApproval, "content_approval")                                                                             \
    X(teamManagement, "team_management")                                                                               \
    X(teamView, "team_view")                                                                                           \
    X(taskManagement, "task_management")                                                                               \
    X(taskView, "task_view")                                                                                           \
    X(calendarManagement, "calendar_management")                                                                       \
    X(calendarView, "calendar_view")                                                                                   \
    X(analyticsAccess, "analytics_access")                                                                             \
    X(analyticsExport, "analytics_export")                                                                             \
    X(analyticsView, "analytics_view")                                                                                 \
    X(socialMediaManagement, "social_media_management")                                                                \
    X(socialMediaView, "social_media_view")                                                                            \
    X(socialMediaAccountsManagement, "social_media_accounts_management")                                               \
    X(notesManagement, "notes_management")                                                                             \
    X(notesView, "notes_view")                                                                                         \
    X(filesManagement, "files_management")                                                                             \
    X(filesView, "files_view")                                                                                         \
    X(supportersManagement, "supporters_management")                                                                   \
    X(supportersView, "supporters_view")                                                                               \
    X(contactsManagement, "contacts_management")                                                                       \
    X(contactsView, "contacts_view")                                                                                   \
    X(contactListsManagement, "contact_lists_management")                                                              \
    X(contactListsView, "contact_lists_view")                                                                          \
    X(mandatesManagement, "mandates_management")                                                                       \
    X(mandatesView, "mandates_view")                                                                                   \
    X(goalsManagement, "goals_management")                                                                             \
    X(goalsView, "goals_view")                                                                                         \
    X(competitorsManagement, "competitors_management")                                                                 \
    X(competitorsView, "competitors_view")                                                                             \
    X(profileView, "profile_view")                                                                                     \
    X(profileManage, "profile_manage")                                                                                 \
    X(researchManagement, "research_management")                                                                       \
    X(researchView, "research_view")                                                                                   \
    X(promptsManagement, "prompts_management")                                                                         \
    X(promptsView, "prompts_view")                                                                                     \
    X(digestView, "digest_view")                                                                                       \
    X(messagingView, "messaging_view")                                                                                 \
    X(messagingManagement, "messaging_management")                                                                     \
    X(reviewsView, "reviews_view")                                                                                     \
    X(reviewsManage, "reviews_manage")                                                                                 \
    X(strategiesView, "strategies_view")                                                                               \
    X(strategiesManagement, "strategies_management")                                                                   \
    X(subjectsView, "subjects_view")                                                                                   \
    X(subjectsManagement, "subjects_management")                                                                       \
    X(adsView, "ads_view")                                                                                             \
    X(adsManagement, "ads_management")                                                                                 \
    X(engagementView, "engagement_view")                                                                               \
    X(engagementManagement, "engagement_management")                                                                   \
    X(playbookView, "playbook_view")                                                                                   \
    X(playbookManagement, "playbook_management")                                                                       \
    X(memoryView, "memory_view")                                                                                       \
    X(memoryManagement, "memory_management")                                                                           \
    X(leadersView, "leaders_view")                                                                                     \
    X(leaderSupportView, "leader_support_view")                                                                        \
    X(leaderSupportManage, "leader_support_manage")                                                                    \
    X(brandKitView, "brand_kit_view")                                                                                  \
    X(brandKitManagement, "brand_kit_management")                                                                      \
    X(skillUsage, "skill_usage")                                                                                       \
    X(skillManagement, "skill_management")

// What a leader granted one team member. Only true grants; false and absent refuse.
// Built with designated initializers: TeamMemberPermissions{.taskView = true}.
struct TeamMemberPermissions {
// Turns one list entry into one data member: X(taskView, "task_view") becomes std::optional<bool>
// taskView; and the wire key is dropped. The semicolon belongs to the macro because the list puts
// nothing between its entries. The optional starts empty, so a flag that was not set stays
// distinct from one set to false. Take care when testing a field by itself: if (p.taskView) asks
// whether a value is present, and an optional holding false passes that test. Compare with true,
// or use value_or(false), to ask whether the permission is granted.
#define SOLMEK_PERMISSION_FIELD(field, key) std::optional<bool> field;
    // Expands to the data members in list order, from aiChat to skillManagement. The order matters
    // twice: standard C++ wants designated initializers in declaration order, so {.aiChat = true,
    // .taskView = true} is valid and the reverse is not, and an initializer without names fills
    // fields by position, so moving an entry would silently change what it grants. A new entry
    // also needs flagCount below raised by hand, since that number is not derived from the list.
    // The struct has to stay an aggregate: a user-declared constructor, a private data member or a
    // virtual method would rule out designated initializers.
    SOLMEK_TEAM_PERMISSIONS(SOLMEK_PERMISSION_FIELD)
#undef SOLMEK_PERMISSION_FIELD

    static constexpr int flagCount = 61;
    // The snake_case keys in record order.
    static const QStringList &keys();

    // Each flag from its snake_case key, or from the camelCase key when that is absent;
    // a value that is neither boolean nor null fails the read.
    static TeamMemberPermissions fromJson(const QJsonObject &json);
    // All 61 snake_case keys in record order; absent flags are null.
    QJsonObject toJson() const;

    // Exact, case-sensitive snake_case key; true only for a flag that is true.
    bool hasPermission(const QString &key) const;

    // Compares the fields in declaration order; a flag added to the list joins the comparison by
    // itself, and the static flagCount takes no part. States are compared, not effective rights:
    // an empty optional differs from one holding false. So TeamMemberPermissions{.taskView =
    // false} is unequal to TeamMemberPermissions{}, although both refuse task_view. Code that
    // takes inequality as a sign of change may therefore react where no access changed, for
    // example when a null flag becomes false. Two records with all flags empty are equal. The
    // compiler derives operator!= from this operator, so it needs no declaration.
    bool operator==(const TeamMemberPermissions &) const = default;
};

} // namespace solmek
