/*
 * Drives the dashboard's sheets, drawer, carousel and tiles with simulated clicks and keys, then
 * checks the visible texts, the widget state and the requests that reached the fake backend. One
 * signed-in backend and one set of modules serve the whole run, while each test gets a new window
 * with its own overlay host. A test registers its routes first, then loads the model or shows a
 * tile, opens a sheet and waits for it to become the host's top entry. Sheets that return an
 * answer run as detached coroutines, since the test itself has to press the button that ends them.
 * Checks that nothing was sent first let the network settle, so that a late request can't slip
 * past them.
 */
#include "app/app_modules.h"
#include "app/service_locator.h"
#include "fake_backend.h"
#include "features/dashboard/memory_review_sheet.h"
#include "features/dashboard/mobile_widget_carousel.h"
#include "features/dashboard/preview_item_row.h"
#include "features/dashboard/queue_rows.h"
#include "features/dashboard/reorder_list.h"
#include "features/dashboard/reorder_widgets_sheet.h"
#include "features/dashboard/review_section.h"
#include "features/dashboard/tracking_health_sheet.h"
#include "features/dashboard/widget_catalog_drawer.h"
#include "features/dashboard/widget_settings_sheet.h"
#include "features/dashboard/widget_tile.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/dashboard/widget_orchestrator.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "theme/app_fonts.h"
#include "utils/run_detached.h"
#include "view_models/dashboard_config_view_model.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Text that is not valid JSON, or whose top level is an array, gives an empty object, so a typo in
// a fixture shows up as missing data in the test and not as a parse error.
QJsonObject parse(const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }

// The title is the id as well, so a tile built from this card shows the id wherever a title
// belongs.
HomeWidget cardWith(const QString &id, const QJsonObject &metadata)
{
    HomeWidget card;
    card.id = id;
    card.title = id;
    card.metadata = metadata;
    return card;
}

// Visibility is judged relative to root, so hidden branches are left out even if root itself is
// not on screen. The QLabel texts come first and the ElidedText ones after them, which is not the
// order on screen, so callers test with contains() and not by position.
QStringList labelTexts(const QWidget *root)
{
    QStringList out;
    for (QLabel *l : root->findChildren<QLabel *>())
        if (l->isVisibleTo(root))
            out << l->text();
    for (ElidedText *t : root->findChildren<ElidedText *>())
        if (t->isVisibleTo(root))
            out << t->text();
    return out;
}

// Searches the whole subtree for an exact text match and skips hidden buttons. The result is null
// if there is none, so it can be polled until the button appears.
template <typename T>
T *buttonNamed(const QWidget *root, const QString &text)
{
    for (T *b : root->findChildren<T *>())
        if (b->text() == text && b->isVisibleTo(root))
            return b;
    return nullptr;
}

} // namespace

// The dashboard's sheets and extras against the fake backend: the catalogue drawer, the reorder
// sheet, the carousel, the action queue card, the review sheets and the settings sheet.
class DashboardSheetsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Lives as long as the fixture. The global UiHost instance is set to null in
    // cleanupTestCase(), while this member still exists.
    test::RecordingUiHost m_ui;
    // Parent of the tiles and sheets of one test; the raw pointers the tests hold die with it in
    // cleanup(). It is declared last, so it would also be destroyed before the backend and the UI
    // host.
    std::unique_ptr<QWidget> m_window;

    // Matches by prefix, so "/bios" covers both the pause and the report routes. The result keeps
    // the order of the backend's list and counts everything since the last clearRequests(), which
    // init() calls before every test and data row.
    QList<FakeRequest> sent(const QString &method, const QString &prefix) const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests())
            if (r.method == method && r.path.startsWith(prefix))
                out.append(r);
        return out;
    }

    OverlayHost *host() const { return OverlayHost::of(m_window.get()); }

    // Takes the bare comma-joined entry() objects, without brackets. It only registers the answer,
    // so it has to run before the model loads.
    void layout(const QString &entries)
    {
        m_backend.on(u"GET"_s, u"/dashboard/config"_s,
                     FakeResponse::json(parse(u"{\"seedLayoutId\":\"s\",\"customizations\":[%1]}"_s.arg(entries))));
    }

    // entry("goals", 2, true) gives {"shapeId":"goals","size":"medium","order":2,"hidden":true}.
    // The arg() calls are chained, so a shape that itself contained "%2" would be filled in by the
    // next one.
    static QString entry(const QString &shape, int order, bool hidden = false)
    {
        return u"{\"shapeId\":\"%1\",\"size\":\"medium\",\"order\":%2,\"hidden\":%3}"_s.arg(shape).arg(order).arg(
            hidden ? u"true"_s : u"false"_s);
    }

    // A tile of one card in the test window, shown.
    WidgetTile *showTile(const HomeWidget &card, WidgetTileActions actions = {})
    {
        // The window owns the tile, so a test need not delete it; deleting it early is fine too,
        // because a QWidget removes itself from its parent.
        auto *tile = new WidgetTile(card, WidgetTileSize::large, std::move(actions), m_window.get());
        tile->resize(420, 640);
        tile->show();
        return tile;
    }

    // Polls for up to three seconds, because sheets open from a coroutine and not within the
    // click. It looks only below the top entry and never at the entry itself, so an overlay that
    // is its own entry, such as the drawer, has to be reached with a cast of topEntry(). A timeout
    // gives null, which the caller has to check.
    template <typename T>
    T *waitForSheetBody()
    {
        T *found = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                OverlayEntry *top = host() ? host()->topEntry() : nullptr;
                found = top ? top->findChild<T *>() : nullptr;
                return found != nullptr;
            },
            3000);
        return shown ? found : nullptr;
    }

private Q_SLOTS:
    // Runs once before all tests. The sign-in comes first, then the service locator and the
    // modules are reset and the modules initialised again; the drawer test depends on the widget
    // providers being registered by the end of this.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        QCoro::waitFor(AppModules::initialize());
    }
    // Qt Test calls this before every test function and every data row, so a row never sees the
    // routes or requests of the one before. The overlay host is installed before the window is
    // shown, and waiting for exposure lets the simulated mouse and focus work on a real window.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 800);
        OverlayHost::install(m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The window goes first and takes open sheets and tiles with it. The toast queue is a
        // singleton that would carry its items into the next test, so it is emptied by hand, and
        // the events left over from both steps are drained last.
        m_window.reset();
        ToastQueue::instance()->clear();
        test::drainEvents();
    }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }

    // The drawer lists only entries whose module has a provider here; what is on the dashboard
    // comes first in layout order, the rest by group; a failed add toasts the model's message
    // and the switch flips back with the layout.
    void drawerListsDrawableEntriesAndToastsAFailure()
    {
        // A precondition of the test: without these providers the drawer would drop both entries,
        // and the later comparisons would fail without naming the reason.
        const QStringList registered = ServiceLocator::instance().widgetOrchestrator().registeredProviderModuleIds();
        QVERIFY(registered.contains(u"tasks"_s) && registered.contains(u"calendar"_s));
        // "goals" has a place in the layout but is hidden, so it counts as not on the dashboard
        // and is offered for adding.
        layout(entry(u"calendar_today"_s, 0) + u","_s + entry(u"tasks_list"_s, 1) + u","_s +
               entry(u"goals"_s, 2, true));
        // The last two entries must vanish: "weather" names no module and "mystery" names one
        // without a provider. Tasks stands before Calendar here but after it in the layout, which
        // lets the test tell catalogue order from layout order.
        m_backend.on(u"GET"_s, u"/dashboard/widget-catalog"_s, FakeResponse::json(parse(uR"({"entries":[
            {"shapeId":"tasks_list","moduleId":"tasks","title":"Tasks","group":"operating"},
            {"shapeId":"calendar_today","moduleId":"calendar","title":"Calendar","group":"operating"},
            {"shapeId":"goals","moduleId":"goals","title":"Goals","group":"watching","matches":["targets","okrs"]},
            {"shapeId":"weather","title":"Weather","group":"general"},
            {"shapeId":"mystery","moduleId":"not_a_module","title":"Mystery","group":"general"}]})"_s)));
        // Every save fails, and the message in the body is the text expected in the toast.
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"Layout store is down"_s}}));
        DashboardConfigViewModel model;
        QCoro::waitFor(model.load());
        int changes = 0;
        // Detached because the drawer stays open until the test closes it; waiting for the task
        // here would never return.
        runDetached(showWidgetCatalogDrawer(m_window.get(), &model, [&changes] { ++changes; }), m_window.get(),
                    u"test"_s);
        WidgetCatalogDrawer *drawer = nullptr;
        // The assignment sits inside the polled condition, so the pointer is refreshed on every
        // try. The extra parentheses keep it a single macro argument that is meant as an
        // assignment.
        QTRY_VERIFY((drawer = qobject_cast<WidgetCatalogDrawer *>(host()->topEntry())));
        QTRY_COMPARE(drawer->shownState(), u"entries"_s);
        QStringList shapes;
        for (const CatalogEntry &e : drawer->entries())
            shapes << e.shapeId;
        // entries() keeps the catalogue's order, tasks before calendar; the layout order shows
        // only in the reorder handles checked below.
        QCOMPARE(shapes, (QStringList{u"tasks_list"_s, u"calendar_today"_s, u"goals"_s}));
        const QStringList texts = labelTexts(drawer);
        QVERIFY(texts.contains(u"On your dashboard"_s) && texts.contains(u"Add to your dashboard"_s));
        QVERIFY(texts.contains(u"Suggested for who you follow"_s) && texts.contains(u"targets · okrs"_s));
        // A group with nothing left to offer has no heading: both operating entries are already on
        // the dashboard, and both general ones were dropped.
        QVERIFY(!texts.contains(u"Suggested for your business"_s) && !texts.contains(u"General"_s));
        QVERIFY(!texts.contains(u"Weather"_s) && !texts.contains(u"Mystery"_s));
        // Layout order: calendar, then tasks.
        const QList<ReorderHandle *> handles = drawer->onDashboardList()->handles();
        // Two handles for three layout entries, since the hidden one can't be dragged.
        QCOMPARE(handles.size(), 2);
        QCOMPARE(handles.at(0)->accessibleName(), u"Drag to reorder Calendar"_s);

        auto *add = drawer->findChild<DashboardSwitch *>(u"switch-add-goals"_s);
        QVERIFY(add && !add->isChecked());
        // Assistive technology has to see the switch as a check box named after the widget, not
        // after its object name.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(add);
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QCOMPARE(iface->text(QAccessible::Name), u"Goals"_s);
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_COMPARE(sent(u"PATCH"_s, u"/dashboard/config"_s).size(), 1);
        QTRY_VERIFY(!ToastQueue::instance()->items().isEmpty());
        QCOMPARE(ToastQueue::instance()->items().last()->title, u"Layout store is down"_s);
        // The callback must not report a change that was not stored. After this the switch is
        // looked up again by name and not through the earlier pointer, which a rebuilt list would
        // leave dangling.
        QCOMPARE(changes, 0);
        // Rolled back: goals is addable again, its switch off.
        QTRY_VERIFY(drawer->findChild<DashboardSwitch *>(u"switch-add-goals"_s) &&
                    !drawer->findChild<DashboardSwitch *>(u"switch-add-goals"_s)->isChecked());
        // Closing the drawer lets the detached task finish before the model, a local of this test,
        // is destroyed.
        QTest::mouseClick(drawer->findChild<GlyphButton *>(u"drawerClose"_s), Qt::LeftButton);
        QTRY_VERIFY(!host()->topEntry());
    }

    // The narrow form ends between 700 and 720: at 700 the drawer takes all but 56 pixels (700 -
    // 644), while at 720 and at 1400 it is 380 wide.
    void drawerWidthFollowsTheWindow_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("drawer");
        QTest::newRow("700") << 700 << 644;
        QTest::newRow("720") << 720 << 380;
        QTest::newRow("1400") << 1400 << 380;
    }
    void drawerWidthFollowsTheWindow()
    {
        QFETCH(int, window);
        QFETCH(int, drawer);
        QCOMPARE(WidgetCatalogDrawer::widthFor(window), drawer);
    }

    // The sheet lists the visible entries (a shape without a title under its id); Alt+Down moves
    // a row, and "Save" sends the whole layout renumbered without gaps; "Cancel" sends nothing.
    void reorderSheetSavesAGaplessOrder()
    {
        // The orders 0, 4, 7 and 9 have gaps, and a hidden entry sits between two visible ones, so
        // the saved numbers can only come out gapless if the sheet renumbers them.
        layout(entry(u"a"_s, 0) + u","_s + entry(u"h"_s, 4, true) + u","_s + entry(u"b"_s, 7) + u","_s +
               entry(u"c"_s, 9));
        // Echoes the request, so the model is answered with exactly the layout it sent.
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s,
                     [](const FakeRequest &request) { return FakeResponse::json(request.jsonObject()); });
        DashboardConfigViewModel model;
        QCoro::waitFor(model.load());
        const QHash<QString, QString> titles{{u"a"_s, u"Alpha"_s}, {u"b"_s, u"Beta"_s}};

        // Cancel after a move: nothing sent, false.
        {
            // The optional separates "not answered yet" from "answered false"; a plain bool would
            // pass the check for false before the sheet had closed.
            std::optional<bool> answer;
            // A coroutine lambda reaches its captures through the lambda object, so both run and
            // answer have to outlive the task. Waiting for the answer below ensures that before
            // the scope ends.
            auto run = [&]() -> QCoro::Task<void> {
                auto shown = showReorderWidgetsSheet(m_window.get(), &model, titles);
                answer = co_await std::move(shown);
            };
            runDetached(run(), m_window.get(), u"test"_s);
            auto *sheet = waitForSheetBody<ReorderWidgetsSheet>();
            QVERIFY(sheet);
            // One step moves a below b, so the draft goes from [a, b, c] to [b, a, c]. The cancel
            // that follows therefore has a real change to throw away.
            QTest::keyClick(sheet->list()->handles().first(), Qt::Key_Down, Qt::AltModifier);
            QTRY_COMPARE(sheet->draft().first().shapeId, u"b"_s);
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            QTRY_VERIFY(answer.has_value());
            QCOMPARE(*answer, false);
            // Without this wait the check for no PATCH could pass simply because the request had
            // not arrived yet.
            QVERIFY(test::settleNetwork(m_backend));
            QVERIFY(sent(u"PATCH"_s, u"/dashboard/config"_s).isEmpty());
        }

        std::optional<bool> answer;
        auto run = [&]() -> QCoro::Task<void> {
            auto shown = showReorderWidgetsSheet(m_window.get(), &model, titles);
            answer = co_await std::move(shown);
        };
        runDetached(run(), m_window.get(), u"test"_s);
        auto *sheet = waitForSheetBody<ReorderWidgetsSheet>();
        QVERIFY(sheet);
        QStringList names;
        for (ReorderHandle *h : sheet->list()->handles())
            names << h->accessibleName();
        // Alpha is first again, so the cancelled move left no trace in the model. The entry "c"
        // has no title in the map and is named by its id, and the hidden "h" has no row.
        QCOMPARE(names, (QStringList{u"Drag to reorder Alpha"_s, u"Drag to reorder Beta"_s, u"Drag to reorder c"_s}));
        // The first below the last: [b, c, a]; the moved row keeps the focus.
        ReorderHandle *first = sheet->list()->handles().first();
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Down, Qt::AltModifier);
        QTRY_COMPARE(sheet->draft().at(1).shapeId, u"a"_s);
        // Sent to whatever has the focus, not to the first handle, to show that the focus travels
        // with the row. Had it stayed on the first slot, this press would move b and turn [b, a,
        // c] back into [a, b, c], and a would never reach index 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        QTRY_COMPARE(sheet->draft().at(2).shapeId, u"a"_s);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, true);
        const QList<FakeRequest> patches = sent(u"PATCH"_s, u"/dashboard/config"_s);
        // Two moves but one request: moving rows changes only the draft, and "Save" sends it
        // whole.
        QCOMPARE(patches.size(), 1);
        QStringList order;
        for (const QJsonValue &e : patches.first().jsonObject().value(u"customizations"_s).toArray())
            order << e.toObject().value(u"shapeId"_s).toString() + u':' +
                         QString::number(e.toObject().value(u"order"_s).toInt());
        // The visible entries take 0 to 2 in their new order and the hidden one follows with 3,
        // although it stood between a and b before. It must still be sent, since the request
        // carries the complete layout.
        QCOMPARE(order, (QStringList{u"b:0"_s, u"c:1"_s, u"a:2"_s, u"h:3"_s}));
    }

    // A slot is a gap between rows, counted before the row is taken out, so three rows have the
    // slots 0 to 3. Moving A from 0 to slot 3 puts it after C, while slot 4 does not exist and
    // leaves the list as it was.
    void reorderMovesBySlot_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("result");
        QTest::newRow("first below the last") << 0 << 3 << QStringList{u"B"_s, u"C"_s, u"A"_s};
        QTest::newRow("last to the top") << 2 << 0 << QStringList{u"C"_s, u"A"_s, u"B"_s};
        QTest::newRow("out of range") << 0 << 4 << QStringList{u"A"_s, u"B"_s, u"C"_s};
    }
    void reorderMovesBySlot()
    {
        QFETCH(int, from);
        QFETCH(int, slot);
        QFETCH(QStringList, result);
        QCOMPARE(ReorderList::moved(QStringList{u"A"_s, u"B"_s, u"C"_s}, from, slot), result);
    }

    // A layout with only hidden entries counts as empty for this sheet, even though the model does
    // hold an entry.
    void reorderSheetOfAnEmptyLayoutSaysSo()
    {
        layout(entry(u"h"_s, 0, true));
        DashboardConfigViewModel model;
        QCoro::waitFor(model.load());
        runDetached(showReorderWidgetsSheet(m_window.get(), &model, {}), m_window.get(), u"test"_s);
        auto *sheet = waitForSheetBody<ReorderWidgetsSheet>();
        QVERIFY(sheet);
        QVERIFY(labelTexts(sheet).contains(u"Your dashboard is empty. Add widgets first."_s));
        // Closes the sheet without pressing a button, so the detached task ends while the model it
        // uses still exists.
        ElegantModalSheet::pop(sheet);
    }

    // The position counts from one. While compiling there is no card to count, so an ellipsis
    // takes the place of the "2 / 5" part.
    void carouselHeaderTexts_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("compiling");
        QTest::addColumn<bool>("refreshing");
        QTest::addColumn<QString>("text");
        QTest::newRow("one card") << 1 << 1 << false << false << u"INSIGHTS  ·  1 / 1"_s;
        QTest::newRow("refreshing") << 2 << 5 << false << true << u"REFRESHING  ·  2 / 5"_s;
        QTest::newRow("compiling") << 0 << 0 << true << false << u"COMPILING INSIGHTS  …"_s;
    }
    void carouselHeaderTexts()
    {
        QFETCH(int, position);
        QFETCH(int, count);
        QFETCH(bool, compiling);
        QFETCH(bool, refreshing);
        QFETCH(QString, text);
        QCOMPARE(MobileWidgetCarousel::headerTextFor(position, count, compiling, refreshing), text);
    }

    // The cap stays between 2 and 8 in these rows: 300 with both a chart and suggestions still
    // gets 2, and 2000 gets no more than the 8 that 800 already has. A chart or suggestions take
    // height from the rows, so 600 with suggestions gives 4.
    void carouselRowCap_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("visual");
        QTest::addColumn<bool>("suggestions");
        QTest::addColumn<int>("cap");
        QTest::newRow("500 with a chart") << 500 << true << false << 2;
        QTest::newRow("800 plain") << 800 << false << false << 8;
        QTest::newRow("nothing left") << 300 << true << true << 2;
        QTest::newRow("600 with suggestions") << 600 << false << true << 4;
        QTest::newRow("very tall") << 2000 << false << false << 8;
    }
    void carouselRowCap()
    {
        QFETCH(int, height);
        QFETCH(bool, visual);
        QFETCH(bool, suggestions);
        QFETCH(int, cap);
        QCOMPARE(MobileWidgetCarousel::capForHeight(height, visual, suggestions), cap);
    }

    // The chevrons page through the cards and the header counts them; when the owner drops cards
    // the carousel moves to the new last one; a lone card disables both chevrons; loading with
    // no card shows the skeleton and no chevrons.
    void carouselPagesAndClampsItsIndex()
    {
        QList<HomeWidget> cards;
        for (int i = 0; i < 5; ++i)
            cards << cardWith(
                u"card-"_s + QString::number(i),
                QJsonObject{{u"previewItems"_s, QJsonArray{QJsonObject{{u"id"_s, u"r"_s}, {u"title"_s, u"Row"_s}}}}});
        // A local with a parent: it is destroyed at the end of the test, before cleanup() deletes
        // the window, so the window never tries to delete it.
        MobileWidgetCarousel carousel({}, m_window.get());
        carousel.resize(400, 700);
        carousel.show();
        // The third argument stands for compiling and the fourth for refreshing, as the headers
        // checked below show.
        carousel.setState({}, {}, true, false);
        QVERIFY(carousel.showsSkeleton());
        QCOMPARE(carousel.headerText(), u"COMPILING INSIGHTS  …"_s);
        QVERIFY(!carousel.nextButton()->isVisible());

        carousel.setState(cards, {}, false, false);
        QCOMPARE(carousel.headerText(), u"INSIGHTS  ·  1 / 5"_s);
        QVERIFY(!carousel.previousButton()->isEnabled() && carousel.nextButton()->isEnabled());
        // The first page and its one neighbour.
        QCOMPARE(carousel.tiles().size(), 2);
        QVERIFY(carousel.tiles().first()->isAccordionForm());
        // The cap has to be set on the tile by the carousel, because the tile can't know how much
        // height the page leaves it.
        QVERIFY(carousel.tiles().first()->rowCap().has_value());
        QCOMPARE(QAccessible::queryAccessibleInterface(carousel.nextButton())->text(QAccessible::Name),
                 u"Next insight"_s);
        QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
        QTRY_COMPARE(carousel.currentIndex(), 1);
        // The same chevron is pressed by mouse, through the accessibility action and with click(),
        // and all three must turn the page. The index is awaited after every press, so no press
        // lands while the last one is still being handled.
        QAccessible::queryAccessibleInterface(carousel.nextButton())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(carousel.currentIndex(), 2);
        carousel.nextButton()->click();
        QTRY_COMPARE(carousel.currentIndex(), 3);
        carousel.nextButton()->click();
        QTRY_COMPARE(carousel.currentIndex(), 4);
        QCOMPARE(carousel.headerText(), u"INSIGHTS  ·  5 / 5"_s);
        QVERIFY(!carousel.nextButton()->isEnabled() && carousel.previousButton()->isEnabled());

        // The index was 4 and only three cards remain, so it drops to 2. It is compared without
        // polling, so the clamp has to happen inside setState() itself.
        carousel.setState(cards.mid(0, 3), {}, false, true);
        QCOMPARE(carousel.currentIndex(), 2);
        QCOMPARE(carousel.headerText(), u"REFRESHING  ·  3 / 3"_s);
        QVERIFY(carousel.isBreathing());
        // Compiling with a card at hand keeps the normal header and shows no skeleton; only the
        // breathing tells that work is going on. The index is clamped again, from 2 to 0.
        carousel.setState(cards.mid(0, 1), {}, true, false);
        QCOMPARE(carousel.headerText(), u"INSIGHTS  ·  1 / 1"_s);
        QVERIFY(!carousel.showsSkeleton() && carousel.isBreathing());
        QVERIFY(!carousel.previousButton()->isEnabled() && !carousel.nextButton()->isEnabled());
        // No card and nothing loading means there is nothing to say, so the whole carousel hides.
        carousel.setState({}, {}, false, false);
        QVERIFY(!carousel.isVisible());
    }

    // A send is shown only: sending at once, sent, then gone, and no request leaves; a second
    // press sends once; a bulk operator asks first, with the count it picks.
    void queueSendIsVisualOnly()
    {
        // Each item stands for one case of the bulk choice: q1 can be sent, q2 lacks context, and
        // q3 has context but requires a template. The operator claims a count of 3, which the
        // dialog must not repeat.
        const QJsonObject queue = parse(uR"({"actionQueue":{"items":[
            {"id":"q1","source":"Instagram comment","context":"Vegan option?","draft":"Yes.","contextStatus":"sufficient"},
            {"id":"q2","source":"Facebook comment","context":"Open late?","draft":"Till 11.","contextStatus":"insufficient"},
            {"id":"q3","source":"WhatsApp","draft":"Hi","contextStatus":"sufficient","payload":{"messageMode":"template-required"}}],
            "bulkOperators":[{"id":"ok","label":"Approve all","count":3,"appliesTo":"sufficient-context"}],
            "synthesisOnEmpty":"All answered"},"supportedSizes":["large"]})"_s);
        WidgetTile *tile = showTile(cardWith(u"engagement_queue"_s, queue));
        auto *card = tile->findChild<ActionQueueCard *>();
        QVERIFY(card);
        auto *row = card->findChild<QueueRow *>(u"queue-row-q1"_s);
        QVERIFY(row);
        // The row has to present itself as a button with a press action, and that action is also
        // what the test uses to open it.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(row);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), u"Instagram comment"_s);
        QCOMPARE(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(card->expandedIds().contains(u"q1"_s));
        AccentAction *send = nullptr;
        QTRY_VERIFY((send = buttonNamed<AccentAction>(card, u"Send"_s)));
        QVERIFY(send->isEnabled());
        // The row grows open first; a press lands on the button once it stands at its height.
        QTRY_VERIFY(send->height() >= send->sizeHint().height());
        // The phase and the collapsed row are checked without polling, so both must change within
        // the click.
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(card->phaseOf(u"q1"_s), QueueItemPhase::sending);
        QVERIFY(!card->expandedIds().contains(u"q1"_s));
        // A repeated send of an item already in the sending phase. It must be ignored, and the
        // item then goes on to sent and disappears as after one press.
        card->simulateSend(u"q1"_s);
        QTRY_COMPARE(card->phaseOf(u"q1"_s), QueueItemPhase::sent);
        QTRY_VERIFY(!card->findChild<QueueRow *>(u"queue-row-q1"_s));
        // Once the row is gone its phase is forgotten, so the same id starts from idle if it comes
        // back.
        QCOMPARE(card->phaseOf(u"q1"_s), QueueItemPhase::idle);
        QCOMPARE(card->visibleItems().size(), 2);

        // The same item again with a new draft (same count): shown again, idle.
        QJsonObject again = queue;
        // Qt's JSON accessors return copies, so a change to the draft has to be written back level
        // by level: item into array, array into queue, queue into metadata.
        QJsonObject q = again.value(u"actionQueue"_s).toObject();
        QJsonArray items = q.value(u"items"_s).toArray();
        QJsonObject first = items.at(0).toObject();
        first.insert(u"draft"_s, u"Yes, the risotto."_s);
        items.replace(0, first);
        q.insert(u"items"_s, items);
        again.insert(u"actionQueue"_s, q);
        // The card widget is the same object afterwards, so new data updates it in place and its
        // state per item carries over.
        tile->setCard(cardWith(u"engagement_queue"_s, again), WidgetTileSize::large);
        QCOMPARE(tile->findChild<ActionQueueCard *>(), card);
        // The changed draft is what brings the answered item back; the number of items is still
        // three, so a comparison of counts alone would miss it.
        QTRY_VERIFY(card->findChild<QueueRow *>(u"queue-row-q1"_s));

        // Bulk: of three visible, one has enough context without a template.
        BulkOperatorLink *link = nullptr;
        QTRY_VERIFY((link = card->findChild<BulkOperatorLink *>(u"bulk-ok"_s)));
        QTest::mouseClick(link, Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = qobject_cast<ElegantDialogFrame *>(host()->topEntry())));
        QCOMPARE(dialog->titleText()->text(), u"Approve all"_s);
        // The number is worked out from the visible items and not taken from the operator's count
        // of 3: q2 fails on context and q3 on the template, which leaves q1.
        QVERIFY2(labelTexts(dialog).contains(u"1 draft ready to send. Visual only — no network."_s),
                 qPrintable(labelTexts(dialog).join(u'|')));
        QAbstractButton *confirm = nullptr;
        for (QAbstractButton *b : dialog->buttons())
            if (b->text() == u"Send 1"_s)
                confirm = b;
        QVERIFY(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
        // Only the item the operator picked starts sending; q2 stays idle.
        QTRY_COMPARE(card->phaseOf(u"q1"_s), QueueItemPhase::sending);
        QCOMPARE(card->phaseOf(u"q2"_s), QueueItemPhase::idle);
        QTRY_VERIFY(!card->findChild<QueueRow *>(u"queue-row-q1"_s));
        QCOMPARE(ActionQueueCard::bulkText(2), u"2 drafts ready to send. Visual only — no network."_s);
        // Removing the tile during a send leaves no late work behind.
        card->simulateSend(u"q2"_s);
        delete tile;
        // Waits a little longer than the time after which a sent row goes away, so a timer that
        // outlived the deleted card would fire here, inside the test.
        QTest::qWait(ActionQueueCard::goneAfterMs + 100);
        QVERIFY(test::settleNetwork(m_backend));
        // Tolerates one request from elsewhere, but none whose path has to do with the queue or
        // with pending actions.
        QVERIFY(m_backend.requests().size() <= 1);
        for (const FakeRequest &r : m_backend.requests())
            QVERIFY2(!r.path.contains(u"pending"_s) && !r.path.contains(u"queue"_s), qPrintable(r.path));
    }

    // Keeping a capture unedited sends {}; an edit to the same words with blanks also sends {};
    // new words go trimmed as the one capture; a failure keeps the sheet, its error and the edit.
    // An answered capture leaves its section at once and resyncs the card.
    void memoryReviewSendsWhatWasKept_data()
    {
        // A null text means the editor is never opened, which differs from the row that types only
        // blanks. Both expect {}, as an emptied edit counts as no edit.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("unedited") << QString() << QByteArray("{}");
        QTest::newRow("same words") << u"  Fish before 9.  "_s << QByteArray("{}");
        QTest::newRow("emptied") << u"   "_s << QByteArray("{}");
        QTest::newRow("new words") << u"  Fish before 8.  "_s
                                   << QByteArray(R"({"editedPayload":{"captures":[{"content":"Fish before 8."}]}})");
    }
    void memoryReviewSendsWhatWasKept()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, body);
        // The counter makes the first approval fail and the later ones succeed: 1 > 0 answers with
        // a 500, then 0 > 0 is false.
        int fails = 1;
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, [&fails](const FakeRequest &) {
            if (fails-- > 0)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
        });
        // The id "mem 1" contains a space to check that it is encoded in the path. The subtitle
        // differs from meta.content, so the test can tell that the sheet shows the full content,
        // "Fish before 9.", and not the short line.
        const QJsonObject meta = parse(uR"({"pendingMemoryCaptures":[
            {"id":"mem 1","title":"Deliveries","subtitle":"short","meta":{"content":"Fish before 9.","subjectName":"Kitchen"}},
            {"id":"mem-2","title":"Minimum","meta":{"subjectName":"  "}}],"supportedSizes":["large"],
            "previewItems":[{"id":"t1","title":"Order fish"}]})"_s);
        int refreshed = 0;
        WidgetTileActions actions;
        actions.onRefresh = [&refreshed] { ++refreshed; };
        WidgetTile *tile = showTile(cardWith(u"tasks"_s, meta), actions);
        auto *section = tile->findChild<ReviewSection *>();
        QVERIFY(section);
        QWidget *row = section->findChild<QWidget *>(u"memory-review-mem 1"_s);
        QVERIFY(row);
        QCOMPARE(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), u"Deliveries"_s);
        QTest::mouseClick(row->findChild<PreviewItemRow *>(), Qt::LeftButton);
        auto *sheet = waitForSheetBody<MemoryReviewSheet>();
        QVERIFY(sheet);
        QVERIFY(labelTexts(sheet).contains(u"Kitchen · From our chats"_s));
        QVERIFY(labelTexts(sheet).contains(u"Fish before 9."_s));
        // Selecting everything first makes the typed text replace the old words instead of adding
        // to them.
        if (!typed.isNull()) {
            QTest::mouseClick(sheet->editButton(), Qt::LeftButton);
            QVERIFY(sheet->editor());
            QCOMPARE(sheet->saveButton()->text(), u"Save edits"_s);
            sheet->editor()->textEdit()->selectAll();
            QTest::keyClicks(sheet->editor()->textEdit(), typed);
        }
        // The first try fails: the sheet stays with its error and the edit.
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        // The sheet shows its own wording and not the "down" from the server's answer.
        QTRY_COMPARE(sheet->errorText(), std::optional<QString>(u"Could not save — try again?"_s));
        QVERIFY(labelTexts(sheet).contains(u"Could not save — try again?"_s));
        QVERIFY(sheet->saveButton()->isEnabled() && sheet->discardButton()->isEnabled());
        // The editor keeps the blanks exactly as typed; trimming applies only to what is sent.
        if (!typed.isNull())
            QCOMPARE(sheet->editor()->text(), typed);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!host()->topEntry());
        const QList<FakeRequest> posts = sent(u"POST"_s, u"/pending-actions/"_s);
        QCOMPARE(posts.size(), 2);
        // Compares the target as it went over the wire, where the space must be %20; an unencoded
        // space would break the request line.
        QCOMPARE(posts.last().target, QByteArray("/pending-actions/mem%201/approve"));
        // The body is parsed and written again in compact form, so the comparison ignores
        // whitespace.
        QCOMPARE(QJsonDocument(posts.last().jsonObject()).toJson(QJsonDocument::Compact), body);
        QTRY_VERIFY(!section->findChild<QWidget *>(u"memory-review-mem 1"_s));
        // Once after two attempts: a failed save must not refresh the card.
        QCOMPARE(refreshed, 1);
        QCOMPARE(section->handledIds(), QSet<QString>{u"mem 1"_s});
        // A subject name of blanks counts as none, so the separator is dropped along with it.
        QCOMPARE(MemoryReviewSheet::originLine(u"  "_s), u"From our chats"_s);
    }

    // "Discard" rejects without a body; the last capture answered takes the heading with it.
    void memoryDiscardRejects()
    {
        m_backend.on(u"POST"_s, u"/pending-actions/:id/reject"_s, FakeResponse::json(QJsonObject{}));
        const QJsonObject meta = parse(uR"({"pendingMemoryCaptures":[{"id":"m1","title":"Only one"}],
            "supportedSizes":["large"],"previewItems":[{"id":"t1","title":"Order fish"}]})"_s);
        WidgetTile *tile = showTile(cardWith(u"tasks"_s, meta));
        auto *section = tile->findChild<ReviewSection *>();
        QVERIFY(section && section->isVisibleTo(tile));
        // Opens the sheet by keyboard, with the focus on the row and Return, where the approval
        // test uses the mouse.
        section->findChild<QWidget *>(u"memory-review-m1"_s)->setFocus();
        QTest::keyClick(section->findChild<QWidget *>(u"memory-review-m1"_s), Qt::Key_Return);
        auto *sheet = waitForSheetBody<MemoryReviewSheet>();
        QVERIFY(sheet);
        QVERIFY(labelTexts(sheet).contains(u"From our chats"_s));
        QTest::mouseClick(sheet->discardButton(), Qt::LeftButton);
        QTRY_VERIFY(!host()->topEntry());
        const QList<FakeRequest> posts = sent(u"POST"_s, u"/pending-actions/m1/reject"_s);
        QCOMPARE(posts.size(), 1);
        // Checks the raw bytes: a reject has no body at all, while an approval without edits sends
        // {}.
        QVERIFY(posts.first().body.isEmpty());
        // The only capture is answered, so the section hides as a whole and leaves no heading over
        // an empty list.
        QTRY_VERIFY(!section->isVisibleTo(tile));
    }

    // The tracker's buttons by severity ("Broken" is not "broken"); "Yes, expected" sends
    // nothing; a pause sends {"status":"PAUSED"} and its failure keeps the sheet with its text;
    // "Looks broken — fix it" reports; an id that cannot be a path segment sends nothing.
    void trackingHealthAnswers()
    {
        // Counts the pause requests: the first is refused with a 500, the ones after it succeed.
        int pauses = 0;
        m_backend.on(u"PATCH"_s, u"/bios/input-streams/:id"_s, [&pauses](const FakeRequest &) {
            if (pauses++ == 0)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            return FakeResponse::json(QJsonObject{{u"status"_s, u"PAUSED"_s}});
        });
        m_backend.on(u"POST"_s, u"/bios/input-streams/:id/report-broken"_s, FakeResponse::json(QJsonObject{}));
        // Opens a sheet and returns the place where its decision will appear. The pointer is
        // shared with the coroutine, so the result has an owner whichever of the two ends first.
        const auto open = [this](const QString &severity, const QString &id = u"ts-1"_s) {
            std::shared_ptr<std::optional<TrackingHealthDecision>> answer =
                std::make_shared<std::optional<TrackingHealthDecision>>();
            // The lambda captures nothing and takes all it needs as parameters, because those are
            // copied into the coroutine frame. Captures would live in the lambda object, which is
            // gone as soon as open() returns while the sheet is still waiting.
            auto run = [](QWidget *w, QString severity, QString id,
                          std::shared_ptr<std::optional<TrackingHealthDecision>> out) -> QCoro::Task<void> {
                auto shown = showTrackingHealthSheet(w, id, u"Till feed"_s, u"Quiet for 9 days"_s, severity,
                                                     u"401 token expired"_s);
                *out = co_await std::move(shown);
            };
            runDetached(run(m_window.get(), severity, id, answer), m_window.get(), u"test"_s);
            return answer;
        };

        // The severity is compared with its case, so "Broken" gets the quiet wording and buttons,
        // though the last error is shown here too.
        auto quiet = open(u"Broken"_s);
        auto *sheet = waitForSheetBody<TrackingHealthSheet>();
        QVERIFY(sheet && !sheet->isBroken());
        QVERIFY(labelTexts(sheet).contains(u"This tracker has gone quiet."_s));
        QVERIFY(labelTexts(sheet).contains(u"Last error: 401 token expired"_s));
        QCOMPARE(sheet->buttons().at(0)->text(), u"Yes, expected"_s);
        QTest::mouseClick(sheet->buttons().at(0), Qt::LeftButton);
        QTRY_COMPARE(*quiet, std::optional<TrackingHealthDecision>(TrackingHealthDecision::acknowledged));
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(sent(u"PATCH"_s, u"/bios"_s).isEmpty() && sent(u"POST"_s, u"/bios"_s).isEmpty());

        auto paused = open(u"broken"_s);
        // isBroken() is part of the condition because the previous, quiet sheet may still be the
        // top entry while it closes; polling goes on until the new one is there.
        QTRY_VERIFY((sheet = waitForSheetBody<TrackingHealthSheet>()) && sheet->isBroken());
        QStringList labels;
        for (auto *b : sheet->buttons())
            labels << b->text();
        // The order matters, since the clicks below pick the buttons by index: 0 reports, 1
        // pauses, 2 dismisses.
        QCOMPARE(labels, (QStringList{u"Looks broken — fix it"_s, u"Pause this tracker"_s, u"Dismiss for now"_s}));
        QTest::mouseClick(sheet->buttons().at(1), Qt::LeftButton);
        // Busy at once, without polling. The second click lands on a disabled button, and the
        // count of one PATCH below shows that it sent nothing.
        QVERIFY(sheet->isBusy() && !sheet->buttons().at(1)->isEnabled());
        QTest::mouseClick(sheet->buttons().at(1), Qt::LeftButton);
        QTRY_COMPARE(sheet->errorText(), std::optional<QString>(u"I couldn't pause this tracker — try again?"_s));
        QVERIFY(labelTexts(sheet).contains(u"I couldn't pause this tracker — try again?"_s));
        QCOMPARE(sent(u"PATCH"_s, u"/bios"_s).size(), 1);
        QTest::mouseClick(sheet->buttons().at(1), Qt::LeftButton);
        QTRY_COMPARE(*paused, std::optional<TrackingHealthDecision>(TrackingHealthDecision::paused));
        const QList<FakeRequest> patches = sent(u"PATCH"_s, u"/bios/input-streams/ts-1"_s);
        // One failed and one successful pause; the failure enabled the button again, so the same
        // sheet could retry.
        QCOMPARE(patches.size(), 2);
        QCOMPARE(patches.last().jsonObject(), (QJsonObject{{u"status"_s, u"PAUSED"_s}}));

        auto reported = open(u"broken"_s);
        QTRY_VERIFY((sheet = waitForSheetBody<TrackingHealthSheet>()));
        QTest::mouseClick(sheet->buttons().at(0), Qt::LeftButton);
        QTRY_COMPARE(*reported, std::optional<TrackingHealthDecision>(TrackingHealthDecision::reportedBroken));
        QCOMPARE(sent(u"POST"_s, u"/bios/input-streams/ts-1/report-broken"_s).size(), 1);

        // ".." as a path segment means the parent directory, so such an id would address another
        // route. The sheet shows the same message as for a failed report but sends nothing.
        auto nowhere = open(u"broken"_s, u".."_s);
        QTRY_VERIFY((sheet = waitForSheetBody<TrackingHealthSheet>()));
        // The report from the sheet before is still in the list and would make the check for no
        // POST fail.
        m_backend.clearRequests();
        QTest::mouseClick(sheet->buttons().at(0), Qt::LeftButton);
        QTRY_COMPARE(sheet->errorText(), std::optional<QString>(u"I couldn't send the report — try again?"_s));
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(sent(u"POST"_s, u"/bios"_s).isEmpty());
        // Ends the sheet without a decision. The optional is empty both before and after that, so
        // the check on the top entry is what shows that the sheet has closed.
        qobject_cast<ElegantModalSheet *>(host()->topEntry())->finish();
        QTRY_VERIFY(nowhere->has_value() == false && !host()->topEntry());
    }

    // The expected text is instance id, focus, policy and subject id, with "-" for a missing value
    // and "none" if no sheet can be built. A policy of 7 is not a text and is skipped. With a
    // top-level id the nested object is ignored completely, so "wi-3" gets no focus from it, and
    // an empty top-level id gives "none" without falling back to "wi-4". A subject without a name
    // is dropped.
    void settingsReadFromCardMetadata_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("read");
        QTest::newRow("top level") << uR"({"widgetInstanceId":"wi-1","synthesisFocus":"F","actionPolicy":7})"_s
                                   << u"wi-1|F|-|-"_s;
        QTest::newRow("nested object") << uR"({"widgetInstance":{"id":"wi-2","synthesisFocus":"Spikes",
            "actionPolicy":"Ping me"},"subject":{"id":"s1","name":"Shed 4"}})"_s
                                       << u"wi-2|Spikes|Ping me|s1"_s;
        QTest::newRow("top level wins") << uR"({"widgetInstanceId":"wi-3","widgetInstance":{"id":"wi-x",
            "synthesisFocus":"nested"}})"_s
                                        << u"wi-3|-|-|-"_s;
        QTest::newRow("empty id") << uR"({"widgetInstanceId":"","widgetInstance":{"id":"wi-4"}})"_s << u"none"_s;
        QTest::newRow("id not a text") << uR"({"widgetInstance":{"id":4}})"_s << u"none"_s;
        QTest::newRow("subject without name")
            << uR"({"widgetInstanceId":"wi-5","subject":{"id":"s1"}})"_s << u"wi-5|-|-|-"_s;
    }
    void settingsReadFromCardMetadata()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, read);
        const auto sheet = WidgetSettingsSheet::fromCardMetadata(parse(metadata));
        const QString got =
            !sheet ? u"none"_s
                   : QStringList{sheet->widgetInstanceId, sheet->synthesisFocus.value_or(u"-"_s),
                                 sheet->actionPolicy.value_or(u"-"_s), sheet->subject ? sheet->subject->id : u"-"_s}
                         .join(u'|');
        QCOMPARE(got, read);
    }

    // The settings sheet sends only what changed: nothing (and closes) without a change, one key
    // for one change, null for an emptied text and a cleared subject; a 204 or an error answer
    // keeps the sheet open with its message and the edits; 500 characters at most.
    void settingsSheetPatchesChangedKeys_data()
    {
        // The card starts with the focus "Spikes", no policy and a subject. A null policy leaves
        // that field alone, an empty focus deletes its text, and an empty body means that no
        // request may be sent. Blanks in a field that had no value are no change, but blanks over
        // "Spikes" clear it and send null.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("clearSubject");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no change") << u"Spikes"_s << QString() << false << QByteArray();
        QTest::newRow("blanks into an empty policy") << u"Spikes"_s << u"   "_s << false << QByteArray();
        QTest::newRow("new focus, trimmed")
            << u"  Late feed  "_s << QString() << false << QByteArray(R"({"synthesisFocus":"Late feed"})");
        QTest::newRow("emptied focus") << u""_s << QString() << false << QByteArray(R"({"synthesisFocus":null})");
        QTest::newRow("focus to spaces") << u"   "_s << QString() << false << QByteArray(R"({"synthesisFocus":null})");
        QTest::newRow("policy only") << u"Spikes"_s << u" Ping me "_s << false
                                     << QByteArray(R"({"actionPolicy":"Ping me"})");
        QTest::newRow("cleared subject") << u"Spikes"_s << QString() << true << QByteArray(R"({"subjectId":null})");
        QTest::newRow("all three, in order")
            << u"A"_s << u"B"_s << true << QByteArray(R"({"synthesisFocus":"A","actionPolicy":"B","subjectId":null})");
    }
    void settingsSheetPatchesChangedKeys()
    {
        QFETCH(QString, focus);
        QFETCH(QString, policy);
        QFETCH(bool, clearSubject);
        QFETCH(QByteArray, body);
        // Picks the answer by attempt: first a 204, then a 422 with a message, then success. The
        // form has to survive the first two.
        int answers = 0;
        m_backend.on(u"PATCH"_s, u"/dashboard/widget-instance/:id"_s, [&answers](const FakeRequest &) {
            ++answers;
            if (answers == 1)
                return FakeResponse::empty(204);
            if (answers == 2)
                return FakeResponse::json(422, QJsonObject{{u"error"_s, u"Focus too vague"_s}});
            return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
        });
        int saved = 0;
        const HomeWidget card = cardWith(u"shed"_s, parse(uR"({"widgetInstance":{"id":"wi 7","synthesisFocus":"Spikes"},
                                 "subject":{"id":"s4","name":"Shed 4"},"supportedSizes":["large"]})"_s));
        WidgetTileActions actions;
        actions.onRefresh = [&saved] { ++saved; };
        WidgetTile *tile = showTile(card, actions);
        auto *settings = tile->findChild<GlyphButton *>(u"tileSettings"_s);
        QVERIFY(settings);
        QTest::mouseClick(settings, Qt::LeftButton);
        auto *form = waitForSheetBody<WidgetSettingsForm>();
        QVERIFY(form);
        QCOMPARE(form->subjectField()->text(), u"Shed 4"_s);
        QCOMPARE(form->focusField()->text(), u"Spikes"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(form->clearSubjectButton())->text(QAccessible::Name),
                 u"Stop watching this"_s);
        // Replaces the field's text as a user would. Typing an empty string sends no key and would
        // leave the old text in place, so that case presses Delete on the selection.
        const auto type = [](ElegantTextField *field, const QString &text) {
            field->textEdit()->selectAll();
            if (text.isEmpty())
                QTest::keyClick(field->textEdit(), Qt::Key_Delete);
            else
                QTest::keyClicks(field->textEdit(), text);
        };
        // A field whose text already fits is not touched, so the rows without a change really edit
        // nothing.
        if (focus != form->focusField()->text())
            type(form->focusField(), focus);
        if (!policy.isNull())
            type(form->policyField(), policy);
        // Clearing empties the field and hides its button at once, but the server only learns of
        // it on save.
        if (clearSubject) {
            QTest::mouseClick(form->clearSubjectButton(), Qt::LeftButton);
            QVERIFY(!form->clearSubjectButton()->isVisible());
            QCOMPARE(form->subjectField()->text(), QString());
        }
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // Nothing to send counts as done: the sheet closes, and the card is not refreshed because
        // nothing was saved.
        if (body.isEmpty()) {
            QTRY_VERIFY(!host()->topEntry());
            QVERIFY(test::settleNetwork(m_backend));
            QVERIFY(sent(u"PATCH"_s, u"/dashboard"_s).isEmpty());
            QCOMPARE(saved, 0);
            return;
        }
        // A 204 is a success code in HTTP, but the form expects an answer with a body and reports
        // it as an error.
        QTRY_COMPARE(form->errorText(), std::optional<QString>(u"Unexpected response (204)"_s));
        QVERIFY(labelTexts(form).contains(u"Unexpected response (204)"_s));
        // Still the text as typed, with its outer blanks, though the request carried it trimmed.
        QCOMPARE(form->focusField()->text(), focus);
        QVERIFY(form->saveButton()->isEnabled());
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // Here the server's own "error" text is shown, since it tells the user what to change.
        QTRY_COMPARE(form->errorText(), std::optional<QString>(u"Focus too vague"_s));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!host()->topEntry());
        const QList<FakeRequest> patches = sent(u"PATCH"_s, u"/dashboard/widget-instance/"_s);
        // One request per press, so the form sends no retry of its own.
        QCOMPARE(patches.size(), 3);
        QCOMPARE(patches.last().target, QByteArray("/dashboard/widget-instance/wi%207"));
        // Compared byte for byte, so the order of the keys counts: focus, policy, subject. Going
        // through a QJsonObject would lose that order, as it sorts its keys and would put
        // actionPolicy first.
        QCOMPARE(patches.last().body, body);
        QTRY_VERIFY(!ToastQueue::instance()->items().isEmpty());
        QCOMPARE(ToastQueue::instance()->items().last()->title, u"Saved."_s);
        // Two failed attempts and one success refresh the card once.
        QCOMPARE(saved, 1);
    }

    void settingsTextAreasStopAt500()
    {
        // The form is built directly and not through a tile, as the limit depends on nothing
        // outside it.
        WidgetSettingsSheet sheet;
        sheet.widgetInstanceId = u"wi"_s;
        WidgetSettingsForm form(sheet);
        form.show();
        const QString long500(500, u'a');
        form.focusField()->setText(long500);
        form.focusField()->textEdit()->moveCursor(QTextCursor::End);
        // One more key at exactly 500 characters must change nothing, neither adding the new
        // character nor pushing out an old one.
        QTest::keyClicks(form.focusField()->textEdit(), u"b"_s);
        QCOMPARE(form.focusField()->text(), long500);
        QVERIFY(labelTexts(&form).contains(u"500/500"_s));
        // Text that arrives in one piece takes another way in than typed keys, and 501 characters
        // must still be cut to 500.
        form.policyField()->textEdit()->insertPlainText(QString(501, u'c'));
        QCOMPARE(form.policyField()->text().size(), 500);
    }
};

// Returns the result of qExec(), which is 0 if everything passed and otherwise reflects the
// failures. It creates no QApplication, so the caller must have one before any widget is built.
int runDashboardSheetsTest(int argc, char *argv[])
{
    DashboardSheetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dashboard_sheets.moc"
