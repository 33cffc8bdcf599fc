#pragma once

#include "models/onboarding/onboarding_config.h"
#include "models/onboarding/onboarding_qa.h"
#include "models/onboarding/onboarding_status.h"
#include "models/onboarding/onboarding_summary.h"
#include "models/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The REST client of the step-card onboarding. Every call dies with `owner` (nullptr: nothing
// owns it). Each one prints its tagged debug line on any failure (transport, status, a reply
// that does not fit the record, a refused step id) and rethrows it. A reply body that is not
// a JSON object reads as an empty one; one "data" object around the reply is unwrapped.
class OnboardingRepository {
public:
    OnboardingRepository() = delete;

    // GET "/onboarding/config".
    static QCoro::Task<OnboardingConfig> getConfig(const QObject *owner);
    // GET "/onboarding".
    static QCoro::Task<OnboardingStatus> getStatus(const QObject *owner);
    // PUT "/onboarding/kick-off" with {"step": stepId} followed by the entries of `data` (an
    // object) in their order; a "step" entry of `data` replaces the id. The reply is not read.
    static QCoro::Task<void> kickOff(const QObject *owner, QString stepId, OrderedJson data);
    // PUT "/onboarding/steps/<id>/skip" and POST "/onboarding/steps/<id>/retry", the id as one
    // encoded path segment; "", "." and ".." are refused before anything is sent.
    static QCoro::Task<OnboardingStatus> skipStep(const QObject *owner, QString stepId);
    static QCoro::Task<OnboardingStatus> retryStep(const QObject *owner, QString stepId);
    // PUT "/onboarding/complete" with {"reason": reason} ("user_skipped", "user_already_done");
    // the status of the answer, returned after the session context was fetched again (a failed
    // fetch is only printed). A failed PUT leaves the session alone. The session fetch after it
    // is the process's and runs to its end.
    static QCoro::Task<OnboardingStatus> completeOnboarding(QString reason);
    // POST "/onboarding/reset".
    static QCoro::Task<OnboardingStatus> reset();
    // GET "/onboarding/summary".
    static QCoro::Task<OnboardingSummary> getSummary(const QObject *owner);

    // The interview of one step and substep.
    // GET "/onboarding/qa/next" with the two ids as query parameters (a null substepId is left out).
    static QCoro::Task<QANextResponse> getQANext(const QObject *owner, QString stepId, QString substepId);
    // POST "/onboarding/qa/answer" {"stepId", "substepId", "answer", "mode"} and "rawContent" only
    // when given; the body is logged by its size only. The reply's "qaHistoryLength", 0 when
    // absent; a value that is not a whole number fails.
    static QCoro::Task<int> submitQAAnswer(OrderedJson answer, QString mode, std::optional<QString> rawContent,
                                           QString stepId, QString substepId);
};

} // namespace solmek
