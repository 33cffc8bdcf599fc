/*
 * Tests how the page in front describes itself as a ScreenSnapshot and how that snapshot reaches a
 * new conversation page. Pages put a builder into ActiveScreenContext, SendFromPage asks for the
 * snapshot at sending time, and a ConversationHandoff carries it in the router's extra; on the
 * dashboard route the modules come from ScreenContextRegistry instead. The router tests share a
 * root widget, scope and router that init() builds afresh, plus g_conversationState, which the
 * conversation route fills in. Registration happens in the event loop, so tests wait or drain
 * events before they look at the active builder. The remaining tests check the records, the
 * registry and the home context bridge directly.
 */
#include "app/root_scope.h"
#include "features/chat/contextual_list_view.h"
#include "features/dashboard/home_context_bridge.h"
#include "models/conversation_handoff.h"
#include "models/json_record_error.h"
#include "models/screen_snapshot.h"
#include "platform/router/url_router.h"
#include "state/active_screen_context.h"
#include "state/contextual_list_snapshot.h"
#include "state/screen_context_registry.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"
#include "utils/role_based_navigation.h"
#include "utils/send_from_page.h"
#include "view_models/home_context_bridge_data.h"
#include "widgets/mixins/screen_context_registrar.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using solmek::test::parseObject;

Q_DECLARE_METATYPE(QJsonObject)

namespace {

// Summary and envelope stay at their defaults, which the key-writing test relies on. The title is
// the id in capitals, so "tasks" gets "TASKS".
ScreenSnapshotModule module(const QString &id, int count = 1)
{
    ScreenSnapshotModule m;
    m.moduleId = id;
    m.title = id.toUpper();
    m.itemCount = count;
    return m;
}

ScreenSnapshot tasksSnapshot()
{
    ScreenSnapshot s;
    s.source = QStringLiteral("tasks.list");
    // Taken from the clock, so two calls may give unequal snapshots; compare against a kept copy,
    // not a second call.
    s.capturedAt = ScreenSnapshot::nowText();
    ScreenSnapshotModule empty;
    empty.moduleId = QStringLiteral("tasks.empty");
    empty.title = QStringLiteral("Tasks");
    empty.summary = QStringLiteral("No tasks yet.");
    s.modules = {empty};
    return s;
}

// A list page and a detail page as other features write them.
class TasksPage : public QWidget {
public:
    TasksPage()
    {
        registrar = new ScreenContextRegistrar(this, [] { return std::optional(tasksSnapshot()); });
    }
    ScreenContextRegistrar *registrar;
};

// Stands for a page whose data arrives late: its builder can be registered while it still has no
// snapshot to give.
class TaskDetailPage : public QWidget {
public:
    explicit TaskDetailPage(QString id) : m_id(std::move(id))
    {
        // The callback reads loaded and m_id when a snapshot is asked for, not when the page is
        // built. Setting loaded is therefore enough to make the snapshot appear, with no new
        // registration.
        context =
            new SingleEntityScreenContext(this, QStringLiteral("tasks.detail"), [this]() -> std::optional<QJsonObject> {
                if (!loaded)
                    return std::nullopt;
                return QJsonObject{{QStringLiteral("id"), m_id},
                                   {QStringLiteral("title"), QStringLiteral("Call back")}};
            });
    }
    bool loaded = false;
    SingleEntityScreenContext *context;

private:
    QString m_id;
};

// Each call returns a new shared object. The bridge test below depends on which object is held,
// not just on its contents.
std::shared_ptr<const TeamMemberPermissions> taskViewOnly()
{
    TeamMemberPermissions p;
    p.taskView = true;
    return std::make_shared<const TeamMemberPermissions>(p);
}

struct Note {
    QString id;
    QString title;
};

// The notes page's inputs, with a count of the summaries asked for.
ContextualListInputs<Note> notesInputs(QList<Note> notes, int *summaries = nullptr)
{
    ContextualListInputs<Note> in;
    in.items = std::move(notes);
    in.source = QStringLiteral("notes.list");
    in.moduleId = QStringLiteral("notes.list");
    in.title = QStringLiteral("Notes");
    in.envelopeKey = QStringLiteral("notes");
    in.emptySummary = QStringLiteral("No notes yet.");
    in.itemToJson = [](const Note &n) {
        return QJsonObject{{QStringLiteral("id"), n.id}, {QStringLiteral("title"), n.title}};
    };
    // The counter pointer is captured by value, so the counted int must outlive every use of these
    // inputs. Null means no counting.
    in.summaryBuilder = [summaries](const QList<Note> &notes) -> std::optional<QString> {
        if (summaries)
            ++*summaries;
        return QString::number(notes.size()) + QStringLiteral(" notes");
    };
    return in;
}

QList<Note> threeNotes()
{
    // The order matters: tests take the first few with mid(0, count) and compare the resulting
    // JSON as text.
    return {{QStringLiteral("n1"), QStringLiteral("Supplier call")},
            {QStringLiteral("n2"), QStringLiteral("Menu ideas")},
            {QStringLiteral("n3"), QStringLiteral("Staff rota")}};
}

// What the last new-conversation page was opened with.
RouterState g_conversationState;

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and once per row for tests
// with a _data() function. No test may rely on widgets or registrations left by another.
class TestScreenContext : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_root;
    // Both raw pointers are usable only between init() and cleanup().
    RootScope *m_scope = nullptr;
    UrlRouter *m_router = nullptr;

    ActiveScreenContext &active() { return m_scope->activeScreen(); }
    template <typename T>
    T *pageInFront()
    {
        // Gives null when the page in front is of another type, so callers check the result before
        // using it.
        QWidget *page = m_router->rootNavigator()->currentPage();
        return dynamic_cast<T *>(page);
    }

private Q_SLOTS:
    // Runs once, before the first init(), so the test paths are in place before any RootScope is
    // created.
    void initTestCase() { test::useTestPaths(); }

    void init()
    {
        // The dashboard registry is reached through a static accessor and is not rebuilt with the
        // scope. Without this, tiles registered by one test would show up in the next one's
        // snapshot.
        ScreenContextRegistry::dashboard().clearAll();
        g_conversationState = {};
        m_root = std::make_unique<QWidget>();
        m_scope = new RootScope(m_root.get());
        // The scope is attached to the root before the router is made, so pages created under that
        // root find it in place.
        test::holdRootScope(m_root.get(), m_scope);
        UrlRouter::Config config;
        // Every test starts with a TasksPage in front, which registers its own builder. Tests that
        // need a page without a snapshot must first go to another route.
        config.initialLocation = QStringLiteral("/tasks");
        // "/dashboard" and "/plain" both show a bare label with no registrar, so any difference
        // between them when sending comes from the route alone.
        config.routes = {
            RouteDefinition::page(QStringLiteral("/tasks"), [](const RouterState &) { return new TasksPage; }),
            RouteDefinition::page(
                QStringLiteral("/tasks/:id"),
                [](const RouterState &s) { return new TaskDetailPage(s.pathParameter(QStringLiteral("id"))); }),
            RouteDefinition::page(QStringLiteral("/dashboard"), [](const RouterState &) { return new QLabel; }),
            RouteDefinition::page(QStringLiteral("/plain"), [](const RouterState &) { return new QLabel; }),
            RouteDefinition::page(QStringLiteral("/conversation/:id"),
                                  [](const RouterState &s) {
                                      // Sending opens "/conversation/new", which matches here with
                                      // "new" as the id. The copied state lets a test read the
                                      // query and extra after the push.
                                      g_conversationState = s;
                                      return new QLabel;
                                  }),
        };
        m_router = new UrlRouter(config, m_root.get());
        auto *layout = new QVBoxLayout(m_root.get());
        layout->addWidget(m_router->rootNavigator());
        m_root->resize(800, 600);
        // The root must be visible, as registration waits for a page's first frame.
        m_root->show();
    }

    void cleanup()
    {
        // Destroying the root takes its child widgets with it. The raw pointers are cleared
        // afterwards so that nothing keeps an address from the finished test.
        m_root.reset();
        m_scope = nullptr;
        m_router = nullptr;
    }

    // ---- snapshot records ----

    void snapshotWritesOnlyKeysThatAreSet()
    {
        ScreenSnapshot s;
        s.source = QStringLiteral("tasks.list");
        s.capturedAt = QStringLiteral("2026-01-02T03:04:05.006Z");
        ScreenSnapshotModule m = module(QStringLiteral("tasks.list"), 3);
        s.modules = {m};
        const QJsonObject json = s.toJson().toJsonObject();
        // QJsonObject returns its keys sorted, so the expected list is alphabetical and says
        // nothing about writing order. The unset intent and target are left out, not written as
        // null.
        QCOMPARE(json.keys(),
                 (QStringList{QStringLiteral("capturedAt"), QStringLiteral("modules"), QStringLiteral("source")}));
        const QJsonObject moduleJson = json.value(QStringLiteral("modules")).toArray().first().toObject();
        QVERIFY(!moduleJson.contains(QStringLiteral("summary")));
        QVERIFY(moduleJson.value(QStringLiteral("envelope")).isObject());
        // Unlike the summary, an empty envelope is still written, as {}.
        QVERIFY(moduleJson.value(QStringLiteral("envelope")).toObject().isEmpty());

        s.intent = ScreenIntent::editGoalRestructure;
        s.targetEntityId = QStringLiteral("g1");
        s.modules.first().summary = QStringLiteral("3 open");
        s.modules.first().envelope = QJsonObject{{QStringLiteral("tasks"), QJsonArray{1, 2}}};
        const QJsonObject full = s.toJson().toJsonObject();
        QCOMPARE(full.value(QStringLiteral("intent")).toString(), QStringLiteral("edit_goal_restructure"));
        QCOMPARE(ScreenSnapshot::fromJson(full), s);
        // The sparse form must also settle: reading, writing and reading again gives the same
        // record as reading once.
        QCOMPARE(ScreenSnapshot::fromJson(json),
                 ScreenSnapshot::fromJson(ScreenSnapshot::fromJson(json).toJson().toJsonObject()));
    }

    void snapshotReadsLeniently()
    {
        // Covers input that is tolerated. Of the three module entries the bare 5 is dropped,
        // leaving two; 2.9 is cut to 2; an array envelope becomes an empty object; null for the
        // summary counts as unset.
        const ScreenSnapshot s = ScreenSnapshot::fromJson(parseObject(R"({
            "modules": [{"moduleId": "a", "itemCount": 2.9, "envelope": [1]}, 5, {"title": "B", "summary": null}],
            "intent": "Add_goal", "targetEntityId": null})"));
        // A missing source falls back to "dashboard", while a missing capturedAt stays empty and
        // is not filled with the current time.
        QCOMPARE(s.source, QStringLiteral("dashboard"));
        QCOMPARE(s.capturedAt, QString());
        QCOMPARE(s.modules.size(), 2);
        QCOMPARE(s.modules.at(0).itemCount, 2);
        QVERIFY(s.modules.at(0).envelope.isEmpty());
        QCOMPARE(s.modules.at(1).itemCount, 0);
        QCOMPARE(s.modules.at(1).moduleId, QString());
        QVERIFY(!s.modules.at(1).summary);
        // Intent names are case-sensitive: "Add_goal" is not recognised and is dropped without an
        // error, whereas "add_goal" below is read.
        QVERIFY(!s.intent);
        QVERIFY(!s.toJson().contains(QStringLiteral("intent")));
        QCOMPARE(ScreenSnapshot::fromJson(parseObject(R"({"intent": "add_goal"})")).intent, ScreenIntent::addGoal);
        QVERIFY(ScreenSnapshot::fromJson(parseObject(R"({"modules": {"a": 1}})")).modules.isEmpty());
    }

    // Each row puts a wrong JSON type in a single field. This is the limit of the lenient reading
    // above: absent or null is accepted, but a wrong type in these fields throws, and the text "3"
    // is not converted to a count.
    void snapshotTypeErrorsFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("source") << QByteArray(R"({"source": 5})");
        QTest::newRow("capturedAt") << QByteArray(R"({"capturedAt": true})");
        QTest::newRow("intent") << QByteArray(R"({"intent": 1})");
        QTest::newRow("target") << QByteArray(R"({"targetEntityId": 12})");
        QTest::newRow("module title") << QByteArray(R"({"modules": [{"title": {}}]})");
        QTest::newRow("module count") << QByteArray(R"({"modules": [{"itemCount": "3"}]})");
        QTest::newRow("module summary") << QByteArray(R"({"modules": [{"summary": []}]})");
    }
    void snapshotTypeErrorsFail()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonRecordError, ScreenSnapshot::fromJson(parseObject(json)));
    }

    // ---- dashboard registry ----

    void registryKeepsOrderAndReplacesInPlace()
    {
        ScreenContextRegistry registry(QStringLiteral("test"));
        // An empty registry gives no snapshot at all, not one with an empty module list. Senders
        // rely on this to leave the extra unset.
        QVERIFY(!registry.snapshot());
        registry.registerModule(QStringLiteral("a"), module(QStringLiteral("a")));
        registry.registerModule(QStringLiteral("b"), module(QStringLiteral("b")));
        // An empty key is ignored, so this module must not appear in the count of two below.
        registry.registerModule(QString(), module(QStringLiteral("ignored")));
        // The key decides the slot, not the module's own id. Registering "a" again puts "a2" at
        // index 0, ahead of "b", instead of appending it.
        registry.registerModule(QStringLiteral("a"), module(QStringLiteral("a2"), 5));
        const auto snapshot = registry.snapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("dashboard"));
        QVERIFY(snapshot->capturedAt.endsWith(QLatin1Char('Z')));
        QCOMPARE(snapshot->modules.size(), 2);
        QCOMPARE(snapshot->modules.at(0).moduleId, QStringLiteral("a2"));
        QCOMPARE(snapshot->modules.at(1).moduleId, QStringLiteral("b"));
        QVERIFY(!snapshot->intent);
        QVERIFY(!snapshot->targetEntityId);

        // Removal also goes by key, so "a" takes out the module whose id is now "a2".
        registry.unregisterModule(QStringLiteral("a"));
        QCOMPARE(registry.modules().size(), 1);
        registry.clearAll();
        QVERIFY(!registry.snapshot());
    }

    void tileModuleCountsPreviewRows()
    {
        const QJsonObject metadata =
            parseObject(R"({"previewItems": [{"t": 1}, {"t": 2}], "previewRemainder": 4, "k": "v"})");
        const auto m = ScreenContextRegistry::moduleForTile(QStringLiteral("tasks"), QStringLiteral("Tasks"),
                                                            QStringLiteral("6 open"), metadata);
        // Two preview rows plus a remainder of 4 make 6.
        QCOMPARE(m.itemCount, 6);
        // The whole metadata object becomes the envelope, including keys that play no part in the
        // count, such as "k".
        QCOMPARE(m.envelope, metadata);
        QCOMPARE(m.summary, QStringLiteral("6 open"));
        const auto bare =
            ScreenContextRegistry::moduleForTile(QStringLiteral("x"), QStringLiteral("X"), std::nullopt, std::nullopt);
        QCOMPARE(bare.itemCount, 0);
        QVERIFY(bare.envelope.isEmpty());
    }

    // ---- active screen ----

    void setBuilderTellsOnlyOnChange()
    {
        ActiveScreenContext context;
        QSignalSpy changed(&context, &ActiveScreenContext::changed);
        // Clearing a context that is already empty is not a change, so there is no signal.
        context.setBuilder(nullptr);
        QCOMPARE(changed.count(), 0);

        // Builders are compared by the object they point to, since the functions inside cannot be
        // compared. Passing the same pointer and route twice signals once.
        const auto builder = ActiveScreenContext::makeBuilder([] { return std::optional(tasksSnapshot()); });
        context.setBuilder(builder, QStringLiteral("/tasks"));
        context.setBuilder(builder, QStringLiteral("/tasks"));
        QCOMPARE(changed.count(), 1);
        // An equal function in another object is another builder.
        context.setBuilder(ActiveScreenContext::makeBuilder(*builder), QStringLiteral("/tasks"));
        QCOMPARE(changed.count(), 2);

        context.setBuilder(nullptr, QStringLiteral("/tasks"));
        // The route is dropped along with the builder, even though one was passed in this call.
        QVERIFY(!context.route());
        QCOMPARE(changed.count(), 3);
    }

    void snapshotAnswersForItsRouteOnly()
    {
        ActiveScreenContext context;
        QVERIFY(!context.snapshotForRoute(QStringLiteral("/tasks")));
        context.setBuilder(ActiveScreenContext::makeBuilder([] { return std::optional(tasksSnapshot()); }),
                           QStringLiteral("/tasks"));
        QVERIFY(context.snapshotForRoute(QStringLiteral("/tasks")));
        // Routes must match exactly; a builder for "/tasks" does not answer for paths below it.
        QVERIFY(!context.snapshotForRoute(QStringLiteral("/tasks/12")));
        // A builder set without a route answers for any route.
        context.setBuilder(ActiveScreenContext::makeBuilder([] { return std::optional(tasksSnapshot()); }));
        QVERIFY(context.snapshotForRoute(QStringLiteral("/anything")));
        // Having a builder does not guarantee a snapshot, because the builder itself may return
        // nothing. Callers must handle both cases.
        context.setBuilder(ActiveScreenContext::makeBuilder([] { return std::optional<ScreenSnapshot>(); }));
        QVERIFY(!context.snapshotForRoute(QStringLiteral("/anything")));
    }

    // ---- mixins on real pages ----

    void listPageRegistersOnceUnderItsRoute()
    {
        // The spy is attached before the event loop runs, so it also catches the page's first
        // registration and the count of 1 below includes it.
        QSignalSpy changed(&active(), &ActiveScreenContext::changed);
        QVERIFY(QTest::qWaitFor([&] { return active().builder() != nullptr; }));
        QCOMPARE(active().route(), QStringLiteral("/tasks"));
        QCOMPARE(changed.count(), 1);
        const auto snapshot = active().snapshotForRoute(QStringLiteral("/tasks"));
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("tasks.list"));
        QCOMPARE(snapshot->modules.first().moduleId, QStringLiteral("tasks.empty"));

        // A detail page in front takes over; disposing it clears the builder, and the list page
        // uncovered below does not register again.
        m_router->push(QStringLiteral("/tasks/7?tab=notes"));
        // The page registers under its path alone; the "?tab=notes" part is left out of the route.
        QVERIFY(QTest::qWaitFor([&] { return active().route() == QStringLiteral("/tasks/7"); }));
        auto *detail = pageInFront<TaskDetailPage>();
        QVERIFY(detail);
        QVERIFY(!active().snapshotForRoute(QStringLiteral("/tasks/7"))); // still loading
        detail->loaded = true;
        // The same registered builder is asked again and now answers, as it reads the page's state
        // at each call.
        const auto detailSnapshot = active().snapshotForRoute(QStringLiteral("/tasks/7"));
        QVERIFY(detailSnapshot);
        QCOMPARE(detailSnapshot->source, QStringLiteral("tasks.detail"));
        QCOMPARE(detailSnapshot->targetEntityId, QStringLiteral("7"));
        QCOMPARE(detailSnapshot->modules.size(), 1);
        QCOMPARE(detailSnapshot->modules.first().title, QStringLiteral("This task"));
        QCOMPARE(detailSnapshot->modules.first().itemCount, 1);
        QVERIFY(!detailSnapshot->modules.first().summary);

        // The page is deleted some time after the pop. QPointer turns null when that happens,
        // while the plain detail pointer would dangle.
        QPointer<TaskDetailPage> gone(detail);
        QVERIFY(m_router->pop());
        QVERIFY(QTest::qWaitFor([&] { return gone.isNull(); }));
        QVERIFY(!active().builder());
        // Gives the uncovered list page a chance to register, so the next check shows that it
        // really stays silent and was not merely looked at too early.
        test::drainEvents();
        QVERIFY(!active().builder());
        // The three changes are the list page registering, the detail page taking over, and the
        // detail page's disposal clearing the builder.
        QCOMPARE(changed.count(), 3);
    }

    // Disposal clears whatever builder is active, even one that somebody else set after the page
    // registered. Code that sets its own builder must expect to lose it when an earlier page goes
    // away.
    void disposalClearsALaterRegistration()
    {
        QVERIFY(QTest::qWaitFor([&] { return active().builder() != nullptr; }));
        auto *tasks = pageInFront<TasksPage>();
        QVERIFY(tasks);
        active().setBuilder(ActiveScreenContext::makeBuilder([] { return std::optional(tasksSnapshot()); }));
        delete tasks;
        QVERIFY(!active().builder());
    }

    // The title is "This " plus the part of the module id before the dot, less one trailing "s".
    // There is no real grammar behind it, so "strategies" becomes "strategie", and underscores are
    // kept.
    void defaultTitles_data()
    {
        QTest::addColumn<QString>("moduleId");
        QTest::addColumn<QString>("title");
        QTest::newRow("plural") << QStringLiteral("reviews.detail") << QStringLiteral("This review");
        QTest::newRow("one s only") << QStringLiteral("strategies.detail") << QStringLiteral("This strategie");
        QTest::newRow("underscore") << QStringLiteral("contact_lists.detail") << QStringLiteral("This contact_list");
        QTest::newRow("no dot") << QStringLiteral("audit") << QStringLiteral("This audit");
    }
    void defaultTitles()
    {
        QFETCH(QString, moduleId);
        QFETCH(QString, title);
        QCOMPARE(SingleEntityScreenContext::defaultContextTitle(moduleId), title);
    }

    void numericIdBecomesTextTarget()
    {
        QWidget page;
        // This page has no router or root scope. buildSnapshot() is called directly, so no
        // registration is needed.
        SingleEntityScreenContext context(&page, QStringLiteral("reviews.detail"), [] {
            return std::optional(QJsonObject{{QStringLiteral("id"), 42}});
        });
        context.setContextTitle(QStringLiteral("This approval"));
        const auto snapshot = context.buildSnapshot();
        // A numeric id is turned into text, because the target id of a snapshot is a string.
        QCOMPARE(snapshot->targetEntityId, QStringLiteral("42"));
        QCOMPARE(snapshot->modules.first().title, QStringLiteral("This approval"));
        SingleEntityScreenContext noId(&page, QStringLiteral("x.detail"), [] { return std::optional(QJsonObject{}); });
        // Without an "id" the snapshot is still built, only with no target.
        QVERIFY(!noId.buildSnapshot()->targetEntityId);
    }

    // ---- contextual list ----

    void contextualListSnapshots_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QByteArray>("envelope");
        QTest::addColumn<int>("summariesAsked");
        // An empty list uses the fixed emptySummary and never calls the summary builder, hence 0
        // calls; a filled list calls it exactly once.
        QTest::newRow("empty") << 0 << QStringLiteral("No notes yet.") << QByteArray("{}") << 0;
        QTest::newRow("three notes in order")
            << 3 << QStringLiteral("3 notes")
            << QByteArray(R"({"notes":[{"id":"n1","title":"Supplier call"},{"id":"n2","title":"Menu ideas"},)"
                          R"({"id":"n3","title":"Staff rota"}]})")
            << 1;
    }
    void contextualListSnapshots()
    {
        QFETCH(int, count);
        QFETCH(QString, summary);
        QFETCH(QByteArray, envelope);
        QFETCH(int, summariesAsked);
        int summaries = 0;
        const auto inputs = notesInputs(threeNotes().mid(0, count), &summaries);
        // Captured on a machine five and a half hours east of UTC.
        const QDateTime now(QDate(2026, 3, 10), QTime(17, 30), QTimeZone(5 * 3600 + 1800));
        const ScreenSnapshot s = inputs.buildSnapshot(now);
        QCOMPARE(summaries, summariesAsked);
        QCOMPARE(s.source, QStringLiteral("notes.list"));
        // 17:30 at an offset of 5 * 3600 + 1800 = 19800 seconds is 12:00 in UTC, and milliseconds
        // are written even when zero.
        QCOMPARE(s.capturedAt, QStringLiteral("2026-03-10T12:00:00.000Z"));
        QVERIFY(!s.intent);
        QVERIFY(!s.targetEntityId);
        QCOMPARE(s.modules.size(), 1);
        const ScreenSnapshotModule &m = s.modules.first();
        QCOMPARE(m.moduleId, QStringLiteral("notes.list"));
        QCOMPARE(m.title, QStringLiteral("Notes"));
        QCOMPARE(m.itemCount, count);
        QCOMPARE(m.summary, summary);
        // Compact output has no spaces and sorted keys, so it can be compared byte for byte with
        // the expected text.
        QCOMPARE(QJsonDocument(m.envelope).toJson(QJsonDocument::Compact), envelope);
        // The default time is now, in UTC.
        QVERIFY(inputs.buildSnapshot().capturedAt.endsWith(QLatin1Char('Z')));
    }

    void contextualListRegistersRouteLessOnEachChange()
    {
        m_router->go(QStringLiteral("/plain"));
        QWidget *page = pageInFront<QWidget>();
        QVERIFY(page);
        // Lets events pending from the first page and the route change run out before the builder
        // is cleared. Otherwise a late registration or disposal could upset the counts below.
        test::drainEvents();
        active().setBuilder(nullptr);
        QSignalSpy changed(&active(), &ActiveScreenContext::changed);
        auto *list = new QLabel(QStringLiteral("notes"));
        auto *view = new ContextualListView<Note>(notesInputs({}), list, page);
        QCOMPARE(view->child(), list);
        QCOMPARE(list->parentWidget(), view);
        // The later single registration must carry these items and not the empty list given to the
        // constructor, which is why the count checked below is 1.
        view->setItems(threeNotes().mid(0, 1)); // before the first frame: nothing registered yet
        QCOMPARE(changed.count(), 0);
        // A child added to a parent that is already visible stays hidden until shown, and without
        // a first frame the view would never register.
        view->show();
        QVERIFY(QTest::qWaitFor([&] { return active().builder() != nullptr; }));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!active().route());
        // Whatever route is current.
        auto snapshot = active().snapshotForRoute(QStringLiteral("/somewhere/else"));
        QVERIFY(snapshot);
        QCOMPARE(snapshot->modules.first().itemCount, 1);

        // Kept to show that new items bring a new builder object. Since builders are compared by
        // pointer, that is what makes the change signal fire.
        const ScreenSnapshotBuilderPtr first = active().builder();
        view->setItems(threeNotes());
        // No waiting here: once the view is registered, setItems() replaces the builder before it
        // returns.
        QCOMPARE(changed.count(), 2);
        QVERIFY(active().builder() != first);
        QVERIFY(!active().route());
        snapshot = active().snapshotForRoute(QStringLiteral("/plain"));
        QCOMPARE(snapshot->modules.first().itemCount, 3);
        QCOMPARE(snapshot->modules.first().envelope.value(QStringLiteral("notes")).toArray().size(), 3);

        delete view;
        QVERIFY(!active().builder());
        QCOMPARE(changed.count(), 3);
    }

    void contextualListOutsideTheRootRegistersNothing()
    {
        // This widget has no RootScope above it, so the view has nowhere to register. Neither its
        // first frame nor a later change of items may alter that.
        QWidget loose;
        auto *view = new ContextualListView<Note>(notesInputs(threeNotes()), new QLabel, &loose);
        loose.show();
        test::drainEvents();
        QVERIFY(!view->registration()->isRegistered());
        view->setItems({});
        QVERIFY(!view->registration()->isRegistered());
    }

    // ---- send from a page ----

    void sendCarriesThePagesSnapshot()
    {
        // Sending before the list page has registered would find no builder, and the hand-off
        // would lack its snapshot.
        QVERIFY(QTest::qWaitFor([&] { return active().builder() != nullptr; }));
        QVERIFY(SendFromPage::send(pageInFront<QWidget>(), QStringLiteral("a b&c")));
        // The text is percent-encoded: the space becomes %20 and "&" becomes %26. A bare "&" would
        // end the query value and start another parameter.
        QCOMPARE(m_router->location(), QStringLiteral("/conversation/new?query=a%20b%26c"));
        QCOMPARE(g_conversationState.queryParameter(QStringLiteral("query")), QStringLiteral("a b&c"));
        QCOMPARE(m_router->stack().size(), 2); // pushed on top
        const ConversationHandoff handoff = ConversationHandoff::fromExtra(g_conversationState.extra);
        QVERIFY(handoff.screenSnapshot);
        QCOMPARE(handoff.screenSnapshot->source, QStringLiteral("tasks.list"));
        QVERIFY(!handoff.attachments);
        QVERIFY(!handoff.draft);
    }

    void sendWithoutSnapshot_data()
    {
        QTest::addColumn<int>("attachmentCount");
        QTest::newRow("nothing") << 0;
        QTest::newRow("attachments alone") << 2;
    }
    void sendWithoutSnapshot()
    {
        QFETCH(int, attachmentCount);
        // Leaves "/tasks", whose page would otherwise supply a snapshot; the drained events let
        // its disposal finish.
        m_router->go(QStringLiteral("/plain"));
        test::drainEvents();
        QList<Attachment> attachments;
        for (int i = 0; i < attachmentCount; ++i)
            attachments.append(Attachment::fromLocalFile(QStringLiteral("f.pdf"), QString::number(i), QString(),
                                                         QStringLiteral("application/pdf"), 1));
        QVERIFY(SendFromPage::send(pageInFront<QWidget>(), QStringLiteral("hi"), attachments));
        const ConversationHandoff handoff = ConversationHandoff::fromExtra(g_conversationState.extra);
        QVERIFY(!handoff.screenSnapshot);
        if (attachmentCount == 0) {
            // With nothing to hand over, the extra is left as an invalid QVariant instead of
            // holding an empty hand-off.
            QVERIFY(!g_conversationState.extra.isValid());
        } else {
            QCOMPARE(handoff.attachments->size(), attachmentCount);
        }
    }

    void sendFromDashboardTakesTheTiles()
    {
        m_router->go(QStringLiteral("/dashboard"));
        test::drainEvents();
        QVERIFY(SendFromPage::send(pageInFront<QWidget>(), QStringLiteral("hi")));
        // With no tiles registered the dashboard has no snapshot, so the send carries no extra at
        // all.
        QVERIFY(!g_conversationState.extra.isValid());

        // The first send left the conversation page in front, so the test has to return to the
        // dashboard before sending again.
        m_router->go(QStringLiteral("/dashboard"));
        ScreenContextRegistry::dashboard().registerModule(QStringLiteral("tasks"), module(QStringLiteral("tasks")));
        ScreenContextRegistry::dashboard().registerModule(QStringLiteral("calendar"),
                                                          module(QStringLiteral("calendar")));
        QVERIFY(SendFromPage::send(pageInFront<QWidget>(), QStringLiteral("hi")));
        const auto snapshot = ConversationHandoff::fromExtra(g_conversationState.extra).screenSnapshot;
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("dashboard"));
        QCOMPARE(snapshot->modules.size(), 2);
        // Tiles arrive in the order they were registered.
        QCOMPARE(snapshot->modules.at(0).moduleId, QStringLiteral("tasks"));
    }

    void sendOutsideARouterDoesNothing()
    {
        QWidget loose;
        QVERIFY(!SendFromPage::send(&loose, QStringLiteral("hi")));
    }

    // ---- hand-off ----

    void handoffFromExtra()
    {
        ConversationHandoff full;
        full.draft = QStringLiteral("I'd like to add a goal — ");
        full.screenSnapshot = tasksSnapshot();
        QCOMPARE(ConversationHandoff::fromExtra(full.toExtra()), full);

        const QList<Attachment> files{Attachment::fromLocalFile(QStringLiteral("a.png"), QStringLiteral("a"), QString(),
                                                                QStringLiteral("image/png"), 3)};
        // A bare list of attachments is also accepted as the extra and read as a hand-off with
        // only that part set.
        const ConversationHandoff fromList = ConversationHandoff::fromExtra(QVariant::fromValue(files));
        QCOMPARE(fromList.attachments, files);
        QVERIFY(!fromList.screenSnapshot && !fromList.draft);

        // An extra of an unrelated type is read as an empty hand-off, not as an error, and so is
        // an invalid one.
        QVERIFY(ConversationHandoff::fromExtra(QVariant(QStringLiteral("other"))).isEmpty());
        QVERIFY(ConversationHandoff::fromExtra(QVariant()).isEmpty());
    }

    // ---- home context bridge ----

    void bridgePermissions()
    {
        SessionTeamMembership membership;
        membership.leaderId = QStringLiteral("L1");
        HomeContextBridgeData own;
        own.hasOwnWorkspace = true;
        QVERIFY(own.hasPermission(QStringLiteral("task_view")));
        // Someone in their own workspace is granted everything, so even a name that is no known
        // permission passes.
        QVERIFY(own.hasPermission(QStringLiteral("anything")));

        // hasOwnWorkspace stays true in this copy. A current membership takes precedence over it,
        // so only the listed permissions count.
        HomeContextBridgeData acting = own;
        acting.currentMembership = membership;
        acting.permissions = taskViewOnly();
        QVERIFY(acting.hasPermission(QStringLiteral("task_view")));
        QVERIFY(!acting.hasPermission(QStringLiteral("task_management")));

        HomeContextBridgeData member;
        // With neither an own workspace nor permissions, the answer is no.
        QVERIFY(!member.hasPermission(QStringLiteral("task_view")));
    }

    void bridgeTellsDependentsOnlyOnRelevantChange()
    {
        auto *body = new QLabel;
        HomeContextBridgeData data;
        data.permissions = taskViewOnly();
        HomeContextBridge bridge(data, body);
        QCOMPARE(&HomeContextBridge::of(body), &bridge);
        QSignalSpy told(&bridge, &HomeContextBridge::dependentsChanged);

        HomeContextBridgeData sameButMemberships = data;
        // Goes from unset to an empty list. Memberships are stored but do not count as a change
        // for dependents.
        sameButMemberships.teamMemberships = QList<SessionTeamMembership>{};
        bridge.setData(sameButMemberships);
        QCOMPARE(told.count(), 0);

        HomeContextBridgeData newPermissions = sameButMemberships;
        // The contents are equal but the object is new, and that alone counts as a change. Callers
        // that want no signal must pass on the same shared pointer.
        newPermissions.permissions = std::make_shared<const TeamMemberPermissions>(*data.permissions);
        bridge.setData(newPermissions);
        QCOMPARE(told.count(), 1);

        // Each step starts from the data set before it, so only the subject differs here and the
        // extra signal can be put down to it.
        HomeContextBridgeData subject = newPermissions;
        Subject s1;
        s1.id = QStringLiteral("s1");
        subject.currentSubject = s1;
        bridge.setData(subject);
        QCOMPARE(told.count(), 2);

        QWidget outside;
        // Outside a bridge, maybeOf() returns null while of() throws, so of() suits only widgets
        // known to sit inside one.
        QVERIFY(!HomeContextBridge::maybeOf(&outside));
        try {
            HomeContextBridge::of(&outside);
            QFAIL("no error");
        } catch (const std::logic_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), HomeContextBridge::missingMessage);
        }
    }
};

// Provides main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestScreenContext)
#include "tst_screen_context.moc"
