#pragma once

#include "app/record_feeds.h"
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

class DioClient;

// Every operation on contacts, over ContactRepository. Arguments are checked before any
// request (std::invalid_argument with the message a page shows) and trimmed; each failure is
// logged and passed on. Reads die with `owner` (nullptr: nothing owns them); writes belong to
// the session, and each one the server confirmed is published on the contacts feed.
class ContactService {
public:
    ContactService(DioClient &http, RecordFeed<Contact> &feed);

    // The search goes out as given.
    QCoro::Task<PaginatedResponse<Contact>> getMyContacts(const QObject *owner, PaginationParams params,
                                                          std::optional<QString> search = std::nullopt);
    QCoro::Task<PaginatedResponse<Contact>> getPublicContacts(const QObject *owner, PaginationParams params,
                                                              std::optional<QString> search = std::nullopt);
    // The search goes out trimmed.
    QCoro::Task<PaginatedResponse<Contact>> getCombinedContacts(const QObject *owner, PaginationParams params,
                                                                std::optional<QString> search = std::nullopt);
    // The contact by id (from a link in a message, say): GET "/contacts/<trimmed id>", read from
    // the body's "data" map or the body itself.
    QCoro::Task<Contact> getContact(const QObject *owner, QString id);
    QCoro::Task<Contact> createContact(ContactFields fields);
    QCoro::Task<Contact> updateContact(QString id, ContactFields fields);
    // Clears the contact caches once the server has deleted it.
    QCoro::Task<void> deleteContact(QString id);

    // The checks of create and update, in order: name, description, e-mail.
    static void validateFields(const ContactFields &fields);

private:
    ContactRepository m_repository;
    RecordFeed<Contact> &m_feed;
};

} // namespace solmek
