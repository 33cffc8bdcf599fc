#pragma once

#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The records of the supporter feature. They live in a namespace of their own: the UI kit has
// an entity card of the same name as the support card.
namespace solmek::supporter {

enum class SupportLevel { sensitive, regular, full };
enum class SupporterStatus { pending, confirmed, declined, suspended, terminated };

// Upper-cased, then matched; anything else (empty, unknown) is the default.
SupportLevel supportLevelFromApiValue(const QString &value);
SupporterStatus supporterStatusFromApiValue(const QString &value);

// The leader as a support card shows them.
struct VelsaronCardLeaderInfo {
    QString id;
    QString name;
    std::optional<QString> avatarUrl; // "avatarUrl", else "avatar"
    std::optional<QString> introduction;

    static VelsaronCardLeaderInfo fromJson(const QJsonObject &json);
};

// A leader's shareable support card.
struct VelsaronCard {
    QString id;
    QString cardId;
    std::optional<QString> leaderId;
    QString supportLink;
    QString qrCode; // the link's QR picture, base64
    std::optional<QString> qrCodeDataUrl;
    bool isActive = true;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<VelsaronCardLeaderInfo> leader;

    // Throws JsonRecordError for a value of the wrong type.
    static VelsaronCard fromJson(const QJsonObject &json);
    // The first nine keys, not the leader.
    QJsonObject toJson() const;
};

// The person behind a supporter relationship.
struct SupporterUser {
    QString id;
    QString name;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> twitterId;

    static SupporterUser fromJson(const QJsonObject &json);
    QJsonObject toJson() const; // nulls included
};

// One supporter-to-leader relationship as the supporter's own calls return it.
struct SupporterRelationship {
    QString id;
    QString leaderId;
    QString supporterId;
    SupporterStatus status = SupporterStatus::pending;
    SupportLevel supportLevel = SupportLevel::regular;
    std::optional<QString> subcategory;
    std::optional<QString> message;
    std::optional<QStringList> skills;
    std::optional<QString> availability;
    std::optional<QDateTime> confirmedAt;
    QDateTime createdAt;
    QDateTime updatedAt;

    static SupporterRelationship fromJson(const QJsonObject &json);
    QJsonObject toJson() const; // the twelve keys in order
};

// One row of the leader's supporter list: the relationship, the supporter and their tags.
struct EnrichedSupporter : SupporterRelationship {
    SupporterUser supporter;
    QStringList tags;

    static EnrichedSupporter fromJson(const QJsonObject &json);
    QJsonObject toJson() const; // the fourteen keys
};

// A pledge through a card; every key is written, nulls included.
struct ConfirmSupportRequest {
    QString cardId;
    SupportLevel supportLevel = SupportLevel::regular;
    std::optional<QString> subcategory;
    std::optional<QString> message;
    std::optional<QStringList> skills;
    std::optional<QString> availability;

    QJsonObject toJson() const;
};

// {"status": wire value}; the client only ever ends a relationship.
struct UpdateSupporterStatusRequest {
    SupporterStatus status = SupporterStatus::terminated;

    QJsonObject toJson() const;
};

} // namespace solmek::supporter

namespace solmek {

template <>
struct WireTable<supporter::SupportLevel> {
    static constexpr WireEntry<supporter::SupportLevel> entries[] = {
        {supporter::SupportLevel::sensitive, "SENSITIVE"},
        {supporter::SupportLevel::regular, "REGULAR"},
        {supporter::SupportLevel::full, "FULL"},
    };
};

template <>
struct WireTable<supporter::SupporterStatus> {
    static constexpr WireEntry<supporter::SupporterStatus> entries[] = {
        {supporter::SupporterStatus::pending, "PENDING"},       {supporter::SupporterStatus::confirmed, "CONFIRMED"},
        {supporter::SupporterStatus::declined, "DECLINED"},     {supporter::SupporterStatus::suspended, "SUSPENDED"},
        {supporter::SupporterStatus::terminated, "TERMINATED"},
    };
};

} // namespace solmek
