#pragma once

#include "models/wire_enum.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// The state of a follow-up plan. Any text the table does not list reads as unknown.
enum class SequenceStatus { active, paused, archived, unknown };

template <>
struct WireTable<SequenceStatus> {
    static constexpr WireEntry<SequenceStatus> entries[] = {
        {SequenceStatus::active, "ACTIVE"},
        {SequenceStatus::paused, "PAUSED"},
        {SequenceStatus::archived, "ARCHIVED"},
    };
};

// Case does not matter on reading; unknown is written as "ACTIVE".
SequenceStatus sequenceStatusFromWire(const QString &text);
QString sequenceStatusWire(SequenceStatus status);

// One timed nudge of a plan.
struct SequenceStep {
    int order = 0;
    // Minutes from the start of the enrollment to this step.
    int offsetMinutes = 0;
    std::optional<QString> brief;

    // Throws JsonRecordError on a value of the wrong type.
    static SequenceStep fromJson(const QJsonObject &json);
};

// A follow-up plan: timed steps the backend runs for the people enrolled on it.
struct Sequence {
    static inline const QString untitledName = QStringLiteral("Untitled plan");

    QString id;
    QString name = untitledName;
    SequenceStatus status = SequenceStatus::unknown;
    std::optional<QString> description;
    // Sorted by order.
    QList<SequenceStep> steps;
    bool stopOnReply = true;
    std::optional<int> maxSteps;
    std::optional<int> enrollmentCount;

    // The number of touches a person gets: the steps, capped by maxSteps.
    int touchCount() const;

    // Throws JsonRecordError on a value of the wrong type.
    static Sequence fromJson(const QJsonObject &json);
};

} // namespace solmek
