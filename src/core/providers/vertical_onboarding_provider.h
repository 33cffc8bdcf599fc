#pragma once

#include "data/vertical_config.h"
#include "models/onboarding/vertical_onboarding_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

namespace solmek {

class VerticalOnboardingService;

// Root model of the local onboarding selections ("role" holds the picked persona role id,
// "accountType" whom the workspace is for). Every operation replaces the state at once, then
// writes it, then notifies; a failed write reaches the caller and notifies nobody.
class VerticalOnboardingProvider : public QObject {
    Q_OBJECT
public:
    explicit VerticalOnboardingProvider(QObject *parent = nullptr);
    // Tests hand in their own store.
    explicit VerticalOnboardingProvider(std::unique_ptr<VerticalOnboardingService> service, QObject *parent = nullptr);
    ~VerticalOnboardingProvider() override;

    bool isHydrated() const { return m_hydrated; }
    const VerticalOnboardingState &state() const { return m_state; }
    const VerticalConfig &config() const { return VerticalConfig::builtIn(); }

    // Chooses a vertical and empties the answers; the completion time stays.
    QCoro::Task<void> selectVertical(QString verticalId);
    QCoro::Task<void> select(QString stepId, QString optionId);
    QCoro::Task<void> complete();
    // Removes the stored record first, then empties the state (nothing is written).
    QCoro::Task<void> reset();
    // Withdraws the step's answer, or else the vertical; nothing at all without a vertical.
    QCoro::Task<void> goBack();

Q_SIGNALS:
    void changed();

private:
    void hydrate();
    void store(VerticalOnboardingState next);

    std::unique_ptr<VerticalOnboardingService> m_service;
    VerticalOnboardingState m_state;
    bool m_hydrated = false;
};

} // namespace solmek
