#pragma once

#include "models/onboarding/connection_plan.h"
#include "services/http/dio_request_options.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <stdexcept>

namespace solmek {

// The plan was asked for before any goal was picked (the server answers 409).
class ConnectionPlanNoGoalsException : public std::runtime_error {
public:
    ConnectionPlanNoGoalsException() : std::runtime_error("ConnectionPlanNoGoalsException: no goals picked yet") {}
};

// The connection plan endpoints on the API host; requests die with the owner (nullptr: none).
// (Least form: the calls of the connection plan page.)
class OnboardingConnectionPlanApi {
public:
    explicit OnboardingConnectionPlanApi(const QObject *owner = nullptr);

    // A map under "data" gives the plan; any other map or a body of another shape gives the empty
    // plan (the latter logged). 409 throws ConnectionPlanNoGoalsException; other failures propagate.
    QCoro::Task<ConnectionPlanResponse> getConnectionPlan();
    QCoro::Task<ConnectionPlanAckResult> ackConnectionPlan(ConnectionPlanAck ack);
    // True only when the reply's top-level "requested" is true.
    QCoro::Task<bool> requestAssisted(QString category);

private:
    DioRequestOptions options() const;

    bool m_owned = false;
    QPointer<const QObject> m_owner;
};

} // namespace solmek
