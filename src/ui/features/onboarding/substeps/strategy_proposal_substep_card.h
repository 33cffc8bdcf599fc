#pragma once

#include "features/onboarding/strategist_display.h"
#include "features/onboarding/substeps/substep_cards.h"
#include "services/records/authoring_service.h"
#include "services/records/setup_session_service.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

class QLabel;

namespace solmek {

class ElegantCard;
class PrimaryButton;
class StrategistRenderer;

namespace substeps {

// One drafted strategy of a "strategy-proposal" config, read leniently.
struct SubstepStrategyProposal {
    QString strategyId;
    QString goalId;
    QString name;
    QString narrative;
    std::optional<QString> overlapAdvisory;
    QList<CompetitionWarning> competitionWarnings;
    QStringList subjectNames;
    QStringList routineDescriptions;
    std::optional<int> aggregationWindowMinutes;

    static SubstepStrategyProposal fromJson(const QJsonObject &json);
};

// "strategy-proposal": the first drafted strategy as a ratification card. Lock in activates it on
// the server and only then commits {"acceptedStrategyIds": [id], "skipped": false}; tweak opens a
// restrategize chat; skip commits {"acceptedStrategyIds": [], "skipped": true}. Without drafts
// only the skip is offered.
class StrategyProposalSubstepCard : public SubstepCard {
    Q_OBJECT
public:
    StrategyProposalSubstepCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);

    const QList<SubstepStrategyProposal> &proposals() const { return m_proposals; }
    std::optional<QString> errorMessage() const { return m_error; }
    bool isBusy() const { return m_busy; }
    bool isActivating() const { return m_activating; }
    StrategistRenderer *renderer() const { return m_renderer; }
    QWidget *skipOnlyState() const { return m_skipOnly; }
    PrimaryButton *skipOnlyContinue() const { return m_skipOnlyContinue; }
    ElegantCard *errorCard() const { return m_errorCard; }
    QLabel *errorLabel() const { return m_errorLabel; }

    static QList<SubstepStrategyProposal> parseProposals(const QJsonObject &config);

protected:
    void onSkip() override;

private:
    QCoro::Task<void> accept(QString strategyId);
    QCoro::Task<void> refineViaChat(SubstepStrategyProposal proposal);
    void setError(const std::optional<QString> &message);
    void openLocation(const QString &location);

    SetupSessionService m_sessions;
    AuthoringService m_authoring{m_sessions};
    QList<SubstepStrategyProposal> m_proposals;
    std::optional<QString> m_error;
    bool m_busy = false;
    bool m_activating = false;
    StrategistRenderer *m_renderer = nullptr;
    QWidget *m_skipOnly = nullptr;
    PrimaryButton *m_skipOnlyContinue = nullptr;
    ElegantCard *m_errorCard = nullptr;
    QLabel *m_errorLabel = nullptr;
};

} // namespace substeps

} // namespace solmek
