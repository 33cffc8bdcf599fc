/*
 * Adds a goals step to the walks that have opening substeps and answers its commit. The fixtures
 * build two configs: generic starting points while personalising, and the finished proposals. Each
 * walk has one GoalStep, shared by the substep's live callback, which picks the config by the time
 * since the first read, and by the commit route, which counts commits. Nothing runs in the
 * background: the change from one config to the other shows up when the step is next read. A
 * commit moves the walk on whether or not the proposals were ready.
 */
#include "onboarding_goal_routes.h"

#include <QElapsedTimer>
#include <QJsonArray>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace goal_fixtures {

namespace {

// Builds one proposal. A null confidence or an empty metric, rationale or anchor leaves its key
// out altogether, so the fixtures cover proposals with absent fields rather than empty ones. The
// target and horizon kinds are the same for all goals.
QJsonObject goal(const QString &title, const QString &intent, const QJsonValue &confidence, const QString &metric,
                 const QString &rationale, const QString &anchor = {})
{
    QJsonObject o{{u"title"_s, title},
                  {u"nl_intent"_s, intent},
                  {u"target_kind"_s, u"numeric"_s},
                  {u"horizon_kind"_s, u"ongoing"_s}};
    if (!confidence.isNull())
        o.insert(u"confidence"_s, confidence);
    if (!metric.isEmpty())
        o.insert(u"metric"_s, metric);
    if (!rationale.isEmpty())
        o.insert(u"rationale"_s, rationale);
    if (!anchor.isEmpty())
        o.insert(u"anchor_subject_id"_s, anchor);
    return o;
}

} // namespace

// No goal here has a rationale or an anchor, so all of them go under "ungrouped" and there is no
// "goalGroups" key. The start time is written in UTC with milliseconds, so a client can work out
// how long the generation has been running whatever its time zone.
QJsonObject personalizingConfig(const QDateTime &startedAt)
{
    const QJsonArray starting{
        goal(u"Grow repeat customers"_s, u"More people come back within a month."_s, 0.8, u"Repeat rate"_s, QString()),
        goal(u"Answer messages faster"_s, u"Reply to every message the same day."_s, 0.7, QString(), QString()),
        goal(u"Post on a steady rhythm"_s, u"Show up on social media every week."_s, 0.5, u"Posts a week"_s, QString()),
    };
    return {{u"title"_s, u"What should we aim for?"_s},
            {u"answerType"_s, u"goal-proposal"_s},
            {u"personalizing"_s, true},
            {u"generationStartedAt"_s, startedAt.toUTC().toString(Qt::ISODateWithMs)},
            {u"allowCustom"_s, true},
            {u"ungrouped"_s, starting}};
}

// Each grouped goal repeats its group's subject id as its anchor, so the two must be changed
// together. The optional fields vary on purpose across the entries: one goal has no metric, two
// have no rationale and one has no confidence. "generationStartedAt" is gone once `personalizing`
// is false.
QJsonObject readyConfig()
{
    const QJsonArray groups{
        QJsonObject{
            {u"subjectId"_s, u"subject-harbour-bakery"_s},
            {u"subjectLabel"_s, u"Harbour Bakery"_s},
            {u"proposals"_s,
             QJsonArray{goal(u"Sell 600 spring plates in the launch week"_s, u"Sell out the spring plate launch."_s,
                             0.91, u"Plates sold"_s,
                             u"You sold about 400 in last year's first week and doubled the stall's hours."_s,
                             u"subject-harbour-bakery"_s),
                        goal(u"Keep weekend queues under ten minutes"_s, u"Nobody waits long on Saturdays."_s, 0.74,
                             u"Minutes waited"_s, u"Three reviews this month mention the Saturday queue."_s,
                             u"subject-harbour-bakery"_s),
                        goal(u"Open on Sunday mornings"_s, u"Try Sunday opening for a season."_s, 0.69, QString(),
                             u"Two cafes nearby close on Sundays."_s, u"subject-harbour-bakery"_s)}}},
        QJsonObject{{u"subjectId"_s, u"subject-wholesale"_s},
                    {u"subjectLabel"_s, u"Wholesale cafes"_s},
                    {u"proposals"_s,
                     QJsonArray{goal(u"Win three wholesale cafe accounts"_s, u"Supply pastries to nearby cafes."_s,
                                     0.78, u"Accounts won"_s, u"Four cafes within a mile buy their pastries in."_s,
                                     u"subject-wholesale"_s),
                                goal(u"Get paid within 30 days"_s, u"Wholesale invoices are paid on time."_s, 0.55,
                                     u"Days to pay"_s, QString(), u"subject-wholesale"_s)}}},
    };
    const QJsonArray ungrouped{
        goal(u"Reply to every order message within the hour"_s, u"No order waits for an answer."_s, 0.86,
             u"Reply time"_s, u"Most orders start in WhatsApp, and the late replies go elsewhere."_s),
        goal(u"Post a bake of the day, five days a week"_s, u"Show the counter every morning."_s, QJsonValue(),
             u"Posts a week"_s, QString()),
    };
    return {{u"title"_s, u"What should we aim for?"_s},
            {u"answerType"_s, u"goal-proposal"_s},
            {u"personalizing"_s, false},
            {u"allowCustom"_s, true},
            {u"goalGroups"_s, groups},
            {u"ungrouped"_s, ungrouped}};
}

// Returns the first `count` entries; a count above two gives both, and zero or less gives an empty
// list. The titles repeat two goals of readyConfig() word for word, so renaming a goal there means
// renaming it here.
QJsonArray warnings(int count)
{
    const QJsonArray all{
        QJsonObject{{u"title"_s, u"Open on Sunday mornings"_s}, {u"reason"_s, u"No opening hours are set yet."_s}},
        QJsonObject{{u"title"_s, u"Get paid within 30 days"_s}, {u"reason"_s, u"No invoicing tool is connected."_s}},
    };
    QJsonArray out;
    for (int i = 0; i < count && i < all.size(); ++i)
        out.append(all.at(i));
    return out;
}

} // namespace goal_fixtures

namespace {

// One walk's goals step: when it was first read and how often it was committed.
struct GoalStep {
    // Null until the step is first read, which is how the live callback knows to start the clock.
    std::unique_ptr<QElapsedTimer> firstRead;
    // Wall-clock time of the first read, used for the reported start; the elapsed timer decides
    // readiness, so a change of the system clock doesn't shift it.
    QDateTime firstReadAt;
    int commits = 0;
};

} // namespace

void installOnboardingGoalRoutes(FakeBackend &backend, const OnboardingWalks &walks, OnboardingGoalSwitches switches)
{
    // With `begunLate` the reported start lies 50 s before the first read and the proposals come
    // 45 s after it, so a client counting from the reported start sees 95 s of personalising.
    // Without it the count starts at the first read and ends at 20 s.
    const qint64 lateMs = switches.begunLate ? 50'000 : 0;
    const qint64 readyAfterMs = switches.begunLate ? 45'000 : 20'000;
    // Keyed by the walk's address. The commit route captures `walks` as well as this map, and its
    // shared pointers keep the walks alive, so the keys stay valid as long as the route does.
    QHash<const OnboardingWalk *, std::shared_ptr<GoalStep>> steps;
    for (const auto &walk : walks) {
        // A walk skipped here gets no GoalStep, and the commit route uses that to tell it apart.
        if (!walk || walk->opening.isEmpty())
            continue;
        auto step = std::make_shared<GoalStep>();
        steps.insert(walk.get(), step);
        OnboardingWalk::Substep substep;
        // The commit path registered below contains these two ids, and the route compares the
        // module id before moving on, so a change here has to be made there too.
        substep.current = QJsonObject{{u"moduleId"_s, u"goal-proposal"_s},
                                      {u"substepId"_s, u"pick"_s},
                                      {u"kind"_s, u"meta"_s},
                                      {u"answerType"_s, u"goal-proposal"_s},
                                      {u"title"_s, u"What we aim for"_s}};
        // Run at read time. It works on its own copy of the base object and adds a fresh "config"
        // to another copy, so nothing from an earlier read is left over. A read at exactly
        // `readyAfterMs` already gets the proposals.
        substep.live = [step, base = substep.current, lateMs, readyAfterMs] {
            if (!step->firstRead) {
                step->firstRead = std::make_unique<QElapsedTimer>();
                step->firstRead->start();
                step->firstReadAt = QDateTime::currentDateTimeUtc();
            }
            QJsonObject current = base;
            current.insert(u"config"_s, step->firstRead->elapsed() < readyAfterMs
                                            ? goal_fixtures::personalizingConfig(step->firstReadAt.addMSecs(-lateMs))
                                            : goal_fixtures::readyConfig());
            return current;
        };
        walk->opening.append(substep);
    }
    backend.on(
        u"POST"_s, u"/onboarding/substep/goal-proposal/pick/commit"_s, [walks, steps, switches](const FakeRequest &r) {
            // Dropping seven characters removes the "Bearer " prefix, leaving the token that keys
            // `walks`.
            const std::shared_ptr<OnboardingWalk> walk = walks.value(r.header(u"Authorization"_s).mid(7));
            const std::shared_ptr<GoalStep> step = walk ? steps.value(walk.get()) : nullptr;
            // Without a goals step for this token the answer is a plain ok: no warnings, nothing
            // recorded and no walk moved.
            if (!walk || !step)
                return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
            walk->commits.append(r.jsonObject());
            // The bounds check covers a walk whose opening is finished. The module check keeps a
            // repeated commit from skipping the step after this one, though the repeat is still
            // recorded and counted.
            if (walk->step < walk->opening.size() &&
                walk->opening.at(walk->step).current.value(u"moduleId"_s).toString() == u"goal-proposal"_s)
                ++walk->step;
            // The count is read before it goes up: commits 1, 2 and 3 answer with 0, 1 and 2
            // warnings, and commit 4 starts again at 0.
            const QJsonObject reply{{u"ok"_s, true}, {u"warnings"_s, goal_fixtures::warnings(step->commits++ % 3)}};
            FakeResponse response = FakeResponse::json(reply);
            // The goals are set up while the answer is still on its way.
            if (switches.stall)
                response.withDelay(95'000);
            return response;
        });
}

} // namespace solmek::test
