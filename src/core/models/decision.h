#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

enum class DecisionStatus { ACTIVE, PAUSED, COMPLETED, ARCHIVED };
enum class DecisionPriority { LOW, MEDIUM, HIGH, CRITICAL };
enum class DecisionOrigin { relevancePrompt, dorvuAuthoring, manual, migration };

template <>
struct WireTable<DecisionStatus> {
    static constexpr WireEntry<DecisionStatus> entries[] = {
        {DecisionStatus::ACTIVE, "ACTIVE"},
        {DecisionStatus::PAUSED, "PAUSED"},
        {DecisionStatus::COMPLETED, "COMPLETED"},
        {DecisionStatus::ARCHIVED, "ARCHIVED"},
    };
};

template <>
struct WireTable<DecisionPriority> {
    static constexpr WireEntry<DecisionPriority> entries[] = {
        {DecisionPriority::LOW, "LOW"},
        {DecisionPriority::MEDIUM, "MEDIUM"},
        {DecisionPriority::HIGH, "HIGH"},
        {DecisionPriority::CRITICAL, "CRITICAL"},
    };
};

template <>
struct WireTable<DecisionOrigin> {
    static constexpr WireEntry<DecisionOrigin> entries[] = {
        {DecisionOrigin::relevancePrompt, "RELEVANCE_PROMPT"},
        {DecisionOrigin::dorvuAuthoring, "DORVU_AUTHORING"},
        {DecisionOrigin::manual, "MANUAL"},
        {DecisionOrigin::migration, "MIGRATION"},
    };
};

// The lookups upper-case the text first and never fail: an unknown or absent value reads as
// ACTIVE, MEDIUM ("URGENT" reads as CRITICAL and is never written) and manual.
DecisionStatus decisionStatusFromString(const std::optional<QString> &text);
DecisionPriority decisionPriorityFromString(const std::optional<QString> &text);
DecisionOrigin decisionOriginFromString(const std::optional<QString> &text);

// "DecisionStatus.PAUSED", "DecisionPriority.HIGH", "DecisionOrigin.manual".
QString debugText(DecisionStatus status);
QString debugText(DecisionPriority priority);
QString debugText(DecisionOrigin origin);

// One response option of a decision.
struct DecisionAction {
    std::optional<QString> id; // none until the server stored it
    QString prose;
    int relevanceScore = 5; // 1..10
    int sortOrder = 0;

    // Lenient: prose trimmed; relevance from a number (truncated) or an integer text, else 5,
    // then clamped to 1..10; sortOrder from a number, else 0.
    static DecisionAction fromJson(const QJsonObject &json);
    // "id" only when there is one, then "prose", "relevanceScore", "sortOrder".
    OrderedJson toJson() const;

    bool operator==(const DecisionAction &) const = default;
};

// A standing rule the assistant follows: IF condition THEN action.
struct Decision {
    QString id;
    QString userId;
    QString condition;
    QString action;
    QString description;
    DecisionStatus status = DecisionStatus::ACTIVE;
    DecisionPriority priority = DecisionPriority::MEDIUM;
    int relevanceScore = 5; // as sent, not clamped
    int triggerCount = 0;
    std::optional<QDateTime> lastTriggeredAt;
    QDateTime createdAt = QDateTime::currentDateTime();
    QDateTime updatedAt = QDateTime::currentDateTime();
    std::optional<QDateTime> deletedAt;
    QList<DecisionAction> actions; // ascending by sortOrder
    DecisionOrigin origin = DecisionOrigin::manual;
    QStringList boundTo;

    // Strict: a value of the wrong kind (a number for a text, a fraction for an integer, a date
    // that is not ISO-8601, "boundTo" not a list of texts) throws JsonRecordError. Absent or
    // null keys take the defaults above; options that are not maps are skipped.
    static Decision fromJson(const QJsonObject &json);
    // 15 keys in the server's order; relevanceScore is not written.
    OrderedJson toJson() const;

    // The same decision with other response options.
    Decision withActions(QList<DecisionAction> newActions) const;

    // The text itself up to 80 characters, else its first 80 and "...".
    QString conditionPreview() const;
    QString actionPreview() const;
};

} // namespace solmek
