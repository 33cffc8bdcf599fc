/*
 * Drives a record's load cycle: load starts a numbered fetch, and settle records its outcome and
 * notifies views.
 */
#include "view_models/record_model_base.h"

#include "services/http/dio_request_options.h"
#include "utils/run_detached.h"

namespace solmek {

RecordModelBase::RecordModelBase(QObject *parent) : QObject(parent) {}

RecordModelBase::~RecordModelBase() = default;

void RecordModelBase::load(const QString &id)
{
    if (id != m_id && hasRecord()) {
        clearRecord();
        Q_EMIT recordChanged();
    }
    m_id = id;
    if (!hasRecord()) {
        m_failure.clear();
        setState(State::loading);
    }
    // Must precede the fetch, which carries the new number: if 4 becomes 5 here, an answer still
    // carrying 4 fails isCurrent.
    supersede();
    runDetached(fetch(m_id, m_generation), this, QStringLiteral("RecordModel"));
    Q_EMIT changed();
}

void RecordModelBase::reload()
{
    if (m_id.isEmpty())
        return;
    load(m_id);
}

void RecordModelBase::settle(State state, const QString &failure)
{
    // Stored before setState, so a stateChanged listener already reads the matching text; the
    // default argument clears an old one.
    m_failure = failure;
    setState(state);
    Q_EMIT changed();
}

void RecordModelBase::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void RecordModelBase::leaveFailuresToView() { DioRequestOptions::leaveFailuresToView(this); }

} // namespace solmek
