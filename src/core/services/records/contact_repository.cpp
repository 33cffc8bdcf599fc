/*
 * Builds the contact requests, sends them through the shared DioClient and turns the answers into
 * Contact records. The three list methods differ in path and log line and leave the rest to
 * page(), which also logs for them; the single-contact methods log for themselves. ContactFields
 * writes the JSON bodies: createBody leaves out optional values that are empty, while updateBody
 * sends those that are set, empty or not. Answers holding one contact pass through extractPayload
 * before they are parsed.
 */
#include "services/records/contact_repository.h"

#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/record_requests.h"
#include "services/records/contact_paths.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace solmek {

namespace {

// Unlike an id list, the result may be empty without an exception: {" vip ", " "} gives {"vip"},
// and {" "} gives an empty list.
QStringList cleanTags(const QStringList &tags)
{
    QStringList out;
    for (const QString &tag : tags) {
        const QString trimmed = tag.trimmed();
        if (!trimmed.isEmpty())
            out << trimmed;
    }
    return out;
}

// The keys both bodies open with, present even when a value is blank; createBody and updateBody
// add theirs after these.
OrderedJson start(const ContactFields &f)
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("type"), toWire(f.type))
        .insert(QStringLiteral("name"), f.name.trimmed())
        .insert(QStringLiteral("description"), f.description.trimmed());
    return out;
}

void log(const char *line, const std::exception &error)
{
    qDebug().noquote() << QLatin1String(line) + QStringLiteral(": ") + QString::fromUtf8(error.what());
}

} // namespace

// `failure` is held as a bare pointer across the await, so callers must pass text that outlives
// the task, such as the string literals used below.
QCoro::Task<PaginatedResponse<Contact>> ContactRepository::page(const QObject *owner, QString path,
                                                                PaginationParams params, QString search,
                                                                const char *failure)
{
    try {
        DioRequestOptions options = RecordRequests::read(owner, path);
        options.queryParameters = contact_paths::pageQuery(params, search);
        auto request = m_http.fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        // An answer that arrives without the success envelope becomes an empty page for the same
        // params; nothing is thrown or logged for it.
        if (!contact_paths::isSuccess(response.data))
            co_return emptyPage<Contact>(params);
        // toObject() gives an empty object for an item that is not a map, so such an item reaches
        // Contact::fromJson as {}.
        const PaginatedResponse<Contact> out = PaginatedResponse<Contact>::fromJson(
            PaginatedResponse<Contact>::extractData(response.data),
            [](const QJsonValue &item) { return Contact::fromJson(item.toObject()); });
        co_return out;
    } catch (const std::exception &error) {
        log(failure, error);
        throw;
    }
}

QByteArray ContactFields::createBody() const
{
    OrderedJson out = start(*this);
    const auto optional = [&out](const char *key, const std::optional<QString> &value) {
        if (value && !value->trimmed().isEmpty())
            out.insert(QLatin1String(key), value->trimmed());
    };
    optional("email", email);
    optional("phone", phone);
    optional("organization", organization);
    optional("title", title);
    // Tested after the cleaning, so {" "} leaves the key out just as no tags do.
    const QStringList cleaned = cleanTags(tags);
    if (!cleaned.isEmpty())
        out.insert(QStringLiteral("tags"), QJsonArray::fromStringList(cleaned));
    // Unset and empty both leave the key out; the first test guards the dereference in the second.
    if (specialDays && !specialDays->isEmpty())
        out.insert(QStringLiteral("specialDays"), OrderedJson::arrayOf(*specialDays));
    return out.toByteArray();
}

QByteArray ContactFields::updateBody() const
{
    OrderedJson out = start(*this);
    // Asks whether a value is set, not what it holds: nullopt leaves the key out, while "  " is
    // trimmed and sent as "".
    const auto given = [&out](const char *key, const std::optional<QString> &value) {
        if (value)
            out.insert(QLatin1String(key), value->trimmed());
    };
    given("email", email);
    given("phone", phone);
    given("organization", organization);
    given("title", title);
    // Tags have no unset state, so an update states the whole list, which is [] when no usable tag
    // remains.
    out.insert(QStringLiteral("tags"), QJsonArray::fromStringList(cleanTags(tags)));
    // Unset days go out as [], the same as an empty list, so this body cannot say that the days
    // should stay as they are.
    out.insert(QStringLiteral("specialDays"), OrderedJson::arrayOf(specialDays.value_or(QList<SpecialDay>())));
    return out.toByteArray();
}

// {"data": {"id": "7"}} gives {"id": "7"}, and {"id": "7"} is returned whole. A "data" that is a
// list or null also falls back to the whole body, and a body that is an array gives {}.
QJsonObject ContactRepository::extractPayload(const QJsonValue &body)
{
    if (!body.isObject())
        return {};
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    return data.isObject() ? data.toObject() : body.toObject();
}

QCoro::Task<PaginatedResponse<Contact>> ContactRepository::getMyContacts(const QObject *owner, PaginationParams params,
                                                                         QString search)
{
    // Needs no try of its own: page() logs the failure with the text passed here and rethrows it.
    auto task =
        page(owner, QStringLiteral("/contacts/mine"), params, search, "[ContactRepository] Error getting my contacts");
    const PaginatedResponse<Contact> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<PaginatedResponse<Contact>> ContactRepository::getPublicContacts(const QObject *owner,
                                                                             PaginationParams params, QString search)
{
    auto task = page(owner, QStringLiteral("/contacts/public"), params, search,
                     "[ContactRepository] Error getting public contacts");
    const PaginatedResponse<Contact> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<PaginatedResponse<Contact>> ContactRepository::getCombinedContacts(const QObject *owner,
                                                                               PaginationParams params, QString search)
{
    auto task = page(owner, QStringLiteral("/contacts/combined"), params, search,
                     "[ContactRepository] Error getting combined contacts");
    const PaginatedResponse<Contact> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<Contact> ContactRepository::getContact(const QObject *owner, QString id)
{
    try {
        // Runs before the fetch, so an unusable id throws without a request and is still logged
        // below.
        const QString path = QStringLiteral("/contacts/") + contact_paths::segment(id, "Contact");
        auto request = m_http.fetch(RecordRequests::read(owner, path));
        const DioResponse response = co_await std::move(request);
        const Contact contact = Contact::fromJson(extractPayload(response.data));
        co_return contact;
    } catch (const std::exception &error) {
        log("[ContactRepository] Error getting contact", error);
        throw;
    }
}

QCoro::Task<Contact> ContactRepository::createContact(ContactFields fields)
{
    try {
        // createBody() has already serialised the JSON, so it is passed as bytes with its content
        // type stated.
        auto request = m_http.fetch(
            RecordRequests::write(QStringLiteral("POST"), QStringLiteral("/contacts"),
                                  DioBody::bytes(fields.createBody(), QStringLiteral("application/json"))));
        const DioResponse response = co_await std::move(request);
        const Contact contact = Contact::fromJson(extractPayload(response.data));
        co_return contact;
    } catch (const std::exception &error) {
        log("[ContactRepository] Error creating contact", error);
        throw;
    }
}

QCoro::Task<Contact> ContactRepository::updateContact(QString id, ContactFields fields)
{
    try {
        const QString path = QStringLiteral("/contacts/") + contact_paths::segment(id, "Contact");
        auto request = m_http.fetch(RecordRequests::write(
            QStringLiteral("PUT"), path, DioBody::bytes(fields.updateBody(), QStringLiteral("application/json"))));
        const DioResponse response = co_await std::move(request);
        // The result is read from the answer and not from `fields`, so the caller gets the record
        // as the server reports it.
        const Contact contact = Contact::fromJson(extractPayload(response.data));
        co_return contact;
    } catch (const std::exception &error) {
        log("[ContactRepository] Error updating contact", error);
        throw;
    }
}

QCoro::Task<void> ContactRepository::deleteContact(QString id)
{
    try {
        const QString path = QStringLiteral("/contacts/") + contact_paths::segment(id, "Contact");
        auto request = m_http.fetch(RecordRequests::write(QStringLiteral("DELETE"), path));
        // The answer is not inspected; an await that does not throw counts as a successful delete.
        co_await std::move(request);
    } catch (const std::exception &error) {
        log("[ContactRepository] Error deleting contact", error);
        throw;
    }
}

} // namespace solmek
