#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// One connected account of the user on one network: a Facebook login or Page, an Instagram
// account, a WhatsApp business account.
struct SMAccount {
    QString id;
    // As the server spells it ("FACEBOOK"); compared upper-cased.
    QString platform;
    // The account's id on the network (the Page, Instagram or WhatsApp account id).
    std::optional<QString> platformUserId;
    std::optional<QString> username;
    std::optional<QString> displayName;
    // Network details kept as sent: "pages" on a Facebook login, "linkedFacebookPageId" on an
    // Instagram account, "phoneNumbers" on a WhatsApp account. Only an object is kept.
    std::optional<QJsonObject> metadata;

    // A text key holding another JSON type fails the read with JsonRecordError; absent or null
    // keys take the defaults. "platformUserId" else "platform_user_id", "displayName" else
    // "display_name".
    static SMAccount fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // Text under `key` in the metadata, none when absent or not text.
    std::optional<QString> metadataText(const QString &key) const;
    // The "displayPhoneNumber" of the first entry of metadata "phoneNumbers", when there is one.
    std::optional<QString> firstDisplayPhoneNumber() const;

    bool operator==(const SMAccount &) const = default;
};

} // namespace solmek
