/*
 * Wraps the server's pending-action endpoints as coroutines. A call builds its path from a checked
 * id, sends the request through one of two shared helpers or the client itself, and hands back
 * parsed JSON or nothing. Most reads first require a success envelope and throw
 * PendingActionsFormatError without one, while the approving and rejecting calls report success
 * simply by not throwing. No state is kept between calls, so paging and retries are left to the
 * caller.
 */
#include "services/pending_actions/pending_actions_api.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace solmek {

namespace {

// Both bases have no trailing slash; pathUnder adds the one before the id.
const QString actionsBase = QStringLiteral("/pending-actions");
const QString broadcastBase = QStringLiteral("/broadcast/pending-actions");

QString requirePath(const std::optional<QString> &path)
{
    // Stops the call before a request is made. As this runs inside a coroutine, the caller meets
    // the exception when awaiting the task, not at the call itself.
    if (!path)
        throw std::invalid_argument("the pending action id cannot stand in a path");
    return *path;
}

std::optional<QString> pathUnder(const QString &base, const QString &id, const QString &rest)
{
    // The id goes in only as the segment this check returns, and a refused id gives no path at
    // all. With segment "42" and rest "/approve" the action base yields
    // "/pending-actions/42/approve".
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        return std::nullopt;
    return base + QLatin1Char('/') + *segment + rest;
}

// `ownToasts` as for postTo below.
QCoro::Task<DioResponse> getFrom(const QObject *owner, QString path, DioFields query,
                                 std::shared_ptr<DioCancelToken> cancel = {}, bool ownToasts = false)
{
    // Path, query and token are taken by value, because a coroutine may outlive the caller's
    // temporaries; `owner` stays a plain pointer and is used only to build the options.
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.queryParameters = std::move(query);
    options.cancelToken = std::move(cancel);
    if (ownToasts)
        options.setFlag(DioExtra::suppressErrorToast);
    auto request = DioClient::instance().get(path, std::move(options));
    DioResponse response = co_await std::move(request);
    co_return response;
}

// `ownToasts`: the caller tells the user about every failure itself (an expected 409 included), so
// the client's generic failure toast would say it twice.
QCoro::Task<void> postTo(const QObject *owner, QString path, std::optional<QJsonObject> body,
                         std::shared_ptr<DioCancelToken> cancel = {}, bool ownToasts = false)
{
    // No body and an empty object are different requests: without a value the default DioBody is
    // sent, with {} an empty JSON object.
    DioBody wire;
    if (body)
        wire = DioBody(*body);
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.cancelToken = std::move(cancel);
    if (ownToasts)
        options.setFlag(DioExtra::suppressErrorToast);
    auto request = DioClient::instance().post(path, std::move(wire), std::move(options));
    co_await std::move(request);
}

} // namespace

bool PendingActionsApi::isSuccessEnvelope(const QJsonValue &body)
{
    if (!body.isObject())
        return false;
    const QJsonObject object = body.toObject();
    // Either sign is enough: "status" equal to "success", or "success" as a real true. The text
    // "true" or the number 1 does not count.
    return object.value(QStringLiteral("status")).toString() == QLatin1String("success") ||
           object.value(QStringLiteral("success")) == QJsonValue(true);
}

PendingActionsPage PendingActionsApi::readPage(const QJsonValue &data)
{
    PendingActionsPage page;
    // Missing or mistyped members turn into empty ones here, so data without "items" gives an
    // empty page, not an error.
    const QJsonObject object = data.toObject();
    for (const QJsonValue &entry : object.value(QStringLiteral("items")).toArray()) {
        // Entries that are no objects are skipped, so a page may hold fewer items than the server
        // listed.
        if (entry.isObject())
            page.items.append(entry.toObject());
    }
    const QJsonValue total = object.value(QStringLiteral("pagination")).toObject().value(QStringLiteral("totalPages"));
    // The count is at least 1: 7 stays 7 and 0 becomes 1, as does a fraction such as 2.5, for
    // which toInt returns its default. An absent or null count leaves the page's own default in
    // place.
    if (total.isDouble())
        page.totalPages = qMax(1, total.toInt(1));
    else if (!total.isUndefined() && !total.isNull())
        // A count that is no number says nothing of the pages after this one: the read fails.
        throw PendingActionsFormatError("the pending actions page count is no number");
    return page;
}

QCoro::Task<PendingActionsPage> PendingActionsApi::list(const QObject *owner, int page,
                                                        std::optional<QString> actionType, int limit)
{
    DioFields query{{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QString::number(limit)}};
    // Without a type the parameter is left out, not sent empty.
    if (actionType)
        query.append({QStringLiteral("actionType"), *actionType});
    auto request = getFrom(owner, actionsBase, std::move(query));
    const DioResponse response = co_await std::move(request);
    // Checked before reading, since readPage would turn an error answer into an empty page that
    // looks like a valid one.
    if (!isSuccessEnvelope(response.data))
        throw PendingActionsFormatError("the pending actions answer is no success envelope");
    co_return readPage(response.data.toObject().value(QStringLiteral("data")));
}

QCoro::Task<QList<QJsonObject>> PendingActionsApi::threadDrafts(const QObject *owner, QString threadId,
                                                                QString platform,
                                                                std::shared_ptr<DioCancelToken> cancel)
{
    // Asks for one page of at most threadLimit replies for this thread and platform, and follows
    // no further pages.
    DioFields query{{QStringLiteral("actionType"), QStringLiteral("DM_REPLY")},
                    {QStringLiteral("threadId"), threadId},
                    {QStringLiteral("platform"), platform},
                    {QStringLiteral("status"), threadStatuses},
                    {QStringLiteral("limit"), QString::number(threadLimit)}};
    auto request = getFrom(owner, actionsBase, std::move(query), std::move(cancel));
    const DioResponse response = co_await std::move(request);
    const QJsonObject body = response.data.toObject();
    // Stricter than isSuccessEnvelope: only "status" counts here, so an answer with just
    // "success": true is refused.
    if (!response.data.isObject() || body.value(QStringLiteral("status")).toString() != QLatin1String("success"))
        throw PendingActionsFormatError("the thread drafts answer is no success envelope");
    // The page count is dropped, yet readPage still checks it, so a count that is no number fails
    // this call too.
    co_return readPage(body.value(QStringLiteral("data"))).items;
}

QCoro::Task<QJsonObject> PendingActionsApi::fetch(const QObject *owner, QString id)
{
    // A single action is read under the broadcast base, not the one list() uses.
    const QString path = requirePath(broadcastPath(id));
    auto request = getFrom(owner, path, {});
    const DioResponse response = co_await std::move(request);
    if (!isSuccessEnvelope(response.data))
        throw PendingActionsFormatError("the pending action answer is no success envelope");
    const QJsonValue data = response.data.toObject().value(QStringLiteral("data"));
    if (data.isObject())
        co_return data.toObject();
    // Other data is wrapped so that the caller still gets an object: "data": [1] returns
    // {"data":[1]}. If the envelope has no "data", the result is an empty object, because Qt does
    // not store undefined members.
    co_return QJsonObject{{QStringLiteral("data"), data}};
}

QCoro::Task<PendingActionsPage> PendingActionsApi::listBroadcast(const QObject *owner, int page, int limit)
{
    DioFields query{{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QString::number(limit)}};
    auto request = getFrom(owner, broadcastBase, std::move(query));
    const DioResponse response = co_await std::move(request);
    if (!isSuccessEnvelope(response.data))
        throw PendingActionsFormatError("the broadcast requests answer is no success envelope");
    const QJsonValue data = response.data.toObject().value(QStringLiteral("data"));
    // The answer comes in two shapes: an object with items and pagination, which readPage handles,
    // or a bare array of rows.
    if (!data.isArray())
        co_return readPage(data);
    PendingActionsPage rows;
    for (const QJsonValue &entry : data.toArray()) {
        if (entry.isObject())
            rows.items.append(entry.toObject());
    }
    // A bare array says nothing about pages, so `totalPages` keeps its default.
    co_return rows;
}

QCoro::Task<void> PendingActionsApi::approve(QString id, std::optional<QJsonObject> body)
{
    // No owner and no cancel token are passed, so neither can be used to call the request off. The
    // final true turns off the client's own failure toast, which leaves telling the user to the
    // caller; the other deciding calls below do the same.
    auto request = postTo(nullptr, requirePath(actionPath(id, QStringLiteral("/approve"))), std::move(body), {}, true);
    co_await std::move(request);
}

QCoro::Task<void> PendingActionsApi::reject(QString id, std::optional<QJsonObject> body)
{
    // Works like approve(): an absent body is sent as none, and a failure arrives as an exception.
    auto request = postTo(nullptr, requirePath(actionPath(id, QStringLiteral("/reject"))), std::move(body), {}, true);
    co_await std::move(request);
}

QCoro::Task<void> PendingActionsApi::approveRecipients(QString id, QStringList recipientIds)
{
    // The ids go out as given, in their order and with duplicates; an empty list is sent as [] and
    // not held back.
    const QJsonObject body{{QStringLiteral("recipientIds"), QJsonArray::fromStringList(recipientIds)}};
    auto request = postTo(nullptr, requirePath(actionPath(id, QStringLiteral("/approve-recipients"))), body, {}, true);
    co_await std::move(request);
}

QCoro::Task<QJsonObject> PendingActionsApi::recipientsSummary(const QObject *owner, QString id)
{
    // Its callers toast on their own, or ignore a failure on purpose (the small list's silent read).
    auto request = getFrom(owner, requirePath(actionPath(id, QStringLiteral("/recipients-summary"))), {}, {}, true);
    const DioResponse response = co_await std::move(request);
    // Returns the whole answer without an envelope check, so the caller has to look for its
    // members. An answer that is no object becomes an empty one.
    co_return response.data.toObject();
}

QCoro::Task<void> PendingActionsApi::approveAll(QString id, std::optional<QString> recipientsHash)
{
    // A body is sent in any case: {} without a hash, otherwise one with "recipientsHash".
    QJsonObject body;
    if (recipientsHash)
        body.insert(QStringLiteral("recipientsHash"), *recipientsHash);
    auto request = postTo(nullptr, requirePath(actionPath(id, QStringLiteral("/approve-all"))), body, {}, true);
    co_await std::move(request);
}

QCoro::Task<void> PendingActionsApi::approveBroadcast(QString id, std::optional<QJsonObject> body)
{
    auto request =
        postTo(nullptr, requirePath(broadcastPath(id, QStringLiteral("/approve"))), std::move(body), {}, true);
    co_await std::move(request);
}

QCoro::Task<void> PendingActionsApi::rejectBroadcast(QString id, QJsonObject body)
{
    // The body is required here, so unlike in reject() a JSON object is sent even when it is
    // empty.
    auto request =
        postTo(nullptr, requirePath(broadcastPath(id, QStringLiteral("/reject"))), std::move(body), {}, true);
    co_await std::move(request);
}

QCoro::Task<std::optional<QString>> PendingActionsApi::regenerateCopy(const QObject *owner, QString id, QString prompt)
{
    // The id travels in the body, so it needs no path check. The client is called directly because
    // postTo drops the answer, which is needed here, and because the address lies on another host.
    const QJsonObject body{{QStringLiteral("pendingActionId"), id}, {QStringLiteral("prompt"), prompt}};
    auto request = DioClient::instance().post(DioClient::url(regeneratePath, MicroserviceHost::ai), DioBody(body),
                                              DioRequestOptions::forOwner(owner));
    const DioResponse response = co_await std::move(request);
    if (!response.data.isObject())
        co_return std::nullopt;
    const QJsonObject answer = response.data.toObject();
    // Tried in this order. {"text":null,"content":"Hi"} gives "Hi", but {"text":"
    // ","content":"Hi"} gives nothing, because "text" is present and decides.
    for (const char *name : {"text", "content", "message"}) {
        const QString key = QString::fromLatin1(name);
        const QJsonValue value = answer.value(key);
        // A null member counts as absent, as everywhere the pending actions are read.
        if (value.isUndefined() || value.isNull())
            continue;
        // The first member present decides, even when it is blank.
        QString copy;
        // Other types are turned into text instead of being refused: 5 becomes "5", and an object
        // becomes its compact JSON.
        if (value.isString())
            copy = value.toString();
        else if (value.isDouble())
            copy = QString::number(value.toDouble());
        else if (value.isBool())
            copy = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else if (value.isObject())
            copy = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        else if (value.isArray())
            copy = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        // Trimming is only for the test; a copy that is not blank is returned with its outer
        // blanks.
        if (copy.trimmed().isEmpty())
            co_return std::nullopt;
        co_return copy;
    }
    co_return std::nullopt;
}

QJsonObject PendingActionsApi::reasonBody(const QString &reason)
{
    const QString trimmed = reason.trimmed();
    // A blank reason gives an empty object with no "reason" member, while "  late " gives
    // {"reason":"late"}.
    if (trimmed.isEmpty())
        return {};
    return {{QStringLiteral("reason"), trimmed}};
}

QString PendingActionsApi::localIsoTime(const QDateTime &time)
{
    // Carries no zone offset, so the text alone does not tell which zone it is in: 14:30:09 and 7
    // ms on 5 March 2024 reads "2024-03-05T14:30:09.007".
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QJsonObject PendingActionsApi::manuallyPostedBody(const QDateTime &now)
{
    // The caller supplies the time, so equal input gives an equal body.
    return {{QStringLiteral("manuallyPosted"), true}, {QStringLiteral("postedAt"), localIsoTime(now)}};
}

std::optional<QString> PendingActionsApi::actionPath(const QString &id, const QString &rest)
{
    // Empty when the id cannot form a path segment; the calls above pass the result through
    // requirePath, which turns that into an exception.
    return pathUnder(actionsBase, id, rest);
}

std::optional<QString> PendingActionsApi::broadcastPath(const QString &id, const QString &rest)
{
    return pathUnder(broadcastBase, id, rest);
}

} // namespace solmek
