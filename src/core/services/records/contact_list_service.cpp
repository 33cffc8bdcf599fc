/*
 * Checks contact-list arguments, hands the request to the repository and publishes confirmed
 * creations and deletions on the lists feed. The public methods share one shape: inside a try they
 * check and trim, start the repository task, await it and return its answer, while the catch logs
 * a line and rethrows. As they are coroutines, a refused argument reaches the caller through the
 * awaited task, not at the call. The two bulk methods meet in bulkOrOneByOne, where
 * missingBulkPath decides whether single requests may replace a failed bulk one. Tasks use the
 * service after suspending, so it must outlive them.
 */
#include "services/records/contact_list_service.h"

#include "services/http/dio_exception.h"

#include <QDebug>

#include <stdexcept>

namespace solmek {

namespace {

void log(const char *line, const std::exception &error)
{
    // The + operators bind tighter than <<, so the whole line is joined before it is streamed. The
    // exception text is read as UTF-8, while `line` has to be Latin-1, as the literals passed here
    // are.
    qDebug().noquote() << QLatin1String(line) + QStringLiteral(": ") + QString::fromUtf8(error.what());
}

// Tests a trimmed copy, so "   " is refused like "". Nothing is handed back; the callers trim the
// id again for the request.
void requireListId(const QString &id)
{
    if (id.trimmed().isEmpty())
        throw std::invalid_argument("Contact list ID cannot be empty");
}

// Callers run this after requireListId, so when both ids are blank the message about the list is
// the one thrown.
void requireContactId(const QString &id)
{
    if (id.trimmed().isEmpty())
        throw std::invalid_argument("Contact ID cannot be empty");
}

// Trims the ids and drops blank ones, keeping order and duplicates: {" a ", "", "b", "b"} gives
// {"a", "b", "b"}.
QStringList cleanIds(const QStringList &ids)
{
    QStringList out;
    for (const QString &id : ids) {
        const QString trimmed = id.trimmed();
        if (!trimmed.isEmpty())
            out << trimmed;
    }
    // Tested after the cleaning, so {" "} is refused like an empty list and no request goes out
    // with nothing to change.
    if (out.isEmpty())
        throw std::invalid_argument("At least one contact ID is required");
    return out;
}

// The status of a bulk request the server does not offer, or none.
std::optional<int> missingBulkPath(const std::exception_ptr &failure)
{
    // Rethrowing gives access to the type and status of a stored exception. `failure` must not be
    // null, as std::rethrow_exception requires; bulkOrOneByOne returns early when nothing failed.
    try {
        std::rethrow_exception(failure);
    } catch (const DioException &e) {
        // The status may be absent, so it is tested before it is read. A 404 is returned as 404; a
        // 500 or no status ends in nullopt.
        const std::optional<int> status = e.statusCode();
        if (status && (*status == 404 || *status == 405))
            return status;
    } catch (...) {
    }
    // Other exception types end here too. Nothing is lost by the catch-all, because the caller
    // still holds the exception and rethrows it.
    return std::nullopt;
}

} // namespace

// The feed is kept by reference, and so is the client inside the repository, so both must outlive
// the service.
ContactListService::ContactListService(DioClient &http, RecordFeed<ContactList> &feed)
    : m_repository(http), m_feed(feed)
{
}

QCoro::Task<PaginatedResponse<ContactList>>
ContactListService::getMyContactLists(const QObject *owner, PaginationParams params, std::optional<QString> search)
{
    try {
        // No search and a blank one both become an empty string, and "  ann " becomes "ann".
        auto task = m_repository.getMyContactLists(owner, params, search.value_or(QString()).trimmed());
        const PaginatedResponse<ContactList> out = co_await std::move(task);
        co_return out;
    } catch (const std::exception &error) {
        log("[ContactListService] Error getting my contact lists", error);
        throw;
    }
}

QCoro::Task<PaginatedResponse<ContactList>>
ContactListService::getPublicContactLists(const QObject *owner, PaginationParams params, std::optional<QString> search)
{
    try {
        auto task = m_repository.getPublicContactLists(owner, params, search.value_or(QString()).trimmed());
        const PaginatedResponse<ContactList> out = co_await std::move(task);
        co_return out;
    } catch (const std::exception &error) {
        log("[ContactListService] Error getting public contact lists", error);
        throw;
    }
}

QCoro::Task<PaginatedResponse<ContactList>> ContactListService::getCombinedContactLists(const QObject *owner,
                                                                                        PaginationParams params,
                                                                                        std::optional<QString> search)
{
    try {
        auto task = m_repository.getCombinedContactLists(owner, params, search.value_or(QString()).trimmed());
        const PaginatedResponse<ContactList> out = co_await std::move(task);
        co_return out;
    } catch (const std::exception &error) {
        log("[ContactListService] Error getting combined contact lists", error);
        throw;
    }
}

QCoro::Task<ContactList> ContactListService::getContactList(const QObject *owner, QString id)
{
    try {
        // Stands inside the try so that a refused id is logged in the same way as a failed
        // request.
        requireListId(id);
        auto task = m_repository.getContactList(owner, id.trimmed());
        const ContactList out = co_await std::move(task);
        co_return out;
    } catch (const std::exception &error) {
        log("[ContactListService] Error getting contact list", error);
        throw;
    }
}

QCoro::Task<ContactList> ContactListService::createContactList(QString name, ContactListType type,
                                                               std::optional<QString> description,
                                                               std::optional<QStringList> tags)
{
    try {
        if (name.trimmed().isEmpty())
            throw std::invalid_argument("Contact list name cannot be empty");
        auto task = m_repository.createContactList(type, name.trimmed(), description, tags.value_or(QStringList()));
        const ContactList out = co_await std::move(task);
        // An answer with an empty id is still returned to the caller but not published, so the
        // feed carries no list that cannot be identified.
        if (!out.id.isEmpty())
            m_feed.publishUpserted(out);
        co_return out;
    } catch (const std::exception &error) {
        log("[ContactListService] Error creating contact list", error);
        throw;
    }
}

QCoro::Task<void> ContactListService::deleteContactList(QString id)
{
    try {
        requireListId(id);
        auto task = m_repository.deleteContactList(id.trimmed());
        co_await std::move(task);
        // Follows the await, so a request that throws announces no removal. The id is trimmed as
        // in the request, so both name the same list.
        m_feed.publishRemoved(id.trimmed());
    } catch (const std::exception &error) {
        log("[ContactListService] Error deleting contact list", error);
        throw;
    }
}

QCoro::Task<PaginatedResponse<ContactListMember>>
ContactListService::getContactListMembers(const QObject *owner, QString listId, PaginationParams params,
                                          std::optional<QString> search)
{
    try {
        requireListId(listId);
        auto task =
            m_repository.getContactListMembers(owner, listId.trimmed(), params, search.value_or(QString()).trimmed());
        const PaginatedResponse<ContactListMember> out = co_await std::move(task);
        co_return out;
    } catch (const std::exception &error) {
        log("[ContactListService] Error getting contact list members", error);
        throw;
    }
}

QCoro::Task<ContactListMember> ContactListService::addContactToList(QString listId, QString contactId)
{
    try {
        requireListId(listId);
        requireContactId(contactId);
        auto task = m_repository.addContactToList(listId.trimmed(), contactId.trimmed());
        const ContactListMember out = co_await std::move(task);
        co_return out;
    } catch (const std::exception &error) {
        log("[ContactListService] Error adding contact to list", error);
        throw;
    }
}

QCoro::Task<void> ContactListService::removeContactFromList(QString listId, QString contactId)
{
    try {
        requireListId(listId);
        requireContactId(contactId);
        auto task = m_repository.removeContactFromList(listId.trimmed(), contactId.trimmed());
        co_await std::move(task);
    } catch (const std::exception &error) {
        log("[ContactListService] Error removing contact from list", error);
        throw;
    }
}

// Expects a trimmed list id and cleaned, non-empty ids, and leaves error logging to the two public
// bulk methods that call it. `adding` picks between add and remove in the bulk step and in the
// fallback alike.
QCoro::Task<void> ContactListService::bulkOrOneByOne(QString list, QStringList ids, bool adding)
{
    // C++ forbids co_await inside a catch handler, so the exception is stored and the fallback,
    // which has to await, runs after the handler has ended.
    std::exception_ptr failure;
    try {
        if (adding) {
            auto bulk = m_repository.addContactsToListBulk(list, ids);
            co_await std::move(bulk);
        } else {
            auto bulk = m_repository.removeContactsFromListBulk(list, ids);
            co_await std::move(bulk);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // A 404 or 405 leads on to the single requests. Any other failure, a 500 for example, is
    // rethrown as it came and no single request is tried.
    const std::optional<int> status = missingBulkPath(failure);
    if (!status)
        std::rethrow_exception(failure);
    qDebug().noquote() << (adding ? QStringLiteral("[ContactListService] Bulk add not available (status ")
                                  : QStringLiteral("[ContactListService] Bulk remove not available (status ")) +
                              QString::number(*status) +
                              (adding ? QStringLiteral("). Falling back to sequential adds.")
                                      : QStringLiteral("). Falling back to sequential removes."));
    // Each request is awaited before the next one starts. With ids a, b and c and a failure on b,
    // the change to a stands, c is not sent, and the exception for b leaves through the caller's
    // log and rethrow.
    for (const QString &id : ids) {
        if (adding) {
            // The member in the answer is discarded, as the bulk methods return no value.
            auto one = m_repository.addContactToList(list, id);
            co_await std::move(one);
        } else {
            auto one = m_repository.removeContactFromList(list, id);
            co_await std::move(one);
        }
    }
}

QCoro::Task<void> ContactListService::addContactsToListBulk(QString listId, QStringList contactIds)
{
    try {
        requireListId(listId);
        // cleanIds runs before bulkOrOneByOne is entered, so an unusable id list throws here
        // without starting a request.
        auto task = bulkOrOneByOne(listId.trimmed(), cleanIds(contactIds), true);
        co_await std::move(task);
    } catch (const std::exception &error) {
        log("[ContactListService] Error bulk adding contacts to list", error);
        throw;
    }
}

QCoro::Task<void> ContactListService::removeContactsFromListBulk(QString listId, QStringList contactIds)
{
    try {
        requireListId(listId);
        // `false` selects removal; the checks and the fallback are otherwise those of
        // addContactsToListBulk.
        auto task = bulkOrOneByOne(listId.trimmed(), cleanIds(contactIds), false);
        co_await std::move(task);
    } catch (const std::exception &error) {
        log("[ContactListService] Error bulk removing contacts from list", error);
        throw;
    }
}

} // namespace solmek
