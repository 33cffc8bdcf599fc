/*
 * Keeps the onboarding answers in memory and mirrors them through the service. The constructor
 * loads the saved state; the operations that change answers edit a copy and pass it to store,
 * while reset removes the record itself.
 */
#include "providers/vertical_onboarding_provider.h"

#include "providers/vertical_onboarding_service.h"

namespace solmek {

VerticalOnboardingProvider::VerticalOnboardingProvider(QObject *parent)
    : VerticalOnboardingProvider(std::make_unique<VerticalOnboardingService>(), parent)
{
}

VerticalOnboardingProvider::VerticalOnboardingProvider(std::unique_ptr<VerticalOnboardingService> service,
                                                       QObject *parent)
    : QObject(parent), m_service(std::move(service))
{
    // The preference store answers at once, so the model is hydrated before anyone reads it.
    hydrate();
}

// Defined here because the header only declares the service, and unique_ptr needs the complete
// type to delete it.
VerticalOnboardingProvider::~VerticalOnboardingProvider() = default;

void VerticalOnboardingProvider::hydrate()
{
    m_state = m_service->loadState();
    m_hydrated = true;
    Q_EMIT changed();
}

void VerticalOnboardingProvider::store(VerticalOnboardingState next)
{
    m_state = std::move(next);
    // If this throws, the new state is already in m_state and changed is not emitted.
    m_service->saveState(m_state);
    Q_EMIT changed();
}

QCoro::Task<void> VerticalOnboardingProvider::selectVertical(QString verticalId)
{
    VerticalOnboardingState next = m_state;
    next.verticalId = verticalId;
    next.selections.clear();
    store(std::move(next));
    co_return;
}

QCoro::Task<void> VerticalOnboardingProvider::select(QString stepId, QString optionId)
{
    VerticalOnboardingState next = m_state;
    // A second answer for the same step replaces the first.
    next.selections.insert(stepId, optionId);
    store(std::move(next));
    co_return;
}

QCoro::Task<void> VerticalOnboardingProvider::complete()
{
    VerticalOnboardingState next = m_state;
    next.completedAt = QDateTime::currentDateTime();
    store(std::move(next));
    co_return;
}

QCoro::Task<void> VerticalOnboardingProvider::reset()
{
    m_service->resetState();
    m_state = {};
    Q_EMIT changed();
    co_return;
}

QCoro::Task<void> VerticalOnboardingProvider::goBack()
{
    if (!m_state.verticalId)
        co_return;
    const std::optional<Vertical> vertical = config().find(*m_state.verticalId);
    // Steps back one stage per call: with a vertical and its step answered, the first call removes
    // the answer and the second clears the vertical.
    if (vertical && vertical->step && m_state.selections.contains(vertical->step->id)) {
        VerticalOnboardingState next = m_state;
        next.selections.remove(vertical->step->id);
        store(std::move(next));
        co_return;
    }
    // Clears the completion time as well, and writes the empty state where reset would remove the
    // record.
    store({});
}

} // namespace solmek
