#pragma once

#include "models/onboarding/onboarding_proposals.h"
#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace solmek {

class PrimaryButton;
class ProposalPageFrame;

// "Pick what you want me to work on for you": the outcomes the assistant proposes to take over,
// all ticked at first, with "Be my Chief of Staff" for all of them; the ticked types are
// committed to the walker. With nothing proposed the step skips itself.
class OnboardingAchievementPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingAchievementPage(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isSubmitting() const { return m_submitting; }
    bool allSelected() const { return m_allSelected; }
    std::optional<QString> error() const { return m_error; }
    std::optional<QString> commitError() const { return m_commitError; }
    const QList<AchievementProposalEntry> &proposals() const { return m_proposals; }
    const QList<int> &selected() const { return m_selected; }
    bool canContinue() const;
    ProposalPageFrame *frame() const { return m_frame; }

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> skipAchievement();
    QCoro::Task<void> onContinue();
    void toggleProposal(int index, bool ticked);
    void toggleBmea(bool value);
    void rebuild();
    QWidget *buildBmeaRow();
    QWidget *buildProposalRow(int index);
    QWidget *buildFooter();
    QWidget *buildEmpty();

    OnboardingWalkerApi m_api;
    QList<AchievementProposalEntry> m_proposals;
    QList<int> m_selected; // in the order ticked
    bool m_allSelected = true;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_submitting = false;
    std::optional<QString> m_commitError;

    ProposalPageFrame *m_frame = nullptr;
};

} // namespace solmek
