#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

enum class ContactType { PUBLIC, PRIVATE };
template <>
struct WireTable<ContactType> {
    static constexpr WireEntry<ContactType> entries[] = {{ContactType::PUBLIC, "PUBLIC"},
                                                         {ContactType::PRIVATE, "PRIVATE"}};
};
// Exact match; anything else is PUBLIC.
ContactType contactTypeFromJson(const QString &text);

enum class RecordStatus { active, inactive };
template <>
struct WireTable<RecordStatus> {
    static constexpr WireEntry<RecordStatus> entries[] = {{RecordStatus::active, "active"},
                                                          {RecordStatus::inactive, "inactive"}};
};
// Exact match; anything else is active.
RecordStatus recordStatusFromJson(const QString &text);

enum class SpecialDayType { BIRTHDAY, WORK_ANNIVERSARY, WEDDING_ANNIVERSARY, OTHER };
// "Birthday", "Work Anniversary", "Wedding Anniversary", "Other".
QString specialDayTypeLabel(SpecialDayType type);
// By the trimmed, lower-cased label; anything else (the empty text too) is OTHER.
SpecialDayType specialDayTypeFromLabel(const QString &label);

// A date to remember: {"label": L, "date": "YYYY-MM-DD"}; an unknown label is OTHER with the
// label kept as given.
struct SpecialDay {
    SpecialDayType type = SpecialDayType::OTHER;
    std::optional<QString> customLabel;
    QDateTime date;

    static SpecialDay fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

// A list the contact belongs to.
struct ContactListInfo {
    QString id;
    QString name;

    static ContactListInfo fromJson(const QJsonObject &json);
};

// A person of the workspace. id and name are required; a value of another JSON kind than the
// field's fails the read (JsonRecordError). The metadata lists are read, never sent back.
struct Contact {
    QString id;
    std::optional<QString> ownerId;
    std::optional<QString> createdBy;
    ContactType type = ContactType::PUBLIC;
    QString name;
    QString description;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> whatsappCc;
    std::optional<QString> whatsapp;
    std::optional<QString> organization;
    std::optional<QString> title;
    QStringList tags;
    std::optional<QJsonObject> metadata;
    RecordStatus recordStatus = RecordStatus::active;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    QList<ContactListInfo> lists;
    QList<SpecialDay> specialDays;

    // The title, " at " and the organization; whichever of them there is; or empty.
    QString displayTitle() const;
    // E-mail and phone, the non-empty ones, joined by " • ".
    QString contactInfo() const;
    // The country code, a blank and the number; the number alone without a code; none
    // without a number.
    std::optional<QString> fullWhatsapp() const;
    QList<QJsonObject> socialProfiles() const { return metadataList("socialProfiles"); }
    QList<QJsonObject> websites() const { return metadataList("websites"); }
    QList<QJsonObject> addresses() const { return metadataList("addresses"); }
    QList<QJsonObject> additionalEmails() const { return metadataList("additionalEmails"); }
    QList<QJsonObject> additionalPhones() const { return metadataList("additionalPhones"); }

    static Contact fromJson(const QJsonObject &json);
    // Every field but the lists, absent ones as null.
    OrderedJson toJson() const;

private:
    QList<QJsonObject> metadataList(const char *key) const;
};

} // namespace solmek
