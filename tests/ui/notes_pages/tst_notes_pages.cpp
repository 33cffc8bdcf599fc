/*
 * Drives the notes list page and the single-note page as a user would, with clicks, keys and held
 * presses, and checks what is shown, what is sent and where the router ends up. Each test builds a
 * Window whose router creates the pages on demand; their requests go to one FakeBackend shared by
 * the whole class, whose routes and request log are reset before each test. Two kinds of time are
 * in play: the search delay runs on the window's fake clock and moves when a test advances it,
 * while backend delays and held presses take real time and are waited for. Routes a test needs
 * must be registered before its Window is built, because the first page starts loading at once.
 */
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/notes/note_card.h"
#include "features/notes/note_detail_page.h"
#include "features/notes/notes_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/page_search_field.h"
#include "kit/shimmer_loader.h"
#include "kit/toast_queue.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/app_theme.h"

#include <QAccessible>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakePollClock;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// 2025-03-07 10:00 UTC.
constexpr qint64 kWalkThroughMs = 1'741'341'600'000;

// Owner and timestamps are the same for every note, so tests can tell notes apart only by id,
// title, content, tags and the private flag.
QJsonObject noteJson(const QString &id, const QString &title, const QString &content, QStringList tags = {},
                     bool isPrivate = false)
{
    return {{u"id"_s, id},
            {u"title"_s, title},
            {u"content"_s, content},
            {u"ownerId"_s, u"u-1"_s},
            {u"userId"_s, u"u-1"_s},
            {u"tags"_s, QJsonArray::fromStringList(tags)},
            {u"isPrivate"_s, isPrivate},
            {u"createdAt"_s, u"2025-03-01T09:00:00Z"_s},
            {u"updatedAt"_s, u"2025-03-02T09:00:00Z"_s}};
}

// Wraps the data in the envelope that the tests' successful reads and writes answer with: a status
// of "success" beside a "data" value.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// One complete page of the list. hasNext is false, so a list fed from here has no reason to ask
// for page 2, and a test that counts list requests sees only loads it caused itself.
FakeResponse page(const QList<QJsonObject> &notes)
{
    QJsonArray items;
    for (const QJsonObject &n : notes)
        items.append(n);
    return success(QJsonObject{
        {u"items"_s, items}, {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"limit"_s, 25}, {u"hasNext"_s, false}}}});
}

// The default content of the list. Order and details matter to the tests: n-1 is private, n-2
// carries five tags where a card shows three, and n-3 has none. Some tests also pick notes by
// position with first() and at(1), so a new note belongs at the end, and bulkDelete counts on
// exactly one being left after two are removed.
QList<QJsonObject> shelf()
{
    return {noteJson(u"n-1"_s, u"Fair contacts"_s, u"Met Dana at the county fair"_s, {u"people"_s}, true),
            noteJson(u"n-2"_s, u"North field"_s, u"Drains slowly after rain"_s,
                     {u"farm"_s, u"water"_s, u"soil"_s, u"week"_s, u"watch"_s}),
            noteJson(u"n-3"_s, u"Menu ideas"_s, u"Winter soups"_s)};
}

// A snapshot of the titles queued right now. Toasts appear after an answer has been handled, so
// callers poll this with QTRY_VERIFY rather than read it once.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// Finds a button by its text or its accessible name, so icon buttons without text can be found
// too. Hidden buttons are skipped, the first match wins, and the result is null when nothing
// matches.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// A narrow window with a router over the two notes pages, on a fake clock.
struct Window {
    // Members are destroyed in reverse order, so the router goes before the host widget that was
    // passed to it.
    QWidget host;
    FakePollClock clock{kWalkThroughMs};
    std::unique_ptr<UrlRouter> router;

    // The location decides what the test starts on. The default opens the list; a test that passes
    // "/notes/n-7" lands on the note without visiting the list first.
    explicit Window(const QString &location = u"/notes"_s)
    {
        host.resize(600, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // There is no separate route for a new note: "/notes/new" matches "/notes/:id" with the id
        // "new", and NoteDetailPage itself turns that into an empty note in edit mode. The lambdas
        // capture this window, so its pages run on its own fake clock.
        config.routes = {
            RouteDefinition::page(
                u"/notes"_s,
                [this](const RouterState &) -> QWidget * { return new NotesPage(test::services(), clock); }),
            RouteDefinition::page(u"/notes/:id"_s,
                                  [this](const RouterState &s) -> QWidget * {
                                      return new NoteDetailPage(test::services(), s.pathParameter(u"id"_s), clock);
                                  }),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    // Null while the router shows a page of another type or none yet, which is why tests poll it
    // after each navigation.
    template <typename P>
    P *current() const
    {
        return qobject_cast<P *>(router->currentPage());
    }
};

} // namespace

// The notes list and the note page through the real note service to the fake backend.
class NotesPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    QList<FakeRequest> listRequests() const { return m_backend.requestsTo(u"GET"_s, u"/notes"_s); }
    // Waits in three steps: the list page is current, its request has reached the backend, and the
    // first page has finished loading. The count covers requests logged since the log was last
    // cleared, so a test that has already caused list requests must pass a higher number.
    NotesPage *openList(Window &w, int requests = 1)
    {
        NotesPage *notes = nullptr;
        // The QtTest macros leave the enclosing function with a plain return when they fail, which
        // would not compile in a function that returns a pointer. The lambda returns nothing, so
        // they can be used inside it; after a failure the test is already marked failed and the
        // pointer may still be null.
        [&] {
            QTRY_VERIFY((notes = w.current<NotesPage>()));
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes"_s, requests));
            QTRY_VERIFY(notes->model().state() != ListModelBase::State::loadingFirstPage);
        }();
        return notes;
    }
    // Looks only at the cards the page holds at the moment. A row can be loaded before its card is
    // built, so tests poll for a card before using it, and bulkDelete takes null as proof that a
    // card has gone.
    static NoteCard *card(NotesPage *notes, const QString &id)
    {
        for (NoteCard *c : notes->cards()) {
            if (c->note().id == id)
                return c;
        }
        return nullptr;
    }
    // The button stays down until the card reports selection mode. Releasing sooner would make
    // this an ordinary tap, which opens the note. The hold is measured in real time, since the
    // window's fake clock is not advanced here.
    static void longPress(NoteCard *card)
    {
        QTest::mousePress(card, Qt::LeftButton);
        QTRY_VERIFY(card->inSelectionMode());
        QTest::mouseRelease(card, Qt::LeftButton);
    }
    // Searches from the page's window rather than the page, so an action button is found wherever
    // in the window it is placed. Hidden buttons with the same object name are passed over.
    static QAbstractButton *action(QWidget *page, const QString &objectName)
    {
        for (auto *b : page->window()->findChildren<GlyphButton *>(objectName)) {
            if (b->isVisible())
                return b;
        }
        return nullptr;
    }
    // Rows are measured as they are built, so the extent moves for a moment after a page lands.
    static void settleScrollExtent(QScrollBar *bar)
    {
        // Stops once two readings 100 ms apart agree. With readings of 900, 1200 and 1200 it waits
        // twice and ends with last at 1200. The start value of -1 differs from a real extent, so
        // there is at least one wait.
        int last = -1;
        while (bar->maximum() != last) {
            last = bar->maximum();
            QTest::qWait(100);
        }
    }
    // Types `text` key by key into the search box.
    static void type(NotesPage *notes, const QString &text)
    {
        // The fake clock stands still between these keys, so the whole text falls within one
        // search delay and the caller must advance the clock to have it sent. The conversion
        // limits the text to Latin-1 characters.
        for (QChar c : text)
            QTest::keyClick(notes->searchField()->lineEdit(), c.toLatin1());
    }

private Q_SLOTS:
    // The suggested title of a new note contains a date, so the time zone has to be fixed before
    // any page is built. At 10:00 UTC on 7 March it is already 8 March in a zone fourteen hours
    // ahead, and the expected "03-07-25" would not match. The tzset call makes the C library pick
    // up the changed variable.
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // Clears the global host pointer while this object, and m_ui with it, still exists.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // QtTest calls this before every test function and again before every data row, so no routes,
    // requests or toasts carry over. A test that needs other list content clears the routes again
    // and registers its own.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
        m_backend.on(u"GET"_s, u"/notes"_s, page(shelf()));
    }

    // ---- the list ----

    void searchGoesOutOnceAfterTheLastKey_data()
    {
        // Each burst is typed and then followed by a full search delay; "sent" lists the search
        // texts expected over the whole run. Bursts add to the same field, so "soup" and then "s"
        // must send "soup" and "soups". A blank after "plan" changes the field but not the query,
        // so it sends nothing.
        QTest::addColumn<QStringList>("bursts");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("a word key by key") << QStringList{u"plan"_s} << QStringList{u"plan"_s};
        QTest::newRow("a trailing blank sends nothing") << QStringList{u"plan"_s, u" "_s} << QStringList{u"plan"_s};
        QTest::newRow("twenty quick keys")
            << QStringList{u"abcdefghijklmnopqrst"_s} << QStringList{u"abcdefghijklmnopqrst"_s};
        QTest::newRow("two searches") << QStringList{u"soup"_s, u"s"_s} << QStringList{u"soup"_s, u"soups"_s};
    }
    void searchGoesOutOnceAfterTheLastKey()
    {
        QFETCH(QStringList, bursts);
        QFETCH(QStringList, sent);
        Window w;
        NotesPage *notes = openList(w);
        // The first load is checked before the log is cleared: it asks for page 1 with 25 a page
        // and leaves the search parameter out altogether instead of sending it empty.
        const FakeRequest first = listRequests().first();
        QCOMPARE(first.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(first.queryValue(u"limit"_s), u"25"_s);
        QVERIFY(!first.query.hasQueryItem(u"search"_s));
        m_backend.clearRequests();
        for (const QString &burst : bursts) {
            for (QChar c : burst) {
                QTest::keyClick(notes->searchField()->lineEdit(), c.toLatin1());
                // The pause between keys is shorter than the search delay, so each key has to
                // restart the wait. The twenty-key row spends 2000 ms of fake time typing, and a
                // delay that did not restart would send part of the word.
                w.clock.advance(100);
            }
            // Nothing before the wait is over.
            w.clock.advance(NotesPage::searchDelayMs - 101);
            QCoreApplication::processEvents();
            // Real time, so that a request already under way reaches the backend's log before it
            // is counted.
            QTest::qWait(50);
            const int before = int(listRequests().size());
            w.clock.advance(1);
            // Waits only when another search is due. After the trailing blank one request is
            // logged and one is expected, so waiting for a second would fail the row.
            if (before < sent.size())
                QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes"_s, before + 1));
        }
        // Gives a surplus request time to arrive, so that the comparison below would show it.
        QTest::qWait(100);
        QStringList searches;
        for (const FakeRequest &r : listRequests()) {
            QCOMPARE(r.queryValue(u"page"_s), u"1"_s);
            QCOMPARE(r.queryValue(u"limit"_s), u"25"_s);
            searches.append(r.queryValue(u"search"_s));
        }
        QCOMPARE(searches, sent);
        // The key follows the query that was applied, not the raw field: after "plan" and a blank
        // it still ends in "q=plan".
        QCOMPARE(notes->listKey(), u"0|q="_s + sent.last());
    }

    // Two searches overlap: "pl" is answered after 400 ms, "plan" at once. The answers arrive in
    // the opposite order to the requests, and the page must keep the one that belongs to its
    // current query.
    void aLateAnswerForAnEarlierQueryIsDropped()
    {
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/notes"_s, [](const FakeRequest &r) {
            const QString search = r.queryValue(u"search"_s);
            if (search == u"pl"_s)
                return page({noteJson(u"n-old"_s, u"Plain"_s, u"older query"_s)}).withDelay(400);
            if (search == u"plan"_s)
                return page({noteJson(u"n-new"_s, u"Planting"_s, u"newer query"_s)});
            return page(shelf());
        });
        Window w;
        NotesPage *notes = openList(w);
        type(notes, u"pl"_s);
        w.clock.advance(NotesPage::searchDelayMs);
        // The count includes the first load, so "pl" is request 2 and "plan" is request 3. Waiting
        // here makes sure the slow request is really out before the query changes; otherwise there
        // would be no late answer to drop.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes"_s, 2));
        // Added to what is already in the field, so the query becomes "plan".
        type(notes, u"an"_s);
        w.clock.advance(NotesPage::searchDelayMs);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes"_s, 3));
        QTRY_VERIFY(card(notes, u"n-new"_s));
        // Long enough for the slower answer to arrive: the newer list stays.
        QTest::qWait(700);
        QCOMPARE(notes->model().loadedRows().size(), 1);
        QCOMPARE(notes->model().loadedRows().first().id, u"n-new"_s);
    }

    void skeletonThenPagesAsTheListScrolls()
    {
        // 60 notes on the server, 25 a page; the first page is held back a moment.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/notes"_s, [](const FakeRequest &r) {
            const int number = r.queryValue(u"page"_s).toInt();
            QJsonArray items;
            // Page 1 holds notes 0 to 24, page 2 holds 25 to 49, and page 3 is cut off at 60 and
            // holds 50 to 59. hasNext follows the same numbers: 25 and 50 are below 60, 75 is not,
            // so page 3 is the last.
            for (int i = (number - 1) * 25; i < std::min(60, number * 25); ++i)
                items.append(noteJson(u"n-%1"_s.arg(i), u"Note %1"_s.arg(i), u"Line of note %1"_s.arg(i)));
            FakeResponse answer = success(
                QJsonObject{{u"items"_s, items},
                            {u"pagination"_s,
                             QJsonObject{{u"page"_s, number}, {u"limit"_s, 25}, {u"hasNext"_s, number * 25 < 60}}}});
            // Without the delay the first page could land before the test has looked at the
            // skeleton.
            return number == 1 ? answer.withDelay(300) : answer;
        });
        Window w;
        NotesPage *notes = nullptr;
        QTRY_VERIFY((notes = w.current<NotesPage>()));
        QTRY_COMPARE(notes->frame()->shownView(), ListPageFrame::View::skeleton);
        const QList<NoteSkeletonCard *> placeholders =
            notes->frame()->skeletonView()->findChildren<NoteSkeletonCard *>();
        // The window is 600 wide, so the shimmer line checked next should measure 420. Its width
        // is optional and counts as 0 while unset, which lets the check poll until the layout has
        // run.
        QCOMPARE(placeholders.size(), 6);
        // The second line is 70% of the window's width, never wider than the card.
        QTRY_COMPARE(placeholders.first()->secondLine()->shimmerWidth().value_or(0), qreal(int(600 * 0.7)));

        QTRY_COMPARE(notes->model().loadedRows().size(), 25);
        QScrollBar *bar = notes->frame()->viewport()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Each pass loads one more page: one request has gone out before the first pass, which
        // fetches page 2 and brings 50 rows, and two before the second, which fetches page 3 and
        // brings 60.
        for (const int expected : {50, 60}) {
            // The positions below are fractions of the maximum. If it were still growing, a value
            // set at 85% would soon stand for less and the next page might not be asked for.
            settleScrollExtent(bar);
            const int sent = int(listRequests().size());
            // At 70% of the extent nothing may be requested yet; the pause and the unchanged count
            // check that the threshold lies higher.
            bar->setValue(int(bar->maximum() * 0.7));
            QTest::qWait(50);
            QCOMPARE(listRequests().size(), sent);
            // Rounded up so the position is not just short of 85%. With a maximum of 1001, 85% is
            // 850.85: truncating gives 850, which is below it, while rounding up gives 851.
            bar->setValue(int(std::ceil(bar->maximum() * 0.85)));
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes"_s, sent + 1));
            QCOMPARE(listRequests().last().queryValue(u"page"_s), QString::number(sent + 1));
            QTRY_COMPARE(notes->model().loadedRows().size(), expected);
            // Lets the list come to rest, so the next scroll does not fall into a load still in
            // progress.
            QTRY_VERIFY(notes->model().state() != ListModelBase::State::loadingMore);
        }
        // The last page said there is no more: the end of the list asks for nothing.
        bar->setValue(bar->maximum());
        QTest::qWait(100);
        // Three requests in all, one for each of the three pages.
        QCOMPARE(listRequests().size(), 3);
    }

    void emptyStatesFollowTheAppliedQuery_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("createShown");
        // An empty query means the test leaves the search field alone, and only that row expects
        // the create button.
        QTest::newRow("nothing stored") << QString() << u"No notes yet"_s
                                        << u"Tap the + button to create your first note"_s << true;
        QTest::newRow("no match") << u"zebra"_s << u"No notes found"_s << u"Try adjusting your search terms"_s << false;
    }
    void emptyStatesFollowTheAppliedQuery()
    {
        QFETCH(QString, query);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(bool, createShown);
        m_backend.clearRoutes();
        // Every list request gets the same empty page, so the two wordings can only come from the
        // query the page has applied.
        m_backend.on(u"GET"_s, u"/notes"_s, page({}));
        Window w;
        NotesPage *notes = openList(w);
        if (!query.isEmpty()) {
            type(notes, query);
            w.clock.advance(NotesPage::searchDelayMs);
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes"_s, 2));
        }
        QTRY_COMPARE(notes->frame()->shownView(), ListPageFrame::View::empty);
        // Polled because in the "no match" row the empty view is already up from the first load,
        // still with the wording for an empty list. Once the title has changed, the line and the
        // button are read directly.
        QTRY_COMPARE(notes->emptyTitle()->text(), title);
        QCOMPARE(notes->emptyLine()->text(), line);
        QCOMPARE(notes->createButton()->isVisible(), createShown);
        if (createShown) {
            QTest::mouseClick(notes->createButton(), Qt::LeftButton);
            QTRY_COMPARE(w.router->location(), u"/notes/new"_s);
        }
    }

    void cardsShowLockTagsAndNameThemselves()
    {
        Window w;
        NotesPage *notes = openList(w);
        QTRY_VERIFY(card(notes, u"n-2"_s));
        NoteCard *fair = card(notes, u"n-1"_s);
        // n-1 is the private note of the shelf. The lock is a picture, so the card's accessible
        // name has to say "private" as well; n-3 is not private and its name is the bare title.
        QVERIFY(fair->showsLock());
        QCOMPARE(fair->accessibleName(), u"Fair contacts, private"_s);
        QCOMPARE(card(notes, u"n-3"_s)->accessibleName(), u"Menu ideas"_s);
        QStringList tags;
        for (ElidedText *t : card(notes, u"n-2"_s)->tagTexts())
            tags.append(t->text());
        // n-2 has five tags, and the card shows the first three in their stored order.
        QCOMPARE(tags, (QStringList{u"farm"_s, u"water"_s, u"soil"_s}));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(fair);
        QCOMPARE(a->role(), QAccessible::Button);
        // Assistive technology opens a card through its press action, so that action must exist
        // and come first.
        QVERIFY(!a->actionInterface()->actionNames().isEmpty());
        QCOMPARE(a->actionInterface()->actionNames().first(), QAccessibleActionInterface::pressAction());
        // A tap opens the note's route.
        QTest::mouseClick(card(notes, u"n-3"_s), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/notes/n-3"_s);
    }

    // Once a card is held, plain taps toggle cards instead of opening notes. That is why the
    // location is checked along with the title after each step.
    void aHeldPressSelectsAndBackLeavesSelection()
    {
        Window w;
        NotesPage *notes = openList(w);
        QTRY_VERIFY(card(notes, u"n-2"_s));
        longPress(card(notes, u"n-1"_s));
        QCOMPARE(notes->title(), u"1 selected"_s);
        QCOMPARE(w.router->location(), u"/notes"_s);
        QTest::mouseClick(card(notes, u"n-2"_s), Qt::LeftButton);
        QCOMPARE(notes->title(), u"2 selected"_s);
        // Selection is also exposed as a checked state, so it does not depend on how the card
        // looks. The untouched n-3 must not report it.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(card(notes, u"n-2"_s));
        QVERIFY(a->state().checkable);
        QVERIFY(a->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(card(notes, u"n-3"_s))->state().checked);

        // Escape acts as "back" here: it ends the selection and goes no further, so the router
        // stays on the list.
        QTest::keyClick(notes, Qt::Key_Escape);
        QVERIFY(!notes->inSelectionMode());
        QVERIFY(notes->selectedIds().isEmpty());
        QCOMPARE(notes->title(), u"Notes"_s);
        QCOMPARE(w.router->location(), u"/notes"_s);

        // The mouse's back button leaves selection as well, and the page stays.
        longPress(card(notes, u"n-1"_s));
        QTest::mouseClick(card(notes, u"n-2"_s), Qt::BackButton);
        QVERIFY(!notes->inSelectionMode());
        QCOMPARE(notes->title(), u"Notes"_s);
        QCOMPARE(w.router->location(), u"/notes"_s);

        // Deselecting the last one leaves selection too.
        longPress(card(notes, u"n-3"_s));
        // The held card counts as selected, so one tap on it empties the selection.
        QTest::mouseClick(card(notes, u"n-3"_s), Qt::LeftButton);
        QVERIFY(!notes->inSelectionMode());
        QCOMPARE(notes->title(), u"Notes"_s);
    }

    void bulkDelete_data()
    {
        // The toast takes the reply's message when there is one and a fixed text otherwise. In the
        // refused row the body still says "success", so it is the HTTP status of 500 that makes
        // the deletion fail.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("the reply's message") << 200 << u"2 notes deleted"_s << u"2 notes deleted"_s;
        QTest::newRow("no message") << 200 << QString() << u"Notes deleted"_s;
        QTest::newRow("refused") << 500 << QString() << u"Failed to delete notes"_s;
    }
    void bulkDelete()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, toast);
        QJsonObject body{{u"status"_s, u"success"_s}};
        if (!reply.isEmpty())
            body.insert(u"message"_s, reply);
        m_backend.on(u"POST"_s, u"/notes/bulk"_s, FakeResponse::json(status, body));
        Window w;
        NotesPage *notes = openList(w);
        QTRY_VERIFY(card(notes, u"n-2"_s));
        // Picked against the page's order: the ids still go out in the page's order.
        longPress(card(notes, u"n-2"_s));
        QTest::mouseClick(card(notes, u"n-1"_s), Qt::LeftButton);
        QAbstractButton *remove = nullptr;
        // The delete button is looked up once cards are selected, and polled because the bar may
        // need a moment to change.
        QTRY_VERIFY((remove = action(notes, u"notesDeleteSelected"_s)));
        QTest::mouseClick(remove, Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        QCOMPARE(dialog->titleText()->text(), u"Delete Notes"_s);
        QTest::mouseClick(buttonNamed(dialog, u"Delete"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/notes/bulk"_s, 1));
        // Compared as raw bytes, so the order of the keys counts too: noteIds comes before action.
        // A QJsonObject would write its keys sorted, with action first.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/notes/bulk"_s).first().body,
                 QByteArray(R"({"noteIds":["n-1","n-2"],"action":"delete"})"));
        QTRY_VERIFY(toastTitles().contains(toast));
        if (status == 200) {
            // The deleted notes leave the list in place: nothing is read again.
            QTRY_COMPARE(notes->model().loadedRows().size(), 1);
            QCOMPARE(notes->model().loadedRows().first().id, u"n-3"_s);
            QTRY_VERIFY(!card(notes, u"n-1"_s) && !card(notes, u"n-2"_s) && card(notes, u"n-3"_s));
            QVERIFY(!notes->inSelectionMode());
            QCOMPARE(notes->title(), u"Notes"_s);
            QTest::qWait(100);
            // The one request is the load from when the page opened; the pause before it leaves
            // time for an unwanted reload to show up.
            QCOMPARE(listRequests().size(), 1);
        } else {
            // The selection stays for another try.
            QTRY_VERIFY(!notes->isDeleting());
            QCOMPARE(notes->selectedIds().size(), 2);
            QCOMPARE(listRequests().size(), 1);
        }
    }

    // ---- the note page ----

    void aNewNoteWalkThrough()
    {
        // The id contains a space on purpose: the location at the end must be "/notes/n%209",
        // which shows that the id is encoded when the route is built.
        QJsonObject created =
            noteJson(u"n 9"_s, u"Untitled - 03-07-25 - 1741341600"_s, u"Call the printer"_s, {u"work"_s, u"ideas"_s});
        m_backend.on(u"POST"_s, u"/notes"_s, success(created));
        m_backend.on(u"GET"_s, u"/notes/:id"_s, success(created));
        Window w;
        openList(w);
        w.router->push(u"/notes/new"_s);
        NoteDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = w.current<NoteDetailPage>()));
        QVERIFY(detail->isEditing());
        QCOMPARE(detail->title(), u"New Note"_s);
        // Nothing has been clicked yet, so the page must give the field the focus itself.
        QTRY_VERIFY(detail->bodyField()->hasFocus());
        QTest::keyClicks(detail->bodyField(), u"Call the printer"_s);
        QAbstractButton *save = nullptr;
        QTRY_VERIFY((save = action(detail, u"noteSave"_s)));
        QTest::mouseClick(save, Qt::LeftButton);

        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>(u"noteDetailsDialog"_s)));
        auto *title = dialog->findChild<QLineEdit *>(u"noteDetailsTitle"_s);
        auto *tags = dialog->findChild<QLineEdit *>(u"noteDetailsTags"_s);
        // Built from the fake clock: 7 March 2025 gives "03-07-25", and 1741341600000 ms give
        // 1741341600 seconds. A changed kWalkThroughMs needs this text changed too.
        QCOMPARE(title->text(), u"Untitled - 03-07-25 - 1741341600"_s);
        QCOMPARE(title->accessibleName(), u"Title"_s);
        QCOMPARE(tags->accessibleName(), u"Tags (comma separated)"_s);
        QCOMPARE(tags->placeholderText(), u"work, ideas, important"_s);
        QVERIFY(dialog->findChild<QCheckBox *>(u"noteDetailsPrivate"_s));
        // Covers the tag rules in one input: parts are trimmed, "Ideas" becomes "ideas", the empty
        // part between the two commas is dropped, and so is the second "work". The request must
        // carry just "work" and "ideas".
        QTest::keyClicks(tags, u"work, Ideas,, work"_s);
        QTest::mouseClick(buttonNamed(dialog, u"Save Note"_s), Qt::LeftButton);

        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/notes"_s, 1));
        const QJsonObject sent = m_backend.requestsTo(u"POST"_s, u"/notes"_s).first().jsonObject();
        QCOMPARE(sent.value(u"title"_s).toString(), u"Untitled - 03-07-25 - 1741341600"_s);
        QCOMPARE(sent.value(u"content"_s).toString(), u"Call the printer"_s);
        QCOMPARE(sent.value(u"tags"_s).toArray(), (QJsonArray{u"work"_s, u"ideas"_s}));
        QTRY_VERIFY(toastTitles().contains(u"Note created"_s));
        // The new note's own page in place of the empty one; back returns to the list.
        QTRY_COMPARE(w.router->location(), u"/notes/n%209"_s);
        // Two entries, the list and the note. Had the note's page been pushed on top of the empty
        // one there would be three, and back would lead to "/notes/new".
        QCOMPARE(w.router->stack().size(), 2);
        QCOMPARE(w.router->stack().first().path(), u"/notes"_s);
    }

    void aBlankBodyIsNotSent()
    {
        // The backend would accept the note, so the zero count at the end shows that the page
        // itself held it back.
        m_backend.on(u"POST"_s, u"/notes"_s, success(noteJson(u"n-x"_s, u"t"_s, u"c"_s)));
        Window w(u"/notes/new"_s);
        NoteDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = w.current<NoteDetailPage>()));
        // Three spaces count as no content. The details dialog still opens; the content is checked
        // when "Save Note" is pressed, and the page stays in edit mode.
        QTest::keyClicks(detail->bodyField(), u"   "_s);
        QAbstractButton *save = nullptr;
        QTRY_VERIFY((save = action(detail, u"noteSave"_s)));
        QTest::mouseClick(save, Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>(u"noteDetailsDialog"_s)));
        QTest::mouseClick(buttonNamed(dialog, u"Save Note"_s), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Please enter some content"_s));
        QVERIFY(detail->isEditing());
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/notes"_s).size(), 0);
    }

    // Enter in either field of "Note Details" saves as "Save Note" does.
    void enterInTheDetailsDialogSaves_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("title") << u"noteDetailsTitle"_s;
        QTest::newRow("tags") << u"noteDetailsTags"_s;
    }
    void enterInTheDetailsDialogSaves()
    {
        // The row names the field that gets the Enter key; everything else is the same for both
        // rows.
        QFETCH(QString, field);
        const QJsonObject created = noteJson(u"n-e"_s, u"Plan"_s, u"Body"_s);
        m_backend.on(u"POST"_s, u"/notes"_s, success(created));
        m_backend.on(u"GET"_s, u"/notes/:id"_s, success(created));
        Window w(u"/notes/new"_s);
        NoteDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = w.current<NoteDetailPage>()));
        QTest::keyClicks(detail->bodyField(), u"Body"_s);
        QAbstractButton *save = nullptr;
        QTRY_VERIFY((save = action(detail, u"noteSave"_s)));
        QTest::mouseClick(save, Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>(u"noteDetailsDialog"_s)));
        auto *title = dialog->findChild<QLineEdit *>(u"noteDetailsTitle"_s);
        // The field starts with a suggested title, so it is selected first and the typing replaces
        // it instead of adding to it.
        title->selectAll();
        QTest::keyClicks(title, u"Plan"_s);
        auto *target = dialog->findChild<QLineEdit *>(field);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/notes"_s, 1));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/notes"_s).first().jsonObject().value(u"title"_s).toString(),
                 u"Plan"_s);
        QTRY_VERIFY(!w.host.findChild<ElegantDialogFrame *>(u"noteDetailsDialog"_s));
    }

    void aTitledNoteSavesWithoutTheDialog()
    {
        // A stored title is what lets Save skip the details dialog. The note is also private and
        // tagged, so the request can show that these values survive an edit of the body alone.
        const QJsonObject stored =
            noteJson(u"n-7"_s, u"Supplier list"_s, u"Old body"_s, {u"vendors"_s, u"print"_s}, true);
        QJsonObject updated = stored;
        updated.insert(u"content"_s, u"New body"_s);
        m_backend.on(u"GET"_s, u"/notes/:id"_s, success(stored));
        m_backend.on(u"PUT"_s, u"/notes/:id"_s, success(updated));
        Window w(u"/notes/n-7"_s);
        NoteDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = w.current<NoteDetailPage>()));
        QTRY_VERIFY(!detail->isLoading());
        QCOMPARE(detail->title(), u"Supplier list"_s);
        QAbstractButton *edit = nullptr;
        QTRY_VERIFY((edit = action(detail, u"noteEdit"_s)));
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(detail->isEditing());
        // Selects "Old body" so that the typed text replaces it.
        detail->bodyField()->selectAll();
        QTest::keyClicks(detail->bodyField(), u"New body"_s);
        QAbstractButton *save = nullptr;
        QTRY_VERIFY((save = action(detail, u"noteSave"_s)));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/notes/:id"_s, 1));
        // Checked once the PUT has arrived, when a dialog on the way to saving would already have
        // opened.
        QVERIFY(!w.host.findChild<ElegantDialogFrame *>(u"noteDetailsDialog"_s));
        const FakeRequest put = m_backend.requestsTo(u"PUT"_s, u"/notes/:id"_s).first();
        // Requests are looked up by route pattern, which would match any id, so the actual path is
        // checked separately.
        QCOMPARE(put.path, u"/notes/n-7"_s);
        const QJsonObject sent = put.jsonObject();
        QCOMPARE(sent.value(u"title"_s).toString(), u"Supplier list"_s);
        QCOMPARE(sent.value(u"content"_s).toString(), u"New body"_s);
        QCOMPARE(sent.value(u"tags"_s).toArray(), (QJsonArray{u"vendors"_s, u"print"_s}));
        QCOMPARE(sent.value(u"isPrivate"_s).toBool(), true);
        QTRY_VERIFY(toastTitles().contains(u"Note saved"_s));
        QTRY_VERIFY(!detail->isEditing());
    }

    // Edit mode keeps the note's title and tags above the field, leaves room under the bar, and
    // offers no phone's "Hide keyboard" while the field has focus.
    void editingKeepsTheTitleAndTags()
    {
        m_backend.on(u"GET"_s, u"/notes/:id"_s,
                     success(noteJson(u"n-7"_s, u"Supplier list"_s, u"Old body"_s, {u"vendors"_s, u"print"_s})));
        Window w(u"/notes/n-7"_s);
        NoteDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = w.current<NoteDetailPage>()));
        QTRY_VERIFY(!detail->isLoading());
        QAbstractButton *edit = nullptr;
        QTRY_VERIFY((edit = action(detail, u"noteEdit"_s)));
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(detail->isEditing());
        detail->bodyField()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(detail->bodyField()->hasFocus());
        // Lets pending layout work finish, as positions are compared below.
        test::drainEvents();

        auto *title = detail->findChild<QLabel *>(u"noteEditTitle"_s);
        QVERIFY(title && title->isVisible());
        QCOMPARE(title->text(), u"Supplier list"_s);
        QWidget *tags = detail->findChild<QWidget *>(u"noteEditTags"_s);
        QVERIFY(tags && tags->isVisible());
        QStringList shownTags;
        for (ElegantTagChip *chip : tags->findChildren<ElegantTagChip *>())
            shownTags << chip->text()->text();
        QCOMPARE(shownTags, (QStringList{u"vendors"_s, u"print"_s}));

        QWidget *body = detail->bodyField();
        QWidget *area = detail->findChild<QWidget *>(u"noteEdit"_s);
        // The title, tags and field may have different parents, so their edges are mapped into the
        // shared "noteEdit" area before they are compared. The field must start at or below the
        // lower edge of both the title and the tags.
        const int titleBottom = title->mapTo(area, QPoint(0, title->height())).y();
        const int tagsBottom = tags->mapTo(area, QPoint(0, tags->height())).y();
        const int bodyTop = body->mapTo(area, QPoint(0, 0)).y();
        QVERIFY(bodyTop >= titleBottom && bodyTop >= tagsBottom);
        QVERIFY(title->mapTo(area, QPoint(0, 0)).y() >= AppTheme::space16);
        // Looked for in two ways, by object name and by the tooltip of every visible button in the
        // window, so a renamed button would still be noticed.
        QVERIFY(!action(detail, u"noteHideKeyboard"_s));
        for (auto *button : detail->window()->findChildren<QAbstractButton *>())
            QVERIFY(!button->isVisible() || button->toolTip() != u"Hide keyboard"_s);
    }

    void leavingAsksOnlyForAnEditedBody_data()
    {
        QTest::addColumn<bool>("editBody");
        QTest::addColumn<bool>("asks");
        // The second row changes only a title in the details dialog and then cancels, which must
        // not count as an edit.
        QTest::newRow("edited body") << true << true;
        QTest::newRow("edited title only") << false << false;
    }
    void leavingAsksOnlyForAnEditedBody()
    {
        QFETCH(bool, editBody);
        QFETCH(bool, asks);
        // The note has no title, so Save opens the details dialog instead of sending a PUT; the
        // second row depends on that.
        m_backend.on(u"GET"_s, u"/notes/:id"_s, success(noteJson(u"n-5"_s, QString(), u"Body"_s)));
        // Starts on the list and pushes the note, so that leaving has a page to return to.
        Window w;
        openList(w);
        w.router->push(u"/notes/n-5"_s);
        NoteDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = w.current<NoteDetailPage>()));
        QTRY_VERIFY(!detail->isLoading());
        QAbstractButton *edit = nullptr;
        QTRY_VERIFY((edit = action(detail, u"noteEdit"_s)));
        QTest::mouseClick(edit, Qt::LeftButton);
        if (editBody) {
            QTest::keyClicks(detail->bodyField(), u" more"_s);
        } else {
            // An untitled note asks for details; a title typed there and cancelled is no change.
            QAbstractButton *save = nullptr;
            QTRY_VERIFY((save = action(detail, u"noteSave"_s)));
            QTest::mouseClick(save, Qt::LeftButton);
            ElegantDialogFrame *dialog = nullptr;
            QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>(u"noteDetailsDialog"_s)));
            QTest::keyClicks(dialog->findChild<QLineEdit *>(u"noteDetailsTitle"_s), u"Renamed"_s);
            QTest::mouseClick(buttonNamed(dialog, u"Cancel"_s), Qt::LeftButton);
            QTRY_VERIFY(!w.host.findChild<ElegantDialogFrame *>(u"noteDetailsDialog"_s));
        }
        QTest::keyClick(detail, Qt::Key_Escape);
        if (asks) {
            ElegantDialogFrame *dialog = nullptr;
            QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
            QCOMPARE(dialog->titleText()->text(), u"Unsaved Changes"_s);
            // The page must not be left while the question is open; only "Discard" lets it go.
            QCOMPARE(w.router->location(), u"/notes/n-5"_s);
            QTest::mouseClick(buttonNamed(dialog, u"Discard"_s), Qt::LeftButton);
        }
        QTRY_COMPARE(w.router->location(), u"/notes"_s);
        // Holds for both rows: neither discarding nor cancelling may save anything.
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/notes/:id"_s).size(), 0);
    }

    void deletingFromTheNotesMenu_data()
    {
        QTest::addColumn<QString>("answer"); // the confirm's button
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("location");
        QTest::newRow("deleted") << u"Delete"_s << 200 << u"Note deleted"_s << u"/notes"_s;
        QTest::newRow("refused") << u"Delete"_s << 500 << u"Failed to delete note"_s << u"/notes/n-1"_s;
        // The empty toast marks the cancelled row and selects the branch that expects no DELETE.
        // Its status of 200 only sets up a route that must stay unused.
        QTest::newRow("cancelled") << u"Cancel"_s << 200 << QString() << u"/notes/n-1"_s;
    }
    void deletingFromTheNotesMenu()
    {
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(QString, location);
        m_backend.on(u"GET"_s, u"/notes/:id"_s, success(shelf().first()));
        m_backend.on(u"DELETE"_s, u"/notes/:id"_s,
                     FakeResponse::json(status, QJsonObject{{u"status"_s, status == 200 ? u"success"_s : u"error"_s}}));
        // Opens straight on the note, so the "deleted" row also shows that the page finds its way
        // to "/notes" when the test never visited the list.
        Window w(u"/notes/n-1"_s);
        NoteDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = w.current<NoteDetailPage>()));
        QTRY_VERIFY(!detail->isLoading());
        QAbstractButton *more = nullptr;
        QTRY_VERIFY((more = action(detail, u"noteMore"_s)));
        QTest::mouseClick(more, Qt::LeftButton);
        ElegantPopupMenuRow *item = nullptr;
        QTRY_VERIFY((item = test::childWithText<ElegantPopupMenuRow>(&w.host, u"Delete"_s)));
        QTest::mouseClick(item, Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        QCOMPARE(dialog->titleText()->text(), u"Delete Note"_s);
        QTest::mouseClick(buttonNamed(dialog, answer), Qt::LeftButton);
        if (toast.isEmpty()) {
            QTRY_VERIFY(!w.host.findChild<ElegantDialogFrame *>());
            // A request sent in spite of the cancel would need a moment to be logged; without the
            // pause its absence would prove little.
            QTest::qWait(100);
            QVERIFY(m_backend.requestsTo(u"DELETE"_s, u"/notes/:id"_s).isEmpty());
        } else {
            QVERIFY(m_backend.waitForRequestsTo(u"DELETE"_s, u"/notes/:id"_s, 1));
            QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/notes/:id"_s).first().path, u"/notes/n-1"_s);
            QTRY_VERIFY(toastTitles().contains(toast));
        }
        QTRY_COMPARE(w.router->location(), location);
    }

    // The list stays open under the note's page: the deletion reaches it without a reload.
    void aNoteDeletedOnItsPageLeavesTheListBelow()
    {
        m_backend.on(u"GET"_s, u"/notes/:id"_s, success(shelf().at(1)));
        m_backend.on(u"DELETE"_s, u"/notes/:id"_s, success(QJsonValue()));
        Window w;
        // A QPointer turns null when the page is destroyed. Together with the comparison further
        // down it tells the list page that stayed open from a new one built on return.
        QPointer<NotesPage> notes = openList(w);
        QTRY_VERIFY(card(notes, u"n-2"_s));
        QTest::mouseClick(card(notes, u"n-2"_s), Qt::LeftButton);
        NoteDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = w.current<NoteDetailPage>()));
        QTRY_VERIFY(!detail->isLoading());
        // Drops the loads of the list and the note from the log, so whatever is there at the end
        // was caused by the deletion.
        m_backend.clearRequests();
        QAbstractButton *more = nullptr;
        QTRY_VERIFY((more = action(detail, u"noteMore"_s)));
        QTest::mouseClick(more, Qt::LeftButton);
        ElegantPopupMenuRow *item = nullptr;
        QTRY_VERIFY((item = test::childWithText<ElegantPopupMenuRow>(&w.host, u"Delete"_s)));
        QTest::mouseClick(item, Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        QTest::mouseClick(buttonNamed(dialog, u"Delete"_s), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/notes"_s);
        QTRY_VERIFY(toastTitles().contains(u"Note deleted"_s));
        // The same list page, without the note, and nothing but the DELETE went out.
        QVERIFY(notes);
        QCOMPARE(w.current<NotesPage>(), notes.data());
        // The card is polled because it goes after the row does; the loaded rows are then compared
        // in full, which also shows that the other two kept their order.
        QTRY_VERIFY(!card(notes, u"n-2"_s));
        QStringList ids;
        for (const Note &n : notes->model().loadedRows())
            ids.append(n.id);
        QCOMPARE(ids, (QStringList{u"n-1"_s, u"n-3"_s}));
        QTest::qWait(100);
        const QList<FakeRequest> sent = m_backend.requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, u"DELETE"_s);
        QCOMPARE(sent.first().path, u"/notes/n-2"_s);
    }

    // A 404 is an answer, not a failed load: the page shows its own "Note not found" text under
    // the plain title "Note", and the toast for failed loads must not appear.
    void anUnknownNoteIsNotFound()
    {
        m_backend.on(
            u"GET"_s, u"/notes/:id"_s,
            FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Note not found"_s}}));
        Window w(u"/notes/missing"_s);
        NoteDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = w.current<NoteDetailPage>()));
        QTRY_VERIFY(!detail->isLoading());
        // The page itself shows once the router has placed it.
        QTRY_VERIFY(detail->notFoundText()->isVisible());
        QCOMPARE(detail->notFoundText()->text(), u"Note not found"_s);
        QCOMPARE(detail->title(), u"Note"_s);
        QVERIFY(!toastTitles().contains(u"Failed to load note"_s));
    }
};

// A function instead of a main, so a runner can call it. Widgets need a QApplication, which is not
// created here and has to exist before the tests build their windows. The result is that of qExec,
// 0 when no test failed.
int runNotesPagesTest(int argc, char *argv[])
{
    NotesPagesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_notes_pages.moc"
