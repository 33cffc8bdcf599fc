/*
 * Reads follow-up plans and their steps from backend JSON, and maps plan status to and from its
 * wire text. Sequence::fromJson reads the plan's own fields, hands each step object to
 * SequenceStep::fromJson and then sorts the result. Containers of the wrong type are passed over,
 * while mistyped scalar fields fail the read.
 */
#include "models/sequence.h"

#include "models/sequence_json.h"

#include <QJsonArray>

#include <algorithm>

namespace solmek {

namespace {
constexpr const char *kPlan = "Sequence";
constexpr const char *kStep = "SequenceStep";
} // namespace

SequenceStatus sequenceStatusFromWire(const QString &text)
{
    // The table lists upper-case texts only, so "paused" has to become "PAUSED" before the lookup.
    return fromWireOr(text.toUpper(), SequenceStatus::unknown);
}

QString sequenceStatusWire(SequenceStatus status)
{
    // The table has no entry for unknown, so it is handled before toWire. An unlisted status
    // therefore does not survive a round trip: it comes back as "ACTIVE".
    return status == SequenceStatus::unknown ? QStringLiteral("ACTIVE") : toWire(status);
}

SequenceStep SequenceStep::fromJson(const QJsonObject &json)
{
    SequenceStep step;
    step.order = sequence_json::optTruncated(json, QStringLiteral("order"), kStep).value_or(0);
    step.offsetMinutes = sequence_json::optTruncated(json, QStringLiteral("offsetMinutes"), kStep).value_or(0);
    step.brief = chat_json::optText(json, QStringLiteral("brief"), kStep);
    // Not kept, but still checked: a step with a mistyped channel is a broken step.
    chat_json::optText(json, QStringLiteral("channel"), kStep);
    return step;
}

int Sequence::touchCount() const
{
    const int steps = int(this->steps.size());
    // With five steps, a maxSteps of 3 gives 3, while 8 or no maxSteps gives 5.
    return maxSteps && *maxSteps < steps ? *maxSteps : steps;
}

Sequence Sequence::fromJson(const QJsonObject &json)
{
    Sequence plan;
    plan.id = sequence_json::idText(json.value(QStringLiteral("id")));
    const std::optional<QString> name = chat_json::optText(json, QStringLiteral("name"), kPlan);
    // Trimming serves only the blank test: "  " keeps the default name, and " Plan " is stored
    // with its spaces.
    if (name && !name->trimmed().isEmpty())
        plan.name = *name;
    plan.status = sequenceStatusFromWire(chat_json::text(json, QStringLiteral("status"), kPlan));
    plan.description = chat_json::optText(json, QStringLiteral("description"), kPlan);
    const QJsonValue steps = json.value(QStringLiteral("steps"));
    if (steps.isArray()) {
        for (const QJsonValue &entry : steps.toArray()) {
            if (entry.isObject())
                plan.steps.append(SequenceStep::fromJson(entry.toObject()));
        }
        // The sort is stable so that steps sharing an order, including those without one that read
        // as 0, stay in payload order.
        std::stable_sort(plan.steps.begin(), plan.steps.end(),
                         [](const SequenceStep &a, const SequenceStep &b) { return a.order < b.order; });
    }
    const QJsonValue stopOnReply = json.value(QStringLiteral("stopOnReply"));
    if (!chat_json::isAbsent(stopOnReply)) {
        if (!stopOnReply.isBool())
            chat_json::typeError(kPlan, QStringLiteral("stopOnReply"), "a boolean");
        plan.stopOnReply = stopOnReply.toBool();
    }
    plan.maxSteps = sequence_json::optTruncated(json, QStringLiteral("maxSteps"), kPlan);
    const QJsonValue count = json.value(QStringLiteral("_count"));
    // Any other type here leaves the count unset without an error, which keeps "not told" apart
    // from zero.
    if (count.isObject())
        plan.enrollmentCount = chat_json::truncatedInt(count.toObject().value(QStringLiteral("enrollments")));
    return plan;
}

} // namespace solmek
