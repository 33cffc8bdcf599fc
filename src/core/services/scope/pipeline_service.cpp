/*
 * Loads the sales pipeline in two dependent steps: it finds the sales subject among the operated
 * subjects, then requests that subject's prospect rows and sorts them. Each step catches its own
 * exceptions and logs them, so loadPipeline goes on with whatever empty value the step left.
 */
#include "services/scope/pipeline_service.h"

#include "services/http/dio_client.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <exception>

namespace solmek {

std::optional<Subject> PipelineService::pickSalesSubject(const QList<Subject> &subjects)
{
    // List order decides between several matches. "Sales" and "SALES" both match, but " sales"
    // does not, because the text is not trimmed.
    for (const Subject &subject : subjects) {
        if (!subject.metadata)
            continue;
        const QJsonValue sector = subject.metadata->value(QLatin1String("sector"));
        if (sector.isString() && sector.toString().toLower() == QLatin1String("sales"))
            return subject;
    }
    return std::nullopt;
}

QList<PipelineProspect> PipelineService::readProspects(const QJsonValue &body)
{
    QList<PipelineProspect> out;
    // For a body that is not an object, toObject gives an empty one, so the lookup yields an
    // undefined value and the check below returns the empty list.
    const QJsonValue rows = body.toObject().value(QLatin1String("rows"));
    if (!body.isObject() || !rows.isArray())
        return out;
    for (const QJsonValue &row : rows.toArray()) {
        // A row of another kind is skipped, so one odd element does not cost the remaining rows.
        if (row.isObject())
            out.append(PipelineProspect::fromRow(row.toObject()));
    }
    return out;
}

void PipelineService::sortProspects(QList<PipelineProspect> &prospects)
{
    std::stable_sort(prospects.begin(), prospects.end(), [](const PipelineProspect &a, const PipelineProspect &b) {
        // Both dates must be present before they are dereferenced below. Two undated prospects
        // compare false both ways, which makes them equal, and the stable sort keeps their order:
        // undated A, 5 May, undated B, 2 May becomes 2 May, 5 May, A, B.
        if (!a.nextFollowUp || !b.nextFollowUp)
            return a.nextFollowUp.has_value() && !b.nextFollowUp.has_value();
        return *a.nextFollowUp < *b.nextFollowUp;
    });
}

QCoro::Task<std::optional<Subject>> PipelineService::resolveSalesSubject(const QObject *owner)
{
    std::optional<Subject> found;
    try {
        auto call = m_scope.fetchOperatesSubjects(owner);
        const std::optional<QList<Subject>> subjects = co_await std::move(call);
        // A list that could not be read comes as nullopt and ends like a list without a sales
        // subject.
        if (subjects)
            found = pickSalesSubject(*subjects);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[PipelineService] resolveSalesSubject failed: ") +
                                  QString::fromUtf8(e.what());
    }
    co_return found;
}

QCoro::Task<QList<PipelineProspect>> PipelineService::fetchProspects(const QObject *owner, QString subjectId)
{
    QList<PipelineProspect> out;
    try {
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.queryParameters = {{QStringLiteral("subjectId"), subjectId},
                                   {QStringLiteral("sector"), QStringLiteral("sales")},
                                   {QStringLiteral("templateName"), QStringLiteral("prospects")}};
        auto request = DioClient::instance().get(observationsPath, std::move(options));
        const DioResponse response = co_await std::move(request);
        out = readProspects(response.data);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[PipelineService] fetchProspects(") + subjectId +
                                  QStringLiteral(") failed: ") + QString::fromUtf8(e.what());
    }
    co_return out;
}

QCoro::Task<PipelineData> PipelineService::loadPipeline(const QObject *owner)
{
    auto resolve = resolveSalesSubject(owner);
    const std::optional<Subject> subject = co_await std::move(resolve);
    // Without a subject there is no id to ask for, so the second request is not made.
    if (!subject) {
        PipelineData none = PipelineData::empty();
        co_return none;
    }
    auto fetch = fetchProspects(owner, subject->id);
    QList<PipelineProspect> prospects = co_await std::move(fetch);
    sortProspects(prospects);
    PipelineData data;
    // Set even when the prospect request failed, so an empty list here still differs from having
    // no sales subject.
    data.hasSalesSubject = true;
    data.subjectName = subject->name;
    data.prospects = std::move(prospects);
    co_return data;
}

} // namespace solmek
