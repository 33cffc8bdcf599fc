#pragma once

#include "models/attachment.h"
#include "state/literal_send_binding.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

// A binding kind the dispatcher has no sender for.
class UnsupportedLiteralSendError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Sends what the user typed in You mode into the bound messaging thread as a direct reply,
// without the assistant: one sender per binding kind, then the binding's onSent. Attachments
// are not sent on any channel yet; each sender logs how many it dropped.
class LiteralDispatcher {
public:
    LiteralDispatcher() = delete;

    // Fails with UnsupportedLiteralSendError for an unknown kind, std::invalid_argument for a
    // missing parameter, or the service's failure; onSent then does not run. The send belongs to
    // the session: nothing that showed it cuts it.
    static QCoro::Task<void> send(LiteralSendBinding binding, QString text,
                                  std::optional<QList<Attachment>> attachments);
};

} // namespace solmek
