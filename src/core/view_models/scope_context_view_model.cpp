#include "view_models/scope_context_view_model.h"

#include "app/service_locator.h"
#include "platform/preferences.h"
#include "services/dashboard/widget_orchestrator.h"
#include "utils/run_detached.h"
#include "view_models/team_context_view_model.h"

#include <QDebug>
#include <QPointer>

namespace solmek {

namespace {

QCoro::Task<void> setScopeDetached(QPointer<WidgetOrchestrator> orchestrator, std::optional<QString> subjectId)
{
    try {
        if (orchestrator)
            co_await orchestrator->setScope(std::move(subjectId));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[ScopeContext] setScope failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[ScopeContext] setScope failed");
    }
}

} // namespace

ScopeContextViewModel::ScopeContextViewModel(QObject *parent) : QObject(parent) {}

std::optional<Subject> ScopeContextViewModel::currentSubject() const
{
    if (!m_currentSubjectId)
        return std::nullopt;
    for (const Subject &subject : m_availableSubjects) {
        if (subject.id == *m_currentSubjectId)
            return subject;
    }
    return std::nullopt;
}

QString ScopeContextViewModel::prefsKey()
{
    const std::optional<QString> leader = Preferences::getString(TeamContextViewModel::lastLeaderIdKey);
    if (leader && !leader->isEmpty())
        return QStringLiteral("scope.") + *leader + QStringLiteral(".currentSubjectId");
    return ownWorkspaceKey;
}

void ScopeContextViewModel::pushScopeToOrchestrator(const std::optional<QString> &subjectId)
{
    ServiceLocator &locator = ServiceLocator::instance();
    if (!locator.hasWidgetOrchestrator())
        return;
    // The orchestrator's own step finishes without waiting for its stream; nobody awaits it here.
    WidgetOrchestrator *orchestrator = &locator.widgetOrchestrator();
    runDetached(setScopeDetached(QPointer<WidgetOrchestrator>(orchestrator), subjectId), orchestrator,
                QStringLiteral("ScopeContext"));
}

QCoro::Task<void> ScopeContextViewModel::loadAvailable()
{
    QPointer<ScopeContextViewModel> self(this);
    const quint64 load = ++m_loadCounter;
    auto fetch = m_scopeService.fetchOperatesSubjects(this);
    std::optional<QList<Subject>> subjects = co_await std::move(fetch);
    // A load started after this one has the newer list: an older answer never lands over it.
    if (!self || load != m_loadCounter)
        co_return;
    // A failed fetch says nothing about the subjects: the list, the choice and its preference stay.
    if (subjects) {
        m_availableSubjects = std::move(*subjects);
        if (m_currentSubjectId && !currentSubject()) {
            Preferences::remove(prefsKey());
            m_currentSubjectId.reset();
            qDebug().noquote() << QStringLiteral("[ScopeContext] Cleared stale currentSubjectId");
            pushScopeToOrchestrator(std::nullopt);
        }
    }
    Q_EMIT changed();
}

QCoro::Task<void> ScopeContextViewModel::restoreFromStorage()
{
    // A team change while a restore runs asks again: that restore then runs once more, so the
    // new team's key and subjects are read after the old ones. An ask that finds the same team
    // (the same key, so the same delegation) adds nothing to the pass under way.
    if (m_isRestoring) {
        m_restoreAgain = true;
        co_return;
    }
    m_isRestoring = true;
    QPointer<ScopeContextViewModel> self(this);
    QString key;
    do {
        m_restoreAgain = false;
        key = prefsKey();
        try {
            const std::optional<QString> stored = Preferences::getString(key);
            if (stored && !stored->isEmpty()) {
                m_currentSubjectId = *stored;
                qDebug().noquote() << QStringLiteral("[ScopeContext] Restored from storage: ") + *stored;
            }
            co_await loadAvailable();
        } catch (...) {
            if (self) {
                m_isRestoring = false;
                m_restoreAgain = false;
            }
            throw;
        }
        if (!self)
            co_return;
        if (m_restoreAgain && prefsKey() == key)
            m_restoreAgain = false;
        // A pass that is overtaken leaves the orchestrator to the pass after it.
        if (!m_restoreAgain)
            pushScopeToOrchestrator(m_currentSubjectId);
    } while (m_restoreAgain);
    m_isRestoring = false;
}

QCoro::Task<void> ScopeContextViewModel::setCurrent(std::optional<QString> subjectId)
{
    if (subjectId && subjectId->isEmpty())
        subjectId.reset();
    m_currentSubjectId = subjectId;
    const QString key = prefsKey();
    if (!subjectId) {
        Preferences::remove(key);
        qDebug().noquote() << QStringLiteral("[ScopeContext] Cleared current scope");
    } else {
        Preferences::setValue(key, *subjectId);
        qDebug().noquote() << QStringLiteral("[ScopeContext] Set current scope: ") + *subjectId;
    }
    Q_EMIT changed();
    pushScopeToOrchestrator(subjectId);
    co_return;
}

QCoro::Task<Subject> ScopeContextViewModel::addOperates(std::optional<QString> canonicalId,
                                                        std::optional<QString> category, std::optional<QString> name)
{
    QPointer<ScopeContextViewModel> self(this);
    auto add = m_scopeService.addOperates(this, std::move(canonicalId), std::move(category), std::move(name));
    Subject subject = co_await std::move(add);
    if (self)
        co_await loadAvailable();
    co_return subject;
}

QCoro::Task<Subject> ScopeContextViewModel::renameOperates(QString id, QString name)
{
    QPointer<ScopeContextViewModel> self(this);
    auto rename = m_scopeService.renameOperates(this, std::move(id), std::move(name));
    Subject subject = co_await std::move(rename);
    if (self)
        co_await loadAvailable();
    co_return subject;
}

QCoro::Task<void> ScopeContextViewModel::removeOperates(QString id)
{
    QPointer<ScopeContextViewModel> self(this);
    auto remove = m_scopeService.removeOperates(this, std::move(id));
    co_await std::move(remove);
    if (self)
        co_await loadAvailable();
}

} // namespace solmek
