// The setup page over the menu counts (its sections, count chips, input-stream entries and the
// permission pruning) and the notification debug page (its log, the two backend test calls,
// the failed-notification history and the payload tester), driven through their controls.
#include "app/core_services.h"
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/settings/fcm_debug_page.h"
#include "features/settings/mobile_setup_page.h"
#include "features/settings/setup_menu_row.h"
#include "kit/elegant_button_clean.h"
#include "models/ordered_json.h"
#include "models/team_member_permissions.h"
#include "notification_routes.h"
#include "platform/preferences.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/app/notification_payload_tester.h"
#include "services/dashboard/menu_counts_bus.h"
#include "test_env.h"
#include "test_records.h"
#include "test_widgets.h"
#include "view_models/team_context_view_model.h"

#include <QAccessible>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

// Clock value handed to the debug page and to the payload generator. Its month, day, hour and
// minute are all single digits, so the history test can tell an unpadded time ("5/3 9:7") from a
// padded one.
const QDateTime kNow(QDate(2026, 3, 5), QTime(9, 7));
// The same moment as kNow, written with milliseconds and no zone offset. The verify request body
// below spells this text out again, so changing kNow means changing both, as well as the "Time:
// 5/3 9:7" line in the history test.
const QString kNowIso = u"2026-03-05T09:07:00.000"_s;

// Wraps the counts in an envelope with a status and a data object. The tests pass only the inner
// object, and an empty one stands for an answer that carries no counts.
FakeResponse countsAnswer(const QJsonObject &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"ok"_s}, {u"data"_s, data}});
}

// Text that does not parse gives an empty object and no error, so a typo in a row's JSON would
// show up as missing counts rather than as a parse failure.
QJsonObject parse(const QByteArray &text) { return QJsonDocument::fromJson(text).object(); }

// The rows of one section as the page shows them, its title first.
QStringList sectionRows(const MobileSetupPage &page, const QString &title)
{
    const QStringList rows = page.rowsForTesting();
    // The match is on the whole row text, so a title must be given exactly as the page writes it.
    const qsizetype at = rows.indexOf(u"section:"_s + title);
    // An absent section gives an empty list. The polling compare then sees a mismatch and tries
    // again, which lets a test wait for a section to appear.
    if (at < 0)
        return {};
    QStringList out{rows.at(at)};
    // Stops at the next section's title, or at the end of the list for the last section.
    for (qsizetype i = at + 1; i < rows.size() && !rows.at(i).startsWith(u"section:"_s); ++i)
        out << rows.at(i);
    return out;
}

QStringList sectionTitles(const MobileSetupPage &page)
{
    QStringList out;
    for (const QString &row : page.rowsForTesting()) {
        // The prefix "section:" is eight characters long, hence the mid(8) that leaves the bare
        // title.
        if (row.startsWith(u"section:"_s))
            out << row.mid(8);
    }
    return out;
}

// Gives the first row with exactly this label, or null when there is none. Tests use the null both
// to wait for a row that comes with the counts and to prove that a row was pruned.
SetupMenuRow *rowNamed(const MobileSetupPage &page, const QString &label)
{
    for (SetupMenuRow *row : page.rows()) {
        if (row->item().label == label)
            return row;
    }
    return nullptr;
}

// A narrow window with the root models and a router over the setup page and the pages it opens.
struct SetupWindow {
    // Members are destroyed in reverse order: router, then scope, then host. The host has to stay
    // first, because the other two are tied to its address and must be gone before it is.
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;

    SetupWindow()
    {
        host.resize(600, 900);
        // Done before the router is built, so that the host already has its scope when the router
        // creates the first page.
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        const auto label = [](const RouterState &s) -> QWidget * { return new QLabel(s.path()); };
        UrlRouter::Config config;
        // The routes are registered without a query. A provider entry goes to
        // "/input-streams?provider=youtube", which matches the "/input-streams" route, while the
        // router's location keeps the query.
        config.routes = {
            RouteDefinition::page(u"/setup-hub"_s,
                                  [](const RouterState &) -> QWidget * { return new MobileSetupPage; }),
            RouteDefinition::page(u"/settings/accounts"_s, label),
            RouteDefinition::page(u"/input-streams"_s, label),
        };
        config.initialLocation = u"/setup-hub"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        // With no margins and a stretch of 1 the navigator fills the host, so pages are laid out
        // at the full 600 by 900.
        layout->addWidget(router->rootNavigator(), 1);
        host.show();
    }
    // Null when another kind of page is current as well as when there is no page yet. Tests
    // therefore poll it before the first use, and also to see that the setup page has been
    // covered.
    MobileSetupPage *page() const { return qobject_cast<MobileSetupPage *>(router->currentPage()); }
};

// The sample a tester button builds, as the table of samples gives it.
QJsonObject expectedPayload(NotificationType type, const QString &wireType, const QJsonObject &extra)
{
    const QString name = notificationTypeName(type);
    const QString title = name + u" Test"_s;
    const QString body = u"This is a test notification for "_s + name;
    // For NEW_TWEET this ends up with five keys: the three here, plus conversationId and source
    // from the extras.
    QJsonObject data{{u"notificationType"_s, name}, {u"type"_s, wireType}, {u"timestamp"_s, kNowIso}};
    // The extras go in last, so an extra with the name of a common key would replace it.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        data.insert(it.key(), it.value());
    const QJsonObject titled{{u"title"_s, title}, {u"body"_s, body}};
    // The title and body appear twice, under notification and as the aps alert, and the data
    // object also appears twice, at the top level and inside apns. Both copies come from one local
    // value, so the test requires them to be equal.
    return QJsonObject{
        {u"notification"_s, titled},
        {u"data"_s, data},
        {u"apns"_s, QJsonObject{{u"payload"_s, QJsonObject{{u"aps"_s, QJsonObject{{u"alert"_s, titled},
                                                                                  {u"badge"_s, 1},
                                                                                  {u"sound"_s, u"default"_s},
                                                                                  {u"content-available"_s, 1}}}}},
                                {u"data"_s, data}}},
        {u"android"_s, QJsonObject{{u"priority"_s, u"high"_s},
                                   {u"notification"_s, QJsonObject{{u"channel_id"_s, u"high_importance_channel"_s},
                                                                   {u"priority"_s, u"high"_s},
                                                                   {u"default_sound"_s, true},
                                                                   {u"default_vibrate_timings"_s, true}}}}},
    };
}

// Extra data fields of the samples whose wire type is relevance_alert; only the source differs
// between them. NEW_CONVERSATION carries the same two keys under another wire type and lists them
// itself.
QJsonObject relevance(const QString &source)
{
    return {{u"conversationId"_s, u"test-conversation-123"_s}, {u"source"_s, source}};
}

} // namespace

class SetupPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // One backend and one UI host serve the whole run, so whatever a test leaves in them has to be
    // cleared in init().
    test::RecordingUiHost m_ui;

    // Gives a fresh page with the fixed clock, owned by the caller. Opening already writes to the
    // log, so tests that check the lines of one click note the log size first and look only at
    // what follows.
    std::unique_ptr<FCMDebugPage> openDebugPage()
    {
        auto page = std::make_unique<FCMDebugPage>(test::services(), [] { return kNow; });
        page->resize(600, 1400);
        page->show();
        return page;
    }

private Q_SLOTS:
    // A failed check here makes Qt Test skip every test function, since none of them can run
    // without the signed-in session.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The global host pointer is cleared while m_ui still exists, so nothing can reach it through
    // UiHost after this object is destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test runs this before each data row as well as before each test function, so no row sees
    // the requests or routes of the one before.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // The bus is a single instance for the process. Without the reset it would still count as
        // loaded from an earlier test, and waiting for isLoaded() would end at once on old counts.
        MenuCountsBus::instance().resetForTesting();
        Preferences::remove(u"failed_notifications"_s);
    }

    // The tracking section before the counts arrive and after: the fixed entries with their
    // chips, then one entry per provider with a count, in the providers' order.
    void setupEntries_data()
    {
        QTest::addColumn<QString>("counts"); // null: the answer is still on its way
        QTest::addColumn<QStringList>("tracking");
        // Shared part of the answers, placed inside the outer braces through %1. The zero for
        // competitors is deliberate test data: the expected entry is "item:Competitors" with no
        // "=0".
        const QString fixed = u"\"operatesSubjects\": 3, \"competitors\": 0"_s;
        // The null QString, not merely an empty one, marks this row, because the test asks
        // isNull().
        QTest::newRow("before load") << QString() << QStringList{u"item:What you run"_s, u"item:Competitors"_s};
        QTest::newRow("no providers") << u"{%1, \"inputStreamsByProvider\": {}}"_s.arg(fixed)
                                      << QStringList{u"item:What you run=3"_s, u"item:Competitors"_s};
        // A count of 2 gives "item:YouTube=2", while reddit with 0 gets no entry. QJsonObject
        // sorts its keys, so rtsp_camera comes before youtube in the answer; the expected order,
        // YouTube first, must therefore come from the page's own list of providers.
        QTest::newRow("two of three")
            << u"{%1, \"inputStreamsByProvider\": {\"youtube\": 2, \"rtsp_camera\": 1, \"reddit\": 0}}"_s.arg(fixed)
            << QStringList{u"item:What you run=3"_s, u"item:Competitors"_s, u"item:YouTube=2"_s,
                           u"item:RTSP camera=1"_s};
    }
    void setupEntries()
    {
        QFETCH(QString, counts);
        QFETCH(QStringList, tracking);
        // The hold has to be in place before the window exists, because the page asks for the
        // counts when it opens. The value -1 means that nothing is held.
        const int held = counts.isNull() ? m_backend.holdBack(u"GET"_s, MenuCountsBus::path) : -1;
        m_backend.on(u"GET"_s, MenuCountsBus::path,
                     countsAnswer(counts.isNull() ? QJsonObject() : parse(counts.toUtf8())));
        SetupWindow w;
        QTRY_VERIFY(w.page());
        MobileSetupPage *page = w.page();
        if (counts.isNull()) {
            // Waiting until the request has reached the backend makes the compare below describe a
            // page that has asked and is still waiting, not one that has yet to ask.
            QVERIFY(m_backend.waitForHeld(1));
        } else {
            QTRY_VERIFY(MenuCountsBus::instance().isLoaded());
        }
        // sectionRows() gives the title as its first row, so the expected list needs it too.
        tracking.prepend(u"section:WHAT I AM TRACKING"_s);
        QTRY_COMPARE(sectionRows(*page, u"WHAT I AM TRACKING"_s), tracking);
        // The page must ask exactly once, whether or not the answer has come.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, MenuCountsBus::path).size(), 1);
        // Lets the waiting request finish while the window that made it still exists.
        if (held >= 0)
            m_backend.release(held);
    }

    // A provider entry: its route, the fallback icon of a provider without one of its own, its
    // name with the count for assistive technology, and the push that back returns from.
    void providerEntryOpensItsList()
    {
        m_backend.on(u"GET"_s, MenuCountsBus::path,
                     countsAnswer(QJsonObject{
                         {u"inputStreamsByProvider"_s, QJsonObject{{u"youtube"_s, 2}, {u"rtsp_camera"_s, 1}}}}));
        SetupWindow w;
        QTRY_VERIFY(w.page());
        MobileSetupPage *page = w.page();
        // A provider's row exists only once the counts have arrived, so having the page is not
        // enough; the row itself is awaited.
        QTRY_VERIFY(rowNamed(*page, u"RTSP camera"_s));
        SetupMenuRow *camera = rowNamed(*page, u"RTSP camera"_s);
        // The route carries the provider's raw key, rtsp_camera, and not the display name shown in
        // the row.
        QCOMPARE(camera->item().route, u"/input-streams?provider=rtsp_camera"_s);
        QCOMPARE(camera->item().iconAsset, u"assets/icons/automated.svg"_s);
        SetupMenuRow *youtube = rowNamed(*page, u"YouTube"_s);
        QCOMPARE(youtube->item().route, u"/input-streams?provider=youtube"_s);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(youtube);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), u"YouTube, 2"_s);
        QCOMPARE(a->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());

        QTest::mouseClick(youtube, Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/input-streams?provider=youtube"_s);
        QTRY_VERIFY(w.page() == nullptr);
        // Something to pop proves that the entry pushed its page on top and did not replace the
        // setup page.
        QVERIFY(w.router->canPop());
        w.router->pop();
        // Comparing the pointers shows that the same page object was kept underneath and not
        // rebuilt, which is also why page may still be used below.
        QTRY_COMPARE(w.page(), page);

        QTest::mouseClick(rowNamed(*page, u"Connected Accounts"_s), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/settings/accounts"_s);
    }

    // In the own workspace every entry shows; a team member sees only the entries their keys
    // open, and a section left with none goes with its title.
    void permissionPruning_data()
    {
        QTest::addColumn<QJsonObject>("permissions"); // empty: the own workspace
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QStringList>("absent");
        // The titles in display order; the compare is on the whole list, so order counts as much
        // as presence.
        const QStringList all{u"WHAT I KNOW ABOUT YOU"_s, u"WHAT I MAKE"_s,
                              u"WHAT MATTERS TO YOU"_s,   u"WHAT I AM DOING FOR YOU"_s,
                              u"WHAT I AM TRACKING"_s,    u"YOUR CONFIGURATIONS"_s,
                              u"A FEW TIPS FOR YOU"_s,    u"ARCHIVED"_s};
        QTest::newRow("owner") << QJsonObject() << all << QStringList();
        // With task_view alone, three of the eight sections go: WHAT I MAKE, WHAT MATTERS TO YOU
        // and YOUR CONFIGURATIONS.
        QTest::newRow("member without social_media_view")
            << QJsonObject{{u"task_view"_s, true}}
            << QStringList{u"WHAT I KNOW ABOUT YOU"_s, u"WHAT I AM DOING FOR YOU"_s, u"WHAT I AM TRACKING"_s,
                           u"A FEW TIPS FOR YOU"_s, u"ARCHIVED"_s}
            << QStringList{u"What I can make"_s, u"Goals"_s, u"Brand Kit"_s, u"Email Templates"_s};
        // These two keys keep seven sections and lose only WHAT I MAKE. The absent labels are
        // listed separately because a section can stay while some of its entries are pruned.
        QTest::newRow("member with goals_view") << QJsonObject{{u"goals_view"_s, true}, {u"messaging_view"_s, true}}
                                                << QStringList{u"WHAT I KNOW ABOUT YOU"_s,
                                                               u"WHAT MATTERS TO YOU"_s,
                                                               u"WHAT I AM DOING FOR YOU"_s,
                                                               u"WHAT I AM TRACKING"_s,
                                                               u"YOUR CONFIGURATIONS"_s,
                                                               u"A FEW TIPS FOR YOU"_s,
                                                               u"ARCHIVED"_s}
                                                << QStringList{u"Decisions"_s, u"Brand Kit"_s, u"What I can make"_s};
    }
    void permissionPruning()
    {
        QFETCH(QJsonObject, permissions);
        QFETCH(QStringList, sections);
        QFETCH(QStringList, absent);
        m_backend.on(u"GET"_s, MenuCountsBus::path, countsAnswer(QJsonObject{}));
        SetupWindow w;
        if (!permissions.isEmpty()) {
            const SessionTeamMembership member = test::teamMembership(TeamMemberPermissions::fromJson(permissions));
            // waitFor() runs an event loop until the switch is done, so the page may already have
            // been built for the own workspace. The sections are polled below to give it time to
            // prune itself.
            QCoro::waitFor(w.scope.teamContext().setCurrentTeam(member.leaderId, member));
        }
        QTRY_VERIFY(w.page());
        MobileSetupPage *page = w.page();
        QTRY_VERIFY(MenuCountsBus::instance().isLoaded());
        QTRY_COMPARE(sectionTitles(*page), sections);
        // Looked at only after the section titles match, when the pruning has taken effect; before
        // that a row could still be there.
        for (const QString &label : absent)
            QVERIFY2(!rowNamed(*page, label), qPrintable(label));
        QVERIFY(rowNamed(*page, u"What you run"_s));
        QVERIFY(rowNamed(*page, u"Competitors"_s)); // its page lets every member in
    }

    // The two test calls: what goes out (nulls written, keys in order, the timestamp of the
    // page's clock) and the lines the answer gives, for an accepted answer and a failing one.
    void backendTestCalls_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // Kept as raw bytes, because comparing parsed objects would hide the key order that the
        // test is meant to pin down.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("lines");
        const QByteArray verify =
            R"({"timestamp":"2026-03-05T09:07:00.000","platform":"desktop","firebase":"not_supported"})";
        const QByteArray sendTest = R"({"deviceToken":null,"platform":"ANDROID","environment":null})";
        // Each call logs three lines: the start, the outcome, and then either the server's answer
        // or the error.
        QTest::newRow("verify ok") << u"Verify Server Credentials"_s << u"/push-notification/verify-credentials"_s
                                   << 200 << verify
                                   << QStringList{u"🔍 Verifying server FCM credentials..."_s,
                                                  u"✅ Server credentials verification successful"_s,
                                                  uR"(📊 Server response: {"success":true})"_s};
        // The last line here is only the beginning of the real one; the test cuts the logged line
        // down to it before comparing.
        QTest::newRow("verify 500") << u"Verify Server Credentials"_s << u"/push-notification/verify-credentials"_s
                                    << 500 << verify
                                    << QStringList{u"🔍 Verifying server FCM credentials..."_s,
                                                   u"❌ Server credentials verification failed"_s,
                                                   u"❌ Error: DioException [badResponse] status 500"_s};
        QTest::newRow("send ok") << u"Send Test Notification"_s << u"/push-notification/send-test"_s << 200 << sendTest
                                 << QStringList{u"🔔 Sending test notification..."_s,
                                                u"✅ Test notification sent successfully"_s,
                                                uR"(📊 Server response: {"success":true})"_s};
        QTest::newRow("send 500") << u"Send Test Notification"_s << u"/push-notification/send-test"_s << 500 << sendTest
                                  << QStringList{u"🔔 Sending test notification..."_s, u"❌ Test notification failed"_s,
                                                 u"❌ Error: DioException [badResponse] status 500"_s};
    }
    void backendTestCalls()
    {
        QFETCH(QString, button);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, lines);
        // The body says success only for status 200, and the accepted rows expect that JSON word
        // for word in the log.
        m_backend.on(u"POST"_s, path, FakeResponse::json(status, QJsonObject{{u"success"_s, status == 200}}));
        auto page = openDebugPage();
        // Any label other than the verify one selects the send button; the accessible name checked
        // next catches a row with a misspelt label.
        CleanButton *control = button == u"Verify Server Credentials"_s ? page->verifyButton() : page->sendTestButton();
        QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), button);
        const int before = int(page->logLines().size());
        QTest::mouseClick(control, Qt::LeftButton);
        // The click is delivered synchronously and the answer needs the event loop, so the busy
        // state must be checked here, before anything polls.
        QVERIFY(page->isBusy());
        // A running call also locks the other actions, for which the register button serves as the
        // sample.
        QVERIFY(!page->registerButton()->isEnabled());
        QTRY_VERIFY(!page->isBusy());
        QVERIFY(page->registerButton()->isEnabled());
        const auto sent = m_backend.requestsTo(u"POST"_s, path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().body, body);
        QStringList shown = page->logLines().mid(before);
        // The error line carries the client's whole text; its start is what the page adds.
        if (status != 200) {
            QVERIFY2(shown.last().startsWith(lines.last()), qPrintable(shown.last()));
            shown.last() = lines.last();
        }
        QCOMPARE(shown, lines);
        // The list widget must hold one item per log line, so the visible log and logLines()
        // cannot drift apart.
        QCOMPARE(page->logList()->count(), int(page->logLines().size()));
    }

    // The devbackend's answers, as scripts/run serves them: the check passes, the test push
    // fails for want of a device token.
    void devbackendAnswersTheTestCalls()
    {
        test::installNotificationRoutes(m_backend);
        auto page = openDebugPage();
        QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
        // The page is already busy when the click returns, as backendTestCalls checks, so this
        // wait cannot end before the call has run.
        QTRY_VERIFY(!page->isBusy());
        QVERIFY(page->logLines().contains(u"✅ Server credentials verification successful"_s));
        QTest::mouseClick(page->sendTestButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->isBusy());
        // A failed call ends with the outcome line followed by the error line, so the outcome is
        // the last but one.
        QCOMPARE(page->logLines().at(page->logLines().size() - 2), u"❌ Test notification failed"_s);
        QVERIFY(page->logLines().last().contains(u"status 500"_s));
    }

    // Opening: the diagnostics lines and the history read from the preference, each record
    // with its fallbacks; then "Clear History" empties it, and a permission request fails.
    void openingHistoryAndPermissions()
    {
        // Stored before the page is made, since the history is read on opening. The first record
        // is complete; the second has no timestamp, message id or title, to bring out the
        // fallbacks.
        Preferences::setValue(
            u"failed_notifications"_s,
            QStringList{
                uR"({"timestamp":"2026-02-01T18:05:00.000","messageId":"m1","notification":{"title":"Brief","body":"b"},"error":"e1"})"_s,
                uR"({"notification":{"body":"only a body"},"error":"e2"})"_s});
        auto page = openDebugPage();
        QTRY_COMPARE(page->failedRecords().size(), 2);
        const QStringList log = page->logLines();
        for (const QString &expected :
             {u"📊 Running initial FCM diagnostics..."_s, u"✅ Initial diagnostics complete"_s, u"📱 Build mode: null"_s,
              u"🔧 Platform: desktop"_s, u"⚠️ FCM token not available"_s,
              u"📋 Loading failed notifications history..."_s, u"✅ Loaded 2 failed notification records"_s})
            QVERIFY2(log.contains(expected), qPrintable(expected));
        QStringList texts;
        for (QLabel *label : page->failedList()->findChildren<QLabel *>())
            texts << label->text();
        // Times are day/month and hour:minute without padding: 2026-02-01T18:05 becomes "1/2
        // 18:5". The second record has no time of its own and takes the page's clock, "5/3 9:7";
        // its missing title and id become "Unknown notification" and "Unknown".
        for (const QString &expected :
             {u"Brief"_s, u"Error: e1"_s, u"Time: 1/2 18:5"_s, u"ID: m1"_s, u"Unknown notification"_s, u"only a body"_s,
              u"Time: 5/3 9:7"_s, u"ID: Unknown"_s})
            QVERIFY2(texts.contains(expected), qPrintable(expected));

        QTest::mouseClick(page->clearButton(), Qt::LeftButton);
        QTRY_VERIFY(page->logLines().contains(u"✅ Failed notifications history cleared"_s));
        QVERIFY(page->failedRecords().isEmpty());
        // Clearing removes the key itself and does not leave an empty list behind.
        QVERIFY(!Preferences::contains(u"failed_notifications"_s));
        // With no records, failedList() is a plain label in place of the container searched above,
        // so the widget has to be fetched again after clearing.
        auto *none = qobject_cast<QLabel *>(page->failedList());
        QVERIFY(none);
        QCOMPARE(none->text(), u"No failed notifications recorded"_s);

        QTest::mouseClick(page->permissionsButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->isBusy());
        QVERIFY(page->logLines().at(page->logLines().size() - 2) == u"🔔 Requesting notification permissions..."_s);
        QVERIFY(page->logLines().last().startsWith(u"❌ Error requesting permissions: "_s));
        // The button must come back after the failure, so that the request can be repeated.
        QVERIFY(page->permissionsButton()->isEnabled());

        QTest::mouseClick(page->registerButton(), Qt::LeftButton);
        QTRY_COMPARE(page->logLines().last(), u"✅ Device registration request sent"_s);
    }

    // The limit is 15 characters. The letters a to o are exactly 15 and stay whole; one more, and
    // the first 15 are kept with three dots added, which makes the 16-character token 18
    // characters long.
    void tokenShortening_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("shown");
        QTest::newRow("15 whole") << u"abcdefghijklmno"_s << u"abcdefghijklmno"_s;
        QTest::newRow("16 cut") << u"abcdefghijklmnop"_s << u"abcdefghijklmno..."_s;
    }
    void tokenShortening()
    {
        QFETCH(QString, token);
        QFETCH(QString, shown);
        QCOMPARE(FCMDebugPage::truncateToken(token), shown);
    }

    // Every sample of the table, and what its button reports on this build.
    void payloads_data()
    {
        // The row stores a position rather than the type, because the same index picks the type
        // from testedTypes() and its button from testerButtons().
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("wireType");
        QTest::addColumn<QJsonObject>("extra");
        using T = NotificationType;
        // The order must be that of testedTypes(), which is compared entry by entry below. An
        // empty extra means that the sample carries only the three common data fields.
        const QList<std::tuple<T, QString, QJsonObject>> rows = {
            {T::NEW_TWEET, u"relevance_alert"_s, relevance(u"TWEET"_s)},
            {T::NEW_NEWS, u"relevance_alert"_s, relevance(u"NEWS"_s)},
            {T::CONTENT_READY,
             u"digest_ready"_s,
             {{u"digestId"_s, u"test-digest-123"_s}, {u"digestType"_s, u"EARLY_MORNING"_s}}},
            {T::RESPONSE_SUGGESTION, u"suggestion"_s, {}},
            {T::ONBOARDING, u"onboarding"_s, {}},
            {T::ACCOUNT, u"account"_s, {}},
            {T::NEW_CONVERSATION,
             u"conversation"_s,
             {{u"conversationId"_s, u"test-conversation-123"_s}, {u"source"_s, u"UNKNOWN"_s}}},
            {T::NEW_REEL, u"relevance_alert"_s, relevance(u"INSTAGRAM_REEL"_s)},
            {T::NEW_YOUTUBE_VIDEO, u"relevance_alert"_s, relevance(u"YOUTUBE"_s)},
            {T::NEW_FACEBOOK_POST, u"relevance_alert"_s, relevance(u"FACEBOOK"_s)},
            {T::NEW_INSTAGRAM_POST, u"relevance_alert"_s, relevance(u"INSTAGRAM"_s)},
            {T::NEW_REDDIT_POST, u"relevance_alert"_s, relevance(u"REDDIT"_s)},
            {T::NEW_LINKEDIN_POST, u"relevance_alert"_s, relevance(u"LINKEDIN"_s)},
            {T::PENDING_APPROVAL, u"PENDING_APPROVAL"_s, {}},
            {T::CONTENT_PROPOSAL_READY,
             u"content_proposal"_s,
             {{u"conversationId"_s, u"test-conversation-123"_s},
              {u"platform"_s, u"LINKEDIN"_s},
              {u"proposalType"_s, u"FRESH"_s}}},
            {T::CONTACT_SPECIAL_DAY, u"contact_special_day"_s, {}},
            {T::BROADCAST_COMPLETE, u"broadcast_completion"_s, {}},
            {T::ENGAGEMENT_ALERT, u"engagement_alert"_s, {}},
            {T::INCOMING_DM, u"incoming_dm"_s, {}},
        };
        // A type added to the tester without a row here fails at this point. The check also comes
        // first because the loop indexes testedTypes() by the length of this list.
        QCOMPARE(NotificationPayloadTester::testedTypes().size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            const auto &[type, wire, extra] = rows.at(i);
            QCOMPARE(NotificationPayloadTester::testedTypes().at(i), type);
            QTest::newRow(qPrintable(notificationTypeName(type))) << i << wire << extra;
        }
    }
    void payloads()
    {
        QFETCH(int, index);
        QFETCH(QString, wireType);
        QFETCH(QJsonObject, extra);
        const NotificationType type = NotificationPayloadTester::testedTypes().at(index);
        const QString name = notificationTypeName(type);
        // The body is passed before the title. Both are strings, so swapping them would compile
        // and only show up in the compare below.
        const OrderedJson payload = NotificationPayloadTester::generatePayload(
            u"This is a test notification for "_s + name, name + u" Test"_s, type, [] { return kNow; });
        // QJsonObject does not keep insertion order, so this compares content only; the top-level
        // order is checked on the ordered payload itself in the next step.
        QCOMPARE(payload.toJsonObject(), expectedPayload(type, wireType, extra));
        // The list stands in parentheses because the macro would otherwise split it at its commas.
        QCOMPARE(payload.keys(), (QStringList{u"notification"_s, u"data"_s, u"apns"_s, u"android"_s}));

        auto page = openDebugPage();
        CleanButton *button = page->testerButtons().at(index);
        // Confirms that the button at this index belongs to the type at the same index, before its
        // click is judged.
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), name);
        const int before = int(page->logLines().size());
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly two lines are expected for a click: the start and the error that this build
        // gives when the test notification is created.
        QTRY_COMPARE(page->logLines().size(), before + 2);
        QCOMPARE(page->logLines().at(before), u"🔔 Testing "_s + name + u" notification locally..."_s);
        QVERIFY(page->logLines().at(before + 1).startsWith(u"❌ Error creating test notification: "_s));
        QVERIFY(!page->isBusy());
    }
};

// Supplies main() with the application object that the widgets need. The moc file has to be
// included after it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(SetupPagesTest)
#include "tst_setup_pages.moc"
