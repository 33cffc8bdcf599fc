/*
 * Drives the notifications page through a router and the shell's top bar against a fake HTTP
 * backend, checking what is shown, which requests go out and which page opens. A Window joins
 * host, top bar and routes, and notes the pages a tap leads to. The window tests set the GET
 * answer before they create a Window, because the page loads its list when it opens. Backend and
 * log file are shared by the tests, so init() clears both before each run. Two table tests at the
 * end check a row's glyph and time text without a window.
 */
#include "app/core_services.h"
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/settings/notifications_page.h"
#include "kit/clean_notification_list_item.h"
#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"
#include "kit/list_page_frame.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/app/notification_service.h"
#include "services/auth/auth_service.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/logging/file_logger.h"
#include "shell/desktop_main_pane_top_bar.h"
#include "test_env.h"
#include "test_widgets.h"
#include "theme/glyphs.h"

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

// The page gets this instant as its clock, so texts such as "5m ago" do not depend on the day the
// test runs.
const QDateTime kNow = QDateTime::fromString(u"2026-03-10T12:00:00Z"_s, Qt::ISODate);

// The result is a UTC string ready for a JSON field: ago(320) is 2026-03-10T11:54:40Z.
QString ago(qint64 seconds) { return kNow.addSecs(-seconds).toString(Qt::ISODate); }

// Row 1: an unread approval of five minutes ago; row 2: a read brief of ten days ago.
QJsonArray twoRows()
{
    // The two entries name the same facts with different keys: "timestamp" and "createdAt", "read"
    // and "isRead", "notificationType" and "type". One id is a number, the other a string. The
    // checks in walk() therefore cover both spellings. 320 seconds must read as five whole
    // minutes, and ten days before 10 March 2026 is 28 February.
    return QJsonArray{
        QJsonObject{
            {u"id"_s, 91},
            {u"title"_s, u"Approval requested for the Tuesday newsletter"_s},
            {u"body"_s, u"Three sections are ready."_s},
            {u"timestamp"_s, ago(5 * 60 + 20)},
            {u"read"_s, false},
            {u"data"_s, QJsonObject{{u"notificationType"_s, u"PENDING_APPROVAL"_s}, {u"pendingActionId"_s, 91}}}},
        QJsonObject{{u"id"_s, u"n2"_s},
                    {u"title"_s, u"Your morning brief is ready"_s},
                    {u"body"_s, u"Five stories."_s},
                    {u"createdAt"_s, ago(10 * 86400)},
                    {u"isRead"_s, true},
                    {u"data"_s, QJsonObject{{u"type"_s, u"CONTENT_READY"_s}, {u"digestId"_s, u"d7"_s}}}},
    };
}

// The background fetch does nothing here, so walk() can give the services an orchestrator without
// that fetch adding requests of its own.
class FeedlessOrchestrator : public WidgetOrchestrator {
protected:
    void fetchInBackground(bool full) override { Q_UNUSED(full); }
};

// The shell's top bar over a router with the inbox and the pages it opens.
struct Window {
    // Members are destroyed in reverse order, so the host goes last, after the router and the
    // scope that were set up on it.
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;
    DesktopMainPaneTopBar *topBar = nullptr;
    QStringList opened; // every page built for a location the inbox leads to

    Window()
    {
        host.resize(1100, 800);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        topBar = new DesktopMainPaneTopBar(&host);
        layout->addWidget(topBar);
        // Returns a page builder, not a page. The outer call fixes the name; the inner one runs
        // when the route is built and notes name and id, such as "pendingAction:91". The name is
        // captured by value because the outer parameter is gone by then.
        const auto target = [this](const QString &name) {
            return [this, name](const RouterState &s) -> QWidget * {
                opened.append(name + u":"_s + s.pathParameter(u"id"_s));
                auto *w = new QWidget;
                w->setObjectName(name);
                return w;
            };
        };
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(u"/notifications"_s,
                                  [](const RouterState &) -> QWidget * {
                                      return new NotificationsPage(test::services(), [] { return kNow; });
                                  }),
            RouteDefinition::page(u"/pending-action/:id"_s, target(u"pendingAction"_s)),
            RouteDefinition::page(u"/digest/:id"_s, target(u"digest"_s)),
        };
        config.initialLocation = u"/notifications"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator(), 1);
        OverlayHost::install(&host);
        test::services().notifications().setRouter(router.get());
        host.show();
    }
    // This body runs before the members are destroyed, so the shared notification service lets go
    // of the router while it still exists. Without it the service would be left with a pointer to
    // a dead router when the next test starts.
    ~Window() { test::services().notifications().setRouter(nullptr); }

    NotificationsPage *page() const { return qobject_cast<NotificationsPage *>(router->currentPage()); }
    // Searches the whole tree below the host and skips hidden buttons of that name. Null means
    // that none is shown, which the tests use to check that the button went away.
    CleanButton *markAll() const
    {
        for (auto *b : host.findChildren<CleanButton *>(u"notificationsMarkAll"_s)) {
            if (b->isVisible())
                return b;
        }
        return nullptr;
    }
};

QString logText()
{
    // Flushed first, so lines still waiting to be written are in the text. Callers can therefore
    // poll this function until a line appears.
    FileLogger::flush();
    return test::logFileText();
}

} // namespace

class NotificationsPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Waits until the router shows the inbox and its first load has ended, with rows or without.
    // The QTRY macros leave the enclosing function with a plain return, which a function with a
    // result can't have, so they sit in a lambda called on the spot.
    NotificationsPage *openInbox(Window &w)
    {
        NotificationsPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.page()));
            QTRY_VERIFY(page->model().state() != ListModelBase::State::loadingFirstPage);
        }();
        return page;
    }

    // Asks the page for its rows again on each try, since they appear only after the load. The
    // pointers are good for the rows shown now: a row may be built anew when its entry changes, so
    // callers fetch the list again after a change.
    QList<CleanNotificationListItem *> shownRows(NotificationsPage *page)
    {
        QList<CleanNotificationListItem *> rows;
        [&] { QTRY_VERIFY(!(rows = page->rows()).isEmpty() && rows.first()->isVisible()); }();
        return rows;
    }

    // The targets as sent, in order. The wildcard takes in both the mark of a single entry and
    // "read-all", so an empty list means that no mark of either kind went out.
    QStringList putTargets()
    {
        QStringList out;
        for (const auto &r : m_backend.requestsTo(u"PUT"_s, u"/push-notification*"_s))
            out << QString::fromUtf8(r.target);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Clears the global UiHost while m_ui, a member of this object, still exists.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each test and each data row. The logger is flushed before its file is removed,
    // so late lines of the previous run can't turn up in the next one's log checks. Marking
    // succeeds unless a test says otherwise; the GET answer is left to each test.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        User user;
        user.id = u"u1"_s;
        user.email = u"demo@solmek.test"_s;
        AuthService::instance().setCurrentUserForTesting(user);
        FileLogger::flush();
        FileLogger::resetForTesting();
        QFile::remove(FileLogger::logFilePath());
        m_backend.on(u"PUT"_s, u"/push-notification*"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
    }

    // The whole walk through the controls: the rows as shown, a tap that marks and opens, mark
    // all from the top bar, and a read row that opens at once and refreshes the brief.
    void walk()
    {
        m_backend.on(u"GET"_s, u"/push-notification"_s, FakeResponse::json(twoRows()));
        m_backend.on(u"GET"_s, u"/dashboard/refresh/:module"_s, FakeResponse::sse({}));
        // Declared before the Window, so it is destroyed after it and outlives the page that uses
        // it.
        FeedlessOrchestrator orchestrator;
        test::services().setWidgetOrchestrator(&orchestrator);
        Window w;
        NotificationsPage *page = openInbox(w);
        QList<CleanNotificationListItem *> rows = shownRows(page);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0)->timeText(), u"5m ago"_s);
        QCOMPARE(rows.at(1)->timeText(), u"28 Feb"_s);
        QCOMPARE(rows.at(0)->glyph(), Glyph::circleCheckBig);
        // Row 2 came with "isRead" and must count as read, which leaves row 1 as the unread one.
        QCOMPARE(int(std::count_if(rows.cbegin(), rows.cend(), [](auto *r) { return !r->inputs().read; })), 1);
        QAccessibleInterface *row1 = QAccessible::queryAccessibleInterface(rows.at(0));
        QCOMPARE(row1->role(), QAccessible::Button);
        QCOMPARE(row1->text(QAccessible::Name), u"Approval requested for the Tuesday newsletter, 5m ago, unread"_s);
        QCOMPARE(row1->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        // A read row has no ", unread" at the end of its name.
        QCOMPARE(QAccessible::queryAccessibleInterface(rows.at(1))->text(QAccessible::Name),
                 u"Your morning brief is ready, 28 Feb"_s);
        QTRY_VERIFY(w.markAll());
        QCOMPARE(QAccessible::queryAccessibleInterface(w.markAll())->text(QAccessible::Name), u"Mark all as read"_s);

        // Row 1: marked at once, the PUT awaited, then the approval opens.
        const int hold = m_backend.holdBack(u"PUT"_s, u"/push-notification/:id/read"_s);
        QTest::mouseClick(rows.at(0), Qt::LeftButton);
        QVERIFY(m_backend.waitForHeld(1));
        // The PUT has arrived but its answer is held, so this moment shows both halves: the entry
        // is already read in the model, and nothing has opened yet.
        QVERIFY(w.opened.isEmpty());
        QVERIFY(page->model().rowAt(0).read);
        QTRY_VERIFY(!w.markAll()); // the last unread row went
        m_backend.release(hold);
        QTRY_COMPARE(w.opened, QStringList{u"pendingAction:91"_s});
        QCOMPARE(putTargets(), QStringList{u"/push-notification/91/read"_s});

        // Reopened: the server still says row 1 is unread; mark all from the top bar.
        w.router->go(u"/notifications"_s);
        // Going to the route builds a new page, so the old page pointer must be replaced before it
        // is used again. The GET still gives twoRows(), which is why the button returns.
        page = openInbox(w);
        QTRY_VERIFY(w.markAll());
        QTest::mouseClick(w.markAll(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/push-notification/read-all"_s, 1));
        QTRY_VERIFY(!w.markAll());
        QVERIFY(!page->hasUnread());
        rows = shownRows(page);
        QTRY_VERIFY(std::all_of(rows.cbegin(), rows.cend(), [](auto *r) { return r->inputs().read; }));

        // Row 2 is read: no PUT, the brief refreshed, its digest opens.
        m_backend.clearRequests();
        // The requests were cleared just before, so the two earlier PUTs can't spoil the check
        // that this tap sends none.
        rows = shownRows(page);
        QTest::mouseClick(rows.at(1), Qt::LeftButton);
        QTRY_COMPARE(w.opened.size(), 2);
        QCOMPARE(w.opened.last(), u"digest:d7"_s);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/dashboard/refresh/:module"_s, 1));
        // Lets the remaining traffic finish first; otherwise a late PUT could arrive after the
        // check for none.
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(putTargets().isEmpty());
        QCOMPARE(QString::fromUtf8(m_backend.requestsTo(u"GET"_s, u"/dashboard/refresh/:module"_s).first().target),
                 u"/dashboard/refresh/digest"_s);
        // Takes the services off the local orchestrator before it goes out of scope.
        test::services().resetForTesting();
    }

    // A second tap while the first one's mark is out neither sends again nor opens twice.
    void doubleTapDuringSlowMark()
    {
        m_backend.on(u"GET"_s, u"/push-notification"_s, FakeResponse::json(twoRows()));
        Window w;
        NotificationsPage *page = openInbox(w);
        const int hold = m_backend.holdBack(u"PUT"_s, u"/push-notification/:id/read"_s);
        CleanNotificationListItem *row = shownRows(page).first();
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(m_backend.waitForHeld(1));
        // The row was built again as read; the second tap lands on what shows now.
        QTest::mouseClick(shownRows(page).first(), Qt::LeftButton);
        // The third try goes through the accessibility action instead of the mouse. The row now
        // shows as read, and in walk() a read row opens at once, so the pending mark itself has to
        // stop both extra activations.
        QAccessible::queryAccessibleInterface(shownRows(page).first())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        m_backend.release(hold);
        QTRY_COMPARE(w.opened, QStringList{u"pendingAction:91"_s});
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(putTargets(), QStringList{u"/push-notification/91/read"_s});
        // Checked again once the network is quiet, since a second opening could come after the
        // first comparison has passed.
        QCOMPARE(w.opened.size(), 1);
    }

    // A failed read shows the empty inbox; the failure is only in the log file.
    void failedReadShowsTheEmptyInbox_data()
    {
        QTest::addColumn<QByteArray>("body");
        // A time that can't be read, "soon", fails the whole list: the good entry 1 isn't shown
        // either. The next row has its list inside an object, which fails too, as the list must be
        // the top level.
        QTest::newRow("one bad element") << QByteArray(R"([{"id":1,"title":"a"},{"id":2,"timestamp":"soon"}])");
        QTest::newRow("an object") << QByteArray(R"({"status":"success","data":[]})");
        QTest::newRow("empty") << QByteArray("[]");
    }
    void failedReadShowsTheEmptyInbox()
    {
        QFETCH(QByteArray, body);
        m_backend.on(u"GET"_s, u"/push-notification"_s, FakeResponse::text(200, body, "application/json"));
        Window w;
        NotificationsPage *page = openInbox(w);
        QTRY_COMPARE(page->frame()->shownView(), ListPageFrame::View::empty);
        QVERIFY(page->emptyTitle() && page->emptyTitle()->isVisible());
        QCOMPARE(page->emptyTitle()->text(), u"No notifications"_s);
        QCOMPARE(page->emptyLine()->text(), u"You're all caught up!"_s);
        QVERIFY(!w.markAll());
        // An empty array shows the same view but is no failure, so for "[]" the log line must be
        // absent.
        const bool failed = body != "[]";
        QCOMPARE(logText().contains(u"[NOTIFICATIONS_PAGE] ❌ Failed to fetch notifications: "_s), failed);
    }

    // An entry without a payload is marked and stays, with its line in the log file.
    void noPayloadStays()
    {
        m_backend.on(u"GET"_s, u"/push-notification"_s,
                     FakeResponse::json(QJsonArray{QJsonObject{{u"id"_s, u"n9"_s}, {u"title"_s, u"A note"_s}}}));
        Window w;
        NotificationsPage *page = openInbox(w);
        QTest::mouseClick(shownRows(page).first(), Qt::LeftButton);
        // The entry has no "read" key. That a PUT goes out shows that it counts as unread, since a
        // read row sends none.
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/push-notification/:id/read"_s, 1));
        QTRY_VERIFY(logText().contains(u"[NOTIFICATIONS_PAGE] ❓ No data payload, cannot navigate"_s));
        QCOMPARE(w.page(), page);
        QVERIFY(w.opened.isEmpty());
    }

    void rowGlyphs_data()
    {
        // The column holds a plain QString, so "-" stands for a missing type and becomes nullopt
        // in the test. Upper and lower case both match, but a leading blank as in " news" prevents
        // the match and gives the bell.
        QTest::addColumn<QString>("type"); // "-": none
        QTest::addColumn<uint>("glyph");
        QTest::newRow("none") << u"-"_s << uint(Glyph::bell);
        QTest::newRow("dm") << u"dm"_s << uint(Glyph::bell);
        QTest::newRow("special day") << u"CONTACT_SPECIAL_DAY"_s << uint(Glyph::bell);
        QTest::newRow("lower case") << u"approval"_s << uint(Glyph::circleCheckBig);
        QTest::newRow("a task") << u"todo"_s << uint(Glyph::circleCheckBig);
        QTest::newRow("x") << u"x"_s << uint(Glyph::hash);
        QTest::newRow("reel") << u"REEL"_s << uint(Glyph::camera);
        QTest::newRow("not trimmed") << u" news"_s << uint(Glyph::bell);
    }
    void rowGlyphs()
    {
        QFETCH(QString, type);
        QFETCH(uint, glyph);
        const std::optional<QString> value = type == u"-" ? std::nullopt : std::optional(type);
        QCOMPARE(uint(CleanNotificationListItem::glyphFor(value)), glyph);
    }

    void relativeTimes_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("text");
        // Times ahead of the clock read "Just now" instead of a negative age. Units are cut, not
        // rounded: 11:00:01 is 3599 seconds back and gives 59m, 08:40 is 200 minutes back and
        // gives 3h. From exactly seven days on the date is shown.
        QTest::newRow("ahead") << u"2026-03-10T12:30:00Z"_s << u"Just now"_s;
        QTest::newRow("59 s") << u"2026-03-10T11:59:01Z"_s << u"Just now"_s;
        QTest::newRow("1 m") << u"2026-03-10T11:59:00Z"_s << u"1m ago"_s;
        QTest::newRow("59 m") << u"2026-03-10T11:00:01Z"_s << u"59m ago"_s;
        QTest::newRow("3 h") << u"2026-03-10T08:40:00Z"_s << u"3h ago"_s;
        QTest::newRow("6 d 23 h") << u"2026-03-03T13:00:00Z"_s << u"6d ago"_s;
        QTest::newRow("7 d") << u"2026-03-03T12:00:00Z"_s << u"03 Mar"_s;
        // 23:30 at two hours behind UTC is 01:30 UTC on the next day, hence 21 Feb.
        QTest::newRow("the day as read, in UTC") << u"2026-02-20T23:30:00-02:00"_s << u"21 Feb"_s;
    }
    void relativeTimes()
    {
        QFETCH(QString, time);
        // Goes through fromJson(), so the parsing of the time and its offset is tested along with
        // the text.
        const NotificationModel entry = NotificationModel::fromJson(QJsonObject{{u"timestamp"_s, time}}, kNow);
        QTEST(CleanNotificationListItem::relativeTime(entry.time, kNow), "text");
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(NotificationsPageTest)
#include "tst_notifications_page.moc"
