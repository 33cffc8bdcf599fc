/*
 * Converts tracked events between JSON and the record, and renders them as short texts. Reading is
 * strict about identity and times: a bad required value throws, so the caller gets a whole event
 * or none. Optional texts stay empty, while type, source and status fall back to defaults. Times
 * pass through one parser on the way in and one formatter on the way out, which together preserve
 * the difference between UTC and local values.
 */
#include "models/tracked_event.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"

#include <QJsonArray>

namespace solmek {

namespace {

constexpr const char *kRecord = "TrackedEvent";

const char *const kMonthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Builds messages such as TrackedEvent: "id" is missing. Being noreturn, it lets required()
// dereference its optional after the check without another branch.
[[noreturn]] void missing(const char *key)
{
    throw JsonRecordError(QLatin1String(kRecord) + QStringLiteral(": \"") + QLatin1String(key) +
                          QStringLiteral("\" is missing"));
}

QString required(const QJsonObject &json, const char *key)
{
    const std::optional<QString> value = chat_json::optText(json, QLatin1String(key), kRecord);
    if (!value)
        missing(key);
    return *value;
}

// Surrounding blanks are dropped before parsing. "2026-03-07T09:30:00+05:30" comes back as 04:00
// UTC, while "2026-03-07T09:30:00" stays 09:30 local time. An empty text passes neither parse and
// throws.
QDateTime requiredTime(const QJsonObject &json, const char *key)
{
    const QString text = required(json, key).trimmed();
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        // A bare date is that day at local midnight.
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            parsed = QDateTime(day, QTime(0, 0));
    }
    if (!parsed.isValid())
        throw JsonRecordError(QLatin1String(kRecord) + QStringLiteral(": \"") + QLatin1String(key) +
                              QStringLiteral("\" is not an ISO-8601 time"));
    // Any zone designator ("Z", "+05:30") gives the UTC time; a text without one stays local.
    return parsed.timeSpec() == Qt::LocalTime ? parsed : parsed.toUTC();
}

} // namespace

// Upper-casing first makes the match ignore case. An unknown text is not kept, so writing the
// event back sends the fallback type instead of the text received.
EventType eventTypeFromString(const QString &value) { return fromWireOr(value.toUpper(), EventType::special); }

QString eventTypeName(EventType type)
{
    // These are the enumerator spellings used by toString(), not the wire form, which toJson()
    // takes from eventTypeToApiString(). With no default label, a compiler can warn when a new
    // enumerator lacks a case.
    switch (type) {
    case EventType::event: return QStringLiteral("event");
    case EventType::deadline: return QStringLiteral("deadline");
    case EventType::milestone: return QStringLiteral("milestone");
    case EventType::reminder: return QStringLiteral("reminder");
    case EventType::contentPost: return QStringLiteral("contentPost");
    case EventType::meeting: return QStringLiteral("meeting");
    case EventType::taskDue: return QStringLiteral("taskDue");
    case EventType::automation: return QStringLiteral("automation");
    case EventType::political: return QStringLiteral("political");
    case EventType::social: return QStringLiteral("social");
    case EventType::content: return QStringLiteral("content");
    case EventType::special: return QStringLiteral("special");
    case EventType::religious: return QStringLiteral("religious");
    case EventType::patriotic: return QStringLiteral("patriotic");
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return QStringLiteral("special");
}

QString shortMonthName(int month)
{
    // Months count from 1 and the table from 0: month 3 reads index 2, "Mar". An invalid QDate
    // reports month 0, which the range check turns into an empty text.
    return month >= 1 && month <= 12 ? QString::fromLatin1(kMonthShort[month - 1]) : QString();
}

QString trackedEventIsoText(const QDateTime &time) { return time.toString(Qt::ISODateWithMs); }

TrackedEvent TrackedEvent::fromJson(const QJsonObject &json)
{
    TrackedEvent e;
    e.id = required(json, "id");
    e.userId = required(json, "userId");
    e.title = required(json, "title");
    e.description = chat_json::optText(json, QStringLiteral("description"), kRecord);
    e.date = requiredTime(json, "date");
    const std::optional<QString> type = chat_json::optText(json, QStringLiteral("type"), kRecord);
    e.type = type ? eventTypeFromString(*type) : EventType::special;
    e.source = chat_json::text(json, QStringLiteral("source"), kRecord, QStringLiteral("MANUAL"));
    e.notes = chat_json::optText(json, QStringLiteral("notes"), kRecord);
    const QJsonValue assets = json.value(QLatin1String("assets"));
    // Absent assets leave the list empty, and toJson() then writes [] rather than null.
    if (!chat_json::isAbsent(assets)) {
        if (!assets.isArray())
            chat_json::typeError(kRecord, QStringLiteral("assets"), "a list");
        for (const QJsonValue &element : assets.toArray()) {
            // One element of another type rejects the whole event instead of being skipped.
            if (!element.isString())
                chat_json::typeError(kRecord, QStringLiteral("assets"), "a list of texts");
            e.assets.append(element.toString());
        }
    }
    e.addedBy = chat_json::optText(json, QStringLiteral("addedBy"), kRecord);
    e.status = chat_json::text(json, QStringLiteral("status"), kRecord, QStringLiteral("ACTIVE"));
    e.createdAt = requiredTime(json, "createdAt");
    e.updatedAt = requiredTime(json, "updatedAt");
    return e;
}

OrderedJson TrackedEvent::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("userId"), userId)
        .insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("description"), OrderedJson::orNull(description))
        .insert(QStringLiteral("date"), trackedEventIsoText(date))
        .insert(QStringLiteral("type"), eventTypeToApiString(type))
        .insert(QStringLiteral("source"), source)
        .insert(QStringLiteral("notes"), OrderedJson::orNull(notes))
        .insert(QStringLiteral("assets"), QJsonArray::fromStringList(assets))
        .insert(QStringLiteral("addedBy"), OrderedJson::orNull(addedBy))
        .insert(QStringLiteral("status"), status)
        .insert(QStringLiteral("createdAt"), trackedEventIsoText(createdAt))
        .insert(QStringLiteral("updatedAt"), trackedEventIsoText(updatedAt));
    return json;
}

QString TrackedEvent::formattedDate() const
{
    // The day is padded to two digits, so 5 March gives "05 Mar". An event whose date was not set
    // gives "00 " with no month.
    return QStringLiteral("%1 ").arg(date.date().day(), 2, 10, QLatin1Char('0')) + shortMonthName(date.date().month());
}

QString TrackedEvent::toString() const
{
    return QStringLiteral("TrackedEvent(id: ") + id + QStringLiteral(", title: ") + title + QStringLiteral(", date: ") +
           date.toString(Qt::ISODateWithMs) + QStringLiteral(", type: EventType.") + eventTypeName(type) +
           QStringLiteral(", status: ") + status + QLatin1Char(')');
}

} // namespace solmek
