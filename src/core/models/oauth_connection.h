#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// One vendor account family linked by OAuth ("twitter", "google", "linkedinCommunity" …).
struct OAuthConnection {
    QString provider;
    bool connected = false;

    // None when the record is malformed (a present key of the wrong type).
    static std::optional<OAuthConnection> fromJson(const QJsonObject &json);
    bool operator==(const OAuthConnection &) const = default;
};

// One connected account of a product connection.
struct ProductConnectionAccount {
    QString id; // the connection id: the key of the single-account disconnect
    QString providerAccountId;
    std::optional<QString> accountLabel;

    QString displayName() const { return accountLabel ? *accountLabel : providerAccountId; }

    static std::optional<ProductConnectionAccount> fromJson(const QJsonObject &json);
    bool operator==(const ProductConnectionAccount &) const = default;
};

// One product of a vendor ("google_youtube", "meta_whatsapp" …) with its connected accounts.
struct ProductConnection {
    QString product;
    bool connected = false;
    int accountCount = 0;
    QList<ProductConnectionAccount> connections;

    static std::optional<ProductConnection> fromJson(const QJsonObject &json);
    bool operator==(const ProductConnection &) const = default;
};

} // namespace solmek
