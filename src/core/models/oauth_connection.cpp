/*
 * Turns JSON about linked accounts into value types and returns nullopt as soon as a text key it
 * checks holds something other than text. ProductConnection hands the objects of its list to
 * ProductConnectionAccount, and one malformed account fails the whole product. Text keys that have
 * no field to go to are still checked for their kind and then dropped.
 */
#include "models/oauth_connection.h"

#include <QJsonArray>

namespace solmek {

namespace {

// A key that is absent or null reads as empty; any other type than text makes the record malformed.
bool readText(const QJsonObject &json, const QString &key, QString *out)
{
    const QJsonValue value = json.value(key);
    // *out is not written here, so the value the caller initialised it with stands.
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    if (out)
        *out = value.toString();
    return true;
}

bool textOrAbsent(const QJsonObject &json, const QString &key) { return readText(json, key, nullptr); }

} // namespace

std::optional<OAuthConnection> OAuthConnection::fromJson(const QJsonObject &json)
{
    OAuthConnection connection;
    if (!readText(json, QStringLiteral("provider"), &connection.provider) ||
        !textOrAbsent(json, QStringLiteral("scope")) || !textOrAbsent(json, QStringLiteral("expiresAt")) ||
        !textOrAbsent(json, QStringLiteral("lastUpdated")))
        return std::nullopt;
    // Only a JSON true compares equal; 1, "true", null or an absent key give false without failing
    // the record.
    connection.connected = json.value(QStringLiteral("connected")) == QJsonValue(true);
    return connection;
}

std::optional<ProductConnectionAccount> ProductConnectionAccount::fromJson(const QJsonObject &json)
{
    ProductConnectionAccount account;
    QString label;
    if (!readText(json, QStringLiteral("id"), &account.id) ||
        !readText(json, QStringLiteral("providerAccountId"), &account.providerAccountId) ||
        !readText(json, QStringLiteral("accountLabel"), &label))
        return std::nullopt;
    // The label text alone cannot tell an absent key from "", so the kind is asked again. With ""
    // the label is held and displayName() returns it; with null it stays nullopt and displayName()
    // falls back to providerAccountId.
    if (json.value(QStringLiteral("accountLabel")).isString())
        account.accountLabel = label;
    return account;
}

std::optional<ProductConnection> ProductConnection::fromJson(const QJsonObject &json)
{
    ProductConnection connection;
    if (!readText(json, QStringLiteral("product"), &connection.product) ||
        !textOrAbsent(json, QStringLiteral("provider")) || !textOrAbsent(json, QStringLiteral("label")))
        return std::nullopt;
    connection.connected = json.value(QStringLiteral("connected")) == QJsonValue(true);
    const QJsonValue count = json.value(QStringLiteral("accountCount"));
    // toInt() gives 0 for a number that is not a whole int, so 2.5 reads as 0. The count is not
    // compared with the length of the list below.
    if (count.isDouble())
        connection.accountCount = count.toInt();
    else if (!count.isUndefined() && !count.isNull())
        return std::nullopt;
    const QJsonValue accounts = json.value(QStringLiteral("connections"));
    // Unlike a text key of the wrong kind, a value that is not a list does not fail the record;
    // the accounts just stay empty.
    if (accounts.isArray()) {
        for (const QJsonValue &item : accounts.toArray()) {
            // Only the objects of the list are accounts; anything else is skipped.
            if (!item.isObject())
                continue;
            const std::optional<ProductConnectionAccount> account = ProductConnectionAccount::fromJson(item.toObject());
            if (!account)
                return std::nullopt;
            connection.connections.append(*account);
        }
    }
    return connection;
}

} // namespace solmek
