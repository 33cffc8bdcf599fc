#include "view_models/goal_session_controller.h"

#include "services/http/dio_exception.h"
#include "services/records/onboarding_strategize_api.h"
#include "utils/run_detached.h"

#include <QJsonDocument>
#include <QPointer>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("GoalSessionController");
const QString kOneShot = QStringLiteral("one-shot-available");

bool mentionsUnavailable(const QString &text) { return text.contains(kOneShot) || text.contains(QLatin1String("503")); }

} // namespace

GoalSessionController::GoalSessionController(OnboardingStrategizeApi &api, StrategizeGoalEntry entry, QObject *parent)
    : QObject(parent), m_api(api), m_entry(std::move(entry))
{
    followEntry();
}

void GoalSessionController::followEntry()
{
    if (m_entry.isRatified())
        m_state = State::ratified;
    else if (m_entry.isSkipped())
        m_state = State::skipped;
    else
        m_state = State::idle;
    if (m_entry.sessionStatus == QLatin1String("in_progress"))
        m_conversationId = m_entry.conversationId;
}

void GoalSessionController::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

bool GoalSessionController::offersFallback(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DioException &e) {
        if (e.statusCode() == 503)
            return true;
        const QJsonValue body = e.body();
        const QString printed = body.isString()
                                    ? body.toString()
                                    : QString::fromUtf8(QJsonDocument::fromVariant(body.toVariant()).toJson());
        if (printed.contains(kOneShot))
            return true;
        return mentionsUnavailable(QString::fromUtf8(e.what()));
    } catch (const std::exception &e) {
        return mentionsUnavailable(QString::fromUtf8(e.what()));
    } catch (...) {
        return false;
    }
}

void GoalSessionController::startSession()
{
    if (m_disposed)
        return;
    switch (m_state) {
    case State::active:
    case State::loading:
    case State::ratified:
    case State::fallbackLoading:
    case State::fallbackDone: return;
    default: break;
    }
    m_state = State::loading;
    m_error.reset();
    notify();
    runDetached(runStart(), this, kTag);
}

QCoro::Task<void> GoalSessionController::runStart()
{
    QPointer<GoalSessionController> self(this);
    std::optional<StartSessionResult> result;
    std::exception_ptr failure;
    try {
        auto start = m_api.startSession(m_entry.goalId);
        result = co_await std::move(start);
    } catch (...) {
        failure = std::current_exception();
    }
    // A reset, a fresher entry or the page's end came first: this answer is no one's.
    if (!self || m_disposed || m_state != State::loading)
        co_return;
    if (result) {
        m_conversationId = result->conversationId;
        m_state = State::active;
    } else if (offersFallback(failure)) {
        m_state = State::fallbackAvailable;
    } else {
        m_state = State::error;
        m_error = startFailedText;
    }
    notify();
}

void GoalSessionController::syncEntry(const StrategizeGoalEntry &entry)
{
    if (m_disposed)
        return;
    m_entry = entry;
    if (m_state == State::active || m_state == State::loading) {
        if (m_entry.isRatified())
            m_state = State::ratified;
    } else {
        followEntry();
    }
    notify();
}

void GoalSessionController::reset()
{
    if (m_disposed)
        return;
    m_state = State::idle;
    m_error.reset();
    m_healTried = false;
    notify();
}

void GoalSessionController::markRatified()
{
    if (m_disposed)
        return;
    m_state = State::ratified;
    notify();
}

void GoalSessionController::requestFallback()
{
    if (m_disposed || m_state == State::fallbackLoading)
        return;
    m_state = State::fallbackLoading;
    m_error.reset();
    notify();
    runDetached(runFallback(), this, kTag);
}

QCoro::Task<void> GoalSessionController::runFallback()
{
    QPointer<GoalSessionController> self(this);
    bool made = false;
    try {
        auto fallback = m_api.fallbackProposal(m_entry.goalId);
        co_await std::move(fallback);
        made = true;
    } catch (...) {
    }
    if (!self || m_disposed || m_state != State::fallbackLoading)
        co_return;
    if (made) {
        m_state = State::fallbackDone;
    } else {
        m_state = State::error;
        m_error = fallbackFailedText;
    }
    notify();
}

void GoalSessionController::healSession()
{
    if (m_disposed)
        return;
    if (m_healTried) {
        m_state = State::error;
        m_error = healFailedText;
        notify();
        return;
    }
    m_healTried = true;
    m_state = State::loading;
    m_error.reset();
    notify();
    runDetached(runHeal(), this, kTag);
}

QCoro::Task<void> GoalSessionController::runHeal()
{
    QPointer<GoalSessionController> self(this);
    std::optional<QString> fresh;
    try {
        auto read = m_api.getState();
        const QList<StrategizeGoalEntry> goals = co_await std::move(read);
        for (const StrategizeGoalEntry &goal : goals) {
            if (goal.goalId == m_entry.goalId) {
                fresh = goal.conversationId;
                break;
            }
        }
    } catch (...) {
    }
    if (!self || m_disposed || m_state != State::loading)
        co_return;
    if (fresh && !fresh->isEmpty() && fresh != m_conversationId) {
        m_conversationId = fresh;
        m_state = State::active;
    } else {
        m_state = State::error;
        m_error = healFailedText;
    }
    notify();
}

void GoalSessionController::dispose()
{
    m_disposed = true;
    disconnect(this, &GoalSessionController::changed, nullptr, nullptr);
}

} // namespace solmek
