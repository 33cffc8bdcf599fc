#include "models/onboarding/substep_contract.h"

#include <array>
#include <utility>

namespace solmek {

namespace {

constexpr std::array<std::pair<SubstepAnswerType, const char *>, 8> kWire{{
    {SubstepAnswerType::singleSelect, "single-select"},
    {SubstepAnswerType::multiSelect, "multi-select"},
    {SubstepAnswerType::text, "text"},
    {SubstepAnswerType::oauth, "oauth"},
    {SubstepAnswerType::fileUpload, "file-upload"},
    {SubstepAnswerType::apiKeyPaste, "api-key-paste"},
    {SubstepAnswerType::goalProposal, "goal-proposal"},
    {SubstepAnswerType::strategyProposal, "strategy-proposal"},
}};

} // namespace

QString toWire(SubstepAnswerType type)
{
    for (const auto &[value, wire] : kWire) {
        if (value == type)
            return QLatin1String(wire);
    }
    return {};
}

SubstepAnswerType substepAnswerTypeFromWire(const QString &wire)
{
    for (const auto &[value, text] : kWire) {
        if (wire == QLatin1String(text))
            return value;
    }
    throw UnknownAnswerTypeError(QStringLiteral("Unknown answerType \"") + wire +
                                 QStringLiteral("\" — extend SubstepAnswerType and update SubstepRendererRegistry."));
}

} // namespace solmek
