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

class DioClient;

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
// on. Reads die with the owner (nullptr: nothing owns them); writes belong to the session.
class ContactRepository {
public:
    explicit ContactRepository(DioClient &http) : m_http(http) {}

    QCoro::Task<PaginatedResponse<Contact>> getMyContacts(const QObject *owner, PaginationParams params,
                                                          QString search);
    QCoro::Task<PaginatedResponse<Contact>> getPublicContacts(const QObject *owner, PaginationParams params,
                                                              QString search);
    QCoro::Task<PaginatedResponse<Contact>> getCombinedContacts(const QObject *owner, PaginationParams params,
                                                                QString search);
    QCoro::Task<Contact> getContact(const QObject *owner, QString id);
    QCoro::Task<Contact> createContact(ContactFields fields);
    QCoro::Task<Contact> updateContact(QString id, ContactFields fields);
    QCoro::Task<void> deleteContact(QString id);

    // The record of a one-contact answer: the "data" map, else the body map, else an empty map.
    static QJsonObject extractPayload(const QJsonValue &body);

private:
    QCoro::Task<PaginatedResponse<Contact>> page(const QObject *owner, QString path, PaginationParams params,
                                                 QString search, const char *failure);

    DioClient &m_http;
};

} // namespace solmek
