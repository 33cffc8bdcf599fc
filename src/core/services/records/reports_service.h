#pragma once

#include "models/entity_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The least of the reports service that other screens need. The id comes as written (from
// a link in a message, say) and is sent as one encoded path segment.
class ReportsService {
public:
    ReportsService() = delete;

    // The report by id: GET "/reports/<id>", read from the body itself when its "id" is text, else from
    // its "data" map. Throws on any failure (logged), an unexpected shape included.
    // The request dies with `owner` (nullptr: nothing owns it).
    static QCoro::Task<ReportDetail> getReport(const QObject *owner, QString id);

    // The report to open for a subject: GET "/reports", the first subject group of that id, its
    // first weekly report, else its first report. None without one and on any failure (logged);
    // never throws.
    static QCoro::Task<std::optional<QString>> getLatestReportIdForSubject(const QObject *owner, QString subjectId);
};

} // namespace solmek
