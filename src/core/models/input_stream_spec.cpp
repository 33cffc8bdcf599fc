/*
 * Reads proposed streams out of JSON and writes a stream back as JSON. inputStreamEnvelopes takes
 * a whole payload and passes the "spec" object of an item to InputStreamSpec::fromJson, then pairs
 * the result with the disposition and name found beside it. copyWith puts edits into a copy, and
 * toJson turns a spec into ordered JSON. Nothing is shared between calls, so a spec can be read,
 * copied and written in any order.
 */
#include "models/input_stream_spec.h"

#include "models/json_text.h"
#include "models/proposal_spec_json.h"

namespace solmek {

using namespace proposaljson;

InputStreamSpec InputStreamSpec::fromJson(const QJsonObject &json)
{
    InputStreamSpec spec;
    spec.name = text(json.value(QStringLiteral("name")));
    spec.provider = inputStreamProviderFromWire(json.value(QStringLiteral("provider")));
    spec.source = text(json.value(QStringLiteral("source")));
    spec.kind = inputStreamKindFromWire(json.value(QStringLiteral("kind")));
    spec.cadenceMinutes = wholeOrNone(json.value(QStringLiteral("cadenceMinutes")));
    // The mode reader runs only when there is something to read, so an absent or null key stays
    // none and toJson leaves it out again.
    if (const QJsonValue mode = json.value(QStringLiteral("webhookMode")); !mode.isUndefined() && !mode.isNull())
        spec.webhookMode = inputStreamWebhookModeFromWire(mode);
    spec.aggregationWindowMinutes = wholeOrNone(json.value(QStringLiteral("aggregationWindowMinutes")));
    spec.subjectId = textOrNone(json.value(QStringLiteral("subjectId")));
    spec.tags = textList(json.value(QStringLiteral("tags")));
    spec.updatesStreamId = textOrNone(json.value(QStringLiteral("updatesStreamId")));
    return spec;
}

OrderedJson InputStreamSpec::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("provider"), toWire(provider))
        .insert(QStringLiteral("source"), source)
        .insert(QStringLiteral("kind"), toWire(kind));
    if (cadenceMinutes)
        json.insert(QStringLiteral("cadenceMinutes"), *cadenceMinutes);
    if (webhookMode)
        json.insert(QStringLiteral("webhookMode"), toWire(*webhookMode));
    if (aggregationWindowMinutes)
        json.insert(QStringLiteral("aggregationWindowMinutes"), *aggregationWindowMinutes);
    if (subjectId)
        json.insert(QStringLiteral("subjectId"), *subjectId);
    // Written even when the list is empty, unlike the optional keys around it.
    json.insert(QStringLiteral("tags"), textArray(tags));
    if (updatesStreamId)
        json.insert(QStringLiteral("updatesStreamId"), *updatesStreamId);
    return json;
}

// An argument that is none keeps the current value: copyWith(15, std::nullopt, std::nullopt)
// changes the cadence alone. Empty text is not none, so it does replace the name or source.
InputStreamSpec InputStreamSpec::copyWith(std::optional<int> cadence, std::optional<QString> newName,
                                          std::optional<QString> newSource) const
{
    InputStreamSpec out = *this;
    if (cadence)
        out.cadenceMinutes = cadence;
    if (newName)
        out.name = *newName;
    if (newSource)
        out.source = *newSource;
    return out;
}

InputStreamProposalDisposition inputStreamProposalDispositionFromWire(const QJsonValue &value)
{
    // The whole word must match once lower-cased: "UPDATE" is an update, while "updated" or a
    // number creates.
    return value.isString() && value.toString().toLower() == u"update" ? InputStreamProposalDisposition::update
                                                                       : InputStreamProposalDisposition::create;
}

QList<InputStreamEnvelope> inputStreamEnvelopes(const QJsonValue &payload)
{
    QList<InputStreamEnvelope> out;
    const auto take = [&out](const QJsonObject &item) {
        const QJsonValue spec = item.value(QStringLiteral("spec"));
        if (!spec.isObject())
            return;
        // The disposition and the existing name come from the item itself, not from its "spec"
        // object, so toJson never sends them back.
        out.append({InputStreamSpec::fromJson(spec.toObject()),
                    inputStreamProposalDispositionFromWire(item.value(QStringLiteral("disposition"))),
                    textOrNone(item.value(QStringLiteral("existingStreamName")))});
    };
    for (const QJsonObject &item : payloadObjects(payload))
        take(item);
    return out;
}

} // namespace solmek
