#pragma once

#include "models/ordered_json.h"
#include "models/subject_spec_category.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// An entity the assistant proposes to watch, as it is proposed and as an approval sends it back.
struct SubjectSpec {
    QString name;
    QStringList aliases;
    SubjectSpecCategory category = SubjectSpecCategory::OTHER;
    QJsonObject metadata;
    std::optional<QString> canonicalId;
    std::optional<QString> matchesExistingSubjectId;

    static SubjectSpec fromJson(const QJsonObject &json);
    // The keys in declaration order; optional ones only when present.
    OrderedJson toJson() const;
    SubjectSpec copyWith(std::optional<QStringList> newAliases, std::optional<SubjectSpecCategory> newCategory,
                         std::optional<QString> newName) const;
};

enum class SubjectProposalDisposition { create, matchExisting };

// "match-existing" or "matchexisting" in any case match; anything else creates.
SubjectProposalDisposition subjectProposalDispositionFromWire(const QJsonValue &value);

// One proposed subject with what the card and the batch row say about it.
struct SubjectEnvelope {
    SubjectSpec spec;
    SubjectProposalDisposition disposition = SubjectProposalDisposition::create;
    std::optional<QString> existingSubjectName;
    // Lower-case provider keys of "watchOn"; shown, never sent back.
    QStringList platforms;
};

// The envelopes of a payload (one object or a list); items without a "spec" object are skipped.
QList<SubjectEnvelope> subjectEnvelopes(const QJsonValue &payload);

} // namespace solmek
