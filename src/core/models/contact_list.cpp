/*
 * Reads contact lists and their membership rows from JSON and writes them back. Both readers go
 * through the chat_json helpers and pass their record name along, so that a failure says which
 * record and key it came from. Missing texts become empty strings or unset optionals, while a
 * present value of the wrong kind ends the read. The writers emit each key every time, with null
 * for what is unset.
 */
#include "models/contact_list.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"

#include <QJsonArray>

namespace solmek {

namespace {

// Tells a missing date from a bad one: no text gives nullopt, text that does not parse throws. For
// a list whose "createdAt" is "soon" the message reads: ContactList: "createdAt" is not a date.
std::optional<QDateTime> optDate(const QJsonObject &json, const char *key, const char *record)
{
    const std::optional<QString> text = chat_json::optText(json, QLatin1String(key), record);
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> date = chat_json::parseIsoDateTime(*text);
    if (!date)
        throw JsonRecordError(QLatin1String(record) + QStringLiteral(": \"") + QLatin1String(key) +
                              QStringLiteral("\" is not a date"));
    return date;
}

// A default-built OrderedJson stands for JSON null, so an unset date keeps its key in the output.
OrderedJson dateOrNull(const std::optional<QDateTime> &date)
{
    return date ? OrderedJson(chat_json::isoText(*date)) : OrderedJson();
}

} // namespace

ContactListType contactListTypeFromJson(const QString &text)
{
    // Upper-casing first lets "public" and "Public" match as well. The empty text that fromJson
    // passes for a missing type falls to PRIVATE, so a list is never made public by omission.
    return text.toUpper() == QLatin1String("PUBLIC") ? ContactListType::PUBLIC : ContactListType::PRIVATE;
}

QString ContactList::memberCountText() const
{
    if (memberCount == 0)
        return QStringLiteral("No contacts");
    if (memberCount == 1)
        return QStringLiteral("1 contact");
    return QString::number(memberCount) + QStringLiteral(" contacts");
}

ContactList ContactList::fromJson(const QJsonObject &wrapped)
{
    constexpr const char *record = "ContactList";
    const QJsonValue data = wrapped.value(QLatin1String("data"));
    // The wrapper is opened only when "data" holds an object; with null or text there, the outer
    // object itself is read as the record. All later reads must use json, not wrapped.
    const QJsonObject json = data.isObject() ? data.toObject() : wrapped;
    const auto opt = [&json](const char *key) { return chat_json::optText(json, QLatin1String(key), record); };
    ContactList l;
    l.id = opt("id").value_or(QString());
    l.ownerId = opt("ownerId");
    l.createdBy = opt("createdBy");
    l.type = contactListTypeFromJson(opt("type").value_or(QString()));
    l.name = opt("name").value_or(QString());
    l.description = opt("description");
    const QJsonValue tags = json.value(QLatin1String("tags"));
    // Absent tags leave the list empty. One element that is not text fails the whole record
    // instead of being skipped, since toString() would otherwise turn it into an empty tag.
    if (!chat_json::isAbsent(tags)) {
        if (!tags.isArray())
            chat_json::typeError(record, QStringLiteral("tags"), "a list");
        for (const QJsonValue &tag : tags.toArray()) {
            if (!tag.isString())
                chat_json::typeError(record, QStringLiteral("tags"), "a list of texts");
            l.tags.append(tag.toString());
        }
    }
    const QJsonValue metadata = json.value(QLatin1String("metadata"));
    if (!chat_json::isAbsent(metadata)) {
        // The code counts on typeError not returning: toObject() on another kind would quietly
        // give an empty object, which toJson would then write in place of the real value.
        if (!metadata.isObject())
            chat_json::typeError(record, QStringLiteral("metadata"), "an object");
        l.metadata = metadata.toObject();
    }
    // A missing count becomes 0, which memberCountText shows as "No contacts".
    l.memberCount = chat_json::optInt(json, QStringLiteral("memberCount"), record).value_or(0);
    // Without a status the member keeps its default, active.
    if (const auto status = opt("recordStatus"))
        l.recordStatus = recordStatusFromJson(*status);
    l.createdAt = optDate(json, "createdAt", record);
    l.updatedAt = optDate(json, "updatedAt", record);
    return l;
}

OrderedJson ContactList::toJson() const
{
    // The result is the bare record without a "data" wrapper, which fromJson also accepts. Keys go
    // in one by one in the order wanted for the output. Unset optionals become null, but empty
    // tags become an empty array.
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("ownerId"), OrderedJson::orNull(ownerId))
        .insert(QStringLiteral("createdBy"), OrderedJson::orNull(createdBy))
        .insert(QStringLiteral("type"), toWire(type))
        .insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("description"), OrderedJson::orNull(description))
        .insert(QStringLiteral("tags"), QJsonArray::fromStringList(tags))
        .insert(QStringLiteral("metadata"), metadata ? OrderedJson(*metadata) : OrderedJson())
        .insert(QStringLiteral("memberCount"), memberCount)
        .insert(QStringLiteral("recordStatus"), toWire(recordStatus))
        .insert(QStringLiteral("createdAt"), dateOrNull(createdAt))
        .insert(QStringLiteral("updatedAt"), dateOrNull(updatedAt));
    return out;
}

ContactListMember ContactListMember::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "ContactListMember";
    const auto opt = [&json](const char *key) { return chat_json::optText(json, QLatin1String(key), record); };
    ContactListMember m;
    m.id = opt("id").value_or(QString());
    m.contactListId = opt("contactListId").value_or(QString());
    m.contactId = opt("contactId").value_or(QString());
    const QJsonValue contact = json.value(QLatin1String("contact"));
    // The contact is optional in a row: absent leaves it unset and contactId is then the only
    // reference to it. When present it must be readable, because an error thrown by
    // Contact::fromJson is not caught here and fails the whole row.
    if (!chat_json::isAbsent(contact)) {
        if (!contact.isObject())
            chat_json::typeError(record, QStringLiteral("contact"), "an object");
        m.contact = Contact::fromJson(contact.toObject());
    }
    m.addedAt = optDate(json, "addedAt", record);
    m.addedBy = opt("addedBy");
    return m;
}

OrderedJson ContactListMember::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("contactListId"), contactListId)
        .insert(QStringLiteral("contactId"), contactId)
        .insert(QStringLiteral("contact"), contact ? contact->toJson() : OrderedJson())
        .insert(QStringLiteral("addedAt"), dateOrNull(addedAt))
        .insert(QStringLiteral("addedBy"), OrderedJson::orNull(addedBy));
    return out;
}

} // namespace solmek
