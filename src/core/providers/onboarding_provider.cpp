/*
 * Loads the onboarding configuration and status, sends the user's actions to the repository and
 * polls the status while a step is in progress. initialize comes first; it starts polling by
 * itself when a step is already running. The actions share runAction, which lets one run at a time
 * and restarts or stops the polling to suit. Status answers pass through applyStatus, where
 * tickets keep a slow old answer from replacing a newer one. Coroutines hold a QPointer to the
 * provider and test it after each wait before touching members, since the page may be gone by
 * then.
 */
#include "providers/onboarding_provider.h"

#include "models/wire_enum.h"
#include "platform/poll_clock.h"
#include "services/logging/file_logger.h"
#include "services/records/onboarding_repository.h"
#include "services/records/user_service.h"
#include "utils/error_text.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QJsonObject>
#include <QPointer>

#include <memory>
#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("Onboarding");

QString truth(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// The configuration and the status asked for together, settled by both answers or by the
// time limit, whichever comes first. Shared by the load and the wait, so a late answer finds
// it still alive and changes nothing.
class LoadRace : public QObject {
    Q_OBJECT
public:
    void succeed(OnboardingConfig config, OnboardingStatus status)
    {
        // The first outcome wins: answers that come after the time limit, or a limit that fires
        // after the answers, are ignored.
        if (done)
            return;
        done = true;
        this->config = std::move(config);
        this->status = std::move(status);
        Q_EMIT settled();
    }
    void fail(std::exception_ptr error)
    {
        if (done)
            return;
        done = true;
        failure = std::move(error);
        Q_EMIT settled();
    }

    bool done = false;
    std::optional<OnboardingConfig> config;
    std::optional<OnboardingStatus> status;
    std::exception_ptr failure;

Q_SIGNALS:
    void settled();
};

QCoro::Task<void> loadBoth(const QObject *owner, std::shared_ptr<LoadRace> race)
{
    // Both requests leave before either answer is awaited.
    auto configCall = OnboardingRepository::getConfig(owner);
    auto statusCall = OnboardingRepository::getStatus(owner);
    std::exception_ptr failure;
    std::optional<OnboardingConfig> config;
    std::optional<OnboardingStatus> status;
    try {
        OnboardingConfig c = co_await std::move(configCall);
        config = std::move(c);
    } catch (...) {
        failure = std::current_exception();
    }
    // The status is awaited even when the configuration has failed, and the first error caught is
    // the one reported, so a double failure shows the configuration's.
    try {
        OnboardingStatus s = co_await std::move(statusCall);
        status = std::move(s);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        race->fail(failure);
    else
        race->succeed(std::move(*config), std::move(*status));
}

} // namespace

// The waits shorten as polling goes on: 20 s before the first poll, 15 s before polls 2 to 4, 10 s
// before polls 5 to 9, then 5 s. Counting the waits alone, poll 4 fires at 65 s and poll 9 at 115
// s.
int OnboardingProvider::pollDelayMs(int pollCount)
{
    if (pollCount <= 0)
        return 20'000;
    if (pollCount <= 3)
        return 15'000;
    if (pollCount <= 8)
        return 10'000;
    return 5'000;
}

OnboardingProvider::OnboardingProvider(PollClock *clock, QObject *parent)
    : QObject(parent), m_clock(clock ? clock : &PollClock::system())
{
}

OnboardingProvider::~OnboardingProvider() = default;

void OnboardingProvider::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

void OnboardingProvider::log(const QString &message) const
{
    const QString line = QStringLiteral("[Onboarding] ") + message;
    qDebug().noquote() << line;
    runDetached(FileLogger::log(line), nullptr, kTag);
}

QList<OnboardingStep> OnboardingProvider::steps() const
{
    return m_config ? m_config->sortedSteps() : QList<OnboardingStep>();
}

std::optional<OnboardingStep> OnboardingProvider::currentStep() const
{
    // No step is current until both the configuration and the status are loaded, nor when the
    // status names none.
    if (!m_config || !m_status || !m_status->currentStepId)
        return std::nullopt;
    return m_config->getStepById(*m_status->currentStepId);
}

double OnboardingProvider::progress() const
{
    // An empty step list returns 0 here rather than dividing by zero below. With 2 of 5 steps
    // completed the result is 0.4.
    if (!m_config || !m_status || m_config->steps.isEmpty())
        return 0;
    return double(m_status->completedCount()) / double(m_config->steps.size());
}

bool OnboardingProvider::hasInProgressStep() const { return m_status && m_status->hasInProgressStep(); }

// Before a status is loaded, any step gets the default one. Don't keep the reference past the next
// applied status, which replaces m_status.
const StepStatus &OnboardingProvider::getStepStatus(const QString &stepId) const
{
    return m_status ? m_status->getStepStatus(stepId) : StepStatus::defaultStatus();
}

void OnboardingProvider::applyStatus(OnboardingStatus status, quint64 ticket)
{
    // If a refresh takes ticket 4 and a skip takes 5, and the skip answers first, m_appliedTicket
    // is 5 and the refresh's answer is dropped. An equal ticket passes.
    if (ticket < m_appliedTicket)
        return; // a newer answer is already shown
    m_appliedTicket = ticket;
    m_status = std::move(status);
}

QCoro::Task<void> OnboardingProvider::initialize()
{
    // A second call while the first is still loading returns at once, without waiting for that
    // load.
    if (m_loading || m_disposed)
        co_return;
    QPointer<OnboardingProvider> guard(this);
    log(QStringLiteral("initialize: start"));
    m_loading = true;
    m_error.reset();
    notify();

    // The ticket is taken before the requests leave, so tickets follow the order of asking, not of
    // answering.
    const quint64 ticket = ++m_statusTicket;
    auto race = std::make_shared<LoadRace>();
    // The timer's callback holds the race weakly, so a pending limit does not by itself keep the
    // race alive.
    std::weak_ptr<LoadRace> weak = race;
    runDetached(loadBoth(this, race), nullptr, kTag);
    std::unique_ptr<QObject> limit = m_clock->every(loadLimitMs, race.get(), [weak] {
        if (auto r = weak.lock())
            r->fail(std::make_exception_ptr(std::runtime_error("Onboarding did not respond within 15s")));
    });
    // If the race is settled already, its signal has passed and waiting for it would never end;
    // hence the test first.
    if (!race->done)
        co_await qCoro(race.get(), &LoadRace::settled);
    // The wait may have ended inside the limit's own tick.
    if (QObject *timer = limit.release())
        timer->deleteLater();
    if (!guard || m_disposed)
        co_return;

    // On failure only m_error changes: a configuration and status from an earlier load stay in
    // place.
    if (!race->failure) {
        m_config = std::move(race->config);
        applyStatus(std::move(*race->status), ticket);
        log(QStringLiteral("initialize: loaded steps=") + QString::number(m_config->steps.size()) +
            QStringLiteral(" currentStepId=") +
            (m_status ? m_status->currentStepId.value_or(QStringLiteral("null")) : QStringLiteral("null")) +
            QStringLiteral(" overall=") + (m_status ? toWire(m_status->overallStatus) : QStringLiteral("null")) +
            QStringLiteral(" inProgress=") + truth(hasInProgressStep()));
        // The prefill is fetched on the side, so the steps show without waiting for the profile,
        // and its failure never becomes m_error.
        runDetached(loadInitialIntroduction(), this, kTag);
        // A step may still be running on the server from before this load, so its progress is
        // followed from here.
        if (hasInProgressStep()) {
            log(QStringLiteral("initialize: starting poll loop (in-progress step detected)"));
            startPolling();
        }
        m_error.reset();
    } else {
        const QString text = exceptionText(race->failure);
        m_error = QStringLiteral("Failed to load onboarding: ") + text;
        log(QStringLiteral("initialize: ERROR ") + text);
    }
    // Cleared before notify, so listeners that read isLoading on the signal see the load finished.
    m_loading = false;
    notify();
    log(QStringLiteral("initialize: done isLoading=false hasError=") + truth(m_error.has_value()));
}

QCoro::Task<void> OnboardingProvider::loadInitialIntroduction()
{
    QPointer<OnboardingProvider> guard(this);
    try {
        auto fetch = UserService::fetchUserProfile(this);
        const std::optional<QJsonObject> profile = co_await std::move(fetch);
        if (!guard || m_disposed || !profile)
            co_return;
        // The profile's fields may sit under "data" or at the top level; both forms are read.
        const QJsonValue data = profile->value(QStringLiteral("data"));
        const QJsonObject fields = data.isObject() ? data.toObject() : *profile;
        const QString name = fields.value(QStringLiteral("name")).toString().trimmed();
        QString intro = fields.value(QStringLiteral("introduction")).toString().trimmed();
        if (name.isEmpty() && intro.isEmpty())
            co_return;
        // The introduction may carry the name already. With name "X" and introduction "X - builds
        // tools", the lead is cut here and put back below, giving "X - builds tools" and not "X -
        // X - builds tools".
        const QString lead = name + QStringLiteral(" - ");
        if (!name.isEmpty() && intro.startsWith(lead))
            intro = intro.mid(lead.size());
        // With both parts the result is name, dash and introduction; an introduction alone stands
        // as it is, and a name alone leaves the lead, ready to be continued.
        QString prefill;
        if (!name.isEmpty() && !intro.isEmpty())
            prefill = lead + intro;
        else if (!intro.isEmpty())
            prefill = intro;
        else
            prefill = lead;
        m_initialIntroduction = prefill;
        log(QStringLiteral("initialize: prefilled intro length=") + QString::number(prefill.size()));
        notify();
    } catch (...) {
        if (guard)
            log(QStringLiteral("initialize: profile fetch for prefill failed (non-fatal): ") +
                exceptionText(std::current_exception()));
    }
}

QCoro::Task<bool> OnboardingProvider::submitStep(QString stepId, OrderedJson data)
{
    auto run = runAction(Action::submit, std::move(stepId), std::move(data));
    const bool done = co_await std::move(run);
    co_return done;
}

QCoro::Task<bool> OnboardingProvider::skipStep(QString stepId)
{
    auto run = runAction(Action::skip, std::move(stepId), OrderedJson::object());
    const bool done = co_await std::move(run);
    co_return done;
}

QCoro::Task<bool> OnboardingProvider::retryStep(QString stepId)
{
    auto run = runAction(Action::retry, std::move(stepId), OrderedJson::object());
    const bool done = co_await std::move(run);
    co_return done;
}

QCoro::Task<bool> OnboardingProvider::completeOnboarding()
{
    // Completing concerns no single step, so the id and the data are empty; that branch of
    // runAction reads neither.
    auto run = runAction(Action::complete, QString(), OrderedJson::object());
    const bool done = co_await std::move(run);
    co_return done;
}

QCoro::Task<bool> OnboardingProvider::runAction(Action action, QString stepId, OrderedJson data)
{
    // False also means that another action was still running; in that case m_error is left
    // untouched and no change is signalled.
    if (m_submitting || m_disposed)
        co_return false;
    QPointer<OnboardingProvider> guard(this);
    // The keys alone are logged, not the values the user entered.
    if (action == Action::submit)
        log(QStringLiteral("submitStep: stepId=") + stepId + QStringLiteral(" dataKeys=[") +
            data.keys().join(QStringLiteral(", ")) + QLatin1Char(']'));
    m_submitting = true;
    m_error.reset();
    notify();
    try {
        // Skip, retry and complete apply their answers under this ticket. Submit gets no status
        // from its call and leaves the ticket unused, as refreshStatus takes a later one.
        const quint64 ticket = ++m_statusTicket;
        switch (action) {
        case Action::submit: {
            auto call = OnboardingRepository::kickOff(this, stepId, data);
            co_await std::move(call);
            if (!guard || m_disposed)
                co_return false;
            log(QStringLiteral("submitStep: kickoff accepted stepId=") + stepId);
            // refreshStatus keeps its failures to itself, so an accepted submission still returns
            // true when this refresh fails, and the polling below fetches the status later.
            auto refresh = refreshStatus();
            co_await std::move(refresh);
            if (!guard || m_disposed)
                co_return false;
            // Polling starts whatever the refreshed status says; the first poll, 20 s on, decides
            // whether to continue.
            startPolling();
            break;
        }
        case Action::skip: {
            auto call = OnboardingRepository::skipStep(this, stepId);
            OnboardingStatus status = co_await std::move(call);
            if (!guard || m_disposed)
                co_return false;
            applyStatus(std::move(status), ticket);
            // A skip may start the next step on the server; unwatched, its card would wait
            // for good. A poll round already running is left as it is.
            if (hasInProgressStep() && !isPolling())
                startPolling();
            break;
        }
        case Action::retry: {
            auto call = OnboardingRepository::retryStep(this, stepId);
            OnboardingStatus status = co_await std::move(call);
            if (!guard || m_disposed)
                co_return false;
            applyStatus(std::move(status), ticket);
            // Starts a new round, so the waits begin again at 20 s even if polling was already
            // under way.
            startPolling();
            break;
        }
        case Action::complete: {
            auto call = OnboardingRepository::completeOnboarding(QStringLiteral("user_skipped"));
            OnboardingStatus status = co_await std::move(call);
            if (!guard || m_disposed)
                co_return false;
            applyStatus(std::move(status), ticket);
            // A poll still waiting for its answer belongs to an older round after this and will
            // schedule no other.
            stopPolling();
            break;
        }
        }
    } catch (...) {
        // With the provider deleted, even reading m_disposed would be invalid, so the guard is
        // tested first.
        if (!guard || m_disposed)
            co_return false;
        const QString text = exceptionText(std::current_exception());
        switch (action) {
        case Action::submit:
            m_error = QStringLiteral("Failed to submit step: ") + text;
            log(QStringLiteral("submitStep: ERROR stepId=") + stepId + QLatin1Char(' ') + text);
            break;
        case Action::skip:
            m_error = QStringLiteral("Failed to skip step: ") + text;
            qDebug().noquote() << QStringLiteral("[OnboardingProvider] Skip error: ") + text;
            break;
        case Action::retry:
            m_error = QStringLiteral("Failed to retry step: ") + text;
            qDebug().noquote() << QStringLiteral("[OnboardingProvider] Retry error: ") + text;
            break;
        case Action::complete:
            m_error = QStringLiteral("Failed to complete onboarding: ") + text;
            qDebug().noquote() << QStringLiteral("[OnboardingProvider] Complete onboarding error: ") + text;
            break;
        }
        // Reset before notify, so a listener may start the next action straight from the signal.
        // The error text stays until another action or load begins.
        m_submitting = false;
        notify();
        co_return false;
    }
    m_submitting = false;
    notify();
    co_return true;
}

QCoro::Task<void> OnboardingProvider::refreshStatus()
{
    if (m_disposed)
        co_return;
    QPointer<OnboardingProvider> guard(this);
    const quint64 ticket = ++m_statusTicket;
    try {
        auto call = OnboardingRepository::getStatus(this);
        OnboardingStatus status = co_await std::move(call);
        if (!guard || m_disposed)
            co_return;
        // The ticket may cause the answer to be dropped here; the change is signalled either way.
        applyStatus(std::move(status), ticket);
        notify();
    } catch (...) {
        if (guard)
            qDebug().noquote() << QStringLiteral("[OnboardingProvider] Refresh error: ") +
                                      exceptionText(std::current_exception());
    }
}

QCoro::Task<void> OnboardingProvider::fetchSummary()
{
    if (m_disposed)
        co_return;
    QPointer<OnboardingProvider> guard(this);
    try {
        auto call = OnboardingRepository::getSummary(this);
        // The summary itself is not kept; the call matters here only for its having succeeded.
        co_await std::move(call);
        if (!guard || m_disposed)
            co_return;
        Q_EMIT summaryArrived();
        notify();
    } catch (...) {
        if (guard)
            qDebug().noquote() << QStringLiteral("[OnboardingProvider] Summary error: ") +
                                      exceptionText(std::current_exception());
    }
}

void OnboardingProvider::togglePlatform(const QString &platform)
{
    QStringList next = m_platforms;
    if (next.contains(platform)) {
        // At least one platform stays selected: toggling the only one leaves the list as it was,
        // while the signal is still sent.
        if (next.size() > 1)
            next.removeAll(platform);
    } else {
        next.append(platform);
    }
    m_platforms = next;
    notify();
}

void OnboardingProvider::setLinkedinUsername(const QString &text)
{
    m_linkedinUsername = text;
    notify();
}

void OnboardingProvider::dispose()
{
    // Requests already sent are not cancelled; their answers find m_disposed set and are
    // discarded.
    stopPolling();
    m_disposed = true;
}

// ---- polling ----

void OnboardingProvider::startPolling()
{
    // Ends the earlier round first, so two rounds never schedule polls side by side, and the count
    // restarts with the new one.
    stopPolling();
    m_pollCount = 0;
    scheduleNextPoll();
}

void OnboardingProvider::scheduleNextPoll()
{
    if (m_disposed)
        return;
    // Copied into the callback, so a tick can tell whether its round is still the current one.
    const quint64 generation = m_pollGeneration;
    QPointer<OnboardingProvider> guard(this);
    auto fired = std::make_shared<bool>(false);
    // One shot: the handle goes at its first tick (later, as that tick runs inside it).
    m_pollTimer = m_clock->every(pollDelayMs(m_pollCount), this, [guard, generation, fired] {
        // The round is checked before the handle is released: a tick from an older round would
        // otherwise take away the timer of the newer one.
        if (*fired || !guard || guard->m_pollGeneration != generation)
            return;
        *fired = true;
        if (QObject *timer = guard->m_pollTimer.release())
            timer->deleteLater();
        // poll sets m_pollInFlight before its first wait, so isPolling stays true although the
        // handle has just been given up.
        runDetached(guard->poll(generation), guard.data(), kTag);
    });
}

void OnboardingProvider::stopPolling()
{
    // Dropping the timer is not enough, as a poll may be waiting for its answer; the new number
    // tells that poll its round is over.
    ++m_pollGeneration;
    m_pollTimer.reset();
}

QCoro::Task<void> OnboardingProvider::poll(quint64 generation)
{
    QPointer<OnboardingProvider> guard(this);
    m_pollInFlight = true;
    ++m_pollCount;
    // Kept for the log lines, since a restart during the wait sets m_pollCount back to 0.
    const int count = m_pollCount;
    try {
        // A failed refresh does not throw here. The status from before then decides below, so a
        // step last seen in progress keeps being polled.
        auto refresh = refreshStatus();
        co_await std::move(refresh);
        if (!guard)
            co_return;
        // Cleared before the round is checked, or a poll whose round was stopped meanwhile would
        // leave isPolling true.
        m_pollInFlight = false;
        if (m_disposed || m_pollGeneration != generation)
            co_return; // restarted or stopped meanwhile: that round schedules its own
        log(QStringLiteral("poll #") + QString::number(count) + QStringLiteral(": currentStepId=") +
            (m_status ? m_status->currentStepId.value_or(QStringLiteral("null")) : QStringLiteral("null")) +
            QStringLiteral(" overall=") + (m_status ? toWire(m_status->overallStatus) : QStringLiteral("null")) +
            QStringLiteral(" inProgress=") + truth(hasInProgressStep()));
        // Overall completion outweighs a step still marked in progress. The next wait is set only
        // after this answer, so polls of one round do not overlap.
        const bool completed = m_status && m_status->overallStatus == OnboardingState::completed;
        if (!completed && hasInProgressStep()) {
            scheduleNextPoll();
            co_return;
        }
        log(QStringLiteral("poll: stopping (complete=") + truth(completed) + QLatin1Char(')'));
        stopPolling();
        // Polling also ends when no step is in progress but onboarding is not complete; no summary
        // is fetched then.
        if (completed) {
            auto summary = fetchSummary();
            co_await std::move(summary);
        }
    } catch (...) {
        if (!guard)
            co_return;
        m_pollInFlight = false;
        log(QStringLiteral("poll #") + QString::number(count) + QStringLiteral(": ERROR ") +
            exceptionText(std::current_exception()));
        // An error does not end the round: the next poll is set with the usual delay, unless the
        // round was stopped or replaced.
        if (!m_disposed && m_pollGeneration == generation)
            scheduleNextPoll();
    }
}

} // namespace solmek

#include "onboarding_provider.moc"
