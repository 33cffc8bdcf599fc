/*
 * Checks how JSON records for home cards, dashboard updates and cache entries are read and written
 * back, with emphasis on what happens to values of the wrong kind. Card input passes through the
 * metadata filter first, and typed accessors then read what is left; other records are parsed
 * directly with their own fromJson. Written output is compared as exact text, so key order and
 * filled-in defaults count as part of the contract. Table-driven slots take their rows from the
 * slot of the same name ending in _data, which Qt Test runs first. The test slots share no state.
 */
#include "models/cache_entry.h"
#include "models/dashboard_module_update.h"
#include "models/home_widget.h"
#include "models/json_record_error.h"
#include "test_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::parseObject;

namespace {

// Sends the JSON through buildWidgetMetadata instead of assigning it directly, so a card built
// here holds only what the filter lets through. An accessor that finds nothing may therefore be
// seeing a key that was dropped before it ran.
HomeWidget cardWith(const QByteArray &metadataJson)
{
    HomeWidget card;
    card.id = u"tasks"_s;
    card.title = u"Tasks"_s;
    card.metadata = buildWidgetMetadata(parseObject(metadataJson));
    return card;
}

// Comparing serialized text rather than parsed objects makes a changed key order fail the test;
// two QJsonObject values would compare equal whatever order the keys were written in.
QString compact(const OrderedJson &json) { return QString::fromUtf8(json.toByteArray()); }

// Only JsonRecordError counts as a failed read. An exception of another type leaves this helper
// uncaught, so it can't pass for an expected rejection.
template <typename T>
bool failsToRead(const QByteArray &json)
{
    try {
        T::fromJson(parseObject(json));
    } catch (const JsonRecordError &) {
        return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QJsonObject>)

// The home card, its metadata and the typed views over it.
class WidgetRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void metadataKeepsOnlyKeysOfTheirKind_data()
    {
        // The column types and names must match the QFETCH calls in the test slot exactly; Qt Test
        // aborts on a mismatch.
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QByteArray>("metadata"); // empty: none
        QTest::newRow("no key") << QByteArray(R"({"title": "x", "widgetInstanceId": "w"})") << QByteArray();
        // With no usable key left, the expected result is no metadata at all, not an empty object.
        QTest::newRow("every key of the wrong kind")
            << QByteArray(R"({"shapeId": 42, "previewItems": {}, "previewRemainder": "3", "supportsResync": "true",
                "previewVisual": [], "actionQueue": "q", "supportedSizes": "small"})")
            << QByteArray();
        QTest::newRow("numbers, reals included")
            << QByteArray(R"({"previewRemainder": 2.5, "trackingHealthCount": 3})")
            << QByteArray(R"({"previewRemainder": 2.5, "trackingHealthCount": 3})");
        // The nested widgetInstance object survives, while the flat widgetInstanceId,
        // synthesisFocus and actionPolicy are dropped even though they hold plain text.
        QTest::newRow("instance fields never travel")
            << QByteArray(R"({"widgetInstance": {"id": "w1"}, "widgetInstanceId": "w1", "synthesisFocus": "f",
                "actionPolicy": "p", "subject": {"id": "s"}, "supportsResync": true})")
            << QByteArray(R"({"widgetInstance": {"id": "w1"}, "subject": {"id": "s"}, "supportsResync": true})");
    }
    void metadataKeepsOnlyKeysOfTheirKind()
    {
        QFETCH(QByteArray, module);
        QFETCH(QByteArray, metadata);
        const std::optional<QJsonObject> built = buildWidgetMetadata(parseObject(module));
        // An empty cell stands for nullopt and is tested before parsing, so parseObject is not
        // handed an empty document here.
        if (metadata.isEmpty())
            QCOMPARE(built, std::nullopt);
        else
            QCOMPARE(built, std::optional<QJsonObject>(parseObject(metadata)));
        QCOMPARE(buildWidgetMetadata(std::nullopt), std::nullopt);
    }

    void resyncOnlyForTheBooleanTrue()
    {
        QVERIFY(cardWith(R"({"supportsResync": true})").supportsResync());
        QVERIFY(!cardWith(R"({"supportsResync": "true"})").supportsResync());
        // A card with no metadata must answer false too, so the accessor has to cope with an
        // absent optional.
        QVERIFY(!HomeWidget().supportsResync());
    }

    void cardJsonHasEveryKeyInOrder()
    {
        HomeWidget card;
        card.id = u"analytics_engagement"_s;
        card.title = u"Engagement"_s;
        card.icon = u"trending-up"_s;
        card.iconAsset = u"assets/icons/trending_up.svg"_s;
        // Written as an unsigned decimal: 0xFF27AE60 becomes 4280790624, which is above the signed
        // 32-bit maximum, so a signed int on the way would turn it negative.
        card.color = 0xFF27AE60;
        // A local time is written without an offset, so the expected text is the same whatever
        // time zone the machine uses.
        card.createdAt = QDateTime(QDate(2026, 12, 19), QTime(10, 0), Qt::LocalTime);
        card.isFresh = false;
        // Unset fields appear as null instead of being left out, unlike in the preview row and
        // visual records below, where absent parts are omitted.
        QCOMPARE(compact(card.toJson()),
                 uR"({"id":"analytics_engagement","type":"info","priority":"medium","title":"Engagement",)"
                 uR"("subtitle":null,"description":null,"icon":"trending-up","color":4280790624,"actionLabel":null,)"
                 uR"("actionRoute":null,"action":null,"isDismissible":true,"createdAt":"2026-12-19T10:00:00.000",)"
                 uR"("dismissedAt":null,"metadata":null,"isFresh":false})"_s);
    }

    void cardWithoutMetadataReadsEmpty()
    {
        const HomeWidget card;
        QVERIFY(card.previewItems().isEmpty());
        QCOMPARE(card.previewRemainder(), 0);
        QVERIFY(!card.previewVisual() && !card.analysis() && !card.actionQueue() && !card.playbar());
        QVERIFY(card.suggestedActions().isEmpty());
        // Without a size list the card still supports small, so callers don't get an empty set in
        // this case.
        QCOMPARE(card.supportedSizes(), QSet<WidgetTileSize>{WidgetTileSize::small});
    }

    void accessorsSkipWhatCannotBeRead()
    {
        // Lists and single objects fail differently. In previewItems a bad entry is skipped alone:
        // the bare text, "c" without a title, "d" with a numeric subtitle and "e" with a list as
        // meta all go, leaving a and b. In a single object such as previewVisual, one bad member
        // makes the whole view absent.
        const HomeWidget card = cardWith(R"({
            "previewItems": ["text", {"id": "a", "title": "A"}, {"id": "b", "title": "B"},
                             {"id": "c"}, {"id": "d", "title": "D", "subtitle": 3}, {"id": "e", "title": "E", "meta": []}],
            "previewRemainder": 7.9,
            "previewVisual": {"kind": "sparkline", "series": [1, "2"]},
            "analysis": {"headline": 5},
            "actionQueue": {"synthesisOnEmpty": 1},
            "playbar": {"audioReady": "yes"}})");
        QStringList ids;
        for (const HomeWidgetPreviewItem &item : card.previewItems())
            ids.append(item.id);
        QCOMPARE(ids, (QStringList{u"a"_s, u"b"_s}));
        // The fraction is cut off, not rounded: 7.9 gives 7, where rounding would give 8.
        QCOMPARE(card.previewRemainder(), 7);
        QVERIFY(!card.previewVisual());
        QVERIFY(!card.analysis());
        QVERIFY(!card.actionQueue());
        QVERIFY(!card.playbar());
    }

    void supportedSizes_data()
    {
        QTest::addColumn<QByteArray>("sizes");
        QTest::addColumn<QList<int>>("expected");
        // Rows carry the enum values as int, and the test slot casts them back before comparing.
        const auto s = [](WidgetTileSize size) { return int(size); };
        QTest::newRow("empty list") << QByteArray("[]") << QList<int>{s(WidgetTileSize::small)};
        // "huge" is not skipped but read as small, so the set holds small and large. Comparing as
        // sets means neither order nor repeats matter.
        QTest::newRow("unknown name is small")
            << QByteArray(R"(["large", "huge"])") << QList<int>{s(WidgetTileSize::small), s(WidgetTileSize::large)};
        // Entries that aren't text are skipped, and the fallback to small doesn't apply here: [1,
        // 2] gives an empty set, whereas [] gives small.
        QTest::newRow("only numbers") << QByteArray("[1, 2]") << QList<int>{};
    }
    void supportedSizes()
    {
        QFETCH(QByteArray, sizes);
        QFETCH(QList<int>, expected);
        // The cell is spliced in as raw JSON, so a row must hold a complete JSON value.
        const HomeWidget card = cardWith(R"({"supportedSizes": )" + sizes + "}");
        QSet<WidgetTileSize> want;
        for (int size : expected)
            want.insert(WidgetTileSize(size));
        QCOMPARE(card.supportedSizes(), want);
    }

    void previewRowRoundTrip()
    {
        // Of the five blocks two survive: the rows block, which loses its stray 7 but keeps its
        // titled item, and the meter with a label. The meter without a label, the text block with
        // a numeric value and the bare "x" are dropped. A marker that isn't an object reads as
        // absent.
        const auto item = HomeWidgetPreviewItem::fromJson(parseObject(R"({
            "id": "r1", "title": "Row", "meta": {"source": "ig"}, "route": "/x",
            "trailing": {"kind": "Count", "value": 3},
            "marker": "red",
            "expansion": {"blocks": [{"kind": "meter", "value": 3}, {"kind": "text", "value": 4},
                                     {"kind": "rows", "items": [{"title": "a"}, 7]}, "x",
                                     {"kind": "meter", "label": "Load", "value": 3, "tone": "warning"}]}})"));
        QCOMPARE(item.trailing->kind, PreviewTrailingKind::badge);
        QCOMPARE(item.trailing->tone, PreviewTone::neutral);
        QVERIFY(!item.marker);
        QCOMPARE(item.expansion->blocks.size(), 2);
        // The output shows normalized values: the trailing kind "Count" comes back as badge with a
        // neutral tone filled in, and meta moves to the end although it came third in the input.
        QCOMPARE(compact(item.toJson()),
                 uR"({"id":"r1","title":"Row","trailing":{"kind":"badge","value":3,"tone":"neutral"},"route":"/x",)"
                 uR"("expansion":{"blocks":[{"kind":"rows","items":[{"title":"a"}]},)"
                 uR"({"kind":"meter","label":"Load","value":3,"tone":"warning"}]},"meta":{"source":"ig"}})"_s);
    }

    void visualAndItsParts()
    {
        // Stat values may arrive as number, boolean or text and are kept as text: 12 becomes "12",
        // true becomes "true", and a missing value becomes an empty string. The empty series is
        // left out when writing.
        const auto visual = HomeWidgetPreviewVisual::fromJson(parseObject(R"({
            "kind": "statGrid", "series": [], "labels": ["a"],
            "stats": [{"label": "Covers", "value": 12}, {"value": 2.5, "delta": "+3"}, {"value": true}, {}]})"));
        QVERIFY(!visual.xAxisLabels);
        QStringList values;
        for (const HomeWidgetStat &stat : visual.stats)
            values.append(stat.value);
        QCOMPARE(values, (QStringList{u"12"_s, u"2.5"_s, u"true"_s, QString()}));
        QCOMPARE(compact(visual.toJson()),
                 uR"({"kind":"statGrid","labels":["a"],"tone":"neutral","stats":[{"label":"Covers","value":"12",)"
                 uR"("tone":"neutral"},{"label":"","value":"2.5","delta":"+3","tone":"neutral"},)"
                 uR"({"label":"","value":"true","tone":"neutral"},{"label":"","value":"","tone":"neutral"}]})"_s);
        // Reading is strict inside these lists: one wrong element rejects the whole record instead
        // of being skipped, as stats and preview items would suggest.
        QVERIFY(failsToRead<HomeWidgetPreviewVisual>(R"({"xAxisLabels": ["Mon", 2]})"));
        QVERIFY(failsToRead<HomeWidgetPreviewVisual>(R"({"multiSeries": [{"label": "a"}]})"));
        QVERIFY(failsToRead<HomeWidgetMultiSeries>(R"({"label": "a", "points": [1, null]})"));
    }

    void defaultsOfEmptyObjects()
    {
        const SuggestedAction action = SuggestedAction::fromJson({});
        QCOMPARE(compact(action.toJson()), uR"({"title":"","tone":"neutral","actionLabel":"Open","route":""})"_s);
        const HomeWidgetPlaybar playbar = HomeWidgetPlaybar::fromJson({});
        // QString treats null and empty as equal in comparisons, so this check accepts either.
        QCOMPARE(playbar.digestId, QString());
        QCOMPARE(playbar.title, u"Audio summary"_s);
        QVERIFY(!playbar.audioReady);
        const ActionQueue queue = ActionQueue::fromJson({});
        QVERIFY(!queue.hasRenderableContent());
        // The text for an empty queue is enough to make it renderable, even with no items.
        QVERIFY(ActionQueue::fromJson(parseObject(R"({"synthesisOnEmpty": "All caught up"})")).hasRenderableContent());
    }

    void actionQueueItems()
    {
        // Item b has an unreadable timestamp and is expected to fall back to the current time.
        // Taking the lower bound a second early leaves slack for the comparison further down.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const ActionQueue queue = ActionQueue::fromJson(parseObject(R"({
            "items": [{"id": "a", "contextStatus": "cold-start", "primaryAction": {"label": "Reply"},
                       "sourceTimestamp": "2026-12-19T10:00:00+02:00", "payload": {"vip": "true", "messageMode": "freeform"}},
                      {"id": "b", "contextStatus": "odd", "primaryAction": "send", "sourceTimestamp": "soon"}, 3],
            "bulkOperators": [{"id": "all", "count": 3.7}, {"appliesTo": "all"}]})"));
        QCOMPARE(queue.items.size(), 2);
        const ActionItem &a = queue.items.at(0);
        QCOMPARE(a.contextStatus, ActionItemContextStatus::coldStart);
        QCOMPARE(a.primaryAction.kind, u"send"_s);
        // The instant is kept but the representation changes: 10:00 at +02:00 is held as local
        // time, equals 08:00 UTC, and is written in UTC with a Z.
        QCOMPARE(a.sourceTimestamp.timeSpec(), Qt::LocalTime);
        QCOMPARE(a.sourceTimestamp.toUTC(), QDateTime(QDate(2026, 12, 19), QTime(8, 0), Qt::UTC));
        // The text "true" doesn't count as the boolean, the same rule supportsResync follows.
        QVERIFY(!a.isVip());
        QCOMPARE(a.messageMode(), std::optional<QString>(u"freeform"_s));
        // The status is read as "cold-start" but written as "coldStart", so the text differs from
        // the input. The payload keys come out sorted, messageMode before vip.
        QCOMPARE(
            compact(a.toJson()),
            uR"({"id":"a","source":"","sourceTimestamp":"2026-12-19T08:00:00.000Z","contextStatus":"coldStart",)"
            uR"("primaryAction":{"label":"Reply","kind":"send"},"payload":{"messageMode":"freeform","vip":"true"}})"_s);
        const ActionItem &b = queue.items.at(1);
        // An unknown status falls back to sufficient, and a primaryAction that isn't an object
        // yields the default action, so b stays in the queue; only the bare 3 is dropped.
        QCOMPARE(b.contextStatus, ActionItemContextStatus::sufficient);
        QCOMPARE(b.primaryAction.label, u"Send"_s);
        QVERIFY(b.sourceTimestamp >= before);
        QVERIFY(!b.messageMode() && !b.isVip());
        QCOMPARE(compact(queue.bulkOperators.at(0).toJson()),
                 uR"({"id":"all","label":"","count":3,"appliesTo":"sufficient-context"})"_s);
        QCOMPARE(queue.bulkOperators.at(1).appliesTo, BulkOperatorScope::all);
    }

    void moduleUpdate_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("hash");
        // A fragment without braces; rows add the opening brace and their own tail. Rows that
        // change module or data spell out the full object instead.
        const QByteArray base = R"("module": "tasks", "data": {"n": 1})";
        QTest::newRow("whole") << QByteArray("{" + base + R"(, "hash": "h1", "computedAt": "2026-12-19T10:00:00Z"})")
                               << true << u"h1"_s;
        QTest::newRow("no hash") << QByteArray("{" + base + R"(, "computedAt": "2026-12-19T10:00:00Z"})") << true
                                 << QString();
        QTest::newRow("computedAt yesterday")
            << QByteArray("{" + base + R"(, "computedAt": "yesterday"})") << false << QString();
        QTest::newRow("no module") << QByteArray(R"({"data": {}, "computedAt": "2026-12-19T10:00:00Z"})") << false
                                   << QString();
        QTest::newRow("data not an object")
            << QByteArray(R"({"module": "x", "data": [], "computedAt": "2026-12-19T10:00:00Z"})") << false << QString();
        QTest::newRow("shapeId a number")
            << QByteArray("{" + base + R"(, "shapeId": 4, "computedAt": "2026-12-19T10:00:00Z"})") << false
            << QString();
    }
    void moduleUpdate()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QFETCH(QString, hash);
        QCOMPARE(!failsToRead<DashboardModuleUpdate>(json), reads);
        // Rejected rows stop here because fromJson would throw again; their hash cell is not
        // compared.
        if (reads) {
            const DashboardModuleUpdate update = DashboardModuleUpdate::fromJson(parseObject(json));
            QCOMPARE(update.hash, hash);
            // The time stays in UTC, unlike an action item's timestamp, which is converted to
            // local time.
            QCOMPARE(update.computedAt.timeSpec(), Qt::UTC);
        }
    }

    void cacheEntryForms_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        const QByteArray base = R"("data": {}, "cachedAt": "2026-12-19T10:00:00.000")";
        QTest::newRow("whole") << QByteArray("{" + base +
                                             R"(, "hash": "h", "computedAt": "2026-12-19T09:00:00Z", "ttlMinutes": 5})")
                               << true;
        QTest::newRow("5.0 is an integer once parsed") << QByteArray("{" + base + R"(, "ttlMinutes": 5.0})") << true;
        // ttlMinutes must be a whole number: 5.5 rejects the entry, whereas previewRemainder would
        // simply be truncated.
        QTest::newRow("5.5 is not") << QByteArray("{" + base + R"(, "ttlMinutes": 5.5})") << false;
        QTest::newRow("ttl as text") << QByteArray("{" + base + R"(, "ttlMinutes": "5"})") << false;
        QTest::newRow("cachedAt not a time")
            << QByteArray(R"({"data": {}, "cachedAt": "x", "ttlMinutes": 5})") << false;
        QTest::newRow("data a list") << QByteArray(
                                            R"({"data": [], "cachedAt": "2026-12-19T10:00:00", "ttlMinutes": 5})")
                                     << false;
    }
    void cacheEntryForms()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QCOMPARE(!failsToRead<CacheEntry>(json), reads);
    }

    void cacheEntryWithoutComputedAtTakesCachedAt()
    {
        const CacheEntry entry =
            CacheEntry::fromJson(parseObject(R"({"data": {"a": 1}, "cachedAt": "2026-12-19T10:00:00.000",
                "computedAt": null, "ttlMinutes": 5})"));
        // A null computedAt is treated like a missing one and takes the value of cachedAt.
        QCOMPARE(entry.computedAt, entry.cachedAt);
        QCOMPARE(entry.hash, QString());
        const QDateTime ten = QDateTime(QDate(2026, 12, 19), QTime(10, 0), Qt::LocalTime);
        // The limit itself still counts as fresh: five minutes is 300 seconds, so 10:05:00.000 is
        // not expired and one millisecond later is.
        QVERIFY(!entry.isExpired(ten.addSecs(300)));
        QVERIFY(entry.isExpired(ten.addMSecs(300001)));
        CacheEntry utc = entry;
        utc.computedAt = QDateTime(QDate(2026, 12, 19), QTime(9, 0), Qt::UTC);
        const QString text = uR"({"data":{"a":1},"cachedAt":"2026-12-19T10:00:00.000","hash":"",)"
                             uR"("computedAt":"2026-12-19T09:00:00.000Z","ttlMinutes":5})"_s;
        QCOMPARE(compact(utc.toJson()), text);
        // toJsonText must give the same bytes as serializing toJson, so a change to one has to be
        // matched in the other.
        QCOMPARE(QString::fromUtf8(utc.toJsonText()), text);
        // A quote and a backslash in the hash check that toJsonText escapes it; unescaped, the
        // text would not parse back to the same value.
        utc.hash = u"a\"b\\c"_s;
        QCOMPARE(CacheEntry::fromJson(parseObject(utc.toJsonText())).hash, utc.hash);
    }
};

// Returns the result of qExec, which is 0 when all tests pass and nonzero otherwise, so a caller
// can combine it with other runs.
int runWidgetRecordsTest(int argc, char *argv[])
{
    WidgetRecordsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widget_records.moc"
