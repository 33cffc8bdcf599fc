/*
 * Turns a substep descriptor into the card widget that asks it, by looking its answer type up in a
 * map of builder functions. build() runs that lookup over the built-in table and buildFrom() over
 * one its caller supplies; either way the result holds a card or an error text.
 */
#include "features/onboarding/substeps/substep_renderer_registry.h"

#include "features/onboarding/substeps/goal_proposal_card.h"
#include "features/onboarding/substeps/strategy_proposal_substep_card.h"

#include <QMap>

namespace solmek {

namespace {

// Gives each card type the same call shape, so Card needs a constructor taking descriptor, commit
// callback and parent in that order.
template <typename Card>
SubstepRendererRegistry::Builder builder()
{
    return [](const SubstepDescriptor &descriptor, SubstepCommit onCommit, QWidget *parent) -> QWidget * {
        return new Card(descriptor, std::move(onCommit), parent);
    };
}

} // namespace

const QMap<SubstepAnswerType, SubstepRendererRegistry::Builder> &SubstepRendererRegistry::table()
{
    using T = SubstepAnswerType;
    // Filled on the first call and shared by reference from then on.
    static const QMap<T, Builder> rows{
        {T::singleSelect, builder<substeps::SingleSelectCard>()},
        {T::multiSelect, builder<substeps::MultiSelectCard>()},
        {T::text, builder<substeps::TextEditCard>()},
        {T::oauth, builder<substeps::OauthSubstepCard>()},
        {T::fileUpload, builder<substeps::FileUploadCard>()},
        {T::apiKeyPaste, builder<substeps::ApiKeyPasteCard>()},
        {T::goalProposal, builder<substeps::GoalProposalCard>()},
        {T::strategyProposal, builder<substeps::StrategyProposalSubstepCard>()},
    };
    return rows;
}

QString SubstepRendererRegistry::missingRendererMessage(const SubstepDescriptor &descriptor)
{
    return QStringLiteral("No renderer registered for answerType=") + substepAnswerTypeText(descriptor.answerType) +
           QStringLiteral(" (substep=") + descriptor.substepId + QStringLiteral(").");
}

SubstepRendererRegistry::Built SubstepRendererRegistry::build(const SubstepDescriptor &descriptor,
                                                              SubstepCommit onCommit, QWidget *parent)
{
    return buildFrom(table(), descriptor, std::move(onCommit), parent);
}

SubstepRendererRegistry::Built SubstepRendererRegistry::buildFrom(const QMap<SubstepAnswerType, Builder> &table,
                                                                  const SubstepDescriptor &descriptor,
                                                                  SubstepCommit onCommit, QWidget *parent)
{
    const auto it = table.constFind(descriptor.answerType);
    // The end test must come first, as the end iterator may not be dereferenced. The second test
    // catches a type mapped to an empty std::function, whose call would throw
    // std::bad_function_call.
    if (it == table.constEnd() || !*it)
        return {nullptr, missingRendererMessage(descriptor)};
    // The parent owns the new card; with a null parent the caller does.
    return {(*it)(descriptor, std::move(onCommit), parent), std::nullopt};
}

} // namespace solmek
