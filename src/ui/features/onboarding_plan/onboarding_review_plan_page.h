#pragma once

#include "models/onboarding/review_plan.h"
#include "services/records/onboarding_review_plan_api.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <optional>

namespace solmek {

class OnboardingPlanFrame;
class PollClock;
class PrimaryButton;

// "How you will hear from me": when each picked goal is checked (changed from a short menu, one
// goal at a time), the standing moments the assistant speaks up at, and "Start working", which
// switches the whole set-up on once nothing blocks it.
class OnboardingReviewPlanPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingReviewPlanPage(QString routePath = QStringLiteral("/onboarding/review-plan"),
                                      QWidget *parent = nullptr);

    // Tests hand in their own clock (the pause before the walker).
    void setClock(PollClock &clock);

    bool isLoading() const;
    bool isActivating() const;
    bool isActivated() const;
    bool hasLoadError() const;
    std::optional<QString> activationError() const { return m_activationError; }
    std::optional<QString> updatingGoal() const { return m_updatingGoal; }
    const std::optional<ReviewPlanResponse> &plan() const { return m_plan; }
    OnboardingPlanFrame *frame() const { return m_frame; }
    // The schedule chip of a goal while it is shown.
    QWidget *chip(const QString &goalId) const { return m_anchors.value(goalId); }

    // The moments in words, in the order they are shown; empty: no moments card.
    static QStringList momentLines(const ReviewMoments &moments);

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> onActivate();
    void onCadenceTap(const ReviewPlanRow &row);
    QCoro::Task<void> applyCronUpdate(ReviewPlanRow row, QString cron);

    void rebuild();
    QWidget *buildSkeleton();
    QWidget *buildDone();
    QWidget *buildSchedule();
    QWidget *buildGoalRow(const ReviewPlanRow &row);
    QWidget *buildMoments(const QStringList &lines);

    OnboardingReviewPlanApi m_api;
    std::optional<QString> m_activationError;
    std::optional<QString> m_updatingGoal;
    std::optional<ReviewPlanResponse> m_plan;

    OnboardingPlanFrame *m_frame = nullptr;
    QHash<QString, QPointer<QWidget>> m_anchors;
};

} // namespace solmek
