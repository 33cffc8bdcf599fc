/*
 * Drives the goals page in a routed window against a fake backend and checks what it shows, which
 * requests it sends and where the router ends up. The helpers at the top build the JSON that the
 * routes answer with. One backend and one recording host serve all the tests, and init() wipes
 * their state first, so a test has to register its routes before it opens a window. open() then
 * waits for the first list load and both strategy reads, which gives the later request counts a
 * known start.
 */
#include "fake_backend.h"
#include "features/goals/goal_row.h"
#include "features/goals/goals_page.h"
#include "goals_pages_fixture.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_list_controls.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "state/entity_refresh_bus.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QUrlQuery>

using namespace solmek;
using namespace solmek::test::goals;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// The extra keys go in after the defaults, so a key given twice ends with the extra's value:
// passing metricName "Reputation" replaces "Leads".
QJsonObject goalJson(const QString &id, const QString &name, const QString &status = u"active"_s,
                     const QJsonObject &extra = {})
{
    QJsonObject json{{u"id"_s, id}, {u"name"_s, name}, {u"status"_s, status}, {u"metricName"_s, u"Leads"_s}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// The status must be spelled just as the page asks for it, "ACTIVE" or "PAUSED", because
// strategiesByStatus() compares it exactly.
QJsonObject strategyJson(const QString &id, const QString &name, const QString &status, const QStringList &goalIds)
{
    return {
        {u"id"_s, id}, {u"name"_s, name}, {u"status"_s, status}, {u"goalIds"_s, QJsonArray::fromStringList(goalIds)}};
}

// The goals sit under data.items with their pagination beside them, while the strategies answer
// has its array directly under data. With hasNext left false, the list is complete after one page.
FakeResponse goalsPage(const QList<QJsonObject> &goals, int page = 1, bool hasNext = false)
{
    QJsonArray items;
    for (const QJsonObject &g : goals)
        items.append(g);
    return FakeResponse::json(QJsonObject{
        {u"data"_s,
         QJsonObject{{u"items"_s, items},
                     {u"pagination"_s, QJsonObject{{u"page"_s, page}, {u"limit"_s, 25}, {u"hasNext"_s, hasNext}}}}}});
}

// ACTIVE and PAUSED strategies answered by the status asked for.
std::function<FakeResponse(const FakeRequest &)> strategiesByStatus(const QList<QJsonObject> &strategies)
{
    // The list is captured by value because the handler runs when a request arrives, long after
    // the caller's temporary list is gone.
    return [strategies](const FakeRequest &r) {
        QJsonArray items;
        for (const QJsonObject &s : strategies) {
            // The page sends one read for each status, so a strategy reaches it through just the
            // read that names its status. A strategy with another spelling would appear in
            // neither.
            if (s.value(u"status"_s).toString() == r.queryValue(u"status"_s))
                items.append(s);
        }
        return FakeResponse::json(QJsonObject{{u"data"_s, items}});
    };
}

// The conversation route shows a bare widget. That is enough for the router to land on it and
// expose the id and the query, without loading a chat.
QList<RouteDefinition> goalsRoute()
{
    return {
        RouteDefinition::page(u"/goals"_s, [](const RouterState &) -> QWidget * { return new GoalsPage; }),
        RouteDefinition::page(u"/conversation/:id"_s, [](const RouterState &) -> QWidget * { return new QWidget; })};
}

} // namespace

// The goals page through the real goal, strategy and session clients to the fake backend.
class GoalsPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Counts since the last clearRequests(), not since the window opened, so a test that clears
    // midway starts again from zero.
    int goalLoads() const { return int(m_backend.requestsTo(u"GET"_s, u"/goals"_s).size()); }
    QList<FakeRequest> strategyLoads() const { return m_backend.requestsTo(u"GET"_s, u"/strategies"_s); }

    // Expects the routes to be registered and the request record to be empty, since it waits for
    // exactly two strategy reads. Returns null when no goals page appears, which callers check
    // before going on.
    GoalsPage *open(RoutedWindow &w)
    {
        w.show();
        GoalsPage *page = nullptr;
        // The QTRY macros leave the enclosing function with a plain return when they fail. That
        // does not compile in a function returning a pointer, so they run inside a void lambda.
        [&] {
            QTRY_VERIFY((page = w.current<GoalsPage>()));
            QTRY_VERIFY(page->model().state() != ListModelBase::State::loadingFirstPage);
            // One read for the active strategies and one for the paused ones.
            QTRY_COMPARE(strategyLoads().size(), 2);
        }();
        return page;
    }
    // Types through key events, so the field reacts as it does to a user.
    static void search(GoalsPage *page, const QString &text)
    {
        QLineEdit *field = page->controls()->searchField()->lineEdit();
        // With the old text selected, the first key typed replaces it. An empty text has no keys
        // to type, so Delete removes the selection instead.
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Unhooks the host while m_ui still exists. It is a member of this object, and a pointer left
    // behind would outlive it.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
    }

    // One goal from its read to its deletion: the three reads, the card's lines, one session for
    // a double press with the question in the new chat, and the reload after the delete.
    void walkThrough()
    {
        // The name, the unit and the subject carry spaces at their ends, and the status is in
        // capitals with a hyphen. The checks below expect the spaces trimmed and the status read
        // as "Off pace".
        const QJsonObject goal = goalJson(u"g-1"_s, u" Win 5000 leads "_s, u"OFF-PACE"_s,
                                          {{u"metricUnit"_s, u" leads "_s},
                                           {u"targetValue"_s, 5000},
                                           {u"anchorSubjectName"_s, u"  Riverside branch "_s},
                                           {u"horizonKind"_s, u"window"_s},
                                           {u"horizonStart"_s, u"2025-01-05T00:00:00Z"_s},
                                           {u"horizonEnd"_s, u"2025-03-31T00:00:00Z"_s}});
        m_backend.on(u"GET"_s, u"/goals"_s, goalsPage({goal}));
        m_backend.on(u"GET"_s, u"/strategies"_s, strategiesByStatus({}));
        // The 300 ms delay keeps the first session request open while the second press lands. The
        // conversation id holds a space and a slash, so it survives as one path segment only if it
        // is escaped.
        m_backend.on(u"POST"_s, u"/setup/sessions"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u"c 1/x"_s}}}})
                         .withDelay(300));
        m_backend.on(u"DELETE"_s, u"/goals/:id"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        RoutedWindow w(goalsRoute(), u"/goals"_s);
        GoalsPage *page = open(w);
        QVERIFY(page);
        QCOMPARE(goalLoads(), 1);
        const QUrlQuery first(m_backend.requestsTo(u"GET"_s, u"/goals"_s).constFirst().query);
        QCOMPARE(first.queryItemValue(u"page"_s), u"1"_s);
        QCOMPARE(first.queryItemValue(u"limit"_s), u"25"_s);
        QStringList statuses;
        for (const FakeRequest &r : strategyLoads()) {
            statuses << r.queryValue(u"status"_s);
            QCOMPARE(r.queryValue(u"limit"_s), u"500"_s);
        }
        // The two reads may arrive in either order, so the statuses are sorted before they are
        // compared.
        statuses.sort();
        QCOMPARE(statuses, (QStringList{u"ACTIVE"_s, u"PAUSED"_s}));

        GoalRow *row = nullptr;
        QTRY_VERIFY((row = page->rowFor(u"g-1"_s)));
        QCOMPARE(row->statusChip()->label(), u"Off pace"_s);
        QCOMPARE(int(row->statusChip()->tone()), int(ElegantTone::warning));
        QCOMPARE(row->anchorText()->text(), u"On Riverside branch"_s);
        // Built from three parts: the value 5000, the trimmed unit, and the window's two dates,
        // where 2025-01-05T00:00:00Z becomes "5 Jan 2025".
        QCOMPARE(row->targetText()->text(), u"target 5000 leads · 5 Jan 2025 → 31 Mar 2025"_s);
        QCOMPARE(row->headingText()->text(), u"Strategies"_s);
        QCOMPARE(row->noStrategiesText()->text(), u"No strategies running yet."_s);
        // A goal without strategies offers "Strategize"; one that has some offers "Restrategize",
        // and the two send different origin hints.
        QCOMPARE(row->pillButton()->text(), u"Strategize"_s);

        // Two presses while the session opens make one session.
        QTest::mouseClick(row->pillButton(), Qt::LeftButton);
        QTest::mouseClick(row->pillButton(), Qt::LeftButton);
        QTRY_VERIFY(w.router->location().startsWith(u"/conversation/"_s));
        const QList<FakeRequest> sessions = m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s);
        QCOMPARE(sessions.size(), 1);
        const QJsonObject body = sessions.constFirst().jsonObject();
        QCOMPARE(body.value(u"kind"_s).toString(), u"strategy"_s);
        QCOMPARE(body.value(u"originHint"_s).toString(), u"new"_s);
        // The objects are compared whole, so a context with any key besides goalId would fail.
        QCOMPARE(body.value(u"context"_s).toObject(), (QJsonObject{{u"goalId"_s, u"g-1"_s}}));
        const RouterState chat = w.router->state();
        // The id stands as one segment; the question comes whole out of the query.
        QCOMPARE(chat.pathParameter(u"id"_s), u"c 1/x"_s);
        // The question is escaped in the address, so it is decoded fully before the comparison.
        // The goal's name went in trimmed, which is why the full stop follows "leads" directly.
        QCOMPARE(QUrlQuery(chat.uri).queryItemValue(u"query"_s, QUrl::FullyDecoded),
                 u"Help me build a strategy for: Win 5000 leads."_s);

        QVERIFY(w.router->pop());
        // The page and the row are looked up again after the chat is popped, so that the test
        // works on whatever the router now shows. The row has to be visible before its menu can be
        // clicked.
        QTRY_VERIFY((page = w.current<GoalsPage>()));
        QTRY_VERIFY((row = page->rowFor(u"g-1"_s)) && row->isVisible());
        // From here on the record holds only what the deletion causes, which lets the reload be
        // counted from zero.
        m_backend.clearRequests();
        QTest::mouseClick(row->menuButton(), Qt::LeftButton);
        ElegantPopupMenuRow *entry = nullptr;
        QTRY_VERIFY((entry = menuRow(&w.host, u"Delete"_s)));
        QVERIFY(entry->item().destructive);
        QTest::mouseClick(entry, Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        QCOMPARE(dialog->titleText()->text(), u"Delete this goal?"_s);
        // Read before the deletion is confirmed, as the base for the comparison below.
        const int tick = EntityRefreshBus::instance()->goalsTick();
        QTest::mouseClick(buttonNamed(dialog, u"Delete"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"DELETE"_s, u"/goals/:id"_s, 1));
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/goals/:id"_s).constFirst().path, u"/goals/g-1"_s);
        QTRY_VERIFY(toastTitles().contains(u"Deleted"_s));
        // Compared without a wait, so the tick must have moved by the time the toast is seen.
        // Exactly one step is expected, and the page's list key has to equal the new tick.
        QCOMPARE(EntityRefreshBus::instance()->goalsTick(), tick + 1);
        QCOMPARE(page->listKey(), tick + 1);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/goals"_s, 1));
        // The reload covers the strategies too, again with one read for each status.
        QTRY_COMPARE(strategyLoads().size(), 2);
        QCOMPARE(QUrlQuery(m_backend.requestsTo(u"GET"_s, u"/goals"_s).constLast().query).queryItemValue(u"page"_s),
                 u"1"_s);
    }

    // Strategies sit under each goal they name, running before paused; an empty id attaches to
    // nothing; a failed read keeps the strategies already shown.
    void strategiesSitUnderTheirGoals()
    {
        m_backend.on(u"GET"_s, u"/goals"_s,
                     goalsPage({goalJson(u"g-1"_s, u"Fill the roast"_s), goalJson(u"g-2"_s, u"Cut waste"_s)}));
        // The paused strategy is listed first here but must come second in the row. "s-a" names an
        // empty goal id beside g-1, and "s-e" names nothing but an empty one, so it belongs under
        // no goal.
        m_backend.on(
            u"GET"_s, u"/strategies"_s,
            strategiesByStatus({strategyJson(u"s-p"_s, u"Half-price Tuesdays"_s, u"PAUSED"_s, {u"g-1"_s}),
                                strategyJson(u"s-a"_s, u"Pre-order on Friday"_s, u"ACTIVE"_s, {u""_s, u"g-1"_s}),
                                strategyJson(u"s-e"_s, u"Nobody's"_s, u"ACTIVE"_s, {u""_s})}));
        m_backend.on(u"POST"_s, u"/setup/sessions"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u"c-9"_s}}}}));
        RoutedWindow w(goalsRoute(), u"/goals"_s);
        GoalsPage *page = open(w);
        QVERIFY(page);
        GoalRow *row = nullptr;
        // Goals and strategies come from separate reads, so the row can exist before its cards do.
        // The wait covers both.
        QTRY_VERIFY((row = page->rowFor(u"g-1"_s)) && row->strategyCards().size() == 2);
        QCOMPARE(row->strategyCards().at(0)->strategy().id, u"s-a"_s);
        QCOMPARE(row->strategyCards().at(1)->strategy().id, u"s-p"_s);
        QCOMPARE(row->strategyCards().at(0)->chip()->label(), u"Running"_s);
        QCOMPARE(row->strategyCards().at(1)->chip()->label(), u"Paused"_s);
        QCOMPARE(row->headingText()->text(), u"Strategies running"_s);
        QCOMPARE(row->pillButton()->text(), u"Restrategize"_s);
        // A null QString equals an empty one in Qt, so this finds any entry made for the empty ids
        // of "s-a" and "s-e".
        QVERIFY(!page->strategiesByGoal().contains(QString()));
        QVERIFY(page->rowFor(u"g-2"_s)->strategyCards().isEmpty());

        // Restrategize opens its own session for the goal, with the goal's name in the question.
        // The chat goes on top, so Back returns to the goals.
        QTest::mouseClick(row->pillButton(), Qt::LeftButton);
        QTest::mouseClick(row->pillButton(), Qt::LeftButton);
        QTRY_VERIFY(w.router->location().startsWith(u"/conversation/c-9?query="_s));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s).size(), 1);
        // The hint is "restrategize" here because the goal already has strategies; in
        // walkThrough() the same button sent "new".
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s).constFirst().jsonObject().value(u"originHint"_s),
                 u"restrategize"_s);
        QVERIFY(m_ui.locations.isEmpty());
        QVERIFY(w.router->pop());
        QTRY_COMPARE(w.router->location(), u"/goals"_s);

        m_backend.clearRequests();
        // Clearing takes every route off, so the goals answer has to be registered again beside
        // the failing strategies one.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/goals"_s,
                     goalsPage({goalJson(u"g-1"_s, u"Fill the roast"_s), goalJson(u"g-2"_s, u"Cut waste"_s)}));
        m_backend.on(u"GET"_s, u"/strategies"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        // Asks for a reload through the bus, with no press on the page itself.
        EntityRefreshBus::instance()->notifyGoalsChanged();
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/goals"_s, 1));
        QTRY_COMPARE(strategyLoads().size(), 2);
        QTRY_VERIFY(page->model().state() == ListModelBase::State::loaded);
        // The waits above can end when the requests have merely arrived. The pause lets the failed
        // answers reach the page, so that cards wrongly dropped would be gone before the check.
        QTest::qWait(150);
        QTRY_VERIFY((row = page->rowFor(u"g-1"_s)));
        QCOMPARE(row->strategyCards().size(), 2);
        // The map behind the rows must keep both strategies as well; otherwise the next rebuild of
        // the rows would lose the cards.
        QCOMPARE(page->strategiesByGoal().value(u"g-1"_s).size(), 2);
    }

    // The search runs over the name and the target description of the loaded goals; one that
    // matches nothing takes the list off, and the next search that matches loads page 1 again.
    void searchOverLoadedGoals()
    {
        // Only g-2 has a target description, and its metric name replaces the default. Each search
        // below can therefore match through one field alone.
        m_backend.on(u"GET"_s, u"/goals"_s,
                     goalsPage({goalJson(u"g-1"_s, u"Fill the roast"_s),
                                goalJson(u"g-2"_s, u"Be the brunch spot"_s, u"pending"_s,
                                         {{u"targetKind"_s, u"qualitative"_s},
                                          {u"targetDescription"_s, u"Named first by locals"_s},
                                          {u"metricName"_s, u"Reputation"_s}})}));
        m_backend.on(u"GET"_s, u"/strategies"_s, strategiesByStatus({}));
        RoutedWindow w(goalsRoute(), u"/goals"_s);
        GoalsPage *page = open(w);
        QVERIFY(page);
        QTRY_COMPARE(page->rows().size(), 2);
        QVERIFY(page->controls()->isVisible());

        // Matches "Named first by locals" in g-2 whatever the case of the letters, and nothing in
        // g-1, so two rows become one.
        search(page, u"LOCALS"_s);
        QTRY_COMPARE(page->rows().size(), 1);
        QCOMPARE(page->rows().constFirst()->goal().id, u"g-2"_s);
        // The metric's name is not searched.
        search(page, u"reputation"_s);
        QTRY_VERIFY(page->noMatchText()->isVisible());
        QVERIFY(!page->frame()->isVisible());
        // The empty card stands for having no goals at all, which is not the case here. It may
        // never have been built, so a missing widget passes as well as a hidden one.
        QVERIFY(!page->findChild<QWidget *>(u"goalsEmptyCard"_s) ||
                !page->findChild<QWidget *>(u"goalsEmptyCard"_s)->isVisible());
        // Both searches worked on the goals already loaded, without a request.
        QCOMPARE(goalLoads(), 1);

        search(page, QString());
        // Nothing was cleared since the window opened, so the first load still counts and the
        // reload is the second.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/goals"_s, 2));
        QCOMPARE(QUrlQuery(m_backend.requestsTo(u"GET"_s, u"/goals"_s).constLast().query).queryItemValue(u"page"_s),
                 u"1"_s);
        QTRY_COMPARE(page->rows().size(), 2);
        QVERIFY(!page->noMatchText()->isVisible());
    }

    // The snapshot tells the assistant every loaded goal, counted by status.
    void snapshotSummary_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("summary");
        // With no goals the module gets an id of its own instead of a list with zero entries.
        QTest::newRow("none") << QStringList{} << u"goals.empty"_s << u"No goals declared yet."_s;
        // Each status is counted at the place where it first occurs: "active" opens the list and
        // reaches 3, and "off_pace" follows with 1, giving "3 Active, 1 Off pace".
        QTest::newRow("counts in first order") << QStringList{u"active"_s, u"off_pace"_s, u"active"_s, u"active"_s}
                                               << u"goals.list"_s << u"3 Active, 1 Off pace"_s;
    }
    void snapshotSummary()
    {
        QFETCH(QStringList, statuses);
        QFETCH(QString, module);
        QFETCH(QString, summary);
        QList<QJsonObject> goals;
        // Only the first goal gets an anchor subject, so entries 0 and 1 show the envelope with
        // and without one.
        for (int i = 0; i < statuses.size(); ++i)
            goals << goalJson(u"g-"_s + QString::number(i), u"Goal "_s + QString::number(i), statuses.at(i),
                              i == 0 ? QJsonObject{{u"anchorSubjectName"_s, u"Harbour kitchen"_s}} : QJsonObject{});
        m_backend.on(u"GET"_s, u"/goals"_s, goalsPage(goals));
        m_backend.on(u"GET"_s, u"/strategies"_s, strategiesByStatus({}));
        RoutedWindow w(goalsRoute(), u"/goals"_s);
        GoalsPage *page = open(w);
        QVERIFY(page);
        const std::optional<ScreenSnapshot> snapshot = page->buildScreenSnapshot();
        QVERIFY(snapshot);
        // The source stays "goals.list" even with no goals; only the module id changes.
        QCOMPARE(snapshot->source, u"goals.list"_s);
        QCOMPARE(snapshot->modules.size(), 1);
        const ScreenSnapshotModule &m = snapshot->modules.constFirst();
        QCOMPARE(m.moduleId, module);
        QCOMPARE(m.title, u"Goals"_s);
        QCOMPARE(m.itemCount, int(statuses.size()));
        QCOMPARE(m.summary.value_or(QString()), summary);
        // With no goals the envelope is empty, so the checks on its entries below have nothing to
        // index and the test ends here.
        if (statuses.isEmpty()) {
            QVERIFY(m.envelope.isEmpty());
            QVERIFY(page->findChild<QWidget *>(u"goalsEmptyCard"_s)->isVisible());
            QVERIFY(!page->controls()->isVisible());
            return;
        }
        const QJsonArray entries = m.envelope.value(u"goals"_s).toArray();
        QCOMPARE(entries.size(), statuses.size());
        // Compared as a whole object, so these four keys are all an entry may hold; the metric
        // name in goalJson(), for one, must not appear.
        QCOMPARE(entries.at(0).toObject(), (QJsonObject{{u"id"_s, u"g-0"_s},
                                                        {u"name"_s, u"Goal 0"_s},
                                                        {u"status"_s, u"active"_s},
                                                        {u"anchorSubjectName"_s, u"Harbour kitchen"_s}}));
        // isNull() is false for a missing key, whose value is undefined. The key must therefore be
        // present and hold an explicit null.
        QVERIFY(entries.at(1).toObject().value(u"anchorSubjectName"_s).isNull());
        // The envelope keeps the raw status, while the summary uses its label "Off pace".
        QCOMPARE(entries.at(1).toObject().value(u"status"_s).toString(), u"off_pace"_s);
    }

    // A session that does not open says so and goes nowhere; the next press may try again.
    void failedSessionIsTold()
    {
        m_backend.on(u"GET"_s, u"/goals"_s, goalsPage({goalJson(u"g-1"_s, u"   "_s)}));
        m_backend.on(u"GET"_s, u"/strategies"_s, strategiesByStatus({}));
        m_backend.on(u"POST"_s, u"/setup/sessions"_s, FakeResponse::json(503, QJsonObject{{u"message"_s, u"busy"_s}}));
        RoutedWindow w(goalsRoute(), u"/goals"_s);
        GoalsPage *page = open(w);
        QVERIFY(page);
        GoalRow *row = nullptr;
        QTRY_VERIFY((row = page->rowFor(u"g-1"_s)));
        // A name made only of spaces is shown as it came, without trimming or a substitute.
        QCOMPARE(row->nameText()->text(), u"   "_s);
        QTest::mouseClick(row->pillButton(), Qt::LeftButton);
        // The toast carries the page's own wording, not the "busy" that the backend answered.
        QTRY_VERIFY(toastTitles().contains(u"Couldn't start a Strategize session — try again in a moment."_s));
        QCOMPARE(w.router->location(), u"/goals"_s);
        // While this flag is set a session is still being opened. It may drop shortly after the
        // toast appears, hence the wait.
        QTRY_VERIFY(!page->isOpeningSession());
    }
};

// Needs a QApplication to exist already, since the test builds widgets. Returns the result of
// qExec, which is zero when every test passed.
int runGoalsPageTest(int argc, char *argv[])
{
    GoalsPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_goals_page.moc"
