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
};

} // namespace solmek
