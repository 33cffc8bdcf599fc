/*
 * Maps each payload kind to the functions that draw its body and compose its confirm and cancel
 * events, and holds the small helpers that read a message for them. registerDefaultPayloadKinds
 * hands the one shared registry to each kind's own register function, which adds its entry; lookup
 * only reads the table. A kind that has not been registered yields null there, so the fill has to
 * run before the first lookup.
 */
#include "features/chat/proposals/payload_kind_registry.h"

#include "features/chat/proposals/connection_prerequisite_card.h"
#include "features/chat/proposals/goal_proposal_card.h"
#include "features/chat/proposals/input_stream_proposal_card.h"
#include "features/chat/proposals/mandate_proposal_card.h"
#include "features/chat/proposals/playbook_proposal_card.h"
#include "features/chat/proposals/project_proposal_card.h"
#include "features/chat/proposals/routine_proposal_card.h"
#include "features/chat/proposals/sequence_proposal_card.h"
#include "features/chat/proposals/source_adapter_prerequisite_card.h"
#include "features/chat/proposals/subject_create_prerequisite_card.h"
#include "features/chat/proposals/subject_proposal_card.h"
#include "features/chat/proposals/widget_proposal_card.h"

namespace solmek {

QString clippedServerText(const QString &text)
{
    // The limit counts UTF-16 units and adds no ellipsis: 200 stay whole, 201 lose the last one.
    constexpr qsizetype kMax = 200;
    return text.size() <= kMax ? text : text.left(kMax);
}

QJsonValue messagePayload(const Message &message)
{
    // Missing metadata becomes an empty object, so it reads the same as metadata without a
    // payload. A payload that is JSON null comes back as null, not undefined.
    return message.metadata.value_or(QJsonObject{}).value(QStringLiteral("payload"));
}

QString interruptIdOf(const Message &message) { return message.interruptId.value_or(message.id); }

std::shared_ptr<const ChatResumeEvent> defaultCancelEvent(const PayloadKindContext &, const Message &message,
                                                          HitlPayloadController &)
{
    return std::make_shared<CancelProposalEventV1>(interruptIdOf(message));
}

PayloadKindRegistry &PayloadKindRegistry::instance()
{
    static PayloadKindRegistry registry;
    return registry;
}

void PayloadKindRegistry::registerKind(ChatPayloadKind kind, PayloadBodyRenderer renderBody,
                                       PayloadEventComposer composeConfirm, PayloadEventComposer cancelEvent)
{
    // An empty composer passed explicitly also falls back to the default cancel, so a stored
    // entry's cancelEvent is callable. The other two functions are stored unchecked.
    m_entries[kind] = PayloadKindEntry{std::move(renderBody), std::move(composeConfirm),
                                       cancelEvent ? std::move(cancelEvent) : PayloadEventComposer(defaultCancelEvent)};
}

const PayloadKindEntry *PayloadKindRegistry::lookup(ChatPayloadKind kind) const
{
    // find instead of operator[], which would insert an empty entry for an unknown kind. The
    // pointer stays valid while other kinds are added, because map nodes do not move.
    const auto it = m_entries.find(kind);
    return it == m_entries.end() ? nullptr : &it->second;
}

void registerDefaultPayloadKinds()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    PayloadKindRegistry &registry = PayloadKindRegistry::instance();
    registerGoalProposalKind(registry);
    registerInputStreamProposalKind(registry);
    registerSubjectProposalKind(registry);
    registerRoutineProposalKind(registry);
    registerSequenceProposalKind(registry);
    registerProjectProposalKind(registry);
    // Rules, playbook notes and tiles, and the account, source and subject a plan needs first.
    registerMandateProposalKind(registry);
    registerPlaybookProposalKind(registry);
    registerWidgetProposalKind(registry);
    registerConnectionPrerequisiteKind(registry);
    registerSourceAdapterPrerequisiteKind(registry);
    registerSubjectCreatePrerequisiteKind(registry);
}

} // namespace solmek
