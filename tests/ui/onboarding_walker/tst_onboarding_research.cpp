/*
 * Drives the onboarding research page, its cards, the hook queue and the interview page against a
 * fake HTTP backend, and checks both what the user sees and what is sent. A typical test registers
 * replies on the backend, builds a ResearchWindow, waits for the sections to settle, then clicks
 * or types through the real widgets and reads the request log. Navigation out of the research page
 * lands in a recording UI host; tests that need real page changes build their own UrlRouter.
 * Replies have to be registered before the widget under test is shown, since showing it is what
 * sets the first reads going. Backend and UI host are shared by the whole class, and init() wipes
 * their routes and recordings before each test and each data row. Hook timing runs on a fake
 * clock, so it moves only when a test advances it.
 */
#include "app/root_scope.h"
#include "config/app_routes.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/onboarding/identity_confirmation_card.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "features/onboarding/onboarding_qa_card.h"
#include "features/onboarding/onboarding_qa_chip.h"
#include "features/onboarding/onboarding_research_page.h"
#include "features/onboarding/onboarding_vertical_qa_page.h"
#include "features/onboarding/operates_candidates_card.h"
#include "features/onboarding/pampering_hook_queue.h"
#include "features/onboarding/pampering_hook_strip.h"
#include "features/onboarding/research_confirm_card.h"
#include "features/onboarding/research_parts.h"
#include "kit/elided_text.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "shell/onboarding_chrome_shell.h"
#include "shell/page_top_bar.h"
#include "test_env.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// An array document becomes an array value; anything else goes through object(), so text that is
// not valid JSON turns into an empty object rather than an error. A typo in a test's JSON
// therefore shows up as missing data, not as a parse failure.
QJsonValue parse(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).isArray()
               ? QJsonValue(QJsonDocument::fromJson(json.toUtf8()).array())
               : QJsonValue(QJsonDocument::fromJson(json.toUtf8()).object());
}
// QJsonObject writes its keys in sorted order whatever order they were inserted in, so the
// expected strings in these tests must list keys alphabetically: "answer", "mode", "stepId",
// "substepId".
QString compact(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// Delivers the queued method calls of every object in this thread, and nothing else: no timers run
// and no network replies arrive. Lookups call it first so that interface changes deferred through
// a queued call are already in place.
void showPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// Finds the first visible child whose text matches exactly; isVisible() also needs all its
// ancestors shown, so a button on a hidden card is passed over. Returns null when there is no
// match, which press() reports as a failure. T defaults to any button; the interview tests narrow
// it to a chip class.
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

// Lists all visible QLabel texts first and the ElidedText ones after them, so the order is not the
// order on screen. failedCommitStartsOverFromTheFirst compares whole lists and depends on this
// order staying stable between two calls.
QStringList labelTexts(const QWidget *root)
{
    showPending();
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible())
            out << label->text();
    }
    for (ElidedText *text : root->findChildren<ElidedText *>()) {
        if (text->isVisible())
            out << text->text();
    }
    return out;
}

// Clicks the centre of the button with a real mouse event. QVERIFY returns only from this helper,
// so a null or disabled button marks the test as failed while the calling test runs on. Where a
// click on a possibly disabled button is meant, tests call QTest::mouseClick directly.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Builds the section list reply from bare ids: "a" gives the title "Title a" and the description
// "About a". The order of ids is the order in which the sections are later expected to be
// committed.
QJsonObject sectionsReply(const QStringList &ids)
{
    QJsonArray list;
    for (const QString &id : ids)
        list.append(QJsonObject{{u"id"_s, id}, {u"title"_s, u"Title "_s + id}, {u"description"_s, u"About "_s + id}});
    return {{u"substeps"_s, list}};
}

// An empty kind leaves out currentSubstep altogether, which is how these tests express a finished
// walk. The module and substep ids stay the same for every kind; only kind and the two progress
// numbers vary.
QJsonObject stateOf(const QString &kind, int completed, int total)
{
    QJsonObject out{{u"progress"_s, QJsonObject{{u"completed"_s, completed}, {u"total"_s, total}}}};
    if (!kind.isEmpty())
        out.insert(u"currentSubstep"_s,
                   QJsonObject{{u"kind"_s, kind}, {u"moduleId"_s, u"research"_s}, {u"substepId"_s, u"about-you"_s}});
    return out;
}

// Ids are numbered from one, so {"Cafes", "Offices"} becomes c1 and c2, each with confidence 0.9.
// The source value matters to the thin-record tests, where "catalog-defaults" counts towards the
// fallback card. Without hooks the pamperingHooks key is absent, not an empty list.
QJsonObject reply(const QStringList &labels, const QString &source = u"web"_s, const QJsonArray &hooks = {})
{
    QJsonArray candidates;
    int i = 0;
    for (const QString &label : labels)
        candidates.append(
            QJsonObject{{u"id"_s, u"c"_s + QString::number(++i)}, {u"label"_s, label}, {u"confidence"_s, 0.9}});
    QJsonObject out{{u"candidates"_s, candidates}, {u"source"_s, source}};
    if (!hooks.isEmpty())
        out.insert(u"pamperingHooks"_s, hooks);
    return out;
}

// The default confidence of 0.9 lies above the 0.6 cut that hookFilter checks, so a hook built
// without a second argument is always eligible to be shown.
QJsonObject hook(const QString &text, double confidence = 0.9)
{
    return {{u"text"_s, text}, {u"confidence"_s, confidence}};
}

// Hosts one research page in a visible window with its own scope, overlay host and fake clock.
// Construction ends with show(), and no test calls anything further to start loading, so routes
// must be registered before an instance is created.
struct ResearchWindow {
    QWidget window;
    RootScope scope;
    FakePollClock clock;
    // Owned by the window through its parent; the struct never deletes it.
    OnboardingResearchPage *page = nullptr;

    ResearchWindow()
    {
        window.resize(1100, 900);
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new OnboardingResearchPage(&window);
        // The clock is handed over before the window is shown, so no hook timer can start on real
        // time.
        page->setClock(clock);
        layout->addWidget(page);
        window.show();
    }
    OnboardingResearchPage::View view() const { return page->view(); }
    // Gives the hook line's text, or nothing while the line is hidden. isVisibleTo() looks only at
    // the label's state within the strip, so the answer does not depend on the strip or the window
    // being on screen.
    std::optional<QString> hookLine() const
    {
        QLabel *line = page->progressStrip()->hookLabel();
        return line->isVisibleTo(page->progressStrip()) ? std::optional(line->text()) : std::nullopt;
    }
};

} // namespace

// One signed-in session serves the whole run, and the tests are independent of each other only
// because init() resets the shared backend and UI host. A slot ending in _data supplies the rows
// for the slot of the same name, which runs once per row.
class OnboardingResearchTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records where the page asked to go (locations) and what it passed along (extras). There is
    // no router behind it, so the research page stays in its window after navigating and can still
    // be inspected.
    RecordingUiHost m_ui;

    // Counts from the last init(), which clears the request log, so rows of the same test do not
    // add up.
    int count(const QString &method, const QString &path) const { return m_backend.requestsTo(method, path).size(); }
    // The default state, two of five done and currently on a research substep, is the one in which
    // the page loads its sections and stays.
    void serve(const QStringList &ids, const QJsonObject &state = stateOf(u"research"_s, 2, 5))
    {
        m_backend.on(u"GET"_s, u"/onboarding/config/substeps/research"_s, FakeResponse::json(sectionsReply(ids)));
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, FakeResponse::json(state));
    }
    // Sets the reply for one section's generate call. Each section has its own route, so tests can
    // give sections different delays, sources or failures.
    void serveSection(const QString &id, const FakeResponse &response)
    {
        m_backend.on(u"POST"_s, u"/onboarding/substep/research/"_s + id + u"/generate"_s, response);
    }
    // Returns the editedOutputs of each commit to this section, in log order. A body without that
    // key yields an empty object, and callers read with value(0), so a commit that was never sent
    // fails the comparison as "{}" instead of indexing past the end.
    QList<QJsonObject> commitsOf(const QString &id) const
    {
        QList<QJsonObject> out;
        for (const FakeRequest &r :
             m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/research/"_s + id + u"/commit"_s))
            out.append(r.jsonObject().value(u"editedOutputs"_s).toObject());
        return out;
    }
    // A section counts as settled once it is ready or in error; one without any status yet counts
    // as loading. An empty section list is not settled, otherwise a wait on this would end at
    // once, before the page had read its list.
    bool allSettled(const OnboardingResearchPage *page) const
    {
        for (const ResearchSubstepEntry &entry : page->sections()) {
            if (page->sectionStatus(entry.id).value_or(ResearchSectionState::Status::loading) ==
                ResearchSectionState::Status::loading)
                return false;
        }
        return !page->sections().isEmpty();
    }

private Q_SLOTS:
    // Signs in once for the whole run. Later tests lean on that session, since init() resets only
    // routes, requests and recordings.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // Detaches the process-wide UI host before this object, and m_ui with it, is destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before every test and every data row, so each one has to register the routes it needs
    // itself.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // No identity hint (unrouted: 404) unless a test serves one.
        m_backend.on(u"GET"_s, u"/onboarding/ingestion-status"_s, FakeResponse::json(QJsonObject{}));
    }

    // ---- start-up ----

    void bootstrapBranches_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("kind"); // the walker's current substep; empty: the walk is finished
        QTest::addColumn<int>("completed");
        QTest::addColumn<QString>("expected"); // "error", "walker" or "stay"
        // With no sections to show, the current substep decides: on research the page stays and
        // shows an error, on another kind it sends the user to the walker.
        QTest::newRow("no sections on the research substep") << QStringList{} << u"research"_s << 2 << u"error"_s;
        QTest::newRow("no sections elsewhere") << QStringList{} << u"module"_s << 2 << u"walker"_s;
        // The total is 5 in every row, so 2 of 5 on another kind means the walk is still going and
        // the user is sent back, while 5 of 5 in the next row lets the page stay.
        QTest::newRow("another kind, walk not done") << QStringList{u"a"_s} << u"meta"_s << 2 << u"walker"_s;
        QTest::newRow("another kind, all counted") << QStringList{u"a"_s} << u"meta"_s << 5 << u"stay"_s;
        QTest::newRow("finished walk") << QStringList{u"a"_s} << QString() << 5 << u"stay"_s;
    }
    // Follows one row from the first reads to its outcome. The list and the state must each be
    // read exactly once, whichever branch is taken.
    void bootstrapBranches()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, kind);
        QFETCH(int, completed);
        QFETCH(QString, expected);
        serve(ids, stateOf(kind, completed, 5));
        // Registered for every row, but needed only by the "stay" rows, which go on to load
        // section "a".
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bakes"_s})));
        ResearchWindow w;
        // Loading may end in a view or in a navigation, so either one ends the wait. The fixed 50
        // ms after it give a stray second request or a late navigation the chance to appear before
        // the counts are checked.
        QTRY_VERIFY(!w.page->isLoading() || !m_ui.locations.isEmpty());
        QTest::qWait(50);
        QCOMPARE(count(u"GET"_s, u"/onboarding/config/substeps/research"_s), 1);
        QCOMPARE(count(u"GET"_s, u"/onboarding/state"_s), 1);
        // Nothing here sets a profession, and the list read is still expected to carry a
        // professionType, namely OTHER.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/config/substeps/research"_s)
                     .first()
                     .queryValue(u"professionType"_s),
                 u"OTHER"_s);
        if (expected == u"walker"_s) {
            QCOMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
            return;
        }
        QVERIFY(m_ui.locations.isEmpty());
        if (expected == u"error"_s) {
            QCOMPARE(w.view(), OnboardingResearchPage::View::initError);
            QVERIFY(labelTexts(w.page).contains(u"We couldn't load your research yet."_s));
            // Retry reads again, once, and still does not bounce to the walker.
            press(shown(w.page, u"Retry"_s));
            QTRY_COMPARE(count(u"GET"_s, u"/onboarding/state"_s), 2);
            // The request count rises when the request goes out, before the page has dealt with
            // the reply, so the checks below need this extra time to mean anything.
            QTest::qWait(50);
            QVERIFY(m_ui.locations.isEmpty());
            QCOMPARE(w.view(), OnboardingResearchPage::View::initError);
            return;
        }
        QCOMPARE(w.view(), OnboardingResearchPage::View::sections);
        QTRY_COMPARE(w.page->sectionStatus(u"a"_s), ResearchSectionState::Status::ready);
    }

    // The list reply is valid JSON of the wrong shape, an array holding 1 instead of an object.
    // The page must show the message naming the method, the path and the body, and must recover on
    // Retry once proper replies are served.
    void bootstrapFailureShowsTheErrorText()
    {
        // The route ids are kept so that both replies can be withdrawn before the good ones are
        // registered under the same paths.
        const int list =
            m_backend.on(u"GET"_s, u"/onboarding/config/substeps/research"_s, FakeResponse::json(QJsonArray{1}));
        const int state =
            m_backend.on(u"GET"_s, u"/onboarding/state"_s, FakeResponse::json(stateOf(u"research"_s, 1, 5)));
        ResearchWindow w;
        QTRY_COMPARE(w.view(), OnboardingResearchPage::View::initError);
        QVERIFY(labelTexts(w.page).contains(u"Unexpected GET /onboarding/config/substeps/research shape: [1]"_s));
        m_backend.removeRoute(list);
        m_backend.removeRoute(state);
        serve({u"a"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bakes"_s})));
        QAbstractButton *retry = shown(w.page, u"Retry"_s);
        QVERIFY(retry);
        // Retry is triggered through its accessibility interface instead of the mouse, which also
        // checks that the button announces its role and that its first advertised action works.
        QCOMPARE(accessible(retry)->role(), QAccessible::Button);
        accessible(retry)->actionInterface()->doAction(accessible(retry)->actionInterface()->actionNames().first());
        QTRY_COMPARE(w.page->sectionStatus(u"a"_s), ResearchSectionState::Status::ready);
    }

    // ---- identity ----

    void identityGate_data()
    {
        QTest::addColumn<QString>("answer"); // "confirm", or the context typed
        QTest::addColumn<int>("patchStatus");
        QTest::newRow("that's me") << u"confirm"_s << 200;
        QTest::newRow("context") << u"  I bake in Leith  "_s << 200;
        // A failed update must not hold the user at the gate; the row expects the sections to load
        // just as in the others.
        QTest::newRow("context, the update fails") << u"I bake in Leith"_s << 500;
    }
    // Serving an identity hint is what brings up the gate; the other tests leave that path
    // unrouted and go straight to the sections. Both ways past the gate must end with each section
    // generated exactly once.
    void identityGate()
    {
        QFETCH(QString, answer);
        QFETCH(int, patchStatus);
        serve({u"a"_s, u"b"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bakes"_s})));
        serveSection(u"b"_s, FakeResponse::json(reply({u"Sells"_s})));
        m_backend.on(u"GET"_s, u"/onboarding/identity-hint"_s,
                     FakeResponse::json(parse(uR"({"data":{"name":"Maya","roleLabel":"Owner"}})"_s)));
        m_backend.on(u"PATCH"_s, u"/onboarding/research-context/identity"_s,
                     FakeResponse::json(patchStatus, QJsonObject{}));
        ResearchWindow w;
        QTRY_COMPARE(w.view(), OnboardingResearchPage::View::identity);
        // Waits before counting, so that a generate call sent too early, before the user has
        // answered, would be in the log.
        QTest::qWait(50);
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/research/a/generate"_s), 0);
        QVERIFY(labelTexts(w.page).contains(u"Before I look you up"_s));
        if (answer == u"confirm"_s) {
            press(shown(w.page, u"Yes, that's me"_s));
        } else {
            press(shown(w.page, u"Add more context"_s));
            QPlainTextEdit *field = w.page->identityCard()->contextField();
            QVERIFY(field);
            // Blank: "Look me up" does nothing.
            field->setFocus();
            QTest::keyClicks(field, u"   "_s);
            press(w.page->findChild<QAbstractButton *>(u"lookMeUp"_s));
            QTest::qWait(30);
            QCOMPARE(count(u"PATCH"_s, u"/onboarding/research-context/identity"_s), 0);
            QCOMPARE(w.view(), OnboardingResearchPage::View::identity);
            // Cancel keeps the text; opening again shows it.
            press(shown(w.page, u"Cancel"_s));
            press(shown(w.page, u"Add more context"_s));
            // Fetched again after reopening, since the field from before Cancel need not be the
            // widget now on the card.
            field = w.page->identityCard()->contextField();
            QCOMPARE(field->toPlainText(), u"   "_s);
            field->clear();
            field->setFocus();
            QTest::keyClicks(field, answer);
            QAbstractButton *look = w.page->findChild<QAbstractButton *>(u"lookMeUp"_s);
            // The second click below goes through QTest::mouseClick because press() would fail if
            // the button is disabled while the update is being sent. The single PATCH expected
            // further down is the proof that the second click had no effect.
            press(look);
            // A second press while it is sent does nothing.
            QTest::mouseClick(look, Qt::LeftButton);
        }
        QTRY_COMPARE(w.view(), OnboardingResearchPage::View::sections);
        QTRY_VERIFY(allSettled(w.page));
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/research/a/generate"_s), 1);
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/research/b/generate"_s), 1);
        const QList<FakeRequest> patches = m_backend.requestsTo(u"PATCH"_s, u"/onboarding/research-context/identity"_s);
        // Confirming sends no update at all; typed context sends exactly one, even when the server
        // answers 500.
        QCOMPARE(patches.size(), answer == u"confirm"_s ? 0 : 1);
        if (!patches.isEmpty())
            QCOMPARE(patches.first().jsonObject().value(u"context"_s).toString(), answer.trimmed());
    }

    // Each expected row is written as "label|value", in the order the card shows them.
    void identityRows_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("rows");
        // A handle without the sign gains one, "harbour" becoming "@harbour", while "@maya" must
        // not become "@@maya".
        QTest::newRow("handles")
            << uR"({"handles":[{"platform":"Instagram","handle":"harbour"},{"platform":"X","handle":"@maya"}]})"_s
            << QStringList{u"Instagram|@harbour"_s, u"X|@maya"_s};
        QTest::newRow("website") << uR"({"website":"https://harbour.example/"})"_s
                                 << QStringList{u"Website|harbour.example"_s};
        QTest::newRow("only a role") << uR"({"roleLabel":"Owner"})"_s << QStringList{u"Role|Owner"_s};
        // Fixes the order when every kind of hint is present: name, handles, website, role.
        QTest::newRow("everything")
            << uR"({"name":"Maya","handles":[{"platform":"X","handle":"m"}],"website":"http://m.example","roleLabel":"Baker"})"_s
            << QStringList{u"Name|Maya"_s, u"X|@m"_s, u"Website|m.example"_s, u"Role|Baker"_s};
    }
    // Builds the card directly from a parsed hint, with no page or backend. It compares the rows
    // the card reports, then checks that each value is really visible on screen.
    void identityRows()
    {
        QFETCH(QString, hint);
        QFETCH(QStringList, rows);
        IdentityConfirmationCard card(IdentityHint::fromJson(parse(hint).toObject()), {}, {});
        card.show();
        QStringList shownRows;
        for (const auto &[label, value] : card.hintRows())
            shownRows << label + u"|"_s + value;
        QCOMPARE(shownRows, rows);
        const QStringList texts = labelTexts(&card);
        // section('|', 1) takes everything after the first bar, so only the value is searched for.
        for (const QString &row : rows)
            QVERIFY2(texts.contains(row.section(u'|', 1)), qPrintable(row));
    }

    // ---- the thin record ----

    void thinFallback_data()
    {
        QTest::addColumn<QStringList>("sections");   // "<id>:<source or fail>:<delay ms>"
        QTest::addColumn<int>("settledBeforeShown"); // how many settle while the card is still hidden
        // The card is due when b settles at 150 ms: two of three replies then come from the
        // defaults, while c is still out for 3 s. Only a has settled while the card is hidden,
        // hence 1.
        QTest::newRow("two of three from the defaults")
            << QStringList{u"a:catalog-defaults:0"_s, u"b:catalog-defaults:150"_s, u"c:web:3000"_s} << 1;
        // Three failures out of four leave the card hidden; the fourth, at 600 ms, brings it up.
        // The gaps between the delays give the polling checks time to see the step just before.
        QTest::newRow("four of four fail")
            << QStringList{u"a:fail:0"_s, u"b:fail:100"_s, u"c:fail:300"_s, u"d:fail:600"_s} << 3;
    }
    // Checks the exact moment the fallback card appears: hidden after settledBeforeShown sections,
    // shown after one more. It then closes the card and makes sure nothing brings it back.
    void thinFallback()
    {
        QFETCH(QStringList, sections);
        QFETCH(int, settledBeforeShown);
        QStringList ids;
        // Each entry splits into three parts: "b:catalog-defaults:150" serves section b from that
        // source after 150 ms, and "fail" in the middle serves a 500 instead.
        for (const QString &s : sections) {
            const QStringList parts = s.split(u':');
            ids << parts.at(0);
            const int delay = parts.at(2).toInt();
            if (parts.at(1) == u"fail"_s)
                serveSection(parts.at(0), FakeResponse::json(500, QJsonObject{}).withDelay(delay));
            else
                serveSection(parts.at(0), FakeResponse::json(reply({u"Line"_s}, parts.at(1))).withDelay(delay));
        }
        serve(ids);
        ResearchWindow w;
        // Counts the sections that are no longer loading, failures included. A section without a
        // status counts as loading, so the lambda can be called before the page has its list.
        const auto settled = [&] {
            int n = 0;
            for (const QString &id : ids)
                n += w.page->sectionStatus(id).value_or(ResearchSectionState::Status::loading) !=
                     ResearchSectionState::Status::loading;
            return n;
        };
        QTRY_COMPARE(settled(), settledBeforeShown);
        QVERIFY(!w.page->fallbackShown());
        QTRY_VERIFY(w.page->fallbackShown());
        // Exactly one more section has settled, so the card came with that section and did not
        // wait for the rest.
        QCOMPARE(settled(), settledBeforeShown + 1);
        QVERIFY(labelTexts(w.page).contains(u"The public record on you is thin, so I'm working from defaults."_s));
        // Closed, it never returns on this page, not even when a section settles again.
        press(w.page->findChild<QAbstractButton *>(u"thinFallbackClose"_s));
        QVERIFY(!w.page->fallbackShown());
        // Where the first section offers a retry, as it does after a failure, it is made to settle
        // a second time; without such a button the step is skipped.
        if (QAbstractButton *retry =
                w.page->sectionCard(ids.first())->findChild<QAbstractButton *>(u"sectionRetry"_s)) {
            press(retry);
            QTRY_VERIFY(w.page->sectionStatus(ids.first()) != ResearchSectionState::Status::loading);
        }
        QTest::qWait(50);
        QVERIFY(!w.page->fallbackShown());
    }

    // A single section from the defaults is enough for the card here, being all of one. The extra
    // must carry the step to ask about and the place to return to, the same three keys that
    // interviewRoutes feeds to the interview page.
    void thinFallbackOpensTheInterview()
    {
        serve({u"a"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Line"_s}, u"catalog-defaults"_s)));
        ResearchWindow w;
        QTRY_VERIFY(w.page->fallbackShown());
        press(shown(w.page, u"Answer a few questions"_s));
        QCOMPARE(m_ui.locations, QStringList{u"/onboarding/research/interview"_s});
        const QVariantMap extra = m_ui.extras.first().toMap();
        QCOMPARE(extra.value(u"stepId"_s).toString(), u"research"_s);
        QCOMPARE(extra.value(u"substepId"_s).toString(), u"personal_background"_s);
        QCOMPARE(extra.value(u"returnTo"_s).toString(), u"/onboarding/walker"_s);
        QVERIFY(!w.page->fallbackShown());
    }

    // ---- sections and Continue ----

    void parseBullets()
    {
        // Each line loses its outer blanks and its leading marker, whether "-", "•" or "*", and
        // empty lines are dropped, so five lines yield three items.
        QCOMPARE(OnboardingResearchPage::parseBullets(u"- Sourdough\n• Rye\n\n   * Pastries  \n"_s),
                 (QStringList{u"Sourdough"_s, u"Rye"_s, u"Pastries"_s}));
        // A line made up only of markers leaves nothing behind and gives no item, not an empty
        // one.
        QCOMPARE(OnboardingResearchPage::parseBullets(u"--  \n  \n"_s), QStringList{});
    }

    // Both rows expect the same bullets for the first section; they differ in whether freeText is
    // sent. Blank text must leave the key out, not send it empty.
    void continueCommitsEverySectionInOrder_data()
    {
        QTest::addColumn<QString>("freeText");
        QTest::addColumn<QString>("firstOutputs");
        QTest::newRow("free text with the first")
            << u"  Open on Sundays  "_s
            << uR"({"freeText":"Open on Sundays","pickedCandidates":["Sourdough","Rye","Pastries"]})"_s;
        QTest::newRow("blank free text") << u"   "_s << uR"({"pickedCandidates":["Sourdough","Rye","Pastries"]})"_s;
    }
    // Takes three sections in different conditions through one Continue: a is edited by hand, b
    // has failed and c is left as generated. It checks the progress label, what each commit
    // contains and the order of the commits.
    void continueCommitsEverySectionInOrder()
    {
        QFETCH(QString, freeText);
        QFETCH(QString, firstOutputs);
        serve({u"a"_s, u"b"_s, u"c"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bread"_s})));
        serveSection(u"b"_s, FakeResponse::json(500, QJsonObject{}));
        // The 400 ms keep c loading after a is ready, so that Continue can be pressed while a
        // section is still outstanding.
        serveSection(u"c"_s, FakeResponse::json(reply({u"Cafes"_s, u"Offices"_s})).withDelay(400));
        // One route with an :id placeholder answers for all three sections. The 150 ms per commit
        // leave the polling check time to catch "Saving 1 of 3…" before the next commit finishes.
        m_backend.on(u"POST"_s, u"/onboarding/substep/research/:id/commit"_s,
                     FakeResponse::json(QJsonObject{{u"ok"_s, true}}).withDelay(150));
        ResearchWindow w;
        QTRY_COMPARE(w.page->sectionStatus(u"a"_s), ResearchSectionState::Status::ready);
        // A section still loading: Continue does nothing.
        press(w.page->continueButton());
        QTest::qWait(30);
        QVERIFY(!w.page->isSaving());
        QTRY_VERIFY(allSettled(w.page));
        // Confirms that the early press sent nothing, not even for the section that was already
        // ready.
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/research/a/commit"_s), 0);

        QPlainTextEdit *editor = w.page->sectionCard(u"a"_s)->editor();
        QVERIFY(editor);
        // Candidates are put in the editor as one "- " line each, and that text, after the user's
        // edits, is what gets parsed into pickedCandidates.
        QCOMPARE(editor->toPlainText(), u"- Bread"_s);
        QVERIFY(w.page->sectionCard(u"a"_s)->showsLooksRight());
        // Selecting everything makes the first typed character replace the generated text. The
        // editor ends up with a dash line, a bullet line, an empty line and an indented star line,
        // which must be sent as three items.
        editor->selectAll();
        editor->setFocus();
        QTest::keyClicks(editor, u"- Sourdough"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        // A bullet typed as text (outside the ASCII keys QTest knows).
        QKeyEvent bullet(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"•"_s);
        QCoreApplication::sendEvent(editor, &bullet);
        QTest::keyClicks(editor, u" Rye"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, u"   * Pastries"_s);
        // Edited: the shortcut goes.
        QVERIFY(!w.page->sectionCard(u"a"_s)->showsLooksRight());
        // "Looks right" collapses a section; its row expands it again.
        QAbstractButton *looks = w.page->sectionCard(u"c"_s)->findChild<QAbstractButton *>(u"looksRight"_s);
        QVERIFY(looks);
        QCOMPARE(accessible(looks)->text(QAccessible::Name), u"Looks right"_s);
        press(looks);
        // Collapsing must not lose the content: c's commit further down still carries Cafes and
        // Offices.
        QTRY_VERIFY(w.page->sectionCard(u"c"_s)->findChild<QAbstractButton *>(u"sectionCollapsed"_s));
        w.page->freeTextField()->setFocus();
        QTest::keyClicks(w.page->freeTextField(), freeText);

        PrimaryButton *go = w.page->continueButton();
        QCOMPARE(accessible(go)->text(QAccessible::Name), u"Continue"_s);
        press(go);
        // Read straight after the click, without waiting, so the label and the disabled state have
        // to change within the press itself. The number counts finished commits, hence 0 at first.
        QCOMPARE(go->text(), u"Saving 0 of 3…"_s);
        QVERIFY(!go->isEnabled());
        QTRY_COMPARE(go->text(), u"Saving 1 of 3…"_s);
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(compact(commitsOf(u"a"_s).value(0)), firstOutputs);
        // The section in error goes with nothing picked; the free text only with the first.
        QCOMPARE(compact(commitsOf(u"b"_s).value(0)), uR"({"pickedCandidates":[]})"_s);
        QCOMPARE(compact(commitsOf(u"c"_s).value(0)), uR"({"pickedCandidates":["Cafes","Offices"]})"_s);
        const QList<FakeRequest> all = m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/research/:id/commit"_s);
        QStringList order;
        // Split at slashes, "/onboarding/substep/research/a/commit" has an empty field 0 before
        // the leading slash, which puts the section id in field 4.
        for (const FakeRequest &r : all)
            order << r.path.section(u'/', 4, 4);
        QCOMPARE(order, (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    }

    // When a commit fails, the page stays put, and the next Continue sends every section again,
    // including those already accepted. So a is committed twice, as is b, and the server must
    // expect repeats.
    void failedCommitStartsOverFromTheFirst()
    {
        serve({u"a"_s, u"b"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bread"_s})));
        serveSection(u"b"_s, FakeResponse::json(reply({u"Cafes"_s})));
        m_backend.on(u"POST"_s, u"/onboarding/substep/research/a/commit"_s, FakeResponse::json(QJsonObject{}));
        const int failing = m_backend.on(u"POST"_s, u"/onboarding/substep/research/b/commit"_s,
                                         FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        ResearchWindow w;
        QTRY_VERIFY(allSettled(w.page));
        const QStringList before = labelTexts(w.page);
        press(w.page->continueButton());
        // Saving has begun by the time the click returns, so this waits for the failed run to end.
        QTRY_VERIFY(!w.page->isSaving());
        QCOMPARE(w.page->continueButton()->text(), u"Continue"_s);
        QVERIFY(m_ui.locations.isEmpty());
        // The failure's text above Continue; everything else as it was.
        QVERIFY(w.page->commitError());
        // Compares the complete list of visible texts, so the failure may add its message but may
        // not alter or remove anything else on the page.
        QCOMPARE(labelTexts(w.page), before + QStringList{*w.page->commitError()});
        m_backend.removeRoute(failing);
        m_backend.on(u"POST"_s, u"/onboarding/substep/research/b/commit"_s, FakeResponse::json(QJsonObject{}));
        press(w.page->continueButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(commitsOf(u"a"_s).size(), 2);
        QCOMPARE(commitsOf(u"b"_s).size(), 2);
    }

    // A reply that is not a map fails its own section only; the rest go on and typed text stays.
    void badSectionReplyFailsOnlyItsSection()
    {
        serve({u"a"_s, u"b"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bread"_s})));
        // The request succeeds with status 200 but its body is an array, so the failure arises
        // from the reply's shape and not from the transport.
        const int bad = m_backend.on(u"POST"_s, u"/onboarding/substep/research/b/generate"_s,
                                     FakeResponse::json(QJsonArray{u"not a map"_s}));
        ResearchWindow w;
        QTRY_VERIFY(allSettled(w.page));
        QCOMPARE(w.page->sectionStatus(u"a"_s), ResearchSectionState::Status::ready);
        QCOMPARE(w.page->sectionStatus(u"b"_s), ResearchSectionState::Status::error);
        QVERIFY(labelTexts(w.page->sectionCard(u"b"_s)).contains(u"We couldn't load this section right now."_s));
        QPlainTextEdit *editor = w.page->sectionCard(u"a"_s)->editor();
        // Moves the cursor behind the generated "- Bread", so that the typed line is added after
        // it and the editor holds both when b is retried.
        editor->moveCursor(QTextCursor::End);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, u"- Rye"_s);
        m_backend.removeRoute(bad);
        serveSection(u"b"_s, FakeResponse::json(reply({u"Cafes"_s})));
        QAbstractButton *retry = w.page->sectionCard(u"b"_s)->findChild<QAbstractButton *>(u"sectionRetry"_s);
        QCOMPARE(accessible(retry)->text(QAccessible::Name), u"Retry"_s);
        press(retry);
        QTRY_COMPARE(w.page->sectionStatus(u"b"_s), ResearchSectionState::Status::ready);
        // Retrying b must not rebuild a's editor from its original reply, which would drop the
        // typed "- Rye".
        QCOMPARE(w.page->sectionCard(u"a"_s)->editor()->toPlainText(), u"- Bread\n- Rye"_s);
        QCOMPARE(w.page->sectionCard(u"b"_s)->editor()->toPlainText(), u"- Cafes"_s);
    }

    // Covers the extras a section reply may bring: a summary for the page and places the user may
    // run. The first section's summary is blank, so the second's, trimmed, must be the one on
    // screen.
    void summaryAndOperatesCard()
    {
        serve({u"a"_s, u"b"_s});
        QJsonObject first = reply({u"Bread"_s});
        first.insert(u"summary"_s, u"   "_s);
        QJsonObject second = reply({u"Cafes"_s});
        second.insert(u"summary"_s, u"  Maya bakes in Leith.  "_s);
        // One candidate has a canonical_id and the other only a name, because the two are sent in
        // different forms when tracked.
        second.insert(
            u"operatesCandidates"_s,
            parse(
                uR"({"candidates":[{"name":"Leith shop","canonical_id":"place-1"},{"name":"Market stall"}],"category_hint":"ORGANIZATION"})"_s));
        serveSection(u"a"_s, FakeResponse::json(first));
        serveSection(u"b"_s, FakeResponse::json(second));
        m_backend.on(u"POST"_s, u"/user/operates-subjects"_s,
                     FakeResponse::json(201, QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, u"op-1"_s}}}}));
        ResearchWindow w;
        QTRY_VERIFY(allSettled(w.page));
        QTRY_VERIFY(labelTexts(w.page).contains(u"Maya bakes in Leith."_s));
        QVERIFY(w.page->operatesShown());
        QVERIFY(labelTexts(w.page).contains(u"I noticed you run 2 places. Should I track each one for you?"_s));
        press(shown(w.page, u"Track these"_s));
        QTRY_VERIFY(!w.page->operatesShown());
        const QList<FakeRequest> adds = m_backend.requestsTo(u"POST"_s, u"/user/operates-subjects"_s);
        QCOMPARE(adds.size(), 2);
        // A known place is sent by its id alone. The market stall, having none, goes by name
        // together with the category taken from category_hint.
        QCOMPARE(compact(adds.at(0).jsonObject()), uR"({"canonicalId":"place-1"})"_s);
        QCOMPARE(compact(adds.at(1).jsonObject()), uR"({"category":"ORGANIZATION","name":"Market stall"})"_s);
        // Accepts either outcome, a removed card or one merely hidden, as both leave nothing on
        // the page.
        QTRY_VERIFY(!w.page->findChild<OperatesCandidatesCard *>() ||
                    !w.page->findChild<OperatesCandidatesCard *>()->isVisibleTo(w.page));
    }

    // Tab walks the editor, "Looks right", the shared box, the mic and Continue; Space presses.
    void keyboardPathReachesEveryControl()
    {
        serve({u"a"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bread"_s})));
        m_backend.on(u"POST"_s, u"/onboarding/substep/research/a/commit"_s, FakeResponse::json(QJsonObject{}));
        ResearchWindow w;
        // Keyboard focus works only in the active window, so the test waits for activation before
        // it sets any focus.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTRY_VERIFY(allSettled(w.page) && w.page->sectionCard(u"a"_s)->editor());
        QPlainTextEdit *editor = w.page->sectionCard(u"a"_s)->editor();
        editor->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), editor);
        QSet<QWidget *> reached;
        // Twelve steps are more than the controls that have to be reached, so other focusable
        // widgets along the way do no harm; the set only collects what was visited. A
        // QPlainTextEdit inserts Tab as text by default, so the walk gets past the section editor
        // only if the page has changed that.
        for (int i = 0; i < 12; ++i) {
            QWidget *at = QApplication::focusWidget();
            reached.insert(at);
            // Posted events belong to Qt, which deletes them after delivery. processEvents() has
            // to run before the next round reads the focus widget, or the same widget would get
            // Tab again.
            QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
            QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
            QCoreApplication::processEvents();
        }
        QVERIFY(reached.contains(w.page->sectionCard(u"a"_s)->findChild<QAbstractButton *>(u"looksRight"_s)));
        QVERIFY(reached.contains(w.page->freeTextField()));
        QVERIFY(reached.contains(w.page->mic()));
        QVERIFY(reached.contains(w.page->continueButton()));
        // Continue is pressed with Space alone; a later navigation to the walker shows that the
        // key went through the whole commit.
        QWidget *go = w.page->continueButton();
        go->setFocus(Qt::TabFocusReason);
        QCoreApplication::postEvent(go, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s));
        QCoreApplication::postEvent(go, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, u" "_s));
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
    }

    // Keeps one accessible interface across the state change, so its name and description have to
    // be worked out from the current state each time. The state is set directly and no recording
    // takes place.
    void micIsNamedWithItsState()
    {
        serve({u"a"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bread"_s})));
        ResearchWindow w;
        QTRY_VERIFY(w.page->mic());
        QAccessibleInterface *mic = accessible(w.page->mic());
        QCOMPARE(mic->role(), QAccessible::Button);
        QCOMPARE(mic->text(QAccessible::Name), u"Dictate"_s);
        QCOMPARE(mic->text(QAccessible::Description), u"idle"_s);
        w.page->mic()->setState(TranscriptionState::recording);
        QCOMPARE(mic->text(QAccessible::Name), u"Stop dictation"_s);
        QCOMPARE(mic->text(QAccessible::Description), u"recording"_s);
    }

    // ---- hooks ----

    void hookFilter_data()
    {
        QTest::addColumn<QString>("hooks");
        QTest::addColumn<QStringList>("shownTexts");
        // A confidence above 1 is read as a percentage: 85 counts as 0.85, which clears the 0.6
        // cut.
        QTest::newRow("85 is a percentage")
            << uR"([{"text":"Big","confidence":85}])"_s << QStringList{u"And btw, Big"_s};
        // The cut includes 0.6 itself; 0.59 and a missing confidence both fall out.
        QTest::newRow("0.59 and none are never shown")
            << uR"([{"text":"Low","confidence":0.59},{"text":"Bare"},{"text":"Ok","confidence":0.6}])"_s
            << QStringList{u"And btw, Ok"_s};
        // A hook needs text as well as confidence, and the text is trimmed before the "And btw, "
        // lead-in is put in front.
        QTest::newRow("empty or missing text")
            << uR"([{"text":"","confidence":0.9},{"confidence":0.9},{"text":"  Kept  ","confidence":1}])"_s
            << QStringList{u"And btw, Kept"_s};
        QTest::newRow("a non-map item is skipped")
            << uR"(["loose",3,{"text":"After","confidence":0.7}])"_s << QStringList{u"And btw, After"_s};
    }
    // Feeds one section's hooks through the page and writes down each line as the fake clock
    // moves. Dropped hooks must not take up a turn either, since seen is compared as a whole.
    void hookFilter()
    {
        QFETCH(QString, hooks);
        QFETCH(QStringList, shownTexts);
        serve({u"a"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bread"_s}, u"web"_s, parse(hooks).toArray())));
        ResearchWindow w;
        QTRY_COMPARE(w.page->sectionStatus(u"a"_s), ResearchSectionState::Status::ready);
        QStringList seen;
        // No row has more than three items, so four rounds cover every possible hook plus an empty
        // round. Each round advances past the display time, when the line must be gone, and then
        // past the gap, when the next may appear.
        for (int i = 0; i < 4; ++i) {
            if (const std::optional<QString> line = w.hookLine())
                seen << *line;
            w.clock.advance(PamperingHookQueue::shownMs);
            QVERIFY(!w.hookLine());
            w.clock.advance(PamperingHookQueue::gapMs);
        }
        QCOMPARE(seen, shownTexts);
    }

    // Three sections offer four hooks each, twelve in all, and only six may be shown. The test
    // fixes the total and the first line, not which other hooks make up the six.
    void hooksAreCappedAndNotRepeated()
    {
        serve({u"a"_s, u"b"_s, u"c"_s});
        for (const QString &id : {u"a"_s, u"b"_s, u"c"_s}) {
            QJsonArray hooks;
            for (int i = 1; i <= 4; ++i)
                hooks.append(hook(id + QString::number(i)));
            serveSection(id, FakeResponse::json(reply({u"Line"_s}, u"web"_s, hooks)));
        }
        ResearchWindow w;
        QTRY_VERIFY(allSettled(w.page));
        QStringList seen;
        // Twelve rounds would be enough to show every offered hook, so stopping at six is the
        // page's doing and not the loop ending early. Advancing by display time and gap together
        // moves on by one hook per round.
        for (int i = 0; i < 12; ++i) {
            if (const std::optional<QString> line = w.hookLine())
                seen << *line;
            w.clock.advance(PamperingHookQueue::shownMs + PamperingHookQueue::gapMs);
        }
        QCOMPARE(seen.size(), 6);
        QCOMPARE(seen.first(), u"And btw, a1"_s);
        QCOMPARE(w.page->hooks()->shownCount(), 6);
    }

    // Section b repeats a hook that a has already shown. The repeat must be recognised even though
    // the first one has come and gone, so b adds only "New".
    void repeatedHookIsDropped()
    {
        serve({u"a"_s, u"b"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Line"_s}, u"web"_s, {hook(u"Same"_s)})));
        serveSection(
            u"b"_s, FakeResponse::json(reply({u"Line"_s}, u"web"_s, {hook(u"Same"_s), hook(u"New"_s)})).withDelay(200));
        ResearchWindow w;
        QTRY_COMPARE(w.page->sectionStatus(u"a"_s), ResearchSectionState::Status::ready);
        QCOMPARE(w.hookLine(), std::optional(u"And btw, Same"_s));
        // Ends the turn of "Same" on the fake clock while b's delayed reply is still to come, so
        // the queue is empty when b's hooks arrive.
        w.clock.advance(PamperingHookQueue::shownMs + PamperingHookQueue::gapMs);
        QTRY_COMPARE(w.page->sectionStatus(u"b"_s), ResearchSectionState::Status::ready);
        QCOMPARE(w.hookLine(), std::optional(u"And btw, New"_s));
        w.clock.advance(PamperingHookQueue::shownMs + PamperingHookQueue::gapMs);
        QVERIFY(!w.hookLine());
        // Two and not three: the dropped repeat does not count as shown.
        QCOMPARE(w.page->hooks()->shownCount(), 2);
    }

    // Deletes the page while a hook is on display and another is waiting, and checks that no timer
    // outlives it.
    void leavingStopsTheHookTimers()
    {
        serve({u"a"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Line"_s}, u"web"_s, {hook(u"One"_s), hook(u"Two"_s)})));
        auto w = std::make_unique<ResearchWindow>();
        QTRY_VERIFY(w->hookLine());
        // Two hooks are queued but one timer is running: the queue handles a single step at a
        // time.
        QCOMPARE(w->clock.liveTimers(), 1);
        FakePollClock *clock = &w->clock;
        // Only the page goes; the clock lives on in the struct, so its timers can still be
        // counted. The line below also flushes objects handed to deleteLater(), in case one of
        // them holds a timer.
        delete w->page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(clock->liveTimers(), 0);
        // If a timer were left over, it would fire now, into a page that no longer exists.
        clock->advance(10'000);
    }

    // The strip keeps the first three eligible hooks in their given order, not the three
    // strongest. b falls below the cut, 70 is read as 0.7, and e is left out despite its
    // confidence of 1 because a, c and d have filled the places.
    void hookStripKeepsThreeGoodOnes()
    {
        const QList<PamperingHook> hooks = PamperingHook::listFrom(
            parse(
                uR"([{"text":"a","confidence":0.9,"source":" press "},{"text":"b","confidence":0.59},{"text":"c","confidence":70},{"text":"d","confidence":0.6,"source":"  "},{"text":"e","confidence":1}])"_s)
                .toArray());
        PamperingHookStrip strip(hooks);
        strip.show();
        QStringList kept;
        for (const PamperingHook &h : strip.kept())
            kept << h.text;
        QCOMPARE(kept, (QStringList{u"a"_s, u"c"_s, u"d"_s}));
        const QStringList texts = labelTexts(&strip);
        // The source is trimmed before use, and d's blank source gives no line at all, which is
        // why exactly one text contains "via".
        QVERIFY(texts.contains(u"via press"_s));
        QCOMPARE(texts.filter(u"via"_s).size(), 1);
        PamperingHookStrip none(PamperingHook::listFrom(parse(uR"([{"text":"b","confidence":0.5}])"_s).toArray()));
        QVERIFY(none.isHidden());
    }

    // ---- the walker's inline research card ----

    void confirmCardPicksAndCommits_data()
    {
        QTest::addColumn<QString>("generate");
        QTest::addColumn<QStringList>("startPicked"); // the checked chips' labels
        QTest::addColumn<QStringList>("lines");       // texts expected on the card
        // Candidates at 0.6 or more start out checked; one at 0.59 is still offered as a chip but
        // starts unchecked.
        QTest::newRow("0.6 picked, 0.59 not")
            << uR"({"candidates":[{"id":"x","label":"Bakes","confidence":0.6},{"id":"y","label":"Sells","confidence":0.59}],"summary":"A baker"})"_s
            << QStringList{u"Bakes"_s}
            << QStringList{u"What we found. Tap to keep what's right"_s, u"Anything we missed?"_s};
        // With nothing to pick, the heading changes from asking what to keep to an open question,
        // and the card names the basics it could not find.
        QTest::newRow("no candidates")
            << uR"({"candidates":[],"summary":"Nothing at all, No SIGNAL here"})"_s << QStringList{}
            << QStringList{
                   u"Tell us what you'd like us to know"_s,
                   u"We couldn't find some basics: hometown, birth year, current role. If those matter to you, drop them in below."_s};
    }
    // Goes from generated candidates to a commit with everything deselected. Dropping every chip
    // is a valid answer and must still be sent, once, as an empty list.
    void confirmCardPicksAndCommits()
    {
        QFETCH(QString, generate);
        QFETCH(QStringList, startPicked);
        QFETCH(QStringList, lines);
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/generate"_s, FakeResponse::json(parse(generate)));
        // The delay keeps the commit under way long enough to see "Saving…" and to land a second
        // click during it.
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/commit"_s,
                     FakeResponse::json(QJsonObject{{u"ok"_s, true}}).withDelay(150));
        int done = 0;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *card = new ResearchConfirmCard(u"m"_s, u"s"_s, u"Tell us about you"_s, std::nullopt, [&] { ++done; });
        layout->addWidget(card);
        window.resize(800, 800);
        window.show();
        QTRY_VERIFY(!card->isLoading() && card->continueButton());
        const QStringList texts = labelTexts(card);
        for (const QString &line : lines)
            QVERIFY2(texts.contains(line), qPrintable(line));
        QStringList picked;
        for (CandidateChip *chip : card->chips()) {
            QVERIFY(accessible(chip)->state().checkable);
            if (accessible(chip)->state().checked)
                picked << chip->text();
        }
        QCOMPARE(picked, startPicked);
        // The "tap to keep" heading must be present exactly when there are chips to tap.
        QCOMPARE(texts.contains(u"What we found. Tap to keep what's right"_s), !card->chips().isEmpty());
        // Every chip dropped; blank free text.
        for (CandidateChip *chip : card->chips()) {
            if (chip->isChecked())
                press(chip);
        }
        card->freeTextField()->setFocus();
        QTest::keyClicks(card->freeTextField(), u"   "_s);
        PrimaryButton *go = card->continueButton();
        press(go);
        QTRY_COMPARE(card->continueButton()->text(), u"Saving…"_s);
        // Clicked directly, since press() would fail on a button that is disabled while saving.
        // One commit and one done call show that the extra click was ignored.
        QTest::mouseClick(card->continueButton(), Qt::LeftButton);
        QTRY_COMPARE(done, 1);
        const QList<FakeRequest> commits = m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/m/s/commit"_s);
        QCOMPARE(commits.size(), 1);
        // Blank free text leaves no freeText key, and the picks are wrapped in editedOutputs.
        QCOMPARE(compact(commits.first().jsonObject()), uR"({"editedOutputs":{"pickedCandidates":[]}})"_s);
    }

    // Both rows put the card on screen; they differ only in whether it is replaced before the
    // event loop runs again.
    void confirmCardAsksOnlyAfterAFrameOnScreen_data()
    {
        QTest::addColumn<bool>("leaveAtOnce");
        QTest::addColumn<int>("requests");
        QTest::newRow("stays") << false << 1;
        QTest::newRow("routed away in its first frame") << true << 0;
    }
    // Generating must wait until the event loop has turned, so that a card which is routed away at
    // once costs no request. A real router is used because the page change itself is what has to
    // cancel the call.
    void confirmCardAsksOnlyAfterAFrameOnScreen()
    {
        QFETCH(bool, leaveAtOnce);
        QFETCH(int, requests);
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/generate"_s,
                     FakeResponse::json(parse(uR"({"candidates":[]})"_s)));
        UrlRouter::Config config;
        config.routes.append(RouteDefinition::page(u"/walker"_s, [](const RouterState &) -> QWidget * {
            return new ResearchConfirmCard(u"m"_s, u"s"_s, u"Tell us about you"_s, std::nullopt, {});
        }));
        config.routes.append(RouteDefinition::page(
            u"/research"_s, [](const RouterState &) -> QWidget * { return new QLabel(u"research"_s); }));
        // Starts on the other route, so that the card is created by go() at a known moment and not
        // while the router is being set up.
        config.initialLocation = u"/research"_s;
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        UrlRouter router(config, &host);
        layout->addWidget(router.rootNavigator());
        host.show();
        router.go(u"/walker"_s);
        // On screen at once; leaving happens before the event loop turns.
        QVERIFY(qobject_cast<ResearchConfirmCard *>(router.currentPage()));
        QVERIFY(router.currentPage()->isVisible());
        if (leaveAtOnce)
            router.go(u"/research"_s);
        // Gives a deferred request time to go out; without the wait, the zero expected in the
        // second row would prove nothing.
        QTest::qWait(80);
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/m/s/generate"_s), requests);
    }

    // After a failed commit, Retry loads the card again from the start, hence two generate calls,
    // and does not resend the commit. The text typed by the user has to survive that reload.
    void confirmCardCommitFailureShowsRetry()
    {
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/generate"_s,
                     FakeResponse::json(parse(uR"({"candidates":[{"id":"x","label":"Bakes","confidence":0.9}]})"_s)));
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/commit"_s, FakeResponse::json(500, QJsonObject{}));
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *card = new ResearchConfirmCard(u"m"_s, u"s"_s, u"About you"_s, std::nullopt, {});
        layout->addWidget(card);
        window.show();
        QTRY_VERIFY(card->continueButton());
        card->freeTextField()->setFocus();
        QTest::keyClicks(card->freeTextField(), u"Open Sundays"_s);
        press(card->continueButton());
        QTRY_VERIFY(card->error());
        QVERIFY(labelTexts(card).contains(u"We couldn't load this step right now."_s));
        press(shown(card, u"Retry"_s));
        QTRY_VERIFY(card->continueButton());
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/m/s/generate"_s), 2);
        QCOMPARE(card->freeTextField()->toPlainText(), u"Open Sundays"_s);
    }

    // ---- the interview page ----

    void interviewRoutes_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("done");
        // In this row back and finish lead to different places; in the interview rows both go to
        // the same one.
        QTest::newRow("vertical") << u"/onboarding/vertical/qa"_s << QVariant() << u"research|personal_background"_s
                                  << u"/onboarding/vertical/ready"_s << u"/dashboard"_s;
        QTest::newRow("interview without extra")
            << u"/onboarding/research/interview"_s << QVariant() << u"research|personal_background"_s
            << u"/onboarding/walker"_s << u"/onboarding/walker"_s;
        // An extra of the wrong type, here a plain string, is treated as if none had been given.
        QTest::newRow("extra not a map") << u"/onboarding/research/interview"_s << QVariant(u"goals"_s)
                                         << u"research|personal_background"_s << u"/onboarding/walker"_s
                                         << u"/onboarding/walker"_s;
        // A map overrides every default, and returnTo serves both the back button and the finish
        // button.
        QTest::newRow("extra of the page")
            << u"/onboarding/research/interview"_s
            << QVariant(QVariantMap{
                   {u"stepId"_s, u"goals"_s}, {u"substepId"_s, u"pick"_s}, {u"returnTo"_s, u"/onboarding/goals"_s}})
            << u"goals|pick"_s << u"/onboarding/goals"_s << u"/onboarding/goals"_s;
    }
    // Opens the interview through the app's own route definition, so that the mapping from
    // location and extra to step, back and done is tested as well. It answers one question, leaves
    // by Continue, then opens the page again and leaves by the back button.
    void interviewRoutes()
    {
        QFETCH(QString, location);
        QFETCH(QVariant, extra);
        QFETCH(QString, step);
        QFETCH(QString, back);
        QFETCH(QString, done);
        // Shared by both handlers: the next-question read asks until an answer has been posted,
        // then reports the interview as done.
        int answered = 0;
        m_backend.on(u"GET"_s, u"/onboarding/qa/next"_s, [&answered](const FakeRequest &) {
            if (answered == 0)
                return FakeResponse::json(QJsonObject{{u"done"_s, false}, {u"question"_s, u"What do you bake?"_s}});
            return FakeResponse::json(QJsonObject{{u"done"_s, true}, {u"summary"_s, u"Thanks"_s}});
        });
        m_backend.on(u"POST"_s, u"/onboarding/qa/answer"_s, [&answered](const FakeRequest &) {
            ++answered;
            return FakeResponse::json(QJsonObject{{u"qaHistoryLength"_s, answered}});
        });
        QWidget host;
        host.resize(1000, 800);
        auto *layout = new QVBoxLayout(&host);
        UrlRouter::Config config;
        // Takes only the page route under test from the app. Its possible destinations are
        // replaced by plain labels below, so arriving there loads none of the real pages.
        for (const RouteDefinition &route : AppRoutes::routes()) {
            if (!route.isShell && (route.path == location))
                config.routes.append(route);
        }
        // In the interview rows back and done are the same path, so that label page is added
        // twice; both entries are alike.
        for (const QString &path : {u"/start"_s, back, done}) {
            if (path == location)
                continue;
            config.routes.append(
                RouteDefinition::page(path, [path](const RouterState &) -> QWidget * { return new QLabel(path); }));
        }
        config.initialLocation = u"/start"_s;
        UrlRouter router(config, &host);
        layout->addWidget(router.rootNavigator());
        host.show();
        router.go(location, extra);
        QTRY_VERIFY(qobject_cast<OnboardingVerticalQAPage *>(router.currentPage()));
        auto *page = qobject_cast<OnboardingVerticalQAPage *>(router.currentPage());
        QTRY_VERIFY(page->card()->answerField());
        // The last read: the previous row's page may still have asked once on its way out.
        const FakeRequest first = m_backend.requestsTo(u"GET"_s, u"/onboarding/qa/next"_s).last();
        QCOMPARE(first.queryValue(u"stepId"_s) + u"|"_s + first.queryValue(u"substepId"_s), step);
        // The page's own Continue appears only when the interview is over, unlike the card's
        // Continue, which sends an answer.
        QVERIFY(!page->continueButton()->isVisible());
        page->card()->answerField()->setFocus();
        QTest::keyClicks(page->card()->answerField(), u"  Rye  "_s);
        press(page->card()->continueButton());
        QTRY_VERIFY(page->isDone() && page->continueButton()->isVisible());
        const QJsonObject answer = m_backend.requestsTo(u"POST"_s, u"/onboarding/qa/answer"_s).first().jsonObject();
        // The answer is sent trimmed, and the step from the row is split at the bar: "goals|pick"
        // fills stepId with goals and substepId with pick.
        QCOMPARE(compact(answer), uR"({"answer":"Rye","mode":"answer","stepId":"%1","substepId":"%2"})"_s.arg(
                                      step.section(u'|', 0, 0), step.section(u'|', 1, 1)));
        QCOMPARE(page->continueButton()->text(), u"Continue to your workspace"_s);
        press(page->continueButton());
        QTRY_COMPARE(router.location(), done);
        router.go(location, extra);
        QTRY_VERIFY(qobject_cast<OnboardingVerticalQAPage *>(router.currentPage()));
        // Looked up again, because the earlier page was left when Continue moved to the done
        // route.
        page = qobject_cast<OnboardingVerticalQAPage *>(router.currentPage());
        press(page->shell()->topBar()->backButton());
        QTRY_COMPARE(router.location(), back);
    }

    // A choice goes as the option; words of the user's own as "tell-me" with the same raw text.
    void interviewCardAnswersChoicesAndOwnWords()
    {
        int answered = 0;
        m_backend.on(u"GET"_s, u"/onboarding/qa/next"_s, [&answered](const FakeRequest &) {
            // The same question is served twice, so the first can be answered with an option and
            // the second in the user's own words.
            if (answered < 2)
                return FakeResponse::json(QJsonObject{{u"done"_s, false},
                                                      {u"question"_s, u"Who do you want more of?"_s},
                                                      {u"answerType"_s, u"single-select"_s},
                                                      {u"options"_s, QJsonArray{u"Cafes"_s, u"Offices"_s}}});
            return FakeResponse::json(QJsonObject{{u"done"_s, true}, {u"summary"_s, u"Noted."_s}});
        });
        m_backend.on(u"POST"_s, u"/onboarding/qa/answer"_s, [&answered](const FakeRequest &) {
            ++answered;
            return FakeResponse::json(QJsonObject{});
        });
        int done = 0;
        OnboardingQACard card(u"research"_s, u"personal_background"_s, [&done](const QANextResponse &) { ++done; });
        card.resize(600, 500);
        card.show();
        QTRY_VERIFY(shown<OnboardingQAChip>(&card, u"Offices"_s));
        // Continue stays disabled until an option has been chosen.
        QVERIFY(!card.continueButton()->isEnabled());
        press(shown<OnboardingQAChip>(&card, u"Offices"_s));
        QTRY_VERIFY(card.continueButton() && card.continueButton()->isEnabled());
        press(card.continueButton());
        QTRY_COMPARE(answered, 1);
        // This button belongs to the repeated question, so waiting for it also waits out the
        // reload after the first answer.
        QTRY_VERIFY(shown(&card, u"Tell me more — type it yourself"_s));
        press(shown(&card, u"Tell me more — type it yourself"_s));
        QTRY_VERIFY(card.findChild<QPlainTextEdit *>(u"qaTellMe"_s));
        auto *box = card.findChild<QPlainTextEdit *>(u"qaTellMe"_s);
        box->setFocus();
        QTest::keyClicks(box, u" Wedding planners "_s);
        press(shown(&card, u"Send"_s));
        QTRY_COMPARE(done, 1);
        QVERIFY(labelTexts(&card).contains(u"All set"_s));
        const QList<FakeRequest> answers = m_backend.requestsTo(u"POST"_s, u"/onboarding/qa/answer"_s);
        QCOMPARE(compact(answers.at(0).jsonObject()),
                 uR"({"answer":"Offices","mode":"answer","stepId":"research","substepId":"personal_background"})"_s);
        // Both answer and rawContent hold the trimmed text, so the blanks typed around it are not
        // kept even in the raw copy.
        QCOMPARE(
            compact(answers.at(1).jsonObject()),
            uR"({"answer":"Wedding planners","mode":"tell-me","rawContent":"Wedding planners","stepId":"research","substepId":"personal_background"})"_s);
    }
};

// Supplies main() with a QApplication and runs the slots above. The class carries Q_OBJECT in a
// .cpp file, so the generated .moc has to be included after it, or its meta-object code would be
// missing at link time.
QTEST_MAIN(OnboardingResearchTest)
#include "tst_onboarding_research.moc"
