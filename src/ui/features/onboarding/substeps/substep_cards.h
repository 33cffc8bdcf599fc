#pragma once

#include "models/onboarding/substep_contract.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace solmek {

class TextActionButton;

using SubstepCommit = std::function<void(const SubstepResult &)>;

// What every walker card shares: it holds its descriptor and hands one answer to onCommit.
// (Least form: the config's "question" as plain text and "Skip for now", which commits
// {"skipped": true}; the answer controls come with each card.)
class SubstepCard : public QWidget {
    Q_OBJECT
public:
    SubstepCard(const char *name, SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);

    const SubstepDescriptor &descriptor() const { return m_descriptor; }
    QLabel *questionLabel() const { return m_question; }
    TextActionButton *skipButton() const { return m_skip; }
    bool hasCommitted() const { return m_committed; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Hands the answer over once; later calls do nothing.
    void commit(const SubstepResult &result);

private:
    SubstepDescriptor m_descriptor;
    SubstepCommit m_onCommit;
    QLabel *m_question = nullptr;
    TextActionButton *m_skip = nullptr;
    bool m_committed = false;
};

#define SOLMEK_SUBSTEP_CARD(Name)                                                                                      \
    class Name : public SubstepCard {                                                                                  \
        Q_OBJECT                                                                                                       \
    public:                                                                                                            \
        Name(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr)                          \
            : SubstepCard(#Name, std::move(descriptor), std::move(onCommit), parent)                                   \
        {                                                                                                              \
        }                                                                                                              \
    };

// In their own namespace: the chat has a GoalProposalCard of its own.
namespace substeps {

SOLMEK_SUBSTEP_CARD(SingleSelectCard)
SOLMEK_SUBSTEP_CARD(MultiSelectCard)
SOLMEK_SUBSTEP_CARD(TextEditCard)
SOLMEK_SUBSTEP_CARD(OauthSubstepCard)
SOLMEK_SUBSTEP_CARD(FileUploadCard)
SOLMEK_SUBSTEP_CARD(ApiKeyPasteCard)
SOLMEK_SUBSTEP_CARD(GoalProposalCard)
SOLMEK_SUBSTEP_CARD(StrategyProposalSubstepCard)

} // namespace substeps

#undef SOLMEK_SUBSTEP_CARD

} // namespace solmek
