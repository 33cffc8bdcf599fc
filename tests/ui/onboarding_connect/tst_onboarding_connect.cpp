/*
 * Drives three onboarding pages, plus the progress strip, the module picker card and the lab page,
 * against a scripted HTTP backend, and checks what is shown, what is sent and where the app goes.
 * A test first registers the answers it needs, then opens a page in a PageWindow, clicks its
 * controls and compares the recorded requests, toasts and locations. One backend and one recording
 * UI host serve the whole run, so init() clears both, and the stored role, before each test row.
 * Timed behaviour is stepped by hand through the window's clock, while network answers arrive
 * through the event loop and are awaited with the QTRY macros.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/connections/onboarding_conditional_connect_page.h"
#include "features/connections/onboarding_connect_page.h"
#include "features/connections/onboarding_connect_parts.h"
#include "features/connections/onboarding_connection_plan_page.h"
#include "features/onboarding/module_picker_card.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "features/onboarding_lab/onboarding_lab_page.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elided_text.h"
#include "onboarding_connect_routes.h"
#include "platform/app_lifecycle.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "providers/vertical_onboarding_provider.h"
#include "recording_ui_host.h"
#include "services/http/dio_client.h"
#include "shell/onboarding_chrome_shell.h"
#include "shell/page_top_bar.h"
#include "test_async.h"
#include "test_env.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "x_link_capture.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVariantAnimation>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// One account offered by the connect page. The requirement is either the string "required" or the
// object made by group(); a recommended account without a requirement does not hold Continue back
// by itself.
QJsonObject entry(const QString &provider, const QJsonValue &requirement = {}, bool recommended = false)
{
    QJsonObject o{{u"provider"_s, provider}, {u"recommended"_s, recommended}};
    // A default QJsonValue is null, so a plain entry carries no requirement key at all instead of
    // a null one.
    if (!requirement.isNull())
        o.insert(u"requirement"_s, requirement);
    return o;
}

// The requirement of an account that is one of several. Entries with the same name form one set,
// and one connected member satisfies it: with LinkedIn and Reddit both in "pro", Reddit alone is
// enough.
QJsonObject group(const QString &name) { return {{u"atLeastOneOf"_s, name}}; }

// Lists just the connected accounts, so a provider that is not named here is absent from the
// answer rather than present with connected set to false.
QJsonArray providers(const QStringList &connected)
{
    QJsonArray out;
    for (const QString &p : connected)
        out.append(QJsonObject{{u"provider"_s, p}, {u"connected"_s, true}});
    return out;
}

// The same kind of answer keyed by product, such as "meta_instagram". It is kept apart from
// providers() because a provider can be connected while one of its products is not.
QJsonArray products(const QStringList &connected)
{
    QJsonArray out;
    for (const QString &p : connected)
        out.append(QJsonObject{{u"product"_s, p}, {u"connected"_s, true}, {u"accountCount"_s, 1}});
    return out;
}

// QJsonObject keeps its keys sorted, so the text does not depend on insertion order. The expected
// literals in the tests must therefore have their keys in alphabetical order, for example
// "selectedProviders" before "skipped".
QString compact(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// The shown widget of type T whose text is `text`.
// Widgets a layout just took are shown by a queued call: let it run first.
void showPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// Buttons are the default type, so a label has to be asked for with shown<QLabel>. The text must
// match in full. isVisible() is false when an ancestor is hidden, so a widget in a hidden section
// does not count. The result is null when nothing matches, which lets tests use it to check
// absence as well.
template <typename T = QAbstractButton>
T *shown(const QWidget *root, const QString &text)
{
    showPending();
    for (T *child : root->findChildren<T *>()) {
        if (child->isVisible() && child->text() == text)
            return child;
    }
    return nullptr;
}

// Looks up by object name, which several widgets may share; hidden ones are passed over and the
// first visible one is returned, or null.
template <typename T = QWidget>
T *shownNamed(const QWidget *root, const QString &name)
{
    showPending();
    for (T *child : root->findChildren<T *>(name)) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

// Takes null so that a lookup can be nested straight into the call; a missing or disabled button
// is then reported as a failure instead of being clicked. A failed check leaves this helper and
// not the calling test, which runs on with the failure already recorded.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// A window holding one page, with the root models, an overlay host, a test clock and lifecycle.
template <typename Page>
struct PageWindow {
    QWidget window;
    RootScope scope;
    FakePollClock clock;
    AppLifecycle lifecycle;
    // Owned by the window as its child; this pointer does not delete it.
    Page *page = nullptr;

    // The arguments go to the page's constructor ahead of the parent window: a path for the plan
    // page, nothing for the other two. The root scope and the overlay host are attached to the
    // window before the page is created, so that they are already there while the page's
    // constructor runs.
    template <typename... Args>
    explicit PageWindow(Args &&...args)
    {
        window.resize(1100, 1000);
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        page = new Page(std::forward<Args>(args)..., &window);
        // Decided at compile time: a page type without setClock() still builds here and simply
        // gets no test clock.
        if constexpr (requires { page->setClock(clock); })
            page->setClock(clock);
        page->setLifecycle(&lifecycle);
        // The window has no layout, so the page gets its size by hand, equal to the window's.
        page->setGeometry(0, 0, 1100, 1000);
        window.show();
    }
    // Signals a return to the foreground directly, without the application really losing and
    // regaining focus.
    void resume() { Q_EMIT lifecycle.stateChanged(AppLifecycleState::resumed); }
    // The topmost overlay over the page. Tests cast it to the dialog type they expect, so they
    // have to wait until the dialog has opened.
    OverlayEntry *top() const { return OverlayHost::of(&window)->topEntry(); }
};

} // namespace

// Data rows come from the function with the same name plus "_data", and init() runs again for each
// row. The private helpers register answers or read back what was recorded; those that open a page
// return null when it does not finish loading, so the caller has to check the result.
class OnboardingConnectTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records toasts, locations and browser sessions, and plays the sign-in browser: a test gives
    // it a fixed callback address, a function that computes one, or a cancelled window.
    RecordingUiHost m_ui;
    // Handle of the current answer for the walk's state. It is kept because a later route for the
    // same path would not take effect while the earlier one is registered, so serveGaps() has to
    // remove that one first.
    int m_stateRoute = -1;

    // Answers both account endpoints. Instagram counts through its product and not through a
    // provider, so a test that wants it connected passes "meta_instagram" in the second list. Left
    // out, the second list is answered as empty rather than as an error.
    void serveConnections(const QStringList &connected, const QStringList &productsConnected = {})
    {
        m_backend.on(u"GET"_s, u"/oauth/connections"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, providers(connected)}}));
        m_backend.on(u"GET"_s, u"/oauth/product-connections"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, products(productsConnected)}}));
    }
    // Sets which accounts the connect page offers, as built by entry(). An empty array is a valid
    // answer and brings up the page's "Nothing to connect" view.
    void serveEntries(const QJsonArray &entries)
    {
        m_backend.on(u"GET"_s, u"/onboarding/persona-connections"_s,
                     FakeResponse::json(QJsonObject{{u"connections"_s, entries}}));
    }
    // Answers the first half of a sign-in, the token and the address to open. The second half, the
    // callback address, comes from m_ui, so a test that connects an account has to set up both.
    void serveInitiate()
    {
        m_backend.on(
            u"POST"_s, u"/oauth/initiate-connection"_s,
            FakeResponse::json(QJsonObject{{u"connectionToken"_s, u"t1"_s}, {u"redirectUrl"_s, u"/oauth/start"_s}}));
    }
    // Counts what was recorded since init() cleared the requests. When a test expects zero, it
    // should first let the network settle, or a late request would go unnoticed.
    int count(const QString &method, const QString &path) const { return m_backend.requestsTo(method, path).size(); }
    // Bodies as compact text, one for each POST to the path. Comparing the whole list checks the
    // number of requests along with their content, so an action sent twice fails the comparison.
    QStringList commitBodies(const QString &path) const
    {
        QStringList out;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, path))
            out << compact(r.jsonObject());
        return out;
    }
    // The pages' snack bars (the HTTP client's own error toasts left out).
    QStringList toastTitles() const
    {
        QStringList out;
        for (const ToastRequest &t : m_ui.toasts) {
            if (t.variant == ToastVariant::info)
                out << t.title;
        }
        return out;
    }

    // Opens the page and waits for its first load to end. It returns null on a timeout because
    // QVERIFY by default contains a bare return, which does not compile in a function with a
    // result. Answers have to be registered before the call.
    std::unique_ptr<PageWindow<OnboardingConnectPage>> openConnect()
    {
        auto w = std::make_unique<PageWindow<OnboardingConnectPage>>();
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    // With no gaps to fill, the page commits and leaves by itself, so a location may already be
    // recorded by the time a test gets the window back.
    std::unique_ptr<PageWindow<OnboardingConditionalConnectPage>> openConditional()
    {
        auto w = std::make_unique<PageWindow<OnboardingConditionalConnectPage>>();
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    // The path decides how the page behaves. Under "/onboarding/" it is a walker step with a back
    // button and goes on to the walker after the acknowledgement; under "/_dev/" it has no back
    // button and stays where it is.
    std::unique_ptr<PageWindow<OnboardingConnectionPlanPage>>
    openPlan(const QString &path = u"/onboarding/connection-plan"_s)
    {
        auto w = std::make_unique<PageWindow<OnboardingConnectionPlanPage>>(path);
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    // Puts the walk at the conditional connect step with these gaps. It can be called again in the
    // middle of a test, for example to turn a malformed list into a good one before Retry is
    // pressed.
    void serveGaps(const QJsonValue &gaps)
    {
        QJsonObject config;
        // Undefined leaves the key out, while an empty array is sent as an empty list. The page
        // has to treat both as nothing to connect, and each has its own test row.
        if (!gaps.isUndefined())
            config.insert(u"gaps"_s, gaps);
        // The first route of a path answers: this one replaces the one before.
        m_backend.removeRoute(m_stateRoute);
        m_stateRoute = m_backend.on(
            u"GET"_s, u"/onboarding/state"_s,
            FakeResponse::json(QJsonObject{{u"currentSubstep"_s, QJsonObject{{u"moduleId"_s, u"conditional-connect"_s},
                                                                             {u"substepId"_s, u"pick"_s},
                                                                             {u"config"_s, config}}},
                                           {u"progress"_s, QJsonObject{{u"completed"_s, 4}, {u"total"_s, 9}}}}));
    }
    // One account of the plan. The provider is also the key by which page->row() finds it, and the
    // goal ids are turned into chip labels through the names that /goals returns.
    static QJsonObject planRow(const QString &provider, const QString &name, const QStringList &goals = {})
    {
        return {
            {u"provider"_s, provider}, {u"displayName"_s, name}, {u"forGoalIds"_s, QJsonArray::fromStringList(goals)}};
    }
    // Serves the plan together with the names of two goals, g1 and g2. A row may refer to an id
    // outside these two; such an id has no name to show on a chip.
    void servePlan(const QJsonObject &buckets, const QJsonArray &nothingNeeded = {})
    {
        m_backend.on(u"GET"_s, u"/onboarding/connection-plan"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonObject{{u"buckets"_s, buckets}, {u"noConnectionNeeded"_s, nothingNeeded}}}}));
        m_backend.on(u"GET"_s, u"/goals"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonArray{QJsonObject{{u"id"_s, u"g1"_s}, {u"name"_s, u"Sell spring plates"_s}},
                                                QJsonObject{{u"id"_s, u"g2"_s}, {u"name"_s, u"Win cafes"_s}}}}}));
    }
    // Zoho Books and Razorpay are the two the page merges into one "billing" row. LinkedIn is both
    // connected and optional, which checks that a connected account is not reported as skipped.
    // Across the rows the goals are g1, g2 and g9, so the page counts three although g9 has no
    // name.
    QJsonObject billingBuckets() const
    {
        return {{u"connected"_s, QJsonArray{planRow(u"linkedin"_s, u"LinkedIn"_s)}},
                {u"needed"_s, QJsonArray{planRow(u"zoho_books"_s, u"Zoho Books"_s, {u"g1"_s}),
                                         planRow(u"google_business_profile"_s, u"Google Business Profile"_s, {u"g2"_s}),
                                         planRow(u"razorpay"_s, u"Razorpay"_s, {u"g2"_s, u"g9"_s})}},
                {u"optional"_s,
                 QJsonArray{planRow(u"linkedin"_s, u"LinkedIn"_s), planRow(u"instagram"_s, u"Instagram"_s)}}};
    }

private Q_SLOTS:
    // Signs in once for the whole run. The session is shared by all tests; init() resets the
    // routes, requests, recorded UI calls and stored role, but not the sign-in.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // Clears the global UI host while the test object still exists, since m_ui is a member and is
    // destroyed with it.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // The selections are kept in the preferences: no row inherits the previous row's role.
        Preferences::remove(QString::fromLatin1(VerticalOnboardingState::preferenceKey));
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // The default walk has 3 of 9 steps done and no current step. progressStripReadsTheWalk()
        // relies on these numbers, and lateAnswersAreDropped() on there being no gaps.
        m_stateRoute = m_backend.on(
            u"GET"_s, u"/onboarding/state"_s,
            FakeResponse::json(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 3}, {u"total"_s, 9}}}}));
        // The connect page posts here as soon as a listed account is connected, so the answer is
        // registered for every test instead of being repeated in each.
        m_backend.on(u"POST"_s, u"/onboarding/scrape/trigger"_s, FakeResponse::json(QJsonObject{}));
    }

    // ---- the connect page ----

    void connectAsksForTheRolesProfessionType_data()
    {
        // The role is the value stored as the user's choice, and an invalid QVariant stores
        // nothing. The second column is the professionType expected in the request.
        QTest::addColumn<QVariant>("role");
        QTest::addColumn<QString>("sent");
        QTest::newRow("founder") << QVariant(u"founder"_s) << u"FOUNDER"_s;
        QTest::newRow("celebrity sends its wire value") << QVariant(u"celebrity"_s) << u"INFLUENCER"_s;
        QTest::newRow("freestyle") << QVariant(u"freestyle"_s) << u"OTHER"_s;
        // Roles are matched by their lower-case id. The label "Founder" is not an id, so it ends
        // up as OTHER, the same as having no role.
        QTest::newRow("an id by its label") << QVariant(u"Founder"_s) << u"OTHER"_s;
        QTest::newRow("no role") << QVariant() << u"OTHER"_s;
    }
    // Builds the window itself instead of calling openConnect(): the role lives in the window's
    // own scope, so it can be set only after the window exists, and openConnect() would return
    // after the request had already gone out.
    void connectAsksForTheRolesProfessionType()
    {
        QFETCH(QVariant, role);
        QFETCH(QString, sent);
        serveConnections({});
        serveEntries({entry(u"twitter"_s)});
        auto w = std::make_unique<PageWindow<OnboardingConnectPage>>();
        if (role.isValid())
            QVERIFY(!failureOf(w->scope.verticalOnboarding().select(u"role"_s, role.toString())));
        QTRY_VERIFY(!w->page->isLoading());
        const QList<FakeRequest> asked = m_backend.requestsTo(u"GET"_s, u"/onboarding/persona-connections"_s);
        // Exactly one request: choosing the role while the page is opening must not make it ask a
        // second time with another value.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().queryValue(u"professionType"_s), sent);
    }

    // The rows follow the order in which the page looks for a reason to hold Continue back: first
    // a missing required account, then an unsatisfied group, and, when the list has no
    // requirements, the lack of any account at all.
    void connectHintsAndContinue_data()
    {
        QTest::addColumn<QJsonArray>("entries");
        QTest::addColumn<QStringList>("connected");
        QTest::addColumn<QString>("hint"); // empty: Continue is enabled and no hint shows
        // Instagram is required, LinkedIn and Reddit share the group "pro", and Twitter is merely
        // recommended.
        const QJsonArray mixed{entry(u"instagram"_s, u"required"_s), entry(u"linkedin"_s, group(u"pro"_s)),
                               entry(u"reddit"_s, group(u"pro"_s)), entry(u"twitter"_s, {}, true)};
        QTest::newRow("nothing connected, a required one")
            << mixed << QStringList{} << u"Connect the required account to continue."_s;
        QTest::newRow("only the group") << mixed << QStringList{u"reddit"_s}
                                        << u"Connect the required account to continue."_s;
        // Twitter is connected but belongs to no group, so it does not stand in for LinkedIn or
        // Reddit and the group's hint remains.
        QTest::newRow("required, not the group") << mixed << QStringList{u"instagram"_s, u"twitter"_s}
                                                 << u"Connect at least one highlighted account to continue."_s;
        QTest::newRow("required and one of the group")
            << mixed << QStringList{u"instagram"_s, u"reddit"_s} << QString();
        // Without requirements one account is enough, whichever it is. The recommended flag on
        // Reddit adds no condition of its own.
        const QJsonArray plain{entry(u"twitter"_s), entry(u"reddit"_s, {}, true)};
        QTest::newRow("plain, none connected")
            << plain << QStringList{} << u"Connect one account so we have somewhere to start."_s;
        QTest::newRow("plain, one connected") << plain << QStringList{u"reddit"_s} << QString();
    }
    void connectHintsAndContinue()
    {
        QFETCH(QJsonArray, entries);
        QFETCH(QStringList, connected);
        QFETCH(QString, hint);
        QStringList plainProviders;
        QStringList productKeys;
        // Instagram is reported by product, so its name is moved to the other list. Connected
        // instagram and reddit become the provider "reddit" and the product "meta_instagram".
        for (const QString &p : connected) {
            if (p == u"instagram"_s)
                productKeys << u"meta_instagram"_s;
            else
                plainProviders << p;
        }
        serveConnections(plainProviders, productKeys);
        serveEntries(entries);
        auto w = openConnect();
        QVERIFY(w);
        QLabel *hintLabel = shownNamed<QLabel>(w->page, u"continueHint"_s);
        auto *next = shownNamed<QAbstractButton>(w->page, u"continueButton"_s);
        QVERIFY(next);
        QCOMPARE(next->isEnabled(), hint.isEmpty());
        // A hint that is absent or hidden is read as empty text, so one comparison covers both the
        // wording and the rows where no hint may show.
        QCOMPARE(hintLabel ? hintLabel->text() : QString(), hint);
    }

    // Instagram goes through Facebook and counts only by its own product; a success reads the
    // accounts again, starts one scrape and highlights the tile for 3.2 s.
    void connectInstagramThroughFacebook()
    {
        // Switched on by the sign-in callback below. The product route reads it on each request,
        // so the same route answers "not connected" before the sign-in and "connected" after it.
        bool connectedNow = false;
        m_backend.on(u"GET"_s, u"/oauth/connections"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, providers({u"facebook"_s})}}));
        m_backend.on(u"GET"_s, u"/oauth/product-connections"_s, [&](const FakeRequest &) {
            // Facebook pages alone do not count for Instagram.
            QStringList keys{u"meta_facebook"_s};
            if (connectedNow)
                keys << u"meta_instagram"_s;
            return FakeResponse::json(QJsonObject{{u"data"_s, products(keys)}});
        });
        serveInitiate();
        serveEntries({entry(u"instagram"_s, u"required"_s)});
        m_backend.on(u"POST"_s, u"/onboarding/substep/connect/connect/commit"_s, FakeResponse::json(QJsonObject{}));
        // Plays the browser. The callback names facebook, the account signed in with, although the
        // tile pressed is Instagram's; the page has to bring the two together again.
        m_ui.callbackFor = [&](const QUrl &) {
            connectedNow = true;
            return QUrl(u"solmek-auth://cb?status=success&provider=facebook"_s);
        };
        auto w = openConnect();
        QVERIFY(w);
        QVERIFY(!w->page->isConnected(u"instagram"_s));
        // Facebook is connected from the start, but no account in the list is, so opening the page
        // must not start a scrape.
        QCOMPARE(count(u"POST"_s, u"/onboarding/scrape/trigger"_s), 0);
        press(shown(w->page->tile(u"instagram"_s), u"Connect"_s));
        QTRY_VERIFY(w->page->isConnected(u"instagram"_s));
        QTRY_VERIFY(!w->page->connectingProvider());
        // Checks the mapping on the way out: the Instagram tile asks for the provider facebook and
        // the product meta_facebook, yet it turns "Connected" only once meta_instagram is
        // reported.
        const QJsonObject initiate =
            m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).first().jsonObject();
        QCOMPARE(initiate.value(u"provider"_s).toString(), u"facebook"_s);
        QCOMPARE(initiate.value(u"product"_s).toString(), u"meta_facebook"_s);
        QVERIFY(shown<QLabel>(w->page->tile(u"instagram"_s), u"Connected"_s));
        QTRY_COMPARE(count(u"POST"_s, u"/onboarding/scrape/trigger"_s), 1);
        QCOMPARE(w->page->highlightedProvider(), std::optional<QString>(u"instagram"_s));
        QVERIFY(shownNamed<QLabel>(w->page->tile(u"instagram"_s), u"readingLine"_s));
        // Steps to one millisecond before the end of the highlight and then onto it: 3199 keeps
        // it, 3200 clears it. No real time passes, so the limit can be checked exactly.
        w->clock.advance(3199);
        QCOMPARE(w->page->highlightedProvider(), std::optional<QString>(u"instagram"_s));
        w->clock.advance(1);
        QVERIFY(!w->page->highlightedProvider());
        // Continue sends the persona's key, not the one connected through.
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(commitBodies(u"/onboarding/substep/connect/connect/commit"_s),
                 QStringList{uR"({"editedOutputs":{"selectedProviders":["instagram"]}})"_s});
    }

    // Each row is one way a sign-in can end without an account. The snacks are the page's own
    // messages, in full, so an empty list means the page has to stay silent.
    void connectOutcomesOtherThanSuccess_data()
    {
        QTest::addColumn<QString>("callback"); // empty: the window is closed
        QTest::addColumn<QStringList>("snacks");
        QTest::newRow("closed window is silent") << QString() << QStringList{};
        // The message arrives percent-encoded in the address and has to be shown decoded, with
        // "%20" as a space.
        QTest::newRow("refused with a message")
            << u"solmek-auth://cb?status=error&message=Token%20expired"_s << QStringList{u"Token expired"_s};
        // 260 characters go in and 200 are expected back, with nothing added to mark the cut. The
        // status is "denied" here and "error" in the row above; both show their message.
        const QString longMessage = QString(260, u'x');
        QTest::newRow("long message is cut")
            << u"solmek-auth://cb?status=denied&message="_s + longMessage << QStringList{QString(200, u'x')};
    }
    void connectOutcomesOtherThanSuccess()
    {
        QFETCH(QString, callback);
        QFETCH(QStringList, snacks);
        serveConnections({});
        serveInitiate();
        serveEntries({entry(u"twitter"_s), entry(u"reddit"_s)});
        // An empty callback stands for a closed window. Both fields are set for each row, so the
        // cancelled flag and the address agree.
        m_ui.browserCanceled = callback.isEmpty();
        m_ui.browserCallback = QUrl(callback);
        auto w = openConnect();
        QVERIFY(w);
        press(shown(w->page->tile(u"twitter"_s), u"Connect"_s));
        QTRY_VERIFY(!w->page->connectingProvider());
        drainEvents();
        QCOMPARE(toastTitles(), snacks);
        // The failed attempt must leave the other tile usable, and the count below shows that a
        // sign-in without success starts no scrape.
        QVERIFY(shown(w->page->tile(u"reddit"_s), u"Connect"_s)->isEnabled());
        QCOMPARE(count(u"POST"_s, u"/onboarding/scrape/trigger"_s), 0);
    }

    // Connecting X asks the X link guard first: where an X app would capture the sign-in link
    // its sheet shows over the page, no connect starts and the tile can be pressed again.
    void connectAsksTheXLinkGuard()
    {
        // Created before the press, because the guard is asked at that moment. It records the
        // widget each sheet was opened over, which is how the test sees that one appeared.
        CapturedXLinks links;
        serveConnections({});
        serveInitiate();
        serveEntries({entry(u"twitter"_s), entry(u"reddit"_s)});
        auto w = openConnect();
        QVERIFY(w);
        press(shown(w->page->tile(u"twitter"_s), u"Connect"_s));
        QTRY_COMPARE(links.sheetsOver.size(), 1);
        // Compares identity: the sheet has to be opened over this very page.
        QCOMPARE(links.sheetsOver.first(), static_cast<const QObject *>(w->page));
        QTRY_VERIFY(!w->page->connectingProvider());
        drainEvents();
        QVERIFY(shown(w->page->tile(u"twitter"_s), u"Connect"_s)->isEnabled());
        // With no initiate request and no browser session, the attempt ended before the sign-in
        // began. The empty toast list shows that the page reports nothing on top of the sheet.
        QCOMPARE(count(u"POST"_s, u"/oauth/initiate-connection"_s), 0);
        QVERIFY(m_ui.browserSessions.isEmpty());
        QCOMPARE(toastTitles(), QStringList());
    }

    // One scrape per page: the account connected at opening starts it, a return to the foreground
    // reads the accounts again without a loading view and starts none.
    void connectScrapesOnceAndRereadsOnResume()
    {
        // Read by the route below on each request, so Reddit appears connected from the second
        // reading on without the route being replaced.
        bool redditNow = false;
        m_backend.on(u"GET"_s, u"/oauth/connections"_s, [&](const FakeRequest &) {
            return FakeResponse::json(QJsonObject{
                {u"data"_s,
                 providers(redditNow ? QStringList{u"twitter"_s, u"reddit"_s} : QStringList{u"twitter"_s})}});
        });
        m_backend.on(u"GET"_s, u"/oauth/product-connections"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray()}}));
        serveEntries({entry(u"twitter"_s), entry(u"reddit"_s)});
        auto w = openConnect();
        QVERIFY(w);
        QTRY_COMPARE(count(u"POST"_s, u"/onboarding/scrape/trigger"_s), 1);
        redditNow = true;
        w->resume();
        // Checked right after the signal, before any answer can arrive: the tiles have to stay on
        // screen during the second reading.
        QVERIFY(!w->page->isLoading());
        QTRY_VERIFY(w->page->isConnected(u"reddit"_s));
        QVERIFY(shown<QLabel>(w->page->tile(u"reddit"_s), u"Connected"_s));
        // One reading when the page opened and one for the resume.
        QCOMPARE(count(u"GET"_s, u"/oauth/connections"_s), 2);
        // The network has to settle before the scrapes are counted again; otherwise a second one
        // still on its way would be missed and the count of 1 would prove nothing.
        settleNetwork(m_backend);
        QCOMPARE(count(u"POST"_s, u"/onboarding/scrape/trigger"_s), 1);
    }

    // A LinkedIn page to choose holds Continue back; the chips are radio buttons; a failed save
    // keeps the choice; a saved one reads "I'll read …".
    void connectLinkedInPageChoice()
    {
        serveConnections({u"linkedin"_s});
        serveEntries({entry(u"linkedin"_s), entry(u"twitter"_s)});
        // The third option is a plain string and not an object. The page has to drop it and keep
        // the rest, so two chips are expected from three entries.
        m_backend.on(u"GET"_s, u"/onboarding/linkedin/companies"_s,
                     FakeResponse::json(QJsonObject{
                         {u"needsSelection"_s, true},
                         {u"options"_s, QJsonArray{QJsonObject{{u"slug"_s, u"harbour"_s},
                                                               {u"displayName"_s, u"Harbour Bakery"_s},
                                                               {u"isCompany"_s, true}},
                                                   QJsonObject{{u"slug"_s, u"maya"_s}, {u"displayName"_s, u"Maya O"_s}},
                                                   u"not an option"_s}}}));
        // Captured by reference, so changing the number later makes the same route succeed on the
        // second try.
        int selectStatus = 500;
        m_backend.on(u"POST"_s, u"/onboarding/linkedin/select-company"_s,
                     [&](const FakeRequest &) { return FakeResponse::json(selectStatus, QJsonObject{}); });
        auto w = openConnect();
        QVERIFY(w);
        QTRY_VERIFY(w->page->linkedInNeedsSelection());
        // The picker shows before the companies' answer fills it with choices.
        QTRY_VERIFY(shownNamed(w->page, u"linkedInPicker"_s) &&
                    !shownNamed(w->page, u"linkedInPicker"_s)->findChildren<QRadioButton *>().isEmpty());
        // LinkedIn is connected, which would be enough for Continue in a list without
        // requirements. The open choice comes on top of that rule and has its own hint.
        QCOMPARE(shownNamed<QLabel>(w->page, u"continueHint"_s)->text(),
                 u"Choose which LinkedIn page I should read."_s);
        QVERIFY(!shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        auto *picker = shownNamed(w->page, u"linkedInPicker"_s);
        QList<QRadioButton *> chips;
        for (QRadioButton *chip : picker->findChildren<QRadioButton *>())
            chips << chip;
        QCOMPARE(chips.size(), 2);
        QCOMPARE(accessible(chips.at(0))->role(), QAccessible::RadioButton);
        QCOMPARE(accessible(chips.at(0))->text(QAccessible::Name), u"Harbour Bakery"_s);
        // Confirm stays off until a chip is chosen, so a request without a slug cannot be sent
        // from here.
        QVERIFY(!shown(picker, u"Confirm"_s)->isEnabled());
        QTest::mouseClick(chips.at(0), Qt::LeftButton);
        QVERIFY(accessible(chips.at(0))->state().checked);
        QCOMPARE(w->page->chosenLinkedInSlug(), std::optional<QString>(u"harbour"_s));
        press(shown(picker, u"Confirm"_s));
        QTRY_VERIFY(shown<QLabel>(w->page, u"Couldn't save that choice. Please try again."_s));
        QCOMPARE(w->page->chosenLinkedInSlug(), std::optional<QString>(u"harbour"_s));
        selectStatus = 200;
        // Looked up again because the page may have rebuilt the picker after the failed save; the
        // old pointer is not relied on. The first chip must still be checked, so the user can
        // confirm again without choosing anew.
        picker = shownNamed(w->page, u"linkedInPicker"_s);
        QVERIFY(picker->findChildren<QRadioButton *>().first()->isChecked());
        press(shown(picker, u"Confirm"_s));
        QTRY_VERIFY(shownNamed<QLabel>(w->page, u"linkedInConfirmed"_s));
        QCOMPARE(shownNamed<QLabel>(w->page, u"linkedInConfirmed"_s)->text(), u"I'll read Harbour Bakery."_s);
        // Two saves were sent, the failed one and the good one; last() picks the second.
        QCOMPARE(commitBodies(u"/onboarding/linkedin/select-company"_s).last(), uR"({"slug":"harbour"})"_s);
        QVERIFY(shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        // The page choice went out with its own request. The step's commit names just the account,
        // not the slug.
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_COMPARE(commitBodies(u"/onboarding/substep/connect/connect/commit"_s),
                     QStringList{uR"({"editedOutputs":{"selectedProviders":["linkedin"]}})"_s});
    }

    // Confirmed from the keyboard, the picker goes away with the focus; it stays in the list.
    void connectLinkedInConfirmKeepsTheFocusInTheList()
    {
        serveConnections({u"linkedin"_s});
        serveEntries({entry(u"linkedin"_s), entry(u"twitter"_s)});
        m_backend.on(u"GET"_s, u"/onboarding/linkedin/companies"_s,
                     FakeResponse::json(
                         QJsonObject{{u"needsSelection"_s, true},
                                     {u"options"_s, QJsonArray{QJsonObject{{u"slug"_s, u"harbour"_s},
                                                                           {u"displayName"_s, u"Harbour Bakery"_s},
                                                                           {u"isCompany"_s, true}}}}}));
        m_backend.on(u"POST"_s, u"/onboarding/linkedin/select-company"_s, FakeResponse::json(QJsonObject{}));
        auto w = openConnect();
        QVERIFY(w);
        // Keyboard focus works only in an active window, so without this wait the focus checks at
        // the end would depend on timing.
        QVERIFY(QTest::qWaitForWindowActive(&w->window));
        // The picker shows before the companies' answer fills it with choices.
        QTRY_VERIFY(shownNamed(w->page, u"linkedInPicker"_s) &&
                    !shownNamed(w->page, u"linkedInPicker"_s)->findChildren<QRadioButton *>().isEmpty());
        auto *picker = shownNamed(w->page, u"linkedInPicker"_s);
        QTest::mouseClick(picker->findChildren<QRadioButton *>().first(), Qt::LeftButton);
        QAbstractButton *confirm = shown(picker, u"Confirm"_s);
        QVERIFY(confirm && confirm->isEnabled());
        // Focus is set as if by Tab and the button is pressed with Space, so it holds the focus at
        // the moment the picker goes away.
        confirm->setFocus(Qt::TabFocusReason);
        QTest::keyClick(confirm, Qt::Key_Space);
        QTRY_VERIFY(shownNamed<QLabel>(w->page, u"linkedInConfirmed"_s));
        auto *body = w->page->template findChild<OnboardingPageBody *>();
        QVERIFY(body);
        // Accepts any focused widget inside the page body. What must not happen is that the focus
        // ends up nowhere or outside the list, because a keyboard user would lose their place.
        QTRY_VERIFY(QApplication::focusWidget() && body->isAncestorOf(QApplication::focusWidget()));
    }

    // The answer already names a target, so the page takes "maya" as chosen although
    // needsSelection is still true, shows the confirmation and sends no selection of its own. It
    // also shows that the provider key "linkedinCommunity" leads to the same LinkedIn question as
    // "linkedin".
    void connectLinkedInTargetConfirmsAtOnce()
    {
        serveConnections({u"linkedinCommunity"_s});
        serveEntries({entry(u"linkedinCommunity"_s)});
        m_backend.on(
            u"GET"_s, u"/onboarding/linkedin/companies"_s,
            FakeResponse::json(QJsonObject{
                {u"needsSelection"_s, true},
                {u"target"_s, u"maya"_s},
                {u"options"_s, QJsonArray{QJsonObject{{u"slug"_s, u"maya"_s}, {u"displayName"_s, u"Maya O"_s}}}}}));
        auto w = openConnect();
        QVERIFY(w);
        QTRY_VERIFY(shownNamed<QLabel>(w->page, u"linkedInConfirmed"_s));
        QCOMPARE(shownNamed<QLabel>(w->page, u"linkedInConfirmed"_s)->text(), u"I'll read Maya O."_s);
        QVERIFY(shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        QCOMPARE(count(u"POST"_s, u"/onboarding/linkedin/select-company"_s), 0);
    }

    void connectCommits_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("leaves");
        // YouTube is offered but not connected, so it is left out of the list. Skipping sends an
        // empty list even though two accounts are connected, and marks the step as skipped.
        const QString continued = uR"({"editedOutputs":{"selectedProviders":["twitter","reddit"]}})"_s;
        const QString skipped = uR"({"editedOutputs":{"selectedProviders":[],"skipped":true}})"_s;
        QTest::newRow("Continue") << u"continueButton"_s << 200 << continued << true;
        QTest::newRow("Skip") << u"skipButton"_s << 200 << skipped << true;
        // In the failing rows the request is the same, but the page has to stay open with both
        // buttons usable again.
        QTest::newRow("Continue fails quietly") << u"continueButton"_s << 500 << continued << false;
        QTest::newRow("Skip fails quietly") << u"skipButton"_s << 500 << skipped << false;
    }
    void connectCommits()
    {
        QFETCH(QString, button);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, leaves);
        serveConnections({u"twitter"_s, u"reddit"_s});
        serveEntries({entry(u"twitter"_s), entry(u"youtube"_s), entry(u"reddit"_s)});
        // The delay keeps the commit unanswered long enough for the "Saving…" state to be seen; an
        // immediate answer could end it before the checks below run.
        m_backend.on(u"POST"_s, u"/onboarding/substep/connect/connect/commit"_s,
                     FakeResponse::json(status, QJsonObject{}).withDelay(100));
        auto w = openConnect();
        QVERIFY(w);
        press(shownNamed<QAbstractButton>(w->page, button));
        // While it is sent: "Saving…", both buttons off, no hint.
        QTRY_VERIFY(w->page->isSubmitting());
        // The button's text changes while sending, so it is found by its new label here and by its
        // object name elsewhere.
        QTRY_VERIFY(shown(w->page, u"Saving…"_s));
        QVERIFY(!shown(w->page, u"Saving…"_s)->isEnabled());
        QVERIFY(!shownNamed<QAbstractButton>(w->page, u"skipButton"_s)->isEnabled());
        QVERIFY(!shownNamed<QLabel>(w->page, u"continueHint"_s));
        QTRY_COMPARE(commitBodies(u"/onboarding/substep/connect/connect/commit"_s), QStringList{body});
        // After a successful commit the location is the last thing to check; the button checks
        // below apply only where the page stays.
        if (leaves) {
            QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
            return;
        }
        QTRY_VERIFY(!w->page->isSubmitting());
        QVERIFY(m_ui.locations.isEmpty());
        QVERIFY(w->page->tile(u"twitter"_s));
        QVERIFY(shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        QVERIFY(shownNamed<QAbstractButton>(w->page, u"skipButton"_s)->isEnabled());
    }

    // An empty list is no error. The page offers a single way on, and "Keep going" sends the same
    // body as Skip does on a filled page.
    void connectEmptyListKeepsGoing()
    {
        serveConnections({});
        serveEntries({});
        m_backend.on(u"POST"_s, u"/onboarding/substep/connect/connect/commit"_s, FakeResponse::json(QJsonObject{}));
        auto w = openConnect();
        QVERIFY(w);
        QVERIFY(shown<QLabel>(w->page, u"Nothing to connect right now. We'll wire accounts in when we need them."_s));
        press(shown(w->page, u"Keep going"_s));
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(commitBodies(u"/onboarding/substep/connect/connect/commit"_s),
                 QStringList{uR"({"editedOutputs":{"selectedProviders":[],"skipped":true}})"_s});
    }

    void connectBadReplyShowsRetry_data()
    {
        QTest::addColumn<QJsonValue>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // A list is valid JSON but not the expected object. The error text quotes the reply in
        // compact form, so the indented body sent by the route has to come out as [1,2].
        QTest::newRow("a list") << QJsonValue(QJsonArray{1, 2}) << 200
                                << u"Unexpected GET /onboarding/persona-connections shape: [1,2]"_s;
        QTest::newRow("a server failure") << QJsonValue(QJsonObject{{u"message"_s, u"down"_s}}) << 503 << u"503"_s;
    }
    void connectBadReplyShowsRetry()
    {
        QFETCH(QJsonValue, reply);
        QFETCH(int, status);
        QFETCH(QString, text);
        serveConnections({u"twitter"_s});
        // The handle is kept so that the bad answer can be taken away before Retry.
        const int route =
            m_backend.on(u"GET"_s, u"/onboarding/persona-connections"_s, [reply, status](const FakeRequest &) {
                // The list is written out as raw text with a JSON content type, while the object
                // goes through json().
                return reply.isArray()
                           ? FakeResponse::text(status, QJsonDocument(reply.toArray()).toJson(), "application/json")
                           : FakeResponse::json(status, reply);
            });
        auto w = openConnect();
        QVERIFY(w);
        QVERIFY(shown<QLabel>(w->page, u"We couldn't pull up your accounts to connect yet."_s));
        auto *detail = shownNamed<ElidedText>(w->page, u"errorText"_s);
        QVERIFY(detail);
        // Looks for a part of the text, since the wording around it is not what is tested. The
        // next check holds the text the widget was given to 200 characters, whatever the server
        // sent.
        QVERIFY2(detail->text().contains(text), qPrintable(detail->text()));
        QVERIFY(detail->text().size() <= 200);
        // The first route registered for a path answers. If this one stayed, Retry would get the
        // bad reply again in spite of the good route added below.
        m_backend.removeRoute(route);
        serveEntries({entry(u"twitter"_s)});
        press(shown(w->page, u"Retry"_s));
        QTRY_VERIFY(w->page->tile(u"twitter"_s));
        QVERIFY(w->page->isConnected(u"twitter"_s));
    }

    // ---- the conditional connect page ----

    void conditionalEmptyGapsCommitAndLeave_data()
    {
        // All rows expect the same result. In particular, a failing commit must not keep the user
        // on a step that has nothing to do.
        QTest::addColumn<QJsonValue>("gaps");
        QTest::addColumn<int>("status");
        QTest::newRow("an empty list") << QJsonValue(QJsonArray()) << 200;
        QTest::newRow("no list") << QJsonValue(QJsonValue::Undefined) << 200;
        QTest::newRow("the commit fails") << QJsonValue(QJsonArray()) << 500;
    }
    void conditionalEmptyGapsCommitAndLeave()
    {
        QFETCH(QJsonValue, gaps);
        QFETCH(int, status);
        serveConnections({});
        serveGaps(gaps);
        m_backend.on(u"POST"_s, u"/onboarding/substep/conditional-connect/pick/commit"_s,
                     FakeResponse::json(status, QJsonObject{}));
        auto w = openConditional();
        QVERIFY(w);
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        // The list is empty but "skipped" is false, because the user passed over nothing. On the
        // connect page an empty list goes out with "skipped" set to true.
        QCOMPARE(commitBodies(u"/onboarding/substep/conditional-connect/pick/commit"_s),
                 QStringList{uR"({"editedOutputs":{"selectedProviders":[],"skipped":false}})"_s});
        // No tile was built, so tile(0) is null.
        QVERIFY(!w->page->tile(0));
    }

    // With the devbackend's walk, the step that leaves at once (its commit failing) is not the
    // step the walker is sent back to.
    void conditionalEmptyStepDoesNotLoopWithTheDevbackend()
    {
        // Removes the answers from init() as well. The default state route would otherwise be
        // found first and hide the devbackend's own walk.
        m_backend.clearRoutes();
        serveConnections({});
        installOnboardingConnectRoutes(m_backend, {false, true});
        // The walk stands at "conditional-connect": commit the connect step first.
        QVERIFY(settleNetwork(m_backend));
        {
            // Sent straight through the HTTP client, without a page, to move the walk one step on
            // before the conditional page is opened.
            DioRequestOptions options;
            auto commit = DioClient::instance().post(u"/onboarding/substep/connect/connect/commit"_s,
                                                     QJsonObject{{u"editedOutputs"_s, QJsonObject{}}}, options);
            QCoro::waitFor(std::move(commit));
        }
        auto w = openConditional();
        QVERIFY(w);
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        const QList<FakeRequest> commits =
            m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/conditional-connect/pick/commit"_s);
        // One failed commit and no second try. The state read next must already name the following
        // step, or the walker would send the user back here again and again.
        QCOMPARE(commits.size(), 1);
        auto read = DioClient::instance().get(u"/onboarding/state"_s);
        const DioResponse state = QCoro::waitFor(std::move(read));
        QCOMPARE(state.data.toObject().value(u"currentSubstep"_s).toObject().value(u"moduleId"_s).toString(),
                 u"connection-plan"_s);
    }

    void conditionalCoveredGroupAndContinue()
    {
        // Three ways to satisfy one group, "mail". Connecting one of the first two settles the
        // group, while the third is a request for help and not an account, so it does not count as
        // connected.
        QJsonArray gaps{
            QJsonObject{{u"provider"_s, u"google_workspace"_s},
                        {u"satisfyGroup"_s, u"mail"_s},
                        {u"achievementTypes"_s, QJsonArray{u"brand-awareness"_s, u"lead_gen"_s, u"sales"_s}}},
            QJsonObject{{u"provider"_s, u"microsoft"_s}, {u"satisfyGroup"_s, u"mail"_s}},
            QJsonObject{{u"provider"_s, u"assisted:erp"_s},
                        {u"mode"_s, u"assisted"_s},
                        {u"category"_s, u"erp"_s},
                        {u"satisfyGroup"_s, u"mail"_s}},
        };
        // Set by the sign-in callback and read by the route on each request, so the reading after
        // the sign-in finds the account.
        bool connectedNow = false;
        m_backend.on(u"GET"_s, u"/oauth/connections"_s, [&](const FakeRequest &) {
            return FakeResponse::json(
                QJsonObject{{u"data"_s, providers(connectedNow ? QStringList{u"google_workspace"_s} : QStringList{})}});
        });
        serveGaps(gaps);
        serveInitiate();
        m_backend.on(u"POST"_s, u"/onboarding/substep/conditional-connect/pick/commit"_s,
                     FakeResponse::json(QJsonObject{}));
        m_ui.callbackFor = [&](const QUrl &) {
            connectedNow = true;
            return QUrl(u"solmek-auth://cb?status=success&provider=google_workspace"_s);
        };
        auto w = openConditional();
        QVERIFY(w);
        // The assisted member covers nothing: Continue waits for a mail account.
        QVERIFY(!shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        QVERIFY(shownNamed<QLabel>(w->page, u"continueHint"_s));
        QCOMPARE(shownTexts(w->page->tile(0)), (QStringList{u"Google Workspace"_s}));
        QVERIFY(shown<QLabel>(w->page->tile(0), u"Needed for:"_s));
        press(shown(w->page->tile(0), u"Connect"_s));
        QTRY_VERIFY(shown<QLabel>(w->page->tile(0), u"Connected"_s));
        // Microsoft was not connected itself; the Google account satisfies the group they share,
        // so its tile says "Covered" rather than "Connected".
        QVERIFY(shown<QLabel>(w->page->tile(1), u"Covered"_s));
        QCOMPARE(
            m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).first().jsonObject().value(u"provider"_s),
            QJsonValue(u"google_workspace"_s));
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        // Just the account really connected is reported. The covered Microsoft tile and the
        // assisted one are left out of the list.
        QCOMPARE(commitBodies(u"/onboarding/substep/conditional-connect/pick/commit"_s),
                 QStringList{uR"({"editedOutputs":{"selectedProviders":["google_workspace"],"skipped":false}})"_s});
    }

    // Three achievement types are given and two chips are expected, so the third is dropped.
    // Hyphens and underscores both become spaces: "brand-awareness" reads "Brand awareness" and
    // "lead_gen" reads "Lead gen".
    void conditionalNeededForChips()
    {
        serveConnections({});
        serveGaps(QJsonArray{
            QJsonObject{{u"provider"_s, u"linkedincommunity"_s},
                        {u"achievementTypes"_s, QJsonArray{u"brand-awareness"_s, u"lead_gen"_s, u"sales"_s}}}});
        auto w = openConditional();
        QVERIFY(w);
        QStringList chips;
        for (ElegantToneChip *chip : w->page->tile(0)->findChildren<ElegantToneChip *>())
            chips << chip->label();
        QCOMPARE(chips, (QStringList{u"Brand awareness"_s, u"Lead gen"_s}));
        // A key that differs from the table's only in case has no chrome.
        QCOMPARE(shownTexts(w->page->tile(0)), (QStringList{u"Linkedincommunity"_s}));
    }

    // The answer is the text of the dialog button to press. The "Not now" row sends no request, so
    // its status is not used.
    void conditionalAssistedRequest_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("onIt");
        QTest::addColumn<QStringList>("snacks");
        QTest::newRow("confirmed") << u"Yes, send for me"_s << 200 << true << QStringList{};
        QTest::newRow("not now") << u"Not now"_s << 200 << false << QStringList{};
        QTest::newRow("the request fails")
            << u"Yes, send for me"_s << 500 << false << QStringList{u"Couldn't send the request. Try again."_s};
    }
    void conditionalAssistedRequest()
    {
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(bool, onIt);
        QFETCH(QStringList, snacks);
        serveConnections({});
        serveGaps(QJsonArray{QJsonObject{{u"provider"_s, u"assisted:pos"_s},
                                         {u"mode"_s, u"assisted"_s},
                                         {u"category"_s, u"pos"_s},
                                         {u"displayName"_s, u"Shop till"_s}}});
        m_backend.on(u"POST"_s, u"/onboarding/assisted-connect"_s, FakeResponse::json(status, QJsonObject{}));
        auto w = openConditional();
        QVERIFY(w);
        // Only assisted gaps: Continue at once.
        QVERIFY(shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        press(shown(w->page->tile(0), u"Request setup"_s));
        QTRY_VERIFY(qobject_cast<ElegantDialogFrame *>(w->top()));
        // Cast again after the wait, because the macro above only checks that the dialog is there
        // and does not hand it back.
        auto *dialog = qobject_cast<ElegantDialogFrame *>(w->top());
        QVERIFY(readTexts(dialog).contains(u"Get help connecting"_s));
        QTest::mouseClick(childWithText(dialog, answer), Qt::LeftButton);
        // Lets the network settle first, so a request sent by mistake has time to be recorded
        // before zero is expected.
        if (answer == u"Not now"_s) {
            settleNetwork(m_backend);
            QCOMPARE(count(u"POST"_s, u"/onboarding/assisted-connect"_s), 0);
        } else {
            // The request carries the gap's category, "pos", and not its provider key
            // "assisted:pos".
            QTRY_COMPARE(commitBodies(u"/onboarding/assisted-connect"_s), QStringList{uR"({"category":"pos"})"_s});
        }
        // The pointer is turned into a bool, so one line checks that the label is there in the
        // first row and absent in the other two.
        QTRY_COMPARE(bool(shown<QLabel>(w->page->tile(0), u"On it"_s)), onIt);
        QTRY_COMPARE(toastTitles(), snacks);
        QCOMPARE(w->page->requestedCategories().contains(u"pos"_s), onIt);
    }

    void conditionalBadGapShowsRetry()
    {
        serveConnections({});
        // A provider has to be a string, and 5 is not. The page must show an error here: treating
        // the gap as absent would look like an empty list, and the page would commit and leave,
        // which the check on the locations rules out.
        serveGaps(QJsonArray{QJsonObject{{u"provider"_s, 5}}});
        auto w = openConditional();
        QVERIFY(w);
        QVERIFY(shown<QLabel>(w->page, u"We couldn't pull up the accounts you still need to connect."_s));
        QVERIFY(shown(w->page, u"Retry"_s));
        QVERIFY(m_ui.locations.isEmpty());
        // Replaces the state answer, so the Retry press reads a well-formed gap.
        serveGaps(QJsonArray{QJsonObject{{u"provider"_s, u"reddit"_s}}});
        press(shown(w->page, u"Retry"_s));
        QTRY_VERIFY(w->page->tile(0));
        QVERIFY(shown(w->page->tile(0), u"Connect"_s));
    }

    // The user may connect an account outside the page. Coming back to the foreground has to read
    // the accounts again, turn the tile to "Connected" and release Continue without a press.
    void conditionalResumeRereads()
    {
        bool connectedNow = false;
        m_backend.on(u"GET"_s, u"/oauth/connections"_s, [&](const FakeRequest &) {
            return FakeResponse::json(
                QJsonObject{{u"data"_s, providers(connectedNow ? QStringList{u"reddit"_s} : QStringList{})}});
        });
        serveGaps(QJsonArray{QJsonObject{{u"provider"_s, u"reddit"_s}}});
        auto w = openConditional();
        QVERIFY(w);
        connectedNow = true;
        w->resume();
        QTRY_VERIFY(shown<QLabel>(w->page->tile(0), u"Connected"_s));
        QVERIFY(shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
    }

    // ---- the connection plan page ----

    void planWithoutGoals()
    {
        // A 409 from the plan endpoint means that no goals are chosen yet. It leads to a view of
        // its own and not to the error view that a 500 gives.
        m_backend.on(u"GET"_s, u"/onboarding/connection-plan"_s, FakeResponse::json(409, QJsonObject{}));
        m_backend.on(u"GET"_s, u"/goals"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray()}}));
        auto w = openPlan();
        QVERIFY(w);
        QVERIFY(w->page->hasNoGoals());
        QVERIFY(shown<QLabel>(w->page, u"Pick your goals first"_s));
        // Continue is not shown at all here, as opposed to being shown but disabled.
        QVERIFY(!shownNamed(w->page, u"continueButton"_s));
    }

    // Replies that arrive with status 200 but in the wrong shape are read as an empty plan, which
    // the user can acknowledge and leave. A failing status, in contrast, has to show the error
    // with "Try again".
    void planBadReplies_data()
    {
        QTest::addColumn<int>("planStatus");
        QTest::addColumn<QByteArray>("planBody");
        QTest::addColumn<bool>("failed");
        QTest::newRow("a list: the empty plan") << 200 << QByteArray("[1]") << false;
        QTest::newRow("no data map: the empty plan") << 200 << QByteArray(R"({"data":[]})") << false;
        QTest::newRow("buckets of the wrong type")
            << 200 << QByteArray(R"({"data":{"buckets":[],"noConnectionNeeded":5}})") << false;
        QTest::newRow("a server failure") << 500 << QByteArray("{}") << true;
    }
    void planBadReplies()
    {
        QFETCH(int, planStatus);
        QFETCH(QByteArray, planBody);
        QFETCH(bool, failed);
        // The bodies are given as raw bytes, because a top-level list is among them.
        m_backend.on(u"GET"_s, u"/onboarding/connection-plan"_s,
                     FakeResponse::text(planStatus, planBody, "application/json"));
        m_backend.on(u"GET"_s, u"/goals"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray()}}));
        auto w = openPlan();
        QVERIFY(w);
        if (failed) {
            QVERIFY(shown<QLabel>(w->page, u"I had trouble loading your access list."_s));
            QVERIFY(shown(w->page, u"Try again"_s));
            return;
        }
        QVERIFY(shown<QLabel>(w->page, u"Everything I need is already connected. You are set."_s));
        QVERIFY(shown<QLabel>(w->page, u"You picked 0 goals. Here's what I need to work on them."_s));
        m_backend.on(u"POST"_s, u"/onboarding/connection-plan/ack"_s, FakeResponse::json(QJsonObject{}));
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        // With nothing chosen and nothing skipped, the acknowledgement is an empty object; neither
        // key is sent with an empty value.
        QTRY_COMPARE(commitBodies(u"/onboarding/connection-plan/ack"_s), QStringList{u"{}"_s});
    }

    // The billing pair shows as one row; "Neither" skips it; the acknowledgement lists both, and
    // under "/onboarding/" the walker follows 600 ms after "Noted.".
    void planBillingChoiceAndAck_data()
    {
        // The path is the one difference between the rows. It decides both the back button and
        // whether the walker follows.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("walker");
        QTest::newRow("a walker step") << u"/onboarding/connection-plan"_s << true;
        QTest::newRow("the developer route") << u"/_dev/connection-plan"_s << false;
    }
    void planBillingChoiceAndAck()
    {
        QFETCH(QString, path);
        QFETCH(bool, walker);
        servePlan(billingBuckets(), {QJsonObject{{u"goalId"_s, u"g1"_s}, {u"note"_s, u"Already handled."_s}}});
        m_backend.on(
            u"POST"_s, u"/onboarding/connection-plan/ack"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"ackedAt"_s, u"2026-12-28T10:00:00Z"_s}}}}));
        auto w = openPlan(path);
        QVERIFY(w);
        auto *back = w->page->shell()->topBar()->findChild<QWidget *>(u"backButton"_s);
        QCOMPARE(back && back->isVisible(), walker);
        // An id among no goal still counts.
        QVERIFY(shown<QLabel>(w->page, u"You picked 3 goals. Here's what I need to work on them."_s));
        QWidget *billing = w->page->row(u"billing"_s);
        QVERIFY(billing);
        // The merged row names both providers for screen readers, in the order in which the plan
        // lists them.
        QCOMPARE(billing->accessibleName(), u"Zoho Books or Razorpay"_s);
        // The other rows first, then the combined one.
        auto *section = shownNamed(w->page, u"neededSection"_s);
        QVERIFY(section->findChild<QWidget *>(u"planRow:google_business_profile"_s));
        // Zoho Books comes first in the plan, so without the special order the billing row would
        // stand on top. Both positions are mapped to the section, since the y values can be
        // compared only in one common coordinate system.
        QVERIFY(billing->mapTo(section, QPoint()).y() >
                w->page->row(u"google_business_profile"_s)->mapTo(section, QPoint()).y());
        // The chips join the goals of both providers without repeats. Zoho Books gives g1 and
        // Razorpay gives g2 and g9; g9 has no name in the goals answer, so two chips remain of
        // three ids.
        QStringList chips;
        for (ElegantToneChip *chip : billing->findChildren<ElegantToneChip *>())
            chips << chip->label();
        QCOMPARE(chips, (QStringList{u"Sell spring plates"_s, u"Win cafes"_s}));
        press(shown(billing, u"Choose"_s));
        // Searched from the window and not from the page, because the menu is not looked for
        // inside the page's own widgets.
        auto *menu = w->window.findChild<ElegantPopupMenu *>();
        QTRY_VERIFY(menu && menu->isVisible());
        QStringList labels;
        ElegantPopupMenuRow *neither = nullptr;
        for (ElegantPopupMenuRow *row : menu->rows()) {
            labels << row->item().label;
            // Found by its value, so the click does not depend on the wording, which the
            // comparison below checks separately.
            if (row->item().value == u"none"_s)
                neither = row;
        }
        QCOMPARE(labels, (QStringList{u"Zoho Books"_s, u"Razorpay"_s, u"Neither, keep a simple list with you"_s}));
        QTest::mouseClick(neither, Qt::LeftButton);
        QTRY_COMPARE(w->page->billingChoice(), std::optional<QString>(u"none"_s));
        QTRY_VERIFY(shown<QLabel>(w->page->row(u"billing"_s), u"Skipped"_s));
        QVERIFY(
            shown<QLabel>(w->page->row(u"billing"_s), u"No problem. I will keep a simple list with you instead."_s));
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_VERIFY(shownNamed<QLabel>(w->page, u"notedText"_s));
        // "Neither" goes out as the choice "none", and both billing providers are listed as
        // skipped along with the other needed and optional accounts. LinkedIn is missing from the
        // list because it is connected, although it is optional too.
        QCOMPARE(
            commitBodies(u"/onboarding/connection-plan/ack"_s),
            QStringList{
                uR"({"choices":{"billing":"none"},"skippedProviders":["zoho_books","google_business_profile","razorpay","instagram"]})"_s});
        // One millisecond short of the delay nothing may happen yet. At 600 the walker step moves
        // on, while the developer route stays and keeps showing "Noted.".
        w->clock.advance(599);
        QVERIFY(m_ui.locations.isEmpty());
        w->clock.advance(1);
        QCOMPARE(m_ui.locations, walker ? QStringList{u"/onboarding/walker"_s} : QStringList{});
        QVERIFY(shownNamed<QLabel>(w->page, u"notedText"_s));
    }

    // A chosen billing provider stays chosen when its sign-in window is closed.
    void planBillingProviderChosenBeforeConnect()
    {
        servePlan(billingBuckets());
        serveInitiate();
        m_ui.browserCanceled = true;
        m_backend.on(u"POST"_s, u"/onboarding/connection-plan/ack"_s, FakeResponse::json(QJsonObject{}));
        auto w = openPlan();
        QVERIFY(w);
        press(shown(w->page->row(u"billing"_s), u"Choose"_s));
        auto *menu = w->window.findChild<ElegantPopupMenu *>();
        QTRY_VERIFY(menu && menu->isVisible());
        // The second entry is Razorpay; the menu lists Zoho Books, Razorpay and then "Neither".
        QTest::mouseClick(menu->rows().at(1), Qt::LeftButton);
        QTRY_COMPARE(m_ui.browserSessions.size(), 1);
        // Waits for the Choose button to go and for the row to carry Razorpay's name. The closed
        // sign-in window must not undo the choice, and the check below shows that it raises no
        // toast either.
        QTRY_VERIFY(!shownNamed(w->page, u"chooseButton"_s) && w->page->row(u"billing"_s) &&
                    shown<QLabel>(w->page->row(u"billing"_s), u"Razorpay"_s));
        QVERIFY(toastTitles().isEmpty());
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_COMPARE(commitBodies(u"/onboarding/connection-plan/ack"_s).size(), 1);
        // Compares just the start of the body. The keys are sorted, so "choices" comes before
        // "skippedProviders", whose content does not matter here.
        QVERIFY(commitBodies(u"/onboarding/connection-plan/ack"_s)
                    .first()
                    .startsWith(uR"({"choices":{"billing":"razorpay"})"_s));
    }

    void planAssistedRequest_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("onIt");
        QTest::newRow("sent") << 200 << true;
        QTest::newRow("failed: the mark is taken back") << 500 << false;
    }
    void planAssistedRequest()
    {
        QFETCH(int, status);
        QFETCH(bool, onIt);
        // The category is not given as a field, so it has to come from the provider key:
        // "assisted:pos" gives "pos".
        QJsonObject pos = planRow(u"assisted:pos"_s, u"Shop till"_s);
        pos.insert(u"assisted"_s, true);
        QJsonObject blank = planRow(u"custom_thing"_s, u"Something custom"_s);
        blank.insert(u"assisted"_s, true);
        servePlan(QJsonObject{{u"needed"_s, QJsonArray{pos, blank}}});
        // The delay leaves time to see "On it." before the answer arrives, which shows that the
        // mark is set on the press and not on success.
        m_backend.on(u"POST"_s, u"/onboarding/assisted-connect"_s,
                     FakeResponse::json(status, QJsonObject{{u"requested"_s, true}}).withDelay(50));
        auto w = openPlan();
        QVERIFY(w);
        // Neither an assisted category nor the prefix: the button does nothing.
        press(shown(w->page->row(u"custom_thing"_s), u"Ask my team"_s));
        press(shown(w->page->row(u"assisted:pos"_s), u"Ask my team"_s));
        QTRY_VERIFY(shown<QLabel>(w->page->row(u"assisted:pos"_s), u"On it."_s));
        // One request in total also proves that the first press, on the row without a category,
        // sent nothing.
        QTRY_COMPARE(commitBodies(u"/onboarding/assisted-connect"_s), QStringList{uR"({"category":"pos"})"_s});
        QTRY_COMPARE(toastTitles(), onIt ? QStringList{} : QStringList{u"Couldn't send the request. Try again."_s});
        // In the "sent" row the toast list is empty from the beginning, so the comparison above
        // passes at once. This wait makes sure that the answer, 50 ms late, has been handled
        // before the mark is checked.
        QTest::qWait(100); // past the answer's delay
        QCOMPARE(w->page->requestedCategories().contains(u"pos"_s), onIt);
        QCOMPARE(bool(shown<QLabel>(w->page->row(u"assisted:pos"_s), u"On it."_s)), onIt);
    }

    // The two failures are treated differently. A failed acknowledgement keeps the user on the
    // page with a message and a usable button, while a failed step back still goes to the walker,
    // so the back button is not a dead end.
    void planAckFailureAndBack()
    {
        servePlan(QJsonObject{{u"optional"_s, QJsonArray{planRow(u"reddit"_s, u"Reddit"_s)}}});
        m_backend.on(u"POST"_s, u"/onboarding/connection-plan/ack"_s, FakeResponse::json(500, QJsonObject{}));
        m_backend.on(u"POST"_s, u"/onboarding/walker/back"_s, FakeResponse::json(500, QJsonObject{}));
        auto w = openPlan();
        QVERIFY(w);
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_COMPARE(toastTitles(), QStringList{u"Something went wrong. You can try again or come back later."_s});
        QVERIFY(!w->page->isConfirmed());
        QVERIFY(shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        auto *back = w->page->shell()->topBar()->findChild<QAbstractButton *>(u"backButton"_s);
        QVERIFY(back && back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(count(u"POST"_s, u"/onboarding/walker/back"_s), 1);
    }

    void planResumeRereadsAndShimmers()
    {
        // Counts the plan requests and selects the answer: Reddit is optional in the first reading
        // and connected in later ones.
        int reads = 0;
        m_backend.on(u"GET"_s, u"/onboarding/connection-plan"_s, [&](const FakeRequest &) {
            ++reads;
            const QJsonArray connected = reads > 1 ? QJsonArray{planRow(u"reddit"_s, u"Reddit"_s)} : QJsonArray{};
            const QJsonArray optional = reads > 1 ? QJsonArray{} : QJsonArray{planRow(u"reddit"_s, u"Reddit"_s)};
            return FakeResponse::json(QJsonObject{
                {u"data"_s,
                 QJsonObject{{u"buckets"_s, QJsonObject{{u"connected"_s, connected}, {u"optional"_s, optional}}}}}});
        });
        // The goals arrive 150 ms late, which keeps the page loading long enough to find the
        // shimmer.
        m_backend.on(u"GET"_s, u"/goals"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray()}}).withDelay(150));
        // Built directly, because openPlan() would return only after loading had ended and the
        // shimmer had gone.
        auto w = std::make_unique<PageWindow<OnboardingConnectionPlanPage>>(u"/onboarding/connection-plan"_s);
        QVERIFY(shownNamed(w->page, u"planShimmer"_s));
        QCOMPARE(w->page->shimmerAnimation()->duration(), 1200);
        // In Qt a loop count of -1 repeats until the animation is stopped, so the shimmer lasts
        // however long loading takes.
        QCOMPARE(w->page->shimmerAnimation()->loopCount(), -1);
        QTRY_VERIFY(!w->page->isLoading());
        QVERIFY(w->page->row(u"reddit"_s));
        w->resume();
        QTRY_VERIFY(shown<QLabel>(w->page, u"Reddit"_s));
        // A connected account is shown by name but no longer has a row that can be acted on, so
        // row() returns null although the label is visible.
        QVERIFY(!w->page->row(u"reddit"_s));
        QCOMPARE(reads, 2);
    }

    // The devbackend's plan: the billing pair combined, the acknowledgement moving the walk on.
    void planAgainstTheDevbackend()
    {
        // Clears the defaults from init(), whose state route would answer before the devbackend's.
        m_backend.clearRoutes();
        serveConnections({});
        installOnboardingConnectRoutes(m_backend);
        auto w = openPlan();
        QVERIFY(w);
        QVERIFY(w->page->row(u"billing"_s));
        QCOMPARE(w->page->row(u"billing"_s)->accessibleName(), u"Zoho Books or Razorpay"_s);
        QVERIFY(shown<QLabel>(w->page, u"You picked 2 goals. Here's what I need to work on them."_s));
        press(shown(w->page->row(u"assisted:pos"_s), u"Ask my team"_s));
        QTRY_VERIFY(shown<QLabel>(w->page->row(u"assisted:pos"_s), u"On it."_s));
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_VERIFY(shownNamed<QLabel>(w->page, u"notedText"_s));
        w->clock.advance(600);
        QCOMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        // A reload keeps what was asked for.
        auto again = openPlan();
        // A second window with its own page and scope, while the backend's routes are the same
        // ones that took the request.
        QVERIFY(again);
        QVERIFY(shown<QLabel>(again->page->row(u"assisted:pos"_s), u"On it."_s));
    }

    // The picker's "ask my team" row against the devbackend: the note goes as one text, a blank
    // note not at all, and the devbackend takes what was sent.
    void pickerAssistedRequestAgainstTheDevbackend_data()
    {
        // Both rows type into the same field. Spaces around the text are cut off, and a note that
        // is nothing but spaces leaves the vendorNames key out instead of sending it empty.
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("sent");
        QTest::newRow("the note, trimmed")
            << u"  Sage 50, the desktop one  "_s << uR"({"category":"erp","vendorNames":"Sage 50, the desktop one"})"_s;
        QTest::newRow("a blank note") << u"   "_s << uR"({"category":"erp"})"_s;
    }
    void pickerAssistedRequestAgainstTheDevbackend()
    {
        QFETCH(QString, note);
        QFETCH(QString, sent);
        m_backend.clearRoutes();
        installOnboardingConnectRoutes(m_backend);
        const SubstepDescriptor descriptor{u"module-picker"_s, u"picker"_s, SubstepAnswerType::multiSelect, {}};
        // Filled by the card's callback through a reference, so it is declared before the card and
        // outlives it.
        QList<QJsonObject> commits;
        ModulePickerCard card(descriptor, [&commits](const SubstepResult &r) { commits << r.editedOutputs; });
        card.resize(640, 1400);
        card.show();
        QTRY_VERIFY(!card.isLoading());
        ModuleRow *stock = card.row(u"stock-watch"_s);
        QVERIFY(stock);
        press(stock->check());
        // The note field appears after the row's box is ticked, so it has to be waited for before
        // anything is typed.
        QTRY_VERIFY(stock->noteField() && stock->noteField()->isVisible());
        stock->noteField()->setFocus();
        QTest::keyClicks(stock->noteField(), note);
        press(card.continueButton());
        // The commit is handed over during the click itself. The request to the team goes over the
        // network, so the next comparison has to wait for it.
        QCOMPARE(commits.size(), 1);
        const QString assisted = u"/onboarding/assisted-connect"_s;
        QTRY_COMPARE(commitBodies(assisted), QStringList{sent});
        // What the card sent is taken; the names as a list are not.
        QJsonObject body = m_backend.requestsTo(u"POST"_s, assisted).first().jsonObject();
        // Sends the recorded body once more, this time looking at the reply, which the comparison
        // of bodies alone would not show. No failure text means that it was accepted.
        const std::optional<QString> refused = failureText(DioClient::instance().post(assisted, body));
        QVERIFY2(!refused, qPrintable(refused.value_or(QString())));
        // Changes just the type of the names, from one text to a list. The refusal shows that the
        // devbackend checks this field, which gives the acceptance above its meaning.
        body.insert(u"vendorNames"_s, QJsonArray{u"Sage 50"_s});
        QVERIFY(failureText(DioClient::instance().post(assisted, body)));
    }

    // Given no numbers, the strip reads the walk's progress itself; handed numbers win.
    void progressStripReadsTheWalk()
    {
        // An empty optional hands over no API. The label then comes from the default state answer
        // registered in init(), 3 of 9.
        OnboardingProgressStrip strip{std::optional<OnboardingWalkerApi>()};
        QTRY_VERIFY(strip.isReady());
        QCOMPARE(strip.label()->text(), u"3 of 9"_s);
        // Numbers set from outside replace the ones read from the walk.
        strip.setProgress(5, 9);
        QCOMPARE(strip.label()->text(), u"5 of 9"_s);
    }

    // Until the walker routes to them, the lab links the connect steps and the entry pages.
    void labLinksTheSteps()
    {
        OnboardingLabPage lab;
        lab.resize(600, 700);
        lab.show();
        drainEvents();
        // Goes through the lab's own list, so each location in it must have a button named after
        // it. The presses are recorded in the same order.
        for (const QString &location : OnboardingLabPage::linkedLocations()) {
            auto *link = lab.findChild<QAbstractButton *>(u"labLink:"_s + location);
            // A narrow window wraps the links rather than cutting their labels.
            QVERIFY2(link->width() >= link->sizeHint().width(), qPrintable(location));
            press(link);
        }
        // Fixes the full set and its order: a link added to the lab has to be added here too.
        QCOMPARE(m_ui.locations,
                 (QStringList{u"/onboarding/connect"_s, u"/onboarding/conditional-connect"_s,
                              u"/_dev/connection-plan"_s, u"/_dev/plan-sheets"_s, u"/onboarding/welcome"_s,
                              u"/onboarding/persona-pick"_s, u"/_dev/review-plan"_s, u"/_dev/brand-kit"_s,
                              u"/_dev/watch-plan"_s, u"/_dev/rules-plan"_s, u"/onboarding/qa-test"_s}));
    }

    // Answers that arrive after a page closed change nothing and go nowhere.
    void lateAnswersAreDropped_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("connect") << 0;
        QTest::newRow("conditional connect") << 1;
        QTest::newRow("connection plan") << 2;
    }
    void lateAnswersAreDropped()
    {
        QFETCH(int, page);
        // Milliseconds before the delayed answers arrive. The window below lives for about 30 ms,
        // so its page is gone well before they do.
        const int slow = 150;
        m_backend.on(u"GET"_s, u"/oauth/connections"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray()}}).withDelay(slow));
        m_backend.on(u"GET"_s, u"/oauth/product-connections"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray()}}));
        m_backend.on(u"GET"_s, u"/onboarding/persona-connections"_s,
                     FakeResponse::json(QJsonObject{{u"connections"_s, QJsonArray()}}).withDelay(slow));
        m_backend.on(u"GET"_s, u"/onboarding/connection-plan"_s, FakeResponse::json(QJsonObject{}).withDelay(slow));
        m_backend.on(u"GET"_s, u"/goals"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray()}}));
        {
            // The pages are made without a PageWindow, as children of a window that goes out of
            // scope at the end of the block and deletes them while their requests are still open.
            QWidget window;
            if (page == 0)
                new OnboardingConnectPage(&window);
            else if (page == 1)
                new OnboardingConditionalConnectPage(&window);
            else
                new OnboardingConnectionPlanPage(u"/onboarding/connection-plan"_s, &window);
            window.show();
            QTest::qWait(30);
        }
        // Waits twice the delay, 300 ms, so that the answers have arrived before the checks that
        // nothing happened.
        QTest::qWait(slow * 2);
        settleNetwork(m_backend);
        drainEvents();
        QVERIFY(m_ui.locations.isEmpty());
        // The state answer holds no gaps, which is the case where the conditional page commits and
        // leaves by itself. Zero commits therefore shows that the closed page did not act on it.
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/conditional-connect/pick/commit"_s), 0);
        QVERIFY(toastTitles().isEmpty());
    }

    // ---- what assistive technology reads ----

    void pagesNameTheirControls()
    {
        serveConnections({u"linkedin"_s});
        serveEntries({entry(u"linkedin"_s, u"required"_s), entry(u"twitter"_s, {}, true)});
        m_backend.on(u"GET"_s, u"/onboarding/linkedin/companies"_s,
                     FakeResponse::json(QJsonObject{
                         {u"needsSelection"_s, true},
                         {u"options"_s,
                          QJsonArray{QJsonObject{{u"slug"_s, u"a"_s}, {u"displayName"_s, u"Harbour Bakery"_s}}}}}));
        // Registers the gaps for the second block as well; the connect page is opened first and
        // the conditional one after its window is gone.
        serveGaps(QJsonArray{
            QJsonObject{{u"provider"_s, u"assisted:erp"_s}, {u"mode"_s, u"assisted"_s}, {u"category"_s, u"erp"_s}}});
        // Gathers the role and name of what a screen reader can reach below a window. Being a set,
        // it answers whether such an item exists, not how many there are.
        struct Seen {
            QSet<QPair<int, QString>> items;
            void walk(QAccessibleInterface *iface, int depth = 0)
            {
                // Stops at null or invalid items, and at a depth of 64 so that a tree that refers
                // back to itself cannot recurse without end.
                if (!iface || !iface->isValid() || depth > 64)
                    return;
                // An invisible item is not recorded, but its children are still visited.
                if (!iface->state().invisible)
                    items.insert({int(iface->role()), iface->text(QAccessible::Name)});
                for (int i = 0; i < iface->childCount(); ++i)
                    walk(iface->child(i), depth + 1);
            }
            bool has(QAccessible::Role role, const QString &name) const { return items.contains({int(role), name}); }
        };
        {
            auto w = openConnect();
            QVERIFY(w);
            // The company chips arrive with a later answer than the one that ends loading, so the
            // walk has to wait for them.
            QTRY_VERIFY(shownNamed(w->page, u"companyChips"_s));
            Seen seen;
            seen.walk(QAccessible::queryAccessibleInterface(&w->window));
            QVERIFY(seen.has(QAccessible::RadioButton, u"Harbour Bakery"_s));
            QVERIFY(seen.has(QAccessible::Button, u"Connect"_s));
            QVERIFY(seen.has(QAccessible::Button, u"Continue"_s));
            QVERIFY(seen.has(QAccessible::Button, u"Skip for now, I'll connect later"_s));
            QVERIFY(seen.has(QAccessible::StaticText, u"Connected"_s));
            // The provider key is "twitter", but the name read out is X. The description puts the
            // requirement before the state, as in "Required, Connected".
            QCOMPARE(accessible(w->page->tile(u"twitter"_s))->text(QAccessible::Name), u"X"_s);
            QCOMPARE(accessible(w->page->tile(u"twitter"_s))->text(QAccessible::Description),
                     u"Recommended, Not connected"_s);
            QCOMPARE(accessible(w->page->tile(u"linkedin"_s))->text(QAccessible::Description),
                     u"Required, Connected"_s);
        }
        {
            auto w = openConditional();
            QVERIFY(w);
            Seen seen;
            seen.walk(QAccessible::queryAccessibleInterface(&w->window));
            QVERIFY(seen.has(QAccessible::Button, u"Request setup"_s));
            QVERIFY(seen.has(QAccessible::Button, u"Continue"_s));
            QVERIFY(seen.has(QAccessible::Button, u"Skip for now"_s));
            // The gap has no display name, so the tile is named after its category: "erp" becomes
            // "Erp".
            QCOMPARE(accessible(w->page->tile(0))->text(QAccessible::Name), u"Erp"_s);
            // The first action presses.
            auto *request = shown(w->page->tile(0), u"Request setup"_s);
            // Assistive tools commonly trigger the first action listed, so pressing has to come
            // before any other.
            QCOMPARE(accessible(request)->actionInterface()->actionNames().first(),
                     QAccessibleActionInterface::pressAction());
        }
    }
};

// The test class is declared in this source file, so the moc output for its Q_OBJECT has to be
// included below; without it the class would not link.
QTEST_MAIN(OnboardingConnectTest)
#include "tst_onboarding_connect.moc"
