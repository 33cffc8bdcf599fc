#pragma once

#include "models/onboarding/onboarding_walker_records.h"
#include "models/onboarding/pending_category_review.h"
#include "models/onboarding/substep_contract.h"
#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace solmek {

class OnboardingChromeShell;
class OnboardingProgressStrip;
class IngestionProgressStrip;

// The hub of the server-driven onboarding at "/onboarding/walker": on every visit it reads the
// server's current substep and shows it (a card, the introduction, the category review) or
// hands it to the page that owns it; with nothing left it completes onboarding. It keeps no
// progress of its own, and a back request steps the walk back instead of leaving the page.
class OnboardingWalkerPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingWalkerPage(QWidget *parent = nullptr);

    // ---- state, as shown ----
    bool isLoading() const { return m_loading; }
    std::optional<QString> error() const { return m_error; }
    const std::optional<WalkerState> &state() const { return m_state; }
    bool canGoBack() const { return m_canGoBack; }
    const QList<PendingCategoryReview> &pendingCategoryReviews() const { return m_pendingCategoryReviews; }
    OnboardingChromeShell *shell() const { return m_shell; }
    QWidget *bodyContent() const { return m_content; }

    // The page of a substep that is not answered inside the walker; none otherwise.
    static std::optional<QString> routeForOffloadSubstep(const WalkerCurrentSubstep &substep);
    static constexpr int maxBodyWidth = 1008;

    // The back step: never leaves the page (always false).
    bool handleBack();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QCoro::Task<void> refreshState();
    QCoro::Task<void> handleCommit(SubstepResult result);
    QCoro::Task<void> goBack();
    QCoro::Task<void> markIntroCompleteAndRefresh();
    QCoro::Task<void> routeToComplete();
    void onCategoryReviewComplete();
    void rebuild();
    QWidget *buildBody();
    QWidget *buildError();
    QWidget *renderSubstep(const WalkerCurrentSubstep &substep);
    QWidget *buildLoading();
    void navigate(const QString &location, const QVariant &extra = {});
    void start(QCoro::Task<void> task);

    OnboardingWalkerApi m_api;
    std::optional<WalkerState> m_state;
    std::optional<QString> m_error;
    bool m_loading = false;
    bool m_canGoBack = true;
    QList<PendingCategoryReview> m_pendingCategoryReviews;

    OnboardingChromeShell *m_shell = nullptr;
    OnboardingProgressStrip *m_progress = nullptr;
    IngestionProgressStrip *m_ingestion = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    // The card shown for the current substep and, after a failed commit, the one kept with its
    // answer for when the same substep comes back.
    QPointer<QWidget> m_card;
    QPointer<QWidget> m_keptCard;
    QString m_cardType;
    QString m_keptFor;
};

} // namespace solmek
