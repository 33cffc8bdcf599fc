/*
 * Builds an InputStreamRow from a JSON object, mixing lenient and strict reading. Identity and
 * enum fields go through textOf and the enum parsers, which fall back to defaults, whereas a
 * cadence or tag list of the wrong type throws JsonRecordError. Since the row is returned only at
 * the end, a throw leaves the caller with no partial row.
 */
#include "models/input_stream_row.h"

#include "models/json_text.h"

#include <QJsonArray>

namespace solmek {

namespace {

QString textOf(const QJsonValue &value) { return jsonScalarText(value).value_or(QString()); }

// Makes absent and blank text the same, so users of the result need no separate check for an empty
// string.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Absent and null mean no value; other non-numbers throw, with key used just for the message. The
// cast drops the fraction, so 30.9 becomes 30.
std::optional<int> wholeNumber(const QJsonValue &value, const char *key)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        throw JsonRecordError(QStringLiteral("InputStreamRow: \"") + QLatin1String(key) +
                              QStringLiteral("\" is not a number"));
    return int(value.toDouble());
}

} // namespace

InputStreamRow InputStreamRow::fromJson(const QJsonObject &json)
{
    static const char *const record = "InputStreamRow";
    InputStreamRow row;
    row.id = textOf(json.value(QLatin1String("id")));
    const QString providerText = textOf(json.value(QLatin1String("provider")));
    row.source = textOf(json.value(QLatin1String("source")));
    row.name = textOf(json.value(QLatin1String("name"))).trimmed();
    // Needs providerText and source, which is why both are read earlier. It uses the provider's
    // raw text and not its label: provider "news" with source "energy" gives "news: energy".
    if (row.name.isEmpty())
        row.name = row.source.isEmpty() ? providerText : providerText + QStringLiteral(": ") + row.source;
    row.displayName = trimmedOrNone(optionalJsonText(json, QStringLiteral("displayName"), record));
    row.description = trimmedOrNone(optionalJsonText(json, QStringLiteral("description"), record));
    row.provider = inputStreamProviderFromWire(QJsonValue(providerText));
    row.kind = inputStreamKindFromWire(QJsonValue(textOf(json.value(QLatin1String("kind")))));
    row.status = inputStreamRowStatusFromWire(QJsonValue(textOf(json.value(QLatin1String("status")))));
    row.cadenceMinutes = wholeNumber(json.value(QLatin1String("cadenceMinutes")), "cadenceMinutes");
    const QJsonValue config = json.value(QLatin1String("config"));
    // Values of the wrong type inside config are ignored and leave the row's defaults in place,
    // unlike cadenceMinutes above.
    if (config.isObject()) {
        const QJsonValue mode = config.toObject().value(QLatin1String("webhookMode"));
        if (mode.isString())
            row.webhookMode = inputStreamWebhookModeFromWire(mode);
        const QJsonValue window = config.toObject().value(QLatin1String("aggregationWindowMinutes"));
        if (window.isDouble())
            row.aggregationWindowMinutes = int(window.toDouble());
    }
    row.subjectId = optionalJsonText(json, QStringLiteral("subjectId"), record);
    const QJsonValue subject = json.value(QLatin1String("subject"));
    if (subject.isObject())
        row.subjectName = trimmedOrNone(optionalJsonText(subject.toObject(), QStringLiteral("name"), record));
    const QJsonValue tags = json.value(QLatin1String("tags"));
    if (!tags.isUndefined() && !tags.isNull()) {
        if (!tags.isArray())
            throw JsonRecordError(QStringLiteral("InputStreamRow: \"tags\" is not a list"));
        // A tag that has no scalar text is kept as an empty string, so the list stays as long as
        // the JSON array.
        for (const QJsonValue &tag : tags.toArray())
            row.tags.append(textOf(tag));
    }
    row.lastError = optionalJsonText(json, QStringLiteral("lastError"), record);
    return row;
}

} // namespace solmek
