/*
 * Drives the reports pages, the mentions request form and the mentions pages as real widgets under
 * a real router, with HTTP answered by a FakeBackend that also records what was sent. A test
 * registers its answers on m_backend first and builds a Window second, because the pages start
 * loading by themselves. openSettled then waits until the page has left its loading state, and the
 * test reads accessible names, widgets, toasts, the router location or the recorded requests. The
 * backend, the recording UI host, the toast queue and the signed-in user are shared by the tests,
 * so init() resets them before each one. Slots ending in _data supply the rows for the slot of the
 * same name, and the last two tests go through the full app window.
 */
#include "app/service_locator.h"
#include "app_window.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/reports/look_back_chip.h"
#include "features/reports/mentions_current_page.h"
#include "features/reports/mentions_dossier_page.h"
#include "features/reports/mentions_dossier_report_page.h"
#include "features/reports/mentions_report_body.h"
#include "features/reports/report_detail_page.h"
#include "features/reports/reports_page.h"
#include "features/reports/reports_page_parts.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/loading_indicators.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "report_routes.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "shell/menu_list_column.h"
#include "test_env.h"
#include "test_records.h"
#include "theme/app_theme.h"
#include "theme/strip_palette.h"
#include "widgets/mixins/screen_context_registrar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Lets a test write a body as text and still send a JSON list: "[]" comes back as an array,
// everything else as an object. Text that does not parse gives a null document, whose object() is
// empty, so it arrives as {}.
QJsonValue parse(const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// A subject row with a "Last Week" report whose id is "w-" plus the subject's id and with one
// older report, so "s1" gets the report "w-s1". Tests that need other slots build their row
// themselves.
QJsonObject subject(const QString &id, const QString &name, const QJsonValue &region)
{
    QJsonObject row{{u"subjectId"_s, id},
                    {u"subjectName"_s, name},
                    {u"subjectCategory"_s, u"person"_s},
                    {u"lastWeek"_s, QJsonObject{{u"id"_s, u"w-"_s + id}, {u"summary"_s, u"The week"_s}}},
                    {u"olderCount"_s, 1}};
    // An undefined region is the one case that leaves the key out. A {} argument is a default
    // QJsonValue, which is null and not undefined, so those rows carry an explicit null region.
    if (!region.isUndefined())
        row.insert(u"region"_s, region);
    return row;
}

// Leaves out empty parts, so place(QString(), QString()) is an empty object. That is a different
// input from a null region, and subjectsGroupByStateThenDistrict sends both.
QJsonObject place(const QString &state, const QString &district)
{
    QJsonObject region;
    if (!state.isEmpty())
        region.insert(u"state"_s, state);
    if (!district.isEmpty())
        region.insert(u"district"_s, district);
    return region;
}

// Row for the special lists. The status is in capitals and the time has no milliseconds;
// snapshotEnvelopes expects the same row back with the status in lower case and the milliseconds
// filled in.
QJsonObject specialRow(const QString &id, const QString &title, const QString &route)
{
    return {{u"id"_s, id},
            {u"capabilityLabel"_s, u"Mentions dossier"_s},
            {u"title"_s, title},
            {u"status"_s, u"COMPLETED"_s},
            {u"generatedAt"_s, u"2026-03-08T10:00:00Z"_s},
            {u"detailRoute"_s, route}};
}

// The list sits under "rows", so rowsAnswer({}) is a valid answer with an empty list rather than
// an empty body.
FakeResponse rowsAnswer(const QJsonArray &rows) { return FakeResponse::json(QJsonObject{{u"rows"_s, rows}}); }

// Empty when the queue holds nothing, so comparing it with QString() asserts that no titled toast
// was raised.
QString lastToastTitle()
{
    const auto &items = ToastQueue::instance()->items();
    return items.isEmpty() ? QString() : items.last()->title;
}

// An empty result means either no toast or a toast without a message. Tests therefore check the
// title first, which also waits for the toast to arrive.
QString lastToastMessage()
{
    const auto &items = ToastQueue::instance()->items();
    return items.isEmpty() ? QString() : items.last()->message.value_or(QString());
}

// A window with a back stack over the reports and mentions pages, and blank pages for the
// places they lead to.
struct Window {
    // Declared before the router so that it is destroyed after it: members go in reverse order,
    // and the router was given a pointer to this widget.
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    // Builds the whole stack and shows it. Loading starts from here on, so the backend answers
    // have to be registered before a Window is constructed.
    explicit Window(const QString &location, QSize size = QSize(1100, 1000))
    {
        host.resize(size);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // Stands in for the report detail page. Tests that open a report check the router
        // location, and an empty widget sends no request that would disturb the recorded ones.
        const auto blank = [](const RouterState &) -> QWidget * { return new QWidget; };
        const auto kind = [](ReportsKind k) {
            return [k](const RouterState &) -> QWidget * { return new ReportsPage(k); };
        };
        // "/reports/mentions" also has the shape of "/reports/:reportId", with "mentions" as the
        // id. The fixed paths have to win over the pattern, or the kinds would come up as blank
        // pages; keep them listed ahead of it.
        config.routes = {
            RouteDefinition::page(u"/reports/by-subject"_s, kind(ReportsKind::subjects)),
            RouteDefinition::page(u"/reports/by-goal"_s, kind(ReportsKind::goals)),
            RouteDefinition::page(u"/reports/mentions"_s, kind(ReportsKind::mentions)),
            RouteDefinition::page(u"/reports/social"_s, kind(ReportsKind::socialMedia)),
            RouteDefinition::page(u"/reports/:reportId"_s, blank),
            RouteDefinition::page(u"/mentions"_s,
                                  [](const RouterState &) -> QWidget * { return new MentionsDossierPage; }),
            RouteDefinition::page(u"/mentions/current"_s,
                                  [](const RouterState &) -> QWidget * { return new MentionsCurrentPage; }),
            RouteDefinition::page(u"/mentions/reports/:reportId"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      return new MentionsDossierReportPage(s.pathParameter(u"reportId"_s));
                                  }),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        // The look-back menu opens in this overlay host; top() looks for it here, and without it
        // pickWindow would find no rows.
        OverlayHost::install(&host);
        // Without a shown window isVisible() stays false for the widgets inside it, and
        // compileButton and many waits depend on it.
        host.show();
    }
    // Null while the current page is of another type, so a caller can poll it until navigation has
    // reached the page it expects.
    template <typename P>
    P *current() const
    {
        return qobject_cast<P *>(router->currentPage());
    }
    // Null when the host has no overlay host. Callers check the result before searching it for
    // menu rows.
    OverlayEntry *top() const
    {
        OverlayHost *overlays = OverlayHost::of(&host);
        return overlays ? overlays->topEntry() : nullptr;
    }
};

// findChildren lists children in the order their parents hold them, and the header comparisons
// read that as the order of the sections on the page.
QList<RegionSection *> sections(QWidget *page) { return page->findChildren<RegionSection *>(); }

// The page's title-bar action as the bar builds it, shown in `host`.
QAbstractButton *pageAction(AppScaffold *page, QWidget *host, const QString &objectName)
{
    // `actions` is optional and holds builders, not widgets: each call makes a new button.
    // Building stops at the first match, and null comes back when the page has no actions or none
    // has the name.
    if (!page->inputs().actions)
        return nullptr;
    for (const PageActionBuilder &make : *page->inputs().actions) {
        QWidget *built = make();
        // The host takes ownership of each widget built, including the ones that do not match.
        // setParent() hides a widget, so show() has to follow it, or the click on the returned
        // button would not land.
        built->setParent(host);
        built->show();
        if (built->objectName() == objectName)
            return qobject_cast<QAbstractButton *>(built);
    }
    return nullptr;
}

// Reads what a screen reader would say rather than a text property, so it works for painted
// widgets of different types. It takes QWidget pointers, which lets the result of shown() be
// passed straight in.
QStringList names(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (QWidget *w : widgets)
        out.append(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name));
    return out;
}

// Finds the T widgets below root that are not hidden relative to it. The list is typed QWidget for
// names(); callers cast back to T with static_cast, which holds because findChildren has already
// filtered on T.
template <typename T>
QList<QWidget *> shown(QWidget *root, const QString &name = {})
{
    QList<QWidget *> out;
    for (T *w : root->findChildren<T *>(name)) {
        // isVisibleTo() ignores whether root itself is on screen. It drops widgets hidden by
        // themselves or by a parent below root, such as the cards in a collapsed section.
        if (w->isVisibleTo(root))
            out.append(w);
    }
    return out;
}

// A click lands where the window shows the widget: bring it into the view first.
void scrollTo(QWidget *w)
{
    // Walks up to the nearest scroll area and stops there; without one it does nothing. The 50
    // keeps a vertical margin, so the widget does not sit right at the edge of the viewport.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            area->ensureWidgetVisible(w, 0, 50);
            // Lets pending move and layout events run, so the click that follows uses the position
            // after scrolling.
            QCoreApplication::processEvents();
            return;
        }
    }
}

// More than one button can carry this object name, one in the empty state and one in the bar, so
// the visible one is taken. Null means neither is on screen. Tests call it again after each change
// of state instead of keeping an old pointer, since the button shown may be a different one by
// then.
PrimaryButton *compileButton(QWidget *page)
{
    for (auto *b : page->findChildren<PrimaryButton *>(u"reportsCompileButton"_s)) {
        if (b->isVisible())
            return b;
    }
    return nullptr;
}

} // namespace

// The reports page in its four kinds, the self-dossier compile and the mentions pages, through
// the real services to the fake backend.
class ReportsPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records the URLs the pages ask to open, which dossierPdfAnswers and devbackendDossiers
    // compare. It is installed as the UI host in initTestCase and detached in cleanupTestCase.
    test::RecordingUiHost m_ui;

    // Waits until the current page is a P and has left Shown::loading, whether it then shows
    // content, an empty state, an error or a pending note. Works for page types with a nested
    // Shown enum that has `loading`.
    template <typename P>
    P *openSettled(Window &w)
    {
        P *page = nullptr;
        // The QTRY macros leave with a plain `return;`, which would not compile in a function that
        // returns a pointer, hence the void lambda. On a timeout the failure is recorded, just the
        // lambda is left, and `page` is returned as it stands, possibly null.
        [&] {
            // Assigns inside the condition so that each poll asks the router again; the page may
            // not exist yet at the first try.
            QTRY_VERIFY((page = w.template current<P>()));
            QTRY_VERIFY(page->shown() != P::Shown::loading);
        }();
        return page;
    }

    // Separates two cases the form has to treat alike: a user without a role (nullopt) and no user
    // at all (signedIn false, where the role is ignored).
    void signInWithRole(const std::optional<QString> &role, bool signedIn = true)
    {
        if (!signedIn) {
            AuthService::instance().setCurrentUserForTesting(std::nullopt);
            return;
        }
        User user;
        user.id = u"u1"_s;
        user.email = u"ann@example.com"_s;
        user.role = role;
        AuthService::instance().setCurrentUserForTesting(user);
    }

    // Opens the look-back menu from `button` and picks `label`.
    bool pickWindow(Window &w, QAbstractButton *button, const QString &label)
    {
        // Clicks the button, waits for the menu, then clicks the row whose label is equal to
        // `label`. It returns as soon as the row is clicked; callers wait for the request or the
        // toast themselves.
        QTest::mouseClick(button, Qt::LeftButton);
        QList<ElegantPopupMenuRow *> rows;
        // The menu opens through the event loop, so its rows are polled. Exactly four are
        // expected: a look-back window added to or removed from the menu makes this time out and
        // return false until the count is changed here.
        if (!QTest::qWaitFor(
                [&] { return (rows = w.top() ? w.top()->findChildren<ElegantPopupMenuRow *>() : rows).size() == 4; }))
            return false;
        for (ElegantPopupMenuRow *r : rows) {
            if (r->item().label == label) {
                QTest::mouseClick(r, Qt::LeftButton);
                return true;
            }
        }
        // The menu is open but has no such label. It stays open, and the caller's QVERIFY reports
        // the failure.
        return false;
    }

    // Waits just for the page to become current, not for any loading to end. The void lambda
    // serves the same purpose as in openSettled.
    MentionsDossierPage *openForm(Window &w)
    {
        MentionsDossierPage *page = nullptr;
        [&] { QTRY_VERIFY((page = w.current<MentionsDossierPage>())); }();
        return page;
    }

private Q_SLOTS:
    // A failure here ends the run before any test, since no test works without the backend and the
    // signed-in session.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Detaches m_ui while it still exists, so that UiHost does not keep a pointer to a member of a
    // test object that is about to go.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each test and each data row. A test may therefore count requests, toasts and
    // opened URLs from zero, and rely on an administrator being signed in unless it calls
    // signInWithRole itself.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
        m_ui.clear();
        signInWithRole(u"ADMIN"_s);
    }

    // ---- the four kinds ----

    void eachKindReadsItsList_data()
    {
        // Subjects and goals are both read from "/reports" and send no capability. Mentions and
        // social media share "/reports/special" and differ by the capability value in the query,
        // so the path alone would not tell them apart.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("capability");
        QTest::addColumn<QString>("summary");
        QTest::newRow("subjects") << u"/reports/by-subject"_s << u"subjects"_s << u"Subjects I'm Tracking"_s
                                  << u"/reports"_s << QString() << u"1 subjects tracked"_s;
        QTest::newRow("goals") << u"/reports/by-goal"_s << u"goals"_s << u"Goals we are pursuing"_s << u"/reports"_s
                               << QString() << u"2 goals tracked"_s;
        QTest::newRow("mentions") << u"/reports/mentions"_s << u"mentions"_s << u"Your digital Mentions"_s
                                  << u"/reports/special"_s << u"mentions_dossier"_s << u"1 report"_s;
        QTest::newRow("social") << u"/reports/social"_s << u"socialMedia"_s << u"Your Social Media"_s
                                << u"/reports/special"_s << u"sm_audit"_s << u"1 report"_s;
    }
    void eachKindReadsItsList()
    {
        QFETCH(QString, route);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, path);
        QFETCH(QString, capability);
        QFETCH(QString, summary);
        // Used twice in the answer below, with the same id. The goals kind is expected to show
        // both rows and to say "2 goals tracked": duplicates are not merged.
        const QJsonObject goal{
            {u"goalId"_s, u"g1"_s}, {u"goalName"_s, u"Covers up"_s}, {u"anchorSubjectName"_s, u"Riverside bistro"_s}};
        // Here the lists are wrapped in "data"; the other tests put them at the top level beside
        // "groups". Between them they hold the page to reading both shapes.
        m_backend.on(u"GET"_s, u"/reports"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonObject{{u"subjects"_s, QJsonArray{subject(u"s1"_s, u"Ann"_s, {})}},
                                                 {u"goals"_s, QJsonArray{goal, goal}}}}}));
        // Both endpoints are answered whatever the row, so a page that asks the wrong one still
        // settles and is caught by the path comparison rather than by a timeout.
        m_backend.on(u"GET"_s, u"/reports/special"_s,
                     rowsAnswer({specialRow(u"x1"_s, u"Week 10"_s, u"/mentions/reports/x1"_s)}));
        Window w(route);
        auto *page = openSettled<ReportsPage>(w);
        QCOMPARE(page->kindName(), kind);
        QCOMPARE(page->inputs().title, title);
        QVERIFY(!page->inputs().showBack);
        QCOMPARE(page->shown(), ReportsPage::Shown::content);
        // One request in total, to any path: opening a kind must not also fetch another kind's
        // list.
        const QList<FakeRequest> sent = m_backend.requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().path, path);
        QCOMPARE(sent.first().queryValue(u"capability"_s), capability);
        QCOMPARE(page->loadCount(), 1);
        // The names are checked for goals alone. Each reads as title, comma, subtitle; the
        // subtitle "on Riverside bistro" comes from the anchor subject's name.
        if (kind == u"goals"_s)
            QTRY_COMPARE(names(shown<ReportRowCard>(page, u"reportGoalCard"_s)),
                         (QStringList{u"Covers up, on Riverside bistro"_s, u"Covers up, on Riverside bistro"_s}));

        // The snapshot describes the screen to the rest of the app. Its source, its single
        // module's id and the kind in the envelope all derive from kindName(), for example
        // "reports.goals" for "goals".
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"reports."_s + kind);
        QCOMPARE(snapshot->modules.size(), 1);
        QCOMPARE(snapshot->modules.first().moduleId, u"reports."_s + kind);
        QCOMPARE(snapshot->modules.first().title, title);
        QCOMPARE(snapshot->modules.first().summary, summary);
        QCOMPARE(snapshot->modules.first().envelope.value(u"kind"_s).toString(), kind);
    }

    void emptyKinds_data()
    {
        // `compiles` says whether the empty state offers the compile button. Mentions alone does,
        // although social media reads its rows from the same endpoint.
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("compiles");
        QTest::newRow("mentions offers a compile") << u"/reports/mentions"_s << true;
        QTest::newRow("social offers none") << u"/reports/social"_s << false;
        // Goals are listed but the subjects kind shows only subjects.
        QTest::newRow("subjects with goals only") << u"/reports/by-subject"_s << false;
    }
    void emptyKinds()
    {
        QFETCH(QString, route);
        QFETCH(bool, compiles);
        // Has a goal but no "subjects" key, so the subjects kind must treat a missing list as
        // empty and not count the goal as content.
        m_backend.on(u"GET"_s, u"/reports"_s,
                     FakeResponse::json(QJsonObject{
                         {u"goals"_s, QJsonArray{QJsonObject{{u"goalId"_s, u"g1"_s}, {u"goalName"_s, u"Up"_s}}}},
                         {u"groups"_s, QJsonArray()}}));
        m_backend.on(u"GET"_s, u"/reports/special"_s, rowsAnswer({}));
        Window w(route);
        auto *page = openSettled<ReportsPage>(w);
        QCOMPARE(page->shown(), ReportsPage::Shown::empty);
        // Waits for the empty view itself before asking for the compile button, since the button
        // is looked up inside the page's widgets.
        QTRY_VERIFY(page->findChild<QWidget *>(u"reportsEmpty"_s));
        QCOMPARE(compileButton(page) != nullptr, compiles);
    }

    void failedLoadOffersRetry()
    {
        // The first load fails with a server error; the routes are then replaced, so the same
        // request succeeds when it is repeated.
        m_backend.on(u"GET"_s, u"/reports"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        Window w(u"/reports/by-goal"_s);
        auto *page = openSettled<ReportsPage>(w);
        QCOMPARE(page->shown(), ReportsPage::Shown::error);
        // Removes the failing answer before the new one is registered, so that the retry cannot
        // meet the 500 again.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/reports"_s,
                     FakeResponse::json(QJsonObject{
                         {u"goals"_s, QJsonArray{QJsonObject{{u"goalId"_s, u"g1"_s}, {u"goalName"_s, u"Up"_s}}}},
                         {u"groups"_s, QJsonArray()}}));
        auto *retry = page->findChild<QAbstractButton *>(u"reportsRetry"_s);
        QVERIFY(retry);
        // A click on a widget that is not on screen yet would be lost, so the button's visibility
        // is awaited after its existence.
        QTRY_VERIFY(retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(page->shown(), ReportsPage::Shown::content);
        // loadCount() counts attempts, the failed one included: the first load and the retry make
        // 2.
        QCOMPARE(page->loadCount(), 2);
        QTRY_COMPARE(shown<ReportRowCard>(page, u"reportGoalCard"_s).size(), 1);
    }

    // ---- subjects by place ----

    void subjectsGroupByStateThenDistrict()
    {
        // Covers the combinations of place: state and district (s1, s2, s4, s7), district alone
        // (s5), state alone (s8), a null region (s3) and an empty one (s6). s1 and s7 share a
        // district, and s4 comes later in the list although its district sorts first.
        const QJsonArray rows{
            subject(u"s1"_s, u"Ann"_s, place(u"Karnataka"_s, u"Mysuru"_s)),
            subject(u"s2"_s, u"Bo"_s, place(u"goa"_s, u"North Goa"_s)),
            subject(u"s3"_s, u"Cy"_s, {}),
            subject(u"s4"_s, u"Di"_s, place(u"Karnataka"_s, u"Bengaluru Urban"_s)),
            subject(u"s5"_s, u"Ed"_s, place(QString(), u"Pune"_s)),
            subject(u"s6"_s, u"Fa"_s, place(QString(), QString())),
            subject(u"s7"_s, u"Gu"_s, place(u"Karnataka"_s, u"Mysuru"_s)),
            subject(u"s8"_s, u"Ha"_s, place(u"Maharashtra"_s, QString())),
        };
        m_backend.on(u"GET"_s, u"/reports"_s,
                     FakeResponse::json(QJsonObject{{u"subjects"_s, rows}, {u"groups"_s, QJsonArray()}}));
        Window w(u"/reports/by-subject"_s);
        auto *page = openSettled<ReportsPage>(w);
        // Karnataka has s1, s4 and s7, goa s2, Maharashtra s8, and "Other" takes s5, which has a
        // district without a state. s3 and s6 have no place at all and get no section.
        QTRY_COMPARE(sections(page).size(), 4);
        QStringList headers;
        for (RegionSection *s : sections(page)) {
            headers.append(QAccessible::queryAccessibleInterface(s->header())->text(QAccessible::Name));
            // Closed at first, with nothing built behind it.
            QVERIFY(!s->isExpanded());
            QVERIFY(!s->body());
        }
        // Code-unit order: "Other" among the capitals, a lower-case state after them all.
        QCOMPARE(headers, (QStringList{u"Karnataka, 3 Subjects"_s, u"Maharashtra, 1 Subject"_s, u"Other, 1 Subject"_s,
                                       u"goa, 1 Subject"_s}));
        // Subjects without a place follow the sections, in the list's order.
        QStringList flat;
        for (QWidget *card : shown<ReportRowCard>(page, u"reportSubjectCard"_s))
            flat.append(static_cast<ReportRowCard *>(card)->title());
        // The null region of Cy and the empty region of Fa have the same effect: both cards stand
        // outside the sections.
        QCOMPARE(flat, (QStringList{u"Cy"_s, u"Fa"_s}));

        // Karnataka is the first header in the order just compared, and the one section here with
        // more than one district.
        RegionSection *karnataka = sections(page).first();
        QAccessibleInterface *header = QAccessible::queryAccessibleInterface(karnataka->header());
        QCOMPARE(header->role(), QAccessible::Button);
        // The same interface is kept for the later checks; state() is worked out at each call, so
        // it follows the section as it opens and closes.
        QVERIFY(header->state().expandable && header->state().collapsed);
        QTest::mouseClick(karnataka->header(), Qt::LeftButton);
        QVERIFY(header->state().expanded);
        // The body is built on the first opening, so this waits for it to exist and then to be on
        // screen.
        QTRY_VERIFY(karnataka->body() && karnataka->body()->isVisible());
        QStringList districts;
        for (QWidget *d : shown<QWidget>(karnataka->body(), u"reportDistrictName"_s))
            districts.append(QAccessible::queryAccessibleInterface(d)->text(QAccessible::Name));
        // Districts are sorted by name inside a state, although Mysuru comes first in the list
        // sent.
        QCOMPARE(districts, (QStringList{u"Bengaluru Urban"_s, u"Mysuru"_s}));
        QStringList cards;
        for (QWidget *card : shown<ReportRowCard>(karnataka->body(), u"reportSubjectCard"_s))
            cards.append(static_cast<ReportRowCard *>(card)->title());
        // Cards follow the district order and, within a district, the order of the list: Di in
        // Bengaluru Urban, then Ann (s1) before Gu (s7) in Mysuru.
        QCOMPARE(cards, (QStringList{u"Di"_s, u"Ann"_s, u"Gu"_s}));
        // Its first action presses it: closed again.
        header->actionInterface()->doAction(header->actionInterface()->actionNames().first());
        // Closing hides the body but keeps it, unlike the state before the first opening, when
        // there was none.
        QVERIFY(!karnataka->isExpanded());
        QVERIFY(!karnataka->body()->isVisible());
        // From the keyboard: a tab stop, and Enter opens it again.
        QVERIFY(karnataka->header()->focusPolicy() & Qt::TabFocus);
        // Key events sent by the test go to the header directly, but focus is set first so that it
        // is in the state a user tabbing to it would produce.
        karnataka->header()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(karnataka->header(), Qt::Key_Return);
        QTRY_VERIFY(karnataka->isExpanded());
    }

    void stripRowsOpenTheirReport()
    {
        QJsonObject row = subject(u"s1"_s, u"Ann"_s, {});
        row.insert(u"subjectCategory"_s, u"person"_s);
        row.insert(u"olderCount"_s, 1);
        m_backend.on(u"GET"_s, u"/reports"_s,
                     FakeResponse::json(QJsonObject{{u"subjects"_s, QJsonArray{row}}, {u"groups"_s, QJsonArray()}}));
        Window w(u"/reports/by-subject"_s);
        auto *page = openSettled<ReportsPage>(w);
        ReportRowCard *card = nullptr;
        QTRY_VERIFY((card = page->findChild<ReportRowCard *>(u"reportSubjectCard"_s)));
        // The category "person" of the row is read out under its label, "Person".
        QCOMPARE(names(QList<QWidget *>{card}), QStringList{u"Ann, Person"_s});
        QStringList strips;
        QList<bool> live;
        // strips() has a fixed order that the tests index into: yesterday, last week, last month,
        // older reports.
        for (ReportStripRow *s : card->strips()) {
            strips.append(QAccessible::queryAccessibleInterface(s)->text(QAccessible::Name));
            live.append(s->isEnabled());
        }
        QCOMPARE(strips, (QStringList{u"Yesterday, —"_s, u"Last Week, The week"_s, u"Last Month, —"_s,
                                      u"Older reports, 1 older report in the archive"_s}));
        // Live rows take a tap; only a report row opens: the archive has no page.
        QCOMPARE(live, (QList<bool>{false, true, false, true}));
        QTRY_VERIFY(card->strips().at(1)->isVisible());
        QTest::mouseClick(card->strips().at(1), Qt::LeftButton);
        // subject() gives the "Last Week" report the id "w-" plus the subject's id, which makes
        // "w-s1" here.
        QTRY_COMPARE(w.router->location(), u"/reports/w-s1"_s);
    }

    // A row is live with a report, or (the archive) with older reports. Only a live report row
    // opens, its id as one encoded segment; a dead row is faded, unavailable and opens nothing;
    // the live archive row reads as text.
    void stripRowStates_data()
    {
        // `states` has one letter for each of the four strips, in the order of strips(). "oddd"
        // means that yesterday's row opens its report and the other three are dead.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("states"); // per row: o opens, t live text, d dead
        QTest::addColumn<QString>("opens");  // where the opening row leads
        // The id "d 1" has a space, so the expected location holds "d%201". An olderCount of 0
        // reads "None yet" and leaves the archive row dead.
        QTest::newRow("slot and no older") << uR"({"yesterday":{"id":"d 1","summary":"Quiet day"},"olderCount":0})"_s
                                           << QStringList{u"Yesterday, Quiet day"_s, u"Last Week, —"_s,
                                                          u"Last Month, —"_s, u"Older reports, None yet"_s}
                                           << u"oddd"_s << u"/reports/d%201"_s;
        // The archive row is live through its count alone, with no report in any slot. It has
        // nowhere to lead, so `opens` stays empty.
        QTest::newRow("no slot and older 3") << uR"({"olderCount":3})"_s
                                             << QStringList{u"Yesterday, —"_s, u"Last Week, —"_s, u"Last Month, —"_s,
                                                            u"Older reports, 3 older reports in the archive"_s}
                                             << u"dddt"_s << QString();
        QTest::newRow("older 1") << uR"({"olderCount":1})"_s
                                 << QStringList{u"Yesterday, —"_s, u"Last Week, —"_s, u"Last Month, —"_s,
                                                u"Older reports, 1 older report in the archive"_s}
                                 << u"dddt"_s << QString();
        QTest::newRow("neither: all dead")
            << u"{}"_s
            << QStringList{u"Yesterday, —"_s, u"Last Week, —"_s, u"Last Month, —"_s, u"Older reports, None yet"_s}
            << u"dddd"_s << QString();
        // A slot with an id but no summary is live: its name ends after the comma instead of
        // showing the dash of a missing report. The slash in "m/1" has to arrive as "%2F", or the
        // id would split into two path segments.
        QTest::newRow("a month's slot with an empty summary")
            << uR"({"lastMonth":{"id":"m/1"},"olderCount":2})"_s
            << QStringList{u"Yesterday, —"_s, u"Last Week, —"_s, u"Last Month, "_s,
                           u"Older reports, 2 older reports in the archive"_s}
            << u"ddot"_s << u"/reports/m%2F1"_s;
    }
    void stripRowStates()
    {
        QFETCH(QString, row);
        // This local hides the names() helper for the rest of the function, so accessible names
        // are read from the interface directly below.
        QFETCH(QStringList, names);
        QFETCH(QString, states);
        QFETCH(QString, opens);
        // The data rows hold just the slots; the identity is added here, so the subject id is the
        // same throughout and so is the stripe colour derived from it.
        QJsonObject subjectRow = parse(row).toObject();
        subjectRow.insert(u"subjectId"_s, u"s1"_s);
        subjectRow.insert(u"subjectName"_s, u"Ann"_s);
        m_backend.on(
            u"GET"_s, u"/reports"_s,
            FakeResponse::json(QJsonObject{{u"subjects"_s, QJsonArray{subjectRow}}, {u"groups"_s, QJsonArray()}}));
        Window w(u"/reports/by-subject"_s);
        auto *page = openSettled<ReportsPage>(w);
        ReportRowCard *card = nullptr;
        QTRY_VERIFY((card = page->findChild<ReportRowCard *>(u"reportSubjectCard"_s)));
        QTRY_VERIFY(card->isVisible());
        // Checked before the loop, which indexes strips, states and names by the same i.
        QCOMPARE(card->strips().size(), 4);
        const QColor color = stripColorFor(u"s1"_s);
        ReportStripRow *opening = nullptr;
        for (int i = 0; i < 4; ++i) {
            ReportStripRow *strip = card->strips().at(i);
            const QChar state = states.at(i);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(strip);
            QCOMPARE(iface->text(QAccessible::Name), names.at(i));
            // Dead rows still report the Button role, together with `disabled`. The live archive
            // row is plain text, since there is nothing to press.
            QCOMPARE(iface->role(), state == u't' ? QAccessible::StaticText : QAccessible::Button);
            QCOMPARE(iface->state().disabled, state == u'd');
            // Just the row that opens a report is a stop for the keyboard; dead rows and the
            // archive text are passed over.
            QCOMPARE(iface->state().focusable, state == u'o');
            if (state == u'o') {
                QCOMPARE(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
                opening = strip;
            } else if (state == u't') {
                QVERIFY(iface->actionInterface()->actionNames().isEmpty());
            }
            // The stripe in the card's colour, faded to 35 % on a dead row.
            const QImage image = strip->grab().toImage();
            const QColor stripe = image.pixelColor(1, image.height() / 2);
            const QColor under = AppTheme::bgSecondary(strip);
            const qreal alpha = state == u'd' ? 0.35 : 1.0;
            // Ordinary alpha blending for one channel. With 200 over 100 at 0.35 it gives 200 *
            // 0.35 + 100 * 0.65 = 135; at 1.0 the colour below has no effect and the result is
            // 200.
            const auto mixed = [alpha](int over, int below) { return qRound(over * alpha + below * (1 - alpha)); };
            // A difference of up to 3 per channel is accepted, which leaves room for rounding when
            // the stripe is painted. The message names the row and the colour that was found.
            QVERIFY2(qAbs(stripe.red() - mixed(color.red(), under.red())) <= 3 &&
                         qAbs(stripe.green() - mixed(color.green(), under.green())) <= 3 &&
                         qAbs(stripe.blue() - mixed(color.blue(), under.blue())) <= 3,
                     qPrintable(names.at(i) + u" stripe "_s + stripe.name()));
        }
        // Taps on the rows that open nothing stay on the page.
        for (ReportStripRow *strip : card->strips()) {
            // The opening row is left for last, because pressing it navigates away from the page
            // that the other rows are tested on.
            if (strip != opening)
                QTest::mouseClick(strip, Qt::LeftButton);
        }
        // Nothing signals that a navigation did not happen, so a short wait gives a wrong one time
        // to show before the location is compared.
        QTest::qWait(30);
        QCOMPARE(w.router->location(), u"/reports/by-subject"_s);
        // Null for data rows without an "o"; for those the test ends with the check above.
        if (opening) {
            QTest::mouseClick(opening, Qt::LeftButton);
            QTRY_COMPARE(w.router->location(), opens);
        }
    }

    void cardSubtitles_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("subtitle"); // empty: none
        const auto subjectOf = [](const QString &category) {
            return QJsonObject{
                {u"subjectId"_s, u"s1"_s}, {u"subjectName"_s, u"Ann"_s}, {u"subjectCategory"_s, category}};
        };
        const QString subjects = u"/reports/by-subject"_s;
        // Known categories are matched without regard to case and shown under a label, with SELF
        // shown as "You". An unknown one such as "supplier" is passed through unchanged, and an
        // empty one gives no subtitle.
        const QList<std::pair<QString, QString>> categories{
            {u"PERSON"_s, u"Person"_s},
            {u"person"_s, u"Person"_s},
            {u"ORGANIZATION"_s, u"Organization"_s},
            {u"Region"_s, u"Region"_s},
            {u"SELF"_s, u"You"_s},
            {u"event"_s, u"Event"_s},
            {u"PHENOMENON"_s, u"Phenomenon"_s},
            {u"TOPIC"_s, u"Topic"_s},
            {u"supplier"_s, u"supplier"_s},
            {QString(), QString()},
        };
        // The tag has to tell the data rows apart, so the empty category is spelled out as
        // "empty"; PERSON and person stay distinct by case.
        for (const auto &[category, shown] : categories)
            QTest::newRow(qPrintable(u"category "_s + (category.isEmpty() ? u"empty"_s : category)))
                << subjects << subjectOf(category) << shown;
        const QJsonObject goal{{u"goalId"_s, u"g1"_s}, {u"goalName"_s, u"Ann"_s}};
        // A copy of the plain goal, so the two goal rows differ in nothing but the anchor subject.
        QJsonObject anchored = goal;
        anchored.insert(u"anchorSubjectName"_s, u"Riverside bistro"_s);
        QTest::newRow("goal on a subject") << u"/reports/by-goal"_s << anchored << u"on Riverside bistro"_s;
        QTest::newRow("goal without one") << u"/reports/by-goal"_s << goal << QString();
    }
    void cardSubtitles()
    {
        QFETCH(QString, route);
        QFETCH(QJsonObject, row);
        QFETCH(QString, subtitle);
        // The row decides which list it goes into: one with a goalId is a goal, any other a
        // subject. It has to agree with the route in the data.
        const QString key = row.contains(u"goalId"_s) ? u"goals"_s : u"subjects"_s;
        m_backend.on(u"GET"_s, u"/reports"_s,
                     FakeResponse::json(QJsonObject{{key, QJsonArray{row}}, {u"groups"_s, QJsonArray()}}));
        Window w(route);
        auto *page = openSettled<ReportsPage>(w);
        ReportRowCard *card = nullptr;
        // Looked up by type without an object name, because subject cards and goal cards are named
        // differently and this test serves both.
        QTRY_VERIFY((card = page->findChild<ReportRowCard *>()));
        QWidget *line = card->findChild<QWidget *>(u"reportCardSubtitle"_s);
        // A missing subtitle widget and one with an empty name both compare equal to an empty
        // expected subtitle.
        QCOMPARE(line ? QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name) : QString(), subtitle);
        // A screen reader names the card by its subject or goal, then the line under it.
        QCOMPARE(names({card}), QStringList{subtitle.isEmpty() ? u"Ann"_s : u"Ann, "_s + subtitle});
    }

    void snapshotEnvelopes_data()
    {
        // `key` is the name of the list in the snapshot's envelope: "subjects", "goals" or, for
        // both special kinds, "reports". `entries` is the full expected list.
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonArray>("entries");
        // The slots are reduced to flags: the "yesterday" object sent below becomes hasYesterday
        // true, and the two absent slots become false.
        QTest::newRow("subjects") << u"/reports/by-subject"_s << true << u"1 subjects tracked"_s << u"subjects"_s
                                  << QJsonArray{QJsonObject{{u"id"_s, u"s1"_s},
                                                            {u"name"_s, u"Ann"_s},
                                                            {u"category"_s, u"SELF"_s},
                                                            {u"hasYesterday"_s, true},
                                                            {u"hasLastWeek"_s, false},
                                                            {u"hasLastMonth"_s, false},
                                                            {u"olderCount"_s, 2}}};
        // Subjects and goals share one sentence for an empty list, while the special kinds say "No
        // reports yet."
        QTest::newRow("no subjects") << u"/reports/by-subject"_s << false << u"Nothing reported yet."_s << u"subjects"_s
                                     << QJsonArray();
        // The goal is sent without an olderCount, which has to come out as 0 rather than be left
        // out.
        QTest::newRow("goals") << u"/reports/by-goal"_s << true << u"1 goals tracked"_s << u"goals"_s
                               << QJsonArray{QJsonObject{{u"id"_s, u"g1"_s},
                                                         {u"name"_s, u"Up"_s},
                                                         {u"anchor"_s, u"Bistro"_s},
                                                         {u"hasYesterday"_s, false},
                                                         {u"hasLastWeek"_s, true},
                                                         {u"hasLastMonth"_s, true},
                                                         {u"olderCount"_s, 0}}};
        QTest::newRow("no goals") << u"/reports/by-goal"_s << false << u"Nothing reported yet."_s << u"goals"_s
                                  << QJsonArray();
        // Status and time are normalised on the way: specialRow() sends the status in capitals and
        // the time without milliseconds.
        QTest::newRow("mentions") << u"/reports/mentions"_s << true << u"1 report"_s << u"reports"_s
                                  << QJsonArray{QJsonObject{{u"id"_s, u"x1"_s},
                                                            {u"title"_s, u"Week 10"_s},
                                                            {u"subtitle"_s, u"38 mentions"_s},
                                                            {u"status"_s, u"completed"_s},
                                                            {u"generatedAt"_s, u"2026-03-08T10:00:00.000Z"_s}}};
        QTest::newRow("no mentions") << u"/reports/mentions"_s << false << u"No reports yet."_s << u"reports"_s
                                     << QJsonArray();
        QTest::newRow("social") << u"/reports/social"_s << true << u"1 report"_s << u"reports"_s
                                << QJsonArray{QJsonObject{{u"id"_s, u"x1"_s},
                                                          {u"title"_s, u"Week 10"_s},
                                                          {u"subtitle"_s, u"38 mentions"_s},
                                                          {u"status"_s, u"completed"_s},
                                                          {u"generatedAt"_s, u"2026-03-08T10:00:00.000Z"_s}}};
        QTest::newRow("no audits") << u"/reports/social"_s << false << u"No reports yet."_s << u"reports"_s
                                   << QJsonArray();
    }
    void snapshotEnvelopes()
    {
        QFETCH(QString, route);
        QFETCH(bool, filled);
        QFETCH(QString, summary);
        QFETCH(QString, key);
        QFETCH(QJsonArray, entries);
        QJsonObject list{{u"groups"_s, QJsonArray()}};
        QJsonArray special;
        // The subject, goal and special lists are filled together whatever the route. The kind on
        // screen must pick its own list, so a mix-up shows as wrong entries.
        if (filled) {
            // The line break falls inside a raw string, where it is mere whitespace between two
            // JSON members.
            list.insert(u"subjects"_s, QJsonArray{parse(uR"({"subjectId":"s1","subjectName":"Ann",
                "subjectCategory":"SELF","yesterday":{"id":"d1"},"olderCount":2})"_s)});
            list.insert(u"goals"_s, QJsonArray{parse(uR"({"goalId":"g1","goalName":"Up","anchorSubjectName":"Bistro",
                "lastWeek":{"id":"w1"},"lastMonth":{"id":"m1"}})"_s)});
            QJsonObject row = specialRow(u"x1"_s, u"Week 10"_s, u"/mentions/reports/x1"_s);
            row.insert(u"subtitle"_s, u"38 mentions"_s);
            special.append(row);
        }
        m_backend.on(u"GET"_s, u"/reports"_s, FakeResponse::json(list));
        m_backend.on(u"GET"_s, u"/reports/special"_s, rowsAnswer(special));
        Window w(route);
        auto *page = openSettled<ReportsPage>(w);
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        QVERIFY(snapshot);
        const ScreenSnapshotModule &module = snapshot->modules.first();
        QCOMPARE(module.title, ReportsPage::titleFor(page->kind()));
        QCOMPARE(module.summary, summary);
        // QCOMPARE needs both sides to have the same type, and the array's size is a wider integer
        // than int.
        QCOMPARE(module.itemCount, int(entries.size()));
        QCOMPARE(module.envelope.value(u"kind"_s).toString(), page->kindName());
        // Compares whole objects, so a field added to the snapshot's entries fails here just as a
        // missing one does, until the data rows are updated.
        QCOMPARE(module.envelope.value(key).toArray(), entries);
    }

    // Laying the page out again and painting it reads nothing more.
    void resizingAndPaintingLoadNothing()
    {
        // One subject with a place and one without, so the page has a section to open as well as a
        // loose card to lay out.
        m_backend.on(u"GET"_s, u"/reports"_s,
                     FakeResponse::json(QJsonObject{
                         {u"subjects"_s, QJsonArray{subject(u"s1"_s, u"Ann"_s, place(u"Goa"_s, u"North Goa"_s)),
                                                    subject(u"s2"_s, u"Bo"_s, {})}},
                         {u"groups"_s, QJsonArray()}}));
        Window w(u"/reports/by-subject"_s);
        auto *page = openSettled<ReportsPage>(w);
        QTRY_COMPARE(sections(page).size(), 1);
        // Opened first, so that the body's cards take part in the resizing and painting too.
        QTest::mouseClick(sections(page).first()->header(), Qt::LeftButton);
        QTRY_VERIFY(sections(page).first()->body() && sections(page).first()->body()->isVisible());
        // Goes through a narrow and a wide window and back to the starting size, which makes the
        // page lay itself out anew at each step.
        for (const QSize size : {QSize(480, 700), QSize(1700, 1200), QSize(1100, 1000)}) {
            w.host.resize(size);
            QCoreApplication::processEvents();
            page->repaint();
            (void)w.host.grab();
        }
        // A request started by the layout might go out later from the event loop; this leaves it
        // time to be recorded before the count.
        QTest::qWait(100);
        QCOMPARE(m_backend.requests().size(), 1);
        QCOMPARE(page->loadCount(), 1);
    }

    // A slow answer for the kind the user left never lands on the kind now shown.
    void earlierKindAnswerNeverShows()
    {
        // The subjects answer is held back for 500 ms, so it is still on its way when the user
        // moves to the mentions kind.
        m_backend.on(u"GET"_s, u"/reports"_s,
                     FakeResponse::json(QJsonObject{{u"subjects"_s, QJsonArray{subject(u"s1"_s, u"Ann"_s, {})}},
                                                    {u"groups"_s, QJsonArray()}})
                         .withDelay(500));
        m_backend.on(u"GET"_s, u"/reports/special"_s,
                     rowsAnswer({specialRow(u"x1"_s, u"Week 10"_s, u"/mentions/reports/x1"_s)}));
        Window w(u"/reports/by-subject"_s);
        // Navigating before the request has reached the backend would leave no late answer to test
        // against.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/reports"_s, 1));
        w.router->go(u"/reports/mentions"_s);
        ReportsPage *page = nullptr;
        QTRY_VERIFY((page = w.current<ReportsPage>()) && page->kind() == ReportsKind::mentions &&
                    page->shown() == ReportsPage::Shown::content);
        // Outlasts the 500 ms delay, so the subjects answer has had its chance to arrive and do
        // harm before the checks below.
        QTest::qWait(800);
        QCOMPARE(w.current<ReportsPage>(), page);
        QCOMPARE(page->shown(), ReportsPage::Shown::content);
        QCOMPARE(shown<ReportSpecialCard>(page).size(), 1);
        // Searches the whole window, not just the current page, for any card built from the late
        // answer.
        QVERIFY(w.host.findChildren<ReportRowCard *>().isEmpty());
    }

    // "Try again" pressed twice before the view turns: the first answer, arriving last, is dropped.
    void staleRetryIsDropped()
    {
        m_backend.on(u"GET"_s, u"/reports"_s, FakeResponse::json(500, QJsonObject()));
        Window w(u"/reports/by-goal"_s);
        auto *page = openSettled<ReportsPage>(w);
        QCOMPARE(page->shown(), ReportsPage::Shown::error);
        m_backend.clearRoutes();
        // Shared, because the backend keeps the lambda beyond this statement, while the test reads
        // the same counter further down.
        auto served = std::make_shared<int>(0);
        m_backend.on(u"GET"_s, u"/reports"_s, [served](const FakeRequest &) {
            // The first request is answered with "Older" after 600 ms, the second with "Newer" at
            // once, so the answers arrive in the reverse order of the requests.
            const bool first = ++*served == 1;
            const QJsonObject goal{{u"goalId"_s, u"g1"_s}, {u"goalName"_s, first ? u"Older"_s : u"Newer"_s}};
            FakeResponse answer =
                FakeResponse::json(QJsonObject{{u"goals"_s, QJsonArray{goal}}, {u"groups"_s, QJsonArray()}});
            return first ? answer.withDelay(600) : answer;
        });
        auto *retry = page->findChild<QAbstractButton *>(u"reportsRetry"_s);
        QVERIFY(retry);
        QTRY_VERIFY(retry->isVisible());
        // Two presses in a row, with no wait in between, send the second request while the first
        // is still out.
        QTest::mouseClick(retry, Qt::LeftButton);
        QTest::mouseClick(retry, Qt::LeftButton);
        const auto titles = [page] {
            QStringList out;
            for (QWidget *card : shown<ReportRowCard>(page, u"reportGoalCard"_s))
                out.append(static_cast<ReportRowCard *>(card)->title());
            return out;
        };
        QTRY_COMPARE(titles(), QStringList{u"Newer"_s});
        // Proves that both requests were made. If the second press were ignored there would be no
        // race, and the check after the wait would prove nothing.
        QTRY_COMPARE(*served, 2);
        // Longer than the 600 ms delay, so "Older" would have replaced "Newer" by now if it were
        // accepted.
        QTest::qWait(900);
        QCOMPARE(titles(), QStringList{u"Newer"_s});
    }

    // ---- special rows ----

    void specialRowsOpenOnlyOurRoutes_data()
    {
        // `lands` is where the router stands after the click. For the refused routes that is the
        // page the test began on.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("lands");
        QTest::newRow("a dossier") << u"/mentions/reports/mr-1"_s << u"/mentions/reports/mr-1"_s;
        QTest::newRow("a report") << u"/reports/r9"_s << u"/reports/r9"_s;
        QTest::newRow("a web address") << u"https://press.example.org/x"_s << u"/reports/mentions"_s;
        // Two leading slashes make a scheme-relative address: it looks like a path, but its first
        // part is a host.
        QTest::newRow("another host") << u"//press.example.org/x"_s << u"/reports/mentions"_s;
        QTest::newRow("an unknown path") << u"/nowhere/at/all"_s << u"/reports/mentions"_s;
        QTest::newRow("no route") << QString() << u"/reports/mentions"_s;
    }
    void specialRowsOpenOnlyOurRoutes()
    {
        QFETCH(QString, route);
        QFETCH(QString, lands);
        m_backend.on(u"GET"_s, u"/reports/special"_s, rowsAnswer({specialRow(u"x1"_s, u"Week 10"_s, route)}));
        // The dossier row opens a page that asks for its report; this gives it an answer instead
        // of an unknown route.
        m_backend.on(u"GET"_s, u"/dossier/mentions/reports/:id"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject()}}));
        Window w(u"/reports/mentions"_s);
        auto *page = openSettled<ReportsPage>(w);
        ReportSpecialCard *card = nullptr;
        QTRY_VERIFY((card = page->findChild<ReportSpecialCard *>()));
        QTRY_VERIFY(card->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(card)->role(), QAccessible::Button);
        QTest::mouseClick(card, Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), lands);
        // For the refused routes the comparison above passes at once, because the location has not
        // moved. The wait and the second comparison catch a navigation that comes a moment later.
        QTest::qWait(30);
        QCOMPARE(w.router->location(), lands);
    }

    // ---- the self-dossier ----

    void compileSendsTheWindowOnceAndReloads()
    {
        // Counts reads of the list: one when the page opens and one after the compile was
        // accepted.
        int lists = 0;
        m_backend.on(u"GET"_s, u"/reports/special"_s, [&lists](const FakeRequest &) {
            ++lists;
            return rowsAnswer({specialRow(u"x1"_s, u"Week 10"_s, u"/mentions/reports/x1"_s)});
        });
        // Held back so a second pick can be tried while the first is out.
        m_backend.on(u"POST"_s, u"/dossier/mentions/self"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}).withDelay(300));
        Window w(u"/reports/mentions"_s);
        auto *page = openSettled<ReportsPage>(w);
        PrimaryButton *button = nullptr;
        QTRY_VERIFY((button = compileButton(page)));
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), u"Compile mine now"_s);
        QVERIFY(pickWindow(w, button, u"Last 7 days"_s));
        // The flag is awaited before the button is examined, so that what follows looks at the
        // page during the request, which the 300 ms delay keeps open.
        QTRY_VERIFY(page->isCompiling());
        // While it is out both buttons are disabled: a press opens nothing.
        PrimaryButton *busy = nullptr;
        QTRY_VERIFY((busy = compileButton(page)));
        QVERIFY(!busy->isEnabled());
        QTest::mouseClick(busy, Qt::LeftButton);
        QVERIFY(!w.top() || w.top()->findChildren<ElegantPopupMenuRow *>().isEmpty());
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/dossier/mentions/self"_s, 1));
        // "Last 7 days" is sent as "7d". The body is compared as bytes, so an extra field would
        // fail as well.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/dossier/mentions/self"_s).first().body, "{\"period\":\"7d\"}");
        QTRY_COMPARE(lastToastTitle(), u"On it"_s);
        // The backend sent no message, so this text is the page's own.
        QCOMPARE(lastToastMessage(), u"I'm on it."_s);
        QTRY_VERIFY(!page->isCompiling());
        // Compared without waiting: the reload has to have reached the backend by the time
        // isCompiling() turns false.
        QCOMPARE(lists, 2);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/dossier/mentions/self"_s).size(), 1);
        // The reload may rebuild the button, so it is looked up again at each poll, and null is
        // allowed for in between.
        QTRY_VERIFY(compileButton(page) && compileButton(page)->isEnabled());
    }

    void compileFailureSaysWhy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        // The refusals here all come with HTTP 200; it is the body that decides. The backend's
        // message is shown when there is one, otherwise a fixed sentence, also when the body is
        // not an object.
        QTest::newRow("the backend's words")
            << 200 << uR"({"status":"error","message":"One at a time, please."})"_s << u"One at a time, please."_s;
        QTest::newRow("no words") << 200 << uR"({"status":"error"})"_s
                                  << u"I couldn't start your dossier just now. Please try again."_s;
        QTest::newRow("not an object") << 200 << u"[]"_s
                                       << u"I couldn't start your dossier just now. Please try again."_s;
    }
    void compileFailureSaysWhy()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, message);
        m_backend.on(u"GET"_s, u"/reports/special"_s, rowsAnswer({}));
        m_backend.on(u"POST"_s, u"/dossier/mentions/self"_s, FakeResponse::json(status, parse(body)));
        Window w(u"/reports/mentions"_s);
        auto *page = openSettled<ReportsPage>(w);
        PrimaryButton *button = nullptr;
        QTRY_VERIFY((button = compileButton(page)));
        // This label stands for the period "1y", as the request body checked below shows.
        QVERIFY(pickWindow(w, button, u"All time (up to a year)"_s));
        QTRY_COMPARE(lastToastTitle(), u"I couldn't start your dossier"_s);
        QCOMPARE(lastToastMessage(), message);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/dossier/mentions/self"_s).first().jsonObject(),
                 (QJsonObject{{u"period"_s, u"1y"_s}}));
        QTRY_VERIFY(!page->isCompiling());
        // The rows stay; no reload after a refusal.
        QCOMPARE(page->loadCount(), 1);
        QTRY_VERIFY(compileButton(page) && compileButton(page)->isEnabled());
    }

    // Both compile buttons, the empty state's and the bar's, turn into disabled spinners while a
    // request is out, and a press opens no menu.
    void compileButtonsWaitWhileCompiling_data()
    {
        // With `rows` false the list is empty and the button sits in the empty state; with `rows`
        // true it sits in the bar beside the list.
        QTest::addColumn<bool>("rows");
        QTest::newRow("the empty state's") << false;
        QTest::newRow("the bar's") << true;
    }
    void compileButtonsWaitWhileCompiling()
    {
        QFETCH(bool, rows);
        m_backend.on(
            u"GET"_s, u"/reports/special"_s,
            rowsAnswer(rows ? QJsonArray{specialRow(u"x1"_s, u"Week 10"_s, u"/mentions/reports/x1"_s)} : QJsonArray()));
        // A refusal, so no reload follows and the page keeps the button that is being watched. The
        // delay keeps the request out long enough to examine the busy state.
        m_backend.on(u"POST"_s, u"/dossier/mentions/self"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}}).withDelay(400));
        Window w(u"/reports/mentions"_s);
        auto *page = openSettled<ReportsPage>(w);
        PrimaryButton *button = nullptr;
        QTRY_VERIFY((button = compileButton(page)));
        // Makes sure that the data row really tests the button it is named for.
        QCOMPARE(page->findChild<QWidget *>(u"reportsCompileBar"_s) != nullptr, rows);
        QVERIFY(pickWindow(w, button, u"Last 30 days"_s));
        PrimaryButton *busy = nullptr;
        QTRY_VERIFY((busy = compileButton(page)) && !busy->isEnabled());
        QVERIFY(busy->findChild<LoadingIndicator *>());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(busy);
        // The spinner changes how the button looks, but a screen reader still hears what it is
        // for, now marked as unavailable.
        QCOMPARE(iface->text(QAccessible::Name), u"Compile mine now"_s);
        QVERIFY(iface->state().disabled);
        QTest::mouseClick(busy, Qt::LeftButton);
        QTest::qWait(30);
        // The top overlay may be absent or may be something other than a menu; what matters is
        // that no menu rows are in it.
        QVERIFY(!w.top() || w.top()->findChildren<ElegantPopupMenuRow *>().isEmpty());
        QTRY_COMPARE(lastToastTitle(), u"I couldn't start your dossier"_s);
        QTRY_VERIFY(compileButton(page) && compileButton(page)->isEnabled());
        QVERIFY(!compileButton(page)->findChild<LoadingIndicator *>());
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/dossier/mentions/self"_s).size(), 1);
    }

    // ---- the request form ----

    void formOnlyForAdministrators_data()
    {
        // The role is compared without regard to case: "debug" is let in like "ADMIN". An empty
        // role in the data stands for no role.
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("form");
        QTest::newRow("admin") << true << u"ADMIN"_s << true;
        QTest::newRow("debug in lower case") << true << u"debug"_s << true;
        QTest::newRow("a user") << true << u"USER"_s << false;
        QTest::newRow("no role") << true << QString() << false;
        QTest::newRow("no user") << false << QString() << false;
    }
    void formOnlyForAdministrators()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, role);
        QFETCH(bool, form);
        // Has to come before the Window, since the page chooses between the form and the notice
        // for the user signed in when it is built.
        signInWithRole(role.isEmpty() ? std::nullopt : std::optional<QString>(role), signedIn);
        Window w(u"/mentions"_s);
        MentionsDossierPage *page = openForm(w);
        QCOMPARE(page->showsForm(), form);
        QCOMPARE(page->findChild<QWidget *>(u"mentionsAdminNotice"_s) != nullptr, !form);
        if (!form) {
            QCOMPARE(names(shown<QWidget>(page, u"mentionsAdminTitle"_s)), QStringList{u"Admin tool"_s});
            // The fields are not merely hidden: without the right role they are not built at all.
            QVERIFY(page->findChildren<ElegantTextField *>().isEmpty());
        }
    }

    void formChecksBeforeSending_data()
    {
        // An empty expected error means that the field must show none, so each data row also
        // checks that the other field is left alone.
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("subjectError");
        QTest::addColumn<QString>("emailError");
        QTest::newRow("one letter") << u"A"_s << u"ann@example.com"_s << u"Enter at least 2 characters"_s << QString();
        // Two characters long, yet refused: blanks are trimmed before the length is checked.
        QTest::newRow("two blanks") << u"  "_s << u"ann@example.com"_s << u"Enter at least 2 characters"_s << QString();
        QTest::newRow("blank e-mail") << u"Priya"_s << u"   "_s << QString() << u"Enter a recipient email"_s;
        QTest::newRow("no point after the at")
            << u"Priya"_s << u"ann@example"_s << QString() << u"Enter a valid email address"_s;
        // Both fields are wrong at once and both errors show together; the check does not stop at
        // the first. The address is refused although it has a point after the at sign, because of
        // the blank in it.
        QTest::newRow("both") << u"P"_s << u"a b@c.d"_s << u"Enter at least 2 characters"_s
                              << u"Enter a valid email address"_s;
    }
    void formChecksBeforeSending()
    {
        QFETCH(QString, subject);
        QFETCH(QString, email);
        QFETCH(QString, subjectError);
        QFETCH(QString, emailError);
        Window w(u"/mentions"_s);
        MentionsDossierPage *page = openForm(w);
        page->subjectField()->setText(subject);
        page->emailField()->setText(email);
        QTRY_VERIFY(page->submitButton()->isVisible());
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        // Read right after the click, without waiting: the check runs within the press itself.
        QCOMPARE(page->subjectField()->errorText().value_or(QString()), subjectError);
        QCOMPARE(page->emailField()->errorText().value_or(QString()), emailError);
        // What a screen reader hears on the field.
        if (!emailError.isEmpty())
            QCOMPARE(
                QAccessible::queryAccessibleInterface(page->emailField()->lineEdit())->text(QAccessible::Description),
                emailError);
        // The name stays the field's label even while an error is shown; the error goes into the
        // description.
        QCOMPARE(QAccessible::queryAccessibleInterface(page->emailField()->lineEdit())->text(QAccessible::Name),
                 u"Recipient email"_s);
        QTest::qWait(30);
        // The short wait before this gives a request sent by mistake time to reach the backend.
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/dossier/mentions"_s).isEmpty());
    }

    void formSendsItsBodyInOrder_data()
    {
        // The expected body is compared byte for byte, so the order of the fields counts.
        // QJsonObject keeps its keys sorted and would put "subjectName" near the end, so a change
        // that serialises the form through one breaks these rows.
        QTest::addColumn<QString>("aliases");
        QTest::addColumn<QString>("twitter");
        QTest::addColumn<QString>("linkedin");
        QTest::addColumn<QString>("regions");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QByteArray>("body");
        // Nothing is typed for the optional fields and no chip is pressed. "aliases" and
        // "socialHandles" are then left out altogether, and the period is the preselected "7d".
        QTest::newRow("the defaults") << QString() << QString() << QString() << u"IN, US"_s << QString() << false
                                      << QByteArray(
                                             R"({"subjectName":"Priya Raman","recipientEmail":"ann@example.com",)"
                                             R"("regions":["IN","US"],"languages":["en"],"period":"7d"})");
        // ", ,P. Raman," splits into blanks and one name, so a single alias is sent. The handle
        // loses its surrounding blanks but keeps its "@".
        QTest::newRow("everything, by Enter")
            << u", ,P. Raman,"_s << u" @priya "_s << u"priya-raman"_s << u"GB"_s << u"Last 30 days"_s << true
            << QByteArray(R"({"subjectName":"Priya Raman","recipientEmail":"ann@example.com","aliases":["P. Raman"],)"
                          R"("socialHandles":{"twitter":"@priya","linkedin":"priya-raman"},"regions":["GB"],)"
                          R"("languages":["en"],"period":"30d"})");
        // Lists made of commas and blanks come out empty, and their keys are left out rather than
        // sent as []. "socialHandles" holds just the one handle that was given.
        QTest::newRow("only LinkedIn, no regions")
            << u",,"_s << QString() << u"priya-raman"_s << u" , "_s << u"Last 24 hours"_s << false
            << QByteArray(R"({"subjectName":"Priya Raman","recipientEmail":"ann@example.com",)"
                          R"("socialHandles":{"linkedin":"priya-raman"},"languages":["en"],"period":"1d"})");
    }
    void formSendsItsBodyInOrder()
    {
        QFETCH(QString, aliases);
        QFETCH(QString, twitter);
        QFETCH(QString, linkedin);
        QFETCH(QString, regions);
        QFETCH(QString, chip);
        QFETCH(bool, byEnter);
        QFETCH(QByteArray, body);
        m_backend.on(u"POST"_s, u"/dossier/mentions"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w(u"/mentions"_s);
        MentionsDossierPage *page = openForm(w);
        // The blanks around the name and the address must not reach the body, nor the toast that
        // repeats the address.
        page->subjectField()->setText(u" Priya Raman "_s);
        page->emailField()->setText(u"ann@example.com "_s);
        page->aliasesField()->setText(aliases);
        page->twitterField()->setText(twitter);
        page->linkedinField()->setText(linkedin);
        page->regionsField()->setText(regions);
        QTRY_VERIFY(page->submitButton()->isVisible());
        // An empty `chip` matches no label, so the form keeps its preselected period.
        for (LookBackChip *c : page->chips()) {
            if (c->text() == chip)
                QTest::mouseClick(c, Qt::LeftButton);
        }
        // Enter in the e-mail field has to submit the same body as the button does.
        if (byEnter)
            QTest::keyClick(page->emailField()->lineEdit(), Qt::Key_Return);
        else
            QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/dossier/mentions"_s, 1));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/dossier/mentions"_s).first().body, body);
        QTRY_COMPARE(lastToastTitle(), u"Dossier requested"_s);
        // The copy address is taken from BrandConfig, so the expected sentence follows the
        // configured brand.
        QCOMPARE(lastToastMessage(),
                 u"PDF will be emailed to ann@example.com (cc: "_s + BrandConfig::dossierCopyEmail() + u")."_s);
        QTRY_VERIFY(!page->isSubmitting());
        // The who is cleared; the where and the window stay for the next one.
        for (ElegantTextField *f : {page->subjectField(), page->emailField(), page->aliasesField(),
                                    page->twitterField(), page->linkedinField()})
            QCOMPARE(f->text(), QString());
        // Kept exactly as typed, even " , ", which was sent as no region at all.
        QCOMPARE(page->regionsField()->text(), regions);
        QCOMPARE(page->languagesField()->text(), u"en"_s);
        // The expected period is read back from the body, so the data needs no column for it: a
        // body with "30d" expects "30d", one with "1d" expects "1d", and any other "7d".
        const QString period = QString::fromUtf8(body).contains(u"\"period\":\"30d\""_s)  ? u"30d"_s
                               : QString::fromUtf8(body).contains(u"\"period\":\"1d\""_s) ? u"1d"_s
                                                                                          : u"7d"_s;
        QCOMPARE(page->period(), period);
        int selected = 0;
        for (LookBackChip *c : page->chips()) {
            const bool on = QAccessible::queryAccessibleInterface(c)->state().checked;
            // Selection is exclusive: the chip whose code is the period is checked and the others
            // are not. The count below also fails when no chip carries that code.
            QCOMPARE(on, c->code() == period);
            selected += on ? 1 : 0;
        }
        QCOMPARE(selected, 1);
    }

    void formRefusalKeepsTheText_data()
    {
        // Three ways to fail: a refusal in the body with HTTP 200, a body that is not an object,
        // and a server error. They share one toast title.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("rejected") << 200 << uR"({"status":"error","message":"Not allowed"})"_s;
        // Nothing we can read is no proof the e-mail went out.
        QTest::newRow("a list") << 200 << u"[]"_s;
        QTest::newRow("a server error") << 500 << uR"({"message":"down"})"_s;
    }
    void formRefusalKeepsTheText()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        m_backend.on(u"POST"_s, u"/dossier/mentions"_s, FakeResponse::json(status, parse(body)));
        Window w(u"/mentions"_s);
        MentionsDossierPage *page = openForm(w);
        page->subjectField()->setText(u"Priya Raman"_s);
        page->emailField()->setText(u"ann@example.com"_s);
        QTRY_VERIFY(page->submitButton()->isVisible());
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(lastToastTitle(), u"Failed to dispatch dossier"_s);
        QTRY_VERIFY(!page->isSubmitting());
        // The opposite of success, where both fields are cleared: after a failure the user can
        // press the button again without retyping.
        QCOMPARE(page->subjectField()->text(), u"Priya Raman"_s);
        QCOMPARE(page->emailField()->text(), u"ann@example.com"_s);
        QVERIFY(page->submitButton()->isEnabled());
    }

    void formSnapshot()
    {
        Window w(u"/mentions"_s);
        MentionsDossierPage *page = openForm(w);
        // The snapshot is built from the fields as they stand, with nothing submitted; it
        // describes a draft.
        page->subjectField()->setText(u"Priya Raman"_s);
        page->aliasesField()->setText(u"PR, Priya"_s);
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"mentions.dossier"_s);
        const ScreenSnapshotModule &module = snapshot->modules.first();
        QCOMPARE(module.moduleId, u"mentions.dossier"_s);
        QCOMPARE(module.title, u"Mentions dossier request"_s);
        QCOMPARE(module.summary, u"Drafting a dossier on Priya Raman"_s);
        QCOMPARE(module.envelope.value(u"period"_s).toString(), u"7d"_s);
        // Neither the recipient nor the Twitter handle has a key in the envelope. Both fields are
        // left blank in this test.
        QVERIFY(!module.envelope.contains(u"recipient"_s));
        QVERIFY(!module.envelope.contains(u"twitter"_s));
        QCOMPARE(module.envelope.value(u"aliases"_s).toArray(), (QJsonArray{u"PR"_s, u"Priya"_s}));
        // The regions were not touched here, so "IN" and "US" are what the form starts with. Like
        // the aliases, the text is split at the commas and trimmed.
        QCOMPARE(module.envelope.value(u"regions"_s).toArray(), (QJsonArray{u"IN"_s, u"US"_s}));
    }

    // ---- today's mentions and a stored dossier ----

    void currentMentionsNeedSuccess_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("error");
        // `success` must be true for the answer to count. A "status" of "success" without it is an
        // error here, although the other dossier answers are judged by that very field.
        QTest::newRow("shown") << uR"({"success":true,"data":{"totalMentions":2,"mentions":[{"platform":"news"}]}})"_s
                               << QString();
        QTest::newRow("none today") << uR"({"success":true,"data":{}})"_s << QString();
        QTest::newRow("status is not success") << uR"({"status":"success","data":{}})"_s << u"Unknown error"_s;
        QTest::newRow("the backend's words") << uR"({"success":false,"message":"Try later"})"_s << u"Try later"_s;
    }
    void currentMentionsNeedSuccess()
    {
        QFETCH(QString, body);
        QFETCH(QString, error);
        m_backend.on(u"GET"_s, u"/dossier/mentions/current"_s, FakeResponse::json(parse(body)));
        Window w(u"/mentions/current"_s);
        auto *page = openSettled<MentionsCurrentPage>(w);
        QCOMPARE(page->errorText().value_or(QString()), error);
        if (error.isEmpty()) {
            // Hides the `body` string fetched above, which has already been served by this point.
            auto *body = page->findChild<MentionsReportBody *>();
            QVERIFY(body);
            const bool none = body->model().mentions.isEmpty();
            // The first data row sends totalMentions 2 with a single mention in the list, so the
            // total has to come from the backend's figure and not from the length of the list.
            QCOMPARE(body->model().totalMentions, none ? 0 : 2);
            // A summary is awaited only when something was found.
            QCOMPARE(body->model().pendingNote.has_value(), !none);
            QCOMPARE(body->model().dateLabel, u"Today"_s);
            QCOMPARE(body->findChild<QWidget *>(u"mentionsEmpty"_s) != nullptr, none);
            return;
        }
        auto *retry = page->findChild<QAbstractButton *>(u"mentionsRetry"_s);
        QTRY_VERIFY(retry && retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        // The first load and the retry make two. The answer is the same, so what counts is that
        // the request goes out again.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/dossier/mentions/current"_s, 2));
    }

    void dossierPdfAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("opened");
        // A signedUrl that is no string counts as a PDF that is not there yet, which is told apart
        // from a request that failed. On success there is no toast, just the opened address.
        QTest::newRow("a signed address")
            << 200 << uR"({"status":"success","data":{"signedUrl":"https://f.example/a.pdf"}})"_s << QString() << true;
        QTest::newRow("an address that is no text")
            << 200 << uR"({"status":"success","data":{"signedUrl":7}})"_s << u"PDF not available yet"_s << false;
        QTest::newRow("a failed request") << 500 << uR"({"message":"down"})"_s << u"Could not open PDF"_s << false;
    }
    void dossierPdfAnswers()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, toast);
        QFETCH(bool, opened);
        // The dossier itself is completed in each data row, so the page settles on its content;
        // the rows differ in the answer to the PDF request, which has a route of its own.
        m_backend.on(u"GET"_s, u"/dossier/mentions/reports/:id"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s},
                                                    {u"data"_s, QJsonObject{{u"status"_s, u"completed"_s},
                                                                            {u"subjectName"_s, u"Priya"_s},
                                                                            {u"pdfFileName"_s, u"d1.pdf"_s}}}}));
        m_backend.on(u"GET"_s, u"/dossier/mentions/reports/:id/pdf"_s, FakeResponse::json(status, parse(body)));
        Window w(u"/mentions/reports/d1"_s);
        auto *page = openSettled<MentionsDossierReportPage>(w);
        QCOMPARE(page->shown(), MentionsDossierReportPage::Shown::content);
        // The button is built by hand from the page's action and placed in the test window, so
        // that it can be clicked there.
        auto *pdf = pageAction(page, &w.host, u"mentionsDownloadPdf"_s);
        QVERIFY(pdf);
        QTest::mouseClick(pdf, Qt::LeftButton);
        // Ensures that the click reached the backend before the outcome is judged.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/dossier/mentions/reports/:id/pdf"_s, 1));
        if (opened) {
            QTRY_COMPARE(m_ui.openedUrls, QList<QUrl>{QUrl(u"https://f.example/a.pdf"_s)});
            QCOMPARE(lastToastTitle(), QString());
        } else {
            QTRY_COMPARE(lastToastTitle(), toast);
            QVERIFY(m_ui.openedUrls.isEmpty());
        }
    }

    void pendingDossierSaysSo()
    {
        m_backend.on(u"GET"_s, u"/dossier/mentions/reports/:id"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s},
                                                    {u"data"_s, QJsonObject{{u"status"_s, u"processing"_s}}}}));
        Window w(u"/mentions/reports/d1"_s);
        auto *page = openSettled<MentionsDossierReportPage>(w);
        // A dossier that is still being made is neither content nor an error. Its status is put
        // into the title in capitals, so "processing" gives "Dossier PROCESSING".
        QCOMPARE(page->shown(), MentionsDossierReportPage::Shown::pending);
        QTRY_COMPARE(names(shown<QWidget>(page, u"mentionsNoteTitle"_s)), QStringList{u"Dossier PROCESSING"_s});
    }

    void dossierIdsStayOneSegment()
    {
        m_backend.on(u"GET"_s, u"/dossier/mentions/reports/:id"_s,
                     FakeResponse::json(404, QJsonObject{{u"message"_s, u"Dossier not found"_s}}));
        // Made directly instead of through a route, so the id reaches the page exactly as written,
        // slash included.
        MentionsDossierReportPage page(u"../self"_s);
        page.resize(900, 700);
        page.show();
        QVERIFY(m_backend.waitForRequests(1));
        // The slash has to be sent as "%2F". Unencoded, "reports/../self" would resolve to
        // "/dossier/mentions/self", which is the path of the compile request and not of a dossier.
        QCOMPARE(m_backend.requests().first().target, QByteArray("/dossier/mentions/reports/..%2Fself"));
        QTRY_COMPARE(page.shown(), MentionsDossierReportPage::Shown::error);
    }

    // ---- the devbackend, and the way in from the menu ----

    void devbackendDossiers()
    {
        // A second backend with the canned report routes. It lives for this test alone, so the
        // lists it holds do not affect the others.
        FakeBackend dev;
        QVERIFY(dev.listen());
        test::installReportRoutes(dev);
        // The services find their backend through EnvConfig, so from here on the requests go to
        // `dev` and m_backend records none of them.
        EnvConfig::setAllBaseUrlsForTesting(dev.origin());
        // Points the services back at m_backend, also when a check fails and the function returns
        // early. It is declared after `dev` and therefore runs while `dev` still exists.
        const auto restore = qScopeGuard([this] { EnvConfig::setAllBaseUrlsForTesting(m_backend.origin()); });
        {
            Window w(u"/reports/mentions"_s);
            auto *page = openSettled<ReportsPage>(w);
            QTRY_COMPARE(shown<ReportSpecialCard>(page).size(), 4);
            QVERIFY(page->findChild<QWidget *>(u"reportsCompileBar"_s));
            // The row whose route leaves the app opens nothing.
            QList<QWidget *> cards = shown<ReportSpecialCard>(page);
            // The third of the four rows is the one whose route points outside the app.
            QTest::mouseClick(cards.at(2), Qt::LeftButton);
            QTest::qWait(30);
            QCOMPARE(w.router->location(), u"/reports/mentions"_s);
            QVERIFY(pickWindow(w, compileButton(page), u"Last 7 days"_s));
            QTRY_COMPARE(lastToastTitle(), u"On it"_s);
            // The compile is accepted and the list is read again, now with the new dossier as a
            // fifth row.
            QTRY_COMPARE(shown<ReportSpecialCard>(page).size(), 5);
            // Fetched anew, because the reload may have replaced the cards and the old pointers
            // with them. The indexes now refer to the five-row list.
            cards = shown<ReportSpecialCard>(page);
            QTest::mouseClick(cards.at(1), Qt::LeftButton);
            QTRY_COMPARE(w.router->location(), u"/mentions/reports/mr-week10"_s);
            auto *report = openSettled<MentionsDossierReportPage>(w);
            QCOMPARE(report->shown(), MentionsDossierReportPage::Shown::content);
            QCOMPARE(report->findChildren<QWidget *>(u"mentionRow"_s).size(), 6);
            auto *pdf = pageAction(report, &w.host, u"mentionsDownloadPdf"_s);
            QVERIFY(pdf);
            QTest::mouseClick(pdf, Qt::LeftButton);
            QTRY_COMPARE(m_ui.openedUrls, QList<QUrl>{QUrl(u"https://files.example.org/dossiers/mr-week10.pdf"_s)});
        }
        {
            // Each Window has a scope of its own, so the one before is gone, pages included, when
            // the next one opens.
            Window w(u"/mentions/reports/mr-running"_s);
            QCOMPARE(openSettled<MentionsDossierReportPage>(w)->shown(), MentionsDossierReportPage::Shown::pending);
        }
        {
            Window w(u"/mentions/current"_s);
            auto *page = openSettled<MentionsCurrentPage>(w);
            auto *body = page->findChild<MentionsReportBody *>();
            QVERIFY(body);
            QCOMPARE(body->model().mentions.size(), 40);
            // Platforms with no mention are left out.
            QCOMPARE(body->model().byPlatform.keys(), (QStringList{u"instagram"_s, u"news"_s, u"reddit"_s, u"x"_s}));
        }
        {
            Window w(u"/reports/by-subject"_s);
            auto *page = openSettled<ReportsPage>(w);
            // The same grouping as in subjectsGroupByStateThenDistrict, here on the canned data;
            // "Other" sorts among the names and is last just because the rest begin with earlier
            // letters.
            QTRY_COMPARE(sections(page).size(), 4);
            QStringList headers;
            for (RegionSection *s : sections(page))
                headers.append(QAccessible::queryAccessibleInterface(s->header())->text(QAccessible::Name));
            QCOMPARE(headers, (QStringList{u"Goa, 3 Subjects"_s, u"Karnataka, 5 Subjects"_s,
                                           u"Maharashtra, 2 Subjects"_s, u"Other, 1 Subject"_s}));
        }
    }

    void menuEntryOpensTheMentionsKind()
    {
        m_backend.on(u"GET"_s, u"/reports/special"_s, rowsAnswer({}));
        m_backend.on(u"GET"_s, u"/reports"_s, FakeResponse::json(QJsonObject{{u"groups"_s, QJsonArray()}}));
        // The full app window sends requests of its own besides those for the reports. Whatever
        // has no route gets a successful, empty answer, so the shell can start.
        m_backend.setFallback([](const FakeRequest &) {
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}});
        });
        // init() does not reset the fallback, so it is removed here; left in place, it would
        // answer unregistered requests in later tests.
        const auto noFallback = qScopeGuard([this] { m_backend.setFallback({}); });
        // The window decides from the session and these flags whether to show the app, so they are
        // set before it is opened.
        AuthService::instance().setSessionContextForTesting(test::operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
        test::AppWindow app;
        QVERIFY(app.open(QSize(1400, 900)));
        // Starts on another kind, so the click on the menu has to change both the location and the
        // kind of page.
        app.router->go(u"/reports/by-subject"_s);
        MenuListColumn *menu = nullptr;
        QTRY_VERIFY2((menu = app.window->findChild<MenuListColumn *>()), qPrintable(app.router->location()));
        MenuItemTile *entry = nullptr;
        // Scans the tiles again at each poll, since the menu may still be filling, and passes once
        // the entry exists and can be clicked.
        QTRY_VERIFY([&] {
            for (MenuItemTile *tile : menu->tiles()) {
                if (tile->item().label == u"Your digital Mentions"_s)
                    entry = tile;
            }
            return entry && entry->isVisible();
        }());
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_COMPARE(app.router->location(), u"/reports/mentions"_s);
        ReportsPage *page = nullptr;
        // The kind is checked as well as the type, because a page of the subjects kind could still
        // be found while the router is changing over.
        QTRY_VERIFY((page = app.window->findChild<ReportsPage *>()) && page->kind() == ReportsKind::mentions);
        QTRY_VERIFY(compileButton(page));
        app.close();
    }

    // As a user would: "Subjects I'm Tracking" from the menu, a region opened, a subject's
    // "Last Week" row, and a goal followed from "Where you stand".
    void menuToSubjectReportToGoal()
    {
        // Installed on the shared backend this time, since its recorded requests are checked at
        // the end; the next init() clears the routes.
        test::installReportRoutes(m_backend);
        m_backend.setFallback([](const FakeRequest &) {
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}});
        });
        const auto noFallback = qScopeGuard([this] { m_backend.setFallback({}); });
        AuthService::instance().setSessionContextForTesting(test::operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
        test::AppWindow app;
        QVERIFY(app.open(QSize(1400, 1000)));
        app.router->go(u"/reports/mentions"_s);
        MenuListColumn *menu = nullptr;
        QTRY_VERIFY((menu = app.window->findChild<MenuListColumn *>()));
        MenuItemTile *entry = nullptr;
        QTRY_VERIFY([&] {
            for (MenuItemTile *tile : menu->tiles()) {
                if (tile->item().label == u"Subjects I'm Tracking"_s)
                    entry = tile;
            }
            return entry && entry->isVisible();
        }());
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_COMPARE(app.router->location(), u"/reports/by-subject"_s);
        ReportsPage *page = nullptr;
        QTRY_VERIFY((page = app.window->findChild<ReportsPage *>()) && page->kind() == ReportsKind::subjects &&
                    page->shown() == ReportsPage::Shown::content);
        RegionSection *karnataka = nullptr;
        // The sections are searched again at each poll until Karnataka is there and visible. It is
        // matched by the header's text, which is the bare state name, while its accessible name
        // also holds the count.
        QTRY_VERIFY([&] {
            for (RegionSection *section : sections(page)) {
                if (section->header()->text() == u"Karnataka"_s)
                    karnataka = section;
            }
            return karnataka && karnataka->header()->isVisible();
        }());
        QTest::mouseClick(karnataka->header(), Qt::LeftButton);
        QTRY_VERIFY(karnataka->body() && karnataka->body()->isVisible());
        ReportStripRow *lastWeek = nullptr;
        // The search is limited to the opened section, which proves that the subject is filed
        // under this state.
        for (ReportRowCard *card : karnataka->body()->findChildren<ReportRowCard *>()) {
            if (card->title() == u"Riverside bistro"_s)
                lastWeek = card->strips().at(1);
        }
        QVERIFY(lastWeek);
        // Confirms that index 1 is the "Last Week" row before it is pressed.
        QCOMPARE(lastWeek->text(), u"Last Week"_s);
        QTRY_VERIFY(lastWeek->isVisible());
        // The opened section can push the row below the visible part of the page, where a click
        // would miss it.
        scrollTo(lastWeek);
        QTest::mouseClick(lastWeek, Qt::LeftButton);
        QTRY_COMPARE(app.router->location(), u"/reports/rep-bistro-w"_s);
        ReportDetailPage *detail = nullptr;
        // The detail page is the real one here, not a blank widget, so its content has to load
        // before the goal row can exist.
        QTRY_VERIFY((detail = qobject_cast<ReportDetailPage *>(app.router->currentPage())) &&
                    detail->shown() == ReportDetailPage::Shown::content);
        QCOMPARE(detail->pageTitle(), u"Riverside bistro — week 10"_s);
        auto *goal = detail->findChild<ElegantCard *>(u"reportGoalRow"_s);
        QVERIFY(goal);
        QTRY_VERIFY(goal->isVisible());
        scrollTo(goal);
        QTest::mouseClick(goal, Qt::LeftButton);
        // Just the start of the path is fixed, so the goal may be shown as a page of its own or as
        // a selection under "/goals". The location is printed on failure.
        QTRY_VERIFY2(app.router->location().startsWith(u"/goals"_s), qPrintable(app.router->location()));
        // Opening the report and following the goal out of it read the report once; a second fetch
        // would show here.
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/reports/rep-bistro-w"_s).size() == 1);
        app.close();
    }
};

// Supplies main() with a QApplication and runs the private slots in order. The class with Q_OBJECT
// is defined in this .cpp file, so its moc output has to be included below it for the test to
// link.
QTEST_MAIN(ReportsPageTest)
#include "tst_reports_page.moc"
