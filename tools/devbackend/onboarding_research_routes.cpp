/*
 * Serves the research part of onboarding: an identity hint, the section list, candidates for a
 * section, the commits and a short interview. Requests are matched to a walk through `walkOf`, and
 * the progress flags live in that walk's `research` member. Generating marks the walk as
 * researched; committing collects section ids until the listed ones are all in, and then the step
 * moves on. Interview requests go to the overrides first and reach the built-in script only if
 * none takes them. The overrides and the thin-research switch are process-wide statics, so they
 * are not tied to one backend or walk.
 */
#include "onboarding_research_routes.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// One id ties the staged failures together: it names a listed section, and that section's first
// generate and first commit in a walk are refused.
const QString kFailsOnce = u"work"_s;

QJsonObject section(const QString &id, const QString &title, const QString &description)
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"description"_s, description}, {u"isOptional"_s, false}};
}

// The config route and the commit handler both read this list, so a section added here is also one
// more that must be saved before the step ends.
QJsonArray sections()
{
    return {section(u"background"_s, u"Your background"_s, u"Where you came from and what you do now."_s),
            section(kFailsOnce, u"Your work"_s, u"What you make, and who buys it."_s),
            section(u"online"_s, u"Where you show up online"_s, u"The places people find you."_s)};
}

QJsonObject candidate(const QString &id, const QString &label, double confidence)
{
    return {{u"id"_s, id}, {u"label"_s, label}, {u"confidence"_s, confidence}};
}

// The source is left out only when it is empty. A source made of blanks is kept, as one of the
// `about-you` hooks shows.
QJsonObject hook(const QString &text, double confidence, const QString &source = {})
{
    QJsonObject h{{u"text"_s, text}, {u"confidence"_s, confidence}};
    if (!source.isEmpty())
        h.insert(u"source"_s, source);
    return h;
}

// Used in two sections with different confidence, 0.8 under background and 0.9 under work, so a
// page that loads both receives the same sentence twice.
const QString kRepeated = u"Three cafes in Leith list your pastries on their menus."_s;

bool &thinResearch()
{
    static bool thin = false;
    return thin;
}

QJsonObject fromDefaults()
{
    return {{u"candidates"_s, QJsonArray{candidate(u"on-1"_s, u"Instagram for new bakes"_s, 0.6),
                                         candidate(u"on-2"_s, u"A website with opening hours"_s, 0.6)}},
            {u"source"_s, u"catalog-defaults"_s}};
}

// The thin switch is tested before the ids and so replaces the content of every section, with the
// same two candidate ids each time. The staged busy answer for the work section comes from the
// route and still happens in thin mode.
QJsonObject generated(const QString &id)
{
    // A thin public record: every section that answers comes from the catalogue's defaults.
    if (thinResearch())
        return fromDefaults();
    // The shapes are uneven: one hook has a confidence of 85 where the others use fractions, and
    // one entry is a plain string. Two of the three places have no confidence, and one of those
    // has a `canonical_id`.
    if (id == u"background"_s) {
        return {
            {u"candidates"_s, QJsonArray{candidate(u"bg-1"_s, u"Runs Harbour Bakery in Leith since 2019"_s, 0.92),
                                         candidate(u"bg-2"_s, u"Trained as a pastry chef in Glasgow"_s, 0.71),
                                         candidate(u"bg-3"_s, u"Sells at Stockbridge Market on Sundays"_s, 0.58)}},
            {u"summary"_s, u"Maya Okafor runs Harbour Bakery in Leith and bakes for cafes across Edinburgh."_s},
            {u"source"_s, u"web"_s},
            {u"pamperingHooks"_s,
             QJsonArray{hook(u"Your sourdough made the Leith food guide's shortlist."_s, 85, u"Leith food guide"_s),
                        hook(u"You may be the only bakery in Leith open at 6 am."_s, 0.59), u"not a hook"_s,
                        hook(kRepeated, 0.8, u"cafe menus"_s)}},
            {u"operatesCandidates"_s,
             QJsonObject{{u"candidates"_s,
                          QJsonArray{QJsonObject{{u"name"_s, u"Harbour Bakery, Leith"_s}, {u"confidence"_s, 0.9}},
                                     QJsonObject{{u"name"_s, u"Harbour Bakery stall, Stockbridge Market"_s}},
                                     QJsonObject{{u"name"_s, u"Harbour Bakery, Bruntsfield"_s},
                                                 {u"canonical_id"_s, u"place-edinburgh-bruntsfield"_s}}}},
                         {u"category_hint"_s, u"ORGANIZATION"_s},
                         {u"discovery_mode"_s, u"DISCOVERED"_s}}},
        };
    }
    if (id == kFailsOnce) {
        return {{u"candidates"_s, QJsonArray{candidate(u"wk-1"_s, u"Sourdough, rye and seasonal pastries"_s, 0.88),
                                             candidate(u"wk-2"_s, u"Wholesale to about a dozen cafes"_s, 0.74)}},
                {u"source"_s, u"web"_s},
                {u"pamperingHooks"_s,
                 QJsonArray{hook(kRepeated, 0.9, u"cafe menus"_s),
                            hook(u"Your rye loaf has 4.9 stars across 212 reviews."_s, 0.83, u"Google reviews"_s)}}};
    }
    // This id is not in sections(), so a commit of it is recorded but does not count towards
    // finishing the step.
    if (id == u"about-you"_s) {
        // The walker's inline card: hooks of every confidence, and a summary that found little.
        return {{u"candidates"_s, QJsonArray{candidate(u"ay-1"_s, u"Owner of Harbour Bakery"_s, 0.9),
                                             candidate(u"ay-2"_s, u"Based in Leith, Edinburgh"_s, 0.6),
                                             candidate(u"ay-3"_s, u"Bakes for weddings"_s, 0.59)}},
                {u"summary"_s, u"NO SIGNAL on your personal background: we found the bakery, not much about you."_s},
                {u"source"_s, u"web"_s},
                {u"pamperingHooks"_s,
                 QJsonArray{hook(u"Your sourdough is the most reviewed loaf in Leith."_s, 0.9, u"Google reviews"_s),
                            hook(u"You may be the only bakery in Leith open at 6 am."_s, 0.5),
                            hook(u"Two food blogs list you as a hidden gem."_s, 0.6, u"Edinburgh Eats"_s),
                            hook(u"Your rye loaf has 4.9 stars across 212 reviews."_s, 0.8, u"   "_s),
                            hook(u"Your Instagram grew by a third this year."_s, 0.7, u"Instagram"_s),
                            hook(u"The Leith food guide shortlisted your croissants."_s, 85, u"Leith food guide"_s)}}};
    }
    // Reached by `online` and by any id not handled above, so an unknown section gets candidates
    // and not an error.
    return fromDefaults();
}

// The interview: a text question, a choice, then done.
QJsonObject interviewAt(int answered)
{
    // A count of 2 or more falls through to the done answer, so further posts do not restart the
    // script.
    if (answered == 0)
        return {{u"done"_s, false},
                {u"question"_s, u"What do you bake that nobody else nearby does?"_s},
                {u"answerType"_s, u"text"_s},
                {u"rationale"_s, u"I lead with it when I write about you."_s}};
    if (answered == 1)
        return {{u"done"_s, false},
                {u"question"_s, u"Who do you want more of?"_s},
                {u"answerType"_s, u"single-select"_s},
                {u"options"_s, QJsonArray{u"Cafes"_s, u"Offices"_s, u"Weddings"_s}}};
    return {{u"done"_s, true},
            {u"summary"_s, u"Thanks. I'll lean on what makes your bakes yours, and go after more of the trade "
                           u"you picked."_s},
            {u"extractedData"_s, QJsonObject{}}};
}

InterviewOverride &interviewOverride()
{
    static InterviewOverride answer;
    return answer;
}

QList<InterviewOverride> &addedInterviewOverrides()
{
    static QList<InterviewOverride> answers;
    return answers;
}

// The single slot is asked first, then the added overrides in the order they were added; the first
// to return a response wins, and nullopt passes the request on. The slot may be unset, hence the
// test before the call.
std::optional<FakeResponse> overriddenInterview(const FakeRequest &r)
{
    const InterviewOverride &answer = interviewOverride();
    if (std::optional<FakeResponse> taken = answer ? answer(r) : std::nullopt)
        return taken;
    for (const InterviewOverride &added : addedInterviewOverrides()) {
        if (std::optional<FakeResponse> taken = added(r))
            return taken;
    }
    return std::nullopt;
}

// The size check has to come first, because a walk that has finished its opening has no step to
// look up.
bool researchIsCurrent(const OnboardingWalk &walk)
{
    return walk.step < walk.opening.size() &&
           walk.opening.at(walk.step).current.value(u"kind"_s).toString() == u"research"_s;
}

} // namespace

void setThinResearch(bool thin) { thinResearch() = thin; }
void setInterviewOverride(InterviewOverride answer) { interviewOverride() = std::move(answer); }
void addInterviewOverride(InterviewOverride answer) { addedInterviewOverrides().append(std::move(answer)); }

// The handlers use what `walkOf` returns without a test, so it has to give a walk for every
// request they serve.
void installOnboardingResearchRoutes(FakeBackend &backend, const WalkOf &walkOf)
{
    backend.on(u"GET"_s, u"/onboarding/identity-hint"_s, [walkOf](const FakeRequest &r) {
        // Asked once: after the first research there is no hint to confirm.
        if (walkOf(r)->research.researched)
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No identity hint"_s}});
        const QJsonObject data{
            {u"name"_s, u"Maya Okafor"_s},
            {u"handles"_s, QJsonArray{QJsonObject{{u"platform"_s, u"Instagram"_s}, {u"handle"_s, u"harbourbakery"_s}},
                                      QJsonObject{{u"platform"_s, u"X"_s}, {u"handle"_s, u"@mayabakes"_s}}}},
            {u"website"_s, u"https://harbourbakery.example/"_s},
            {u"roleLabel"_s, u"Owner, Harbour Bakery"_s}};
        return FakeResponse::json(QJsonObject{{u"data"_s, data}});
    });
    backend.on(u"PATCH"_s, u"/onboarding/research-context/identity"_s, [walkOf](const FakeRequest &r) {
        // The context store is slow to wake: the first save of a walk fails, the page goes on.
        const auto walk = walkOf(r);
        // The flag belongs to the walk, so each walk meets the failure for itself. The retry is
        // answered with ok, and the body is not kept here.
        if (!walk->research.patchFailed) {
            walk->research.patchFailed = true;
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Context store unavailable"_s}});
        }
        return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
    });
    backend.on(u"GET"_s, u"/onboarding/config/substeps/research"_s, [](const FakeRequest &r) {
        return FakeResponse::json(
            QJsonObject{{u"substeps"_s, sections()}, {u"professionType"_s, r.queryValue(u"professionType"_s)}});
    });
    backend.on(u"POST"_s, u"/onboarding/substep/research/:substep/generate"_s, [walkOf](const FakeRequest &r) {
        const auto walk = walkOf(r);
        const QString id = r.param(u"substep"_s);
        // Set before the busy check, so even a first request that gets the 503 ends the identity
        // hint.
        walk->research.researched = true;
        if (id == kFailsOnce && !walk->research.failedOnce.contains(id)) {
            walk->research.failedOnce.insert(id);
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Research worker busy"_s}});
        }
        // The defaults come last, after the researched sections.
        return FakeResponse::json(generated(id)).withDelay(id == u"online"_s ? 300 : 0);
    });
    backend.on(u"POST"_s, u"/onboarding/substep/research/:substep/commit"_s, [walkOf](const FakeRequest &r) {
        const auto walk = walkOf(r);
        // The second section's first save fails once a walk: the page says so and keeps it.
        if (r.param(u"substep"_s) == kFailsOnce && !walk->research.commitFailed) {
            walk->research.commitFailed = true;
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Could not store this section"_s}});
        }
        walk->commits.append(r.jsonObject());
        walk->research.committed.insert(r.param(u"substep"_s));
        // Sections may be saved in any order, and a repeated save counts once because only
        // presence is tested. Saving background, work (500), work again and online completes the
        // three and raises the step index by one.
        bool all = true;
        for (const QJsonValue &s : sections())
            all = all && walk->research.committed.contains(s.toObject().value(u"id"_s).toString());
        // Without the second test, a late commit could push the walk past a step of another kind.
        // The ids are cleared so that a later research step starts from nothing.
        if (all && researchIsCurrent(*walk)) {
            ++walk->step;
            walk->research.committed.clear();
        }
        return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
    });
    backend.on(u"GET"_s, u"/onboarding/qa/next"_s, [walkOf](const FakeRequest &r) {
        // Asked before the walk is looked up, so a request that an override takes leaves the
        // walk's own answer count unchanged.
        if (std::optional<FakeResponse> other = overriddenInterview(r))
            return *other;
        return FakeResponse::json(interviewAt(walkOf(r)->research.answered));
    });
    backend.on(u"POST"_s, u"/onboarding/qa/answer"_s, [walkOf](const FakeRequest &r) {
        if (std::optional<FakeResponse> other = overriddenInterview(r))
            return *other;
        const auto walk = walkOf(r);
        // Only the key has to be present: an empty or null answer also counts and moves the script
        // on.
        if (!r.jsonObject().contains(u"answer"_s))
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"answer is required"_s}});
        ++walk->research.answered;
        return FakeResponse::json(QJsonObject{{u"qaHistoryLength"_s, walk->research.answered}});
    });
    backend.on(u"POST"_s, u"/user/operates-subjects"_s, [](const FakeRequest &r) {
        // The id is derived from the two fields, so posting the same subject again in a run
        // returns the same id; without `canonicalId` the name alone decides. The remainder keeps
        // it between op-0 and op-9999, and an `id` in the request is replaced.
        QJsonObject subject = r.jsonObject();
        const QString key = subject.value(u"canonicalId"_s).toString() + subject.value(u"name"_s).toString();
        subject.insert(u"id"_s, u"op-"_s + QString::number(qHash(key) % 10000));
        return FakeResponse::json(201, QJsonObject{{u"success"_s, true}, {u"data"_s, subject}});
    });
}

} // namespace solmek::test
