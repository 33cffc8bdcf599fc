/*
 * Writes ages, counts and currency symbols as short texts, holding no state but constant tables.
 * There are two age styles: formatRelativeTime covers any span in units from seconds to years,
 * while recentAgeText stops at seven days and leaves older times to its caller, as
 * chatListTimeText does with a date. Ages are cut off rather than rounded, so 3,599 seconds read
 * "59m ago".
 */
#include "utils/format_utils.h"

#include <QHash>

namespace solmek {

namespace {

constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

const char *const kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

QString formatRelativeTime(const std::optional<QDateTime> &time, const QDateTime &now)
{
    if (!time || !time->isValid())
        return QStringLiteral("Never");
    // A time after now would give negative seconds, so the span is held at 0.
    const qint64 seconds = std::max<qint64>(0, time->secsTo(now));
    if (seconds < kMinute)
        return QStringLiteral("%1s ago").arg(seconds);
    if (seconds < kHour)
        return QStringLiteral("%1m ago").arg(seconds / kMinute);
    if (seconds < kDay)
        return QStringLiteral("%1h ago").arg(seconds / kHour);
    const qint64 days = seconds / kDay;
    if (days < 30)
        return QStringLiteral("%1d ago").arg(days);
    // Months count as 30 days and years as 365, so 364 days read "12mo ago" and 365 days "1y ago".
    if (days < 365)
        return QStringLiteral("%1mo ago").arg(days / 30);
    return QStringLiteral("%1y ago").arg(days / 365);
}

QString formatCount(qint64 n)
{
    if (n >= 1000000)
        return QString::number(double(n) / 1000000.0, 'f', 1) + QLatin1Char('M');
    // What passes this test lies between 1,000 and 999,999.
    if (n < 1000)
        return QString::number(n);
    return QString::number(double(n) / 1000.0, 'f', 1) + QLatin1Char('K');
}

QString countWithNoun(qint64 count, const QString &singular, const QString &plural)
{
    // -1 takes the singular too.
    return QString::number(count) + QLatin1Char(' ') + (count == 1 || count == -1 ? singular : plural);
}

std::optional<QString> knownCurrencySymbol(const QString &code)
{
    // Codes may share a symbol, as USD and MXN do, so a symbol does not lead back to its code.
    // formatMoney sets symbols of up to three characters right before the amount, so an entry's
    // length matters.
    static const QHash<QString, QString> symbols = {
        {QStringLiteral("USD"), QStringLiteral("$")},
        {QStringLiteral("CAD"), QStringLiteral("C$")},
        {QStringLiteral("AUD"), QStringLiteral("A$")},
        {QStringLiteral("EUR"), QString(QChar(0x20AC))},
        {QStringLiteral("GBP"), QString(QChar(0x00A3))},
        {QStringLiteral("INR"), QString(QChar(0x20B9))},
        {QStringLiteral("JPY"), QString(QChar(0x00A5))},
        {QStringLiteral("CNY"), QString(QChar(0x00A5))},
        {QStringLiteral("KRW"), QString(QChar(0x20A9))},
        {QStringLiteral("BRL"), QStringLiteral("R$")},
        {QStringLiteral("MXN"), QStringLiteral("$")},
        {QStringLiteral("CHF"), QStringLiteral("CHF")},
        {QStringLiteral("SGD"), QStringLiteral("S$")},
        {QStringLiteral("HKD"), QStringLiteral("HK$")},
        {QStringLiteral("AED"), QStringLiteral("\u062F.\u0625")},
        {QStringLiteral("SAR"), QString(QChar(0xFDFC))},
    };
    // The table's keys are upper case, so "eur" finds EUR; blanks around a code are not removed.
    const auto it = symbols.constFind(code.toUpper());
    if (it == symbols.constEnd())
        return std::nullopt;
    return *it;
}

QString currencySymbol(const QString &code) { return knownCurrencySymbol(code).value_or(code.toUpper()); }

std::optional<QString> recentAgeText(const QDateTime &at, const QDateTime &now)
{
    const qint64 seconds = at.secsTo(now);
    if (seconds < kMinute)
        return QStringLiteral("Just now");
    if (seconds < kHour)
        return QStringLiteral("%1m ago").arg(seconds / kMinute);
    if (seconds < kDay)
        return QStringLiteral("%1h ago").arg(seconds / kHour);
    // Six days and 23 hours still read "6d ago"; exactly 604,800 seconds give none.
    if (seconds < 7 * kDay)
        return QStringLiteral("%1d ago").arg(seconds / kDay);
    return std::nullopt;
}

QString chatListTimeText(const QDateTime &updatedAt, const QDateTime &now)
{
    if (std::optional<QString> age = recentAgeText(updatedAt, now))
        return *age;
    // Only times at least seven days old get here. An invalid time does not: secsTo counts it as 0
    // seconds, which reads "Just now", so the month below is 1 to 12.
    const QDate day = updatedAt.toLocalTime().date();
    return QStringLiteral("%1 %2")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kMonthAbbreviations[day.month() - 1]));
}

} // namespace solmek
