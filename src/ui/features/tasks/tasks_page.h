#pragma once

#include "features/tasks/task_sort_options.h"
#include "kit/glyph_button.h"
#include "models/screen_snapshot.h"
#include "models/task.h"
#include "models/user.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QLabel;
class QStackedWidget;

namespace solmek {

class AssetIcon;
class CoreServices;
class ElidedText;
class ScreenContextRegistrar;
class TaskGridView;
class TaskList;
class TaskStateProvider;
class TextActionButton;

// The "Filter & Sort" action: a dot at its corner while filters or a sort other than by due
// date are in effect.
class TasksFilterButton : public GlyphButton {
    Q_OBJECT
public:
    explicit TasksFilterButton(QWidget *parent = nullptr);
    void setShowsDot(bool dot);
    bool showsDot() const { return m_dot; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dot = false;
};

// Every task the user can see with the team's members: status sections or a board, filtered
// and sorted through the Filter & Sort sheet. One ListModel of the tasks (keyed by id,
// following the tasks feed) feeds the list and the board, so a change made anywhere (a card,
// a task's page) shows in both without a reload. Opening a task pushes its page and takes back
// the task it closes with (or reloads everything when it closes with nothing).
class TasksPage : public AppScaffold {
    Q_OBJECT
public:
    static inline const QString viewModeKey = QStringLiteral("tasks_view_mode");
    static inline const QString failedText = QStringLiteral("Failed to load tasks");
    // Wheel travel up past the top of the list (or over the placeholders) that reloads.
    static constexpr int pullDistance = 360;

    explicit TasksPage(CoreServices &services, QWidget *parent = nullptr);
    ~TasksPage() override;

    bool isLoading() const { return m_model->state() == ListModelBase::State::loadingFirstPage; }
    std::optional<QString> error() const;
    // Every task loaded, in the order the backend gave them, with the changes the feed brought.
    const QList<Task> &tasks() const { return m_model->loadedRows(); }
    ListModel<Task> *model() const { return m_model; }
    const QList<User> &teamUsers() const { return m_users; }
    const TaskFilters &filters() const { return m_filters; }
    TaskSortOption sortOption() const { return m_sortOption; }
    bool sortAscending() const { return m_ascending; }
    std::optional<bool> viewChoice() const { return m_viewChoice; }
    TaskStateProvider *taskState() const { return m_taskState; }
    // Loads that have come back, whether shown or dropped as outdated.
    int finishedLoads() const { return m_finishedLoads; }

    // The loaded tasks through the filters and the sort.
    QList<Task> processedTasks() const;
    bool effectiveIsGrid() const;
    // The tag texts of every loaded task, most used first.
    QStringList availableTags() const;
    // The strip's text: "Status: 2 · Today".
    QString filterSummaryText() const;
    ScreenSnapshot buildScreenSnapshot() const;

    // What shows in the body now.
    QWidget *shownState() const;
    QWidget *skeletonView() const { return m_skeleton; }
    QWidget *errorView() const { return m_errorView; }
    QWidget *emptyView() const { return m_emptyView; }
    QWidget *contentView() const { return m_content; }
    TextActionButton *retryButton() const { return m_retry; }
    TextActionButton *clearFiltersButton() const { return m_clearFilters; }
    QString emptyHeading() const;
    QWidget *filterStrip() const { return m_strip; }
    ElidedText *filterStripText() const { return m_stripText; }
    GlyphButton *filterStripClose() const { return m_stripClose; }
    TaskList *list() const { return m_list; }
    TaskGridView *grid() const { return m_grid; }
    // The page's actions as the top bar builds them: the view toggle, then the filter button.
    PageActions pageActions() const;
    // Test-only: the state after a load failed outside the services (which answer nothing).
    void showLoadFailureForTesting();
    // Shows the tasks through `filters` as the filter sheet would (previews).
    void setFiltersForTesting(const TaskFilters &filters) { setFilters(filters); }

Q_SIGNALS:
    void viewChanged();
    void filtersChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PageActions makeActions();
    QCoro::Task<ListPage<Task>> fetchTasks(QObject *owner);
    // The stack's views after the skeleton, in stack order.
    void buildErrorView();
    void buildEmptyView();
    void buildContent(CoreServices &services);
    QWidget *buildFilterStrip();
    QWidget *buildViews(CoreServices &services);
    void followFeed();
    void loadData();
    void refreshData();
    void loadViewMode();
    void toggleViewMode();
    void showFilterSheet();
    void openTaskDetail(const Task &task);
    void setFilters(const TaskFilters &filters);
    void rebuild();
    void pulled(int delta);

    CoreServices &m_services;
    ListModel<Task> *m_model = nullptr;
    QList<User> m_users;
    bool m_failNextLoad = false;
    TaskFilters m_filters;
    TaskSortOption m_sortOption = TaskSortOption::dueDate;
    bool m_ascending = true;
    std::optional<bool> m_viewChoice;
    TaskStateProvider *m_taskState = nullptr;
    ScreenContextRegistrar *m_registrar = nullptr;
    int m_finishedLoads = 0;
    int m_pulled = 0;
    std::optional<bool> m_shownGrid;

    QWidget *m_body = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_errorView = nullptr;
    TextActionButton *m_retry = nullptr;
    QWidget *m_emptyView = nullptr;
    AssetIcon *m_emptyIcon = nullptr;
    QLabel *m_emptyHeading = nullptr;
    QLabel *m_emptyText = nullptr;
    TextActionButton *m_clearFilters = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_strip = nullptr;
    ElidedText *m_stripText = nullptr;
    GlyphButton *m_stripClose = nullptr;
    QStackedWidget *m_views = nullptr;
    TaskList *m_list = nullptr;
    TaskGridView *m_grid = nullptr;
};

} // namespace solmek
