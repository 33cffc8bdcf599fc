/*
 * Reads one person's enrollment on a plan from backend JSON and picks the label to show for that
 * person. The nested "contact" object is flattened into name and email, which displayContact later
 * falls back through. Field types are checked strictly, except for the two dates and the contact
 * container.
 */
#include "models/sequence_enrollment.h"

#include "models/sequence_json.h"

namespace solmek {

namespace {
constexpr const char *kRecord = "SequenceEnrollment";

// A date the backend may leave empty or garble: anything but a readable ISO text is none.
std::optional<QDateTime> lenientDate(const QJsonValue &value)
{
    // A number, null, missing key or empty text stops here, before the parser. A bad date thus
    // costs only that field, not the whole record.
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return chat_json::parseIsoDateTime(value.toString());
}
} // namespace

EnrollmentStatus enrollmentStatusFromWire(const QString &text)
{
    return fromWireOr(text.toUpper(), EnrollmentStatus::unknown);
}

QString enrollmentStatusWire(EnrollmentStatus status)
{
    // Unknown is not in the wire table and needs its own answer before toWire is asked.
    return status == EnrollmentStatus::unknown ? QStringLiteral("ACTIVE") : toWire(status);
}

QString SequenceEnrollment::displayContact() const
{
    // A name of only spaces counts as missing, so the e-mail is tried next.
    if (name && !name->trimmed().isEmpty())
        return name->trimmed();
    if (email && !email->trimmed().isEmpty())
        return email->trimmed();
    return QStringLiteral("Unnamed contact");
}

SequenceEnrollment SequenceEnrollment::fromJson(const QJsonObject &json)
{
    SequenceEnrollment e;
    e.id = sequence_json::idText(json.value(QStringLiteral("id")));
    e.status = enrollmentStatusFromWire(chat_json::text(json, QStringLiteral("status"), kRecord));
    e.currentStep = sequence_json::optTruncated(json, QStringLiteral("currentStep"), kRecord).value_or(0);
    const QJsonValue contact = json.value(QStringLiteral("contact"));
    // Without a contact object both fields stay unset and the record still reads; a mistyped name
    // inside it does fail the read.
    if (contact.isObject()) {
        const QJsonObject person = contact.toObject();
        e.name = chat_json::optText(person, QStringLiteral("name"), kRecord);
        e.email = chat_json::optText(person, QStringLiteral("email"), kRecord);
    }
    e.stage = chat_json::optText(json, QStringLiteral("stage"), kRecord);
    e.nextFireAt = lenientDate(json.value(QStringLiteral("nextFireAt")));
    e.lastTouchAt = lenientDate(json.value(QStringLiteral("lastTouchAt")));
    return e;
}

} // namespace solmek
