/*
 * Reads, creates and deletes contact lists and manages their members over the repository's HTTP
 * client. Paged reads share one template that builds the query, unwraps the reply and parses the
 * items; the other calls build their request themselves. Reads are tied to an owner object, while
 * writes take none. Failures are logged with a text naming the operation and then rethrown, so
 * callers have to handle them. Paths are built where a rejected id is logged in the same way as a
 * failed request.
 */
#include "services/records/contact_list_repository.h"

#include "models/json_record_error.h"
#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/record_requests.h"
#include "services/records/contact_paths.h"
#include "services/records/contact_repository.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace solmek {

namespace {

// Takes a fixed text plus the exception's own words; noquote keeps quotation marks off the line.
void log(const char *line, const std::exception &error)
{
    qDebug().noquote() << QLatin1String(line) + QStringLiteral(": ") + QString::fromUtf8(error.what());
}

// The JSON is serialised here and sent as finished bytes, so the content type has to be named
// explicitly.
DioBody jsonBody(const OrderedJson &json)
{
    return DioBody::bytes(json.toByteArray(), QStringLiteral("application/json"));
}

// Call this inside a try block that logs, as the methods below do, so that an id turned down by
// the segment check leaves a log line too.
QString listPath(const QString &id)
{
    return QStringLiteral("/contact-lists/") + contact_paths::segment(id, "Contact list");
}

// One paged read for any item type with a fromJson. The client is held by reference and must
// outlive the task, and the failure text by pointer, so it has to be a string literal or live as
// long. Failures are logged here, so callers that only await the task must not log them again.
template <typename T>
QCoro::Task<PaginatedResponse<T>> page(DioClient &http, const QObject *owner, QString path, PaginationParams params,
                                       QString search, const char *failure, bool shownByView = false)
{
    try {
        DioRequestOptions options = RecordRequests::read(owner, path);
        // For a view that shows a failed read itself; this has to be set before the options are
        // moved into fetch.
        if (shownByView)
            options.failureShownByView();
        options.queryParameters = contact_paths::pageQuery(params, search);
        auto request = http.fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        // A reply that is not a success gives an empty page built from the requested paging
        // values. It is neither logged nor thrown.
        if (!contact_paths::isSuccess(response.data))
            co_return emptyPage<T>(params);
        // Nothing catches errors per item, so one item whose fromJson throws fails the whole page.
        // An item that is no object reaches fromJson as an empty one.
        const PaginatedResponse<T> out =
            PaginatedResponse<T>::fromJson(PaginatedResponse<T>::extractData(response.data),
                                           [](const QJsonValue &item) { return T::fromJson(item.toObject()); });
        co_return out;
    } catch (const std::exception &error) {
        log(failure, error);
        throw;
    }
}

// The ids go out as given, neither trimmed nor filtered; an empty list is sent as an empty array.
OrderedJson idsBody(const QStringList &ids)
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("contactIds"), QJsonArray::fromStringList(ids));
    return out;
}

} // namespace

// This read and the public and combined ones below differ only in path and log text. They leave
// shownByView off, so the failure is not marked as shown by the view.
QCoro::Task<PaginatedResponse<ContactList>>
ContactListRepository::getMyContactLists(const QObject *owner, PaginationParams params, QString search)
{
    auto task = page<ContactList>(m_http, owner, QStringLiteral("/contact-lists/mine"), params, search,
                                  "[ContactListRepository] Error getting my contact lists");
    const PaginatedResponse<ContactList> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<PaginatedResponse<ContactList>>
ContactListRepository::getPublicContactLists(const QObject *owner, PaginationParams params, QString search)
{
    auto task = page<ContactList>(m_http, owner, QStringLiteral("/contact-lists/public"), params, search,
                                  "[ContactListRepository] Error getting public contact lists");
    const PaginatedResponse<ContactList> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<PaginatedResponse<ContactList>>
ContactListRepository::getCombinedContactLists(const QObject *owner, PaginationParams params, QString search)
{
    auto task = page<ContactList>(m_http, owner, QStringLiteral("/contact-lists/combined"), params, search,
                                  "[ContactListRepository] Error getting combined contact lists");
    const PaginatedResponse<ContactList> out = co_await std::move(task);
    co_return out;
}

// The record is expected at the top level of the answer, without the success envelope that the
// paged reads check.
QCoro::Task<ContactList> ContactListRepository::getContactList(const QObject *owner, QString id)
{
    try {
        // The list's page shows a failed read in its own error view.
        DioRequestOptions options = RecordRequests::read(owner, listPath(id));
        options.failureShownByView();
        auto request = m_http.fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        // Without this check a list or an empty body would convert to an empty object and reach
        // fromJson as if it were a record.
        if (!response.data.isObject())
            throw JsonRecordError(QStringLiteral("ContactList: the answer is not an object"));
        const ContactList list = ContactList::fromJson(response.data.toObject());
        co_return list;
    } catch (const std::exception &error) {
        log("[ContactListRepository] Error getting contact list", error);
        throw;
    }
}

// Text is trimmed before it is sent, and optional keys are left out rather than sent empty. The
// name is sent even when trimming leaves nothing, so callers have to check it first.
QCoro::Task<ContactList> ContactListRepository::createContactList(ContactListType type, QString name,
                                                                  std::optional<QString> description, QStringList tags)
{
    try {
        OrderedJson body = OrderedJson::object();
        body.insert(QStringLiteral("type"), toWire(type)).insert(QStringLiteral("name"), name.trimmed());
        if (description && !description->trimmed().isEmpty())
            body.insert(QStringLiteral("description"), description->trimmed());
        // Blank tags are dropped and the others trimmed: " vip ", "" and "team" become "vip" and
        // "team". Duplicates stay.
        QStringList cleaned;
        for (const QString &tag : std::as_const(tags)) {
            if (!tag.trimmed().isEmpty())
                cleaned << tag.trimmed();
        }
        // When no tag survives the cleaning, the key is left out altogether.
        if (!cleaned.isEmpty())
            body.insert(QStringLiteral("tags"), QJsonArray::fromStringList(cleaned));
        auto request = m_http.fetch(
            RecordRequests::write(QStringLiteral("POST"), QStringLiteral("/contact-lists"), jsonBody(body)));
        const DioResponse response = co_await std::move(request);
        if (!response.data.isObject())
            throw JsonRecordError(QStringLiteral("ContactList: the answer is not an object"));
        const ContactList list = ContactList::fromJson(response.data.toObject());
        co_return list;
    } catch (const std::exception &error) {
        log("[ContactListRepository] Error creating contact list", error);
        throw;
    }
}

// The reply is not examined: a normal return means the request did not throw.
QCoro::Task<void> ContactListRepository::deleteContactList(QString id)
{
    try {
        auto request = m_http.fetch(RecordRequests::write(QStringLiteral("DELETE"), listPath(id)));
        co_await std::move(request);
    } catch (const std::exception &error) {
        log("[ContactListRepository] Error deleting contact list", error);
        throw;
    }
}

QCoro::Task<PaginatedResponse<ContactListMember>> ContactListRepository::getContactListMembers(const QObject *owner,
                                                                                               QString listId,
                                                                                               PaginationParams params,
                                                                                               QString search)
{
    QString path;
    // The path has its own try because the shared read logs only what fails inside it. Widening
    // this block to cover the await below would log a failed request twice.
    try {
        path = listPath(listId) + QStringLiteral("/members");
    } catch (const std::exception &error) {
        log("[ContactListRepository] Error getting contact list members", error);
        throw;
    }
    // The path is already checked here, and the members' view is marked as the one that shows a
    // failed read.
    auto task = page<ContactListMember>(m_http, owner, path, params, search,
                                        "[ContactListRepository] Error getting contact list members",
                                        /*shownByView=*/true);
    const PaginatedResponse<ContactListMember> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<ContactListMember> ContactListRepository::addContactToList(QString listId, QString contactId)
{
    try {
        OrderedJson body = OrderedJson::object();
        // The contact id is trimmed here because it goes into the body; in a path it would pass
        // through the segment check instead.
        body.insert(QStringLiteral("contactId"), contactId.trimmed());
        auto request = m_http.fetch(RecordRequests::write(
            QStringLiteral("POST"), listPath(listId) + QStringLiteral("/members"), jsonBody(body)));
        const DioResponse response = co_await std::move(request);
        // An answer that is no object is handed on as an empty one, which leaves the verdict to
        // fromJson.
        const ContactListMember member = ContactListMember::fromJson(response.data.toObject());
        co_return member;
    } catch (const std::exception &error) {
        log("[ContactListRepository] Error adding contact to list", error);
        throw;
    }
}

QCoro::Task<void> ContactListRepository::removeContactFromList(QString listId, QString contactId)
{
    try {
        // Both ids are checked and encoded separately, so neither can add a path level of its own.
        const QString path =
            listPath(listId) + QStringLiteral("/members/") + contact_paths::segment(contactId, "Contact");
        auto request = m_http.fetch(RecordRequests::write(QStringLiteral("DELETE"), path));
        co_await std::move(request);
    } catch (const std::exception &error) {
        log("[ContactListRepository] Error removing contact from list", error);
        throw;
    }
}

QCoro::Task<void> ContactListRepository::addContactsToListBulk(QString listId, QStringList contactIds)
{
    try {
        DioRequestOptions quiet = RecordRequests::write(
            QStringLiteral("POST"), listPath(listId) + QStringLiteral("/members/bulk"), jsonBody(idsBody(contactIds)));
        // The client shows no toast for this call, so the caller has to tell the user when the
        // rethrown failure arrives. The flag must be set before the options are moved into fetch.
        quiet.setFlag(DioExtra::suppressErrorToast);
        auto request = m_http.fetch(std::move(quiet));
        // The reply is dropped, so a result per contact, if the server sends one, does not reach
        // the caller.
        co_await std::move(request);
    } catch (const std::exception &error) {
        log("[ContactListRepository] Error bulk-adding contacts to list", error);
        throw;
    }
}

// Removing many members is a POST with the ids in the body, while removing one is a DELETE with
// the id in the path.
QCoro::Task<void> ContactListRepository::removeContactsFromListBulk(QString listId, QStringList contactIds)
{
    try {
        DioRequestOptions quiet =
            RecordRequests::write(QStringLiteral("POST"), listPath(listId) + QStringLiteral("/members/bulk/remove"),
                                  jsonBody(idsBody(contactIds)));
        // Quiet like the bulk add: the rethrown exception is the caller's only sign of failure.
        quiet.setFlag(DioExtra::suppressErrorToast);
        auto request = m_http.fetch(std::move(quiet));
        co_await std::move(request);
    } catch (const std::exception &error) {
        log("[ContactListRepository] Error bulk-removing contacts from list", error);
        throw;
    }
}

} // namespace solmek
