/*
 * Turns the origin hint's wire text into its enum value before asking the session service for a
 * strategy session, so an unknown hint fails with no session opened.
 */
#include "services/records/authoring_service.h"

namespace solmek {

QCoro::Task<QString> AuthoringService::openSession(OrderedJson context, QString originHint)
{
    const std::optional<SetupOriginHint> hint = fromWire<SetupOriginHint>(originHint);
    if (!hint)
        throw SetupSessionException(QStringLiteral("Unknown origin hint: ") + originHint);
    auto opening = m_sessions.openSession(std::move(context), SetupKind::strategy, *hint);
    const SetupSessionHandle handle = co_await std::move(opening);
    const QString id = handle.conversationId;
    co_return id;
}

} // namespace solmek
