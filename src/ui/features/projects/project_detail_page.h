#pragma once

#include "models/project.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace solmek {

class ProjectsStateCard;
class SingleEntityScreenContext;

// One project, read-only: its header (name, status, brief, due date), the items linked to it
// grouped by kind, and its files. The project, its members and its context are fetched at
// once; only a failed project fetch shows the error, the other two just stay as they were.
class ProjectDetailPage : public AppScaffold {
    Q_OBJECT
public:
    explicit ProjectDetailPage(const QString &id, QWidget *parent = nullptr);
    ~ProjectDetailPage() override;

    const QString &projectId() const { return m_id; }

    // ---- state, as shown ----
    const std::optional<Project> &project() const { return m_project; }
    const QList<ProjectMember> &members() const { return m_members; }
    const std::optional<ProjectContext> &context() const { return m_context; }
    bool isLoading() const { return m_loading; }
    bool isLoadingMembers() const { return m_membersLoading; }
    bool isLoadingContext() const { return m_contextLoading; }
    const std::optional<QString> &errorText() const { return m_error; }
    QString title() const { return m_shownTitle; }
    QWidget *skeletonView() const { return m_skeleton; }
    ProjectsStateCard *errorCard() const { return m_errorCard; }
    QWidget *contentView() const { return m_content; }
    SingleEntityScreenContext *screenContext() const { return m_screenContext; }
    // The group labels of the linked items as shown, in order.
    QStringList shownGroupLabels() const;

    // The three fetches again (pull, "Try again", F5).
    void refreshProject();

private:
    void load();
    QCoro::Task<void> loadProject(quint64 generation);
    QCoro::Task<void> loadMembers(quint64 generation);
    QCoro::Task<void> loadContext(quint64 generation);
    void show();
    void rebuildContent();
    QWidget *buildHeader(const Project &project);
    void addMembers(QVBoxLayout *column);
    void addFiles(QVBoxLayout *column);

    QString m_id;
    std::optional<Project> m_project;
    QList<ProjectMember> m_members;
    std::optional<ProjectContext> m_context;
    bool m_loading = true;
    bool m_membersLoading = true;
    bool m_contextLoading = true;
    std::optional<QString> m_error;
    // Each load counts up: an answer of an earlier load is dropped.
    quint64 m_generation = 0;
    QString m_shownTitle;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_errorView = nullptr;
    ProjectsStateCard *m_errorCard = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    SingleEntityScreenContext *m_screenContext = nullptr;
};

} // namespace solmek
