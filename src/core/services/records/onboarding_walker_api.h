#pragma once

#include "models/onboarding/onboarding_research_records.h"
#include "models/onboarding/onboarding_walker_records.h"
#include "models/ordered_json.h"
#include "models/walker_completion.h"
#include "services/http/dio_request_options.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace solmek {

// The onboarding walker's REST client on the API host. Each page makes its own; its requests
// die with the owner it was made for (nullptr: nothing owns them). Failures reach the caller
// unless a method says otherwise; a reply of the wrong shape throws StateError ("Unexpected …"),
// a record of the wrong shape JsonRecordError. Module and substep ids enter a path as one
// encoded segment; an empty id throws StateError and sends nothing. Bodies with the user's own
// words are logged by size only.
class OnboardingWalkerApi {
public:
    explicit OnboardingWalkerApi(const QObject *owner = nullptr);

    QCoro::Task<WalkerState> getState();
    QCoro::Task<QList<PersonaConnectionEntry>> listPersonaConnections(QString professionType);
    // Fire and forget: never throws; a failure is only logged.
    QCoro::Task<void> triggerScrape();
    QCoro::Task<LinkedInCompanyAnchor> getLinkedInCompanies();
    QCoro::Task<void> selectLinkedInCompany(QString slug);
    // POST "/onboarding/substep/<module>/<substep>/commit" with {"editedOutputs": …}; the reply
    // when it is a map, else an empty map. Its caller says a failure: the client adds no toast.
    // The outputs go out in the order they were written (a QJsonObject's own, sorted, order).
    QCoro::Task<QJsonObject> commitSubstep(OrderedJson editedOutputs, QString moduleId, QString substepId,
                                           DioRequestOptions extra = {});
    // The same commit with this request's own send and receive time-outs; a time-out reaches the
    // caller as a DioException of its kind.
    QCoro::Task<QJsonObject> commitSubstepWithin(OrderedJson editedOutputs, QString moduleId, QString substepId,
                                                 std::chrono::milliseconds sendTimeout,
                                                 std::chrono::milliseconds receiveTimeout);
    // Its callers say a failure: the client adds no toast.
    QCoro::Task<SubstepGenerateResult> generateSubstep(QString moduleId, QString substepId);
    QCoro::Task<WalkerCompletion> complete();
    // PUT "/onboarding/step/introduction"; "introduction" only when data is given.
    QCoro::Task<void> markIntroComplete(std::optional<QJsonValue> data = std::nullopt);
    QCoro::Task<void> commitAchievementPicks(QStringList picks);
    QCoro::Task<void> commitAchievementSkip();
    // Never throws: empty on every failure and when the reply is not a map.
    QCoro::Task<QList<IngestionConnectorStatus>> getIngestionStatus();
    // Never throws: none on every failure and when the hint is empty.
    QCoro::Task<std::optional<IdentityHint>> getIdentityHint();
    QCoro::Task<QList<ResearchSubstepEntry>> listResearchSubsteps(QString professionType);
    // Never throws: a failure is only logged.
    QCoro::Task<void> patchResearchContextIdentity(QString context);
    QCoro::Task<ModulePickerCatalog> generateModulePicker();
    // The "connect" substep of the "connect" module; "skipped" only when set.
    QCoro::Task<void> commitConnect(QStringList selectedProviders, bool skipped = false);
    // Module "conditional-connect", substep "pick".
    QCoro::Task<void> commitConditionalConnect(QStringList selectedProviders, bool skipped);
    // "vendorNames", the person's own words, only when not empty.
    QCoro::Task<void> requestAssistedConnect(QString category, QString vendorNames = {});
    // False when the reply is a 204 or has no body.
    QCoro::Task<bool> goBack();

private:
    DioRequestOptions options() const;
    static QString substepPath(const QString &moduleId, const QString &substepId, const char *action);

    bool m_owned = false;
    QPointer<const QObject> m_owner;
};

} // namespace solmek
