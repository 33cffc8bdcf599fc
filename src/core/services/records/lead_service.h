#pragma once

#include "services/http/record_requests.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

namespace solmek {

class AuthService;
class DioClient;

// The contact requests of the contact form, sent as leads to "/lead/submit" on the API host,
// held by CoreServices. A lead is only handed over: nothing reads it back, so no feed follows.
class LeadService {
public:
    LeadService(DioClient &http, AuthService &auth);

    static inline const QString submitPath = QStringLiteral("/lead/submit");

    // POST {"kind": "CONTACT", "payload": {...}} (see contactBody). Completes once the server
    // took it; any failure is logged and rethrown (a DioException carries status and body).
    QCoro::Task<void> submitContact(QString email, QString message, QString name, QString phone);

    // The body: every text trimmed; "name" is the typed one, else the signed-in user's; "name",
    // "phone" and "message" are left out when empty.
    QJsonObject contactBody(const QString &email, const QString &message, const QString &name,
                            const QString &phone) const;

private:
    QCoro::Task<void> post(QString kind, QJsonObject body);

    RecordRequests m_requests;
    AuthService &m_auth;
};

} // namespace solmek
