// Reads arbitrary JSON through the onboarding plan readers (connection plan, watch plan, plan
// sheets, rules, review plan, strategize, row patch and brand kit). A reader may refuse its
// input (JsonRecordError); a crash, a sanitizer report or any other exception is a finding, and
// so is a sheet or a rule that, written back for approval or commit, no longer reads.
#include "fuzz_input.h"
#include "models/json_record_error.h"
#include "models/onboarding/connection_plan.h"
#include "models/onboarding/plan_sheet.h"
#include "models/onboarding/review_plan.h"
#include "models/onboarding/row_patch.h"
#include "models/onboarding/rules_plan.h"
#include "models/onboarding/strategize.h"
#include "models/onboarding/watch_plan.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace solmek;

namespace {

template <typename T>
void readOnly(const QJsonObject &json)
{
    try {
        T::fromJson(json);
    } catch (const JsonRecordError &) {
    }
}

// What the client sends back must read again as the same kind of row.
template <typename T>
void roundTrip(const QJsonObject &json)
{
    try {
        const T record = T::fromJson(json);
        try {
            T::fromJson(record.toJson().toJsonObject());
        } catch (const JsonRecordError &) {
            std::fprintf(stderr, "a written record does not read again\n");
            std::abort();
        }
    } catch (const JsonRecordError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication("onboarding_plan_records_fuzzer");

    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    const QJsonObject json = document.object();

    readOnly<ConnectionPlanResponse>(json);
    readOnly<WatchPlanResponse>(json);
    readOnly<WatchPlanCommitResult>(json);
    readOnly<PlanSheetsResponse>(json);
    readOnly<PlanSheetApproveResult>(json);
    roundTrip<PlanSheetRow>(json);
    roundTrip<PlanSheetQuestion>(json);
    readOnly<RulesPlanData>(json);
    readOnly<CommitRulesPlanResult>(json);
    roundTrip<RulesPlanFlagRow>(json);
    roundTrip<RulesPlanSkipRow>(json);
    readOnly<ReviewPlanResponse>(json);
    readOnly<ActivateResult>(json);
    readOnly<StrategizeGoalEntry>(json);
    readOnly<StartSessionResult>(json);
    readOnly<RowPatchResult>(json);
    readOnly<BrandKitAckResult>(json);
    return 0;
}
