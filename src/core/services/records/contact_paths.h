#pragma once

#include "models/pagination_params.h"
#include "services/http/dio_request_options.h"

#include <QJsonValue>
#include <QString>

// Helpers of the contact and contact-list repositories.
namespace solmek::contact_paths {

// The trimmed id as one encoded path segment; an empty, "." or ".." id throws
// std::invalid_argument before anything is sent.
QString segment(const QString &id, const char *what);
// page and limit, then "search" when it is not empty.
DioFields pageQuery(const PaginationParams &params, const QString &search);
// A body that is the "success" envelope.
bool isSuccess(const QJsonValue &body);

} // namespace solmek::contact_paths
