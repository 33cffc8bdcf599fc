#pragma once

#include "models/entity_records.h"
#include "models/reports/reports_list.h"
#include "models/reports/special_reports_list.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The reports the assistant writes, read-only. Ids come as written (from a link in a message,
// say) and are sent as one encoded path segment. Every request dies with `owner` (nullptr:
// nothing owns it).
class ReportsService {
public:
    ReportsService() = delete;

    // GET "/reports": the body's "data" map, else the body itself when it carries a "groups" list;
    // any other shape is the empty list. Throws on transport, HTTP and read failures (logged).
    static QCoro::Task<ReportsListResponse> list(const QObject *owner);

    // GET "/reports/special", with "capability" when given ("mentions_dossier", "sm_audit"): the
    // body itself when it has a "rows" list, else its "data" map, else no rows. Throws as `list`.
    static QCoro::Task<SpecialReportsListResponse> listSpecial(const QObject *owner,
                                                               std::optional<QString> capability = std::nullopt);

    // The report by id: GET "/reports/<id>", read from the body itself when its "id" is text, else from
    // its "data" map. Throws on any failure (logged), an unexpected shape included.
    static QCoro::Task<ReportDetail> getReport(const QObject *owner, QString id);

    // The report to open for a subject: from `list`, the first subject group of that id, its
    // first weekly report, else its first report. None without one and on any failure (logged);
    // never throws.
    static QCoro::Task<std::optional<QString>> getLatestReportIdForSubject(const QObject *owner, QString subjectId);

    // The pick behind `getLatestReportIdForSubject`.
    static std::optional<QString> latestReportIdIn(const ReportsListResponse &list, const QString &subjectId);
};

} // namespace solmek
