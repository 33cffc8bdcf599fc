#pragma once

#include "models/sequence.h"
#include "models/sequence_enrollment.h"
#include "services/records/sequences_service.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

class CenteredListView;
class EnrollmentRowCard;
class PlanOverviewCard;
class PollClock;
class PullToRefreshArea;
class SequenceStateCard;

// One follow-up plan: its steps and what a reply does, then everyone on it with their progress
// and timing; each person's plan is paused, resumed or stopped from their row. Every change
// reloads the page.
class FollowUpPlanDetailPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { skeleton, error, content };
    static constexpr int skeletonRows = 4;

    explicit FollowUpPlanDetailPage(const QString &id, QWidget *parent = nullptr);
    // Today (for the next message's day) from `clock`, which outlives the page.
    FollowUpPlanDetailPage(const QString &id, PollClock &clock, QWidget *parent = nullptr);

    const QString &id() const { return m_id; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<Sequence> &plan() const { return m_plan; }
    const QList<SequenceEnrollment> &enrollments() const { return m_enrollments; }
    QString title() const;
    Shown shown() const;
    // The pieces shown, null when they are not.
    PlanOverviewCard *overview() const;
    SequenceStateCard *stateCard() const;
    QList<EnrollmentRowCard *> rows() const;
    QString sectionTitle() const;
    PullToRefreshArea *refreshArea() const { return m_refreshArea; }
    bool isBusy(const QString &enrollmentId) const { return m_busy.contains(enrollmentId); }

private:
    QCoro::Task<void> load();
    void showKebab(const SequenceEnrollment &enrollment, QWidget *anchor);
    QCoro::Task<void> setEnrollment(SequenceEnrollment enrollment, EnrollmentStatus status, QString verb);
    void showState();
    QWidget *buildItem(int index);

    PollClock &m_clock;
    QString m_id;
    SequencesService m_service;
    std::optional<Sequence> m_plan;
    QList<SequenceEnrollment> m_enrollments;
    bool m_loading = true;
    std::optional<QString> m_error;
    QSet<QString> m_busy;
    QString m_shownTitle;

    QWidget *m_body = nullptr;
    PullToRefreshArea *m_refreshArea = nullptr;
    CenteredListView *m_list = nullptr;
};

} // namespace solmek
