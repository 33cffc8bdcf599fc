#pragma once

#include "models/pipeline_prospect.h"
#include "models/subject.h"
#include "services/scope/scope_service.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The read-only sales pipeline: the prospects the dashboard observes for the workspace's sales
// subject. Neither step reports a failure: no sales subject, or a failed observation request,
// is logged and ends in an empty result. Requests die with `owner`.
class PipelineService {
public:
    static inline const QString observationsPath = QStringLiteral("/dashboard/widget-observations");

    explicit PipelineService(ScopeService scope = {}) : m_scope(scope) {}

    QCoro::Task<PipelineData> loadPipeline(const QObject *owner);

    // The first subject whose metadata "sector" is text equal to "sales" in any letter case.
    static std::optional<Subject> pickSalesSubject(const QList<Subject> &subjects);
    // Every object of the body's "rows" list; nothing for any other body.
    static QList<PipelineProspect> readProspects(const QJsonValue &body);
    // Earliest follow-up first; undated prospects last.
    static void sortProspects(QList<PipelineProspect> &prospects);

private:
    QCoro::Task<std::optional<Subject>> resolveSalesSubject(const QObject *owner);
    QCoro::Task<QList<PipelineProspect>> fetchProspects(const QObject *owner, QString subjectId);

    ScopeService m_scope;
};

} // namespace solmek
