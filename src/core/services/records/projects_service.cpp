#include "services/records/projects_service.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <exception>
#include <stdexcept>

namespace solmek {

namespace {

void logFailure(const QString &operation, const std::exception &error)
{
    qDebug().noquote() << QStringLiteral("[ProjectsService] ") + operation + QStringLiteral(" failed: ") +
                              failureMessage(error);
}

QString withId(const char *operation, const QString &id)
{
    return QLatin1String(operation) + QLatin1Char('(') + id + QLatin1Char(')');
}

// The list rule: "data" as a list, or the "items" of a "data" map; entries that are maps.
QJsonArray listOf(const QJsonValue &body)
{
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    QJsonArray list;
    if (data.isArray())
        list = data.toArray();
    else if (data.isObject())
        list = data.toObject().value(QLatin1String("items")).toArray();
    QJsonArray maps;
    for (const QJsonValue &entry : std::as_const(list)) {
        if (entry.isObject())
            maps.append(entry);
    }
    return maps;
}

std::optional<QJsonObject> dataMap(const QJsonValue &body)
{
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    return data.isObject() ? std::optional<QJsonObject>(data.toObject()) : std::nullopt;
}

QString refusedId(const QString &id)
{
    return QStringLiteral("The project id \"") + id + QStringLiteral("\" is not usable");
}

} // namespace

std::optional<QString> ProjectsService::projectPath(const QString &id, const QString &suffix)
{
    // A blank id names no project.
    const std::optional<QString> segment = id.trimmed().isEmpty() ? std::nullopt : entityIdPathSegment(id);
    if (!segment)
        return std::nullopt;
    return QStringLiteral("/projects/") + *segment + suffix;
}

QCoro::Task<QList<Project>> ProjectsService::listProjects(const QObject *owner)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    QList<Project> projects;
    try {
        auto request = DioClient::instance().get(QStringLiteral("/projects"), options);
        const DioResponse response = co_await std::move(request);
        for (const QJsonValue &entry : listOf(response.data))
            projects.append(Project::fromJson(entry.toObject()));
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("listProjects"), error);
        throw;
    }
    co_return projects;
}

QCoro::Task<std::optional<Project>> ProjectsService::getProject(const QObject *owner, QString id)
{
    if (id.trimmed().isEmpty())
        co_return std::nullopt;
    std::optional<Project> project;
    try {
        const std::optional<QString> path = projectPath(id);
        if (!path)
            throw std::invalid_argument(refusedId(id).toStdString());
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        auto request = DioClient::instance().get(*path, options);
        const DioResponse response = co_await std::move(request);
        if (const std::optional<QJsonObject> data = dataMap(response.data))
            project = Project::fromJson(*data);
    } catch (const std::exception &error) {
        logFailure(withId("getProject", id), error);
        throw;
    }
    co_return project;
}

QCoro::Task<QList<ProjectMember>> ProjectsService::listMembers(const QObject *owner, QString id)
{
    QList<ProjectMember> members;
    try {
        const std::optional<QString> path = projectPath(id, QStringLiteral("/members"));
        if (!path)
            throw std::invalid_argument(refusedId(id).toStdString());
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        auto request = DioClient::instance().get(*path, options);
        const DioResponse response = co_await std::move(request);
        for (const QJsonValue &entry : listOf(response.data))
            members.append(ProjectMember::fromJson(entry.toObject()));
    } catch (const std::exception &error) {
        logFailure(withId("listMembers", id), error);
        throw;
    }
    co_return members;
}

QCoro::Task<std::optional<ProjectContext>> ProjectsService::getContext(const QObject *owner, QString id)
{
    std::optional<ProjectContext> context;
    try {
        const std::optional<QString> path = projectPath(id, QStringLiteral("/context"));
        if (!path)
            throw std::invalid_argument(refusedId(id).toStdString());
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        auto request = DioClient::instance().get(*path, options);
        const DioResponse response = co_await std::move(request);
        if (const std::optional<QJsonObject> data = dataMap(response.data))
            context = ProjectContext::fromJson(*data);
    } catch (const std::exception &error) {
        logFailure(withId("getContext", id), error);
        throw;
    }
    co_return context;
}

QCoro::Task<std::optional<Project>> ProjectsService::updateProject(QString id, ProjectStatus status)
{
    std::optional<Project> project;
    try {
        const std::optional<QString> path = projectPath(id);
        if (!path)
            throw std::invalid_argument(refusedId(id).toStdString());
        DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
        const QJsonObject body{{QStringLiteral("status"), projectStatusToWire(status)}};
        auto request = DioClient::instance().patch(*path, body, options);
        const DioResponse response = co_await std::move(request);
        if (const std::optional<QJsonObject> data = dataMap(response.data))
            project = Project::fromJson(*data);
    } catch (const std::exception &error) {
        logFailure(withId("updateProject", id), error);
        throw;
    }
    co_return project;
}

QCoro::Task<std::optional<Project>> ProjectsService::markDone(QString id)
{
    auto update = updateProject(std::move(id), ProjectStatus::done);
    const std::optional<Project> project = co_await std::move(update);
    co_return project;
}

QCoro::Task<std::optional<Project>> ProjectsService::setAside(QString id)
{
    auto update = updateProject(std::move(id), ProjectStatus::abandoned);
    const std::optional<Project> project = co_await std::move(update);
    co_return project;
}

QCoro::Task<void> ProjectsService::deleteProject(QString id)
{
    try {
        const std::optional<QString> path = projectPath(id);
        if (!path)
            throw std::invalid_argument(refusedId(id).toStdString());
        DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
        auto request = DioClient::instance().del(*path, {}, options);
        co_await std::move(request);
    } catch (const std::exception &error) {
        logFailure(withId("deleteProject", id), error);
        throw;
    }
}

} // namespace solmek
