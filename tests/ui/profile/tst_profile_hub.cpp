/*
 * Drives the profile page from outside: a test registers answers on a fake backend, builds a
 * Window whose router starts at /profile, waits for the page's shown state, then compares widgets
 * with the requests the backend recorded. The page starts reading as soon as it is shown, so
 * answers must be registered before the Window is built. Backend, UI recorder and data cache are
 * shared by all tests, and init() empties them before each data row. Checks that something did not
 * happen come after settleNetwork() and drainEvents(), because right after a click they would pass
 * too early.
 */
#include "fake_backend.h"
#include "features/profile/competitors_section.h"
#include "features/profile/instructions_page.h"
#include "features/profile/profile_decisions_section.h"
#include "features/profile/profile_hub_parts.h"
#include "features/profile/profile_page.h"
#include "features/profile/research_context_page.h"
#include "features/profile/tracker_form_page.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "services/http/data_cache.h"
#include "shell/app_quit.h"
#include "test_env.h"
#include "test_events.h"

#include <QApplication>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Wraps data in the status envelope that decisions and competitors use. The profile and prompts
// routes answer with the bare object instead.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// The index makes the id, so item 0 is "d0" and opens /decisions/d0. An empty condition stands for
// the default text, not for a decision without one.
QJsonObject decisionJson(int i, const QString &status, const QString &condition = {})
{
    return QJsonObject{{u"id"_s, u"d"_s + QString::number(i)},
                       {u"condition"_s, condition.isEmpty() ? u"A lead asks for a quote"_s : condition},
                       {u"action"_s, u"Draft the quote"_s},
                       {u"description"_s, u"Quote rule "_s + QString::number(i)},
                       {u"status"_s, status},
                       {u"priority"_s, u"HIGH"_s}};
}

FakeResponse decisionsAnswer(int count)
{
    QJsonArray items;
    // Even indexes are active and odd ones paused: a count of 3 gives active, paused, active. The
    // first preview is therefore active whatever the count.
    for (int i = 0; i < count; ++i)
        items.append(decisionJson(i, i % 2 ? u"PAUSED"_s : u"ACTIVE"_s));
    // The items are not cut to the limit of 5, so the answer agrees with itself for counts up to
    // 5, the largest a test here asks for.
    return success(QJsonObject{{u"items"_s, items},
                               {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"limit"_s, 5}, {u"total"_s, count}}}});
}

// Base that tests copy before they change a field. Its research text has 19 characters, well below
// the shortest cut of 200, so it is shown whole at both widths.
const QJsonObject kProfile{{u"name"_s, u"Owner"_s},
                           {u"email"_s, u"owner@bakery.test"_s},
                           {u"introduction"_s, u"Two bakeries in town."_s},
                           {u"researchContext"_s, u"I run two bakeries."_s}};

// The hub as the router shows it, at a width.
struct Window {
    // Declared before the router, so it is destroyed after it and the router never outlives the
    // widget it was given.
    QWidget host;
    std::unique_ptr<UrlRouter> router;
    // Only the width varies, since that is what the page's layout depends on.
    explicit Window(int width)
    {
        host.resize(width, 1000);
        auto *layout = new QVBoxLayout(&host);
        // Without this the layout's default margins would take pixels away, and the rows at 839
        // and 840 could no longer pin the boundary.
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // The decisions routes show blank widgets: tests that go there look at the router's
        // location, not at the page.
        config.routes = {
            RouteDefinition::page(u"/profile"_s,
                                  [](const RouterState &) -> QWidget * { return new ProfilePage(test::services()); }),
            RouteDefinition::page(u"/decisions"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
            RouteDefinition::page(u"/decisions/:id"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
        };
        config.initialLocation = u"/profile"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        // Tests look up dialogs among the descendants of this widget, so the overlays are
        // installed on it and not on the page.
        OverlayHost::install(&host);
        host.show();
    }
    // The router's current page may be the ProfilePage itself or a widget that holds it. Null
    // means another page is on top, which is why tests also use this to check that the hub is
    // back.
    ProfilePage *page() const
    {
        QWidget *current = router->currentPage();
        if (auto *p = qobject_cast<ProfilePage *>(current))
            return p;
        return current ? current->findChild<ProfilePage *>() : nullptr;
    }
    // Same lookup for any page type. It returns null until that page is on top, so it can be
    // polled with QTRY_VERIFY.
    template <typename T>
    T *top() const
    {
        QWidget *current = router->currentPage();
        if (auto *p = qobject_cast<T *>(current))
            return p;
        return current ? current->findChild<T *>() : nullptr;
    }
    // Matches the visible title and returns null when no row has it. It dereferences page(), so
    // the hub must be on top when it is called.
    HubRow *promptRow(const QString &title) const
    {
        for (HubRow *row : page()->promptRows())
            if (row->title() == title)
                return row;
        return nullptr;
    }
};

// Reads the global toast queue. Toasts that go through the UI host land in m_ui.toasts instead, so
// a check for silence has to look at both.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

} // namespace

// QtTest pairs each slot with the one of the same name ending in _data and runs it once for each
// row, with init() before and cleanup() after.
class ProfileHubTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // Registers the reads the hub makes on opening. Since earlier routes win, a test that wants a
    // different answer registers it before calling this, and one that changes the answer later
    // must clear the routes first.
    void serve(const QJsonObject &profile = kProfile, int decisions = 0)
    {
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(profile));
        // Sends only two prompts, one of them as the number 30, so coldWalk can check that the
        // page turns numbers into text and fills in the keys that are absent.
        m_backend.on(u"GET"_s, u"/user/prompts"_s,
                     FakeResponse::json(
                         QJsonObject{{u"tweetCreationPrompt"_s, u"Keep it short."_s}, {u"videoCreationPrompt"_s, 30}}));
        m_backend.on(u"GET"_s, u"/decisions"_s, decisionsAnswer(decisions));
        m_backend.on(u"GET"_s, u"/competitors"_s, success(QJsonArray{}));
    }
    // Keeps the order in which requests were recorded, so one comparison checks both sequence and
    // count. Competitors are left out because that read is not part of the series.
    QStringList hubReads() const
    {
        QStringList out;
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.path == u"/user/profile"_s || r.path == u"/user/prompts"_s || r.path == u"/decisions"_s)
                out << r.method + u' ' + r.path;
        }
        return out;
    }

private Q_SLOTS:
    // A failed check here makes QtTest skip the other tests, which could not work without the
    // signed-in session.
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
        m_ui.toasts.clear();
        // A cached profile or prompts answer from the previous row would otherwise be shown
        // without a request, and both texts and request counts would be wrong.
        DataCache::clearAll();
    }
    // Runs after a failed check too, so a handler that captures a test's local counter is dropped
    // before the next test.
    void cleanup() { AppQuit::setHandlerForTesting(nullptr); }

    // ---- a cold load: the three reads in series, shown in one change ----

    void coldWalk()
    {
        serve();
        Window w(1000);
        QVERIFY(w.page());
        QCOMPARE(w.page()->inputs().title, u"Personalize"_s);
        // Checked before the first wait, while no answer has been handled yet.
        QCOMPARE(w.page()->shown(), ProfilePage::Shown::skeleton);
        // Attached while the skeleton is still up. A count of 1 after the wait then means the
        // three answers appeared together and not one by one.
        QSignalSpy changes(w.page(), &ProfilePage::contentChanged);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(hubReads(), (QStringList{u"GET /user/profile"_s, u"GET /user/prompts"_s, u"GET /decisions"_s}));
        const FakeRequest decisions = m_backend.requestsTo(u"GET"_s, u"/decisions"_s).first();
        QCOMPARE(decisions.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(decisions.queryValue(u"limit"_s), u"5"_s);
        // Competitors are read as well, but no order relative to the other three is promised.
        QVERIFY(!m_backend.requestsTo(u"GET"_s, u"/competitors"_s).isEmpty());

        ProfilePage *page = w.page();
        QVERIFY(page->findChild<QWidget *>(u"hubProfileName"_s));
        QVERIFY(page->researchCard());
        QCOMPARE(page->researchCard()->shownText(), u"I run two bakeries."_s);
        QCOMPARE(page->researchCard()->linkText(), u"Edit"_s);
        QVERIFY(page->decisionsSection()->emptyCard());
        // No relevance prompt was sent, so the card offers to add one; with a text present the
        // link reads "Edit", as the research card does.
        QCOMPARE(page->relevanceCard()->linkText(), u"Add Prompt"_s);
        QCOMPARE(page->prompts().value(u"videoCreationPrompt"_s), u"30"_s);
        // Six keys although the server sent two: the five prompt rows plus the relevance prompt,
        // which has a card of its own.
        QCOMPARE(page->prompts().size(), 6);
        // The competitors section loads apart from the page, so it needs its own wait even when
        // the page already shows content.
        QTRY_COMPARE(page->competitorsSection()->shown(), CompetitorsSection::Shown::empty);
    }

    // ---- the sections in their order, wide from 840 ----

    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("order");
        // These five sections keep their place at both widths. Only the research card moves:
        // second when narrow, fourth when wide.
        const QStringList tail{u"hubMattersDivider"_s, u"profileDecisions"_s, u"hubCompetitors"_s,
                               u"hubArchivedDivider"_s, u"hubRelevance"_s};
        // 839 and 840 are neighbours, so the two rows fix the exact width at which the page turns
        // wide.
        QTest::newRow("839: narrow") << 839
                                     << QStringList{u"hubProfileCard"_s, u"hubResearch"_s, u"hubTrackers"_s,
                                                    u"hubCreationPrompts"_s} +
                                            tail;
        QTest::newRow("840: wide") << 840
                                   << QStringList{u"hubProfileCard"_s, u"hubTrackers"_s, u"hubCreationPrompts"_s,
                                                  u"hubResearch"_s} +
                                          tail;
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QStringList, order);
        serve();
        Window w(width);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        QCOMPARE(w.page()->isWide(), width >= 840);
        QCOMPARE(w.page()->sectionOrder(), order);
        QCOMPARE(w.page()->trackerRows().size(), 5);
        QCOMPARE(w.page()->promptRows().size(), 5);
    }

    // ---- the cut of a long text: N characters and "..." ----

    void cuts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("key"); // "research" or "relevance"
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown"); // characters before "...", -1: whole
        // The research limit depends on the width: 200 characters narrow, 800 wide. The same 201
        // characters are thus cut at 600 pixels and whole at 1000.
        QTest::newRow("research 201 narrow") << 600 << u"research"_s << 201 << 200;
        QTest::newRow("research 201 wide") << 1000 << u"research"_s << 201 << -1;
        QTest::newRow("research 801 wide") << 1000 << u"research"_s << 801 << 800;
        // The relevance limit is 300 and inclusive: 300 characters stay whole, while 301 become
        // 300 plus three dots, 303 in all.
        QTest::newRow("relevance 300") << 1000 << u"relevance"_s << 300 << -1;
        QTest::newRow("relevance 301") << 600 << u"relevance"_s << 301 << 300;
    }
    void cuts()
    {
        QFETCH(int, width);
        QFETCH(QString, key);
        QFETCH(int, length);
        QFETCH(int, shown);
        // One repeated letter has no word ends, so the cut can only be judged by its character
        // count.
        const QString text(length, u'x');
        QJsonObject profile = kProfile;
        if (key == u"research"_s)
            profile.insert(u"researchContext"_s, text);
        // The first route that matches answers.
        if (key == u"relevance"_s)
            m_backend.on(u"GET"_s, u"/user/prompts"_s, FakeResponse::json(QJsonObject{{u"relevancePrompt"_s, text}}));
        serve(profile);
        Window w(width);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        HubTextCard *card = key == u"research"_s ? w.page()->researchCard() : w.page()->relevanceCard();
        // With 201 characters and a shown value of 200, the expected text is the first 200 and the
        // dots; with -1 it is the text itself.
        QCOMPARE(card->shownText(), shown < 0 ? text : text.left(shown) + u"..."_s);
        QCOMPARE(card->linkText(), u"Edit"_s);
    }

    // ---- a prompt edit goes out as it came back, even unchanged; a failure restores ----

    void promptEdit_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("saved") << 200;
        QTest::newRow("refused") << 500;
    }
    void promptEdit()
    {
        QFETCH(int, status);
        serve();
        // The method is part of the match, so this can follow serve() although a GET route for the
        // same path is already there.
        m_backend.on(u"PUT"_s, u"/user/prompts"_s,
                     status == 200 ? FakeResponse::json(QJsonObject{{u"ok"_s, true}})
                                   : FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        Window w(600);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        QTest::mouseClick(w.promptRow(u"Tweet Creation"_s), Qt::LeftButton);
        InstructionsPage *editor = nullptr;
        // The assignment is inside the polled expression: it is repeated until the editor is on
        // top, and the pointer is set when the wait ends.
        QTRY_VERIFY((editor = w.top<InstructionsPage>()));
        QCOMPARE(editor->field()->toPlainText(), u"Keep it short."_s);
        editor->field()->setPlainText(u"Short and warm. Use one emoji."_s);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.requestsTo(u"PUT"_s, u"/user/prompts"_s).size(), 1);
        // The whole body is compared, so the test also fails if prompts that were not edited are
        // sent along.
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/user/prompts"_s).first().jsonObject(),
                 (QJsonObject{{u"tweetCreationPrompt"_s, u"Short and warm. Use one emoji."_s}}));
        // Lets the answer arrive and its effects run first; otherwise the checks for no toasts
        // could pass before a toast had a chance to appear.
        QVERIFY(settleNetwork(m_backend));
        drainEvents();
        // Non-null only when the hub is on top again, so the editor has closed for a refused save
        // as well as for a good one.
        QVERIFY(w.page());
        if (status == 200) {
            QCOMPARE(w.page()->prompts().value(u"tweetCreationPrompt"_s), u"Short and warm. Use one emoji."_s);
            QVERIFY(toastTitles().isEmpty());
            QVERIFY(m_ui.toasts.isEmpty());
        } else {
            // The hub must fall back to the text it had before the edit, not keep the one the
            // server refused.
            QTRY_COMPARE(w.page()->prompts().value(u"tweetCreationPrompt"_s), u"Keep it short."_s);
            QTRY_VERIFY(!m_ui.toasts.isEmpty());
            QCOMPARE(m_ui.toasts.last().title, u"Failed to update"_s);
            QCOMPARE(m_ui.toasts.last().message, std::optional<QString>(u"Please try again."_s));
        }
    }

    // ---- Refresh: both cache entries go, so the server's truth shows ----

    void refreshReadsTheServer()
    {
        serve();
        Window w(600);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        QJsonObject renamed = kProfile;
        renamed.insert(u"researchContext"_s, u"Three bakeries now."_s);
        // The old profile route would still match first and answer with the old text, so it has to
        // go before the new one is registered.
        m_backend.clearRoutes();
        serve(renamed);
        // Drops the requests of the first load, so the counts below belong to the refresh alone.
        m_backend.clearRequests();
        auto *refresh = w.host.findChild<GlyphButton *>(u"profileRefresh"_s);
        QVERIFY(refresh);
        QTest::mouseClick(refresh, Qt::LeftButton);
        // The old content may still be up when this wait ends. The wait for the new text is the
        // one that proves the reload.
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        QTRY_COMPARE(w.page()->researchCard()->shownText(), u"Three bakeries now."_s);
        // One request each: a refresh answered from the cache would send none, and a doubled load
        // would send two.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/user/profile"_s).size(), 1);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/user/prompts"_s).size(), 1);
    }

    // ---- a first load that fails, and an older load landing after a newer one ----

    void firstLoadFailsThenRetries()
    {
        // Prompts and decisions get no route here, since the series has to stop at the failed
        // profile read.
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        m_backend.on(u"GET"_s, u"/competitors"_s, success(QJsonArray{}));
        Window w(600);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::failure);
        QVERIFY(w.page()->retryButton());
        // The reads run one after the other, so a failure in the first must keep the second from
        // being sent.
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/user/prompts"_s).isEmpty());
        // Without this the failing route would answer the retry as well.
        m_backend.clearRoutes();
        serve();
        QTest::mouseClick(w.page()->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
    }

    // Makes the answers overtake each other: the first is held for 400 ms and the second is sent
    // at once, so the older one lands last.
    void anOlderLoadIsDropped()
    {
        // Counts requests as they reach the handler, while the next counter follows answers as
        // they are served. The gap between the two is the time when the older load is still under
        // way.
        int calls = 0;
        int served = 0;
        connect(&m_backend, &FakeBackend::requestServed, this,
                [&](const QString &, const QString &path, int) { served += path == u"/user/profile"_s; });
        // Registered ahead of serve(), so it takes the profile reads and serve() supplies the
        // rest.
        m_backend.on(u"GET"_s, u"/user/profile"_s, [&calls](const FakeRequest &) {
            QJsonObject profile = kProfile;
            // The counter goes up here, so the delay two lines below already sees the new value: 1
            // for the first request, 2 for the refresh.
            profile.insert(u"researchContext"_s, ++calls == 1 ? u"Old"_s : u"New"_s);
            FakeResponse r = FakeResponse::json(profile);
            r.delayMs = calls == 1 ? 400 : 0;
            return r;
        });
        serve();
        Window w(600);
        // The first request must have arrived before the click, or the refresh could be the one to
        // get the delayed "Old" answer.
        QTRY_COMPARE(calls, 1);
        QTest::mouseClick(w.host.findChild<GlyphButton *>(u"profileRefresh"_s), Qt::LeftButton);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        // Both answers are out only now. Checking the text earlier would not show what the late
        // one does to the page.
        QTRY_COMPARE(served, 2);
        QVERIFY(settleNetwork(m_backend));
        drainEvents();
        QCOMPARE(w.page()->researchCard()->shownText(), u"New"_s);
        // The dropped load must not leave the page marked as loading either.
        QVERIFY(!w.page()->isLoading());
        disconnect(&m_backend, &FakeBackend::requestServed, this, nullptr);
    }

    // ---- the decisions: 3 wide, 2 narrow, then a link ----

    void decisionRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("previews");
        QTest::addColumn<QString>("link");
        // The link depends on whether something is hidden: 3 of 3 shown gives "Manage decisions",
        // 5 with 3 shown gives "View all decisions". The narrow rows repeat this around a maximum
        // of 2.
        QTest::newRow("wide, 3") << 1000 << 3 << 3 << u"Manage decisions"_s;
        QTest::newRow("wide, 5") << 1000 << 5 << 3 << u"View all decisions"_s;
        QTest::newRow("narrow, 2") << 600 << 2 << 2 << u"Manage decisions"_s;
        QTest::newRow("narrow, 3") << 600 << 3 << 2 << u"View all decisions"_s;
        QTest::newRow("one") << 600 << 1 << 1 << u"Manage decisions"_s;
    }
    void decisionRows()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(int, previews);
        QFETCH(QString, link);
        serve(kProfile, count);
        Window w(width);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        ProfileDecisionsSection *section = w.page()->decisionsSection();
        QCOMPARE(section->previews().size(), previews);
        QVERIFY(section->allLink());
        QCOMPARE(section->allLink()->accessibleName(), link);
        // The accessible description carries status, priority and the whole rule, so this also
        // checks how the server's upper-case words are turned into readable ones.
        QCOMPARE(section->previews().first()->accessibleDescription(),
                 u"Active, High, IF A lead asks for a quote, THEN Draft the quote"_s);
        QTest::mouseClick(section->previews().first(), Qt::LeftButton);
        // The first preview is item 0, so its id ends up in the address.
        QTRY_COMPARE(w.router->location(), u"/decisions/d0"_s);
    }

    void decisionPreviewCuts()
    {
        // 81 characters is one more than a preview shows, so the condition is cut to 80 and the
        // dots, with the action following.
        Decision decision = Decision::fromJson(decisionJson(7, u"PAUSED"_s, QString(81, u'c')));
        ProfileDecisionsSection section({decision}, true, [](const QString &) {});
        QCOMPARE(section.previews().size(), 1);
        QVERIFY(section.previews().first()->accessibleDescription().contains(QString(80, u'c') + u"..., THEN"_s));
        QVERIFY(section.previews().first()->accessibleDescription().startsWith(u"Paused, High"_s));
        QString opened;
        // Built without a router: the callback receives the address, which shows that a click on
        // the empty card asks for the full list.
        ProfileDecisionsSection empty({}, false, [&](const QString &location) { opened = location; });
        QVERIFY(empty.emptyCard());
        QTest::mouseClick(empty.emptyCard(), Qt::LeftButton);
        QCOMPARE(opened, u"/decisions"_s);
    }

    // ---- the research editor refreshes the hub on any close; an added tracker reloads ----

    void researchClosesIntoARefresh()
    {
        serve();
        Window w(600);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        QTest::mouseClick(w.page()->researchCard(), Qt::LeftButton);
        QTRY_VERIFY(w.top<ResearchContextPage>());
        // Cleared once the editor is open, so the reads seen below can only come from closing it.
        m_backend.clearRequests();
        // Popped without a result, as by a plain back. The hub has to reload even though nothing
        // says the text was changed.
        QVERIFY(w.router->pop());
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        QTRY_COMPARE(hubReads(), (QStringList{u"GET /user/profile"_s, u"GET /user/prompts"_s, u"GET /decisions"_s}));
    }

    void anAddedTrackerReloads_data()
    {
        QTest::addColumn<bool>("added");
        QTest::newRow("added") << true;
        QTest::newRow("closed") << false;
    }
    void anAddedTrackerReloads()
    {
        QFETCH(bool, added);
        serve();
        Window w(600);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        QTest::mouseClick(w.page()->addTrackerButton(), Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>(u"addTrackerDialog"_s)));
        QCOMPARE(dialog->titleText()->text(), u"Add Tracker"_s);
        const QList<HubRow *> items = dialog->findChildren<HubRow *>();
        QCOMPARE(items.size(), 5);
        HubRow *youtube = nullptr;
        // Picked by title, so the test does not depend on the order of the entries in the dialog.
        for (HubRow *item : items)
            if (item->title() == u"YouTube"_s)
                youtube = item;
        QVERIFY(youtube);
        QTest::mouseClick(youtube, Qt::LeftButton);
        TrackerFormPage *form = nullptr;
        QTRY_VERIFY((form = w.top<TrackerFormPage>()));
        QCOMPARE(form->type(), u"youtube"_s);
        m_backend.clearRequests();
        // The popped value is the only difference between the rows: true reports an added tracker,
        // no value means the form was just closed.
        QVERIFY(added ? w.router->pop(QVariant(true)) : w.router->pop());
        QTRY_VERIFY(w.page() && w.page()->isVisible());
        // The "closed" row expects no request at all, which can only be judged once pending work
        // has had time to run.
        QVERIFY(settleNetwork(m_backend));
        drainEvents();
        // Decisions are the last read of the series, so one request means the reload ran to its
        // end and none means the hub was left as it was.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/decisions"_s).size(), added ? 1 : 0);
        QCOMPARE(w.page()->shown(), ProfilePage::Shown::content);
    }

    // ---- back on the root asks before the application closes ----

    void exitAtTheRoot_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("exit") << true;
        QTest::newRow("cancel") << false;
    }
    void exitAtTheRoot()
    {
        QFETCH(bool, confirm);
        int quits = 0;
        // Counts instead of quitting, so the test process goes on after "Exit" is pressed.
        AppQuit::setHandlerForTesting([&quits] { ++quits; });
        serve();
        Window w(600);
        QTRY_COMPARE(w.page()->shown(), ProfilePage::Shown::content);
        QVERIFY(w.page()->backControl());
        // The hub is the only page in the router, so going back has nowhere to lead and the
        // question appears instead.
        QTest::mouseClick(w.page()->backControl(), Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        QCOMPARE(dialog->titleText()->text(), u"Exit App"_s);
        QAbstractButton *answer = nullptr;
        for (QAbstractButton *b : dialog->buttons())
            if (b->text() == (confirm ? u"Exit"_s : u"Cancel"_s))
                answer = b;
        QVERIFY(answer);
        QTest::mouseClick(answer, Qt::LeftButton);
        // The dialog may be deleted or merely hidden at this point; either counts as closed.
        QTRY_VERIFY(!w.host.findChild<ElegantDialogFrame *>() ||
                    !w.host.findChild<ElegantDialogFrame *>()->isVisible());
        // A quit that is asked for through the event loop would be missed if the counter were read
        // at once.
        drainEvents();
        QCOMPARE(quits, confirm ? 1 : 0);
        // The hub stays for both answers, since the replaced handler closes nothing.
        QVERIFY(w.page());
    }
};

// The application object comes first because widgets cannot be created without it, and it is
// destroyed after the test object.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProfileHubTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_profile_hub.moc"
