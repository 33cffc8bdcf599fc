#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace solmek {

// The answer types a walker card exists for, with the server's wire strings.
enum class SubstepAnswerType {
    singleSelect,
    multiSelect,
    text,
    oauth,
    fileUpload,
    apiKeyPaste,
    goalProposal,
    strategyProposal,
};

// Thrown for a wire string that names no answer type (compared exactly).
class UnknownAnswerTypeError : public std::invalid_argument {
public:
    explicit UnknownAnswerTypeError(const QString &message)
        : std::invalid_argument(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

template <>
struct WireTable<SubstepAnswerType> {
    static constexpr WireEntry<SubstepAnswerType> entries[] = {
        {SubstepAnswerType::singleSelect, "single-select"},
        {SubstepAnswerType::multiSelect, "multi-select"},
        {SubstepAnswerType::text, "text"},
        {SubstepAnswerType::oauth, "oauth"},
        {SubstepAnswerType::fileUpload, "file-upload"},
        {SubstepAnswerType::apiKeyPaste, "api-key-paste"},
        {SubstepAnswerType::goalProposal, "goal-proposal"},
        {SubstepAnswerType::strategyProposal, "strategy-proposal"},
    };
};

// Throws UnknownAnswerTypeError for any string but the eight wire strings.
SubstepAnswerType substepAnswerTypeFromWire(const QString &wire);
// "SubstepAnswerType.oauth": how messages name a member.
QString substepAnswerTypeText(SubstepAnswerType type);

// What the walker hands a card: which substep, how to answer it, and the card's settings.
struct SubstepDescriptor {
    QString moduleId;
    QString substepId;
    SubstepAnswerType answerType = SubstepAnswerType::text;
    QJsonObject config;
};

// A card's answer, committed verbatim as the substep's "editedOutputs".
struct SubstepResult {
    QJsonObject editedOutputs;
    // The order its keys go out in, where the answer has one (the rest follow, sorted).
    QStringList outputOrder;

    // The outputs as sent.
    OrderedJson wireOutputs() const
    {
        if (outputOrder.isEmpty())
            return editedOutputs;
        OrderedJson out = OrderedJson::object();
        for (const QString &key : outputOrder) {
            if (editedOutputs.contains(key))
                out.insert(key, QJsonValue(editedOutputs.value(key)));
        }
        for (auto it = editedOutputs.begin(); it != editedOutputs.end(); ++it) {
            if (!outputOrder.contains(it.key()))
                out.insert(it.key(), QJsonValue(it.value()));
        }
        return out;
    }

    static SubstepResult skipped() { return {QJsonObject{{QStringLiteral("skipped"), true}}, {}}; }
};

} // namespace solmek
