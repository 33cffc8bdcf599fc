/*
 * Builds the home cards for customers, leads, cash position, invoices, vendor health and the
 * constituency heat map from each module's JSON map. Each cardFor() starts from look() and chooses
 * a single subtitle, testing the more pressing cases first. Vendor health and the heat map can
 * have no card at all: their hasWidgets() and cardFor() apply the same test to the map, and the
 * two must change together. Invoices and vendor health both draw on the stat grid, the first
 * treating it as optional and the second as required.
 */
#include "providers/cash_position_widget_provider.h"
#include "providers/constituency_heat_map_widget_provider.h"
#include "providers/customers_widget_provider.h"
#include "providers/invoices_widget_provider.h"
#include "providers/leads_funnel_widget_provider.h"
#include "providers/vendor_health_widget_provider.h"

#include "models/chat_record_json.h"
#include "models/widget_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

constexpr const char *kRecord = "business widget";
// These three are used for the state of vendor accounts; the other cards keep kCardAccentColor
// from look().
constexpr QRgb kRed = 0xFFE53E3E;
constexpr QRgb kAmber = 0xFFCA5D00;
constexpr QRgb kGreen = 0xFF0F7B0F;

// 0 when the reader has no value, which puts a missing count in the same case as a count of 0.
int count(const QJsonObject &data, const QString &key)
{
    return widget_json::optTruncated(data, key, kRecord).value_or(0);
}

// Empty when the reader has no array, so callers need no separate check for a missing list.
QJsonArray list(const QJsonObject &data, const QString &key)
{
    return widget_json::optArray(data, key, kRecord).value_or(QJsonArray());
}

// Cards start at high priority here. The icon asset, action label and route stay as baseCardFor()
// made them unless the caller sets them.
HomeWidget look(const QJsonObject &data, const char *id, const QString &title, const char *icon)
{
    HomeWidget card = baseCardFor(data);
    card.id = QString::fromLatin1(id);
    card.priority = WidgetPriority::high;
    card.title = title;
    card.icon = QString::fromLatin1(icon);
    card.color = kCardAccentColor;
    return card;
}

// "{n} {one or many}{tail}".
QString counted(int n, const char *one, const char *many, const char *tail)
{
    // Only 1 takes the singular. counted(1, "lead needs", "leads need", " your attention now")
    // gives "1 lead needs your attention now", and with 3 it gives "3 leads need your attention
    // now".
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? one : many) + QString::fromUtf8(tail);
}

// The stat grid of the map's "previewVisual"; none for any other value, which fails nothing.
std::optional<QJsonObject> statGrid(const QJsonObject &data)
{
    const QJsonValue visual = data.value(QStringLiteral("previewVisual"));
    if (!visual.isObject())
        return std::nullopt;
    const QJsonObject grid = visual.toObject();
    // toString() gives an empty string for a value that is not text, so an odd "kind" simply does
    // not match.
    if (grid.value(QStringLiteral("kind")).toString() != QLatin1String("statGrid"))
        return std::nullopt;
    return grid;
}

} // namespace

// ---- tiered counts --------------------------------------------------------------------------

CustomersWidgetProvider::CustomersWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("customers"), 13, QStringLiteral("[CustomersWidgetProvider]"))
{
}

// The first count of at least 1 decides, renewals before customers at risk before active ones.
// With renewal 0, at risk 3 and active 40 the subtitle is about the 3 worth a check-in, and the 40
// are not mentioned.
std::optional<HomeWidget> CustomersWidgetProvider::cardFor(const QJsonObject &data) const
{
    const int renewal = count(data, QStringLiteral("renewalCount"));
    const int active = count(data, QStringLiteral("activeCount"));
    const int atRisk = count(data, QStringLiteral("atRiskCount"));
    HomeWidget card = look(data, "customers", QStringLiteral("My customers"), "briefcase");
    if (renewal >= 1)
        card.subtitle = QStringLiteral("%1 customer%2 coming up for renewal").arg(renewal).arg(pluralS(renewal));
    else if (atRisk >= 1)
        card.subtitle = QStringLiteral("%1 customer%2 worth a check-in").arg(atRisk).arg(pluralS(atRisk));
    else if (active >= 1)
        card.subtitle = counted(active, "active customer", "active customers", "");
    else
        card.subtitle = QStringLiteral("No customers tagged yet");
    return card;
}

LeadsFunnelWidgetProvider::LeadsFunnelWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("leads_funnel"), 14, QStringLiteral("[LeadsFunnelWidgetProvider]"))
{
}

// Same scheme as the customers card: leads needing attention hide those close to closing, which in
// turn hide the total. The total is therefore shown only when neither of the other two has
// anything to say.
std::optional<HomeWidget> LeadsFunnelWidgetProvider::cardFor(const QJsonObject &data) const
{
    const int needs = count(data, QStringLiteral("needsAttentionCount"));
    const int close = count(data, QStringLiteral("closeToClosingCount"));
    const int total = count(data, QStringLiteral("totalInFunnel"));
    HomeWidget card = look(data, "leads_funnel", QStringLiteral("Leads in my funnel"), "users");
    if (needs >= 1)
        card.subtitle = counted(needs, "lead needs", "leads need", " your attention now");
    else if (close >= 1)
        card.subtitle = counted(close, "lead is", "leads are", " close to closing");
    else if (total >= 1)
        card.subtitle = counted(total, "lead", "leads", " being nurtured");
    else
        card.subtitle = QStringLiteral("No leads in your funnel yet");
    return card;
}

// ---- cash position --------------------------------------------------------------------------

CashPositionWidgetProvider::CashPositionWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("cash_position"), 12, QStringLiteral("[CashPositionWidgetProvider]"))
{
}

std::optional<HomeWidget> CashPositionWidgetProvider::cardFor(const QJsonObject &data) const
{
    const QString key = QStringLiteral("previewItems");
    const QJsonArray rows = list(data, key);
    HomeWidget card = look(data, "cash_position", QStringLiteral("Cash Position"), "wallet");
    if (rows.isEmpty()) {
        card.subtitle = QStringLiteral("Connect Razorpay or Zoho Books and I'll start tracking cash for you.");
    } else {
        // Only the first row is read, and it has to be a map; later rows are not looked at. The
        // branch above keeps first() from being called on an empty array.
        const QJsonObject first = chat_json::objectElement(rows.first(), key, kRecord);
        // The row's title is the whole subtitle, with the fallback for a row that has none.
        card.subtitle =
            chat_json::text(first, QStringLiteral("title"), kRecord, QStringLiteral("Waiting on your first snapshot"));
    }
    return card;
}

// ---- invoices -------------------------------------------------------------------------------

namespace {

// "12,500 overdue" from the first stat labelled "Overdue · …"; a stat labelled "Overdue" alone
// is passed over, and entries of another kind are skipped.
QString overdueLabel(const QJsonObject &data)
{
    const std::optional<QJsonObject> grid = statGrid(data);
    if (!grid)
        return QString();
    const QJsonValue stats = grid->value(QStringLiteral("stats"));
    if (!stats.isArray())
        return QString();
    for (const QJsonValue &entry : stats.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject stat = entry.toObject();
        const QJsonValue label = stat.value(QStringLiteral("label"));
        if (!label.isString())
            continue;
        const QString text = label.toString();
        // Both parts are needed: the start in any case, and the dot anywhere in the label. The dot
        // is a QStringLiteral because QLatin1String would read its UTF-8 bytes as two characters
        // and not match.
        if (!text.toLower().startsWith(QLatin1String("overdue")) || !text.contains(QStringLiteral("·")))
            continue;
        const QJsonValue value = stat.value(QStringLiteral("value"));
        // For the label "Overdue · 3", the value "12,500" gives "12,500 overdue". If the value is
        // empty or not text, a number included, the label itself is returned. Either way the first
        // matching stat ends the search.
        if (value.isString() && !value.toString().isEmpty())
            return value.toString() + QStringLiteral(" overdue");
        return text;
    }
    return QString();
}

} // namespace

InvoicesWidgetProvider::InvoicesWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("invoices"), 34, QStringLiteral("[InvoicesWidgetProvider]"))
{
}

// Cases are tried in order: an overdue label, queued decisions, no rows at all, then the number of
// rows. With no overdue label, nothing queued and 4 rows the subtitle is "4 due in the next 7
// days".
std::optional<HomeWidget> InvoicesWidgetProvider::cardFor(const QJsonObject &data) const
{
    const qsizetype rows = list(data, QStringLiteral("previewItems")).size();
    const QJsonValue queueValue = data.value(QStringLiteral("actionQueue"));
    // An "actionQueue" that is not a map counts as an empty queue instead of failing, so both the
    // items and the synthesis text come out empty.
    const QJsonObject queue = queueValue.isObject() ? queueValue.toObject() : QJsonObject();
    const qsizetype queued = list(queue, QStringLiteral("items")).size();
    // Trimmed so that text made only of spaces counts as none and the standard sentence is used.
    const QString synthesis = chat_json::text(queue, QStringLiteral("synthesisOnEmpty"), kRecord).trimmed();
    const QString label = overdueLabel(data);
    HomeWidget card = look(data, "invoices", QStringLiteral("Invoices"), "receipt");
    if (!label.isEmpty())
        card.subtitle = label;
    else if (queued >= 1)
        card.subtitle = QStringLiteral("%1 invoice%2 waiting for your decision").arg(queued).arg(pluralS(queued));
    else if (rows == 0)
        card.subtitle =
            synthesis.isEmpty() ? QStringLiteral("Nothing waiting on your decision here right now.") : synthesis;
    else
        card.subtitle = QStringLiteral("%1 due in the next 7 days").arg(rows);
    return card;
}

// ---- vendor health --------------------------------------------------------------------------

VendorHealthWidgetProvider::VendorHealthWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("vendor_health"), 7, QStringLiteral("[VendorHealthWidgetProvider]"))
{
}

// Asks for the same stat grid that cardFor() needs, so a map without one is not announced as
// having a card. The && keeps the map from being dereferenced when there is none.
QCoro::Task<bool> VendorHealthWidgetProvider::hasWidgets()
{
    const std::optional<QJsonObject> data = currentModuleData(moduleId());
    co_return data &&statGrid(*data).has_value();
}

std::optional<HomeWidget> VendorHealthWidgetProvider::cardFor(const QJsonObject &data) const
{
    const std::optional<QJsonObject> grid = statGrid(data);
    if (!grid)
        return std::nullopt;
    // A label that does not occur leaves its count at 0. Unknown labels are ignored, and if a
    // label occurs twice the later stat wins.
    int healthy = 0;
    int attention = 0;
    int broken = 0;
    const QString key = QStringLiteral("stats");
    for (const QJsonValue &entry : list(*grid, key)) {
        if (!entry.isObject())
            continue;
        const QJsonObject stat = entry.toObject();
        // Lower-cased so that "Broken" and "broken" count alike.
        const QString label = chat_json::text(stat, QStringLiteral("label"), kRecord).toLower();
        // A value that is no whole decimal number counts 0.
        const int value = widget_json::valueText(stat.value(QStringLiteral("value"))).toInt();
        if (label == QLatin1String("healthy"))
            healthy = value;
        else if (label == QLatin1String("attention"))
            attention = value;
        else if (label == QLatin1String("broken"))
            broken = value;
    }
    QString subtitle;
    // Healthy accounts are mentioned only when nothing is broken or needs attention. 5 healthy, 2
    // needing attention and 1 broken give "1 broken · 2 need attention". Past the first two tests
    // only one kind of trouble is left to report, so the check for broken below 1 picks the
    // attention wording.
    if (broken == 0 && attention == 0)
        subtitle = healthy == 0   ? QStringLiteral("No connected accounts yet")
                   : healthy == 1 ? QStringLiteral("1 account healthy")
                                  : QStringLiteral("%1 accounts healthy").arg(healthy);
    else if (broken > 0 && attention > 0)
        subtitle = QStringLiteral("%1 broken · %2 need attention").arg(broken).arg(attention);
    else if (broken < 1)
        subtitle = attention == 1 ? QStringLiteral("1 account needs attention")
                                  : QStringLiteral("%1 accounts need attention").arg(attention);
    else
        subtitle = broken == 1 ? QStringLiteral("1 account broken") : QStringLiteral("%1 accounts broken").arg(broken);

    HomeWidget card = look(data, "vendor_health", QStringLiteral("Vendor Health"), "plug");
    // Lowers the high priority that look() sets.
    card.priority = WidgetPriority::medium;
    card.subtitle = subtitle;
    card.iconAsset = QStringLiteral("assets/icons/social-media.svg");
    // The worst state wins: any broken account makes the card red, otherwise any needing attention
    // makes it amber. Green is left for the rest, including no connected accounts.
    card.color = broken >= 1 ? kRed : attention >= 1 ? kAmber : kGreen;
    card.actionLabel = QStringLiteral("Manage");
    card.actionRoute = QStringLiteral("/settings/accounts");
    return card;
}

// ---- constituency heat map ------------------------------------------------------------------

ConstituencyHeatMapWidgetProvider::ConstituencyHeatMapWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("party_constituency_heat_map"), 15,
                                 QStringLiteral("[ConstituencyHeatMapProvider]"))
{
}

// Tests the same list as cardFor(), so the answer here agrees with whether a card is built.
QCoro::Task<bool> ConstituencyHeatMapWidgetProvider::hasWidgets()
{
    const std::optional<QJsonObject> data = currentModuleData(moduleId());
    co_return data && !list(*data, QStringLiteral("previewItems")).isEmpty();
}

std::optional<HomeWidget> ConstituencyHeatMapWidgetProvider::cardFor(const QJsonObject &data) const
{
    const qsizetype rows = list(data, QStringLiteral("previewItems")).size();
    // Declines rather than showing a card for 0 constituencies.
    if (rows == 0)
        return std::nullopt;
    // The number of constituencies beyond the rows in the preview, so the total is the sum of
    // both: 5 rows and a remainder of 7 give "Showing 5 of 12 constituencies". Without a remainder
    // the rows are taken as the whole.
    const int remainder = count(data, QStringLiteral("previewRemainder"));
    HomeWidget card = look(data, "party_constituency_heat_map", QStringLiteral("Constituency Heat Map"), "globe");
    card.subtitle = remainder > 0 ? QStringLiteral("Showing %1 of %2 constituencies").arg(rows).arg(rows + remainder)
                                  : QStringLiteral("%1 constituencies").arg(rows);
    card.iconAsset = QStringLiteral("assets/icons/region.svg");
    // The only card here that sets this; the others keep what baseCardFor() gave them.
    card.isDismissible = false;
    return card;
}

} // namespace solmek
