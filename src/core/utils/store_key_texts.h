#pragma once

#include <QString>

#include <optional>

namespace solmek {

// The app-store connectors' client-side tests of what the user loads or types. None of them
// looks at the key material beyond its marker lines.

// The begin and end lines of an unencrypted PKCS #8 private key (RFC 7468).
QString pkcs8BeginLine();
QString pkcs8EndLine();

// True when the text holds both complete marker lines, in any order; an encrypted or a
// traditional key (another label) fails.
bool isPkcs8PrivateKey(const QString &text);
// True when the text holds the complete begin line.
bool hasPkcs8BeginLine(const QString &text);

// The "client_email" of a service-account JSON key: an object whose "type" is
// "service_account", whose "client_email" is a non-empty string and whose "private_key" holds
// the begin line's words without the hyphens. None for anything else, text that is not JSON
// included.
std::optional<QString> serviceAccountEmail(const QString &text);

// Two or more dot-joined segments of lower-case letters, digits and underscores, the first
// beginning with a letter; matched against the whole text as given (callers trim).
bool isAndroidPackageName(const QString &text);

} // namespace solmek
