/*
 * Talks to the walker side of onboarding: its state, the connectors, the generation and commit of
 * substeps, and the steps back and to the end. Request options are built anew for each call from
 * the stored owner, then adjusted for logging or failure display. The commits of achievements and
 * connections go through commitSubstep, which owns the path, the body wrapper and the flags. Most
 * reads throw StateError on a body that is not an object, while the scrape trigger, ingestion
 * status, identity hint and research context calls print their failure and carry on.
 */
#include "services/records/onboarding_walker_api.h"

#include "models/state_error.h"
#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace solmek {

namespace {

QString printed(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isString())
        return value.toString();
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("null");
    // QJsonDocument takes only an object or an array at the top, so a number or a bool is wrapped
    // first: 5 prints as "[5]", and dropping the first and last byte leaves "5".
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

// Separates an unexpected shape from an empty answer: {} passes and is parsed, while null or []
// throws with the call's name and the body in the text.
QJsonObject objectOrThrow(const QJsonValue &body, const char *what)
{
    if (!body.isObject())
        throw StateError(QStringLiteral("Unexpected ") + QLatin1String(what) + QStringLiteral(" shape: ") +
                         printed(body));
    return body.toObject();
}

} // namespace

// The flag remembers that an owner was given. The pointer alone cannot tell that: it is null both
// when there was none and when the owner has since been destroyed.
OnboardingWalkerApi::OnboardingWalkerApi(const QObject *owner) : m_owned(owner != nullptr), m_owner(owner) {}

DioRequestOptions OnboardingWalkerApi::options() const
{
    // An owner that is gone cancels the request at once.
    DioRequestOptions out;
    // Tests the flag, not the pointer. Testing the pointer would treat a destroyed owner as none
    // and let the request run unowned.
    if (m_owned)
        out.ownedBy(m_owner.data());
    return out;
}

QCoro::Task<WalkerState> OnboardingWalkerApi::getState()
{
    auto request = DioClient::instance().get(QStringLiteral("/onboarding/state"), options());
    const DioResponse response = co_await std::move(request);
    const WalkerState state = WalkerState::fromJson(objectOrThrow(response.data, "GET /onboarding/state"));
    co_return state;
}

QCoro::Task<QList<PersonaConnectionEntry>> OnboardingWalkerApi::listPersonaConnections(QString professionType)
{
    DioRequestOptions query = options();
    query.queryParameters.append({QStringLiteral("professionType"), professionType});
    auto request = DioClient::instance().get(QStringLiteral("/onboarding/persona-connections"), query);
    const DioResponse response = co_await std::move(request);
    const QJsonObject body = objectOrThrow(response.data, "GET /onboarding/persona-connections");
    QList<PersonaConnectionEntry> entries;
    // A missing "connections" gives an empty list, and entries that are not objects are skipped:
    // [{...},7] yields one entry.
    for (const QJsonValue &entry : body.value(QLatin1String("connections")).toArray()) {
        if (entry.isObject())
            entries.append(PersonaConnectionEntry::fromJson(entry.toObject()));
    }
    co_return entries;
}

QCoro::Task<void> OnboardingWalkerApi::triggerScrape()
{
    // Not owned: a page that leaves right after a connect still starts the reading.
    try {
        auto request =
            DioClient::instance().post(QStringLiteral("/onboarding/scrape/trigger"), {}, DioRequestOptions());
        // Awaited inside the try so that a failure ends here; a caller that awaits this task sees
        // it finish normally either way.
        co_await std::move(request);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingWalkerApi] triggerScrape failed (fire-and-forget): ") +
                                  QString::fromUtf8(e.what());
    }
}

QCoro::Task<LinkedInCompanyAnchor> OnboardingWalkerApi::getLinkedInCompanies()
{
    auto request = DioClient::instance().get(QStringLiteral("/onboarding/linkedin/companies"), options());
    const DioResponse response = co_await std::move(request);
    const LinkedInCompanyAnchor anchor =
        LinkedInCompanyAnchor::fromJson(objectOrThrow(response.data, "GET /onboarding/linkedin/companies"));
    co_return anchor;
}

QCoro::Task<void> OnboardingWalkerApi::selectLinkedInCompany(QString slug)
{
    const QJsonObject body{{QStringLiteral("slug"), slug}};
    auto request = DioClient::instance().post(QStringLiteral("/onboarding/linkedin/select-company"), body, options());
    co_await std::move(request);
}

// Builds "/onboarding/substep/<module>/<substep>/<action>", for example
// "/onboarding/substep/connect/connect/commit". The ids are encoded one by one, so a slash inside
// an id cannot add a segment; the action is inserted as given and must be a plain literal.
QString OnboardingWalkerApi::substepPath(const QString &moduleId, const QString &substepId, const char *action)
{
    const std::optional<QString> module = entityIdPathSegment(moduleId);
    const std::optional<QString> substep = entityIdPathSegment(substepId);
    // One refused id is enough. Callers build the path before the request, so nothing has been
    // sent at this point.
    if (!module || !substep)
        throw StateError(QStringLiteral("Onboarding substep ids must not be empty"));
    return QStringLiteral("/onboarding/substep/") + *module + QLatin1Char('/') + *substep + QLatin1Char('/') +
           QLatin1String(action);
}

// The common way for every commit in this class. The edited outputs are wrapped as
// {"editedOutputs": ...} and serialised here, so callers pass the bare outputs.
QCoro::Task<QJsonObject> OnboardingWalkerApi::commitSubstep(OrderedJson editedOutputs, QString moduleId,
                                                            QString substepId, DioRequestOptions extra)
{
    OrderedJson outputs = OrderedJson::object();
    outputs.insert(QStringLiteral("editedOutputs"), editedOutputs);
    // Serialised from the ordered form straight to bytes, which keeps the key order that a detour
    // through QJsonObject would lose.
    const DioBody body = DioBody::bytes(outputs.toByteArray(), QStringLiteral("application/json"));
    const QString path = substepPath(moduleId, substepId, "commit");
    // Starts from the caller's options, not from options(), so that timeouts set there survive.
    // The owner therefore has to be added again by the same flag test.
    DioRequestOptions sent = extra;
    if (m_owned)
        sent.ownedBy(m_owner.data());
    sent.setFlag(DioExtra::logBodySizeOnly);
    // Every page that commits a substep says its own failure.
    sent.failureShownByView();
    auto request = DioClient::instance().post(path, body, sent);
    const DioResponse response = co_await std::move(request);
    // A reply that is not an object becomes an empty one: whether the commit worked is told by the
    // absence of an exception, not by this value.
    const QJsonObject reply = response.data.toObject();
    co_return reply;
}

QCoro::Task<QJsonObject> OnboardingWalkerApi::commitSubstepWithin(OrderedJson editedOutputs, QString moduleId,
                                                                  QString substepId,
                                                                  std::chrono::milliseconds sendTimeout,
                                                                  std::chrono::milliseconds receiveTimeout)
{
    // Carries only the two time limits; commitSubstep adds the owner and the flags on top of them.
    DioRequestOptions extra;
    extra.sendTimeout = sendTimeout;
    extra.receiveTimeout = receiveTimeout;
    auto commit = commitSubstep(std::move(editedOutputs), std::move(moduleId), std::move(substepId), extra);
    const QJsonObject reply = co_await std::move(commit);
    co_return reply;
}

// Asks the server to fill one substep. Unlike a commit, it needs an object in the reply and throws
// StateError without one.
QCoro::Task<SubstepGenerateResult> OnboardingWalkerApi::generateSubstep(QString moduleId, QString substepId)
{
    const QString path = substepPath(moduleId, substepId, "generate");
    // The section or card it fills says a failure itself, with its own Retry.
    DioRequestOptions sent = options();
    sent.failureShownByView();
    auto request = DioClient::instance().post(path, QJsonObject(), sent);
    const DioResponse response = co_await std::move(request);
    const SubstepGenerateResult result =
        SubstepGenerateResult::fromJson(objectOrThrow(response.data, "POST /onboarding/substep/.../generate"));
    co_return result;
}

QCoro::Task<WalkerCompletion> OnboardingWalkerApi::complete()
{
    auto request = DioClient::instance().post(QStringLiteral("/onboarding/complete"), {}, options());
    const DioResponse response = co_await std::move(request);
    const WalkerCompletion completion =
        WalkerCompletion::fromJson(objectOrThrow(response.data, "POST /onboarding/complete"));
    co_return completion;
}

QCoro::Task<void> OnboardingWalkerApi::markIntroComplete(std::optional<QJsonValue> data)
{
    QJsonObject body{{QStringLiteral("introductionStatus"), QStringLiteral("COMPLETED")}};
    // Without data the body holds the status alone. Given data X, it gains
    // "introduction":{"data":X}; a JSON null that was given is still sent as null, which differs
    // from giving nothing.
    if (data)
        body.insert(QStringLiteral("introduction"), QJsonObject{{QStringLiteral("data"), *data}});
    DioRequestOptions sent = options();
    // The introduction data goes into this body, so only its size is logged.
    sent.setFlag(DioExtra::logBodySizeOnly);
    auto request = DioClient::instance().put(QStringLiteral("/onboarding/step/introduction"), body, sent);
    co_await std::move(request);
}

QCoro::Task<void> OnboardingWalkerApi::commitAchievementPicks(QStringList picks)
{
    // An empty list is sent as "picks":[] without a "skipped" key, so it stays distinct from
    // commitAchievementSkip, which targets the same substep.
    const QJsonObject outputs{{QStringLiteral("picks"), QJsonArray::fromStringList(picks)}};
    auto commit = commitSubstep(outputs, QStringLiteral("achievement-proposal"), QStringLiteral("pick"));
    co_await std::move(commit);
}

QCoro::Task<void> OnboardingWalkerApi::commitAchievementSkip()
{
    // The same path as a real pick; "skipped":true is what marks the empty list as a decision to
    // skip.
    const QJsonObject outputs{{QStringLiteral("picks"), QJsonArray()}, {QStringLiteral("skipped"), true}};
    auto commit = commitSubstep(outputs, QStringLiteral("achievement-proposal"), QStringLiteral("pick"));
    co_await std::move(commit);
}

QCoro::Task<QList<IngestionConnectorStatus>> OnboardingWalkerApi::getIngestionStatus()
{
    // The caller gets an empty list for a failed request, for a body that is not an object and for
    // no connectors alike; only the failure leaves a debug line.
    QList<IngestionConnectorStatus> out;
    try {
        auto request = DioClient::instance().get(QStringLiteral("/onboarding/ingestion-status"), options());
        const DioResponse response = co_await std::move(request);
        if (response.data.isObject()) {
            for (const QJsonValue &entry : response.data.toObject().value(QLatin1String("connectors")).toArray()) {
                if (entry.isObject())
                    out.append(IngestionConnectorStatus::fromJson(entry.toObject()));
            }
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingWalkerApi] getIngestionStatus failed: ") +
                                  QString::fromUtf8(e.what());
        // Entries may already have been added when a later one throws while being parsed. Clearing
        // them keeps a partial list from passing for the full one.
        out.clear();
    }
    co_return out;
}

QCoro::Task<std::optional<IdentityHint>> OnboardingWalkerApi::getIdentityHint()
{
    // Stays empty for a reply that is not an object, for a hint without content and for any
    // failure, so callers have a single "no hint" case to handle.
    std::optional<IdentityHint> out;
    try {
        // A 404 is the server's "no hint": the page goes on without one, so no status toast.
        DioRequestOptions quiet = options();
        quiet.setFlag(DioExtra::suppressErrorToast);
        auto request = DioClient::instance().get(QStringLiteral("/onboarding/identity-hint"), quiet);
        const DioResponse response = co_await std::move(request);
        if (response.data.isObject()) {
            const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
            // A missing "data" is parsed as an empty object; the isEmpty test then decides whether
            // there is anything to return.
            const IdentityHint hint = IdentityHint::fromJson(data.toObject());
            if (!hint.isEmpty())
                out = hint;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingWalkerApi] getIdentityHint failed: ") +
                                  QString::fromUtf8(e.what());
        out.reset();
    }
    co_return out;
}

// Reads the substeps for one profession type. Here a failure does reach the caller, unlike in
// getIngestionStatus, so an empty list means the reply held no usable entries.
QCoro::Task<QList<ResearchSubstepEntry>> OnboardingWalkerApi::listResearchSubsteps(QString professionType)
{
    DioRequestOptions query = options();
    query.queryParameters.append({QStringLiteral("professionType"), professionType});
    auto request = DioClient::instance().get(QStringLiteral("/onboarding/config/substeps/research"), query);
    const DioResponse response = co_await std::move(request);
    const QJsonObject body = objectOrThrow(response.data, "GET /onboarding/config/substeps/research");
    QList<ResearchSubstepEntry> entries;
    for (const QJsonValue &entry : body.value(QLatin1String("substeps")).toArray()) {
        if (entry.isObject())
            entries.append(ResearchSubstepEntry::fromJson(entry.toObject()));
    }
    co_return entries;
}

// The task finishes normally whether or not the server took the text, so a caller cannot learn
// from it that the context was stored.
QCoro::Task<void> OnboardingWalkerApi::patchResearchContextIdentity(QString context)
{
    try {
        const QJsonObject body{{QStringLiteral("context"), context}};
        DioRequestOptions sent = options();
        sent.setFlag(DioExtra::logBodySizeOnly);
        auto request = DioClient::instance().patch(QStringLiteral("/onboarding/research-context/identity"), body, sent);
        co_await std::move(request);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingWalkerApi] patchResearchContextIdentity soft-fail: ") +
                                  QString::fromUtf8(e.what());
    }
}

// The path has the form substepPath gives for module "module-picker", substep "picker" and action
// "generate". Unlike generateSubstep, this call does not mark its failure as shown by the view.
QCoro::Task<ModulePickerCatalog> OnboardingWalkerApi::generateModulePicker()
{
    auto request = DioClient::instance().post(QStringLiteral("/onboarding/substep/module-picker/picker/generate"),
                                              QJsonObject(), options());
    const DioResponse response = co_await std::move(request);
    const ModulePickerCatalog catalog =
        ModulePickerCatalog::fromJson(objectOrThrow(response.data, "module-picker generate"));
    co_return catalog;
}

QCoro::Task<void> OnboardingWalkerApi::commitConnect(QStringList selectedProviders, bool skipped)
{
    QJsonObject outputs{{QStringLiteral("selectedProviders"), QJsonArray::fromStringList(selectedProviders)}};
    // The key is present only for a skip: providers ["a"] without a skip give
    // {"selectedProviders":["a"]}, with no "skipped":false.
    if (skipped)
        outputs.insert(QStringLiteral("skipped"), true);
    auto commit = commitSubstep(outputs, QStringLiteral("connect"), QStringLiteral("connect"));
    co_await std::move(commit);
}

QCoro::Task<void> OnboardingWalkerApi::commitConditionalConnect(QStringList selectedProviders, bool skipped)
{
    // Here "skipped" is always sent, true or false, unlike in commitConnect. The two bodies are
    // not interchangeable, and the module and substep ids differ as well.
    const QJsonObject outputs{{QStringLiteral("selectedProviders"), QJsonArray::fromStringList(selectedProviders)},
                              {QStringLiteral("skipped"), skipped}};
    auto commit = commitSubstep(outputs, QStringLiteral("conditional-connect"), QStringLiteral("pick"));
    co_await std::move(commit);
}

QCoro::Task<void> OnboardingWalkerApi::requestAssistedConnect(QString category, QString vendorNames)
{
    QJsonObject body{{QStringLiteral("category"), category}};
    // Null and empty names are treated alike and leave the key out, so the server sees either a
    // non-empty text or no "vendorNames" at all.
    if (!vendorNames.isEmpty())
        body.insert(QStringLiteral("vendorNames"), vendorNames);
    DioRequestOptions sent = options();
    // The body can hold names the user typed, so the log gets its size only.
    sent.setFlag(DioExtra::logBodySizeOnly);
    auto request = DioClient::instance().post(QStringLiteral("/onboarding/assisted-connect"), body, sent);
    co_await std::move(request);
}

QCoro::Task<bool> OnboardingWalkerApi::goBack()
{
    auto request = DioClient::instance().post(QStringLiteral("/onboarding/walker/back"), {}, options());
    const DioResponse response = co_await std::move(request);
    // False for a 204 and for a null or absent body; otherwise true. The content is not looked at,
    // so a 200 with {} counts as true. A failed request throws from the await above and does not
    // become false.
    co_return response.statusCode != 204 && !response.data.isNull() && !response.data.isUndefined();
}

} // namespace solmek
