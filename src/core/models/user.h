#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// The signed-in user.
struct User {
    QString id;
    QString email;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> avatar;
    std::optional<QString> role;
    std::optional<QString> status;
    std::optional<bool> emailVerified;
    std::optional<bool> phoneVerified;
    std::optional<QString> onboardingStatus; // "PENDING" while onboarding is unfinished
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // "id" and "email" must be texts (JsonRecordError otherwise); an optional key of the
    // wrong type, or a time that is no ISO-8601 text, is read as absent.
    static User fromJson(const QJsonObject &json);
    // All twelve keys; an absent value as null, the times as ISO-8601 text in UTC.
    QJsonObject toJson() const;

    bool operator==(const User &) const = default;
};

} // namespace solmek
