/*
 * Runs the report code end to end against an in-process fake backend: JSON answers go through the
 * reports service into typed records, and from there into label texts and a real page whose
 * widgets are inspected. The page tests share one path: a window opens at a report's location, a
 * canned answer is registered, the helper waits for the page to leave its skeleton, and then
 * labels, cards and accessible names are read back. The backend is one member shared by the tests,
 * so its routes and recorded requests are cleared before every row. Time on the page comes from a
 * fixed clock, which is what makes ages and horizons exact strings.
 */
#include "app_window.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/reports/report_detail_page.h"
#include "features/reports/report_sections.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_section_label.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "report_routes.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/records/reports_service.h"
#include "shell/desktop_main_pane_top_bar.h"
#include "shell/page_top_bar.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScopeGuard>
#include <QSet>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakePollClock;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// 2026-03-10 12:00 UTC.
constexpr qint64 kNowMs = 1'773'144'000'000;

// Invalid text does not fail here: QJsonDocument gives a null document, which is not an array, so
// the result is an empty object. A typo in one of the raw literals therefore acts like "{}" and
// shows up later as a missing section or field.
QJsonValue parse(const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// The fixed generatedAt is two hours before kNowMs, so a page built from this answer reads
// "Generated 2 hours ago" unless the test overwrites the key.
QJsonObject report(const QJsonValue &body, const QString &period = u"weekly"_s, const QString &title = u"Week 10"_s)
{
    // The id matches the default location of Window, /reports/r1, and the route that showReport()
    // registers.
    QJsonObject r{{u"id"_s, u"r1"_s},
                  {u"title"_s, title},
                  {u"kind"_s, u"subject"_s},
                  {u"period"_s, period},
                  {u"generatedAt"_s, u"2026-03-10T10:00:00Z"_s}};
    // An undefined body gives an answer with no "report" key at all, which differs from an empty
    // object: the first shows the unreadable-body notice, the second the quiet one.
    if (!body.isUndefined())
        r.insert(u"report"_s, body);
    return r;
}

// A page with a back stack over placeholder pages for the places a report leads to.
struct Window {
    // The router is built with a pointer to host, so host is declared first: members are destroyed
    // in reverse order, and the router goes while host still exists.
    QWidget host;
    // Stands at kNowMs, so "2 hours ago" or "12d to go" comes out the same on every run. It is
    // declared before the router because the route builder hands it to the page.
    FakePollClock clock{kNowMs};
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location = u"/reports/r1"_s)
    {
        host.resize(900, 1000);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // Placeholders are enough for the other routes, since the tests check the router's
        // location and not what the target page shows.
        const auto elsewhere = [](const RouterState &) -> QWidget * { return new QWidget; };
        // The report builder captures this to reach clock, so it depends on the Window staying
        // where it was built; a Window cannot be copied or moved, because of its QWidget member.
        config.routes = {
            RouteDefinition::page(u"/reports/:reportId"_s,
                                  [this](const RouterState &s) -> QWidget * {
                                      return new ReportDetailPage(s.pathParameter(u"reportId"_s), clock);
                                  }),
            RouteDefinition::page(u"/goals/:id"_s, elsewhere),
            RouteDefinition::page(u"/notes/:id"_s, elsewhere),
            RouteDefinition::page(u"/conversation/:id"_s, elsewhere),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        // Shown at once because the tests click real widgets and wait for isVisible(), which stays
        // false under a hidden top-level window.
        host.show();
    }
    // Null while there is no current page, and also once the router has moved on to one of the
    // placeholders, since the cast then fails.
    ReportDetailPage *page() const { return qobject_cast<ReportDetailPage *>(router->currentPage()); }
};

// The section boxes of the shown report, in order, and the gaps between them.
QStringList shownParts(ReportDetailPage *page)
{
    // Reads the layout and not the child list, so the result is in display order. Two sections
    // give name, "gap", name, then the footer's name. A page without a content view or layout
    // gives an empty list.
    QStringList out;
    QWidget *content = page->contentView();
    for (int i = 0; content && content->layout() && i < content->layout()->count(); ++i) {
        QWidget *w = content->layout()->itemAt(i)->widget();
        // Spacer items and nested layouts have no widget and are not reported.
        if (!w)
            continue;
        // A widget without an object name counts as a gap, so a new section has to be named or it
        // will be mistaken for spacing.
        if (w->objectName().isEmpty())
            out.append(u"gap"_s);
        else
            out.append(w->objectName());
    }
    return out;
}

QStringList texts(QWidget *root, const QString &objectName)
{
    // Searches the whole tree below root, but not root itself. An empty list means no such label
    // exists, while a list holding an empty string means the label exists without text; the checks
    // for left-out parts rely on that difference.
    QStringList out;
    for (QLabel *l : root->findChildren<QLabel *>(objectName))
        out.append(l->text());
    return out;
}

QAbstractButton *retryButton(ReportDetailPage *page)
{
    // Null when the present view offers no retry, so callers verify the result before using it.
    return page->contentView()->findChild<QAbstractButton *>(u"reportRetry"_s);
}

// Presses a control the way assistive technology does, through its accessible action, which also
// proves that the control exposes one.
void press(QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    // A failed check leaves press() but not the test that called it; that test goes on, with the
    // failure recorded.
    QVERIFY(iface && iface->actionInterface());
    // The press action has to come first in the list. With no actions at all, value(0) gives an
    // empty string and the comparison fails without an out-of-range access.
    QCOMPARE(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

// The report records, the reports service and the report page, against the fake backend.
class ReportsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Lives as long as the test object; cleanupTestCase() clears the global UiHost instance before
    // this object is destroyed.
    test::RecordingUiHost m_ui;

    // Waits until the page exists and has left its skeleton, and returns it in whatever state it
    // reached, content or error. Tests that care check shown() themselves.
    ReportDetailPage *openLoaded(Window &w)
    {
        ReportDetailPage *page = nullptr;
        // The QTRY macros contain a bare return, which would not compile in a function returning a
        // pointer, hence the lambda. After a timeout the function still returns: null if no page
        // came up, otherwise the page as it stands.
        [&] {
            QTRY_VERIFY((page = w.page()));
            QTRY_VERIFY(page->shown() != ReportDetailPage::Shown::skeleton);
        }();
        return page;
    }
    // Callers build the window first and then come here, so the answer is registered before the
    // first wait. Events should not be processed in between, or the page's request could reach the
    // backend before its answer is there.
    ReportDetailPage *showReport(Window &w, const QJsonValue &answer)
    {
        m_backend.on(u"GET"_s, u"/reports/r1"_s, FakeResponse::json(answer));
        return openLoaded(w);
    }

private Q_SLOTS:
    // Runs once, before the other tests. If it fails, Qt Test runs none of them.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before every data row, not just every function, so request counts and
    // lastRequest() belong to that row alone. The base URLs and the authenticated flag are not
    // reset here; the two tests that change them use scope guards.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    // ---- the service ----

    void listEnvelopes_data()
    {
        // A row gives the raw answer, the number of subjects to expect and the subject id of the
        // first group, empty when no group should be read.
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<QString>("firstGroup");
        // A key and its value without outer braces, so the same groups can be spliced in under
        // "data" or at the top level.
        const QString groups = uR"("groups":[{"subjectId":"s1","reports":[{"id":"a","period":"DAILY"}]}])"_s;
        // The subject's id is the number 7, and the row still counts as one subject.
        QTest::newRow("data") << uR"({"status":"success","data":{"subjects":[{"subjectId":7}],)"_s + groups + u"}}"_s
                              << 1 << u"s1"_s;
        QTest::newRow("groups at the top") << u"{"_s + groups + u"}"_s << 0 << u"s1"_s;
        // Both keys are present here: "s2" from subjectGroups is expected, not "s1" from groups.
        QTest::newRow("subjectGroups wins")
            << uR"({"data":{"subjectGroups":[{"subjectId":"s2"}],)"_s + groups + u"}}"_s << 0 << u"s2"_s;
        // Without "data" or "groups" the envelope is not recognised, so the one subject at the top
        // level is not counted.
        QTest::newRow("neither data nor groups") << uR"({"subjects":[{"subjectId":"s1"}]})"_s << 0 << QString();
        QTest::newRow("a list") << uR"([{"subjectId":"s1"}])"_s << 0 << QString();
        // Wrong types for the envelope's own keys read as an empty list and not as a failure,
        // unlike a wrong type inside a group's report, which listRowsRead() covers.
        QTest::newRow("junk data") << uR"({"data":"soon","groups":"x"})"_s << 0 << QString();
    }
    void listEnvelopes()
    {
        QFETCH(QString, body);
        QFETCH(int, subjects);
        QFETCH(QString, firstGroup);
        m_backend.on(u"GET"_s, u"/reports"_s, FakeResponse::json(parse(body)));
        // waitFor() runs a local event loop until the coroutine ends, which lets request and
        // answer travel while the test stands still.
        const ReportsListResponse list = QCoro::waitFor(ReportsService::list(nullptr));
        QCOMPARE(list.subjects.size(), subjects);
        // first() on an empty list is not allowed, so no groups is mapped to an empty string,
        // matching the empty expectation in the data.
        QCOMPARE(list.groups().isEmpty() ? QString() : list.groups().first().subjectId, firstGroup);
        // A list with groups but no subjects is not empty: "groups at the top" has 0 subjects and
        // "s1", so isEmpty() must be false there.
        QCOMPARE(list.isEmpty(), subjects == 0 && firstGroup.isEmpty());
    }

    void listRowsRead()
    {
        // One row mixes good and odd values: the number 12 becomes the text "12", 3.9 is cut to 3,
        // the text given for yesterday reads as absent, and a lastWeek object without an id is
        // kept with an empty one.
        const QJsonObject row = parse(uR"({"subjectId":12,"olderCount":3.9,"yesterday":"x","lastWeek":{"summary":"s"},
            "region":{"state":"Goa"}})"_s)
                                    .toObject();
        const SubjectReportRow read = SubjectReportRow::fromJson(row);
        QCOMPARE(read.subjectId, u"12"_s);
        QCOMPARE(read.olderCount, 3);
        QVERIFY(!read.yesterday);
        QVERIFY(read.lastWeek && read.lastWeek->id.isEmpty());
        QCOMPARE(read.region->state, u"Goa"_s);
        QVERIFY(!read.region->district);
        // A count sent as text is not converted and reads as 0. The counters of WhatMoved behave
        // differently: there "2" is taken as a number.
        QCOMPARE(SubjectReportRow::fromJson(parse(uR"({"olderCount":"4"})"_s).toObject()).olderCount, 0);
        // A period of another type fails the whole list.
        m_backend.on(u"GET"_s, u"/reports"_s,
                     FakeResponse::json(parse(uR"({"groups":[{"subjectId":"s","reports":[{"period":3}]}]})"_s)));
        QVERIFY(test::failureOf(ReportsService::list(nullptr)));
    }

    void specialEnvelopes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QList<int>>("statuses");
        // Status words match without regard to case, and "running" maps to processing.
        QTest::newRow("rows") << uR"({"rows":[{"id":"a","status":"running"},{"id":"b","status":"Completed"}]})"_s
                              << QStringList{u"a"_s, u"b"_s}
                              << QList<int>{int(SpecialReportStatus::processing), int(SpecialReportStatus::completed)};
        // A word outside the known set, here "ok", gives the unknown status and keeps the row.
        QTest::newRow("data") << uR"({"data":{"rows":[{"id":"c","status":"RUNNING"},{"id":"d","status":"ok"}]}})"_s
                              << QStringList{u"c"_s, u"d"_s}
                              << QList<int>{int(SpecialReportStatus::processing), int(SpecialReportStatus::unknown)};
        // "data" must be an object holding "rows"; a bare list under it gives no rows, and no
        // failure.
        QTest::newRow("neither") << uR"({"data":[{"id":"e"}]})"_s << QStringList() << QList<int>();
    }
    void specialEnvelopes()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, ids);
        QFETCH(QList<int>, statuses);
        m_backend.on(u"GET"_s, u"/reports/special"_s, FakeResponse::json(parse(body)));
        // The capability passed here must arrive as a query parameter of the request, which the
        // last check reads back from the backend.
        const SpecialReportsListResponse special = QCoro::waitFor(ReportsService::listSpecial(nullptr, u"sm_audit"_s));
        QStringList readIds;
        QList<int> readStatuses;
        // Ids and statuses are collected into two lists, so one comparison each covers count,
        // order and values.
        for (const SpecialReportItem &row : special.rows) {
            readIds.append(row.id);
            readStatuses.append(int(row.status));
        }
        QCOMPARE(readIds, ids);
        QCOMPARE(readStatuses, statuses);
        QCOMPARE(m_backend.lastRequest()->queryValue(u"capability"_s), u"sm_audit"_s);
    }

    void specialRowWithNumericIdFails()
    {
        // Stricter than the subject rows of the main list, where a numeric id becomes text: here
        // the number 4 fails the call.
        m_backend.on(u"GET"_s, u"/reports/special"_s, FakeResponse::json(parse(uR"({"rows":[{"id":4}]})"_s)));
        QVERIFY(test::failureOf(ReportsService::listSpecial(nullptr)));
        // Called without a capability, the request must leave the parameter out altogether and not
        // send it empty.
        QVERIFY(!m_backend.lastRequest()->query.hasQueryItem(u"capability"_s));
    }

    void detailShapes_data()
    {
        // An empty failure column means the call must succeed with the given title; otherwise the
        // failure text must match exactly and the title is not looked at.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("failure");
        QTest::newRow("id at the top") << uR"({"id":"r1","title":"Top"})"_s << u"Top"_s << QString();
        QTest::newRow("in data") << uR"({"status":"success","data":{"id":"r1","title":"Inner"}})"_s << u"Inner"_s
                                 << QString();
        // An id that is not text does not mark the top level as a report, and there is no "data"
        // to fall back on, so the shape itself is refused.
        QTest::newRow("numeric id, no data")
            << uR"({"id":5,"title":"x"})"_s << QString() << u"Unexpected /reports/:id response shape"_s;
        QTest::newRow("a list") << uR"([{"id":"r1"}])"_s << QString() << u"Unexpected /reports/:id response shape"_s;
        // The shape is accepted here because the id is text; the failure comes one step later,
        // from reading a single field, and its message names that field.
        QTest::newRow("label of another type")
            << uR"({"id":"r1","periodLabel":7})"_s << QString() << u"ReportDetail: \"periodLabel\" is not text"_s;
    }
    void detailShapes()
    {
        QFETCH(QString, body);
        QFETCH(QString, title);
        QFETCH(QString, failure);
        m_backend.on(u"GET"_s, u"/reports/r1"_s, FakeResponse::json(parse(body)));
        if (!failure.isEmpty()) {
            QCOMPARE(test::failureText(ReportsService::getReport(nullptr, u"r1"_s)), failure);
            return;
        }
        QCOMPARE(QCoro::waitFor(ReportsService::getReport(nullptr, u"r1"_s)).title, title);
    }

    // An id from a message stays one path segment; a dot segment sends nothing.
    void reportIdIsOneSegment()
    {
        // With the id put into the path unencoded, "/" would start another segment and "?" a
        // query. Encoded, the request target is /reports/a%2Fb%3Fc, and the id in the answer comes
        // back as it was.
        m_backend.on(u"GET"_s, u"/reports/*"_s, FakeResponse::json(parse(uR"({"id":"a/b?c"})"_s)));
        QCOMPARE(QCoro::waitFor(ReportsService::getReport(nullptr, u"a/b?c"_s)).id, u"a/b?c"_s);
        QCOMPARE(m_backend.lastRequest()->target, QByteArray("/reports/a%2Fb%3Fc"));
        // Drops the successful request above, so that the last check sees just what the three
        // refused ids sent.
        m_backend.clearRequests();
        // Percent-encoding does not help with these: dots are unreserved characters, and a path
        // ending in ".." resolves to its parent. An empty id would leave no segment at all. They
        // have to fail before a request is made.
        for (const QString &id : {u"."_s, u".."_s, QString()})
            QVERIFY(test::failureOf(ReportsService::getReport(nullptr, id)));
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/*"_s).isEmpty());
    }

    void detailFieldsRead()
    {
        // Reads one answer full of wrong types to pin down how forgiving the reader is. Unusable
        // parts are dropped or replaced by defaults, and the rest of the report survives.
        const ReportDetail d = ReportDetail::fromJson(parse(uR"({"id":"r","kind":"GOAL","period":"DAILY",
            "generatedAt":"2026-03-01T08:00:00Z","report":{"whatMoved":[1],"whatImSeeing":{"bullets":["a",3,null,"b"]},
            "whereYouStand":{"goals":[{"targetValue":"12.5"},{"targetValue":"lots"},{"targetValue":10},"x"]},
            "whoElseMoved":{"touchedSubjects":[{"untracked":"true"},"skip"]},
            "whatIdDoNextWeek":{"actions":[{"tone":"Critical"},{"tone":"critical"}]}}})"_s)
                                                          .toObject());
        // Kind and period match in any case, as "GOAL" and "DAILY" show, while an action's tone
        // further down has to be in lower case.
        QCOMPARE(d.kind, ReportKind::goal);
        QCOMPARE(d.period, ReportPeriod::daily);
        QCOMPARE(d.generatedAt.timeSpec(), Qt::UTC);
        // whatMoved was sent as a list, so that section is absent while its neighbours are still
        // read.
        QVERIFY(d.report && !d.report->whatMoved);
        // Of the four entries "a", 3, null and "b", the two that are text remain, in order.
        QCOMPARE(d.report->whatImSeeing->bullets, (QStringList{u"a"_s, u"b"_s}));
        const QList<GoalProgressItem> &goals = d.report->whereYouStand->goals;
        // Four entries were sent and three are kept: the bare text "x" is not an object. An
        // unreadable target does not cost an entry its place, so "lots" gives a goal without a
        // value, and "12.5" is read as 12.5.
        QCOMPARE(goals.size(), 3);
        QCOMPARE(goals.at(0).targetValue, 12.5);
        QVERIFY(!goals.at(1).targetValue);
        QCOMPARE(goals.at(2).targetValue, 10.0);
        // This goal carries no status, and "active" is the default; goalRows() checks the tone
        // that follows from it.
        QCOMPARE(goals.at(0).status, u"active"_s);
        QCOMPARE(d.report->whoElseMoved->touchedSubjects.size(), 1);
        // The text "true" is not a boolean and counts as false.
        QVERIFY(!d.report->whoElseMoved->touchedSubjects.first().untracked);
        QCOMPARE(d.report->whoElseMoved->touchedSubjects.first().relationship, u"UNKNOWN"_s);
        QCOMPARE(d.report->whoElseMoved->framing, WhoElseMovedFraming::whoElseMattered);
        // "Critical" with a capital is not recognised, while "critical" in the next entry is.
        QCOMPARE(d.report->whatIdDoNextWeek->actions.at(0).tone, NextWeekActionTone::unknown);
        QCOMPARE(d.report->whatIdDoNextWeek->actions.at(1).tone, NextWeekActionTone::critical);

        // The fallbacks of a report with hardly anything usable: kind "team" becomes subject, and
        // the number 3 as period becomes unknown, although a numeric period makes the list call
        // fail.
        const ReportDetail other =
            ReportDetail::fromJson(parse(uR"({"kind":"team","period":3,"generatedAt":"","report":null})"_s).toObject());
        QCOMPARE(other.kind, ReportKind::subject);
        QCOMPARE(other.period, ReportPeriod::unknown);
        // fromJson() is given no clock, so an empty generatedAt falls back to the real current
        // time. The minute of tolerance covers the time between that reading and this one.
        QVERIFY(qAbs(other.generatedAt.secsTo(QDateTime::currentDateTime())) < 60);
        QVERIFY(!other.report);
        // A count of zero does not make the section worth showing, but a count of 2 sent as text
        // does. The page leaves the section out on the same grounds.
        QVERIFY(WhatMoved::fromJson(parse(uR"({"pendingActionsResolved":0})"_s).toObject()).isEmpty());
        QVERIFY(!WhatMoved::fromJson(parse(uR"({"tasksCompleted":"2"})"_s).toObject()).isEmpty());
    }

    void latestReportForSubject_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("expected");
        // The daily report comes first in the group and still loses to the weekly one.
        QTest::newRow("weekly after daily") << u"s1"_s << u"w"_s;
        // With no weekly report the first entry is taken, so "d2" is expected and not "d3".
        QTest::newRow("only daily") << u"s2"_s << u"d2"_s;
        QTest::newRow("empty group") << u"s3"_s << QString();
        QTest::newRow("no group") << u"s9"_s << QString();
    }
    void latestReportForSubject()
    {
        QFETCH(QString, subject);
        QFETCH(QString, expected);
        m_backend.on(u"GET"_s, u"/reports"_s, FakeResponse::json(parse(uR"({"groups":[
            {"subjectId":"s1","reports":[{"id":"d","period":"daily"},{"id":"w","period":"weekly"}]},
            {"subjectId":"s2","reports":[{"id":"d2","period":"daily"},{"id":"d3","period":"daily"}]},
            {"subjectId":"s3","reports":[]}]})"_s)));
        const std::optional<QString> id = QCoro::waitFor(ReportsService::getLatestReportIdForSubject(nullptr, subject));
        // No id is mapped to an empty string, so an empty group and a missing group compare
        // against the same expectation.
        QCOMPARE(id.value_or(QString()), expected);
    }

    // ---- the labels ----

    void labels_data()
    {
        // The label functions are called while the table is being built, and labels() only
        // compares two strings. A breakpoint in the row's test function comes too late to see the
        // label being made.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(kNowMs, Qt::UTC);
        // Takes an age in seconds and measures it against the same fixed now, so no row depends on
        // the real time.
        const auto ago = [now](qint64 seconds) { return ReportLabels::timeAgo(now.addSecs(-seconds), now); };
        QTest::newRow("ahead") << ReportLabels::timeAgo(now.addSecs(300), now) << u"just now"_s;
        QTest::newRow("90 s") << ago(90) << u"1 minute ago"_s;
        // Units are cut and not rounded: 119 minutes is one minute short of two hours and reads "1
        // hour ago".
        QTest::newRow("119 min") << ago(119 * 60) << u"1 hour ago"_s;
        QTest::newRow("3 days") << ago(3 * 86400) << u"3 days ago"_s;
        QTest::newRow("45 days") << ago(45 * 86400) << u"1 month ago"_s;
        QTest::newRow("400 days") << ago(400 * 86400) << u"1 year ago"_s;
        // The label is optional, and "none" stands in for its absence, which keeps an absent label
        // apart from an empty one.
        const auto horizon = [now](const QString &json) {
            return ReportLabels::horizonLabel(GoalProgressItem::fromJson(parse(json).toObject()), now)
                .value_or(u"none"_s);
        };
        QTest::newRow("3 days to go") << horizon(uR"({"daysToHorizon":3})"_s) << u"3d to go"_s;
        QTest::newRow("overdue") << horizon(uR"({"daysToHorizon":-2})"_s) << u"overdue 2d"_s;
        QTest::newRow("due today") << horizon(uR"({"daysToHorizon":0})"_s) << u"today"_s;
        // From 10 March 12:00 to 20 March 15:00 is 10 days and 3 hours, and the started day is
        // dropped: "10d to go".
        QTest::newRow("from the horizon end")
            << horizon(uR"({"horizonEnd":"2026-03-20T15:00:00Z"})"_s) << u"10d to go"_s;
        // An end date that cannot be parsed counts as no horizon and gives no label.
        QTest::newRow("no horizon") << horizon(uR"({"horizonEnd":"soon"})"_s) << u"none"_s;
        const auto metric = [](const QString &json) {
            return ReportLabels::metricLine(GoalProgressItem::fromJson(parse(json).toObject()));
        };
        // The unit is trimmed before it is appended, and a whole target prints without decimals,
        // while 2.5 in the next row prints as "2.50".
        QTest::newRow("value and unit") << metric(uR"({"metricName":"Followers","targetValue":5000,
            "metricUnit":" followers "})"_s)
                                        << u"Followers  ·  Target: 5000 followers"_s;
        QTest::newRow("fraction") << metric(uR"({"targetValue":2.5})"_s) << u"Target: 2.50"_s;
        QTest::newRow("description") << metric(uR"({"targetDescription":"Double reach"})"_s)
                                     << u"Target: Double reach"_s;
        const auto counters = [](const QString &json) {
            return ReportLabels::countersLine(WhatMoved::fromJson(parse(json).toObject()));
        };
        // One action takes the singular and three tasks the plural. A count of zero is left out,
        // so the next row has no line at all.
        QTest::newRow("counters") << counters(uR"({"pendingActionsResolved":1,"tasksCompleted":3})"_s)
                                  << u"1 pending action resolved  ·  3 tasks completed"_s;
        QTest::newRow("no counters") << counters(uR"({"pendingActionsResolved":0})"_s) << QString();
    }
    void labels()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    // ---- the page ----

    void sectionsPresentAndAbsent_data()
    {
        // The parts are the object names expected from shownParts(), without the footer, which the
        // test itself adds.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("parts");
        // The source says "absent", yet the section is expected: what decides is whether there is
        // a headline or a bullet. The row "seeing without content" is the opposite case, with a
        // named source and nothing to show.
        const QString seeing = uR"("whatImSeeing":{"source":"absent","headline":"Busy week"})"_s;
        const QString stand = uR"("whereYouStand":{"goals":[{"goalId":"g1","name":"Covers"}]})"_s;
        const QString moved = uR"("whatMoved":{"tasksCompleted":3})"_s;
        const QString others = uR"("whoElseMoved":{"touchedSubjects":[{"subjectName":"Rival"}]})"_s;
        // An empty list of actions still counts as a section, since it shows a calm sentence. The
        // other four disappear when they are empty.
        const QString next = uR"("whatIdDoNextWeek":{"actions":[]})"_s;
        // Five sections have four gaps between them, nine parts in all. The gaps belong between
        // sections, so leaving one out must not leave two gaps in a row or one at an end.
        QTest::newRow("all five") << u"{"_s + QStringList{seeing, stand, moved, others, next}.join(u',') + u"}"_s
                                  << QStringList{u"reportWhatImSeeing"_s, u"gap"_s, u"reportWhereYouStand"_s, u"gap"_s,
                                                 u"reportWhatMoved"_s,    u"gap"_s, u"reportWhoElseMoved"_s,  u"gap"_s,
                                                 u"reportWhatIdDoNext"_s};
        QTest::newRow("only next, no gap") << u"{"_s + next + u"}"_s << QStringList{u"reportWhatIdDoNext"_s};
        QTest::newRow("seeing without content")
            << uR"({"whatImSeeing":{"source":"subject-brief-weekly","headline":"","bullets":[]},)"_s + moved + u"}"_s
            << QStringList{u"reportWhatMoved"_s};
        // A headline of spaces counts as no headline, and the gap that would have followed the
        // section goes with it.
        QTest::newRow("seeing with a blank headline")
            << uR"({"whatImSeeing":{"headline":"   ","bullets":[]},)"_s + moved + u"}"_s
            << QStringList{u"reportWhatMoved"_s};
        QTest::newRow("moved with zero counts")
            << uR"({"whatMoved":{"pendingActionsResolved":0,"tasksCompleted":0},)"_s + others + u"}"_s
            << QStringList{u"reportWhoElseMoved"_s};
        // Each section key is present but holds nothing to show, so a single quiet notice takes
        // their place. whatIdDoNextWeek is missing on purpose: even empty, it would count as a
        // section.
        QTest::newRow("all empty: quiet")
            << uR"({"whatImSeeing":{"bullets":[]},"whereYouStand":{"goals":[]},"whatMoved":{},
                   "whoElseMoved":{"touchedSubjects":[]}})"_s
            << QStringList{u"reportQuiet"_s};
        QTest::newRow("no sections: quiet") << u"{}"_s << QStringList{u"reportQuiet"_s};
    }
    void sectionsPresentAndAbsent()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, parts);
        Window w;
        ReportDetailPage *page = showReport(w, report(parse(body)));
        // A quiet report is still content; the error state is kept for a report that could not be
        // loaded.
        QCOMPARE(page->shown(), ReportDetailPage::Shown::content);
        // The sections, then the footer.
        QTRY_COMPARE(shownParts(page), parts + QStringList{u"reportGeneratedAt"_s});
        QCOMPARE(texts(page, u"reportGeneratedAt"_s), QStringList{u"Generated 2 hours ago"_s});
    }

    void nextActionsHeadingByPeriod_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("heading");
        QTest::newRow("daily") << u"daily"_s << u"What I'd do today"_s;
        // In upper case, to show that the period is matched without regard to case all the way to
        // the page.
        QTest::newRow("weekly") << u"WEEKLY"_s << u"What I'd do next week"_s;
        QTest::newRow("monthly") << u"monthly"_s << u"What I'd do next month"_s;
        QTest::newRow("lifetime") << u"lifetime"_s << u"What I'd do next period"_s;
        // A period the reader does not know falls back to the same neutral wording as "lifetime".
        QTest::newRow("unknown") << u"quarterly"_s << u"What I'd do next period"_s;
    }
    void nextActionsHeadingByPeriod()
    {
        QFETCH(QString, period);
        QFETCH(QString, heading);
        Window w;
        // The section object has no "actions" key at all, which must give the calm sentence just
        // like an empty list. The sentence says "next period" whatever the heading says.
        ReportDetailPage *page = showReport(w, report(parse(uR"({"whatIdDoNextWeek":{}})"_s), period));
        QCOMPARE(texts(page, u"reportSectionHeading"_s), QStringList{heading});
        QCOMPARE(texts(page, u"reportCalmNext"_s),
                 QStringList{u"I don't have specific suggestions for the next period — the briefing is calm."_s});
    }

    // A goal row: its status's tone (border, and what a screen reader hears), the horizon label and
    // the metric line with its target; a tap opens the goal.
    void goalRows_data()
    {
        // The tone travels as an int and is turned back into ElegantTone in the test.
        QTest::addColumn<QString>("goal");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("horizon"); // empty: none
        QTest::addColumn<QString>("metric");  // empty: no metric line
        // The unit's surrounding spaces are removed, or the line would show a double space after
        // the 12.
        QTest::newRow("on pace, 12 days, target 12")
            << uR"({"status":"on_pace","daysToHorizon":12,"metricName":"Covers","targetValue":12,
                   "metricUnit":" covers "})"_s
            << int(ElegantTone::success) << u"12d to go"_s << u"Covers  ·  Target: 12 covers"_s;
        // The status matches in upper case too, a blank unit adds nothing after the number, and -3
        // days is worded as "overdue 3d" without the sign.
        QTest::newRow("achieved, -3 days, target 12.5")
            << uR"({"status":"ACHIEVED","daysToHorizon":-3,"metricName":"Covers","targetValue":12.5,
                   "metricUnit":"  "})"_s
            << int(ElegantTone::success) << u"overdue 3d"_s << u"Covers  ·  Target: 12.50"_s;
        // The day count "0" is sent as text and is still read as a number, giving "today". The
        // target's description takes the place of a value and is trimmed.
        QTest::newRow("off pace, due today, described target")
            << uR"({"status":"off_pace","daysToHorizon":"0","metricName":"Rating",
                   "targetDescription":" Double reach "})"_s
            << int(ElegantTone::warning) << u"today"_s << u"Rating  ·  Target: Double reach"_s;
        // Now is 2026-03-10 12:00 UTC: 12 days and 6 hours ahead, 3 days and 6 hours behind.
        QTest::newRow("active, only the horizon end") << uR"({"status":"active","horizonEnd":"2026-03-22T18:00:00Z"})"_s
                                                      << int(ElegantTone::info) << u"12d to go"_s << QString();
        // Three days and six hours in the past are cut toward zero, so the label says 3 days
        // overdue and not 4. With a metric name and no target the line is the name alone.
        QTest::newRow("only a past horizon end")
            << uR"({"status":"Active","horizonEnd":"2026-03-07T06:00:00Z","metricName":"Readers"})"_s
            << int(ElegantTone::info) << u"overdue 3d"_s << u"Readers"_s;
        QTest::newRow("paused, no horizon") << uR"({"status":"paused","metricName":"Readers"})"_s
                                            << int(ElegantTone::neutral) << QString() << u"Readers"_s;
        QTest::newRow("no status: active") << u"{}"_s << int(ElegantTone::info) << QString() << QString();
    }
    void goalRows()
    {
        QFETCH(QString, goal);
        QFETCH(int, tone);
        QFETCH(QString, horizon);
        QFETCH(QString, metric);
        // The row's JSON holds just what it is about; the id and the name, the same for every row,
        // are added here. The id is what the click at the end leads to.
        QJsonObject item = parse(goal).toObject();
        item.insert(u"goalId"_s, u"g1"_s);
        item.insert(u"name"_s, u"Covers up"_s);
        Window w;
        ReportDetailPage *page =
            showReport(w, report(QJsonObject{{u"whereYouStand"_s, QJsonObject{{u"goals"_s, QJsonArray{item}}}}}));
        auto *row = page->findChild<ElegantCard *>(u"reportGoalRow"_s);
        QVERIFY(row);
        const auto expected = ElegantTone(tone);
        // A neutral goal has no accent at all, so the expected value is an empty optional and not
        // a neutral colour.
        QCOMPARE(row->accentColor(), expected == ElegantTone::neutral
                                         ? std::optional<QColor>()
                                         : std::optional<QColor>(elegantToneColor(expected)));
        QCOMPARE(texts(row, u"goalHorizon"_s), horizon.isEmpty() ? QStringList() : QStringList{horizon});
        QWidget *line = row->findChild<QWidget *>(u"goalMetric"_s);
        // The line is found as a plain widget and read through its accessible name, so the check
        // does not depend on which widget draws the text. No line at all compares as an empty
        // string.
        QCOMPARE(line ? QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name) : QString(), metric);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(row);
        // The whole card is announced as a button because a tap opens the goal, and its
        // description starts with the tone in words, so the border colour is not the sole carrier
        // of that information.
        QCOMPARE(iface->role(), QAccessible::Button);
        QVERIFY(iface->text(QAccessible::Description).startsWith(ReportLabels::toneWord(expected) + u" tone"_s));
        // The card exists before it is laid out and shown, and a click sent too early would not
        // behave like a user's.
        QTRY_VERIFY(row->isVisible());
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/goals/g1"_s);
    }

    // Followed in the application, a goal row lands on the goals page (its route leads there):
    // the window's title is the goals page's, through a resize too, and the report's again on
    // the way back.
    void aFollowedGoalRowTitlesTheWindowGoals()
    {
        // The whole application runs here and not just the report page, so these endpoints are
        // given empty but well-formed answers too.
        for (const char *list : {"/user/operates-subjects", "/conversations"})
            m_backend.on(u"GET"_s, QString::fromLatin1(list),
                         FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}}));
        m_backend.on(u"GET"_s, u"/dashboard/menu-counts"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"ok"_s}, {u"data"_s, QJsonObject()}}));
        m_backend.on(
            u"GET"_s, u"/reports/r1"_s,
            FakeResponse::json(report(
                parse(uR"({"whereYouStand":{"goals":[{"goalId":"g1","name":"Covers up","status":"on_pace"}]}})"_s))));
        ServiceLocator::instance().authService().setSessionContextForTesting(test::operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
        // Resets the flag on every way out, including a failed check that returns early. It is
        // declared before app, so on such a return the window is destroyed first and the flag
        // falls afterwards.
        const auto signOut = qScopeGuard([] { AuthState::instance().setAuthenticated(false); });
        test::AppWindow app;
        QVERIFY(app.open(QSize(1280, 800)));
        // go() sets the page underneath and push() lays the report over it. Without that push the
        // goals page would have no report to pop back to.
        app.router->go(u"/reports/by-goal"_s);
        app.router->push(u"/reports/r1"_s);
        ElegantCard *row = nullptr;
        // Looks the row up again on every poll, because the report's content appears some time
        // after the navigation.
        QTRY_VERIFY((row = app.window->findChild<ElegantCard *>(u"reportGoalRow"_s)) && row->isVisible());
        // The bar is looked up on every call and no pointer to it is kept across navigation and
        // resizing. While there is none the title reads as empty, and the surrounding wait goes
        // on.
        const auto title = [&app] {
            auto *bar = app.window->findChild<DesktopMainPaneTopBar *>();
            return bar ? bar->bar()->titleLabel()->accessibleName() : QString();
        };
        QTRY_VERIFY(title().startsWith(u"Week 10"_s));
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_COMPARE(app.router->location(), u"/goals"_s);
        // Lets pending events finish first, so that a late title update from the report page being
        // left has had its turn before the title is checked.
        test::drainEvents();
        QTRY_VERIFY2(title().startsWith(u"Goals"_s), qPrintable(title()));
        // Narrows the window and widens it again, since laying it out anew must not bring back the
        // title of the report beneath.
        app.window->resize(800, 800);
        test::drainEvents();
        app.window->resize(1280, 800);
        test::drainEvents();
        QTRY_VERIFY2(title().startsWith(u"Goals"_s), qPrintable(u"after resize: "_s + title()));
        app.router->pop();
        QTRY_VERIFY2(title().startsWith(u"Week 10"_s), qPrintable(u"after back: "_s + title()));
        // The row is fetched anew after going back, as the earlier pointer may belong to widgets
        // that are gone. Following it a second time shows that the title also changes on a repeat
        // visit.
        QTRY_VERIFY((row = app.window->findChild<ElegantCard *>(u"reportGoalRow"_s)) && row->isVisible());
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_COMPARE(app.router->location(), u"/goals"_s);
        QTRY_VERIFY2(title().startsWith(u"Goals"_s), qPrintable(u"again: "_s + title()));
        app.close();
    }

    // What moved: the blocks in order, each mention's sentiment chip, and the counters line.
    void whatMovedShowsItsParts_data()
    {
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QStringList>("blocks");
        // An entry joins the chip's label and its tone word with a space, as in "Hostile
        // critical".
        QTest::addColumn<QStringList>("chips"); // label and tone
        QTest::addColumn<QString>("counters");  // empty: no line
        QTest::newRow("both counts") << uR"({"pendingActionsResolved":1,"tasksCompleted":3})"_s << QStringList()
                                     << QStringList() << u"1 pending action resolved  ·  3 tasks completed"_s;
        // The count "2" arrives as text and is used as a number; the zero beside it drops out
        // together with its separator.
        QTest::newRow("two actions, no tasks") << uR"({"pendingActionsResolved":"2","tasksCompleted":0})"_s
                                               << QStringList() << QStringList() << u"2 pending actions resolved"_s;
        QTest::newRow("one task") << uR"({"tasksCompleted":1})"_s << QStringList() << QStringList()
                                  << u"1 task completed"_s;
        // Five mentions give four chips, because a blank sentiment has none. Matching ignores case
        // and outer spaces, while the label keeps the server's spelling: " curious " is shown as
        // "curious" with the info tone, and "MIXED" stays in capitals.
        QTest::newRow("notes, mentions and a count")
            << uR"({"notes":[{"id":"n1","title":"Supplier","snippet":"  "}],
                   "mentions":[{"conversationId":"c1","title":"A","snippet":"","sentiment":"Hostile"},
                               {"conversationId":"c2","title":"B","snippet":"","sentiment":" curious "},
                               {"conversationId":"c3","title":"C","snippet":"","sentiment":"Supportive"},
                               {"conversationId":"c4","title":"D","snippet":"","sentiment":"MIXED"},
                               {"conversationId":"c5","title":"E","snippet":"","sentiment":" "}],
                   "tasksCompleted":2})"_s
            << QStringList{u"Notes"_s, u"Mentions"_s}
            << QStringList{u"Hostile critical"_s, u"curious info"_s, u"Supportive success"_s, u"MIXED warning"_s}
            << u"2 tasks completed"_s;
    }
    void whatMovedShowsItsParts()
    {
        QFETCH(QString, moved);
        QFETCH(QStringList, blocks);
        QFETCH(QStringList, chips);
        QFETCH(QString, counters);
        Window w;
        ReportDetailPage *page = showReport(w, report(QJsonObject{{u"whatMoved"_s, parse(moved)}}));
        QCOMPARE(texts(page, u"reportSectionHeading"_s), QStringList{u"What moved this period"_s});
        QCOMPARE(texts(page, u"reportBlockCaption"_s), blocks);
        QStringList read;
        // The children are expected in the order of the mentions, so the comparison below checks
        // order as well as labels and tones.
        for (ElegantToneChip *c : page->findChildren<ElegantToneChip *>(u"mentionSentiment"_s)) {
            read.append(c->label() + u' ' + ReportLabels::toneWord(c->tone()));
            // The chip is a word to read and not a control, so it must not be announced as a
            // button.
            QCOMPARE(QAccessible::queryAccessibleInterface(c)->role(), QAccessible::StaticText);
            QCOMPARE(QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name), c->label());
        }
        QCOMPARE(read, chips);
        QCOMPARE(texts(page, u"reportCounters"_s), counters.isEmpty() ? QStringList() : QStringList{counters});
        // A blank snippet is left out.
        QVERIFY(!page->findChild<QWidget *>(u"noteSnippet"_s));
        QVERIFY(!page->findChild<QWidget *>(u"mentionSnippet"_s));
    }

    // Who else moved: the caption by framing, the relationship chip, and the untracked hint on a
    // card that does nothing when tapped.
    void touchedSubjects_data()
    {
        QTest::addColumn<QString>("framing");
        QTest::addColumn<QString>("relationship");
        QTest::addColumn<bool>("untracked");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("chip"); // label and tone; empty: none
        // The relationship's label is written by the page and not copied: "rival" and "VENDOR"
        // become "Rival" and "Vendor". This differs from the sentiment chips, which keep the
        // server's spelling.
        QTest::newRow("rival in lower case")
            << u"who-else-moved"_s << u"rival"_s << false << u"Who else moved"_s << u"Rival warning"_s;
        QTest::newRow("vendor") << u"what-your-dependencies-did"_s << u"VENDOR"_s << false
                                << u"What your dependencies did"_s << u"Vendor info"_s;
        // An unfamiliar framing gets the same caption as a missing one, which the last row covers.
        QTest::newRow("dependency") << u"other"_s << u"Dependency"_s << false << u"Who else mattered"_s
                                    << u"Dependency info"_s;
        QTest::newRow("unknown, untracked") << QString() << u"UNKNOWN"_s << true << u"Who else mattered"_s << QString();
    }
    void touchedSubjects()
    {
        QFETCH(QString, framing);
        QFETCH(QString, relationship);
        QFETCH(bool, untracked);
        QFETCH(QString, caption);
        QFETCH(QString, chip);
        // The headline is padded with spaces on purpose; the page must show it trimmed.
        const QJsonObject subject{{u"subjectName"_s, u"Spice Route"_s},
                                  {u"relationship"_s, relationship},
                                  {u"briefHeadline"_s, u"  Opened a second outlet.  "_s},
                                  {u"briefBullets"_s, QJsonArray{u"20% off lunches"_s}},
                                  {u"untracked"_s, untracked}};
        QJsonObject others{{u"touchedSubjects"_s, QJsonArray{subject}}};
        // An empty framing means the key is left out, which tests the default and not an empty
        // value.
        if (!framing.isEmpty())
            others.insert(u"framing"_s, framing);
        Window w;
        ReportDetailPage *page = showReport(w, report(QJsonObject{{u"whoElseMoved"_s, others}}));
        QCOMPARE(texts(page, u"reportSectionHeading"_s), QStringList{caption});
        QStringList chips;
        for (ElegantToneChip *c : page->findChildren<ElegantToneChip *>(u"touchedRelationship"_s))
            chips.append(c->label() + u' ' + ReportLabels::toneWord(c->tone()));
        QCOMPARE(chips, chip.isEmpty() ? QStringList() : QStringList{chip});
        QCOMPARE(texts(page, u"touchedHeadline"_s), QStringList{u"Opened a second outlet."_s});
        QCOMPARE(texts(page, u"touchedUntracked"_s),
                 untracked ? QStringList{u"Not being tracked closely — tap to start tracking."_s} : QStringList());
        auto *card = page->findChild<ElegantCard *>(u"reportTouchedSubject"_s);
        QVERIFY(card);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
        // A card that leads nowhere must not promise anything: it is a pane and not a button, and
        // the Tab key passes it by.
        QCOMPARE(iface->role(), QAccessible::Pane);
        QVERIFY(!(card->focusPolicy() & Qt::TabFocus));
        QTRY_VERIFY(card->isVisible());
        QTest::mouseClick(card, Qt::LeftButton);
        // The location is already the expected one, so a QTRY comparison would pass at once. The
        // fixed wait gives an unwanted navigation time to happen first.
        QTest::qWait(30);
        QCOMPARE(w.router->location(), u"/reports/r1"_s);
    }

    void actionChips_data()
    {
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("chipTone");
        QTest::newRow("critical") << u"critical"_s << u"Now"_s << int(ElegantTone::critical);
        QTest::newRow("warning") << u"warning"_s << u"Soon"_s << int(ElegantTone::warning);
        QTest::newRow("info") << u"info"_s << u"Plan"_s << int(ElegantTone::info);
        QTest::newRow("success") << u"success"_s << u"Lean in"_s << int(ElegantTone::success);
        QTest::newRow("neutral") << u"neutral"_s << u"Note"_s << int(ElegantTone::neutral);
        // An unrecognised tone shares the neutral chip, so the raw word "Urgent" does not reach
        // the user.
        QTest::newRow("unknown") << u"Urgent"_s << u"Note"_s << int(ElegantTone::neutral);
    }
    void actionChips()
    {
        QFETCH(QString, tone);
        QFETCH(QString, label);
        QFETCH(int, chipTone);
        const QJsonObject action{{u"title"_s, u"Answer the review"_s}, {u"rationale"_s, u"  "_s}, {u"tone"_s, tone}};
        Window w;
        ReportDetailPage *page = showReport(
            w, report(QJsonObject{{u"whatIdDoNextWeek"_s, QJsonObject{{u"actions"_s, QJsonArray{action}}}}}));
        auto *c = page->findChild<ElegantToneChip *>(u"actionChip"_s);
        QVERIFY(c);
        QCOMPARE(c->label(), label);
        QCOMPARE(int(c->tone()), chipTone);
        QVERIFY(c->isSolid());
        QCOMPARE(QAccessible::queryAccessibleInterface(c)->role(), QAccessible::StaticText);
        auto *card = page->findChild<ElegantCard *>(u"reportActionCard"_s);
        // The card's border follows the chip's tone, and the neutral tone leaves it without an
        // accent, as with the goal rows.
        QCOMPARE(card->accentColor(), ElegantTone(chipTone) == ElegantTone::neutral
                                          ? std::optional<QColor>()
                                          : std::optional<QColor>(elegantToneColor(ElegantTone(chipTone))));
        // The chip's label is part of the card's name, for example "Now: Answer the review", so
        // the urgency is heard together with the title.
        QCOMPARE(QAccessible::queryAccessibleInterface(card)->text(QAccessible::Name),
                 label + u": Answer the review"_s);
        // A blank rationale is left out.
        QVERIFY(texts(page, u"actionRationale"_s).isEmpty());
    }

    // The footer's age, in whole units truncated; a time ahead reads "just now".
    void footerAge_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("footer");
        QTest::newRow("30 s") << qint64(30) << u"Generated just now"_s;
        // 3599 seconds, one short of an hour, still counts in minutes. The boundary is a full
        // unit.
        QTest::newRow("59 min") << qint64(59 * 60 + 59) << u"Generated 59 minutes ago"_s;
        QTest::newRow("25 h") << qint64(25 * 3600) << u"Generated 1 day ago"_s;
        // One day short of two weeks is cut to one.
        QTest::newRow("13 days") << qint64(13 * 86400) << u"Generated 1 week ago"_s;
        QTest::newRow("40 days") << qint64(40 * 86400) << u"Generated 1 month ago"_s;
        QTest::newRow("400 days") << qint64(400 * 86400) << u"Generated 1 year ago"_s;
        // A negative age puts the stamp two hours after the page's clock.
        QTest::newRow("ahead") << qint64(-7200) << u"Generated just now"_s;
    }
    void footerAge()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, footer);
        QJsonObject answer = report(parse(u"{}"_s));
        // Overwrites the stamp that report() has set. An age of 30 becomes
        // 2026-03-10T11:59:30.000Z, counted back from the same instant the page's clock shows.
        answer.insert(u"generatedAt"_s,
                      QDateTime::fromMSecsSinceEpoch(kNowMs - secondsAgo * 1000, Qt::UTC).toString(Qt::ISODateWithMs));
        Window w;
        ReportDetailPage *page = showReport(w, answer);
        QCOMPARE(texts(page, u"reportGeneratedAt"_s), QStringList{footer});
    }

    // Laying the page out again and painting it sends nothing: the latest-report lookup runs
    // only when someone asks for it.
    void resizingAndPaintingSendNothing()
    {
        Window w;
        ReportDetailPage *page = showReport(w, report(parse(uR"({
            "whereYouStand":{"goals":[{"goalId":"g1","name":"Covers","status":"on_pace","daysToHorizon":4}]},
            "whatIdDoNextWeek":{"actions":[{"title":"Call","tone":"info"}]}})"_s)));
        QTRY_VERIFY(page->findChild<ElegantCard *>(u"reportGoalRow"_s));
        // Goes narrow, then wide, then back to the starting size, so layouts that depend on the
        // width are passed through in both directions.
        for (const QSize size : {QSize(420, 700), QSize(1800, 1300), QSize(900, 1000)}) {
            w.host.resize(size);
            // Lets the resize be delivered and laid out before the painting that follows.
            QCoreApplication::processEvents();
            page->repaint();
            (void)w.host.grab();
        }
        // Gives a request started by the painting time to reach the backend; counting straight
        // away could miss it.
        QTest::qWait(100);
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/reports"_s).isEmpty());
        // The one request is the page's own load of the report.
        QCOMPARE(m_backend.requests().size(), 1);
    }

    void bodyThatFailedToRead_data()
    {
        // The column holds a QJsonValue and not text, since neither a bare string nor an undefined
        // value could come out of parse().
        QTest::addColumn<QJsonValue>("body");
        QTest::newRow("text") << QJsonValue(u"{\"whatIm"_s);
        QTest::newRow("list") << QJsonValue(QJsonArray{1});
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined);
    }
    void bodyThatFailedToRead()
    {
        QFETCH(QJsonValue, body);
        Window w;
        // The empty title makes the page fall back to "Report". The rest of the answer was
        // readable, so this is not the error state, and the footer still shows.
        ReportDetailPage *page = showReport(w, report(body, u"weekly"_s, QString()));
        QTRY_COMPARE(shownParts(page), (QStringList{u"reportContentMissing"_s, u"reportGeneratedAt"_s}));
        QCOMPARE(texts(page, u"missingTitle"_s), QStringList{u"I couldn't read this report's body."_s});
        QCOMPARE(page->pageTitle(), u"Report"_s);
    }

    // Server texts show as written, markup and links included, and open nothing.
    void serverTextsArePlain()
    {
        Window w;
        // Holds an HTML tag as well as a Markdown link, so that either kind of interpretation
        // would change what is shown.
        const QString headline = u"<b>Busy</b> see [the site](https://example.com)"_s;
        ReportDetailPage *page =
            showReport(w, report(QJsonObject{{u"whatImSeeing"_s, QJsonObject{{u"headline"_s, headline}}}}));
        auto *label = page->findChild<QLabel *>(u"seeingHeadline"_s);
        QVERIFY(label);
        QCOMPARE(label->text(), headline);
        // QLabel's default format guesses from the text and would render the <b> tag as bold, so
        // the format has to be set to plain explicitly.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->openExternalLinks());
        QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
    }

    void errorThenRetry()
    {
        // Registered before the window exists, so the first load meets the failure. The server's
        // message "down" must not appear; the page shows its own wording.
        m_backend.on(u"GET"_s, u"/reports/r1"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        Window w;
        ReportDetailPage *page = openLoaded(w);
        QCOMPARE(page->shown(), ReportDetailPage::Shown::error);
        QCOMPARE(texts(page->contentView(), u"errorTitle"_s), QStringList{u"I couldn't load this report."_s});
        QCOMPARE(texts(page->contentView(), u"errorText"_s),
                 QStringList{u"Try again in a moment, or check your connection."_s});
        QCOMPARE(page->pageTitle(), u"Report"_s);
        // Clears the routes but not the recorded requests, which is why the count at the end is 2:
        // the failed load and the retry.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/reports/r1"_s, FakeResponse::json(report(parse(u"{}"_s))));
        QAbstractButton *retry = retryButton(page);
        QVERIFY(retry);
        QCOMPARE(retry->text(), u"Try again"_s);
        // The keyboard user stays on the page while the view is rebuilt.
        w.host.activateWindow();
        // Keyboard focus is given to widgets in the active window, so the focus checks below mean
        // nothing until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&w.host));
        retry->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), retry);
        // Pressed through accessibility and not with the mouse, so the focus the test has just set
        // is not moved by the click itself.
        press(retry);
        QTRY_COMPARE(page->shown(), ReportDetailPage::Shown::content);
        // The retry button that had the focus belongs to the view being replaced. Focus must then
        // be on the page or inside it; no focus widget at all fails both halves of the check.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused == page || page->isAncestorOf(focused));
        QCOMPARE(page->pageTitle(), u"Week 10"_s);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/reports/r1"_s).size(), 2);
    }

    // A retry clicked twice before the view turns: the first answer, arriving last, never
    // replaces the second.
    void staleRetryIsDropped()
    {
        m_backend.on(u"GET"_s, u"/reports/r1"_s, FakeResponse::json(500, QJsonObject()));
        Window w;
        ReportDetailPage *page = openLoaded(w);
        QCOMPARE(page->shown(), ReportDetailPage::Shown::error);
        m_backend.clearRoutes();
        // Shared because the handler stays registered in the backend after this function has
        // returned, until init() clears the routes; a captured reference to a local would dangle
        // by then.
        auto served = std::make_shared<int>(0);
        m_backend.on(u"GET"_s, u"/reports/r1"_s, [served](const FakeRequest &) {
            ++*served;
            // Answers by order of arrival: the first retry gets "Older" after 600 ms and the
            // second gets "Newer" at once, so the answers land in the reverse order of the
            // requests.
            if (*served == 1)
                return FakeResponse::json(report(parse(u"{}"_s), u"weekly"_s, u"Older"_s)).withDelay(600);
            return FakeResponse::json(report(parse(u"{}"_s), u"weekly"_s, u"Newer"_s));
        });
        QAbstractButton *retry = retryButton(page);
        QVERIFY(retry);
        // Both clicks are sent before the waits below run the event loop, while the button is
        // still there.
        QTest::mouseClick(retry, Qt::LeftButton);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(page->pageTitle(), u"Newer"_s);
        // Makes sure that two requests really went out. With a single one there would be no late
        // answer, and the check at the end would prove nothing.
        QTRY_COMPARE(*served, 2);
        // Long enough for the delayed answer to land.
        QTest::qWait(900);
        // Checked a second time on purpose: a late "Older" would have replaced the title during
        // the wait.
        QCOMPARE(page->pageTitle(), u"Newer"_s);
        QCOMPARE(page->shown(), ReportDetailPage::Shown::content);
    }

    void screenContext_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("keys");
        // QJsonObject::keys() returns its keys sorted, so the expected names are in alphabetical
        // order here and in the longer list below.
        const QStringList base{u"generatedAt"_s, u"id"_s, u"kind"_s, u"period"_s, u"title"_s};
        QTest::newRow("with label and subject")
            << uR"({"periodLabel":"Week 10","anchorSubjectName":"Bistro"})"_s
            << QStringList{u"anchorSubjectName"_s, u"generatedAt"_s, u"id"_s, u"kind"_s, u"period"_s,
                           u"periodLabel"_s,       u"title"_s};
        // Blank values are left out of the envelope and not sent as empty strings, so the result
        // has the same keys as a report without them.
        QTest::newRow("blank ones left out") << uR"({"periodLabel":"  ","anchorSubjectName":""})"_s << base;
        QTest::newRow("absent") << u"{}"_s << base;
    }
    void screenContext()
    {
        QFETCH(QString, extra);
        QFETCH(QStringList, keys);
        QJsonObject answer = report(parse(u"{}"_s));
        // Changed from "subject", which is also the reader's fallback kind; "goal" shows that the
        // value is really carried through.
        answer.insert(u"kind"_s, u"goal"_s);
        const QJsonObject more = parse(extra).toObject();
        // Adds the row's fields to the base answer; a key that is already there would be
        // overwritten.
        for (auto it = more.begin(); it != more.end(); ++it)
            answer.insert(it.key(), it.value());
        Window w;
        ReportDetailPage *page = showReport(w, answer);
        auto *context = page->findChild<SingleEntityScreenContext *>();
        QVERIFY(context);
        const std::optional<ScreenSnapshot> snapshot = context->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"reports.detail"_s);
        QCOMPARE(snapshot->modules.first().title, u"This report"_s);
        QCOMPARE(snapshot->targetEntityId, u"r1"_s);
        const QJsonObject envelope = snapshot->modules.first().envelope;
        QCOMPARE(envelope.keys(), keys);
        QCOMPARE(envelope.value(u"kind"_s).toString(), u"goal"_s);
        QCOMPARE(envelope.value(u"period"_s).toString(), u"weekly"_s);
        // The time is written anew from the parsed value, which is why it has milliseconds
        // although the answer had none.
        QCOMPARE(envelope.value(u"generatedAt"_s).toString(), u"2026-03-10T10:00:00.000Z"_s);
    }

    // Goal, note and mention rows lead to their pages, each id as one encoded segment.
    void rowsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<QString>("location");
        // The id "g/1" must stay one segment: a plain slash would make /goals/g/1, which the route
        // /goals/:id does not describe.
        QTest::newRow("goal") << u"reportGoalRow"_s << false << u"/goals/g%2F1"_s;
        QTest::newRow("goal by Enter") << u"reportGoalRow"_s << true << u"/goals/g%2F1"_s;
        QTest::newRow("note") << u"reportNoteRow"_s << false << u"/notes/n%201"_s;
        QTest::newRow("mention by Enter") << u"reportMentionRow"_s << true << u"/conversation/c1"_s;
    }
    void rowsOpenTheirPages()
    {
        QFETCH(QString, row);
        QFETCH(bool, byKeyboard);
        QFETCH(QString, location);
        Window w;
        ReportDetailPage *page = showReport(w, report(parse(uR"({
            "whereYouStand":{"goals":[{"goalId":"g/1","name":"Covers","status":"on_pace","statusLabel":"On pace"}]},
            "whatMoved":{"notes":[{"id":"n 1","title":"Supplier"}],
                         "mentions":[{"conversationId":"c1","title":"Sales","sentiment":"Hostile"}]}})"_s)));
        auto *card = page->findChild<ElegantCard *>(row);
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        if (byKeyboard) {
            // The key press is meaningful only if a user could get to the card with Tab, so that
            // is verified before the focus is set.
            QVERIFY(card->focusPolicy() & Qt::TabFocus);
            card->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card, Qt::Key_Return);
        } else {
            QTest::mouseClick(card, Qt::LeftButton);
        }
        QTRY_COMPARE(w.router->location(), location);
    }

    void dotIdsOpenNothing()
    {
        // An id of ".." would turn /goals/.. into the parent path, and encoding does not change
        // dots. The row is still shown, but the click must do nothing.
        Window w;
        ReportDetailPage *page =
            showReport(w, report(parse(uR"({"whereYouStand":{"goals":[{"goalId":"..","name":"Up"}]}})"_s)));
        auto *card = page->findChild<ElegantCard *>(u"reportGoalRow"_s);
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        QTest::mouseClick(card, Qt::LeftButton);
        // A fixed wait, since the location is already right and a polling check would succeed
        // before a wrong navigation could happen.
        QTest::qWait(50);
        QCOMPARE(w.router->location(), u"/reports/r1"_s);
    }

    // ---- the devbackend's reports ----

    void devbackendReports()
    {
        // Uses a second backend with its own report routes and leaves the shared one and its
        // routes alone. The routes are given the same now as the page's clock, so relative texts
        // such as "overdue 2d" hold.
        FakeBackend dev;
        QVERIFY(dev.listen());
        test::installReportRoutes(dev, QDateTime::fromMSecsSinceEpoch(kNowMs, Qt::UTC));
        EnvConfig::setAllBaseUrlsForTesting(dev.origin());
        // Points the services back at the shared backend even if a check returns early; otherwise
        // later tests would talk to a server that no longer exists. Declared after dev, it runs
        // before dev is destroyed.
        const auto restore = qScopeGuard([this] { EnvConfig::setAllBaseUrlsForTesting(m_backend.origin()); });

        const ReportsListResponse list = QCoro::waitFor(ReportsService::list(nullptr));
        // This count and those below mirror the data that installReportRoutes() serves, so a
        // change there has to be matched here.
        QCOMPARE(list.subjects.size(), 12);
        QCOMPARE(list.goals.size(), 4);
        QSet<QString> states;
        for (const SubjectReportRow &row : list.subjects) {
            // Both the region and its state are optional. Collecting into a set counts distinct
            // states, however many rows share one.
            if (row.region && row.region->state)
                states.insert(*row.region->state);
        }
        QCOMPARE(states.size(), 3);
        QCOMPARE(QCoro::waitFor(ReportsService::getLatestReportIdForSubject(nullptr, u"subj-bistro"_s)),
                 u"rep-bistro-w"_s);
        QCOMPARE(QCoro::waitFor(ReportsService::listSpecial(nullptr, u"mentions_dossier"_s)).rows.size(), 4);
        QCOMPARE(QCoro::waitFor(ReportsService::listSpecial(nullptr, u"sm_audit"_s)).rows.size(), 2);

        {
            // The inner scope destroys this window before the next ones are opened.
            Window w(u"/reports/rep-bistro-w"_s);
            ReportDetailPage *page = openLoaded(w);
            QCOMPARE(page->pageTitle(), u"Riverside bistro — week 10"_s);
            // What a screen reader walks: the headings, goal rows with their tone, notes and mentions.
            QStringList headings;
            for (ElegantSectionLabel *h : page->findChildren<ElegantSectionLabel *>(u"reportSectionHeading"_s))
                headings.append(QAccessible::queryAccessibleInterface(h)->text(QAccessible::Name));
            QCOMPARE(headings, (QStringList{u"What I am seeing"_s, u"Where you stand"_s, u"What moved this period"_s,
                                            u"Who else moved"_s, u"What I'd do next week"_s}));
            // The first goal must be the on-pace one and the second the overdue one, because the
            // checks below pick them by position.
            const QList<ElegantCard *> goals = page->findChildren<ElegantCard *>(u"reportGoalRow"_s);
            QCOMPARE(goals.size(), 4);
            QAccessibleInterface *first = QAccessible::queryAccessibleInterface(goals.first());
            QCOMPARE(first->role(), QAccessible::Button);
            QCOMPARE(first->text(QAccessible::Name), u"Weekend covers up 15%, On pace"_s);
            QVERIFY(first->text(QAccessible::Description).startsWith(u"success tone"_s));
            // Looked for anywhere in the text, because the description begins with the tone.
            QVERIFY(QAccessible::queryAccessibleInterface(goals.at(1))
                        ->text(QAccessible::Description)
                        .contains(u"overdue 2d"_s));
            QCOMPARE(page->findChildren<ElegantCard *>(u"reportNoteRow"_s).size(), 2);
            QStringList mentions;
            for (ElegantCard *m : page->findChildren<ElegantCard *>(u"reportMentionRow"_s))
                mentions.append(QAccessible::queryAccessibleInterface(m)->text(QAccessible::Name));
            QVERIFY(mentions.contains(u"Reply to a 2-star review at Old Town, Hostile"_s));
            QStringList chips;
            for (ElegantToneChip *c : page->findChildren<ElegantToneChip *>(u"actionChip"_s))
                chips.append(c->label());
            // One action for each tone, in the order critical, warning, info, success, neutral.
            QCOMPARE(chips, (QStringList{u"Now"_s, u"Soon"_s, u"Plan"_s, u"Lean in"_s, u"Note"_s}));
            QCOMPARE(texts(page, u"reportCounters"_s),
                     QStringList{u"1 pending action resolved  ·  3 tasks completed"_s});
            QStringList relationships;
            for (ElegantToneChip *c : page->findChildren<ElegantToneChip *>(u"touchedRelationship"_s))
                relationships.append(c->label());
            QCOMPARE(relationships, (QStringList{u"Rival"_s, u"Vendor"_s}));
        }
        // Pairs a report id with the part its page has to show: an unreadable body, a quiet
        // report, a report on a goal, and an id whose load ends in the error view.
        const QList<std::pair<QString, QString>> others{{u"rep-unreadable"_s, u"reportContentMissing"_s},
                                                        {u"rep-quiet"_s, u"reportQuiet"_s},
                                                        {u"rep-goal-covers-w"_s, u"reportWhereYouStand"_s},
                                                        {u"rep-gone"_s, u"reportError"_s}};
        for (const auto &[id, part] : others) {
            Window w(u"/reports/"_s + id);
            ReportDetailPage *page = openLoaded(w);
            // The part may be the content view itself or something inside it, so both are
            // accepted. The id is printed on failure because the loop runs within a single test.
            QVERIFY2(page->contentView()->objectName() == part || page->contentView()->findChild<QWidget *>(part),
                     qPrintable(id));
        }
    }
};

// Supplies main() with the application object the widgets need. The moc include after it is
// required because a Q_OBJECT class is defined in a source file, and its generated code needs the
// full class definition above.
QTEST_MAIN(ReportsTest)
#include "tst_reports.moc"
