/*
 * Checks how providers turn a module's JSON map into a home card, and which cards a member may
 * see. Most tests are tables: a row puts a map into the shared orchestrator, a provider reads it
 * back by its module id, and the result is compared as a short text in which "-" means no card and
 * "!" means that the pass failed. The modules run without a feed, so the only data is what a test
 * has stored. The last tests look at the registered providers as a whole: their order, their
 * coverage by sample data, and how a pass goes on after a failure.
 */
#include "app/app_modules.h"
#include "app/service_locator.h"
#include "dashboard_routes.h"
#include "models/session_team_membership.h"
#include "provider_passes.h"
#include "providers/generic_list_widget_provider.h"
#include "services/dashboard/widget_orchestrator.h"
#include "test_env.h"
#include "utils/string_extension.h"
#include "view_models/home_context_bridge_data.h"
#include "view_models/widget_permission_filter.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

using test::parseObject;
using test::passOf;
using test::providerFor;

QJsonObject parse(const QString &json) { return parseObject(json); }

QStringList idsOf(const QList<HomeWidget> &cards)
{
    QStringList ids;
    for (const HomeWidget &card : cards)
        ids.append(card.id);
    return ids;
}

HomeWidget cardWithId(const QString &id)
{
    HomeWidget card;
    card.id = id;
    return card;
}

// A member in a leader's workspace holding only the given flags.
HomeContextBridgeData memberWith(const QStringList &flags)
{
    // Only the listed flags are set. The others are absent from the record, and the filter treats
    // them as not granted.
    QJsonObject granted;
    for (const QString &flag : flags)
        granted.insert(flag, true);
    SessionTeamMembership membership;
    membership.leaderId = u"leader-1"_s;
    membership.permissions = TeamMemberPermissions::fromJson(granted);
    HomeContextBridgeData bridge;
    bridge.hasTeamMemberships = true;
    bridge.currentMembership = membership;
    // Held by pointer, so a test can reset it to describe a membership that has no permission
    // record.
    bridge.permissions = std::make_shared<const TeamMemberPermissions>(membership.permissions);
    return bridge;
}

} // namespace

class WidgetProvidersTest : public QObject {
    Q_OBJECT

    WidgetOrchestrator *m_orchestrator = nullptr;

    // Settings for a generic provider, in this order: module id, provider priority, title, icon
    // and the noun used in the subtitle. Priority 16 gives a high card.
    GenericListWidgetProvider shedPulse() const
    {
        return GenericListWidgetProvider(
            {u"poultry_shed_pulse"_s, 16, u"What's happening on the Farm"_s, u"video"_s, u"sheds"_s});
    }

private Q_SLOTS:
    void initTestCase() { m_orchestrator = &test::startFeedlessModules(); }
    void cleanupTestCase() { test::stopFeedlessModules(*m_orchestrator); }
    // The orchestrator is shared by all tests, so maps stored by one test or row are removed
    // before the next.
    void init() { m_orchestrator->clearModuleDataInMemory(); }

    // ---- permission filter ---------------------------------------------------------

    void requiredPermission_data()
    {
        // The part before the first underscore is looked up without regard to case, and an id
        // without an underscore is looked up whole. "Tasks_x" gives the word tasks and needs
        // task_view, while "taskforce_x" gives taskforce, which is no key, so nothing is needed.
        QTest::addColumn<QString>("cardId");
        QTest::addColumn<QString>("flag"); // empty: none needed
        QTest::newRow("tasks_overdue") << u"tasks_overdue"_s << u"task_view"_s;
        QTest::newRow("calendar_queue") << u"calendar_queue"_s << u"calendar_view"_s;
        QTest::newRow("capitalised first word") << u"Tasks_x"_s << u"task_view"_s;
        QTest::newRow("word that only begins with a key") << u"taskforce_x"_s << QString();
        QTest::newRow("no underscore, looked up whole") << u"invoices"_s << QString();
        QTest::newRow("whole id is a key") << u"documents"_s << u"files_management"_s;
        QTest::newRow("analytics_engagement") << u"analytics_engagement"_s << u"analytics_access"_s;
        QTest::newRow("floor card") << u"retail_floor_pulse"_s << QString();
    }
    void requiredPermission()
    {
        QFETCH(QString, cardId);
        QFETCH(QString, flag);
        // An id that needs no permission gives an empty optional, turned into an empty string here
        // to match the table.
        QCOMPARE(WidgetPermissionFilter::getRequiredPermission(cardId).value_or(QString()), flag);
    }

    void filterByBridge()
    {
        const QList<HomeWidget> cards = {cardWithId(u"tasks_overdue"_s), cardWithId(u"calendar_queue"_s),
                                         cardWithId(u"Tasks_x"_s), cardWithId(u"taskforce_x"_s),
                                         cardWithId(u"invoices"_s)};
        const QStringList all = idsOf(cards);

        // Without a bridge nothing is filtered out.
        QCOMPARE(idsOf(WidgetPermissionFilter::filter(cards, nullptr)), all);

        HomeContextBridgeData owner;
        owner.hasOwnWorkspace = true;
        QCOMPARE(idsOf(WidgetPermissionFilter::filter(cards, &owner)), all);

        // calendar_queue goes because its flag is missing. taskforce_x and invoices stay because
        // they need no flag, and the order of the cards is kept.
        const HomeContextBridgeData tasksOnly = memberWith({u"task_view"_s});
        QCOMPARE(idsOf(WidgetPermissionFilter::filter(cards, &tasksOnly)),
                 (QStringList{u"tasks_overdue"_s, u"Tasks_x"_s, u"taskforce_x"_s, u"invoices"_s}));

        const HomeContextBridgeData calendarOnly = memberWith({u"calendar_view"_s});
        QCOMPARE(idsOf(WidgetPermissionFilter::filter(cards, &calendarOnly)),
                 (QStringList{u"calendar_queue"_s, u"taskforce_x"_s, u"invoices"_s}));

        // A member of a leader's workspace with no permission record is denied every flag, even
        // while the user also has a workspace of their own.
        HomeContextBridgeData noRecord = memberWith({});
        noRecord.permissions.reset();
        // The membership outweighs this flag. On its own it let the owner above see all the cards.
        noRecord.hasOwnWorkspace = true;
        QCOMPARE(idsOf(WidgetPermissionFilter::filter(cards, &noRecord)),
                 (QStringList{u"taskforce_x"_s, u"invoices"_s}));

        QVERIFY(WidgetPermissionFilter::filter({}, &tasksOnly).isEmpty());
    }

    // ---- generic list provider -----------------------------------------------------

    void genericCard_data()
    {
        QTest::addColumn<QString>("map");
        // An empty subtitle stands for no card at all, since the cards here always have one.
        QTest::addColumn<QString>("subtitle"); // empty: no card
        const QString five =
            u"[{\"title\":\"a\"},{\"title\":\"b\"},{\"title\":\"c\"},{\"title\":\"d\"},{\"title\":\"e\"}]"_s;
        // The total is the rows shown plus the remainder: 5 + 12 = 17.
        QTest::newRow("rows and remainder")
            << u"{\"previewItems\":%1,\"previewRemainder\":12}"_s.arg(five) << u"Showing 5 of 17 sheds"_s;
        // With no positive remainder the rows shown are the whole list, so the subtitle gives a
        // plain count. Zero, negative and absent remainders come out the same.
        QTest::newRow("remainder 0") << u"{\"previewItems\":%1,\"previewRemainder\":0}"_s.arg(five) << u"5 sheds"_s;
        QTest::newRow("remainder negative")
            << u"{\"previewItems\":%1,\"previewRemainder\":-3}"_s.arg(five) << u"5 sheds"_s;
        QTest::newRow("remainder absent") << u"{\"previewItems\":%1}"_s.arg(five) << u"5 sheds"_s;
        // The remainder is cut to a whole number and not rounded: 2.9 counts as 2, and 5 + 2 = 7.
        QTest::newRow("remainder 2.9 counts 2")
            << u"{\"previewItems\":%1,\"previewRemainder\":2.9}"_s.arg(five) << u"Showing 5 of 7 sheds"_s;
        // The noun is used as configured and does not change for a count of one.
        QTest::newRow("one row keeps the noun") << u"{\"previewItems\":[{\"title\":\"a\"}]}"_s << u"1 sheds"_s;
        // Without rows, the stats of a stat grid are counted instead. Empty objects count too, as
        // only their number matters.
        QTest::newRow("stat grid of 4") << u"{\"previewVisual\":{\"kind\":\"statGrid\",\"stats\":[{},{},{},{}]}}"_s
                                        << u"4 signals"_s;
        QTest::newRow("one stat") << u"{\"previewVisual\":{\"kind\":\"statGrid\",\"stats\":[{}]}}"_s << u"1 signals"_s;
        // An analysis map is enough for a card even when it is empty. An analysis that is a list,
        // as in the last row, is ignored.
        QTest::newRow("empty analysis") << u"{\"analysis\":{}}"_s << u"Synthesis"_s;
        QTest::newRow("nothing to show")
            << u"{\"previewItems\":[],\"previewVisual\":{\"kind\":\"statGrid\",\"stats\":[]}}"_s << QString();
        QTest::newRow("other visual kind never counts")
            << u"{\"previewVisual\":{\"kind\":\"sparkline\",\"stats\":[{},{}]}}"_s << QString();
        QTest::newRow("analysis of another kind") << u"{\"analysis\":[1]}"_s << QString();
    }
    void genericCard()
    {
        QFETCH(QString, map);
        QFETCH(QString, subtitle);
        const QJsonObject data = parse(map);
        m_orchestrator->setModuleDataForTesting(u"poultry_shed_pulse"_s, data);
        GenericListWidgetProvider provider = shedPulse();
        const bool has = QCoro::waitFor(provider.hasWidgets());
        const QList<HomeWidget> cards = QCoro::waitFor(provider.getWidgets());
        // hasWidgets() and getWidgets() must agree: a provider that announces a card has to
        // deliver exactly one, and the other way round.
        QCOMPARE(has, !subtitle.isEmpty());
        QCOMPARE(cards.size(), subtitle.isEmpty() ? 0 : 1);
        if (cards.isEmpty())
            return;
        const HomeWidget &card = cards.first();
        QCOMPARE(card.id, u"poultry_shed_pulse"_s);
        QCOMPARE(card.subtitle.value_or(QString()), subtitle);
        QCOMPARE(card.title, u"What's happening on the Farm"_s);
        QCOMPARE(card.icon, u"video"_s);
        QCOMPARE(card.color, qRgb(0xD9, 0x75, 0x48));
        QCOMPARE(card.type, WidgetType::info);
        QCOMPARE(card.priority, WidgetPriority::high);
        // The generic card leaves these optional fields unset.
        QVERIFY(!card.description && !card.iconAsset && !card.actionLabel && !card.actionRoute);
        QVERIFY(card.isDismissible && card.isFresh);
        QCOMPARE(card.metadata, buildWidgetMetadata(data));
    }

    void genericWrongKindsFail_data()
    {
        QTest::addColumn<QString>("map");
        // The analysis alone would give a card, but rows of the wrong kind make the whole pass
        // fail and are not skipped.
        QTest::newRow("previewItems a map") << u"{\"previewItems\":{\"a\":1},\"analysis\":{}}"_s;
        // The stats are checked even though there is a row to count, so the valid row does not
        // rescue the map.
        QTest::newRow("stats not a list in a stat grid")
            << u"{\"previewItems\":[{}],\"previewVisual\":{\"kind\":\"statGrid\",\"stats\":3}}"_s;
    }
    void genericWrongKindsFail()
    {
        QFETCH(QString, map);
        m_orchestrator->setModuleDataForTesting(u"poultry_shed_pulse"_s, parse(map));
        GenericListWidgetProvider provider = shedPulse();
        QCOMPARE(passOf(provider), u"!"_s);
    }

    // init() has emptied the module data and this test stores none. A missing map means no card
    // and is not an error.
    void genericWithoutMapOrOrchestrator()
    {
        GenericListWidgetProvider provider = shedPulse();
        QVERIFY(!QCoro::waitFor(provider.hasWidgets()));
        QVERIFY(QCoro::waitFor(provider.getWidgets()).isEmpty());
    }

    // The rows stand on both sides of each limit: 12 is the lowest high priority shown, 7 to 11
    // are medium, and 6 is already low.
    void cardPriorityFromProviderPriority_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<WidgetPriority>("expected");
        QTest::newRow("12") << 12 << WidgetPriority::high;
        QTest::newRow("11") << 11 << WidgetPriority::medium;
        QTest::newRow("7") << 7 << WidgetPriority::medium;
        QTest::newRow("6") << 6 << WidgetPriority::low;
    }
    void cardPriorityFromProviderPriority()
    {
        QFETCH(int, priority);
        QFETCH(WidgetPriority, expected);
        GenericListWidgetProvider provider({u"x"_s, priority, u"X"_s, u"video"_s, u"items"_s});
        // cardFor() builds the card straight from the map it is given, so nothing has to be stored
        // in the orchestrator.
        const std::optional<HomeWidget> card = provider.cardFor(parse(u"{\"analysis\":{}}"_s));
        QVERIFY(card);
        QCOMPARE(card->priority, expected);
    }

    // ---- queue providers ------------------------------------------------------------

    void queueCards_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("map");
        // Written as "title | subtitle". A headline that is not blank wins the subtitle, then
        // comes the number of rows, then the provider's text for an empty queue.
        QTest::addColumn<QString>("pass");
        const QString three = u"[{\"title\":\"a\"},{\"title\":\"b\"},{\"title\":\"c\"}]"_s;
        // The headline is blank once trimmed, so the subtitle falls back to the two rows. Unlike
        // the generic card, queue cards adapt the noun: 2 decisions, 1 decision.
        QTest::newRow("calendar 2 rows, blank headline")
            << u"calendar_queue"_s << u"{\"previewItems\":[{},{}],\"analysis\":{\"headline\":\"  \"}}"_s
            << u"Calendar decisions | 2 calendar decisions ready"_s;
        QTest::newRow("calendar 1 row") << u"calendar_queue"_s << u"{\"previewItems\":[{}]}"_s
                                        << u"Calendar decisions | 1 calendar decision ready"_s;
        QTest::newRow("calendar headline trimmed")
            << u"calendar_queue"_s << u"{\"previewItems\":[{}],\"analysis\":{\"headline\":\" Two clashes \"}}"_s
            << u"Calendar decisions | Two clashes"_s;
        QTest::newRow("calendar empty analysis")
            << u"calendar_queue"_s << u"{\"analysis\":{}}"_s << u"Calendar decisions | Nothing waiting"_s;
        // An analysis that is not a map counts as absent, and the row still gives a card. In the
        // next case the analysis is a map but its headline is a number, and that fails the pass.
        QTest::newRow("calendar analysis of another kind ignored")
            << u"calendar_queue"_s << u"{\"previewItems\":[{}],\"analysis\":\"x\"}"_s
            << u"Calendar decisions | 1 calendar decision ready"_s;
        QTest::newRow("calendar headline not text")
            << u"calendar_queue"_s << u"{\"analysis\":{\"headline\":3}}"_s << u"!"_s;
        QTest::newRow("calendar rows not a list") << u"calendar_queue"_s << u"{\"previewItems\":{}}"_s << u"!"_s;
        // An empty map gives the inbox no card, whereas the reviews provider further down answers
        // the same map with "All caught up". An empty analysis is what lets the inbox say that it
        // is clear.
        QTest::newRow("inbox nothing") << u"inbox_queue"_s << u"{}"_s << u"-"_s;
        QTest::newRow("inbox 1 row") << u"inbox_queue"_s << u"{\"previewItems\":[{}]}"_s
                                     << u"Inbox queue | 1 email ready for your decision"_s;
        QTest::newRow("inbox empty analysis")
            << u"inbox_queue"_s << u"{\"analysis\":{}}"_s << u"Inbox queue | Inbox is clear"_s;
        // The briefing takes its title from the map, trimmed, and falls back to "Today" when
        // nothing is left.
        QTest::newRow("briefing blank title")
            << u"today_briefing"_s << u"{\"title\":\"   \",\"previewItems\":%1}"_s.arg(three)
            << u"Today | 3 blocks today"_s;
        QTest::newRow("briefing own title") << u"today_briefing"_s << u"{\"title\":\" Thursday \",\"analysis\":{}}"_s
                                            << u"Thursday | Nothing scheduled"_s;
        QTest::newRow("briefing title not text")
            << u"today_briefing"_s << u"{\"title\":[],\"previewItems\":[{}]}"_s << u"!"_s;
        // An empty action queue does not hide the preview rows: the count falls back to those
        // three.
        QTest::newRow("comments empty queue items, 3 rows")
            << u"engagement_queue"_s << u"{\"actionQueue\":{\"items\":[]},\"previewItems\":%1}"_s.arg(three)
            << u"Public Comments | 3 comments · proposed replies ready"_s;
        // One queued item beats five preview rows, so the subtitle says 1 comment and not 5 or 6.
        QTest::newRow("comments queued items win")
            << u"engagement_queue"_s << u"{\"actionQueue\":{\"items\":[{}]},\"previewItems\":[{},{},{},{},{}]}"_s
            << u"Public Comments | 1 comment · proposed replies ready"_s;
        QTest::newRow("comments empty queue map")
            << u"engagement_queue"_s << u"{\"actionQueue\":{}}"_s << u"Public Comments | All caught up"_s;
        // An action queue that is not a map is ignored, which leaves nothing to show. In the next
        // row it is a map whose items are not a list, and that is a failure.
        QTest::newRow("comments nothing") << u"engagement_queue"_s << u"{\"actionQueue\":5}"_s << u"-"_s;
        QTest::newRow("comments items not a list")
            << u"engagement_queue"_s << u"{\"actionQueue\":{\"items\":{}}}"_s << u"!"_s;
        QTest::newRow("messages 2") << u"messaging_queue"_s << u"{\"previewItems\":[{},{}]}"_s
                                    << u"Direct Messages | 2 messages · proposed replies ready"_s;
        QTest::newRow("reviews bare map") << u"reviews_queue"_s << u"{}"_s << u"Reviews | All caught up"_s;
        QTest::newRow("reviews 1") << u"reviews_queue"_s << u"{\"actionQueue\":{\"items\":[{}]}}"_s
                                   << u"Reviews | 1 review · drafted replies ready"_s;
    }
    void queueCards()
    {
        QFETCH(QString, module);
        QFETCH(QString, map);
        QFETCH(QString, pass);
        m_orchestrator->setModuleDataForTesting(module, parse(map));
        const std::shared_ptr<WidgetProvider> provider = providerFor(module);
        QCOMPARE(passOf(*provider), pass);
    }

    // Table of the fixed looks: id, priority, icon, asset, colour, action and route.
    void queueLooks_data()
    {
        QTest::addColumn<QString>("module");
        // The fields are joined by spaces, with "-" for an optional that is not set. The last
        // field is the provider's log tag.
        QTest::addColumn<QString>("look");
        QTest::newRow("calendar") << u"calendar_queue"_s
                                  << u"calendar_queue high inbox assets/icons/calendar.svg Review "
                                     "/pending-actions?filter=calendar [CalendarQueueProvider]"_s;
        QTest::newRow("inbox") << u"inbox_queue"_s
                               << u"inbox_queue high mail - Review /pending-actions?filter=email "
                                  "[InboxQueueProvider]"_s;
        QTest::newRow("briefing") << u"today_briefing"_s
                                  << u"today_briefing medium calendar assets/icons/calendar.svg See full day "
                                     "/calendar [TodayBriefingProvider]"_s;
        QTest::newRow("comments") << u"engagement_queue"_s
                                  << u"engagement_queue high message-square - - - [EngagementQueueProvider]"_s;
        QTest::newRow("messages") << u"messaging_queue"_s
                                  << u"messaging_queue high messages-square - - - [MessagingQueueProvider]"_s;
        QTest::newRow("reviews") << u"reviews_queue"_s << u"reviews_queue high star - - - [ReviewsWidgetProvider]"_s;
    }
    void queueLooks()
    {
        QFETCH(QString, module);
        QFETCH(QString, look);
        // cardFor() and logTag() are reached through this type. A provider of another type gives
        // null and fails the check below, before it is used.
        const auto provider = std::dynamic_pointer_cast<SingleModuleWidgetProvider>(providerFor(module));
        QVERIFY(provider);
        // One empty row is enough to get a card, so the looks are compared without any content
        // from the map.
        const std::optional<HomeWidget> card = provider->cardFor(parse(u"{\"previewItems\":[{}]}"_s));
        QVERIFY(card);
        const auto text = [](const std::optional<QString> &value) { return value.value_or(u"-"_s); };
        QCOMPARE(QStringList({card->id, toWire(card->priority), card->icon, text(card->iconAsset),
                              text(card->actionLabel), text(card->actionRoute), provider->logTag()})
                     .join(u' '),
                 look);
        QCOMPARE(card->color, qRgb(0xD9, 0x75, 0x48));
        QCOMPARE(card->type, WidgetType::info);
        QVERIFY(card->isDismissible && !card->description);

        // The message is announced before the call that logs it. If the provider logged another
        // tag or id, or nothing, the test would fail.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(provider->logTag() + u" Widget tapped: "_s + card->id));
        QCoro::waitFor(provider->onWidgetTapped(card->id));
        QTest::ignoreMessage(QtDebugMsg, qPrintable(provider->logTag() + u" Widget dismissed: "_s + card->id));
        QCoro::waitFor(provider->onWidgetDismissed(card->id));
    }

    // ---- activity providers ---------------------------------------------------------

    void activityCards_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("pass"); // title | subtitle | description (lines by /) | priority | colour
        // One overdue task outranks four blocked ones. Three of the four listed tasks are shown, a
        // missing title becomes "Untitled task", and HIGH and MEDIUM get a mark while LOW gets
        // none.
        QTest::newRow("tasks overdue wins")
            << u"tasks"_s
            << u"{\"overdueCount\":1,\"blockedCount\":4,\"overdueTasks\":[{\"title\":\"Pay rent\",\"priority\":\"HIGH\"},{\"priority\":\"MEDIUM\"},{\"title\":\"C\",\"priority\":\"LOW\"},{\"title\":\"D\"}]}"_s
            << u"Overdue Tasks | 1 task need attention | 🔴 Pay rent/🟡 Untitled task/C | high | c0392b"_s;
        // Tasks without recent updates outrank upcoming ones, although there are more of the
        // latter.
        QTest::newRow("tasks drifting")
            << u"tasks"_s << u"{\"staleCount\":2,\"upcomingCount\":5}"_s
            << u"Tasks Drifting | 2 in progress with no update in days |  | medium | 2c6ecb"_s;
        QTest::newRow("tasks blocked") << u"tasks"_s << u"{\"blockedCount\":3}"_s
                                       << u"Blocked Tasks | 3 waiting on something |  | high | c0392b"_s;
        QTest::newRow("tasks upcoming") << u"tasks"_s << u"{\"upcomingCount\":5}"_s
                                        << u"Tasks | 5 upcoming |  | medium | 2c6ecb"_s;
        QTest::newRow("tasks nothing") << u"tasks"_s << u"{}"_s
                                       << u"Tasks | Nothing on your plate right now |  | low | 2c6ecb"_s;
        QTest::newRow("tasks overdue 2, no list") << u"tasks"_s << u"{\"overdueCount\":2,\"overdueTasks\":[]}"_s
                                                  << u"Overdue Tasks | 2 tasks need attention |  | high | c0392b"_s;
        // Counts must be whole numbers: 2.5 fails the pass here, while the generic provider cuts a
        // fractional remainder.
        QTest::newRow("tasks count with a fraction") << u"tasks"_s << u"{\"overdueCount\":2.5}"_s << u"!"_s;
        QTest::newRow("tasks count as text") << u"tasks"_s << u"{\"blockedCount\":\"2\"}"_s << u"!"_s;
        // The list is checked even though no count refers to it, so a wrong kind fails where an
        // empty map gives a card.
        QTest::newRow("tasks list not a list") << u"tasks"_s << u"{\"staleTasks\":{}}"_s << u"!"_s;
        // The zero is spelled out because there are overdue events to report. With an empty map
        // the subtitle is "Nothing scheduled".
        QTest::newRow("calendar 0 upcoming, 2 overdue")
            << u"calendar"_s << u"{\"upcomingEventsCount\":0,\"overdueCount\":2}"_s
            << u"Upcoming Events | 0 events • 2 overdue |  | medium | 2c6ecb"_s;
        // The hour appears as written, 15:30 as 3:30 PM. A start date that cannot be read drops
        // the date from the line but keeps the event, and a TASK or a missing type gets the
        // general pin.
        QTest::newRow("calendar events")
            << u"calendar"_s
            << u"{\"upcomingEventsCount\":1,\"upcomingEvents\":[{\"title\":\"Standup\",\"eventType\":\"MEETING\",\"startDate\":\"2026-03-05T15:30:00Z\"},{\"eventType\":\"TASK\",\"startDate\":\"soon\"},{\"title\":\"Launch\",\"startDate\":\"2026-03-06T09:05:00\"}]}"_s
            << u"Upcoming Events | 1 event | 📅 Standup - Mar 5, 3:30 PM/📌 Untitled event/📌 Launch - Mar 6, 9:05 AM | medium | 2c6ecb"_s;
        QTest::newRow("calendar nothing")
            << u"calendar"_s << u"{}"_s << u"Upcoming Events | Nothing scheduled |  | medium | 2c6ecb"_s;
        // Kinds with a count of zero are left out of the subtitle, so news is not mentioned there
        // although one of the listed items is news.
        QTest::newRow("conversations")
            << u"conversations"_s
            << u"{\"mandateCount\":3,\"tweetCount\":1,\"newsCount\":0,\"recent\":[{\"title\":\"T\",\"source\":\"NEW_TWEET\"},{\"source\":\"MANDATE\"},{\"title\":\"N\",\"source\":\"NEWS\"}]}"_s
            << u"Important Developments | 3 decision • 1 tweet | 🐦 T/📋 Untitled conversation/📰 N | medium | 2c6ecb"_s;
        QTest::newRow("conversations quiet")
            << u"conversations"_s << u"{}"_s
            << u"Important Developments | Quiet right now — nothing new in the last 24h | New AI-generated conversations available | medium | 2c6ecb"_s;
        // Large numbers are shortened, 1200 to 1.2K, and an engagement of zero is left out of the
        // subtitle. A platform without metrics counts as 0. TWITTER stays as it is because
        // capitalizing touches the first letter only.
        QTest::newRow("analytics")
            << u"analytics"_s
            << u"{\"totalFollowers\":1200,\"summary\":{\"totalEngagement\":0,\"growthRate\":2.5},\"platforms\":[{\"platform\":\"TWITTER\",\"metrics\":{\"engagement\":1500}},{\"platform\":\"tiktok\"}]}"_s
            << u"Social Media Analytics | 1.2K followers · +2.5% | 🐦 TWITTER: 1.5K/📱 Tiktok: 0 | medium | 27ae60"_s;
        // A growth rate without a follower total is not shown. The card asks the user to connect
        // accounts instead.
        QTest::newRow("analytics nothing connected")
            << u"analytics"_s << u"{\"summary\":{\"growthRate\":9}}"_s
            << u"Social Media Analytics | Connect accounts to see your reach | Your social media performance summary | medium | 27ae60"_s;
        QTest::newRow("analytics summary not a map") << u"analytics"_s << u"{\"summary\":[]}"_s << u"!"_s;
        // 1240000 becomes 1.2M and the change keeps its sign. This card shows TWITTER as X, and an
        // entry without a name appears as "Platform" with 0 posts.
        QTest::newRow("sm activity")
            << u"sm_activity"_s
            << u"{\"previewItems\":[{},{}],\"totalImpressionsThisWeek\":1240000,\"weeklyDeltaPct\":-8,\"platforms\":[{\"platform\":\"tiktok\",\"postsThisWeek\":1},{\"platform\":\"TWITTER\",\"postsThisWeek\":3},{}]}"_s
            << u"Your SM Activity | 2 recent posts · 1.2M views this week · -8% vs last week | Tiktok: 1 post this week/X: 3 posts this week/Platform: 0 posts this week | medium | 2c6ecb"_s;
        // The weekly change alone is not activity, so the 5 does not appear and the card says that
        // the week was quiet.
        QTest::newRow("sm activity quiet")
            << u"sm_activity"_s << u"{\"weeklyDeltaPct\":5}"_s
            << u"Your SM Activity | Quiet week — nothing posted in the last 7 days | Connect a social account to see your posts | medium | 2c6ecb"_s;
        QTest::newRow("sm activity platform not a map") << u"sm_activity"_s << u"{\"platforms\":[3]}"_s << u"!"_s;
    }
    void activityCards()
    {
        QFETCH(QString, module);
        QFETCH(QString, map);
        QFETCH(QString, pass);
        m_orchestrator->setModuleDataForTesting(module, parse(map));
        const std::shared_ptr<WidgetProvider> provider = providerFor(module);
        // Event times use the default locale's day-period names.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString actual = passOf(*provider);
        // Restored before the comparison, because a failing QCOMPARE returns from the function at
        // once and would leave the changed default locale to later tests.
        QLocale::setDefault(before);
        QCOMPARE(actual, pass);
    }

    // Only the first character is raised and the rest is left alone, so "eBay shop" becomes "EBay
    // shop". An empty string stays empty.
    void capitalize()
    {
        QCOMPARE(StringExtension::capitalize(QString()), QString());
        QCOMPARE(StringExtension::capitalize(u"tiktok"_s), u"Tiktok"_s);
        QCOMPARE(StringExtension::capitalize(u"eBay shop"_s), u"EBay shop"_s);
    }

    // ---- registration and the collection -------------------------------------------

    void registrationOrder()
    {
        QStringList ids;
        for (const auto &provider : m_orchestrator->providers())
            ids.append(provider->moduleId());
        QCOMPARE(ids.size(), 43);
        QCOMPARE(ids.mid(0, 5), (QStringList{u"invoices"_s, u"inbox_queue"_s, u"reviews_queue"_s, u"messaging_queue"_s,
                                             u"engagement_queue"_s}));
        // Positions 5, 6 and 7 are compared as a set, so the three floor providers may stand in
        // any order among themselves, but not elsewhere.
        QCOMPARE(QSet<QString>(ids.begin() + 5, ids.begin() + 8),
                 (QSet<QString>{u"poultry_shed_pulse"_s, u"restaurant_floor_pulse"_s, u"retail_floor_pulse"_s}));
        QCOMPARE(ids.last(), u"vendor_health"_s);
        // The orchestrator routes a card to the first provider whose id prefixes it.
        QVERIFY(ids.indexOf(u"calendar_queue"_s) < ids.indexOf(u"calendar"_s));
        // The card id "calendar_queue" also begins with "calendar". The tag in the message shows
        // which of the two providers received the tap.
        QTest::ignoreMessage(QtDebugMsg, "[CalendarQueueProvider] Widget tapped: calendar_queue");
        QCoro::waitFor(m_orchestrator->handleWidgetTap(u"calendar_queue"_s));
        for (const auto &provider : m_orchestrator->providers()) {
            // Providers of other types give null and are passed over, so the range applies to the
            // generic ones alone.
            if (auto *generic = dynamic_cast<GenericListWidgetProvider *>(provider.get()))
                QVERIFY2(generic->priority() >= 9 && generic->priority() <= 16, qPrintable(generic->moduleId()));
        }
    }

    // The devbackend's feed, floors included, gives every registered provider a card.
    void devbackendModulesFeedEveryProvider()
    {
        // The second argument adds the floor modules, which the call without arguments further
        // down leaves out.
        for (const auto &[moduleId, data] : test::DashboardFixture::modules({}, true))
            m_orchestrator->setModuleDataForTesting(moduleId, data);
        QStringList missing;
        for (const auto &provider : m_orchestrator->providers()) {
            const QString pass = passOf(*provider);
            // The marker is appended to the name, so a failed comparison tells a provider without
            // a card, such as "tasks-", from one that threw, "tasks!".
            if (pass == u"-"_s || pass == u"!"_s)
                missing.append(provider->moduleId() + pass);
        }
        QCOMPARE(missing, QStringList());
        // Without the switch, the floors stay away.
        QStringList workspace;
        for (const auto &[moduleId, data] : test::DashboardFixture::modules())
            workspace.append(moduleId);
        QVERIFY(!workspace.contains(u"restaurant_floor_pulse"_s));
        QVERIFY(workspace.contains(u"invoices"_s));
    }

    void failingProviderIsSkippedForThePass()
    {
        // A map where a list belongs makes this provider throw. The card of the other module must
        // come through all the same.
        m_orchestrator->setModuleDataForTesting(u"poultry_shed_pulse"_s, parse(u"{\"previewItems\":{\"a\":1}}"_s));
        m_orchestrator->setModuleDataForTesting(u"retail_footfall"_s,
                                                parse(u"{\"previewItems\":[{\"title\":\"Gate A\"}]}"_s));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"poultry_shed_pulse error: "_s));
        // With the background fetch skipped, the pass works from the two stored maps alone.
        const QList<HomeWidget> cards = QCoro::waitFor(m_orchestrator->getAllWidgets({.skipBackgroundFetch = true}));
        QCOMPARE(idsOf(cards), QStringList{u"retail_footfall"_s});
        // The stored map stays for the next pass.
        QVERIFY(m_orchestrator->getModuleData(u"poultry_shed_pulse"_s).has_value());
    }
};

int runWidgetProvidersTest(int argc, char *argv[])
{
    WidgetProvidersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widget_providers.moc"
