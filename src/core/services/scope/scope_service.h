#pragma once

#include "models/canonical_constituency.h"
#include "models/subject.h"

#include <QCoro/QCoroTask>
#include <QList>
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
// API host through the shared DioClient (so with the current team's delegation headers).
class ScopeService {
public:
    static constexpr int constituencySearchLimit = 50;

    // None when the list could not be read (a failed request, or an answer without a "data"
    // array): a failure is not "no subjects", so callers keep what they had.
    QCoro::Task<std::optional<QList<Subject>>> fetchOperatesSubjects();
    // Sends only the fields given. HTTP failures reach the caller as DioException; an answer
    // without a "data" object as ScopeServiceError.
    QCoro::Task<Subject> addOperates(std::optional<QString> canonicalId, std::optional<QString> category,
                                     std::optional<QString> name);
    QCoro::Task<Subject> renameOperates(QString id, QString name);
    QCoro::Task<void> removeOperates(QString id);
    // Empty on any failure.
    QCoro::Task<QList<CanonicalConstituency>> searchConstituencies(QString country, std::optional<QString> state = {},
                                                                   std::optional<QString> level = {},
                                                                   std::optional<QString> query = {});

    // "/user/operates-subjects/" and the id as one encoded path segment; a ScopeServiceError
    // for an id that cannot stand as one ("", ".", "..").
    static QString subjectPath(const QString &id);
};

} // namespace solmek
