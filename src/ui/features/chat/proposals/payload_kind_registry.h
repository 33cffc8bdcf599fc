#pragma once

#include "models/chat_resume_event.h"
#include "models/chat_substrate_contract.h"
#include "models/message.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QJsonValue>

class QWidget;

namespace solmek {

class HitlCardState;

// Per card: what a kind's body renderer hands to its composers (the parsed payload and the
// live state of the cards it built).
class HitlPayloadController {
public:
    std::any state;

    // The state a kind left here when it is a shared T; null otherwise.
    template <typename T>
    std::shared_ptr<T> stateAs() const
    {
        if (const auto *held = std::any_cast<std::shared_ptr<T>>(&state))
            return *held;
        return nullptr;
    }
    // The state a kind left here, else the one `make` gives, left here from now on.
    template <typename T, typename Make>
    std::shared_ptr<T> stateOr(Make make)
    {
        if (std::shared_ptr<T> held = stateAs<T>())
            return held;
        std::shared_ptr<T> made = make();
        state = made;
        return made;
    }
};

// Where a renderer or composer runs: the widget the body goes into and the approval card's
// own state (its flags are shared with what the body draws).
struct PayloadKindContext {
    QWidget *parent = nullptr;
    HitlCardState *card = nullptr;
};

using PayloadBodyRenderer =
    std::function<QWidget *(const PayloadKindContext &, const Message &, HitlPayloadController &)>;
using PayloadEventComposer = std::function<std::shared_ptr<const ChatResumeEvent>(
    const PayloadKindContext &, const Message &, HitlPayloadController &)>;

struct PayloadKindEntry {
    PayloadBodyRenderer renderBody;
    PayloadEventComposer composeConfirm;
    PayloadEventComposer cancelEvent;
};

// A text that came from the server, as a card shows it: at most 200 characters.
QString clippedServerText(const QString &text);

// What the message carries under "payload"; undefined without one.
QJsonValue messagePayload(const Message &message);

// The interrupt's id, or the message's own when it carries none.
QString interruptIdOf(const Message &message);

// A cancel of the proposal under the message's interrupt id.
std::shared_ptr<const ChatResumeEvent> defaultCancelEvent(const PayloadKindContext &context, const Message &message,
                                                          HitlPayloadController &controller);

// The process-wide table from payload kind to its body renderer and composers.
class PayloadKindRegistry {
public:
    static PayloadKindRegistry &instance();

    // A second registration of a kind replaces the first.
    void registerKind(ChatPayloadKind kind, PayloadBodyRenderer renderBody, PayloadEventComposer composeConfirm,
                      PayloadEventComposer cancelEvent = defaultCancelEvent);
    const PayloadKindEntry *lookup(ChatPayloadKind kind) const;

private:
    PayloadKindRegistry() = default;
    std::map<ChatPayloadKind, PayloadKindEntry> m_entries;
};

// Fills the registry with the kinds this client renders; every call after the first returns at once.
void registerDefaultPayloadKinds();

} // namespace solmek
