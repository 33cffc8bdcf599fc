#pragma once

#include "models/entity_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The least of the contact service that other screens need. The id comes as written (from
// a link in a message, say) and is sent as one encoded path segment.
class ContactService {
public:
    ContactService() = delete;

    // The contact by id: GET "/contacts/<trimmed id>", read from the body's "data" map or the body
    // itself. Throws on any failure (logged), a blank id included.
    // The request dies with `owner` (nullptr: nothing owns it).
    static QCoro::Task<Contact> getContact(const QObject *owner, QString id);
};

} // namespace solmek
