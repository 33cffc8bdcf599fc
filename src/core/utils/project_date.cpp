/*
 * Turns ISO text into a short English date, trying a bare date first and a full date-time second.
 */
#include "utils/project_date.h"

#include <QDate>
#include <QDateTime>

namespace solmek {

QString formatProjectDate(const QString &isoText)
{
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString text = isoText.trimmed();
    QDate day = QDate::fromString(text, Qt::ISODate);
    // Text longer than a bare date must parse as a whole date-time; date() then gives the day
    // without converting zones.
    if (!day.isValid() || text.size() != 10) {
        const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
        day = at.isValid() ? at.date() : QDate();
    }
    if (!day.isValid())
        return isoText;
    return QString::number(day.day()) + QLatin1Char(' ') + QLatin1String(kMonths[day.month() - 1]) + QLatin1Char(' ') +
           QString::number(day.year());
}

} // namespace solmek
