#pragma once

#include "services/http/dio_request_options.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace solmek {

// Keeps secrets out of the log file and debug output. One deny-list of field names serves
// every logged body (requests and error answers alike); requests themselves are never changed.
class LogRedactor {
public:
    static QString mask() { return QStringLiteral("***"); }

    // The central deny-list: any name whose lower-cased form contains "password", "token",
    // "secret" or "key", and the exact names (any case) "otp", "reason", "rejectionReason",
    // "draftText", "prompt", "guidance", "note" (a task's progress note), "instruction",
    // "freeText" and "context" (what the user wrote about themselves), "invites", "teamInvites"
    // and "failures" (the addresses of people invited), "answer" and "rawContent" (the user's
    // interview answers). Extend it here, nowhere else.
    static bool isSecretField(const QString &name);
    // Query parameters: the field deny-list plus OAuth and signed-address parameters
    // (code, state, signature, credential, sig, policy ...).
    static bool isSecretQueryParameter(const QString &name);

    // Copies with every secret field masked, also inside nested objects and lists.
    static QJsonValue redactJson(const QJsonValue &value);
    // Text that is JSON, a url-encoded form or free text with "name: value" / "name=value" pairs.
    static QString redactText(const QString &text);
    // The URL with secret query values and any password masked.
    static QString redactUrl(const QUrl &url);

    // `text` with every occurrence of `secret`, as it is and percent-encoded, masked (an error
    // text that may quote an address carrying a token).
    static QString withoutSecret(const QString &text, const QString &secret);

    // The texts of the secret fields of a request body (a JSON body, also sent as bytes or text,
    // or a form), nested ones too: an answer that echoes one is logged with it masked.
    static QStringList secretValues(const DioBody &body);

    // The loggable text of a request body or of an answer's body.
    static QString bodyText(const DioBody &body);
    static QString valueText(const QJsonValue &value);
};

} // namespace solmek
