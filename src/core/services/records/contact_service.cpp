/*
 * Checks contact arguments, forwards the calls to ContactRepository and announces confirmed
 * changes on the contacts feed. The checks sit inside the try blocks, so a refused argument is
 * logged and rethrown like a failed request, and nothing is sent for it. A failed request leaves
 * two log lines, the repository's and then the one from here. Writes publish after their await, so
 * the service and the feed must outlive running tasks.
 */
#include "services/records/contact_service.h"

#include "services/http/data_cache.h"

#include <QDebug>
#include <QRegularExpression>

#include <stdexcept>

namespace solmek {

namespace {

void log(const char *line, const std::exception &error)
{
    qDebug().noquote() << QLatin1String(line) + QStringLiteral(": ") + QString::fromUtf8(error.what());
}

// Tests a trimmed copy and leaves `id` as it is, so callers trim it again for the request.
void requireId(const QString &id)
{
    if (id.trimmed().isEmpty())
        throw std::invalid_argument("Contact ID cannot be empty");
}

} // namespace

ContactService::ContactService(DioClient &http, RecordFeed<Contact> &feed) : m_repository(http), m_feed(feed) {}

// Stops at the first failed check, so a blank name is reported before a blank description. The
// fields are not changed; their values are trimmed when ContactFields builds the body.
void ContactService::validateFields(const ContactFields &fields)
{
    if (fields.name.trimmed().isEmpty())
        throw std::invalid_argument("Contact name cannot be empty");
    if (fields.description.trimmed().isEmpty())
        throw std::invalid_argument("Contact description cannot be empty");
    static const QRegularExpression email(QStringLiteral("^[^@]+@[^@]+\\.[^@]+$"));
    // Unset and "" pass, which lets an update send "". The emptiness test looks at the untrimmed
    // value, so "  " goes on to the pattern as "" and is refused.
    if (fields.email && !fields.email->isEmpty() && !email.match(fields.email->trimmed()).hasMatch())
        throw std::invalid_argument("Invalid email format");
}

QCoro::Task<PaginatedResponse<Contact>> ContactService::getMyContacts(const QObject *owner, PaginationParams params,
                                                                      std::optional<QString> search)
{
    try {
        // An unset search becomes an empty string, which pageQuery leaves out of the query.
        auto task = m_repository.getMyContacts(owner, params, search.value_or(QString()));
        const PaginatedResponse<Contact> page = co_await std::move(task);
        co_return page;
    } catch (const std::exception &error) {
        log("[ContactService] Failed to get my contacts", error);
        throw;
    }
}

QCoro::Task<PaginatedResponse<Contact>> ContactService::getPublicContacts(const QObject *owner, PaginationParams params,
                                                                          std::optional<QString> search)
{
    try {
        auto task = m_repository.getPublicContacts(owner, params, search.value_or(QString()));
        const PaginatedResponse<Contact> page = co_await std::move(task);
        co_return page;
    } catch (const std::exception &error) {
        log("[ContactService] Failed to get public contacts", error);
        throw;
    }
}

QCoro::Task<PaginatedResponse<Contact>>
ContactService::getCombinedContacts(const QObject *owner, PaginationParams params, std::optional<QString> search)
{
    try {
        // Trimming turns a blank search into an empty one, so no search field is sent for it.
        auto task = m_repository.getCombinedContacts(owner, params, search.value_or(QString()).trimmed());
        const PaginatedResponse<Contact> page = co_await std::move(task);
        co_return page;
    } catch (const std::exception &error) {
        log("[ContactService] Error getting combined contacts", error);
        throw;
    }
}

QCoro::Task<Contact> ContactService::getContact(const QObject *owner, QString id)
{
    try {
        requireId(id);
        auto task = m_repository.getContact(owner, id.trimmed());
        const Contact contact = co_await std::move(task);
        co_return contact;
    } catch (const std::exception &error) {
        log("[ContactService] Error getting contact", error);
        throw;
    }
}

QCoro::Task<Contact> ContactService::createContact(ContactFields fields)
{
    try {
        validateFields(fields);
        auto task = m_repository.createContact(fields);
        const Contact contact = co_await std::move(task);
        // A contact that comes back with an empty id is returned but not published, since
        // listeners could not tell which record it is.
        if (!contact.id.isEmpty())
            m_feed.publishUpserted(contact);
        co_return contact;
    } catch (const std::exception &error) {
        log("[ContactService] Error creating contact", error);
        throw;
    }
}

QCoro::Task<Contact> ContactService::updateContact(QString id, ContactFields fields)
{
    try {
        // The id is checked before the fields, so with both unusable the caller sees the message
        // about the id.
        requireId(id);
        validateFields(fields);
        auto task = m_repository.updateContact(id.trimmed(), fields);
        const Contact contact = co_await std::move(task);
        if (!contact.id.isEmpty())
            m_feed.publishUpserted(contact);
        co_return contact;
    } catch (const std::exception &error) {
        log("[ContactService] Error updating contact", error);
        throw;
    }
}

QCoro::Task<void> ContactService::deleteContact(QString id)
{
    try {
        requireId(id);
        // One trimmed copy serves the request, the feed and the cache key, so deleting " 42 "
        // clears "contact_42".
        const QString trimmed = id.trimmed();
        auto task = m_repository.deleteContact(trimmed);
        co_await std::move(task);
        // A failed delete throws at the await above, so nothing is announced and the cached data
        // stays.
        m_feed.publishRemoved(trimmed);
        DataCache::clear(QStringLiteral("contacts_combined"));
        DataCache::clear(QStringLiteral("contacts_public"));
        DataCache::clear(QStringLiteral("contacts_private"));
        DataCache::clear(QStringLiteral("contact_") + trimmed);
        qDebug().noquote() << QStringLiteral("[ContactService] Cleared contact caches after deletion");
    } catch (const std::exception &error) {
        log("[ContactService] Error deleting contact", error);
        throw;
    }
}

} // namespace solmek
