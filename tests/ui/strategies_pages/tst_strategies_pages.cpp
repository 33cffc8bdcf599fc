/*
 * Drives the strategies list page and the strategy detail page as a user would, with mouse clicks
 * and typed keys, against a fake backend and a recording UI host. A test first registers its
 * canned answers, then builds a Window, whose router creates the page for the starting location
 * and so starts its loading. Helpers wait for that load, and the test then checks widgets, toasts,
 * the router's location and the requests the backend recorded. The backend and the toast queue are
 * shared by the tests, so init() empties them before each run. Answers arrive through the event
 * loop, which is why results are polled with the QTRY macros, while checks that nothing more was
 * sent wait a fixed time first.
 */
#include "fake_backend.h"
#include "features/chat/contextual_list_view.h"
#include "features/goals/strategies_page.h"
#include "features/goals/strategy_detail_page.h"
#include "features/goals/strategy_parts.h"
#include "features/goals/strategy_proposal_card.h"
#include "features/goals/strategy_scope_details.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Builds the JSON of one strategy as the backend would send it. The entries of extra go in last,
// so one that repeats id, name or status replaces the value set here.
QJsonObject strategyJson(const QString &id, const QString &name, const QString &status = u"ACTIVE"_s,
                         const QJsonObject &extra = {})
{
    QJsonObject json{{u"id"_s, id}, {u"name"_s, name}, {u"status"_s, status}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// Builds a draft that the list is expected to hide: a pending status together with the setup
// session's name. The blanks around the name are deliberate, since the list has to recognise it
// despite them, and n keeps the ids of a full page distinct.
QJsonObject setupDraft(int n)
{
    return strategyJson(u"draft-%1"_s.arg(n), u" (draft — Setup Session)  "_s, u"PENDING"_s);
}

// One page of the list as the server answers it.
FakeResponse pageOf(const QList<QJsonObject> &items, int page, bool hasNext)
{
    // The limit reported is 25 however many items are passed, and hasNext is the caller's word, so
    // a test can announce a further page after a short or an empty one.
    QJsonArray list;
    for (const QJsonObject &item : items)
        list.append(item);
    return FakeResponse::json(QJsonObject{
        {u"data"_s,
         QJsonObject{{u"items"_s, list},
                     {u"pagination"_s, QJsonObject{{u"page"_s, page}, {u"limit"_s, 25}, {u"hasNext"_s, hasNext}}}}}});
}

// Wraps one strategy in the data envelope that the single-strategy GET and the change requests
// answer with.
FakeResponse dataOf(const QJsonObject &strategy) { return FakeResponse::json(QJsonObject{{u"data"_s, strategy}}); }

// Lists the titles now in the shared toast queue. Tests poll it for a title with contains, so
// other toasts may be queued beside the expected one.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// Finds the first visible button under root whose text or accessible name equals text, which also
// reaches buttons that show no text of their own. Returns null when there is none, so a caller can
// poll it until the button appears.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// Collects the menu rows visible under host. An empty list is how the helpers tell that no menu is
// open, and hidden rows are left out so that they don't count as one.
QList<ElegantPopupMenuRow *> menuRows(QWidget *host)
{
    QList<ElegantPopupMenuRow *> out;
    for (ElegantPopupMenuRow *row : host->findChildren<ElegantPopupMenuRow *>()) {
        if (row->isVisible())
            out.append(row);
    }
    return out;
}

// A narrow window (the page's own app bar holds its actions) with a router over both pages.
struct Window {
    // Declared before router, so that it is destroyed after it: members go in reverse order, and
    // the router is built with this widget as its argument.
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    // Shows the window with its first page already chosen by location. Routes have to be
    // registered with the backend before this runs, because the page may ask for its data as soon
    // as it is created.
    explicit Window(const QString &location = u"/strategies"_s)
    {
        host.resize(600, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // Only the two strategy routes build real pages. Goals, pending actions and conversations
        // are blank widgets, enough for a test to check where a click led through the router's
        // location.
        config.routes = {
            RouteDefinition::page(
                u"/strategies"_s,
                [](const RouterState &s) -> QWidget * { return new StrategiesPage(s.queryParameter(u"goalId"_s)); }),
            RouteDefinition::page(
                u"/strategies/:id"_s,
                [](const RouterState &s) -> QWidget * { return new StrategyDetailPage(s.pathParameter(u"id"_s)); }),
            RouteDefinition::page(u"/goals"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
            RouteDefinition::page(u"/pending-actions"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
            RouteDefinition::page(u"/conversation/:id"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        // Menus and dialogs are later searched for beneath host, so the overlay is installed on
        // this widget, before it is shown.
        OverlayHost::install(&host);
        host.show();
    }
    // Gives the page on top as P, or null when the current page is of another type. The null lets
    // a test poll until navigation has reached the page it wants.
    template <typename P>
    P *current() const
    {
        return qobject_cast<P *>(router->currentPage());
    }
};

} // namespace

// Holds the tests as private slots, which Qt Test runs in the order declared; a slot ending in
// _data supplies the rows for the slot of the same name. Each test makes its own Window, while the
// backend and UI host last for the whole run.
class StrategiesPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records what reaches the application-wide UI host. Tests use it to prove an absence: no
    // location was sent there when the page's own router should navigate, and no generic error
    // toast was shown.
    test::RecordingUiHost m_ui;

    // Returns the GET requests for the list itself, not those for a single strategy, in the order
    // they were made. Tests rely on that order: at(0) is the opening load and at(1) the one after
    // a filter change.
    QList<FakeRequest> listLoads() const { return m_backend.requestsTo(u"GET"_s, u"/strategies"_s); }

    // Waits for the list page and for its first load to end, then returns it. The checks sit in a
    // lambda because a failing QTRY_VERIFY executes a bare return, which doesn't compile in a
    // function that returns a pointer.
    StrategiesPage *openList(Window &w)
    {
        StrategiesPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.current<StrategiesPage>()));
            // Only the loading state is ruled out, so this also ends on an empty list or a failed
            // load. Tests of those outcomes use the same helper and then check what is shown.
            QTRY_VERIFY(page->model().state() != ListModelBase::State::loadingFirstPage);
        }();
        return page;
    }

    // Does for the detail page what openList does for the list, with the same lambda for the same
    // reason. A missing strategy also counts as finished loading.
    StrategyDetailPage *openDetail(Window &w)
    {
        StrategyDetailPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.current<StrategyDetailPage>()));
            QTRY_VERIFY(!page->isLoading());
        }();
        return page;
    }

    // Picks a filter through its pill and menu.
    void chooseFilter(Window &w, StrategiesPage *page, const QString &label)
    {
        // The controls stay hidden until the list has something to filter, so a click before this
        // wait could miss the button.
        QTRY_VERIFY(page->controls()->isVisible());
        QTest::mouseClick(page->controls()->filterButtons().first(), Qt::LeftButton);
        QList<ElegantPopupMenuRow *> rows;
        QTRY_VERIFY(!(rows = menuRows(&w.host)).isEmpty());
        for (ElegantPopupMenuRow *row : rows) {
            if (row->item().label == label) {
                QTest::mouseClick(row, Qt::LeftButton);
                // Waits for the menu to close, or the next menu lookup could still find these rows
                // and click one of them.
                QTRY_VERIFY(menuRows(&w.host).isEmpty());
                return;
            }
        }
        QFAIL(qPrintable(u"no filter "_s + label));
    }

    // Presses an entry of the kebab menu.
    void pickAction(Window &w, const QString &label)
    {
        // Searches the whole window instead of the page's content, because the button sits in the
        // app bar, and takes the visible one of that object name.
        QAbstractButton *kebab = nullptr;
        QTRY_VERIFY((kebab = [&]() -> QAbstractButton * {
            for (auto *b : w.host.findChildren<GlyphButton *>(u"strategyActions"_s)) {
                if (b->isVisible())
                    return b;
            }
            return nullptr;
        }()));
        QCOMPARE(kebab->toolTip(), u"Strategy actions"_s);
        QTest::mouseClick(kebab, Qt::LeftButton);
        ElegantPopupMenuRow *entry = nullptr;
        // The menu opens after the click, so its entry is polled for. A label missing from the
        // menu makes this time out and fails the test.
        QTRY_VERIFY((entry = test::childWithText<ElegantPopupMenuRow>(&w.host, label)));
        QTest::mouseClick(entry, Qt::LeftButton);
    }

    // Answers the open dialog. The title is compared before anything is pressed, so a wrong dialog
    // fails the test instead of being confirmed, and the wait at the end keeps a closing dialog
    // from being found by the next step.
    void confirm(Window &w, const QString &title, const QString &answer)
    {
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        QCOMPARE(dialog->titleText()->text(), title);
        QTest::mouseClick(buttonNamed(dialog, answer), Qt::LeftButton);
        QTRY_VERIFY(!w.host.findChild<ElegantDialogFrame *>());
    }

    // Gives the labels of the open menu from top to bottom as the test expects them, or an empty
    // list while none is open, so it can be polled against the full expected menu.
    QStringList menuLabels(Window &w)
    {
        QStringList out;
        for (ElegantPopupMenuRow *row : menuRows(&w.host))
            out.append(row->item().label);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Clears the static UiHost instance while m_ui, a member of this object, still exists, so that
    // no pointer to it can outlast it.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before every test function and again before every data row. Without it,
    // request counts such as "exactly one load" would include the requests of earlier rows, and
    // old routes would still answer.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
    }

    // ---- the list ----

    // Each filter sends its status (none for "Everything"), keeps the goal and names the list anew.
    void filtersSendTheirStatus_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("status"); // empty: no "status" sent
        QTest::addColumn<QString>("key");
        QTest::newRow("Running") << u"Running"_s << u"ACTIVE"_s << u"status=ACTIVE"_s;
        QTest::newRow("Drafts") << u"Drafts"_s << u"PENDING"_s << u"status=PENDING"_s;
        QTest::newRow("Paused") << u"Paused"_s << u"PAUSED"_s << u"status=PAUSED"_s;
        QTest::newRow("Reached") << u"Reached"_s << u"ACHIEVED"_s << u"status=ACHIEVED"_s;
        QTest::newRow("Stopped") << u"Stopped"_s << u"ABANDONED"_s << u"status=ABANDONED"_s;
        // The null status marks the row that picks the option already in force; the test then
        // takes its early exit and expects no second request.
        QTest::newRow("Everything, already chosen") << u"Everything"_s << QString() << u"status=any"_s;
    }
    void filtersSendTheirStatus()
    {
        QFETCH(QString, label);
        QFETCH(QString, status);
        QFETCH(QString, key);
        // The answer is the same for any status, since this test is about what the page asks for
        // and not about what the server filters.
        m_backend.on(u"GET"_s, u"/strategies"_s, pageOf({strategyJson(u"s-1"_s, u"Newsletter"_s)}, 1, false));
        // The goal id is percent-encoded in the location. "g%201" has to reach the page as "g 1"
        // and go out in the query with that same value, which shows it is decoded and encoded once
        // each.
        Window w(u"/strategies?goalId=g%201"_s);
        StrategiesPage *page = openList(w);
        QCOMPARE(page->listKey(), u"status=any"_s);
        QTRY_COMPARE(page->rows().size(), 1);
        FakeRequest first = listLoads().first();
        QCOMPARE(first.queryValue(u"goalId"_s), u"g 1"_s);
        // Asks whether the item exists, not what it holds: a status sent with an empty value would
        // be a different request from one without any status.
        QVERIFY(!first.query.hasQueryItem(u"status"_s));
        QCOMPARE(first.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(first.queryValue(u"limit"_s), u"25"_s);

        chooseFilter(w, page, label);
        QCOMPARE(page->listKey(), key);
        if (status.isEmpty()) {
            // The option already chosen does not load again.
            QTest::qWait(200);
            // The fixed wait before this gives an unwanted request time to arrive. Polling for a
            // count of 1 would pass at once and prove nothing.
            QCOMPARE(listLoads().size(), 1);
            return;
        }
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/strategies"_s, 2));
        const FakeRequest filtered = listLoads().at(1);
        QCOMPARE(filtered.queryValue(u"status"_s), status);
        QCOMPARE(filtered.queryValue(u"goalId"_s), u"g 1"_s);
        // A new filter starts again at page 1, because page numbers counted under another filter
        // don't fit the new result.
        QCOMPARE(filtered.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(page->controls()->filterButtons().first()->text(), label);
    }

    // A first page of nothing but unfinished setup drafts is passed over for the next one; five
    // such pages in a row end the list.
    void hiddenDraftPagesAreFetchedPast_data()
    {
        QTest::addColumn<int>("emptyPages");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("rowsShown");
        // With 1 page of drafts, page 1 is skipped and page 2 has the real rows, so 2 requests.
        // With 4 pages, page 5 is the real one and is still reached, so 5 requests. With 6, page 5
        // is the fifth without a visible row and loading stops there, though the server still
        // reports more.
        QTest::newRow("one page of drafts, then the real one") << 1 << 2 << true;
        QTest::newRow("four pages of drafts, then the real one") << 4 << 5 << true;
        QTest::newRow("the fifth page of drafts stops") << 6 << 5 << false;
    }
    void hiddenDraftPagesAreFetchedPast()
    {
        QFETCH(int, emptyPages);
        QFETCH(int, requests);
        QFETCH(bool, rowsShown);
        QList<QJsonObject> drafts;
        for (int i = 0; i < 25; ++i)
            drafts.append(setupDraft(i));
        // Answers by the page asked for. Pages up to emptyPages hold 25 hidden drafts and claim a
        // successor, so only the page's own limit can end the fetching; the page after them holds
        // the visible strategies and ends the list.
        m_backend.on(u"GET"_s, u"/strategies"_s, [drafts, emptyPages](const FakeRequest &r) {
            const int page = r.queryValue(u"page"_s).toInt();
            if (page <= emptyPages)
                return pageOf(drafts, page, true);
            return pageOf({strategyJson(u"s-real"_s, u"Newsletter"_s),
                           // Only a pending draft of that name is hidden.
                           strategyJson(u"s-named"_s, u"(draft — Setup Session)"_s, u"ACTIVE"_s)},
                          page, false);
        });
        Window w;
        StrategiesPage *page = openList(w);
        // Waiting for the expected number only proves that enough requests came. The pause and the
        // exact count after it show that none followed, and the loop shows that the pages were
        // asked for as 1, 2, 3 and so on, with no repeat or gap.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/strategies"_s, requests));
        QTest::qWait(300);
        QCOMPARE(listLoads().size(), requests);
        for (int i = 0; i < requests; ++i)
            QCOMPARE(listLoads().at(i).queryValue(u"page"_s), QString::number(i + 1));
        if (rowsShown) {
            QTRY_COMPARE(page->rows().size(), 2);
            QCOMPARE(page->rows().first()->strategy().id, u"s-real"_s);
            QVERIFY(page->controls()->isVisible());
            // The list's next page is the server's next one, not a page already passed over.
            QCOMPARE(page->model().hasMore(), false);
        } else {
            // The card is tested for null first, as it may not exist yet while this is being
            // polled.
            QTRY_VERIFY(page->emptyCard() && page->emptyCard()->isVisible());
            QCOMPARE(page->emptyTitle()->text(), u"No play in motion yet"_s);
            QVERIFY(!page->controlsHolder()->isVisible());
        }
    }

    // A filter that leaves nothing keeps the controls, so it can be set back.
    void anEmptyingFilterKeepsItsControl()
    {
        // Answers with no items for the paused status only, so the same list can be emptied by one
        // filter and filled again by another without changing routes.
        m_backend.on(u"GET"_s, u"/strategies"_s, [](const FakeRequest &r) {
            if (r.queryValue(u"status"_s) == u"PAUSED")
                return pageOf({}, 1, false);
            return pageOf({strategyJson(u"s-1"_s, u"Newsletter"_s)}, 1, false);
        });
        Window w;
        StrategiesPage *page = openList(w);
        QTRY_COMPARE(page->rows().size(), 1);
        chooseFilter(w, page, u"Paused"_s);
        QTRY_VERIFY(page->emptyCard() && page->emptyCard()->isVisible());
        // The list is empty, yet the controls stay. That differs from an unfiltered empty list,
        // where they are hidden: hiding them here would leave no way back to "Everything".
        QVERIFY(!page->hasItems());
        QVERIFY(page->controlsHolder()->isVisible());
        QCOMPARE(page->controls()->filterButtons().first()->text(), u"Paused"_s);
        chooseFilter(w, page, u"Everything"_s);
        QTRY_COMPARE(page->rows().size(), 1);
    }

    // Rows: the proposal's chip beside the status, the meta line; the search narrows what is
    // loaded; the snapshot holds everything loaded.
    void rowsSearchAndSnapshot()
    {
        m_backend.on(
            u"GET"_s, u"/strategies"_s,
            pageOf({strategyJson(u"s-1"_s, u"Newsletter push"_s, u"ACTIVE"_s,
                                 {{u"goalIds"_s, QJsonArray{u"g-1"_s}}, {u"subjectIds"_s, QJsonArray{u"a"_s, u"b"_s}}}),
                    strategyJson(
                        u"s-2"_s, QString(), u"PENDING"_s,
                        {{u"proposedAt"_s, u"2026-05-01T10:00:00Z"_s}, {u"narrative"_s, u"  Brunch for writers  "_s}}),
                    setupDraft(1)},
                   1, false));
        Window w;
        StrategiesPage *page = openList(w);
        // Three items were sent, but the setup draft is dropped, so two rows remain. The other
        // pending strategy stays because it has no name, not the setup session's.
        QTRY_COMPARE(page->rows().size(), 2);
        StrategyRow *running = page->rows().at(0);
        QCOMPARE(running->chips().size(), 1);
        QCOMPARE(running->chips().first()->label(), u"Running"_s);
        // The counts come from the lengths of the id lists: one goal id and two subject ids give
        // "1 goal · 2 subjects", with no expanded goals or subjects needed.
        QCOMPARE(running->metaText()->text(), u"1 goal · 2 subjects"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(running)->text(QAccessible::Name),
                 u"Newsletter push, Running"_s);
        StrategyRow *draft = page->rows().at(1);
        QCOMPARE(draft->nameText()->text(), u"(Untitled strategy)"_s);
        // A pending strategy with a proposal date carries two chips, one for the proposal and one
        // for the status, and both read "Draft". The running row above has no proposal date and so
        // only its status chip.
        QCOMPARE(draft->chips().size(), 2);
        QCOMPARE(draft->chips().at(0)->label(), u"Draft"_s);
        QCOMPARE(draft->chips().at(1)->label(), u"Draft"_s);
        QCOMPARE(draft->narrativeText()->text(), u"Brunch for writers"_s);
        QCOMPARE(draft->metaText()->text(), u"0 goals · 0 subjects"_s);

        const ScreenSnapshot snapshot = page->contextualList()->buildSnapshot();
        QCOMPARE(snapshot.source, u"strategies.list"_s);
        // The snapshot leaves out the hidden setup draft too, so its count and summary agree with
        // the rows a user sees.
        QCOMPARE(snapshot.modules.first().itemCount, 2);
        QCOMPARE(snapshot.modules.first().summary.value_or(QString()), u"1 Running, 1 Draft"_s);
        const QJsonArray items = snapshot.modules.first().envelope.value(u"strategies"_s).toArray();
        QCOMPARE(items.at(0).toObject().value(u"status"_s).toString(), u"ACTIVE"_s);
        // The second strategy has no goals, and the key is then absent from the envelope instead
        // of holding an empty array.
        QVERIFY(!items.at(1).toObject().contains(u"goalIds"_s));

        QLineEdit *field = page->controls()->searchField()->lineEdit();
        // Blanks around the text and its case are ignored. The match comes from the narrative, as
        // the name of s-2 is empty.
        QTest::keyClicks(field, u"  BRUNCH "_s);
        QTRY_COMPARE(page->rows().size(), 1);
        QCOMPARE(page->rows().first()->strategy().id, u"s-2"_s);
        // Selecting the old text makes the typed word replace it; otherwise "zebra" would be added
        // to the first search.
        field->selectAll();
        QTest::keyClicks(field, u"zebra"_s);
        QTRY_VERIFY(page->noMatchText()->isVisible());
        // A search without a match has its own text. The empty card is for a list that has nothing
        // loaded, and here two strategies still are, as the snapshot's count confirms. The single
        // load shows that searching asks the server for nothing.
        QVERIFY(!page->emptyCard()->isVisible());
        QCOMPARE(page->contextualList()->buildSnapshot().modules.first().itemCount, 2);
        QCOMPARE(listLoads().size(), 1);

        // A row opens its strategy as one encoded segment.
        field->clear();
        QTRY_COMPARE(page->rows().size(), 2);
        QTest::mouseClick(page->rows().first(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/strategies/s-1"_s);
    }

    void emptyStatesOfferTheirWay_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        // Without a goal the page can only send the user to the goals. With a goalId in the
        // location it can start a setup session for that goal, so the title and the button differ.
        QTest::newRow("all") << u"/strategies"_s << u"No play in motion yet"_s << u"Go to goals"_s;
        QTest::newRow("of a goal") << u"/strategies?goalId=g-1"_s << u"No strategy on this goal yet"_s
                                   << u"Restrategize"_s;
    }
    void emptyStatesOfferTheirWay()
    {
        QFETCH(QString, location);
        QFETCH(QString, title);
        QFETCH(QString, button);
        m_backend.on(u"GET"_s, u"/strategies"_s, pageOf({}, 1, false));
        // The session opens slowly: a second press meanwhile opens no second one.
        m_backend.on(
            u"POST"_s, u"/setup/sessions"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u"c-9"_s}}}}).withDelay(300));
        Window w(location);
        StrategiesPage *page = openList(w);
        QTRY_VERIFY(page->emptyCard() && page->emptyCard()->isVisible());
        QCOMPARE(page->emptyTitle()->text(), title);
        QVERIFY(!page->controlsHolder()->isVisible());
        QCOMPARE(page->emptyButton()->text(), button);
        QTest::mouseClick(page->emptyButton(), Qt::LeftButton);
        if (button == u"Go to goals") {
            QTRY_COMPARE(w.router->location(), u"/goals"_s);
            return;
        }
        // Pressed again while the answer to the first press is still held back for 300 ms, so the
        // page has a session request under way.
        QTest::mouseClick(page->emptyButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/setup/sessions"_s, 1));
        // The chat goes on top of the list.
        QTRY_VERIFY(w.router->location().startsWith(u"/conversation/c-9?query="_s));
        // Waits beyond the 300 ms delay, so that a second session would have had time to show up
        // before the requests are counted.
        QTest::qWait(400);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s).size(), 1);
        const QJsonObject sent = m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s).first().jsonObject();
        // Compares the whole context object, so any key beside goalId would fail the test, such as
        // the strategy id that the detail page adds when it starts over.
        QCOMPARE(sent.value(u"context"_s).toObject(), QJsonObject({{u"goalId"_s, u"g-1"_s}}));
        QVERIFY(m_ui.locations.isEmpty());
    }

    void aFailedLoadShowsTheFriendlyErrorAndRetries()
    {
        // Keeps the route's handle so that it can be removed before the working answer is
        // registered. The retry then meets only the new route.
        const int broken =
            m_backend.on(u"GET"_s, u"/strategies"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        Window w;
        StrategiesPage *page = openList(w);
        QAbstractButton *retry = nullptr;
        QTRY_VERIFY((retry = buttonNamed(&w.host, u"Try again"_s)));
        QVERIFY(!page->controlsHolder()->isVisible());
        m_backend.removeRoute(broken);
        m_backend.on(u"GET"_s, u"/strategies"_s, pageOf({strategyJson(u"s-1"_s, u"Newsletter"_s)}, 1, false));
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(page->rows().size(), 1);
    }

    // ---- a strategy ----

    // Running, one goal expanded, a first signal in 90 minutes, reviewed at 9 on Tuesdays,
    // started 3 hours ago: pause it, fail to stop it, delete it.
    void detailWalkThrough()
    {
        // The extra 60 seconds keep the age clear of the boundary: at 3 hours and 1 minute it
        // still reads "3h ago", where exactly 3 hours would depend on the moment it is measured.
        const QString started = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600 - 60).toString(Qt::ISODate);
        // The id contains a blank on purpose. The walk then shows that it is encoded as "s%201" in
        // locations and still names the same strategy in requests.
        const QJsonObject base = strategyJson(u"s 1"_s, u"Newsletter push"_s, u"ACTIVE"_s,
                                              {{u"goalIds"_s, QJsonArray{u"g-1"_s}},
                                               {u"expectedTimeToFirstSignalMin"_s, 90},
                                               {u"reviewCronSchedule"_s, u"0 9 * * 2"_s},
                                               {u"proposedAt"_s, started},
                                               {u"activatedAt"_s, started}});
        // Only the single-strategy GET carries the expanded goal. The list and the pause answer
        // are built from base without it, which later shows how the page copes when the expansion
        // is gone.
        QJsonObject hydrated = base;
        hydrated.insert(
            u"hydrated"_s,
            QJsonObject{{u"goals"_s, QJsonArray{QJsonObject{{u"id"_s, u"g-1"_s}, {u"name"_s, u"600 plates"_s}}}}});
        QJsonObject paused = base;
        paused.insert(u"status"_s, u"PAUSED"_s);
        m_backend.on(u"GET"_s, u"/strategies"_s, pageOf({base}, 1, false));
        m_backend.on(u"GET"_s, u"/strategies/:id"_s, dataOf(hydrated));
        m_backend.on(u"POST"_s, u"/strategies/:id/pause"_s, dataOf(paused));
        m_backend.on(u"POST"_s, u"/strategies/:id/abandon"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"busy"_s}}));
        // Deleting answers 204 without a body, so success has to be taken from the status and not
        // from returned data.
        m_backend.on(u"DELETE"_s, u"/strategies/:id"_s, FakeResponse::empty(204));
        m_backend.on(u"POST"_s, u"/setup/sessions"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u"c-9"_s}}}}));

        Window w;
        StrategiesPage *list = openList(w);
        QTRY_COMPARE(list->rows().size(), 1);
        QTest::mouseClick(list->rows().first(), Qt::LeftButton);
        StrategyDetailPage *page = openDetail(w);
        QCOMPARE(w.router->location(), u"/strategies/s%201"_s);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/strategies/:id"_s).first().queryValue(u"expand"_s),
                 u"goals,subjects,playbooks"_s);
        QCOMPARE(page->shown(), StrategyDetailPage::Shown::content);
        QCOMPARE(page->title(), u"Newsletter push"_s);
        auto *status = page->contentView()->findChild<ElegantToneChip *>(u"strategyHeaderStatus"_s);
        QCOMPARE(status->label(), u"Running"_s);
        StrategyScopeDetails *scope = page->scopeDetails();
        QCOMPARE(scope->goals()->countText(), u"1 goal"_s);
        // A section can be opened only when it has expanded entries to show. The goal was sent
        // with its name, so there is a chevron; there are no subjects, so there is none.
        QVERIFY(scope->goals()->chevron());
        QCOMPARE(scope->subjects()->countText(), u"No subjects in scope"_s);
        QVERIFY(!scope->subjects()->chevron());
        // 90 minutes are 1.5 hours and round up to "2h". The cron expression has no plain wording
        // here, so the line says "Custom schedule" and the expression itself is kept in the
        // tooltip.
        QCOMPARE(scope->checkInLines(),
                 QStringList({u"First signal expected in 2h"_s, u"Review schedule: Custom schedule"_s}));
        QCOMPARE(scope->reviewLine()->toolTip(), u"0 9 * * 2"_s);
        QCOMPARE(page->historyLines(),
                 QStringList({u"Started 3h ago"_s, u"No reviews yet — I'll do the first check on schedule."_s}));
        // Restrategize starts over from the first goal, naming this strategy.
        auto *again = page->contentView()->findChild<QAbstractButton *>(u"strategyRestrategize"_s);
        QVERIFY(again);
        QTRY_VERIFY(again->isVisible());
        QTest::mouseClick(again, Qt::LeftButton);
        // The body is searched as text and not parsed, because QJsonObject keeps its keys sorted:
        // a parsed object would compare equal whatever order was sent.
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/setup/sessions"_s, 1));
        // The context's keys go out in the order given: the goal, then the strategy.
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s)
                    .first()
                    .body.contains(R"("context":{"goalId":"g-1","existingStrategyId":"s 1"})"));
        // The conversation goes on top, so Back returns to the strategy.
        QTRY_COMPARE(w.router->location(),
                     u"/conversation/c-9?query="_s + QString::fromUtf8(QUrl::toPercentEncoding(
                                                         u"I want to restrategize my plan for: Newsletter push."_s)));
        QVERIFY(m_ui.locations.isEmpty());
        QVERIFY(w.router->pop());
        // Fetches the page again after Back. The scope pointer taken earlier is used further on,
        // so the detail page has to stay alive beneath the conversation instead of being built
        // anew.
        QTRY_VERIFY((page = w.current<StrategyDetailPage>()));

        // The goal opens under its chevron and leads to the goals.
        QTest::mouseClick(scope->goals()->header(), Qt::LeftButton);
        QTRY_VERIFY(scope->goals()->isExpanded());
        QCOMPARE(scope->goals()->rows().size(), 1);
        QCOMPARE(scope->goals()->rows().first()->accessibleName(), u"600 plates"_s);

        // The approvals card opens the queue for this strategy.
        auto *approvals = page->contentView()->findChild<ElegantCard *>(u"strategyApprovals"_s);
        QTest::mouseClick(approvals, Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/pending-actions?strategyId=s%201"_s);
        w.router->pop();
        QTRY_VERIFY(page->isVisible());

        // Pause through the controls row.
        QCOMPARE(page->controlButton()->text(), u"Pause"_s);
        QTest::mouseClick(page->controlButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/strategies/:id/pause"_s, 1));
        // The recorded path is the decoded one, so the id appears here with its plain blank,
        // unlike in the router's location.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/strategies/:id/pause"_s).first().path, u"/strategies/s 1/pause"_s);
        QTRY_VERIFY(toastTitles().contains(u"Paused"_s));
        QTRY_COMPARE(page->strategy()->status, StrategyStatus::paused);
        QTRY_COMPARE(page->controlButton()->text(), u"Resume"_s);
        // Looks the chip up again, so that the check doesn't depend on the earlier widget having
        // survived the change of status.
        status = page->contentView()->findChild<ElegantToneChip *>(u"strategyHeaderStatus"_s);
        QCOMPARE(status->label(), u"Paused"_s);
        // The answer came without expansion: the ids are counted and nothing opens.
        QCOMPARE(page->scopeDetails()->goals()->countText(), u"1 goal"_s);
        QVERIFY(!page->scopeDetails()->goals()->chevron());
        // Still the single GET from opening the page: the answer to the pause request was taken
        // over directly, and neither coming back nor pausing loaded the strategy again.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/strategies/:id"_s).size(), 1);

        // Stop fails.
        pickAction(w, u"Stop"_s);
        confirm(w, u"Stop this strategy?"_s, u"Stop"_s);
        QTRY_VERIFY(toastTitles().contains(u"Could not stop this strategy"_s));
        // The page's own words only: the client's generic toast does not stack on them.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_ui.toastsTitled(u"Server error. Please try again later."_s), 0);
        // The failed stop leaves the strategy as it was and ends the busy state, without which the
        // delete that follows would be ignored.
        QCOMPARE(page->strategy()->status, StrategyStatus::paused);
        QVERIFY(!page->isBusy());

        // The menu of a paused strategy, then delete.
        QAbstractButton *kebab = w.host.findChild<GlyphButton *>(u"strategyActions"_s);
        QTest::mouseClick(kebab, Qt::LeftButton);
        // A paused strategy offers "Resume" first, where a running one would be paused. The list
        // is compared whole, so order and extra entries count as well.
        QTRY_COMPARE(menuLabels(w), QStringList({u"Resume"_s, u"Mark reached"_s, u"Stop"_s, u"Delete"_s}));
        QTest::mouseClick(test::childWithText<ElegantPopupMenuRow>(&w.host, u"Delete"_s), Qt::LeftButton);
        confirm(w, u"Delete this strategy?"_s, u"Delete"_s);
        QVERIFY(m_backend.waitForRequestsTo(u"DELETE"_s, u"/strategies/:id"_s, 1));
        QTRY_VERIFY(toastTitles().contains(u"Deleted"_s));
        // The deleted strategy's page can't stay open, so the page goes back to the list by
        // itself.
        QTRY_COMPARE(w.router->location(), u"/strategies"_s);
    }

    // While a change runs, a second one sends nothing, and the button says what runs.
    void oneChangeAtATime()
    {
        QJsonObject active =
            strategyJson(u"s-1"_s, u"Newsletter"_s, u"ACTIVE"_s, {{u"activatedAt"_s, u"2026-01-01T10:00:00Z"_s}});
        QJsonObject paused = active;
        paused.insert(u"status"_s, u"PAUSED"_s);
        m_backend.on(u"GET"_s, u"/strategies/:id"_s, dataOf(active));
        // The 2.5 second delay leaves time to open the menu and answer the dialog while the pause
        // is still running, yet stays below the 5 seconds that QTRY waits by default.
        m_backend.on(u"POST"_s, u"/strategies/:id/pause"_s, dataOf(paused).withDelay(2500));
        // This route exists although no request is expected, so that a request sent by mistake
        // would get a normal answer and be caught by the count, not by some other error.
        m_backend.on(u"POST"_s, u"/strategies/:id/mark-achieved"_s, dataOf(paused));
        Window w(u"/strategies/s-1"_s);
        StrategyDetailPage *page = openDetail(w);
        QTest::mouseClick(page->controlButton(), Qt::LeftButton);
        QTRY_VERIFY(page->isBusy());
        QCOMPARE(page->controlButton()->text(), u"Pausing…"_s);
        QVERIFY(!page->controlButton()->isEnabled());
        // The menu and the dialog still work while a change runs; it is the request after the
        // confirmation that is held back.
        pickAction(w, u"Mark reached"_s);
        confirm(w, u"Mark this as reached?"_s, u"Mark reached"_s);
        QTRY_VERIFY(!page->isBusy());
        // Gives a change that was merely queued behind the pause time to go out. The second change
        // is expected to be dropped, not postponed.
        QTest::qWait(200);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/strategies/:id/pause"_s).size(), 1);
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/strategies/:id/mark-achieved"_s).isEmpty());
        QCOMPARE(page->controlButton()->text(), u"Resume"_s);
    }

    void checkInTimes_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("shown");
        // The unit is chosen from the minutes first, and the value is rounded afterwards. 90 / 60
        // = 1.5 gives "2h"; 1439 is still under a day, so 23.98 hours become "24h" and not "1d";
        // 1440 is the first value in days, and 2160 / 1440 = 1.5 gives "2d".
        QTest::newRow("90") << 90 << u"2h"_s;
        QTest::newRow("45") << 45 << u"45m"_s;
        QTest::newRow("1439") << 1439 << u"24h"_s;
        QTest::newRow("1440") << 1440 << u"1d"_s;
        QTest::newRow("2160") << 2160 << u"2d"_s;
    }
    void checkInTimes()
    {
        QFETCH(int, minutes);
        QFETCH(QString, shown);
        // A stopped strategy serves two checks at once: its expected times are still listed, and
        // it has no control button.
        m_backend.on(u"GET"_s, u"/strategies/:id"_s,
                     dataOf(strategyJson(u"s-1"_s, u"Newsletter"_s, u"ABANDONED"_s,
                                         {{u"expectedTimeToOutcomeMin"_s, minutes}})));
        Window w(u"/strategies/s-1"_s);
        StrategyDetailPage *page = openDetail(w);
        QCOMPARE(page->scopeDetails()->checkInLines(), QStringList(u"Outcome expected in "_s + shown));
        // No controls for a stopped strategy.
        QVERIFY(!page->controlButton());
    }

    // A proposal shows the draft's card; accepting it runs the strategy and shows it in full.
    void aProposalShowsItsCard()
    {
        // A pending status with a proposal date is what makes the page show the proposal card. The
        // activation answers with the same strategy, now active.
        const QJsonObject draft =
            strategyJson(u"s-1"_s, u"Brunch"_s, u"PENDING"_s, {{u"proposedAt"_s, u"2026-05-01T10:00:00Z"_s}});
        QJsonObject running = draft;
        running.insert(u"status"_s, u"ACTIVE"_s);
        running.insert(u"activatedAt"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        m_backend.on(u"GET"_s, u"/strategies/:id"_s, dataOf(draft));
        m_backend.on(u"POST"_s, u"/strategies/:id/activate"_s, dataOf(running));
        Window w(u"/strategies/s-1"_s);
        StrategyDetailPage *page = openDetail(w);
        QVERIFY(page->proposalCard());
        QVERIFY(page->scopeDetails());
        QTest::mouseClick(page->proposalCard()->acceptButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/strategies/:id/activate"_s, 1));
        QTRY_VERIFY(toastTitles().contains(u"Strategy running"_s));
        // The card goes away once the strategy runs, and the button for a running strategy takes
        // its place. Both follow from the activation's answer.
        QTRY_VERIFY(!page->proposalCard());
        QCOMPARE(page->controlButton()->text(), u"Pause"_s);
    }

    void missingErrorAndSnapshot()
    {
        m_backend.on(u"GET"_s, u"/strategies/:id"_s,
                     FakeResponse::json(404, QJsonObject{{u"message"_s, u"Strategy not found"_s}}));
        {
            // The inner block destroys this window before the next one is made, so its page can't
            // send requests into the checks that follow.
            Window w(u"/strategies/gone"_s);
            StrategyDetailPage *page = openDetail(w);
            QCOMPARE(page->shown(), StrategyDetailPage::Shown::missing);
            // Without a strategy there is nothing to describe, so the optional snapshot is empty.
            QVERIFY(!page->screenContext()->buildSnapshot());
            QVERIFY(buttonNamed(page, u"Back to strategies"_s));
        }
        {
            // A blank id asks nothing.
            m_backend.clearRequests();
            // "%20%20" decodes to two blanks. The page treats that as no id and shows the missing
            // state at once, and the cleared request log proves that the server wasn't asked.
            Window w(u"/strategies/%20%20"_s);
            StrategyDetailPage *page = openDetail(w);
            QCOMPARE(page->shown(), StrategyDetailPage::Shown::missing);
            QVERIFY(m_backend.requestsTo(u"GET"_s, u"/strategies/:id"_s).isEmpty());
        }
        // The 404 route is registered for the same pattern and has to go before the next answer
        // for it is added.
        m_backend.clearRoutes();
        m_backend.on(
            u"GET"_s, u"/strategies/:id"_s,
            dataOf(strategyJson(u"s-1"_s, u"Newsletter"_s, u"PAUSED"_s,
                                {{u"narrative"_s, u"  Cards on tables "_s}, {u"goalIds"_s, QJsonArray{u"g-1"_s}}})));
        Window w(u"/strategies/s-1"_s);
        StrategyDetailPage *page = openDetail(w);
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"strategies.detail"_s);
        QCOMPARE(snapshot->modules.first().title, u"This strategie"_s);
        QCOMPARE(snapshot->targetEntityId.value_or(QString()), u"s-1"_s);
        // Compares the whole envelope. The status is written in lower case here, while the list's
        // snapshot keeps the server's "ACTIVE" form; the narrative keeps its outer blanks, and the
        // absent subjects get no key.
        QCOMPARE(snapshot->modules.first().envelope, QJsonObject({{u"id"_s, u"s-1"_s},
                                                                  {u"name"_s, u"Newsletter"_s},
                                                                  {u"status"_s, u"paused"_s},
                                                                  {u"narrative"_s, u"  Cards on tables "_s},
                                                                  {u"goalIds"_s, QJsonArray{u"g-1"_s}}}));
    }

    void agesOfTheHistory_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("30 s") << qint64(30) << u"Just now"_s;
        // A negative age stands for a time ahead of now, as happens when the server's clock runs
        // ahead. It reads "Just now" instead of a negative number.
        QTest::newRow("future") << qint64(-600) << u"Just now"_s;
        QTest::newRow("3 h") << qint64(3 * 3600 + 5) << u"3h ago"_s;
        QTest::newRow("6 d") << qint64(6 * 86400 + 5) << u"6d ago"_s;
    }
    void agesOfTheHistory()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, shown);
        // One value of now serves both arguments, so the tested age is exact and doesn't grow
        // while the test runs.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QCOMPARE(StrategyDetailPage::formatAge(now.addSecs(-secondsAgo), now), shown);
        // Eight days are past the range given in days, so the date itself is shown, with the day
        // before the month: 5 March 2025 is "5/3/2025". Noon UTC falls on that same date in zones
        // from UTC-12 to just under UTC+12.
        const QDateTime day(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC);
        QCOMPARE(StrategyDetailPage::formatAge(day, day.addDays(8)), u"5/3/2025"_s);
    }
};

// Supplies main() with the QApplication that widgets need. The moc include after it is required
// because a class with Q_OBJECT is defined in a .cpp file, so its generated code has to be
// compiled together with it.
QTEST_MAIN(StrategiesPagesTest)
#include "tst_strategies_pages.moc"
