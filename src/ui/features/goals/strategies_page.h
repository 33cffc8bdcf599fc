#pragma once

#include "kit/list_page_frame.h"
#include "models/entity_records.h"
#include "models/paginated_response.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace solmek {

class ElegantListControls;
class ElidedText;
class PrimaryButton;
class StrategyRow;
template <typename T>
class ContextualListView;

// The plays the assistant runs, of one goal when given: page by page, searched among what is
// loaded, narrowed to one status, each opening its own page. Setup-session drafts that were
// never finished are left out.
class StrategiesPage : public AppScaffold {
    Q_OBJECT
public:
    static constexpr int pageSize = 25;
    static constexpr int skeletonRows = 4;
    // A run of pages that the hidden drafts leave empty is followed this far, then the list ends.
    static constexpr int maxPagesPerLoad = 5;
    // The name a setup session gives its draft before the play is written.
    static QString setupDraftName() { return QStringLiteral("(draft — Setup Session)"); }

    StrategiesPage(const std::optional<QString> &goalId, QWidget *parent = nullptr);
    ~StrategiesPage() override;

    const std::optional<QString> &goalId() const { return m_goalId; }

    // ---- state, as shown ----
    const ListModel<Strategy> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    const std::optional<StrategyStatus> &statusFilter() const { return m_filter; }
    // "status=ACTIVE", or "status=any" without a filter.
    QString listKey() const;
    bool hasItems() const { return m_hasItems; }
    QWidget *controlsHolder() const { return m_controlsHolder; }
    ElegantListControls *controls() const { return m_controls; }
    // "Nothing matches your search."
    QWidget *noMatchText() const { return m_noMatch; }
    QWidget *emptyCard() const { return m_emptyCard; }
    ElidedText *emptyTitle() const { return m_emptyTitle; }
    // "Go to goals" or "Restrategize"; none when the user may not restrategize.
    PrimaryButton *emptyButton() const { return m_emptyButton; }
    QList<StrategyRow *> rows() const;
    ContextualListView<Strategy> *contextualList() const { return m_contextual; }

    // What choosing a filter option does: the same one again loads nothing.
    void setFilter(const std::optional<StrategyStatus> &status);

    // The filter's options in order: none ("Everything") first.
    static QList<std::optional<StrategyStatus>> filterOptions();
    static QString filterLabel(const std::optional<StrategyStatus> &status);

    // A page without the never-finished setup drafts; the paging of the answer stays.
    static PaginatedResponse<Strategy> hideAbandonedSetupDrafts(const PaginatedResponse<Strategy> &page);

private:
    struct Paging;

    QWidget *buildControls();
    ListPageFrame *buildFrame();
    QWidget *buildEmpty();
    QWidget *buildSkeleton();
    QWidget *buildError();
    void syncFilterPill();
    void showState();
    void onItemsChanged();
    bool matches(const Strategy &strategy) const;
    void openStrategy(const Strategy &strategy);
    void restrategize();
    bool canManage() const;

    std::optional<QString> m_goalId;
    std::optional<StrategyStatus> m_filter;
    QString m_query;
    bool m_hasItems = false;
    bool m_restrategizing = false;
    std::shared_ptr<Paging> m_paging;

    ListModel<Strategy> *m_model = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_controlsHolder = nullptr;
    ElegantListControls *m_controls = nullptr;
    ListPageFrame *m_frame = nullptr;
    ContextualListView<Strategy> *m_contextual = nullptr;
    QWidget *m_errorHolder = nullptr;
    QWidget *m_errorView = nullptr;
    QWidget *m_emptyCard = nullptr;
    ElidedText *m_emptyTitle = nullptr;
    PrimaryButton *m_emptyButton = nullptr;
    QWidget *m_noMatch = nullptr;
};

} // namespace solmek
