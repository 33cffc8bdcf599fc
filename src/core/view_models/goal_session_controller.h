#pragma once

#include "models/onboarding/strategize.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <optional>

namespace solmek {

class OnboardingStrategizeApi;

// Where one goal's planning session stands, in the order the page tells them apart.
enum class GoalSessionState {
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

// One strategize goal's planning session. Shares the page's client. Every call to the server
// carries a token: an answer for an older call, one that comes after the state moved on, or
// one after dispose() is dropped.
class GoalSessionController : public QObject {
    Q_OBJECT
public:
    using State = GoalSessionState;

    static inline const QString startFailedText = QStringLiteral("Could not start your planning session.");
    static inline const QString fallbackFailedText = QStringLiteral("Could not create a draft. Please try again.");
    static inline const QString healFailedText = QStringLiteral("Could not load the session. Please try again.");

    GoalSessionController(OnboardingStrategizeApi &api, StrategizeGoalEntry entry, QObject *parent = nullptr);

    const StrategizeGoalEntry &entry() const { return m_entry; }
    State state() const { return m_state; }
    const std::optional<QString> &conversationId() const { return m_conversationId; }
    const std::optional<QString> &errorMessage() const { return m_error; }
    // True once healSession() has tried since the last reset().
    bool healAttempted() const { return m_healAttempted; }
    bool isDisposed() const { return m_disposed; }

    // Each is started and left to run; what it changes is told by changed().
    void startSession();
    void requestFallback();
    void healSession();
    void syncEntry(const StrategizeGoalEntry &entry);
    void reset();
    void markRatified();
    void dispose();

    // The strategist is not there now: a 503, or "one-shot-available" in the answer's body.
    static bool offersFallback(std::exception_ptr failure);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runStart(quint64 token);
    QCoro::Task<void> runFallback(quint64 token);
    QCoro::Task<void> runHeal(quint64 token);
    // Whether the answer of call `token`, pending in `pending`, is still wanted.
    bool wanted(quint64 token, State pending) const;
    void syncStateFromEntry();
    void notify();

    OnboardingStrategizeApi &m_api;
    StrategizeGoalEntry m_entry;
    State m_state = State::idle;
    std::optional<QString> m_conversationId;
    std::optional<QString> m_error;
    bool m_healAttempted = false;
    bool m_disposed = false;
    quint64 m_call = 0;
};

} // namespace solmek
