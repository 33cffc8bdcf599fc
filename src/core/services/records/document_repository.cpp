/*
 * Fetches lists of documents and single documents in two layers. DocumentRepository sends the
 * request, logs a failed one and throws it on; DocumentService wraps it, logs again and turns the
 * exception into an empty list or nullopt, so its callers need no try block. The service also
 * builds the path of a document's content and is made through create, which a test can redirect
 * with a factory.
 */
#include "services/records/document_repository.h"

#include "models/json_record_error.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

namespace {

void log(const QString &line) { qDebug().noquote() << line; }

// Made on first use and shared by create and setFactoryForTesting; it is an empty function until a
// test sets it.
DocumentService::Factory &factory()
{
    static DocumentService::Factory made;
    return made;
}

} // namespace

QCoro::Task<PaginatedResponse<Document>>
DocumentRepository::getAvailableDocuments(const QObject *owner, QStringList formats,
                                          std::optional<PaginationParams> pagination)
{
    // Without pagination the first page of 20 is asked for.
    const PaginationParams page = pagination.value_or(PaginationParams{1, 20});
    // Taken before the first await, while the owner surely lives.
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.queryParameters.append({QStringLiteral("page"), QString::number(page.page)});
    options.queryParameters.append({QStringLiteral("limit"), QString::number(page.limit)});
    // The formats travel as one value: "pdf" and "txt" become "pdf,txt". An empty list sends no
    // filter.
    if (!formats.isEmpty())
        options.queryParameters.append({QStringLiteral("formats"), formats.join(QLatin1Char(','))});
    // Declared outside the try block so that only request failures are logged here. Past that
    // block it always holds a value, because the handler throws on.
    std::optional<DioResponse> answer;
    try {
        auto request = DioClient::instance().get(QStringLiteral("/documents/available"), options);
        answer = co_await std::move(request);
    } catch (const std::exception &e) {
        log(QStringLiteral("[DocumentRepository] Failed to fetch documents: ") + failureMessage(e));
        throw;
    }
    // A body that is no object becomes an empty one, has no "status" and so ends as the empty page
    // below.
    const QJsonObject body = answer->data.toObject();
    if (body.value(QStringLiteral("status")).toString() != QLatin1String("success")) {
        // An empty page that still says which page was asked for.
        PaginatedResponse<Document> empty;
        empty.pagination.page = page.page;
        empty.pagination.limit = page.limit;
        co_return empty;
    }
    const QJsonObject data = PaginatedResponse<Document>::extractData(body.value(QStringLiteral("data")));
    // One record that does not read costs only that record, not the whole page.
    QJsonObject readable = data;
    QJsonArray kept;
    for (const QJsonValue &item : data.value(QStringLiteral("items")).toArray()) {
        try {
            // A trial run whose result is dropped: of three records with a bad second one, the
            // first and third are kept and then parsed again below. Only JsonRecordError is
            // forgiven; another exception ends the call.
            Document::fromJson(item.toObject());
            kept.append(item);
        } catch (const JsonRecordError &e) {
            log(QStringLiteral("[DocumentRepository] Skipped a document record: ") + QString::fromUtf8(e.what()));
        }
    }
    // Replaces the list alone; the other keys of the page stay as they came, so its totals may
    // still count skipped records.
    readable.insert(QStringLiteral("items"), kept);
    co_return PaginatedResponse<Document>::fromJson(
        readable, [](const QJsonValue &item) { return Document::fromJson(item.toObject()); });
}

QCoro::Task<std::optional<Document>> DocumentRepository::getDocumentById(const QObject *owner, QString id)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(owner);
    std::optional<DioResponse> answer;
    try {
        const std::optional<QString> segment = entityIdPathSegment(id);
        // Thrown inside the try block so that an unusable id is logged like a failed request
        // before it reaches the caller.
        if (!segment)
            throw std::invalid_argument("the document id cannot stand in a path");
        auto request = DioClient::instance().get(QStringLiteral("/documents/") + *segment, options);
        answer = co_await std::move(request);
    } catch (const std::exception &e) {
        log(QStringLiteral("[DocumentRepository] Failed to fetch document ") + id + QStringLiteral(": ") +
            failureMessage(e));
        throw;
    }
    if (!answer->data.isObject())
        co_return std::nullopt;
    const QJsonObject body = answer->data.toObject();
    // Either form of success is enough: "status" with the text "success", or "success" with the
    // JSON value true. The text "true" does not count.
    const bool success = body.value(QStringLiteral("status")).toString() == QLatin1String("success") ||
                         body.value(QStringLiteral("success")).toBool(false);
    // An answer without a usable document gives nothing; only a failed request or an unreadable
    // record throws.
    if (!success || !body.value(QStringLiteral("data")).isObject())
        co_return std::nullopt;
    co_return Document::fromJson(body.value(QStringLiteral("data")).toObject());
}

QCoro::Task<QList<Document>> DocumentService::getAvailableDocuments(const QObject *owner, QStringList formats,
                                                                    std::optional<PaginationParams> pagination)
{
    try {
        // The repository lives in this coroutine's frame and so outlasts the await below.
        DocumentRepository repository;
        auto fetch = repository.getAvailableDocuments(owner, std::move(formats), std::move(pagination));
        const PaginatedResponse<Document> page = co_await std::move(fetch);
        // Only the records are passed on; the paging details are dropped.
        co_return page.items;
    } catch (const std::exception &e) {
        log(QStringLiteral("[DocumentService] Failed to get documents: ") + failureMessage(e));
    }
    // An empty list thus stands for a failed read as well as for no documents.
    co_return QList<Document>{};
}

QCoro::Task<std::optional<Document>> DocumentService::getDocumentById(const QObject *owner, QString id)
{
    try {
        DocumentRepository repository;
        // The id is copied, not moved, because the handler below still needs it for its log line.
        auto fetch = repository.getDocumentById(owner, id);
        const std::optional<Document> document = co_await std::move(fetch);
        co_return document;
    } catch (const std::exception &e) {
        log(QStringLiteral("[DocumentService] Failed to fetch document ") + id + QStringLiteral(": ") +
            failureMessage(e));
    }
    co_return std::nullopt;
}

// Builds the path only and sends nothing: "42" gives "/documents/42/content".
std::optional<QString> DocumentService::contentPath(const QString &id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        return std::nullopt;
    return QStringLiteral("/documents/") + *segment + QStringLiteral("/content");
}

std::unique_ptr<DocumentService> DocumentService::create()
{
    // A factory that is set decides alone what the caller receives and owns.
    if (factory())
        return factory()();
    return std::make_unique<DocumentService>();
}

// Passing an empty function brings back the plain DocumentService.
void DocumentService::setFactoryForTesting(Factory made) { factory() = std::move(made); }

} // namespace solmek
