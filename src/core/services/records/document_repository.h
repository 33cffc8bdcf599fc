#pragma once

#include "models/document.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "services/http/dio_request_options.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

// The document library's endpoints on the API host. Every request dies with its `owner`
// when one is given (the page or sheet that asked).
class DocumentRepository {
public:
    // GET "/documents/available" with "page" and "limit" (1 and 20 without pagination) and
    // "formats" joined by "," when any are given. A body whose "status" is not "success" is an
    // empty page; a record that does not read is skipped. A failed request is logged and passed on.
    QCoro::Task<PaginatedResponse<Document>> getAvailableDocuments(const QObject *owner, QStringList formats,
                                                                   std::optional<PaginationParams> pagination);
    // GET "/documents/<id>" (one encoded segment): the record under "data" when "status" is
    // "success" or "success" is true; none for any other body. A failure is logged and passed on.
    QCoro::Task<std::optional<Document>> getDocumentById(const QObject *owner, QString id);
};

// The library for a page or view, over the repository. Never fails: a failure is logged and
// answers an empty list or none. Each call names the object whose end cancels it.
class DocumentService {
public:
    using Factory = std::function<std::unique_ptr<DocumentService>()>;

    DocumentService() = default;
    virtual ~DocumentService() = default;

    virtual QCoro::Task<QList<Document>>
    getAvailableDocuments(const QObject *owner, QStringList formats = {},
                          std::optional<PaginationParams> pagination = std::nullopt);
    virtual QCoro::Task<std::optional<Document>> getDocumentById(const QObject *owner, QString id);

    // "/documents/<id>/content", where a document's content is saved; nothing for an id that
    // cannot stand as one path segment.
    static std::optional<QString> contentPath(const QString &id);

    // A new service, or what the factory installed for tests and renders makes.
    static std::unique_ptr<DocumentService> create();
    // An empty factory restores the default.
    static void setFactoryForTesting(Factory factory);
};

} // namespace solmek
