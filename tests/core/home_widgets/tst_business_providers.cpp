/*
 * Feeds module maps written as JSON to the module providers and compares the resulting cards,
 * flattened to text, with expected strings. Two data-driven tests share one orchestrator, which is
 * set up before the first test and emptied before each data row, so a row sees only the map it
 * sets itself. The cards test puts the map into the orchestrator, runs a collection pass and
 * compares title and subtitle. The looks test leaves the orchestrator alone, hands the map
 * straight to the provider's card builder and spells out the card's fixed fields.
 */
#include "provider_passes.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/dashboard/widget_provider.h"

#include <QCoro/QCoroTask>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using test::passOf;
using test::providerFor;

namespace {

// The unnamed namespace gives this helper internal linkage, so it cannot clash at link time with
// the function of the same name and signature in the layout suite.
QJsonObject parse(const QString &json) { return test::parseObject(json); }

} // namespace

// The record, dossier and business providers: one table of module maps to cards, one of looks.
class RecordAndBusinessProvidersTest : public QObject {
    Q_OBJECT

    WidgetOrchestrator *m_orchestrator = nullptr;

private Q_SLOTS:
    // The suite keeps only the address of the orchestrator and never deletes it; the same object
    // goes back to stopFeedlessModules at the end.
    void initTestCase() { m_orchestrator = &test::startFeedlessModules(); }
    void cleanupTestCase() { test::stopFeedlessModules(*m_orchestrator); }
    // Qt Test calls this before every data row, not just once per test function, so a map set by
    // one row cannot leak into the next.
    void init() { m_orchestrator->clearModuleDataInMemory(); }

    // ---- record and business providers ----------------------------------------------

    void recordAndBusinessCards_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("pass"); // title | subtitle, "-" for no card, "!" for a failed call
        // Streams the cells in the order the columns were declared. All three must be QString,
        // because QFETCH checks the type as well as the name.
        const auto row = [](const char *name, const QString &module, const QString &map, const QString &pass) {
            QTest::newRow(name) << module << map << pass;
        };
        const QString dossier = u"mentions_dossier"_s;
        const QString vendor = u"vendor_health"_s;
        const QString invoices = u"invoices"_s;
        const QString heat = u"party_constituency_heat_map"_s;
        // The entries are pasted in as raw JSON, so a row can pass several at once, or items that
        // are not maps. The kind matters: the sparkline rows below show that stats under another
        // kind are not read.
        const auto stats = [](const QString &entries) {
            return u"{\"previewVisual\":{\"kind\":\"statGrid\",\"stats\":[%1]}}"_s.arg(entries);
        };

        // An activeCount of 0 is an answer in its own right, so count 5 is not consulted. In the
        // next row activeCount is null, which reads as absent, and count 2 takes its place.
        row("goals active 0 wins over count", u"goals"_s, u"{\"activeCount\":0,\"count\":5}"_s,
            u"Goals | No goals declared yet"_s);
        row("goals count without activeCount", u"goals"_s, u"{\"activeCount\":null,\"count\":2}"_s,
            u"Goals | 2 active goals"_s);
        // The fraction is cut off, not rounded: 1.9 becomes 1, which also selects the singular
        // noun.
        row("goals 1", u"goals"_s, u"{\"activeCount\":1.9}"_s, u"Goals | 1 active goal"_s);
        // A number sent as text is not converted. The whole call fails, which the pass shows as
        // "!" and not as a missing card.
        row("goals count as text", u"goals"_s, u"{\"count\":\"2\"}"_s, u"!"_s);
        // A pending count above 0 switches the subtitle to its two-part form. With 0 or no pending
        // count, the rows below get the plain form with a singular or plural noun.
        row("strategies 3 and 2 pending", u"strategies"_s, u"{\"activeCount\":3,\"pendingActionCount\":2}"_s,
            u"Strategies | 3 active · 2 awaiting your approval"_s);
        row("strategies 1 and 1 pending", u"strategies"_s, u"{\"activeCount\":1,\"pendingActionCount\":1}"_s,
            u"Strategies | 1 active · 1 awaiting your approval"_s);
        row("strategies 1 and 0 pending", u"strategies"_s, u"{\"activeCount\":1,\"pendingActionCount\":0}"_s,
            u"Strategies | 1 active strategy"_s);
        row("strategies 4 alone", u"strategies"_s, u"{\"activeCount\":4}"_s, u"Strategies | 4 active strategies"_s);
        // The active count is tested first: with 0 active, the 4 pending actions are not
        // mentioned.
        row("strategies none running", u"strategies"_s, u"{\"activeCount\":0,\"pendingActionCount\":4}"_s,
            u"Strategies | No strategies running"_s);
        // A missing count reads as 0, so an empty map still gives a card.
        row("competitors 0", u"competitors"_s, u"{}"_s, u"Competitors | No competitors tracked yet"_s);
        row("competitors 1", u"competitors"_s, u"{\"competitorsCount\":1}"_s,
            u"Competitors | What 1 competitor is talking about"_s);
        row("competitors 6", u"competitors"_s, u"{\"competitorsCount\":6}"_s,
            u"Competitors | What 6 competitors are talking about"_s);
        row("executions 0", u"mandate_executions"_s, u"{\"executionsCount\":0}"_s,
            u"Engine Activity | No engine activity in the last 24h"_s);
        row("executions 1", u"mandate_executions"_s, u"{\"executionsCount\":1}"_s,
            u"Engine Activity | 1 execution in the last 24h"_s);
        row("executions 9", u"mandate_executions"_s, u"{\"executionsCount\":9}"_s,
            u"Engine Activity | 9 executions in the last 24h"_s);
        row("executions not a number", u"mandate_executions"_s, u"{\"executionsCount\":[]}"_s, u"!"_s);

        // Without a report and without a pending one there is no card at all. When hasReport is
        // true but the report is absent, a card still appears and says "No dossier yet".
        row("dossier neither report nor pending", dossier, u"{\"hasReport\":false}"_s, u"-"_s);
        // The mere presence of a pendingReport map is enough; it may be empty.
        row("dossier pending, nothing earlier", dossier, u"{\"pendingReport\":{}}"_s,
            u"Mentions Dossier — In Progress | Dossier in progress"_s);
        // The title takes its subject from the latest report, but as hasReport is not set the
        // subtitle stays on the progress text and the 12 mentions are left out.
        row("dossier pending beside a latest report", dossier,
            u"{\"pendingReport\":{},\"latestReport\":{\"subjectName\":\"Ria\",\"totalMentions\":12}}"_s,
            u"Mentions of Ria | Dossier in progress"_s);
        // The reverse of the row before: hasReport brings in the total of 12, while the title
        // falls back to the progress wording because the report names no subject.
        row("dossier pending with hasReport", dossier,
            u"{\"hasReport\":true,\"pendingReport\":{},\"latestReport\":{\"totalMentions\":12}}"_s,
            u"Mentions Dossier — In Progress | 12 mentions"_s);
        // Parts with a count of 0 are dropped, so negative 0 leaves no trace while urgent 2 and
        // positive 5 are listed. The title carries only the day of completedAt.
        row("dossier counters", dossier,
            u"{\"hasReport\":true,\"latestReport\":{\"subjectName\":\"Ria\",\"completedAt\":\"2025-03-04T23:30:00Z\",\"totalMentions\":12,\"counters\":{\"urgent\":2,\"bySentiment\":{\"negative\":0,\"positive\":5}}}}"_s,
            u"Mentions of Ria — 2025-03-04 | 12 mentions · 2 urgent · 5 pos"_s);
        // 01:30 at +05:30 is 20:00 UTC on the day before, so the title shows 4 March although the
        // text says the 5th.
        row("dossier date of an offset time, in UTC", dossier,
            u"{\"hasReport\":true,\"latestReport\":{\"subjectName\":\"Ria\",\"completedAt\":\"2025-03-05T01:30:00+05:30\",\"totalMentions\":1,\"counters\":{\"bySentiment\":{\"negative\":3}}}}"_s,
            u"Mentions of Ria — 2025-03-04 | 1 mention · 3 neg"_s);
        // A date that cannot be read only removes the date from the title. It does not fail the
        // call, unlike a field of the wrong JSON type.
        row("dossier date that does not parse", dossier,
            u"{\"hasReport\":true,\"latestReport\":{\"subjectName\":\"Ria\",\"completedAt\":\"soon\",\"totalMentions\":0}}"_s,
            u"Mentions of Ria | No mentions found in this period"_s);
        // The platform list is used when the counters give nothing to show. Only counts above 0
        // are named, so reddit with 0 and news with null are left out without an error.
        row("dossier empty counters fall to platforms", dossier,
            u"{\"hasReport\":true,\"latestReport\":{\"totalMentions\":1,\"counters\":{},\"byPlatform\":{\"x\":1,\"reddit\":0,\"news\":null}}}"_s,
            u"Mentions Dossier | 1 mention • x 1"_s);
        // Platforms are sorted by count, highest first, and cut at three: 9, 5 and 4 stay, and a
        // with 2 drops out.
        row("dossier top three platforms", dossier,
            u"{\"hasReport\":true,\"latestReport\":{\"totalMentions\":20,\"byPlatform\":{\"a\":2,\"b\":9,\"c\":4,\"d\":5}}}"_s,
            u"Mentions Dossier | 20 mentions • b 9 · d 5 · c 4"_s);
        row("dossier no platform above 0", dossier,
            u"{\"hasReport\":true,\"latestReport\":{\"totalMentions\":3,\"byPlatform\":{\"x\":0}}}"_s,
            u"Mentions Dossier | 3 mentions"_s);
        row("dossier hasReport without a report", dossier, u"{\"hasReport\":true}"_s,
            u"Mentions Dossier | No dossier yet"_s);
        // Truth values are strict: the number 1 is not taken for true, and the call fails.
        row("dossier hasReport not a truth value", dossier, u"{\"hasReport\":1}"_s, u"!"_s);
        row("dossier pending not a map", dossier, u"{\"pendingReport\":[]}"_s, u"!"_s);
        // The total must be a whole number. This is stricter than the goals count above, where 1.9
        // is cut to 1.
        row("dossier total with a fraction", dossier,
            u"{\"hasReport\":true,\"latestReport\":{\"totalMentions\":2.5}}"_s, u"!"_s);
        row("dossier subject not text", dossier, u"{\"hasReport\":true,\"latestReport\":{\"subjectName\":7}}"_s,
            u"!"_s);
        row("dossier platform count as text", dossier,
            u"{\"hasReport\":true,\"latestReport\":{\"totalMentions\":3,\"byPlatform\":{\"x\":\"2\"}}}"_s, u"!"_s);

        // The counts are tried in a fixed order, renewal, at risk, active, and the first one above
        // 0 gives the subtitle. Here renewal is 0, so the 1 customer at risk is named and the 40
        // active ones are not.
        row("customers at risk before active", u"customers"_s,
            u"{\"renewalCount\":0,\"atRiskCount\":1,\"activeCount\":40}"_s,
            u"My customers | 1 customer worth a check-in"_s);
        row("customers renewal first", u"customers"_s, u"{\"renewalCount\":2,\"atRiskCount\":1}"_s,
            u"My customers | 2 customers coming up for renewal"_s);
        row("customers active 1", u"customers"_s, u"{\"activeCount\":1}"_s, u"My customers | 1 active customer"_s);
        row("customers none", u"customers"_s, u"{}"_s, u"My customers | No customers tagged yet"_s);
        // The same kind of cascade as for customers: needs attention, then close to closing, then
        // the funnel total, then the empty text.
        row("leads close to closing", u"leads_funnel"_s, u"{\"needsAttentionCount\":0,\"closeToClosingCount\":2}"_s,
            u"Leads in my funnel | 2 leads are close to closing"_s);
        row("leads needs 1", u"leads_funnel"_s, u"{\"needsAttentionCount\":1,\"closeToClosingCount\":2}"_s,
            u"Leads in my funnel | 1 lead needs your attention now"_s);
        row("leads nurtured", u"leads_funnel"_s, u"{\"totalInFunnel\":1}"_s,
            u"Leads in my funnel | 1 lead being nurtured"_s);
        row("leads none", u"leads_funnel"_s, u"{}"_s, u"Leads in my funnel | No leads in your funnel yet"_s);
        // Only the first row supplies the subtitle. A first row without a title and a list without
        // rows lead to two different texts, as the next two rows show.
        row("cash first row title", u"cash_position"_s, u"{\"previewItems\":[{\"title\":\"₹4.2L in bank\"},{}]}"_s,
            u"Cash Position | ₹4.2L in bank"_s);
        row("cash row without title", u"cash_position"_s, u"{\"previewItems\":[{}]}"_s,
            u"Cash Position | Waiting on your first snapshot"_s);
        row("cash no rows", u"cash_position"_s, u"{}"_s,
            u"Cash Position | Connect Razorpay or Zoho Books and I'll start tracking cash for you."_s);
        row("cash first row not a map", u"cash_position"_s, u"{\"previewItems\":[3]}"_s, u"!"_s);
        row("cash title not text", u"cash_position"_s, u"{\"previewItems\":[{\"title\":3}]}"_s, u"!"_s);

        // A text value is placed before the word "overdue". If the value is empty or is a number,
        // as in the next two rows, the label itself becomes the subtitle.
        row("invoices overdue value", invoices, stats(u"{\"label\":\"Overdue · 3\",\"value\":\"12,500\"}"_s),
            u"Invoices | 12,500 overdue"_s);
        row("invoices overdue empty value", invoices, stats(u"{\"label\":\"OVERDUE · 3\",\"value\":\"\"}"_s),
            u"Invoices | OVERDUE · 3"_s);
        row("invoices overdue number value", invoices, stats(u"{\"label\":\"Overdue · 3\",\"value\":12500}"_s),
            u"Invoices | Overdue · 3"_s);
        // Stats that do not fit are skipped, not refused: the bare 5, the label that is a number,
        // and "Overdue" without the dot and count. The fourth stat is the first to match and gives
        // 80.
        row("invoices plain overdue passed over", invoices,
            stats(
                u"5,{\"label\":4},{\"label\":\"Overdue\",\"value\":\"9\"},{\"label\":\"Overdue · 1\",\"value\":\"80\"}"_s),
            u"Invoices | 80 overdue"_s);
        // Queued decisions come before the due rows: 2 queue items win over 5 preview items.
        row("invoices queued", invoices, u"{\"previewItems\":[{},{},{},{},{}],\"actionQueue\":{\"items\":[{},{}]}}"_s,
            u"Invoices | 2 invoices waiting for your decision"_s);
        // The stats hold an overdue entry, but under a sparkline it is not read, so the subtitle
        // comes from the 5 preview rows.
        row("invoices due this week", invoices,
            u"{\"previewItems\":[{},{},{},{},{}],\"previewVisual\":{\"kind\":\"sparkline\",\"stats\":[{\"label\":\"Overdue · 3\",\"value\":\"1\"}]}}"_s,
            u"Invoices | 5 due in the next 7 days"_s);
        // The synthesis text is trimmed before it is judged, so two spaces count as empty and the
        // default sentence is used.
        row("invoices blank synthesis", invoices, u"{\"actionQueue\":{\"items\":[],\"synthesisOnEmpty\":\"  \"}}"_s,
            u"Invoices | Nothing waiting on your decision here right now."_s);
        row("invoices synthesis trimmed", invoices, u"{\"actionQueue\":{\"synthesisOnEmpty\":\" All paid. \"}}"_s,
            u"Invoices | All paid."_s);
        // A queue that is a list and not a map is treated as absent. Inside a queue map the types
        // are strict, so the two rows after this fail.
        row("invoices queue of another kind", invoices, u"{\"actionQueue\":[1]}"_s,
            u"Invoices | Nothing waiting on your decision here right now."_s);
        row("invoices items not a list", invoices, u"{\"actionQueue\":{\"items\":{}}}"_s, u"!"_s);
        row("invoices synthesis not text", invoices, u"{\"actionQueue\":{\"synthesisOnEmpty\":1}}"_s, u"!"_s);

        // The vendor rows carry a third part, the card colour in hex. Once an account needs
        // attention, the 4 healthy ones are no longer mentioned.
        row("vendor one needs attention", vendor,
            stats(
                u"{\"label\":\"Healthy\",\"value\":\"4\"},{\"label\":\"attention\",\"value\":\"1\"},{\"label\":\"broken\",\"value\":\"0\"}"_s),
            u"Vendor Health | 1 account needs attention | ca5d00"_s);
        row("vendor healthy only", vendor, stats(u"{\"label\":\"healthy\",\"value\":\"4\"}"_s),
            u"Vendor Health | 4 accounts healthy | f7b0f"_s);
        // Counts are accepted both as text "2" and as the number 3. With both states present both
        // are listed, and the colour is the one for broken accounts.
        row("vendor broken and attention", vendor,
            stats(u"{\"label\":\"broken\",\"value\":\"2\"},{\"label\":\"attention\",\"value\":3}"_s),
            u"Vendor Health | 2 broken · 3 need attention | e53e3e"_s);
        // Stats with the same label overwrite each other, so 5 is replaced by 1 and not added to
        // it. The trailing "x" is not a map and is skipped.
        row("vendor one broken, later stat wins", vendor,
            stats(u"{\"label\":\"broken\",\"value\":\"5\"},{\"label\":\"broken\",\"value\":\"1\"},\"x\""_s),
            u"Vendor Health | 1 account broken | e53e3e"_s);
        // Text that is no number, a fraction and a missing value each count as 0. The card then
        // has the same colour as the healthy one.
        row("vendor values that do not parse", vendor,
            stats(
                u"{\"label\":\"healthy\",\"value\":\"many\"},{\"label\":\"broken\",\"value\":2.5},{\"label\":\"attention\"}"_s),
            u"Vendor Health | No connected accounts yet | f7b0f"_s);
        row("vendor sparkline", vendor, u"{\"previewVisual\":{\"kind\":\"sparkline\"}}"_s, u"-"_s);
        row("vendor no visual", vendor, u"{}"_s, u"-"_s);
        // A label that is not text fails the vendor call, whereas the invoices rows above skip
        // such a stat.
        row("vendor label not text", vendor, stats(u"{\"label\":3,\"value\":\"1\"}"_s), u"!"_s);

        // The total is the rows in the preview plus the remainder: 8 + 26 = 34. Without a
        // remainder the next row gives the row count alone.
        row("heat map remainder", heat, u"{\"previewItems\":[{},{},{},{},{},{},{},{}],\"previewRemainder\":26}"_s,
            u"Constituency Heat Map | Showing 8 of 34 constituencies"_s);
        row("heat map one row", heat, u"{\"previewItems\":[{}]}"_s, u"Constituency Heat Map | 1 constituencies"_s);
        // An empty list gives no card, even though the remainder says 4 more exist.
        row("heat map no rows", heat, u"{\"previewItems\":[],\"previewRemainder\":4}"_s, u"-"_s);
        row("heat map rows not a list", heat, u"{\"previewItems\":{}}"_s, u"!"_s);
    }
    void recordAndBusinessCards()
    {
        QFETCH(QString, module);
        QFETCH(QString, map);
        QFETCH(QString, pass);
        // The map has to be in place before the pass, since init has just emptied the
        // orchestrator.
        m_orchestrator->setModuleDataForTesting(module, parse(map));
        const std::shared_ptr<WidgetProvider> provider = providerFor(module);
        QString actual = passOf(*provider);
        // The vendor card's colour follows its state.
        if (module == u"vendor_health"_s && actual.size() > 1) {
            // The size check leaves out "-" and "!", which have no card for first() to return. The
            // provider is run a second time because the pass text does not contain the colour.
            const QList<HomeWidget> cards = QCoro::waitFor(provider->getWidgets());
            // The mask removes the alpha byte. The number is printed without padding, so 0x0f7b0f
            // appears as "f7b0f" in the table.
            actual += u" | "_s + QString::number(cards.first().color & 0xFFFFFF, 16);
        }
        QCOMPARE(actual, pass);
    }

    // The fixed looks: id, priority, icon, asset, colour, action, route, dismissible and log tag.
    void recordAndBusinessLooks_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("look");
        const auto row = [](const char *name, const QString &module, const QString &map, const QString &look) {
            QTest::newRow(name) << module << map << look;
        };
        // An empty map is enough here, as the look does not depend on the counts. Absent optional
        // fields are written as "-", and leading zeros of a colour are lost.
        row("goals", u"goals"_s, u"{}"_s,
            u"goals_active medium flag assets/icons/target.svg d97548 View All /goals dismissible [GoalsProvider]"_s);
        row("strategies", u"strategies"_s, u"{}"_s,
            u"strategies_active medium chart-line assets/icons/target.svg d97548 View All /strategies dismissible "
            "[StrategiesProvider]"_s);
        row("competitors", u"competitors"_s, u"{}"_s,
            u"competitors_recent medium users assets/icons/contacts.svg 78d4 View All /competitors dismissible "
            "[CompetitorsProvider]"_s);
        row("executions", u"mandate_executions"_s, u"{}"_s,
            u"mandate_executions_recent medium zap assets/icons/automated.svg 78d4 View All /content dismissible "
            "[DecisionActionExecutionsProvider]"_s);
        // The id is encoded as a single path segment: the space, the slashes and the question mark
        // are escaped, so the route stays one level below /mentions/reports.
        row("dossier with a report id", u"mentions_dossier"_s,
            u"{\"hasReport\":true,\"latestReport\":{\"id\":\"r 7/../x?y\"}}"_s,
            u"mentions_dossier_latest medium at-sign assets/icons/mentions.svg 78d4 View Dossier "
            "/mentions/reports/r%207%2F..%2Fx%3Fy dismissible [MentionsDossierProvider]"_s);
        row("dossier with a numeric id", u"mentions_dossier"_s, u"{\"hasReport\":true,\"latestReport\":{\"id\":42}}"_s,
            u"mentions_dossier_latest medium at-sign assets/icons/mentions.svg 78d4 View Dossier "
            "/mentions/reports/42 dismissible [MentionsDossierProvider]"_s);
        // A null id is not written into the route; the card links to the current dossier instead.
        row("dossier with a null id", u"mentions_dossier"_s, u"{\"hasReport\":true,\"latestReport\":{\"id\":null}}"_s,
            u"mentions_dossier_latest medium at-sign assets/icons/mentions.svg 78d4 View Dossier "
            "/mentions/current dismissible [MentionsDossierProvider]"_s);
        row("customers", u"customers"_s, u"{}"_s,
            u"customers high briefcase - d97548 - - dismissible [CustomersWidgetProvider]"_s);
        row("leads", u"leads_funnel"_s, u"{}"_s,
            u"leads_funnel high users - d97548 - - dismissible [LeadsFunnelWidgetProvider]"_s);
        row("cash", u"cash_position"_s, u"{}"_s,
            u"cash_position high wallet - d97548 - - dismissible [CashPositionWidgetProvider]"_s);
        row("invoices", u"invoices"_s, u"{}"_s,
            u"invoices high receipt - d97548 - - dismissible [InvoicesWidgetProvider]"_s);
        row("vendor", u"vendor_health"_s, u"{\"previewVisual\":{\"kind\":\"statGrid\"}}"_s,
            u"vendor_health medium plug assets/icons/social-media.svg f7b0f Manage /settings/accounts dismissible "
            "[VendorHealthWidgetProvider]"_s);
        // This card needs at least one row to exist, and it is the only look in the table that
        // cannot be dismissed.
        row("heat map", u"party_constituency_heat_map"_s, u"{\"previewItems\":[{}]}"_s,
            u"party_constituency_heat_map high globe assets/icons/region.svg d97548 - - fixed "
            "[ConstituencyHeatMapProvider]"_s);
    }
    void recordAndBusinessLooks()
    {
        QFETCH(QString, module);
        QFETCH(QString, map);
        QFETCH(QString, look);
        // cardFor, moduleId and logTag are reached through the single-module base. If the cast
        // fails, QVERIFY leaves the test before the pointer is used.
        const auto provider = std::dynamic_pointer_cast<SingleModuleWidgetProvider>(providerFor(module));
        QVERIFY(provider);
        const std::optional<HomeWidget> card = provider->cardFor(parse(map));
        QVERIFY(card);
        QVERIFY(card->id.startsWith(provider->moduleId()));
        const auto text = [](const std::optional<QString> &value) { return value.value_or(u"-"_s); };
        QCOMPARE(
            QStringList({card->id, toWire(card->priority), card->icon, text(card->iconAsset),
                         QString::number(card->color & 0xFFFFFF, 16), text(card->actionLabel), text(card->actionRoute),
                         card->isDismissible ? u"dismissible"_s : u"fixed"_s, provider->logTag()})
                .join(u' '),
            look);
        QCOMPARE(card->type, WidgetType::info);
        QVERIFY(!card->description);

        // The expected message has to be registered before the call that logs it. Qt Test also
        // fails the row if the message never arrives, so this checks the log tag as well as
        // silencing the output.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(provider->logTag() + u" Widget tapped: "_s + card->id));
        QCoro::waitFor(provider->onWidgetTapped(card->id));
        QTest::ignoreMessage(QtDebugMsg, qPrintable(provider->logTag() + u" Widget dismissed: "_s + card->id));
        QCoro::waitFor(provider->onWidgetDismissed(card->id));
    }
};

// Returns the result of qExec, which is 0 when every test passed, so a caller can combine the
// results of several suites.
int runRecordAndBusinessProvidersTest(int argc, char *argv[])
{
    RecordAndBusinessProvidersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_business_providers.moc"
