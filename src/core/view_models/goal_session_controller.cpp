/*
 * Moves one goal's session between states as server calls start and finish and as newer entries
 * are handed in. startSession, requestFallback and healSession set a pending state, notify, then
 * launch a coroutine with the next number from m_call. When the answer comes, wanted() decides
 * from that number, the state and m_disposed whether it may be applied. The conversation id comes
 * from a start, a heal or an in-progress entry, and reset() leaves it in place. After dispose()
 * the state no longer moves.
 */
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

// Flattens a body to text so that a marker can be found at any depth of the JSON; a number, a bool
// or null gives an empty string, which matches no marker.
QString bodyText(const QJsonValue &body)
{
    if (body.isString())
        return body.toString();
    if (body.isObject())
        return QString::fromUtf8(QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact));
    if (body.isArray())
        return QString::fromUtf8(QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact));
    return QString();
}

} // namespace

GoalSessionController::GoalSessionController(OnboardingStrategizeApi &api, StrategizeGoalEntry entry, QObject *parent)
    : QObject(parent), m_api(api), m_entry(std::move(entry))
{
    syncStateFromEntry();
}

void GoalSessionController::syncStateFromEntry()
{
    // Ratified is tested first, so it wins when an entry is both ratified and skipped.
    if (m_entry.isRatified()) {
        m_state = State::ratified;
    } else if (m_entry.isSkipped()) {
        m_state = State::skipped;
    } else {
        // An entry in progress without a conversation keeps the one already known.
        if (m_entry.sessionStatus == QLatin1String("in_progress") && m_entry.conversationId)
            m_conversationId = m_entry.conversationId;
        m_state = State::idle;
    }
}

void GoalSessionController::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

// Token and state are both needed. After start (token 1), reset and start again (token 2) the
// state is loading for both calls, and only the token rejects the first answer; after a reset
// alone the token still matches, and only the state rejects it.
bool GoalSessionController::wanted(quint64 token, State pending) const
{
    return !m_disposed && token == m_call && m_state == pending;
}

bool GoalSessionController::offersFallback(std::exception_ptr failure)
{
    // Only the status and the body decide: a "503" inside an id or an address in the message
    // says nothing about the strategist.
    try {
        // Rethrowing is the way to get at the type behind an exception_ptr. The pointer must not
        // be null: runStart passes it only when there is no result, so its catch has filled it.
        std::rethrow_exception(failure);
    } catch (const DioException &e) {
        return e.statusCode() == 503 || bodyText(e.body()).contains(kOneShot);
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
    // Set before the coroutine is created: a QCoro task runs at once up to its first suspension,
    // and wanted() compares against this state.
    m_state = State::loading;
    m_error.reset();
    notify();
    runDetached(runStart(++m_call), this, kTag);
}

QCoro::Task<void> GoalSessionController::runStart(quint64 token)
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
    // The coroutine can outlive the controller, so self, which lives in the coroutine's own frame,
    // is tested before any member is read.
    if (!self || m_disposed)
        co_return;
    // A reset, a fresher entry or a newer call came first: this answer is no one's.
    if (!wanted(token, State::loading)) {
        notify();
        co_return;
    }
    if (result) {
        m_conversationId = result->conversationId;
        m_state = State::active;
    } else if (offersFallback(failure)) {
        m_state = State::fallbackAvailable;
        m_error.reset();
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
    // Stored even when the state stays as it is, so later calls and a heal work with the newest
    // entry.
    m_entry = entry;
    if (m_state == State::active || m_state == State::loading) {
        // A running session follows the server only into ratified.
        if (!m_entry.isRatified())
            return;
        m_state = State::ratified;
    } else {
        syncStateFromEntry();
    }
    notify();
}

void GoalSessionController::reset()
{
    if (m_disposed)
        return;
    // Leaving the pending state is what drops a call in flight; m_call need not change here.
    m_state = State::idle;
    m_error.reset();
    m_healAttempted = false;
    notify();
}

void GoalSessionController::markRatified()
{
    if (m_disposed)
        return;
    // Only the state changes. m_entry keeps what it said, so a later syncEntry() decides again
    // from the entry it is given.
    m_state = State::ratified;
    notify();
}

void GoalSessionController::requestFallback()
{
    // A second press while the draft is made would make a second draft.
    if (m_disposed || m_state == State::fallbackLoading)
        return;
    m_state = State::fallbackLoading;
    notify();
    runDetached(runFallback(++m_call), this, kTag);
}

QCoro::Task<void> GoalSessionController::runFallback(quint64 token)
{
    QPointer<GoalSessionController> self(this);
    bool made = false;
    try {
        auto fallback = m_api.fallbackProposal(m_entry.goalId);
        co_await std::move(fallback);
        made = true;
    } catch (...) {
    }
    if (!self || !wanted(token, State::fallbackLoading))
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
    // One heal is allowed until reset(); a further one fails at once without asking the server.
    if (m_healAttempted) {
        m_state = State::error;
        m_error = healFailedText;
        notify();
        return;
    }
    m_healAttempted = true;
    m_state = State::loading;
    m_error.reset();
    notify();
    runDetached(runHeal(++m_call), this, kTag);
}

QCoro::Task<void> GoalSessionController::runHeal(quint64 token)
{
    QPointer<GoalSessionController> self(this);
    std::optional<StrategizeGoalEntry> fresh;
    bool read = false;
    try {
        auto reading = m_api.getState();
        const QList<StrategizeGoalEntry> goals = co_await std::move(reading);
        read = true;
        for (const StrategizeGoalEntry &goal : goals) {
            if (goal.goalId == m_entry.goalId) {
                fresh = goal;
                break;
            }
        }
    } catch (...) {
    }
    // After dispose, a reset or a fresher entry the state read is no one's.
    if (!self || !wanted(token, State::loading))
        co_return;
    // When the goal is not in the list, the entry already held is judged instead.
    const StrategizeGoalEntry found = fresh.value_or(m_entry);
    // Only an id other than the known one counts as healed: with "c1" known, "c1" again ends in
    // error and "c2" becomes active. Without the read flag, a failed request could pass on the id
    // of the held entry.
    if (read && found.conversationId && !found.conversationId->isEmpty() && found.conversationId != m_conversationId) {
        m_entry = found;
        m_conversationId = found.conversationId;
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
