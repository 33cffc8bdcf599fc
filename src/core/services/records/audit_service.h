#pragma once

#include "models/audit_report.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

namespace solmek {

class DioClient;

// The social-media audit client on the API host. Holds the shared client and nothing else;
// each page makes its own. Every call ends its failures itself (one "[AuditService]" line)
// and never throws. Each request dies with `owner` (nullptr: nothing owns it).
class AuditService {
public:
    AuditService();
    explicit AuditService(DioClient &client);

    // GET "/sm-audit/latest": the report under "data" when "status" is "success"; none for any
    // other answer, and on a failure or a record that does not read (logged).
    QCoro::Task<std::optional<AuditReport>> getLatestReport(const QObject *owner);

private:
    DioClient *m_client;
};

} // namespace solmek
