#pragma once

#include "models/event_type.h"
#include "models/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// An event the assistant tracks for the user. Dates keep the form they were sent in: a text
// with a zone designator is held in UTC, one without in local time; nothing converts them, so
// an event is placed on the day its text names.
struct TrackedEvent {
    QDateTime date;
    EventType type = EventType::special;
    QString id;
    QString userId;
    QString title;
    std::optional<QString> description;
    QString source = QStringLiteral("MANUAL");
    std::optional<QString> notes;
    QStringList assets;
    std::optional<QString> addedBy;
    QString status = QStringLiteral("ACTIVE");
    QDateTime createdAt;
    QDateTime updatedAt;

    // Throws JsonRecordError when a required key is missing, a value has another JSON type or a
    // date text does not parse. An absent or unknown "type" is SPECIAL.
    static TrackedEvent fromJson(const QJsonObject &json);
    // The 13 keys in wire order; absent optional texts as null.
    OrderedJson toJson() const;

    // "05 Mar": the held day and month.
    QString formattedDate() const;
    QString toString() const;

    bool operator==(const TrackedEvent &other) const = default;
};

// "2026-03-07T09:30:00.000Z" for a UTC time, without the designator for a local one.
QString trackedEventIsoText(const QDateTime &time);
// The three-letter English month ("Jan" … "Dec").
QString shortMonthName(int month);

} // namespace solmek
