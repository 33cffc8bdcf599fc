#pragma once

#include "fake_backend.h"

#include <QDateTime>
#include <QString>

namespace solmek::test {

// The message templates on the API host, kept for the run: 30 e-mail and 30 SMS templates in
// every status (a rejected one with its reason, SMS drafts without a DLT id), 20 WhatsApp ones
// in every status, with examples, headers, footers, buttons and one image header, and 12 voice
// ones (with and without a persona, up to four questions and three details, one with neither
// persona nor questions in Hindi); listed by channel and vendor; create, update, delete and sync.
// Removing the e-mail template "legal-footer-locked" is always refused ({"status": "error"}),
// and creating one named "taken-name" (any channel) or "taken_name" answers 409 with a message,
// so the pages' failures can be tried.
// The sync answers with counts: the second call approves a template under review, the third
// fails with 502, every later one finds nothing new.
void installTemplateRoutes(FakeBackend &backend, const QDateTime &now = QDateTime::currentDateTimeUtc());

inline const QString refusedTemplateName = QStringLiteral("legal-footer-locked");
inline const QString takenTemplateName = QStringLiteral("taken-name");
inline const QString takenWhatsAppTemplateName = QStringLiteral("taken_name");

} // namespace solmek::test
