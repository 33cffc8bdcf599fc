#pragma once

#include "models/document.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "services/http/dio_request_options.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

// The document library's endpoints on the API host.
class DocumentRepository {
public:
    // Requests die with `owner` when one is given (the page or sheet that asked).
    explicit DocumentRepository(QObject *owner = nullptr) : m_owner(owner), m_hasOwner(owner != nullptr) {}

    // GET "/documents/available" with "page" and "limit" (1 and 20 without pagination) and
    // "formats" joined by "," when any are given. A body whose "status" is not "success" is an
    // empty page; a record that does not read is skipped. A failed request is logged and passed on.
    QCoro::Task<PaginatedResponse<Document>> getAvailableDocuments(QStringList formats,
                                                                   std::optional<PaginationParams> pagination);
    // GET "/documents/<id>" (one encoded segment): the record under "data" when "status" is
    // "success" or "success" is true; none for any other body. A failure is logged and passed on.
    QCoro::Task<std::optional<Document>> getDocumentById(QString id);

private:
    DioRequestOptions options() const;

    QPointer<QObject> m_owner;
    bool m_hasOwner = false;
};

// The library for one page or view, over its own repository. Never fails: a failure is logged
// and answers an empty list or none.
class DocumentService {
public:
    using Factory = std::function<std::unique_ptr<DocumentService>(QObject *owner)>;

    explicit DocumentService(QObject *owner = nullptr) : m_repository(owner) {}
    virtual ~DocumentService() = default;

    virtual QCoro::Task<QList<Document>>
    getAvailableDocuments(QStringList formats = {}, std::optional<PaginationParams> pagination = std::nullopt);
    virtual QCoro::Task<std::optional<Document>> getDocumentById(QString id);

    // A service for a view whose requests die with `owner`: over a new repository, or what the
    // factory installed for tests and renders makes.
    static std::unique_ptr<DocumentService> create(QObject *owner);
    // An empty factory restores the default.
    static void setFactoryForTesting(Factory factory);

private:
    DocumentRepository m_repository;
};

} // namespace solmek
