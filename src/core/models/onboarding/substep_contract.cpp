/*
 * Maps the server's answer type strings to enum values, throwing on an unknown one, and names enum
 * members for messages.
 */
#include "models/onboarding/substep_contract.h"

namespace solmek {

SubstepAnswerType substepAnswerTypeFromWire(const QString &wire)
{
    if (const std::optional<SubstepAnswerType> type = fromWire<SubstepAnswerType>(wire))
        return *type;
    throw UnknownAnswerTypeError(
        QStringLiteral("Unknown answerType \"") + wire +
        QStringLiteral("\" — extend `SubstepAnswerType` and update `SubstepRendererRegistry`."));
}

QString substepAnswerTypeText(SubstepAnswerType type)
{
    // Indexed by the enum's numeric value, so the order must follow its declaration: oauth is 3
    // and picks the fourth name.
    static const char *const names[] = {"singleSelect", "multiSelect", "text",         "oauth",
                                        "fileUpload",   "apiKeyPaste", "goalProposal", "strategyProposal"};
    return QStringLiteral("SubstepAnswerType.") + QLatin1String(names[int(type)]);
}

} // namespace solmek
