/*
 * Reads the end-of-onboarding reply into a summary with its steps and optional supporter card,
 * writes it back as JSON, and formats the total time for display. The steps are read before the
 * counts, because a missing count is tallied from them. Counts the reply does send are taken as
 * they are, without comparing them to the steps, so the two can disagree.
 */
#include "models/onboarding/onboarding_summary.h"

#include "models/onboarding/step_flow_json.h"

#include <algorithm>

namespace solmek {

using namespace step_flow_json;

OnboardingStepSummary OnboardingStepSummary::fromJson(const QJsonObject &map)
{
    constexpr const char *record = "OnboardingStepSummary";
    OnboardingStepSummary s;
    std::optional<QString> id = optText(map, QStringLiteral("stepId"), record);
    // The second key is read only when the first gives nothing. With neither, the id is an empty
    // string and the step still counts in the summary's tallies.
    if (!id)
        id = optText(map, QStringLiteral("id"), record);
    s.stepId = id.value_or(QString());
    s.title = optText(map, QStringLiteral("title"), record).value_or(QString());
    s.status = onboardingStepStateFromJson(optText(map, QStringLiteral("status"), record));
    s.message = optText(map, QStringLiteral("message"), record);
    s.duration = optMillis(map, QStringLiteral("durationMs"), record);
    return s;
}

OrderedJson OnboardingStepSummary::toJson() const
{
    OrderedJson json = OrderedJson::object();
    // The id is written as "stepId" even when it was read from "id".
    json.insert(QStringLiteral("stepId"), stepId)
        .insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("status"), toWire(status))
        .insert(QStringLiteral("message"), OrderedJson::orNull(message))
        .insert(QStringLiteral("durationMs"), millisJson(duration));
    return json;
}

SupporterCardSummary SupporterCardSummary::fromJson(const QJsonObject &map)
{
    constexpr const char *record = "SupporterCardSummary";
    SupporterCardSummary s;
    // A missing id or link becomes an empty string, so a card object without them still yields a
    // card.
    s.cardId = optText(map, QStringLiteral("cardId"), record).value_or(QString());
    s.supportLink = optText(map, QStringLiteral("supportLink"), record).value_or(QString());
    s.qrCodeDataUrl = optText(map, QStringLiteral("qrCodeDataUrl"), record);
    return s;
}

OrderedJson SupporterCardSummary::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("cardId"), cardId)
        .insert(QStringLiteral("supportLink"), supportLink)
        .insert(QStringLiteral("qrCodeDataUrl"), OrderedJson::orNull(qrCodeDataUrl));
    return json;
}

QString OnboardingSummary::formattedDuration() const
{
    if (!totalDuration)
        return {};
    // Cut to whole seconds: 59999 ms gives "59s", and 75000 ms gives 75 seconds, which is "1m
    // 15s". Minutes are not carried into hours, so 7200000 ms gives "120m 0s".
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(*totalDuration).count();
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    if (minutes == 0)
        return QString::number(rest) + QLatin1Char('s');
    return QString::number(minutes) + QStringLiteral("m ") + QString::number(rest) + QLatin1Char('s');
}

OnboardingSummary OnboardingSummary::fromJson(const QJsonObject &map)
{
    constexpr const char *record = "OnboardingSummary";
    const QJsonObject payload = unwrapData(map, record);
    OnboardingSummary s;
    // Without a list the steps are empty, and every count the reply also lacks becomes 0.
    s.steps = optRecordList<OnboardingStepSummary>(payload, QStringLiteral("steps"), record)
                  .value_or(QList<OnboardingStepSummary>());
    // Holds s by reference and reads s.steps when called, so it must be used only after the steps
    // are filled.
    const auto counted = [&s](OnboardingStepState state) {
        return int(std::count_if(s.steps.cbegin(), s.steps.cend(),
                                 [state](const OnboardingStepSummary &step) { return step.status == state; }));
    };
    // The tally runs even when the reply has the count, but is used only when it does not. Steps
    // completed, completed, skipped and pending, with no counts sent, give 2 completed, 1 skipped,
    // 0 failed and 4 in total.
    s.completedCount =
        optInt(payload, QStringLiteral("completedCount"), record).value_or(counted(OnboardingStepState::completed));
    s.skippedCount =
        optInt(payload, QStringLiteral("skippedCount"), record).value_or(counted(OnboardingStepState::skipped));
    s.failedCount =
        optInt(payload, QStringLiteral("failedCount"), record).value_or(counted(OnboardingStepState::failed));
    // Pending and in-progress steps enter only this number, so the three counts above need not add
    // up to it.
    s.totalCount = optInt(payload, QStringLiteral("totalCount"), record).value_or(int(s.steps.size()));
    s.totalDuration = optMillis(payload, QStringLiteral("totalDurationMs"), record);
    s.startedAt = optDate(payload, QStringLiteral("startedAt"), record);
    s.completedAt = optDate(payload, QStringLiteral("completedAt"), record);
    // No card leaves the optional empty, which stays distinct from a card whose fields are empty.
    if (const std::optional<QJsonObject> card = optObject(payload, QStringLiteral("supporterCard"), record))
        s.supporterCard = SupporterCardSummary::fromJson(*card);
    return s;
}

OrderedJson OnboardingSummary::toJson() const
{
    OrderedJson json = OrderedJson::object();
    // Tallied counts are written like sent ones, so the output no longer shows which of them the
    // reply lacked.
    json.insert(QStringLiteral("steps"), OrderedJson::arrayOf(steps))
        .insert(QStringLiteral("completedCount"), completedCount)
        .insert(QStringLiteral("skippedCount"), skippedCount)
        .insert(QStringLiteral("failedCount"), failedCount)
        .insert(QStringLiteral("totalCount"), totalCount)
        .insert(QStringLiteral("totalDurationMs"), millisJson(totalDuration))
        .insert(QStringLiteral("startedAt"), dateJson(startedAt))
        .insert(QStringLiteral("completedAt"), dateJson(completedAt))
        .insert(QStringLiteral("supporterCard"), supporterCard ? supporterCard->toJson() : OrderedJson());
    return json;
}

} // namespace solmek
