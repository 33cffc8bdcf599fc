/*
 * Drives the template list page and its create and edit form through real widgets, key strokes and
 * clicks, while a scripted backend answers and records the requests. Each test registers its
 * answers first, because the list page sends requests as it opens, then builds a Window, whose
 * router makes the page, and checks widgets, toasts and recorded requests. Backend, toast queue,
 * sync window and the clock g_now are shared by the whole run. init() clears them before each test
 * except the clock, which only moves forward, so the tests rely on time differences and not on its
 * value.
 */
#include "fake_backend.h"
#include "features/messaging/template_list_row.h"
#include "features/messaging/whatsapp_sync_window.h"
#include "features/messaging/whatsapp_template_form_page.h"
#include "features/messaging/whatsapp_template_form_parts.h"
#include "features/messaging/whatsapp_templates_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "template_routes.h"
#include "test_env.h"
#include "test_events.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using Form = WhatsAppTemplateFormPage;

namespace {

// A location inside the app that the router matches. The two paths below are backend endpoints, so
// the strings are not interchangeable.
const QString kList = u"/configurations/whatsapp-templates"_s;
const QString kSync = u"/messaging/templates/sync"_s;
const QString kTemplates = u"/messaging/templates"_s;

// The steady clock the sync window reads in these tests.
std::chrono::steady_clock::time_point g_now{std::chrono::hours(1000)};

// Wraps the items in the envelope the list page reads, with the array at data.items.
FakeResponse listAnswer(const QJsonArray &items)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
}

// The order is updated, imported, removed, while the page's toast names the imported ones first,
// as "new".
FakeResponse syncAnswer(int updated, int imported, int removed)
{
    return FakeResponse::json(QJsonObject{
        {u"status"_s, u"success"_s},
        {u"data"_s, QJsonObject{{u"updated"_s, updated}, {u"imported"_s, imported}, {u"removed"_s, removed}}}});
}

// Builds one stored template as the backend would list it. Category and language are absent unless
// given through `extra`, which lets a test see how the page treats a template without them.
QJsonObject templ(const QString &id, const QString &name, const QString &status, const QJsonArray &components = {},
                  const QJsonObject &extra = {})
{
    QJsonObject t{{u"id"_s, id},
                  {u"channel"_s, u"WHATSAPP"_s},
                  {u"templateName"_s, name},
                  {u"status"_s, status},
                  {u"content"_s, QJsonObject{{u"components"_s, components}}}};
    // insert() replaces the value of a key that is already there, so `extra` can also override the
    // fields set above.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

QJsonObject bodyPart(const QString &text) { return {{u"type"_s, u"BODY"_s}, {u"text"_s, text}}; }

// A snapshot of the queue at this moment. A toast that waits on an answer comes later, so callers
// poll this with QTRY_VERIFY.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// A body that is not a JSON object yields an empty object, so a malformed request shows up as a
// failed comparison and not as a crash.
QJsonObject parsed(const FakeRequest &request) { return QJsonDocument::fromJson(request.body).object(); }

// Sends one key event per character, so the field's filters and length limits apply as they do for
// a user. Text goes in at the cursor, so a second call on a line edit carries on after the first.
void type(QWidget *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// A top-level window with a router of its own, which stands in for the shell. It can start on the
// list or directly on the form, and closing it and building another acts as leaving the page and
// opening it again.
struct Window {
    // Declared before the router so that it is destroyed after it: the router was given this
    // widget and must not outlive it.
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    // `sideRoom` stands for the shell's rail and menus beside the page.
    explicit Window(const QString &start = kList, int width = 1200, int sideRoom = 0)
    {
        host.resize(width, 900);
        auto *layout = new QHBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // With margins and spacing at zero the fixed side widget takes exactly its width: 1280
        // with 330 beside it leaves 950 for the page.
        if (sideRoom > 0) {
            auto *side = new QWidget(&host);
            side->setFixedWidth(sideRoom);
            layout->addWidget(side);
        }
        // The form takes the template that the navigation carried as its extra. A window started
        // directly at the edit location carries none, and the form then opens for a new template
        // and submits with POST.
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(kList, [](const RouterState &) -> QWidget * { return new WhatsAppTemplatesPage; }),
            RouteDefinition::page(
                kList + u"/edit"_s,
                [](const RouterState &s) -> QWidget * { return new Form(s.extraAs<MessageTemplate>()); }),
        };
        config.initialLocation = start;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }

    // Gives null while the router shows another kind of page, so list() and form() also serve to
    // wait for a navigation to finish.
    WhatsAppTemplatesPage *list() const { return qobject_cast<WhatsAppTemplatesPage *>(router->currentPage()); }
    Form *form() const { return qobject_cast<Form *>(router->currentPage()); }
    // Rows of the first visible popup menu under the host, or an empty list when none is open.
    // Tests also use the empty result as proof that a click opened no menu.
    QList<ElegantPopupMenuRow *> menuRows() const
    {
        // A closed menu may linger until its deferred delete.
        for (ElegantPopupMenu *menu : host.findChildren<ElegantPopupMenu *>()) {
            if (menu->isVisible())
                return menu->rows();
        }
        return {};
    }
    // Waits for a menu to open, then clicks the row whose label matches exactly. False means
    // either that no menu came within the default wait or that no row has that label.
    bool choose(const QString &label)
    {
        if (!QTest::qWaitFor([&] { return !menuRows().isEmpty(); }))
            return false;
        for (ElegantPopupMenuRow *entry : menuRows()) {
            if (entry->item().label == label) {
                QTest::mouseClick(entry, Qt::LeftButton);
                // Leaving here means no row pointer is read after the click, which may close the
                // menu.
                return true;
            }
        }
        return false;
    }
};

QStringList names(const QList<MessageTemplate> &templates)
{
    QStringList out;
    for (const MessageTemplate &t : templates)
        out.append(t.templateName);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, and init() runs again before each of those rows.
class WhatsAppTemplatesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Counts recorded requests whose path is literally equal, so a POST to the sync path is not
    // counted as a POST to the templates path. It does not wait: callers drain events first when
    // they want to show that nothing more was sent.
    int count(const QString &method, const QString &path) const
    {
        int n = 0;
        for (const FakeRequest &r : m_backend.requests())
            n += r.method == method && r.path == path;
        return n;
    }
    // Waits until the list page is current and its plain load has ended. The list fetched after
    // the pull does not touch the loading flag, so that request may still be under way on return.
    WhatsAppTemplatesPage *openList(Window &w)
    {
        WhatsAppTemplatesPage *page = nullptr;
        // QTRY_VERIFY returns with no value on failure, which only compiles in a void function,
        // hence the lambda. A failure leaves just the lambda: the test is marked failed but goes
        // on with whatever `page` holds, possibly null.
        [&] {
            QTRY_VERIFY((page = w.list()));
            QTRY_VERIFY(!page->isLoading());
        }();
        return page;
    }
    // Works like openList(), with null returned when the form does not appear in time.
    Form *openForm(Window &w)
    {
        Form *page = nullptr;
        [&] { QTRY_VERIFY((page = w.form())); }();
        return page;
    }
    // Edits the template through its row's menu.
    Form *editFromList(Window &w, const QString &name)
    {
        WhatsAppTemplatesPage *page = openList(w);
        // Stays null when no row has the name. The check below then ends the lambda and the caller
        // gets null, which it must test for.
        TemplateListRow *row = nullptr;
        [&] {
            QTRY_VERIFY(!page->rows().isEmpty());
            for (TemplateListRow *r : page->rows()) {
                if (r->messageTemplate().templateName == name)
                    row = r;
            }
            QVERIFY(row);
            QTest::mouseClick(row->menuButton(), Qt::LeftButton);
            QVERIFY(w.choose(u"Edit"_s));
        }();
        // A row that was found does not prove that the menu worked. If choosing Edit failed,
        // openForm() waits in vain and gives null as well.
        return row ? openForm(w) : nullptr;
    }
    // `kind` is the label in the form's menu, such as "Link" or "Quick reply". The new entry may
    // appear a moment later, so callers wait on the size of buttons() before they index into it.
    void addButton(Window &w, Form *form, const QString &kind)
    {
        QTest::mouseClick(form->addButtonControl(), Qt::LeftButton);
        QVERIFY(w.choose(kind));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        // The lambda reads g_now at each call, so adding seconds to g_now moves the sync window on
        // at once and no test has to sleep.
        WhatsAppSyncWindow::setClock([] { return g_now; });
    }
    void cleanupTestCase()
    {
        WhatsAppSyncWindow::setClock({});
        // Drops the process-wide host instance before m_ui, handed to the start helper above, is
        // destroyed with this object.
        UiHost::setInstance(nullptr);
    }
    // Runs before each test and each data row, so none of them sees routes, requests or toasts
    // left by another.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
        // g_now does not move by itself, so without this a pull made by the previous test could
        // still hold the window shut and the first list opened here would not pull.
        WhatsAppSyncWindow::reset();
        // Opening the list pulls from WhatsApp. This default answer, with nothing moved, spares
        // the tests that do not care a route of their own, and it has to come after clearRoutes().
        m_backend.on(u"POST"_s, kSync, syncAnswer(0, 0, 0));
    }

    // ---- the whole way: open, write, submit, come back ----

    // The bar never squeezes the search field beside its pills and buttons: where the row
    // would leave it less than its least width it goes on a row of its own; on a narrow window
    // (also one narrowed after the list came) the bar keeps the page's margin at both sides.
    void toolbarKeepsRoomForTheSearch_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("sideRoom");
        QTest::addColumn<int>("narrowedTo"); // 0: stays
        // The widths left to the page are 1280 - 330 = 950, 1600 - 330 = 1270, 800 from the start,
        // and 800 reached by a resize once the rows are in.
        QTest::newRow("1280 beside the menus") << 1280 << 330 << 0;
        QTest::newRow("1600 beside the menus") << 1600 << 330 << 0;
        QTest::newRow("800") << 800 << 0 << 0;
        QTest::newRow("1280 narrowed to 800") << 1280 << 0 << 800;
    }
    void toolbarKeepsRoomForTheSearch()
    {
        QFETCH(int, width);
        QFETCH(int, sideRoom);
        QFETCH(int, narrowedTo);
        m_backend.on(u"GET"_s, kTemplates,
                     listAnswer({templ(u"wa-1"_s, u"order_update"_s, u"APPROVED"_s, {bodyPart(u"Hi"_s)})}));
        Window w(kList, width, sideRoom);
        WhatsAppTemplatesPage *page = openList(w);
        QTRY_VERIFY(!page->rows().isEmpty());
        if (narrowedTo > 0)
            w.host.resize(narrowedTo, 900);
        ElegantListControls *controls = page->controls();
        QTRY_VERIFY(controls->isVisible());
        // Pending layout work has to run before positions are read, above all after the resize.
        test::drainEvents();
        QList<QWidget *> parts{controls->searchField()};
        for (ElegantDropdownButton *pill : controls->filterButtons())
            parts << pill;
        // findChild() gives null when a control is missing, which is why the loop checks the
        // pointer before the visibility.
        parts << controls->sortButton() << controls->findChild<CheckStatusButton *>()
              << controls->findChild<PrimaryButton *>(u"templatesNewTemplate"_s);
        // The page less 16 pixels on the left and right: a page 800 wide leaves x from 16 to 783.
        // Top and bottom are not narrowed.
        const QRect inner = page->rect().adjusted(16, 0, -16, 0);
        for (QWidget *part : parts) {
            QVERIFY(part && part->isVisible());
            // The controls sit in nested containers, so their own positions are relative to
            // different parents. Mapping to the page makes them comparable with `inner`.
            const QRect box(part->mapTo(page, QPoint(0, 0)), part->size());
            QVERIFY2(inner.contains(box), part->metaObject()->className());
        }
        // Fitting inside the margins could also be reached by squeezing the search field, so its
        // least width is checked separately.
        QVERIFY2(controls->searchField()->width() >= ElegantListControls::kMinSearchWidth,
                 qPrintable(QString::number(controls->searchField()->width())));
    }

    // One pass from the list to a new form, through a submit stopped for want of an example, a
    // good submit and the return to the list, and then the 120 second sync window. The steps build
    // on each other, and the request counts are running totals for the whole test.
    void walkThrough()
    {
        m_backend.on(u"GET"_s, kTemplates,
                     listAnswer({templ(u"wa-1"_s, u"order_update"_s, u"APPROVED"_s, {bodyPart(u"Hi"_s)})}));
        m_backend.on(u"POST"_s, kTemplates, FakeResponse::json(201, QJsonObject{{u"status"_s, u"success"_s}}));
        // Held by pointer because the loop at the end closes this window and opens new ones within
        // the same test.
        auto w = std::make_unique<Window>();
        WhatsAppTemplatesPage *page = openList(*w);
        // The plain load and the pull with its own list, side by side.
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, kSync, 1));
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kTemplates, 2));
        QTRY_VERIFY(!page->rows().isEmpty());
        // The template was built without a language, and the row shows English for it.
        QCOMPARE(page->rows().first()->subtitleText()->text(), u"English"_s);

        QTest::mouseClick(page->controls()->findChild<PrimaryButton *>(u"templatesNewTemplate"_s), Qt::LeftButton);
        Form *form = openForm(*w);
        QCOMPARE(form->submitButton()->text(), u"Submit for review"_s);
        // Only accepted characters get in, and capitals are dropped, not lowered: "O", the space,
        // "C" and "!" go, which leaves "rder", "onf" and "_1".
        type(form->nameField()->lineEdit(), u"Order Conf!_1"_s);
        QCOMPARE(form->nameField()->text(), u"rderonf_1"_s);

        QPlainTextEdit *body = form->bodyField()->textEdit();
        type(body, u"Hello "_s);
        QTest::mouseClick(form->addBlankButton(), Qt::LeftButton);
        QCOMPARE(body->toPlainText(), u"Hello {{1}}"_s);
        // Example fields are keyed by the number of the blank and can follow the body text a
        // moment later, hence the wait before value(1) is used.
        QTRY_COMPARE(form->exampleFields().keys(), QList<qint64>{1});
        QCOMPARE(form->exampleFields().value(1)->lineEdit()->accessibleName(), u"Blank {{1}} example"_s);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"WhatsApp needs an example for each blank. Please fill in blank 1."_s));
        test::drainEvents();
        // Events were drained first, so a request sent in spite of the empty example would have
        // been recorded by now.
        QCOMPARE(count(u"POST"_s, kTemplates), 0);

        // The spaces around the name are deliberate: the payload below expects plain "John", so
        // the form has to trim the example.
        type(form->exampleFields().value(1)->lineEdit(), u" John "_s);
        addButton(*w, form, u"Quick reply"_s);
        QTRY_COMPARE(form->buttons().size(), 1);
        type(form->buttons().first().label->lineEdit(), u"Yes"_s);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, kTemplates, 1));
        // The whole object is compared, so an unexpected extra key fails too. The order of keys
        // does not matter, but the order of arrays does: the body comes before the buttons. Header
        // and footer are off and therefore absent, and "variables" holds the blank numbers as
        // strings.
        const QJsonObject expected =
            QJsonDocument::fromJson(
                QByteArrayLiteral(
                    "{ \"channel\": \"WHATSAPP\", \"vendor\": \"meta\", \"templateName\": \"rderonf_1\", \"category\": \"UTILITY\", \"language\": \"en\", \"content\": {\"components\": [ {\"type\": \"BODY\", \"text\": \"Hello {{1}}\", \"example\": {\"body_text\": [[\"John\"]]}}, {\"type\": \"BUTTONS\", \"buttons\": [{\"type\": \"QUICK_REPLY\", \"text\": \"Yes\"}]}]}, \"variables\": [\"1\"]}"))
                .object();
        QCOMPARE(parsed(m_backend.requestsTo(u"POST"_s, kTemplates).first()), expected);
        QTRY_VERIFY(toastTitles().contains(u"Template submitted to WhatsApp for review."_s));
        // Compares pointers: submitting returns to the very page the form was opened from, not to
        // a new one.
        QTRY_COMPARE(w->list(), page);
        // The third GET is the reload after the return. That no second pull came with it is
        // covered by the first step of the loop, which still expects one.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kTemplates, 3));

        // Opened again inside the window: no pull; at 120 s, one.
        for (const auto &[step, pulls] : {std::pair{0, 1}, std::pair{119, 1}, std::pair{1, 2}}) {
            // The steps add up: 0, then 119, then 120 seconds since the first pull. The expected
            // totals are 1, 1 and 2, so the window opens at exactly 120 seconds.
            g_now += std::chrono::seconds(step);
            // Closes the old window before the next is built. Assigning alone would construct the
            // new one while the old page still lived.
            w.reset();
            w = std::make_unique<Window>();
            openList(*w);
            test::drainEvents();
            QCOMPARE(count(u"POST"_s, kSync), pulls);
        }
    }

    // ---- the sync window ----

    void aFailedPullStillClosesTheWindowSilently()
    {
        // Removes the sync answer that init() registered, so that the 503 below is the one given.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, kTemplates, listAnswer({templ(u"wa-1"_s, u"kept"_s, u"APPROVED"_s)}));
        m_backend.on(u"POST"_s, kSync, FakeResponse::json(503, QJsonObject{}));
        {
            Window w;
            openList(w);
            QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, kSync, 1));
            test::drainEvents();
            // A pull the user did not ask for fails without a toast or an error on the page. The
            // Check status button, by contrast, reports the failure.
            QVERIFY(toastTitles().isEmpty());
            QVERIFY(!w.list()->errorText());
        }
        // 60 seconds is within the 120, so the count staying at 1 shows that a failed pull holds
        // the window shut as a successful one does.
        g_now += std::chrono::seconds(60);
        Window again;
        openList(again);
        test::drainEvents();
        QCOMPARE(count(u"POST"_s, kSync), 1);
    }

    void checkStatusSaysWhatMovedAndReloads_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("reloads");
        // Takes updated, imported, removed. The toast puts the new ones first and leaves out
        // zeros: data(0, 3, 1) reads "3 new, 1 removed" and data(1, 2, 4) reads "2 new, 1 updated,
        // 4 removed".
        const auto data = [](int u, int i, int r) {
            return QJsonObject{{u"status"_s, u"success"_s},
                               {u"data"_s, QJsonObject{{u"updated"_s, u}, {u"imported"_s, i}, {u"removed"_s, r}}}};
        };
        QTest::newRow("nothing moved") << 200 << data(0, 0, 0) << u"Up to date"_s << true;
        QTest::newRow("new and removed") << 200 << data(0, 3, 1) << u"3 new, 1 removed from WhatsApp"_s << true;
        QTest::newRow("all three") << 200 << data(1, 2, 4) << u"2 new, 1 updated, 4 removed from WhatsApp"_s << true;
        // An answer without counts is read as nothing moved, not as a failure, and still reloads
        // the list.
        QTest::newRow("no data object") << 200 << QJsonObject{{u"status"_s, u"success"_s}} << u"Up to date"_s << true;
        QTest::newRow("unreachable") << 502 << QJsonObject{} << WhatsAppTemplatesPage::syncFailed << false;
    }
    void checkStatusSaysWhatMovedAndReloads()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, toast);
        QFETCH(bool, reloads);
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, kTemplates, listAnswer({templ(u"wa-1"_s, u"kept"_s, u"APPROVED"_s)}));
        // Shared with the handler, which the backend keeps and calls later, so the counter has to
        // live as long as the handler does.
        auto pulls = std::make_shared<int>(0);
        m_backend.on(u"POST"_s, kSync, [pulls, status, answer](const FakeRequest &) {
            // The pull on opening finds nothing; the checks answer slowly.
            if ((*pulls)++ == 0)
                return syncAnswer(0, 0, 0);
            // The delay keeps the check under way long enough for the second press and the look at
            // the spinner.
            return FakeResponse::json(status, answer).withDelay(150);
        });
        Window w;
        WhatsAppTemplatesPage *page = openList(w);
        // Both lists of the opening have to be in before the record is cleared, or a late one
        // would be counted as the check's reload.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kTemplates, 2));
        test::drainEvents();
        m_backend.clearRequests();
        // Later in the window the automatic pull opened.
        g_now += std::chrono::seconds(100);
        CheckStatusButton *check = page->checkStatusButton();
        QTRY_VERIFY(check->isVisible());
        QCOMPARE(check->accessibleName(), u"Check status"_s);
        QTest::mouseClick(check, Qt::LeftButton);
        // A second press while it runs sends nothing more.
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(page->isSyncing());
        // While it runs the control is a spinner that says so and cannot be pressed.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(check);
        QCOMPARE(face->text(QAccessible::Name), u"Checking status"_s);
        QVERIFY(face->state().disabled);
        QTRY_VERIFY(toastTitles().contains(toast));
        // Checked without a wait: once the toast is up, the flag must already be down.
        QVERIFY(!page->isSyncing());
        // A single POST shows two things: the button is not held back by the automatic window,
        // which is still shut at 100 seconds, and the second press was ignored.
        QCOMPARE(count(u"POST"_s, kSync), 1);
        if (reloads)
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kTemplates, 1));
        test::drainEvents();
        QCOMPARE(count(u"GET"_s, kTemplates), reloads ? 1 : 0);
        // A failed check leaves the rows that were already shown in place.
        QVERIFY(!page->rows().isEmpty());
        // Only an answered check restarts the window: 119 s after it, none; 219 s after the first, one.
        g_now += std::chrono::seconds(119);
        Window again;
        openList(again);
        test::drainEvents();
        // Counted since the record was cleared. After an answered check at 100 seconds the
        // reopening at 219 is only 119 seconds later, so the total stays 1. After a failed check
        // the window still runs from the opening, 219 seconds is past 120, and a second POST goes
        // out.
        QCOMPARE(count(u"POST"_s, kSync), reloads ? 1 : 2);
    }

    // The plain load and the pull's list race, and the page shows whichever arrives last. Here the
    // pull's list appears first and is then replaced when the slow plain load comes in.
    void whicheverListAnswersLastIsShown()
    {
        // Tells the two GETs apart by order, which relies on the page sending the plain load
        // before the list that follows the pull.
        auto calls = std::make_shared<int>(0);
        m_backend.on(u"GET"_s, kTemplates, [calls](const FakeRequest &) {
            // The plain load is slow; the list after the pull is quick.
            if ((*calls)++ == 0)
                return listAnswer({templ(u"wa-1"_s, u"from_plain_load"_s, u"APPROVED"_s)}).withDelay(400);
            return listAnswer({templ(u"wa-2"_s, u"from_pull"_s, u"APPROVED"_s)});
        });
        Window w;
        // openList() would wait for the loading to end and so miss the moment when only the pull's
        // list is in.
        WhatsAppTemplatesPage *page = nullptr;
        QTRY_VERIFY((page = w.list()));
        QTRY_COMPARE(names(page->templates()), QStringList{u"from_pull"_s});
        // The pull's list leaves the loading flag alone.
        QVERIFY(page->isLoading());
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(names(page->templates()), QStringList{u"from_plain_load"_s});
        QTRY_COMPARE(page->rows().size(), 1);
        QCOMPARE(page->rows().first()->messageTemplate().templateName, u"from_plain_load"_s);
    }

    // ---- the form ----

    void fieldLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("limit");
        QTest::newRow("header") << u"header"_s << 60;
        QTest::newRow("footer") << u"footer"_s << 60;
        QTest::newRow("button label") << u"label"_s << 20;
    }
    void fieldLimits()
    {
        QFETCH(QString, field);
        QFETCH(int, limit);
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        Window w(kList + u"/edit"_s);
        Form *form = openForm(w);
        QLineEdit *edit = nullptr;
        // A label field exists only once a button has been added. The header and footer fields
        // exist from the start but stay hidden until their switch is turned on.
        if (field == u"label"_s) {
            addButton(w, form, u"Quick reply"_s);
            QTRY_COMPARE(form->buttons().size(), 1);
            edit = form->buttons().first().label->lineEdit();
        } else {
            TemplateSwitch *toggle = field == u"header"_s ? form->headerSwitch() : form->footerSwitch();
            QVERIFY(!(field == u"header"_s ? form->headerField() : form->footerField())->isVisible());
            QTest::mouseClick(toggle, Qt::LeftButton);
            QVERIFY(toggle->isChecked());
            edit = (field == u"header"_s ? form->headerField() : form->footerField())->lineEdit();
            QTRY_VERIFY(edit->isVisible());
        }
        QCOMPARE(edit->accessibleDescription(), u"Up to "_s + QString::number(limit) + u" characters"_s);
        // For a limit of 20 this types 19 times "a", then "b" fills the last place and "c" is
        // refused. The different letters show that the extra key is dropped and does not replace
        // earlier text.
        type(edit, QString(limit - 1, u'a'));
        type(edit, u"b"_s);
        QCOMPARE(edit->text().size(), limit);
        type(edit, u"c"_s);
        QCOMPARE(edit->text(), QString(limit - 1, u'a') + u"b"_s);
    }

    // The buttons are added as link, quick reply, phone number and sent as quick reply, link,
    // phone number: quick replies move to the front and the others keep their order.
    void atMostThreeButtonsAndQuickRepliesGoFirst()
    {
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        m_backend.on(u"POST"_s, kTemplates, FakeResponse::json(201, QJsonObject{{u"status"_s, u"success"_s}}));
        Window w(kList + u"/edit"_s);
        Form *form = openForm(w);
        type(form->nameField()->lineEdit(), u"three"_s);
        type(form->bodyField()->textEdit(), u"Hi"_s);
        addButton(w, form, u"Link"_s);
        addButton(w, form, u"Quick reply"_s);
        addButton(w, form, u"Phone number"_s);
        QTRY_COMPARE(form->buttons().size(), 3);
        // At three the control is gone, and its menu cannot be had.
        QTRY_VERIFY(!form->addButtonControl()->isVisible());
        // Sent straight to the hidden control, to show that it opens no menu even then.
        QTest::mouseClick(form->addButtonControl(), Qt::LeftButton);
        test::drainEvents();
        QVERIFY(w.menuRows().isEmpty());
        QCOMPARE(form->buttons().size(), 3);

        // Entries follow the order of adding: 0 is the link, with its url and example fields, 1
        // the quick reply, and 2 the phone number, with its phone field.
        const QList<Form::ButtonEntry> &b = form->buttons();
        type(b.at(0).label->lineEdit(), u"Track"_s);
        // The blank in the address is what makes the example link required.
        type(b.at(0).url->lineEdit(), u"https://shop.test/o/{{1}}"_s);
        type(b.at(1).label->lineEdit(), u"Yes"_s);
        type(b.at(2).label->lineEdit(), u"Call us"_s);
        type(b.at(2).phone->lineEdit(), u"+911234567890"_s);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        // Read right after the click with no wait, so the check has to run within the click
        // itself. The message appears on the field, unlike the toast for a missing body example.
        QCOMPARE(b.at(0).example->errorText(),
                 std::optional<QString>(u"WhatsApp needs an example link when the URL has a blank"_s));
        test::drainEvents();
        QCOMPARE(count(u"POST"_s, kTemplates), 0);
        type(b.at(0).example->lineEdit(), u"https://shop.test/o/12345"_s);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, kTemplates, 1));
        const QJsonArray components =
            parsed(m_backend.requestsTo(u"POST"_s, kTemplates).first()).value(u"content"_s)[u"components"_s].toArray();
        // Index 0 is the body, since the header is off, so index 1 holds the buttons.
        QCOMPARE(
            components.at(1).toObject().value(u"buttons"_s).toArray(),
            QJsonDocument::fromJson(
                QByteArrayLiteral(
                    "[{\"type\": \"QUICK_REPLY\", \"text\": \"Yes\"}, {\"type\": \"URL\", \"text\": \"Track\", \"url\": \"https://shop.test/o/{{1}}\", \"example\": [\"https://shop.test/o/12345\"]}, {\"type\": \"PHONE_NUMBER\", \"text\": \"Call us\", \"phone_number\": \"+911234567890\"}]"))
                .array());
    }

    void removingAButtonBringsTheControlBack()
    {
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        Window w(kList + u"/edit"_s);
        Form *form = openForm(w);
        for (int i = 0; i < 3; ++i)
            addButton(w, form, u"Quick reply"_s);
        QTRY_COMPARE(form->buttons().size(), 3);
        GlyphButton *remove = form->buttons().at(1).remove;
        QCOMPARE(remove->accessibleName(), u"Remove Quick reply button 2"_s);
        QTest::mouseClick(remove, Qt::LeftButton);
        QTRY_COMPARE(form->buttons().size(), 2);
        QTRY_VERIFY(form->addButtonControl()->isVisible());
        // The number in the name is the position, not an identity: the former third button is now
        // called button 2.
        QCOMPARE(form->buttons().at(1).remove->accessibleName(), u"Remove Quick reply button 2"_s);
    }

    // Examples belong to the number of a blank, not to its place in the text. Numbers may have
    // gaps, so {{1}} and {{3}} give fields 1 and 3 with no field 2.
    void examplesFollowTheBody()
    {
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        Window w(kList + u"/edit"_s);
        Form *form = openForm(w);
        QPlainTextEdit *body = form->bodyField()->textEdit();
        type(body, u"Hi {{1}} and {{3}}"_s);
        QTRY_COMPARE(form->exampleFields().keys(), (QList<qint64>{1, 3}));
        type(form->exampleFields().value(3)->lineEdit(), u"kept"_s);
        type(form->exampleFields().value(1)->lineEdit(), u"first"_s);
        // Blank 1 deleted, then typed again: its example starts empty; blank 3 keeps its text.
        body->setPlainText(u"Hi and {{3}}"_s);
        // This wait matters: the form has to take in the text without blank 1 before the blank is
        // put back, or the two changes might be handled as one and the old example survive.
        QTRY_COMPARE(form->exampleFields().keys(), QList<qint64>{3});
        body->setPlainText(u"Hi {{1}} and {{3}}"_s);
        QTRY_COMPARE(form->exampleFields().keys(), (QList<qint64>{1, 3}));
        QCOMPARE(form->exampleFields().value(1)->text(), QString());
        QCOMPARE(form->exampleFields().value(3)->text(), u"kept"_s);
        type(form->nameField()->lineEdit(), u"two_blanks"_s);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        // Blank 3 still has its example, so the message names blank 1, the one that was emptied.
        QTRY_VERIFY(toastTitles().contains(u"WhatsApp needs an example for each blank. Please fill in blank 1."_s));
    }

    // Text an assistive tool sets in a one-line field goes in as typed text does: the name
    // through its alphabet, the example into what is sent.
    void assistiveTextFillsTheFields_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("value") << u"value"_s;
        QTest::newRow("replace") << u"replace"_s;
        QTest::newRow("insert") << u"insert"_s;
    }
    void assistiveTextFillsTheFields()
    {
        QFETCH(QString, way);
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        m_backend.on(u"POST"_s, kTemplates, FakeResponse::json(201, QJsonObject{{u"status"_s, u"success"_s}}));
        Window w(kList + u"/edit"_s);
        Form *form = openForm(w);
        // Enters text through the accessibility interface and not by key strokes, in the way named
        // by the data row. The QVERIFY inside leaves only this lambda, so the test itself goes on
        // after a failure.
        const auto enter = [&way](QLineEdit *edit, const QString &text) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(edit);
            QVERIFY(a && a->editableTextInterface() && a->textInterface());
            // The first way sets the whole value, the second replaces the range from 0 to the
            // current length, and the third inserts at the end. The fields are empty when this is
            // used, so all three must give the same result.
            if (way == u"value")
                a->setText(QAccessible::Value, text);
            else if (way == u"replace")
                a->editableTextInterface()->replaceText(0, a->textInterface()->characterCount(), text);
            else
                a->editableTextInterface()->insertText(a->textInterface()->characterCount(), text);
            test::drainEvents();
        };
        enter(form->nameField()->lineEdit(), u"Order Conf!_1"_s);
        // The same reduction as for typed keys, which shows that the name's alphabet also applies
        // to text that arrives without a key event.
        QCOMPARE(form->nameField()->text(), u"rderonf_1"_s);
        type(form->bodyField()->textEdit(), u"Hello {{1}}"_s);
        QTRY_COMPARE(form->exampleFields().keys(), QList<qint64>{1});
        enter(form->exampleFields().value(1)->lineEdit(), u"John"_s);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(form->exampleFields().value(1)->lineEdit())->text(QAccessible::Value),
            u"John"_s);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, kTemplates, 1));
        const QJsonObject sent = parsed(m_backend.requestsTo(u"POST"_s, kTemplates).first());
        QCOMPARE(sent.value(u"templateName"_s).toString(), u"rderonf_1"_s);
        const QJsonObject bodyPart =
            sent.value(u"content"_s).toObject().value(u"components"_s).toArray().first().toObject();
        // The examples are nested one level deeper than might be expected: body_text is a list
        // holding one list of values, here [["John"]].
        QCOMPARE(bodyPart.value(u"example"_s).toObject(),
                 (QJsonObject{{u"body_text"_s, QJsonArray{QJsonArray{u"John"_s}}}}));
    }

    void editingOpensWithEmptyExamplesAndLocks_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("approved");
        QTest::newRow("approved: locked, no category sent") << u"APPROVED"_s << true;
        QTest::newRow("rejected: the category is open") << u"REJECTED"_s << false;
    }
    // Name and language are locked for both statuses, while the category is locked only for an
    // approved template. The rejected row therefore also changes the category from Marketing to
    // Utility and expects to find it in the request.
    void editingOpensWithEmptyExamplesAndLocks()
    {
        QFETCH(QString, status);
        QFETCH(bool, approved);
        const QJsonObject storedBody{
            {u"type"_s, u"BODY"_s},
            {u"text"_s, u"Hi {{1}}, order {{2}}"_s},
            {u"example"_s, QJsonObject{{u"body_text"_s, QJsonArray{QJsonValue(QJsonArray{u"Ann"_s, u"7"_s})}}}}};
        // The space in the id is deliberate: it shows further down whether the id is encoded when
        // it goes into the address.
        m_backend.on(u"GET"_s, kTemplates,
                     listAnswer({templ(u"wa 9"_s, u"order_ready"_s, status, {storedBody},
                                       {{u"category"_s, u"MARKETING"_s}, {u"language"_s, u"hi"_s}})}));
        m_backend.on(u"PUT"_s, u"/messaging/templates/:id"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w;
        Form *form = editFromList(w, u"order_ready"_s);
        QVERIFY(form);
        // The banner exists only while an approved template is edited.
        QCOMPARE(bool(form->editBanner()), approved);
        QVERIFY(!form->nameField()->isFieldEnabled());
        QVERIFY(form->languagePicker()->isLocked());
        QCOMPARE(form->languagePicker()->accessibleName(), u"Language: Hindi"_s);
        QCOMPARE(form->categoryPicker()->isLocked(), approved);
        QCOMPARE(form->categoryPicker()->accessibleName(), u"Category: Marketing"_s);
        QCOMPARE(form->submitButton()->text(), u"Save changes"_s);
        // A locked picker opens no menu.
        QTest::mouseClick(form->languagePicker(), Qt::LeftButton);
        test::drainEvents();
        QVERIFY(w.menuRows().isEmpty());

        // Stored examples are not read back: the first blank stops the save.
        QCOMPARE(form->exampleFields().keys(), (QList<qint64>{1, 2}));
        QCOMPARE(form->exampleFields().value(1)->text(), QString());
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"WhatsApp needs an example for each blank. Please fill in blank 1."_s));
        type(form->exampleFields().value(1)->lineEdit(), u"Ann"_s);
        type(form->exampleFields().value(2)->lineEdit(), u"7"_s);
        if (!approved) {
            QTest::mouseClick(form->categoryPicker(), Qt::LeftButton);
            QVERIFY(w.choose(u"Utility"_s));
        }
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/messaging/templates/:id"_s, 1));
        const FakeRequest put = m_backend.requestsTo(u"PUT"_s, u"/messaging/templates/:id"_s).first();
        // The route matches by pattern, so only the raw target shows how the id was sent: "wa 9"
        // has to arrive as "wa%209".
        QCOMPARE(QString::fromUtf8(put.target), u"/messaging/templates/wa%209"_s);
        const QJsonObject sent = parsed(put);
        QCOMPARE(sent.contains(u"category"_s), !approved);
        if (!approved)
            QCOMPARE(sent.value(u"category"_s).toString(), u"UTILITY"_s);
        // Neither field can be changed in an edit, and both are left out of the request, not sent
        // with their old values.
        QVERIFY(!sent.contains(u"templateName"_s) && !sent.contains(u"language"_s));
        QCOMPARE(sent.value(u"variables"_s).toArray(), (QJsonArray{u"1"_s, u"2"_s}));
        QTRY_VERIFY(toastTitles().contains(u"Template updated and sent back to WhatsApp for review."_s));
        QTRY_VERIFY(w.list());
    }

    // The form does not turn its header switch on for an image header, yet the saved template must
    // still contain that header exactly as it was stored.
    void aMediaHeaderIsKeptThroughAnEdit()
    {
        const QJsonObject media{{u"type"_s, u"HEADER"_s},
                                {u"format"_s, u"IMAGE"_s},
                                {u"example"_s, QJsonObject{{u"header_handle"_s, QJsonArray{u"4::aW1n"_s}}}}};
        m_backend.on(u"GET"_s, kTemplates,
                     listAnswer({templ(u"wa-3"_s, u"new_menu"_s, u"REJECTED"_s,
                                       {media, bodyPart(u"Our new menu is here"_s),
                                        QJsonObject{{u"type"_s, u"FOOTER"_s}, {u"text"_s, u"Reply STOP"_s}}})}));
        m_backend.on(u"PUT"_s, u"/messaging/templates/:id"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w;
        Form *form = editFromList(w, u"new_menu"_s);
        QVERIFY(form);
        QVERIFY(!form->headerSwitch()->isChecked());
        QVERIFY(form->footerSwitch()->isChecked());
        // Submitted with nothing changed. The body has no blanks, so no example stands in the way
        // of the save.
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/messaging/templates/:id"_s, 1));
        const QJsonArray components = parsed(m_backend.requestsTo(u"PUT"_s, u"/messaging/templates/:id"_s).first())
                                          .value(u"content"_s)[u"components"_s]
                                          .toArray();
        QCOMPARE(components.size(), 3);
        // Compares the complete component, including its example handle. The order of the three is
        // header, body, footer.
        QCOMPARE(components.at(0).toObject(), media);
        QCOMPARE(components.at(2).toObject().value(u"text"_s).toString(), u"Reply STOP"_s);
    }

    void aRefusedSubmitShowsTheServersWordsAndStays()
    {
        // These shared routes refuse the taken name with the message expected below.
        solmek::test::installTemplateRoutes(m_backend);
        Window w(kList + u"/edit"_s);
        Form *form = openForm(w);
        type(form->nameField()->lineEdit(), solmek::test::takenWhatsAppTemplateName);
        type(form->bodyField()->textEdit(), u"Hi"_s);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"A template with this name already exists."_s));
        // The flag has to fall after a refusal as well, so that the user can correct the name and
        // submit again.
        QTRY_VERIFY(!form->isSubmitting());
        // The same form object is still current and its text is kept, so nothing has to be typed
        // again.
        QCOMPARE(w.form(), form);
        QCOMPARE(form->bodyField()->text(), u"Hi"_s);
    }
};

// Supplies main() with the application object that widgets need. The include after it is required
// because a class with Q_OBJECT is defined in this .cpp file and not in a header.
QTEST_MAIN(WhatsAppTemplatesTest)
#include "tst_whatsapp_templates.moc"
