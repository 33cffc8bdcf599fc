#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

enum class MandateSpecPriority { LOW, MEDIUM, HIGH, URGENT };
enum class MandateActionType { EMPTY_ACTION, NOTIFY, ALERT, DRAFT, EXECUTE, ESCALATE };
enum class MandateProposalDisposition { create, update, extend };

template <>
struct WireTable<MandateSpecPriority> {
    static constexpr WireEntry<MandateSpecPriority> entries[] = {
        {MandateSpecPriority::LOW, "LOW"},
        {MandateSpecPriority::MEDIUM, "MEDIUM"},
        {MandateSpecPriority::HIGH, "HIGH"},
        {MandateSpecPriority::URGENT, "URGENT"},
    };
};

template <>
struct WireTable<MandateActionType> {
    static constexpr WireEntry<MandateActionType> entries[] = {
        {MandateActionType::EMPTY_ACTION, "EMPTY_ACTION"},
        {MandateActionType::NOTIFY, "NOTIFY"},
        {MandateActionType::ALERT, "ALERT"},
        {MandateActionType::DRAFT, "DRAFT"},
        {MandateActionType::EXECUTE, "EXECUTE"},
        {MandateActionType::ESCALATE, "ESCALATE"},
    };
};

// Upper-cased before the lookup; anything else (other words, null, other types) is MEDIUM.
MandateSpecPriority mandatePriorityFromString(const QJsonValue &value);
// Upper-cased before the lookup; anything else is NOTIFY.
MandateActionType mandateActionTypeFromString(const QJsonValue &value);
// "Observe only", "Notify me" …
QString mandateActionTypeLabel(MandateActionType type);
// Lower-cased: "update", "extend"; anything else is create.
MandateProposalDisposition mandateDispositionFromWire(const QJsonValue &value);

// A standing rule as the assistant proposes it and as an approval sends it back.
struct MandateSpec {
    QString name;
    QString condition;
    QString action; // empty: observe only
    std::optional<QString> description;
    QStringList boundTo;
    MandateActionType actionType = MandateActionType::NOTIFY;
    MandateSpecPriority priority = MandateSpecPriority::MEDIUM;
    bool requiresApproval = false;
    QStringList anchorSubjectIds;
    std::optional<QString> updatesMandateId;
    std::optional<QString> extendsMandateId;
    QStringList boundToAddenda;

    static MandateSpec fromJson(const QJsonObject &json);
    // The keys in declaration order; the optional texts only when present.
    OrderedJson toJson() const;
};

// One proposed rule: the spec and what the card says about the rule it updates or extends.
struct MandateProposalEnvelope {
    MandateSpec spec;
    MandateProposalDisposition disposition = MandateProposalDisposition::create;
    std::optional<QString> existingMandateName;
    std::optional<QString> extendsMandateName;
    QStringList boundToAddenda;
};

// The envelopes of a payload (one object or a list); items without a "spec" object are skipped.
QList<MandateProposalEnvelope> mandateProposalEnvelopes(const QJsonValue &payload);

} // namespace solmek
