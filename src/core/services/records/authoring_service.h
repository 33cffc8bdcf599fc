#pragma once

#include "services/records/setup_session_service.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace solmek {

// Starts strategy-authoring conversations over a setup session service it does not own.
class AuthoringService {
public:
    explicit AuthoringService(SetupSessionService &sessions) : m_sessions(sessions) {}

    // The conversation id of a new strategy session; an origin hint that is not a wire text
    // throws SetupSessionException "Unknown origin hint: <text>". Failures propagate.
    QCoro::Task<QString> openSession(OrderedJson context, QString originHint);

private:
    SetupSessionService &m_sessions;
};

} // namespace solmek
