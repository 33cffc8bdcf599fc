#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace solmek {

// The kind of a resume event; the value's position is its index on the wire contract.
enum class ChatResumeEventKind {
    confirmProposalV1,
    cancelProposalV1,
    refineProposalV1,
    confirmPrerequisiteV1,
    cancelPrerequisiteV1,
    answerQuestionV1,
};

template <>
struct WireTable<ChatResumeEventKind> {
    static constexpr WireEntry<ChatResumeEventKind> entries[] = {
        {ChatResumeEventKind::confirmProposalV1, "confirm-proposal-v1"},
        {ChatResumeEventKind::cancelProposalV1, "cancel-proposal-v1"},
        {ChatResumeEventKind::refineProposalV1, "refine-proposal-v1"},
        {ChatResumeEventKind::confirmPrerequisiteV1, "confirm-prerequisite-v1"},
        {ChatResumeEventKind::cancelPrerequisiteV1, "cancel-prerequisite-v1"},
        {ChatResumeEventKind::answerQuestionV1, "answer-question-v1"},
    };
};

// What the user decided about an interrupt, sent back under "resumeEvent". The JSON always
// begins with "kind" and "proposalId" (the interrupt's id).
class ChatResumeEvent {
public:
    virtual ~ChatResumeEvent() = default;

    ChatResumeEventKind kind() const { return m_kind; }
    int kindIndex() const { return int(m_kind); }
    QString proposalId;

    virtual OrderedJson toJson() const;

protected:
    ChatResumeEvent(ChatResumeEventKind kind, const QString &id) : proposalId(id), m_kind(kind) {}
    ChatResumeEvent(const ChatResumeEvent &) = default;
    ChatResumeEvent &operator=(const ChatResumeEvent &) = default;

private:
    ChatResumeEventKind m_kind;
};

// A proposal batch confirmed, with the card's edits and the positions the user dropped.
class ConfirmProposalEventV1 final : public ChatResumeEvent {
public:
    explicit ConfirmProposalEventV1(const QString &proposalId,
                                    std::optional<QList<OrderedJson>> editedPayload = std::nullopt,
                                    QList<int> droppedIndices = {})
        : ChatResumeEvent(ChatResumeEventKind::confirmProposalV1, proposalId),
          editedPayload(std::move(editedPayload)),
          droppedIndices(std::move(droppedIndices))
    {
    }
    // Ordered, so an edited goal goes back with its keys as the record writes them.
    std::optional<QList<OrderedJson>> editedPayload;
    QList<int> droppedIndices;
    // "editedPayload" unless none (an empty list is sent), "droppedIndices" unless empty.
    OrderedJson toJson() const override;
};

class CancelProposalEventV1 final : public ChatResumeEvent {
public:
    explicit CancelProposalEventV1(const QString &proposalId)
        : ChatResumeEvent(ChatResumeEventKind::cancelProposalV1, proposalId)
    {
    }
};

class RefineProposalEventV1 final : public ChatResumeEvent {
public:
    RefineProposalEventV1(const QString &proposalId, const QString &instructions)
        : ChatResumeEvent(ChatResumeEventKind::refineProposalV1, proposalId), instructions(instructions)
    {
    }
    QString instructions;
    OrderedJson toJson() const override;
};

class ConfirmPrerequisiteEventV1 final : public ChatResumeEvent {
public:
    explicit ConfirmPrerequisiteEventV1(const QString &proposalId,
                                        std::optional<OrderedJson> editedPayload = std::nullopt)
        : ChatResumeEvent(ChatResumeEventKind::confirmPrerequisiteV1, proposalId),
          editedPayload(std::move(editedPayload))
    {
    }
    std::optional<OrderedJson> editedPayload;
    OrderedJson toJson() const override;
};

class CancelPrerequisiteEventV1 final : public ChatResumeEvent {
public:
    explicit CancelPrerequisiteEventV1(const QString &proposalId)
        : ChatResumeEvent(ChatResumeEventKind::cancelPrerequisiteV1, proposalId)
    {
    }
};

// The answer to a question card.
class AnswerQuestionEventV1 final : public ChatResumeEvent {
public:
    explicit AnswerQuestionEventV1(const QString &proposalId, QStringList selectedValues = {},
                                   std::optional<QString> freeText = std::nullopt,
                                   std::optional<bool> confirmed = std::nullopt)
        : ChatResumeEvent(ChatResumeEventKind::answerQuestionV1, proposalId),
          selectedValues(std::move(selectedValues)),
          freeText(std::move(freeText)),
          confirmed(confirmed)
    {
    }
    QStringList selectedValues;
    std::optional<QString> freeText;
    std::optional<bool> confirmed;
    // "response": {"selectedValues" unless empty, "freeText" and "confirmed" unless none}; the
    // object may be empty.
    OrderedJson toJson() const override;
};

} // namespace solmek
