#pragma once

#include "features/sequences/sequence_visuals.h"
#include "models/sequence.h"
#include "services/records/sequences_service.h"
#include "shell/setup_list_page.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

class ElegantListControls;
class PlanRowCard;

// The follow-up plans the assistant runs for the user: filtered by name as he types, opened,
// and paused, resumed or archived from each row's menu. Every change reloads the list.
class FollowUpPlansPage : public SetupListPage {
    Q_OBJECT
public:
    static constexpr int skeletonRows = 5;

    explicit FollowUpPlansPage(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const QList<Sequence> &plans() const { return m_plans; }
    // The plans the search lets through, in list order.
    QList<Sequence> displayed() const;
    ElegantListControls *controls() const { return m_controls; }
    // The plan rows built so far, in order.
    QList<PlanRowCard *> rows() const;
    // Whether a change of the plan is on its way.
    bool isBusy(const QString &planId) const { return m_busy.contains(planId); }

private:
    static Inputs pageInputs(FollowUpPlansPage *page);
    QCoro::Task<void> load();
    QCoro::Task<void> pause(Sequence plan);
    QCoro::Task<void> resume(Sequence plan);
    QCoro::Task<void> archive(Sequence plan);
    // The archive's confirmation, the call, then its toast and the reload.
    QCoro::Task<void> change(Sequence plan, PlanAction action);
    void showKebab(const Sequence &plan, QWidget *anchor);
    void open(const Sequence &plan);
    void showState();
    QWidget *buildItem(int index);

    SequencesService m_service;
    QList<Sequence> m_plans;
    bool m_loading = true;
    std::optional<QString> m_error;
    QSet<QString> m_busy;
    ElegantListControls *m_controls = nullptr;
    // What the rows show: the plans displayed, or one state card.
    QList<Sequence> m_shown;
};

} // namespace solmek
