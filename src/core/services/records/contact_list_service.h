#pragma once

#include "models/contact_list.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "services/records/contact_list_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// Every operation on contact lists and their members, over its own ContactListRepository.
// Arguments are checked before any request (std::invalid_argument with the message a page
// shows) and trimmed; searches go out trimmed; each failure is logged and passed on. A bulk
// change the server lacks (404 or 405) falls back to one request per id, in order, stopping at
// the first failure. Requests die with the owner (nullptr: nothing owns them).
class ContactListService {
public:
    explicit ContactListService(const QObject *owner = nullptr);

    QCoro::Task<PaginatedResponse<ContactList>> getMyContactLists(PaginationParams params,
                                                                  std::optional<QString> search = std::nullopt);
    QCoro::Task<PaginatedResponse<ContactList>> getPublicContactLists(PaginationParams params,
                                                                      std::optional<QString> search = std::nullopt);
    QCoro::Task<PaginatedResponse<ContactList>> getCombinedContactLists(PaginationParams params,
                                                                        std::optional<QString> search = std::nullopt);
    QCoro::Task<ContactList> getContactList(QString id);
    QCoro::Task<ContactList> createContactList(QString name, ContactListType type,
                                               std::optional<QString> description = std::nullopt,
                                               std::optional<QStringList> tags = std::nullopt);
    QCoro::Task<void> deleteContactList(QString id);
    QCoro::Task<PaginatedResponse<ContactListMember>>
    getContactListMembers(QString listId, PaginationParams params, std::optional<QString> search = std::nullopt);
    QCoro::Task<ContactListMember> addContactToList(QString listId, QString contactId);
    QCoro::Task<void> removeContactFromList(QString listId, QString contactId);
    QCoro::Task<void> addContactsToListBulk(QString listId, QStringList contactIds);
    QCoro::Task<void> removeContactsFromListBulk(QString listId, QStringList contactIds);

private:
    // The bulk path, else one request per id where the server has no bulk path; the first
    // failure of those stops the rest.
    QCoro::Task<void> bulkOrOneByOne(QString list, QStringList ids, bool adding);

    ContactListRepository m_repository;
};

} // namespace solmek
