/*
 * Turns a cron string into a short label by two routes: an exact lookup of the trimmed text, then
 * a field-by-field test for other daily morning times. Whatever passes neither gets the fallback
 * label. The tooltip is built on that label, so both functions agree on what counts as custom.
 */
#include "utils/cron_label.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace solmek {

namespace {

// A fixed minute and hour in the morning; "*/5", "22" or "6-8" are not.
bool isMorningTime(const QString &minute, const QString &hour)
{
    static const QRegularExpression number(QStringLiteral("^\\d{1,2}$"));
    if (!number.match(minute).hasMatch() || !number.match(hour).hasMatch())
        return false;
    const int m = minute.toInt();
    const int h = hour.toInt();
    return m <= 59 && h >= 5 && h <= 11;
}

} // namespace

QString cronToLabel(const QString &cron)
{
    static const QHash<QString, QString> known{
        {QStringLiteral("0 8 * * 1"), QStringLiteral("Monday mornings")},
        {QStringLiteral("0 9 * * 1"), QStringLiteral("Monday mornings")},
        {QStringLiteral("0 8 * * 2"), QStringLiteral("Tuesday mornings")},
        {QStringLiteral("0 8 * * 3"), QStringLiteral("Wednesday mornings")},
        {QStringLiteral("0 8 * * 4"), QStringLiteral("Thursday mornings")},
        {QStringLiteral("0 8 * * 5"), QStringLiteral("Friday mornings")},
        {QStringLiteral("0 8 * * 6"), QStringLiteral("Saturday mornings")},
        {QStringLiteral("0 8 * * 0"), QStringLiteral("Sunday mornings")},
        {QStringLiteral("0 8 * * *"), QStringLiteral("Every morning")},
        {QStringLiteral("0 9 * * *"), QStringLiteral("Every morning")},
        {QStringLiteral("0 7 * * *"), QStringLiteral("Every morning")},
        {QStringLiteral("0 9 1 * *"), QStringLiteral("First of the month")},
        {QStringLiteral("0 8 1 * *"), QStringLiteral("First of the month")},
        {QStringLiteral("0 9 15 * *"), QStringLiteral("Mid-month")},
        {QStringLiteral("0 8 15 * *"), QStringLiteral("Mid-month")},
    };
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString text = cron.trimmed();
    const auto named = known.constFind(text);
    if (named != known.constEnd())
        return *named;
    const QStringList fields = text.split(blanks, Qt::SkipEmptyParts);
    // The number of blanks between fields no longer matters here: "30  6 * * *" splits into five
    // fields, and 6:30 is a morning time.
    if (fields.size() == 5 && fields.at(2) == u"*" && fields.at(3) == u"*" && fields.at(4) == u"*" &&
        isMorningTime(fields.at(0), fields.at(1)))
        return QStringLiteral("Every morning");
    return QStringLiteral("Custom schedule");
}

QString cronTooltip(const QString &cron)
{
    // Compares the label's text, so this literal has to stay equal to the fallback in cronToLabel.
    return cronToLabel(cron) == u"Custom schedule" ? cron.trimmed() : QString();
}

} // namespace solmek
