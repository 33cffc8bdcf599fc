#pragma once

#include "models/contact_list.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "services/http/dio_request_options.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

class DioClient;

// The contact-list endpoints on the API host. Arguments come validated and trimmed from
// ContactListService; ids enter a path as one encoded segment. Each failure is logged and
// passed on. Reads die with their owner (nullptr: nothing owns them); writes belong to the session.
class ContactListRepository {
public:
    explicit ContactListRepository(DioClient &http) : m_http(http) {}

    QCoro::Task<PaginatedResponse<ContactList>> getMyContactLists(const QObject *owner, PaginationParams params,
                                                                  QString search);
    QCoro::Task<PaginatedResponse<ContactList>> getPublicContactLists(const QObject *owner, PaginationParams params,
                                                                      QString search);
    QCoro::Task<PaginatedResponse<ContactList>> getCombinedContactLists(const QObject *owner, PaginationParams params,
                                                                        QString search);
    QCoro::Task<ContactList> getContactList(const QObject *owner, QString id);
    // "type", "name", then "description" and "tags" when there are some.
    QCoro::Task<ContactList> createContactList(ContactListType type, QString name, std::optional<QString> description,
                                               QStringList tags);
    QCoro::Task<void> deleteContactList(QString id);
    QCoro::Task<PaginatedResponse<ContactListMember>> getContactListMembers(const QObject *owner, QString listId,
                                                                            PaginationParams params, QString search);
    QCoro::Task<ContactListMember> addContactToList(QString listId, QString contactId);
    QCoro::Task<void> removeContactFromList(QString listId, QString contactId);
    // The bulk paths; they ask the shared client for no error toast, since a 404 or 405 only
    // means the server lacks them and the service falls back.
    QCoro::Task<void> addContactsToListBulk(QString listId, QStringList contactIds);
    QCoro::Task<void> removeContactsFromListBulk(QString listId, QStringList contactIds);

private:
    DioClient &m_http;
};

} // namespace solmek
