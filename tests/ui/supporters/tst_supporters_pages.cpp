/*
 * Drives the supporter, leader, link-entry, join and card pages with real mouse and key events
 * while a fake backend answers their requests, then checks both what the widgets show and what was
 * sent. A typical test puts its routes on the shared backend first, then builds one of the window
 * structs, because the page starts loading once it is in place. It waits for that load, acts, and
 * polls for the result. The backend and the toast queue are shared between tests: init() clears
 * routes and recorded requests before each run, which is why request counts can be compared as
 * exact numbers, while toasts are cleared by the tests themselves. Before checking that nothing
 * was sent, tests let the network settle, so that a late request would still be counted.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "fake_clipboard.h"
#include "fake_poll_clock.h"
#include "features/supporters/edit_support_page.h"
#include "features/supporters/leader_card.h"
#include "features/supporters/my_leaders_page.h"
#include "features/supporters/my_supporters_page_v2.h"
#include "features/supporters/solmek_card_page.h"
#include "features/supporters/support_join_page.h"
#include "features/supporters/support_url_entry_page.h"
#include "features/supporters/supporter_card.h"
#include "features/supporters/supporter_parts.h"
#include "features/supporters/supporter_sheet.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/list_page_frame.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Wraps data in the envelope the pages accept as a good answer. Refusals are built with
// FakeResponse::json instead, because an HTTP 200 whose status field is "error" has to count as a
// failure too.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// Derives both ids from n: 7 gives the relationship "rel-7" and the user "user-7". The tag tests
// expect "user-7" in the request body, so these prefixes can't change without them. The update
// time simply repeats the creation time.
QJsonObject supporterJson(int n, const QString &name, const QString &email, const QString &level = u"REGULAR"_s,
                          const QJsonArray &tags = {}, const QString &created = u"2025-03-05T12:00:00Z"_s)
{
    const QString id = QString::number(n);
    return QJsonObject{
        {u"id"_s, u"rel-"_s + id},
        {u"leaderId"_s, u"leader-1"_s},
        {u"supporterId"_s, u"user-"_s + id},
        {u"status"_s, u"CONFIRMED"_s},
        {u"supportLevel"_s, level},
        {u"createdAt"_s, created},
        {u"updatedAt"_s, created},
        {u"supporter"_s, QJsonObject{{u"id"_s, u"user-"_s + id}, {u"name"_s, name}, {u"email"_s, email}}},
        {u"tags"_s, tags}};
}

// Builds one page of a list answer. Only the page number and hasNext follow the arguments; limit
// and total stay at 20 and 200 whatever the rows are, and totalPages is worked out from hasNext,
// so page 2 with more to come says 3. Tests must not read the true number of rows from these
// fields.
QJsonObject pageJson(const QList<QJsonObject> &rows, int page, bool hasNext,
                     const std::optional<QJsonObject> &metadata = std::nullopt)
{
    QJsonArray items;
    for (const QJsonObject &row : rows)
        items.append(row);
    QJsonObject out{{u"items"_s, items},
                    {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                  {u"limit"_s, 20},
                                                  {u"total"_s, 200},
                                                  {u"totalPages"_s, hasNext ? page + 1 : page},
                                                  {u"hasNext"_s, hasNext},
                                                  {u"hasPrevious"_s, page > 1}}}};
    // Without metadata the key is left out altogether, not written as null; counts() depends on
    // that to make the page count its own rows.
    if (metadata)
        out.insert(u"metadata"_s, *metadata);
    return out;
}

// Pages of `perPage` rows named after their level and number, `pages` of them.
void serveManyPages(FakeBackend &backend, int perPage, int pages)
{
    // The handler runs long after this function has returned, so it copies perPage and pages
    // instead of referring to them.
    backend.on(u"GET"_s, u"/supporters"_s, [perPage, pages](const FakeRequest &r) {
        const int page = r.queryValue(u"page"_s).toInt();
        // The level asked for is echoed into the rows and their names, so a test can tell from the
        // rows alone which filter an answer belongs to. A request without a level gets REGULAR
        // rows.
        const QString level =
            r.queryValue(u"supportLevel"_s).isEmpty() ? u"REGULAR"_s : r.queryValue(u"supportLevel"_s);
        QList<QJsonObject> rows;
        for (int i = 0; i < perPage; ++i) {
            // Numbers run on across pages, so no row repeats: with 20 rows a page, page 2 starts
            // at (2 - 1) * 20 + 0 + 1 = 21.
            const int n = (page - 1) * perPage + i + 1;
            rows << supporterJson(n, level + u" person "_s + QString::number(n),
                                  u"p"_s + QString::number(n) + u"@x.org"_s, level);
        }
        // The last page reports no next page: with pages = 3, pages 1 and 2 announce more and page
        // 3 doesn't.
        return success(pageJson(rows, page, page < pages));
    });
}

void serveTags(FakeBackend &backend, const QStringList &tags)
{
    backend.on(u"GET"_s, u"/supporters/tags"_s, success(QJsonObject{{u"tags"_s, QJsonArray::fromStringList(tags)}}));
}

// Polls for up to three seconds until a visible row carries exactly this label, then clicks it. It
// returns false instead of asserting, so callers wrap it in QVERIFY and the failure is reported at
// their own line.
bool chooseFromMenu(QWidget *window, const QString &label)
{
    ElegantPopupMenuRow *row = nullptr;
    // The search has a side effect: it leaves the row it found in `row`, which the click below
    // uses once the wait succeeds.
    const auto find = [&] {
        for (ElegantPopupMenuRow *r : window->findChildren<ElegantPopupMenuRow *>()) {
            if (r->isVisible() && r->item().label == label)
                row = r;
        }
        return row != nullptr;
    };
    if (!QTest::qWaitFor(find, 3000))
        return false;
    QTest::mouseClick(row, Qt::LeftButton);
    return true;
}

// Finds a button by its text or its accessible name, so buttons without text can be reached as
// well. Hidden buttons don't count, which lets tests use a null result as proof that an action
// isn't offered.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// Presses `answer` in the dialog once it shows.
bool answerDialog(QWidget *window, const QString &answer)
{
    ElegantDialogFrame *dialog = nullptr;
    // The predicate assigns and tests in one go, so after the wait `dialog` holds the very object
    // that ended it.
    if (!QTest::qWaitFor([&] { return (dialog = window->findChild<ElegantDialogFrame *>()) != nullptr; }, 3000))
        return false;
    QAbstractButton *button = nullptr;
    // A separate wait, because the dialog can already be in the widget tree while its buttons
    // aren't visible yet, and buttonNamed() skips hidden ones.
    if (!QTest::qWaitFor([&] { return (button = buttonNamed(dialog, answer)) != nullptr; }, 3000))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    // Returns only when the dialog has left the tree. Otherwise a test that opens a second dialog
    // straight away, as withdrawAsksFirst() does, could find the old one again.
    return QTest::qWaitFor([&] { return !window->findChild<ElegantDialogFrame *>(); }, 3000);
}

// A window with the supporters list as its only route. The order of the members matters: they are
// destroyed in reverse, so the router goes first, while the host it was given a pointer to still
// exists.
struct Window {
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;

    // The size decides how many rows fit and so how much can be scrolled. Paging tests rely on the
    // default being short enough for 20 rows to overflow; shortPagesFillTheView() asks for a
    // taller window.
    explicit Window(QSize size = QSize(1100, 900))
    {
        host.resize(size);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        config.routes = {RouteDefinition::page(u"/my-supporters"_s, [](const RouterState &) -> QWidget * {
            return new MySupportersPageV2(test::services());
        })};
        config.initialLocation = u"/my-supporters"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        // Menus and dialogs are searched for among the children of the host, which is why the
        // helpers are given &w.host and not the page.
        OverlayHost::install(&host);
        host.show();
    }
    // Null until the router has a current page of this type, so callers poll it instead of reading
    // it once.
    MySupportersPageV2 *page() const { return qobject_cast<MySupportersPageV2 *>(router->currentPage()); }
};

// Reads rows(), which follows the search text. The paging tests look at loadedRows() instead, to
// count what the server has delivered.
QStringList shownNames(const MySupportersPageV2 *page)
{
    QStringList out;
    for (const auto &row : page->model().rows())
        out << row.supporter.name;
    return out;
}

// Noon, 1 March 2026 (UTC): the leaders' durations are measured to it.
const qint64 kNowMs = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();

// One entry of the leaders answer. The id goes into the relationship id and the e-mail as it is,
// so an id with a blank, such as "leader 7", is allowed and is used to test path encoding. The
// creation time is a QJsonValue so that a test can pass null or unreadable text.
QJsonObject leaderEntry(const QString &id, const QString &name, const QString &category,
                        const QJsonValue &createdAt = u"2026-01-01T12:00:00Z"_s)
{
    return QJsonObject{{u"leader"_s, QJsonObject{{u"id"_s, id},
                                                 {u"name"_s, name},
                                                 {u"email"_s, id + u"@x.org"_s},
                                                 {u"avatar"_s, QJsonValue()},
                                                 {u"introduction"_s, u"Hello"_s}}},
                       {u"relationshipId"_s, u"r-"_s + id},
                       {u"category"_s, category},
                       {u"createdAt"_s, createdAt}};
}

// Lists the queued toasts as "title", or as "title / message" when there is a message. Tests look
// for a complete string, so expecting a bare title also means that the toast carries no message.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title + (item->message ? u" / "_s + *item->message : QString()));
    return out;
}

// A window over the leaders page, its edit page and the inbox it links to.
struct LeadersWindow {
    QWidget host;
    RootScope scope;
    // The page measures durations against this clock, not the system time, so the texts stay the
    // same on any day. It is declared before the router, so the router is destroyed first.
    test::FakePollClock clock{kNowMs};
    std::unique_ptr<UrlRouter> router;

    LeadersWindow()
    {
        host.resize(1100, 900);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // The route's lambda outlives this constructor, so it copies the pointer to the member; a
        // reference to the local variable would dangle.
        test::FakePollClock *c = &clock;
        // The edit page has no route in this table. It is reached by pressing a leader card's edit
        // button, after which currentPage() returns it and edit() stops being null.
        config.routes = {RouteDefinition::page(
                             u"/my-leaders"_s,
                             [c](const RouterState &) -> QWidget * { return new MyLeadersPage(test::services(), c); }),
                         RouteDefinition::page(u"/notifications"_s, [](const RouterState &) -> QWidget * {
                             // A bare widget is enough here: leaderActions() looks only at the
                             // location and at whether the router can go back.
                             auto *inbox = new QWidget;
                             inbox->setObjectName(u"inbox"_s);
                             return inbox;
                         })};
        config.initialLocation = u"/my-leaders"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    // Of this and edit() at most one is non-null, as they cast the same current page to different
    // types. Tests wait for leaders() to become non-null again as the sign that the edit page has
    // closed.
    MyLeadersPage *leaders() const { return qobject_cast<MyLeadersPage *>(router->currentPage()); }
    EditSupportPage *edit() const { return qobject_cast<EditSupportPage *>(router->currentPage()); }
};

// A window over the link entry page and the join route it opens.
struct EntryWindow {
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;

    EntryWindow()
    {
        host.resize(900, 700);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // Two spellings of the join address open the same page; the tests use both. The redirect
        // turns a visit to /supporter-home into /unified-home, the location the tests wait for
        // after a pledge.
        config.routes = {
            RouteDefinition::page(u"/support/enter"_s,
                                  [](const RouterState &) -> QWidget * { return new SupportUrlEntryPage; }),
            RouteDefinition::page(
                u"/support-join/:cardId"_s,
                [](const RouterState &s) -> QWidget * { return new SupportJoinPage(s.pathParameter(u"cardId"_s)); }),
            RouteDefinition::page(
                u"/support/join/:cardId"_s,
                [](const RouterState &s) -> QWidget * { return new SupportJoinPage(s.pathParameter(u"cardId"_s)); }),
            RouteDefinition::redirectTo(u"/supporter-home"_s, u"/unified-home"_s),
            RouteDefinition::page(u"/unified-home"_s, [](const RouterState &) -> QWidget * { return new QWidget; })};
        config.initialLocation = u"/support/enter"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    SupportUrlEntryPage *entry() const { return qobject_cast<SupportUrlEntryPage *>(router->currentPage()); }
    SupportJoinPage *join() const { return qobject_cast<SupportJoinPage *>(router->currentPage()); }
    // The join page at `location`, once its card load has ended.
    SupportJoinPage *openJoin(const QString &location)
    {
        // Pushes on top of the entry page, so for a moment the current page may still be the entry
        // page and join() null.
        router->push(location);
        SupportJoinPage *page = nullptr;
        // The assignment has to come before the view is read, because && then guards against the
        // null. A failed load also ends the wait: the error view isn't the loading view, and
        // joinCardOutcomes() depends on getting the page back in that state.
        if (!QTest::qWaitFor([&] { return (page = join()) && page->shownView() != SupportJoinPage::View::loading; },
                             5000))
            return nullptr;
        return page;
    }
};

// Builds a card whose id and short cardId differ, so a mix-up of the two shows in the requests.
// The picture is empty by default; tests that need one overwrite the qrCode key.
QJsonObject cardJson(const QString &id, const QJsonValue &leader)
{
    QJsonObject card{{u"id"_s, id},
                     {u"cardId"_s, u"k3x9"_s},
                     {u"supportLink"_s, u"https://h/support/k3x9"_s},
                     {u"qrCode"_s, QString()}};
    // An undefined leader drops the key, giving a card without a leader. A JSON null would be
    // written as an explicit null instead.
    if (!leader.isUndefined())
        card.insert(u"leader"_s, leader);
    return card;
}

// A window over the card page, narrow so that the page draws its own bar with its action.
struct CardWindow {
    QWidget host;
    RootScope scope;
    test::FakeClipboard clipboard;
    // Owned by the host through the Qt parent passed at construction, so it must not be deleted
    // here. This window has no router, as the card page is tested on its own.
    SolmekCardPage *page = nullptr;

    CardWindow()
    {
        host.resize(520, 900);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new SolmekCardPage(&clipboard, nullptr, &host);
        layout->addWidget(page);
        OverlayHost::install(&host);
        host.show();
    }
    // True for any outcome of the first load, be it a card, no card or a failure, so tests compare
    // the exact view afterwards.
    bool settled() const { return page->shownView() != SolmekCardPage::View::loading; }
};

// Encodes a small real PNG at run time, so the page gets bytes it can decode.
// cardPageCopiesAndSaves() compares the saved file with the result of a second call, so two calls
// have to give the same bytes.
QString pngBase64()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// The name starts in lower case on purpose for the checks: the avatar has to show a capital "A"
// while the success line keeps "ada Lovelace" as it is.
QJsonObject adaLeader()
{
    return QJsonObject{{u"id"_s, u"l1"_s}, {u"name"_s, u"ada Lovelace"_s}, {u"introduction"_s, u"Engines."_s}};
}

} // namespace

// QtTest runs the private slots that take no arguments, once for each row of the matching _data
// slot. Helpers with parameters, such as openEdit() or serveLeaders(), stand among the slots and
// aren't run as tests for that reason.
class SupportersPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Returns the list page once its first load has ended, well or badly. Null means that no page
    // came up, so callers check the result before using it.
    MySupportersPageV2 *openPage(Window &w)
    {
        MySupportersPageV2 *page = nullptr;
        // QTRY_VERIFY leaves the enclosing function with a plain return, which wouldn't compile in
        // a function that returns a pointer. The void lambda takes that return; the failure is
        // recorded, but the test itself goes on until the caller checks the pointer.
        [&] {
            QTRY_VERIFY((page = w.page()));
            // An error state passes as well, which failedLoadShowsRetry() needs.
            QTRY_VERIFY(page->model().state() != ListModelBase::State::loadingFirstPage);
        }();
        return page;
    }

    // Counts list reads only; the tag reads under the longer path are counted by tagReads(). The
    // searches expect one of each after opening the page, so the two must not be mixed.
    QList<FakeRequest> supporterReads() const { return m_backend.requestsTo(u"GET"_s, u"/supporters"_s); }
    int tagReads() const { return int(m_backend.requestsTo(u"GET"_s, u"/supporters/tags"_s).size()); }

    // Scrolls the list to `fromEnd` pixels before its end.
    static void scrollToNearEnd(MySupportersPageV2 *page, int fromEnd)
    {
        QScrollBar *bar = page->frame()->viewport()->verticalScrollBar();
        // Clamped at the top when the list is shorter than the distance asked for. With a maximum
        // of 500, a distance of 150 sets the bar to 350.
        bar->setValue(std::max(0, bar->maximum() - fromEnd));
    }

    // Clicks the card at a zero-based position and waits until the sheet is on screen. The pointer
    // belongs to the page and goes stale once the sheet closes, so tests ask page->sheet() again
    // after that.
    SupporterSheet *openSheetOf(Window &w, MySupportersPageV2 *page, int index)
    {
        SupporterSheet *sheet = nullptr;
        [&] {
            QTRY_VERIFY(page->cards().size() > index);
            QTest::mouseClick(page->cards().at(index), Qt::LeftButton);
            QTRY_VERIFY((sheet = page->sheet()) && sheet->isVisible());
        }();
        Q_UNUSED(w);
        return sheet;
    }

private Q_SLOTS:
    // Signs in once for the whole run. If this fails, QtTest runs none of the tests.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Drops the process-wide UiHost pointer while m_ui, a member of this object, is still alive.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each test and before each data row, so counts start from zero every time. Only
    // the tag route is set up here; a test has to serve the other paths it uses.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        serveTags(m_backend, {u"vip"_s, u"press"_s, u"volunteer"_s});
    }

    // ---- counts ----

    void counts_data()
    {
        QTest::addColumn<QJsonValue>("metadata"); // Undefined: no metadata
        QTest::addColumn<QStringList>("cards");   // "label: value" of the cards shown
        // The total is the sum of the levels, 2 + 5 = 7, not the number of rows served, which is
        // 3.
        QTest::newRow("by level, no full")
            << QJsonValue(QJsonObject{{u"byLevel"_s, QJsonObject{{u"SENSITIVE"_s, 2}, {u"REGULAR"_s, 5}}}})
            << QStringList{u"Total: 7"_s, u"Sensitive: 2"_s, u"Regular: 5"_s};
        // Fractions are cut, not rounded: 1.9 counts as 1. A null level counts as 0, so the total
        // is 1 + 0 + 4 = 5. A Full count above zero brings a fourth card.
        QTest::newRow("by level with full, fractions cut")
            << QJsonValue(QJsonObject{
                   {u"byLevel"_s, QJsonObject{{u"SENSITIVE"_s, 1.9}, {u"REGULAR"_s, QJsonValue()}, {u"FULL"_s, 4}}}})
            << QStringList{u"Total: 5"_s, u"Sensitive: 1"_s, u"Regular: 0"_s, u"Full: 4"_s};
        // A Full count of 0 hides its card, while an absent Sensitive count still shows a card
        // with 0.
        QTest::newRow("full 0 hidden") << QJsonValue(QJsonObject{
                                              {u"byLevel"_s, QJsonObject{{u"REGULAR"_s, 9}, {u"FULL"_s, 0}}}})
                                       << QStringList{u"Total: 9"_s, u"Sensitive: 0"_s, u"Regular: 9"_s};
        // The three rows are REGULAR, yet the Regular card says 0: without metadata only the total
        // falls back to the rows loaded, not the counts by level.
        QTest::newRow("no metadata: the rows loaded")
            << QJsonValue(QJsonValue::Undefined) << QStringList{u"Total: 3"_s, u"Sensitive: 0"_s, u"Regular: 0"_s};
    }
    void counts()
    {
        QFETCH(QJsonValue, metadata);
        QFETCH(QStringList, cards);
        const QList<QJsonObject> rows{supporterJson(1, u"Ann"_s, u"a@x.org"_s), supporterJson(2, u"Bo"_s, u"b@x.org"_s),
                                      supporterJson(3, u"Cy"_s, u"c@x.org"_s)};
        // An undefined value isn't an object, so it becomes nullopt and the answer has no metadata
        // key.
        m_backend.on(
            u"GET"_s, u"/supporters"_s,
            success(pageJson(rows, 1, false, metadata.isObject() ? std::optional(metadata.toObject()) : std::nullopt)));
        Window w;
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        QTRY_VERIFY(page->headerShown());
        QStringList shown;
        // The accessible name carries label and value together, so one comparison checks the
        // texts, their order and that no extra card is shown.
        for (SupporterCountCard *card : page->countCards())
            shown << card->accessibleName();
        QCOMPARE(shown, cards);
    }

    // ---- search ----

    void searchNarrowsLoadedRows_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("empty"); // the empty view's title when nothing shows
        const QStringList all{u"Ann Lee"_s, u"Bob Stone"_s, u"Carl Rye"_s};
        // Bob matches through his e-mail: "joanna" contains "ann". The search looks at name and
        // address and ignores case.
        QTest::newRow("name") << u"ann"_s << QStringList{u"Ann Lee"_s, u"Bob Stone"_s} << QString();
        QTest::newRow("mixed case, e-mail") << u"aNN"_s << QStringList{u"Ann Lee"_s, u"Bob Stone"_s} << QString();
        QTest::newRow("e-mail domain") << u"@RYE."_s << QStringList{u"Carl Rye"_s} << QString();
        QTest::newRow("no match") << u"zed"_s << QStringList() << u"No supporters found"_s;
    }
    void searchNarrowsLoadedRows()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        QFETCH(QString, empty);
        m_backend.on(u"GET"_s, u"/supporters"_s,
                     success(pageJson({supporterJson(1, u"Ann Lee"_s, u"ann@x.org"_s),
                                       supporterJson(2, u"Bob Stone"_s, u"joanna.b@x.org"_s),
                                       supporterJson(3, u"Carl Rye"_s, u"carl@rye.org"_s)},
                                      1, false)));
        Window w;
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        QTRY_VERIFY(page->headerShown());
        // Settling first makes sure that the count of one read below isn't taken before a second
        // one could arrive.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(supporterReads().size(), 1);
        QTest::keyClicks(page->searchField()->lineEdit(), typed);
        // Compared without waiting: the rows have to be narrowed by the time the keystrokes have
        // been handled, so a delay before filtering would break this line.
        QCOMPARE(shownNames(page), names);
        if (!empty.isEmpty()) {
            QTRY_COMPARE(page->frame()->shownView(), ListPageFrame::View::empty);
            QCOMPARE(page->emptyTitle()->text(), empty);
            QCOMPARE(page->emptyLine()->text(), u"Try adjusting your search"_s);
            // The header stays although no row matches; it must not vanish with the list, unlike
            // after a failed first load.
            QVERIFY(page->headerShown());
        } else {
            // The model changes at once, but the cards are built for the viewport and may follow
            // later, so this one is polled.
            QTRY_COMPARE(page->cards().size(), names.size());
        }
        // Clearing the field shows every loaded row again; nothing went to the server.
        page->searchField()->lineEdit()->clear();
        QCOMPARE(shownNames(page), (QStringList{u"Ann Lee"_s, u"Bob Stone"_s, u"Carl Rye"_s}));
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(supporterReads().size(), 1);
        QCOMPARE(tagReads(), 1);
    }

    // ---- filters ----

    void levelPillLoadsAfresh()
    {
        serveManyPages(m_backend, 3, 1);
        Window w;
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        QTRY_VERIFY(page->headerShown());
        QCOMPARE(page->levelPillLabel(), u"All levels"_s);
        QCOMPARE(tagReads(), 1);
        // Position 0 holds the level pill and position 1 the tag pill. value() gives null when
        // there is no such button, where at() would assert.
        ElegantDropdownButton *level = page->controls()->filterButtons().value(0);
        QVERIFY(level);
        QTest::mouseClick(level, Qt::LeftButton);
        QVERIFY(chooseFromMenu(&w.host, u"Full"_s));
        QTRY_COMPARE(supporterReads().size(), 2);
        // The menu shows "Full", the request carries "FULL"; the two spellings must stay apart.
        QCOMPARE(supporterReads().last().queryValue(u"supportLevel"_s), u"FULL"_s);
        QCOMPARE(supporterReads().last().queryValue(u"page"_s), u"1"_s);
        // A fresh first page also reads the tags again, so this count moves together with the
        // supporter reads.
        QTRY_COMPARE(tagReads(), 2);
        QTRY_VERIFY(page->model().state() == ListModelBase::State::loaded);
        QCOMPARE(page->levelPillLabel(), u"Full"_s);
        // The same level again loads nothing; "All levels" loads without a level.
        QTest::mouseClick(page->controls()->filterButtons().value(0), Qt::LeftButton);
        QVERIFY(chooseFromMenu(&w.host, u"Full"_s));
        QVERIFY(test::settleNetwork(m_backend));
        // Still two: choosing the level that is already set must not reload. Settling before the
        // check gives a wrong request time to show up.
        QCOMPARE(supporterReads().size(), 2);
        QTest::mouseClick(page->controls()->filterButtons().value(0), Qt::LeftButton);
        QVERIFY(chooseFromMenu(&w.host, u"All levels"_s));
        QTRY_COMPARE(supporterReads().size(), 3);
        // "All levels" leaves the key out. An empty supportLevel in the query would fail here.
        QVERIFY(!supporterReads().last().query.hasQueryItem(u"supportLevel"_s));
        QTRY_COMPARE(tagReads(), 3);
    }

    // Choosing a tag toggles it. The steps add vip, add press, take vip away and take press away,
    // and each one reloads from page 1.
    void tagPillChoosesSeveral()
    {
        serveManyPages(m_backend, 3, 1);
        Window w;
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        // Waits for both buttons, since value(1) is null until the tag pill exists.
        QTRY_COMPARE(page->controls()->filterButtons().size(), 2);
        QCOMPARE(page->tagPillLabel(), u"All tags"_s);
        const struct {
            QString tag;
            QString sent; // "" : no tags key
            // The tags are sent in the order chosen, joined by a comma. The label names a single
            // tag, counts several as "2 tags", and returns to "All tags" when none is left.
            QString label;
        } steps[] = {{u"vip"_s, u"vip"_s, u"vip"_s},
                     {u"press"_s, u"vip,press"_s, u"2 tags"_s},
                     {u"vip"_s, u"press"_s, u"press"_s},
                     {u"press"_s, QString(), u"All tags"_s}};
        // Starts at one for the load on opening. The same number is used for supporter and tag
        // reads, because each toggle loads page 1, which brings the tags as well.
        int reads = 1;
        for (const auto &step : steps) {
            QTRY_VERIFY(page->model().state() == ListModelBase::State::loaded);
            QTest::mouseClick(page->controls()->filterButtons().value(1), Qt::LeftButton);
            QVERIFY(chooseFromMenu(&w.host, step.tag));
            ++reads;
            QTRY_COMPARE(supporterReads().size(), reads);
            const FakeRequest sent = supporterReads().last();
            QCOMPARE(sent.queryValue(u"page"_s), u"1"_s);
            QCOMPARE(sent.query.hasQueryItem(u"tags"_s), !step.sent.isEmpty());
            // Decoded in full, so the comparison holds whether the comma travels as it is or
            // percent-encoded.
            if (!step.sent.isEmpty())
                QCOMPARE(sent.query.queryItemValue(u"tags"_s, QUrl::FullyDecoded), step.sent);
            QTRY_COMPARE(tagReads(), reads);
            QCOMPARE(page->tagPillLabel(), step.label);
            // The menu stays open for more choices; close it before the next step.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.host, Qt::Key_Escape);
            // The next step clicks the pill again, so it waits until the old menu is gone or
            // hidden.
            QTRY_VERIFY(w.host.findChildren<ElegantPopupMenuRow *>().isEmpty() ||
                        !w.host.findChildren<ElegantPopupMenuRow *>().first()->isVisible());
        }
    }

    // ---- paging ----

    void pagingNearTheEnd()
    {
        // Three pages, so page 2 isn't the last and an unwanted further request would be possible.
        serveManyPages(m_backend, 20, 3);
        Window w;
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        QTRY_COMPARE(page->model().loadedRows().size(), 20);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(supporterReads().size(), 1);
        // The list has to scroll by clearly more than 250 px. On a shorter one scrollToNearEnd()
        // would clamp to the top, and the position tested wouldn't be 250 px from the end.
        QTRY_VERIFY(page->frame()->viewport()->verticalScrollBar()->maximum() > 400);
        // 250 px before the end asks nothing; 150 px asks page 2, once while it is out.
        scrollToNearEnd(page, 250);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(supporterReads().size(), 1);
        // Holds the answer to page 2 back, which keeps the request open while the list is scrolled
        // on.
        const int hold = m_backend.holdBack(u"GET"_s, u"/supporters"_s);
        scrollToNearEnd(page, 150);
        QVERIFY(m_backend.waitForHeld(1));
        scrollToNearEnd(page, 100);
        scrollToNearEnd(page, 0);
        QVERIFY(test::settleNetwork(m_backend));
        // Two in total, the opening load and page 2: the two further scrolls found a request
        // already out and sent none.
        QCOMPARE(supporterReads().size(), 2);
        QCOMPARE(supporterReads().last().queryValue(u"page"_s), u"2"_s);
        m_backend.release(hold);
        QTRY_COMPARE(page->model().loadedRows().size(), 40);
        // Only page 1 brought the tags.
        QCOMPARE(tagReads(), 1);
    }

    void failedNextPageIsSilent()
    {
        // The handler refers to this local, so it must not be called after the test has ended;
        // init() clears the routes before the next one.
        int secondPages = 0;
        m_backend.on(u"GET"_s, u"/supporters"_s, [&secondPages](const FakeRequest &r) {
            const int page = r.queryValue(u"page"_s).toInt();
            // The counter moves only for page 2, because && stops earlier for other pages. The
            // first request for page 2 fails with 500, and the next one gets its rows.
            if (page == 2 && secondPages++ == 0)
                return FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}});
            QList<QJsonObject> rows;
            for (int i = 0; i < 20; ++i) {
                const int n = (page - 1) * 20 + i + 1;
                rows << supporterJson(n, u"Person "_s + QString::number(n), u"p@x.org"_s);
            }
            return success(pageJson(rows, page, page < 3));
        });
        Window w;
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        QTRY_VERIFY(page->frame()->viewport()->verticalScrollBar()->maximum() > 400);
        scrollToNearEnd(page, 0);
        QTRY_COMPARE(page->model().state(), ListModelBase::State::error);
        // The rows stay, with no retry row and no error view; the next scroll asks page 2 again.
        QCOMPARE(page->frame()->shownView(), ListPageFrame::View::list);
        // Null and not merely hidden: the list has no button to retry with.
        QVERIFY(!page->frame()->retryMoreButton());
        QVERIFY(page->headerShown());
        QCOMPARE(page->model().loadedRows().size(), 20);
        QCOMPARE(supporterReads().size(), 2);
        // Moves to 50 px before the end and not to the end again, since a scroll bar set to the
        // value it already has emits no change. The position is still close enough to ask for
        // more.
        scrollToNearEnd(page, 50);
        QTRY_COMPARE(page->model().loadedRows().size(), 40);
        QCOMPARE(supporterReads().last().queryValue(u"page"_s), u"2"_s);
    }

    void filterChangeDropsPageInFlight()
    {
        serveManyPages(m_backend, 20, 3);
        Window w;
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        QTRY_VERIFY(page->frame()->viewport()->verticalScrollBar()->maximum() > 400);
        // Page 2 of all levels is out when the level changes; it is answered first.
        const int hold = m_backend.holdBack(u"GET"_s, u"/supporters"_s);
        scrollToNearEnd(page, 0);
        QVERIFY(m_backend.waitForHeld(1));
        QTest::mouseClick(page->controls()->filterButtons().value(0), Qt::LeftButton);
        QVERIFY(chooseFromMenu(&w.host, u"Sensitive"_s));
        // Both requests must be out before the release. Otherwise the late answer for the old
        // filter wouldn't meet the new one.
        QVERIFY(m_backend.waitForHeld(2));
        m_backend.release(hold);
        QTRY_COMPARE(page->model().state(), ListModelBase::State::loaded);
        QVERIFY(test::settleNetwork(m_backend));
        // An accepted stale page would leave more than the 20 rows of the new filter, or rows of
        // another level. The count and the loop below rule out both.
        QCOMPARE(page->model().loadedRows().size(), 20);
        for (const auto &row : page->model().loadedRows())
            QCOMPARE(row.supportLevel, supporter::SupportLevel::sensitive);
        QCOMPARE(page->levelPillLabel(), u"Sensitive"_s);
    }

    void shortPagesFillTheView()
    {
        // Four pages of two rows give 8 rows in 4 requests, one after the other.
        serveManyPages(m_backend, 2, 4);
        Window w(QSize(1100, 1400));
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        // Two rows do not fill the view: the next pages come without a scroll, to the last.
        QTRY_COMPARE(page->model().loadedRows().size(), 8);
        QVERIFY(test::settleNetwork(m_backend));
        // Exactly four: the filling has to stop at the page that reports no next one, even though
        // there may be room left.
        QCOMPARE(supporterReads().size(), 4);
        QVERIFY(!page->model().hasMore());
    }

    // ---- the sheet ----

    void sheetShowsTheRow_data()
    {
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("joined");
        // The day shown is the UTC day, whatever zone the test runs in. A time shortly after
        // midnight UTC must not slip to the evening before in a western zone, nor the last second
        // of the year into the next year in an eastern one. Times with and without milliseconds
        // are read.
        QTest::newRow("midday UTC") << u"2025-03-05T12:00:00Z"_s << u"Joined Mar 5, 2025"_s;
        QTest::newRow("UTC after midnight, the evening before here")
            << u"2025-03-06T02:30:00.000Z"_s << u"Joined Mar 6, 2025"_s;
        QTest::newRow("new year") << u"2024-12-31T23:59:59Z"_s << u"Joined Dec 31, 2024"_s;
    }
    void sheetShowsTheRow()
    {
        QFETCH(QString, created);
        QFETCH(QString, joined);
        QJsonObject row = supporterJson(1, u"ada"_s, u"ada@x.org"_s, u"FULL"_s, {}, created);
        row.insert(u"message"_s, u"Happy to help"_s);
        row.insert(u"skills"_s, QJsonArray{});
        // The second row has an empty name, which makes its avatar fall back to "?".
        m_backend.on(u"GET"_s, u"/supporters"_s,
                     success(pageJson({row, supporterJson(2, QString(), u"none@x.org"_s)}, 1, false)));
        Window w;
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        QTRY_COMPARE(page->cards().size(), 2);
        QCOMPARE(page->cards().at(0)->initial(), u"A"_s);
        QCOMPARE(page->cards().at(1)->initial(), u"?"_s);
        // The name is kept as sent, and the level is given by its label "Full", not by the "FULL"
        // of the answer.
        QCOMPARE(page->cards().at(0)->accessibleName(), u"ada, Full"_s);
        SupporterSheet *sheet = openSheetOf(w, page, 0);
        QVERIFY(sheet);
        QCOMPARE(sheet->joinedText()->text(), joined);
        // The text widgets exist only when there is something to say, so the pointer is tested
        // before its text is read.
        QVERIFY(sheet->noTagsText() && sheet->noTagsText()->text() == u"No tags yet"_s);
        QVERIFY(sheet->messageText() && sheet->messageText()->text() == u"Happy to help"_s);
        QVERIFY(!sheet->skillsBox()); // an empty list shows no box
        QCOMPARE(sheet->findChild<SupporterAvatar *>()->initial(), u"A"_s);
    }

    // Both rows expect the same outcome: a refused answer closes the sheet and reloads the list
    // just like an accepted one, so the list shows what the server holds.
    void addTagClosesAndReloads_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("success") << true;
        QTest::newRow("refused envelope, also reloads") << false;
    }
    void addTagClosesAndReloads()
    {
        QFETCH(bool, accepted);
        // Removes the tag route that init() set up, as this test needs its own list with two tags
        // containing "VI".
        m_backend.clearRoutes();
        m_backend.on(
            u"GET"_s, u"/supporters"_s,
            success(pageJson({supporterJson(7, u"Ann"_s, u"ann@x.org"_s, u"REGULAR"_s, QJsonArray{u"press"_s})}, 1,
                             false)));
        m_backend.on(u"POST"_s, u"/supporters/tags/add"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, accepted ? u"success"_s : u"error"_s}}));
        serveTags(m_backend, {u"vip"_s, u"press"_s, u"VIP lounge"_s});
        Window w;
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        SupporterSheet *sheet = openSheetOf(w, page, 0);
        QVERIFY(sheet);
        QCOMPARE(sheet->tagChips().size(), 1);
        QCOMPARE(sheet->tagChips().first()->removeButton()->accessibleName(), u"Remove tag press"_s);
        QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>(u"addTagDialog"_s)) && dialog->isVisible());
        QLineEdit *field = dialog->findChild<ElegantTextField *>()->lineEdit();
        // Blanks add nothing; "VI" suggests the tags holding it that the supporter lacks.
        QTest::keyClicks(field, u"  "_s);
        // No request is counted right here, but the check for exactly one POST further down would
        // fail if the blanks had sent one.
        QTest::mouseClick(buttonNamed(dialog, u"Add"_s), Qt::LeftButton);
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(dialog->isVisible());
        field->clear();
        QTest::keyClicks(field, u"VI"_s);
        QStringList suggested;
        QAbstractButton *first = nullptr;
        // Collects the visible suggestions in order and keeps the first for the click. The match
        // ignores case: "VI" finds both "vip" and "VIP lounge".
        for (auto *b : dialog->findChildren<QAbstractButton *>(u"addTagSuggestion"_s)) {
            if (b->isVisible()) {
                suggested << b->text();
                first = first ? first : b;
            }
        }
        QCOMPARE(suggested, (QStringList{u"vip"_s, u"VIP lounge"_s}));
        QTest::mouseClick(first, Qt::LeftButton);
        // Clicking a suggestion only fills the field; the tag is sent when Add is pressed.
        QCOMPARE(field->text(), u"vip"_s);
        const auto readsBefore = supporterReads().size();
        QTest::mouseClick(buttonNamed(dialog, u"Add"_s), Qt::LeftButton);
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/supporters/tags/add"_s).size(), 1);
        const QJsonObject body = m_backend.requestsTo(u"POST"_s, u"/supporters/tags/add"_s).first().jsonObject();
        // The server is given the user id "user-7", not the relationship id "rel-7", and a list of
        // tags even for a single one.
        QCOMPARE(body, (QJsonObject{{u"supporterIds"_s, QJsonArray{u"user-7"_s}}, {u"tags"_s, QJsonArray{u"vip"_s}}}));
        QTRY_VERIFY(!page->sheet());
        QTRY_COMPARE(supporterReads().size(), readsBefore + 1);
        QCOMPARE(supporterReads().last().queryValue(u"page"_s), u"1"_s);
    }

    void removeTagClosesAndReloads()
    {
        m_backend.on(u"GET"_s, u"/supporters"_s,
                     success(pageJson(
                         {supporterJson(7, u"Ann"_s, u"ann@x.org"_s, u"REGULAR"_s, QJsonArray{u"press"_s, u"vip"_s})},
                         1, false)));
        m_backend.on(u"POST"_s, u"/supporters/tags/remove"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w;
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        SupporterSheet *sheet = openSheetOf(w, page, 0);
        QVERIFY(sheet);
        QCOMPARE(sheet->tagChips().size(), 2);
        // Chips keep the order of the answer, so position 1 is "vip"; the request must then name
        // vip and not press.
        QTest::mouseClick(sheet->tagChips().at(1)->removeButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/supporters/tags/remove"_s).size(), 1);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/supporters/tags/remove"_s).first().jsonObject(),
                 (QJsonObject{{u"supporterIds"_s, QJsonArray{u"user-7"_s}}, {u"tags"_s, QJsonArray{u"vip"_s}}}));
        QTRY_VERIFY(!page->sheet());
        // The load on opening and the reload after the tag was removed.
        QTRY_COMPARE(supporterReads().size(), 2);
    }

    // ---- leaders ----

    void supportDuration_data()
    {
        QTest::addColumn<QJsonValue>("createdAt");
        QTest::addColumn<QString>("shown");
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(kNowMs, Qt::UTC);
        // Counts back from the fixed clock; a negative number gives a time in the future. The base
        // time is UTC, so the text ends in "Z" and doesn't depend on the local zone.
        const auto ago = [&](qint64 seconds) { return QJsonValue(now.addSecs(-seconds).toString(Qt::ISODate)); };
        const qint64 day = 24 * 3600;
        QTest::newRow("just now") << ago(0) << u"Supporting since today"_s;
        QTest::newRow("3 hours") << ago(3 * 3600) << u"Supporting since today"_s;
        QTest::newRow("1 day") << ago(day) << u"Supporting for 1 day"_s;
        QTest::newRow("29 days") << ago(29 * day) << u"Supporting for 29 days"_s;
        // The results agree with months of 30 days and years of 365, both cut to whole numbers: 45
        // / 30 gives 1 month, 365 / 30 gives 12 months, 400 / 365 gives 1 year and 800 / 365 gives
        // 2. Exactly 365 days still counts in months.
        QTest::newRow("45 days: months") << ago(45 * day) << u"Supporting for 1 month"_s;
        QTest::newRow("365 days: still months") << ago(365 * day) << u"Supporting for 12 months"_s;
        QTest::newRow("400 days: years") << ago(400 * day) << u"Supporting for 1 year"_s;
        QTest::newRow("800 days") << ago(800 * day) << u"Supporting for 2 years"_s;
        // A start in the future reads as today and never as a negative number of days. A null or
        // unreadable time gives the vague "recently" instead.
        QTest::newRow("future") << ago(-5 * day) << u"Supporting since today"_s;
        QTest::newRow("missing") << QJsonValue() << u"Supporting recently"_s;
        QTest::newRow("unreadable") << QJsonValue(u"last spring"_s) << u"Supporting recently"_s;
    }
    void supportDuration()
    {
        QFETCH(QJsonValue, createdAt);
        QFETCH(QString, shown);
        // The card takes the clock by reference, so the clock is declared first and outlives it.
        // No window or backend answer is needed for the texts.
        test::FakePollClock clock(kNowMs);
        LeaderCard card(leaderEntry(u"l1"_s, u"ada"_s, u"I"_s, createdAt), clock);
        QCOMPARE(card.durationText()->text(), shown);
        QCOMPARE(card.initial(), u"A"_s);
        QCOMPARE(card.accessibleName(), u"ada, "_s + shown);
    }

    // Category codes and level names are both understood, in either case: "I" means Full and "II"
    // Regular. Empty or unknown text falls back to Regular, so one option is always chosen in
    // these rows.
    void categoryChoosesLevel_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("I") << u"I"_s << u"Full (Office)"_s;
        QTest::newRow("i") << u"i"_s << u"Full (Office)"_s;
        QTest::newRow("II") << u"II"_s << u"Regular"_s;
        QTest::newRow("FULL") << u"FULL"_s << u"Full (Office)"_s;
        QTest::newRow("full") << u"full"_s << u"Full (Office)"_s;
        QTest::newRow("sensitive") << u"sensitive"_s << u"Sensitive"_s;
        QTest::newRow("empty") << QString() << u"Regular"_s;
        QTest::newRow("unknown") << u"X"_s << u"Regular"_s;
    }
    void categoryChoosesLevel()
    {
        QFETCH(QString, category);
        QFETCH(QString, chosen);
        EditSupportPage page(test::services(), u"l1"_s, QString(), category);
        QStringList checked;
        for (KitButton *option : page.optionButtons()) {
            // The options are plain KitButtons, so their choice is read as a screen reader would
            // get it. This also checks that they present themselves as radio buttons.
            QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(option);
            QCOMPARE(a11y->role(), QAccessible::RadioButton);
            if (a11y->state().checked)
                checked << option->text();
        }
        // Compared with a list of one entry, so two checked options fail as well as none.
        QCOMPARE(checked, QStringList{chosen});
    }

    // Waits for the list and returns its first card, or null if the wait failed. The void lambda
    // is there for the same reason as in openPage().
    LeaderCard *firstLeaderCard(LeadersWindow &w)
    {
        LeaderCard *card = nullptr;
        [&] {
            QTRY_VERIFY(w.leaders());
            QTRY_VERIFY(!w.leaders()->cards().isEmpty());
            card = w.leaders()->cards().first();
        }();
        return card;
    }

    // Goes to the edit page the way a user does, through the first card's edit button, so it can
    // be returned from and the list reloaded. Call serveLeaders() before it, or there is no card
    // to press.
    EditSupportPage *openEdit(LeadersWindow &w)
    {
        EditSupportPage *page = nullptr;
        [&] {
            LeaderCard *card = firstLeaderCard(w);
            QVERIFY(card);
            QTest::mouseClick(card->editButton(), Qt::LeftButton);
            QTRY_VERIFY((page = w.edit()));
        }();
        return page;
    }

    // Serves one leader with category II and one shared answer for saving and withdrawing. An
    // object is sent as the complete body, which is how a refusal is made; anything else, such as
    // a null value, gives a successful relationship.
    void serveLeaders(const QJsonValue &writeAnswer)
    {
        m_backend.on(u"GET"_s, u"/supporters/my-leaders"_s,
                     success(QJsonArray{leaderEntry(u"leader 7"_s, u"Chidi Okafor"_s, u"II"_s)}));
        const FakeResponse answer = writeAnswer.isObject()
                                        ? FakeResponse::json(writeAnswer)
                                        : success(QJsonObject{{u"id"_s, u"r1"_s}, {u"leaderId"_s, u"leader 7"_s}});
        m_backend.on(u"PUT"_s, u"/supporters/:id/relationship"_s, answer);
        m_backend.on(u"DELETE"_s, u"/supporters/:id/relationship"_s, answer);
    }

    // The number is the position of the option: 0 Sensitive, 1 Regular, 2 Full. The leader served
    // is already Regular, so the second row shows that saving without a change still sends a
    // request.
    void saveSendsTheLevel_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("toast");
        QTest::newRow("sensitive") << 0 << u"SENSITIVE"_s << u"Support level updated to Sensitive"_s;
        QTest::newRow("unchanged regular") << 1 << u"REGULAR"_s << u"Support level updated to Regular"_s;
        QTest::newRow("full") << 2 << u"FULL"_s << u"Support level updated to Full (Office)"_s;
    }
    void saveSendsTheLevel()
    {
        QFETCH(int, option);
        QFETCH(QString, wire);
        QFETCH(QString, toast);
        serveLeaders(QJsonValue());
        // The queue outlives a test, so toasts from earlier ones are removed; otherwise an old
        // toast could satisfy the check at the end.
        ToastQueue::instance()->clear();
        LeadersWindow w;
        EditSupportPage *page = openEdit(w);
        QVERIFY(page);
        QTest::mouseClick(page->optionButtons().at(option), Qt::LeftButton);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.requestsTo(u"PUT"_s, u"/supporters/:id/relationship"_s).size(), 1);
        const FakeRequest put = m_backend.requestsTo(u"PUT"_s, u"/supporters/:id/relationship"_s).first();
        // `path` is the decoded form and `target` the bytes that were sent. Checking both shows
        // that the blank in the id was escaped once, as %20, and read back correctly.
        QCOMPARE(put.path, u"/supporters/leader 7/relationship"_s);
        QVERIFY(put.target.contains("leader%207"));
        QCOMPARE(put.jsonObject(), (QJsonObject{{u"supportLevel"_s, wire}}));
        QTRY_VERIFY(w.leaders());
        // The second read is the list loading again after the edit page has closed.
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/supporters/my-leaders"_s).size(), 2);
        QVERIFY(toastTitles().contains(toast));
    }

    void refusedWritesStayOpen_data()
    {
        QTest::addColumn<bool>("withdraw");
        QTest::addColumn<QString>("toast");
        // Both failures share this message, and toastTitles() joins it to the title with " / ".
        const QString why = u"Something went wrong on my end. Give it another try in a moment."_s;
        QTest::newRow("save") << false << u"Failed to update / "_s + why;
        QTest::newRow("withdraw") << true << u"Failed to withdraw / "_s + why;
    }
    void refusedWritesStayOpen()
    {
        QFETCH(bool, withdraw);
        QFETCH(QString, toast);
        serveLeaders(QJsonObject{{u"status"_s, u"error"_s}});
        ToastQueue::instance()->clear();
        LeadersWindow w;
        EditSupportPage *page = openEdit(w);
        QVERIFY(page);
        if (withdraw) {
            // Withdrawing has to be confirmed in a dialog first, while saving sends at once.
            QTest::mouseClick(page->withdrawButton(), Qt::LeftButton);
            QVERIFY(answerDialog(&w.host, u"Withdraw"_s));
        } else {
            QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        }
        QTRY_VERIFY(toastTitles().contains(toast));
        // The same page object is still current, so what was chosen is kept, and since it is no
        // longer busy the user can try again.
        QCOMPARE(w.edit(), page);
        QVERIFY(!page->isBusy());
        QVERIFY(!toastTitles().contains(u"Support withdrawn"_s));
    }

    void withdrawAsksFirst()
    {
        serveLeaders(QJsonValue());
        ToastQueue::instance()->clear();
        LeadersWindow w;
        EditSupportPage *page = openEdit(w);
        QVERIFY(page);
        QTest::mouseClick(page->withdrawButton(), Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        QCOMPARE(dialog->titleText()->text(), u"Withdraw Support"_s);
        QVERIFY(answerDialog(&w.host, u"Cancel"_s));
        // Gives a request sent in spite of Cancel the time to arrive before its absence is
        // checked.
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"DELETE"_s, u"/supporters/:id/relationship"_s).isEmpty());
        QTest::mouseClick(page->withdrawButton(), Qt::LeftButton);
        QVERIFY(answerDialog(&w.host, u"Withdraw"_s));
        QTRY_COMPARE(m_backend.requestsTo(u"DELETE"_s, u"/supporters/:id/relationship"_s).size(), 1);
        QTRY_VERIFY(w.leaders());
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/supporters/my-leaders"_s).size(), 2);
        QVERIFY(toastTitles().contains(u"Support withdrawn"_s));
    }

    void saveAndWithdrawTogetherSendOne()
    {
        serveLeaders(QJsonValue());
        LeadersWindow w;
        EditSupportPage *page = openEdit(w);
        QVERIFY(page);
        // Keeps the save unanswered, so that the press on withdraw falls while it is still
        // running.
        const int hold = m_backend.holdBack(u"PUT"_s, u"/supporters/:id/relationship"_s);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTest::mouseClick(page->withdrawButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForHeld(1));
        // No dialog opens during a save. Checked while the answer is held, because the edit page
        // closes once the save has gone through.
        QVERIFY(!w.host.findChild<ElegantDialogFrame *>());
        m_backend.release(hold);
        QTRY_VERIFY(w.leaders());
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/supporters/:id/relationship"_s).size(), 1);
        QVERIFY(m_backend.requestsTo(u"DELETE"_s, u"/supporters/:id/relationship"_s).isEmpty());
    }

    void leaderActions()
    {
        serveLeaders(QJsonValue());
        LeadersWindow w;
        LeaderCard *card = firstLeaderCard(w);
        QVERIFY(card);
        QTest::mouseClick(card->alertsButton(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/notifications"_s);
        // The inbox takes the place of the leaders page instead of lying on top of it, so there is
        // nothing to go back to.
        QVERIFY(!w.router->canPop());
    }

    void noLeadersOffersTheScanner()
    {
        m_backend.on(u"GET"_s, u"/supporters/my-leaders"_s, success(QJsonArray()));
        ToastQueue::instance()->clear();
        LeadersWindow w;
        // The chain waits for the page, then the button, then its visibility, in that order, so no
        // null pointer is followed while the list is still loading.
        QTRY_VERIFY(w.leaders() && w.leaders()->scanButton() && w.leaders()->scanButton()->isVisible());
        QTest::mouseClick(w.leaders()->scanButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"QR Scanner coming soon"_s));
    }

    // ---- the link entry ----

    void linkEntryFindsTheSlug_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("target"); // empty: refused, nothing sent
        // Blanks, a trailing slash and the query are dropped from a full link, and the segment
        // after "support" or "supporters" is taken. Text without a slash is the slug as a whole,
        // so in "abc?x=1" the query characters stay and are escaped as %3F and %3D. Other paths
        // and slugs with a dot are refused.
        QTest::newRow("full link, blanks, slash, query")
            << u" https://host/support/k3x9/?ref=1 "_s << QByteArray("/supporters/by-slug/k3x9");
        QTest::newRow("supporters path") << u"supporters/k3x9"_s << QByteArray("/supporters/by-slug/k3x9");
        QTest::newRow("bare slug") << u"k3x9"_s << QByteArray("/supporters/by-slug/k3x9");
        QTest::newRow("other path") << u"a/b/c"_s << QByteArray();
        QTest::newRow("a dot") << u"k.3"_s << QByteArray();
        QTest::newRow("blank") << u"   "_s << QByteArray();
        QTest::newRow("a query stays in the one segment")
            << u"abc?x=1"_s << QByteArray("/supporters/by-slug/abc%3Fx%3D1");
    }
    void linkEntryFindsTheSlug()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, target);
        // The id has a blank so that the checks below can tell the escaped location "card%201"
        // from the decoded "card 1" the join page gets.
        m_backend.on(u"GET"_s, u"/supporters/by-slug/:slug"_s,
                     success(QJsonObject{{u"id"_s, u"card 1"_s}, {u"cardId"_s, u"k3x9"_s}}));
        EntryWindow w;
        SupportUrlEntryPage *page = nullptr;
        QTRY_VERIFY((page = w.entry()));
        QTest::keyClicks(page->linkField(), typed);
        QTest::mouseClick(page->continueButton(), Qt::LeftButton);
        if (target.isEmpty()) {
            // Not polled: the refusal is decided on the spot, without asking the server.
            QCOMPARE(page->errorText(), u"Please paste a support link or slug."_s);
            QVERIFY(test::settleNetwork(m_backend));
            QVERIFY(m_backend.requestsTo(u"GET"_s, u"/supporters/by-slug/:slug"_s).isEmpty());
            // Typing clears the error.
            QTest::keyClicks(page->linkField(), u"x"_s);
            QCOMPARE(page->errorText(), QString());
            return;
        }
        QTRY_COMPARE(w.router->location(), u"/support-join/card%201"_s);
        QTRY_VERIFY(w.join());
        QCOMPARE(w.join()->cardId(), u"card 1"_s);
        const auto sent = m_backend.requestsTo(u"GET"_s, u"/supporters/by-slug/:slug"_s);
        QCOMPARE(sent.size(), 1);
        // Compares the raw request target, as the decoded path would hide whether the slug was
        // escaped.
        QCOMPARE(sent.first().target, target);
    }

    void linkEntryFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // Three kinds of failure, three texts: an unknown link, a server fault, and a 200 answer
        // whose envelope reports an error.
        QTest::newRow("not found") << 404 << u"We couldn't find that support link. Make sure you copied it in full."_s;
        QTest::newRow("server error") << 500 << u"Something went wrong. Please try again."_s;
        QTest::newRow("failed envelope") << 200 << u"That link doesn't look right. Double-check it and try again."_s;
    }
    void linkEntryFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, error);
        m_backend.on(u"GET"_s, u"/supporters/by-slug/:slug"_s,
                     FakeResponse::json(status, QJsonObject{{u"status"_s, u"error"_s}}));
        EntryWindow w;
        SupportUrlEntryPage *page = nullptr;
        QTRY_VERIFY((page = w.entry()));
        QTest::keyClicks(page->linkField(), u"k3x9"_s);
        // Submits with Return, where the other tests press the button, so both ways of sending are
        // covered.
        QTest::keyClick(page->linkField(), Qt::Key_Return);
        QTRY_COMPARE(page->errorText(), error);
        // The lookup must be marked as ended after a failure, with the entry page still in front.
        QVERIFY(!page->isLookingUp());
        QCOMPARE(w.entry(), page);
    }

    // ---- the join page ----

    void joinWalkPledgesAndGoesHome()
    {
        // The slug lookup and the card read answer with the same card: the first only yields the
        // id for the join address, and the join page then reads the card itself by that id.
        m_backend.on(u"GET"_s, u"/supporters/by-slug/:slug"_s, success(cardJson(u"card 1"_s, adaLeader())));
        m_backend.on(u"GET"_s, u"/supporters/card/:cardId"_s, success(cardJson(u"card 1"_s, adaLeader())));
        m_backend.on(u"POST"_s, u"/supporters/confirm"_s, success(QJsonObject{{u"id"_s, u"rel-9"_s}}));
        // Taken before the window exists, so the check at the end counts only the session reads
        // this walk causes.
        const qsizetype sessionReads = m_backend.requestsTo(u"GET"_s, u"/auth/me"_s).size();
        EntryWindow w;
        QTRY_VERIFY(w.entry());
        QTest::keyClicks(w.entry()->linkField(), u"https://host/support/k3x9"_s);
        QTest::mouseClick(w.entry()->continueButton(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/support-join/card%201"_s);
        SupportJoinPage *page = nullptr;
        QTRY_VERIFY((page = w.join()) && page->shownView() == SupportJoinPage::View::initial);
        const auto reads = m_backend.requestsTo(u"GET"_s, u"/supporters/card/:cardId"_s);
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().target, QByteArray("/supporters/card/card%201"));
        QCOMPARE(page->findChild<SupporterAvatar *>()->initial(), u"A"_s);
        QCOMPARE(page->findChild<ElidedText *>(u"supportJoinIntro"_s)->text(), u"Engines."_s);

        QTest::mouseClick(page->pledgeButton(), Qt::LeftButton);
        QTRY_COMPARE(page->shownView(), SupportJoinPage::View::success);
        const auto sent = m_backend.requestsTo(u"POST"_s, u"/supporters/confirm"_s);
        QCOMPARE(sent.size(), 1);
        // The fields left blank are sent as explicit nulls. Comparing whole objects tells a null
        // from an absent key, so leaving one out would fail.
        QCOMPARE(sent.first().jsonObject(), (QJsonObject{{u"cardId"_s, u"card 1"_s},
                                                         {u"supportLevel"_s, u"REGULAR"_s},
                                                         {u"subcategory"_s, u"General Supporter"_s},
                                                         {u"message"_s, QJsonValue()},
                                                         {u"skills"_s, QJsonValue()},
                                                         {u"availability"_s, QJsonValue()}}));
        QVERIFY(buttonNamed(page, u"Register as Office Bot"_s));
        QCOMPARE(page->findChild<ElidedText *>(u"supportJoinSuccessLine"_s)->text(),
                 u"You are now supporting ada Lovelace as a Goal Supporter"_s);

        QTest::mouseClick(page->homeButton(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/unified-home"_s);
        // Going home reads the session again, exactly once.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/auth/me"_s).size(), sessionReads + 1);
    }

    void joinPledgeRefusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("error");
        // A 409 is recognised as "already supporting" whether the text stands in the message or
        // the error field. Other failures, including a 200 with an error envelope, get the general
        // text.
        QTest::newRow("already, in the message") << 409 << QJsonObject{{u"message"_s, u"already supporting"_s}}
                                                 << u"You are already supporting this leader."_s;
        QTest::newRow("already, in the error") << 409 << QJsonObject{{u"error"_s, u"User is already supporting"_s}}
                                               << u"You are already supporting this leader."_s;
        QTest::newRow("failed envelope") << 200 << QJsonObject{{u"status"_s, u"error"_s}}
                                         << u"Failed to pledge support. Please try again."_s;
        QTest::newRow("server error") << 500 << QJsonObject{} << u"Failed to pledge support. Please try again."_s;
    }
    void joinPledgeRefusals()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, error);
        m_backend.on(u"GET"_s, u"/supporters/card/:cardId"_s, success(cardJson(u"c1"_s, adaLeader())));
        m_backend.on(u"POST"_s, u"/supporters/confirm"_s, FakeResponse::json(status, answer));
        EntryWindow w;
        SupportJoinPage *page = w.openJoin(u"/support/join/c1"_s);
        QVERIFY(page);
        QTest::mouseClick(page->pledgeButton(), Qt::LeftButton);
        QTRY_COMPARE(page->shownView(), SupportJoinPage::View::error);
        QCOMPARE(page->errorText(), error);
        QVERIFY(!buttonNamed(page, u"Successfully Confirmed!"_s));
        // "Try Again" reads the card again and offers the pledge again.
        QTest::mouseClick(buttonNamed(page, u"Try Again"_s), Qt::LeftButton);
        QTRY_COMPARE(page->shownView(), SupportJoinPage::View::initial);
        // One read on opening and one for the second try, which goes back to the card instead of
        // sending the pledge again.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/supporters/card/:cardId"_s).size(), 2);
    }

    void joinOfficeRegistration()
    {
        m_backend.on(u"GET"_s, u"/supporters/card/:cardId"_s, success(cardJson(u"c1"_s, adaLeader())));
        // Decides the answer by position: 1 is the pledge and succeeds, 2 is the first
        // registration and fails, 3 is the second and succeeds.
        int confirms = 0;
        m_backend.on(u"POST"_s, u"/supporters/confirm"_s, [&confirms](const FakeRequest &) {
            // The pledge, a failed registration, then one that goes through.
            return ++confirms == 2 ? FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}})
                                   : success(QJsonObject{{u"id"_s, u"rel-9"_s}});
        });
        EntryWindow w;
        SupportJoinPage *page = w.openJoin(u"/support-join/c1"_s);
        QVERIFY(page);
        QTest::mouseClick(page->pledgeButton(), Qt::LeftButton);
        QTRY_COMPARE(page->shownView(), SupportJoinPage::View::success);
        QTest::mouseClick(page->officeButton(), Qt::LeftButton);
        QTRY_COMPARE(page->errorText(), u"Failed to upgrade. Please try again."_s);
        // After a failed registration the pledge still stands, so this leads back to the success
        // view and sends nothing. The total of three confirms below would be off if it pledged
        // again.
        QTest::mouseClick(buttonNamed(page, u"Try Again"_s), Qt::LeftButton);
        QTRY_COMPARE(page->shownView(), SupportJoinPage::View::success);
        QTest::mouseClick(page->officeButton(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/unified-home"_s);
        QVERIFY(toastTitles().contains(u"Upgraded to Office Bot"_s));
        const auto sent = m_backend.requestsTo(u"POST"_s, u"/supporters/confirm"_s);
        QCOMPARE(sent.size(), 3);
        // Registering uses the same path as the pledge, but with the level SENSITIVE and the
        // subcategory Office in place of REGULAR and General Supporter.
        QCOMPARE(sent.last().jsonObject().value(u"supportLevel"_s).toString(), u"SENSITIVE"_s);
        QCOMPARE(sent.last().jsonObject().value(u"subcategory"_s).toString(), u"Office"_s);
    }

    void joinCardOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("error"); // empty: the pledge view shows
        // A card without a leader can still be pledged to. An error envelope with status 200 reads
        // as "not found", just like a 404, while a 500 gets a text of its own.
        QTest::newRow("leaderless card") << 200
                                         << QJsonObject{{u"status"_s, u"success"_s},
                                                        {u"data"_s, cardJson(u"c1"_s, QJsonValue::Undefined)}}
                                         << QString();
        QTest::newRow("no card in the answer") << 200 << QJsonObject{{u"status"_s, u"error"_s}}
                                               << u"Card not found. Please check the link and try again."_s;
        QTest::newRow("not found") << 404 << QJsonObject{{u"message"_s, u"Card not found"_s}}
                                   << u"Card not found. Please check the link and try again."_s;
        QTest::newRow("server error") << 500 << QJsonObject{} << u"Failed to load card. Please try again."_s;
    }
    void joinCardOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, error);
        m_backend.on(u"GET"_s, u"/supporters/card/:cardId"_s, FakeResponse::json(status, answer));
        m_backend.on(u"POST"_s, u"/supporters/confirm"_s, success(QJsonObject{{u"id"_s, u"rel-9"_s}}));
        EntryWindow w;
        SupportJoinPage *page = w.openJoin(u"/support-join/c1"_s);
        QVERIFY(page);
        if (!error.isEmpty()) {
            QCOMPARE(page->shownView(), SupportJoinPage::View::error);
            QCOMPARE(page->errorText(), error);
            // In the error view the button doesn't exist at all, so nothing can be pledged to a
            // card that wasn't loaded.
            QVERIFY(!page->pledgeButton());
            return;
        }
        // Without a leader the avatar shows "?" and the success line says "this leader" where the
        // name would stand.
        QCOMPARE(page->findChild<SupporterAvatar *>()->initial(), u"?"_s);
        QTest::mouseClick(page->pledgeButton(), Qt::LeftButton);
        QTRY_COMPARE(page->shownView(), SupportJoinPage::View::success);
        QCOMPARE(page->findChild<ElidedText *>(u"supportJoinSuccessLine"_s)->text(),
                 u"You are now supporting this leader as a Goal Supporter"_s);
    }

    // ---- the card page ----

    void cardPageGeneratesAndRegenerates()
    {
        QJsonObject card = cardJson(u"c1"_s, adaLeader());
        card.insert(u"qrCode"_s, pngBase64());
        int generates = 0;
        // An error envelope here means that there is no card yet, so the page offers to generate
        // one instead of showing a failure.
        m_backend.on(u"GET"_s, u"/supporters/card"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}}));
        // The counter is shared by reference so the test can read it, while the card is copied.
        // Calls 1 and 2 return a card, call 3 an error envelope.
        m_backend.on(u"POST"_s, u"/supporters/generate-card"_s, [&generates, card](const FakeRequest &) {
            // Two cards, then an answer without one.
            return ++generates < 3 ? success(card) : FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}});
        });
        ToastQueue::instance()->clear();
        CardWindow w;
        QTRY_VERIFY(w.settled());
        QCOMPARE(w.page->shownView(), SolmekCardPage::View::noCard);
        QVERIFY(!buttonNamed(w.page, u"Regenerate Card"_s));
        QTest::mouseClick(buttonNamed(w.page, u"Generate Card"_s), Qt::LeftButton);
        QTRY_COMPARE(w.page->shownView(), SolmekCardPage::View::card);
        QVERIFY(toastTitles().contains(u"Solmek Card generated"_s));
        QVERIFY(w.page->showsQrPicture());

        QAbstractButton *regenerate = nullptr;
        QTRY_VERIFY((regenerate = buttonNamed(w.page, u"Regenerate Card"_s)));
        QTest::mouseClick(regenerate, Qt::LeftButton);
        // The answer must match the button's text exactly, full stops included.
        QVERIFY(answerDialog(&w.host, u"No. Cancel."_s));
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(generates, 1);
        QTest::mouseClick(buttonNamed(w.page, u"Regenerate Card"_s), Qt::LeftButton);
        QVERIFY(answerDialog(&w.host, u"Yes. Generate New."_s));
        QTRY_COMPARE(generates, 2);
        // The counter goes up as soon as the request arrives, before the page has handled the
        // answer. Waiting for the end of the work makes sure the view checked next is the final
        // one.
        QTRY_VERIFY(!w.page->isGenerating());
        QCOMPARE(w.page->shownView(), SolmekCardPage::View::card);

        // An answer without a card leaves none.
        ToastQueue::instance()->clear();
        QTest::mouseClick(buttonNamed(w.page, u"Regenerate Card"_s), Qt::LeftButton);
        QVERIFY(answerDialog(&w.host, u"Yes. Generate New."_s));
        QTRY_COMPARE(w.page->shownView(), SolmekCardPage::View::noCard);
        QVERIFY(toastTitles().contains(u"Failed to generate card"_s));
        QTRY_VERIFY(!buttonNamed(w.page, u"Regenerate Card"_s));
    }

    void cardPageQrFallbacks_data()
    {
        QTest::addColumn<QString>("qrCode");
        QTest::addColumn<QJsonValue>("dataUrl");
        QTest::addColumn<bool>("picture");
        const QString png = pngBase64();
        // The bytes in qrCode are tried first and the data address second, so a broken qrCode
        // still gives a picture if the address holds one. Valid base64 isn't enough: the bytes
        // must decode to an image, as the last row shows.
        QTest::newRow("base64") << png << QJsonValue() << true;
        QTest::newRow("none at all") << QString() << QJsonValue() << false;
        QTest::newRow("broken, with the address")
            << u"not base64!"_s << QJsonValue(u"data:image/png;base64,"_s + png) << true;
        QTest::newRow("broken, no address") << u"not base64!"_s << QJsonValue() << false;
        QTest::newRow("no picture in the bytes") << u"aGVsbG8="_s << QJsonValue() << false;
    }
    void cardPageQrFallbacks()
    {
        QFETCH(QString, qrCode);
        QFETCH(QJsonValue, dataUrl);
        QFETCH(bool, picture);
        QJsonObject card = cardJson(u"c1"_s, QJsonValue::Undefined);
        card.insert(u"qrCode"_s, qrCode);
        card.insert(u"qrCodeDataUrl"_s, dataUrl);
        m_backend.on(u"GET"_s, u"/supporters/card"_s, success(card));
        CardWindow w;
        QTRY_VERIFY(w.settled());
        // The card view appears even when no picture could be read; only the picture itself is
        // left out.
        QCOMPARE(w.page->shownView(), SolmekCardPage::View::card);
        QCOMPARE(w.page->showsQrPicture(), picture);
    }

    void cardPageCopiesAndSaves()
    {
        QJsonObject card = cardJson(u"c1"_s, adaLeader());
        card.insert(u"qrCode"_s, pngBase64());
        m_backend.on(u"GET"_s, u"/supporters/card"_s, success(card));
        ToastQueue::instance()->clear();
        CardWindow w;
        QTRY_VERIFY(w.settled());
        QTest::mouseClick(buttonNamed(w.page, u"Copy Link"_s), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Support link copied"_s));
        // Compares the full list of copies, so the link must have been copied exactly once and
        // nothing else with it.
        QCOMPARE(w.clipboard.copied, QStringList{u"https://h/support/k3x9"_s});

        // No share sheet here: the picture stays in the temporary folder.
        QTest::mouseClick(buttonNamed(w.page, u"Download"_s), Qt::LeftButton);
        // The path stays empty until a file has been written, so it serves as the sign that saving
        // has ended.
        QTRY_VERIFY(!w.page->savedPath().isEmpty());
        const QString path = w.page->savedPath();
        QVERIFY(toastTitles().contains(u"Saved to "_s + path));
        QVERIFY(QFileInfo(path).fileName().startsWith(u"solmek-card-"_s));
        QVERIFY(path.endsWith(u".png"_s));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file has to hold exactly the bytes sent in qrCode, so drawing the picture anew in
        // other bytes would fail.
        QCOMPARE(file.readAll(), QByteArray::fromBase64(pngBase64().toLatin1()));
        // Closed before it is removed, as some systems refuse to delete a file that is still open.
        file.close();
        QFile::remove(path);
    }

    void cardPageWithoutQrHasNothingToDownload()
    {
        // cardJson() leaves qrCode empty. Download can still be pressed, but it has to answer with
        // a toast and write no file.
        m_backend.on(u"GET"_s, u"/supporters/card"_s, success(cardJson(u"c1"_s, QJsonValue::Undefined)));
        ToastQueue::instance()->clear();
        CardWindow w;
        QTRY_VERIFY(w.settled());
        QTest::mouseClick(buttonNamed(w.page, u"Download"_s), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"No QR code to download"_s));
        QVERIFY(w.page->savedPath().isEmpty());
    }

    // ---- failures ----

    void failedLoadShowsRetry()
    {
        int calls = 0;
        m_backend.on(u"GET"_s, u"/supporters"_s, [&calls](const FakeRequest &) {
            // The count goes up after the comparison, so only the very first read fails and the
            // retry succeeds.
            if (calls++ == 0)
                return FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}});
            return success(pageJson({supporterJson(1, u"Ann"_s, u"ann@x.org"_s)}, 1, false));
        });
        Window w;
        MySupportersPageV2 *page = openPage(w);
        QVERIFY(page);
        QTRY_COMPARE(page->frame()->shownView(), ListPageFrame::View::error);
        // After a failed first load there are no rows to count or search, so the header is hidden.
        // When a later page fails it stays, as failedNextPageIsSilent() checks.
        QVERIFY(!page->headerShown());
        QAbstractButton *retry = buttonNamed(page, u"Try Again"_s);
        QVERIFY(retry);
        QVERIFY(page->findChild<ElidedText *>(u"supportersErrorText"_s)->text() == u"Failed to load supporters"_s);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(page->cards().size(), 1);
        // The tags are read with the failed load and again with the retry.
        QTRY_COMPARE(tagReads(), 2);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc code has to be included after
// it; without that include the program wouldn't link.
QTEST_MAIN(SupportersPagesTest)
#include "tst_supporters_pages.moc"
