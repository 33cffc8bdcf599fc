/*
 * Drives the onboarding subjects page through its widgets against a fake backend and a recording
 * UI host, then checks what is shown, what is posted and where the app goes. JSON builders make
 * the served replies, and finders look up cards and buttons by label, slug and object name. A page
 * test sets its routes, opens the page, presses and types, and compares page state, snacks and
 * commit bodies. Backend, host and opener are shared by the whole suite, so init() resets routes
 * and recordings before each test. The connect rules and tool names are also tested directly,
 * without a page.
 */
#include "proposals_fixture.h"

#include "features/connections/connector_setup_pages.h"
#include "features/onboarding_plan/onboarding_proposal_parts.h"
#include "features/onboarding_plan/onboarding_subjects_page.h"
#include "features/onboarding_plan/onboarding_subjects_views.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/virtual_row_viewport.h"
#include "models/onboarding/onboarding_proposals.h"

#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::proposals;
using namespace Qt::StringLiterals;

namespace {

// The "label" key is left out when the label is empty, so the page gets a tool with no label at
// all instead of a blank one. `integrated` is sent in both cases: tool("tally", false) gives
// {"integrated":false,"slug":"tally"}.
QJsonObject tool(const QString &slug, bool integrated = true, const QString &label = {})
{
    QJsonObject o{{u"slug"_s, slug}, {u"integrated"_s, integrated}};
    if (!label.isEmpty())
        o.insert(u"label"_s, label);
    return o;
}

// Here too an empty category leaves its key out, which the help request tests use for a subject
// without one. "connectors" is present even when there are no tools, as an empty array.
QJsonObject subject(const QString &id, const QString &label, const QJsonArray &tools = {}, const QString &category = {})
{
    QJsonObject o{{u"id"_s, id}, {u"label"_s, label}, {u"connectors"_s, tools}};
    if (!category.isEmpty())
        o.insert(u"category"_s, category);
    return o;
}

// Builds the "data" array of a connections reply. `key` is the field the endpoint names its
// entries by, "provider" or "product". Each entry is marked connected, and an empty list gives an
// empty array, meaning nothing is connected.
QJsonArray named(const QStringList &keys, const char *key)
{
    QJsonArray out;
    for (const QString &k : keys)
        out.append(QJsonObject{{QString::fromLatin1(key), k}, {u"connected"_s, true}});
    return out;
}

// The cards of a subject by its label, in page order.
QList<SubjectCard *> cardsOf(const QWidget *page, const QString &label)
{
    QList<SubjectCard *> out;
    // The label must match exactly. A proposal and a catalogue entry may share one, so the result
    // can hold several cards; helpRequests() depends on getting both.
    for (SubjectCard *card : allShownNamed<SubjectCard>(page, u"subjectCard"_s)) {
        if (card->inputs().subject.label == label)
            out << card;
    }
    return out;
}

// Gives the first match only, and null when no card with that label is shown. The long list test
// uses the null to prove that a card has left the view.
SubjectCard *cardOf(const QWidget *page, const QString &label)
{
    const QList<SubjectCard *> all = cardsOf(page, label);
    return all.isEmpty() ? nullptr : all.first();
}

QAbstractButton *checkOf(const QWidget *page, const QString &label)
{
    return shownNamed<QAbstractButton>(cardOf(page, label), u"subjectCheck"_s);
}

// Goes through the tool's own row because the buttons of different tools share their object names:
// a card with twitter and reddit has two buttons called "connectButton", and the slug tells them
// apart.
QAbstractButton *actionOf(const QWidget *page, const QString &label, const QString &slug, const QString &name)
{
    SubjectCard *card = cardOf(page, label);
    return shownNamed<QAbstractButton>(shownNamed(card, u"connectorRow:"_s + slug), name);
}

} // namespace

// The route ids are kept so that a helper can take its earlier reply away before it adds another;
// -1 means that there is none. Handlers added by a test itself are not tracked here and go with
// clearRoutes() in init().
class SubjectsPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    int m_stateRoute = -1;
    int m_providersRoute = -1;
    int m_productsRoute = -1;
    // The answer the fake setup wizard gives: none for a wizard that was closed, otherwise its
    // result. It is read when the wizard opens, so a test sets it before pressing the connect
    // button.
    std::optional<bool> m_wizardAnswer;
    // Page names of the wizards opened in this test, in order. A non-empty list also tells a
    // backend handler that the wizard has already run.
    QStringList m_wizardsOpened;

    // May be called again in the middle of a test to change what the next load gets, as the Retry
    // test does. `module` becomes the module of the current substep; any value other than
    // "subjects" or empty sends the page away.
    void serveConfig(const QJsonValue &config, const QString &module = u"subjects"_s)
    {
        m_backend.removeRoute(m_stateRoute);
        m_stateRoute =
            m_backend.on(u"GET"_s, u"/onboarding/state"_s, FakeResponse::json(stateWith(module, u"pick"_s, config)));
    }
    // The first route of a path answers: a new one replaces the one before.
    void serveConnections(const QStringList &providers, const QStringList &products)
    {
        // Provider and product lists are replaced together, so a call with one list empty also
        // clears what that list served before.
        dropConnectionRoutes();
        m_providersRoute = m_backend.on(u"GET"_s, u"/oauth/connections"_s,
                                        FakeResponse::json(QJsonObject{{u"data"_s, named(providers, "provider")}}));
        m_productsRoute = m_backend.on(u"GET"_s, u"/oauth/product-connections"_s,
                                       FakeResponse::json(QJsonObject{{u"data"_s, named(products, "product")}}));
    }
    void dropConnectionRoutes()
    {
        m_backend.removeRoute(m_providersRoute);
        m_backend.removeRoute(m_productsRoute);
        m_providersRoute = m_productsRoute = -1;
    }
    // The route id is not kept, so this reply stays in force until clearRoutes(). A test that
    // needs a slow reply adds its own route and doesn't call this.
    void serveInitiate()
    {
        m_backend.on(
            u"POST"_s, u"/oauth/initiate-connection"_s,
            FakeResponse::json(QJsonObject{{u"connectionToken"_s, u"t1"_s}, {u"redirectUrl"_s, u"/oauth/start"_s}}));
    }
    // Reduces each commit to its "editedOutputs" as compact JSON, so tests can compare whole
    // bodies as strings. QJsonObject keeps its keys sorted, so expected texts list them
    // alphabetically, "custom" before "picks", whatever order the page inserted them in.
    QStringList commits() const
    {
        QStringList out;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/subjects/pick/commit"_s))
            out << compact(r.jsonObject().value(u"editedOutputs"_s).toObject());
        return out;
    }
    // Returns null if the page is still loading when qWaitFor() gives up, so callers check the
    // window before they use it. A load that ended in an error also counts as ended, which lets
    // the error view test open its page here.
    std::unique_ptr<PageWindow<OnboardingSubjectsPage>> open()
    {
        auto w = std::make_unique<PageWindow<OnboardingSubjectsPage>>();
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    void typeCustom(OnboardingSubjectsPage *page, const QString &text)
    {
        auto *field = shownNamed<QLineEdit>(page, u"customField"_s);
        QVERIFY(field);
        field->setFocus();
        // Selects what is already there, so that a refused text still in the field is replaced by
        // the new one and not extended by it.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        drainEvents();
    }
    // Answers the open help dialog: "Not now" when `text` is none, else the text and "Confirm".
    void answerHelp(PageWindow<OnboardingSubjectsPage> &w, const std::optional<QString> &text)
    {
        // The dialog may open some time after the press, so its arrival is waited for, and so is
        // its closing further down. A failed check here leaves only this helper; the calling test
        // goes on, already marked as failed.
        QTRY_VERIFY(qobject_cast<ElegantDialogFrame *>(w.top()));
        auto *dialog = qobject_cast<ElegantDialogFrame *>(w.top());
        if (!text) {
            press(shownNamed<QAbstractButton>(dialog, u"notNowButton"_s));
        } else {
            auto *field = shownNamed<QLineEdit>(dialog, u"toolNameField"_s);
            QVERIFY(field);
            // Sent as key presses, so the page gets what a user could really have entered. A text
            // that is empty but present types nothing and still presses "Confirm".
            QTest::keyClicks(field, *text);
            press(shownNamed<QAbstractButton>(dialog, u"confirmButton"_s));
        }
        QTRY_VERIFY(!w.top());
        drainEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Done once for the suite: the signed-in session and the wizard opener stay in place
        // across tests, while init() renews the routes and recordings.
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        // Opens no window: it notes the page name and finishes at once with the prepared answer.
        // The lambda holds `this`, so it must not outlive the suite object.
        setConnectorSetupOpener([this](QWidget *, ConnectorSetupTarget target) -> QCoro::Task<std::optional<bool>> {
            m_wizardsOpened.append(target.pageName);
            co_return m_wizardAnswer;
        });
    }
    void cleanupTestCase()
    {
        // The opener captures this suite and the UI host belongs to it. Both are global, and other
        // suites run later in the same process, so they are unset before the object goes away.
        setConnectorSetupOpener(nullptr);
        UiHost::setInstance(nullptr);
    }
    // Runs before every test function and every data row. A test starts with nothing connected and
    // a commit that succeeds, but with no state reply, so a page test must call serveConfig()
    // before it opens the page.
    void init()
    {
        // Also drops handlers that captured local variables of the previous test by reference,
        // before anything in the next test can call them.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // The routes are already gone, so the ids are only forgotten. This has to come before
        // serveConnections(), which would otherwise try to remove routes by ids that no longer
        // apply.
        m_stateRoute = m_providersRoute = m_productsRoute = -1;
        m_wizardAnswer.reset();
        m_wizardsOpened.clear();
        serveConnections({}, {});
        m_backend.on(u"POST"_s, u"/onboarding/substep/subjects/pick/commit"_s, FakeResponse::json(QJsonObject{}));
    }

    // ---- the connect tables ----

    void connectRoutes_data()
    {
        // The rows cover three kinds of slug: with an OAuth call, with a setup wizard (native but
        // without a provider), and with neither. Only the last kind has no native launch.
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("provider"); // empty: no OAuth call
        QTest::addColumn<QString>("product");  // empty: none sent
        QTest::addColumn<bool>("native");
        QTest::newRow("whatsapp") << u"whatsapp"_s << u"facebook"_s << u"meta_whatsapp"_s << true;
        // The product asked for is that of facebook pages and not one named after the slug.
        // connectedTest() shows the other half: this product alone does not make instagram count
        // as connected.
        QTest::newRow("instagram") << u"instagram"_s << u"facebook"_s << u"meta_facebook"_s << true;
        QTest::newRow("youtube") << u"youtube"_s << u"google"_s << u"google_youtube"_s << true;
        QTest::newRow("plain provider") << u"reddit"_s << u"reddit"_s << QString() << true;
        QTest::newRow("zoho product") << u"zoho_crm"_s << u"zoho"_s << u"zoho_crm"_s << true;
        QTest::newRow("microsoft") << u"microsoft"_s << u"microsoft"_s << QString() << true;
        QTest::newRow("microsoft product") << u"microsoft_teams"_s << u"microsoft"_s << u"microsoft_teams"_s << true;
        // The bare slug asks for the gmail product, while a slug with a suffix, such as
        // google_workspace_drive, is passed on as its own product.
        QTest::newRow("workspace") << u"google_workspace"_s << u"google_workspace"_s << u"google_workspace_gmail"_s
                                   << true;
        QTest::newRow("workspace product")
            << u"google_workspace_drive"_s << u"google_workspace"_s << u"google_workspace_drive"_s << true;
        QTest::newRow("business profile")
            << u"google_business_profile"_s << u"google_business_profile"_s << u"google_business_profile"_s << true;
        QTest::newRow("ads") << u"google_ads"_s << u"google"_s << u"google_ads"_s << true;
        QTest::newRow("razorpay: a wizard") << u"razorpay"_s << QString() << QString() << true;
        QTest::newRow("store wizard") << u"google_play_console"_s << QString() << QString() << true;
        QTest::newRow("outside the tables") << u"shopify"_s << QString() << QString() << false;
        // "zoho_crm" resolves to the provider "zoho", yet "zoho" alone resolves to nothing, unlike
        // "microsoft", which is accepted alone. So a known prefix is not enough for a match.
        QTest::newRow("prefix alone") << u"zoho"_s << QString() << QString() << false;
        // The lookup is case-sensitive: "instagram" has a route and "Instagram" has none.
        QTest::newRow("other case") << u"Instagram"_s << QString() << QString() << false;
    }
    void connectRoutes()
    {
        QFETCH(QString, slug);
        QFETCH(QString, provider);
        QFETCH(QString, product);
        QFETCH(bool, native);
        const std::optional<SubjectOAuthCall> call = subject_connect::resolveOAuthCall(slug);
        // One column sets both expectations: an empty provider means that no call may come back,
        // any other value is the provider that the call must carry.
        QCOMPARE(call.has_value(), !provider.isEmpty());
        if (call) {
            QCOMPARE(call->provider, provider);
            // A missing product is compared as an empty string, so the rows with an empty product
            // expect a call that sends none.
            QCOMPARE(call->product.value_or(QString()), product);
        }
        QCOMPARE(subject_connect::hasNativeLaunch(slug), native);
    }

    // Two rules are covered. In general, a slug counts as connected by a product of the same name
    // or by an entry in the provider map; either is enough. Instagram is the exception and counts
    // only by the product "meta_instagram".
    void connectedTest_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QStringList>("providers");
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<bool>("connected");
        QTest::newRow("instagram by its own product")
            << u"instagram"_s << QStringList{} << QStringList{u"meta_instagram"_s} << true;
        QTest::newRow("instagram not by the product it connects through")
            << u"instagram"_s << QStringList{u"facebook"_s} << QStringList{u"meta_facebook"_s} << false;
        // The row that separates the two rules: under the general one an "instagram" entry in the
        // provider map would be enough, as it is for linkedin below.
        QTest::newRow("instagram not by the provider map")
            << u"instagram"_s << QStringList{u"instagram"_s} << QStringList{} << false;
        QTest::newRow("general: product of its name")
            << u"zoho_crm"_s << QStringList{} << QStringList{u"zoho_crm"_s} << true;
        QTest::newRow("general: the provider map")
            << u"linkedin"_s << QStringList{u"linkedin"_s} << QStringList{} << true;
        QTest::newRow("general: neither") << u"linkedin"_s << QStringList{u"twitter"_s} << QStringList{} << false;
    }
    void connectedTest()
    {
        QFETCH(QString, slug);
        QFETCH(QStringList, providers);
        QFETCH(QStringList, products);
        QFETCH(bool, connected);
        QMap<QString, bool> map;
        // Only connected providers enter the map, so the negative rows test a missing entry and
        // not one that is present with the value false.
        for (const QString &p : providers)
            map.insert(p, true);
        QList<ProductConnection> list;
        for (const QString &p : products)
            list.append(ProductConnection{p, true, 1, {}});
        QCOMPARE(subject_connect::isConnected(slug, map, list), connected);
    }

    // The rows follow the order of preference: the entry's own label, then the name in the table,
    // then the slug with a capital first letter. With neither label nor slug the name is empty.
    void toolNames_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("its label") << u"zoho_crm"_s << u"Our CRM"_s << u"Our CRM"_s;
        // Shows that the table comes before capitalising, which would have given "Zoho_crm" here.
        QTest::newRow("the table's name") << u"zoho_crm"_s << QString() << u"Zoho CRM"_s;
        QTest::newRow("a capitalised slug") << u"shopify"_s << QString() << u"Shopify"_s;
        QTest::newRow("nothing") << QString() << QString() << QString();
    }
    void toolNames()
    {
        QFETCH(QString, slug);
        QFETCH(QString, label);
        QFETCH(QString, name);
        SubjectConnectorEntry entry;
        entry.slug = slug;
        entry.label = label;
        QCOMPARE(subject_views::toolName(entry), name);
    }

    // ---- the page ----

    void anEmptyConfigShowsTheEmptyPage_data()
    {
        QTest::addColumn<QString>("module"); // empty: no current substep
        QTest::newRow("no keys") << u"subjects"_s;
        QTest::newRow("no current substep") << QString();
    }
    void anEmptyConfigShowsTheEmptyPage()
    {
        QFETCH(QString, module);
        serveConfig(QJsonObject{}, module);
        auto w = open();
        QVERIFY(w);
        QCOMPARE(shownNamed<QLabel>(w->page, u"pageTitle"_s)->text(), u"What do you want to keep an eye on?"_s);
        // Having no proposals is not an error. The page still offers the custom field, but with no
        // pick and no custom subject Continue stays disabled and the hint is shown.
        QVERIFY(allShownNamed(w->page, u"subjectCard"_s).isEmpty());
        QVERIFY(!shownNamed(w->page, u"catalogueHeader"_s));
        QVERIFY(shownNamed(w->page, u"customField"_s));
        QVERIFY(!shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        QVERIFY(shownNamed(w->page, u"continueHint"_s));
        // A missing current substep must not be treated like another module, which would have sent
        // the user to the walker.
        QVERIFY(m_ui.locations.isEmpty());
    }

    void anotherModuleGoesToTheWalker()
    {
        serveConfig(QJsonObject{{u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Reviews"_s)}}}, u"footprint"_s);
        // Built here and not through open(), because open() waits for loading to end, and this
        // page is still loading after it has asked for the walker.
        auto w = std::make_unique<PageWindow<OnboardingSubjectsPage>>();
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QVERIFY(w->page->isLoading());
        QVERIFY(commits().isEmpty());
    }

    // A wrongly typed config shows the error view; Retry loads again and picks every proposal.
    void aWronglyTypedConfigShowsTheErrorView()
    {
        // "allowCustom" is a string here. The proposals beside it are well formed, yet the page
        // shows the error view and no part of the config.
        serveConfig(QJsonObject{{u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Reviews"_s)}},
                                {u"allowCustom"_s, u"yes"_s}});
        auto w = open();
        QVERIFY(w);
        QVERIFY(shownNamed(w->page, u"errorView"_s));
        QVERIFY(shown<QLabel>(w->page, u"We couldn't load the suggestions yet."_s));
        // The good config has to be served before Retry is pressed, since the press starts the
        // load that reads it.
        serveConfig(QJsonObject{
            {u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Reviews"_s), subject(u"s2"_s, u"Wholesale"_s)}}});
        press(shownNamed<QAbstractButton>(w->page, u"retryButton"_s));
        // Checks both, because a second failed load would also stop loading, but with the error
        // still set.
        QTRY_VERIFY(!w->page->isLoading() && !w->page->error());
        QCOMPARE(w->page->selected(), (QStringList{u"s1"_s, u"s2"_s}));
        QCOMPARE(allShownNamed(w->page, u"subjectCard"_s).size(), 2);
    }

    // Unpicking and re-picking moves the id to the end; one custom subject alone may continue.
    void picksFollowTheirOrder()
    {
        serveConfig(
            QJsonObject{{u"subjectProposals"_s, QJsonArray{subject(u"a"_s, u"Alpha"_s), subject(u"b"_s, u"Bravo"_s),
                                                           subject(u"c"_s, u"Charlie"_s)}}});
        auto w = open();
        QVERIFY(w);
        // All proposals start out picked, so the first press unpicks Alpha and the second picks it
        // again: a,b,c becomes b,c and then b,c,a. The commit must send the ids in that same
        // order.
        press(checkOf(w->page, u"Alpha"_s));
        press(checkOf(w->page, u"Alpha"_s));
        QCOMPARE(w->page->selected(), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(commits(), QStringList{uR"({"custom":[],"picks":["b","c","a"]})"_s});
    }

    // Continue needs at least one pick or one custom subject. The only proposal is unpicked first,
    // which disables the button and shows the hint; the custom subject then reverses both.
    void oneCustomSubjectAloneContinues()
    {
        serveConfig(QJsonObject{{u"subjectProposals"_s, QJsonArray{subject(u"a"_s, u"Alpha"_s)}}});
        auto w = open();
        QVERIFY(w);
        // A subject without tools or note: a tap on its header picks it.
        press(shownNamed<QAbstractButton>(cardOf(w->page, u"Alpha"_s), u"cardHeader"_s));
        QVERIFY(w->page->selected().isEmpty());
        QVERIFY(!shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        QVERIFY(shownNamed(w->page, u"continueHint"_s));
        // The blanks around the text are removed before it is stored, so the commit carries "Kiln
        // temperatures" without them.
        typeCustom(w->page, u"  Kiln temperatures  "_s);
        QCOMPARE(w->page->custom(), QStringList{u"Kiln temperatures"_s});
        QVERIFY(!shownNamed(w->page, u"continueHint"_s));
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_COMPARE(commits(), QStringList{uR"({"custom":["Kiln temperatures"],"picks":[]})"_s});
    }

    // A custom subject is refused when it equals a proposal or an earlier custom subject, ignoring
    // case. Catalogue labels are not part of that comparison.
    void customSubjects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a proposal's label in other case") << u"REVIEWS"_s << false;
        QTest::newRow("a custom subject again") << u"kiln temperatures"_s << false;
        QTest::newRow("a catalogue label is one's own") << u"Market stalls"_s << true;
        QTest::newRow("blank") << u"   "_s << false;
    }
    void customSubjects()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        serveConfig(QJsonObject{{u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Reviews"_s)}},
                                {u"catalogOptions"_s, QJsonArray{subject(u"c1"_s, u"Market stalls"_s)}}});
        auto w = open();
        QVERIFY(w);
        typeCustom(w->page, u"Kiln temperatures"_s);
        // Forgets what the first entry may have caused, so that the snacks compared below come
        // from the second entry alone.
        m_ui.clear();
        typeCustom(w->page, text);
        // "Kiln temperatures" is already in the list, so an accepted text makes two and a refused
        // one leaves one.
        QCOMPARE(w->page->custom().size(), accepted ? 2 : 1);
        // Blank input is refused as well, but silently; only a duplicate gets the message.
        // Trimming sorts them: "   " becomes empty and expects no snack, "REVIEWS" expects one.
        const bool refusedAsDuplicate = !accepted && !text.trimmed().isEmpty();
        QCOMPARE(snacks(m_ui), refusedAsDuplicate ? QStringList{u"You've already added that one."_s} : QStringList{});
        // A refused text stays in the field.
        QCOMPARE(shownNamed<QLineEdit>(w->page, u"customField"_s)->text(), accepted ? QString() : text);
    }

    // The typed text has three cases: none means the dialog was declined, a blank one confirms
    // without a tool name, and any other is sent trimmed. Confirming with a blank name is still a
    // request, with "toolName" left out.
    void helpRequests_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<std::optional<QString>>("typed"); // none: "Not now"
        QTest::addColumn<QString>("sent");                 // the "fdeNeeds" entry; empty: none
        QTest::newRow("blank tool name, a category")
            << u"retail"_s << std::optional<QString>(u"   "_s) << uR"({"category":"retail","subjectLabel":"Stock"})"_s;
        // This subject has no category, so the expected entry has no "category" key, where a blank
        // value might otherwise be expected.
        QTest::newRow("a tool name, trimmed, no category") << QString() << std::optional<QString>(u"  Tally  "_s)
                                                           << uR"({"subjectLabel":"Stock","toolName":"Tally"})"_s;
        QTest::newRow("not now") << u"retail"_s << std::optional<QString>() << QString();
    }
    void helpRequests()
    {
        QFETCH(QString, category);
        QFETCH(std::optional<QString>, typed);
        QFETCH(QString, sent);
        // One tool is not integrated and the other one is, so the checks below can tell what a
        // request does to the whole subject from what depends on the single tool.
        const QJsonArray tools{tool(u"tally"_s, false), tool(u"busy"_s, true)};
        serveConfig(QJsonObject{{u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Stock"_s, tools, category)}},
                                // The same label in the catalogue: a second request for it changes nothing.
                                {u"catalogOptions"_s, QJsonArray{subject(u"c1"_s, u"Stock"_s, tools)}},
                                {u"expandCatalog"_s, true}});
        auto w = open();
        QVERIFY(w);
        // The card is opened first, because the help button is looked up among the widgets that
        // are shown.
        press(shownNamed<QAbstractButton>(cardOf(w->page, u"Stock"_s), u"cardChevron"_s));
        press(actionOf(w->page, u"Stock"_s, u"tally"_s, u"helpButton"_s));
        answerHelp(*w, typed);
        if (sent.isEmpty()) {
            // Declining leaves no trace: nothing is recorded, and the help button is still there
            // for another try.
            QVERIFY(w->page->fdeNeeds().isEmpty());
            QVERIFY(actionOf(w->page, u"Stock"_s, u"tally"_s, u"helpButton"_s));
        } else {
            QCOMPARE(w->page->fdeNeeds().size(), 1);
            // The request is the subject's: both its tools are handed over, the unintegrated one says so.
            QVERIFY(shownNamed(shownNamed(cardOf(w->page, u"Stock"_s), u"connectorRow:tally"_s), u"onItPill"_s));
            QVERIFY(shownNamed(shownNamed(cardOf(w->page, u"Stock"_s), u"connectorRow:busy"_s), u"onItPill"_s));
            QVERIFY(shownNamed(shownNamed(cardOf(w->page, u"Stock"_s), u"connectorRow:tally"_s), u"teamLine"_s));
            QVERIFY(!shownNamed(shownNamed(cardOf(w->page, u"Stock"_s), u"connectorRow:busy"_s), u"teamLine"_s));
            // A catalogue entry of the same label is already handed over: no second request.
            const QList<SubjectCard *> same = cardsOf(w->page, u"Stock"_s);
            QCOMPARE(same.size(), 2);
            // Requests go by label, not by id: the catalogue entry c1 shares "Stock" with s1, so
            // its two tools already show as handed over, although its own button was never
            // pressed.
            press(shownNamed<QAbstractButton>(same.at(1), u"cardChevron"_s));
            // The cards are looked up again after the press, so the check doesn't depend on the
            // widgets in `same` having outlived it.
            QVERIFY(!shownNamed(cardsOf(w->page, u"Stock"_s).at(1), u"helpButton"_s));
            QCOMPARE(allShownNamed(cardsOf(w->page, u"Stock"_s).at(1), u"onItPill"_s).size(), 2);
        }
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_COMPARE(commits().size(), 1);
        const QJsonObject body = m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/subjects/pick/commit"_s)
                                     .first()
                                     .jsonObject()
                                     .value(u"editedOutputs"_s)
                                     .toObject();
        if (sent.isEmpty()) {
            // With no request the key is missing from the body altogether; it is not sent as an
            // empty array. The same holds for "connectedProviders" below, as nothing was
            // connected.
            QVERIFY(!body.contains(u"fdeNeeds"_s));
        } else {
            const QJsonArray needs = body.value(u"fdeNeeds"_s).toArray();
            QCOMPARE(needs.size(), 1);
            QCOMPARE(compact(needs.first().toObject()), sent);
        }
        QVERIFY(!body.contains(u"connectedProviders"_s));
    }

    void theHelpFieldRefusesLongInput()
    {
        serveConfig(
            QJsonObject{{u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Stock"_s, {tool(u"tally"_s, false)})}}});
        auto w = open();
        QVERIFY(w);
        press(shownNamed<QAbstractButton>(cardOf(w->page, u"Stock"_s), u"cardChevron"_s));
        press(actionOf(w->page, u"Stock"_s, u"tally"_s, u"helpButton"_s));
        // Types 260 characters, of which the stored request may keep only the first 200.
        answerHelp(*w, QString(260, u'x'));
        QCOMPARE(w->page->fdeNeeds().first().toolName.value_or(QString()).size(), 200);
    }

    // "instagram" signs in as facebook with "meta_facebook" and counts only by "meta_instagram".
    void instagramConnectsThroughFacebook_data()
    {
        QTest::addColumn<bool>("instagramAfter");
        QTest::newRow("the product appears") << true;
        QTest::newRow("only the pages product") << false;
    }
    void instagramConnectsThroughFacebook()
    {
        QFETCH(bool, instagramAfter);
        // Set by the sign-in callback and read by the product route, so that the served list can
        // change only after the user has signed in.
        bool signedIn = false;
        // The empty product list from init() has to go first, as the earlier route would go on
        // answering in place of the one added here.
        m_backend.removeRoute(m_productsRoute);
        m_backend.on(u"GET"_s, u"/oauth/product-connections"_s, [&](const FakeRequest &) {
            QStringList keys{u"meta_facebook"_s};
            if (signedIn && instagramAfter)
                keys << u"meta_instagram"_s;
            return FakeResponse::json(QJsonObject{{u"data"_s, named(keys, "product")}});
        });
        serveInitiate();
        // Plays the browser part of the sign-in: it notes that the user signed in and returns the
        // address the page takes as the result.
        m_ui.callbackFor = [&](const QUrl &) {
            signedIn = true;
            return QUrl(u"solmek-auth://cb?status=success&provider=facebook"_s);
        };
        serveConfig(QJsonObject{
            {u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Launch buzz"_s, {tool(u"instagram"_s)})}}});
        auto w = open();
        QVERIFY(w);
        // "meta_facebook" is already listed at this point, and instagram must still count as not
        // connected.
        QVERIFY(!w->page->isConnected(u"instagram"_s));
        press(shownNamed<QAbstractButton>(cardOf(w->page, u"Launch buzz"_s), u"cardChevron"_s));
        press(actionOf(w->page, u"Launch buzz"_s, u"instagram"_s, u"connectButton"_s));
        QTRY_VERIFY(!w->page->connecting());
        const QJsonObject initiate =
            m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).first().jsonObject();
        QCOMPARE(initiate.value(u"provider"_s).toString(), u"facebook"_s);
        QCOMPARE(initiate.value(u"product"_s).toString(), u"meta_facebook"_s);
        // In the second row the sign-in succeeds but the list still holds only "meta_facebook".
        // The page then shows instagram as not connected, while the checks below still expect the
        // connection to be recorded and committed.
        QCOMPARE(w->page->isConnected(u"instagram"_s), instagramAfter);
        const QWidget *row = shownNamed(cardOf(w->page, u"Launch buzz"_s), u"connectorRow:instagram"_s);
        QCOMPARE(bool(shownNamed(row, u"connectedPill"_s)), instagramAfter);
        // The sign-in said success: the connection counts as made here, under the subject's slug.
        QCOMPARE(w->page->connectedHere(), (QList<SubjectConnectedProvider>{{u"s1"_s, u"instagram"_s}}));
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        // The provider sent is the slug "instagram", although the sign-in itself ran as facebook,
        // and "seedId" is the id of the subject whose card was used.
        QTRY_COMPARE(
            commits(),
            QStringList{
                uR"({"connectedProviders":[{"provider":"instagram","seedId":"s1"}],"custom":[],"picks":["s1"]})"_s});
    }

    // In no row is a connection recorded. Closing the window shows nothing; a refusal shows the
    // callback's message with its percent escapes decoded, or a fixed sentence when that message
    // is empty.
    void connectOutcomesOtherThanSuccess_data()
    {
        QTest::addColumn<QString>("callback"); // empty: the window is closed
        QTest::addColumn<QStringList>("shownSnacks");
        QTest::newRow("a cancel is silent") << QString() << QStringList{};
        QTest::newRow("refused with a message")
            << u"solmek-auth://cb?status=error&message=Token%20expired"_s << QStringList{u"Token expired"_s};
        QTest::newRow("refused without one")
            << u"solmek-auth://cb?status=error&message="_s << QStringList{u"Couldn't connect. Try again."_s};
        // 260 characters arrive and the snack may show only the first 200.
        QTest::newRow("a long message is cut")
            << u"solmek-auth://cb?status=denied&message="_s + QString(260, u'x') << QStringList{QString(200, u'x')};
    }
    void connectOutcomesOtherThanSuccess()
    {
        QFETCH(QString, callback);
        QFETCH(QStringList, shownSnacks);
        serveInitiate();
        m_ui.browserCanceled = callback.isEmpty();
        m_ui.browserCallback = QUrl(callback);
        serveConfig(QJsonObject{
            {u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Buzz"_s, {tool(u"twitter"_s), tool(u"reddit"_s)})}}});
        auto w = open();
        QVERIFY(w);
        press(shownNamed<QAbstractButton>(cardOf(w->page, u"Buzz"_s), u"cardChevron"_s));
        press(actionOf(w->page, u"Buzz"_s, u"twitter"_s, u"connectButton"_s));
        // One connect at a time: the other tool waits, the connecting one spins.
        QTRY_VERIFY(!w->page->connecting());
        // Lets pending events run before the comparison, so that a snack shown only after the
        // connect ended is counted too, above all in the row that expects none.
        drainEvents();
        QCOMPARE(snacks(m_ui), shownSnacks);
        QVERIFY(w->page->connectedHere().isEmpty());
        // Both tools must be available again afterwards: the one that failed for another try, the
        // other because it was only waiting.
        QVERIFY(actionOf(w->page, u"Buzz"_s, u"twitter"_s, u"connectButton"_s)->isEnabled());
        QVERIFY(actionOf(w->page, u"Buzz"_s, u"reddit"_s, u"connectButton"_s)->isEnabled());
    }

    void oneConnectAtATime()
    {
        // The reply is held back by 400 ms to keep the page in its connecting state while the
        // spinner and the disabled button are checked. With an immediate reply the connect could
        // be over before that.
        m_backend.on(
            u"POST"_s, u"/oauth/initiate-connection"_s,
            FakeResponse::json(QJsonObject{{u"connectionToken"_s, u"t1"_s}, {u"redirectUrl"_s, u"/oauth/start"_s}})
                .withDelay(400));
        m_ui.browserCallback = QUrl(u"solmek-auth://cb?status=success&provider=twitter"_s);
        serveConfig(QJsonObject{
            {u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Buzz"_s, {tool(u"twitter"_s), tool(u"reddit"_s)})}}});
        auto w = open();
        QVERIFY(w);
        press(shownNamed<QAbstractButton>(cardOf(w->page, u"Buzz"_s), u"cardChevron"_s));
        press(actionOf(w->page, u"Buzz"_s, u"twitter"_s, u"connectButton"_s));
        // Compared without waiting: the page must name the connecting tool as soon as the press
        // returns, or a second press could get in first.
        QCOMPARE(w->page->connecting(), std::optional<QString>(u"twitter"_s));
        const QWidget *twitterRow = shownNamed(cardOf(w->page, u"Buzz"_s), u"connectorRow:twitter"_s);
        QVERIFY(shownNamed(twitterRow, u"connectingSpinner"_s));
        QVERIFY(!actionOf(w->page, u"Buzz"_s, u"reddit"_s, u"connectButton"_s)->isEnabled());
        QTRY_VERIFY(!w->page->connecting());
        // The whole connect may have started only a single sign-in.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).size(), 1);
    }

    // In each row the wizard's answer and the connection list disagree, which shows the one that
    // decides. For razorpay it is the answer: closed but listed is not recorded, done but unlisted
    // is. For the two store wizards it is the list, whatever the wizard answered.
    void wizardsCountOnlyWhenDone_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::addColumn<bool>("connectedAfter"); // the connection lists show it once the wizard closed
        QTest::addColumn<bool>("recorded");
        QTest::newRow("razorpay closed, yet connected") << u"razorpay"_s << std::optional<bool>() << true << false;
        QTest::newRow("razorpay done") << u"razorpay"_s << std::optional<bool>(true) << false << true;
        QTest::newRow("store wizard: by the connection")
            << u"app_store_connect"_s << std::optional<bool>() << true << true;
        QTest::newRow("store wizard, not connected")
            << u"google_play_console"_s << std::optional<bool>(true) << false << false;
    }
    void wizardsCountOnlyWhenDone()
    {
        QFETCH(QString, slug);
        QFETCH(std::optional<bool>, answer);
        QFETCH(bool, connectedAfter);
        QFETCH(bool, recorded);
        m_backend.removeRoute(m_productsRoute);
        m_backend.on(u"GET"_s, u"/oauth/product-connections"_s, [&](const FakeRequest &) {
            // The product is listed only once a wizard has been opened. Before that the tool has
            // to be unconnected, or the page would have no connect button to press.
            const bool now = connectedAfter && !m_wizardsOpened.isEmpty();
            return FakeResponse::json(
                QJsonObject{{u"data"_s, named(now ? QStringList{slug} : QStringList{}, "product")}});
        });
        m_wizardAnswer = answer;
        serveConfig(QJsonObject{{u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Sales"_s, {tool(slug)})}}});
        auto w = open();
        QVERIFY(w);
        press(shownNamed<QAbstractButton>(cardOf(w->page, u"Sales"_s), u"cardChevron"_s));
        press(actionOf(w->page, u"Sales"_s, slug, u"connectButton"_s));
        QTRY_VERIFY(!w->page->connecting());
        QCOMPARE(m_wizardsOpened.size(), 1);
        // What the page shows as connected follows the lists for both kinds of wizard. Only the
        // record of connections made here differs, which the next check covers.
        QCOMPARE(w->page->isConnected(slug), connectedAfter);
        QCOMPARE(w->page->connectedHere().isEmpty(), !recorded);
        // A wizard takes the place of the OAuth sign-in, so no sign-in request may be sent beside
        // it.
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).isEmpty());
    }

    // A slug outside the tables starts no sign-in: its tool is handed over instead.
    void aSlugOutsideTheTablesStartsNoSignIn()
    {
        // The tool is marked integrated, the default of tool(), so the missing connect button
        // comes from the slug having no native launch and not from that flag.
        serveConfig(
            QJsonObject{{u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Shop"_s, {tool(u"shopify"_s)})}}});
        auto w = open();
        QVERIFY(w);
        press(shownNamed<QAbstractButton>(cardOf(w->page, u"Shop"_s), u"cardChevron"_s));
        QVERIFY(!actionOf(w->page, u"Shop"_s, u"shopify"_s, u"connectButton"_s));
        QVERIFY(actionOf(w->page, u"Shop"_s, u"shopify"_s, u"helpButton"_s));
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).isEmpty());
    }

    void aFailedCommitKeepsEverything()
    {
        // The successful commit route from init() would answer before the failing one, so all
        // routes are cleared and the ones this test needs are added again.
        m_backend.clearRoutes();
        serveConnections({}, {});
        serveInitiate();
        m_ui.browserCallback = QUrl(u"solmek-auth://cb?status=success&provider=google"_s);
        // The id is kept so that the failure can be taken away later and the second attempt can
        // succeed on the same page.
        const int failing = m_backend.on(u"POST"_s, u"/onboarding/substep/subjects/pick/commit"_s,
                                         FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        serveConfig(QJsonObject{
            {u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Videos"_s, {tool(u"youtube"_s)}),
                                               subject(u"s2"_s, u"Stock"_s, {tool(u"tally"_s, false)}, u"ops"_s)}}});
        auto w = open();
        QVERIFY(w);
        // Unpicks the subject; the next press picks it again, which opens the card and puts s1
        // behind s2 in the picks.
        press(checkOf(w->page, u"Videos"_s));
        press(checkOf(w->page, u"Videos"_s)); // re-picked: it opens
        press(actionOf(w->page, u"Videos"_s, u"youtube"_s, u"connectButton"_s));
        QTRY_COMPARE(w->page->connectedHere().size(), 1);
        press(shownNamed<QAbstractButton>(cardOf(w->page, u"Stock"_s), u"cardChevron"_s));
        press(actionOf(w->page, u"Stock"_s, u"tally"_s, u"helpButton"_s));
        // An empty text is still a text, so this confirms without a tool name. Only std::nullopt
        // would press "Not now".
        answerHelp(*w, QString());
        typeCustom(w->page, u"Pottery fairs"_s);
        // By now the body holds every kind of input: reordered picks, a connection made here, a
        // help request and a custom subject. A loss of any of them after the failure would show
        // up.
        const QJsonObject before = w->page->commitBody();
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        // Either condition alone could hold too early: the page may not be busy before the request
        // starts, and the request is counted before its reply has been handled.
        QTRY_VERIFY(!w->page->isBusy() && commits().size() == 1);
        QTRY_COMPARE(snacks(m_ui), QStringList{u"Couldn't save your picks. Try again."_s});
        QVERIFY(m_ui.locations.isEmpty());
        QCOMPARE(w->page->commitBody(), before);
        m_backend.removeRoute(failing);
        m_backend.on(u"POST"_s, u"/onboarding/substep/subjects/pick/commit"_s, FakeResponse::json(QJsonObject{}));
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        // The second attempt must send exactly what the first one did, with nothing lost and
        // nothing added twice.
        QCOMPARE(commits().last(), commits().first());
    }

    void skipSendsOnlyTheSkip_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("saved") << 200;
        QTest::newRow("failed") << 500;
    }
    void skipSendsOnlyTheSkip()
    {
        QFETCH(int, status);
        // Clears the successful commit route of init(), which would otherwise answer first and
        // hide the status of this row.
        m_backend.clearRoutes();
        serveConnections({}, {});
        m_backend.on(u"POST"_s, u"/onboarding/substep/subjects/pick/commit"_s,
                     FakeResponse::json(status, QJsonObject{}));
        serveConfig(QJsonObject{{u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Reviews"_s)}}});
        auto w = open();
        QVERIFY(w);
        // Gives the page something to lose: the proposal is picked from the start and a custom
        // subject is added, yet the skip may send neither.
        typeCustom(w->page, u"Pottery fairs"_s);
        press(shownNamed<QAbstractButton>(w->page, u"skipButton"_s));
        QTRY_COMPARE(commits(), QStringList{uR"({"skipped":true})"_s});
        if (status == 200) {
            QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        } else {
            QTRY_COMPARE(snacks(m_ui), QStringList{u"Couldn't skip. Try again."_s});
            // After a failed skip the page stays where it is, and the button must work again for
            // another try.
            QVERIFY(shownNamed<QAbstractButton>(w->page, u"skipButton"_s)->isEnabled());
        }
    }

    // A long list builds the cards in view only. A pick changes its own card (the check box
    // keeps the focus), the picks and nothing of the other cards; cards built on the way down
    // show the state, and what was typed in the field outlives its row leaving the view.
    void aLongListBuildsWhatIsInView()
    {
        QJsonArray many;
        // The ids run from s0 to s39, so "Subject 1" is near the top, in view from the start, and
        // "Subject 39" is the last proposal.
        for (int i = 0; i < 40; ++i)
            many.append(subject(u"s%1"_s.arg(i), u"Subject %1"_s.arg(i), {tool(u"twitter"_s)}));
        serveConfig(QJsonObject{{u"subjectProposals"_s, many}});
        auto w = open();
        QVERIFY(w);
        const QList<SubjectCard *> built = allShownNamed<SubjectCard>(w->page, u"subjectCard"_s);
        // Fewer than 40 cards proves that the rest are not built yet; more than 3 leaves enough
        // other cards for the comparison below.
        QVERIFY(built.size() > 3 && built.size() < 40);
        // Each other card with its header.
        QList<std::pair<QPointer<SubjectCard>, QPointer<QWidget>>> others;
        for (SubjectCard *card : built) {
            // QPointer turns null when its widget is destroyed. Holding a card together with its
            // header therefore shows whether a surviving card has had its content rebuilt.
            if (card->inputs().subject.id != u"s1"_s)
                others.append({card, shownNamed(card, u"cardHeader"_s)});
        }
        // Also a QPointer: if the pick rebuilt its own card, the pointer would be null and the
        // checks below would fail instead of reading a deleted widget.
        QPointer<QAbstractButton> check = checkOf(w->page, u"Subject 1"_s);
        QVERIFY(check);
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Space); // unpicked
        drainEvents();
        QVERIFY(!w->page->selected().contains(u"s1"_s));
        QVERIFY(check && !check->isChecked() && check->hasFocus());
        QTest::keyClick(check, Qt::Key_Space); // picked again: it opens, last in the picks
        drainEvents();
        QCOMPARE(w->page->selected().size(), 40);
        QCOMPARE(w->page->selected().last(), u"s1"_s);
        QVERIFY(check->isChecked() && check->hasFocus());
        QVERIFY(actionOf(w->page, u"Subject 1"_s, u"twitter"_s, u"connectButton"_s));
        // The cards that left the view went whole; those still there kept their headers.
        QVERIFY(
            std::all_of(others.cbegin(), others.cend(), [](const auto &card) { return !card.first || card.second; }));
        // The check above would also pass if all the other cards had been destroyed, so more than
        // three of them must still exist.
        QVERIFY(std::count_if(others.cbegin(), others.cend(), [](const auto &card) { return card.first; }) > 3);

        QScrollBar *bar = w->page->findChild<VirtualRowViewport *>()->verticalScrollBar();
        // Runs again at each try of QTRY_VERIFY, so the bar is sent to the current maximum even if
        // the range changes while rows are being built. The custom field being shown marks the end
        // of the list.
        const auto toEnd = [&] {
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            return bool(shownNamed(w->page, u"customField"_s));
        };
        QTRY_VERIFY(toEnd());
        QVERIFY(checkOf(w->page, u"Subject 39"_s) && checkOf(w->page, u"Subject 39"_s)->isChecked());
        // Subject 1 has lost its card here, so its open and picked state has to be kept outside
        // the widget until it is scrolled back into view.
        QVERIFY(!cardOf(w->page, u"Subject 1"_s));
        QTest::keyClicks(shownNamed<QLineEdit>(w->page, u"customField"_s), u"Kiln"_s);
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        drainEvents();
        // Searches all children and not only the shown ones, which proves that the field was
        // destroyed and not just hidden. The text found later must therefore have been kept
        // elsewhere.
        QVERIFY(!w->page->findChild<QLineEdit *>(u"customField"_s));
        // Still open and picked when it comes back into view.
        QVERIFY(actionOf(w->page, u"Subject 1"_s, u"twitter"_s, u"connectButton"_s));
        QTRY_VERIFY(toEnd());
        auto *field = shownNamed<QLineEdit>(w->page, u"customField"_s);
        QCOMPARE(field->text(), u"Kiln"_s);
        // Return must add the restored text as a subject, so it has to be real input and not only
        // something displayed.
        QTest::keyClick(field, Qt::Key_Return);
        drainEvents();
        QCOMPARE(w->page->custom(), QStringList{u"Kiln"_s});
    }

    void aReturnToTheForegroundRereadsTheConnections()
    {
        // Read by the handler at each request, so changing it later alters only the replies to
        // reads made after that.
        bool connectedNow = false;
        m_backend.removeRoute(m_providersRoute);
        m_backend.on(u"GET"_s, u"/oauth/connections"_s, [&](const FakeRequest &) {
            return FakeResponse::json(
                QJsonObject{{u"data"_s, named(connectedNow ? QStringList{u"linkedin"_s} : QStringList{}, "provider")}});
        });
        serveConfig(
            QJsonObject{{u"subjectProposals"_s, QJsonArray{subject(u"s1"_s, u"Buyers"_s, {tool(u"linkedin"_s)})}}});
        auto w = open();
        QVERIFY(w);
        QVERIFY(!w->page->isConnected(u"linkedin"_s));
        connectedNow = true;
        // Plays the return to the foreground. No connect button is pressed, so only a fresh read
        // of the lists can make linkedin count as connected.
        w->resume();
        QTRY_VERIFY(w->page->isConnected(u"linkedin"_s));
        // Connected elsewhere: nothing is recorded as made here.
        QVERIFY(w->page->connectedHere().isEmpty());
        // The page stays usable during the fresh read and does not go back to its loading state.
        QVERIFY(!w->page->isLoading());
    }
};

// Called by the shared main(), which passes the same arguments to every suite, so options from the
// command line reach all of them. The suite object ends with this call, and the result is non-zero
// when a test failed.
int runSubjectsPageTest(int argc, char *argv[])
{
    SubjectsPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_subjects_page.moc"
