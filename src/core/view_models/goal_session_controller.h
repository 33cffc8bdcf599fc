#pragma once

#include "models/onboarding/strategize.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <optional>

namespace solmek {

class OnboardingStrategizeApi;

// Where one strategize goal's planning session stands. Shares the page's client; every answer
// that comes after dispose(), or after the state moved on, is dropped.
class GoalSessionController : public QObject {
    Q_OBJECT
public:
    enum class State {
        idle,
        loading,
        active,
        ratified,
        skipped,
        fallbackAvailable,
        fallbackLoading,
        fallbackDone,
        error
    };

    static inline const QString startFailedText = QStringLiteral("Could not start your planning session.");
    static inline const QString fallbackFailedText = QStringLiteral("Could not create a draft. Please try again.");
    static inline const QString healFailedText = QStringLiteral("Could not load the session. Please try again.");

    GoalSessionController(OnboardingStrategizeApi &api, StrategizeGoalEntry entry, QObject *parent = nullptr);

    const StrategizeGoalEntry &entry() const { return m_entry; }
    State state() const { return m_state; }
    const std::optional<QString> &conversationId() const { return m_conversationId; }
    const std::optional<QString> &errorMessage() const { return m_error; }
    bool healTried() const { return m_healTried; }
    bool isDisposed() const { return m_disposed; }

    // Each is started and left to run; what it changes is told by changed().
    void startSession();
    void syncEntry(const StrategizeGoalEntry &entry);
    void reset();
    void markRatified();
    void requestFallback();
    void healSession();
    void dispose();

    // The strategist is not there now: a 503, "one-shot-available" in the answer, or (for a
    // failure that carries neither) either of them in its text.
    static bool offersFallback(std::exception_ptr failure);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runStart();
    QCoro::Task<void> runFallback();
    QCoro::Task<void> runHeal();
    void followEntry();
    void notify();

    OnboardingStrategizeApi &m_api;
    StrategizeGoalEntry m_entry;
    State m_state = State::idle;
    std::optional<QString> m_conversationId;
    std::optional<QString> m_error;
    bool m_healTried = false;
    bool m_disposed = false;
};

} // namespace solmek
