/*
 * Keeps the dashboard's widget list in step with the server through loads, optimistic edits and
 * resets. add(), hide(), setSize() and reorderVisible() each build a full new list from the
 * current one and hand it to commit(), which shows it at once and then sends it. resetToSeed()
 * instead waits for the server and then loads again. Each wait is followed by a test that the
 * model still exists and that m_resetCount has not moved; edits also compare m_commitGeneration.
 */
#include "view_models/dashboard_config_view_model.h"

#include "models/dashboard_config_exception.h"
#include "services/auth/auth_state.h"
#include "services/http/dio_exception.h"

#include <QDebug>
#include <QHash>
#include <QPointer>

#include <algorithm>

namespace solmek {

namespace {

void logFailure(const char *operation, const std::exception &e)
{
    qDebug().noquote() << QStringLiteral("[DashboardConfigService] ") + QLatin1String(operation) +
                              QStringLiteral(" failed: ") + failureMessage(e);
}

} // namespace

DashboardConfigViewModel::DashboardConfigViewModel(QObject *parent)
    : QObject(parent), m_wasAuthenticated(AuthState::instance().isAuthenticated())
{
    // A sign-out ends the workspace as a team switch does.
    connect(&AuthState::instance(), &AuthState::changed, this, [this] {
        // Only the step from signed in to signed out resets. A sign-in, or a change that leaves
        // the state as it was, just updates the remembered value.
        const bool authenticated = AuthState::instance().isAuthenticated();
        const bool signedOut = m_wasAuthenticated && !authenticated;
        m_wasAuthenticated = authenticated;
        if (signedOut)
            reset();
    });
}

QCoro::Task<void> DashboardConfigViewModel::load(bool force)
{
    // A running fetch turns away forced calls too, and the caller returns at once without waiting
    // for it.
    if (m_loading || (m_loaded && !force))
        co_return;
    m_loading = true;
    Q_EMIT changed();
    // If reset() runs during the wait, the count no longer matches and the answer is dropped. That
    // path leaves m_loading alone, because reset() has cleared it and a newer load may have set it
    // again.
    const int resetCount = m_resetCount;
    QPointer<DashboardConfigViewModel> self(this);
    std::exception_ptr other;
    try {
        const DashboardConfig config = co_await m_service.getConfig();
        if (!self || resetCount != m_resetCount)
            co_return;
        m_customizations = config.customizations;
        m_loaded = true;
        m_errorMessage.reset();
    } catch (const DashboardConfigException &e) {
        if (!self || resetCount != m_resetCount)
            co_return;
        m_errorMessage = e.message;
    } catch (const std::exception &e) {
        if (!self || resetCount != m_resetCount)
            co_return;
        logFailure("load", e);
        m_errorMessage = failureMessage(e);
        other = std::current_exception();
    }
    m_loading = false;
    Q_EMIT changed();
    // Raised last, after the loading flag is cleared and listeners are told, so the error cannot
    // leave the model stuck in loading.
    if (other)
        std::rethrow_exception(other);
}

QList<WidgetCustomization> DashboardConfigViewModel::visibleCustomizations() const
{
    QList<WidgetCustomization> out;
    for (const WidgetCustomization &entry : m_customizations) {
        if (!entry.hidden)
            out.append(entry);
    }
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.order < b.order; });
    return out;
}

qsizetype DashboardConfigViewModel::indexOf(const QString &shapeId) const
{
    for (qsizetype i = 0; i < m_customizations.size(); ++i) {
        if (m_customizations.at(i).shapeId == shapeId)
            return i;
    }
    return -1;
}

std::optional<WidgetCustomization> DashboardConfigViewModel::findByShapeId(const QString &shapeId) const
{
    const qsizetype i = indexOf(shapeId);
    if (i < 0)
        return std::nullopt;
    return m_customizations.at(i);
}

QCoro::Task<bool> DashboardConfigViewModel::commit(QList<WidgetCustomization> next)
{
    // Taken before the optimistic write, as this is the list a failed save returns to. It can
    // itself contain earlier edits that are not yet confirmed.
    const QList<WidgetCustomization> previous = m_customizations;
    const int generation = ++m_commitGeneration;
    const int resetCount = m_resetCount;
    m_customizations = next;
    m_errorMessage.reset();
    Q_EMIT changed();

    QPointer<DashboardConfigViewModel> self(this);
    const auto current = [&] { return self && generation == m_commitGeneration && resetCount == m_resetCount; };
    try {
        const QList<WidgetCustomization> confirmed = co_await m_service.patchConfig(next);
        if (!self || resetCount != m_resetCount)
            co_return false;
        // If edit 2 starts while edit 1 waits, edit 1's answer finds 1 != 2 and leaves the list
        // alone, since writing it would undo edit 2 on screen. It still answers true, because its
        // save went through.
        if (current()) {
            m_customizations = confirmed;
            m_errorMessage.reset();
            Q_EMIT changed();
        }
        co_return true;
    } catch (const std::exception &e) {
        // Any failure rolls back, not only the service's own: the optimistic list was never saved.
        const auto *own = dynamic_cast<const DashboardConfigException *>(&e);
        if (!own)
            logFailure("save", e);
        // An overtaken edit that fails answers false but rolls nothing back, as the newer edit's
        // list is now the one shown.
        if (current()) {
            m_customizations = previous;
            m_errorMessage = own ? own->message : failureMessage(e);
            Q_EMIT changed();
        }
    }
    co_return false;
}

QCoro::Task<bool> DashboardConfigViewModel::add(QString shapeId)
{
    QList<WidgetCustomization> next = m_customizations;
    // Starting at -1 gives the first widget order 0. Hidden entries count as well: orders 0, 1 and
    // a hidden 4 make the new one 5.
    int highest = -1;
    for (const WidgetCustomization &entry : next)
        highest = std::max(highest, entry.order);
    const qsizetype i = indexOf(shapeId);
    // An entry already in the list keeps its size, moves to the end and is shown again; appending
    // a second one would duplicate its shapeId.
    if (i >= 0)
        next[i] = next.at(i).copyWith(std::nullopt, highest + 1, false);
    else
        next.append({shapeId, WidgetSizeOption::medium, highest + 1, false});
    // The task starts running when it is created, so the edit is visible before the first wait.
    // After the wait only the local result is read, as the model may be gone by then.
    auto task = commit(next);
    const bool ok = co_await std::move(task);
    co_return ok;
}

QCoro::Task<bool> DashboardConfigViewModel::hide(QString shapeId)
{
    const qsizetype i = indexOf(shapeId);
    if (i < 0)
        co_return false;
    QList<WidgetCustomization> next = m_customizations;
    // The entry stays in the list with its size and order and is merely marked hidden, so add()
    // can bring it back.
    next[i] = next.at(i).copyWith(std::nullopt, std::nullopt, true);
    auto task = commit(next);
    const bool ok = co_await std::move(task);
    co_return ok;
}

QCoro::Task<bool> DashboardConfigViewModel::setSize(QString shapeId, WidgetSizeOption size)
{
    const qsizetype i = indexOf(shapeId);
    if (i < 0)
        co_return false;
    QList<WidgetCustomization> next = m_customizations;
    next[i] = next.at(i).copyWith(size);
    auto task = commit(next);
    const bool ok = co_await std::move(task);
    co_return ok;
}

QCoro::Task<bool> DashboardConfigViewModel::reorderVisible(QStringList shapeIds)
{
    // The entries not yet placed, in list order.
    QList<WidgetCustomization> left = m_customizations;
    QList<WidgetCustomization> next;
    int running = 0;
    for (const QString &id : shapeIds) {
        // Searching only the entries still left means an unknown or repeated id is skipped without
        // using up a number.
        const auto it = std::find_if(left.begin(), left.end(), [&](const auto &e) { return e.shapeId == id; });
        if (it == left.end())
            continue;
        next.append(it->copyWith(std::nullopt, running++));
        left.erase(it);
    }
    // Entries not named, hidden ones included, follow in their old sequence, so orders run from 0
    // without gaps: a, b, c, d with ids c, a becomes c 0, a 1, b 2, d 3.
    for (const WidgetCustomization &entry : left)
        next.append(entry.copyWith(std::nullopt, running++));
    auto task = commit(next);
    const bool ok = co_await std::move(task);
    co_return ok;
}

QCoro::Task<bool> DashboardConfigViewModel::resetToSeed()
{
    const int resetCount = m_resetCount;
    QPointer<DashboardConfigViewModel> self(this);
    try {
        // Nothing is changed before the server agrees, so a failure here needs no rollback, just
        // the message.
        co_await m_service.resetConfig();
    } catch (const DashboardConfigException &e) {
        if (!self || resetCount != m_resetCount)
            co_return false;
        m_errorMessage = e.message;
        Q_EMIT changed();
        co_return false;
    }
    if (!self || resetCount != m_resetCount)
        co_return false;
    m_loaded = false;
    m_errorMessage.reset();
    Q_EMIT changed();
    // The list on screen stays until this fetch replaces it. The true below speaks for the reset;
    // a DashboardConfigException in the fetch shows up as the error message.
    auto reload = load(true);
    co_await std::move(reload);
    co_return true;
}

void DashboardConfigViewModel::reset()
{
    // The count and flags are updated before changed() is sent, so a listener that calls load() at
    // once is not turned away and starts under the new count.
    ++m_resetCount;
    // A fetch still under way belongs to the old workspace and must not block the new one's.
    m_loading = false;
    m_loaded = false;
    m_customizations.clear();
    Q_EMIT changed();
}

void DashboardConfigViewModel::showForPreview(QList<WidgetCustomization> customizations)
{
    m_customizations = std::move(customizations);
    // Counting as loaded makes a later unforced load() return at once and keep this list.
    m_loaded = true;
    m_loading = false;
    Q_EMIT changed();
}

} // namespace solmek
