/*
 * Drives the notification service from outside and checks what it leaves behind: the locations
 * sent to a recording router, the requests that reached a fake backend, and the lines in the log
 * file. Payloads go in as JSON, pass through the type lookup, and come out as one location, with a
 * digest also starting a background refresh. The router, the signed-in user, the log file and the
 * poll clock are shared by the tests, so init puts back the user, log and clock and empties the
 * recorded locations and requests. Further tests cover read marks, inbox parsing and the stored
 * list of failed notifications.
 */
#include "app/app_modules.h"
#include "app/core_services.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "models/json_record_error.h"
#include "models/notification_model.h"
#include "models/notification_type.h"
#include "notification_routes.h"
#include "platform/preferences.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/app/notification_service.h"
#include "services/auth/auth_service.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/logging/file_logger.h"
#include "test_async.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

// Stands where the application's router does: the service navigates with its go.
class RecordingRouter : public QObject {
    Q_OBJECT
public:
    // Kept in call order. Tests compare the whole list, so a second navigation fails them just as
    // a wrong one does.
    QStringList locations;
    // The service cannot know this local class, so the call has to go through the meta-object.
    // Renaming go or dropping Q_INVOKABLE would leave the service with nothing to call.
    Q_INVOKABLE void go(const QString &location) { locations.append(location); }
};

// An orchestrator that reads no feed by itself: only the refresh asks the backend.
class FeedlessOrchestrator : public WidgetOrchestrator {
protected:
    // Does nothing, so that the digest test can count refresh requests and expect exactly one.
    void fetchInBackground(bool full) override { Q_UNUSED(full); }
};

QJsonObject object(const char *json) { return QJsonDocument::fromJson(json).object(); }

// Flushes first, so that lines the logger still holds are in the file when it is read. Checks that
// a line is absent depend on this as much as checks that it is present.
QString logText()
{
    FileLogger::flush();
    return test::logFileText();
}

// With false, the empty optional is passed on, which means nobody is signed in.
void signIn(bool in)
{
    std::optional<User> user;
    if (in) {
        user = User{};
        user->id = u"u1"_s;
        user->email = u"demo@solmek.test"_s;
    }
    AuthService::instance().setCurrentUserForTesting(user);
}

} // namespace

class NotificationServiceTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    RecordingRouter m_router;

    // Looked up anew on each call and not stored, because a test may reset the shared services in
    // between.
    NotificationService &service() { return test::services().notifications(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        // Follows the start because the service comes from the services started there. If the
        // start fails, QVERIFY returns before this line.
        service().setRouter(&m_router);
    }
    // The router and the UI host are members of this object, so the pointers to them are taken
    // back while both still exist.
    void cleanupTestCase()
    {
        service().setRouter(nullptr);
        UiHost::setInstance(nullptr);
    }
    // Undoes what single tests change: navigation signs the user out, and the timeout test sets a
    // clock that is local to it. The log is flushed before its reset, so that lines still waiting
    // from the previous test do not turn up in this one.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_router.locations.clear();
        signIn(true);
        FileLogger::flush();
        FileLogger::resetForTesting();
        service().setClockForTesting(nullptr);
        test::services().notifications(); // the process's services serve it again
    }

    // ---- the type lookup ----

    void typeFromString_data()
    {
        QTest::addColumn<QJsonValue>("text"); // null: absent
        QTest::addColumn<QString>("printed");
        QTest::newRow("absent") << QJsonValue() << u"NotificationType.ACCOUNT"_s;
        // An alias has no type of its own: digest_ready gives CONTENT_READY, and case does not
        // matter.
        QTest::newRow("lower case alias") << QJsonValue(u"digest_ready"_s) << u"NotificationType.CONTENT_READY"_s;
        // A hyphen counts as an underscore, so "Pending-Approval" matches PENDING_APPROVAL.
        QTest::newRow("a hyphen") << QJsonValue(u"Pending-Approval"_s) << u"NotificationType.PENDING_APPROVAL"_s;
        QTest::newRow("longer alias") << QJsonValue(u"contact_special_day_reminder"_s)
                                      << u"NotificationType.CONTACT_SPECIAL_DAY"_s;
        QTest::newRow("dm") << QJsonValue(u"dm"_s) << u"NotificationType.INCOMING_DM"_s;
        // The leading space is part of the text, so " NEWS" matches nothing and gets the fallback
        // ACCOUNT.
        QTest::newRow("not trimmed") << QJsonValue(u" NEWS"_s) << u"NotificationType.ACCOUNT"_s;
        // The whole text has to match. NEWSLETTER begins with NEWS but still falls back to
        // ACCOUNT.
        QTest::newRow("unknown") << QJsonValue(u"NEWSLETTER"_s) << u"NotificationType.ACCOUNT"_s;
        QTest::newRow("empty") << QJsonValue(u""_s) << u"NotificationType.ACCOUNT"_s;
    }
    void typeFromString()
    {
        QFETCH(QJsonValue, text);
        // Keeps absent and empty apart: a null value becomes nullopt, while "" is passed on as a
        // text.
        const std::optional<QString> value = text.isString() ? std::optional(text.toString()) : std::nullopt;
        QTEST(notificationTypeText(notificationTypeFromString(value)), "printed");
    }

    // ---- navigation ----

    void navigation_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("location");
        // The id alone does not choose the page. Without a type, a payload with a digestId still
        // opens the inbox.
        QTest::newRow("no type") << QByteArray(R"({"digestId":"d7"})") << u"/notifications"_s;
        // With both keys present, type is ignored; otherwise DM would have led to /messaging.
        QTest::newRow("notificationType wins")
            << QByteArray(R"({"notificationType":"ONBOARDING","type":"DM"})") << u"/onboarding"_s;
        QTest::newRow("type alone") << QByteArray(R"({"type":"dm"})") << u"/messaging"_s;
        // A conversation id takes precedence over the feed; the same kind of notification without
        // one goes to /updates.
        QTest::newRow("tweet conversation")
            << QByteArray(R"({"type":"NEW_TWEET","conversationId":"c1"})") << u"/conversation/c1?from=notifications"_s;
        QTest::newRow("tweet feed") << QByteArray(R"({"type":"TWEET"})") << u"/updates"_s;
        QTest::newRow("news feed") << QByteArray(R"({"type":"NEWS"})") << u"/updates"_s;
        QTest::newRow("reel conversation")
            << QByteArray(R"({"type":"REEL","conversationId":"c2"})") << u"/conversation/c2?from=notifications"_s;
        QTest::newRow("linkedin feed") << QByteArray(R"({"type":"LINKEDIN"})") << u"/updates"_s;
        QTest::newRow("digest") << QByteArray(R"({"type":"digest_ready","digestId":"d7"})") << u"/digest/d7"_s;
        // An empty digest id is treated like a missing one and opens the latest digest.
        QTest::newRow("digest, empty id")
            << QByteArray(R"({"type":"CONTENT_READY","digestId":""})") << u"/digest/latest"_s;
        QTest::newRow("suggestion") << QByteArray(R"({"type":"RESPONSE_SUGGESTION"})") << u"/chat"_s;
        QTest::newRow("conversation, empty id") << QByteArray(R"({"type":"NEW_CONVERSATION","conversationId":""})")
                                                << u"/conversation/?from=notifications"_s;
        // A missing id leads to the chat, while the empty one in the row above stays on the
        // conversation path.
        QTest::newRow("conversation, none") << QByteArray(R"({"type":"NEW_CONVERSATION"})") << u"/chat"_s;
        // The id must remain one path segment. Unencoded, "a/b?x=1" would add a segment at the
        // slash and start a query at the question mark; encoded, it becomes a%2Fb%3Fx%3D1.
        QTest::newRow("conversation id encoded") << QByteArray(R"({"type":"CONVERSATION","conversationId":"a/b?x=1"})")
                                                 << u"/conversation/a%2Fb%3Fx%3D1?from=notifications"_s;
        // Percent-encoding leaves dots as they are, so ".." would still read as a step up in the
        // path. Such an id is dropped and the chat opens instead.
        QTest::newRow("conversation id a dot segment")
            << QByteArray(R"({"type":"CONVERSATION","conversationId":".."})") << u"/chat"_s;
        // Ids may arrive as JSON numbers; 91 becomes the text "91" in the path.
        QTest::newRow("approval, number")
            << QByteArray(R"({"type":"PENDING_APPROVAL","pendingActionId":91})") << u"/pending-action/91"_s;
        QTest::newRow("approval, encoded")
            << QByteArray(R"({"type":"PENDING_APPROVAL","pendingActionId":"a/b"})") << u"/pending-action/a%2Fb"_s;
        // Without a usable id there is no approval page to open, so the inbox is the fallback.
        QTest::newRow("approval, empty") << QByteArray(R"({"type":"PENDING_APPROVAL","pendingActionId":""})")
                                         << u"/notifications"_s;
        QTest::newRow("proposal, none") << QByteArray(R"({"type":"CONTENT_PROPOSAL"})") << u"/notifications"_s;
        QTest::newRow("special day, none") << QByteArray(R"({"type":"SPECIAL_DAY"})") << u"/contacts"_s;
        // The saga id is part of the path and the conversation id goes into the query. The
        // from=notifications marker of the conversation pages is not added.
        QTest::newRow("saga with conversation")
            << QByteArray(R"({"type":"BROADCAST_COMPLETE","sagaId":"s1","conversationId":"c1"})")
            << u"/broadcast/saga/s1?conversationId=c1"_s;
        // A raw "c&x=1" would end the value at "c" and add a second parameter x. Encoded as
        // c%26x%3D1 it stays one value.
        QTest::newRow("saga, query value encoded")
            << QByteArray(R"({"type":"BROADCAST_COMPLETE","sagaId":"s1","conversationId":"c&x=1"})")
            << u"/broadcast/saga/s1?conversationId=c%26x%3D1"_s;
        QTest::newRow("saga alone") << QByteArray(R"({"type":"BROADCAST_COMPLETE","sagaId":"s1"})")
                                    << u"/broadcast/saga/s1"_s;
        QTest::newRow("no saga") << QByteArray(R"({"type":"BROADCAST_COMPLETION"})") << u"/broadcast/activity"_s;
        // The user id comes as the number 17, and an empty postId leaves out the post parameter
        // altogether.
        QTest::newRow("engagement")
            << QByteArray(R"({"type":"ENGAGEMENT_ALERT","platform":"instagram","platformUserId":17,"postId":""})")
            << u"/your-activity/instagram/17"_s;
        QTest::newRow("engagement, post")
            << QByteArray(R"({"type":"ENGAGEMENT","platform":"instagram","platformUserId":"17","postId":"p/9"})")
            << u"/your-activity/instagram/17?post=p%2F9"_s;
        // The detail page needs both the platform and the user; with the platform alone the
        // general activity page opens.
        QTest::newRow("engagement, no user")
            << QByteArray(R"({"type":"ENGAGEMENT_ALERT","platform":"instagram"})") << u"/your-activity"_s;
    }
    void navigation()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, location);
        signIn(false); // the digest's refresh stays out of it
        service().navigateBasedOnNotification(QJsonDocument::fromJson(payload).object());
        QCOMPARE(m_router.locations, QStringList{location});
    }

    // What reaches the log file: the lines with the markers, nothing else.
    void navigationLinesInTheLogFile()
    {
        service().navigateBasedOnNotification(object(R"({"type":"PENDING_APPROVAL","pendingActionId":91})"));
        const QString text = logText();
        QVERIFY(text.contains(u"[NOTIFICATION] 🧭 Starting navigation based on notification data..."_s));
        QVERIFY(text.contains(u"[NOTIFICATION] 🏷️ Parsed notification type: NotificationType.PENDING_APPROVAL"_s));
        // The number is logged as quoted text, the same form it has when it is put into the path.
        QVERIFY(text.contains(u"[NOTIFICATION] 🆔 Extracted pending action ID: \"91\""_s));
        // An id the payload lacks is logged as the word null in quotes, so the line appears
        // whether or not there is an id.
        QVERIFY(text.contains(u"[NOTIFICATION] 🆔 Extracted saga ID: \"null\""_s));
        QVERIFY(text.contains(u"[NOTIFICATION] ✅ Navigating to pending approval: /pending-action/91"_s));
        QVERIFY(!text.contains(u"Navigation data"_s));
        QVERIFY(!text.contains(u"Notification type string"_s));
        QVERIFY(!text.contains(u"Navigation handling completed"_s));
    }

    void noRouterNoNavigation()
    {
        service().setRouter(nullptr);
        service().navigateBasedOnNotification(object(R"({"type":"ACCOUNT"})"));
        // Put back before the checks: a failing QVERIFY returns at once, and the tests after this
        // one would then run without a router.
        service().setRouter(&m_router);
        QVERIFY(m_router.locations.isEmpty());
        QVERIFY(logText().contains(u"[NOTIFICATION] ❌ Cannot navigate: no router set"_s));
    }

    // ---- the digest ----

    void digestNotificationRefreshesTheDigestOnce()
    {
        // The module name is a placeholder in the route, so a refresh of some other module would
        // also be answered and counted. The event must carry the module-update name and the digest
        // module for the orchestrator to have data to store.
        m_backend.on(u"GET"_s, u"/dashboard/refresh/:module"_s,
                     FakeResponse::sse(
                         {test::FakeSseEvent::json(QJsonObject{{u"module"_s, u"digest"_s},
                                                               {u"data"_s, QJsonObject{{u"items"_s, QJsonArray()}}},
                                                               {u"hash"_s, u"h1"_s},
                                                               {u"computedAt"_s, u"2026-12-31T08:00:00Z"_s}},
                                                   0, u"module-update"_s)}));
        FeedlessOrchestrator orchestrator;
        test::services().setWidgetOrchestrator(&orchestrator);
        service().navigateBasedOnNotification(object(R"({"type":"CONTENT_READY","digestId":"d7"})"));
        // The navigation does not wait for the refresh.
        QCOMPARE(m_router.locations, QStringList{u"/digest/d7"_s});
        // Waits for the request itself, since the navigation has returned before the refresh is
        // sent.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/dashboard/refresh/:module"_s, 1));
        // The request alone is not enough: this shows that the streamed answer was read and handed
        // to the orchestrator.
        QTRY_VERIFY(orchestrator.getModuleData(u"digest"_s).has_value());
        // Lets outstanding traffic finish before counting, so that a second refresh could not
        // arrive after the check.
        QVERIFY(test::settleNetwork(m_backend));
        const auto refreshes = m_backend.requestsTo(u"GET"_s, u"/dashboard/refresh/:module"_s);
        QCOMPARE(refreshes.size(), 1);
        // The placeholder matches other modules too, so the real target is compared to prove it
        // was the digest.
        QCOMPARE(QString::fromUtf8(refreshes.first().target), u"/dashboard/refresh/digest"_s);
        // The orchestrator is a local and the services were given its address, so they are reset
        // while it still exists.
        test::services().resetForTesting();
    }

    void digestWaitsTenSecondsForTheDashboard()
    {
        AppModules::resetForTesting(); // no failed attempt: the wait waits instead of retrying
        CoreServices services;         // whose orchestrator never comes
        // Called for its effect, not its result; init makes the same call on the process's
        // services to switch back.
        services.notifications();
        test::FakePollClock clock;
        // The wait runs on this clock, so ten seconds pass in two calls to advance.
        service().setClockForTesting(&clock);
        const QString line = u"[NOTIFICATION] ❌ Failed to refresh digest widget data: timeout"_s;

        service().navigateBasedOnNotification(object(R"({"type":"DIGEST_READY"})"));
        QCOMPARE(m_router.locations, QStringList{u"/digest/latest"_s});
        // Stops one millisecond short of the limit. Events are processed before the log is read,
        // so a timeout that came too early would have had its chance to show.
        clock.advance(9999);
        QCoreApplication::processEvents();
        QVERIFY(!logText().contains(line));
        // 9999 + 1 = 10000 ms, which reaches the limit exactly. The check is then repeated for a
        // while because the waiting coroutine continues through the event loop.
        clock.advance(1);
        QTRY_VERIFY(logText().contains(line));
        // The wait ended without an orchestrator, so the refresh was given up before a request was
        // made.
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/dashboard/refresh/:module"_s).isEmpty());
    }

    // ---- read marks ----

    void markRead_data()
    {
        // Chooses between the two calls; the id is ignored when this is true.
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("target"); // empty: nothing sent
        QTest::addColumn<QString>("logged"); // a line the log file holds afterwards; empty: none
        QTest::newRow("one") << false << u"91"_s << 200 << u"/push-notification/91/read"_s << QString();
        QTest::newRow("one, encoded") << false << u"a/b"_s << 200 << u"/push-notification/a%2Fb/read"_s << QString();
        // The expected text stops after "Error: ", so the wording of the network error is left
        // open.
        QTest::newRow("one, refused") << false << u"91"_s << 500 << u"/push-notification/91/read"_s
                                      << u"[NOTIFICATION] ❌ Mark notification as read failed: 91, Error: "_s;
        // The backend would answer 200, yet nothing is sent: the id is refused before a request is
        // built, and the refusal is logged like a failed request.
        QTest::newRow("one, a dot segment") << false << u".."_s << 200 << QString()
                                            << u"[NOTIFICATION] ❌ Mark notification as read failed: .., Error: "_s;
        QTest::newRow("all") << true << QString() << 200 << u"/push-notification/read-all"_s << QString();
        QTest::newRow("all, refused") << true << QString() << 503 << u"/push-notification/read-all"_s
                                      << u"[NOTIFICATION] ❌ Mark all notifications as read failed: "_s;
    }
    void markRead()
    {
        QFETCH(bool, all);
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(QString, target);
        QFETCH(QString, logged);
        // The wildcard covers the single and the read-all path, so a request to the wrong one is
        // still recorded and shows up in the comparison of targets.
        m_backend.on(u"PUT"_s, u"/push-notification*"_s, FakeResponse::json(status, QJsonObject{{u"ok"_s, true}}));
        auto mark = all ? service().markAllAsRead() : service().markNotificationAsRead(id);
        // Holds for the refused rows as well: marking as read reports failure through the log and
        // lets no exception out, so callers need no handler.
        QCOMPARE(test::failureText(std::move(mark)), std::nullopt);
        QVERIFY(test::settleNetwork(m_backend));
        QStringList sent;
        // Compares complete targets, which pins the encoding: the id "a/b" must arrive as a%2Fb.
        for (const auto &r : m_backend.requestsTo(u"PUT"_s, u"/push-notification*"_s))
            sent << QString::fromUtf8(r.target);
        QCOMPARE(sent, target.isEmpty() ? QStringList() : QStringList{target});
        // A success has no marker the log file keeps; a failure does.
        QVERIFY(!logText().contains(u"Successfully marked"_s));
        if (!logged.isEmpty())
            QVERIFY(logText().contains(logged));
    }

    void noUserMarksNothing()
    {
        // Both calls return early without a user, before anything is sent. The route is registered
        // anyway, so a request made by mistake would be answered and recorded.
        signIn(false);
        m_backend.on(u"PUT"_s, u"/push-notification*"_s, FakeResponse::json(QJsonObject{}));
        QCoro::waitFor(service().markNotificationAsRead(u"91"_s));
        QCoro::waitFor(service().markAllAsRead());
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/push-notification*"_s).isEmpty());
        QVERIFY(!logText().contains(u"Attempting"_s));
    }

    // ---- the inbox read ----

    void notificationFromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("time"); // "now": the moment of loading
        // The number 42 becomes the text "42", and with no time in the entry the moment passed in
        // by the caller is used.
        QTest::newRow("numbers and defaults") << QByteArray(R"({"id":42})") << u"42"_s << false << u"now"_s;
        // A missing id becomes the text "null", not an empty string.
        QTest::newRow("no id") << QByteArray(R"({"title":"t"})") << u"null"_s << false << u"now"_s;
        QTest::newRow("isRead") << QByteArray(R"({"id":"a","isRead":true,"timestamp":"2026-03-04T10:00:00Z"})")
                                << u"a"_s << true << u"2026-03-04T10:00:00.000Z"_s;
        // The keys have an order: read is taken first even when it is false, so isRead being true
        // does not change the result.
        QTest::newRow("read wins") << QByteArray(R"({"id":"a","read":false,"isRead":true})") << u"a"_s << false
                                   << u"now"_s;
        // The presence of readAt is enough, and its text "x" is not parsed as a date. The time
        // 10:00 at +02:00 is converted to 08:00 UTC.
        QTest::newRow("readAt only") << QByteArray(R"({"id":"a","readAt":"x","createdAt":"2026-03-04T10:00:00+02:00"})")
                                     << u"a"_s << true << u"2026-03-04T08:00:00.000Z"_s;
        // createdAt is not looked at once there is a timestamp, so its unreadable text does no
        // harm.
        QTest::newRow("timestamp wins") << QByteArray(
                                               R"({"id":"a","timestamp":"2026-03-05T10:00:00Z","createdAt":"bad"})")
                                        << u"a"_s << false << u"2026-03-05T10:00:00.000Z"_s;
    }
    void notificationFromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, time);
        // A fixed moment passed into fromJson, so the default time can be compared exactly without
        // depending on the real clock.
        const QDateTime now = QDateTime::fromString(u"2026-12-31T12:00:00Z"_s, Qt::ISODate);
        const NotificationModel n = NotificationModel::fromJson(QJsonDocument::fromJson(json).object(), now);
        QTEST(n.id, "id");
        QTEST(n.read, "read");
        // Rows with "now" compare moments. The others compare text, and since Qt prints the final
        // Z for UTC times, they also pin that the model holds UTC.
        QCOMPARE(time == u"now" ? n.time == now : n.time.toString(Qt::ISODateWithMs) == time, true);
    }

    void inboxRead_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count"); // -1: the read fails
        QTest::newRow("bare array") << QByteArray(R"([{"id":1,"title":"a"},{"id":"2","data":{"type":"DM"}}])") << 2;
        QTest::newRow("empty") << QByteArray("[]") << 0;
        // The inbox is a bare array. The status and data envelope that the preferences use is
        // refused here, even with an empty list inside.
        QTest::newRow("an enveloped answer") << QByteArray(R"({"status":"success","data":[]})") << -1;
        // One unreadable entry fails the whole read; the good entry is not returned on its own.
        QTest::newRow("one bad time") << QByteArray(R"([{"id":1},{"id":2,"timestamp":"yesterday"}])") << -1;
        QTest::newRow("one not an object") << QByteArray(R"([{"id":1},3])") << -1;
        // A payload may be missing, as in the first row, but when present it must be an object.
        QTest::newRow("a payload not an object") << QByteArray(R"([{"id":1,"data":"x"}])") << -1;
    }
    void inboxRead()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        m_backend.on(u"GET"_s, u"/push-notification"_s, FakeResponse::text(200, body, "application/json"));
        std::optional<QList<NotificationModel>> got;
        // Named so that the closure, through which the coroutine reaches got, outlives the task.
        const auto read = [&]() -> QCoro::Task<void> {
            auto fetch = service().fetchNotifications(this);
            got = co_await std::move(fetch);
        };
        const std::optional<QString> failure = test::failureText(read());
        // Checks whether the read failed and leaves the text open. The size is looked at
        // afterwards for successful rows, because got is empty after a failure.
        QCOMPARE(failure.has_value(), count < 0);
        if (count >= 0)
            QCOMPARE(int(got->size()), count);
    }

    // The devbackend's inbox: 40 entries, every kind, read and unread, one without a payload.
    void devbackendInbox()
    {
        test::installNotificationRoutes(m_backend);
        const QList<NotificationModel> inbox = QCoro::waitFor(service().fetchNotifications(this));
        QCOMPARE(inbox.size(), 40);
        QSet<NotificationType> kinds;
        int unread = 0;
        int bare = 0;
        for (const NotificationModel &n : inbox) {
            // The entry without a payload is left out, so that it cannot add a kind of its own to
            // the set.
            if (n.data)
                kinds.insert(notificationTypeFromString(n.typeString()));
            unread += n.read ? 0 : 1;
            bare += n.data ? 0 : 1;
        }
        QCOMPARE(kinds.size(), 19);
        QVERIFY(unread > 0 && unread < 40);
        QCOMPARE(bare, 1);
        // The second fetch asks the backend again, so the read flags show that the devbackend
        // stored the change.
        QCoro::waitFor(service().markAllAsRead());
        const QList<NotificationModel> after = QCoro::waitFor(service().fetchNotifications(this));
        QVERIFY(std::all_of(after.cbegin(), after.cend(), [](const NotificationModel &n) { return n.read; }));
    }

    // ---- the failed-notification log ----

    void failedNotifications_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("count");
        const QString entry =
            uR"({"timestamp":"2026-12-30T10:00:00Z","messageId":"m1","notification":{"title":"t","body":"b"},"error":"e"})"_s;
        // Identical entries are both returned; the list is not reduced by messageId.
        QTest::newRow("two") << QStringList{entry, entry} << 2;
        // One entry that does not parse empties the whole result, including the good one before
        // it.
        QTest::newRow("one bad entry") << QStringList{entry, u"{broken"_s} << 0;
        QTest::newRow("one not an object") << QStringList{entry, u"[1]"_s} << 0;
    }
    void failedNotifications()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, count);
        // Writes straight to the key the service reads, so renaming that key in the service breaks
        // this test, as it would lose the entries already stored.
        Preferences::setValue(u"failed_notifications"_s, stored);
        const QList<QJsonObject> got = QCoro::waitFor(service().getFailedNotifications());
        QCOMPARE(int(got.size()), count);
        // Zero is ambiguous by itself, so the warning in the log is what shows that reading failed
        // and the list was not simply empty.
        if (count > 0)
            QCOMPARE(got.first().value(u"messageId"_s).toString(), u"m1"_s);
        else
            QVERIFY(logText().contains(u"[NOTIFICATION] ⚠️ Failed to retrieve notification failures: "_s));
        QCoro::waitFor(service().clearFailedNotifications());
        // Clearing removes the key and does not store an empty list. The read after it must cope
        // with the missing key and give an empty result.
        QVERIFY(!Preferences::contains(u"failed_notifications"_s));
        QVERIFY(QCoro::waitFor(service().getFailedNotifications()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(NotificationServiceTest)
#include "tst_notification_service.moc"
