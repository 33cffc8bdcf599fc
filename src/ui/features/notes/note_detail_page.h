#pragma once

#include "models/entity_records.h"
#include "shell/app_scaffold.h"
#include "view_models/record_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedLayout;

namespace solmek {

class CoreServices;
class ElegantSurfaceLabel;
class PollClock;
class RecordPageFrame;
class SingleEntityScreenContext;

// One note: read, its body edited in place, or a new one written ("new"). Title, tags and the
// private flag are asked for only while the note has no title. The note comes from a record
// model that follows the notes feed, so what a save answered shows without a re-read.
class NoteDetailPage : public AppScaffold {
    Q_OBJECT
public:
    // What the "Note Details" dialog closed with.
    struct Details {
        QString title;
        QStringList tags;
        bool isPrivate = false;
    };

    NoteDetailPage(CoreServices &services, const QString &id, QWidget *parent = nullptr);
    // Time (the default title) from `clock`, which outlives the page.
    NoteDetailPage(CoreServices &services, const QString &id, PollClock &clock, QWidget *parent = nullptr);
    ~NoteDetailPage() override;

    const QString &noteId() const { return m_id; }
    bool isNew() const { return m_id == QStringLiteral("new"); }
    bool isLoading() const;
    bool isEditing() const { return m_editing; }
    bool isSaving() const { return m_saving; }
    const std::optional<Note> &note() const { return m_model->record(); }
    const RecordModel<Note> &model() const { return *m_model; }
    RecordPageFrame *frame() const { return m_frame; }
    QString title() const { return m_shownTitle; }
    QPlainTextEdit *bodyField() const { return m_body; }
    ElegantSurfaceLabel *notFoundText() const;
    // "Untitled - MM-dd-yy - <epoch seconds>" for now.
    QString defaultTitle() const;
    // Only the body counts.
    bool hasUnsavedChanges() const;

    // The back control, Escape and the mouse's back button.
    QCoro::Task<void> handleBackPress();
    QCoro::Task<void> saveNote();
    QCoro::Task<void> deleteNote();
    void startEditing();

    static QStringList splitTags(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QCoro::Task<std::optional<Details>> showSaveDialog();
    QCoro::Task<void> performSave(Details details);
    QWidget *buildRead();
    QWidget *buildEdit();
    void showEditHeading();
    void onRecordChanged();
    void fillFrom(const Note &note);
    void showState();
    void showChrome();
    void showRead();
    void leave();
    void leaveToList();

    CoreServices &m_services;
    QString m_id;
    PollClock &m_clock;
    RecordModel<Note> *m_model = nullptr;
    QString m_titleText;
    QString m_tagsText;
    QStringList m_tags;
    bool m_private = false;
    bool m_editing = false;
    bool m_saving = false;
    QString m_shownTitle;

    QStackedLayout *m_stack = nullptr;
    RecordPageFrame *m_frame = nullptr;
    QWidget *m_edit = nullptr;
    QLabel *m_editTitle = nullptr;
    QWidget *m_editTags = nullptr;
    QPlainTextEdit *m_body = nullptr;
    QScrollArea *m_read = nullptr;
    SingleEntityScreenContext *m_context = nullptr;
};

} // namespace solmek
