/*
 * Answers whether the composer shows over a route by looking the path up in a fixed table.
 * `policyForRoute` settles the root itself, then scans each row, lets `covers` test the segment
 * boundary and keeps the longest match. The table is constant and nothing is cached, so the answer
 * depends on the path alone.
 */
#include "state/floating_composer_policy.h"

namespace solmek {

namespace {

struct PolicyRow {
    const char *path;
    FloatingComposerPolicy policy;
    const char *note; // why the row has its policy; never read
};

// Row order does not affect the answer, because the longest match wins. A path missing here, and
// not below a listed one, hides the composer, so a new page that needs it must get a row.
constexpr PolicyRow kRows[] = {
    {"/dashboard", FloatingComposerPolicy::always, "home surface — shell composer is the canonical input"},
    {"/scope", FloatingComposerPolicy::always, "scope-narrowed dashboard — same shell composer"},
    {"/unified-home", FloatingComposerPolicy::always,
     "unified-home (DesktopHomePage) — shell composer is the canonical input"},
    {"/goals", FloatingComposerPolicy::always, "chat-first authoring target — primary surface for Phase 3"},
    {"/decisions", FloatingComposerPolicy::always, "chat-first authoring target (Phase 5)"},
    {"/tasks", FloatingComposerPolicy::always, "chat-first authoring target (Phase 5)"},
    {"/calendar", FloatingComposerPolicy::always, "EA-driven curation surface"},
    {"/notes", FloatingComposerPolicy::always, "EA-driven curation surface"},
    {"/subjects", FloatingComposerPolicy::always, "Wave 4 — Subject authoring target; reached by deep-link, not menu"},
    {"/input-streams", FloatingComposerPolicy::always,
     "Wave 4 — InputStream Compiler authoring target. Setup-mode per-provider items deep-link in with "
     "`?provider=<wire>` to pre-filter the list to one provider"},
    {"/office", FloatingComposerPolicy::always, "collaborative authoring (broadcasts, supporters, etc.)"},
    {"/conversation", FloatingComposerPolicy::always,
     "chat-first authoring target — composer adopts the active conversation via FloatingComposerSession"},
    {"/messaging", FloatingComposerPolicy::always,
     "outbound-reply surface — composer is the canonical input via LiteralSendBinding"},
    {"/settings", FloatingComposerPolicy::never, "explicit configuration; chat would be incongruous"},
    {"/settings/playbooks", FloatingComposerPolicy::always,
     "Wave 4 — Playbook Setup; chat composer for \"I have a rule: …\""},
    {"/login", FloatingComposerPolicy::never, "chat composer mid-login is confusing + legally fraught"},
    {"/reset-password", FloatingComposerPolicy::never, "same as /login"},
    {"/collect-email", FloatingComposerPolicy::never, "auth-adjacent surface"},
    {"/post-auth-choice", FloatingComposerPolicy::never, "auth-adjacent surface"},
    {"/dev", FloatingComposerPolicy::never, "DEV-only debug surfaces — irrelevant"},
    {"/profile", FloatingComposerPolicy::inheritFromArea, "pending UX feedback; default off"},
};

// The size test must come before `at()`, which may not be called with an index equal to the path's
// length. "/office" covers "/office" and "/office/7" but not "/officer", whose next character is
// no slash.
bool covers(const QString &path, QLatin1String rowPath)
{
    return path.startsWith(rowPath) && (path.size() == rowPath.size() || path.at(rowPath.size()) == QLatin1Char('/'));
}

} // namespace

FloatingComposerPolicy policyForRoute(const QString &path)
{
    if (path.isEmpty() || path == QLatin1String("/"))
        return FloatingComposerPolicy::always;
    // Rows that cover one path are prefixes of one another, so the longest is the most specific.
    const PolicyRow *best = nullptr;
    // For "/settings/playbooks/3" the "/settings" row (9 characters) matches first with never,
    // then "/settings/playbooks" (19) replaces it and the answer is always.
    for (const PolicyRow &row : kRows) {
        const QLatin1String rowPath(row.path);
        if (covers(path, rowPath) && (!best || rowPath.size() > qsizetype(qstrlen(best->path))))
            best = &row;
    }
    // An inheriting row that wins ends as never; the search does not fall back to a shorter row
    // that also covers the path.
    if (!best || best->policy == FloatingComposerPolicy::inheritFromArea)
        return FloatingComposerPolicy::never;
    return best->policy;
}

} // namespace solmek
