/*
 * Reads supporter cards, users and relationships from JSON, and writes them and the support
 * requests as JSON. Each reader hands its record name down to the field helpers, so that a type
 * error can name the record and key concerned. SupporterRelationship and EnrichedSupporter share
 * readRelationship and the base toJson, and the enriched record adds its user and tags on both
 * paths. Unknown enum texts fall back to a default, whereas mistyped values go to typeError.
 * Absent optionals are written as null, with their key kept.
 */
#include "models/supporter/supporter.h"

#include "models/chat_record_json.h"

#include <QJsonArray>

namespace solmek::supporter {

namespace {

using namespace chat_json;

// The text is upper-cased before the lookup, so the case sent does not matter. Absent and
// unrecognised texts both end in the fallback, and the caller cannot tell them apart.
template <typename E>
E readEnum(const QJsonObject &json, const QString &key, const char *record, E fallback)
{
    const std::optional<QString> text = optText(json, key, record);
    return text ? fromWireOr(text->toUpper(), fallback) : fallback;
}

// A list of strings; none when absent, any other value (or element) fails.
std::optional<QStringList> optStrings(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isArray())
        typeError(record, key, "a list");
    QStringList out;
    for (const QJsonValue &element : value.toArray()) {
        // One bad element fails the list: ["a", 3] is an error, not a list of "a".
        if (!element.isString())
            typeError(record, key, "a list of strings");
        out << element.toString();
    }
    return out;
}

// Absent gives none, but text that does not parse as a date is an error, so a malformed date is
// not mistaken for a missing one.
std::optional<QDateTime> optDate(const QJsonObject &json, const QString &key, const char *record)
{
    const std::optional<QString> text = optText(json, key, record);
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> time = parseIsoDateTime(*text);
    if (!time)
        typeError(record, key, "an ISO-8601 date");
    return time;
}

// A default-built QJsonValue is null, which keeps the key in the object; an undefined value would
// not be stored.
QJsonValue orNull(const std::optional<QString> &value) { return value ? QJsonValue(*value) : QJsonValue(); }
QJsonValue orNull(const std::optional<QStringList> &value)
{
    // An empty list is written as [] and none as null, so the difference optStrings makes on
    // reading survives.
    return value ? QJsonValue(QJsonArray::fromStringList(*value)) : QJsonValue();
}

// Fills a record through a reference to the base, so it serves the plain and the enriched
// relationship alike; the record argument keeps the caller's name in errors.
void readRelationship(SupporterRelationship &out, const QJsonObject &json, const char *record)
{
    out.id = text(json, QStringLiteral("id"), record);
    out.leaderId = text(json, QStringLiteral("leaderId"), record);
    out.supporterId = text(json, QStringLiteral("supporterId"), record);
    // A status the table does not know becomes pending, and a support level it does not know
    // becomes regular.
    out.status = readEnum(json, QStringLiteral("status"), record, SupporterStatus::pending);
    out.supportLevel = readEnum(json, QStringLiteral("supportLevel"), record, SupportLevel::regular);
    out.subcategory = optText(json, QStringLiteral("subcategory"), record);
    out.message = optText(json, QStringLiteral("message"), record);
    out.skills = optStrings(json, QStringLiteral("skills"), record);
    out.availability = optText(json, QStringLiteral("availability"), record);
    // May stay none, unlike the two dates below, which are plain values and are written without a
    // null case.
    out.confirmedAt = optDate(json, QStringLiteral("confirmedAt"), record);
    out.createdAt = dateOrNow(json, QStringLiteral("createdAt"), record);
    out.updatedAt = dateOrNow(json, QStringLiteral("updatedAt"), record);
}

} // namespace

// Has the same upper-casing and fallback as readRelationship uses for "supportLevel"; change both
// together, or the same text would read differently by path.
SupportLevel supportLevelFromApiValue(const QString &value)
{
    return fromWireOr(value.toUpper(), SupportLevel::regular);
}

// Pairs with the "status" read in readRelationship in the same way, down to the pending fallback.
SupporterStatus supporterStatusFromApiValue(const QString &value)
{
    return fromWireOr(value.toUpper(), SupporterStatus::pending);
}

VelsaronCardLeaderInfo VelsaronCardLeaderInfo::fromJson(const QJsonObject &json)
{
    const char *record = "VelsaronCardLeaderInfo";
    VelsaronCardLeaderInfo out;
    out.id = text(json, QStringLiteral("id"), record);
    out.name = text(json, QStringLiteral("name"), record);
    out.avatarUrl = optText(json, QStringLiteral("avatarUrl"), record);
    // "avatar" is looked at only when "avatarUrl" gives none, so with both present "avatarUrl"
    // wins.
    if (!out.avatarUrl)
        out.avatarUrl = optText(json, QStringLiteral("avatar"), record);
    out.introduction = optText(json, QStringLiteral("introduction"), record);
    return out;
}

VelsaronCard VelsaronCard::fromJson(const QJsonObject &json)
{
    const char *record = "VelsaronCard";
    VelsaronCard out;
    out.id = text(json, QStringLiteral("id"), record);
    out.cardId = text(json, QStringLiteral("cardId"), record);
    out.leaderId = optText(json, QStringLiteral("leaderId"), record);
    out.supportLink = text(json, QStringLiteral("supportLink"), record);
    out.qrCode = text(json, QStringLiteral("qrCode"), record);
    out.qrCodeDataUrl = optText(json, QStringLiteral("qrCodeDataUrl"), record);
    const QJsonValue active = json.value(QStringLiteral("isActive"));
    // Has to come before toBool(true), which returns true for any value that is not a boolean: the
    // text "false" would otherwise make the card active. Past this check, only an absent value
    // takes that default.
    if (!isAbsent(active) && !active.isBool())
        typeError(record, QStringLiteral("isActive"), "a truth value");
    out.isActive = active.toBool(true);
    out.createdAt = dateOrNow(json, QStringLiteral("createdAt"), record);
    out.updatedAt = dateOrNow(json, QStringLiteral("updatedAt"), record);
    const QJsonValue leader = json.value(QStringLiteral("leader"));
    // An absent leader leaves the member as constructed; a present one must be an object and is
    // read under its own record name.
    if (!isAbsent(leader)) {
        if (!leader.isObject())
            typeError(record, QStringLiteral("leader"), "an object");
        out.leader = VelsaronCardLeaderInfo::fromJson(leader.toObject());
    }
    return out;
}

// The nested leader is not written, so a card taken through toJson and fromJson comes back without
// it; leaderId is kept.
QJsonObject VelsaronCard::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("cardId"), cardId},
            {QStringLiteral("leaderId"), orNull(leaderId)},
            {QStringLiteral("supportLink"), supportLink},
            {QStringLiteral("qrCode"), qrCode},
            {QStringLiteral("qrCodeDataUrl"), orNull(qrCodeDataUrl)},
            {QStringLiteral("isActive"), isActive},
            {QStringLiteral("createdAt"), isoText(createdAt)},
            {QStringLiteral("updatedAt"), isoText(updatedAt)}};
}

SupporterUser SupporterUser::fromJson(const QJsonObject &json)
{
    const char *record = "SupporterUser";
    SupporterUser out;
    out.id = text(json, QStringLiteral("id"), record);
    out.name = text(json, QStringLiteral("name"), record);
    out.email = text(json, QStringLiteral("email"), record);
    out.phone = optText(json, QStringLiteral("phone"), record);
    out.twitterId = optText(json, QStringLiteral("twitterId"), record);
    return out;
}

QJsonObject SupporterUser::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("email"), email},
            {QStringLiteral("phone"), orNull(phone)},
            {QStringLiteral("twitterId"), orNull(twitterId)}};
}

SupporterRelationship SupporterRelationship::fromJson(const QJsonObject &json)
{
    SupporterRelationship out;
    readRelationship(out, json, "SupporterRelationship");
    return out;
}

// Enums go out as their table's text. A status that was not recognised on reading is therefore
// written as pending's text, not as it was received.
QJsonObject SupporterRelationship::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("leaderId"), leaderId},
            {QStringLiteral("supporterId"), supporterId},
            {QStringLiteral("status"), toWire(status)},
            {QStringLiteral("supportLevel"), toWire(supportLevel)},
            {QStringLiteral("subcategory"), orNull(subcategory)},
            {QStringLiteral("message"), orNull(message)},
            {QStringLiteral("skills"), orNull(skills)},
            {QStringLiteral("availability"), orNull(availability)},
            {QStringLiteral("confirmedAt"), confirmedAt ? QJsonValue(isoText(*confirmedAt)) : QJsonValue()},
            {QStringLiteral("createdAt"), isoText(createdAt)},
            {QStringLiteral("updatedAt"), isoText(updatedAt)}};
}

EnrichedSupporter EnrichedSupporter::fromJson(const QJsonObject &json)
{
    const char *record = "EnrichedSupporter";
    EnrichedSupporter out;
    readRelationship(out, json, record);
    const QJsonValue user = json.value(QStringLiteral("supporter"));
    // An absent user passes this check, and toObject() then gives an empty object, so
    // SupporterUser::fromJson decides what missing keys mean. Only a present value of another type
    // is reported here.
    if (!isAbsent(user) && !user.isObject())
        typeError(record, QStringLiteral("supporter"), "an object");
    out.supporter = SupporterUser::fromJson(user.toObject());
    // Absent tags become an empty list, so toJson writes [] for them, where absent skills stay
    // null.
    out.tags = optStrings(json, QStringLiteral("tags"), record).value_or(QStringList());
    return out;
}

QJsonObject EnrichedSupporter::toJson() const
{
    // The qualified call runs the base version; without the qualifier this method would call
    // itself.
    QJsonObject out = SupporterRelationship::toJson();
    out.insert(QStringLiteral("supporter"), supporter.toJson());
    out.insert(QStringLiteral("tags"), QJsonArray::fromStringList(tags));
    return out;
}

// Optional answers left unset are sent as null, not omitted, so the request has the same keys each
// time.
QJsonObject ConfirmSupportRequest::toJson() const
{
    return {{QStringLiteral("cardId"), cardId},
            {QStringLiteral("supportLevel"), toWire(supportLevel)},
            {QStringLiteral("subcategory"), orNull(subcategory)},
            {QStringLiteral("message"), orNull(message)},
            {QStringLiteral("skills"), orNull(skills)},
            {QStringLiteral("availability"), orNull(availability)}};
}

// Carries the new status alone; which relationship it applies to is not part of this body.
QJsonObject UpdateSupporterStatusRequest::toJson() const { return {{QStringLiteral("status"), toWire(status)}}; }

} // namespace solmek::supporter
