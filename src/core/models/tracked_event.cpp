#include "models/tracked_event.h"

namespace solmek {

namespace {

QDateTime parseIsoDate(const QJsonValue &value)
{
    if (!value.isString())
        return {};
    const QString text = value.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        // A bare date ("2026-03-07") is that day at local midnight.
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            return QDateTime(day, QTime(0, 0));
        return {};
    }
    // Times with an offset are shown on the local calendar.
    return dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
}

} // namespace

TrackedEvent TrackedEvent::fromJson(const QJsonObject &json)
{
    TrackedEvent event;
    event.date = parseIsoDate(json.value(QStringLiteral("date")));
    event.type = fromWireOr(json.value(QStringLiteral("type")), EventType::special);
    return event;
}

QJsonObject TrackedEvent::toJson() const
{
    QJsonObject json;
    if (date.isValid())
        json.insert(QStringLiteral("date"), date.toString(Qt::ISODateWithMs));
    json.insert(QStringLiteral("type"), toWire(type));
    return json;
}

} // namespace solmek
