#include "models/playbook_spec.h"

#include "models/goal_spec.h"
#include "models/proposal_spec_json.h"

namespace solmek {

namespace {

std::optional<QString> stringOrNone(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QDateTime> dateOf(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return GoalSpec::readDate(value);
}

void insertIfNotEmpty(OrderedJson &json, const QString &key, const std::optional<QString> &text)
{
    if (text && !text->isEmpty())
        json.insert(key, *text);
}

} // namespace

PlaybookScope playbookScopeFromWire(const QString &text) { return fromWireOr(text, PlaybookScope::business); }

QString playbookScopeLabel(PlaybookScope scope)
{
    switch (scope) {
    case PlaybookScope::business: return QStringLiteral("Business preference");
    case PlaybookScope::permanent: return QStringLiteral("Permanent rule");
    case PlaybookScope::temporary: return QStringLiteral("Temporary rule");
    case PlaybookScope::brandVoice: return QStringLiteral("Brand voice");
    case PlaybookScope::preferences: return QStringLiteral("Preferences");
    case PlaybookScope::relationships: return QStringLiteral("Relationships");
    case PlaybookScope::operations: return QStringLiteral("Operations");
    case PlaybookScope::custom: return QStringLiteral("Custom");
    }
    return QString();
}

QString playbookResolutionLabel(PlaybookConflictResolution resolution)
{
    switch (resolution) {
    case PlaybookConflictResolution::keepNew: return QStringLiteral("Keep new (supersede old)");
    case PlaybookConflictResolution::keepOld: return QStringLiteral("Keep old (discard new)");
    case PlaybookConflictResolution::keepBoth: return QStringLiteral("Keep both (decide later)");
    }
    return QString();
}

QString playbookResolutionWire(PlaybookConflictResolution resolution)
{
    switch (resolution) {
    case PlaybookConflictResolution::keepNew: return QStringLiteral("keep-new");
    case PlaybookConflictResolution::keepOld: return QStringLiteral("keep-old");
    case PlaybookConflictResolution::keepBoth: return QStringLiteral("keep-both");
    }
    return QString();
}

PlaybookValidity PlaybookValidity::fromJson(const QJsonObject &json)
{
    return PlaybookValidity{dateOf(json.value(QStringLiteral("from"))), dateOf(json.value(QStringLiteral("until")))};
}

OrderedJson PlaybookValidity::toJson() const
{
    OrderedJson json = OrderedJson::object();
    if (from)
        json.insert(QStringLiteral("from"), GoalSpec::writeDate(*from));
    if (until)
        json.insert(QStringLiteral("until"), GoalSpec::writeDate(*until));
    return json;
}

PlaybookConflict PlaybookConflict::fromJson(const QJsonObject &json)
{
    return PlaybookConflict{proposaljson::text(json.value(QStringLiteral("noteId"))),
                            proposaljson::text(json.value(QStringLiteral("content"))),
                            proposaljson::text(json.value(QStringLiteral("reason")))};
}

OrderedJson PlaybookConflict::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("noteId"), noteId)
        .insert(QStringLiteral("content"), content)
        .insert(QStringLiteral("reason"), reason);
    return json;
}

PlaybookSpec PlaybookSpec::fromJson(const QJsonObject &json)
{
    PlaybookSpec spec;
    spec.content = proposaljson::text(json.value(QStringLiteral("content")));
    spec.scope = playbookScopeFromWire(proposaljson::text(json.value(QStringLiteral("scope"))));
    spec.subjectId = stringOrNone(json.value(QStringLiteral("subjectId")));
    if (const QJsonValue v = json.value(QStringLiteral("validity")); v.isObject())
        spec.validity = PlaybookValidity::fromJson(v.toObject());
    spec.customTag = stringOrNone(json.value(QStringLiteral("customTag")));
    spec.updatesNoteId = stringOrNone(json.value(QStringLiteral("updatesNoteId")));
    spec.mergesIntoNoteId = stringOrNone(json.value(QStringLiteral("mergesIntoNoteId")));
    return spec;
}

OrderedJson PlaybookSpec::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("content"), content).insert(QStringLiteral("scope"), toWire(scope));
    insertIfNotEmpty(json, QStringLiteral("subjectId"), subjectId);
    if (validity)
        json.insert(QStringLiteral("validity"), validity->toJson());
    insertIfNotEmpty(json, QStringLiteral("customTag"), customTag);
    insertIfNotEmpty(json, QStringLiteral("updatesNoteId"), updatesNoteId);
    insertIfNotEmpty(json, QStringLiteral("mergesIntoNoteId"), mergesIntoNoteId);
    return json;
}

QList<PlaybookProposalEnvelope> playbookProposalEnvelopes(const QJsonValue &payload)
{
    QList<PlaybookProposalEnvelope> out;
    for (const QJsonObject &item : proposaljson::payloadObjects(payload)) {
        const QJsonValue spec = item.value(QStringLiteral("spec"));
        if (!spec.isObject())
            continue;
        PlaybookProposalEnvelope envelope;
        envelope.spec = PlaybookSpec::fromJson(spec.toObject());
        const QJsonValue disposition = item.value(QStringLiteral("disposition"));
        if (disposition == QJsonValue(QStringLiteral("merge-into-existing")))
            envelope.disposition = PlaybookProposalDisposition::mergeIntoExisting;
        else if (disposition == QJsonValue(QStringLiteral("conflicts-with-existing")))
            envelope.disposition = PlaybookProposalDisposition::conflictsWithExisting;
        envelope.existingNoteContent = stringOrNone(item.value(QStringLiteral("existingNoteContent")));
        for (const QJsonValue &conflict : item.value(QStringLiteral("conflictsWith")).toArray()) {
            if (conflict.isObject())
                envelope.conflicts.append(PlaybookConflict::fromJson(conflict.toObject()));
        }
        out.append(envelope);
    }
    return out;
}

} // namespace solmek
