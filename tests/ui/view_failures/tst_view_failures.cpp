/*
 * Drives nine kinds of page or action into a failing HTTP call and checks how the failure is told
 * to the person. Each entry of one table pairs fake backend routes with a start location, a user
 * action and the expected message. The test registers the routes, opens a real window at the
 * location, performs the action, and then gathers every readable text from toasts and widgets. The
 * expected message has to appear, and none of the client's generic messages may be present once
 * the network has settled. Backend, toast recorder and toast queue outlive a single row, so they
 * are emptied before each one.
 */
#include "app/core_services.h"
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/contacts/contact_detail_page.h"
#include "features/contacts/contact_list_detail_page.h"
#include "features/decisions/action_row.h"
#include "features/decisions/decision_detail_page.h"
#include "features/goals/goal_row.h"
#include "features/goals/goals_page.h"
#include "features/messaging/whatsapp_sync_window.h"
#include "features/messaging/whatsapp_templates_page.h"
#include "features/onboarding/onboarding_research_page.h"
#include "features/pending_actions/pending_action_detail_page.h"
#include "features/projects/projects_page.h"
#include "features/reports/mentions_dossier_report_page.h"
#include "features/supporters/my_leaders_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// What the HTTP client says of any failure when the view does not say it itself.
const QStringList kGenericToasts{u"Server error. Please try again later."_s, u"Resource not found."_s,
                                 u"Request failed. Please try again."_s,
                                 u"Network error. Please check your connection and try again."_s};

// A top-level widget with its own scope and router, built fresh for each scenario. Members are
// destroyed in reverse order: the router first, then the scope, and the host widget last. Keep
// `host` declared first, since the constructor hands its address to the other parts.
struct Window {
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;

    // Shows the page for `location` at once, so any request a page makes on opening goes out from
    // here. Backend routes therefore have to be registered before a Window is constructed.
    explicit Window(const QString &location)
    {
        host.resize(1200, 900);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // Only the pages the scenarios visit are routed; a scenario for a new page needs its route
        // added here. A `:name` segment becomes a path parameter: `/pending-actions/pa-1` matches
        // `/pending-actions/:id` and the page is built with the id `pa-1`.
        config.routes = {
            RouteDefinition::page(u"/goals"_s, [](const RouterState &) -> QWidget * { return new GoalsPage; }),
            RouteDefinition::page(u"/pending-actions/:id"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      return new PendingActionDetailPage(test::services(), s.pathParameter(u"id"_s));
                                  }),
            RouteDefinition::page(u"/configurations/whatsapp-templates"_s,
                                  [](const RouterState &) -> QWidget * { return new WhatsAppTemplatesPage; }),
            RouteDefinition::page(u"/mentions/reports/:reportId"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      return new MentionsDossierReportPage(s.pathParameter(u"reportId"_s));
                                  }),
            RouteDefinition::page(u"/contact-lists/:id"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      return new ContactListDetailPage(test::services(), s.pathParameter(u"id"_s));
                                  }),
            RouteDefinition::page(u"/onboarding/research"_s,
                                  [](const RouterState &) -> QWidget * { return new OnboardingResearchPage; }),
            RouteDefinition::page(u"/decisions/:id"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      return new DecisionDetailPage(test::services(), s.pathParameter(u"id"_s));
                                  }),
            RouteDefinition::page(u"/projects"_s, [](const RouterState &) -> QWidget * { return new ProjectsPage; }),
            RouteDefinition::page(u"/my-leaders"_s,
                                  [](const RouterState &) -> QWidget * { return new MyLeadersPage(test::services()); }),
            RouteDefinition::page(u"/contacts/:id"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      return new ContactDetailPage(test::services(), s.pathParameter(u"id"_s));
                                  }),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
};

// Finds the first visible button whose text or accessible name equals `text` exactly, so icon-only
// buttons can be found too. Hidden matches are passed over, and the result is null when there is
// none, which lets a caller poll it with QTRY_VERIFY until the button appears.
QAbstractButton *shownButton(const QWidget *root, const QString &text)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// Puts the server's text under `message` in the error body. Scenarios give it wording unlike any
// generic toast, so when that wording turns up on screen it can only have come from the response.
FakeResponse failure(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"message"_s, message}});
}

// Wraps `data` in the success envelope. Some routes in the table answer with a bare object or with
// `data` alone instead, so choose the shape that the endpoint in question uses.
FakeResponse dataOf(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// The research page with its sections "a" and "b"; `sectionB` answers b's generate.
void serveResearch(FakeBackend &b, const FakeResponse &sectionB)
{
    // Titles are built from the ids, giving "Title a" and "Title b". The Continue scenario expects
    // "Title a" inside its message, so changing the pattern here means changing that text as well.
    QJsonArray sections;
    for (const QString &id : {u"a"_s, u"b"_s})
        sections.append(QJsonObject{{u"id"_s, id}, {u"title"_s, u"Title "_s + id}});
    b.on(u"GET"_s, u"/onboarding/config/substeps/research"_s,
         FakeResponse::json(QJsonObject{{u"substeps"_s, sections}}));
    b.on(u"GET"_s, u"/onboarding/state"_s,
         FakeResponse::json(QJsonObject{
             {u"currentSubstep"_s,
              QJsonObject{{u"kind"_s, u"research"_s}, {u"moduleId"_s, u"research"_s}, {u"substepId"_s, u"a"_s}}},
             {u"progress"_s, QJsonObject{{u"completed"_s, 2}, {u"total"_s, 5}}}}));
    b.on(u"GET"_s, u"/onboarding/ingestion-status"_s, FakeResponse::json(QJsonObject{}));
    // Section a always succeeds, with the single candidate "Bread" at confidence 0.9. That leaves
    // `sectionB` as the only part of the loaded page that differs between the two research
    // scenarios.
    const QJsonObject found{
        {u"candidates"_s,
         QJsonArray{QJsonObject{{u"id"_s, u"c1"_s}, {u"label"_s, u"Bread"_s}, {u"confidence"_s, 0.9}}}},
        {u"source"_s, u"web"_s}};
    b.on(u"POST"_s, u"/onboarding/substep/research/a/generate"_s, FakeResponse::json(found));
    b.on(u"POST"_s, u"/onboarding/substep/research/b/generate"_s, sectionB);
}

// Waits until the research page is current and both sections have left the loading state; a
// section that failed counts as settled too. Returns null if the page never became current. It can
// also return a page after a later wait has failed, so the caller or the test still has to look at
// the test's failed state.
OnboardingResearchPage *settledResearch(Window &w)
{
    OnboardingResearchPage *page = nullptr;
    // QTRY_VERIFY leaves its enclosing function with a plain `return;`, which does not compile in
    // a function that returns a pointer. The lambda gives it a void function to leave.
    [&] {
        QTRY_VERIFY((page = qobject_cast<OnboardingResearchPage *>(w.router->currentPage())));
        QTRY_VERIFY(page->sections().size() == 2);
        // A section that has no status yet is read as loading through `value_or`, so the wait
        // cannot end before the page has begun tracking it.
        for (const QString &id : {u"a"_s, u"b"_s})
            QTRY_VERIFY(page->sectionStatus(id).value_or(ResearchSectionState::Status::loading) !=
                        ResearchSectionState::Status::loading);
    }();
    return page;
}

// An active decision with two actions: a0 "Tell me at once" and a1 "Draft a reply". The removal
// scenario needs both, because it waits for two rows and opens the menu of the one at index 1.
QJsonObject decisionJson()
{
    QJsonArray actions;
    for (int i = 0; i < 2; ++i)
        actions.append(QJsonObject{{u"id"_s, u"a"_s + QString::number(i)},
                                   {u"prose"_s, i ? u"Draft a reply"_s : u"Tell me at once"_s},
                                   {u"relevanceScore"_s, 5},
                                   {u"sortOrder"_s, i}});
    return {{u"id"_s, u"d1"_s},          {u"condition"_s, u"A competitor cuts prices"_s},
            {u"action"_s, u"Tell me"_s}, {u"status"_s, u"ACTIVE"_s},
            {u"priority"_s, u"HIGH"_s},  {u"createdAt"_s, u"2026-01-02T08:00:00Z"_s},
            {u"actions"_s, actions}};
}

// Picks the entry `label` of the menu a row's button opens.
void pickFromMenu(Window &w, GlyphButton *button, const QString &label)
{
    // A null button ends the helper here with a recorded failure. As with the other checks in this
    // function, that returns to the caller only; the test body notices it afterwards.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    ElegantPopupMenuRow *row = nullptr;
    // The menu may not be there right after the click, so the search is repeated until a visible
    // row carries the label. It covers the whole host rather than the button's children, since the
    // menu need not be a child of the button. If several visible rows match, the last one found is
    // clicked.
    QTRY_VERIFY([&] {
        for (ElegantPopupMenuRow *r : w.host.findChildren<ElegantPopupMenuRow *>()) {
            if (r->isVisible() && r->item().label == label)
                row = r;
        }
        return row != nullptr;
    }());
    QTest::mouseClick(row, Qt::LeftButton);
}

// One failing call: the fixture, the page it is made from, what a person does, and what the view
// itself says of the failure.
struct Scenario {
    // Runs before the window exists, so it can do no more than set up what the backend will
    // answer.
    std::function<void(FakeBackend &)> serve;
    QString location;
    // Runs once the window is shown. It is empty where opening the page is enough to cause the
    // failing request. Checks inside it end only the callable itself, not the test.
    std::function<void(Window &, FakeBackend &)> act;
    // Compared with whole texts, not searched for inside them: it has to equal a complete toast
    // title, toast message or label.
    QString own;
};

// The keys serve as the names of the data rows, so they must be unique and should read well in a
// test report.
const QHash<QString, Scenario> &scenarios()
{
    // Built on the first call and shared by the rows after that. The callables capture nothing, so
    // no state passes from one row to the next through the table.
    static const QHash<QString, Scenario> table{
        {u"a goal's Restrategize"_s,
         {[](FakeBackend &b) {
              b.on(u"GET"_s, u"/goals"_s,
                   FakeResponse::json(QJsonObject{
                       {u"data"_s,
                        QJsonObject{{u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"g-1"_s},
                                                                        {u"name"_s, u"Fill the roast"_s},
                                                                        {u"status"_s, u"active"_s}}}},
                                    {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"hasNext"_s, false}}}}}}));
              // The strategy s-1, tied to goal g-1 through `goalIds`, is returned only for the
              // status ACTIVE. Any other status gets an empty list, so the same strategy cannot
              // come back under two statuses.
              b.on(u"GET"_s, u"/strategies"_s, [](const FakeRequest &r) {
                  QJsonArray items;
                  if (r.queryValue(u"status"_s) == u"ACTIVE")
                      items.append(QJsonObject{{u"id"_s, u"s-1"_s},
                                               {u"name"_s, u"Pre-order"_s},
                                               {u"status"_s, u"ACTIVE"_s},
                                               {u"goalIds"_s, QJsonArray{u"g-1"_s}}});
                  return FakeResponse::json(QJsonObject{{u"data"_s, items}});
              });
              b.on(u"POST"_s, u"/setup/sessions"_s, failure(500, u"Sessions are down"_s));
          },
          u"/goals"_s,
          [](Window &w, FakeBackend &) {
              GoalsPage *page = nullptr;
              GoalRow *row = nullptr;
              QTRY_VERIFY((page = qobject_cast<GoalsPage *>(w.router->currentPage())));
              // The row must exist and its pill button be visible before the click. The `&&` chain
              // keeps a row or button that is still null from being dereferenced while polling.
              QTRY_VERIFY((row = page->rowFor(u"g-1"_s)) && row->pillButton() && row->pillButton()->isVisible());
              QTest::mouseClick(row->pillButton(), Qt::LeftButton);
          },
          u"Couldn't start a Restrategize session — try again in a moment."_s}},
        {u"a pending action's approve answered 501"_s,
         {[](FakeBackend &b) {
              b.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s,
                   dataOf(QJsonObject{{u"id"_s, u"pa-1"_s},
                                      {u"actionType"_s, u"GENERIC"_s},
                                      {u"status"_s, u"PENDING"_s},
                                      {u"reason"_s, u"Tidy the calendar"_s}}));
              // Reading and approving use different paths: the action is fetched under
              // `/broadcast/pending-actions`, but approved under `/pending-actions`. The expected
              // text is the view's own reading of a 501, not the server's "Not implemented".
              b.on(u"POST"_s, u"/pending-actions/:id/approve"_s, failure(501, u"Not implemented"_s));
          },
          u"/pending-actions/pa-1"_s,
          [](Window &w, FakeBackend &) {
              QAbstractButton *approve = nullptr;
              QTRY_VERIFY((approve = shownButton(&w.host, u"Approve"_s)));
              QTest::mouseClick(approve, Qt::LeftButton);
          },
          u"Not ready to send yet"_s}},
        {u"WhatsApp Templates' sync answered 502"_s,
         {[](FakeBackend &b) {
              b.on(u"GET"_s, u"/messaging/templates"_s,
                   dataOf(QJsonObject{{u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"wa-1"_s},
                                                                          {u"channel"_s, u"WHATSAPP"_s},
                                                                          {u"templateName"_s, u"kept"_s},
                                                                          {u"status"_s, u"APPROVED"_s}}}}}));
              b.on(u"POST"_s, u"/messaging/templates/sync"_s, failure(502, u"Bad gateway"_s));
          },
          u"/configurations/whatsapp-templates"_s,
          [](Window &w, FakeBackend &b) {
              // The sync on opening fails quietly; the one a person asks for says so.
              WhatsAppTemplatesPage *page = nullptr;
              QTRY_VERIFY((page = qobject_cast<WhatsAppTemplatesPage *>(w.router->currentPage())));
              // The sync made on opening has to be answered first. Otherwise the click below could
              // land while that one is still running, and the failure would not be the one the
              // person asked for.
              QVERIFY(test::settleNetwork(b));
              QTRY_VERIFY(page->checkStatusButton()->isVisible() && !page->checkStatusButton()->isSyncing());
              QCOMPARE(page->checkStatusButton()->accessibleName(), u"Check status"_s);
              QTest::mouseClick(page->checkStatusButton(), Qt::LeftButton);
          },
          WhatsAppTemplatesPage::syncFailed}},
        {u"a dossier answered 404"_s,
         {[](FakeBackend &b) {
              b.on(u"GET"_s, u"/dossier/mentions/reports/:id"_s, failure(404, u"Dossier not found"_s));
          },
          u"/mentions/reports/d1"_s, [](Window &, FakeBackend &) {}, u"Dossier not found"_s}},
        {u"a list's members answered 404"_s,
         {[](FakeBackend &b) {
              b.on(u"GET"_s, u"/contact-lists/:id"_s,
                   FakeResponse::json(QJsonObject{{u"id"_s, u"l-1"_s}, {u"name"_s, u"Regulars"_s}}));
              // The list itself loads and only its members fail, so the page has to report a
              // partial failure, using the server's text.
              b.on(u"GET"_s, u"/contact-lists/:id/members"_s, failure(404, u"That list has no members page"_s));
          },
          u"/contact-lists/l-1"_s, [](Window &, FakeBackend &) {}, u"That list has no members page"_s}},
        {u"a research section's read failed"_s,
         {[](FakeBackend &b) { serveResearch(b, failure(500, u"Research is resting"_s)); }, u"/onboarding/research"_s,
          [](Window &w, FakeBackend &) { settledResearch(w); }, u"We couldn't load this section right now."_s}},
        {u"the research step's Continue failed"_s,
         {[](FakeBackend &b) {
              // Section b succeeds with no candidates, so both sections settle without an error
              // and the commit is the only call that fails.
              serveResearch(b, FakeResponse::json(QJsonObject{{u"candidates"_s, QJsonArray{}}}));
              b.on(u"POST"_s, u"/onboarding/substep/research/:id/commit"_s, failure(500, u"Saving is paused"_s));
          },
          u"/onboarding/research"_s,
          [](Window &w, FakeBackend &) {
              OnboardingResearchPage *page = settledResearch(w);
              // `page` is null if the wait gave up, so it is tested before the button is touched.
              // The click would do nothing on a disabled button.
              QVERIFY(page && page->continueButton()->isEnabled());
              QTest::mouseClick(page->continueButton(), Qt::LeftButton);
          },
          u"We couldn't save \u201CTitle a\u201D. Saving is paused"_s}},
        {u"a decision's option removal failed"_s,
         {[](FakeBackend &b) {
              b.on(u"GET"_s, u"/decisions/:id"_s, dataOf(decisionJson()));
              b.on(u"PUT"_s, u"/decisions/:id"_s, failure(500, u"Rules are read-only now"_s));
          },
          u"/decisions/d1"_s,
          [](Window &w, FakeBackend &) {
              DecisionDetailPage *page = nullptr;
              QTRY_VERIFY((page = qobject_cast<DecisionDetailPage *>(w.router->currentPage())));
              QTRY_VERIFY(page->actionRows().size() == 2 && page->actionRows().at(1)->menuButton()->isVisible());
              pickFromMenu(w, page->actionRows().at(1)->menuButton(), u"Remove"_s);
          },
          u"Couldn't save"_s}},
        // Lists of three families: a page's own error view over its list, the list frame's error
        // view, and a record's page.
        {u"the projects list answered 500"_s,
         {[](FakeBackend &b) { b.on(u"GET"_s, u"/projects"_s, failure(500, u"Projects are moving house"_s)); },
          u"/projects"_s, [](Window &, FakeBackend &) {}, u"Projects are moving house"_s}},
        {u"the leaders list answered 503"_s,
         {[](FakeBackend &b) { b.on(u"GET"_s, u"/supporters/my-leaders"_s, failure(503, u"Leaders are resting"_s)); },
          u"/my-leaders"_s, [](Window &, FakeBackend &) {}, u"Failed to load leaders"_s}},
        {u"a contact answered 500"_s,
         {[](FakeBackend &b) { b.on(u"GET"_s, u"/contacts/:id"_s, failure(500, u"Contacts are being counted"_s)); },
          u"/contacts/c-1"_s, [](Window &, FakeBackend &) {}, u"Failed to load contact"_s}},
    };
    return table;
}

} // namespace

// Calls whose view tells a failure in its own words: that message shows, the server's text where
// the view has room for it, and the client's generic toast does not stack on top.
class ViewFailuresTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records the toasts that go through the UI host; those in ToastQueue are read separately, and
    // a complete picture needs both.
    test::RecordingUiHost m_ui;

    // Every text a person can read: toasts (the page's and the client's), labels and the texts
    // assistive technology reads.
    QStringList everythingShown(QWidget *root) const
    {
        // Title and message go in as separate entries, so a scenario can expect "Couldn't save"
        // alone whatever message goes with it. A toast without a message adds an empty string,
        // which matches none of the expected or generic texts.
        QStringList out;
        for (const ToastRequest &t : m_ui.toasts)
            out << t.title << t.message.value_or(QString());
        for (const auto &item : ToastQueue::instance()->items())
            out << item->title << item->message.value_or(QString());
        for (QLabel *label : root->findChildren<QLabel *>()) {
            if (label->isVisible())
                out << label->text();
        }
        out << test::shownTexts(root) << test::readTexts(root);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Unsets the process-wide host while `m_ui` still exists, as `m_ui` is a member and goes away
    // with the test object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // Qt Test calls init before every data row. A route left from the previous row could
        // answer this one, and a leftover toast would be counted as shown by the wrong page.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
        WhatsAppSyncWindow::reset();
    }

    void theViewSaysItAlone_data()
    {
        // QHash has no stable key order, so the names are sorted to keep the rows in the same
        // order on every run.
        QTest::addColumn<QString>("name");
        QStringList names = scenarios().keys();
        names.sort();
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void theViewSaysItAlone()
    {
        QFETCH(QString, name);
        const Scenario &scenario = scenarios().value(name);
        scenario.serve(m_backend);
        Window w(scenario.location);
        scenario.act(w, m_backend);
        // A failed check inside `act` returned from that callable only. Stopping here avoids
        // waiting for a message that cannot come and burying the first failure under a second.
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY2(everythingShown(&w.host).contains(scenario.own),
                     qPrintable(everythingShown(&w.host).join(u" | "_s)));
        // Every request asked for has been answered and told by now.
        QVERIFY(test::settleNetwork(m_backend));
        // Taken again after the network has settled, because a generic toast may arrive later than
        // the view's own message. One snapshot serves both loops, so they judge the same state.
        const QStringList shown = everythingShown(&w.host);
        for (const QString &generic : kGenericToasts)
            QVERIFY2(!shown.contains(generic), qPrintable(generic));
        // Searched as a substring, unlike the generic messages, because an exception's name would
        // usually sit inside a longer text.
        for (const QString &text : shown)
            QVERIFY2(!text.contains(u"DioException"_s), qPrintable(text));
    }
};

// Supplies `main` with an application object, which the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in a source file rather than in a header.
QTEST_MAIN(ViewFailuresTest)
#include "tst_view_failures.moc"
