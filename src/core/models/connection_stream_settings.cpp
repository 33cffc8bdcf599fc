/*
 * Reads stream settings and the outcome of attaching a widget from JSON. Each read starts from a
 * default-constructed record and passes the field's current value as the fallback, so the defaults
 * are written once, in the structs. An absent or null key keeps the default, and a mistyped value
 * throws JsonRecordError, except under "watchedSurfaces", which is read leniently. copyWith
 * applies edits to a copy and leaves the original untouched.
 */
#include "models/connection_stream_settings.h"

#include "models/json_record_error.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace solmek {

namespace {

std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonRecordError(QLatin1Char('"') + key + QStringLiteral("\" is not a text"));
    return value.toString();
}

// The fallback covers only an absent or null key. A present empty text counts as a value and
// replaces a default such as "AGGREGATED".
QString text(const QJsonObject &json, const QString &key, const QString &fallback)
{
    return optionalText(json, key).value_or(fallback);
}

// A number loses its fraction (toward zero); text such as "15" is refused.
int wholeNumber(const QJsonObject &json, const QString &key, int fallback)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isDouble())
        throw JsonRecordError(QLatin1Char('"') + key + QStringLiteral("\" is not a number"));
    // Cut before the range test, so 2147483647.5 still passes as 2147483647. The test has to come
    // before the cast, because casting a double beyond the int range is undefined.
    const double number = std::trunc(value.toDouble());
    if (!std::isfinite(number) || number > double(std::numeric_limits<int>::max()) ||
        number < double(std::numeric_limits<int>::min()))
        throw JsonRecordError(QLatin1Char('"') + key + QStringLiteral("\" is out of range"));
    return int(number);
}

} // namespace

ConnectionStreamSettings ConnectionStreamSettings::copyWith(std::optional<QString> newWebhookMode,
                                                            std::optional<int> newAggregationWindowMinutes,
                                                            std::optional<int> newCadenceMinutes,
                                                            std::optional<QStringList> newWatchedSurfaces) const
{
    // nullopt means "keep the field", so an empty text or an empty list can still be passed to
    // clear one.
    ConnectionStreamSettings copy = *this;
    if (newWebhookMode)
        copy.webhookMode = *newWebhookMode;
    if (newAggregationWindowMinutes)
        copy.aggregationWindowMinutes = *newAggregationWindowMinutes;
    if (newCadenceMinutes)
        copy.cadenceMinutes = *newCadenceMinutes;
    if (newWatchedSurfaces)
        copy.watchedSurfaces = *newWatchedSurfaces;
    return copy;
}

ConnectionStreamSettings ConnectionStreamSettings::fromJson(const QJsonObject &json)
{
    ConnectionStreamSettings s;
    // Anything but a list leaves the surfaces empty, and entries that are not texts are skipped:
    // ["a", 1, "b"] gives a and b.
    const QJsonValue surfaces = json.value(QStringLiteral("watchedSurfaces"));
    if (surfaces.isArray()) {
        for (const QJsonValue &item : surfaces.toArray()) {
            if (item.isString())
                s.watchedSurfaces.append(item.toString());
        }
    }
    s.id = text(json, QStringLiteral("id"), s.id);
    s.kind = text(json, QStringLiteral("kind"), s.kind);
    s.provider = text(json, QStringLiteral("provider"), s.provider);
    s.source = text(json, QStringLiteral("source"), s.source);
    s.schemaTag = text(json, QStringLiteral("schemaTag"), s.schemaTag);
    s.webhookMode = text(json, QStringLiteral("webhookMode"), s.webhookMode);
    s.status = text(json, QStringLiteral("status"), s.status);
    // The fallback is read from s before the assignment, while it still holds the default: a
    // missing key gives 10, and 15.9 gives 15.
    s.aggregationWindowMinutes =
        wholeNumber(json, QStringLiteral("aggregationWindowMinutes"), s.aggregationWindowMinutes);
    s.cadenceMinutes = wholeNumber(json, QStringLiteral("cadenceMinutes"), s.cadenceMinutes);
    return s;
}

AttachedWidget AttachedWidget::fromJson(const QJsonObject &json)
{
    AttachedWidget w;
    w.subjectId = optionalText(json, QStringLiteral("subjectId"));
    w.subjectName = optionalText(json, QStringLiteral("subjectName"));
    const QJsonValue created = json.value(QStringLiteral("subjectCreated"));
    if (!created.isUndefined() && !created.isNull()) {
        // toBool would quietly turn 1 or the text "true" into false, so the type is checked first.
        // An absent key leaves nullopt, which stays distinct from false.
        if (!created.isBool())
            throw JsonRecordError(QStringLiteral("\"subjectCreated\" is not a boolean"));
        w.subjectCreated = created.toBool();
    }
    w.widgetInstanceId = optionalText(json, QStringLiteral("widgetInstanceId"));
    w.shapeId = optionalText(json, QStringLiteral("shapeId"));
    // A reply without an outcome keeps "created", so isNew() is then true.
    w.outcome = text(json, QStringLiteral("outcome"), w.outcome);
    return w;
}

} // namespace solmek
