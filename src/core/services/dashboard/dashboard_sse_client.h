#pragma once

#include "models/dashboard_module_update.h"
#include "services/http/dio_cancel_token.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

class DioClient;

// The client of the dashboard's server-sent-event feed on the API host. Every request goes
// through the shared HTTP client (its headers, token refresh and error step).
class DashboardSseClient {
public:
    using UpdateSink = std::function<void(const DashboardModuleUpdate &update)>;

    explicit DashboardSseClient(DioClient &client);

    // "/dashboard/stream", with "full=true" and "subject_id=<id>" (encoded) when there is
    // something to ask; an empty subject id is none.
    static QString streamPath(bool full, const std::optional<QString> &subjectId);
    // "/dashboard/refresh/<module id as one encoded segment>", with "?subject_id=<id>".
    static QString refreshPath(const QString &moduleId, const std::optional<QString> &subjectId);

    // Opens the full feed and hands every module update to `onUpdate` as it arrives; a bad
    // event is logged and skipped. Ends normally on "complete" or at the end of the body.
    // Throws when the request or the connection fails or the body is not UTF-8. `cancel` gives
    // the feed up at once (then it throws DioException of kind cancel); `onUpdate` may fire it.
    QCoro::Task<void> streamAllModules(bool full, std::optional<QString> subjectId, UpdateSink onUpdate,
                                       std::shared_ptr<DioCancelToken> cancel = {});

    // Asks the server to recompute one module and returns its update; none when none came.
    // Never throws.
    QCoro::Task<std::optional<DashboardModuleUpdate>> refreshModule(QString moduleId, std::optional<QString> subjectId);

private:
    DioClient &m_client;
};

} // namespace solmek
