#include "services/records/onboarding_walker_api.h"

#include "models/state_error.h"
#include "services/http/dio_client.h"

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
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

QJsonObject objectOrThrow(const QJsonValue &body, const char *what)
{
    if (!body.isObject())
        throw StateError(QStringLiteral("Unexpected ") + QLatin1String(what) + QStringLiteral(" shape: ") +
                         printed(body));
    return body.toObject();
}

} // namespace

OnboardingWalkerApi::OnboardingWalkerApi(const QObject *owner) : m_owned(owner != nullptr), m_owner(owner) {}

DioRequestOptions OnboardingWalkerApi::options() const
{
    // An owner that is gone cancels the request at once.
    DioRequestOptions out;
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

QCoro::Task<QJsonObject> OnboardingWalkerApi::commitSubstep(QJsonObject editedOutputs, QString moduleId,
                                                            QString substepId)
{
    const QJsonObject body{{QStringLiteral("editedOutputs"), editedOutputs}};
    const QString path =
        QStringLiteral("/onboarding/substep/") + moduleId + QLatin1Char('/') + substepId + QStringLiteral("/commit");
    auto request = DioClient::instance().post(path, body, options());
    const DioResponse response = co_await std::move(request);
    const QJsonObject reply = response.data.toObject();
    co_return reply;
}

QCoro::Task<void> OnboardingWalkerApi::commitConnect(QStringList selectedProviders, bool skipped)
{
    QJsonObject outputs{{QStringLiteral("selectedProviders"), QJsonArray::fromStringList(selectedProviders)}};
    if (skipped)
        outputs.insert(QStringLiteral("skipped"), true);
    auto commit = commitSubstep(outputs, QStringLiteral("connect"), QStringLiteral("connect"));
    co_await std::move(commit);
}

QCoro::Task<void> OnboardingWalkerApi::commitConditionalConnect(QStringList selectedProviders, bool skipped)
{
    const QJsonObject outputs{{QStringLiteral("selectedProviders"), QJsonArray::fromStringList(selectedProviders)},
                              {QStringLiteral("skipped"), skipped}};
    auto commit = commitSubstep(outputs, QStringLiteral("conditional-connect"), QStringLiteral("pick"));
    co_await std::move(commit);
}

QCoro::Task<void> OnboardingWalkerApi::requestAssistedConnect(QString category, QStringList vendorNames)
{
    QJsonObject body{{QStringLiteral("category"), category}};
    if (!vendorNames.isEmpty())
        body.insert(QStringLiteral("vendorNames"), QJsonArray::fromStringList(vendorNames));
    auto request = DioClient::instance().post(QStringLiteral("/onboarding/assisted-connect"), body, options());
    co_await std::move(request);
}

QCoro::Task<bool> OnboardingWalkerApi::goBack()
{
    auto request = DioClient::instance().post(QStringLiteral("/onboarding/walker/back"), {}, options());
    const DioResponse response = co_await std::move(request);
    co_return response.statusCode != 204 && !response.data.isNull() && !response.data.isUndefined();
}

} // namespace solmek
