#pragma once

#include "models/wire_enum.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The records of a "strategy-draft-v1" proposal manifest. They are read only. The element
// readers give none for an element to drop (a required key absent or null) and throw
// JsonRecordError for a value of the wrong type; StrategyDraftPayloadV1::fromJson turns that
// into an unreadable payload, so no half-read draft is ever shown or answered.

enum class SufficiencyRating { sufficient, marginal, insufficient, unknown };

template <>
struct WireTable<SufficiencyRating> {
    static constexpr WireEntry<SufficiencyRating> entries[] = {
        {SufficiencyRating::sufficient, "sufficient"},
        {SufficiencyRating::marginal, "marginal"},
        {SufficiencyRating::insufficient, "insufficient"},
        {SufficiencyRating::unknown, "unknown"},
    };
};

struct SufficiencyAssessment {
    SufficiencyRating rating = SufficiencyRating::unknown;
    QString note;
    // Null or absent: unknown and "".
    static SufficiencyAssessment fromJson(const QJsonValue &json);
    bool operator==(const SufficiencyAssessment &) const = default;
};

struct SufficiencyHistogram {
    int sufficient = 0;
    int marginal = 0;
    int insufficient = 0;
    int unknown = 0;
    static SufficiencyHistogram fromJson(const QJsonValue &json);
    bool operator==(const SufficiencyHistogram &) const = default;
};

struct ManifestSummary {
    int totalStreams = 0;
    SufficiencyHistogram sufficiencyHistogram;
    static ManifestSummary fromJson(const QJsonValue &json);
    bool operator==(const ManifestSummary &) const = default;
};

struct ManifestCadence {
    QString requested;
    int clampedMinutes = 0;
    static ManifestCadence fromJson(const QJsonValue &json);
    bool operator==(const ManifestCadence &) const = default;
};

struct ProposedActionManifest {
    QString prose;                     // trimmed, never blank
    std::optional<int> relevanceScore; // 1..10
    static std::optional<ProposedActionManifest> fromJson(const QJsonObject &json);
    bool operator==(const ProposedActionManifest &) const = default;
};

struct ProposedSubjectManifest {
    QString proposalId;
    QString proposedName;
    QString category;
    std::optional<QString> relationship;
    std::optional<QString> reasoning;
    std::optional<QJsonObject> identifiers; // none unless an object
    static std::optional<ProposedSubjectManifest> fromJson(const QJsonObject &json);
    bool operator==(const ProposedSubjectManifest &) const = default;
};

struct ProposedDecisionManifest {
    QString proposalId;
    QString name;
    QString templateKey;
    QStringList subjectProposalIds;
    QList<ProposedActionManifest> actions;
    std::optional<QStringList> boundTo; // none rather than empty
    std::optional<QString> priority;
    ManifestCadence cadence;
    SufficiencyAssessment sufficiency;
    std::optional<QString> reasoning;
    static std::optional<ProposedDecisionManifest> fromJson(const QJsonObject &json);
    bool operator==(const ProposedDecisionManifest &) const = default;
};

struct SpawnedRoutineManifest {
    QString routineType;
    QString description;
    QString cadence;
    static std::optional<SpawnedRoutineManifest> fromJson(const QJsonObject &json);
    bool operator==(const SpawnedRoutineManifest &) const = default;
};

struct ProposedPlaybookAttachmentManifest {
    QString proposalId;
    QString tag;
    std::optional<QString> title;
    std::optional<QString> reasoning;
    static std::optional<ProposedPlaybookAttachmentManifest> fromJson(const QJsonObject &json);
    bool operator==(const ProposedPlaybookAttachmentManifest &) const = default;
};

struct AutoProvisionedInputStreamManifest {
    QString derivedFromDecisionProposalId; // or the mandate's, for older drafts
    QString provider;
    QString observationKind;
    int cadenceMinutes = 0;
    SufficiencyAssessment sufficiency;
    static std::optional<AutoProvisionedInputStreamManifest> fromJson(const QJsonObject &json);
    bool operator==(const AutoProvisionedInputStreamManifest &) const = default;
};

struct StrategyDraftPayloadV1 {
    QString narrative;
    QString conversationId;
    std::optional<QString> goalId;
    std::optional<QString> goalSummary;
    QList<ProposedSubjectManifest> subjects;
    QList<ProposedDecisionManifest> decisions;
    QList<AutoProvisionedInputStreamManifest> inputStreams;
    QList<ProposedPlaybookAttachmentManifest> playbookAttachments;
    QList<SpawnedRoutineManifest> routines;
    ManifestSummary summary;

    // None without "narrative" or "conversationId", and none for a value of the wrong type
    // anywhere in it. Never throws.
    static std::optional<StrategyDraftPayloadV1> fromJson(const QJsonObject &json);
    bool operator==(const StrategyDraftPayloadV1 &) const = default;
};

} // namespace solmek
