#pragma once

#include "models/ordered_json.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// One member of the leader's team as the members list returns it. Strict: a present value of
// another JSON type, or a time that does not parse, fails the read (JsonRecordError).
struct TeamMember {
    QString id;
    QString userId; // the key of every per-member call and route
    QString name;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> avatar;
    std::optional<QString> introduction;
    std::optional<QJsonObject> smLinks;
    std::optional<QJsonArray> languages;
    QString onboardingStatus = QStringLiteral("PENDING");
    std::optional<QString> twitterId;
    QString role = QStringLiteral("MEMBER"); // "ADMIN", "MEMBER", "VIEWER" or as sent
    bool isPrimary = false;
    std::optional<QDateTime> joinedAt;
    QString status = QStringLiteral("ACTIVE");
    QDateTime createdAt;
    QDateTime updatedAt;

    static TeamMember fromJson(const QJsonObject &json);
    // The 17 keys in the order above; absent values as null.
    OrderedJson toJson() const;
};

} // namespace solmek
