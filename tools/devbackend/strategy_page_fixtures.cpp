#include "strategy_page_fixtures.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

QString iso(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

int queryNumber(const FakeRequest &r, const QString &key, int fallback)
{
    bool ok = false;
    const int n = r.queryValue(key).toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

FakeResponse notFound()
{
    return FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Strategy not found"_s}});
}

// The names the expansion gives; the goals are the decisions' goals of the same ids.
const QHash<QString, QString> &names()
{
    static const QHash<QString, QString> all{
        {u"goal-spring-plates"_s, u"Sell 600 spring plates in the launch week"_s},
        {u"goal-wholesale-cafes"_s, u"Win three wholesale cafe accounts"_s},
        {u"goal-review-rating"_s, u"Keep the rating at 4.6 or better"_s},
        {u"goal-brunch-spot"_s, u"Be the street's brunch spot"_s},
        {u"goal-second-site"_s, u"Open a second site"_s},
        {u"subject-riverside"_s, u"Riverside branch"_s},
        {u"subject-harbour-bakery"_s, u"Harbour bakery"_s},
        {u"subject-wholesale"_s, u"Wholesale buyers"_s},
        {u"note-playbook-tone"_s, u"Our tone of voice"_s},
        {u"note-playbook-offers"_s, u"Offers we never run"_s},
    };
    return all;
}

struct Store {
    QList<QJsonObject> strategies;

    qsizetype find(const QString &id) const
    {
        for (qsizetype i = 0; i < strategies.size(); ++i) {
            if (strategies.at(i).value(u"id"_s).toString() == id)
                return i;
        }
        return -1;
    }
};

QJsonArray ids(std::initializer_list<const char *> list)
{
    QJsonArray out;
    for (const char *id : list)
        out.append(QString::fromUtf8(id));
    return out;
}

std::shared_ptr<Store> store()
{
    static const std::shared_ptr<Store> shared = [] {
        auto s = std::make_shared<Store>();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto daysAgo = [&now](int days) { return iso(now.addDays(-days)); };

        // Newest first: the setup sessions opened this week and left before a play was written.
        for (int i = 0; i < 25; ++i) {
            s->strategies.append(
                QJsonObject{{u"id"_s, u"strat-setup-draft-%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'))},
                            {u"userId"_s, u"demo-user-1"_s},
                            {u"name"_s, i % 3 == 0 ? u"  (draft — Setup Session) "_s : u"(draft — Setup Session)"_s},
                            {u"status"_s, u"PENDING"_s},
                            {u"narrative"_s, u""_s},
                            {u"goalIds"_s, QJsonArray()},
                            {u"subjectIds"_s, QJsonArray()},
                            {u"playbookIds"_s, QJsonArray()},
                            {u"createdAt"_s, iso(now.addSecs(-3600 * (i + 1)))}});
        }

        const auto strategy = [&](const char *id, const char *name, const char *status, const char *narrative,
                                  QJsonArray goals, QJsonArray subjects, QJsonArray playbooks, QJsonObject extra) {
            QJsonObject st{{u"id"_s, QString::fromUtf8(id)},
                           {u"userId"_s, u"demo-user-1"_s},
                           {u"name"_s, QString::fromUtf8(name)},
                           {u"status"_s, QString::fromUtf8(status)},
                           {u"narrative"_s, QString::fromUtf8(narrative)},
                           {u"goalIds"_s, goals},
                           {u"subjectIds"_s, subjects},
                           {u"playbookIds"_s, playbooks},
                           {u"aggregationWindowMinutes"_s, 60},
                           {u"expectedTimeToFirstSignalMin"_s, 2880},
                           {u"expectedTimeToOutcomeMin"_s, 30240},
                           {u"reviewCronSchedule"_s, u"0 9 * * 1"_s},
                           {u"createdAt"_s, daysAgo(21)},
                           {u"proposedAt"_s, daysAgo(21)},
                           {u"activatedAt"_s, daysAgo(20)},
                           {u"lastReviewedAt"_s, daysAgo(4)}};
            for (auto it = extra.begin(); it != extra.end(); ++it)
                st.insert(it.key(), it.value());
            s->strategies.append(st);
        };
        strategy("strat-newsletter", "Grow the newsletter to 2,000 readers", "ACTIVE",
                 "Every table gets a QR card for the newsletter; each issue leads with the week's special so readers "
                 "have a reason to come in.",
                 ids({"goal-spring-plates"}), ids({"subject-riverside"}), ids({"note-playbook-tone"}),
                 {{u"expectedTimeToFirstSignalMin"_s, 90},
                  {u"reviewCronSchedule"_s, u"0 9 * * 2"_s},
                  {u"activatedAt"_s, iso(now.addSecs(-3 * 3600))},
                  {u"lastReviewedAt"_s, QJsonValue()}});
        strategy("strat-lunch-regulars", "Bring the weekday lunch crowd back", "ACTIVE",
                 "A stamp card for the offices on the high street: the sixth lunch is on us, and every stamp asks "
                 "for a review.",
                 ids({"goal-review-rating", "goal-spring-plates"}),
                 ids({"subject-riverside", "subject-harbour-bakery"}),
                 ids({"note-playbook-tone", "note-playbook-offers"}),
                 {{u"expectedTimeToFirstSignalMin"_s, 45}, {u"expectedTimeToOutcomeMin"_s, 2160}});
        strategy("strat-cafe-samples", "Sample boxes for cafes", "PAUSED",
                 "Deliver a free sample box to ten cafes within a mile, then follow up in person a week later.",
                 ids({"goal-wholesale-cafes"}), ids({"subject-wholesale"}), ids({"note-playbook-offers"}), {});
        strategy(
            "strat-brunch-menu", "A brunch menu that gets talked about", "PENDING",
            "Two signature dishes only we make, photographed well, and a Sunday table for local writers.",
            ids({"goal-brunch-spot"}), ids({"subject-riverside"}), QJsonArray(),
            {{u"activatedAt"_s, QJsonValue()}, {u"lastReviewedAt"_s, QJsonValue()}, {u"proposedAt"_s, daysAgo(1)}});
        strategy("strat-spring-push", "Spring plates on the morning feed", "PENDING",
                 "Post the spring plate every morning at 8 with the price, and answer every comment by noon.",
                 ids({"goal-spring-plates"}), QJsonArray(), ids({"note-playbook-tone"}),
                 {{u"activatedAt"_s, QJsonValue()},
                  {u"proposedAt"_s, QJsonValue()},
                  {u"lastReviewedAt"_s, QJsonValue()},
                  {u"reviewCronSchedule"_s, u"0 8 * * *"_s},
                  {u"parentStrategyId"_s, u"strat-old-cafe-calls"_s}});
        strategy("strat-review-replies", "Reply to every review within a day", "ACHIEVED",
                 "Fast, specific replies show new guests that problems get fixed.", ids({"goal-review-rating"}),
                 QJsonArray(), ids({"note-playbook-tone"}), {{u"completedAt"_s, daysAgo(2)}});
        strategy("strat-second-site-scout", "Scout a second site", "ABANDONED",
                 "Visit three empty units a month and model the rent against the first site's takings.",
                 ids({"goal-second-site"}), QJsonArray(), QJsonArray(), {{u"abandonedAt"_s, daysAgo(9)}});
        strategy("strat-old-cafe-calls", "Cold calls to cafes", "SUPERSEDED",
                 "Call cafe owners from the directory and offer a tasting.", ids({"goal-wholesale-cafes"}),
                 ids({"subject-wholesale"}), QJsonArray(), {{u"supersededAt"_s, daysAgo(14)}});
        return s;
    }();
    return shared;
}

QJsonArray references(const QJsonArray &idList)
{
    QJsonArray out;
    for (const QJsonValue &id : idList)
        out.append(QJsonObject{{u"id"_s, id}, {u"name"_s, names().value(id.toString())}});
    return out;
}

QJsonObject expanded(QJsonObject strategy)
{
    strategy.insert(u"hydrated"_s,
                    QJsonObject{{u"goals"_s, references(strategy.value(u"goalIds"_s).toArray())},
                                {u"subjects"_s, references(strategy.value(u"subjectIds"_s).toArray())},
                                {u"playbooks"_s, references(strategy.value(u"playbookIds"_s).toArray())}});
    return strategy;
}

FakeResponse listAnswer(const Store &s, const FakeRequest &r)
{
    const QString status = r.queryValue(u"status"_s).toUpper();
    const QString goalId = r.queryValue(u"goalId"_s);
    QList<QJsonObject> matching;
    for (const QJsonObject &st : s.strategies) {
        if (!status.isEmpty() && !status.split(u',').contains(st.value(u"status"_s).toString()))
            continue;
        if (!goalId.isEmpty() && !st.value(u"goalIds"_s).toArray().contains(goalId))
            continue;
        matching.append(st);
    }
    if (!r.query.hasQueryItem(u"page"_s)) {
        QJsonArray list;
        for (qsizetype i = 0; i < matching.size() && i < queryNumber(r, u"limit"_s, 500); ++i)
            list.append(matching.at(i));
        return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"items"_s, list}}}});
    }
    const int page = queryNumber(r, u"page"_s, 1);
    const int limit = queryNumber(r, u"limit"_s, 25);
    QJsonArray items;
    for (qsizetype i = qsizetype(page - 1) * limit; i < matching.size() && i < qsizetype(page) * limit; ++i)
        items.append(matching.at(i));
    const int total = int(matching.size());
    const int totalPages = (total + limit - 1) / limit;
    return FakeResponse::json(
        QJsonObject{{u"data"_s, QJsonObject{{u"items"_s, items},
                                            {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                                          {u"limit"_s, limit},
                                                                          {u"total"_s, total},
                                                                          {u"totalPages"_s, totalPages},
                                                                          {u"hasNext"_s, page < totalPages},
                                                                          {u"hasPrevious"_s, page > 1}}}}}});
}

FakeResponse transition(const std::shared_ptr<Store> &s, const QString &id, const QString &verb)
{
    const qsizetype at = s->find(id);
    if (at < 0)
        return notFound();
    if (id == u"strat-newsletter" && verb == u"abandon")
        return FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s},
                                                   {u"message"_s, u"The strategy runner is busy; try again soon"_s}});
    static const QHash<QString, QString> to{{u"activate"_s, u"ACTIVE"_s},
                                            {u"pause"_s, u"PAUSED"_s},
                                            {u"resume"_s, u"ACTIVE"_s},
                                            {u"abandon"_s, u"ABANDONED"_s},
                                            {u"mark-achieved"_s, u"ACHIEVED"_s}};
    static const QHash<QString, QString> stamp{{u"activate"_s, u"activatedAt"_s},
                                               {u"pause"_s, u"pausedAt"_s},
                                               {u"abandon"_s, u"abandonedAt"_s},
                                               {u"mark-achieved"_s, u"completedAt"_s}};
    QJsonObject &strategy = s->strategies[at];
    strategy.insert(u"status"_s, to.value(verb));
    if (stamp.contains(verb))
        strategy.insert(stamp.value(verb), iso(QDateTime::currentDateTimeUtc()));
    // As the server answers a transition: no expansion.
    return FakeResponse::json(QJsonObject{{u"data"_s, strategy}});
}

} // namespace

void installStrategyPageRoutes(FakeBackend &backend)
{
    const std::shared_ptr<Store> s = store();
    backend.on(u"GET"_s, u"/strategies"_s, [s](const FakeRequest &r) { return listAnswer(*s, r); });
    // By exact path, so the onboarding walk's own strategies keep their routes.
    QStringList known;
    for (const QJsonObject &strategy : std::as_const(s->strategies))
        known.append(strategy.value(u"id"_s).toString());
    for (const QString &id : std::as_const(known)) {
        const QString path = u"/strategies/"_s + id;
        backend.on(u"GET"_s, path, [s, id](const FakeRequest &r) {
            const qsizetype at = s->find(id);
            if (at < 0)
                return notFound();
            const QJsonObject strategy = s->strategies.at(at);
            return FakeResponse::json(
                QJsonObject{{u"data"_s, r.query.hasQueryItem(u"expand"_s) ? expanded(strategy) : strategy}});
        });
        for (const QString &verb : {u"activate"_s, u"pause"_s, u"resume"_s, u"abandon"_s, u"mark-achieved"_s})
            backend.on(u"POST"_s, path + u'/' + verb,
                       [s, id, verb](const FakeRequest &) { return transition(s, id, verb); });
        backend.on(u"DELETE"_s, path, [s, id](const FakeRequest &) {
            const qsizetype at = s->find(id);
            if (at < 0)
                return notFound();
            s->strategies.removeAt(at);
            return FakeResponse::empty(204);
        });
    }
}

} // namespace solmek::test
