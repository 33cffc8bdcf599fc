#pragma once

#include "kit/list_page_frame.h"
#include "models/decision.h"
#include "shell/app_scaffold.h"
#include "state/contextual_list_snapshot.h"
#include "utils/decision_display_utils.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

class CoreServices;
class DecisionCard;
class ElegantListControls;
class ElidedText;
class PrimaryButton;
template <typename T>
class ContextualListView;

// The user's standing rules: paged from the server by status, searched locally over the loaded
// conditions, each a card with its facts and response options. A user who may manage rules
// removes an option in place and starts a new rule by talking to the assistant.
class DecisionsPage : public AppScaffold {
    Q_OBJECT
public:
    static constexpr int pageSize = 25;
    static constexpr qreal loadMoreAt = 0.85;

    explicit DecisionsPage(CoreServices &services, QWidget *parent = nullptr);
    ~DecisionsPage() override;

    // ---- state, as shown ----
    const ListModel<Decision> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    ElegantListControls *controls() const { return m_controls; }
    bool controlsVisible() const;
    bool showsNoMatch() const;
    ElidedText *noMatchText() const { return m_noMatch; }
    std::optional<DecisionStatus> statusFilter() const { return m_filter; }
    QString statusLabel() const;
    // The options a card shows for the decision: the override while a removal is saved, else its own.
    QList<DecisionAction> shownActions(const Decision &decision) const;
    bool isRemoving(const QString &id) const { return m_removing.contains(id); }
    // The cards built so far, in order.
    QList<DecisionCard *> cards() const;
    DecisionCard *cardFor(const QString &id) const;
    ElidedText *emptyTitle() const { return m_emptyTitle; }
    PrimaryButton *emptyButton() const { return m_emptyButton; }
    // What the assistant is told the page shows.
    ScreenSnapshot snapshot() const;

    static std::optional<QString> summary(const QList<Decision> &decisions);
    // Shows `decisions` as if the first page had brought them (pictures and benchmarks).
    void showDecisionsForTesting(const QList<Decision> &decisions, bool hasMore = false);

private:
    bool canManage() const;
    QWidget *buildControls();
    QWidget *buildEmptyState();
    ListPageFrame *buildFrame();
    QWidget *buildRow(int index);
    void onModelChanged();
    void onSearch(const QString &text);
    void setFilter(std::optional<DecisionStatus> filter);
    void clearFilters();
    void syncControls();
    void syncFilterPill();
    void syncEmptyState();
    void rebuildCard(const QString &id);
    void openDecision(const Decision &decision);
    void summonAddDecisionChat();
    QCoro::Task<void> confirmDeleteAction(QString decisionId, int position);
    ContextualListInputs<Decision> snapshotInputs() const;

    CoreServices &m_services;
    ListModel<Decision> *m_model = nullptr;
    std::optional<DecisionStatus> m_filter;
    QString m_query; // trimmed, lower-cased
    bool m_anyLoaded = false;
    bool m_canManage = true;
    QList<Decision> m_published; // what the snapshot holds (shared with the model's list)
    QHash<QString, QList<DecisionAction>> m_overrides;
    QSet<QString> m_removing;
    QSet<QString> m_expanded;
    mutable DecisionLabelCache m_labels;

    QWidget *m_body = nullptr;
    QWidget *m_controlsHolder = nullptr;
    ElegantListControls *m_controls = nullptr;
    QPointer<PrimaryButton> m_addRule;
    ElidedText *m_noMatch = nullptr;
    QWidget *m_noMatchHolder = nullptr;
    ListPageFrame *m_frame = nullptr;
    ContextualListView<Decision> *m_context = nullptr;
    ElidedText *m_emptyTitle = nullptr;
    ElidedText *m_emptyLine = nullptr;
    PrimaryButton *m_emptyButton = nullptr;
};

} // namespace solmek
