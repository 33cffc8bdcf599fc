#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

enum class PlaybookScope { business, permanent, temporary, brandVoice, preferences, relationships, operations, custom };

template <>
struct WireTable<PlaybookScope> {
    static constexpr WireEntry<PlaybookScope> entries[] = {
        {PlaybookScope::business, "playbook:business"},       {PlaybookScope::permanent, "playbook:permanent"},
        {PlaybookScope::temporary, "playbook:temporary"},     {PlaybookScope::brandVoice, "playbook:brand-voice"},
        {PlaybookScope::preferences, "playbook:preferences"}, {PlaybookScope::relationships, "playbook:relationships"},
        {PlaybookScope::operations, "playbook:operations"},   {PlaybookScope::custom, "playbook:custom"},
    };
};

// Exact (case matters); anything else is business.
PlaybookScope playbookScopeFromWire(const QString &text);
QString playbookScopeLabel(PlaybookScope scope);
inline constexpr PlaybookScope kPlaybookScopes[] = {
    PlaybookScope::business,    PlaybookScope::permanent,     PlaybookScope::temporary,  PlaybookScope::brandVoice,
    PlaybookScope::preferences, PlaybookScope::relationships, PlaybookScope::operations, PlaybookScope::custom};

// When a temporary rule applies: either end may be open.
struct PlaybookValidity {
    std::optional<QDateTime> from;
    std::optional<QDateTime> until;

    static PlaybookValidity fromJson(const QJsonObject &json);
    // "from" then "until", each only when present; none gives {}.
    OrderedJson toJson() const;
};

// A stored rule that a proposal contradicts.
struct PlaybookConflict {
    QString noteId;
    QString content;
    QString reason;

    static PlaybookConflict fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

// A playbook rule as the assistant proposes it and as an approval sends it back.
struct PlaybookSpec {
    QString content;
    PlaybookScope scope = PlaybookScope::business;
    std::optional<QString> subjectId;
    std::optional<PlaybookValidity> validity;
    std::optional<QString> customTag;
    std::optional<QString> updatesNoteId;
    std::optional<QString> mergesIntoNoteId;

    static PlaybookSpec fromJson(const QJsonObject &json);
    // The keys in declaration order; the optional texts only when not empty.
    OrderedJson toJson() const;
};

enum class PlaybookProposalDisposition { create, mergeIntoExisting, conflictsWithExisting };
enum class PlaybookConflictResolution { keepNew, keepOld, keepBoth };

QString playbookResolutionLabel(PlaybookConflictResolution resolution);
QString playbookResolutionWire(PlaybookConflictResolution resolution);

struct PlaybookProposalEnvelope {
    PlaybookSpec spec;
    PlaybookProposalDisposition disposition = PlaybookProposalDisposition::create;
    std::optional<QString> existingNoteContent;
    QList<PlaybookConflict> conflicts;
};

// The envelopes of a payload (one object or a list); items without a "spec" object are skipped.
QList<PlaybookProposalEnvelope> playbookProposalEnvelopes(const QJsonValue &payload);

} // namespace solmek
