#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// One entry of the notification inbox.
struct NotificationModel {
    QString id; // the text "null" when the server sent none
    QString title;
    QString body;
    QDateTime time;
    bool read = false;
    // The payload that says where a tap leads.
    std::optional<QJsonObject> data;

    // "timestamp", else "createdAt" (ISO-8601), else `now`; "read", else "isRead", else whether
    // "readAt" is set. A value of the wrong type, or a time that does not parse, fails the read
    // with JsonRecordError.
    static NotificationModel fromJson(const QJsonObject &json, const QDateTime &now = QDateTime::currentDateTime());
    // "id", "title", "body", "timestamp", "read"; the payload is not written.
    QJsonObject toJson() const;

    // The same entry with another read flag.
    NotificationModel withRead(bool value) const
    {
        NotificationModel copy = *this;
        copy.read = value;
        return copy;
    }
    // The payload's "notificationType", else its "type", as text; none without either.
    std::optional<QString> typeString() const;

    bool operator==(const NotificationModel &) const = default;
};

} // namespace solmek
