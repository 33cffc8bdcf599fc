/*
 * Drives the contacts page and the new contact list page with simulated clicks, keys and wheel
 * turns, then checks the requests sent and what the pages show. Window puts the pages under a
 * router with overlay support, while one FakeBackend, shared by the tests, records requests and
 * gives canned answers. Search timing runs on a FakePollClock that a test advances by hand,
 * whereas answers arrive through the event loop and are awaited with QTRY macros or settleNetwork.
 * init resets routes, requests and toasts before each test, so a test that needs other answers
 * installs them before it builds its Window.
 */
#include "contact_routes.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/contacts/contacts_page.h"
#include "features/contacts/new_contact_list_page.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_empty_state.h"
#include "kit/elegant_picker_dialogs.h"
#include "kit/elegant_segmented_control.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_table.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/list_page_frame.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakePollClock;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

using Tab = ContactsPage::Tab;

// Wraps the items in the success envelope the contact clients read. total is the number of items
// passed in, not a sum over pages, so pageAnswer({}) reports total 0 with totalPages 1.
FakeResponse pageAnswer(const QJsonArray &items, int totalPages = 1, int page = 1)
{
    return FakeResponse::json(
        QJsonObject{{u"status"_s, u"success"_s},
                    {u"data"_s, QJsonObject{{u"items"_s, items},
                                            {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                                          {u"limit"_s, 25},
                                                                          {u"total"_s, int(items.size())},
                                                                          {u"totalPages"_s, totalPages}}}}}});
}

// Gives a PUBLIC record with an empty description as the base. Fields in extra are laid over it.
QJsonObject contact(const QString &id, const QString &name, const QJsonObject &extra = {})
{
    QJsonObject c{{u"id"_s, id}, {u"name"_s, name}, {u"type"_s, u"PUBLIC"_s}, {u"description"_s, u""_s}};
    // insert replaces the value of a key that is already there, so extra can override the type or
    // even the name as well as add fields.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        c.insert(it.key(), it.value());
    return c;
}

QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// The contacts pages under a router, the way the shell shows them.
struct Window {
    // Members are destroyed in reverse order, so the router goes while the host it was given still
    // exists.
    QWidget host;
    std::unique_ptr<UrlRouter> router;
    // The contacts page takes its time from this clock, so a pending search moves on when a test
    // calls advance, not with real time.
    FakePollClock clock;

    Window()
    {
        host.resize(1200, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // Blank pages stand in for the destinations these tests merely navigate to; what counts
        // there is the router's location.
        const auto stub = [](const RouterState &) -> QWidget * { return new QWidget; };
        // The literal paths ending in /new stand before the :id patterns, which would also fit
        // them. The /contacts builder captures this to reach clock, so the Window has to stay
        // where it was built for as long as the router can build pages.
        config.routes = {
            RouteDefinition::page(
                u"/contacts"_s,
                [this](const RouterState &) -> QWidget * { return new ContactsPage(test::services(), clock); }),
            RouteDefinition::page(
                u"/contact-lists/new"_s,
                [](const RouterState &) -> QWidget * { return new NewContactListPage(test::services()); }),
            RouteDefinition::page(u"/contacts/new"_s, stub),
            RouteDefinition::page(u"/contacts/:id"_s, stub),
            RouteDefinition::page(u"/contact-lists/:id"_s, stub),
            RouteDefinition::page(u"/home"_s, stub),
        };
        config.initialLocation = u"/contacts"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        // Sheets and the leave prompt are looked up under host, the prompt through
        // OverlayHost::of(&host), so the overlay host has to be installed on this widget.
        OverlayHost::install(&host);
        // sheetRows and pressBack test isVisible, which is false for every child as long as the
        // top-level widget is not shown.
        host.show();
    }

    // The cast gives null while another kind of page is current, which lets a test poll this with
    // QTRY_VERIFY until navigation is done.
    ContactsPage *contacts() const { return qobject_cast<ContactsPage *>(router->currentPage()); }
    NewContactListPage *newList() const { return qobject_cast<NewContactListPage *>(router->currentPage()); }

    // The page's title-bar action as the bar builds it.
    template <typename Page>
    QAbstractButton *action(Page *page, const QString &objectName)
    {
        // A builder has to run before its widget's objectName can be read, so widgets ahead of the
        // match are built too. They stay children of host, which deletes them. Each call builds
        // new widgets, so a test that clicks an action repeatedly keeps the returned pointer. The
        // result is null if no name matches or the match is not a button.
        for (const PageActionBuilder &make : *page->inputs().actions) {
            QWidget *built = make();
            built->setParent(&host);
            built->show();
            if (built->objectName() == objectName)
                return qobject_cast<QAbstractButton *>(built);
        }
        return nullptr;
    }

    // Hidden entries are skipped, so the count reflects the sheet on screen and not one that is
    // closed but still in the widget tree.
    QList<ElegantPickerRow *> sheetRows() const
    {
        QList<ElegantPickerRow *> out;
        for (auto *row : host.findChildren<ElegantPickerRow *>(u"contactsSheetEntry"_s)) {
            if (row->isVisible())
                out.append(row);
        }
        return out;
    }
    // Returns null until a visible entry with this value exists, so callers poll it with
    // QTRY_VERIFY before they click.
    ElegantPickerRow *sheetRow(const QString &title) const
    {
        for (auto *row : sheetRows()) {
            if (row->value().toString() == title)
                return row;
        }
        return nullptr;
    }
};

// The back control where the page draws it, else what the shell's back runs.
void pressBack(AppScaffold *page)
{
    if (page->backControl() && page->backControl()->isVisible())
        QTest::mouseClick(page->backControl(), Qt::LeftButton);
    else
        page->goBack();
}

// The clock moves after each key, the last one included, so gapMs has already passed since the
// final key when this returns. toLatin1 turns characters outside Latin-1 into 0, which limits text
// to Latin-1.
void type(QLineEdit *edit, const QString &text, FakePollClock &clock, int gapMs)
{
    for (const QChar ch : text) {
        QTest::keyClick(edit, ch.toLatin1());
        clock.advance(gapMs);
    }
}

} // namespace

// The contacts page and the new contact list page through the real contact clients.
class ContactsPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // The trailing slash keeps /contact-lists/ paths out of this count and the method check keeps
    // out writes, so each request lands in at most one of the two helpers' lists.
    QList<FakeRequest> contactRequests() const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.method == u"GET"_s && r.path.startsWith(u"/contacts/"_s))
                out.append(r);
        }
        return out;
    }
    QList<FakeRequest> listRequests() const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.method == u"GET"_s && r.path.startsWith(u"/contact-lists/"_s))
                out.append(r);
        }
        return out;
    }
    // Returns the current contacts page once neither tab is loading, so the first two reads are
    // already recorded and answered when a test begins its own steps.
    ContactsPage *openContacts(Window &w)
    {
        ContactsPage *page = nullptr;
        // The QTRY macros leave with a bare return, which does not compile in a function that
        // returns a pointer, hence the lambda. After a timeout the test is marked failed, yet
        // control still comes back here and the pointer is returned as it stands.
        [&] {
            QTRY_VERIFY((page = w.contacts()));
            QTRY_VERIFY(!page->isLoading(Tab::people) && !page->isLoading(Tab::lists));
        }();
        return page;
    }

private Q_SLOTS:
    // A failure here makes QtTest skip the test functions, since none of them can work without the
    // signed-in session.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Clears the global UiHost before this object, and m_ui with it, is destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // QtTest calls this before each test function and again before each data row, so rows cannot
    // see one another's requests or toasts.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
        // Three scopes for each of the two tabs, all answering with an empty page. Tests that call
        // clearRoutes lose these and must supply both combined routes again, because opening the
        // page reads both.
        for (const QString &path : {u"/contacts/combined"_s, u"/contacts/public"_s, u"/contacts/mine"_s,
                                    u"/contact-lists/combined"_s, u"/contact-lists/public"_s, u"/contact-lists/mine"_s})
            m_backend.on(u"GET"_s, path, pageAnswer({}));
    }

    // ---- loads ----

    void firstOpenLoadsBothTabsAndShowsTheirEmptyStates()
    {
        Window w;
        ContactsPage *page = openContacts(w);
        // Both tabs load at once, although one of them is not on screen yet.
        QCOMPARE(contactRequests().size(), 1);
        QCOMPARE(listRequests().size(), 1);
        for (const FakeRequest &r : {contactRequests().first(), listRequests().first()}) {
            QVERIFY(r.path.endsWith(u"/combined"_s));
            QCOMPARE(r.queryValue(u"page"_s), u"1"_s);
            QCOMPARE(r.queryValue(u"limit"_s), u"25"_s);
            // Without a query the search key is left out altogether, not sent with an empty value.
            QVERIFY(!r.query.hasQueryItem(u"search"_s));
        }
        QVERIFY(page->emptyState(Tab::people));
        QCOMPARE(page->emptyState(Tab::people)->titleLabel()->text(), u"No contacts yet"_s);
        QCOMPARE(page->emptyState(Tab::lists)->titleLabel()->text(), u"No contact lists yet"_s);
        QVERIFY(!page->pager(Tab::people));
    }

    void aFailedFirstLoadShowsTheEmptyState()
    {
        // Removes the defaults from init, so the people read meets the 500 while the lists read
        // still succeeds. The failed read must also end the loading state, or openContacts would
        // time out.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/contacts/combined"_s, FakeResponse::json(500, QJsonObject{}));
        m_backend.on(u"GET"_s, u"/contact-lists/combined"_s, pageAnswer({}));
        Window w;
        ContactsPage *page = openContacts(w);
        QVERIFY(page->emptyState(Tab::people));
        QCOMPARE(page->emptyState(Tab::people)->titleLabel()->text(), u"No contacts yet"_s);
    }

    // A pull on either table, or F5 after a click on the page, reads both tabs again at the
    // pages they show, and each tab shows its rows once its read is in.
    void aPullOrF5ReloadsBothTabsAtTheirPages_data()
    {
        // The text in this column picks the steps in the test body: which tab is in front and
        // whether the wheel or the key triggers the reload.
        QTest::addColumn<QString>("how");
        QTest::newRow("pull on the people") << u"pull people"_s;
        QTest::newRow("pull on the lists") << u"pull lists"_s;
        QTest::newRow("F5") << u"F5"_s;
    }
    void aPullOrF5ReloadsBothTabsAtTheirPages()
    {
        QFETCH(QString, how);
        m_backend.clearRoutes();
        test::installContactRoutes(m_backend, u"user-demo"_s);
        Window w;
        ContactsPage *page = openContacts(w);
        // The steps below need a second page of people, so this checks the installed data before
        // relying on it.
        QVERIFY(page->totalPages(Tab::people) > 1);
        // Moving people to page 2 while lists stays on page 1 lets the later checks tell whether
        // each tab reloads at its own page.
        QTest::mouseClick(page->frame(Tab::people)->nextPageButton(), Qt::LeftButton);
        QTRY_VERIFY(page->page(Tab::people) == 2 && !page->isLoading(Tab::people));
        if (how == u"pull lists"_s)
            QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, page->tabBar()->tabRect(1).center());
        // Drops the opening reads and the page 2 read, so the counts below start from zero and
        // cover the reload alone.
        m_backend.clearRequests();
        if (how == u"F5"_s) {
            // A click beside the pager's buttons puts the focus on the page.
            QTest::mouseClick(page->pager(Tab::people), Qt::LeftButton, {}, QPoint(2, 2));
            // A key event goes to the focused widget and travels up through its parents, so F5
            // reaches the page only if the focus is on it or inside it.
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused && (focused == page || page->isAncestorOf(focused)));
            QTest::keyClick(focused, Qt::Key_F5);
        } else {
            QWidget *list = page->frame(how == u"pull lists"_s ? Tab::lists : Tab::people)->viewport()->viewport();
            // An angle delta of 120 is one standard wheel notch, positive meaning upwards. Four
            // notches at the top of the rows add up to 480 and make the pull, which must still
            // cause a single reload.
            for (int i = 0; i < 4; ++i) {
                const QPointF at(list->width() / 2.0, list->height() / 2.0);
                QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(list, &wheel);
            }
        }
        QTRY_COMPARE(contactRequests().size(), 1);
        QTRY_COMPARE(listRequests().size(), 1);
        QCOMPARE(contactRequests().first().queryValue(u"page"_s), u"2"_s);
        QCOMPARE(listRequests().first().queryValue(u"page"_s), u"1"_s);
        QTRY_VERIFY(!page->isLoading(Tab::people) && !page->isLoading(Tab::lists));
        // The first comparison of the counts succeeds as soon as one request per tab is there.
        // Letting the network settle and counting again catches a second reload that comes late.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(contactRequests().size(), 1);
        QCOMPARE(listRequests().size(), 1);
        QCOMPARE(page->page(Tab::people), 2);
        QCOMPARE(page->shown(Tab::people), ContactsPage::Shown::table);
        QCOMPARE(page->shown(Tab::lists), ContactsPage::Shown::table);
    }

    // ---- search ----

    void typingSearchesOnceAfterTheLastKey()
    {
        Window w;
        ContactsPage *page = openContacts(w);
        QLineEdit *edit = page->searchField()->lineEdit();
        edit->setFocus();
        // The keys fall at 0 and 100 ms and the clock stands at 200 when the third is pressed.
        // Advancing 299 reaches 499, past 300 ms from either earlier key, so the count of 1 shows
        // that each key restarts the wait. One more millisecond sends the search.
        type(edit, u"an"_s, w.clock, 100);
        QTest::keyClick(edit, 'n');
        w.clock.advance(299);
        QCOMPARE(contactRequests().size(), 1);
        w.clock.advance(1);
        // The counts include the read made on opening, so 2 means one search request for each tab.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/contacts/combined"_s, 2));
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/contact-lists/combined"_s, 2));
        QCOMPARE(contactRequests().last().queryValue(u"search"_s), u"ann"_s);
        QCOMPARE(listRequests().last().queryValue(u"search"_s), u"ann"_s);
        // Each tab shows its empty state when its own answer is in, one after the other.
        const auto emptyTitle = [page](Tab tab) {
            ElegantEmptyState *empty = page->emptyState(tab);
            return empty ? empty->titleLabel()->text() : QString();
        };
        QTRY_COMPARE(emptyTitle(Tab::people), u"No contacts found"_s);
        QTRY_COMPARE(emptyTitle(Tab::lists), u"No lists found"_s);

        // A blank after the text leaves the trimmed text as it was: nothing new goes out.
        QTest::keyClick(edit, ' ');
        w.clock.advance(400);
        QVERIFY(test::settleNetwork(m_backend));
        // Still the opening read and the search for "ann"; the 400 ms advance would have released
        // a pending search.
        QCOMPARE(contactRequests().size(), 2);

        // The clear control reloads both tabs at once, without waiting.
        QTest::mouseClick(page->searchField()->clearButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/contacts/combined"_s, 3));
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/contact-lists/combined"_s, 3));
        QVERIFY(!contactRequests().last().query.hasQueryItem(u"search"_s));
        QTRY_COMPARE(emptyTitle(Tab::people), u"No contacts yet"_s);
        // With no query applied, clearing again sends nothing.
        edit->setText(u"x"_s);
        // The "x" was never applied as a query, because the clock has not moved since it was set.
        // Clearing must also cancel its wait, otherwise the advance of 400 below would send a
        // fourth request.
        QTest::mouseClick(page->searchField()->clearButton(), Qt::LeftButton);
        w.clock.advance(400);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(contactRequests().size(), 3);
    }

    // Turning the page during the search wait cancels that search. The key falls at 0 ms and the
    // page turn at 100, then the clock runs on to 500, well past the 300 ms wait, with no further
    // request.
    void aPageChangeDropsThePendingSearch()
    {
        m_backend.clearRoutes();
        test::installContactRoutes(m_backend, u"user-demo"_s);
        Window w;
        ContactsPage *page = openContacts(w);
        // A full first page holds 25 rows, matching the limit sent with the request.
        QCOMPARE(page->contacts().size(), 25);
        const int pages = page->totalPages(Tab::people);
        QVERIFY(pages >= 2);
        QVERIFY(page->pager(Tab::people));
        ListPageFrame *frame = page->frame(Tab::people);
        QCOMPARE(frame->pageLabel()->text(), u"Page 1 of %1"_s.arg(pages));
        QVERIFY(!frame->previousPageButton()->isEnabled());
        QLineEdit *edit = page->searchField()->lineEdit();
        edit->setFocus();
        QTest::keyClick(edit, 'a');
        w.clock.advance(100);
        QTest::mouseClick(frame->nextPageButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/contacts/combined"_s, 2));
        QCOMPARE(contactRequests().last().queryValue(u"page"_s), u"2"_s);
        // The typed "a" is not yet an applied query, so it must not slip into the page 2 request.
        QVERIFY(!contactRequests().last().query.hasQueryItem(u"search"_s));
        w.clock.advance(400);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(contactRequests().size(), 2);
        // A search reads both tabs while a page change reads one, so a lists count of 1 is further
        // proof that the search did not run.
        QCOMPARE(listRequests().size(), 1);
        // The request has been answered, but the page may not have handled the answer yet, hence
        // the waiting comparison.
        QTRY_COMPARE(page->page(Tab::people), 2);
        QTRY_COMPARE(frame->pageLabel()->text(), u"Page 2 of %1"_s.arg(pages));
        QVERIFY(frame->previousPageButton()->isEnabled());
    }

    // Sends a search whose answer is delayed, then a second one answered at once, so the answers
    // arrive in reverse order. The row from the later search has to survive the arrival of the
    // earlier one.
    void anOlderAnswerNeverReplacesANewerOne()
    {
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/contact-lists/combined"_s, pageAnswer({}));
        m_backend.on(u"GET"_s, u"/contacts/combined"_s, [](const FakeRequest &r) {
            const QString search = r.queryValue(u"search"_s);
            if (search == u"slow"_s)
                return pageAnswer({contact(u"c-old"_s, u"Old answer"_s)}).withDelay(400);
            if (search == u"fast"_s)
                return pageAnswer({contact(u"c-new"_s, u"New answer"_s)});
            return pageAnswer({});
        });
        Window w;
        ContactsPage *page = openContacts(w);
        // Counting starts after openContacts, so the opening read is not included and 2 stands for
        // the slow and the fast search.
        int served = 0;
        // m_backend outlives this test, so page serves as the context object that ends the
        // connection when the page is destroyed.
        connect(&m_backend, &FakeBackend::requestServed, page,
                [&](const QString &, const QString &path, int) { served += path == u"/contacts/combined"_s; });
        page->searchField()->lineEdit()->setFocus();
        QTest::keyClicks(page->searchField()->lineEdit(), u"slow"_s);
        w.clock.advance(300);
        // The slow search must have left before the text changes; otherwise the new keys would
        // restart the wait and only one search would go out.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/contacts/combined"_s, 2));
        // With the old text selected, the first key replaces it. The clock stands still while
        // "fast" is typed, so the partial words are not searched.
        page->searchField()->lineEdit()->selectAll();
        QTest::keyClicks(page->searchField()->lineEdit(), u"fast"_s);
        w.clock.advance(300);
        // Waiting until both searches are served keeps the test from passing merely because the
        // slow answer is still on its way.
        QTRY_COMPARE(served, 2);
        QVERIFY(test::settleNetwork(m_backend));
        QTRY_COMPARE(page->contacts().size(), 1);
        QCOMPARE(page->contacts().first().id, u"c-new"_s);
        QVERIFY(!page->isLoading(Tab::people));
    }

    // ---- filter ----

    void filterActsOnTheCurrentTabOnly_data()
    {
        // tab is 0 for people and 1 for lists. Public Only reads the public path, Private Only
        // reads mine, and Clear Filter goes back to combined.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("path");
        QTest::newRow("people public") << 0 << u"Public Only"_s << u"/contacts/public"_s;
        QTest::newRow("people private") << 0 << u"Private Only"_s << u"/contacts/mine"_s;
        // No filter is set at this point, yet choosing Clear Filter still sends one read.
        QTest::newRow("people clear") << 0 << u"Clear Filter"_s << u"/contacts/combined"_s;
        QTest::newRow("lists public") << 1 << u"Public Only"_s << u"/contact-lists/public"_s;
        QTest::newRow("lists private") << 1 << u"Private Only"_s << u"/contact-lists/mine"_s;
    }
    void filterActsOnTheCurrentTabOnly()
    {
        QFETCH(int, tab);
        QFETCH(QString, entry);
        QFETCH(QString, path);
        Window w;
        ContactsPage *page = openContacts(w);
        // The filter action serves whichever tab is in front, so the lists rows switch first and
        // confirm the switch by the search placeholder.
        if (tab == 1) {
            QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, page->tabBar()->tabRect(1).center());
            QCOMPARE(page->currentTab(), Tab::lists);
            QCOMPARE(page->searchField()->lineEdit()->placeholderText(), u"Search lists..."_s);
        }
        m_backend.clearRequests();
        QTest::mouseClick(w.action(page, u"contactsFilter"_s), Qt::LeftButton);
        QTRY_VERIFY(w.sheetRow(entry));
        QCOMPARE(w.sheetRows().size(), 3);
        QTest::mouseClick(w.sheetRow(entry), Qt::LeftButton);
        // Waiting for the first request and then settling gives a stray read from the other tab
        // time to show up in the count.
        QVERIFY(m_backend.waitForRequests(1));
        QVERIFY(test::settleNetwork(m_backend));
        // Takes every recorded request, not just those for one tab, so a size of 1 also rules out
        // a read for the other tab.
        const QList<FakeRequest> sent = m_backend.requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().path, path);
        QCOMPARE(sent.first().queryValue(u"page"_s), u"1"_s);
        // The other tab keeps its own filter.
        QVERIFY(tab == 0 ? !page->listFilter().has_value() : !page->contactFilter().has_value());
        QTRY_VERIFY(!page->isSheetOpen());
    }

    // ---- the create sheet ----

    void oneSheetAtATimeAndTheImportExplains()
    {
        Window w;
        ContactsPage *page = openContacts(w);
        QAbstractButton *addNew = w.action(page, u"contactsAddNew"_s);
        QAbstractButton *filter = w.action(page, u"contactsFilter"_s);
        QTest::mouseClick(addNew, Qt::LeftButton);
        QTRY_VERIFY(w.sheetRow(u"Import from Phone"_s));
        // With the create sheet open, neither a second press of its own action nor the filter
        // action may open another sheet.
        QTest::mouseClick(addNew, Qt::LeftButton);
        QTest::mouseClick(filter, Qt::LeftButton);
        // Gives a wrongly opened sheet the chance to appear before the plain comparison below,
        // which does not wait. A second sheet would add its entries to the three.
        test::drainEvents();
        QCOMPARE(w.sheetRows().size(), 3);
        QVERIFY(!w.sheetRow(u"Public Only"_s));
        QCOMPARE(w.sheetRow(u"New Contact"_s)->accessibleDescription(), u"Add a person to your contacts"_s);

        QTest::mouseClick(w.sheetRow(u"Import from Phone"_s), Qt::LeftButton);
        QTRY_COMPARE(toastTitles(), QStringList{u"Not available on desktop"_s});
        QCOMPARE(ToastQueue::instance()->items().first()->message,
                 std::optional<QString>(u"Phone contacts import is mobile-only."_s));
        // The next press of the action would be ignored while this sheet is open, so the test
        // waits until it has closed.
        QTRY_VERIFY(!page->isSheetOpen());

        QTest::mouseClick(addNew, Qt::LeftButton);
        QTRY_VERIFY(w.sheetRow(u"New Contact List"_s));
        QTest::mouseClick(w.sheetRow(u"New Contact List"_s), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/contact-lists/new"_s);
    }

    // ---- rows ----

    void rowsShowTheirCellsAndOpenTheRecord()
    {
        m_backend.clearRoutes();
        // Each record covers one case: an id with a slash and a blank, an empty name, and a name
        // whose first letter needs two UTF-16 units.
        m_backend.on(u"GET"_s, u"/contacts/combined"_s,
                     pageAnswer({contact(u"c/1 x"_s, u"Grace Novak"_s,
                                         {{u"title"_s, u"Head chef"_s},
                                          {u"organization"_s, u"Kiln & Co"_s},
                                          {u"phone"_s, u"+351 21 555 1000"_s}}),
                                 contact(u"c-2"_s, u""_s), contact(u"c-3"_s, u"\U0001D49Cda Lane"_s)}));
        // The name contains markup to show that it is displayed literally, and a count of 1 calls
        // for the singular "1 contact".
        m_backend.on(u"GET"_s, u"/contact-lists/combined"_s,
                     pageAnswer({QJsonObject{{u"id"_s, u"l-1"_s},
                                             {u"name"_s, u"<b>Regulars</b>"_s},
                                             {u"type"_s, u"PRIVATE"_s},
                                             {u"memberCount"_s, 1}}}));
        Window w;
        ContactsPage *page = openContacts(w);
        QStringList headers;
        for (auto *cell : page->headerCells(Tab::people))
            headers.append(cell->label());
        QCOMPARE(headers, (QStringList{u"Name"_s, u"Title / Organization"_s, u"Email"_s, u"Phone"_s, u""_s}));
        // Fetches the row anew on each call and gives null until it exists, so it can be polled.
        const auto row = [page](Tab tab, int index) { return page->rowWidget(tab, index); };
        QTRY_VERIFY(row(Tab::people, 1));
        // Collects the row's elided texts in child order: for people the badge letter, then name,
        // title with organization, email and phone.
        const auto texts = [](QWidget *row) {
            QStringList out;
            for (auto *t : row->findChildren<ElidedText *>())
                out.append(t->text());
            return out;
        };
        // Title and organization share a cell, joined by " at ". The record has no email, so that
        // cell shows a dash.
        QCOMPARE(texts(row(Tab::people, 0)),
                 (QStringList{u"G"_s, u"Grace Novak"_s, u"Head chef at Kiln & Co"_s, u"—"_s, u"+351 21 555 1000"_s}));
        // No name: a "?" badge and an empty name cell.
        QCOMPARE(texts(row(Tab::people, 1)).mid(0, 2), (QStringList{u"?"_s, u""_s}));
        // A name that starts outside the basic plane keeps its whole first letter.
        QTRY_VERIFY(row(Tab::people, 2));
        // U+1D49C is a surrogate pair in a QString. Taking just the first QChar for the badge
        // would leave half a character.
        QCOMPARE(texts(row(Tab::people, 2)).mid(0, 2), (QStringList{u"\U0001D49C"_s, u"\U0001D49Cda Lane"_s}));
        ElidedText *titleCell = nullptr;
        for (auto *t : row(Tab::people, 0)->findChildren<ElidedText *>()) {
            if (t->text() == u"Head chef at Kiln & Co"_s)
                titleCell = t;
        }
        QVERIFY(titleCell);
        QCOMPARE(titleCell->toolTip(), u"Head chef at Kiln & Co"_s);
        QCOMPARE(row(Tab::people, 0)->accessibleName(), u"Grace Novak"_s);

        // Lists: the name as plain text, no description as "—", one member in words.
        QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, page->tabBar()->tabRect(1).center());
        QTRY_VERIFY(row(Tab::lists, 0));
        // mid(1) skips the row's first text, which this test does not check.
        QCOMPARE(texts(row(Tab::lists, 0)).mid(1), (QStringList{u"<b>Regulars</b>"_s, u"—"_s, u"1 contact"_s}));

        // The id is one encoded segment.
        QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, page->tabBar()->tabRect(0).center());
        QTest::mouseClick(row(Tab::people, 0), Qt::LeftButton);
        // In "c/1 x" the slash becomes %2F and the blank %20. A bare slash would split the id into
        // two segments, which /contacts/:id does not fit.
        QTRY_COMPARE(w.router->location(), u"/contacts/c%2F1%20x"_s);
        // Coming back does not reload.
        const int before = int(m_backend.requests().size());
        w.router->pop();
        // The same pointer as before shows that the contacts page was kept beneath the record and
        // not built again.
        QTRY_COMPARE(w.contacts(), page);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(int(m_backend.requests().size()), before);
    }

    // ---- the new contact list page ----

    void newListRefusesABlankName()
    {
        Window w;
        openContacts(w);
        w.router->push(u"/contact-lists/new"_s);
        NewContactListPage *form = nullptr;
        QTRY_VERIFY((form = w.newList()));
        QCOMPARE(form->visibility(), ContactListType::PRIVATE);
        // Three blanks are not an empty string, so this checks that the name is trimmed before it
        // is tested.
        form->nameField()->setText(u"   "_s);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QCOMPARE(form->nameField()->errorText(), std::optional<QString>(u"Name is required"_s));
        // A wrongly sent POST could still be on its way, so the network settles before the check
        // that there is none.
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/contact-lists"_s).isEmpty());
    }

    void newListSaves_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QJsonValue>("sentTags"); // undefined: none sent
        // Splitting " vip , ,north " at the commas gives " vip ", " " and "north ". Trimming
        // leaves an empty middle part, which is dropped, so vip and north are sent.
        QTest::newRow("created, tags trimmed")
            << 201 << u" vip , ,north "_s << QJsonValue(QJsonArray{u"vip"_s, u"north"_s});
        QTest::newRow("created, blank tags") << 201 << u"   "_s << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("refused") << 500 << u""_s << QJsonValue(QJsonValue::Undefined);
    }
    void newListSaves()
    {
        QFETCH(int, status);
        QFETCH(QString, tags);
        QFETCH(QJsonValue, sentTags);
        // Added on top of the defaults from init, which are still needed because the contacts page
        // opens first and reads both tabs.
        m_backend.on(u"POST"_s, u"/contact-lists"_s,
                     FakeResponse::json(status, status < 300
                                                    ? QJsonObject{{u"status"_s, u"success"_s},
                                                                  {u"data"_s, QJsonObject{{u"id"_s, u"l-9"_s},
                                                                                          {u"name"_s, u"Ward leads"_s},
                                                                                          {u"type"_s, u"PUBLIC"_s}}}}
                                                    : QJsonObject{{u"message"_s, u"boom"_s}}));
        Window w;
        openContacts(w);
        w.router->push(u"/contact-lists/new"_s);
        NewContactListPage *form = nullptr;
        QTRY_VERIFY((form = w.newList()));
        // The form starts as PRIVATE; the second segment is the public one.
        QTest::mouseClick(form->visibilityControl()->segments().at(1), Qt::LeftButton);
        QCOMPARE(form->visibility(), ContactListType::PUBLIC);
        // The name is sent without its outer blanks, while a description of blanks alone is left
        // out of the body entirely.
        form->nameField()->setText(u"  Ward leads "_s);
        form->descriptionField()->setText(u"  "_s);
        form->tagsField()->setText(tags);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/contact-lists"_s, 1));
        const QJsonObject body =
            QJsonDocument::fromJson(m_backend.requestsTo(u"POST"_s, u"/contact-lists"_s).first().body).object();
        QCOMPARE(body.value(u"name"_s).toString(), u"Ward leads"_s);
        QCOMPARE(body.value(u"type"_s).toString(), u"PUBLIC"_s);
        QVERIFY(!body.contains(u"description"_s));
        // value returns an Undefined QJsonValue for a missing key, so one comparison covers both
        // the rows with tags and those where no tags key may be sent.
        QCOMPARE(body.value(u"tags"_s), sentTags);
        // Success goes back to the contacts page without a toast. A refusal shows a fixed title
        // and keeps the same form open, with saving ended and the button's label restored so the
        // user can try again.
        if (status < 300) {
            QTRY_COMPARE(w.router->location(), u"/contacts"_s);
            QVERIFY(toastTitles().isEmpty());
        } else {
            QTRY_COMPARE(toastTitles(), QStringList{u"Failed to create list"_s});
            QCOMPARE(w.newList(), form);
            QVERIFY(!form->isSaving());
            QCOMPARE(form->saveButton()->text(), u"Save List"_s);
        }
    }

    // Each row names the button to press in the leave prompt, the location that must follow and
    // how many POSTs are expected: one for Save, none for Discard or Cancel.
    void leavingWithInputAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("posts");
        QTest::newRow("save") << u"Save"_s << u"/contacts"_s << 1;
        QTest::newRow("discard") << u"Discard"_s << u"/contacts"_s << 0;
        QTest::newRow("cancel") << u"Cancel"_s << u"/contact-lists/new"_s << 0;
    }
    // The Save row fills in a real name, because a blank one is refused and the form would stay
    // open. The other rows use blanks, which already count as a change.
    void leavingWithInputAsks()
    {
        QFETCH(QString, answer);
        QFETCH(QString, location);
        QFETCH(int, posts);
        m_backend.on(u"POST"_s, u"/contact-lists"_s,
                     FakeResponse::json(201, QJsonObject{{u"status"_s, u"success"_s},
                                                         {u"data"_s, QJsonObject{{u"id"_s, u"l-9"_s},
                                                                                 {u"name"_s, u"Ward leads"_s},
                                                                                 {u"type"_s, u"PRIVATE"_s}}}}));
        Window w;
        openContacts(w);
        w.router->push(u"/contact-lists/new"_s);
        NewContactListPage *form = nullptr;
        QTRY_VERIFY((form = w.newList()));
        // Blanks count as input.
        form->nameField()->setText(answer == u"Save"_s ? u"Ward leads"_s : u"  "_s);
        QVERIFY(form->hasUnsavedChanges());
        pressBack(form);
        OverlayEntry *entry = nullptr;
        // The prompt may not be up straight after the back press, so topEntry is polled until it
        // returns an entry.
        QTRY_VERIFY((entry = OverlayHost::of(&w.host)->topEntry()));
        QAbstractButton *button = test::childWithText<QAbstractButton>(entry, answer);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), location);
        // For Cancel the location is right from the start, so settling is what gives an unwanted
        // POST time to be recorded before the count.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(int(m_backend.requestsTo(u"POST"_s, u"/contact-lists"_s).size()), posts);
    }

    // Changing the visibility alone does not count as input, so going back leaves the form with no
    // prompt to answer.
    void leavingWithoutInputLeavesAtOnce()
    {
        Window w;
        openContacts(w);
        w.router->push(u"/contact-lists/new"_s);
        NewContactListPage *form = nullptr;
        QTRY_VERIFY((form = w.newList()));
        QTest::mouseClick(form->visibilityControl()->segments().at(1), Qt::LeftButton);
        pressBack(form);
        QTRY_COMPARE(w.router->location(), u"/contacts"_s);
    }
};

// qExec finds the test functions through the class's meta-object, which comes from the .moc file
// included below because the class is declared in this source file. It returns 0 when everything
// passes and nonzero otherwise, the form main needs to combine results.
int runContactsPagesTest(int argc, char *argv[])
{
    ContactsPagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contacts_pages.moc"
