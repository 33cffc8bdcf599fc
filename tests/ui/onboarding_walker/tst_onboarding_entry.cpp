/*
 * Drives the first two onboarding pages with simulated clicks and typing against a fake backend,
 * and checks the persona catalogue, the locally stored selections and the profile read beneath
 * them. One backend and one recording UI host serve the whole run, so init() wipes routes,
 * requests, cache and stored state before each test. A page test sets its routes first, then opens
 * a window that holds its own scope, presses what a person would press, and waits for the result
 * to show. Results are read in three places: the page itself, the requests the backend recorded,
 * and the locations the UI host was sent to. Data-driven tests take their rows from the function
 * of the same name ending in _data.
 */
#include "app/root_scope.h"
#include "data/persona_catalogue.h"
#include "fake_backend.h"
#include "features/onboarding/onboarding_choice_tile.h"
#include "features/onboarding/onboarding_persona_pick_page.h"
#include "features/onboarding/onboarding_welcome_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_text_field.h"
#include "platform/app_lifecycle.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "providers/vertical_onboarding_provider.h"
#include "providers/vertical_onboarding_service.h"
#include "recording_ui_host.h"
#include "services/auth/auth_state.h"
#include "services/http/data_cache.h"
#include "services/records/user_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QAccessibleActionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// The tests write, read and remove this key directly, so what the provider stored is checked
// without going through the provider.
const QString kStateKey = QString::fromLatin1(VerticalOnboardingState::preferenceKey);

// Keeps the order of the roles, so a comparison with a list of ids also checks the order in which
// they are offered.
QStringList idsOf(const QList<PersonaRole> &roles)
{
    QStringList out;
    for (const PersonaRole &r : roles)
        out << r.id;
    return out;
}

// An absent key and text that is no JSON object both give an empty object. A test that must tell
// "nothing stored" from "stored but empty" therefore asks Preferences::contains instead.
QJsonObject storedState()
{
    const std::optional<QString> text = Preferences::getString(kStateKey);
    return text ? QJsonDocument::fromJson(text->toUtf8()).object() : QJsonObject();
}

// A store whose writes fail, as a full or read-only disk would.
class FailingWrites : public VerticalOnboardingService {
public:
    // Only the save is replaced; reading is inherited, so a provider built on this service still
    // starts up normally and fails at its first change.
    void saveState(const VerticalOnboardingState &) override { throw std::runtime_error("disk full"); }
};

// A value that is not an object is written as an array, so a plain string or number would come out
// as []. QJsonObject keeps its keys sorted, so the expected texts in the tests must list their
// members alphabetically, whatever order the page inserted them in.
QString compact(const QJsonValue &v)
{
    return v.isObject() ? QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact))
                        : QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
}

// Lists the connected accounts alone; one that is not connected is left out rather than sent with
// connected set to false. An empty list gives an empty array.
QJsonArray providers(const QStringList &connected)
{
    QJsonArray out;
    for (const QString &p : connected)
        out.append(QJsonObject{{u"provider"_s, p}, {u"connected"_s, true}});
    return out;
}

// A disabled widget ignores mouse clicks, so the checks turn a click without effect into a
// reported failure. By default a failed QVERIFY returns from this helper alone: the test counts as
// failed, but its next lines still run.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Typing as a person does, into the field's editor.
void typeInto(ElegantTextField *field, const QString &text)
{
    QVERIFY(field);
    // The keys go in at the text cursor and leave existing text in place. To add to a prefilled
    // text, a test first moves the cursor to the end.
    QTest::keyClicks(field->editor(), text);
}

// Holds what a page needs around it: a window, a scope with its own onboarding selections, and a
// lifecycle the test can drive. Each test makes its own, so nothing chosen on one page reaches the
// next except through preferences, the cache or the backend.
template <typename Page>
struct EntryWindow {
    QWidget window;
    RootScope scope;
    AppLifecycle lifecycle;
    // Owned by the window as its child, so nothing here deletes it.
    Page *page = nullptr;

    explicit EntryWindow(int width = 1100)
    {
        window.resize(width, 1000);
        // The scope and the overlay host are attached to the window before the page is made, so a
        // lookup through the parent window finds them even from the page's constructor.
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        page = new Page(&window);
        // Lets one template serve pages with and without setLifecycle: where the page has no such
        // method, the call is dropped at compile time instead of failing to build.
        if constexpr (requires { page->setLifecycle(&lifecycle); })
            page->setLifecycle(&lifecycle);
        // The window has no layout, so the page would keep its default size unless set here.
        // personaRoleColumns relies on the page being exactly as wide as the number passed in.
        page->setGeometry(0, 0, width, 1000);
        window.show();
    }
    // Announces a return to the foreground without touching the real application state. A page
    // that was not given the lifecycle does not hear it.
    void resume() { Q_EMIT lifecycle.stateChanged(AppLifecycleState::resumed); }
};

using Welcome = EntryWindow<OnboardingWelcomePage>;
using PersonaPick = EntryWindow<OnboardingPersonaPickPage>;
using AccountType = OnboardingPersonaPickPage::AccountType;

} // namespace

class OnboardingEntryTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    // What the connections route answers with. The route reads it at each request, so changing it
    // mid-test acts like an account connected elsewhere.
    QStringList m_connectedNow;
    bool m_connectionsServed = false;

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // m_ui lives no longer than this object, so no global pointer to a host may remain once the
    // tests are done.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test runs this before each test function and again before each data row, so rows cannot
    // affect one another through stored state.
    void init()
    {
        // A provider reads this key while it is constructed, so leftovers would appear as answers
        // in the next test's model.
        Preferences::remove(kStateKey);
        // Without this a profile read could be answered from an earlier test's copy and never
        // reach the route the test has set.
        DataCache::clearAll();
        // Must be reset together with the routes. Were it left true, serveConnections would merely
        // change the list and return, with no route there to answer.
        m_connectionsServed = false;
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // ---- the persona catalogue ----

    void rolesPerAccountType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("self") << u"self"_s
                              << QStringList{u"founder"_s, u"business-leader"_s, u"politician"_s, u"celebrity"_s,
                                             u"content-creator"_s};
        QTest::newRow("business") << u"business"_s
                                  << QStringList{u"store"_s,         u"restaurant-chain"_s, u"brand"_s,
                                                 u"digital-brand"_s, u"vc-fund"_s,          u"poultry-farm"_s};
        // An account type the catalogue does not know gives an empty list, not an error or a
        // default set.
        QTest::newRow("unknown type") << u"team"_s << QStringList{};
    }
    void rolesPerAccountType()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, ids);
        QCOMPARE(idsOf(personaRolesFor(type)), ids);
    }

    // The freestyle role is not part of personaRoles(), so it is added by hand: five roles for
    // oneself, six for a business and freestyle make 12.
    void everyRoleHasFourOutcomesAndSixLines()
    {
        QList<PersonaRole> all = personaRoles();
        all << freestyleRole();
        QCOMPARE(all.size(), 12);
        QSet<QString> ids;
        for (const PersonaRole &role : all) {
            QCOMPARE(role.outcomes.size(), 4);
            QCOMPARE(role.flavorLines.size(), 6);
            for (const QString &line : role.flavorLines)
                QVERIFY2(line.endsWith(u'.'), qPrintable(line));
            // The icon is stored as a name, so a misspelt one would go unnoticed until drawn;
            // looking up the glyph catches it here.
            QVERIFY2(glyphNamed(role.icon), qPrintable(role.icon));
            QVERIFY(!role.accountTypes.isEmpty());
            ids.insert(role.id);
        }
        // The set drops duplicates, so equal sizes prove that no two roles share an id.
        // findRoleById and the stored role answer both depend on that.
        QCOMPARE(ids.size(), all.size());
        QCOMPARE(freestyleRole().accountTypes, (QSet<QString>{u"self"_s, u"business"_s}));
        QCOMPARE(freestyleRole().outcomes.first(), u"I research your world from what you tell me and what is public"_s);
        QCOMPARE(personaRoles().last().flavorLines.last(), u"Quietly building a picture of your farm activity."_s);
    }

    void findRoleById_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label"); // empty: none
        QTest::addColumn<QString>("professionType");
        QTest::newRow("freestyle is found though not listed") << u"freestyle"_s << u"Something else"_s << u"OTHER"_s;
        QTest::newRow("founder") << u"founder"_s << u"Founder"_s << u"FOUNDER"_s;
        QTest::newRow("celebrity sends its own wire value") << u"celebrity"_s << u"Celebrity"_s << u"INFLUENCER"_s;
        // Label, wire value and id often differ only in case, as with Founder, FOUNDER and
        // founder. These rows hold the lookup to the exact id.
        QTest::newRow("the label is not an id") << u"Founder"_s << QString() << QString();
        QTest::newRow("the wire value is not an id") << u"FOUNDER"_s << QString() << QString();
        QTest::newRow("an id of another build") << u"astronaut"_s << QString() << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void findRoleById()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(QString, professionType);
        // Qualified because this test slot has the same name; inside the class the plain name
        // would find the slot, not the catalogue's function.
        const std::optional<PersonaRole> role = solmek::findRoleById(id);
        QCOMPARE(role.has_value(), !label.isEmpty());
        if (role) {
            QCOMPARE(role->label, label);
            QCOMPARE(role->professionType, professionType);
        }
    }

    // ---- the local onboarding selections ----

    void storedTextIsRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("vertical");   // "-" for none
        QTest::addColumn<QString>("selections"); // "k=v,…"
        QTest::addColumn<bool>("completed");
        QTest::newRow("nothing stored") << QString() << u"-"_s << QString() << false;
        // A wrong type for the vertical discards the whole state, including the valid role answer.
        // A wrong type inside the selections costs just that entry, as the next row shows with
        // "n":4.
        QTest::newRow("a number as vertical empties all")
            << uR"({"verticalId":3,"selections":{"role":"founder"}})"_s << u"-"_s << QString() << false;
        QTest::newRow("only string answers are kept")
            << uR"({"verticalId":"default","selections":{"role":"founder","n":4}})"_s << u"default"_s
            << u"role=founder"_s << false;
        QTest::newRow("selections not a map")
            << uR"({"verticalId":null,"selections":[1]})"_s << u"-"_s << QString() << false;
        QTest::newRow("completion time read")
            << uR"({"selections":{},"completedAt":"2026-03-01T10:20:30.000"})"_s << u"-"_s << QString() << true;
        // A bad completion time is dropped by itself: the vertical beside it survives.
        QTest::newRow("unparsable time is absent")
            << uR"({"verticalId":"poultry","completedAt":"yesterday"})"_s << u"poultry"_s << QString() << false;
        QTest::newRow("not json") << u"{oops"_s << u"-"_s << QString() << false;
        QTest::newRow("an array") << u"[1,2]"_s << u"-"_s << QString() << false;
    }
    void storedTextIsRead()
    {
        QFETCH(QString, stored);
        QFETCH(QString, vertical);
        QFETCH(QString, selections);
        QFETCH(bool, completed);
        // The null string of the "nothing stored" row leaves the key absent, which is a different
        // case from storing an empty text. The check is isNull for that reason, not isEmpty.
        if (!stored.isNull())
            Preferences::setValue(kStateKey, stored);
        VerticalOnboardingProvider model;
        // No waiting here: the stored text must have been read by the time the constructor
        // returns.
        QVERIFY(model.isHydrated());
        QCOMPARE(model.state().verticalId.value_or(u"-"_s), vertical);
        QStringList pairs;
        for (auto it = model.state().selections.begin(); it != model.state().selections.end(); ++it)
            pairs << it.key() + u'=' + it.value();
        QCOMPARE(pairs.join(u','), selections);
        QCOMPARE(model.state().completedAt.has_value(), completed);
    }

    // Runs one model through a whole sequence in which each step builds on the state left by the
    // one before, so the order of the calls matters.
    void operationsStoreThenNotify()
    {
        VerticalOnboardingProvider model;
        QSignalSpy changed(&model, &VerticalOnboardingProvider::changed);
        // An answer before any vertical is kept without one.
        QVERIFY(!failureOf(model.select(u"role"_s, u"founder"_s)));
        QCOMPARE(model.state().selections.value(u"role"_s), u"founder"_s);
        QVERIFY(!model.state().verticalId);
        QVERIFY(!failureOf(model.complete()));
        QVERIFY(model.state().completedAt);
        // Choosing a vertical on a completed state keeps the time and drops the answers.
        QVERIFY(!failureOf(model.selectVertical(u"political"_s)));
        QVERIFY(model.state().completedAt);
        QVERIFY(model.state().selections.isEmpty());
        QVERIFY(!failureOf(model.select(u"role"_s, u"party"_s)));
        QVERIFY(!failureOf(model.select(u"role"_s, u"politician"_s))); // replaces the earlier answer
        // One notice for each successful change: select, complete, selectVertical, then select
        // twice. The reset further down brings the sixth.
        QCOMPARE(changed.size(), 5);
        const QJsonObject stored = storedState();
        QCOMPARE(stored.value(u"verticalId"_s).toString(), u"political"_s);
        QCOMPARE(stored.value(u"selections"_s).toObject(), (QJsonObject{{u"role"_s, u"politician"_s}}));
        QVERIFY(!stored.value(u"completedAt"_s).toString().isEmpty());
        // The time is stored without a UTC marker, the same form that storedTextIsRead feeds in.
        QVERIFY(!stored.value(u"completedAt"_s).toString().endsWith(u'Z'));
        // What was stored is what a new model reads.
        VerticalOnboardingProvider again;
        QCOMPARE(again.state(), model.state());

        QVERIFY(!failureOf(model.reset()));
        QCOMPARE(model.state(), VerticalOnboardingState{});
        // Reset removes the key altogether instead of storing an empty state.
        QVERIFY(!Preferences::contains(kStateKey));
        QCOMPARE(changed.size(), 6);
    }

    void goBack_data()
    {
        QTest::addColumn<QString>("vertical"); // empty: none chosen
        QTest::addColumn<QString>("answerStep");
        QTest::addColumn<QString>("verticalAfter"); // "-" for none
        QTest::addColumn<int>("answersAfter");
        // One step back undoes one thing. With political and a role answer, the answer goes and
        // the vertical stays; a second step would then take the vertical.
        QTest::newRow("the answer goes first") << u"political"_s << u"role"_s << u"political"_s << 0;
        QTest::newRow("then the vertical") << u"poultry"_s << QString() << u"-"_s << 0;
        // Poultry has no role step, so that answer does not count as something to undo. The
        // vertical goes at once and takes the stray answer with it, which leaves 0 answers.
        QTest::newRow("an answer of another step") << u"poultry"_s << u"role"_s << u"-"_s << 0;
        QTest::newRow("default is no vertical of the catalogue") << u"default"_s << u"role"_s << u"-"_s << 0;
    }
    void goBack()
    {
        QFETCH(QString, vertical);
        QFETCH(QString, answerStep);
        QFETCH(QString, verticalAfter);
        QFETCH(int, answersAfter);
        VerticalOnboardingProvider model;
        // The vertical must be chosen before the answer, since choosing a vertical empties the
        // answers.
        QVERIFY(!failureOf(model.selectVertical(vertical)));
        if (!answerStep.isEmpty())
            QVERIFY(!failureOf(model.select(answerStep, u"x"_s)));
        // Attached after the preparation, so the single notice expected below can come from goBack
        // alone.
        QSignalSpy changed(&model, &VerticalOnboardingProvider::changed);
        QVERIFY(!failureOf(model.goBack()));
        QCOMPARE(model.state().verticalId.value_or(u"-"_s), verticalAfter);
        QCOMPARE(model.state().selections.size(), answersAfter);
        QCOMPARE(changed.size(), 1);
        // A second provider reads the state back from preferences, which proves that the step back
        // was stored and not just made in memory.
        QCOMPARE(VerticalOnboardingProvider().state(), model.state());
    }

    void goBackWithoutVerticalDoesNothing()
    {
        VerticalOnboardingProvider model;
        QVERIFY(!failureOf(model.select(u"role"_s, u"founder"_s)));
        // The select above has stored the state. Removing the key makes any write by goBack
        // visible, because the key would then be back.
        Preferences::remove(kStateKey);
        QSignalSpy changed(&model, &VerticalOnboardingProvider::changed);
        QVERIFY(!failureOf(model.goBack()));
        QCOMPARE(changed.size(), 0);
        QVERIFY(!Preferences::contains(kStateKey));
        QCOMPARE(model.state().selections.value(u"role"_s), u"founder"_s);
    }

    // Fixes the order inside an operation: the state is replaced first, then written, then
    // announced. When the write throws, the new answer therefore stays in memory, the caller gets
    // the failure, and listeners hear nothing.
    void failedWriteReplacesStateWithoutNotice()
    {
        VerticalOnboardingProvider model(std::make_unique<FailingWrites>());
        QSignalSpy changed(&model, &VerticalOnboardingProvider::changed);
        QVERIFY(failureOf(model.select(u"role"_s, u"founder"_s)));
        QCOMPARE(model.state().selections.value(u"role"_s), u"founder"_s);
        QCOMPARE(changed.size(), 0);
    }

    void signOutEmptiesTheSelections()
    {
        AuthState::instance().setAuthenticated(true);
        {
            // A scope of its own, created while signed in, so that it sees the change to signed
            // out.
            RootScope scope;
            QVERIFY(!failureOf(scope.verticalOnboarding().select(u"role"_s, u"founder"_s)));
            QVERIFY(!failureOf(scope.verticalOnboarding().select(u"accountType"_s, u"self"_s)));
            AuthState::instance().setAuthenticated(false);
            // Waited for, because the clearing need not be finished when setAuthenticated returns.
            // The stored copy is then checked without a further wait, so it must be gone no later
            // than the one in memory.
            QTRY_VERIFY(scope.verticalOnboarding().state().selections.isEmpty());
            QVERIFY(!Preferences::contains(kStateKey));
        }
        // Signs in again for the tests that follow, which share the same AuthState. The scope
        // above has already ended, so it does not take part.
        AuthState::instance().setAuthenticated(true);
    }

    // ---- the profile read ----

    void profileRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected"); // compact JSON, "none" or "throws"
        QTest::newRow("a map") << 200 << uR"({"data":{"name":"Ada"}})"_s << uR"({"data":{"name":"Ada"}})"_s;
        QTest::newRow("a list is none") << 200 << u"[1]"_s << u"none"_s;
        // init() has emptied the cache, so there is no older copy to fall back on and the error
        // reaches the caller.
        QTest::newRow("a failure with nothing cached throws") << 500 << u"{}"_s << u"throws"_s;
    }
    void profileRead()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::text(status, body.toUtf8(), "application/json"));
        if (expected == u"throws"_s) {
            QVERIFY(failureOf(UserService::fetchUserProfile()));
            return;
        }
        const std::optional<QJsonObject> profile = QCoro::waitFor(UserService::fetchUserProfile());
        if (expected == u"none"_s) {
            QVERIFY(!profile);
            return;
        }
        QVERIFY(profile);
        QCOMPARE(QString::fromUtf8(QJsonDocument(*profile).toJson(QJsonDocument::Compact)), expected);
        // A fresh copy answers the next read from the cache.
        m_backend.clearRequests();
        const std::optional<QJsonObject> again = QCoro::waitFor(UserService::fetchUserProfile());
        QCOMPARE(again, profile);
        // Gives a request still under way time to be recorded; counting straight after the cached
        // answer could miss it.
        QVERIFY(settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/user/profile"_s).size() <= 1); // the background refresh only
    }

private:
    // The helpers stand in a plain private section because Qt Test runs each private slot without
    // arguments as a test.
    void serveProfile(int status, const QString &body)
    {
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::text(status, body.toUtf8(), "application/json"));
    }
    // The first route of a path answers, so one route reads what is connected now.
    void serveConnections(const QStringList &connected)
    {
        // Set before the early return, so a second call in the same test changes what the standing
        // route answers.
        m_connectedNow = connected;
        if (m_connectionsServed)
            return;
        m_connectionsServed = true;
        m_backend.on(u"GET"_s, u"/oauth/connections"_s, [this](const FakeRequest &) {
            return FakeResponse::json(QJsonObject{{u"data"_s, providers(m_connectedNow)}});
        });
    }
    void serveInitiate()
    {
        // Gives the same reply whichever provider is asked for, so tests look into the request
        // body to learn which account the page tried to connect.
        m_backend.on(
            u"POST"_s, u"/oauth/initiate-connection"_s,
            FakeResponse::json(QJsonObject{{u"connectionToken"_s, u"t1"_s}, {u"redirectUrl"_s, u"/oauth/start"_s}}));
    }
    int count(const QString &method, const QString &path) const { return m_backend.requestsTo(method, path).size(); }
    // The routes must be set before this call, because the page reads the profile and the
    // connections as it opens. Returns null if loading does not end within the wait, so callers
    // check the pointer first. The window sits on the heap because a QWidget can be neither copied
    // nor moved.
    std::unique_ptr<Welcome> openWelcome(int width = 1100)
    {
        auto w = std::make_unique<Welcome>(width);
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    // Returns the bodies in the order sent. Comparing with a list of one therefore also proves
    // that the step was sent exactly once.
    QStringList introductionBodies() const
    {
        QStringList out;
        for (const FakeRequest &r : m_backend.requestsTo(u"PUT"_s, u"/onboarding/step/introduction"_s))
            out << compact(r.json());
        return out;
    }

private Q_SLOTS:
    // ---- the welcome page ----

    void welcomePrefill_data()
    {
        // "returning" depends on a stored introduction and not on the name: Ada alone gives the
        // field "Ada - " yet still the greeting for a new user. "banner" means that the prefill
        // failed and Retry is offered.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("returning");
        QTest::addColumn<bool>("banner");
        QTest::newRow("a new user") << 200 << u"{}"_s << QString() << false << false;
        QTest::newRow("a name only") << 200 << uR"({"data":{"name":" Ada "}})"_s << u"Ada - "_s << false << false;
        QTest::newRow("the prefix is not doubled")
            << 200 << uR"({"data":{"name":"Ada","introduction":"Ada - I farm hens"}})"_s << u"Ada - I farm hens"_s
            << true << false;
        // A null name is treated as absent and the introduction is still used. A name of 5,
        // further down, fails the whole prefill, and even the valid introduction beside it is not
        // shown.
        QTest::newRow("an introduction, no name")
            << 200 << uR"({"introduction":"I farm hens","name":null})"_s << u"I farm hens"_s << true << false;
        QTest::newRow("bare reply read as the wrapped one")
            << 200 << uR"({"name":"Ada","introduction":"I farm"})"_s << u"Ada - I farm"_s << true << false;
        QTest::newRow("markup stays text")
            << 200 << uR"({"introduction":"<b>hi</b>"})"_s << u"<b>hi</b>"_s << true << false;
        QTest::newRow("a name of the wrong type")
            << 200 << uR"({"name":5,"introduction":"x"})"_s << QString() << false << true;
        QTest::newRow("not a map") << 200 << u"[1]"_s << QString() << false << true;
        QTest::newRow("server error") << 500 << u"{}"_s << QString() << false << true;
    }
    void welcomePrefill()
    {
        QFETCH(int, status);
        QFETCH(QString, profile);
        QFETCH(QString, field);
        QFETCH(bool, returning);
        QFETCH(bool, banner);
        serveProfile(status, profile);
        serveConnections({});
        auto w = openWelcome();
        QVERIFY(w);
        QCOMPARE(w->page->introText(), field);
        QCOMPARE(w->page->isReturning(), returning);
        QCOMPARE(w->page->prefillFailed(), banner);
        // childWithText can return a widget that is hidden, so being found is not enough. A
        // missing button counts as not shown.
        QCOMPARE(bool(childWithText(w->page, u"Retry"_s) && childWithText(w->page, u"Retry"_s)->isVisible()), banner);
        const QString title =
            returning ? u"Welcome back. Here's what I have so far."_s : u"Hi. Let's get to know each other."_s;
        QVERIFY(childWithText<QLabel>(w->page, title));
        QVERIFY(childWithText<QLabel>(w->page, title)->isVisible());
        // Twitter / X is chosen from the start, though not connected.
        QVERIFY(w->page->tile(u"twitter"_s)->isSelected());
        QVERIFY(!w->page->tile(u"linkedin"_s)->isSelected());
    }

    void welcomeRetryKeepsWhatWasTyped()
    {
        serveProfile(500, u"{}"_s);
        serveConnections({});
        auto w = openWelcome();
        QVERIFY(w);
        typeInto(w->page->introField(), u"I run a bakery"_s);
        serveProfile(200, uR"({"name":3})"_s);
        press(childWithText(w->page, u"Retry"_s));
        // The read at opening and the one started by Retry make two.
        QTRY_COMPARE(count(u"GET"_s, u"/user/profile"_s), 2);
        QTRY_VERIFY(w->page->prefillFailed());
        QCOMPARE(w->page->introText(), u"I run a bakery"_s);
    }

    void welcomeNamePrefixAloneIsNoIntroduction()
    {
        serveProfile(200, uR"({"data":{"name":"Ada"}})"_s);
        serveConnections({});
        auto w = openWelcome();
        QVERIFY(w);
        // The field already holds "Ada - ", but a prefix without words after it does not allow the
        // page to continue. The three blanks typed next do not change that.
        QVERIFY(!w->page->continueButton()->isEnabled());
        // The typed text must follow the prefilled name, and typeInto writes wherever the cursor
        // stands.
        w->page->introField()->textEdit()->moveCursor(QTextCursor::End);
        typeInto(w->page->introField(), u"   "_s);
        QVERIFY(!w->page->continueButton()->isEnabled());
        typeInto(w->page->introField(), u"I keep bees"_s);
        QVERIFY(w->page->continueButton()->isEnabled());
        m_backend.on(u"PUT"_s, u"/onboarding/step/introduction"_s, FakeResponse::json(QJsonObject{}));
        press(w->page->continueButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/persona-pick"_s});
        // Trimming touches the ends alone. The blank of the prefix and the three typed ones stay
        // in the middle, so four blanks follow the dash.
        QCOMPARE(
            introductionBodies(),
            QStringList{
                uR"({"introduction":{"data":{"introduction":"Ada -    I keep bees","onboardingPlatforms":["twitter"]}},"introductionStatus":"COMPLETED"})"_s});
    }

    void welcomeContinueAndItsFailure()
    {
        serveProfile(200, u"{}"_s);
        serveConnections({});
        auto w = openWelcome();
        QVERIFY(w);
        QVERIFY(!w->page->continueButton()->isEnabled());
        typeInto(w->page->introField(), u"  I grow mangoes  "_s);
        m_backend.on(u"PUT"_s, u"/onboarding/step/introduction"_s, FakeResponse::json(500, QJsonObject{}));
        press(w->page->continueButton());
        QTRY_VERIFY(w->page->error());
        QCOMPARE(*w->page->error(), u"We couldn't save that. Try again."_s);
        QVERIFY(childWithText<QLabel>(w->page, u"We couldn't save that. Try again."_s)->isVisible());
        QVERIFY(w->page->continueButton()->isEnabled());
        QCOMPARE(w->page->continueButton()->text(), u"Continue"_s);
        // After a failure the field keeps its outer blanks although the request went out trimmed:
        // the trimming works on a copy and does not rewrite what the person typed.
        QCOMPARE(w->page->introText(), u"  I grow mangoes  "_s);
        QVERIFY(m_ui.locations.isEmpty());
        // The sent text is trimmed; editing clears the message.
        QCOMPARE(
            introductionBodies(),
            QStringList{
                uR"({"introduction":{"data":{"introduction":"I grow mangoes","onboardingPlatforms":["twitter"]}},"introductionStatus":"COMPLETED"})"_s});
        typeInto(w->page->introField(), u"!"_s);
        QVERIFY(!w->page->error());
    }

    void welcomeConnectedTilesToggle()
    {
        serveProfile(200, uR"({"introduction":"x"})"_s);
        serveConnections({u"twitter"_s, u"linkedin"_s});
        auto w = openWelcome();
        QVERIFY(w);
        QCOMPARE(w->page->selected(), (QStringList{u"twitter"_s, u"linkedin"_s}));
        QVERIFY(w->page->tile(u"linkedin"_s)->isConnected());
        press(w->page->tile(u"twitter"_s));
        QCOMPARE(w->page->selected(), QStringList{u"linkedin"_s});
        // The last chosen account stays chosen.
        press(w->page->tile(u"linkedin"_s));
        QCOMPARE(w->page->selected(), QStringList{u"linkedin"_s});
        QVERIFY(w->page->tile(u"linkedin"_s)->isSelected());
        // Both tiles are connected, so a press merely changes the choice. A press on a tile that
        // is not connected starts a sign-in instead, as welcomeXTapConnectsInsteadOfLettingGo
        // shows.
        QCOMPARE(count(u"POST"_s, u"/oauth/initiate-connection"_s), 0);
        // The next refresh selects the connected account the user let go of.
        w->resume();
        // Choices keep the order in which they were made: twitter was let go and is added again,
        // so it now comes after linkedin.
        QTRY_COMPARE(w->page->selected(), (QStringList{u"linkedin"_s, u"twitter"_s}));
    }

    void welcomeConnectOutcomes_data()
    {
        QTest::addColumn<QString>("callback"); // empty: the window is closed
        QTest::addColumn<bool>("connectedAfter");
        QTest::addColumn<QString>("tileError");
        QTest::newRow("success") << u"solmek-auth://cb?status=success&provider=linkedin"_s << true << QString();
        QTest::newRow("closed window is silent") << QString() << false << QString();
        // The message in the callback is foreign text with markup. The tile shows a fixed sentence
        // instead of passing it on.
        QTest::newRow("refused") << u"solmek-auth://cb?status=error&message=<i>no</i>"_s << false
                                 << u"Couldn't connect. Try again."_s;
    }
    void welcomeConnectOutcomes()
    {
        QFETCH(QString, callback);
        QFETCH(bool, connectedAfter);
        QFETCH(QString, tileError);
        serveProfile(200, uR"({"introduction":"x"})"_s);
        serveConnections({});
        serveInitiate();
        auto w = openWelcome();
        QVERIFY(w);
        m_ui.browserCanceled = callback.isEmpty();
        bool busyDuringSignIn = false;
        int linkedInInitiates = -1;
        // Called in the middle of the sign-in, the one moment at which the page can be seen busy.
        // It looks at the tiles, tries a second connect, and then supplies the address that ends
        // the sign-in.
        m_ui.callbackFor = [&](const QUrl &) {
            busyDuringSignIn = w->page->tile(u"linkedin"_s)->isBusy() && !w->page->tile(u"linkedin"_s)->isEnabled();
            // Twitter / X during the LinkedIn connect: nothing starts.
            QTest::mouseClick(w->page->tile(u"twitter"_s), Qt::LeftButton);
            // Counted after the tap on the other tile, so a second connect begun by that tap would
            // raise it above 1. The tap uses mouseClick because press() insists on an enabled
            // button.
            linkedInInitiates = count(u"POST"_s, u"/oauth/initiate-connection"_s);
            // The backend must know of the connection before the callback address is returned, so
            // that the page finds it when it reads the connections afterwards.
            if (connectedAfter)
                serveConnections({u"linkedin"_s});
            return QUrl(callback);
        };
        press(w->page->tile(u"linkedin"_s));
        QTRY_VERIFY(!w->page->connectingProvider());
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(count(u"POST"_s, u"/oauth/initiate-connection"_s), 1);
        QCOMPARE(
            m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).first().jsonObject().value(u"provider"_s),
            QJsonValue(u"linkedin"_s));
        // These values are set inside the callback, so they are checked just for the rows that
        // supply an address.
        if (!callback.isEmpty()) {
            QVERIFY(busyDuringSignIn);
            QCOMPARE(linkedInInitiates, 1);
            QVERIFY(w->page->tile(u"twitter"_s)->isSelected()); // the tap changed nothing
        }
        QCOMPARE(w->page->connected().contains(u"linkedin"_s), connectedAfter);
        QCOMPARE(w->page->selected().contains(u"linkedin"_s), connectedAfter);
        QCOMPARE(w->page->providerError(u"linkedin"_s), tileError);
        QVERIFY(w->page->providerError(u"twitter"_s).isEmpty());
        QCOMPARE(bool(childWithText<QLabel>(w->page, u"Couldn't connect. Try again."_s) &&
                      childWithText<QLabel>(w->page, u"Couldn't connect. Try again."_s)->isVisible()),
                 !tileError.isEmpty());
        // A failed connect is reported on its own tile and not by a toast as well.
        QVERIFY(m_ui.toasts.isEmpty());
        // The function refers to locals of this test, while m_ui lives on into the next one, so it
        // is dropped before those locals go away.
        m_ui.callbackFor = nullptr;
        m_ui.browserCanceled = false;
    }

    void welcomeResumeMarksConnectedAndChosen()
    {
        serveProfile(200, uR"({"introduction":"x"})"_s);
        serveConnections({});
        auto w = openWelcome();
        QVERIFY(w);
        QVERIFY(!w->page->tile(u"linkedin"_s)->isSelected());
        // Finished in the sign-in window while the application was in the background.
        serveConnections({u"linkedin"_s});
        w->resume();
        QTRY_VERIFY(w->page->connected().contains(u"linkedin"_s));
        QVERIFY(w->page->tile(u"linkedin"_s)->isSelected());
        // LinkedIn was not chosen before; finding it newly connected chooses it. Twitter stays
        // chosen although it is still not connected.
        QCOMPARE(w->page->selected(), (QStringList{u"twitter"_s, u"linkedin"_s}));
    }

    void welcomeLaterRefreshWins()
    {
        serveProfile(200, uR"({"introduction":"x"})"_s);
        // The answer depends on which request it is, so this test sets its own route instead of
        // using serveConnections. Request 1 sees nothing, request 2 sees twitter but answers 300
        // ms late, and request 3 sees linkedin at once.
        int asked = 0;
        m_backend.on(u"GET"_s, u"/oauth/connections"_s, [&](const FakeRequest &) {
            ++asked;
            // The page's first read sees nothing; the first return's read is the older view and
            // answers last.
            if (asked == 1)
                return FakeResponse::json(QJsonObject{{u"data"_s, providers({})}});
            if (asked == 2)
                return FakeResponse::json(QJsonObject{{u"data"_s, providers({u"twitter"_s})}}).withDelay(300);
            return FakeResponse::json(QJsonObject{{u"data"_s, providers({u"linkedin"_s})}});
        });
        auto w = openWelcome();
        QVERIFY(w);
        w->resume();
        // The second return must not start until the first one's request has arrived; otherwise
        // the delayed answer might go to the wrong read.
        QTRY_COMPARE(asked, 2);
        w->resume();
        QTRY_COMPARE(w->page->connected(), QStringList{u"linkedin"_s});
        // Let the older answer arrive, then check it changed nothing.
        QTest::qWait(500);
        // The wait of 500 ms outlasts the delay of 300 ms, so the older answer has come in by now.
        // Had it been applied, the list would read twitter.
        QCOMPARE(w->page->connected(), QStringList{u"linkedin"_s});
        // Twitter is here because it is chosen from the start, so this line alone would not reveal
        // the late answer; the connected list does.
        QCOMPARE(w->page->selected(), (QStringList{u"twitter"_s, u"linkedin"_s}));
    }

    void welcomeTilesAndFieldsAreNamed()
    {
        serveProfile(200, uR"({"introduction":"x"})"_s);
        serveConnections({u"twitter"_s});
        serveInitiate();
        auto w = openWelcome();
        QVERIFY(w);
        QAccessibleInterface *x = accessible(w->page->tile(u"twitter"_s));
        QVERIFY(x);
        QCOMPARE(x->role(), QAccessible::CheckBox);
        QCOMPARE(x->text(QAccessible::Name), u"Twitter / X"_s);
        QVERIFY(x->state().checked);
        QVERIFY(x->text(QAccessible::Description).contains(u"Connected"_s));
        QCOMPARE(x->actionInterface()->actionNames().first(), QAccessibleActionInterface::pressAction());
        QAccessibleInterface *li = accessible(w->page->tile(u"linkedin"_s));
        QVERIFY(!li->state().checked);
        bool busy = false;
        // The sign-in ends as a closed window would end it, so no callback address is needed.
        m_ui.browserCanceled = true;
        m_ui.callbackFor = nullptr;
        QObject probe;
        // Pressed through assistive technology; busy while the sign-in runs.
        connect(w->page->tile(u"linkedin"_s), &QAbstractButton::clicked, &probe, [&] {
            // Queued, so the state is read after all handlers of the click have run, whatever
            // their order. The value is kept once true, because the busy state is gone again by
            // the time the test looks.
            QMetaObject::invokeMethod(
                &probe, [&] { busy = busy || li->state().busy; }, Qt::QueuedConnection);
        });
        li->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(busy);
        QTRY_VERIFY(!w->page->connectingProvider());
        QVERIFY(!li->state().busy);
        m_ui.browserCanceled = false;
        QCOMPARE(accessible(w->page->introField()->editor())->text(QAccessible::Name), u"Tell me about yourself"_s);
        QCOMPARE(accessible(w->page->continueButton())->text(QAccessible::Name), u"Continue"_s);
    }

    // ---- the persona pick page ----

    void personaTypeSwitchClearsRoleAndFields()
    {
        PersonaPick w;
        // No role is offered until an account type is chosen.
        QVERIFY(!w.page->roleTile(u"founder"_s));
        press(w.page->typeTile(AccountType::self));
        QTRY_VERIFY(w.page->roleTile(u"founder"_s));
        QVERIFY(w.page->typeTile(AccountType::self)->isSelected());
        press(w.page->roleTile(u"founder"_s));
        QTRY_VERIFY(w.page->websiteField());
        // The business name is asked for under the business type alone; the website is asked for
        // under both.
        QVERIFY(!w.page->businessNameField());
        QVERIFY(childWithText<QLabel>(w.page, u"What you'll get as a Founder"_s));
        const QStringList outcomes = solmek::findRoleById(u"founder"_s)->outcomes;
        for (const QString &outcome : outcomes)
            QVERIFY(childWithText<QLabel>(w.page, u"•  "_s + outcome));
        QCOMPARE(accessible(w.page->websiteField()->editor())->text(QAccessible::Name),
                 u"Your website or social page (optional)"_s);
        typeInto(w.page->websiteField(), u"ada.dev"_s);
        // The same type again keeps everything.
        press(w.page->typeTile(AccountType::self));
        QCOMPARE(w.page->selectedRole()->id, u"founder"_s);
        QCOMPARE(w.page->websiteField()->text(), u"ada.dev"_s);
        // Another type drops the role and what was typed.
        press(w.page->typeTile(AccountType::business));
        // The choice is dropped within the press itself, whereas the new tiles and fields are
        // waited for.
        QVERIFY(!w.page->selectedRole());
        QTRY_VERIFY(w.page->roleTile(u"store"_s));
        QVERIFY(!w.page->websiteField());
        press(w.page->roleTile(u"vc-fund"_s));
        QTRY_VERIFY(w.page->businessNameField());
        // The website field exists under both types, so it is checked that "ada.dev" did not carry
        // over.
        QVERIFY(w.page->websiteField()->text().isEmpty());
        QVERIFY(childWithText<QLabel>(w.page, u"What you'll get as a VC fund"_s));
        press(w.page->roleTile(u"freestyle"_s));
        QTRY_VERIFY(childWithText<QLabel>(w.page, u"What you'll get"_s));
        QVERIFY(w.page->roleTile(u"freestyle"_s)->isSelected());
    }

    void personaRolesOfEachType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("labels");
        // The labels are compared in order, and "Something else" comes last for both types. The
        // page adds it itself, since personaRolesFor does not list it.
        QTest::newRow("for myself") << int(AccountType::self)
                                    << QStringList{u"Founder"_s,   u"Business leader"_s, u"Political leader"_s,
                                                   u"Celebrity"_s, u"Content creator"_s, u"Something else"_s};
        QTest::newRow("for a business") << int(AccountType::business)
                                        << QStringList{u"Retail chain"_s,  u"Restaurant chain"_s, u"D2C brand"_s,
                                                       u"Digital brand"_s, u"VC fund"_s,          u"Poultry farm"_s,
                                                       u"Something else"_s};
    }
    void personaRolesOfEachType()
    {
        QFETCH(int, type);
        QFETCH(QStringList, labels);
        PersonaPick w;
        press(w.page->typeTile(AccountType(type)));
        QTRY_VERIFY(w.page->roleTile(u"freestyle"_s) && w.page->roleTile(u"freestyle"_s)->isVisible());
        QStringList shown;
        for (OnboardingChoiceTile *tile : w.page->findChildren<OnboardingChoiceTile *>()) {
            // The object name keeps other choice tiles, such as those for the account type, out of
            // the list.
            if (tile->objectName().startsWith(u"roleTile:"_s) && !tile->isHidden())
                shown << tile->text();
        }
        QCOMPARE(shown, labels);
        QAccessibleInterface *gate = accessible(w.page->typeTile(AccountType(type)));
        QCOMPARE(gate->role(), QAccessible::CheckBox);
        QVERIFY(gate->state().checked);
        QVERIFY(!accessible(w.page->roleTile(u"freestyle"_s))->state().checked);
        QCOMPARE(accessible(w.page->roleTile(u"freestyle"_s))->text(QAccessible::Name), u"Something else"_s);
    }

    void personaWrites_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("website");
        QTest::addColumn<QString>("extra"); // what both writes add after the role, as JSON members
        // Sends just the role's profession type and the account type; for celebrity that is
        // {"professionType":"INFLUENCER","accountType":"self"}. An absent value is left out of the
        // request, not sent empty.
        QTest::newRow("no website") << int(AccountType::self) << u"celebrity"_s << QString() << QString()
                                    << uR"("accountType":"self")"_s;
        QTest::newRow("a bare address gets https")
            << int(AccountType::self) << u"founder"_s << QString() << u" ada.dev "_s
            << uR"("accountType":"self","businessWebsite":"https://ada.dev")"_s;
        QTest::newRow("http is kept")
            << int(AccountType::business) << u"store"_s << u"  Acme  "_s << u"http://acme.shop"_s
            << uR"("accountType":"business","businessName":"Acme","businessWebsite":"http://acme.shop")"_s;
        QTest::newRow("blanks are no website, empty name not sent")
            << int(AccountType::business) << u"brand"_s << u"   "_s << u"   "_s << uR"("accountType":"business")"_s;
        QTest::newRow("a scheme in capitals is not one")
            << int(AccountType::business) << u"freestyle"_s << QString() << u"HTTPS://ACME.IO"_s
            << uR"("accountType":"business","businessWebsite":"https://HTTPS://ACME.IO")"_s;
    }
    void personaWrites()
    {
        QFETCH(int, type);
        QFETCH(QString, role);
        QFETCH(QString, name);
        QFETCH(QString, website);
        QFETCH(QString, extra);
        m_backend.on(u"PUT"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{}));
        m_backend.on(u"PUT"_s, u"/onboarding/step/introduction"_s, FakeResponse::json(QJsonObject{}));
        PersonaPick w;
        press(w.page->typeTile(AccountType(type)));
        QTRY_VERIFY(w.page->roleTile(role));
        press(w.page->roleTile(role));
        QTRY_VERIFY(w.page->websiteField());
        // Rows for oneself leave the name empty, which also matters here because that type has no
        // business name field to type into.
        if (!name.isEmpty())
            typeInto(w.page->businessNameField(), name);
        if (!website.isEmpty())
            typeInto(w.page->websiteField(), website);
        press(w.page->continueButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        const PersonaRole picked = *solmek::findRoleById(role);
        QCOMPARE(m_ui.extras.last().toMap().value(u"pickedRoleId"_s).toString(), role);
        // The profile first, then the introduction step.
        QStringList order;
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.method == u"PUT"_s)
                order << r.path;
        }
        QCOMPARE(order, (QStringList{u"/user/profile"_s, u"/onboarding/step/introduction"_s}));
        const QString members = extra.isEmpty() ? QString() : u","_s + extra;
        // The expected body is parsed into an object, so the comparison ignores the order of the
        // members.
        const QJsonObject profile =
            QJsonDocument::fromJson(
                (u"{\"professionType\":\""_s + picked.professionType + u"\""_s + members + u"}"_s).toUtf8())
                .object();
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/user/profile"_s).first().jsonObject(), profile);
        // The introduction step carries the same members as the profile plus the role id. The id
        // is needed because the profession type is a separate wire value: celebrity is sent as
        // INFLUENCER.
        QJsonObject data = profile;
        data.insert(u"roleId"_s, role);
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/onboarding/step/introduction"_s).first().jsonObject(),
                 (QJsonObject{{u"introduction"_s, QJsonObject{{u"data"_s, data}}},
                              {u"introductionStatus"_s, u"COMPLETED"_s}}));
        // And kept locally for the walker and the research page.
        const VerticalOnboardingState &local = w.scope.verticalOnboarding().state();
        // The page stores its answers under the vertical "default", which goBack_data shows is not
        // in the catalogue. The completion time is set too.
        QCOMPARE(local.verticalId, std::optional<QString>(u"default"_s));
        QCOMPARE(local.selections.value(u"role"_s), role);
        QCOMPARE(local.selections.value(u"accountType"_s), OnboardingPersonaPickPage::wire(AccountType(type)));
        QVERIFY(local.completedAt);
    }

    void personaFailures_data()
    {
        QTest::addColumn<int>("profileStatus");
        QTest::addColumn<int>("introStatus");
        QTest::addColumn<bool>("movesOn");
        // The two writes do not weigh the same. A failed profile save does not stop the person,
        // but the introduction step must succeed before the page moves on.
        QTest::newRow("a profile error alone moves on") << 500 << 200 << true;
        QTest::newRow("an introduction error keeps the pick") << 200 << 500 << false;
    }
    void personaFailures()
    {
        QFETCH(int, profileStatus);
        QFETCH(int, introStatus);
        QFETCH(bool, movesOn);
        m_backend.on(u"PUT"_s, u"/user/profile"_s, FakeResponse::json(profileStatus, QJsonObject{}));
        m_backend.on(u"PUT"_s, u"/onboarding/step/introduction"_s, FakeResponse::json(introStatus, QJsonObject{}));
        PersonaPick w;
        press(w.page->typeTile(AccountType::business));
        QTRY_VERIFY(w.page->roleTile(u"poultry-farm"_s));
        press(w.page->roleTile(u"poultry-farm"_s));
        QTRY_VERIFY(w.page->businessNameField());
        QCOMPARE(accessible(w.page->businessNameField()->editor())->text(QAccessible::Name), u"Business name"_s);
        // The label of the website field depends on the account type; under "for myself" it reads
        // "Your website or social page (optional)".
        QCOMPARE(accessible(w.page->websiteField()->editor())->text(QAccessible::Name),
                 u"Website (e.g. https://example.com)"_s);
        QCOMPARE(accessible(w.page->continueButton())->text(QAccessible::Name), u"Continue"_s);
        typeInto(w.page->businessNameField(), u"Sunrise Hens"_s);
        typeInto(w.page->websiteField(), u"sunrise.farm"_s);
        press(w.page->continueButton());
        if (movesOn) {
            QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
            // The remaining checks describe a page that stayed where it was, so they do not apply
            // once the walker has been opened.
            return;
        }
        QTRY_VERIFY(w.page->error());
        QCOMPARE(*w.page->error(), u"We couldn't save your pick. Try again."_s);
        QVERIFY(childWithText<QLabel>(w.page, u"We couldn't save your pick. Try again."_s)->isVisible());
        QVERIFY(m_ui.locations.isEmpty());
        QCOMPARE(w.page->selectedRole()->id, u"poultry-farm"_s);
        QCOMPARE(w.page->businessNameField()->text(), u"Sunrise Hens"_s);
        QCOMPARE(w.page->websiteField()->text(), u"sunrise.farm"_s);
        // With role, name and website kept and the button enabled again, a second press can send
        // the same pick without retyping.
        QVERIFY(w.page->continueButton()->isEnabled());
        QCOMPARE(w.page->continueButton()->text(), u"Continue"_s);
        // A tap on the role clears the message.
        press(w.page->roleTile(u"poultry-farm"_s));
        QVERIFY(!w.page->error());
    }

    void welcomeRetryReplacesTheText()
    {
        // One route, whose answer changes: the first route of a path answers.
        int status = 500;
        // Reads the status at each request through the reference, so setting it to 200 later
        // changes the answer without a new route.
        m_backend.on(u"GET"_s, u"/user/profile"_s, [&status](const FakeRequest &) {
            return FakeResponse::text(status, R"({"data":{"name":"Ada","introduction":"Ada - I keep bees"}})",
                                      "application/json");
        });
        serveConnections({});
        auto w = openWelcome();
        QVERIFY(w);
        QVERIFY(w->page->prefillFailed());
        typeInto(w->page->introField(), u"half a thought"_s);
        status = 200;
        press(childWithText(w->page, u"Retry"_s));
        // A retry that succeeds overwrites what was typed in the meantime; one that fails leaves
        // it alone, as welcomeRetryKeepsWhatWasTyped checks.
        QTRY_COMPARE(w->page->introText(), u"Ada - I keep bees"_s);
        QVERIFY(!w->page->prefillFailed());
        // The button is hidden and not removed, so it can still be found by its text.
        QVERIFY(!childWithText(w->page, u"Retry"_s)->isVisible());
        QTRY_VERIFY(childWithText<QLabel>(w->page, u"Welcome back. Here's what I have so far."_s));
    }

    void welcomeXTapConnectsInsteadOfLettingGo()
    {
        serveProfile(200, uR"({"introduction":"x"})"_s);
        serveConnections({});
        serveInitiate();
        auto w = openWelcome();
        QVERIFY(w);
        QCOMPARE(w->page->selected(), QStringList{u"twitter"_s});
        // The account is marked connected before the address goes back, so the read that follows
        // the sign-in finds it.
        m_ui.callbackFor = [this](const QUrl &) {
            serveConnections({u"twitter"_s});
            return QUrl(u"solmek-auth://cb?status=success&provider=twitter"_s);
        };
        press(w->page->tile(u"twitter"_s));
        QTRY_VERIFY(w->page->connected().contains(u"twitter"_s));
        QTRY_VERIFY(!w->page->connectingProvider());
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).size(), 1);
        QCOMPARE(
            m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).first().jsonObject().value(u"provider"_s),
            QJsonValue(u"twitter"_s));
        // Twitter was already chosen before it was connected, so connecting must not add it a
        // second time.
        QCOMPARE(w->page->selected(), QStringList{u"twitter"_s});
        QVERIFY(w->page->tile(u"twitter"_s)->isSelected());
        m_ui.callbackFor = nullptr;
    }

    // A save of the profile drops the cached copy, so the welcome's next prefill reads it anew.
    void savedProfileIsReadAfresh()
    {
        serveProfile(200, uR"({"name":"Ada"})"_s);
        // Fills the cache with the copy that has no business name. Without this read, the last
        // part could not show that the save dropped it.
        const std::optional<QJsonObject> first = QCoro::waitFor(UserService::fetchUserProfile());
        QVERIFY(first);
        // The first route of a path answers, so the old profile route must go before the new one
        // can take effect.
        m_backend.clearRoutes();
        serveProfile(200, uR"({"name":"Ada","businessName":"Hive Co"})"_s);
        m_backend.on(u"PUT"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{}));
        m_backend.on(u"PUT"_s, u"/onboarding/step/introduction"_s, FakeResponse::json(QJsonObject{}));
        PersonaPick w;
        press(w.page->typeTile(AccountType::business));
        QTRY_VERIFY(w.page->roleTile(u"brand"_s));
        press(w.page->roleTile(u"brand"_s));
        QTRY_VERIFY(w.page->businessNameField());
        typeInto(w.page->businessNameField(), u"Hive Co"_s);
        typeInto(w.page->websiteField(), u"acme.in"_s);
        press(w.page->continueButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/user/profile"_s).first().jsonObject().value(u"businessWebsite"_s),
                 QJsonValue(u"https://acme.in"_s));
        // Leaves the final read as the only one counted.
        m_backend.clearRequests();
        const std::optional<QJsonObject> again = QCoro::waitFor(UserService::fetchUserProfile());
        QVERIFY(again);
        QCOMPARE(again->value(u"businessName"_s).toString(), u"Hive Co"_s);
        // Both checks are needed: the business name proves that the answer is the new one, and the
        // count proves that it came from the backend.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/user/profile"_s).size(), 1);
    }

    void personaRoleColumns_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("lines");
        // The column is 80% of the page, at least min(720, page): 1300 → 1040, 760 → 720, 560 → 560.
        QTest::newRow("six on a wide row: five columns") << int(AccountType::business) << 1300 << 5 << 2;
        // The expected lines are the number of roles divided by the columns, rounded up: five in
        // five columns take 1, five in three take 2, and six in two take 3.
        QTest::newRow("five on a wide row: one line") << int(AccountType::self) << 1300 << 5 << 1;
        QTest::newRow("five on a 720 row: three") << int(AccountType::self) << 760 << 3 << 2;
        QTest::newRow("six on a narrow row: two") << int(AccountType::business) << 560 << 2 << 3;
    }
    void personaRoleColumns()
    {
        QFETCH(int, type);
        QFETCH(int, pageWidth);
        QFETCH(int, columns);
        QFETCH(int, lines);
        PersonaPick w(pageWidth);
        press(w.page->typeTile(AccountType(type)));
        QTRY_VERIFY(w.page->roleTile(u"freestyle"_s) && w.page->roleTile(u"freestyle"_s)->isVisible());
        // Lets pending work run before positions are read, because a tile can be visible before it
        // has its final place.
        drainEvents();
        // Each distinct left edge is a column and each distinct top edge a line. Six tiles in two
        // columns give 2 left edges and 3 top edges.
        QSet<int> lefts, tops;
        // The tile for "Something else" is not in this list, so it counts neither as a column nor
        // as a line.
        for (const PersonaRole &role : personaRolesFor(OnboardingPersonaPickPage::wire(AccountType(type)))) {
            OnboardingChoiceTile *tile = w.page->roleTile(role.id);
            QVERIFY(tile && tile->isVisible());
            lefts.insert(tile->x());
            tops.insert(tile->y());
        }
        QCOMPARE(lefts.size(), columns);
        QCOMPARE(tops.size(), lines);
    }

    void personaPreviewHeading_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("heading");
        QTest::newRow("a") << u"Founder"_s << u"What you'll get as a Founder"_s;
        // The article follows the first letter of the label in either case: Engineer and urban
        // farm both take "an".
        QTest::newRow("an, whatever the case") << u"Engineer"_s << u"What you'll get as an Engineer"_s;
        QTest::newRow("an before a lower-case vowel") << u"urban farm"_s << u"What you'll get as an urban farm"_s;
        QTest::newRow("y is no vowel") << u"Yoga studio"_s << u"What you'll get as a Yoga studio"_s;
        QTest::newRow("something else") << u"Something else"_s << u"What you'll get"_s;
    }
    void personaPreviewHeading()
    {
        QFETCH(QString, label);
        QFETCH(QString, heading);
        PersonaRole role = *solmek::findRoleById(u"founder"_s);
        // Replacing just the label allows words that the catalogue does not contain. The id
        // remains founder, so the plain heading for "Something else" must come from the label.
        role.label = label;
        QCOMPARE(OnboardingPersonaPickPage::previewHeading(role), heading);
    }
};

// Creates the application object and runs the slots. The .moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(OnboardingEntryTest)
#include "tst_onboarding_entry.moc"
