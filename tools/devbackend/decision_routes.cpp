/*
 * Keeps decisions, goals and strategies in memory and serves them through list, read, edit and
 * delete routes. The data is built once, on first use, and the handlers share it through one
 * pointer, so a change made by one request shows in the next read. Each handler looks its record
 * up again by id, since a delete shifts the positions behind it. The store has to be filled before
 * the routes are installed, because the status changes of strategies get one fixed path per
 * strategy found at that time. Reply shapes differ on purpose of the route: decisions are wrapped
 * with a status and data, goals and strategies mostly with data alone.
 */
#include "decision_routes.h"

#include "decision_page_fixtures.h"
#include "goals_page_fixtures.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Gives edits made at run time the same UTC form as the seeded dates, so a client can sort both
// together.
QString iso(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// The wrapper of the decision routes. The goal and strategy reads build their own object without
// "status", so switching them to this helper would change what clients receive.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// Takes the capitalised noun that starts the message: "Goal" gives "Goal not found".
FakeResponse notFound(const QString &what)
{
    return FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, what + u" not found"_s}});
}

// A missing, non-numeric or too large value fails the conversion, and zero or a negative number is
// refused as well; each gives the fallback. With the positive fallbacks used for page and limit,
// the result is at least 1, which the division in page() depends on.
int queryNumber(const FakeRequest &r, const QString &key, int fallback)
{
    bool ok = false;
    const int n = r.queryValue(key).toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

// Pages count from 1, and both page and limit must be positive. Ten records with limit 4 and page
// 3 give the items at positions 8 and 9, totalPages 3, hasNext false and hasPrevious true.
QJsonObject page(const QList<QJsonObject> &all, int page, int limit)
{
    QJsonArray items;
    // The widening to qsizetype happens before the multiplication, so on 64-bit builds a huge page
    // number does not overflow an int. A page past the end simply gives an empty list.
    for (qsizetype i = qsizetype(page - 1) * limit; i < all.size() && i < qsizetype(page) * limit; ++i)
        items.append(all.at(i));
    const int total = int(all.size());
    // Rounds up, so a partly filled last page counts: 10 records at 4 a page make 3 pages. An
    // empty list has 0 pages.
    const int totalPages = (total + limit - 1) / limit;
    return QJsonObject{{u"items"_s, items},
                       {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                     {u"limit"_s, limit},
                                                     {u"total"_s, total},
                                                     {u"totalPages"_s, totalPages},
                                                     {u"hasNext"_s, page < totalPages},
                                                     {u"hasPrevious"_s, page > 1}}}};
}

// The records are kept as ready-made JSON in the order they are served; nothing sorts them later.
struct Store {
    QList<QJsonObject> decisions;
    QList<QJsonObject> goals;
    QList<QJsonObject> strategies;

    // Returns the first position with this id, or -1, which callers must test before indexing. The
    // position holds only until the list next loses a record.
    static qsizetype find(const QList<QJsonObject> &list, const QString &id)
    {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).value(u"id"_s).toString() == id)
                return i;
        }
        return -1;
    }
};

// Gives out the one store of the process. Installing the routes on a second backend shares the
// data and any edits already made instead of starting afresh.
std::shared_ptr<Store> store()
{
    // A static local is initialised on the first call only, so the seeded dates count back from
    // that moment and do not move while the program runs.
    static const std::shared_ptr<Store> shared = [] {
        auto s = std::make_shared<Store>();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto ago = [&now](int days) { return iso(now.addDays(-days)); };

        s->decisions = decisionPageFixtures(now);

        // ---- goals: every status, every horizon kind ----
        const auto goal = [&](const char *id, const char *name, const char *status, const char *horizon,
                              QJsonObject extra) {
            // Defaults shared by the seeded goals. Anything passed in extra is written over them
            // afterwards, so a goal lists only what differs.
            QJsonObject g{{u"id"_s, QString::fromUtf8(id)},
                          {u"userId"_s, u"demo-user-1"_s},
                          {u"anchorSubjectId"_s, u"subject-riverside"_s},
                          {u"anchorSubjectName"_s, u"Riverside branch"_s},
                          {u"touches"_s, QJsonArray{u"subject-riverside"_s}},
                          {u"name"_s, QString::fromUtf8(name)},
                          {u"status"_s, QString::fromUtf8(status)},
                          {u"horizonKind"_s, QString::fromUtf8(horizon)},
                          {u"metricDirection"_s, u"higher_is_better"_s},
                          {u"targetKind"_s, u"numeric"_s},
                          {u"authoredAt"_s, ago(30)},
                          {u"updatedAt"_s, ago(2)},
                          {u"lastTransitionAt"_s, ago(3)}};
            // Inserting an existing key replaces its value. That is how goal-food-cost turns
            // "higher_is_better" into "lower_is_better" and goal-brunch-spot becomes qualitative.
            for (auto it = extra.begin(); it != extra.end(); ++it)
                g.insert(it.key(), it.value());
            s->goals.append(g);
        };
        // A window that began 20 days ago and ends in 25, so the goals using it are in progress
        // whenever the store is built.
        const QString start = iso(now.addDays(-20));
        const QString end = iso(now.addDays(25));
        goal("goal-spring-plates", "Sell 600 spring plates in the launch week", "on_pace", "window",
             {{u"metricName"_s, u"Spring plates sold"_s},
              {u"metricUnit"_s, u"plates"_s},
              {u"targetValue"_s, 600},
              {u"currentValue"_s, 410},
              {u"projectedAttainment"_s, 0.96},
              {u"horizonStart"_s, start},
              {u"horizonEnd"_s, end}});
        goal("goal-wholesale-cafes", "Win three wholesale cafe accounts", "off_pace", "window",
             {{u"metricName"_s, u"Cafe accounts"_s},
              {u"metricUnit"_s, u"accounts"_s},
              {u"targetValue"_s, 3},
              {u"currentValue"_s, 1},
              {u"projectedAttainment"_s, 0.45},
              {u"horizonStart"_s, start},
              {u"horizonEnd"_s, iso(now.addDays(60))}});
        // An ongoing goal has no start or end, so these keys are absent rather than null.
        goal("goal-review-rating", "Keep the rating at 4.6 or better", "active", "ongoing",
             {{u"metricName"_s, u"Average rating"_s}, {u"targetValue"_s, 4.6}, {u"currentValue"_s, 4.7}});
        goal("goal-brunch-spot", "Be the street's brunch spot", "pending", "lifespan_of_anchor",
             {{u"metricName"_s, u"Brunch reputation"_s},
              {u"targetKind"_s, u"qualitative"_s},
              {u"targetDescription"_s, u"Named first when locals recommend brunch on the street"_s}});
        // Its window closed yesterday and the lower value is the better one: 30.5 against a target
        // of 32 fits the status "achieved".
        goal("goal-food-cost", "Food cost under 32%", "achieved", "window",
             {{u"metricName"_s, u"Food cost"_s},
              {u"metricUnit"_s, u"%"_s},
              {u"metricDirection"_s, u"lower_is_better"_s},
              {u"targetValue"_s, 32},
              {u"currentValue"_s, 30.5},
              {u"horizonStart"_s, iso(now.addDays(-90))},
              {u"horizonEnd"_s, iso(now.addDays(-1))}});
        goal("goal-second-site", "Open a second site", "abandoned", "ongoing",
             {{u"metricName"_s, u"Sites open"_s},
              {u"targetValue"_s, 2},
              {u"currentValue"_s, 1},
              {u"deletedAt"_s, QJsonValue()}});

        // ---- strategies: every status, and one proposal ----
        const auto strategy = [&](const char *id, const char *name, const char *status, const char *narrative,
                                  QStringList goalIds, QJsonObject extra) {
            // The two expected times are in minutes: 2880 is 2 days and 30240 is 21 days. The
            // review schedule is a cron line for Mondays at 9:00.
            QJsonObject st{{u"id"_s, QString::fromUtf8(id)},
                           {u"userId"_s, u"demo-user-1"_s},
                           {u"name"_s, QString::fromUtf8(name)},
                           {u"status"_s, QString::fromUtf8(status)},
                           {u"narrative"_s, QString::fromUtf8(narrative)},
                           {u"goalIds"_s, QJsonArray::fromStringList(goalIds)},
                           {u"subjectIds"_s, QJsonArray{u"subject-riverside"_s}},
                           {u"playbookIds"_s, QJsonArray{u"note-playbook-tone"_s}},
                           {u"expectedTimeToFirstSignalMin"_s, 2880},
                           {u"expectedTimeToOutcomeMin"_s, 30240},
                           {u"reviewCronSchedule"_s, u"0 9 * * 1"_s},
                           {u"createdAt"_s, ago(21)},
                           {u"proposedAt"_s, ago(21)},
                           {u"activatedAt"_s, ago(20)},
                           {u"lastReviewedAt"_s, ago(4)}};
            // A null in extra also replaces the default, which is how a strategy that never
            // started loses its activation and review dates while keeping the keys.
            for (auto it = extra.begin(); it != extra.end(); ++it)
                st.insert(it.key(), it.value());
            s->strategies.append(st);
        };
        strategy("strat-newsletter", "Grow the newsletter to 2,000 readers", "ACTIVE",
                 "Every table gets a QR card for the newsletter; each issue leads with the week's special so readers "
                 "have a reason to come in.",
                 {u"goal-spring-plates"_s}, {});
        strategy("strat-cafe-samples", "Sample boxes for cafes", "PAUSED",
                 "Deliver a free sample box to ten cafes within a mile, then follow up in person a week later.",
                 {u"goal-wholesale-cafes"_s}, {});
        strategy("strat-review-replies", "Reply to every review within a day", "ACHIEVED",
                 "Fast, specific replies show new guests that problems get fixed.", {u"goal-review-rating"_s}, {});
        strategy("strat-second-site-scout", "Scout a second site", "ABANDONED",
                 "Visit three empty units a month and model the rent against the first site's takings.",
                 {u"goal-second-site"_s}, {});
        strategy("strat-old-cafe-calls", "Cold calls to cafes", "SUPERSEDED",
                 "Call cafe owners from the directory and offer a tasting.", {u"goal-wholesale-cafes"_s}, {});
        // Pending with a proposal date of yesterday and no activation yet.
        strategy("strat-brunch-menu", "A brunch menu that gets talked about", "PENDING",
                 "Two signature dishes only we make, photographed well, and a Sunday table for local writers.",
                 {u"goal-brunch-spot"_s},
                 {{u"activatedAt"_s, QJsonValue()}, {u"lastReviewedAt"_s, QJsonValue()}, {u"proposedAt"_s, ago(1)}});
        // Pending too, but with a null proposedAt and a parent strategy, so clients meet both
        // forms of the same status.
        strategy("strat-spring-push", "Spring plates on the morning feed", "PENDING",
                 "Post the spring plate every morning at 8 with the price, and answer every comment by noon.",
                 {u"goal-spring-plates"_s},
                 {{u"activatedAt"_s, QJsonValue()},
                  {u"proposedAt"_s, QJsonValue()},
                  {u"lastReviewedAt"_s, QJsonValue()},
                  {u"parentStrategyId"_s, u"strat-newsletter"_s}});
        // Runs while the lists are still private to this initialiser, so whatever it adds is in
        // place before a route can read them or the status paths are laid out.
        addGoalsPageFixtures(s->goals, s->strategies, now);
        return s;
    }();
    return shared;
}

// Builds the expanded view of a strategy's links. Goals are looked up by id, while the subject and
// playbook are the same fixed pair for each strategy.
QJsonObject hydrated(const Store &s, const QJsonObject &strategy)
{
    QJsonArray goals;
    for (const QJsonValue &id : strategy.value(u"goalIds"_s).toArray()) {
        // A goal deleted since the strategy was written is skipped here, although its id remains
        // in the strategy's goalIds; the two lists can therefore differ in length.
        const qsizetype at = Store::find(s.goals, id.toString());
        if (at >= 0)
            goals.append(QJsonObject{{u"id"_s, id}, {u"name"_s, s.goals.at(at).value(u"name"_s)}});
    }
    return QJsonObject{
        {u"goals"_s, goals},
        {u"subjects"_s, QJsonArray{QJsonObject{{u"id"_s, u"subject-riverside"_s}, {u"name"_s, u"Riverside branch"_s}}}},
        {u"playbooks"_s,
         QJsonArray{QJsonObject{{u"id"_s, u"note-playbook-tone"_s}, {u"name"_s, u"Our tone of voice"_s}}}}};
}

FakeResponse transition(const std::shared_ptr<Store> &s, const FakeRequest &r, const QString &verb)
{
    // These routes are registered under full paths with no ":id" part, so the id is cut from the
    // path. In "/strategies/strat-newsletter/pause" the leading slash makes section 0 empty,
    // section 1 is "strategies" and section 2 is the id.
    const qsizetype at = Store::find(s->strategies, r.path.section(u'/', 2, 2));
    if (at < 0)
        return notFound(u"Strategy"_s);
    // The current status is not consulted: a verb gives the same result from whatever state the
    // strategy is in. The verbs registered below must all have an entry here, or the status would
    // become an empty string.
    static const QHash<QString, QString> to{{u"activate"_s, u"ACTIVE"_s},
                                            {u"pause"_s, u"PAUSED"_s},
                                            {u"resume"_s, u"ACTIVE"_s},
                                            {u"abandon"_s, u"ABANDONED"_s},
                                            {u"mark-achieved"_s, u"ACHIEVED"_s}};
    // A reference into the list, so the changes below land in the store itself. It must not be
    // kept past a change to the list's size.
    QJsonObject &strategy = s->strategies[at];
    const QString now = iso(QDateTime::currentDateTimeUtc());
    strategy.insert(u"status"_s, to.value(verb));
    // Resuming also gives ACTIVE but leaves activatedAt alone, so the date of the first start
    // survives a pause.
    if (verb == u"activate")
        strategy.insert(u"activatedAt"_s, now);
    return FakeResponse::json(QJsonObject{{u"data"_s, strategy}});
}

} // namespace

void installDecisionRoutes(FakeBackend &backend)
{
    // The handlers copy this pointer, which keeps the store alive after this function returns.
    const std::shared_ptr<Store> s = store();

    // ---- decisions ----
    backend.on(u"GET"_s, u"/decisions"_s, [s](const FakeRequest &r) {
        // Matches one status exactly and with its case, unlike the strategies list, which accepts
        // lower case and several values.
        const QString status = r.queryValue(u"status"_s);
        QList<QJsonObject> matching;
        for (const QJsonObject &d : std::as_const(s->decisions)) {
            if (status.isEmpty() || d.value(u"status"_s).toString() == status)
                matching.append(d);
        }
        // Filtering comes before paging, so total and totalPages count the matching decisions and
        // not the whole store.
        return success(page(matching, queryNumber(r, u"page"_s, 1), queryNumber(r, u"limit"_s, 25)));
    });
    backend.on(u"GET"_s, u"/decisions/:id"_s, [s](const FakeRequest &r) {
        const qsizetype at = Store::find(s->decisions, r.param(u"id"_s));
        return at < 0 ? notFound(u"Decision"_s) : success(s->decisions.at(at));
    });
    backend.on(u"PUT"_s, u"/decisions/:id"_s, [s](const FakeRequest &r) {
        const qsizetype at = Store::find(s->decisions, r.param(u"id"_s));
        if (at < 0)
            return notFound(u"Decision"_s);
        // Asked after the id is known to exist and before anything is written, so the planned 500
        // leaves the decision as it was and a retry starts from the same state.
        if (std::optional<FakeResponse> failure = failingDecisionPut(r))
            return *failure;
        QJsonObject &decision = s->decisions[at];
        const QJsonObject body = r.jsonObject();
        // The presence of the key decides: an empty array removes all options, while a body
        // without the key leaves them alone.
        if (body.contains(u"actions"_s)) {
            // The whole list replaces the old one; new options get an id.
            QJsonArray actions;
            for (const QJsonValue &v : body.value(u"actions"_s).toArray()) {
                QJsonObject option = v.toObject();
                // Options that already carry an id keep it, so clients can follow them across
                // edits. The others get "opt-" and the first 8 hex digits of a UUID. The remaining
                // option fields are stored as sent.
                if (!option.value(u"id"_s).isString())
                    option.insert(u"id"_s, u"opt-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8));
                actions.append(option);
            }
            decision.insert(u"actions"_s, actions);
        }
        // Only these keys can change, and only with string values; a null, a number or another key
        // is passed over without an error. The id and the trigger count therefore cannot be
        // edited.
        for (const QString &key : {u"condition"_s, u"action"_s, u"description"_s, u"status"_s, u"priority"_s}) {
            if (body.value(key).isString())
                decision.insert(key, body.value(key));
        }
        // Stamped after the edits, and also when the body held nothing usable.
        decision.insert(u"updatedAt"_s, iso(QDateTime::currentDateTimeUtc()));
        return success(decision);
    });
    backend.on(u"DELETE"_s, u"/decisions/:id"_s, [s](const FakeRequest &r) {
        const qsizetype at = Store::find(s->decisions, r.param(u"id"_s));
        if (at < 0)
            return notFound(u"Decision"_s);
        s->decisions.removeAt(at);
        return success(QJsonObject{{u"id"_s, r.param(u"id"_s)}});
    });

    // ---- goals: the page reads pages; onboarding reads a "take" or the whole list ----
    backend.on(u"GET"_s, u"/goals"_s, [s](const FakeRequest &r) {
        // The query decides the shape of data: with "page" it is an object with items and
        // pagination, without it a bare array. Clients of the two forms read different things.
        if (r.query.hasQueryItem(u"page"_s))
            return FakeResponse::json(
                QJsonObject{{u"data"_s, page(s->goals, queryNumber(r, u"page"_s, 1), queryNumber(r, u"limit"_s, 25))}});
        // Without a usable take the fallback is the full length, so a missing value or take=0
        // returns the whole list; a larger take stops at its end.
        const int take = queryNumber(r, u"take"_s, int(s->goals.size()));
        QJsonArray goals;
        for (qsizetype i = 0; i < s->goals.size() && i < take; ++i)
            goals.append(s->goals.at(i));
        return FakeResponse::json(QJsonObject{{u"data"_s, goals}});
    });
    backend.on(u"GET"_s, u"/goals/:id"_s, [s](const FakeRequest &r) {
        const qsizetype at = Store::find(s->goals, r.param(u"id"_s));
        return at < 0 ? notFound(u"Goal"_s) : FakeResponse::json(QJsonObject{{u"data"_s, s->goals.at(at)}});
    });
    backend.on(u"PATCH"_s, u"/goals/:id"_s, [s](const FakeRequest &r) {
        const QJsonObject changes = r.jsonObject();
        const qsizetype at = Store::find(s->goals, r.param(u"id"_s));
        // Works on a copy. For an unknown id it starts with an object holding just that id, so the
        // caller gets its own changes back instead of a 404 and nothing is stored.
        QJsonObject goal = at < 0 ? QJsonObject{{u"id"_s, r.param(u"id"_s)}} : s->goals.at(at);
        // Goals the onboarding walk inferred are not kept here: their change is echoed.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            goal.insert(it.key(), it.value());
        if (at >= 0) {
            // Set after the merge, so an updatedAt sent by the client is overwritten for stored
            // goals.
            goal.insert(u"updatedAt"_s, iso(QDateTime::currentDateTimeUtc()));
            s->goals[at] = goal;
        }
        return FakeResponse::json(QJsonObject{{u"data"_s, goal}});
    });
    backend.on(u"DELETE"_s, u"/goals/:id"_s, [s](const FakeRequest &r) {
        const qsizetype at = Store::find(s->goals, r.param(u"id"_s));
        if (at < 0)
            return notFound(u"Goal"_s);
        // Strategies that name this goal are left untouched; their expanded view leaves it out
        // from then on.
        s->goals.removeAt(at);
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
    });

    // ---- strategies ----
    backend.on(u"GET"_s, u"/strategies"_s, [s](const FakeRequest &r) {
        // Upper-casing lets "active,paused" match the stored ACTIVE and PAUSED; the text is split
        // at commas below and one match is enough.
        const QString status = r.queryValue(u"status"_s).toUpper();
        const QString goalId = r.queryValue(u"goalId"_s);
        QList<QJsonObject> matching;
        for (const QJsonObject &st : std::as_const(s->strategies)) {
            if (!status.isEmpty() && !status.split(u',').contains(st.value(u"status"_s).toString()))
                continue;
            // Both filters have to hold when both are given. The goal id must equal an entry of
            // goalIds exactly.
            if (!goalId.isEmpty() && !st.value(u"goalIds"_s).toArray().contains(goalId))
                continue;
            matching.append(st);
        }
        if (r.query.hasQueryItem(u"page"_s))
            return FakeResponse::json(
                QJsonObject{{u"data"_s, page(matching, queryNumber(r, u"page"_s, 1), queryNumber(r, u"limit"_s, 25))}});
        QJsonArray list;
        // Without "page" the list still sits under items, but no pagination comes with it, and at
        // most 500 are sent unless limit says otherwise.
        for (qsizetype i = 0; i < matching.size() && i < queryNumber(r, u"limit"_s, 500); ++i)
            list.append(matching.at(i));
        return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"items"_s, list}}}});
    });
    backend.on(u"GET"_s, u"/strategies/:id"_s, [s](const FakeRequest &r) {
        const qsizetype at = Store::find(s->strategies, r.param(u"id"_s));
        if (at < 0)
            return notFound(u"Strategy"_s);
        // A copy, so the expanded links go into this reply only and never into the stored
        // strategy.
        QJsonObject strategy = s->strategies.at(at);
        // The presence of "expand" is enough; its value is not read.
        if (r.query.hasQueryItem(u"expand"_s))
            strategy.insert(u"hydrated"_s, hydrated(*s, strategy));
        return FakeResponse::json(QJsonObject{{u"data"_s, strategy}});
    });
    // Status changes by exact path, so the onboarding walk's own proposals keep their activation.
    for (const QJsonObject &strategy : std::as_const(s->strategies)) {
        const QString id = strategy.value(u"id"_s).toString();
        for (const QString &verb : {u"activate"_s, u"pause"_s, u"resume"_s, u"abandon"_s, u"mark-achieved"_s}) {
            // The verb is copied into the handler because the loop variable is gone by the time a
            // request arrives. Each strategy gets five routes, and a strategy added to the store
            // after this point would have none.
            backend.on(u"POST"_s, u"/strategies/"_s + id + u'/' + verb,
                       [s, verb](const FakeRequest &r) { return transition(s, r, verb); });
        }
    }
    backend.on(u"DELETE"_s, u"/strategies/:id"_s, [s](const FakeRequest &r) {
        const qsizetype at = Store::find(s->strategies, r.param(u"id"_s));
        if (at < 0)
            return notFound(u"Strategy"_s);
        // The five status routes of the strategy stay registered; they look the id up again and
        // answer 404 from now on.
        s->strategies.removeAt(at);
        return FakeResponse::empty(204);
    });
}

} // namespace solmek::test
