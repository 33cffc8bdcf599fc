/*
 * Turns proposal payloads into subject envelopes and writes a subject spec back as ordered JSON.
 * subjectEnvelopes walks the payload's objects, reads the "spec" of each through
 * SubjectSpec::fromJson, and takes the disposition, the matched name and the platforms from the
 * object around it. Only the spec has a way back to JSON; copyWith gives an altered copy of it and
 * leaves the original as it was.
 */
#include "models/subject_spec.h"

#include "models/json_text.h"
#include "models/proposal_spec_json.h"

#include <QJsonArray>

namespace solmek {

using namespace proposaljson;

SubjectSpec SubjectSpec::fromJson(const QJsonObject &json)
{
    SubjectSpec spec;
    spec.name = text(json.value(QStringLiteral("name")));
    spec.aliases = textList(json.value(QStringLiteral("aliases")));
    spec.category = subjectSpecCategoryFromString(json.value(QStringLiteral("category")));
    // toObject() gives an empty object for any other type, so mistyped metadata is lost without an
    // error.
    spec.metadata = json.value(QStringLiteral("metadata")).toObject();
    spec.canonicalId = textOrNone(json.value(QStringLiteral("canonicalId")));
    spec.matchesExistingSubjectId = textOrNone(json.value(QStringLiteral("matchesExistingSubjectId")));
    return spec;
}

OrderedJson SubjectSpec::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("aliases"), textArray(aliases))
        .insert(QStringLiteral("category"), toWire(category))
        .insert(QStringLiteral("metadata"), metadata);
    if (canonicalId)
        json.insert(QStringLiteral("canonicalId"), *canonicalId);
    if (matchesExistingSubjectId)
        json.insert(QStringLiteral("matchesExistingSubjectId"), *matchesExistingSubjectId);
    return json;
}

// None keeps the current value, while an empty list or text is a value and replaces it. Metadata
// and both ids carry over unchanged.
SubjectSpec SubjectSpec::copyWith(std::optional<QStringList> newAliases, std::optional<SubjectSpecCategory> newCategory,
                                  std::optional<QString> newName) const
{
    SubjectSpec out = *this;
    if (newAliases)
        out.aliases = *newAliases;
    if (newCategory)
        out.category = *newCategory;
    if (newName)
        out.name = *newName;
    return out;
}

SubjectProposalDisposition subjectProposalDispositionFromWire(const QJsonValue &value)
{
    // Case is ignored but blanks are not: "Match-Existing" matches, " match-existing" creates.
    const QString text = value.isString() ? value.toString().toLower() : QString();
    return text == u"match-existing" || text == u"matchexisting" ? SubjectProposalDisposition::matchExisting
                                                                 : SubjectProposalDisposition::create;
}

QList<SubjectEnvelope> subjectEnvelopes(const QJsonValue &payload)
{
    QList<SubjectEnvelope> out;
    const auto take = [&out](const QJsonObject &item) {
        const QJsonValue spec = item.value(QStringLiteral("spec"));
        if (!spec.isObject())
            return;
        QStringList platforms;
        for (const QJsonValue &entry : item.value(QStringLiteral("watchOn")).toArray()) {
            // An entry that is not an object becomes an empty one here, so its platform is
            // undefined and the entry is skipped.
            const QJsonValue platform = entry.toObject().value(QStringLiteral("platform"));
            if (!platform.isString())
                continue;
            // Order and repeats are kept: "Web " and "web" give "web" twice.
            if (const QString key = platform.toString().trimmed().toLower(); !key.isEmpty())
                platforms.append(key);
        }
        out.append({SubjectSpec::fromJson(spec.toObject()),
                    subjectProposalDispositionFromWire(item.value(QStringLiteral("disposition"))),
                    textOrNone(item.value(QStringLiteral("matchesExistingSubjectName"))), platforms});
    };
    for (const QJsonObject &item : payloadObjects(payload))
        take(item);
    return out;
}

} // namespace solmek
