#pragma once

#include "models/contact.h"
#include "models/entity_records.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "services/records/contact_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// Every operation on contacts, over ContactRepository. Arguments are checked before any
// request (std::invalid_argument with the message a page shows) and trimmed; each failure is
// logged and passed on. Requests die with `owner` (nullptr: nothing owns them).
class ContactService {
public:
    ContactService() = delete;

    // The search goes out as given.
    static QCoro::Task<PaginatedResponse<Contact>> getMyContacts(const QObject *owner, PaginationParams params,
                                                                 std::optional<QString> search = std::nullopt);
    static QCoro::Task<PaginatedResponse<Contact>> getPublicContacts(const QObject *owner, PaginationParams params,
                                                                     std::optional<QString> search = std::nullopt);
    // The search goes out trimmed.
    static QCoro::Task<PaginatedResponse<Contact>> getCombinedContacts(const QObject *owner, PaginationParams params,
                                                                       std::optional<QString> search = std::nullopt);
    // The contact by id (from a link in a message, say): GET "/contacts/<trimmed id>", read from
    // the body's "data" map or the body itself.
    static QCoro::Task<Contact> getContact(const QObject *owner, QString id);
    static QCoro::Task<Contact> createContact(const QObject *owner, ContactFields fields);
    static QCoro::Task<Contact> updateContact(const QObject *owner, QString id, ContactFields fields);
    // Clears the contact caches once the server has deleted it.
    static QCoro::Task<void> deleteContact(const QObject *owner, QString id);

    // The checks of create and update, in order: name, description, e-mail.
    static void validateFields(const ContactFields &fields);
};

} // namespace solmek
