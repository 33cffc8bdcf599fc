#pragma once

#include "features/chat/proposals/card_proposal_parts.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "kit/elegant_card.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>

#include <memory>

namespace solmek {

class ElidedText;
class HitlCardState;

// The kind's controller state: the payload as read and whether the tile connected, kept for
// as long as the approval card is pending.
struct ConnectionPrerequisiteControllerState {
    QJsonObject payload;
    bool connected = false;

    explicit ConnectionPrerequisiteControllerState(const QJsonObject &payload) : payload(payload) {}

    QString provider() const;
    QString reason() const;
    std::optional<QString> oauthInitiateUrl() const;
    // "provider", then "oauthInitiateUrl" when present.
    OrderedJson composeEditedPayload() const;
};

// The body of a "connect this first" interrupt: the account, why, and a tile that connects it
// in place. Connecting does not answer the interrupt; the card's buttons do. The tile's
// in-flight flag is the approval card's own, so the tile and "Connect now" never run two.
class ConnectionPrerequisiteCard : public ElegantCard {
    Q_OBJECT
public:
    ConnectionPrerequisiteCard(std::shared_ptr<ConnectionPrerequisiteControllerState> state, HitlCardState *card,
                               QWidget *parent = nullptr);

    bool isConnecting() const;
    bool isConnected() const { return m_state->connected; }

    ElegantCard *connectTile() const { return m_tile; }
    ElidedText *tileText() const;
    ElidedText *note() const { return m_note; }

    static QString providerLabel(const QString &provider);

private:
    void sync();
    QCoro::Task<void> openConnectFlow();

    std::shared_ptr<ConnectionPrerequisiteControllerState> m_state;
    QPointer<HitlCardState> m_card;
    std::shared_ptr<HitlCardState> m_ownCard;
    PrerequisiteConnectTile *m_tile = nullptr;
    ElidedText *m_note = nullptr;
};

void registerConnectionPrerequisiteKind(PayloadKindRegistry &registry);

} // namespace solmek
