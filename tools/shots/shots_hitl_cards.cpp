// The approval card of a goal proposal in view and edit mode, two cards while another answer
// streams (the lower one waiting, dimmed), and the connection prerequisite.
#include "shot_registry.h"

#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/hitl_interrupt_card.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "services/chat/chat_service.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

Message interrupt(const QString &id, ChatPayloadKind kind, const QJsonValue &payload)
{
    Message m;
    m.id = id;
    m.interruptId = QStringLiteral("int-") + id;
    m.messageType = QStringLiteral("interrupt");
    m.metadata = QJsonObject{{QStringLiteral("type"), QStringLiteral("interrupt")},
                             {QStringLiteral("payloadKind"), toWire(kind)},
                             {QStringLiteral("interruptStatus"), QStringLiteral("PENDING")},
                             {QStringLiteral("payload"), payload}};
    return m;
}

QJsonValue goalPayload(const QString &name, bool update)
{
    QJsonObject spec{{QStringLiteral("name"), name},
                     {QStringLiteral("anchorSubjectId"), QStringLiteral("s1")},
                     {QStringLiteral("metricName"), QStringLiteral("Median reply time")},
                     {QStringLiteral("metricUnit"), QStringLiteral("hours")},
                     {QStringLiteral("metricDirection"), QStringLiteral("lower_is_better")},
                     {QStringLiteral("targetValue"), 1200},
                     {QStringLiteral("horizonKind"), QStringLiteral("window")},
                     {QStringLiteral("horizonStart"), QStringLiteral("2026-03-02")},
                     {QStringLiteral("horizonEnd"), QStringLiteral("2026-06-30")}};
    QJsonObject item{{QStringLiteral("spec"), spec}};
    if (update) {
        spec.insert(QStringLiteral("updatesGoalId"), QStringLiteral("g7"));
        item = QJsonObject{{QStringLiteral("spec"), spec},
                           {QStringLiteral("existingGoalName"), QStringLiteral("Reply fast")}};
    }
    return QJsonArray{item};
}

QWidget *column(QWidget *window, const QList<QWidget *> &cards)
{
    auto *box = new QWidget(window);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space12);
    for (QWidget *card : cards) {
        card->setParent(box);
        layout->addWidget(card);
    }
    layout->addStretch(1);
    return box;
}

QWidget *goalCard(QWidget *window, bool edit)
{
    registerDefaultPayloadKinds();
    auto *card =
        new HITLInterruptCard(interrupt(QStringLiteral("g1"), ChatPayloadKind::goalProposalV1,
                                        goalPayload(QStringLiteral("Reply to every review within a day"), edit)),
                              ChatPayloadKind::goalProposalV1, nullptr, window);
    if (edit) {
        if (auto *toggle = card->findChild<EditModeToggle *>())
            toggle->click();
    }
    return column(window, {card});
}

QWidget *waitingCards(QWidget *window)
{
    registerDefaultPayloadKinds();
    auto *chat = new ChatService(window);
    auto answering = std::make_shared<HitlCardState>();
    auto *first =
        new HITLInterruptCard(interrupt(QStringLiteral("g1"), ChatPayloadKind::goalProposalV1,
                                        goalPayload(QStringLiteral("Reply to every review within a day"), false)),
                              ChatPayloadKind::goalProposalV1, chat, answering, window);
    auto *second = new HITLInterruptCard(interrupt(QStringLiteral("g2"), ChatPayloadKind::goalProposalV1,
                                                   goalPayload(QStringLiteral("Two new reviews a week"), false)),
                                         ChatPayloadKind::goalProposalV1, chat, nullptr, window);
    // The first card's answer is the one on its way.
    answering->setSubmitting(true);
    chat->openTurnForTesting(QStringLiteral("Approve"));
    return column(window, {first, second});
}

QWidget *prerequisiteCard(QWidget *window)
{
    registerDefaultPayloadKinds();
    const QJsonObject payload{
        {QStringLiteral("provider"), QStringLiteral("instagram")},
        {QStringLiteral("reason"), QStringLiteral("I read new comments on your posts to draft the replies.")}};
    auto *card =
        new HITLInterruptCard(interrupt(QStringLiteral("p1"), ChatPayloadKind::connectionPrerequisiteV1, payload),
                              ChatPayloadKind::connectionPrerequisiteV1, nullptr, window);
    return column(window, {card});
}

} // namespace

SOLMEK_SHOT(
    "hitl-goal-view", [](QWidget *w) { return goalCard(w, false); }, QSize(640, 560), 80);
SOLMEK_SHOT(
    "hitl-goal-edit", [](QWidget *w) { return goalCard(w, true); }, QSize(640, 760), 120);
SOLMEK_SHOT("hitl-waiting", waitingCards, QSize(640, 1040), 80);
SOLMEK_SHOT("hitl-prerequisite", prerequisiteCard, QSize(640, 600), 80);

} // namespace solmek::shots
