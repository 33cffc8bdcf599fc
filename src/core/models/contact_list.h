#pragma once

#include "models/contact.h"
#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

enum class ContactListType { PUBLIC, PRIVATE };
template <>
struct WireTable<ContactListType> {
    static constexpr WireEntry<ContactListType> entries[] = {{ContactListType::PUBLIC, "PUBLIC"},
                                                             {ContactListType::PRIVATE, "PRIVATE"}};
};
// Case-free; anything else (absent too) is PRIVATE.
ContactListType contactListTypeFromJson(const QString &text);

// A named group of contacts.
struct ContactList {
    QString id;
    std::optional<QString> ownerId;
    std::optional<QString> createdBy;
    ContactListType type = ContactListType::PRIVATE;
    QString name;
    std::optional<QString> description;
    QStringList tags;
    std::optional<QJsonObject> metadata;
    int memberCount = 0;
    RecordStatus recordStatus = RecordStatus::active;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // "No contacts", "1 contact", "<n> contacts".
    QString memberCountText() const;
    // The record, or the object under "data" when there is one.
    static ContactList fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

// One membership row of a list.
struct ContactListMember {
    QString id;
    QString contactListId;
    QString contactId;
    std::optional<Contact> contact;
    std::optional<QDateTime> addedAt;
    std::optional<QString> addedBy;

    static ContactListMember fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

} // namespace solmek
