/*
 * Drives the dashboard's page parts as real widgets against a canned HTTP backend and checks what
 * they show, which requests they send and which callbacks they fire. One backend and one UI host
 * last for the whole run, while each test function, and each row of its table, gets a new exposed
 * window carrying an overlay host. Tests register their routes before creating the view or model
 * that reads them, then press buttons and poll with QTRY checks, since replies and layout arrive
 * through the event loop. Rule functions that need no window, such as those for goal labels and
 * row caps, are called directly with table data.
 */
#include "app/app_modules.h"
#include "app/service_locator.h"
#include "fake_backend.h"
#include "features/chat/api.h"
#include "features/composer/desktop_input_bar.h"
#include "features/composer/home_style_input_bar.h"
#include "features/dashboard/add_widget_chat_sheet.h"
#include "features/dashboard/briefing_rules.h"
#include "features/dashboard/dashboard_briefing_view.h"
#include "features/dashboard/dashboard_page_parts.h"
#include "features/dashboard/mobile_widget_carousel.h"
#include "features/dashboard/reorder_list.h"
#include "features/dashboard/reorder_widgets_sheet.h"
#include "features/dashboard/widget_catalog_drawer.h"
#include "features/dashboard/widget_tile.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "models/interaction_preset.h"
#include "platform/overlay_host.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/dashboard/dashboard_config_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "view_models/dashboard_config_view_model.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QJsonDocument>
#include <QLabel>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

// Malformed JSON raises no error here: fromJson returns a null document, whose object() is an
// empty QJsonObject. A typo in a test literal therefore shows up as missing fields, not as a parse
// failure.
QJsonObject parse(const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }

// The id doubles as the title, so a text equal to the id in a failing check may come from either
// field.
HomeWidget card(const QString &id, const QString &metadata, const QString &subtitle = {})
{
    HomeWidget c;
    c.id = id;
    c.title = id;
    // The subtitle is assigned just for non-empty text, so a card made without one keeps the
    // default state of the field.
    if (!subtitle.isEmpty())
        c.subtitle = subtitle;
    c.metadata = parse(metadata);
    return c;
}

// The row has a fixed id and title; tests vary its meta alone. Empty meta text leaves the field
// untouched, which is how the tables express a goal that carries no meta at all.
HomeWidgetPreviewItem goal(const QString &meta)
{
    HomeWidgetPreviewItem row;
    row.id = u"g1"_s;
    row.title = u"Sell 500 dozen"_s;
    if (!meta.isEmpty())
        row.meta = parse(meta);
    return row;
}

// Collects label texts at any depth under root, optionally limited to one object name.
// isVisibleTo(root) asks whether the label would show if root did, so labels inside a hidden
// section are left out even though findChildren returns them. Button captions are not QLabel texts
// of this kind and have to be read from the buttons.
QStringList visibleTexts(const QWidget *root, const QString &objectName = {})
{
    QStringList out;
    for (QLabel *l : root->findChildren<QLabel *>())
        if (l->isVisibleTo(root) && (objectName.isEmpty() || l->objectName() == objectName))
            out << l->text();
    return out;
}

} // namespace

// The dashboard's page parts around the tiles: the add-widget panel, the catalogue's read, and
// the briefing's hero, goals and past windows.
class DashboardViewsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    // Created in init() and destroyed in cleanup(), so pointers to its children must not be kept
    // from one test to the next.
    std::unique_ptr<QWidget> m_window;

    // Valid between init() and cleanup(). Tests read topEntry() from it to find the open sheet or
    // drawer, and a null topEntry() means that nothing is open.
    OverlayHost *host() const { return OverlayHost::of(m_window.get()); }

private Q_SLOTS:
    // Order matters: the backend and UI host are in place and the user is signed in before the
    // modules start, and the locator and module state are reset so that initialize() begins from
    // nothing. waitFor runs an event loop until the coroutine ends. If the sign-in check fails,
    // QVERIFY returns and the remaining steps do not run.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        QCoro::waitFor(AppModules::initialize());
    }
    // Qt Test calls this before every test function and again for every data row, so routes and
    // recorded requests never carry over. Tests that count PATCH requests depend on that.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_window = std::make_unique<QWidget>();
        // addWidgetPanelRefreshesOncePerClose relies on this size: it expects the 799 x 602 panel
        // that the size table gives for 850 x 700. Changing it means changing that check too.
        m_window->resize(850, 700);
        OverlayHost::install(m_window.get());
        m_window->show();
        // Mouse and focus events need a window that is really on screen, so the test body does not
        // start until the platform reports it exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The window goes first, taking its child widgets with it, and the event loop is drained
        // afterwards so that work they left queued runs now and not in the middle of the next
        // test.
        m_window.reset();
        test::drainEvents();
        // briefingClock() hands out a reference to a shared function, so an assignment outlives
        // the view and the test that made it. Putting the system clock back here keeps a pinned
        // time from reaching later tests.
        DashboardBriefingView::briefingClock() = [] { return QDateTime::currentDateTimeUtc(); };
    }
    // Clears the process-wide host pointer while m_ui still exists, since m_ui is destroyed
    // together with this test object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }

    void addWidgetPanelSize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("panel");
        // The small window gets a share of its size: 799 is 94% of 850 and 602 is 86% of 700. The
        // next two rows expect a fixed 720 x 640, so the panel is narrower in the 900 window than
        // in the 850 one.
        QTest::newRow("850 x 700") << QSize(850, 700) << QSize(799, 602);
        QTest::newRow("900 x 800") << QSize(900, 800) << QSize(720, 640);
        QTest::newRow("1400 x 1000") << QSize(1400, 1000) << QSize(720, 640);
    }
    void addWidgetPanelSize()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, panel);
        QCOMPARE(AddWidgetChatSheet::panelSizeFor(window), panel);
    }

    // The header's "Add a widget" opens a general chat with its hint and three presets; closing
    // by ✕ or by "Done", without a word typed, refreshes once.
    void addWidgetPanelRefreshesOncePerClose_data()
    {
        QTest::addColumn<bool>("byDone");
        QTest::newRow("close") << false;
        QTest::newRow("Done") << true;
    }
    void addWidgetPanelRefreshesOncePerClose()
    {
        QFETCH(bool, byDone);
        int refreshes = 0;
        auto *entry = new AddWidgetEntryPoint([&refreshes] { ++refreshes; }, m_window.get());
        entry->show();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(entry->button());
        QCOMPARE(iface->text(QAccessible::Name), u"Add a widget"_s);
        QTest::mouseClick(entry->button(), Qt::LeftButton);
        AddWidgetChatSheet *sheet = nullptr;
        // The sheet opens some time after the click. qobject_cast gives null for a missing entry
        // or one of another type, so the check repeats until the right sheet is on top; the inner
        // parentheses keep the assignment a single macro argument.
        QTRY_VERIFY((sheet = qobject_cast<AddWidgetChatSheet *>(host()->topEntry())));
        QTRY_COMPARE(sheet->panel()->size(), QSize(799, 602));
        QCOMPARE(uint(entry->button()->glyph()), uint(Glyph::sparkles));
        QCOMPARE(sheet->findChild<QLabel *>(u"addWidgetMark"_s)->text(), LucideIcon::text(Glyph::sparkles));
        QCOMPARE(sheet->chat()->inputs().chatContext, ChatContext::general);
        QCOMPARE(sheet->chat()->inputs().hintText, u"Tell me what you want me to watch..."_s);
        QStringList ids;
        for (const InteractionPreset &p : sheet->chat()->inputs().presets) {
            ids << p.id;
            // Each preset sends its own label with a full stop added, so editing a label without
            // its prompt fails here.
            QCOMPARE(p.prompt, p.label + u"."_s);
        }
        QCOMPARE(ids, (QStringList{u"add_widget_supplier"_s, u"add_widget_competitor"_s, u"add_widget_metric"_s}));
        QCOMPARE(sheet->chat()->inputs().presets.last().label, u"Track my daily egg collection across all sheds"_s);
        // On a wide window the sheet's composer is the desktop bar, where Enter sends.
        QVERIFY(sheet->findChild<DesktopInputBar *>());
        QVERIFY(!sheet->findChild<HomeStyleInputBar *>());
        if (byDone)
            QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
        else
            QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!host()->topEntry());
        QTRY_COMPARE(refreshes, 1);
        test::drainEvents();
        // QTRY_COMPARE stops as soon as the count reaches 1 and would miss a second refresh still
        // in the queue. Draining the events and comparing again is what proves "once".
        QCOMPARE(refreshes, 1);
    }

    // The catalogue's read: lenient where the reply may leave things out, strict on wrong types.
    void catalogueRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("listed"); // shapeId|title|group|matches;… or "!" + failure
        QTest::newRow("entries null") << 200 << uR"({"entries":null})"_s << u""_s;
        // Only shapeId and moduleId are given: the title falls back to the shapeId "a", the group
        // to "general", and the missing matches become an empty list.
        QTest::newRow("no title") << 200 << uR"({"entries":[{"shapeId":"a","moduleId":"tasks"}]})"_s
                                  << u"a|a|general|"_s;
        // Group names are matched with their case: "Operating" is not recognised and reads as
        // "general", without failing the whole reply.
        QTest::newRow("group case") << 200 << uR"({"entries":[{"shapeId":"a","title":"A","group":"Operating"}]})"_s
                                    << u"a|A|general|"_s;
        // A number among the matches is kept as text, so [3,"eggs"] joins to "3,eggs".
        QTest::newRow("numbers in matches")
            << 200 << uR"({"entries":[{"shapeId":"a","title":"A","group":"watching","matches":[3,"eggs"]}]})"_s
            << u"a|A|watching|3,eggs"_s;
        QTest::newRow("204") << 204 << u""_s << u"!Unexpected response (204)"_s;
        // A bare "!" asks for a failure with whatever message, because nothing is left to search
        // for once the mark is cut off. The 204 row also pins the wording.
        QTest::newRow("shapeId a number") << 200 << uR"({"entries":[{"shapeId":7}]})"_s << u"!"_s;
        QTest::newRow("entries a text") << 200 << uR"({"entries":"none"})"_s << u"!"_s;
    }
    void catalogueRead()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, listed);
        if (body.isEmpty())
            m_backend.on(u"GET"_s, u"/dashboard/widget-catalog"_s, FakeResponse::empty(status));
        else
            m_backend.on(u"GET"_s, u"/dashboard/widget-catalog"_s, FakeResponse::json(status, parse(body)));
        DashboardConfigService service;
        std::optional<QList<CatalogEntry>> entries;
        // Wraps the call in a coroutine so that failureText can run it and turn an error into
        // text, while the result of a successful read lands in entries. The lambda is a named
        // local because a coroutine reaches its captures through the lambda object, which must
        // outlive it.
        auto read = [&]() -> QCoro::Task<void> {
            auto fetch = service.getWidgetCatalog();
            entries = co_await std::move(fetch);
        };
        const std::optional<QString> failure = test::failureText(read());
        // Failure rows end here: entries was never filled, and the loop below dereferences it.
        if (listed.startsWith(u'!')) {
            QVERIFY(failure.has_value());
            QVERIFY2(failure->contains(listed.mid(1)), qPrintable(*failure));
            return;
        }
        QVERIFY2(!failure, failure ? qPrintable(*failure) : "");
        QStringList got;
        for (const CatalogEntry &e : *entries)
            got << e.shapeId + u"|"_s + e.title + u"|"_s + toWire(e.group) + u"|"_s + e.matches.join(u',');
        QCOMPARE(got.join(u';'), listed);
    }

    // A failed catalogue says so in the drawer and leaves the layout alone.
    void failedCatalogueLeavesTheDashboard()
    {
        m_backend.on(u"GET"_s, u"/dashboard/config"_s,
                     FakeResponse::json(parse(uR"({"seedLayoutId":"s","customizations":[]})"_s)));
        m_backend.on(u"GET"_s, u"/dashboard/widget-catalog"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        DashboardConfigViewModel model;
        // The layout is loaded before the drawer opens, so the catalogue's 500 is the one failing
        // reply in this test.
        QCoro::waitFor(model.load());
        int changes = 0;
        runDetached(showWidgetCatalogDrawer(m_window.get(), &model, [&changes] { ++changes; }), m_window.get(),
                    u"test"_s);
        WidgetCatalogDrawer *drawer = nullptr;
        QTRY_VERIFY((drawer = qobject_cast<WidgetCatalogDrawer *>(host()->topEntry())));
        QTRY_COMPARE(drawer->shownState(), u"error"_s);
        QVERIFY(visibleTexts(drawer).contains(u"Couldn't load the catalog right now."_s));
        QCOMPARE(changes, 0);
        // The config and catalogue reads are expected in the log; a PATCH would mean that the
        // layout had been written.
        for (const auto &r : m_backend.requests())
            QVERIFY(r.method != u"PATCH"_s);
    }

    void heroReading_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("seeing");
        // An action with tone "info" does not take the title: "Act" is passed over for "Row one".
        // In the next row the tone "warning" puts "Act" ahead of the preview row.
        QTest::newRow("info action: the first row's title")
            << uR"({"suggestedActions":[{"title":"Act","tone":"info"}],"previewItems":[{"id":"1","title":"Row one"}]})"_s
            << u""_s << u"Row one"_s << QStringList{};
        QTest::newRow("warning action first")
            << uR"({"suggestedActions":[{"title":"Act","tone":"warning"}],"previewItems":[{"id":"1","title":"Row"}]})"_s
            << u""_s << u"Act"_s << QStringList{};
        // The "two" counts bullets: the headline H comes first, then b1 and b2, and b3 is dropped,
        // which makes three lines in all.
        QTest::newRow("headline and three bullets give two")
            << uR"({"analysis":{"headline":"H","bullets":["b1","b2","b3"]}})"_s << u""_s << u"H"_s
            << QStringList{u"H"_s, u"b1"_s, u"b2"_s};
        // With no analysis the lines come from the card's own subtitle and then the preview row's,
        // while the title is still the row's "R".
        QTest::newRow("no analysis: subtitles")
            << uR"({"previewItems":[{"id":"1","title":"R","subtitle":"row sub"}]})"_s << u"card sub"_s << u"R"_s
            << QStringList{u"card sub"_s, u"row sub"_s};
        QTest::newRow("headline only") << uR"({"analysis":{"headline":"Only"}})"_s << u""_s << u"Only"_s
                                       << QStringList{u"Only"_s};
    }
    void heroReading()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, subtitle);
        QFETCH(QString, title);
        QFETCH(QStringList, seeing);
        const HomeWidget hero = card(u"h"_s, metadata, subtitle);
        QCOMPARE(BriefingRules::heroTitle(hero), title);
        QCOMPARE(BriefingRules::seeingLines(hero), seeing);
    }

    // Four suggestions: three buttons, the first of them primary; a press opens its route.
    void heroButtons()
    {
        // Declared before the view because the view's callback holds a reference to it; locals are
        // destroyed in reverse order, so the list outlives the view.
        QStringList opened;
        const HomeWidget hero = card(u"h"_s, uR"({"suggestedActions":[
            {"title":"A","tone":"critical","actionLabel":"One","route":"/one","description":"Do it"},
            {"title":"B","actionLabel":"Two","route":"/two"},{"title":"C","actionLabel":"Three","route":""},
            {"title":"D","actionLabel":"Four","route":"/four"}]})"_s);
        // The view lives on the stack although it has a parent. It is destroyed at the end of the
        // test, before cleanup() deletes the window, and removes itself from the window's
        // children, so it is not deleted twice.
        DashboardBriefingView view(
            {hero}, [&opened](const QString &r) { opened << r; }, {}, m_window.get());
        view.resize(820, 900);
        view.show();
        const QList<PrimaryButton *> primary = view.findChildren<PrimaryButton *>();
        QCOMPARE(primary.size(), 1);
        QCOMPARE(primary.first()->text(), u"One"_s);
        QStringList others;
        for (CleanButton *b : view.findChildren<CleanButton *>())
            others << b->text();
        // The list must match exactly, so "Four" may not appear and no other CleanButton may exist
        // in the view.
        QCOMPARE(others, (QStringList{u"Two"_s, u"Three"_s}));
        QVERIFY(visibleTexts(&view).contains(u"Do it"_s));
        QTest::mouseClick(primary.first(), Qt::LeftButton);
        // The last button is "Three", whose route is empty. Pressing it must not call the
        // callback, so opened still holds just "/one".
        QTest::mouseClick(view.findChildren<CleanButton *>().last(), Qt::LeftButton);
        QCOMPARE(opened, QStringList{u"/one"_s});
    }

    void goalDays_data()
    {
        QTest::addColumn<qint64>("hours");
        QTest::addColumn<QString>("label");
        // Days are whole 24-hour spans cut towards zero, not calendar dates. From 09:00 on the
        // 10th, 20 hours ahead is 05:00 on the 11th and still "today"; 50 hours behind is 2.08
        // days and reads "overdue 2d", where rounding down would give 3; 30 hours ahead is 1.25
        // days, so "1d to go".
        QTest::newRow("20 h ahead") << qint64(20) << u"today"_s;
        QTest::newRow("20 h behind") << qint64(-20) << u"today"_s;
        QTest::newRow("50 h behind") << qint64(-50) << u"overdue 2d"_s;
        QTest::newRow("30 h ahead") << qint64(30) << u"1d to go"_s;
        QTest::newRow("no horizon") << qint64(0) << u""_s;
    }
    void goalDays()
    {
        QFETCH(qint64, hours);
        QFETCH(QString, label);
        // The time is fixed and passed in, so the labels do not depend on when the test runs. It
        // is in UTC, and so is the ISO text built from it.
        const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);
        // An empty label selects a goal with no meta, so the hours in that row are not used.
        const QString meta = label.isEmpty()
                                 ? QString()
                                 : uR"({"horizonEnd":"%1"})"_s.arg(now.addSecs(hours * 3600).toString(Qt::ISODate));
        QCOMPARE(BriefingRules::daysToHorizonLabel(goal(meta), now).value_or(QString()), label);
    }

    void goalStatus_data()
    {
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::newRow("abandoned") << uR"({"status":"abandoned"})"_s << u"Abandoned"_s
                                   << int(BriefingRules::GoalTone::quiet);
        // A paused goal has a tone but no label. The label is optional and the test reads it with
        // value_or, so an absent label and an empty one compare alike.
        QTest::newRow("paused") << uR"({"status":"paused"})"_s << u""_s << int(BriefingRules::GoalTone::quiet);
        QTest::newRow("missing") << u""_s << u"Active"_s << int(BriefingRules::GoalTone::active);
        // A status that is not text is treated like a missing one: the goal counts as active.
        QTest::newRow("not text") << uR"({"status":3})"_s << u"Active"_s << int(BriefingRules::GoalTone::active);
        QTest::newRow("off pace") << uR"({"status":"off_pace"})"_s << u"Behind pace"_s
                                  << int(BriefingRules::GoalTone::behind);
    }
    void goalStatus()
    {
        QFETCH(QString, meta);
        QFETCH(QString, label);
        QFETCH(int, tone);
        const BriefingRules::GoalStatus status = BriefingRules::goalStatus(goal(meta));
        QCOMPARE(status.label.value_or(QString()), label);
        // The tone travels through the table as an int, a type the table can store and QCOMPARE
        // can print without help for the enum.
        QCOMPARE(int(status.tone), tone);
    }

    // A goal row opens its subject's latest report (weekly first), as one encoded segment;
    // without one, or when the lookup fails, its own route.
    void goalOpening_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reports");
        QTest::addColumn<QString>("opened");
        // Neither position nor case may decide the match: the group "other" stands before "s1",
        // the daily report before the weekly one, and the period is written "Weekly". For anchor
        // s1 the result is the id "w/1", whose slash becomes %2F so that it stays one path
        // segment.
        const QString groups = uR"({"groups":[{"subjectId":"other","reports":[{"id":"x"}]},
            {"subjectId":"s1","reports":[{"id":"d1","period":"daily"},{"id":"w/1","period":"Weekly"}]}]})"_s;
        QTest::newRow("weekly report") << u"s1"_s << 200 << groups << u"/reports/w%2F1"_s;
        // This reply nests its groups under data.subjectGroups instead of groups, and both shapes
        // must be read. With no weekly report, the first one, m1, is opened.
        QTest::newRow("first report")
            << u"s2"_s << 200
            << uR"({"data":{"subjectGroups":[{"subjectId":"s2","reports":[{"id":"m1","period":"monthly"}]}]}})"_s
            << u"/reports/m1"_s;
        QTest::newRow("no group: route") << u"s9"_s << 200 << groups << u"/goals/g1"_s;
        QTest::newRow("failed lookup: route") << u"s1"_s << 500 << u"{}"_s << u"/goals/g1"_s;
        QTest::newRow("no anchor: route") << u""_s << 200 << groups << u"/goals/g1"_s;
    }
    void goalOpening()
    {
        QFETCH(QString, anchor);
        QFETCH(int, status);
        QFETCH(QString, reports);
        QFETCH(QString, opened);
        m_backend.on(u"GET"_s, u"/reports"_s, FakeResponse::json(status, parse(reports)));
        // The meta is built as JSON text because it is spliced into the card's JSON below through
        // %1; it must remain a complete object, or the whole card parses to nothing.
        const QString meta = anchor.isEmpty() ? u"{\"status\":\"on_pace\"}"_s
                                              : u"{\"status\":\"on_pace\",\"anchorSubjectId\":\"%1\"}"_s.arg(anchor);
        const HomeWidget goals = card(
            u"goals"_s,
            uR"({"previewItems":[{"id":"g1","title":"Sell 500 dozen","route":"/goals/g1","meta":%1}]})"_s.arg(meta));
        QStringList routes;
        DashboardBriefingView view(
            {goals}, [&routes](const QString &r) { routes << r; }, {}, m_window.get());
        view.resize(820, 600);
        view.show();
        QWidget *row = view.findChild<QWidget *>(u"goalRow:g1"_s);
        QVERIFY(row);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(row);
        QCOMPARE(iface->role(), QAccessible::Button);
        // The accessible name carries the status label as well, here "On track" for on_pace, so a
        // screen reader hears it along with the row.
        QVERIFY(iface->text(QAccessible::Name).contains(u"On track"_s));
        QTest::mouseClick(row, Qt::LeftButton);
        // The route is opened after the report lookup has answered, so the list is polled. It must
        // then equal exactly one route.
        QTRY_COMPARE(routes, QStringList{opened});
    }

    // "Last week" in an open row shows its placeholder in place of the tile; "Today" brings the
    // tile back; the tabs say which is checked.
    void pastWindowTabs()
    {
        const HomeWidget tasks = card(u"tasks"_s, uR"({"previewItems":[{"id":"1","title":"Call the vet"}]})"_s);
        int tiles = 0;
        DashboardBriefingView view(
            {tasks}, {},
            [&tiles](const HomeWidget &, QWidget *parent) -> QWidget * {
                ++tiles;
                auto *tile = new QLabel(u"TILE"_s, parent);
                tile->setObjectName(u"tile"_s);
                return tile;
            },
            m_window.get());
        view.resize(820, 900);
        view.show();
        QWidget *row = view.findChild<QWidget *>(u"briefingRow:tasks"_s);
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_VERIFY(view.findChild<QWidget *>(u"expanded:tasks"_s));
        // Looked up again after expanding, so the state is read from the row now in the view and
        // not through a pointer taken before the change.
        row = view.findChild<QWidget *>(u"briefingRow:tasks"_s);
        QVERIFY(QAccessible::queryAccessibleInterface(row)->state().expanded);
        // Finds a tab by its caption on each call, because the buttons may be replaced between
        // steps. It gives null when no button has that text.
        auto tab = [&view](const QString &label) -> CleanButton * {
            for (CleanButton *b : view.findChildren<CleanButton *>())
                if (b->text() == label)
                    return b;
            return nullptr;
        };
        QVERIFY(tab(u"Today"_s) && tab(u"Today"_s)->isChecked());
        QTest::mouseClick(tab(u"Last week"_s), Qt::LeftButton);
        QTRY_VERIFY(view.findChild<QWidget *>(u"pastWindowPlaceholder"_s));
        QVERIFY(tab(u"Last week"_s)->isChecked() && !tab(u"Today"_s)->isChecked());
        QVERIFY(QAccessible::queryAccessibleInterface(tab(u"Last week"_s))->state().checked);
        // A layout shows the widgets added to it on the next turn of the event loop.
        QTRY_COMPARE(visibleTexts(&view, u"pastWindowTitle"_s), QStringList{u"Last week report"_s});
        QTRY_COMPARE(
            visibleTexts(&view, u"pastWindowText"_s),
            QStringList{u"I'll have this ready once the weekly / monthly rollup is wired through. The substrate "
                        u"(Sunday + month-end crons) is already running — surfacing it here lands next session."_s});
        // findChild also finds hidden widgets, so hiding the tile would not pass: it has to leave
        // the view's tree. The same holds for the placeholder at the end.
        QTRY_VERIFY(!view.findChild<QWidget *>(u"tile"_s));
        QTest::mouseClick(tab(u"Today"_s), Qt::LeftButton);
        QTRY_VERIFY(view.findChild<QWidget *>(u"tile"_s));
        QTRY_VERIFY(!view.findChild<QWidget *>(u"pastWindowPlaceholder"_s));
    }

    // Pages whose height leaves 151, 700 and 380 pixels free after the chrome (44 + 100), and a
    // 700 page with a visual and suggestions (reserved 500).
    void carouselCaps_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("visual");
        QTest::addColumn<bool>("actions");
        QTest::addColumn<int>("rows");
        // Each page height is written as chrome plus free space, so 144 + 151 is a 295 pixel page.
        // The counts do not simply follow the height: 380 pixels give 5 rows, which in proportion
        // would make 9 at 700, but 8 are expected.
        QTest::newRow("151 free") << 144 + 151 << false << false << 2;
        QTest::newRow("700 free") << 144 + 700 << false << false << 8;
        QTest::newRow("380 free") << 144 + 380 << false << false << 5;
        QTest::newRow("visual and actions on 700") << 700 << true << true << 2;
    }
    void carouselCaps()
    {
        QFETCH(int, page);
        QFETCH(bool, visual);
        QFETCH(bool, actions);
        QFETCH(int, rows);
        QCOMPARE(MobileWidgetCarousel::capForHeight(page, visual, actions), rows);
    }

    // Only the page shown and its neighbours hold tiles; a closed way's chevron fades to nothing
    // and ignores presses; dropping from five cards to three on the fifth shows the third at once.
    void carouselBuildsNeighboursAndHidesClosedChevrons()
    {
        QList<HomeWidget> cards;
        for (int i = 0; i < 5; ++i)
            cards << card(u"card-"_s + QString::number(i), uR"({"previewItems":[{"id":"r","title":"Row"}]})"_s);
        MobileWidgetCarousel carousel({}, m_window.get());
        carousel.resize(400, 700);
        carousel.show();
        // The cast is unchecked, so both chevrons must carry an opacity effect for as long as the
        // test reads them, also at full transparency.
        const auto opacity = [](QWidget *w) {
            return static_cast<QGraphicsOpacityEffect *>(w->graphicsEffect())->opacity();
        };
        const auto tileIds = [&carousel] {
            QStringList ids;
            for (WidgetTile *t : carousel.tiles())
                ids << t->card().id;
            return ids;
        };

        carousel.setState(cards.mid(0, 1), {}, false, false);
        QVERIFY(!carousel.previousButton()->isEnabled() && !carousel.nextButton()->isEnabled());
        // The fade takes time, so the opacity is polled, whereas the disabled state above must
        // hold as soon as setState returns.
        QTRY_COMPARE(opacity(carousel.nextButton()), 0.0);
        QCOMPARE(opacity(carousel.previousButton()), 0.0);
        QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
        QCOMPARE(carousel.currentIndex(), 0);

        carousel.setState(cards, {}, false, false);
        QTRY_COMPARE(opacity(carousel.nextButton()), 0.55);
        QCOMPARE(opacity(carousel.previousButton()), 0.0);
        // The first page has no neighbour on its left, so two tiles exist; at index 2 further down
        // there are three, cards 1 to 3.
        QCOMPARE(tileIds(), (QStringList{u"card-0"_s, u"card-1"_s}));
        QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
        // Each press waits for its index before the next one, so no press lands while the page is
        // still changing.
        QTRY_COMPARE(carousel.currentIndex(), 1);
        QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
        QTRY_COMPARE(carousel.currentIndex(), 2);
        QTRY_COMPARE(tileIds(), (QStringList{u"card-1"_s, u"card-2"_s, u"card-3"_s}));
        QTRY_COMPARE(opacity(carousel.previousButton()), 0.55);
        // From index 2, two more presses reach 3 and then 4, the last of five cards, where the
        // next chevron closes.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
            QTRY_COMPARE(carousel.currentIndex(), 3 + i);
        }
        QTRY_COMPARE(opacity(carousel.nextButton()), 0.0);
        QCOMPARE(carousel.headerText(), u"INSIGHTS  ·  5 / 5"_s);

        // Index 4 no longer exists among three cards and is pulled back to the last valid one, 2.
        // The index and header are compared without polling, so setState must correct both before
        // it returns.
        carousel.setState(cards.mid(0, 3), {}, false, false);
        QCOMPARE(carousel.currentIndex(), 2);
        QCOMPARE(carousel.headerText(), u"INSIGHTS  ·  3 / 3"_s);
        QTRY_VERIFY(tileIds().contains(u"card-2"_s));
        WidgetTile *third = nullptr;
        for (WidgetTile *t : carousel.tiles())
            if (t->card().id == u"card-2"_s)
                third = t;
        // The tile must also be scrolled into view: its left edge has to lie in the left half of
        // the carousel, from 0 up to 200 when it is 400 wide.
        QTRY_VERIFY(third && third->geometry().left() >= 0 && third->geometry().left() < carousel.width() / 2);
    }
    // "Save" pressed twice saves once; a rejected order closes the sheet with false, toasts the
    // server's message and leaves the layout as it was.
    void reorderSavesOnceAndKeepsTheLayoutOnFailure()
    {
        m_backend.on(u"GET"_s, u"/dashboard/config"_s,
                     FakeResponse::json(parse(uR"({"seedLayoutId":"s","customizations":[
            {"shapeId":"a","size":"medium","order":0},{"shapeId":"b","size":"medium","order":1},
            {"shapeId":"c","size":"medium","order":2}]})"_s)));
        FakeResponse rejected = FakeResponse::json(500, QJsonObject{{u"message"_s, u"Layout store is down"_s}});
        // The delay keeps the first save pending while the second click arrives; with an instant
        // reply the sheet might already be closed and the double press would prove nothing.
        rejected.delayMs = 300;
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s, rejected);
        DashboardConfigViewModel model;
        QCoro::waitFor(model.load());
        std::optional<bool> answer;
        // Kept as a named local: the running coroutine uses the captures stored in this lambda, so
        // the lambda has to live until answer is set.
        auto run = [&]() -> QCoro::Task<void> {
            auto shown = showReorderWidgetsSheet(m_window.get(), &model, {{u"a"_s, u"Alpha"_s}});
            answer = co_await std::move(shown);
        };
        runDetached(run(), m_window.get(), u"test"_s);
        ReorderWidgetsSheet *sheet = nullptr;
        // The sheet is a descendant of the overlay entry, not the entry itself, so it is searched
        // for below topEntry(), with a null check for the time before it opens.
        QTRY_VERIFY((sheet = host()->topEntry() ? host()->topEntry()->findChild<ReorderWidgetsSheet *>() : nullptr));
        ReorderHandle *first = sheet->list()->handles().first();
        first->setFocus();
        // Alt+Down on a focused handle moves its row one place, turning a, b, c into b, a, c in
        // the draft. The wait on the draft makes sure there is a changed order to save.
        QTest::keyClick(first, Qt::Key_Down, Qt::AltModifier);
        QTRY_COMPARE(sheet->draft().at(1).shapeId, u"a"_s);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, false);
        int patches = 0;
        for (const auto &r : m_backend.requests())
            patches += r.method == u"PATCH"_s ? 1 : 0;
        QCOMPARE(patches, 1);
        QTRY_VERIFY(!ToastQueue::instance()->items().isEmpty());
        QCOMPARE(ToastQueue::instance()->items().last()->title, u"Layout store is down"_s);
        QStringList order;
        for (const WidgetCustomization &c : model.visibleCustomizations())
            order << c.shapeId;
        // The model keeps a, b, c although the draft was b, a, c, so a rejected save leaves no
        // trace of the new order in it.
        QCOMPARE(order, (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        // The toast queue is a singleton that outlives the window, so the message is removed here
        // before other tests look at the queue.
        ToastQueue::instance()->clear();
    }
};

// The caller must have created a QApplication first, since the tests build widgets. The result is
// qExec's: 0 when everything passed, non-zero otherwise.
int runDashboardViewsTest(int argc, char *argv[])
{
    DashboardViewsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dashboard_views.moc"
