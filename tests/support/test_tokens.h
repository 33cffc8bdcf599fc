#pragma once

#include <QString>

#include <optional>

// The session's entries in the credential store, as the tests set them up and look at them.
// Writes and deletes go through TokenStore (held in memory and written through); reads go to the
// store itself, so a check sees what really went through.
namespace solmek::test {

// What the credential store holds under `key`, past TokenStore's memory; nullopt when absent.
std::optional<QString> storedSecret(const QString &key);

// Through TokenStore.
void writeSecret(const QString &key, const QString &value);
void removeSecret(const QString &key);

// The access token and its expiry (ms since the epoch); without an expiry the stored one goes.
// The refresh token stays as it is.
void storeAccessToken(const QString &access, std::optional<qint64> expiresAt);
// The token pair and its expiry, as storeAccessToken.
void storeTokens(const QString &access, const QString &refresh, std::optional<qint64> expiresAt);

// The token pair, the expiry and the user id, all gone.
void forgetTokens();

// An expiry an hour from now, ms since the epoch: a token with it is valid well past the margin.
qint64 anHourFromNow();

} // namespace solmek::test
