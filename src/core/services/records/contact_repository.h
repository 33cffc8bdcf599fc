#pragma once

#include "models/contact.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// What a contact is created or updated with.
struct ContactFields {
    ContactType type = ContactType::PUBLIC;
    QString name;
    QString description;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> organization;
    std::optional<QString> title;
    QStringList tags;
    std::optional<QList<SpecialDay>> specialDays;

    // "type", "name", "description", then the set, non-empty fields; tags and days only when
    // there are some.
    QByteArray createBody() const;
    // The same keys, but every given field is sent ("" clears it) and tags and days always.
    QByteArray updateBody() const;
};

// The contact endpoints on the API host. Arguments come validated and trimmed from
// ContactService; ids enter a path as one encoded segment. Each failure is logged and passed
// on. Requests die with the owner (nullptr: nothing owns them).
class ContactRepository {
public:
    ContactRepository() = delete;

    static QCoro::Task<PaginatedResponse<Contact>> getMyContacts(const QObject *owner, PaginationParams params,
                                                                 QString search);
    static QCoro::Task<PaginatedResponse<Contact>> getPublicContacts(const QObject *owner, PaginationParams params,
                                                                     QString search);
    static QCoro::Task<PaginatedResponse<Contact>> getCombinedContacts(const QObject *owner, PaginationParams params,
                                                                       QString search);
    static QCoro::Task<Contact> getContact(const QObject *owner, QString id);
    static QCoro::Task<Contact> createContact(const QObject *owner, ContactFields fields);
    static QCoro::Task<Contact> updateContact(const QObject *owner, QString id, ContactFields fields);
    static QCoro::Task<void> deleteContact(const QObject *owner, QString id);

    // The record of a one-contact answer: the "data" map, else the body map, else an empty map.
    static QJsonObject extractPayload(const QJsonValue &body);
};

// A page whose answer is not a "success" envelope: no items, the page and limit asked for.
template <typename T>
PaginatedResponse<T> emptyPage(const PaginationParams &params)
{
    PaginatedResponse<T> page;
    page.pagination.page = params.page;
    page.pagination.limit = params.limit;
    return page;
}

} // namespace solmek
