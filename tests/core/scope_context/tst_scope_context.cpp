/*
 * Runs the operating-scope code against a fake HTTP backend living in the test process: record
 * parsing, then ScopeService requests, then the choice ScopeContextViewModel keeps, and last the
 * rows and taps of ScopeMenuColumn. initTestCase sets up backend, token and app modules once, and
 * init resets the state that tests share: scope preferences, routes, request log and orchestrator
 * scope. A typical test registers routes, drives a coroutine to its end with QCoro::waitFor, then
 * checks the result, the requests sent and the stored preference. The orchestrator learns of a new
 * choice in a detached step, so its scope is polled through waitForScope and not compared at once.
 */
#include "app/app_modules.h"
#include "app/service_locator.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "fixture_routes.h"
#include "kit/elegant_card.h"
#include "models/canonical_constituency.h"
#include "models/subject.h"
#include "platform/preferences.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/http/dio_client.h"
#include "services/scope/scope_service.h"
#include "shell/scope_menu_column.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_tokens.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using solmek::test::failsWith;
using solmek::test::failureOf;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using solmek::test::parseObject;

namespace {

// Opens no cache box and reads no feed: these tests only look at the scope.
class ScopeOnlyOrchestrator : public WidgetOrchestrator {
protected:
    // Finishes without suspending, so a caller awaiting the cache carries on at once.
    QCoro::Task<void> openCache() override { co_return; }
    void fetchInBackground(bool full) override { Q_UNUSED(full); }
};

QJsonObject branchJson(const QString &id, const QString &name)
{
    // The category is fixed because callers of this helper only look at id and name; subjectsOf is
    // the one to use when the category matters.
    return test::subjectJson(id, name, QStringLiteral("BRANCH"));
}

// Subjects as (id, name, category).
FakeResponse subjectsOf(const QList<QStringList> &rows)
{
    QJsonArray data;
    // Each row needs all three entries, since at() asserts on a missing index in debug builds.
    for (const QStringList &row : rows)
        data.append(test::subjectJson(row.at(0), row.at(1), row.at(2)));
    return FakeResponse::json(QJsonObject{{QStringLiteral("data"), data}});
}

// Builds a subject list from ids alone. The name is derived from the id, so "s1" is served as
// "Subject s1", the text the view model tests compare with.
FakeResponse subjectsAnswer(const QStringList &ids)
{
    QJsonArray data;
    for (const QString &id : ids)
        data.append(branchJson(id, QStringLiteral("Subject ") + id));
    return FakeResponse::json(QJsonObject{{QStringLiteral("data"), data}});
}

} // namespace

Q_DECLARE_METATYPE(QJsonObject)

class TestScopeContext : public QObject {
    Q_OBJECT

    FakeBackend m_backend;

    // Looks the orchestrator up on each call, so it can be used only after
    // AppModules::initialize() has registered one; initTestCase checks that.
    WidgetOrchestrator &orchestrator() { return ServiceLocator::instance().widgetOrchestrator(); }

    // Waits until the detached orchestrator step has reached the orchestrator.
    bool waitForScope(const std::optional<QString> &scope)
    {
        // qWaitFor keeps the event loop turning, which lets the detached step run, and gives up
        // with false after 3 seconds. It returns true at once if the scope already matches, so it
        // proves a change only when the scope was different before. nullopt means unscoped.
        return QTest::qWaitFor([&] { return orchestrator().scope() == scope; }, 3000);
    }

private Q_SLOTS:
    // Runs once before all tests. The backend comes first and the modules last, so that whatever
    // initialisation builds already finds the fake server, the token and the test orchestrator
    // factory.
    void initTestCase()
    {
        QVERIFY(test::startWithFakeBackend(m_backend));
        // A valid token, so no request tries a refresh first.
        test::storeTokens(QStringLiteral("access"), QStringLiteral("refresh"), test::anHourFromNow());
        // Must be set before initialize(), which is when the orchestrator gets created; the
        // factory hands over a new object through a raw pointer.
        AppModules::setOrchestratorFactoryForTesting([] { return new ScopeOnlyOrchestrator; });
        QCoro::waitFor(AppModules::initialize());
        QVERIFY(ServiceLocator::instance().hasWidgetOrchestrator());
    }

    // Qt Test calls this before every test function and again before every data row, so rows
    // cannot see each other's preferences, routes or requests.
    void init()
    {
        // The leader id decides which key prefsKey() yields, so a leftover one would send the next
        // test to a team's key instead of the plain one.
        Preferences::remove(TeamContextViewModel::lastLeaderIdKey);
        for (const QString &key : Preferences::keys()) {
            // The prefix covers both forms of the key: scope.currentSubjectId and the per-team
            // scope.L7.currentSubjectId.
            if (key.startsWith(QLatin1String("scope.")))
                Preferences::remove(key);
        }
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // Awaited, so the scope is cleared before the test body starts. A scope left by the test
        // before could otherwise satisfy waitForScope without any work being done.
        QCoro::waitFor(orchestrator().setScope(std::nullopt));
    }

    // ---- records ----

    void subjectReadsTextFormsAndDefaults()
    {
        // A numeric id becomes text (42 gives "42"), a missing category becomes OTHER, and an
        // alias that is not a string is dropped, leaving N and Nord out of three entries.
        const Subject numeric =
            Subject::fromJson(parseObject(R"({"id": 42, "name": "North", "aliases": ["N", 3, "Nord"]})"));
        QCOMPARE(numeric.id, QStringLiteral("42"));
        QCOMPARE(numeric.category, QStringLiteral("OTHER"));
        QCOMPARE(numeric.aliases, (QStringList{QStringLiteral("N"), QStringLiteral("Nord")}));
        QVERIFY(!numeric.canonicalId);

        // Values of the wrong type count as absent: a string for aliases gives an empty list and
        // an array for metadata gives no metadata. Missing id and name become empty strings, not
        // errors.
        const Subject empty = Subject::fromJson(parseObject(R"({"aliases": "x", "metadata": [1]})"));
        QCOMPARE(empty.id, QString());
        QCOMPARE(empty.name, QString());
        QVERIFY(empty.aliases.isEmpty());
        QVERIFY(!empty.metadata);
    }

    void constituencyReadsTextForms()
    {
        // Numbers are accepted for id and level and kept as text. The aliases in the input are not
        // written back by toJson().
        const auto numeric = CanonicalConstituency::fromJson(
            parseObject(R"({"id": 1207, "name": "Riverside", "state": "Lakes", "level": 2, "aliases": ["R"]})"));
        QCOMPARE(numeric.id, QStringLiteral("1207"));
        QCOMPARE(numeric.level, QStringLiteral("2"));
        QVERIFY(!numeric.district);
        QVERIFY(!numeric.toJson().contains(QStringLiteral("aliases")));

        // District is the optional field: unset when missing, as above, while a missing id is just
        // an empty string.
        const auto withDistrict = CanonicalConstituency::fromJson(parseObject(R"({"district": "Old Town"})"));
        QCOMPARE(withDistrict.id, QString());
        QCOMPARE(withDistrict.district, QStringLiteral("Old Town"));
    }

    // ---- ScopeService ----

    void fetchReadsObjectsAndReportsFailures_data()
    {
        // The read column tells a successful fetch from a failed one, because ids is empty both
        // for "no subjects" and for the failures.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QStringList>("ids");
        // The bare 7 is not an object and is skipped without failing the whole list; the numeric
        // id 9 comes back as "9".
        QTest::newRow("objects, a number skipped") << 200 << QByteArray(R"({"data": [{"id": "a"}, 7, {"id": 9}]})")
                                                   << true << QStringList{QStringLiteral("a"), QStringLiteral("9")};
        // An empty list is a valid answer. The view model relies on this difference: an empty list
        // drops a stored choice, a failed fetch keeps it.
        QTest::newRow("no subjects") << 200 << QByteArray(R"({"data": []})") << true << QStringList{};
        // Status 200 is not enough: an object where the list belongs is reported as a failure, not
        // as one subject.
        QTest::newRow("data not a list") << 200 << QByteArray(R"({"data": {"id": "a"}})") << false << QStringList{};
        QTest::newRow("server error") << 500 << QByteArray(R"({"message": "down"})") << false << QStringList{};
    }
    void fetchReadsObjectsAndReportsFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        QFETCH(QStringList, ids);
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"),
                     FakeResponse::text(status, body, "application/json"));
        ScopeService service;
        const std::optional<QList<Subject>> subjects = QCoro::waitFor(service.fetchOperatesSubjects(nullptr));
        // Failure is reported as nullopt and not thrown, unlike the add, rename and remove calls
        // tested below.
        QCOMPARE(subjects.has_value(), read);
        QStringList got;
        for (const Subject &s : subjects.value_or(QList<Subject>()))
            got.append(s.id);
        QCOMPARE(got, ids);
    }

    // Only the fields given, as exact text: canonicalId, name, category in that order.
    void addSendsOnlyGivenFields_data()
    {
        // An invalid QVariant stands for an argument that is not given. Mind the order: the
        // columns run canonicalId, category, name, while the body runs canonicalId, name,
        // category.
        QTest::addColumn<QVariant>("canonicalId");
        QTest::addColumn<QVariant>("category");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("name only") << QVariant() << QVariant() << QVariant(QStringLiteral("Harbour"))
                                   << QByteArray(R"({"name":"Harbour"})");
        QTest::newRow("canonical and category")
            << QVariant(QStringLiteral("c-7")) << QVariant(QStringLiteral("CONSTITUENCY")) << QVariant()
            << QByteArray(R"({"canonicalId":"c-7","category":"CONSTITUENCY"})");
        QTest::newRow("all three") << QVariant(QStringLiteral("c-7")) << QVariant(QStringLiteral("CONSTITUENCY"))
                                   << QVariant(QStringLiteral("Harbour"))
                                   << QByteArray(R"({"canonicalId":"c-7","name":"Harbour","category":"CONSTITUENCY"})");
    }
    void addSendsOnlyGivenFields()
    {
        QFETCH(QVariant, canonicalId);
        QFETCH(QVariant, category);
        QFETCH(QVariant, name);
        QFETCH(QByteArray, expected);
        // Only an invalid QVariant becomes nullopt; a valid but empty string would still be passed
        // as a given value.
        const auto opt = [](const QVariant &v) {
            return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
        };
        // The answer is the same for every row, whatever was sent. The returned id therefore
        // checks how the answer is read, and the recorded body checks what was sent.
        m_backend.on(
            QStringLiteral("POST"), QStringLiteral("/user/operates-subjects"),
            FakeResponse::json(201, QJsonObject{{QStringLiteral("data"),
                                                 branchJson(QStringLiteral("n1"), QStringLiteral("Harbour"))}}));
        ScopeService service;
        const Subject created =
            QCoro::waitFor(service.addOperates(nullptr, opt(canonicalId), opt(category), opt(name)));
        QCOMPARE(created.id, QStringLiteral("n1"));
        const auto requests = m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/user/operates-subjects"));
        QCOMPARE(requests.size(), 1);
        // Compared as bytes, so field order and compact spacing are part of the check, and a field
        // sent as null would fail it.
        QCOMPARE(requests.first().body, expected);
        // Only the start is compared, which leaves room for a parameter such as a charset after
        // the media type.
        QVERIFY(requests.first().header(QStringLiteral("Content-Type")).startsWith(QStringLiteral("application/json")));
    }

    // Ids go into the URL path, so reserved characters have to be percent-encoded: "a/b?c" becomes
    // a%2Fb%3Fc. Left as they are, the slash would start a new path segment and the question mark
    // a query.
    void renameAndRemoveEncodeTheId()
    {
        // The wildcard route leaves the id unchecked, so a wrongly encoded one still gets an
        // answer and shows up in the target comparison further down.
        m_backend.on(QStringLiteral("PATCH"), QStringLiteral("/user/operates-subjects/*"),
                     FakeResponse::json(QJsonObject{
                         {QStringLiteral("data"), branchJson(QStringLiteral("a/b"), QStringLiteral("New"))}}));
        m_backend.on(QStringLiteral("DELETE"), QStringLiteral("/user/operates-subjects/*"), FakeResponse::empty(204));
        ScopeService service;
        const Subject renamed =
            QCoro::waitFor(service.renameOperates(nullptr, QStringLiteral("a/b?c"), QStringLiteral("New")));
        QCOMPARE(renamed.name, QStringLiteral("New"));
        QCoro::waitFor(service.removeOperates(nullptr, QStringLiteral("s 1")));

        const auto requests = m_backend.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).method, QStringLiteral("PATCH"));
        // The target is the raw request line form, before decoding; a decoded path could not show
        // whether the slash had been encoded.
        QCOMPARE(requests.at(0).target, QByteArray("/user/operates-subjects/a%2Fb%3Fc"));
        QCOMPARE(requests.at(0).jsonObject(), (QJsonObject{{QStringLiteral("name"), QStringLiteral("New")}}));
        QCOMPARE(requests.at(1).method, QStringLiteral("DELETE"));
        QCOMPARE(requests.at(1).target, QByteArray("/user/operates-subjects/s%201"));

        // A dot segment would climb out of the collection: refused before any request.
        QVERIFY(failsWith<ScopeServiceError>(service.removeOperates(nullptr, QStringLiteral(".."))));
        // Still the two earlier requests, which shows that the refusal happened on the client side
        // and not through an error answer.
        QCOMPARE(m_backend.requests().size(), 2);
    }

    void malformedAnswersFailAndErrorsPassOn()
    {
        // The answer has a list under data where addOperates needs a single object, so there is no
        // subject to return.
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/user/operates-subjects"),
                     FakeResponse::json(QJsonObject{{QStringLiteral("data"), QJsonArray{}}}));
        m_backend.on(QStringLiteral("PATCH"), QStringLiteral("/user/operates-subjects/:id"),
                     FakeResponse::json(422, QJsonObject{{QStringLiteral("message"), QStringLiteral("Name taken")}}));
        ScopeService service;
        // The task's exception is held as a pointer so that its message can be examined; failsWith
        // only tells its type.
        const std::exception_ptr failure =
            failureOf(service.addOperates(nullptr, std::nullopt, std::nullopt, QStringLiteral("X")));
        try {
            // Checked before the rethrow, because std::rethrow_exception must not be given a null
            // pointer. An exception of another type is not caught here and so cannot pass for the
            // expected one.
            QVERIFY(failure);
            std::rethrow_exception(failure);
        } catch (const ScopeServiceError &e) {
            QCOMPARE(e.message(), QStringLiteral("ScopeService.addOperates: malformed response"));
        }
        // An HTTP error keeps its DioException type on the way through the service, so callers can
        // tell a rejected request (422 here) from an answer that could not be read.
        QVERIFY(failsWith<DioException>(service.renameOperates(nullptr, QStringLiteral("a"), QStringLiteral("X"))));
    }

    void searchSendsGivenParameters_data()
    {
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<QVariant>("query");
        QTest::addColumn<QString>("expectedQuery");
        // limit=50 is expected in both rows although the test passes no limit: the service adds it
        // itself. Parameters that are not given are left out, not sent empty.
        QTest::newRow("country only") << QVariant() << QVariant() << QVariant()
                                      << QStringLiteral("country=XL&limit=50");
        QTest::newRow("all") << QVariant(QStringLiteral("Lakes")) << QVariant(QStringLiteral("assembly"))
                             << QVariant(QStringLiteral("river side"))
                             << QStringLiteral("country=XL&state=Lakes&level=assembly&q=river side&limit=50");
    }
    void searchSendsGivenParameters()
    {
        QFETCH(QVariant, state);
        QFETCH(QVariant, level);
        QFETCH(QVariant, query);
        QFETCH(QString, expectedQuery);
        const auto opt = [](const QVariant &v) {
            return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
        };
        // One object and one stray string: the string is skipped, so a single constituency remains
        // and its numeric id 5 reads as "5".
        m_backend.on(
            QStringLiteral("GET"), QStringLiteral("/catalog/constituencies"),
            FakeResponse::json(QJsonObject{
                {QStringLiteral("data"), QJsonArray{QJsonObject{{QStringLiteral("id"), 5}}, QStringLiteral("x")}}}));
        ScopeService service;
        const auto found = QCoro::waitFor(
            service.searchConstituencies(nullptr, QStringLiteral("XL"), opt(state), opt(level), opt(query)));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().id, QStringLiteral("5"));
        const auto request = m_backend.lastRequest();
        QVERIFY(request);
        // Decoded fully, so the space in "river side" compares equal however it was encoded. The
        // order of the parameters still counts.
        QCOMPARE(request->query.toString(QUrl::FullyDecoded), expectedQuery);
    }

    // A failed search gives an empty list and does not throw, so a caller cannot tell it from a
    // search without matches. This differs from fetchOperatesSubjects, which reports failure as
    // nullopt.
    void searchFailureIsEmpty()
    {
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/catalog/constituencies"),
                     FakeResponse::json(503, QJsonObject{}));
        ScopeService service;
        QVERIFY(QCoro::waitFor(service.searchConstituencies(nullptr, QStringLiteral("XL"))).isEmpty());
    }

    // ---- ScopeContextViewModel ----

    void prefsKeyFollowsTheLeader()
    {
        // The key is worked out from the stored leader id on each call. With no leader, or an
        // empty one, it is the plain key; leader L7 puts its id in the middle, giving
        // scope.L7.currentSubjectId.
        QCOMPARE(ScopeContextViewModel::prefsKey(), QStringLiteral("scope.currentSubjectId"));
        Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, QString());
        QCOMPARE(ScopeContextViewModel::prefsKey(), QStringLiteral("scope.currentSubjectId"));
        Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, QStringLiteral("L7"));
        QCOMPARE(ScopeContextViewModel::prefsKey(), QStringLiteral("scope.L7.currentSubjectId"));
    }

    void setCurrentStoresPerTeamAndScopesTheOrchestrator()
    {
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"),
                     subjectsAnswer({QStringLiteral("s1"), QStringLiteral("s2")}));
        ScopeContextViewModel model;
        // Attached before the load, so the load's own signal is part of the count checked at the
        // end.
        QSignalSpy changed(&model, &ScopeContextViewModel::changed);
        QCoro::waitFor(model.loadAvailable());

        QCoro::waitFor(model.setCurrent(QStringLiteral("s1")));
        QCOMPARE(Preferences::getString(QStringLiteral("scope.currentSubjectId")), QStringLiteral("s1"));
        QCOMPARE(model.currentSubject()->name, QStringLiteral("Subject s1"));
        // The preference and the model can be checked straight after setCurrent, but the
        // orchestrator is told in a detached step and needs the wait.
        QVERIFY(waitForScope(QStringLiteral("s1")));

        // Switching the leader between two choices moves the second to another key; the first, s1,
        // must survive under the plain key.
        Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, QStringLiteral("L7"));
        QCoro::waitFor(model.setCurrent(QStringLiteral("s2")));
        QCOMPARE(Preferences::getString(QStringLiteral("scope.L7.currentSubjectId")), QStringLiteral("s2"));
        QCOMPARE(Preferences::getString(QStringLiteral("scope.currentSubjectId")), QStringLiteral("s1"));
        QVERIFY(waitForScope(QStringLiteral("s2")));

        // The empty id is everything: preference removed, orchestrator unscoped.
        QCoro::waitFor(model.setCurrent(QString()));
        // The empty id is stored as no value at all, so code testing currentSubjectId() need not
        // handle an empty string as well.
        QVERIFY(!model.currentSubjectId());
        QVERIFY(!Preferences::contains(QStringLiteral("scope.L7.currentSubjectId")));
        QVERIFY(waitForScope(std::nullopt));
        // One loadAvailable and three setCurrent calls make four signals; a doubled or missing one
        // would show here.
        QCOMPARE(changed.count(), 4);
    }

    void restoreReadsEachTeamsOwnChoice()
    {
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"),
                     subjectsAnswer({QStringLiteral("own"), QStringLiteral("team")}));
        // Both keys are filled beforehand and both ids are served, so the leader id alone decides
        // which of them a restore picks.
        Preferences::setValue(QStringLiteral("scope.currentSubjectId"), QStringLiteral("own"));
        Preferences::setValue(QStringLiteral("scope.L7.currentSubjectId"), QStringLiteral("team"));
        ScopeContextViewModel model;

        QCoro::waitFor(model.restoreFromStorage());
        QCOMPARE(model.currentSubjectId(), QStringLiteral("own"));
        QVERIFY(!model.isRestoring());
        // The test never calls loadAvailable: the restore fetches the subjects itself, as it needs
        // them to check the stored id.
        QCOMPARE(model.availableSubjects().size(), 2);
        QVERIFY(waitForScope(QStringLiteral("own")));

        // The same model is used again, so the second restore must replace the choice already held
        // in memory, not just fill an empty one.
        Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, QStringLiteral("L7"));
        QCoro::waitFor(model.restoreFromStorage());
        QCOMPARE(model.currentSubjectId(), QStringLiteral("team"));
        QVERIFY(waitForScope(QStringLiteral("team")));

        Preferences::remove(TeamContextViewModel::lastLeaderIdKey);
        QCoro::waitFor(model.restoreFromStorage());
        QCOMPARE(model.currentSubjectId(), QStringLiteral("own"));
    }

    void staleSubjectIsForgotten()
    {
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"),
                     subjectsAnswer({QStringLiteral("other")}));
        // This id is missing from the served list. The fetch succeeds, so the subject is known to
        // be gone and the choice may be dropped.
        Preferences::setValue(QStringLiteral("scope.currentSubjectId"), QStringLiteral("gone"));
        // The orchestrator starts out with the stale scope so that the wait for nullopt below has
        // a real change to observe; init has left it unscoped.
        QCoro::waitFor(orchestrator().setScope(QStringLiteral("gone")));
        ScopeContextViewModel model;
        QCoro::waitFor(model.restoreFromStorage());
        QVERIFY(!model.currentSubjectId());
        QVERIFY(!model.currentSubject());
        QVERIFY(!Preferences::contains(QStringLiteral("scope.currentSubjectId")));
        QVERIFY(waitForScope(std::nullopt));
    }

    // One network failure must not erase the person's stored scope: neither a reload of a
    // listed choice nor the restore that reads it back.
    void failedFetchKeepsListChoiceAndPreference_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Both rows must count as failed fetches. Reading the null data of the second as an empty
        // list would make s2 look stale and erase it, as in staleSubjectIsForgotten.
        QTest::newRow("server error") << 503 << QByteArray(R"({"message": "down"})");
        QTest::newRow("malformed answer") << 200 << QByteArray(R"({"data": null})");
    }
    void failedFetchKeepsListChoiceAndPreference()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const FakeResponse failing = FakeResponse::text(status, body, "application/json");
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"),
                     subjectsAnswer({QStringLiteral("s1"), QStringLiteral("s2")}));
        ScopeContextViewModel model;
        QCoro::waitFor(model.loadAvailable());
        QCoro::waitFor(model.setCurrent(QStringLiteral("s2")));
        QVERIFY(waitForScope(QStringLiteral("s2")));

        // Drops the working route first, so the failing answer is the only one left for this path.
        m_backend.clearRoutes();
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"), failing);
        // Created after the first load and choice, so it counts the failing reload alone: one
        // signal even though list and choice stay as they were.
        QSignalSpy changed(&model, &ScopeContextViewModel::changed);
        QCoro::waitFor(model.loadAvailable());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.availableSubjects().size(), 2);
        QCOMPARE(model.currentSubjectId(), QStringLiteral("s2"));
        QCOMPARE(model.currentSubject()->name, QStringLiteral("Subject s2"));
        QCOMPARE(Preferences::getString(QStringLiteral("scope.currentSubjectId")), QStringLiteral("s2"));

        // A fresh start that cannot reach the server keeps the remembered choice.
        QCoro::waitFor(orchestrator().setScope(std::nullopt));
        ScopeContextViewModel restarted;
        QCoro::waitFor(restarted.restoreFromStorage());
        QCOMPARE(restarted.currentSubjectId(), QStringLiteral("s2"));
        // The new model has no list to check s2 against. It must keep the id unchecked, and still
        // pass it to the orchestrator, instead of taking the empty list as proof that the subject
        // is gone.
        QVERIFY(restarted.availableSubjects().isEmpty());
        QCOMPARE(Preferences::getString(QStringLiteral("scope.currentSubjectId")), QStringLiteral("s2"));
        QVERIFY(waitForScope(QStringLiteral("s2")));
    }

    // A team change while a restore waits for the old team's subjects: the restore runs once
    // more (however often it was asked) and ends with the new team's choice and subjects; an
    // ask for the same team adds no pass.
    void restoreAskedDuringARestoreRunsAgain()
    {
        // Counts the list requests; each restore pass makes one, so the number served is the
        // number of passes run.
        int served = 0;
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"), [&served](const FakeRequest &) {
            ++served;
            // Only the first answer is delayed, by 200 ms, which keeps the first pass waiting
            // while the leader changes. Later passes get the new team's list at once.
            return served == 1 ? subjectsAnswer({QStringLiteral("a1"), QStringLiteral("a2")}).withDelay(200)
                               : subjectsAnswer({QStringLiteral("b1")});
        });
        Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, QStringLiteral("LA"));
        Preferences::setValue(QStringLiteral("scope.LA.currentSubjectId"), QStringLiteral("a1"));
        Preferences::setValue(QStringLiteral("scope.LB.currentSubjectId"), QStringLiteral("b1"));
        ScopeContextViewModel model;

        // A QCoro task starts running when it is called and goes on to its first suspension, so
        // isRestoring() is already true on the next line, before anything is awaited.
        auto first = model.restoreFromStorage();
        QVERIFY(model.isRestoring());
        // The leader changes after the first pass has begun for LA, so what that pass finds is out
        // of date by the time its answer comes.
        Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, QStringLiteral("LB"));
        QCoro::waitFor(model.restoreFromStorage()); // returns at once, asking for one more pass
        QCoro::waitFor(model.restoreFromStorage());
        // The two later calls have returned while the first pass still waits for its delayed
        // answer, so a finished call does not mean a finished restore.
        QVERIFY(model.isRestoring());
        // The first task spans the extra pass too. It is moved because a QCoro task cannot be
        // copied.
        QCoro::waitFor(std::move(first));

        QVERIFY(!model.isRestoring());
        // Three asks, two requests: the second and third ask share a single extra pass.
        QCOMPARE(served, 2);
        QCOMPARE(model.availableSubjects().size(), 1);
        QCOMPARE(model.availableSubjects().first().id, QStringLiteral("b1"));
        QCOMPARE(model.currentSubjectId(), QStringLiteral("b1"));
        QVERIFY(waitForScope(QStringLiteral("b1")));
        // The old team's choice stays stored. The second list holds only b1, and checking a1
        // against it would have wrongly removed a1.
        QCOMPARE(Preferences::getString(QStringLiteral("scope.LA.currentSubjectId")), QStringLiteral("a1"));

        // Asked again for the same team: the pass under way answers it.
        auto same = model.restoreFromStorage();
        QCoro::waitFor(model.restoreFromStorage());
        QCoro::waitFor(std::move(same));
        // Two asks with the leader unchanged add one request, from 2 to 3.
        QCOMPARE(served, 3);
        QVERIFY(!model.isRestoring());
    }

    void mutationsReloadOnlyAfterSuccess()
    {
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"),
                     subjectsAnswer({QStringLiteral("s1")}));
        m_backend.on(QStringLiteral("DELETE"), QStringLiteral("/user/operates-subjects/:id"), [](const FakeRequest &r) {
            return r.param(QStringLiteral("id")) == QLatin1String("s1") ? FakeResponse::empty(204)
                                                                        : FakeResponse::json(404, QJsonObject{});
        });
        ScopeContextViewModel model;
        // The 404 reaches the caller as an exception, and the count of zero GET requests below
        // shows that no reload followed it.
        QVERIFY(failsWith<DioException>(model.removeOperates(QStringLiteral("nope"))));
        QCOMPARE(m_backend.requestsTo(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects")).size(), 0);

        // No list has been loaded in this test, so the choice is made by id alone.
        QCoro::waitFor(model.setCurrent(QStringLiteral("s1")));
        m_backend.clearRoutes();
        m_backend.on(QStringLiteral("DELETE"), QStringLiteral("/user/operates-subjects/:id"), FakeResponse::empty(204));
        // The list after the delete is empty. The reload then finds s1 missing and drops it like
        // any other stale choice.
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"), subjectsAnswer({}));
        // Removing the current subject clears the scope through the reload.
        QCoro::waitFor(model.removeOperates(QStringLiteral("s1")));
        QVERIFY(!model.currentSubjectId());
        QVERIFY(waitForScope(std::nullopt));
    }

    // ---- scope menu column ----

    void categoryWords_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("singular");
        QTest::addColumn<QString>("group");
        QTest::newRow("region") << QStringLiteral("REGION") << QStringLiteral("constituency")
                                << QStringLiteral("Constituencys");
        // Categories match without regard to case, so "organization" gets its own word and does
        // not fall through to the one for OTHER.
        QTest::newRow("lower case") << QStringLiteral("organization") << QStringLiteral("branch")
                                    << QStringLiteral("Branchs");
        QTest::newRow("place") << QStringLiteral("PLACE") << QStringLiteral("site") << QStringLiteral("Sites");
        QTest::newRow("farm") << QStringLiteral("FARM") << QStringLiteral("farm") << QStringLiteral("Farms");
        // OTHER is worded "place", while the category named PLACE is worded "site"; the two are
        // easy to mix up.
        QTest::newRow("other") << QStringLiteral("OTHER") << QStringLiteral("place") << QStringLiteral("Places");
    }
    void categoryWords()
    {
        QFETCH(QString, category);
        QFETCH(QString, singular);
        QFETCH(QString, group);
        QCOMPARE(ScopeMenuColumn::categorySingular(category), singular);
        QCOMPARE(ScopeMenuColumn::categoryGroupLabel(category), group);
    }

    void columnRows_data()
    {
        // Expected rows are written as kind:text, and a trailing * marks the selected row. The
        // "all" row stands for every subject and has no text.
        QTest::addColumn<QList<QStringList>>("subjects");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("rows");
        // Without subjects there is no add row, as there is no category to name in it, and "all"
        // is selected because no id is set.
        QTest::newRow("none") << QList<QStringList>{} << QString()
                              << QStringList{QStringLiteral("header:What you run"), QStringLiteral("all*")};
        // A single category gets no section title; the header names it instead. The subjects come
        // sorted by name although they are served in the other order.
        QTest::newRow("one category")
            << QList<QStringList>{{QStringLiteral("r2"), QStringLiteral("west"), QStringLiteral("REGION")},
                                  {QStringLiteral("r1"), QStringLiteral("East"), QStringLiteral("REGION")}}
            << QStringLiteral("r2")
            << QStringList{QStringLiteral("header:Pick a constituency"), QStringLiteral("all"),
                           QStringLiteral("subject:East"), QStringLiteral("subject:west*"),
                           QStringLiteral("add:+ Add another constituency")};
        // Sections follow the first subject name in each, ignoring case: alpha farm, Delta, Zed.
        // Sorting by section title would put Constituencys before Farms. The current id "gone"
        // matches no subject, so no row is marked, not even "all".
        QTest::newRow("two categories, first by name leads")
            << QList<QStringList>{{QStringLiteral("r1"), QStringLiteral("Delta"), QStringLiteral("REGION")},
                                  {QStringLiteral("f1"), QStringLiteral("alpha farm"), QStringLiteral("FARM")},
                                  {QStringLiteral("o1"), QStringLiteral("Zed"), QStringLiteral("OTHER")}}
            << QStringLiteral("gone")
            << QStringList{QStringLiteral("header:Pick a place you run"),
                           QStringLiteral("all"),
                           QStringLiteral("section:Farms"),
                           QStringLiteral("subject:alpha farm"),
                           QStringLiteral("add:+ Add another farm"),
                           QStringLiteral("section:Constituencys"),
                           QStringLiteral("subject:Delta"),
                           QStringLiteral("add:+ Add another constituency"),
                           QStringLiteral("section:Places"),
                           QStringLiteral("subject:Zed"),
                           QStringLiteral("add:+ Add another place")};
    }
    void columnRows()
    {
        QFETCH(QList<QStringList>, subjects);
        QFETCH(QString, current);
        QFETCH(QStringList, rows);
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"), subjectsOf(subjects));
        ScopeContextViewModel model;
        QCoro::waitFor(model.loadAvailable());
        // Built before the choice is made, so a marked row also shows that the column follows
        // later changes in the model.
        ScopeMenuColumn column(&model);
        // Set after the load, so a stale id stays for the column to show.
        if (!current.isEmpty())
            QCoro::waitFor(model.setCurrent(current));
        QCOMPARE(column.rowsForTesting(), rows);
    }

    void tappingRowsSetsTheScope()
    {
        // Bravo is served first, so card 1 being Alpha depends on the column's sorting.
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"),
                     subjectsOf({{QStringLiteral("b"), QStringLiteral("Bravo"), QStringLiteral("FARM")},
                                 {QStringLiteral("a"), QStringLiteral("Alpha"), QStringLiteral("FARM")}}));
        ScopeContextViewModel model;
        QCoro::waitFor(model.loadAvailable());
        ScopeMenuColumn column(&model);
        column.resize(ScopeMenuColumn::columnWidth, 600);
        column.show();
        // The window has to be on screen before the simulated clicks are sent to its cards.
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        auto cards = column.findChildren<ElegantCard *>();
        // The header and the add row are not ElegantCard widgets, so three cards match one "all"
        // row and two subjects. findChildren lists them in the order they were added, which the
        // indexes below rely on.
        QCOMPARE(cards.size(), 3); // everything, Alpha, Bravo
        QTest::mouseClick(cards.at(1), Qt::LeftButton);
        // Checked without waiting: the click is delivered synchronously and the model takes the
        // new id before any suspension. Only the orchestrator lags behind.
        QCOMPARE(model.currentSubjectId(), QStringLiteral("a"));
        QVERIFY(column.rowsForTesting().contains(QStringLiteral("subject:Alpha*")));
        QVERIFY(waitForScope(QStringLiteral("a")));
        test::drainEvents(); // the old rows go with deleteLater
        // Looked up again because the tap rebuilt the rows; the pointers from before refer to
        // cards that have now been deleted.
        cards = column.findChildren<ElegantCard *>();
        QTest::mouseClick(cards.first(), Qt::LeftButton);
        // The first card is the one for everything, and tapping it clears the choice just as an
        // empty id does.
        QVERIFY(!model.currentSubjectId());
    }

    void devbackendFixturesServeTheScope()
    {
        QString error;
        // The macro is joined to "/api.json" by literal concatenation, so the build must define it
        // as a quoted string. On failure the error text goes into the test output.
        QVERIFY2(
            test::FixtureRoutes::install(m_backend, QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/api.json"), &error),
            qPrintable(error));
        ScopeContextViewModel model;
        QCoro::waitFor(model.loadAvailable());
        // The fixtures must offer at least two subjects, enough for a choice between them.
        QVERIFY(model.availableSubjects().size() >= 2);
        const Subject renamed =
            QCoro::waitFor(model.renameOperates(model.availableSubjects().first().id, QStringLiteral("X")));
        // The id before the call is compared with the first entry afterwards, so the fixtures must
        // answer the rename with the id that heads their list.
        QCOMPARE(renamed.id, model.availableSubjects().first().id);
        // A failed search is also empty, so this one check covers both a missing catalog route and
        // a catalog without entries for XL.
        QVERIFY(!QCoro::waitFor(model.scopeService().searchConstituencies(nullptr, QStringLiteral("XL"))).isEmpty());
    }
};

// Supplies main() for the class above. The .moc file is included after it because a Q_OBJECT class
// defined in a .cpp file needs its generated code compiled into the same unit, once the class is
// complete.
QTEST_MAIN(TestScopeContext)
#include "tst_scope_context.moc"
