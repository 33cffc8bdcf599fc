/*
 * Reads dashboard tile proposals from JSON into typed specs and writes a spec back as ordered
 * JSON. widgetProposalEnvelopes() goes through the payload's objects and passes each "spec" to
 * WidgetSpec::fromJson(), then reads the keys beside it into the envelope. Reading is lenient: an
 * unusable shape or disposition keeps the default and an unknown size is simply absent, so one bad
 * value does not lose the tile.
 */
#include "models/widget_spec.h"

#include "models/proposal_spec_json.h"

namespace solmek {

namespace {

std::optional<QString> stringOrNone(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

std::optional<WidgetSize> widgetSizeFromString(const QJsonValue &value)
{
    return value.isString() ? fromWire<WidgetSize>(value.toString().toLower()) : std::nullopt;
}

WidgetSpec WidgetSpec::fromJson(const QJsonObject &json)
{
    WidgetSpec spec;
    // Trimming serves only the test for blank text: "   " keeps the default shape, while " a.b "
    // is stored with its spaces.
    if (const QJsonValue shape = json.value(QStringLiteral("shapeId"));
        shape.isString() && !shape.toString().trimmed().isEmpty())
        spec.shapeId = shape.toString();
    spec.subjectId = proposaljson::text(json.value(QStringLiteral("subjectId")));
    spec.synthesisFocus = proposaljson::text(json.value(QStringLiteral("synthesisFocus")));
    spec.actionPolicy = proposaljson::text(json.value(QStringLiteral("actionPolicy")));
    spec.size = widgetSizeFromString(json.value(QStringLiteral("size")));
    spec.order = proposaljson::wholeOrNone(json.value(QStringLiteral("order")));
    // Only a value that is not text counts as absent; an empty string is kept as present, and
    // toJson() writes it back.
    spec.updatesWidgetId = stringOrNone(json.value(QStringLiteral("updatesWidgetId")));
    return spec;
}

OrderedJson WidgetSpec::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("shapeId"), shapeId)
        .insert(QStringLiteral("subjectId"), subjectId)
        .insert(QStringLiteral("synthesisFocus"), synthesisFocus)
        .insert(QStringLiteral("actionPolicy"), actionPolicy);
    if (size)
        json.insert(QStringLiteral("size"), toWire(*size));
    // Tests presence, not value, so an order of 0 is still written.
    if (order)
        json.insert(QStringLiteral("order"), *order);
    if (updatesWidgetId)
        json.insert(QStringLiteral("updatesWidgetId"), *updatesWidgetId);
    return json;
}

QList<WidgetProposalEnvelope> widgetProposalEnvelopes(const QJsonValue &payload)
{
    QList<WidgetProposalEnvelope> out;
    for (const QJsonObject &item : proposaljson::payloadObjects(payload)) {
        const QJsonValue spec = item.value(QStringLiteral("spec"));
        if (!spec.isObject())
            continue;
        WidgetProposalEnvelope envelope;
        envelope.spec = WidgetSpec::fromJson(spec.toObject());
        const QJsonValue disposition = item.value(QStringLiteral("disposition"));
        // "Update" and "UPDATE" match too; an absent or unknown disposition leaves the envelope at
        // create.
        if (disposition.isString() && disposition.toString().toLower() == u"update")
            envelope.disposition = WidgetProposalDisposition::update;
        envelope.existingWidgetName = stringOrNone(item.value(QStringLiteral("existingWidgetName")));
        envelope.headline = stringOrNone(item.value(QStringLiteral("headline")));
        out.append(envelope);
    }
    return out;
}

} // namespace solmek
