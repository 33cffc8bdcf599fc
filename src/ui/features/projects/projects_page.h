#pragma once

#include "kit/list_page_frame.h"
#include "models/project.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

namespace solmek {

class ElegantListControls;
class ProjectRow;
class ProjectsStateCard;

// The projects the assistant keeps for the user: filtered by name as the user types, opened,
// and marked done, set aside or removed from each row's menu. Projects are made in the chat,
// so the page has no create button.
class ProjectsPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Action { markDone, setAside, remove };
    Q_ENUM(Action)

    static constexpr int placeholderCards = 5;

    explicit ProjectsPage(QWidget *parent = nullptr);
    ~ProjectsPage() override;

    // ---- state, as shown ----
    const ListModel<Project> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    // The search controls (shown once projects are loaded).
    ElegantListControls *controls() const { return m_controls; }
    ProjectsStateCard *errorCard() const { return m_error; }
    ProjectsStateCard *emptyCard() const { return m_empty; }
    // "Nothing matches your search."
    QWidget *noMatchText() const { return m_noMatch; }
    // The rows built so far, in order.
    QList<ProjectRow *> rows() const;
    // The menu's actions for a project, in order.
    static QList<Action> actionsFor(const Project &project);
    static QString actionLabel(Action action);

    // The first load again (pull, "Try again", F5).
    void refreshProjects();

private:
    QWidget *buildControls();
    ListPageFrame *buildFrame();
    QWidget *buildEmpty();
    void showState();
    bool keeps(const Project &project) const;
    void openMenu(const Project &project, QWidget *anchor);
    QCoro::Task<void> perform(Project project, Action action);
    void openProject(const Project &project);

    ListModel<Project> *m_model = nullptr;
    QString m_query;
    // Projects whose action runs: their further picks are ignored.
    QSet<QString> m_busy;

    QWidget *m_body = nullptr;
    QWidget *m_controlsHolder = nullptr;
    ElegantListControls *m_controls = nullptr;
    ListPageFrame *m_frame = nullptr;
    ProjectsStateCard *m_error = nullptr;
    QWidget *m_errorHolder = nullptr;
    ProjectsStateCard *m_empty = nullptr;
    QWidget *m_noMatch = nullptr;
};

} // namespace solmek
