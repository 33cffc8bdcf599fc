/*
 * Reads contacts with their special days and list memberships from JSON, writes contacts back, and
 * derives the texts shown for them. Reading is strict: a missing required field, a wrong type or
 * an unreadable date throws JsonRecordError, so no half-read contact is returned. Nested records
 * are read by their own fromJson through optRecordList, so one bad special day fails the whole
 * contact. The memberships in lists are read but not written by toJson.
 */
#include "models/contact.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"

#include <QJsonArray>

namespace solmek {

namespace {

constexpr const char *kRecord = "Contact";

// Absent and null both fail, but a present empty text passes, so callers can rely on the key and
// not on its content.
QString required(const QJsonObject &json, const char *key, const char *record)
{
    const std::optional<QString> value = chat_json::optText(json, QLatin1String(key), record);
    if (!value)
        throw JsonRecordError(QLatin1String(record) + QStringLiteral(": \"") + QLatin1String(key) +
                              QStringLiteral("\" is required"));
    return *value;
}

// Keeps two cases apart: no date at all gives nullopt, while a text that does not parse throws.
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

// An absent key gives an empty list. One entry that is not a text fails the whole read instead of
// being skipped, so the result matches the JSON list entry for entry.
QStringList texts(const QJsonObject &json, const char *key, const char *record)
{
    QStringList out;
    const QJsonValue value = json.value(QLatin1String(key));
    if (chat_json::isAbsent(value))
        return out;
    if (!value.isArray())
        chat_json::typeError(record, QLatin1String(key), "a list");
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isString())
            chat_json::typeError(record, QLatin1String(key), "a list of texts");
        out.append(entry.toString());
    }
    return out;
}

OrderedJson dateOrNull(const std::optional<QDateTime> &date)
{
    return date ? OrderedJson(chat_json::isoText(*date)) : OrderedJson();
}

// Treats nullopt and an empty text alike, which spares the display methods stray separators around
// empty parts.
bool filled(const std::optional<QString> &text) { return text && !text->isEmpty(); }

} // namespace

// Text that matches no known type becomes PUBLIC instead of failing the read.
ContactType contactTypeFromJson(const QString &text) { return fromWireOr(text, ContactType::PUBLIC); }

RecordStatus recordStatusFromJson(const QString &text) { return fromWireOr(text, RecordStatus::active); }

// These labels are also what SpecialDay::toJson writes, and specialDayTypeFromLabel compares
// against their lower-case forms. Change a wording in both places, or a saved day comes back as
// OTHER.
QString specialDayTypeLabel(SpecialDayType type)
{
    switch (type) {
    case SpecialDayType::BIRTHDAY: return QStringLiteral("Birthday");
    case SpecialDayType::WORK_ANNIVERSARY: return QStringLiteral("Work Anniversary");
    case SpecialDayType::WEDDING_ANNIVERSARY: return QStringLiteral("Wedding Anniversary");
    // Leaves the switch for the shared return below. Without a default case, compilers can warn
    // when a new type has no label.
    case SpecialDayType::OTHER: break;
    }
    return QStringLiteral("Other");
}

SpecialDayType specialDayTypeFromLabel(const QString &label)
{
    // Case and outer blanks do not count: " Birthday " is read as BIRTHDAY.
    const QString key = label.toLower().trimmed();
    if (key == QLatin1String("birthday"))
        return SpecialDayType::BIRTHDAY;
    if (key == QLatin1String("work anniversary"))
        return SpecialDayType::WORK_ANNIVERSARY;
    if (key == QLatin1String("wedding anniversary"))
        return SpecialDayType::WEDDING_ANNIVERSARY;
    return SpecialDayType::OTHER;
}

// The "id" is looked up only for its type check: a text is dropped, any other type but null
// throws.
SpecialDay SpecialDay::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "SpecialDay";
    SpecialDay day;
    const QString label = chat_json::text(json, QStringLiteral("label"), record);
    day.type = specialDayTypeFromLabel(label);
    // Keeps the label as received, not trimmed or lower-cased, so that toJson can write it back
    // unchanged. "Graduation" gives OTHER with customLabel "Graduation".
    if (day.type == SpecialDayType::OTHER && !label.isEmpty())
        day.customLabel = label;
    (void)chat_json::optText(json, QStringLiteral("id"), record);
    const std::optional<QDateTime> date = optDate(json, "date", record);
    if (!date)
        throw JsonRecordError(QStringLiteral("SpecialDay: \"date\" is required"));
    day.date = *date;
    return day;
}

OrderedJson SpecialDay::toJson() const
{
    // customLabel counts only for OTHER, so one left over on a BIRTHDAY is ignored. OTHER without
    // a custom label is written as "Other".
    const QString label =
        type == SpecialDayType::OTHER && filled(customLabel) ? *customLabel : specialDayTypeLabel(type);
    // Only the calendar day of the held time is written and the time of day is dropped. Zero
    // padding keeps the form fixed: 5 March 2024 gives 2024-03-05.
    const QDate d = date.date();
    const QString text = QStringLiteral("%1-%2-%3")
                             .arg(d.year(), 4, 10, QLatin1Char('0'))
                             .arg(d.month(), 2, 10, QLatin1Char('0'))
                             .arg(d.day(), 2, 10, QLatin1Char('0'));
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("label"), label).insert(QStringLiteral("date"), text);
    return out;
}

ContactListInfo ContactListInfo::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "ContactListInfo";
    // Braces evaluate their entries from left to right, so when both keys are missing the error
    // names "id". The "description" is then checked for its type but not kept.
    ContactListInfo info{required(json, "id", record), required(json, "name", record)};
    (void)chat_json::optText(json, QStringLiteral("description"), record);
    return info;
}

Contact Contact::fromJson(const QJsonObject &json)
{
    // Gives nullopt for an absent key and throws for a value that is not text, with the record
    // name already filled in.
    const auto opt = [&json](const char *key) { return chat_json::optText(json, QLatin1String(key), kRecord); };
    Contact c;
    c.id = required(json, "id", kRecord);
    c.ownerId = opt("ownerId");
    c.createdBy = opt("createdBy");
    // Without a "type" the member keeps its own default; only a present text goes through
    // contactTypeFromJson and its fallback.
    if (const auto type = opt("type"))
        c.type = contactTypeFromJson(*type);
    c.name = required(json, "name", kRecord);
    c.description = opt("description").value_or(QString());
    c.email = opt("email");
    c.phone = opt("phone");
    c.whatsappCc = opt("whatsappCc");
    c.whatsapp = opt("whatsapp");
    c.organization = opt("organization");
    c.title = opt("title");
    c.tags = texts(json, "tags", kRecord);
    const QJsonValue metadata = json.value(QLatin1String("metadata"));
    // An absent "metadata" leaves the optional unset, while {} sets it to an empty object, so the
    // two stay distinct. What is inside is not checked here; metadataList filters it on use.
    if (!chat_json::isAbsent(metadata)) {
        if (!metadata.isObject())
            chat_json::typeError(kRecord, QStringLiteral("metadata"), "an object");
        c.metadata = metadata.toObject();
    }
    if (const auto status = opt("recordStatus"))
        c.recordStatus = recordStatusFromJson(*status);
    c.createdAt = optDate(json, "createdAt", kRecord);
    c.updatedAt = optDate(json, "updatedAt", kRecord);
    // A missing "lists" and an empty one both end as an empty list. The same holds for
    // "specialDays".
    c.lists = chat_json::optRecordList<ContactListInfo>(json, QStringLiteral("lists"), kRecord)
                  .value_or(QList<ContactListInfo>());
    c.specialDays = chat_json::optRecordList<SpecialDay>(json, QStringLiteral("specialDays"), kRecord)
                        .value_or(QList<SpecialDay>());
    return c;
}

// Every key is inserted whether or not the contact has a value for it, and in this fixed order.
OrderedJson Contact::toJson() const
{
    OrderedJson days = OrderedJson::arrayOf(specialDays);
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("ownerId"), OrderedJson::orNull(ownerId))
        .insert(QStringLiteral("createdBy"), OrderedJson::orNull(createdBy))
        .insert(QStringLiteral("type"), toWire(type))
        .insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("description"), description)
        .insert(QStringLiteral("email"), OrderedJson::orNull(email))
        .insert(QStringLiteral("phone"), OrderedJson::orNull(phone))
        .insert(QStringLiteral("whatsappCc"), OrderedJson::orNull(whatsappCc))
        .insert(QStringLiteral("whatsapp"), OrderedJson::orNull(whatsapp))
        .insert(QStringLiteral("organization"), OrderedJson::orNull(organization))
        .insert(QStringLiteral("title"), OrderedJson::orNull(title))
        .insert(QStringLiteral("tags"), QJsonArray::fromStringList(tags))
        .insert(QStringLiteral("metadata"), metadata ? OrderedJson(*metadata) : OrderedJson())
        .insert(QStringLiteral("recordStatus"), toWire(recordStatus))
        .insert(QStringLiteral("createdAt"), dateOrNull(createdAt))
        .insert(QStringLiteral("updatedAt"), dateOrNull(updatedAt))
        .insert(QStringLiteral("specialDays"), days);
    return out;
}

// "Editor" and "City Library" give "Editor at City Library". A title alone stands by itself, an
// organization alone is used as it is, and with neither the result is empty.
QString Contact::displayTitle() const
{
    if (filled(title))
        return filled(organization) ? *title + QStringLiteral(" at ") + *organization : *title;
    return organization.value_or(QString());
}

QString Contact::contactInfo() const
{
    // Only filled parts are collected, so the bullet appears just when both email and phone are
    // there.
    QStringList parts;
    if (filled(email))
        parts << *email;
    if (filled(phone))
        parts << *phone;
    return parts.join(QStringLiteral(" • "));
}

std::optional<QString> Contact::fullWhatsapp() const
{
    // The number decides: whatsappCc alone gives nothing. With "+1" and "555" the result is "+1
    // 555", and without whatsappCc just "555".
    if (!filled(whatsapp))
        return std::nullopt;
    if (filled(whatsappCc))
        return *whatsappCc + QLatin1Char(' ') + *whatsapp;
    return whatsapp;
}

// Missing metadata, a missing key and a value that is not a list all give an empty list. Entries
// that are not objects are skipped, so a position in the result may differ from the one in the
// stored list.
QList<QJsonObject> Contact::metadataList(const char *key) const
{
    QList<QJsonObject> out;
    if (!metadata)
        return out;
    const QJsonValue value = metadata->value(QLatin1String(key));
    if (!value.isArray())
        return out;
    for (const QJsonValue &entry : value.toArray()) {
        if (entry.isObject())
            out.append(entry.toObject());
    }
    return out;
}

} // namespace solmek
