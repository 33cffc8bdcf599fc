/*
 * Words a schedule for display and answers with one fixed phrase where it has no better wording. A
 * positive interval is worded in its largest even unit. Otherwise the cron text is split into
 * fields that either fit one of three simple shapes or yield nothing, which the entry point turns
 * into the fixed phrase.
 */
#include "utils/cadence_label.h"

#include <QRegularExpression>
#include <QStringList>

namespace solmek {

namespace {

const QString kCustom = QStringLiteral("On a custom schedule");

// Expects m above 0, which cadenceLabel checks: 0 divides evenly by 1440 and would read "Every 0
// days".
QString intervalLabel(int m)
{
    // Days are tried before hours because a multiple of 1440 is also one of 60: 2880 gives "Every
    // 2 days", 180 "Every 3 hours", 90 "Every 90 minutes".
    if (m % 1440 == 0)
        return m == 1440 ? QStringLiteral("Every day") : QStringLiteral("Every %1 days").arg(m / 1440);
    if (m % 60 != 0)
        return m == 1 ? QStringLiteral("Every minute") : QStringLiteral("Every %1 minutes").arg(m);
    return m == 60 ? QStringLiteral("Every hour") : QStringLiteral("Every %1 hours").arg(m / 60);
}

// A whole number in plain decimal digits, with an optional sign.
std::optional<int> wholeNumber(const QString &field)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    if (!digits.match(field).hasMatch())
        return std::nullopt;
    return field.toInt();
}

QString formatTime(int hour, int minute)
{
    // Hours 0 and 12 both show as 12: 0:05 gives "12:05 AM", 13:05 gives "1:05 PM".
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(twelve) + QLatin1Char(':') + QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')) +
           (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

std::optional<QString> weekdayName(const QString &field)
{
    static const QStringList names{QStringLiteral("Sunday"),    QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                                   QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                   QStringLiteral("Saturday")};
    static const QStringList shortNames{QStringLiteral("SUN"), QStringLiteral("MON"), QStringLiteral("TUE"),
                                        QStringLiteral("WED"), QStringLiteral("THU"), QStringLiteral("FRI"),
                                        QStringLiteral("SAT")};
    const QString upper = field.toUpper();
    // Sunday has two numbers, 0 and 7; 7 lies past the end of the table, so it is handled apart.
    if (upper == u"7")
        return names.at(0);
    if (upper.size() == 1 && upper.at(0) >= u'0' && upper.at(0) <= u'6')
        return names.at(upper.at(0).unicode() - u'0');
    const qsizetype at = shortNames.indexOf(upper);
    return at < 0 ? std::nullopt : std::optional<QString>(names.at(at));
}

std::optional<QString> cronLabel(const QString &expression)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = expression.split(blanks, Qt::SkipEmptyParts);
    if (fields.size() != 5)
        return std::nullopt;
    const std::optional<int> minute = wholeNumber(fields.at(0));
    const std::optional<int> hour = wholeNumber(fields.at(1));
    // A time off the clock (hour 25, minute 61) is no time of day: it would read as a wrapped one.
    if (!minute || !hour || *minute < 0 || *minute > 59 || *hour < 0 || *hour > 23)
        return std::nullopt;
    // The month must be "*"; unlike the two day fields, it does not accept "?".
    if (fields.at(3) != u"*")
        return std::nullopt;
    const QString time = formatTime(*hour, *minute);
    const auto open = [](const QString &f) { return f == u"*" || f == u"?"; };
    if (!open(fields.at(2)))
        return std::nullopt;
    const QString &weekday = fields.at(4);
    if (open(weekday))
        return QStringLiteral("Every day at ") + time;
    const QString upper = weekday.toUpper();
    // weekdayName knows single days, so Monday to Friday is matched here: "30 18 * * 1-5" gives
    // "Weekdays at 6:30 PM".
    if (upper == u"1-5" || upper == u"MON-FRI")
        return QStringLiteral("Weekdays at ") + time;
    if (const std::optional<QString> name = weekdayName(weekday))
        return QStringLiteral("Every ") + *name + QStringLiteral(" at ") + time;
    return std::nullopt;
}

} // namespace

QString cadenceLabel(const std::optional<QString> &cronExpression, std::optional<int> intervalMinutes)
{
    // A zero or negative interval counts as unset, and the cron text still gets its turn.
    if (intervalMinutes && *intervalMinutes > 0)
        return intervalLabel(*intervalMinutes);
    const QString trimmed = cronExpression.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return kCustom;
    return cronLabel(trimmed).value_or(kCustom);
}

} // namespace solmek
