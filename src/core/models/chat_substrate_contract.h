#pragma once

// The vocabulary of the assistant's interrupts: which card a payload needs, how an interrupt
// was resolved, the resume events that answer it (chat_resume_event.h) and the payloads of
// question cards and strategy drafts.

#include "models/chat_resume_event.h"
#include "models/question_card_payload.h"
#include "models/strategy_draft_payload.h"
#include "models/wire_enum.h"

namespace solmek {

// The kind of an interrupt's payload (metadata "payloadKind").
enum class ChatPayloadKind {
    goalProposalV1,
    mandateProposalV1,
    inputStreamProposalV1,
    widgetProposalV1,
    subjectProposalV1,
    playbookProposalV1,
    subjectCreatePrerequisiteV1,
    sourceAdapterPrerequisiteV1,
    connectionPrerequisiteV1,
    questionCardV1,
    strategyDraftV1,
    routineProposalV1,
    sequenceProposalV1,
    strategyDraftV2,
    projectProposalV1,
};

template <>
struct WireTable<ChatPayloadKind> {
    static constexpr WireEntry<ChatPayloadKind> entries[] = {
        {ChatPayloadKind::goalProposalV1, "goal-proposal-v1"},
        {ChatPayloadKind::mandateProposalV1, "mandate-proposal-v1"},
        {ChatPayloadKind::inputStreamProposalV1, "input-stream-proposal-v1"},
        {ChatPayloadKind::widgetProposalV1, "widget-proposal-v1"},
        {ChatPayloadKind::subjectProposalV1, "subject-proposal-v1"},
        {ChatPayloadKind::playbookProposalV1, "playbook-proposal-v1"},
        {ChatPayloadKind::subjectCreatePrerequisiteV1, "subject-create-prerequisite-v1"},
        {ChatPayloadKind::sourceAdapterPrerequisiteV1, "source-adapter-prerequisite-v1"},
        {ChatPayloadKind::connectionPrerequisiteV1, "connection-prerequisite-v1"},
        {ChatPayloadKind::questionCardV1, "question-card-v1"},
        {ChatPayloadKind::strategyDraftV1, "strategy-draft-v1"},
        {ChatPayloadKind::routineProposalV1, "routine-proposal-v1"},
        {ChatPayloadKind::sequenceProposalV1, "sequence-proposal-v1"},
        {ChatPayloadKind::strategyDraftV2, "strategy-draft-v2"},
        {ChatPayloadKind::projectProposalV1, "project-proposal-v1"},
    };
};

// Which resume events answer a payload: a proposal is confirmed or cancelled, a prerequisite
// likewise with its own events, a question answered, a strategy draft finalised or refined.
enum class ChatPayloadFamily { proposal, prerequisite, question, strategyDraft };

constexpr ChatPayloadFamily chatPayloadFamily(ChatPayloadKind kind)
{
    switch (kind) {
    case ChatPayloadKind::subjectCreatePrerequisiteV1:
    case ChatPayloadKind::sourceAdapterPrerequisiteV1:
    case ChatPayloadKind::connectionPrerequisiteV1: return ChatPayloadFamily::prerequisite;
    case ChatPayloadKind::questionCardV1: return ChatPayloadFamily::question;
    case ChatPayloadKind::strategyDraftV1:
    case ChatPayloadKind::strategyDraftV2: return ChatPayloadFamily::strategyDraft;
    default: return ChatPayloadFamily::proposal;
    }
}

// How an interrupt was resolved (metadata "resolutionKind"); the wire text is the name.
enum class ChatInterruptResolutionKind {
    answered,
    skipped,
    approved,
    declined,
    refined,
    finalized,
    refining,
    expired,
    superseded,
    blocked,
};

template <>
struct WireTable<ChatInterruptResolutionKind> {
    static constexpr WireEntry<ChatInterruptResolutionKind> entries[] = {
        {ChatInterruptResolutionKind::answered, "answered"},     {ChatInterruptResolutionKind::skipped, "skipped"},
        {ChatInterruptResolutionKind::approved, "approved"},     {ChatInterruptResolutionKind::declined, "declined"},
        {ChatInterruptResolutionKind::refined, "refined"},       {ChatInterruptResolutionKind::finalized, "finalized"},
        {ChatInterruptResolutionKind::refining, "refining"},     {ChatInterruptResolutionKind::expired, "expired"},
        {ChatInterruptResolutionKind::superseded, "superseded"}, {ChatInterruptResolutionKind::blocked, "blocked"},
    };
};

// The action on a pending-action cell of the conversation view; never sent as text.
enum class HitlAction { approve, reject };

} // namespace solmek
