#pragma once

#include "models/document.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The document library's endpoints on the API host.
class DocumentRepository {
public:
    // GET "/documents/available" with "page" and "limit" (1 and 20 without pagination) and
    // "formats" joined by "," when any are given. A body whose "status" is not "success" is an
    // empty page; a record that does not read is skipped. A failed request is logged and passed on.
    QCoro::Task<PaginatedResponse<Document>> getAvailableDocuments(QStringList formats,
                                                                   std::optional<PaginationParams> pagination);
    // GET "/documents/<id>" (one encoded segment): the record under "data" when "status" is
    // "success" or "success" is true; none for any other body. A failure is logged and passed on.
    QCoro::Task<std::optional<Document>> getDocumentById(QString id);
};

// The library for one page or view, over its own repository. Never fails: a failure is logged
// and answers an empty list or none.
class DocumentService {
public:
    QCoro::Task<QList<Document>> getAvailableDocuments(QStringList formats = {},
                                                       std::optional<PaginationParams> pagination = std::nullopt);
    QCoro::Task<std::optional<Document>> getDocumentById(QString id);

private:
    DocumentRepository m_repository;
};

} // namespace solmek
