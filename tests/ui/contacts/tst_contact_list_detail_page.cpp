/*
 * Runs a contact list page and its add-members sheet in a small routed window, presses their
 * controls with synthetic input, and compares the requests that reach a fake backend with what the
 * user then sees. A case registers the backend's answers first, then builds a Window, then waits
 * in openPage, because opening the page already sends requests. Search delays follow the window's
 * own fake clock, which the cases move by hand. The backend, the recorded toasts and the
 * process-wide toast queue are shared by the cases, so init empties them before each one.
 */
#include "contact_routes.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/contacts/add_members_sheet.h"
#include "features/contacts/contact_list_detail_page.h"
#include "features/contacts/contact_list_member_row.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/list_page_frame.h"
#include "kit/page_search_field.h"
#include "kit/record_page_frame.h"
#include "kit/toast_queue.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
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

// The id is repeated inside the two paths below, and listJson and member embed it too, so a change
// here has to be made in all three constants.
const QString kList = u"l1"_s;
const QString kListPath = u"/contact-lists/l1"_s;
const QString kMembersPath = u"/contact-lists/l1/members"_s;

// Wraps a payload in the envelope the reads answer with. The write answers in the cases carry a
// bare status without data.
QJsonObject success(const QJsonValue &data) { return {{u"status"_s, u"success"_s}, {u"data"_s, data}}; }

// The count is whatever the caller claims and is not tied to how many member rows a case serves.
// The description is two spaces on purpose: theScreenContextNamesTheList expects a blank
// description to be left out of the snapshot.
QJsonObject listJson(int count = 3)
{
    return {{u"id"_s, kList},          {u"name"_s, u"Spring fair leads"_s}, {u"type"_s, u"PUBLIC"_s},
            {u"memberCount"_s, count}, {u"description"_s, u"  "_s},         {u"tags"_s, QJsonArray{u"2026"_s}}};
}

// A member row; the embedded contact carries `embeddedId` (the member's own id when empty).
QJsonObject member(const QString &contactId, const QString &name, const QString &embeddedId = {})
{
    // The three ids can all differ, so mixing them up shows in a test. member("stale-9", "Ines",
    // "c9") gives the row id "m-stale-9", the contactId "stale-9" and the embedded contact id
    // "c9".
    return {{u"id"_s, u"m-"_s + contactId},
            {u"contactListId"_s, kList},
            {u"contactId"_s, contactId},
            {u"contact"_s, QJsonObject{{u"id"_s, embeddedId.isEmpty() ? contactId : embeddedId},
                                       {u"name"_s, name},
                                       {u"type"_s, u"PUBLIC"_s},
                                       {u"email"_s, name.toLower() + u"@example.com"_s}}}};
}

// A bare contact, as the sheet's search lists it, with no membership around it.
QJsonObject contactJson(const QString &id, const QString &name)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"type"_s, u"PUBLIC"_s}};
}

// Builds one page of a paged answer. hasNext follows from the numbers: page 1 of 3 gives true,
// page 3 of 3 gives false. The total is the size of this page alone, so it does not add up over
// several pages; cases that page rely on totalPages and hasNext.
FakeResponse pageOf(const QJsonArray &items, int page = 1, int totalPages = 1)
{
    return FakeResponse::json(success(QJsonObject{{u"items"_s, items},
                                                  {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                                                {u"limit"_s, 25},
                                                                                {u"total"_s, int(items.size())},
                                                                                {u"totalPages"_s, totalPages},
                                                                                {u"hasNext"_s, page < totalPages}}}}));
}

// Reads the queue as it stands at this moment, in queue order. A toast that follows a network
// answer is not there yet right after a click, so cases poll this with QTRY_VERIFY.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// Returns the ids in the order they were sent, so a comparison also checks the order of selection.
// A body that is not JSON, or has no contactIds array, gives an empty list and not an error.
QStringList bodyIds(const FakeRequest &request)
{
    QStringList out;
    for (const QJsonValue &v : QJsonDocument::fromJson(request.body).object().value(u"contactIds"_s).toArray())
        out.append(v.toString());
    return out;
}

// The list page under a router, the contacts page beneath it.
struct Window {
    // Declared before the router, so it is destroyed after it: the router is built with a pointer
    // to this widget, which has to stay valid for the router's whole life.
    QWidget host;
    std::unique_ptr<UrlRouter> router;
    // Handed to the page by its route, so clock.advance(300) lets a search delay run out without
    // real waiting. Network delays set with withDelay are not moved by it.
    FakePollClock clock;

    // Starts at /contacts and pushes the list on top, which gives "back" a page to land on.
    // Without that lower page, a case could not tell leaving the selection from leaving the list,
    // nor see the list page go away after a delete.
    explicit Window(const QString &list = kList)
    {
        host.resize(1200, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        const auto stub = [](const RouterState &) -> QWidget * { return new QWidget; };
        config.routes = {
            RouteDefinition::page(u"/contacts"_s, stub),
            RouteDefinition::page(u"/contacts/:id"_s, stub),
            RouteDefinition::page(u"/contact-lists/:id"_s,
                                  [this](const RouterState &s) -> QWidget * {
                                      // The builder reaches the clock through the captured this,
                                      // so the Window has to stay at its address for as long as
                                      // the router can build pages. For /contact-lists/l1 the id
                                      // parameter is "l1".
                                      return new ContactListDetailPage(test::services(), s.pathParameter(u"id"_s),
                                                                       clock);
                                  }),
            RouteDefinition::page(u"/home"_s, stub),
        };
        config.initialLocation = u"/contacts"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        // Has to be in place before a case opens a dialog, since pressInFront and the cases look
        // up the front entry through this host.
        OverlayHost::install(&host);
        host.show();
        router->push(u"/contact-lists/"_s + list);
    }

    // Null as soon as another kind of page is current, because the cast fails on the plain stub
    // widgets. Cases use that to see that the list page was left.
    ContactListDetailPage *page() const { return qobject_cast<ContactListDetailPage *>(router->currentPage()); }

    // The title-bar action as the bar builds it now.
    QAbstractButton *action(const QString &objectName)
    {
        // The page publishes builders, not widgets, so this runs them in order until the object
        // name matches. Every call makes new widgets that reflect the page's present state; ask
        // again after a state change instead of keeping the pointer. The result is null when there
        // is no list page, no action of that name, or the match is not a button.
        ContactListDetailPage *p = page();
        if (!p || !p->inputs().actions)
            return nullptr;
        for (const PageActionBuilder &make : *p->inputs().actions) {
            QWidget *built = make();
            // Parented to the host, the built widget has an owner that deletes it, and it is shown
            // so that it can take a synthetic click.
            built->setParent(&host);
            built->show();
            if (built->objectName() == objectName)
                return qobject_cast<QAbstractButton *>(built);
        }
        return nullptr;
    }

    // Presses a button by its text in the topmost overlay entry. It does not wait: with no entry
    // open, or no such button in it, it returns false at once, so callers first poll for topEntry.
    bool pressInFront(const QString &text)
    {
        OverlayEntry *entry = OverlayHost::of(&host)->topEntry();
        QAbstractButton *button = entry ? test::childWithText<QAbstractButton>(entry, text) : nullptr;
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // Searches the host's whole widget tree. It stays non-null until the sheet object is really
    // deleted, which is why closing is checked with QTRY_VERIFY.
    MultiSelectContactsSheet *sheet() const { return host.findChild<MultiSelectContactsSheet *>(); }
};

// Waits in three steps: the router shows the page, the list has stopped loading, and the members
// have stopped loading. A failed list counts as finished too, so error cases can use this. The
// result is null if the page never came up; callers check it with QVERIFY to end their own case.
ContactListDetailPage *openPage(Window &w)
{
    ContactListDetailPage *page = nullptr;
    // The QTRY macros leave the enclosing function with a plain return, which does not compile in
    // a function returning a pointer. The void lambda gives them something to return from, and the
    // outer function still hands back what was found.
    [&] {
        QTRY_VERIFY((page = w.page()));
        QTRY_VERIFY(page->shown() != ContactListDetailPage::Shown::loading);
        QTRY_VERIFY(!page->isLoadingMembers());
    }();
    return page;
}

// Finds a row by the id it acts under, which is the embedded contact's id where that differs from
// the contactId. Look a row up again after the selection mode changes, since the row widgets may
// have been replaced by then.
ContactListMemberRow *rowFor(ContactListDetailPage *page, const QString &contactId)
{
    for (ContactListMemberRow *row : page->rows()) {
        if (row->contactId() == contactId)
            return row;
    }
    return nullptr;
}

// A held press on the row, released once the selection started.
bool hold(ContactListDetailPage *page, ContactListMemberRow *row)
{
    if (!row)
        return false;
    // The row may be deleted when the selection starts, while the button is still down. The
    // guarded pointer turns null in that case and the release is skipped instead of going to a
    // dead widget.
    QPointer<ContactListMemberRow> guard(row);
    QTest::mousePress(row, Qt::LeftButton, {}, row->rect().center());
    // The press has to be held in real time: the wait runs the event loop for up to 5000 ms, and
    // the fake clock is not touched. The row's own contact is selected by the hold, so callers do
    // not click it again.
    const bool started = QTest::qWaitFor([page] { return page->inSelectionMode(); }, 5000);
    if (guard)
        QTest::mouseRelease(guard, Qt::LeftButton, {}, guard->rect().center());
    return started;
}

QString pageOfRequest(const FakeRequest &r) { return r.queryValue(u"page"_s); }

} // namespace

// The contact list page and its add-members sheet through the real list client.
class ContactListDetailPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records toasts that go through the UI host. These are separate from the ToastQueue that
    // toastTitles reads, so a check that a message never reached the user has to pick the right
    // one.
    test::RecordingUiHost m_ui;

    // Answers each page and each search with the same members. Cases that need different pages or
    // searches register their own handler instead. The count goes into the list's JSON alone.
    void serveList(const QJsonArray &members, int count = 3)
    {
        m_backend.on(u"GET"_s, kListPath, FakeResponse::json(success(listJson(count))));
        m_backend.on(u"GET"_s, kMembersPath, pageOf(members));
    }
    // Counts since the last clearRequests, so a case that wants the effect of one action takes a
    // number before and after it.
    int gets(const QString &path) const { return int(m_backend.requestsTo(u"GET"_s, path).size()); }

private Q_SLOTS:
    // Signs in once for all cases. The requests this makes are wiped by init, so the counts in a
    // case start from zero.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The global UI host must not go on pointing at m_ui, which dies with this test object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // Routes go as well as requests, so a case has to register every answer it depends on and
        // cannot lean on one left by an earlier case.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.toasts.clear();
        ToastQueue::instance()->clear();
    }

    void bulkRemovalOfASelection_data()
    {
        // A 404 means the bulk path is not there, and the page falls back to one DELETE per
        // contact. Any fallback after a 500 would be wrong, so that row expects no DELETE, a
        // failure toast and no reload.
        QTest::addColumn<int>("bulkStatus");
        QTest::addColumn<QStringList>("deletes");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("no bulk path: one by one")
            << 404 << QStringList{u"c1"_s, u"c2"_s} << u"Removed 2 member(s)"_s << true;
        QTest::newRow("server error") << 500 << QStringList() << u"Failed to remove selected members"_s << false;
    }
    void bulkRemovalOfASelection()
    {
        QFETCH(int, bulkStatus);
        QFETCH(QStringList, deletes);
        QFETCH(QString, toast);
        QFETCH(bool, reloaded);
        serveList({member(u"c1"_s, u"Ada"_s), member(u"c2"_s, u"Ben"_s), member(u"c3"_s, u"Cleo"_s)});
        m_backend.on(u"POST"_s, kMembersPath + u"/bulk/remove"_s,
                     FakeResponse::json(bulkStatus, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"x"_s}}));
        // Registered for the 500 row too, so an unwanted fallback there would succeed and show up
        // in the list of deletes.
        m_backend.on(u"DELETE"_s, kMembersPath + u"/:contactId"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w;
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        // The list, then its first page of members.
        const QList<FakeRequest> first = m_backend.requests();
        // Exactly two requests, in this order: the members are asked for after the list itself.
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(0).path, kListPath);
        QCOMPARE(first.at(1).path, kMembersPath);
        QCOMPARE(pageOfRequest(first.at(1)), u"1"_s);
        QCOMPARE(first.at(1).queryValue(u"limit"_s), u"25"_s);
        QCOMPARE(page->inputs().title, u"List"_s);

        // The hold ticks c1, and the click on c2 then ticks instead of opening the contact,
        // because the page is already selecting. c3 stays unticked as the counter-example for the
        // accessibility check below.
        QVERIFY(hold(page, rowFor(page, u"c1"_s)));
        QTRY_VERIFY(rowFor(page, u"c2"_s));
        QTest::mouseClick(rowFor(page, u"c2"_s), Qt::LeftButton);
        QCOMPARE(page->selectedIds(), (QStringList{u"c1"_s, u"c2"_s}));
        QCOMPARE(page->inputs().title, u"2 selected"_s);
        QVERIFY(!page->addButton()->isVisible());
        // What assistive technology reads of the rows and the selection actions.
        QAccessibleInterface *ben = QAccessible::queryAccessibleInterface(rowFor(page, u"c2"_s));
        QCOMPARE(ben->text(QAccessible::Name), u"Ben"_s);
        QVERIFY(ben->state().checkable && ben->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(rowFor(page, u"c3"_s))->state().checked);
        QCOMPARE(QAccessible::queryAccessibleInterface(w.action(u"contactListSelectAll"_s))->text(QAccessible::Name),
                 u"Select all"_s);
        QAbstractButton *remove = w.action(u"contactListRemoveSelected"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(remove)->text(QAccessible::Name), u"Remove selected"_s);

        // Taken just before the removal, so the loads made while opening the page do not pass for
        // a reload.
        const int listGets = gets(kListPath);
        const int memberGets = gets(kMembersPath);
        QTest::mouseClick(remove, Qt::LeftButton);
        QTRY_VERIFY(OverlayHost::of(&w.host)->topEntry());
        QVERIFY(test::readTexts(OverlayHost::of(&w.host)->topEntry())
                    .contains(u"Remove 2 selected member(s) from this list?"_s));
        QVERIFY(w.pressInFront(u"Remove"_s));
        QTRY_VERIFY(toastTitles().contains(toast));
        // One bulk request in both rows. The page tries the bulk path first, even when it goes on
        // to delete one by one.
        const QList<FakeRequest> bulk = m_backend.requestsTo(u"POST"_s, kMembersPath + u"/bulk/remove"_s);
        QCOMPARE(bulk.size(), 1);
        QCOMPARE(bodyIds(bulk.first()), (QStringList{u"c1"_s, u"c2"_s}));
        QStringList deleted;
        // The last path segment is the contact id: /contact-lists/l1/members/c1 gives "c1". The
        // order of the deletes has to follow the order of selection.
        for (const FakeRequest &r : m_backend.requestsTo(u"DELETE"_s, kMembersPath + u"/:contactId"_s))
            deleted.append(r.path.section(u'/', -1));
        QCOMPARE(deleted, deletes);
        // Compares yes or no, not a number: the list and its members both have to be read again
        // after a success, and neither after a failure.
        QCOMPARE(gets(kListPath) > listGets, reloaded);
        QCOMPARE(gets(kMembersPath) > memberGets, reloaded);
        // The missing bulk path itself is no news to the user.
        QCOMPARE(m_ui.toastsTitled(u"Resource not found."_s), 0);
        if (reloaded) {
            QVERIFY(!page->inSelectionMode());
            QCOMPARE(page->inputs().title, u"List"_s);
        } else {
            // After a failure the selection stays, so the user can press again without ticking
            // everything anew, and the removing state has ended.
            QVERIFY(page->inSelectionMode());
            QCOMPARE(page->selectedIds(), (QStringList{u"c1"_s, u"c2"_s}));
            QVERIFY(!page->isRemoving());
        }
    }

    void removingTheLastRowOfAPageGoesBack_data()
    {
        // Columns are the page to go to, the rows on it, and the page expected to be read after
        // one removal. Page 3 with one row becomes empty, so page 2 is read; with two rows, page 3
        // still has one and stays; page 1 has nothing before it, so it is read again even when
        // empty.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("rowsOnPage");
        QTest::addColumn<QString>("reloaded");
        QTest::newRow("only row of page 3") << 3 << 1 << u"2"_s;
        QTest::newRow("one of two on page 3") << 3 << 2 << u"3"_s;
        QTest::newRow("only row of page 1") << 1 << 1 << u"1"_s;
    }
    void removingTheLastRowOfAPageGoesBack()
    {
        QFETCH(int, page);
        QFETCH(int, rowsOnPage);
        QFETCH(QString, reloaded);
        // The pages run up to the one under test, which makes it the last one. The handler below
        // gives that page rowsOnPage members and every earlier page a full 25.
        const int total = page == 1 ? 1 : 3;
        m_backend.on(u"GET"_s, kListPath, FakeResponse::json(success(listJson(51))));
        m_backend.on(u"GET"_s, kMembersPath, [total, rowsOnPage](const FakeRequest &r) {
            const int p = r.queryValue(u"page"_s).toInt();
            QJsonArray items;
            const int n = p == total ? rowsOnPage : 25;
            // Ids carry page and position, such as p3-0, so rows of different pages are never
            // taken for the same contact. The answers do not change after the DELETE: this case
            // checks which page is asked for, not the rows shown afterwards.
            for (int i = 0; i < n; ++i)
                items.append(member(u"p"_s + QString::number(p) + u"-"_s + QString::number(i), u"Person"_s));
            return pageOf(items, p, total);
        });
        // Slow enough that a second press meets the first request still out.
        m_backend.on(u"DELETE"_s, kMembersPath + u"/:contactId"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}).withDelay(200));
        Window w;
        ContactListDetailPage *p = openPage(w);
        QVERIFY(p);
        if (page > 1) {
            // The pager's "Next" up to the page.
            for (int shown = 1; shown < page; ++shown) {
                // Reaching page 3 takes two presses. Each one waits until the previous page has
                // finished loading, since the button must be visible and enabled again to take the
                // click.
                QTRY_VERIFY(p->membersFrame()->nextPageButton() && p->membersFrame()->nextPageButton()->isVisible());
                QTRY_VERIFY(p->membersFrame()->nextPageButton()->isEnabled());
                QTest::mouseClick(p->membersFrame()->nextPageButton(), Qt::LeftButton);
                QTRY_COMPARE(p->currentPage(), shown + 1);
                QTRY_VERIFY(!p->isLoadingMembers());
            }
            QTRY_COMPARE(p->currentPage(), page);
            QTRY_VERIFY(!p->isLoadingMembers());
        }
        QCOMPARE(p->rows().size(), rowsOnPage);
        const int listGets = gets(kListPath);
        // From here on the recorded requests belong to the removal alone, which lets the checks
        // below ask for exact numbers.
        m_backend.clearRequests();
        GlyphButton *remove = p->rows().first()->removeButton();
        QCOMPARE(remove->accessibleName(), u"Remove from list"_s);
        QTest::mouseClick(remove, Qt::LeftButton);
        QTest::mouseClick(remove, Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Removed"_s));
        // Two presses, one request: the second press is ignored while the first removal is still
        // out.
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, kMembersPath + u"/:contactId"_s).size(), 1);
        // Read as soon as the toast is seen, with no further wait, so the page must have sent its
        // reloads by the time it says "Removed".
        const QList<FakeRequest> pages = m_backend.requestsTo(u"GET"_s, kMembersPath);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pageOfRequest(pages.first()), reloaded);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, kListPath).size(), 1);
        Q_UNUSED(listGets);
        QCOMPARE(toastTitles().count(u"Failed to remove"_s), 0);
    }

    // A member whose embedded contact has another id than its contactId is ticked, selected
    // with "Select all" and removed under the embedded id, the same one everywhere.
    void oneIdForEveryMemberAction()
    {
        // Ines has a contactId of stale-9 but an embedded contact c9, and c2 appears twice. The
        // page therefore has three members to read but two contacts to show.
        serveList(
            {member(u"stale-9"_s, u"Ines"_s, u"c9"_s), member(u"c2"_s, u"Ben"_s), member(u"c2"_s, u"Ben again"_s)});
        m_backend.on(u"POST"_s, kMembersPath + u"/bulk/remove"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w;
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        // The repeated contact shows once.
        QCOMPARE(page->rows().size(), 2);
        QVERIFY(hold(page, rowFor(page, u"c9"_s)));
        QCOMPARE(page->selectedIds(), QStringList{u"c9"_s});
        QTRY_VERIFY(rowFor(page, u"c9"_s) && rowFor(page, u"c9"_s)->isChecked());
        // "Select all" keeps what was already ticked and adds the rest, with each contact once.
        // The same two ids then have to reach the bulk request in the same order.
        QTest::mouseClick(w.action(u"contactListSelectAll"_s), Qt::LeftButton);
        QCOMPARE(page->selectedIds(), (QStringList{u"c9"_s, u"c2"_s}));
        QTRY_VERIFY(rowFor(page, u"c2"_s) && rowFor(page, u"c2"_s)->isChecked() && rowFor(page, u"c9"_s)->isChecked());
        QTest::mouseClick(w.action(u"contactListRemoveSelected"_s), Qt::LeftButton);
        QTRY_VERIFY(OverlayHost::of(&w.host)->topEntry());
        QVERIFY(w.pressInFront(u"Remove"_s));
        QTRY_VERIFY(toastTitles().contains(u"Removed 2 member(s)"_s));
        QCOMPARE(bodyIds(m_backend.requestsTo(u"POST"_s, kMembersPath + u"/bulk/remove"_s).first()),
                 (QStringList{u"c9"_s, u"c2"_s}));
    }

    void systemBackLeavesTheSelectionNotThePage_data()
    {
        // The text picks the input in the test body; anything other than the first two falls
        // through to the mouse button.
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << u"escape"_s;
        QTest::newRow("Alt+Left") << u"alt-left"_s;
        QTest::newRow("mouse back button") << u"mouse"_s;
    }
    void systemBackLeavesTheSelectionNotThePage()
    {
        QFETCH(QString, how);
        serveList({member(u"c1"_s, u"Ada"_s), member(u"c2"_s, u"Ben"_s)});
        Window w;
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        QVERIFY(hold(page, rowFor(page, u"c1"_s)));
        QTRY_VERIFY(rowFor(page, u"c1"_s));
        ContactListMemberRow *row = rowFor(page, u"c1"_s);
        // The key events are sent to a focused row inside the page, so the page has to catch
        // "back" from its own children and not just when it has focus itself.
        row->setFocus();
        if (how == u"escape"_s)
            QTest::keyClick(row, Qt::Key_Escape);
        else if (how == u"alt-left"_s)
            QTest::keyClick(row, Qt::Key_Left, Qt::AltModifier);
        else
            QTest::mousePress(row, Qt::BackButton, {}, row->rect().center());
        // Checked without waiting: the selection must be gone by the time the event has been
        // handled. The add button below may take a moment to return, so that one is polled.
        QVERIFY(!page->inSelectionMode());
        QVERIFY(page->selectedIds().isEmpty());
        QCOMPARE(page->inputs().title, u"List"_s);
        // The same page object is still current. Had the router handled the event as well, the
        // /contacts page beneath would be in front.
        QCOMPARE(w.page(), page);
        QTRY_VERIFY(page->addButton()->isVisible());
    }

    // Enter on a row opens the member's contact under the one id; while selecting, Space ticks.
    void theKeyboardOpensAndTicksRows()
    {
        serveList({member(u"stale-9"_s, u"Ines"_s, u"c9"_s), member(u"c2"_s, u"Ben"_s)});
        Window w;
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        ContactListMemberRow *ines = rowFor(page, u"c9"_s);
        // Both the row and its remove button must be reachable with Tab, or a keyboard user could
        // open a member but not remove one.
        QVERIFY(ines && ines->focusPolicy() & Qt::TabFocus);
        QVERIFY(ines->removeButton()->focusPolicy() & Qt::TabFocus);
        ines->setFocus();
        QTest::keyClick(ines, Qt::Key_Return);
        // The location ends in c9 and not stale-9: opening uses the embedded id, as selecting and
        // removing do.
        QTRY_COMPARE(w.router->location(), u"/contacts/c9"_s);
        w.router->pop();
        // Going back returns to the same page object, not a newly built one, so the pointer taken
        // at the start is still good.
        QTRY_COMPARE(w.page(), page);
        QVERIFY(hold(page, rowFor(page, u"c2"_s)));
        QTRY_VERIFY(rowFor(page, u"c9"_s));
        QTest::keyClick(rowFor(page, u"c9"_s), Qt::Key_Space);
        // The ids come in the order they were ticked, c2 before c9, although c9 stands first in
        // the list.
        QTRY_COMPARE(page->selectedIds(), (QStringList{u"c2"_s, u"c9"_s}));
        QCOMPARE(page->inputs().title, u"2 selected"_s);
    }

    void searchWaitsAndOnlyTheNewestAnswerLands()
    {
        m_backend.on(u"GET"_s, kListPath, FakeResponse::json(success(listJson())));
        // The search "slow" answers after 400 ms and the others at once, so an older answer
        // arrives after a newer one. The empty search gives c-new as well, which means that c-old
        // on screen can only come from the late answer.
        m_backend.on(u"GET"_s, kMembersPath, [](const FakeRequest &r) {
            const QString search = r.queryValue(u"search"_s);
            if (search == u"slow"_s)
                return pageOf({member(u"c-old"_s, u"Old answer"_s)}).withDelay(400);
            if (search == u"nobody"_s)
                return pageOf({});
            return pageOf({member(u"c-new"_s, u"New answer"_s)});
        });
        Window w;
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        // Counts member answers from here on; the page's first load has already been served and is
        // not included.
        int served = 0;
        connect(&m_backend, &FakeBackend::requestServed, page,
                [&](const QString &, const QString &path, int) { served += path == kMembersPath; });
        QLineEdit *edit = page->searchField()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, u"slow"_s);
        // The delay is 300 ms. At 299 ms, with the network settled, the count is still the one
        // request from opening; one more millisecond sends the search.
        w.clock.advance(299);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(gets(kMembersPath), 1);
        w.clock.advance(1);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kMembersPath, 2));
        edit->clear();
        QTest::keyClicks(edit, u"fast"_s);
        w.clock.advance(300);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kMembersPath, 3));
        // Two answers means that the late "slow" one has come in too. Checking the rows earlier
        // would pass even if the older answer were about to overwrite the newer one, so the events
        // are drained as well.
        QTRY_COMPARE(served, 2);
        QTRY_VERIFY(!page->isLoadingMembers());
        test::drainEvents();
        QCOMPARE(page->rows().size(), 1);
        QCOMPARE(page->rows().first()->contactId(), u"c-new"_s);

        edit->clear();
        QTest::keyClicks(edit, u"nobody"_s);
        w.clock.advance(300);
        QTRY_VERIFY(page->emptyText());
        // An empty search result reads differently from an empty list, which shows "No members
        // yet".
        QCOMPARE(page->emptyText()->text(), u"No matching members"_s);
        // The field's clear button loads page 1 at once.
        const int before = gets(kMembersPath);
        // The clock is not advanced here, so this request cannot be the result of the typing
        // delay.
        QTest::mouseClick(page->searchField()->clearButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kMembersPath, before + 1));
        // With no search text the parameter is left out altogether, not sent empty.
        QVERIFY(!m_backend.requestsTo(u"GET"_s, kMembersPath).last().query.hasQueryItem(u"search"_s));
    }

    void aFailedLoadShowsItsError()
    {
        m_backend.on(u"GET"_s, kListPath,
                     FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Boom"_s}}));
        Window w;
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        // The list itself failed, so there is nothing to add members to and nothing to describe:
        // the add button is hidden and the screen context gives no snapshot.
        QCOMPARE(page->shown(), ContactListDetailPage::Shown::error);
        QVERIFY(test::childWithText<QLabel>(page->frame()->errorView(), u"Failed to load list"_s));
        QVERIFY(!page->frame()->failureLabel()->text().isEmpty());
        QVERIFY(!page->screenContext()->buildSnapshot());
        QVERIFY(!page->addButton()->isVisible());
    }

    void theScreenContextNamesTheList()
    {
        // No members and a count of 0, which brings up the text for an empty list.
        serveList({}, 0);
        Window w;
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        QCOMPARE(page->emptyText()->text(), u"No members yet"_s);
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"contact_lists.detail"_s);
        QCOMPARE(snapshot->modules.first().title, u"This contact_list"_s);
        const QJsonObject envelope = snapshot->modules.first().envelope;
        QCOMPARE(envelope.value(u"id"_s).toString(), kList);
        QCOMPARE(envelope.value(u"type"_s).toString(), u"PUBLIC"_s);
        QCOMPARE(envelope.value(u"memberCount"_s).toInt(), 0);
        // The served description is just blanks and counts as none, so the key must be absent and
        // not an empty string.
        QVERIFY(!envelope.contains(u"description"_s));
        QCOMPARE(envelope.value(u"tags"_s).toArray().size(), 1);
    }

    void deletingTheListLeavesWithoutAToast()
    {
        serveList({member(u"c1"_s, u"Ada"_s)});
        m_backend.on(u"DELETE"_s, kListPath, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w;
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        QTest::mouseClick(w.action(u"contactListDelete"_s), Qt::LeftButton);
        QTRY_VERIFY(OverlayHost::of(&w.host)->topEntry());
        QVERIFY(w.pressInFront(u"Delete"_s));
        // The list page is no longer current; the router is back on the page beneath it. The list
        // was deleted with one request, and the page's disappearance is the only sign the user
        // gets.
        QTRY_VERIFY(!w.page());
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, kListPath).size(), 1);
        QVERIFY(toastTitles().isEmpty());
    }

    // The sheet: ticks survive searches, the button counts them, an older query's page never
    // lands, and the ticked ids go to the bulk add in the order ticked.
    void theSheetAddsWhatWasTicked()
    {
        serveList({member(u"c1"_s, u"Ada"_s)}, 1);
        m_backend.on(u"GET"_s, u"/contacts/combined"_s, [](const FakeRequest &r) {
            const QString search = r.queryValue(u"search"_s);
            const int p = r.queryValue(u"page"_s).toInt();
            QJsonArray items;
            if (search.isEmpty()) {
                for (int i = 0; i < 25; ++i) {
                    // Numbers run on over the pages: page 1 holds k0 to k24, page 2 starts at (2 -
                    // 1) * 25 + 0 = k25. Ids from a search start with "z-" instead, so the origin
                    // of a row can be read from its id.
                    const QString id = u"k"_s + QString::number((p - 1) * 25 + i);
                    items.append(contactJson(id, u"Person "_s + id));
                }
                // The second page comes late, after the next search has landed.
                return p == 1 ? pageOf(items, 1, 3) : pageOf(items, p, 3).withDelay(400);
            }
            items.append(contactJson(u"z-"_s + search, u"Found "_s + search));
            return pageOf(items);
        });
        m_backend.on(u"POST"_s, kMembersPath + u"/bulk"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w;
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        MultiSelectContactsSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = w.sheet()));
        QTRY_VERIFY(!sheet->isLoading());
        QTRY_VERIFY(sheet->rows().size() >= 2);
        QCOMPARE(sheet->addButton()->text(), u"Add"_s);
        // With nothing ticked the button shows no count and has no press action, so an empty add
        // cannot be sent.
        QVERIFY(!sheet->addButton()->hasPressAction());

        // The second row is ticked before the first, so the final request can tell the order of
        // ticking (k1, k0) from the order of the list (k0, k1).
        QTest::mouseClick(sheet->rows().at(1), Qt::LeftButton);
        QTest::mouseClick(sheet->rows().at(0), Qt::LeftButton);
        QCOMPARE(sheet->addButton()->text(), u"Add (2)"_s);
        // Ticking and unticking leaves the count as it was.
        QTest::mouseClick(sheet->rows().at(2), Qt::LeftButton);
        QTest::mouseClick(sheet->rows().at(2), Qt::LeftButton);
        QCOMPARE(sheet->addButton()->text(), u"Add (2)"_s);

        // Connected after the first page has landed, so it counts two answers: the one for "ro"
        // and the late page 2.
        int served = 0;
        connect(&m_backend, &FakeBackend::requestServed, sheet,
                [&](const QString &, const QString &path, int) { served += path == u"/contacts/combined"_s; });
        // Scrolling near the end asks for page 2, which answers late.
        sheet->listViewport()->verticalScrollBar()->setValue(sheet->listViewport()->verticalScrollBar()->maximum());
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/contacts/combined"_s, 2));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/contacts/combined"_s).last().queryValue(u"page"_s), u"2"_s);
        QLineEdit *edit = sheet->searchField()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, u"ro"_s);
        w.clock.advance(300);
        QTRY_VERIFY(!sheet->isLoading());
        QTRY_COMPARE(sheet->rows().size(), 1);
        // The third tick is made while k0 and k1 are filtered out of view. The button still counts
        // them, which shows that ticks are kept by id and not by visible row.
        QTest::mouseClick(sheet->rows().first(), Qt::LeftButton);
        QCOMPARE(sheet->addButton()->text(), u"Add (3)"_s);
        // The late page of the earlier query arrives and is dropped.
        QTRY_COMPARE(served, 2);
        test::drainEvents();
        // Had the late page been appended, there would be 26 contacts here: the one found and 25
        // more.
        QCOMPARE(sheet->contacts().size(), 1);
        edit->clear();
        QTest::keyClicks(edit, u"su"_s);
        w.clock.advance(300);
        // Waits for the query as well as for the load: isLoading alone could still be false from
        // the previous search.
        QTRY_VERIFY(!sheet->isLoading() && sheet->searchQuery() == u"su"_s);
        QCOMPARE(sheet->addButton()->text(), u"Add (3)"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(sheet->addButton())->text(QAccessible::Name), u"Add (3)"_s);

        QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Added 3 members"_s));
        const QList<FakeRequest> bulk = m_backend.requestsTo(u"POST"_s, kMembersPath + u"/bulk"_s);
        QCOMPARE(bulk.size(), 1);
        // None of the ticked contacts matches the current search "su", yet all three are sent.
        QCOMPARE(bodyIds(bulk.first()), (QStringList{u"k1"_s, u"k0"_s, u"z-ro"_s}));
    }

    void cancellingTheSheetSendsNothing()
    {
        serveList({member(u"c1"_s, u"Ada"_s)}, 1);
        m_backend.on(u"GET"_s, u"/contacts/combined"_s, pageOf({contactJson(u"k0"_s, u"Kim"_s)}));
        Window w;
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        MultiSelectContactsSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = w.sheet()));
        QTRY_VERIFY(!sheet->rows().isEmpty());
        // One contact is ticked before cancelling, so there would be something to send if closing
        // the sheet also added.
        QTest::mouseClick(sheet->rows().first(), Qt::LeftButton);
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!w.sheet());
        // Gives a request that was wrongly started time to arrive before the count of zero is
        // taken.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, kMembersPath + u"/bulk"_s).size(), 0);
        QVERIFY(toastTitles().isEmpty());
    }

    // The sheet keeps asking for pages while its rows do not fill its view, and stops once they
    // do or none is left: the devbackend's contacts in windows of three heights.
    void theSheetFillsATallWindow_data()
    {
        // The height is the window's, and pages is how many the sheet should load by itself at
        // that height. Three is every page there is, so the last row also covers stopping when
        // nothing is left.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pages");
        QTest::newRow("the first page fills the view") << 900 << 1;
        QTest::newRow("two pages fill the view") << 2400 << 2;
        QTest::newRow("every page fits") << 5000 << 3;
    }
    void theSheetFillsATallWindow()
    {
        QFETCH(int, height);
        QFETCH(int, pages);
        test::installContactRoutes(m_backend, u"user-demo"_s);
        Window w(u"list-spring-fair"_s);
        // Resized before the sheet is opened, so the sheet is laid out at the final height from
        // the start.
        w.host.resize(1200, height);
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        MultiSelectContactsSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = w.sheet()));
        const QScrollBar *bar = sheet->listViewport()->verticalScrollBar();
        // A scroll range above zero means the rows overflow the view. Without the last condition
        // the wait could end in the gap between one page landing and the next being asked for.
        QTRY_VERIFY(!sheet->isLoading() && !sheet->isLoadingMore() && (bar->maximum() > 0 || !sheet->hasMore()));
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(sheet->page(), pages);
        QStringList asked;
        for (const FakeRequest &r : m_backend.requestsTo(u"GET"_s, u"/contacts/combined"_s))
            asked.append(pageOfRequest(r));
        QStringList expected;
        for (int p = 1; p <= pages; ++p)
            expected.append(QString::number(p));
        // Each page is asked for once and in order: for a height of 2400 that is "1", "2". A
        // repeated or skipped page would show here even if the final page number were right.
        QCOMPARE(asked, expected);
        QCOMPARE(sheet->hasMore(), pages < 3);
    }

    // A further page that fails while the rows do not fill the view is asked for again only
    // when the wheel turns down over the list, not at once and again.
    void aFailedPageOfATallSheetWaitsForTheWheel()
    {
        serveList({member(u"c1"_s, u"Ada"_s)}, 1);
        m_backend.on(u"GET"_s, u"/contacts/combined"_s, [](const FakeRequest &r) {
            // Page 1 has three rows and claims a second page, so the view is not filled and the
            // sheet asks for page 2 by itself. That page fails every time.
            if (r.queryValue(u"page"_s) != u"1"_s)
                return FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"down"_s}});
            QJsonArray items;
            for (int i = 0; i < 3; ++i)
                items.append(contactJson(u"k"_s + QString::number(i), u"Person"_s));
            return pageOf(items, 1, 2);
        });
        Window w;
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        MultiSelectContactsSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = w.sheet()));
        // Adds one for each request whose page is 2, so it can be polled like a counter.
        const auto pageTwoAsks = [this] {
            int n = 0;
            for (const FakeRequest &r : m_backend.requestsTo(u"GET"_s, u"/contacts/combined"_s))
                n += pageOfRequest(r) == u"2"_s;
            return n;
        };
        QTRY_COMPARE(pageTwoAsks(), 1);
        QTRY_VERIFY(!sheet->isLoadingMore());
        // Lets an immediate repeat of the failed request show itself before the count is compared
        // again.
        QVERIFY(test::settleNetwork(m_backend));
        test::drainEvents();
        QCOMPARE(pageTwoAsks(), 1);
        // The failure costs nothing that was already loaded: the three contacts of page 1 stay.
        QCOMPARE(sheet->contacts().size(), 3);
        QWidget *list = sheet->listViewport()->viewport();
        // With too few rows there is no scroll range and the scroll bar never moves, so the wheel
        // event itself has to be what triggers the retry. An angle delta of -120 is one notch
        // down, sent to the inner viewport, where a scroll area gets its wheel events.
        const QPointF at(list->width() / 2.0, list->height() / 2.0);
        QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
        QTRY_COMPARE(pageTwoAsks(), 2);
    }

    // Refresh while a member's removal is out, whichever answers first, or while the reads
    // after it are out: every load ends, the removed member stays out, and the list shows with
    // both controls enabled.
    void refreshDuringARemovalEndsWithTheList_data()
    {
        // Names the order in which the held answers are let go; the test body branches on the
        // text.
        QTest::addColumn<QString>("order");
        QTest::newRow("the removal answers before the refresh") << u"removal first"_s;
        QTest::newRow("the refresh answers before the removal") << u"refresh first"_s;
        QTest::newRow("refresh while the reads after the removal are out") << u"during the reads"_s;
    }
    void refreshDuringARemovalEndsWithTheList()
    {
        QFETCH(QString, order);
        const QString members = u"/contact-lists/:id/members"_s;
        test::installContactRoutes(m_backend, u"user-demo"_s);
        Window w(u"list-spring-fair"_s);
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        const int before = int(page->members().size());
        // With at least two members, the list is still not empty after the removal, so the final
        // check can expect the list view.
        QVERIFY(before > 1);
        const QString gone = page->rows().first()->contactId();
        // Set before the press, so the DELETE is caught and the test decides when it answers.
        const int removal = m_backend.holdBack(u"DELETE"_s, members + u"/:contactId"_s);
        QTest::mouseClick(page->rows().first()->removeButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForHeld(1));
        // The reads are held back from here and not from the start, or the page could never have
        // finished opening.
        const QList<int> reads{m_backend.holdBack(u"GET"_s, u"/contact-lists/:id"_s),
                               m_backend.holdBack(u"GET"_s, members)};
        const auto releaseReads = [&] {
            for (int hold : reads)
                m_backend.release(hold);
        };
        // The action is built anew at each press and must be enabled while the removal is out. A
        // failed QVERIFY in here records the failure but leaves just the lambda.
        const auto pressRefresh = [&] {
            QAbstractButton *refresh = w.action(u"contactListRefresh"_s);
            QVERIFY(refresh && refresh->isEnabled());
            QTest::mouseClick(refresh, Qt::LeftButton);
        };
        if (order == u"during the reads"_s) {
            m_backend.release(removal);
            // Two held requests: the reads of the list and of its members that the finished
            // removal has set off. The refresh is pressed on top of them.
            QVERIFY(m_backend.waitForHeld(2));
            pressRefresh();
            releaseReads();
        } else {
            pressRefresh();
            // Three held requests: the DELETE and the refresh's two reads.
            QVERIFY(m_backend.waitForHeld(3));
            if (order == u"removal first"_s) {
                m_backend.release(removal);
                // The list and the page asked again after the removal, beside the refresh's.
                QVERIFY(m_backend.waitForHeld(4));
                releaseReads();
            } else {
                releaseReads();
                // The refresh must end by itself while the removal is still unanswered; a load
                // that waited for the DELETE would hang here.
                QTRY_VERIFY(!page->isLoadingMembers());
                m_backend.release(removal);
            }
        }
        QTRY_VERIFY(toastTitles().contains(u"Removed"_s));
        QVERIFY(test::settleNetwork(m_backend));
        QTRY_VERIFY(!page->isLoadingMembers());
        QCOMPARE(page->shown(), ContactListDetailPage::Shown::content);
        QCOMPARE(page->membersFrame()->shownView(), ListPageFrame::View::list);
        // The members shown and the list's own count both have to drop by exactly one, whichever
        // answer came last. An older read that put the removed member back would break one of
        // them.
        QCOMPARE(page->members().size(), before - 1);
        QVERIFY(!rowFor(page, gone));
        QCOMPARE(page->list()->memberCount, before - 1);
        QVERIFY(w.action(u"contactListRefresh"_s)->isEnabled());
        QVERIFY(page->addButton()->isVisible() && page->addButton()->isEnabled());
    }

    // The devbackend's newsletter: 60 members over three pages, some without their contact.
    void devbackendListPagesItsMembers()
    {
        test::installContactRoutes(m_backend, u"user-demo"_s);
        Window w(u"list-newsletter"_s);
        ContactListDetailPage *page = openPage(w);
        QVERIFY(page);
        // 60 members at 25 to a page make 25 + 25 + 10, so three pages, and the first one is full.
        QCOMPARE(page->totalPages(), 3);
        QCOMPARE(page->rows().size(), 25);
        QCOMPARE(page->list()->memberCount, 60);
        // A member's contact is optional. This makes sure the first page really holds one without
        // it, so that the full count of 25 rows above proves such members still get a row.
        bool bare = false;
        for (const ContactListMember &m : page->members())
            bare = bare || !m.contact;
        QVERIFY(bare);
    }
};

// The entry point is a plain function and not main, so a caller can run this class along with
// others. It returns what QTest::qExec returns: 0 when every case passed, non-zero otherwise.
int runContactListDetailPageTest(int argc, char *argv[])
{
    ContactListDetailPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contact_list_detail_page.moc"
