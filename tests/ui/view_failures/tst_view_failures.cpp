#include "app/core_services.h"
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/contacts/contact_list_detail_page.h"
#include "features/goals/goal_row.h"
#include "features/goals/goals_page.h"
#include "features/messaging/whatsapp_sync_window.h"
#include "features/messaging/whatsapp_templates_page.h"
#include "features/pending_actions/pending_action_detail_page.h"
#include "features/reports/mentions_dossier_report_page.h"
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

struct Window {
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location)
    {
        host.resize(1200, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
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
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
};

QAbstractButton *shownButton(const QWidget *root, const QString &text)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

FakeResponse failure(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"message"_s, message}});
}

FakeResponse dataOf(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// One failing call: the fixture, the page it is made from, what a person does, and what the view
// itself says of the failure.
struct Scenario {
    std::function<void(FakeBackend &)> serve;
    QString location;
    std::function<void(Window &, FakeBackend &)> act;
    QString own;
};

const QHash<QString, Scenario> &scenarios()
{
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
              b.on(u"GET"_s, u"/contact-lists/:id/members"_s, failure(404, u"That list has no members page"_s));
          },
          u"/contact-lists/l-1"_s, [](Window &, FakeBackend &) {}, u"That list has no members page"_s}},
    };
    return table;
}

} // namespace

// Calls whose view tells a failure in its own words: that message shows, the server's text where
// the view has room for it, and the client's generic toast does not stack on top.
class ViewFailuresTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Every text a person can read: toasts (the page's and the client's), labels and the texts
    // assistive technology reads.
    QStringList everythingShown(QWidget *root) const
    {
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
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
        WhatsAppSyncWindow::reset();
    }

    void theViewSaysItAlone_data()
    {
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
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY2(everythingShown(&w.host).contains(scenario.own),
                     qPrintable(everythingShown(&w.host).join(u" | "_s)));
        // Every request asked for has been answered and told by now.
        QVERIFY(test::settleNetwork(m_backend));
        const QStringList shown = everythingShown(&w.host);
        for (const QString &generic : kGenericToasts)
            QVERIFY2(!shown.contains(generic), qPrintable(generic));
        for (const QString &text : shown)
            QVERIFY2(!text.contains(u"DioException"_s), qPrintable(text));
    }
};

QTEST_MAIN(ViewFailuresTest)
#include "tst_view_failures.moc"
