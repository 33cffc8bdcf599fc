#pragma once

#include "features/chat/proposals/payload_kind_registry.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

namespace solmek {

// What one interrupt card keeps for as long as its message is pending: the kind's controller
// (and with it what the user typed, picked or decided) and the answer flags. It outlives the
// card's widget, so a row scrolled away and built again finds it unchanged. Every interrupt
// card of the chat keeps its state here: the approval cards, the multi-item card, the
// question card and the strategy draft.
class HitlCardState : public QObject {
    Q_OBJECT
public:
    HitlPayloadController controller;

    bool submitting() const { return m_submitting; }
    bool connecting() const { return m_connecting; }
    bool routedToSettings() const { return m_routedToSettings; }
    void setSubmitting(bool on) { set(m_submitting, on); }
    // One connect a card: the frame's "Connect now" and the body's tile both take this flag.
    void setConnecting(bool on) { set(m_connecting, on); }
    void setRoutedToSettings() { set(m_routedToSettings, true); }

Q_SIGNALS:
    void changed();

private:
    void set(bool &flag, bool on)
    {
        if (flag == on)
            return;
        flag = on;
        Q_EMIT changed();
    }

    bool m_submitting = false;
    bool m_connecting = false;
    bool m_routedToSettings = false;
};

// The interrupt card states of a conversation, by message id.
class HitlCardStates {
public:
    std::shared_ptr<HitlCardState> stateFor(const QString &messageId)
    {
        std::shared_ptr<HitlCardState> &state = m_states[messageId];
        if (!state)
            state = std::make_shared<HitlCardState>();
        return state;
    }
    void forget(const QString &messageId) { m_states.remove(messageId); }
    void clear() { m_states.clear(); }
    qsizetype size() const { return m_states.size(); }

private:
    QHash<QString, std::shared_ptr<HitlCardState>> m_states;
};

} // namespace solmek
