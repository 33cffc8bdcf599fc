#pragma once

#include "kit/elegant_hitl_card.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QVBoxLayout;

namespace solmek {

class ChatService;
class CleanButton;

// The common body of the approval cards in a chat: a title, the interrupt's text, optional
// extra content and a row of answer buttons that stand disabled while the chat sends or
// streams (an answer then would be refused). Without a title or text a card fills the column
// itself; a card that waits for another answer is drawn dimmed.
class InterruptCardFrame : public ElegantHitlCard {
    Q_OBJECT
public:
    InterruptCardFrame(const QString &title, const QString &body, ChatService *chatService, QWidget *parent = nullptr);

    CleanButton *addAction(const QString &label, bool primary, std::function<void()> onPressed);
    // Content between the text and the buttons.
    void addContent(QWidget *content);
    const QList<CleanButton *> &actions() const { return m_actions; }

    static constexpr qreal kDimmedOpacity = 0.45;
    void setDimmed(bool dimmed);
    qreal paintedOpacity() const;

protected:
    QVBoxLayout *column() const { return m_column; }

private:
    void syncBusy();

    QPointer<ChatService> m_chat;
    QVBoxLayout *m_column = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QList<CleanButton *> m_actions;
    QGraphicsOpacityEffect *m_dim = nullptr;
};

} // namespace solmek
