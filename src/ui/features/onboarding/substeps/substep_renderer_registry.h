#pragma once

#include "features/onboarding/substeps/substep_cards.h"

#include <QMap>

#include <optional>

namespace solmek {

// The one table from answer type to walker card, filled once with the eight builders.
class SubstepRendererRegistry {
public:
    SubstepRendererRegistry() = delete;

    using Builder = std::function<QWidget *(const SubstepDescriptor &, SubstepCommit, QWidget *)>;

    // The card, or the error a type without a builder gives (never a throw into a slot).
    struct Built {
        QWidget *card = nullptr;
        std::optional<QString> error;
    };

    static Built build(const SubstepDescriptor &descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);
    // The same lookup over another table (tests check the missing-builder path with it).
    static Built buildFrom(const QMap<SubstepAnswerType, Builder> &table, const SubstepDescriptor &descriptor,
                           SubstepCommit onCommit, QWidget *parent = nullptr);
    static const QMap<SubstepAnswerType, Builder> &table();
    // "No renderer registered for answerType=SubstepAnswerType.<name> (substep=<id>)."
    static QString missingRendererMessage(const SubstepDescriptor &descriptor);
};

} // namespace solmek
