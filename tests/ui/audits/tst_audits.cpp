/*
 * Drives the audit record, the audit and competitor clients and the two audit pages against a fake
 * HTTP backend, so what is checked is what goes over the wire and what the widgets show. The free
 * helpers build JSON answers and find visible widgets; Window hosts the pages under a router. A
 * page test registers its routes first, then opens a Window, waits for the page to leave its
 * loading state, and moves time by advancing the fake poll clock. The backend, the recording UI
 * host and the toast queue are shared by the tests and emptied before each one. Network answers
 * arrive through the event loop, so a check for "nothing more was sent" first lets the network
 * settle.
 */
#include "audit_routes.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/reports/audit_detail_page.h"
#include "features/reports/audit_page.h"
#include "features/reports/audit_sections.h"
#include "features/reports/audit_widgets.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_calendar_widget.h"
#include "kit/elegant_calendar_widget_cells.h"
#include "kit/elegant_card.h"
#include "kit/elegant_picker_dialogs.h"
#include "kit/elegant_surface_label.h"
#include "kit/toast_queue.h"
#include "models/json_record_error.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/records/audit_service.h"
#include "services/records/competitor_service.h"
#include "test_env.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabBar>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QtTest>

#include <QCoro/QCoroTask>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakePollClock;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// The services never throw, so waiting for them needs no catch.
template <typename T>
std::optional<T> waitForTask(QCoro::Task<T> task)
{
    // waitFor runs a nested event loop until the task ends, which lets the fake backend's answer
    // be delivered while the test stands here. Where the task's own result is an optional, callers
    // dereference twice: the first star takes off this wrapper, the second looks at what the
    // service gave.
    return QCoro::waitFor(std::move(task));
}

// 2025-03-07 10:00 UTC.
qint64 march7() { return QDateTime(QDate(2025, 3, 7), QTime(10, 0), QTimeZone::utc()).toMSecsSinceEpoch(); }

// A complete report record with five default fields. Keys in `extra` are merged over them, so a
// test names just what differs, as completedOfThree() does with its own dates.
QJsonObject audit(const QString &id, const QString &status, QJsonObject extra = {})
{
    QJsonObject json{{u"id"_s, id},
                     {u"status"_s, status},
                     {u"startDate"_s, u"2025-02-05T00:00:00Z"_s},
                     {u"endDate"_s, u"2025-03-07T00:00:00Z"_s},
                     {u"createdAt"_s, u"2025-03-07T06:00:00Z"_s}};
    // insert() replaces the value of a key that is already there, which is what lets `extra`
    // override a default such as startDate.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// The envelope the services accept: status "success" with the payload under "data".
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// Competitors come one level deeper than reports: the array sits under data.items, while the
// report list is the data value itself.
FakeResponse competitorsAnswer(const QJsonArray &items) { return success(QJsonObject{{u"items"_s, items}}); }

// One competitor with an account for each platform given. Account ids are the person's id plus the
// platform, so "p1" on INSTAGRAM becomes "p1INSTAGRAM" and two accounts of one person stay
// distinct. An empty platform list gives a person without accounts.
QJsonObject person(const QString &id, const QString &name, const QStringList &platforms)
{
    QJsonArray accounts;
    for (const QString &p : platforms)
        accounts.append(QJsonObject{{u"id"_s, id + p}, {u"platform"_s, p}, {u"platformHandle"_s, name.toLower()}});
    return {{u"competitorUserId"_s, id}, {u"name"_s, name}, {u"accounts"_s, accounts}};
}

// Title of the newest toast, or an empty string when none is queued. Toasts follow a network
// answer, so callers poll this with QTRY_COMPARE.
QString lastToast()
{
    const auto &items = ToastQueue::instance()->items();
    return items.isEmpty() ? QString() : items.last()->title;
}

// Texts of the labels with this object name that are not hidden below `root`. isVisibleTo()
// ignores whether `root` itself is on screen, so this also works on section widgets that are built
// without a window and never shown.
QStringList labelTexts(QWidget *root, const QString &name)
{
    QStringList out;
    for (ElegantSurfaceLabel *l : root->findChildren<ElegantSurfaceLabel *>(name)) {
        if (l->isVisibleTo(root))
            out.append(l->text());
    }
    return out;
}

// The same filter for any widget type. The default null name matches children whatever they are
// called, so visible<AuditSection>(page) finds every unhidden section.
template <typename T>
QList<T *> visible(QWidget *root, const QString &name = {})
{
    QList<T *> out;
    for (T *w : root->findChildren<T *>(name)) {
        if (w->isVisibleTo(root))
            out.append(w);
    }
    return out;
}

// The shown one, once it shows: a view built again leaves the old one hidden until it is
// deleted, and the new one shows with the next turn of the event loop.
template <typename T>
T *shownChild(QWidget *root, const QString &name)
{
    // A mouse click is aimed at the widget's centre, so being found is not enough: the widget must
    // be on screen and have been given a size by its layout.
    const auto laidOut = [&] {
        T *w = visible<T>(root, name).value(0);
        return w && w->isVisible() && !w->size().isEmpty();
    };
    (void)QTest::qWaitFor(laidOut, 2000);
    // Searched again, since the event loop ran in between and may have deleted or replaced the
    // earlier widget. The outcome of the wait is ignored: a missing widget gives null after the
    // full two seconds, which the tests also use to assert absence.
    return visible<T>(root, name).value(0);
}

// The page's title-bar action as the bar builds it, shown in `host`.
QAbstractButton *pageAction(AppScaffold *page, QWidget *host, const QString &objectName)
{
    // The action list is optional; a page that offers none gives null here, the same answer as a
    // list without the wanted name.
    if (!page->inputs().actions)
        return nullptr;
    // Every call builds the actions anew. setParent() hides a widget, hence the show() after it.
    // Those that don't match are deleted later; the match stays a child of `host` and lives as
    // long as the window, so a test can keep the pointer and click it repeatedly.
    for (const PageActionBuilder &make : *page->inputs().actions) {
        QWidget *built = make();
        built->setParent(host);
        built->show();
        if (built->objectName() == objectName)
            return qobject_cast<QAbstractButton *>(built);
        built->deleteLater();
    }
    return nullptr;
}

// The audit pages in a window with a back stack, on the test's clock.
struct Window {
    // Members are destroyed in reverse order, so the router, which was constructed with a pointer
    // to `host`, goes while the host still exists. Keep this order.
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    // The route builders keep a reference to `clock`, not a copy, so the clock must be declared
    // before the Window and outlive it. `location` decides which page opens first.
    Window(const QString &location, PollClock &clock)
    {
        host.resize(1200, 1400);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(u"/home"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
            RouteDefinition::page(u"/audit"_s,
                                  [&clock](const RouterState &) -> QWidget * { return new AuditPage(clock); }),
            RouteDefinition::page(u"/audit/:reportId"_s,
                                  [&clock](const RouterState &s) -> QWidget * {
                                      // The id comes out of the matched path: "/audit/a1" opens
                                      // the detail page for report "a1".
                                      return new AuditDetailPage(s.pathParameter(u"reportId"_s), clock);
                                  }),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    template <typename P>
    P *current() const
    {
        // Null when the page on top is of another type, so the same call both fetches a page and
        // tells whether navigation has happened.
        return qobject_cast<P *>(router->currentPage());
    }
    OverlayEntry *top() const
    {
        // Null when no overlay is open; the picker test waits for that to know a dialog has
        // closed.
        OverlayHost *overlays = OverlayHost::of(&host);
        return overlays ? overlays->topEntry() : nullptr;
    }
};

// The tab labels as they are read out, without the bar's scroll buttons.
QStringList readTabs(QTabBar *tabs)
{
    // Reads the labels through the accessibility tree rather than from tabText(). The tree's
    // children also include the bar's scroll buttons, so they are filtered by role. A null tab bar
    // gives an empty list, which fails the caller's comparison instead of crashing.
    QStringList labels;
    QAccessibleInterface *bar = tabs ? QAccessible::queryAccessibleInterface(tabs) : nullptr;
    for (int i = 0; bar && i < bar->childCount(); ++i) {
        if (bar->child(i)->role() == QAccessible::PageTab)
            labels.append(bar->child(i)->text(QAccessible::Name));
    }
    return labels;
}

// A completed audit of three accounts from 5 March to 4 April 2025, a name for the second only.
QJsonObject completedOfThree()
{
    // The three accounts differ on purpose: u1 has a narrative, c1 an empty list, and c2 no entry
    // at all.
    const QJsonObject narratives{
        {u"u1"_s, QJsonArray{QJsonObject{{u"narrative"_s, u"Brunch"_s}, {u"engagementTrend"_s, u"rising"_s}}}},
        {u"c1"_s, QJsonArray{}}};
    return audit(u"a1"_s, u"COMPLETED"_s,
                 {{u"startDate"_s, u"2025-03-05T00:00:00Z"_s},
                  {u"endDate"_s, u"2025-04-04T00:00:00Z"_s},
                  {u"auditedUserIds"_s, QJsonArray{u"u1"_s, u"c1"_s, u"c2"_s}},
                  {u"auditedUsers"_s, QJsonObject{{u"c1"_s, u"Crumb & Co"_s}}},
                  {u"userCount"_s, 3},
                  {u"aiAnalysis"_s, QJsonObject{{u"executiveBriefing"_s, u"Ahead on video"_s},
                                                {u"competitiveAnalysis"_s, QJsonObject{}},
                                                {u"narratives"_s, narratives}}}});
}

// Counts the layout requests that reach `root` or anything inside it.
class LayoutCounter : public QObject {
public:
    // A filter on the application object sees the events of all widgets, including children
    // created after the counter, which a filter on `root` alone would miss.
    explicit LayoutCounter(QWidget *root) : m_root(root) { qApp->installEventFilter(this); }
    ~LayoutCounter() override { qApp->removeEventFilter(this); }
    // Tests set this back to zero between steps to count the layouts of one step alone.
    int count = 0;

protected:
    // Returning false passes the event on; the counter watches and must not swallow a layout
    // request, or the page would never lay itself out.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The isWidgetType() test is what makes the static_cast below valid. isAncestorOf() looks
        // within one window, so layouts in separate top-level windows are not counted.
        if (event->type() == QEvent::LayoutRequest && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w == m_root || m_root->isAncestorOf(w))
                ++count;
        }
        return false;
    }

private:
    // Not owned. The counter has to be gone before the page is, so a test declares it after its
    // Window.
    QWidget *m_root;
};

} // namespace

// The audit record and its clients, the audit page and the audit detail page with its polling,
// through the real services to the fake backend and, for the pages, on a fake clock.
class AuditsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Stands in for the system side of the UI; the PDF tests read the addresses handed to it from
    // openedUrls.
    test::RecordingUiHost m_ui;

    QList<FakeRequest> sent(const QString &method, const QString &pattern) const
    {
        return m_backend.requestsTo(method, pattern);
    }

    // Waits until the page is current and its content is up. The QTRY macros leave through a bare
    // `return;` on failure, which does not compile in a function returning a pointer, so they run
    // inside a void lambda. The extra parentheses keep the assignment one macro argument and mark
    // it as intended.
    AuditPage *openAuditPage(Window &w)
    {
        AuditPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.current<AuditPage>()));
            QTRY_VERIFY(page->shown() == AuditPage::Shown::content);
        }();
        return page;
    }

    // Waits for any view but the skeleton, because callers expect processing, failed, not found or
    // content, and check for themselves which one it is.
    AuditDetailPage *openDetail(Window &w)
    {
        AuditDetailPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.current<AuditDetailPage>()));
            QTRY_VERIFY(page->shown() != AuditDetailPage::Shown::skeleton);
        }();
        return page;
    }

    // Finds a chip by its caption, hidden or not; null when no period has that label.
    AuditChoiceChip *periodChip(QWidget *page, const QString &label)
    {
        for (AuditChoiceChip *c : page->findChildren<AuditChoiceChip *>(u"auditPeriodChip"_s)) {
            if (c->label() == label)
                return c;
        }
        return nullptr;
    }

private Q_SLOTS:
    // The signed-in user gets the id "u1". That value returns in the tests: a trigger sends
    // "userIds":["u1"], and the tab for account u1 reads "You".
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        User user;
        user.id = u"u1"_s;
        user.email = u"ann@example.com"_s;
        AuthService::instance().setCurrentUserForTesting(user);
    }
    // The UI host is process-wide, so it is unset before this object and its m_ui are destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // QtTest calls this before each test function and also before each data row. Exact counts such
    // as "one POST" or "one opened address" depend on it, since the backend and the host go on
    // recording for the whole run.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
        m_ui.clear();
    }

    // ---- the record ----

    void recordReadsStrictly_data()
    {
        // A "-" in the summary column means no summary at all, as opposed to an empty one. Names
        // are written as key=value pairs. Rows with reads set to false stop at the exception, so
        // their remaining columns are placeholders.
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("userCount");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("names");
        // Absent fields take defaults: status PENDING, one user, no summary and no names.
        QTest::newRow("no status: pending") << u"{}"_s << true << u"PENDING"_s << 1 << u"-"_s << u""_s;
        QTest::newRow("a number as a name") << uR"({"status":"COMPLETED","userCount":3,"auditedUsers":{"a":7}})"_s
                                            << true << u"COMPLETED"_s << 3 << u"-"_s << u"a=7"_s;
        // An empty teaser falls through to the executive briefing, while the next row shows that
        // two spaces count as text: the teaser is not trimmed before the choice.
        QTest::newRow("empty teaser: the briefing") << uR"({"dashboardTeaser":"","executiveBriefing":"Brief"})"_s
                                                    << true << u"PENDING"_s << 1 << u"Brief"_s << u""_s;
        QTest::newRow("blank teaser counts") << uR"({"dashboardTeaser":"  ","executiveBriefing":"B"})"_s << true
                                             << u"PENDING"_s << 1 << u"  "_s << u""_s;
        // From here on the field is present but has the wrong type or format. A missing field gets
        // a default; a wrong one makes the whole record throw.
        QTest::newRow("a date that is no date")
            << uR"({"startDate":"last week"})"_s << false << u""_s << 0 << u""_s << u""_s;
        QTest::newRow("a number as a date") << uR"({"endDate":20250307})"_s << false << u""_s << 0 << u""_s << u""_s;
        QTest::newRow("text as a flag") << uR"({"includeCompetitors":"yes"})"_s << false << u""_s << 0 << u""_s
                                        << u""_s;
        QTest::newRow("a list with a number") << uR"({"platforms":["x",1]})"_s << false << u""_s << 0 << u""_s << u""_s;
        // A count must be a whole number: 1.5 is refused, not rounded.
        QTest::newRow("a real count") << uR"({"userCount":1.5})"_s << false << u""_s << 0 << u""_s << u""_s;
        QTest::newRow("a list as analysis") << uR"({"aiAnalysis":[]})"_s << false << u""_s << 0 << u""_s << u""_s;
    }
    void recordReadsStrictly()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
        // Rejected rows end here, before the expected values are fetched.
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(JsonRecordError, AuditReport::fromJson(object));
            return;
        }
        QFETCH(QString, status);
        QFETCH(int, userCount);
        QFETCH(QString, summary);
        QFETCH(QString, names);
        // A record without a startDate takes the current time, which no table can hold. The time
        // is noted before parsing, with one second of slack, and the default must not lie before
        // it.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const AuditReport r = AuditReport::fromJson(object);
        QCOMPARE(r.status, status);
        QCOMPARE(r.isProcessing(), status == u"PENDING");
        QCOMPARE(r.userCount, userCount);
        // value_or("-") keeps "no summary" apart from a summary that is an empty string.
        QCOMPARE(r.displaySummary().value_or(u"-"_s), summary);
        QStringList pairs;
        for (auto it = r.auditedUsers.begin(); it != r.auditedUsers.end(); ++it)
            pairs.append(it.key() + u"="_s + it.value());
        QCOMPARE(pairs.join(u","_s), names);
        if (!object.contains(u"startDate"_s))
            QVERIFY(r.startDate >= before);
    }

    void labelsAndRenderersFollowTheirRules()
    {
        // Dates in this label carry no leading zeros: 5 March to 4 April reads "3/5/2025 -
        // 4/4/2025".
        AuditReport r = AuditReport::fromJson(
            QJsonObject{{u"startDate"_s, u"2025-03-05T00:00:00Z"_s}, {u"endDate"_s, u"2025-04-04T00:00:00Z"_s}});
        QCOMPARE(r.dateRangeLabel(), u"3/5/2025 - 4/4/2025"_s);
        // A range across New Year. The card label gives the year once, for the end date, so 20
        // December 2024 appears as plain "Dec 20".
        r.startDate = QDateTime(QDate(2024, 12, 20), QTime(0, 0), QTimeZone::utc());
        r.endDate = QDateTime(QDate(2025, 1, 19), QTime(0, 0), QTimeZone::utc());
        QCOMPARE(AuditPage::periodLabel(r), u"Dec 20 — Jan 19, 2025"_s);
        QCOMPARE(AuditPage::statusLabel(u"PROCESSING"_s), u"Processing"_s);
        // A status the page does not know reads as "Processing", not as the raw word.
        QCOMPARE(AuditPage::statusLabel(u"ODD"_s), u"Processing"_s);
        QCOMPARE(AuditPage::statusLabel(u"FAILED"_s), u"Failed"_s);

        const auto split = [](double p, double u, double n) {
            return QJsonObject{{u"positive"_s, p}, {u"neutral"_s, u}, {u"negative"_s, n}};
        };
        // Three zeros give no weights at all, and further down no bar widget either; a caller has
        // to expect null.
        QCOMPARE(AuditSections::sentimentWeights(split(0, 0, 0)), QList<int>{});
        QCOMPARE(AuditSections::sentimentWeights(split(62, 28, 10)), (QList<int>{62, 28, 10}));
        QCOMPARE(AuditSections::sentimentLabels(split(62, 28, 10)),
                 (QStringList{u"Positive 62%"_s, u"Neutral 28%"_s, u"Negative 10%"_s}));
        // Shares can also arrive as fractions. The weights become 60, 30 and 10, but the labels
        // round the number as it was given: 0.6 turns into "1%", 0.3 and 0.1 into "0%".
        QCOMPARE(AuditSections::sentimentWeights(split(0.6, 0.3, 0.1)), (QList<int>{60, 30, 10}));
        QCOMPARE(AuditSections::sentimentLabels(split(0.6, 0.3, 0.1)),
                 (QStringList{u"Positive 1%"_s, u"Neutral 0%"_s, u"Negative 0%"_s}));
        QVERIFY(!AuditSections::sentimentBar(split(0, 0, 0)));

        const QString hundred(100, u'a');
        // The limit is inclusive: 100 characters stay whole, and the 101st is replaced by three
        // dots.
        QCOMPARE(AuditSections::postPreview(hundred), hundred);
        QCOMPARE(AuditSections::postPreview(hundred + u"b"_s), hundred + u"..."_s);

        // The first explanation key given wins, even when empty.
        std::unique_ptr<QWidget> opportunities(AuditSections::opportunities(QJsonObject{
            {u"missed"_s, QJsonArray{QJsonObject{{u"topic"_s, u"A"_s}, {u"details"_s, u""_s}, {u"reason"_s, u"R"_s}},
                                     QJsonObject{{u"topic"_s, u"B"_s}, {u"suggestedAction"_s, u"Do it"_s}}, 7}}}));
        // The list also holds a bare 7, which is skipped, so two topics remain. For A the empty
        // "details" is chosen over the "reason" after it and leaves no detail label; B takes its
        // text from "suggestedAction". That is why a single detail is expected.
        QCOMPARE(labelTexts(opportunities.get(), u"auditOpportunityTopic"_s), (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(labelTexts(opportunities.get(), u"auditOpportunityDetail"_s), QStringList{u"Do it"_s});

        // Five best posts show three; the priority is compared exactly but always shown in capitals.
        QJsonArray posts;
        for (int i = 0; i < 5; ++i)
            posts.append(QJsonObject{{u"content"_s, u"p"_s + QString::number(i)}});
        std::unique_ptr<QWidget> effectiveness(
            AuditSections::contentEffectiveness(QJsonObject{{u"bestPerformingPosts"_s, posts}}));
        // Counted with findChildren and not by visibility: the fourth and fifth posts are not
        // built at all.
        QCOMPARE(effectiveness->findChildren<QWidget *>(u"auditPost"_s).size(), 3);
        std::unique_ptr<QWidget> recs(AuditSections::recommendations(
            QJsonArray{QJsonObject{{u"priority"_s, u"Critical"_s}, {u"action"_s, u"Act"_s}}, u"skip"_s}));
        // The plain string in the list is not a recommendation and is passed over, leaving one
        // row.
        QCOMPARE(recs->findChildren<QWidget *>(u"auditRecommendation"_s).size(), 1);
        // Painted in capitals, named as written: a reader would spell "CRITICAL" out.
        QAccessibleInterface *priority =
            QAccessible::queryAccessibleInterface(recs->findChild<QWidget *>(u"auditPriority"_s));
        QCOMPARE(priority->text(QAccessible::Name), u"Critical"_s);
        QCOMPARE(priority->role(), QAccessible::StaticText);
        // With no narratives to show the builder returns null rather than an empty widget.
        QVERIFY(!AuditSections::narratives(QJsonObject{}));
    }

    // ---- the clients ----

    void clientsSendAndReadWhatTheyShould()
    {
        m_backend.on(u"GET"_s, u"/sm-audit/reports"_s, success(QJsonArray{audit(u"a1"_s, u"COMPLETED"_s)}));
        m_backend.on(u"GET"_s, u"/sm-audit/reports/:id/pdf"_s,
                     success(QJsonObject{{u"signedUrl"_s, u"https://files.test/a.pdf"_s}}));
        m_backend.on(u"GET"_s, u"/sm-audit/reports/*"_s, success(audit(u"a/b"_s, u"PENDING"_s)));
        AuditService service;
        const auto list = waitForTask(service.getReports(nullptr));
        QVERIFY(list);
        QCOMPARE(list->size(), 1);
        // The caller passed neither page nor limit, so these are the service's own defaults.
        const FakeRequest listed = sent(u"GET"_s, u"/sm-audit/reports"_s).value(0);
        QCOMPARE(listed.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(listed.queryValue(u"limit"_s), u"10"_s);
        // An id is one encoded segment; one that cannot be sends nothing.
        const auto detail = waitForTask(service.getReportDetail(nullptr, u"a/b"_s));
        // The outer optional comes from waitForTask, the inner one from the service and tells
        // whether a report was read.
        QVERIFY(detail && *detail);
        // Unencoded, the slash would split the id "a/b" into two path segments and address another
        // resource.
        QCOMPARE(m_backend.lastRequest()->target, QByteArray("/sm-audit/reports/a%2Fb"));
        // The backend has already logged earlier requests of this test, so "nothing was sent" is
        // checked as an unchanged count, not as zero.
        const int before = int(m_backend.requests().size());
        // ".." means the parent directory in a path, so it cannot serve as an id; the answer is an
        // empty result.
        QVERIFY(!*waitForTask(service.getReportDetail(nullptr, u".."_s)));
        QCOMPARE(int(m_backend.requests().size()), before);
        QCOMPARE(waitForTask(service.getPdfUrl(nullptr, u"a1"_s))->value_or(QString()), u"https://files.test/a.pdf"_s);

        // A list that is not "success" is empty; so is one whose data is an object, or holds a bad record.
        const QList<FakeResponse> lists{
            FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}, {u"data"_s, QJsonArray{audit(u"a"_s, u"X"_s)}}}),
            success(QJsonObject{}),
            success(QJsonArray{audit(u"a"_s, u"COMPLETED"_s), QJsonObject{{u"startDate"_s, 5}}})};
        // Routes are cleared each round so that the new answer is the one in force. In the third
        // case the first record is valid, yet it is dropped along with the bad one: a list is read
        // whole or not at all.
        for (const FakeResponse &answer : lists) {
            m_backend.clearRoutes();
            m_backend.on(u"GET"_s, u"/sm-audit/reports"_s, answer);
            QVERIFY(waitForTask(service.getReports(nullptr))->isEmpty());
        }
    }

    void triggerSendsItsBodyAndReadsRefusals_data()
    {
        QTest::addColumn<bool>("withIds");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        // Left without its closing brace so that each row can end it or append the competitor ids
        // first. Bodies are compared as text, so the key order matters too. A QJsonObject would
        // write its keys sorted, with endDate first, and would not match.
        const QString base =
            uR"({"userIds":["u1"],"startDate":"2025-02-28","endDate":"2025-03-07","includeCompetitors":true)"_s;
        // No list given means the key is left out; the next row gives an empty list, and that is
        // sent as []. The two must stay different on the wire.
        QTest::newRow("no competitor ids")
            << false << 200 << uR"({"status":"success"})"_s << base + u"}"_s << true << u"-"_s;
        QTest::newRow("an empty list is sent")
            << true << 200 << uR"({"status":"success"})"_s << base + uR"(,"competitorUserIds":[]})"_s << true << u"-"_s;
        // HTTP 200 is not enough: a status other than "success" counts as not accepted, and no
        // message comes with it.
        QTest::newRow("another status") << false << 200 << uR"({"status":"queued"})"_s << base + u"}"_s << false
                                        << u"-"_s;
        QTest::newRow("a refusal with its message") << false << 400 << uR"({"message":"Too many audits today"})"_s
                                                    << base + u"}"_s << false << u"Too many audits today"_s;
        // With no body to take a message from, the service supplies its own text.
        QTest::newRow("a 500 without a body")
            << false << 500 << u""_s << base + u"}"_s << false << u"Failed to start audit"_s;
    }
    void triggerSendsItsBodyAndReadsRefusals()
    {
        QFETCH(bool, withIds);
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, body);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        m_backend.on(u"POST"_s, u"/sm-audit"_s,
                     answer.isEmpty() ? FakeResponse::empty(status)
                                      : FakeResponse::text(status, answer.toUtf8(), "application/json"));
        AuditService service;
        const auto result =
            waitForTask(service.triggerAudit({u"u1"_s}, u"2025-02-28"_s, u"2025-03-07"_s, true,
                                             withIds ? std::optional<QStringList>(QStringList{}) : std::nullopt));
        QVERIFY(result);
        // Checked even for refused requests, since the body must be right whatever the answer is.
        QCOMPARE(QString::fromUtf8(m_backend.lastRequest()->body), body);
        QCOMPARE(result->accepted, accepted);
        QCOMPARE(result->message.value_or(u"-"_s), message);
    }

    void competitorsFlattenPerAccount()
    {
        // Four entries go in and three rows come out: Crumb gives one per account, the bare 3 is
        // skipped, and Mill, without accounts, gives none.
        m_backend.on(u"GET"_s, u"/competitors"_s,
                     competitorsAnswer({person(u"p1"_s, u"Crumb"_s, {u"INSTAGRAM"_s, u"FACEBOOK"_s}), 3,
                                        person(u"p2"_s, u"Mill"_s, {}), person(u"p3"_s, u"Oven"_s, {u"X"_s})}));
        CompetitorService service;
        const auto rows = waitForTask(service.getCompetitors(nullptr));
        QVERIFY(rows);
        QStringList seen;
        for (const Competitor &c : *rows)
            seen.append(c.competitorUserId + u":"_s + c.name + u":"_s + c.platform);
        QCOMPARE(seen, (QStringList{u"p1:Crumb:INSTAGRAM"_s, u"p1:Crumb:FACEBOOK"_s, u"p3:Oven:X"_s}));
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/competitors"_s, FakeResponse::json(500, QJsonObject{}));
        // A server error gives an empty list, not a missing one, so a page can go on without
        // competitors.
        QVERIFY(waitForTask(service.getCompetitors(nullptr))->isEmpty());
    }

    // ---- the audit page ----

    void auditPageShowsPastAuditsAndStartsOne()
    {
        FakePollClock clock(march7());
        m_backend.on(u"GET"_s, u"/sm-audit/reports"_s,
                     success(QJsonArray{audit(u"a1"_s, u"COMPLETED"_s,
                                              {{u"userCount"_s, 2},
                                               {u"auditedUserIds"_s, QJsonArray{u"u1"_s, u"c1"_s}},
                                               {u"dashboardTeaser"_s, u"Video wins"_s},
                                               {u"platforms"_s, QJsonArray{u"INSTAGRAM"_s}}})}));
        m_backend.on(u"GET"_s, u"/competitors"_s, competitorsAnswer({}));
        FakeResponse accepted = success(QJsonObject{});
        // Holds the answer back for 150 ms so that the button is still busy when the second press
        // and the isBusy() check come.
        accepted.delayMs = 150;
        m_backend.on(u"POST"_s, u"/sm-audit"_s, accepted);
        Window w(u"/audit"_s, clock);
        AuditPage *page = openAuditPage(w);
        // Opening the page costs exactly one read of each list; this is the baseline for the
        // reload counted further down.
        QCOMPARE(sent(u"GET"_s, u"/sm-audit/reports"_s).size(), 1);
        QCOMPARE(sent(u"GET"_s, u"/competitors"_s).size(), 1);
        QTRY_COMPARE(labelTexts(page, u"auditCardPeriod"_s), QStringList{u"Feb 5 — Mar 7, 2025"_s});
        QTRY_COMPARE(labelTexts(page, u"auditCardUsers"_s), QStringList{u"2"_s});
        QTRY_COMPARE(labelTexts(page, u"auditCardStatus"_s), QStringList{u"Completed"_s});
        QTRY_COMPARE(visible<QWidget>(page, u"auditNoCompetitors"_s).size(), 1);
        // The page opens on the 30-day period: from 7 March back 30 days is 5 February.
        QVERIFY(periodChip(page, u"Last 30 days"_s)->isSelected());
        QCOMPARE(page->buildScreenSnapshot().modules.value(0).summary.value_or(QString()),
                 u"Range 30d · 0/0 competitors selected"_s);
        QCOMPARE(page->buildScreenSnapshot().modules.value(1).summary.value_or(QString()), u"1 report"_s);

        QTest::mouseClick(periodChip(page, u"Last 7 days"_s), Qt::LeftButton);
        QVERIFY(periodChip(page, u"Last 7 days"_s)->isSelected());
        QVERIFY(!periodChip(page, u"Last 30 days"_s)->isSelected());
        auto *generate = shownChild<AuditGenerateButton>(page, u"auditGenerate"_s);
        // A click followed by a double click while the request is out. A busy button must ignore
        // the later presses, which the single POST below confirms.
        QTest::mouseClick(generate, Qt::LeftButton);
        QTest::mouseDClick(generate, Qt::LeftButton);
        QVERIFY(generate->isBusy());
        QTRY_COMPARE(lastToast(), u"Audit started"_s);
        // Lets any further request arrive before counting; otherwise a second POST still on its
        // way would go unnoticed.
        QVERIFY(test::settleNetwork(m_backend));
        const QList<FakeRequest> posts = sent(u"POST"_s, u"/sm-audit"_s);
        QCOMPARE(posts.size(), 1);
        // Seven days back from 7 March 2025 is 28 February. The backend listed no competitors, so
        // the id key is left out although includeCompetitors is true.
        QCOMPARE(QString::fromUtf8(posts.first().body),
                 uR"({"userIds":["u1"],"startDate":"2025-02-28","endDate":"2025-03-07","includeCompetitors":true})"_s);
        // An accepted audit reloads the list.
        QTRY_COMPARE(sent(u"GET"_s, u"/sm-audit/reports"_s).size(), 2);
        QTRY_VERIFY(page->shown() == AuditPage::Shown::content);
        // The button is looked up again because the reload built a new card; the new one must not
        // start out busy.
        QVERIFY(!shownChild<AuditGenerateButton>(page, u"auditGenerate"_s)->isBusy());

        // A card opens its audit.
        m_backend.on(u"GET"_s, u"/sm-audit/reports/:id"_s, success(audit(u"a1"_s, u"COMPLETED"_s)));
        auto *card = shownChild<ElegantCard>(page, u"auditReportCard"_s);
        QTest::mouseClick(card, Qt::LeftButton);
        QTRY_VERIFY(w.current<AuditDetailPage>());
        QCOMPARE(w.current<AuditDetailPage>()->reportId(), u"a1"_s);
    }

    void auditPageChoosesCompetitors()
    {
        FakePollClock clock(march7());
        m_backend.on(u"GET"_s, u"/sm-audit/reports"_s, success(QJsonArray{}));
        m_backend.on(u"GET"_s, u"/competitors"_s,
                     competitorsAnswer({person(u"p1"_s, u"Crumb"_s, {u"INSTAGRAM"_s, u"FACEBOOK"_s}),
                                        person(u"p2"_s, u"Mill"_s, {u"X"_s})}));
        // Counts the POSTs over the whole test: the first two are accepted and the third is
        // refused with a message.
        int answer = 0;
        m_backend.on(u"POST"_s, u"/sm-audit"_s, [&answer](const FakeRequest &) {
            return ++answer == 3 ? FakeResponse::json(400, QJsonObject{{u"message"_s, u"Audit limit reached"_s}})
                                 : success(QJsonObject{});
        });
        Window w(u"/audit"_s, clock);
        AuditPage *page = openAuditPage(w);
        QTRY_COMPARE(visible<QWidget>(page, u"auditEmpty"_s).size(), 1);
        // Chips stand for accounts while the selection holds people: three chips, but just p1 and
        // p2 selected, both from the start.
        const QList<AuditChoiceChip *> chips = page->findChildren<AuditChoiceChip *>(u"auditCompetitorChip"_s);
        QCOMPARE(chips.size(), 3);
        QCOMPARE(chips.first()->label(), u"Crumb instagram"_s);
        QCOMPARE(page->selection(), (QStringList{u"p1"_s, u"p2"_s}));
        // The link names what a press will do: "Deselect all" while everyone is selected, "Select
        // all" as soon as someone is not.
        auto *link = shownChild<TextActionButton>(page, u"auditSelectAll"_s);
        QCOMPARE(link->text(), u"Deselect all"_s);
        // Both chips of one person follow a press on either.
        QTest::mouseClick(chips.at(1), Qt::LeftButton);
        QVERIFY(!chips.at(0)->isSelected());
        QVERIFY(!chips.at(1)->isSelected());
        QVERIFY(chips.at(2)->isSelected());
        // The button's own checked state has to follow the drawn selection as well.
        QVERIFY(!chips.at(0)->isChecked());
        QCOMPARE(link->text(), u"Select all"_s);
        // The card is built again with every reload: find the button each time.
        const auto trigger = [&](int count) {
            // `count` is the total number of POSTs expected so far, not those of this press. If
            // the request never comes, the empty object returned makes the caller's comparisons
            // fail.
            QTest::mouseClick(shownChild<AuditGenerateButton>(page, u"auditGenerate"_s), Qt::LeftButton);
            QJsonObject body;
            if (QTest::qWaitFor([&] { return sent(u"POST"_s, u"/sm-audit"_s).size() == count; }))
                body = QJsonDocument::fromJson(sent(u"POST"_s, u"/sm-audit"_s).last().body).object();
            return body;
        };
        QCOMPARE(trigger(1).value(u"competitorUserIds"_s).toArray(), QJsonArray{u"p2"_s});
        // The next step must wait for this reload, since it replaces the card and resets the
        // selection.
        QTRY_COMPARE(sent(u"GET"_s, u"/sm-audit/reports"_s).size(), 2);
        QTRY_VERIFY(page->shown() == AuditPage::Shown::content);

        // The reload selected everyone again; "Deselect all" sends an empty list.
        QTest::mouseClick(shownChild<TextActionButton>(page, u"auditSelectAll"_s), Qt::LeftButton);
        QVERIFY(page->selection().isEmpty());
        const QJsonObject none = trigger(2);
        // contains() is needed as well: a missing key also reads as an empty array, so the
        // comparison below could not tell the two apart.
        QVERIFY(none.contains(u"competitorUserIds"_s));
        QCOMPARE(none.value(u"competitorUserIds"_s).toArray(), QJsonArray{});
        QTRY_COMPARE(sent(u"GET"_s, u"/sm-audit/reports"_s).size(), 3);
        QTRY_VERIFY(page->shown() == AuditPage::Shown::content);

        // Off: no ids whatever the chips show; a refusal shows the backend's message.
        QTest::mouseClick(shownChild<AuditToggleRow>(page, u"auditIncludeCompetitors"_s), Qt::LeftButton);
        // Switching competitors off hides the whole chip box.
        QVERIFY(visible<QWidget>(page, u"auditCompetitorBox"_s).isEmpty());
        const QJsonObject off = trigger(3);
        QCOMPARE(off.value(u"includeCompetitors"_s), QJsonValue(false));
        QVERIFY(!off.contains(u"competitorUserIds"_s));
        QTRY_COMPARE(lastToast(), u"Audit limit reached"_s);
        // A refused audit leaves the user's choice as it was: the switch is still off.
        QVERIFY(!page->includesCompetitors());
    }

    void customPeriodPickersKeepTheirBounds()
    {
        FakePollClock clock(march7());
        m_backend.on(u"GET"_s, u"/sm-audit/reports"_s, success(QJsonArray{}));
        m_backend.on(u"GET"_s, u"/competitors"_s, competitorsAnswer({}));
        Window w(u"/audit"_s, clock);
        AuditPage *page = openAuditPage(w);
        // Fetched with findChild because the row exists but is hidden until "Custom" is chosen;
        // shownChild would time out on it.
        auto *row = page->findChild<QWidget *>(u"auditCustomRow"_s);
        QVERIFY(!row->isVisibleTo(page));
        QTest::mouseClick(periodChip(page, u"Custom"_s), Qt::LeftButton);
        QVERIFY(row->isVisibleTo(page));
        QCOMPARE(page->periodKey(), u"custom"_s);
        auto *start = shownChild<AuditDateBox>(page, u"auditCustomStart"_s);
        auto *end = shownChild<AuditDateBox>(page, u"auditCustomEnd"_s);
        // The custom dates start from the last 30 days, 5 February to 7 March, before anything is
        // picked.
        QCOMPARE(start->text(), u"Feb 5, 2025"_s);
        QCOMPARE(end->text(), u"Mar 7, 2025"_s);

        QTest::mouseClick(start, Qt::LeftButton);
        ElegantDatePickerDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = qobject_cast<ElegantDatePickerDialog *>(w.top())));
        ElegantCalendarWidget *calendar = dialog->calendar();
        // The start date may lie from one year back up to today, both ends included. With today at
        // 7 March 2025, 7 March 2024 is allowed and the day before it is not; 8 March 2025 is in
        // the future.
        QVERIFY(calendar->isOutOfRange(QDate(2024, 3, 6)));
        QVERIFY(!calendar->isOutOfRange(QDate(2024, 3, 7)));
        QVERIFY(!calendar->isOutOfRange(QDate(2025, 3, 7)));
        QVERIFY(calendar->isOutOfRange(QDate(2025, 3, 8)));
        QTest::mouseClick(calendar->dayCell(QDate(2025, 2, 20)), Qt::LeftButton);
        // The day clicked reaches the date box through "Done".
        QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
        QTRY_COMPARE(start->text(), u"Feb 20, 2025"_s);

        QTest::mouseClick(end, Qt::LeftButton);
        QTRY_VERIFY((dialog = qobject_cast<ElegantDatePickerDialog *>(w.top())));
        // The end picker's lower bound follows the start just chosen: 20 February is allowed, so a
        // one-day period is possible, but 19 February is not. Today remains the upper bound.
        QVERIFY(dialog->calendar()->isOutOfRange(QDate(2025, 2, 19)));
        QVERIFY(!dialog->calendar()->isOutOfRange(QDate(2025, 2, 20)));
        QVERIFY(dialog->calendar()->isOutOfRange(QDate(2025, 3, 8)));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        // Cancelling closes the dialog and leaves the date unchanged.
        QTRY_VERIFY(!w.top());
        QCOMPARE(end->text(), u"Mar 7, 2025"_s);
    }

    // ---- the audit detail page ----

    void detailPollsTenSecondsAfterEachAnswer()
    {
        // Two times run side by side: the fake clock decides when polls fall due, while delayed
        // answers and the QTRY waits take real time.
        FakePollClock clock(march7());
        QStringList statuses{u"PENDING"_s, u"PROCESSING"_s, u"PROCESSING"_s, u"COMPLETED"_s};
        int reads = 0;
        int slowRead = 2;
        m_backend.on(u"GET"_s, u"/sm-audit/reports/:id/pdf"_s, [&](const FakeRequest &) {
            // `reads` doubles as a switch here: the test later sets it to 20 to get an address
            // whose scheme the page must not open.
            return success(QJsonObject{
                {u"signedUrl"_s, reads > 10 ? u"smb://files/a.pdf"_s : u"https://files.test/a.pdf?sig=1"_s}});
        });
        m_backend.on(u"GET"_s, u"/sm-audit/reports/:id"_s, [&](const FakeRequest &) {
            // Indexed by the reads so far; past the end of the list the answer stays COMPLETED.
            const QString status = statuses.value(reads, u"COMPLETED"_s);
            FakeResponse answer = success(
                audit(u"a1"_s, status,
                      {{u"auditedUserIds"_s, QJsonArray{u"u1"_s}},
                       {u"aiAnalysis"_s, QJsonObject{{u"executiveBriefing"_s, u"All good"_s},
                                                     {u"narratives"_s, QJsonObject{{u"u1"_s, QJsonArray{}}}}}}}));
            // The counter goes up before the comparison, so slowRead counts from one and delays
            // the second answer.
            if (++reads == slowRead)
                answer.delayMs = 400;
            return answer;
        });
        Window w(u"/audit/a1"_s, clock);
        AuditDetailPage *page = openDetail(w);
        QCOMPARE(page->shown(), AuditDetailPage::Shown::processing);
        QTRY_COMPARE(labelTexts(page, u"auditStateTitle"_s), QStringList{u"Generating audit..."_s});
        // No PDF can be downloaded while the audit is still running.
        QVERIFY(!pageAction(page, &w.host, u"auditDownloadPdf"_s));
        const int builds = page->buildCount();
        // 9.9 s after the first answer nothing is sent; the next 100 ms complete the interval and
        // start the second read.
        clock.advance(9'900);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(reads, 1);
        clock.advance(100);
        // The second answer is slow: time passes meanwhile and no read joins it.
        clock.advance(12'000);
        QVERIFY(page->isReading());
        QTRY_COMPARE(reads, 2);
        QTRY_VERIFY(!page->isReading());
        QCOMPARE(page->buildCount(), builds + 1); // PENDING to PROCESSING
        // The interval starts at the answer, not at the request. The 12 s that passed during the
        // slow read count for nothing: 9,999 ms after its answer there is still no read, and one
        // millisecond later the third goes out.
        clock.advance(9'999);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(reads, 2);
        clock.advance(1);
        QTRY_COMPARE(reads, 3);
        QTRY_VERIFY(!page->isReading());
        QCOMPARE(page->buildCount(), builds + 1); // an unchanged answer builds nothing
        clock.advance(10'000);
        QTRY_COMPARE(page->shown(), AuditDetailPage::Shown::content);
        QCOMPARE(reads, 4);
        // A completed audit ends the polling, and the timer is released rather than left idle.
        QVERIFY(!page->isPolling());
        QCOMPARE(clock.liveTimers(), 0);
        // One account: no tabs, one column.
        QVERIFY(!page->tabBar());
        QTRY_COMPARE(visible<AuditSection>(page).size(), 2);
        QTRY_COMPARE(labelTexts(page, u"auditBriefing"_s), QStringList{u"All good"_s});
        // Time for six more intervals, to show that no read follows a finished audit.
        clock.advance(60'000);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(reads, 4);

        QAbstractButton *pdf = pageAction(page, &w.host, u"auditDownloadPdf"_s);
        QVERIFY(pdf);
        QTest::mouseClick(pdf, Qt::LeftButton);
        QTRY_COMPARE(m_ui.openedUrls.size(), 1);
        QCOMPARE(m_ui.openedUrls.first(), QUrl(u"https://files.test/a.pdf?sig=1"_s));
        // From here the backend gives the smb address. The page must show a toast, and the number
        // of opened addresses stays at one.
        reads = 20;
        QTest::mouseClick(pdf, Qt::LeftButton);
        QTRY_COMPARE(lastToast(), u"PDF not available"_s);
        QCOMPARE(m_ui.openedUrls.size(), 1);
    }

    void detailLeavesNoTimerWhenClosed()
    {
        FakePollClock clock(march7());
        m_backend.on(u"GET"_s, u"/sm-audit/reports/:id"_s, success(audit(u"a1"_s, u"PENDING"_s)));
        {
            // The inner scope destroys the window and its page while the clock lives on, so the
            // clock can tell whether a timer was left behind.
            Window w(u"/audit/a1"_s, clock);
            AuditDetailPage *page = openDetail(w);
            QCOMPARE(page->shown(), AuditDetailPage::Shown::processing);
            QCOMPARE(clock.liveTimers(), 1);
        }
        QCOMPARE(clock.liveTimers(), 0);
        // Forgets the reads made while the page was open, so that the count below covers the time
        // after closing.
        m_backend.clearRequests();
        clock.advance(30'000);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(sent(u"GET"_s, u"/sm-audit/reports/:id"_s).size(), 0);
    }

    void detailShowsFailureAndAbsence_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("failed")
            << 200 << uR"({"status":"success","data":{"id":"a1","status":"FAILED","errorMessage":"Token expired"}})"_s
            << u"Audit Failed"_s << u"Token expired"_s;
        // A 404 and an answer that is not "success" lead to the same view, with no second line.
        QTest::newRow("not found") << 404 << uR"({"message":"gone"})"_s << u"Report not found"_s << u""_s;
        QTest::newRow("not success") << 200 << uR"({"status":"error"})"_s << u"Report not found"_s << u""_s;
    }
    void detailShowsFailureAndAbsence()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, title);
        QFETCH(QString, line);
        FakePollClock clock(march7());
        m_backend.on(u"GET"_s, u"/sm-audit/reports/:id"_s,
                     FakeResponse::text(status, body.toUtf8(), "application/json"));
        // Starts on another page and pushes the detail page, so that there is something on the
        // stack to go back to.
        Window w(u"/home"_s, clock);
        w.router->push(u"/audit/a1"_s);
        AuditDetailPage *page = openDetail(w);
        QTRY_COMPARE(labelTexts(page, u"auditStateTitle"_s), QStringList{title});
        // Joined because the line may be missing: no label and an empty expected text then compare
        // equal.
        QTRY_COMPARE(labelTexts(page, u"auditStateLine"_s).join(QString()), line);
        QVERIFY(!page->isPolling());
        if (auto *back = shownChild<QAbstractButton>(page, u"auditGoBack"_s)) {
            QTest::mouseClick(back, Qt::LeftButton);
            QTRY_VERIFY(!w.current<AuditDetailPage>());
        }
    }

    // Opened while it waits: the waiting view, then 10 s after that answer the completed audit
    // with its tabs; nothing is read after it; its PDF goes to the opener, a file: address nowhere.
    void walkThroughFromPendingToTabs()
    {
        FakePollClock clock(march7());
        int reads = 0;
        // The route handler captures this by reference, so assigning to it later changes the next
        // PDF answer without registering the route again.
        QString pdf = u"https://files.test/a1.pdf?sig=2"_s;
        m_backend.on(u"GET"_s, u"/sm-audit/reports/:id/pdf"_s, [&](const FakeRequest &) {
            return success(QJsonObject{{u"signedUrl"_s, pdf}});
        });
        m_backend.on(u"GET"_s, u"/sm-audit/reports/:id"_s, [&](const FakeRequest &) {
            // The first read finds the audit waiting; every later one gets the finished report.
            return success(++reads == 1 ? audit(u"a1"_s, u"PENDING"_s) : completedOfThree());
        });
        Window w(u"/audit/a1"_s, clock);
        AuditDetailPage *page = openDetail(w);
        QCOMPARE(page->shown(), AuditDetailPage::Shown::processing);
        QTRY_COMPARE(labelTexts(page, u"auditStateTitle"_s), QStringList{u"Generating audit..."_s});
        QCOMPARE(labelTexts(page, u"auditStateLine"_s),
                 QStringList{u"This may take a few minutes. The page will refresh automatically."_s});
        clock.advance(9'999);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(reads, 1);
        clock.advance(1);
        QTRY_COMPARE(page->shown(), AuditDetailPage::Shown::content);
        QCOMPARE(reads, 2);
        // One tab for the overview and one per audited id, in their order: u1 is the signed-in
        // user and reads "You", c1 has a name in auditedUsers, and c2 has none and is numbered
        // instead.
        QCOMPARE(readTabs(page->tabBar()), (QStringList{u"Overview"_s, u"You"_s, u"Crumb & Co"_s, u"Competitor 2"_s}));
        QCOMPARE(page->currentTab(), 0);
        QTRY_COMPARE(labelTexts(page, u"auditDateRange"_s), QStringList{u"3/5/2025 - 4/4/2025"_s});
        QCOMPARE(labelTexts(page, u"auditUserCount"_s), QStringList{u"3 users"_s});
        // The pill is named with the raw status, not with the label used on the audit page's
        // cards.
        QCOMPARE(page->findChild<QWidget *>(u"auditStatusPill"_s)->accessibleName(), u"COMPLETED"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(page->findChild<QWidget *>(u"auditStatusPill"_s))->role(),
                 QAccessible::StaticText);
        m_backend.clearRequests();
        clock.advance(30'000);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(sent(u"GET"_s, u"/sm-audit/reports/:id"_s).size(), 0);
        QCOMPARE(clock.liveTimers(), 0);

        QAbstractButton *download = pageAction(page, &w.host, u"auditDownloadPdf"_s);
        QVERIFY(download);
        QTest::mouseClick(download, Qt::LeftButton);
        QTRY_COMPARE(m_ui.openedUrls, QList<QUrl>{QUrl(pdf)});
        // A file: address comes back for the same button. It must end in the toast and never reach
        // the opener.
        pdf = u"file:///home/ann/audit.pdf"_s;
        QTest::mouseClick(download, Qt::LeftButton);
        QTRY_COMPARE(lastToast(), u"PDF not available"_s);
        QCOMPARE(m_ui.openedUrls.size(), 1);
    }

    // The devbackend's running audit with its second read failing: the report shown stays, the
    // page says the refresh failed (once), and the poll goes on to pick the audit up.
    void aFailedReadWhileShownKeepsTheReport()
    {
        FakePollClock clock(march7());
        test::AuditRouteOptions options;
        options.secondReadFails = true;
        // The routes get the same moment as the page's clock, so both agree on the current time.
        test::installAuditRoutes(m_backend, QDateTime::fromMSecsSinceEpoch(march7(), QTimeZone::utc()), options);
        Window w(u"/audit/audit-running"_s, clock);
        AuditDetailPage *page = openDetail(w);
        QCOMPARE(page->shown(), AuditDetailPage::Shown::processing);
        // Copied before the failing read, because the report object may be replaced by later
        // answers.
        const QString before = page->report()->status;
        clock.advance(10'000);
        QTRY_COMPARE(sent(u"GET"_s, u"/sm-audit/reports/:id"_s).size(), 2);
        QTRY_VERIFY(!page->isReading());
        QTRY_COMPARE(lastToast(), u"Couldn't refresh the report"_s);
        QCOMPARE(page->shown(), AuditDetailPage::Shown::processing);
        // The failed read must neither drop the report nor switch to the "not found" view, which
        // is meant for a page that has nothing to show.
        QVERIFY(page->report());
        QCOMPARE(page->report()->status, before);
        QVERIFY(!labelTexts(page, u"auditStateTitle"_s).contains(u"Report not found"_s));
        QVERIFY(!shownChild<QAbstractButton>(page, u"auditGoBack"_s));
        QVERIFY(page->isPolling());

        // Polling survived the failure: the third read brings PROCESSING and the fourth the
        // completed audit.
        clock.advance(10'000);
        QTRY_COMPARE(page->report()->status, u"PROCESSING"_s);
        QCOMPARE(page->shown(), AuditDetailPage::Shown::processing);
        clock.advance(10'000);
        QTRY_COMPARE(page->shown(), AuditDetailPage::Shown::content);
        QVERIFY(page->tabBar());
    }

    // "Refresh" pressed twice while the audit runs, and a poll tick while that read is out:
    // one read; the next comes 10 s after its answer.
    void refreshDuringAPollSendsOneRead()
    {
        FakePollClock clock(march7());
        int reads = 0;
        m_backend.on(u"GET"_s, u"/sm-audit/reports/:id"_s, [&](const FakeRequest &) {
            FakeResponse answer = success(audit(u"a1"_s, u"PROCESSING"_s));
            // From the second read on the answer takes 300 ms, long enough for the second click
            // and the poll tick to fall into it.
            if (++reads > 1)
                answer.delayMs = 300;
            return answer;
        });
        Window w(u"/audit/a1"_s, clock);
        AuditDetailPage *page = openDetail(w);
        QCOMPARE(page->shown(), AuditDetailPage::Shown::processing);
        QAbstractButton *refresh = pageAction(page, &w.host, u"auditDetailRefresh"_s);
        QVERIFY(refresh);
        // Four seconds into the interval the user refreshes. The tick planned for ten seconds
        // falls due during that read, after the 6 s below, and must not add a read of its own.
        clock.advance(4'000);
        QTest::mouseClick(refresh, Qt::LeftButton);
        QTest::mouseClick(refresh, Qt::LeftButton);
        QVERIFY(page->isReading());
        clock.advance(6'000); // the poll's tick falls due while the read is out
        QTRY_VERIFY(!page->isReading());
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(reads, 2);
        // The manual read starts the interval afresh: the next poll comes ten seconds after its
        // answer, not at the time first planned.
        clock.advance(9'999);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(reads, 2);
        clock.advance(1);
        QTRY_COMPARE(reads, 3);
        QTRY_VERIFY(!page->isReading());
    }

    // An answer with the body shown already lays nothing out; a completed one only comes back
    // to its overview.
    void theSameBodyTwiceLaysOutOnce()
    {
        FakePollClock clock(march7());
        QStringList answers{u"PENDING"_s, u"PROCESSING"_s, u"PROCESSING"_s};
        int reads = 0;
        m_backend.on(u"GET"_s, u"/sm-audit/reports/:id"_s, [&](const FakeRequest &) {
            // Past the end of the list value() gives an empty string, which selects the completed
            // report from the fourth read on.
            const QString status = answers.value(reads++);
            return success(status.isEmpty() ? completedOfThree() : audit(u"a1"_s, status));
        });
        Window w(u"/audit/a1"_s, clock);
        AuditDetailPage *page = openDetail(w);
        // Lets the first view finish its layout before the counter starts, or those requests would
        // be counted too.
        QTest::qWait(100);
        const auto readAndSettle = [&](int wanted) {
            // One poll step. After the answer it waits another 100 ms, since layout requests are
            // posted events and arrive later; without the wait a count of zero would prove
            // nothing.
            clock.advance(10'000);
            if (QTest::qWaitFor([&] { return reads == wanted && !page->isReading(); }))
                QTest::qWait(100);
        };
        LayoutCounter layouts(page);
        int builds = page->buildCount();
        readAndSettle(2); // PENDING to PROCESSING: a new view
        QVERIFY(layouts.count > 0);
        QCOMPARE(page->buildCount(), builds + 1);
        layouts.count = 0;
        readAndSettle(3); // PROCESSING again
        // Confirms that the third read really took place, so the zero layouts below are due to the
        // equal answer and not to a missing one.
        QCOMPARE(reads, 3);
        QCOMPARE(layouts.count, 0);
        QCOMPARE(page->buildCount(), builds + 1);
        QVERIFY(page->isPolling());

        readAndSettle(4);
        QTRY_COMPARE(page->shown(), AuditDetailPage::Shown::content);
        // The pointer is kept to show after the refresh that it is still the same tab bar.
        QTabBar *tabs = page->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QCOMPARE(page->currentTab(), 2);
        builds = page->buildCount();
        // Polling has ended, so the read has to be asked for by hand. The equal body resets the
        // page to the first tab without building anything.
        QTest::mouseClick(pageAction(page, &w.host, u"auditDetailRefresh"_s), Qt::LeftButton);
        QTRY_COMPARE(reads, 5);
        QTRY_VERIFY(!page->isReading());
        QCOMPARE(page->tabBar(), tabs);
        QCOMPARE(page->currentTab(), 0);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(page->buildCount(), builds);
    }

    void detailTabsPerAccountOfTheDevbackendsRunningAudit()
    {
        FakePollClock clock(march7());
        test::installAuditRoutes(m_backend);
        Window w(u"/audit/audit-running"_s, clock);
        AuditDetailPage *page = openDetail(w);
        QCOMPARE(page->report()->status, u"PENDING"_s);
        clock.advance(10'000);
        QTRY_COMPARE(page->report()->status, u"PROCESSING"_s);
        // The next timer is armed after the answer has been handled. Advancing the clock before
        // that would move time with no poll waiting.
        QTRY_VERIFY(page->isPolling());
        clock.advance(10'000);
        QTRY_COMPARE(page->shown(), AuditDetailPage::Shown::content);
        QTabBar *tabs = page->tabBar();
        QVERIFY(tabs);
        QCOMPARE(readTabs(tabs), (QStringList{u"Overview"_s, u"You"_s, u"Crumb & Co"_s, u"Competitor 2"_s}));
        QTRY_COMPARE(labelTexts(page, u"auditUserCount"_s), QStringList{u"3 users"_s});
        // Only the selected tab is built, and a closed section has no content yet.
        QCOMPARE(page->findChildren<AuditSection *>().size(), 2);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(page->currentTab(), 1);
        // Read out with the selected tab; a tab's first action selects it.
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs);
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        QVERIFY(bar->child(1)->state().selected);
        QVERIFY(!bar->child(0)->state().selected && bar->child(0)->state().selectable);
        // Child 3 is the last tab, "Competitor 2". Pressing it through the accessibility interface
        // must select it just as a mouse click does.
        QAccessibleActionInterface *select = bar->child(3)->actionInterface();
        QCOMPARE(select->actionNames().value(0), QAccessibleActionInterface::pressAction());
        select->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(page->currentTab(), 3);
        QVERIFY(bar->child(3)->state().selected);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        // Retried because the sections of the tab just left may exist until the event loop deletes
        // them; in the end only the five of "You" remain.
        QTRY_COMPARE(page->findChildren<AuditSection *>().size(), 5);
        AuditSection *narrativesSection = page->findChildren<AuditSection *>().first();
        QCOMPARE(narrativesSection->title(), u"Narratives"_s);
        // A section builds its content when it is first opened, so the trend labels can be found
        // only after the click on its header.
        QVERIFY(!narrativesSection->isBuilt());
        QTest::mouseClick(narrativesSection->header(), Qt::LeftButton);
        QVERIFY(narrativesSection->isExpanded());
        QTRY_COMPARE(labelTexts(narrativesSection, u"auditTrend"_s),
                     (QStringList{u"rising"_s, u"declining"_s, u"steady"_s}));
        QAccessibleInterface *header = QAccessible::queryAccessibleInterface(narrativesSection->header());
        QVERIFY(header->state().expanded);
        QCOMPARE(header->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        // Writing the report back to JSON keeps the user count.
        QCOMPARE(AuditDetailPage::serialize(*page->report()).value(u"userCount"_s).toInt(), 3);
    }
};

// Provides main() with a QApplication, which the widgets need. The generated moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AuditsTest)
#include "tst_audits.moc"
