/*
 * Checks the dashboard's pure decisions against a fake backend, without drawing a screen. Small
 * helpers turn JSON text into the objects the app receives; each test passes them to a rule
 * function and compares the answer, mostly as a short string so that a failure reads easily. Slots
 * ending in _data fill a table, and QtTest then runs the slot of the same name once per row, so
 * column names and types must match the QFETCH lines. The slots share the backend, which
 * initTestCase must set up first, while layouts, registries and widgets are mostly built afresh in
 * each test.
 */
#include "fake_backend.h"
#include "features/dashboard/briefing_rules.h"
#include "features/dashboard/dashboard_rules.h"
#include "features/dashboard/masonry_layout.h"
#include "features/dashboard/tile_accordion.h"
#include "features/dashboard/tile_rules.h"
#include "features/dashboard/widget_settings_sheet.h"
#include "models/home_widget.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/dashboard/widget_orchestrator.h"
#include "state/screen_context_registry.h"
#include "test_env.h"
#include "view_models/dashboard_config_view_model.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

// Malformed text does not fail here: fromJson gives a null document and object() then gives an
// empty object. A typo in a test row therefore shows up as missing fields in the result, not as a
// parse error.
QJsonObject parse(const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }

// A card with its metadata given as JSON text.
HomeWidget card(const QString &id, const QString &metadata = {})
{
    // The title repeats the id, so a test can tell from a title which card it came from. Without
    // metadata the card has no shapeId, and the rules then identify it by its id.
    HomeWidget w;
    w.id = id;
    w.title = id;
    if (!metadata.isEmpty())
        w.metadata = parse(metadata);
    return w;
}

// Joins the ids with single spaces so that a whole order is compared as one string. This only
// stays unambiguous while the ids contain no spaces; an empty list gives an empty string.
QString ids(const QList<HomeWidget> &cards)
{
    QStringList out;
    for (const HomeWidget &c : cards)
        out.append(c.id);
    return out.join(u' ');
}

// Splits on spaces and gives each card a shapeId equal to its id, so "a b c" makes three cards
// that layout entries for the shapes a, b and c can match.
QList<HomeWidget> cardsNamed(const QString &names)
{
    QList<HomeWidget> out;
    for (const QString &name : names.split(u' ', Qt::SkipEmptyParts))
        out.append(card(name, u"{\"shapeId\":\"%1\"}"_s.arg(name)));
    return out;
}

// Goes through the same fromJson step as real preview rows, so the glyph tests cover the parsing
// of marker, meta and trailing as well as the choice made from them.
HomeWidgetPreviewItem row(const QString &json) { return HomeWidgetPreviewItem::fromJson(parse(json)); }

} // namespace

// What the dashboard decides before it draws: order, sizes, columns, moves, routes, the row
// glyphs and the briefing's hero and colours.
class DashboardRulesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Handed to the sign-in helper in initTestCase and, as a member, alive for as long as the
    // slots run.
    test::RecordingUiHost m_ui;

    // Builds a view model whose layout came through the normal load path, not from setters. The
    // argument is the inside of a JSON array: several entries are separated by commas, and an
    // empty string gives a loaded layout with no customizations.
    std::unique_ptr<DashboardConfigViewModel> layoutWith(const QString &entries)
    {
        const int route =
            m_backend.on(u"GET"_s, u"/dashboard/config"_s,
                         FakeResponse::json(parse(u"{\"seedLayoutId\":\"s\",\"customizations\":[%1]}"_s.arg(entries))));
        auto model = std::make_unique<DashboardConfigViewModel>();
        // Blocks until the coroutine has finished, so the caller gets a model that already holds
        // its entries. Returning before that would make every layout look empty.
        QCoro::waitFor(model->load());
        // The route must go once the load is done, because the next call registers another answer
        // for the same method and path, and two answers would then compete.
        m_backend.removeRoute(route);
        return model;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Clears the global host while m_ui still exists, so nothing reached through the instance
    // pointer can outlive this object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }

    // Without a loaded layout only one analytics card is pinned to the front, followed by the
    // conversations card. The rest keep their incoming order, which is why analytics_second stays
    // behind tasks_overdue instead of joining the first analytics card.
    void renderOrderWithoutLayoutPinsAnalyticsThenConversations()
    {
        DashboardConfigViewModel unloaded;
        // The incoming order puts conversations ahead of analytics, so a function that returned
        // its input unchanged would fail.
        const QList<HomeWidget> cards = {card(u"conversations_new"_s), card(u"tasks_overdue"_s),
                                         card(u"analytics_engagement"_s), card(u"analytics_second"_s)};
        QCOMPARE(ids(DashboardRules::orderForRender(cards, unloaded, nullptr)),
                 u"analytics_engagement conversations_new tasks_overdue analytics_second"_s);
    }

    void renderOrderFollowsTheLayout()
    {
        // The stored order is c, a, b while the cards arrive as a, b, c, so following the layout
        // and keeping the input give different results.
        auto layout = layoutWith(u"{\"shapeId\":\"c\",\"order\":0},{\"shapeId\":\"a\",\"order\":1},"
                                 "{\"shapeId\":\"b\",\"order\":2,\"hidden\":true}"_s);
        QList<HomeWidget> cards = cardsNamed(u"a b c"_s);
        // Two kinds of card without an entry: this one has no shapeId at all, the one appended
        // below has a shape the layout does not mention. This one arrives first yet must end up
        // behind the customized cards.
        cards.prepend(card(u"unknown_shape"_s));
        cards.append(card(u"unplaced"_s, u"{\"shapeId\":\"zz\"}"_s));
        // Hidden dropped, customized by order, cards without an entry last in incoming order.
        QCOMPARE(ids(DashboardRules::orderForRender(cards, *layout, nullptr)), u"c a unknown_shape unplaced"_s);
    }

    // The stored size is only a wish, and the card's supportedSizes limit it: a stored large
    // becomes medium when only small and medium are supported, and small when that is the sole
    // choice. A card without an entry gets medium even where large is supported.
    void sizeFollowsTheLayoutWithinTheSupportedSizes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("supported");
        QTest::addColumn<QString>("shown");
        QTest::newRow("large allowed") << u"large"_s << u"[\"small\",\"medium\",\"large\"]"_s << u"large"_s;
        QTest::newRow("large not allowed") << u"large"_s << u"[\"small\",\"medium\"]"_s << u"medium"_s;
        QTest::newRow("only small") << u"large"_s << u"[\"small\"]"_s << u"small"_s;
        QTest::newRow("no entry") << QString() << u"[\"small\",\"medium\",\"large\"]"_s << u"medium"_s;
    }
    void sizeFollowsTheLayoutWithinTheSupportedSizes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, supported);
        QFETCH(QString, shown);
        // An empty stored value stands for "no entry": the layout is still loaded, but its list of
        // customizations is empty. Otherwise the text is spliced in as the size of shape a.
        auto layout =
            layoutWith(stored.isEmpty() ? QString() : u"{\"shapeId\":\"a\",\"order\":0,\"size\":\"%1\"}"_s.arg(stored));
        const HomeWidget c = card(u"a"_s, u"{\"shapeId\":\"a\",\"supportedSizes\":%1}"_s.arg(supported));
        QCOMPARE(toWire(DashboardRules::sizeFor(c, u"a"_s, *layout)), shown);
    }

    // Both limits are inclusive: 1000 is the first width with three columns and 640 the first with
    // two. Each limit is tested together with the value one below it, so an off-by-one comparison
    // shows.
    void gridColumnsByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1000") << 1000 << 3;
        QTest::newRow("999") << 999 << 2;
        QTest::newRow("640") << 640 << 2;
        QTest::newRow("639") << 639 << 1;
    }
    void gridColumnsByWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(DashboardRules::gridColumnsFor(width), columns);
    }

    // The dragged tile ends up directly before the tile it was dropped on, wherever it came from.
    // Moving 0 to 2 in A B C D takes A out, which shifts C to index 1, and inserts A there, giving
    // B A C D; inserting at 2 would give B C A D. A target past the end, such as 9, appends the
    // tile.
    void moveLandsBeforeTheDropTarget_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after");
        QTest::newRow("A onto C") << 0 << 2 << u"B A C D"_s;
        QTest::newRow("D onto B") << 3 << 1 << u"A D B C"_s;
        QTest::newRow("onto itself") << 1 << 1 << u"A B C D"_s;
        QTest::newRow("past the end") << 0 << 9 << u"B C D A"_s;
    }
    void moveLandsBeforeTheDropTarget()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, after);
        QCOMPARE(ids(DashboardRules::moveTile(cardsNamed(u"A B C D"_s), from, to)), after);
    }

    void routesGoToTheBrowserTheRouterOrNowhere_data()
    {
        QTest::addColumn<QString>("route");
        // The enum travels as an int, so its type needs no registration with the meta-type system
        // before it can be a table column.
        QTest::addColumn<int>("target");
        using T = DashboardRules::RouteTarget;
        QTest::newRow("https") << u"https://example.org/a"_s << int(T::browser);
        QTest::newRow("http") << u"http://example.org"_s << int(T::browser);
        QTest::newRow("path") << u"/tasks"_s << int(T::push);
        // The rule looks at the form of the route only and does not check that a page exists; an
        // unknown path is passed on to the router all the same.
        QTest::newRow("unknown path still pushed") << u"/no/such/page"_s << int(T::push);
        QTest::newRow("empty") << QString() << int(T::ignore);
        QTest::newRow("other scheme") << u"javascript:alert(1)"_s << int(T::ignore);
        QTest::newRow("file") << u"file:///etc/passwd"_s << int(T::ignore);
        // This also begins with a slash, so testing for one leading slash alone would push it as a
        // path. Two slashes have to be told apart from one.
        QTest::newRow("protocol-relative") << u"//evil.example/x"_s << int(T::ignore);
        QTest::newRow("bare word") << u"tasks"_s << int(T::ignore);
    }
    void routesGoToTheBrowserTheRouterOrNowhere()
    {
        QFETCH(QString, route);
        QFETCH(int, target);
        QCOMPARE(int(DashboardRules::routeTargetOf(route)), target);
    }

    // After a sync the registry mirrors the cards: modules without a card are dropped, and cards
    // of the same shape share one module. A module's id is the card's shapeId, or its id when it
    // has no shape, as with "plain".
    void registryHoldsOneModulePerShape()
    {
        ScreenContextRegistry registry(u"test"_s);
        // Registered beforehand and matched by no card, so the size of 2 below also proves that
        // the sync removes leftovers and does not merely add.
        registry.registerModule(u"stale"_s, {});
        QList<HomeWidget> cards = {
            card(u"tasks_a"_s, u"{\"shapeId\":\"tasks\",\"previewItems\":[{\"id\":\"1\",\"title\":\"x\"}],"
                               "\"previewRemainder\":4}"_s),
            card(u"plain"_s),
            card(u"tasks_b"_s, u"{\"shapeId\":\"tasks\"}"_s),
        };
        cards[0].subtitle = u"first"_s;
        DashboardRules::syncRegistry(registry, cards, nullptr);
        const QList<ScreenSnapshotModule> modules = registry.modules();
        QCOMPARE(modules.size(), 2);
        QCOMPARE(modules.at(0).moduleId, u"tasks"_s);
        // The later card of the same shape replaced the first in its place.
        QCOMPARE(modules.at(0).title, u"tasks_b"_s);
        QCOMPARE(modules.at(1).moduleId, u"plain"_s);

        // A second sync with just the first card must drop "plain" and refill "tasks" from that
        // card. Its itemCount is the one preview row plus the remainder of 4, giving 5, and its
        // summary is the card's subtitle.
        DashboardRules::syncRegistry(registry, cards.mid(0, 1), nullptr);
        QCOMPARE(registry.modules().size(), 1);
        QCOMPARE(registry.modules().first().itemCount, 5);
        QCOMPARE(registry.modules().first().summary, u"first"_s);
    }

    void teamFlushClearsTheDashboardRegistry()
    {
        // Sign-out runs the same reset of the orchestrator.
        WidgetOrchestrator orchestrator;
        // The shared dashboard registry is used here, not a local one, because the reset takes no
        // registry argument and has to find it by itself.
        ScreenContextRegistry::dashboard().registerModule(u"tasks"_s, {});
        QCoro::waitFor(orchestrator.resetForTeamSwitch());
        QVERIFY(ScreenContextRegistry::dashboard().modules().isEmpty());
    }

    void viewModesCycleAndRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("grid") << u"grid"_s << u"grid"_s;
        QTest::newRow("list") << u"list"_s << u"list"_s;
        QTest::newRow("briefing") << u"briefing"_s << u"briefing"_s;
        QTest::newRow("other word") << u"tiles"_s << u"briefing"_s;
    }
    void viewModesCycleAndRead()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        // Reading gives an optional, and the fallback to briefing for an unknown word is applied
        // here by the caller. Turning the result back into a name checks both directions of the
        // mapping at once.
        QCOMPARE(DashboardRules::viewModeName(
                     DashboardRules::viewModeFromName(stored).value_or(DashboardViewMode::briefing)),
                 read);
        // The cycle does not depend on the row data and simply runs again for each row. Three
        // steps from briefing lead back to briefing, so no mode is a dead end.
        QCOMPARE(DashboardRules::nextViewMode(DashboardViewMode::briefing), DashboardViewMode::grid);
        QCOMPARE(DashboardRules::nextViewMode(DashboardViewMode::grid), DashboardViewMode::list);
        QCOMPARE(DashboardRules::nextViewMode(DashboardViewMode::list), DashboardViewMode::briefing);
    }

    // The rows fix an order of precedence: marker first, then playable audio, source or platform
    // icon, date chip, file icon, and last a dot toned by priority or trailing badge. Each step
    // that cannot be completed falls through to the next, down to a neutral dot.
    void leadingGlyphOfARow_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("expected");
        const QString time = u"\"trailing\":{\"kind\":\"time\",\"value\":\"2025-03-07T10:00:00\"}"_s;
        QTest::newRow("marker wins")
            << u"{\"id\":\"1\",\"title\":\"t\",\"marker\":{\"tone\":\"warning\"},\"icon\":\"forum\"}"_s << false
            << u"dot warning"_s;
        QTest::newRow("audio with state")
            << u"{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"audioPlayable\":true}}"_s << true << u"audio"_s;
        // The same row as above without audio state: audioPlayable in the metadata is not enough,
        // the caller must also say that audio is available.
        QTest::newRow("audio without state falls through")
            << u"{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"audioPlayable\":true}}"_s << false
            << u"dot neutral accent"_s;
        QTest::newRow("source is case-sensitive")
            << u"{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"source\":\"new_tweet\"}}"_s << false
            << u"dot neutral accent"_s;
        QTest::newRow("source") << u"{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"source\":\"NEW_NEWS\"}}"_s << false
                                << u"icon assets/icons/newspaper.svg"_s;
        QTest::newRow("platform any case") << u"{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"platform\":\"x\"}}"_s << false
                                           << u"icon assets/icons/x.svg"_s;
        QTest::newRow("meeting date")
            << u"{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"eventType\":\"meeting\"},%1}"_s.arg(time) << false
            << u"date MAR 7 working"_s;
        QTest::newRow("other date") << u"{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"eventType\":\"BIRTHDAY\"},%1}"_s.arg(
                                           time)
                                    << false << u"date MAR 7 other"_s;
        // The event type asks for a date chip, but "soon" is no date, so the row moves on to the
        // file step. There the presence of "processed" is enough even when it is false, and the
        // extension comes from the title.
        QTest::newRow("no date falls to file")
            << u"{\"id\":\"1\",\"title\":\"a.docx\",\"meta\":{\"eventType\":\"MEETING\",\"processed\":false},"
               "\"trailing\":{\"kind\":\"time\",\"value\":\"soon\"}}"_s
            << false << u"file docx"_s;
        // The "processed" key is present here too, but "markdown" is too long to count as an
        // extension, so the row ends at the neutral dot.
        QTest::newRow("long extension") << u"{\"id\":\"1\",\"title\":\"a.markdown\",\"meta\":{\"processed\":true}}"_s
                                        << false << u"dot neutral accent"_s;
        QTest::newRow("upper extension kept")
            << u"{\"id\":\"1\",\"title\":\"Q.PDF\",\"meta\":{\"processed\":true}}"_s << false << u"file PDF"_s;
        QTest::newRow("priority") << u"{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"priority\":\"urgent\"}}"_s << false
                                  << u"dot critical accent"_s;
        QTest::newRow("trailing tone")
            << u"{\"id\":\"1\",\"title\":\"t\",\"trailing\":{\"kind\":\"badge\",\"value\":\"3\","
               "\"tone\":\"success\"}}"_s
            << false << u"dot success accent"_s;
    }
    void leadingGlyphOfARow()
    {
        QFETCH(QString, json);
        QFETCH(bool, audio);
        QFETCH(QString, expected);
        const TileRules::Leading l = TileRules::resolveLeading(row(json), audio);
        // The chosen glyph is flattened into one string, with the kind first and then only the
        // fields that matter for that kind.
        QString got;
        switch (l.kind) {
        case TileRules::LeadingKind::dot:
            // The accent flag is printed whatever the tone, so "dot critical accent" is a fallback
            // dot, while "dot warning" without it comes from an explicit marker.
            got = u"dot "_s + toWire(l.tone) + (l.accentForNeutral ? u" accent"_s : QString());
            break;
        case TileRules::LeadingKind::audio: got = u"audio"_s; break;
        case TileRules::LeadingKind::sourceIcon: got = u"icon "_s + l.asset; break;
        case TileRules::LeadingKind::dateChip:
            // QDateTime::toString with a format string uses English month names in Qt 6 whatever
            // the system locale, so "MAR" is stable. The day is a plain number without a leading
            // zero, hence "MAR 7".
            got = u"date %1 %2 %3"_s.arg(l.date.toString(u"MMM"_s).toUpper())
                      .arg(l.date.date().day())
                      .arg(l.workingDate ? u"working"_s : u"other"_s);
            break;
        case TileRules::LeadingKind::fileIcon: got = u"file "_s + l.extension; break;
        }
        QCOMPARE(got, expected);
    }

    // Offsets are in seconds, negative for the past. Units are cut off, not rounded: 61 days give
    // "2mo ago", and the 5 seconds added to the future rows disappear. Within the first minute the
    // wording differs by direction, "just now" behind and "now" ahead.
    void trailingTimesAreRelative_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::newRow("just now") << -30 << u"just now"_s;
        QTest::newRow("minutes ago") << -300 << u"5m ago"_s;
        QTest::newRow("hours ago") << -7200 << u"2h ago"_s;
        QTest::newRow("days ago") << -3 * 86400 << u"3d ago"_s;
        QTest::newRow("months ago") << -61 * 86400 << u"2mo ago"_s;
        QTest::newRow("now") << 20 << u"now"_s;
        QTest::newRow("in hours") << 3 * 3600 + 5 << u"in 3h"_s;
        QTest::newRow("in days") << 2 * 86400 + 5 << u"in 2d"_s;
    }
    void trailingTimesAreRelative()
    {
        QFETCH(int, offset);
        QFETCH(QString, text);
        // A fixed UTC time is passed in instead of the clock being read, so results do not depend
        // on when or where the test runs. The ISO text carries the UTC mark, and both sides refer
        // to the same zone.
        const QDateTime now = QDateTime(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);
        QCOMPARE(TileRules::relativeTime(now.addSecs(offset).toString(Qt::ISODate), now), text);
        // Text that is not a date is returned unchanged, so a server may send ready-made wording
        // in the same field.
        QCOMPARE(TileRules::relativeTime(u"tomorrow-ish"_s, now), u"tomorrow-ish"_s);
    }

    void briefingHeroAndBands()
    {
        const QString warn = u"{\"suggestedActions\":[{\"title\":\"w\",\"tone\":\"warning\",\"route\":\"/a\"}]}"_s;
        const QString crit = u"{\"suggestedActions\":[{\"title\":\"c\",\"tone\":\"critical\",\"route\":\"/b\"}]}"_s;
        // Critical beats warning even though the warning card comes first; the result is an index
        // into the list passed in, here 1.
        QCOMPARE(BriefingRules::pickHero({card(u"A"_s, warn), card(u"B"_s, crit), card(u"C"_s)}), 1);
        const QString queue = u"{\"actionQueue\":{\"items\":[{\"id\":\"q\",\"source\":\"s\"}]}}"_s;
        const QString analysed =
            u"{\"analysis\":{\"headline\":\"h\"},\"previewItems\":[{\"id\":\"1\",\"title\":\"r\"}]}"_s;
        // A card with an analysis headline and rows is preferred to one that only has a queue,
        // again against the list order. When no card qualifies, as in the next check, the index is
        // -1 and callers must test for it before using it.
        QCOMPARE(BriefingRules::pickHero({card(u"X"_s, queue), card(u"Y"_s, analysed)}), 1);
        QCOMPARE(BriefingRules::pickHero({card(u"plain"_s)}), -1);
        // A critical card without rows is the hero but has no band row.
        QVERIFY(!BriefingRules::tryBuildEntry(card(u"B"_s, crit)));

        // The id is normalised: the "ws." prefix goes and the dash becomes an underscore. Colours
        // and labels are looked up by this form, not by the raw shapeId.
        QCOMPARE(BriefingRules::moduleIdOf(card(u"n"_s, u"{\"shapeId\":\"ws.news-watch\"}"_s)), u"news_watch"_s);
        QCOMPARE(BriefingRules::moduleIdOf(card(u"tasks_overdue"_s)), u"tasks_overdue"_s);
        const HomeWidget tasks =
            card(u"t"_s, u"{\"shapeId\":\"tasks\",\"previewItems\":[{\"id\":\"1\",\"title\":\"r\"}]}"_s);
        QVERIFY(BriefingRules::isWaitingModule(BriefingRules::moduleIdOf(tasks)));
        QCOMPARE(BriefingRules::tryBuildEntry(tasks)->label, u"Overdue tasks"_s);
        // The waiting check works on module ids, not on the label: shape "tasks" counts as waiting
        // and is labelled "Overdue tasks", while the similar id "tasks_overdue" does not count.
        QVERIFY(!BriefingRules::isWaitingModule(u"tasks_overdue"_s));
    }

    void paletteHashAndModuleColours()
    {
        // The hash multiplies by 31 and adds each character code: (97 * 31 + 98) * 31 + 99 =
        // 96354. Modulo 12 that is 6, the starting slot in the palette. Changing the formula would
        // recolour existing modules.
        QCOMPARE(BriefingRules::paletteHash(u"abc"_s), 96354u);
        QCOMPARE(BriefingRules::paletteHash(QString()), 0u);
        QCOMPARE(BriefingRules::paletteHash(u"abc"_s) % 12, 6u);
        // Establishes that these two names collide, which the following checks rely on. If it
        // stopped holding, they would no longer exercise the step to the next free colour.
        QCOMPARE(BriefingRules::paletteHash(u"inbox_queue"_s) % 12, BriefingRules::paletteHash(u"goals"_s) % 12);
        const auto colours = BriefingRules::assignModuleColors(
            {card(u"i"_s, u"{\"shapeId\":\"inbox_queue\"}"_s), card(u"g"_s, u"{\"shapeId\":\"goals\"}"_s)});
        // The module listed first keeps its own slot and the later one moves on by one. The modulo
        // wraps from slot 11 back to 0, so the expectation holds wherever the hash lands.
        const int first = int(BriefingRules::paletteHash(u"inbox_queue"_s) % 12);
        QCOMPARE(colours.value(u"inbox_queue"_s), BriefingRules::modulePalette().at(first));
        QCOMPARE(colours.value(u"goals"_s), BriefingRules::modulePalette().at((first + 1) % 12));
        // Thirteen modules: twelve distinct colours, then shared, never like the one before.
        QList<HomeWidget> many;
        for (int i = 0; i < 13; ++i)
            many.append(card(u"m%1"_s.arg(i)));
        const auto spread = BriefingRules::assignModuleColors(many);
        // A repeated colour collapses in the set, so a size of 12 proves that all twelve are
        // distinct.
        QSet<QRgb> firstTwelve;
        for (int i = 0; i < 12; ++i)
            firstTwelve.insert(spread.value(u"m%1"_s.arg(i)).rgba());
        QCOMPARE(firstTwelve.size(), 12);
        QVERIFY(spread.value(u"m12"_s) != spread.value(u"m11"_s));
    }

    // The summaries the accordion's closed sections show, from the card's metadata.
    void accordionSectionSubtitles_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("seeing");
        QTest::addColumn<QString>("next");
        QTest::newRow("nothing") << u"{}"_s << QString() << QString() << QString();
        QTest::newRow("one row, headline, one suggestion")
            << uR"({"previewItems":[{"id":"a","title":"A"}],"analysis":{"headline":"  Sales are up  ","bullets":["b"]},
                   "suggestedActions":[{"title":" Call Ana "}]})"_s
            << u"1 item"_s << u"Sales are up"_s << u"Call Ana"_s;
        // Two preview rows, one memory capture and one tracking row add up to 4. The headline
        // consists of blanks, which counts as missing once trimmed, so the first bullet is used,
        // trimmed as well. Of three suggestions the first is named and the other two are counted.
        QTest::newRow("rows, captures and tracking rows counted; blank headline gives the first bullet")
            << uR"({"previewItems":[{"id":"a","title":"A"},{"id":"b","title":"B"}],"pendingMemoryCaptures":[{"id":"m","title":"M"}],
                   "trackingHealth":[{"id":"t","title":"T"}],"analysis":{"headline":"  ","bullets":[" First "]},
                   "suggestedActions":[{"title":"One"},{"title":"Two"},{"title":"Three"}]})"_s
            << u"4 items"_s << u"First"_s << u"One  ·  +2 more"_s;
        QTest::newRow("a queue with items comes before the suggestions")
            << uR"({"actionQueue":{"items":[{"id":"q1","source":"Ana"},{"id":"q2","source":"Ben"}]},
                   "suggestedActions":[{"title":"One"}]})"_s
            << QString() << QString() << u"2 to review"_s;
        QTest::newRow("an empty queue gives its trimmed text")
            << uR"({"actionQueue":{"items":[],"synthesisOnEmpty":"  All caught up "}})"_s << QString() << QString()
            << u"All caught up"_s;
    }
    void accordionSectionSubtitles()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, data);
        QFETCH(QString, seeing);
        QFETCH(QString, next);
        const HomeWidget c = card(u"x"_s, metadata);
        // Turns a missing subtitle into an empty string so that one text column can express both.
        // The table therefore does not distinguish "no subtitle" from an empty one.
        const auto text = [](const std::optional<QString> &value) { return value.value_or(QString()); };
        QCOMPARE(text(TileRules::dataSectionSubtitle(c.previewItems().size(), c.pendingMemoryCaptures().size(),
                                                     c.trackingHealth().size())),
                 data);
        QCOMPARE(text(c.analysis() ? TileRules::seeingSectionSubtitle(*c.analysis()) : std::nullopt), seeing);
        QCOMPARE(text(TileRules::nextSectionSubtitle(c.actionQueue(), c.suggestedActions())), next);
    }

    // Exactly one section is open at any time: tapping section 0 while it is open leaves it open,
    // and closing any other falls back to 0.
    void accordionTapsAndBudget()
    {
        // A tap on the open section opens the first; on another, that one.
        for (const auto &[open, tapped, after] : {std::tuple{0, 0, 0}, {0, 2, 2}, {2, 2, 0}, {1, 2, 2}, {2, 0, 0}})
            QCOMPARE(TileAccordionGroup::openAfterTap(open, tapped), after);
        // What the closed headers leave, at least 120, never above what there is.
        for (const auto &[available, sections, budget] : {std::tuple{400, 3, 232}, {200, 3, 120}, {100, 3, 100}})
            QCOMPARE(TileAccordionGroup::bodyBudget(available, sections), budget);
    }

    // Settings are offered only when widgetInstanceId is a non-empty string; a missing key, an
    // empty text or a number gives no sheet. Other fields are tolerated one by one: an
    // actionPolicy of 3 is read as absent, and a subject with an empty id is dropped while the
    // sheet remains.
    void settingsOpenOnlyForAWidgetInstance_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("subject");
        QTest::newRow("no instance") << u"{\"synthesisFocus\":\"x\"}"_s << false << QString() << QString();
        QTest::newRow("empty instance") << u"{\"widgetInstanceId\":\"\"}"_s << false << QString() << QString();
        QTest::newRow("instance not a text") << u"{\"widgetInstanceId\":7}"_s << false << QString() << QString();
        QTest::newRow("instance with texts and subject")
            << uR"({"widgetInstanceId":"wi-1","synthesisFocus":"Peaks","actionPolicy":3,
                   "subject":{"id":"s1","name":"Shed 4"}})"_s
            << true << u"Peaks"_s << u"s1 Shed 4"_s;
        QTest::newRow("subject without an id")
            << uR"({"widgetInstanceId":"wi-1","subject":{"id":"","name":"Shed 4"}})"_s << true << QString()
            << QString();
    }
    void settingsOpenOnlyForAWidgetInstance()
    {
        QFETCH(QString, metadata);
        QFETCH(bool, offered);
        QFETCH(QString, focus);
        QFETCH(QString, subject);
        const std::optional<WidgetSettingsSheet> sheet = WidgetSettingsSheet::fromCardMetadata(parse(metadata));
        QCOMPARE(bool(sheet), offered);
        // Without a sheet there is nothing more to compare, and the lines below would dereference
        // an empty optional.
        if (!sheet)
            return;
        QCOMPARE(sheet->synthesisFocus.value_or(QString()), focus);
        QCOMPARE(sheet->actionPolicy, std::nullopt);
        QCOMPARE(sheet->subject ? sheet->subject->id + u" "_s + sheet->subject->name : QString(), subject);
    }

    // A drafted action's badges and the note of its open row, from its payload and history.
    void queueRowBadgesAndNotes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("badges");
        QTest::addColumn<QString>("note");
        QTest::newRow("drafted on a known thread")
            << uR"({"id":"a","source":"Ana","draft":"Yes!","contextStatus":"sufficient"})"_s
            << QStringList{u"Reply drafted"_s} << QString();
        QTest::newRow("VIP, template required: no drafted badge")
            << uR"({"id":"a","source":"Ana","draft":"Yes!","payload":{"vip":true,"messageMode":"template-required"}})"_s
            << QStringList{u"VIP"_s, u"Template"_s}
            << u"Last inbound was over 24 hours ago — a template is required to reach out."_s;
        QTest::newRow("thin history") << uR"({"id":"a","source":"Ana","draft":"Yes!","contextStatus":"insufficient"})"_s
                                      << QStringList{} << u"We don't have enough history on this thread."_s;
        QTest::newRow("new contact, no draft") << uR"({"id":"a","source":"Ana","contextStatus":"coldStart"})"_s
                                               << QStringList{} << u"New contact. Say hello in your own words."_s;
    }
    void queueRowBadgesAndNotes()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, badges);
        QFETCH(QString, note);
        const ActionItem action = ActionItem::fromJson(parse(item));
        QCOMPARE(TileRules::queueBadgesOf(action), badges);
        QCOMPARE(TileRules::queueNoteOf(action).value_or(QString()), note);
    }

    void queueAgesAndVisibleItems()
    {
        // Only the first entry names the pair type; the plain braces after it take the type
        // deduced from there.
        const QDateTime now(QDate(2026, 12, 19), QTime(12, 0));
        for (const auto &[seconds, text] : {std::pair{-30, u"now"_s},
                                            {59, u"now"_s},
                                            {60, u"1m ago"_s},
                                            {3599, u"59m ago"_s},
                                            {3600, u"1h ago"_s},
                                            {86399, u"23h ago"_s},
                                            {86400, u"1d ago"_s},
                                            {86400 * 40, u"40d ago"_s}})
            QCOMPARE(TileRules::queueAge(now.addSecs(-seconds), now), text);
        // The item whose messageMode is "window-closed" is left out, while a freeform item and one
        // without any payload stay, in their original order. Age has its own rule above: it cuts
        // to whole units, so 3599 seconds read "59m ago", and it stays in days even at 40.
        const ActionQueue queue = ActionQueue::fromJson(parse(uR"({"items":[
            {"id":"a","source":"Ana"},{"id":"b","source":"Ben","payload":{"messageMode":"window-closed"}},
            {"id":"c","source":"Cy","payload":{"messageMode":"freeform"}}]})"_s));
        QStringList visible;
        for (const ActionItem &item : TileRules::visibleQueueItems(queue))
            visible.append(item.id);
        QCOMPARE(visible, (QStringList{u"a"_s, u"c"_s}));
    }

    void masonryFillsTheShortestColumnAndKeepsTheUnchangedPrefix()
    {
        QWidget host;
        // With two columns and a gap of 20, each column is (620 - 20) / 2 = 300 wide and the
        // second starts at x = 320. The host is never shown, so setGeometry has to be called by
        // hand for each layout pass.
        host.resize(620, 800);
        auto *layout = new MasonryLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setColumnCount(2);
        layout->setGap(20);
        QList<QWidget *> boxes;
        for (const int h : {100, 50, 30, 40}) {
            auto *w = new QWidget;
            w->setFixedHeight(h);
            boxes.append(w);
        }
        layout->setWidgets(boxes);
        layout->setGeometry(host.rect());
        const QList<QRect> placed = layout->placements();
        // 100 left, 50 right, 30 right (the shorter), 40 left on the tie (both end at 120).
        QCOMPARE(placed.at(0), QRect(0, 0, 300, 100));
        // The right column then ends at 50, so the third box starts at 50 + 20 = 70 there, and
        // with its height of 30 the next free place is 120, level with the left column.
        QCOMPARE(placed.at(1), QRect(320, 0, 300, 50));
        QCOMPARE(placed.at(2), QRect(320, 70, 300, 30));
        QCOMPARE(placed.at(3), QRect(0, 120, 300, 40));

        // A shorter third item: the first two stay, the fourth moves right.
        boxes.at(2)->setFixedHeight(10);
        layout->setGeometry(host.rect());
        // Only the third and fourth boxes were placed again; the pass keeps everything before the
        // first box whose height changed. The right column is now free from 70 + 10 + 20 = 100,
        // which beats 120 on the left.
        QCOMPARE(layout->lastReplacedCount(), 2);
        QCOMPARE(layout->placements().at(3), QRect(320, 100, 300, 40));
        // The height the scroll area reads follows a tile that grew since it was last asked.
        QCOMPARE(layout->heightForWidth(620), 140);
        // The right column is the taller one: the fourth box starts at 100 and is 40 high, giving
        // 140 against 100 on the left.
        QCOMPARE(layout->sizeHint(), QSize(620, 140));
        boxes.at(0)->setFixedHeight(300);
        // Asked without a setGeometry in between, so a height remembered from the last pass would
        // still say 140. The first box alone now makes the left column 300 high.
        QCOMPARE(layout->heightForWidth(620), 300);
        QCOMPARE(layout->sizeHint().height(), 300);
        layout->setGeometry(host.rect());
        QCOMPARE(layout->placements().at(2), QRect(320, 70, 300, 10));
        QCOMPARE(layout->placements().at(3), QRect(320, 100, 300, 40));

        layout->setMaxColumnWidth(200);
        layout->setColumnCount(1);
        layout->setGeometry(host.rect());
        // The single column is capped at 200 and centred in the 620 available: (620 - 200) / 2 =
        // 210.
        QCOMPARE(layout->placements().at(0), QRect(210, 0, 200, 300));
    }
};

// An ordinary function instead of a main, so a runner can call it and use the result, which is 0
// when all tests pass. It creates no QApplication, yet the masonry test builds widgets, so one
// must exist beforehand. The .moc include below is needed because the Q_OBJECT class is defined in
// a source file.
int runDashboardRulesTest(int argc, char *argv[])
{
    DashboardRulesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dashboard_rules.moc"
