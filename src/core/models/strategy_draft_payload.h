#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// A record a strategy draft would commit, named by id. The readers of this file never throw:
// a value of another type than the one read counts as absent.
struct CommittedEntityRef {
    QString id;
    QString name;

    // None without a text "id" and "name".
    static std::optional<CommittedEntityRef> fromJson(const QJsonObject &json);
    bool operator==(const CommittedEntityRef &) const = default;
};

struct CommittedRoutineRef {
    QString id;
    QString name;
    QString cadenceLabel;

    // None without a text "id" and "name".
    static std::optional<CommittedRoutineRef> fromJson(const QJsonObject &json);
    bool operator==(const CommittedRoutineRef &) const = default;
};

struct CommittedStreamRef {
    QString id;
    QString label;
    QString provider;
    std::optional<int> cadenceMinutes;
    std::optional<QString> cadenceLabel;

    // None without a text "id" and "label"; "cadenceMinutes" only as a whole number.
    static std::optional<CommittedStreamRef> fromJson(const QJsonObject &json);
    bool isCalendar() const { return provider.contains(QLatin1String("calendar")); }
    bool operator==(const CommittedStreamRef &) const = default;
};

// The payload of a "strategy-draft-v2" interrupt: the strategy the assistant proposes and the
// records it would commit.
struct StrategyDraftPayloadV2 {
    QString proposedName;
    QString proposedNarrative;
    QList<CommittedEntityRef> subjects;
    QList<CommittedEntityRef> decisions;
    QList<CommittedEntityRef> playbooks;
    QList<CommittedRoutineRef> routines;
    QList<CommittedStreamRef> streams;

    // None without a text "proposedName" and "proposedNarrative". A list that is not a list is
    // empty; its entries that are not objects or do not read are dropped.
    static std::optional<StrategyDraftPayloadV2> fromJson(const QJsonObject &json);
    bool operator==(const StrategyDraftPayloadV2 &) const = default;
};

// The resolution payload of a strategy draft.
struct StrategyDraftResolutionPayload {
    std::optional<QString> refinementNote;

    static StrategyDraftResolutionPayload fromJson(const QJsonObject &json);
    bool operator==(const StrategyDraftResolutionPayload &) const = default;
};

} // namespace solmek
