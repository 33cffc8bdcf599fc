/*
 * Lists, loads and deletes conversations over HTTP through the shared DioClient. Each call builds
 * its options, awaits the response and, for the two reads, decodes one of several accepted body
 * shapes. The calls differ in how they fail: the list rethrows, the single load throws for request
 * errors but returns nullopt for a body it can't use, and the delete answers false. No state is
 * kept between calls.
 */
#include "services/chat/conversation_service.h"

#include "models/conversation_not_found_exception.h"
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

// Shared by the list request and by conversationPath(), which appends the id segment.
const QString kConversationsPath = QStringLiteral("/conversations");

void log(const QString &line) { qDebug().noquote() << QStringLiteral("[ConversationService] ") + line; }

// The kind of a decoded body, for the log.
QString bodyKind(const QJsonValue &body)
{
    switch (body.type()) {
    case QJsonValue::Object: return QStringLiteral("map");
    case QJsonValue::Array: return QStringLiteral("list");
    case QJsonValue::String: return QStringLiteral("text");
    case QJsonValue::Double: return QStringLiteral("number");
    case QJsonValue::Bool: return QStringLiteral("bool");
    default: return QStringLiteral("null");
    }
}

// A missing key reads as undefined and an explicit null as null; both count as absent.
bool isPresent(const QJsonValue &value) { return !value.isUndefined() && !value.isNull(); }

// Passed as the item decoder for paged answers and called directly for plain lists. One entry that
// is not an object throws, which fails the whole page instead of skipping the entry.
Conversation conversationItem(const QJsonValue &item)
{
    if (!item.isObject())
        throw JsonRecordError(QStringLiteral("Conversation: a list entry is not an object"));
    return Conversation::fromJson(item.toObject());
}

// Accepts an object with "data" or a bare array. A "data" that is present but not an object
// throws, while a missing or null one falls through to an empty page that still carries the
// requested page and limit.
PaginatedResponse<Conversation> readConversations(const QJsonValue &body, const PaginationParams &params)
{
    PaginatedResponse<Conversation> out;
    const QJsonValue data = body.toObject().value(QStringLiteral("data"));
    if (body.isObject() && isPresent(data)) {
        log(QStringLiteral("Processing paginated response"));
        if (!data.isObject())
            throw JsonRecordError(QStringLiteral("ConversationService: \"data\" is not a paged list"));
        return PaginatedResponse<Conversation>::fromJson(data.toObject(), conversationItem);
    }
    out.pagination.page = params.page;
    out.pagination.limit = params.limit;
    if (body.isArray()) {
        // The older answer: the list alone, all on one page.
        log(QStringLiteral("Processing legacy list response"));
        for (const QJsonValue &item : body.toArray())
            out.items.append(conversationItem(item));
        // The array is taken as the complete result: 3 entries asked for with page 1 and limit 20
        // give total 3 and totalPages 1.
        out.pagination.total = int(out.items.size());
        out.pagination.totalPages = 1;
        return out;
    }
    log(QStringLiteral("No valid conversation data found"));
    return out;
}

} // namespace

// Returns nullopt when the id yields no path segment, so callers must test the result before
// building a URL.
std::optional<QString> ConversationService::conversationPath(const QString &id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        return std::nullopt;
    return kConversationsPath + QLatin1Char('/') + *segment;
}

// The parameters are taken by value because a coroutine keeps its own copies across the await,
// where references could dangle. `owner` is a plain pointer and is not touched after the
// suspension.
QCoro::Task<PaginatedResponse<Conversation>> ConversationService::getConversations(const QObject *owner,
                                                                                   PaginationParams params,
                                                                                   std::optional<QString> source,
                                                                                   std::optional<QString> search)
{
    // Taken before the first await, while the owner surely lives.
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    // "  cats " is sent as "cats", while a blank search counts as none and adds no query
    // parameter.
    const std::optional<QString> trimmed =
        search && !search->trimmed().isEmpty() ? std::optional<QString>(search->trimmed()) : std::nullopt;
    log(QStringLiteral("Getting conversations: page=%1, limit=%2, search=%3")
            .arg(params.page)
            .arg(params.limit)
            .arg(trimmed.value_or(QStringLiteral("-"))));
    options.queryParameters.append({QStringLiteral("page"), QString::number(params.page)});
    options.queryParameters.append({QStringLiteral("limit"), QString::number(params.limit)});
    if (source)
        options.queryParameters.append({QStringLiteral("source"), *source});
    if (trimmed)
        options.queryParameters.append({QStringLiteral("search"), *trimmed});
    try {
        auto request = DioClient::instance().get(DioClient::url(kConversationsPath), options);
        const DioResponse response = co_await std::move(request);
        log(QStringLiteral("Response type: ") + bodyKind(response.data));
        PaginatedResponse<Conversation> page;
        // The inner handler only marks the failure as a parsing one; the rethrow reaches the outer
        // handler, so a bad body logs both messages before the caller sees the exception.
        try {
            page = readConversations(response.data, params);
        } catch (const std::exception &e) {
            log(QStringLiteral("Error parsing conversations: ") + failureMessage(e));
            log(QStringLiteral("Stack trace: not available"));
            throw;
        }
        co_return page;
    } catch (const std::exception &e) {
        log(QStringLiteral("Failed to fetch conversations: ") + failureMessage(e));
        throw;
    }
}

// Callers have three outcomes to handle: a conversation, nullopt when the answer came but held no
// readable conversation, and an exception when the request failed. A 404 and an unusable id both
// arrive as ConversationNotFoundException, so they can be treated alike.
QCoro::Task<std::optional<Conversation>> ConversationService::getConversationById(QString id, std::optional<int> page,
                                                                                  std::optional<int> limit,
                                                                                  bool suppressErrorToast,
                                                                                  const QObject *owner)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    log(QStringLiteral("Getting conversation by ID: %1 (page=%2, limit=%3)")
            .arg(id, page ? QString::number(*page) : QStringLiteral("null"),
                 limit ? QString::number(*limit) : QStringLiteral("null")));
    const std::optional<QString> path = conversationPath(id);
    if (!path) {
        // "", "." and ".." name no conversation and would leave the collection.
        log(QStringLiteral("Failed to fetch conversation: not a conversation id"));
        throw ConversationNotFoundException(id);
    }
    // Each is sent only when given; without them the request has no paging parameters.
    if (page)
        options.queryParameters.append({QStringLiteral("page"), QString::number(*page)});
    if (limit)
        options.queryParameters.append({QStringLiteral("limit"), QString::number(*limit)});
    if (suppressErrorToast)
        options.setFlag(DioExtra::suppressErrorToast);

    // Declared outside the try so that request errors and decoding errors get separate handlers:
    // the first are thrown, the second become nullopt.
    DioResponse response;
    try {
        auto request = DioClient::instance().get(DioClient::url(*path), options);
        response = co_await std::move(request);
    } catch (const DioException &e) {
        // An exception thrown from a handler is not caught by the handlers beside it, so this one
        // goes straight to the caller and skips the failure log.
        if (e.statusCode() == 404)
            throw ConversationNotFoundException(id);
        log(QStringLiteral("Failed to fetch conversation: ") + failureMessage(e));
        throw;
    } catch (const std::exception &e) {
        log(QStringLiteral("Failed to fetch conversation: ") + failureMessage(e));
        throw;
    }

    log(QStringLiteral("Response type: ") + bodyKind(response.data));
    const QJsonObject body = response.data.toObject();
    try {
        // "id" is tested first: a body with both "id" and "data" is read as the conversation
        // itself, and its "data" is not unwrapped.
        if (response.data.isObject() && body.contains(QStringLiteral("id"))) {
            log(QStringLiteral("Processing direct conversation response"));
            co_return Conversation::fromJson(body);
        }
        const QJsonValue data = body.value(QStringLiteral("data"));
        if (response.data.isObject() && isPresent(data)) {
            log(QStringLiteral("Processing wrapped conversation response"));
            // Caught just below, so a "data" of the wrong kind, such as a list, is logged and ends
            // as nullopt.
            if (!data.isObject())
                throw JsonRecordError(QStringLiteral("ConversationService: \"data\" is not a conversation"));
            co_return Conversation::fromJson(data.toObject());
        }
    } catch (const std::exception &e) {
        log(QStringLiteral("Error parsing conversation: ") + failureMessage(e));
        log(QStringLiteral("Stack trace: not available"));
        co_return std::nullopt;
    }
    log(QStringLiteral("No valid conversation data found"));
    co_return std::nullopt;
}

// Reports success as a bool and lets no std::exception out; a bad id and a failed request both
// give false, with the reason only in the log. No owner is set, so the request is not tied to the
// lifetime of any object.
QCoro::Task<bool> ConversationService::deleteConversation(QString id)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
    try {
        const std::optional<QString> path = conversationPath(id);
        if (!path)
            throw std::invalid_argument("not a conversation id");
        auto request = DioClient::instance().del(DioClient::url(*path), {}, options);
        const DioResponse response = co_await std::move(request);
        // Exactly 200 counts as deleted; another status that arrives without an exception, such as
        // 204, gives false and logs nothing here.
        co_return response.statusCode == 200;
    } catch (const std::exception &e) {
        log(QStringLiteral("Failed to delete conversation: ") + failureMessage(e));
        co_return false;
    }
}

} // namespace solmek
