#pragma once

#include "models/canonical_constituency.h"
#include "models/subject.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

// The answer of an operated-subject call had no "data" object.
class ScopeServiceError : public std::runtime_error {
public:
    explicit ScopeServiceError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// REST client of the workspace's operated subjects and of the constituency catalogue, on the
// API host through the shared DioClient (so with the current team's delegation headers). Each
// request dies with the `owner` it is given (nullptr: nothing owns it).
class ScopeService {
public:
    static constexpr int constituencySearchLimit = 50;

    // None when the list could not be read (a failed request, or an answer without a "data"
    // array): a failure is not "no subjects", so callers keep what they had.
    QCoro::Task<std::optional<QList<Subject>>> fetchOperatesSubjects(const QObject *owner);
    // Sends only the fields given. HTTP failures reach the caller as DioException; an answer
    // without a "data" object as ScopeServiceError.
    QCoro::Task<Subject> addOperates(const QObject *owner, std::optional<QString> canonicalId,
                                     std::optional<QString> category, std::optional<QString> name);
    QCoro::Task<Subject> renameOperates(const QObject *owner, QString id, QString name);
    QCoro::Task<void> removeOperates(const QObject *owner, QString id);
    // Empty on any failure.
    QCoro::Task<QList<CanonicalConstituency>> searchConstituencies(const QObject *owner, QString country,
                                                                   std::optional<QString> state = {},
                                                                   std::optional<QString> level = {},
                                                                   std::optional<QString> query = {});

    // "/user/operates-subjects/" and the id as one encoded path segment; a ScopeServiceError
    // for an id that cannot stand as one ("", ".", "..").
    static QString subjectPath(const QString &id);
};

} // namespace solmek
