#pragma once

#include "app/record_feeds.h"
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

class DioClient;

// Every operation on contact lists and their members, over its own ContactListRepository.
// Arguments are checked before any request (std::invalid_argument with the message a page
// shows) and trimmed; searches go out trimmed; each failure is logged and passed on. A bulk
// change the server lacks (404 or 405) falls back to one request per id, in order, stopping at
// the first failure. Reads die with `owner` (nullptr: nothing owns them); writes belong to the
// session, and a created or deleted list the server confirmed is published on the lists feed
// (a change of members answers no list, so it publishes nothing).
class ContactListService {
public:
    ContactListService(DioClient &http, RecordFeed<ContactList> &feed);

    QCoro::Task<PaginatedResponse<ContactList>> getMyContactLists(const QObject *owner, PaginationParams params,
                                                                  std::optional<QString> search = std::nullopt);
    QCoro::Task<PaginatedResponse<ContactList>> getPublicContactLists(const QObject *owner, PaginationParams params,
                                                                      std::optional<QString> search = std::nullopt);
    QCoro::Task<PaginatedResponse<ContactList>> getCombinedContactLists(const QObject *owner, PaginationParams params,
                                                                        std::optional<QString> search = std::nullopt);
    QCoro::Task<ContactList> getContactList(const QObject *owner, QString id);
    QCoro::Task<ContactList> createContactList(QString name, ContactListType type,
                                               std::optional<QString> description = std::nullopt,
                                               std::optional<QStringList> tags = std::nullopt);
    QCoro::Task<void> deleteContactList(QString id);
    QCoro::Task<PaginatedResponse<ContactListMember>>
    getContactListMembers(const QObject *owner, QString listId, PaginationParams params,
                          std::optional<QString> search = std::nullopt);
    QCoro::Task<ContactListMember> addContactToList(QString listId, QString contactId);
    QCoro::Task<void> removeContactFromList(QString listId, QString contactId);
    QCoro::Task<void> addContactsToListBulk(QString listId, QStringList contactIds);
    QCoro::Task<void> removeContactsFromListBulk(QString listId, QStringList contactIds);

private:
    // The bulk path, else one request per id where the server has no bulk path; the first
    // failure of those stops the rest.
    QCoro::Task<void> bulkOrOneByOne(QString list, QStringList ids, bool adding);

    ContactListRepository m_repository;
    RecordFeed<ContactList> &m_feed;
};

} // namespace solmek
