#pragma once

#include "features/tasks/task_detail_texts.h"
#include "models/task.h"
#include "models/user.h"
#include "shell/app_scaffold.h"
#include "view_models/record_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

#include <optional>

class QVBoxLayout;

namespace solmek {

class TaskInlineEditor;
struct TaskUpdate;

class AudioPlayer;
class CoreServices;
class SingleEntityScreenContext;

// One task as an editable document: title, meta strip, dependencies, description, steps, files,
// notes and "+ Add an update". The task is a RecordModel that follows the tasks feed: nothing
// changes on screen before the backend confirms it, and what a change answered (here or in any
// other view) shows without reading the task again. Writes belong to the service: leaving the
// page never cuts one, and a refused one still toasts. Leaving hands the latest task back to
// the opener, a delete hands back nothing.
class TaskDetailPageV2 : public AppScaffold {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
public:
    TaskDetailPageV2(CoreServices &services, const QString &id, QWidget *parent = nullptr);
    ~TaskDetailPageV2() override;

    const QString &id() const { return m_id; }
    const std::optional<Task> &task() const { return m_model->record(); }
    RecordModel<Task> *model() const { return m_model; }
    const QList<User> &members() const { return m_members; }
    bool isLoading() const { return m_model->state() == RecordModelBase::State::loading; }
    // "Task not found." or "Failed to load task." when the page shows no task.
    std::optional<QString> errorText() const;
    // Present only while open.
    QPlainTextEdit *titleEditor() const { return m_titleEditor; }
    QPlainTextEdit *descriptionEditor() const { return m_descEditor; }
    QWidget *content() const { return m_content; }

    // {"id", "title", "status", "description" when not blank, "dueDate" when set}.
    static QJsonObject serialize(const Task &task);
    static QString historySentence(const TaskHistoryEntry &entry) { return TaskDetailTexts::historySentence(entry); }

    // The one voice-note player of the app and the attachment it plays; both outlive pages.
    static AudioPlayer *sharedPlayer();
    static const std::optional<QString> &playingAttachmentId();

Q_SIGNALS:
    void taskChanged();
    void loadFinished();

private:
    PageActions makeActions();
    QCoro::Task<void> loadMembers();
    // A step of the task shown changed elsewhere: the task shows its new copy.
    void applyStep(const Task &step);
    // A step of the task shown was deleted elsewhere: it leaves the task's steps.
    void removeStep(const QString &stepId);
    void rebuild();
    void start(QCoro::Task<void> task);
    void popWithResult();
    QString assigneeValueText() const;

    // One section of the body: its holder (the spacing above it and the section), what it
    // shows (built again only when its facts change) and those facts as text.
    struct Section {
        QString key;
        QWidget *holder = nullptr;
        QWidget *widget = nullptr;
        QString signature;
    };
    struct SectionShape {
        QString key;
        int spacingBefore = 0;
        QString signature;
        bool shown = false;
    };
    QList<SectionShape> sectionShapes() const;
    QWidget *buildSection(const QString &key, QWidget *parent);
    void fillSection(Section &section, const SectionShape &shape);
    void refreshSections();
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
    // Puts `editor` in the place of its text view `view` and keeps it in `slot`.
    void openEditor(TaskInlineEditor *editor, const QString &name, QWidget *view, QPointer<QPlainTextEdit> &slot,
                    void (TaskDetailPageV2::*dispose)(), QCoro::Task<void> (TaskDetailPageV2::*commit)());
    void closeEditor(QPointer<QPlainTextEdit> &slot, QWidget *view);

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
    // Runs `change`; the task it answers reaches the page through the feed, nothing shows
    // `failure` (after the page has gone too).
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

    CoreServices &m_services;
    QString m_id;
    RecordModel<Task> *m_model = nullptr;
    QList<User> m_members;
    bool m_readSettled = false;
    QVBoxLayout *m_host = nullptr;
    QList<Section> m_sections;
    QWidget *m_content = nullptr;
    QPointer<QPlainTextEdit> m_titleEditor;
    QPointer<QPlainTextEdit> m_descEditor;
    QPointer<QWidget> m_titleView;
    QPointer<QWidget> m_descView;
    SingleEntityScreenContext *m_screenContext = nullptr;
};

} // namespace solmek
