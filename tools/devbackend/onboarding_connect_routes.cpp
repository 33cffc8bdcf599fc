/*
 * Plays the server side of the onboarding walk: it tells the client which substep comes next,
 * takes the commits that move the walk on, and answers what the connect steps show. A request is
 * first matched to a walk by its bearer token, and most handlers then read or change that walk
 * through a shared pointer. The position is one number, `step`, which runs through the walk's
 * opening substeps, three fixed connect steps and the closing substeps. Commits, the plan's
 * acknowledgement and the introduction card move it forward, and so can reading the state; the
 * back route moves it down by one.
 */
#include "onboarding_connect_routes.h"

#include "onboarding_invites_routes.h"
#include "onboarding_picker_routes.h"
#include "onboarding_research_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// The steps that every walk has between its opening and closing substeps. With two opening
// substeps and one closing, steps 0 and 1 are the opening, 2 to 4 are these, 5 is the closing one,
// and step 6 means nothing is left.
const QStringList kWalk{u"connect"_s, u"conditional-connect"_s, u"connection-plan"_s};

using WalkState = OnboardingWalk;

int walkSize(const WalkState &state) { return int(state.opening.size() + kWalk.size() + state.closing.size()); }

// The current step when it is one of the walk's own substeps (opening or closing).
const OnboardingWalk::Substep *ownSubstep(const WalkState &state)
{
    // Returns null for the three fixed steps and past the end. The pointer leads into the walk's
    // own lists, so use it before those lists change.
    if (state.step < state.opening.size())
        return &state.opening.at(state.step);
    // Negative while the walk is still in the fixed steps: with two opening substeps, step 3 gives
    // 3 - 2 - 3 = -2.
    const qsizetype closing = state.step - state.opening.size() - kWalk.size();
    return closing >= 0 && closing < state.closing.size() ? &state.closing.at(closing) : nullptr;
}

// The module of the current step; empty when nothing is left.
QString currentModule(const WalkState &state)
{
    // The walk's own substeps name their module in their JSON; for the fixed steps the entry in
    // kWalk is the module name.
    if (const OnboardingWalk::Substep *own = ownSubstep(state))
        return own->current.value(u"moduleId"_s).toString();
    const qsizetype connect = state.step - state.opening.size();
    return connect >= 0 && connect < kWalk.size() ? kWalk.at(connect) : QString();
}

QJsonObject gap(const QString &provider, const QString &rationale, const QStringList &types)
{
    return {{u"provider"_s, provider},
            {u"rationale"_s, rationale},
            {u"achievementTypes"_s, QJsonArray::fromStringList(types)}};
}

// The connectors offered at the "conditional-connect" step. The two mail providers carry the same
// "satisfyGroup", which marks them as alternatives. The list is built for each read, so that the
// stock system's "requested" follows what the assisted-connect route has stored.
QJsonArray gaps(const WalkState &state)
{
    QJsonObject workspace = gap(u"google_workspace"_s, u"Reads the orders that arrive by e-mail."_s,
                                {u"lead_gen"_s, u"customer-support"_s, u"sales"_s});
    workspace.insert(u"satisfyGroup"_s, u"mail"_s);
    QJsonObject microsoft = gap(u"microsoft"_s, u"Or the Outlook inbox, if the orders land there."_s, {u"lead_gen"_s});
    microsoft.insert(u"satisfyGroup"_s, u"mail"_s);
    QJsonObject erp = gap(u"assisted:erp"_s, u"Stock levels for the spring plates."_s, {u"inventory_watch"_s});
    erp.insert(u"mode"_s, u"assisted"_s);
    erp.insert(u"category"_s, u"erp"_s);
    erp.insert(u"displayName"_s, u"Your stock system"_s);
    erp.insert(u"requested"_s, state.requested.contains(u"erp"_s));
    return {workspace, microsoft, erp};
}

QJsonObject planRow(const QString &provider, const QString &name, const QString &why, const QStringList &goals)
{
    return {{u"provider"_s, provider},
            {u"displayName"_s, name},
            {u"why"_s, why},
            {u"forGoalIds"_s, QJsonArray::fromStringList(goals)}};
}

// The connection plan, also built for each read: the till's "requested" turns true once "pos" has
// been asked for through the assisted-connect route. The goal ids have to match those that GET
// "/goals" answers, or the rows would point at goals the client can't name.
QJsonObject plan(const WalkState &state)
{
    const QString plates = u"goal-spring-plates"_s;
    const QString wholesale = u"goal-wholesale-cafes"_s;
    QJsonObject linkedin = planRow(u"linkedin"_s, u"LinkedIn"_s, u"Where the cafe owners read you."_s, {wholesale});
    QJsonObject business = planRow(u"google_business_profile"_s, u"Google Business Profile"_s,
                                   u"Reviews and questions from people nearby."_s, {plates});
    // The row goes by one provider name but is connected through another provider and product, so
    // a client has to use this object, when there is one, instead of the row's own "provider".
    business.insert(u"connectVia"_s, QJsonObject{{u"provider"_s, u"google"_s}, {u"product"_s, u"google_business"_s}});
    QJsonObject books =
        planRow(u"zoho_books"_s, u"Zoho Books"_s, u"So I can see which invoices are paid."_s, {wholesale});
    books.insert(u"connectVia"_s, QJsonObject{{u"provider"_s, u"zoho"_s}, {u"product"_s, u"zoho_books"_s}});
    // The empty reason still goes out, as "why": "", so this row shows how the client copes
    // without a text.
    QJsonObject razorpay = planRow(u"razorpay"_s, u"Razorpay"_s, QString(), {plates, wholesale});
    QJsonObject pos = planRow(u"assisted:pos"_s, u"Shop till"_s, u"Counter sales of the plates."_s, {plates});
    pos.insert(u"assisted"_s, true);
    pos.insert(u"requested"_s, state.requested.contains(u"pos"_s));
    QJsonObject apps =
        planRow(u"app_store_connect"_s, u"App Store Connect"_s, u"Reviews of the ordering app."_s, {plates});
    apps.insert(u"setupRoute"_s, u"/settings/connectors/app-store-connect"_s);
    apps.insert(u"maturity"_s, u"beta"_s);
    QJsonObject instagram = planRow(u"instagram"_s, u"Instagram"_s, u"Photos of the plates do well here."_s, {plates});
    // A connect-via the client does not read as one: the row connects by its provider.
    instagram.insert(u"connectVia"_s, u"oauth"_s);
    return {{u"buckets"_s, QJsonObject{{u"connected"_s, QJsonArray{linkedin}},
                                       {u"needed"_s, QJsonArray{business, books, pos, razorpay}},
                                       {u"optional"_s, QJsonArray{instagram, apps}}}},
            {u"noConnectionNeeded"_s,
             QJsonArray{QJsonObject{{u"goalId"_s, plates}, {u"note"_s, u"The launch calendar is already set up."_s}}}},
            {u"derivedAt"_s, u"2026-12-28T09:00:00Z"_s},
            {u"degraded"_s, false}};
}

} // namespace

void moveWalkPast(OnboardingWalk &walk, const QString &module)
{
    // The test for an empty name matters at the end of the walk: the current module is empty there
    // too, so an empty `module` would match and push the step past the end. A commit for a module
    // that isn't current moves nothing, so a late or repeated one can't skip a different module.
    if (!module.isEmpty() && currentModule(walk) == module)
        ++walk.step;
}

void installOnboardingConnectRoutes(FakeBackend &backend, OnboardingConnectSwitches switches,
                                    const OnboardingWalks &accountWalks)
{
    // Requests of an account without a walk of its own share this one.
    const auto shared = std::make_shared<WalkState>();
    // Picks the walk for a request. The text after "Bearer " is the key; a request with no such
    // header, or with a token that has no walk, gets the shared one, so this never returns null.
    const auto walkOf = [shared, accountWalks](const FakeRequest &r) {
        const QString authorization = r.header(u"Authorization"_s);
        const QString bearer = u"Bearer "_s;
        if (authorization.startsWith(bearer)) {
            if (const auto walk = accountWalks.value(authorization.mid(bearer.size())))
                return walk;
        }
        return shared;
    };
    // Ahead of the commit route below, which it takes over for the research sections.
    installOnboardingResearchRoutes(backend, walkOf);
    installOnboardingPickerRoutes(backend, walkOf);
    installOnboardingInvitesRoutes(backend, walkOf);
    // The walk moves past `module` when it is the current step.
    const auto advancePast = [](WalkState &state, const QString &module) { moveWalkPast(state, module); };

    backend.on(u"GET"_s, u"/onboarding/state"_s, [walkOf, switches](const FakeRequest &r) {
        const auto state = walkOf(r);
        // A substep with nothing left to do is read past.
        while (!state->complete && state->step < walkSize(*state)) {
            // Reading the state can itself move the walk: each substep whose passed() answers true
            // is stepped over for good. The loop stops at a fixed step, at a substep without a
            // passed() and at one that isn't done yet.
            const OnboardingWalk::Substep *own = ownSubstep(*state);
            if (!own || !own->passed || !own->passed())
                break;
            ++state->step;
        }
        // Counted after the skipping above, so it fits the substep answered. With 3 steps done
        // before, a walk of 6 now at step 2 and 4 steps after it, "completed" is 5 and "total" is
        // 13.
        const QJsonObject progress{{u"completed"_s, state->doneBefore + state->step},
                                   {u"total"_s, state->doneBefore + walkSize(*state) + state->doneAfter}};
        // The end is an explicit null, not a missing key. A walk completed early also ends here,
        // with "completed" still counting just the steps really passed.
        if (state->complete || state->step >= walkSize(*state))
            return FakeResponse::json(QJsonObject{{u"currentSubstep"_s, QJsonValue()}, {u"progress"_s, progress}});
        if (const OnboardingWalk::Substep *own = ownSubstep(*state)) {
            // live() builds the substep at the time of the read; without it the stored JSON is
            // sent.
            const QJsonObject current = own->live ? own->live() : own->current;
            return FakeResponse::json(QJsonObject{{u"currentSubstep"_s, current}, {u"progress"_s, progress}});
        }
        const QString module = currentModule(*state);
        QJsonObject config;
        // With `noGaps` the step is still served, but with an empty list, so the client has
        // nothing to offer there.
        if (module == u"conditional-connect"_s)
            config.insert(u"gaps"_s, switches.noGaps ? QJsonArray() : gaps(*state));
        const QJsonObject current{{u"moduleId"_s, module},
                                  {u"substepId"_s, module == u"conditional-connect"_s ? u"pick"_s : module},
                                  {u"kind"_s, u"meta"_s},
                                  {u"config"_s, config}};
        return FakeResponse::json(QJsonObject{{u"currentSubstep"_s, current}, {u"progress"_s, progress}});
    });
    // What the connected accounts' reading has got to, one step a read: all queued, then
    // learning, then done from the third read on; LinkedIn never starts (stuck), which counts as
    // settled, so the strip still fades once the others are done.
    const auto ingestionReads = std::make_shared<int>(0);
    backend.on(u"GET"_s, u"/onboarding/ingestion-status"_s, [ingestionReads](const FakeRequest &) {
        // One counter serves all accounts of this backend and counts reads, not time. Instagram
        // answers no count on the first read, 80 on the second and 120 from the third on, because
        // qMin holds the factor at 3.
        const int read = ++*ingestionReads;
        const QString moving = read == 1 ? u"queued"_s : read == 2 ? u"learning"_s : u"done"_s;
        const auto connector = [](const QString &id, const QString &label, const QString &state, int count) {
            QJsonObject o{{u"connector"_s, id}, {u"label"_s, label}, {u"state"_s, state}};
            if (count > 0)
                o.insert(u"count"_s, count);
            return o;
        };
        const QJsonArray connectors{
            connector(u"instagram"_s, u"Instagram posts"_s, moving, read == 1 ? 0 : qMin(read, 3) * 40),
            connector(u"gmail"_s, u"Gmail inbox"_s, moving, read == 1 ? 0 : qMin(read, 3) * 70),
            connector(u"linkedin"_s, QString(), u"not_started"_s, 0)};
        return FakeResponse::json(QJsonObject{{u"connectors"_s, connectors}});
    });
    backend.on(u"GET"_s, u"/onboarding/persona-connections"_s, [](const FakeRequest &) {
        // A null requirement and an empty rationale are left out of the entry, so the client meets
        // connections with and without each key.
        const auto entry = [](const QString &provider, const QJsonValue &requirement, bool recommended,
                              const QString &rationale) {
            QJsonObject o{{u"provider"_s, provider}, {u"recommended"_s, recommended}};
            if (!requirement.isNull())
                o.insert(u"requirement"_s, requirement);
            if (!rationale.isEmpty())
                o.insert(u"rationale"_s, rationale);
            return o;
        };
        // Two of the connections carry this same group, so either one of them can meet it.
        const QJsonObject professional{{u"atLeastOneOf"_s, u"professional"_s}};
        const QJsonArray connections{
            entry(u"instagram"_s, u"required"_s, false, u"Where your customers see the plates first."_s),
            entry(u"linkedin"_s, professional, false, u"Your posts for the wholesale buyers."_s),
            entry(u"linkedinCommunity"_s, professional, false, QString()),
            entry(u"twitter"_s, QJsonValue(), true, u"Quick news from the bakery."_s),
            entry(u"youtube"_s, QJsonValue(), false, QString()),
            entry(u"reddit"_s, QJsonValue(), true, QString()),
        };
        return FakeResponse::json(QJsonObject{{u"connections"_s, connections}});
    });
    backend.on(u"POST"_s, u"/onboarding/scrape/trigger"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"started"_s, true}});
    });
    // Both LinkedIn routes use this one list, so that just the pages offered can be selected.
    const QJsonArray pages{
        QJsonObject{{u"slug"_s, u"harbour-bakery"_s}, {u"displayName"_s, u"Harbour Bakery"_s}, {u"isCompany"_s, true}},
        QJsonObject{{u"slug"_s, u"harbour-bakery-catering"_s},
                    {u"displayName"_s, u"Harbour Bakery Catering"_s},
                    {u"isCompany"_s, true}},
        QJsonObject{{u"slug"_s, u"maya-okafor"_s}, {u"displayName"_s, u"Maya Okafor"_s}, {u"isCompany"_s, false}},
    };
    backend.on(u"GET"_s, u"/onboarding/linkedin/companies"_s, [walkOf, pages](const FakeRequest &r) {
        const auto state = walkOf(r);
        // "target" is present just when a page has been picked, and "needsSelection" is its
        // opposite.
        QJsonObject body{{u"options"_s, pages}, {u"needsSelection"_s, state->linkedInPage.isEmpty()}};
        if (!state->linkedInPage.isEmpty())
            body.insert(u"target"_s, state->linkedInPage);
        return FakeResponse::json(body);
    });
    backend.on(u"POST"_s, u"/onboarding/linkedin/select-company"_s, [walkOf, pages](const FakeRequest &r) {
        const auto state = walkOf(r);
        // A missing or unreadable slug becomes empty, matches no page and ends in the 400 below,
        // with the earlier choice kept. A later valid choice replaces the earlier one.
        const QString slug = r.jsonObject().value(u"slug"_s).toString();
        for (const QJsonValue &page : pages) {
            if (page.toObject().value(u"slug"_s).toString() == slug) {
                state->linkedInPage = slug;
                return FakeResponse::json(QJsonObject{{u"slug"_s, slug}});
            }
        }
        return FakeResponse::json(400, QJsonObject{{u"message"_s, u"Unknown LinkedIn page"_s}});
    });
    backend.on(u"POST"_s, u"/onboarding/substep/:module/:substep/commit"_s,
               [walkOf, switches, advancePast](const FakeRequest &r) {
                   const auto state = walkOf(r);
                   const QString module = r.param(u"module"_s);
                   // Each commit body is recorded, even when its module isn't the current one and
                   // the walk stays where it is.
                   state->commits.append(r.jsonObject());
                   // The walk's own substep answers with its own reply (the category inferences).
                   QJsonObject reply{{u"ok"_s, true}};
                   // This has to come before the walk advances, since afterwards ownSubstep()
                   // would give the next step. The special reply needs both module and substep to
                   // match, whereas the advance looks at the module alone.
                   if (const OnboardingWalk::Substep *current = ownSubstep(*state)) {
                       if (current->current.value(u"moduleId"_s).toString() == module &&
                           current->current.value(u"substepId"_s).toString() == r.param(u"substep"_s) &&
                           !current->commitReply.isEmpty())
                           reply = current->commitReply;
                   }
                   // Done before the failure below, so that a second try of the failed commit
                   // finds "connection-plan" current and moves nothing.
                   advancePast(*state, module);
                   // Behind the switch the empty commit fails, yet the walk has moved on: the walker
                   // must not come straight back to a step that leaves at once.
                   if (switches.noGaps && module == u"conditional-connect"_s)
                       return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Commit store unavailable"_s}});
                   return FakeResponse::json(reply);
               });
    backend.on(u"POST"_s, u"/onboarding/assisted-connect"_s, [walkOf](const FakeRequest &r) {
        const auto state = walkOf(r);
        const QJsonObject body = r.jsonObject();
        const QString category = body.value(u"category"_s).toString();
        if (category.isEmpty())
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"category is required"_s}});
        // The person's own words about their vendors, as one text.
        if (body.contains(u"vendorNames"_s) && !body.value(u"vendorNames"_s).isString())
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"vendorNames must be a string"_s}});
        // Kept as a set, so asking twice is harmless. "erp" shows up in the gaps and "pos" in the
        // plan; another category is accepted but appears in neither.
        state->requested.insert(category);
        return FakeResponse::json(QJsonObject{{u"requested"_s, true}});
    });
    backend.on(u"POST"_s, u"/onboarding/walker/back"_s, [walkOf](const FakeRequest &r) {
        const auto state = walkOf(r);
        // At the first step there is nothing to go back to, and the check keeps `step` from going
        // negative, which ownSubstep() relies on.
        if (state->step == 0)
            return FakeResponse::empty(204);
        // Just the position changes: recorded commits and requested categories stay. If the
        // substep gone back to has a passed() that answers true, the next state read steps over it
        // again.
        --state->step;
        return FakeResponse::json(QJsonObject{{u"moved"_s, true}});
    });
    backend.on(u"GET"_s, u"/onboarding/connection-plan"_s, [walkOf, switches](const FakeRequest &r) {
        const auto state = walkOf(r);
        // The switch alone decides this, whatever the walk has done so far.
        if (switches.planNoGoals)
            return FakeResponse::json(409, QJsonObject{{u"message"_s, u"Pick goals first"_s}});
        return FakeResponse::json(QJsonObject{{u"data"_s, plan(*state)}});
    });
    backend.on(u"POST"_s, u"/onboarding/connection-plan/ack"_s, [walkOf, advancePast](const FakeRequest &r) {
        const auto state = walkOf(r);
        state->commits.append(r.jsonObject());
        // Moves on just when the plan is the current step, so acknowledging twice is recorded
        // twice but advances once.
        advancePast(*state, u"connection-plan"_s);
        return FakeResponse::json(QJsonObject{
            {u"data"_s, QJsonObject{{u"ackedAt"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}}}});
    });
    backend.on(u"GET"_s, u"/goals"_s, [](const FakeRequest &) {
        const QJsonArray goals{
            QJsonObject{{u"id"_s, u"goal-spring-plates"_s},
                        {u"name"_s, u"Sell 600 spring plates in the launch week"_s}},
            QJsonObject{{u"id"_s, u"goal-wholesale-cafes"_s}, {u"name"_s, u"Win three wholesale cafe accounts"_s}},
        };
        return FakeResponse::json(QJsonObject{{u"data"_s, goals}});
    });
    // A changed category of a goal the walk inferred.
    backend.on(u"PATCH"_s, u"/goals/:id"_s, [](const FakeRequest &r) {
        QJsonObject goal = r.jsonObject();
        // The id from the path wins over one in the body. The changed goal is echoed back and not
        // stored, so GET "/goals" goes on answering the same two.
        goal.insert(u"id"_s, r.param(u"id"_s));
        return FakeResponse::json(QJsonObject{{u"data"_s, goal}});
    });
    // The introduction card: the introduction is done once it is marked.
    backend.on(u"PUT"_s, u"/onboarding/step/introduction"_s, [walkOf, advancePast](const FakeRequest &r) {
        const auto state = walkOf(r);
        // Limited to an opening substep of kind "meta", so that marking the introduction later, or
        // while another kind of substep is current, can't move the walk. The answer is a success
        // either way.
        if (state->step < state->opening.size() &&
            state->opening.at(state->step).current.value(u"kind"_s).toString() == u"meta"_s)
            advancePast(*state, currentModule(*state));
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
    });
    // The walker's own completion (the skip menu's PUT on this path is the account's).
    backend.on(u"POST"_s, u"/onboarding/complete"_s, [walkOf](const FakeRequest &r) {
        const auto state = walkOf(r);
        // From now on the state route answers that nothing is left, whatever the step. No handler
        // here sets this back.
        state->complete = true;
        QJsonObject reply{{u"modulesActivated"_s, QJsonArray{u"growth"_s, u"vigilance"_s, u"reporting"_s}},
                          {u"mandatesCount"_s, 2},
                          {u"subjectsCount"_s, 3},
                          {u"streamsCount"_s, 4},
                          {u"connectionsCount"_s, 2}};
        // The time is worked out from the walk and the local clock. When there is none, the key is
        // left out, so the client has to cope without it.
        if (const std::optional<QString> at = nextFirstBriefingAt(*state, QDateTime::currentDateTime()))
            reply.insert(u"firstBriefingAt"_s, *at);
        return FakeResponse::json(reply);
    });
}

} // namespace solmek::test
