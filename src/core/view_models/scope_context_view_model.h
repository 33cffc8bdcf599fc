#pragma once

#include "models/subject.h"
#include "services/scope/scope_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// Root model of the workspace's operated subjects and the current subject (the scope). The
// current subject is remembered per team and every change of it reaches the widget
// orchestrator, whose dashboard stream then follows the new subject.
class ScopeContextViewModel : public QObject {
    Q_OBJECT
public:
    static inline const QString ownWorkspaceKey = QStringLiteral("scope.currentSubjectId");

    explicit ScopeContextViewModel(QObject *parent = nullptr);

    ScopeService &scopeService() { return m_scopeService; }
    const QList<Subject> &availableSubjects() const { return m_availableSubjects; }
    // None: everything the workspace runs.
    const std::optional<QString> &currentSubjectId() const { return m_currentSubjectId; }
    bool isRestoring() const { return m_isRestoring; }
    // The listed subject with the current id, or none.
    std::optional<Subject> currentSubject() const;

    // A restore asked for while one runs makes the running one go once more when it ends
    // (however often it was asked) if the team changed meanwhile, so the last team's choice
    // and subjects win.
    QCoro::Task<void> restoreFromStorage();
    // Keeps the list, the current id and its preference when the fetch fails. Only the answer of
    // the last load started is applied.
    QCoro::Task<void> loadAvailable();
    // An empty id counts as none.
    QCoro::Task<void> setCurrent(std::optional<QString> subjectId);
    // Each awaits the service, then reloads the list; a failure is passed on without a reload.
    QCoro::Task<Subject> addOperates(std::optional<QString> canonicalId = {}, std::optional<QString> category = {},
                                     std::optional<QString> name = {});
    QCoro::Task<Subject> renameOperates(QString id, QString name);
    QCoro::Task<void> removeOperates(QString id);

    // "scope.<leader id>.currentSubjectId" while acting for a leader, else "scope.currentSubjectId";
    // read afresh from the preferences each time.
    static QString prefsKey();

    // Test-only (and for the screenshot tool): the list as if loaded, without a request.
    void setAvailableSubjectsForTesting(QList<Subject> subjects)
    {
        m_availableSubjects = std::move(subjects);
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    // Tells the orchestrator (when one is registered) the scope, without waiting.
    static void pushScopeToOrchestrator(const std::optional<QString> &subjectId);

    ScopeService m_scopeService;
    QList<Subject> m_availableSubjects;
    std::optional<QString> m_currentSubjectId;
    bool m_isRestoring = false;
    bool m_restoreAgain = false;
    quint64 m_loadCounter = 0;
};

} // namespace solmek
