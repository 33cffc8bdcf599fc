/*
 * Holds the card providers and the module data of the current scope. A scope change or a team
 * reset raises the generation and empties the module data, while the registered providers stay
 * through both.
 */
#include "services/widget_orchestrator.h"

#include <QDebug>

#include <algorithm>

namespace solmek {

WidgetOrchestrator::WidgetOrchestrator(QObject *parent) : QObject(parent) {}
WidgetOrchestrator::~WidgetOrchestrator() = default;

QCoro::Task<void> WidgetOrchestrator::openCache() { co_return; }

QCoro::Task<void> WidgetOrchestrator::initialize()
{
    if (m_initialized)
        co_return;
    co_await openCache();
    // Set only after the await: an exception from openCache() skips this line, which is what lets
    // a later call try again.
    m_initialized = true;
}

void WidgetOrchestrator::registerProvider(std::shared_ptr<WidgetProvider> provider)
{
    if (!provider)
        return;
    const QString id = provider->moduleId();
    const bool known =
        std::any_of(m_providers.cbegin(), m_providers.cend(), [&](const auto &p) { return p->moduleId() == id; });
    if (known)
        return;
    m_providers.append(std::move(provider));
    // Being stable, the sort keeps registration order among equals: priorities 5, 9, 5 become 9,
    // 5, 5 with the earlier 5 still first.
    std::stable_sort(m_providers.begin(), m_providers.end(),
                     [](const auto &a, const auto &b) { return a->priority() > b->priority(); });
}

void WidgetOrchestrator::forgetModules()
{
    m_modules.clear();
    m_shapeIds.clear();
    m_freshModules.clear();
}

QCoro::Task<void> WidgetOrchestrator::setScope(std::optional<QString> subjectId)
{
    if (subjectId == m_scope)
        co_return;
    const auto text = [](const std::optional<QString> &s) { return s ? *s : QStringLiteral("null"); };
    qDebug().noquote() << QStringLiteral("[WidgetOrchestrator] Scope change: ") + text(m_scope) +
                              QStringLiteral(" → ") + text(subjectId);
    m_scope = std::move(subjectId);
    // Raised and the modules emptied before changed() goes out, so listeners never see the new
    // scope with old data.
    ++m_generation;
    forgetModules();
    Q_EMIT changed();
    // The dashboard stream (full=true, with the scope's subject id) starts here once the
    // home widget system provides it.
}

QCoro::Task<void> WidgetOrchestrator::resetForTeamSwitch()
{
    // Counts on instead of returning to 0, so a generation noted before the reset doesn't match
    // afterwards.
    ++m_generation;
    m_initialized = false;
    m_fetching = false;
    forgetModules();
    m_scope.reset();
    m_dismissed.clear();
    qDebug().noquote() << QStringLiteral("[WidgetOrchestrator] Reset for team switch");
    co_return;
}

} // namespace solmek
