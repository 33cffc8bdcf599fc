#pragma once

#include "models/audit_report.h"
#include "models/audit_trigger_result.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

class DioClient;

// One read of an audit with the SHA-256 of the answer's body, so a page polling a running
// audit can tell an answer it has shown already without reading the record again.
struct AuditDetailRead {
    std::optional<AuditReport> report;
    // Of the whole body; empty when there is no report.
    QByteArray bodyHash;
    // The body's hash was the known one: `report` is not read (none), the shown one stands.
    bool unchanged = false;
};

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
    // GET "/sm-audit/reports" page 1, limit 10: the reports under "data" in the order received;
    // empty for another answer, and when the call fails or one record does not read (logged).
    QCoro::Task<QList<AuditReport>> getReports(const QObject *owner);
    // GET "/sm-audit/reports/" + id: the report on "success", else none (failures logged). An id
    // that cannot be one path segment sends nothing and gives none.
    QCoro::Task<std::optional<AuditReport>> getReportDetail(const QObject *owner, QString reportId);
    // The same read, with the body's hash; a success answer whose body hashes to `knownHash`
    // (when not empty) comes back `unchanged`.
    QCoro::Task<AuditDetailRead> readReportDetail(const QObject *owner, QString reportId, QByteArray knownHash = {});
    // GET "/sm-audit/reports/" + id + "/pdf": data "signedUrl" on "success", else none.
    QCoro::Task<std::optional<QString>> getPdfUrl(const QObject *owner, QString reportId);
    // POST "/sm-audit" {"userIds","startDate","endDate","includeCompetitors"} and, only when
    // given, "competitorUserIds" (an empty list is sent as []). Accepted exactly on "success";
    // refused with the error body's "message", else "Failed to start audit".
    QCoro::Task<AuditTriggerResult> triggerAudit(QStringList userIds, QString startDate, QString endDate,
                                                 bool includeCompetitors, std::optional<QStringList> competitorUserIds);

private:
    DioClient *m_client;
};

} // namespace solmek
