/*
 * Simulates a four-step onboarding that a client drives by kick-off, skip and retry and follows by
 * polling. All handlers share one StepFlow; no timers run, and it is the polling itself that moves
 * work on, since GET "/onboarding" calls advance() before status() renders the result. Finishing
 * the introduction starts the research, and finishing or skipping the goals starts the discovery.
 * The discovery can also be completed through the interview override, and the reset listener puts
 * the whole flow back to its beginning.
 */
#include "step_flow_onboarding_routes.h"

#include "demo_account_routes.h"
#include "onboarding_research_routes.h"

#include "models/ordered_json.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>

namespace solmek::test {

using namespace Qt::StringLiterals;

namespace {

// A default-constructed StepFlow is an onboarding nobody has begun; the reset relies on this, so
// new members need a default that fits that state.
struct StepFlow {
    QHash<QString, QString> states; // step id to its state; absent: pending
    QHash<QString, QString> messages;
    QHash<QString, QDateTime> started;
    QHash<QString, QDateTime> finished;
    int researchPolls = 0; // status reads while the research runs
    bool researchFailedOnce = false;
    int discoveryPolls = 0; // status reads while the discovery runs
    int answered = 0;       // discovery interview answers
    // Invalid until the first start(), then left alone, so a retry does not shorten the total
    // time.
    QDateTime startedAt;

    // Leaves any earlier finish time in place; whoever restarts a finished step has to remove it,
    // as the retry handler does.
    void start(const QString &step, const QString &message)
    {
        states.insert(step, u"IN_PROGRESS"_s);
        messages.insert(step, message);
        started.insert(step, QDateTime::currentDateTimeUtc());
        if (!startedAt.isValid())
            startedAt = QDateTime::currentDateTimeUtc();
    }
    void finish(const QString &step, const QString &state, const QString &message)
    {
        states.insert(step, state);
        messages.insert(step, message);
        // A step can end without having been started, as the introduction does when it is kicked
        // off. It then gets the present as its start, so its duration is about zero rather than
        // missing.
        if (!started.contains(step))
            started.insert(step, QDateTime::currentDateTimeUtc());
        finished.insert(step, QDateTime::currentDateTimeUtc());
    }
    QString state(const QString &step) const { return states.value(step, u"PENDING"_s); }
    // A skipped step counts as done. FAILED does not, so a failed step stays the current one until
    // it is retried or skipped.
    bool done(const QString &step) const
    {
        const QString s = state(step);
        return s == u"COMPLETED"_s || s == u"SKIPPED"_s;
    }
    bool allDone() const
    {
        return done(u"introduction"_s) && done(u"research"_s) && done(u"goals"_s) && done(u"discovery"_s);
    }
};

// Sets the order in which steps are reported and in which the current step is sought, and is also
// the list of ids the handlers accept.
const QStringList kSteps{u"introduction"_s, u"research"_s, u"goals"_s, u"discovery"_s};

QJsonObject substep(const QString &id, const QString &parent, int order, const QString &title)
{
    return {{u"id"_s, id}, {u"parentStepId"_s, parent}, {u"order"_s, order}, {u"title"_s, title}};
}

// Describes the steps to the client only. The handlers do not read "dependsOn" or "canSkip" from
// here; what follows what is written into them, so a change of the order has to be made in both
// places.
QJsonObject config()
{
    const QJsonArray steps{
        QJsonObject{{u"id"_s, u"introduction"_s},
                    {u"order"_s, 1},
                    {u"title"_s, u"Introduce yourself"_s},
                    {u"description"_s, u"A few lines about you and where you post. I start from them."_s},
                    {u"icon"_s, u"person"_s},
                    {u"type"_s, u"MANUAL"_s},
                    {u"dependsOn"_s, QJsonArray{}},
                    {u"requiresUserInput"_s, true},
                    {u"canSkip"_s, false},
                    {u"hasSubsteps"_s, false}},
        QJsonObject{{u"id"_s, u"research"_s},
                    {u"order"_s, 2},
                    {u"title"_s, u"Research"_s},
                    {u"description"_s, u"I read what is public about you and your business."_s},
                    {u"icon"_s, u"search"_s},
                    {u"type"_s, u"AUTOMATED"_s},
                    {u"dependsOn"_s, QJsonArray{u"introduction"_s}},
                    {u"requiresUserInput"_s, false},
                    {u"canSkip"_s, false},
                    {u"hasSubsteps"_s, true},
                    {u"substeps"_s, QJsonArray{substep(u"personal_background"_s, u"research"_s, 1, u"Who you are"_s),
                                               substep(u"business_info"_s, u"research"_s, 2, u"Your business"_s),
                                               substep(u"social_presence"_s, u"research"_s, 3, u"Where you post"_s)}}},
        QJsonObject{{u"id"_s, u"goals"_s},
                    {u"order"_s, 3},
                    {u"title"_s, u"Your goals"_s},
                    {u"description"_s, u"What should the next three months bring?"_s},
                    {u"icon"_s, u"check"_s},
                    {u"type"_s, u"MANUAL"_s},
                    {u"dependsOn"_s, QJsonArray{u"research"_s}},
                    {u"requiresUserInput"_s, true},
                    {u"canSkip"_s, true},
                    {u"hasSubsteps"_s, false}},
        QJsonObject{{u"id"_s, u"discovery"_s},
                    {u"order"_s, 4},
                    {u"title"_s, u"A few questions"_s},
                    {u"description"_s, u"Four short questions fill in what the research missed."_s},
                    {u"icon"_s, u"chat"_s},
                    {u"type"_s, u"AUTOMATED"_s},
                    {u"dependsOn"_s, QJsonArray{u"goals"_s}},
                    {u"requiresUserInput"_s, false},
                    {u"canSkip"_s, true},
                    {u"hasSubsteps"_s, true},
                    {u"substeps"_s, QJsonArray{substep(u"platforms"_s, u"discovery"_s, 1, u"Where you post"_s)}}},
    };
    return {{u"version"_s, u"1.0.0"_s}, {u"steps"_s, steps}};
}

// A default QJsonValue is null, so a step that has not started or ended still has its key in the
// reply, with the value null.
QJsonValue timeOf(const QHash<QString, QDateTime> &times, const QString &step)
{
    return times.contains(step) ? QJsonValue(times.value(step).toString(Qt::ISODateWithMs)) : QJsonValue();
}

// The research reports its substeps the older way: a flat key and a map under its id. A failed
// run stopped at its last substep.
OrderedJson researchSubsteps(const StepFlow &flow)
{
    // A skipped research also counts as done here, so its substeps show as completed whatever the
    // number of polls.
    const bool done = flow.done(u"research"_s);
    const bool failed = flow.state(u"research"_s) == u"FAILED"_s;
    const int polls = flow.researchPolls;
    // `after` is the number of polls a substep waits for before it runs. At one poll, state(0) is
    // COMPLETED, state(1) IN_PROGRESS and state(2) PENDING; at two polls the third is running.
    const auto state = [&](int after) {
        if (done || polls > after)
            return u"COMPLETED"_s;
        return polls == after ? u"IN_PROGRESS"_s : u"PENDING"_s;
    };
    // A failed run has stopped at three polls, so the first two substeps come out as completed and
    // only this one has to be overridden.
    QJsonObject last{{u"status"_s, failed ? u"FAILED"_s : state(2)}};
    if (failed)
        last.insert(u"error"_s, u"Your Instagram profile did not answer."_s);
    OrderedJson map = OrderedJson::object();
    map.insert(u"personal_background"_s, QJsonObject{{u"status"_s, state(0)}, {u"title"_s, u"Who you are"_s}})
        .insert(u"business_info"_s, QJsonObject{{u"status"_s, state(1)}, {u"title"_s, u"Your business"_s}})
        .insert(u"social_presence"_s, last);
    return map;
}

// The discovery's one substep, nested under its id the older way too (untitled: the client
// names it from its id).
OrderedJson discoverySubsteps(const StepFlow &flow)
{
    const QString state = flow.done(u"discovery"_s) ? u"COMPLETED"_s : u"IN_PROGRESS"_s;
    OrderedJson map = OrderedJson::object();
    map.insert(u"platform_questions"_s, QJsonObject{{u"status"_s, state}});
    return map;
}

// Written in the steps' order: the client keeps the order of the reply's text.
FakeResponse status(const StepFlow &flow)
{
    // Renders the flow without changing it, which lets skip and retry answer with it and not use
    // up a poll.
    OrderedJson steps = OrderedJson::object();
    QString current;
    for (const QString &step : kSteps) {
        // The research is reported through the older keys only.
        if (step == u"research"_s)
            continue;
        QJsonObject entry{
            {u"status"_s, flow.state(step)},
            {u"message"_s, flow.messages.contains(step) ? QJsonValue(flow.messages.value(step)) : QJsonValue()},
            {u"startedAt"_s, timeOf(flow.started, step)},
            {u"completedAt"_s, timeOf(flow.finished, step)}};
        if (flow.state(step) == u"FAILED"_s)
            entry.insert(u"error"_s, u"The step stopped halfway."_s);
        steps.insert(step, entry);
    }
    // The first step that is not done is the current one: with the introduction completed and the
    // research failed it is "research". When all are done the name stays empty and is sent as
    // null.
    for (const QString &step : kSteps) {
        if (!flow.done(step)) {
            current = step;
            break;
        }
    }
    const bool begun = flow.startedAt.isValid();
    OrderedJson data = OrderedJson::object();
    data.insert(u"userId"_s, u"user-new"_s)
        .insert(u"overallStatus"_s, flow.allDone() ? u"COMPLETED"_s
                                    : begun        ? u"IN_PROGRESS"_s
                                                   : u"NOT_STARTED"_s)
        .insert(u"stepStatuses"_s, steps)
        .insert(u"currentStepId"_s, current.isEmpty() ? OrderedJson() : OrderedJson(current))
        .insert(u"researchStatus"_s, flow.state(u"research"_s));
    // The substeps are left out until the research has been started or skipped, so a new user's
    // reply has no "research" key.
    if (flow.state(u"research"_s) != u"PENDING"_s)
        data.insert(u"research"_s, researchSubsteps(flow));
    // A skipped discovery never shows substeps. This also means discoverySubsteps() has only a
    // running or a completed step to describe.
    if (flow.state(u"discovery"_s) != u"PENDING"_s && flow.state(u"discovery"_s) != u"SKIPPED"_s)
        data.insert(u"discovery"_s, discoverySubsteps(flow));
    OrderedJson body = OrderedJson::object();
    body.insert(u"status"_s, u"success"_s).insert(u"data"_s, data);
    // Sent as text because QJsonObject sorts its keys, which would put "discovery" before
    // "introduction" in stepStatuses.
    return FakeResponse::text(200, body.toByteArray(), "application/json");
}

// Reading the status moves a running step on. The research: a substep per read, and the first
// run fails at its last substep so that retry has something to do. The discovery ends by itself
// after two reads when nobody answers its interview (the step card has no place for it).
void advance(StepFlow &flow)
{
    // The state is tested first, so polls are counted only while the discovery runs: the first
    // read makes the count 1, the second 2 and completes it.
    if (flow.state(u"discovery"_s) == u"IN_PROGRESS"_s && ++flow.discoveryPolls >= 2)
        flow.finish(u"discovery"_s, u"COMPLETED"_s, u"I filled in what the research missed."_s);
    if (flow.state(u"research"_s) != u"IN_PROGRESS"_s)
        return;
    // Status is rendered after this, so the client's first read already shows one poll. Reads one
    // and two leave the research running; the third fails it on the first run and completes it on
    // the next.
    ++flow.researchPolls;
    if (flow.researchPolls < 3)
        return;
    if (!flow.researchFailedOnce) {
        // Stays set through a retry; only a reset of the flow makes the research fail again.
        flow.researchFailedOnce = true;
        flow.finish(u"research"_s, u"FAILED"_s, u"I could not reach one of your profiles."_s);
        return;
    }
    flow.finish(u"research"_s, u"COMPLETED"_s, u"Read 14 pages about you and Harbour Bakery."_s);
}

// The argument is the number of answers so far, so 0 to 2 select a question and 3 or more end the
// interview. Asking changes nothing: reading twice without answering gives the same question.
QJsonObject question(int answered)
{
    switch (answered) {
    case 0:
        return {{u"done"_s, false},
                {u"question"_s, u"Where do you post about the bakery today?"_s},
                {u"answerType"_s, u"multi-select"_s},
                {u"options"_s, QJsonArray{u"Instagram"_s, u"Facebook"_s, u"LinkedIn"_s, u"X"_s}},
                {u"allowFreeText"_s, true},
                {u"rationale"_s, u"I draft for the places you already use first."_s}};
    case 1:
        return {{u"done"_s, false},
                {u"question"_s, u"Connect LinkedIn so I can read your company page."_s},
                {u"answerType"_s, u"oauth"_s},
                {u"requiredConnection"_s, u"linkedin"_s},
                {u"allowFreeText"_s, false},
                {u"rationale"_s, u"Your page lists the wholesale trade you mentioned."_s}};
    case 2:
        return {{u"done"_s, false},
                {u"question"_s, u"What would you like people to say about Harbour Bakery?"_s},
                {u"answerType"_s, u"text"_s}};
    // Reached from the third answer on, in step with the POST branch of the interview, which
    // completes the discovery at the same count. Adding a question means changing both.
    default:
        return {{u"done"_s, true},
                {u"summary"_s, u"You post on Instagram and Facebook, and want to be the harbour's morning stop."_s},
                {u"extractedData"_s, QJsonObject{{u"platforms"_s, QJsonArray{u"instagram"_s, u"facebook"_s}},
                                                 {u"linkedinConnected"_s, true}}}};
    }
}

QJsonObject summary(const StepFlow &flow)
{
    static const QHash<QString, QString> titles{{u"introduction"_s, u"Introduce yourself"_s},
                                                {u"research"_s, u"Research"_s},
                                                {u"goals"_s, u"Your goals"_s},
                                                {u"discovery"_s, u"A few questions"_s}};
    QJsonArray steps;
    for (const QString &step : kSteps) {
        QJsonObject entry{{u"stepId"_s, step}, {u"title"_s, titles.value(step)}, {u"status"_s, flow.state(step)}};
        if (flow.messages.contains(step))
            entry.insert(u"message"_s, flow.messages.value(step));
        // Needs both times, so a step that is pending or running has no duration in the summary.
        if (flow.started.contains(step) && flow.finished.contains(step))
            entry.insert(u"durationMs"_s, qint64(flow.started.value(step).msecsTo(flow.finished.value(step))));
        steps.append(entry);
    }
    const QDateTime end = QDateTime::currentDateTimeUtc();
    // The end is the time of this request, not of the last step, so the total grows with each
    // read. For a flow in which nothing was started the begin is set 75 seconds earlier, which
    // gives a total of 75000 ms.
    const QDateTime begin = flow.startedAt.isValid() ? flow.startedAt : end.addSecs(-75);
    // The counts are left for the client to make.
    return {
        {u"status"_s, u"success"_s},
        {u"data"_s,
         QJsonObject{
             {u"steps"_s, steps},
             {u"totalDurationMs"_s, qint64(begin.msecsTo(end))},
             {u"startedAt"_s, begin.toString(Qt::ISODateWithMs)},
             {u"completedAt"_s, end.toString(Qt::ISODateWithMs)},
             {u"supporterCard"_s,
              QJsonObject{
                  {u"cardId"_s, u"card-harbour-1"_s},
                  {u"supportLink"_s, u"https://support.solmek.test/c/harbour-bakery"_s},
                  // A QR-like picture: finder squares and a fixed scatter of modules.
                  {u"qrCodeDataUrl"_s,
                   u"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAABkAAAAZAQAAAADskrjOAAAAfElEQVR42mNgvOXAwFD7+z4Dg+uFQCBhchFInAIStUeBYozt"
                   u"BxgY/l/738AQq8DOwHDsRgYDg2xwLAPD5NurGhimbp/TwFD/X56BgXneEwaGeZoaDQwrzCcCdWw7C9S7x7SBoVZ2NtC8W2JA"
                   u"4strIGFkCjT5+HagbM1cBgB2DClb0MqnnwAAAABJRU5ErkJggg=="_s}}}}}};
}

FakeResponse notAStep(const QString &id)
{
    return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No step "_s + id}});
}

} // namespace

void installStepFlowOnboardingRoutes(FakeBackend &backend)
{
    // Each handler, the interview override and the reset listener hold this same pointer; they
    // work together only through the object behind it.
    auto flow = std::make_shared<StepFlow>();
    backend.on(u"GET"_s, u"/onboarding/config"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, config()}});
    });
    backend.on(u"GET"_s, u"/onboarding"_s, [flow](const FakeRequest &) {
        // The only place that advances the flow by polling. It comes before status(), so the reply
        // already shows the effect of this read.
        advance(*flow);
        return status(*flow);
    });
    backend.on(u"PUT"_s, u"/onboarding/kick-off"_s, [flow](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const QString step = body.value(u"step"_s).toString();
        if (step == u"introduction"_s) {
            // Text of blanks only is refused too, and before any state changes, so the
            // introduction stays as it was.
            if (body.value(u"introduction"_s).toString().trimmed().isEmpty())
                return FakeResponse::json(400, QJsonObject{{u"message"_s, u"introduction is required"_s}});
            flow->finish(u"introduction"_s, u"COMPLETED"_s, u"Thanks, that is a good start."_s);
            flow->start(u"research"_s, u"Reading about you and your business…"_s);
        } else if (step == u"goals"_s) {
            // The goals in the body are not looked at; any kick-off of this step completes it and
            // sets the discovery going.
            flow->finish(u"goals"_s, u"COMPLETED"_s, u"Three goals noted."_s);
            flow->start(u"discovery"_s, u"Putting a few questions together…"_s);
        } else if (!kSteps.contains(step)) {
            return notAStep(step);
        }
        // Also the answer to a kick-off of "research" or "discovery": both are known ids, but they
        // are started by the step before them, so nothing changes.
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
    });
    backend.on(u"PUT"_s, u"/onboarding/steps/:id/skip"_s, [flow](const FakeRequest &r) {
        const QString step = r.param(u"id"_s);
        if (!kSteps.contains(step))
            return notAStep(step);
        flow->finish(step, u"SKIPPED"_s, u"Skipped for now."_s);
        // Skipping the goals has to start the discovery just as completing them does, or the flow
        // would stay at a pending discovery. Skipping the research starts nothing, because the
        // goals wait for the user.
        if (step == u"goals"_s)
            flow->start(u"discovery"_s, u"Putting a few questions together…"_s);
        return status(*flow);
    });
    backend.on(u"POST"_s, u"/onboarding/steps/:id/retry"_s, [flow](const FakeRequest &r) {
        const QString step = r.param(u"id"_s);
        if (!kSteps.contains(step))
            return notAStep(step);
        // Only the research can be run again; for the other known steps the reply is the unchanged
        // status.
        if (step == u"research"_s) {
            // Back to zero so that the three substeps run once more; left at 3, the very next read
            // would complete the research.
            flow->researchPolls = 0;
            // start() keeps the old finish time, which would then lie before the new start and
            // give the summary a negative duration.
            flow->finished.remove(step);
            flow->start(step, u"Reading about you again…"_s);
        }
        return status(*flow);
    });
    backend.on(u"GET"_s, u"/onboarding/summary"_s,
               [flow](const FakeRequest &) { return FakeResponse::json(summary(*flow)); });
    // Takes over the interview only for the discovery step; for another step the empty optional
    // tells the caller that this handler has no answer.
    setInterviewOverride([flow](const FakeRequest &r) -> std::optional<FakeResponse> {
        // GET carries the step id in the query, an answer carries it in the JSON body, so the two
        // are checked separately.
        if (r.method == u"GET"_s) {
            if (r.queryValue(u"stepId"_s) != u"discovery"_s)
                return std::nullopt;
            return FakeResponse::json(question(flow->answered));
        }
        const QJsonObject body = r.jsonObject();
        if (body.value(u"stepId"_s).toString() != u"discovery"_s)
            return std::nullopt;
        // Only the key has to be there; an empty answer counts as one.
        if (!body.contains(u"answer"_s))
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"answer is required"_s}});
        // The third answer completes the discovery. If two status reads had already ended it,
        // finish() just replaces the message and the finish time.
        if (++flow->answered >= 3)
            flow->finish(u"discovery"_s, u"COMPLETED"_s, u"Your answers are in."_s);
        return FakeResponse::json(QJsonObject{{u"qaHistoryLength"_s, flow->answered}});
    });
    // Assigns a fresh flow to the shared object instead of making a new pointer, because the
    // handlers keep the pointer they captured and would go on using the old flow.
    setOnboardingResetListener([flow] { *flow = StepFlow(); });
}

} // namespace solmek::test
