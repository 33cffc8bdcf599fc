#pragma once

#include "kit/elegant_tone.h"
#include "models/task.h"
#include "models/user.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace solmek {

class TaskInlineEditor;
struct TaskUpdate;

class AudioPlayer;
class SingleEntityScreenContext;

// One task as an editable document: title, meta strip, dependencies, description, steps, files,
// notes and "+ Add an update". Nothing changes on screen before the backend confirms it; each
// confirmed change loads the task again. Leaving hands the latest task back to the opener, a
// delete hands back nothing.
class TaskDetailPageV2 : public AppScaffold {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
public:
    TaskDetailPageV2(const QString &id, QWidget *parent = nullptr);
    ~TaskDetailPageV2() override;

    const QString &id() const { return m_id; }
    const std::optional<Task> &task() const { return m_task; }
    const QList<User> &members() const { return m_members; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &errorText() const { return m_error; }
    // Present only while open.
    QPlainTextEdit *titleEditor() const { return m_titleEditor; }
    QPlainTextEdit *descriptionEditor() const { return m_descEditor; }
    QWidget *content() const { return m_content; }

    // {"id", "title", "status", "description" when not blank, "dueDate" when set}.
    static QJsonObject serialize(const Task &task);
    static QString historySentence(const TaskHistoryEntry &entry);
    static QString priorityLabel(const QString &priority);
    static ElegantTone priorityTone(const QString &priority);
    static ElegantTone statusTone(const QString &status);

    // The one voice-note player of the app and the attachment it plays; both outlive pages.
    static AudioPlayer *sharedPlayer();
    static const std::optional<QString> &playingAttachmentId();

Q_SIGNALS:
    void taskChanged();
    void loadFinished();

private:
    TaskDetailPageV2(const QString &id, std::shared_ptr<QPointer<TaskDetailPageV2>> holder, QWidget *parent);
    static Inputs makeInputs(std::shared_ptr<QPointer<TaskDetailPageV2>> holder);

    QCoro::Task<void> load();
    void rebuild();
    void start(QCoro::Task<void> task);
    void popWithResult();
    QString assigneeValueText() const;

    QWidget *buildLoaded();
    QWidget *buildMetaStrip(QWidget *parent);
    QWidget *buildTitle(QWidget *parent);
    QWidget *buildDescription(QWidget *parent);

    void enterTitleEdit();
    void enterDescEdit();
    QCoro::Task<void> commitTitle();
    QCoro::Task<void> commitDesc();
    // Sends one editor's change, then closes the editor and reloads; a refusal keeps the text.
    QCoro::Task<void> saveEdit(QPointer<TaskInlineEditor> editor, TaskUpdate update, QString failure,
                               void (TaskDetailPageV2::*dispose)());
    void disposeTitleEdit();
    void disposeDescEdit();

    QCoro::Task<void> pickStatus(QWidget *anchor);
    QCoro::Task<void> pickPriority(QWidget *anchor);
    QCoro::Task<void> pickDueDate();
    QCoro::Task<void> pickAssignee();
    QCoro::Task<void> addTag();
    QCoro::Task<void> removeTag(QString tag);
    QCoro::Task<void> toggleDone();
    QCoro::Task<void> openOverflow(QWidget *anchor);
    QCoro::Task<void> cancelTask();
    QCoro::Task<void> deleteTask();
    QCoro::Task<void> showHistory();
    // Runs `change`; an answered task loads the page again, nothing shows `failure`.
    QCoro::Task<bool> applyChange(QCoro::Task<std::optional<Task>> change, QString failure);

    // The sections below the meta strip (task_detail_sections.cpp).
    QWidget *buildDependencySection(const QString &caption, const QList<TaskRef> &refs, bool removable,
                                    QWidget *parent);
    QWidget *buildSteps(QWidget *parent);
    QWidget *buildNotes(QWidget *parent);
    QWidget *buildFileStrip(QWidget *parent);
    QList<TaskHistoryEntry> progressNotes() const;
    QCoro::Task<void> showAddSheet();
    QCoro::Task<void> composeStep();
    QCoro::Task<void> addDependency();
    QCoro::Task<void> removeDependency(QString dependencyId);
    QCoro::Task<void> composeNote();
    QCoro::Task<void> pickPhoto();
    QCoro::Task<void> recordVoice();
    QCoro::Task<void> pickFile();
    QCoro::Task<void> toggleStep(Task step);
    QCoro::Task<void> openStep(QString stepId);
    void openDependency(const QString &taskId);
    QCoro::Task<void> openFile(Attachment attachment);
    void togglePlay(const Attachment &attachment);
    QCoro::Task<void> confirmRemoveFile(Attachment attachment);
    QCoro::Task<void> upload(QString path, std::optional<QString> mimeType);

    QString m_id;
    std::optional<Task> m_task;
    QList<User> m_members;
    bool m_loading = true;
    std::optional<QString> m_error;
    quint64 m_loadCounter = 0;
    QVBoxLayout *m_host = nullptr;
    QWidget *m_content = nullptr;
    QPointer<QPlainTextEdit> m_titleEditor;
    QPointer<QPlainTextEdit> m_descEditor;
    QPointer<QWidget> m_titleView;
    QPointer<QWidget> m_descView;
    SingleEntityScreenContext *m_screenContext = nullptr;
    std::shared_ptr<QPointer<TaskDetailPageV2>> m_self;
};

} // namespace solmek
