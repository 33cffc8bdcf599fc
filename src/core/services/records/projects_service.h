#pragma once

#include "models/project.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The "/projects" resource. Every failure is logged and thrown again to the page, which says
// what went wrong. An id goes out as one encoded path segment; one that cannot stand as a
// segment (blank, ".", "..") sends nothing and throws. Every request dies with `owner` (nullptr:
// nothing owns it).
class ProjectsService {
public:
    ProjectsService() = delete;

    // GET "/projects": "data" as a list, or the "items" of a "data" map; map entries only.
    static QCoro::Task<QList<Project>> listProjects(const QObject *owner);
    // GET "/projects/<id>"; none for an id blank after trimming (nothing sent) or a body
    // without a "data" map.
    static QCoro::Task<std::optional<Project>> getProject(const QObject *owner, QString id);
    // GET "/projects/<id>/members", read as the list.
    static QCoro::Task<QList<ProjectMember>> listMembers(const QObject *owner, QString id);
    // GET "/projects/<id>/context"; none for a body without a "data" map.
    static QCoro::Task<std::optional<ProjectContext>> getContext(const QObject *owner, QString id);
    // PATCH "/projects/<id>" with {"status"}; the project of the answer's "data" map, if any.
    static QCoro::Task<std::optional<Project>> updateProject(QString id, ProjectStatus status);
    static QCoro::Task<std::optional<Project>> markDone(QString id);
    static QCoro::Task<std::optional<Project>> setAside(QString id);
    // DELETE "/projects/<id>".
    static QCoro::Task<void> deleteProject(QString id);

    // The projects path for `id` and `suffix`; none for an id that cannot stand as a segment.
    static std::optional<QString> projectPath(const QString &id, const QString &suffix = {});
};

} // namespace solmek
