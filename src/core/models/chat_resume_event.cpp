/*
 * Turns the user's decision on an interrupt into ordered JSON. Each override takes its outer
 * object from ChatResumeEvent::toJson and appends its own keys, which keeps the shared ones in
 * front. The two cancel events carry nothing more and use the base method as it is.
 */
#include "models/chat_resume_event.h"

namespace solmek {

OrderedJson ChatResumeEvent::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("kind"), toWire(m_kind)).insert(QStringLiteral("proposalId"), proposalId);
    return json;
}

OrderedJson ConfirmProposalEventV1::toJson() const
{
    OrderedJson json = ChatResumeEvent::toJson();
    if (editedPayload) {
        OrderedJson list = OrderedJson::array();
        for (const OrderedJson &proposal : *editedPayload)
            list.append(proposal);
        json.insert(QStringLiteral("editedPayload"), list);
    }
    if (!droppedIndices.isEmpty()) {
        OrderedJson list = OrderedJson::array();
        for (int index : droppedIndices)
            list.append(index);
        json.insert(QStringLiteral("droppedIndices"), list);
    }
    return json;
}

OrderedJson RefineProposalEventV1::toJson() const
{
    OrderedJson json = ChatResumeEvent::toJson();
    json.insert(QStringLiteral("instructions"), instructions);
    return json;
}

OrderedJson ConfirmPrerequisiteEventV1::toJson() const
{
    OrderedJson json = ChatResumeEvent::toJson();
    // The payload goes in as one value here, while a confirmed proposal writes a list under the
    // same key.
    if (editedPayload)
        json.insert(QStringLiteral("editedPayload"), *editedPayload);
    return json;
}

OrderedJson AnswerQuestionEventV1::toJson() const
{
    // Built apart from the outer object and inserted whole at the end, so the key is written even
    // when nothing was filled in.
    OrderedJson response = OrderedJson::object();
    if (!selectedValues.isEmpty()) {
        OrderedJson list = OrderedJson::array();
        for (const QString &value : selectedValues)
            list.append(value);
        response.insert(QStringLiteral("selectedValues"), list);
    }
    if (freeText)
        response.insert(QStringLiteral("freeText"), *freeText);
    // Tests whether an answer exists, not what it is: a "no" is written as false, and only nullopt
    // leaves the key out.
    if (confirmed)
        response.insert(QStringLiteral("confirmed"), *confirmed);
    OrderedJson json = ChatResumeEvent::toJson();
    json.insert(QStringLiteral("response"), response);
    return json;
}

} // namespace solmek
