#pragma once

#include "models/onboarding/onboarding_config.h"
#include "models/onboarding/onboarding_status.h"
#include "models/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace solmek {

class PollClock;

// The model behind the step-card onboarding page: the step configuration and status, the
// platforms and introduction of the first step, the user's actions through the repository, and
// the status polled while a step runs on the server. One per visit of the page.
class OnboardingProvider : public QObject {
    Q_OBJECT
public:
    static constexpr int loadLimitMs = 15'000;
    // The delay before the next poll, by the polls fired since polling last started.
    static int pollDelayMs(int pollCount);

    // `clock` (the system's when null) must outlive the provider.
    explicit OnboardingProvider(PollClock *clock = nullptr, QObject *parent = nullptr);
    ~OnboardingProvider() override;

    const std::optional<OnboardingConfig> &config() const { return m_config; }
    const std::optional<OnboardingStatus> &status() const { return m_status; }
    bool isLoading() const { return m_loading; }
    bool isSubmitting() const { return m_submitting; }
    const std::optional<QString> &error() const { return m_error; }
    const QStringList &onboardingPlatforms() const { return m_platforms; }
    const std::optional<QString> &linkedinUsername() const { return m_linkedinUsername; }
    const std::optional<QString> &initialIntroduction() const { return m_initialIntroduction; }

    QList<OnboardingStep> steps() const;
    std::optional<OnboardingStep> currentStep() const;
    double progress() const;
    bool hasInProgressStep() const;
    const StepStatus &getStepStatus(const QString &stepId) const;

    QCoro::Task<void> initialize();
    QCoro::Task<bool> submitStep(QString stepId, OrderedJson data);
    QCoro::Task<bool> skipStep(QString stepId);
    QCoro::Task<bool> retryStep(QString stepId);
    QCoro::Task<bool> completeOnboarding();
    // Never fail outward.
    QCoro::Task<void> refreshStatus();
    QCoro::Task<void> fetchSummary();
    void togglePlatform(const QString &platform);
    void setLinkedinUsername(const QString &text);
    // Stops polling; nothing polls or notifies after it.
    void dispose();

    bool isPolling() const { return m_pollTimer != nullptr || m_pollInFlight; }
    int pollCount() const { return m_pollCount; }

Q_SIGNALS:
    void changed();
    // A summary was fetched (the summary page reads its own copy).
    void summaryArrived();

private:
    enum class Action { submit, skip, retry, complete };

    void notify();
    void log(const QString &message) const;
    QCoro::Task<void> loadInitialIntroduction();
    QCoro::Task<bool> runAction(Action action, QString stepId, OrderedJson data);
    // Applies a status answer unless a newer one was applied meanwhile.
    void applyStatus(OnboardingStatus status, quint64 ticket);
    void startPolling();
    void scheduleNextPoll();
    void stopPolling();
    QCoro::Task<void> poll(quint64 generation);

    PollClock *m_clock = nullptr;
    std::optional<OnboardingConfig> m_config;
    std::optional<OnboardingStatus> m_status;
    bool m_loading = false;
    bool m_submitting = false;
    std::optional<QString> m_error;
    QStringList m_platforms{QStringLiteral("twitter")};
    std::optional<QString> m_linkedinUsername;
    std::optional<QString> m_initialIntroduction;
    std::unique_ptr<QObject> m_pollTimer;
    bool m_pollInFlight = false;
    int m_pollCount = 0;
    // Polling restarted or stopped: a poll of an older round schedules nothing.
    quint64 m_pollGeneration = 0;
    // Every status request takes the next ticket; an answer older than one applied is dropped.
    quint64 m_statusTicket = 0;
    quint64 m_appliedTicket = 0;
    bool m_disposed = false;
};

} // namespace solmek
