/*
 * Builds the dependency, step, note and file sections of a task page from the model's current
 * record and runs the actions behind them. Clicks hand coroutines to start(); these typically
 * await a sheet, a picker or a service call. The page can be destroyed during an await, so a flow
 * that reads its members afterwards holds a QPointer and tests it first. The add sheet yields a
 * kind that selects the next flow, and photo, voice and file all end in upload(). The audio player
 * and the id of the note it plays live outside the pages, so a page built later shows the same
 * playback state.
 */
#include "features/tasks/task_detail_page_v2.h"

#include "app/core_services.h"
#include "app/root_scope.h"
#include "features/tasks/task_detail_parts.h"
#include "features/tasks/task_detail_style.h"
#include "features/tasks/task_pickers.h"
#include "features/voice/api.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_toast.h"
#include "kit/media_viewer.h"
#include "platform/audio_player.h"
#include "platform/file_picker.h"
#include "platform/media_player_factory.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/document_format_detector.h"
#include "services/records/task_service.h"
#include "theme/glyphs.h"
#include "utils/format_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace solmek {

namespace {

// The voice-note player and the note it plays, shared by every task page for the app's life.
struct SharedPlayback {
    // A QPointer because the application object owns the player: it turns null when the player is
    // destroyed, and sharedPlayer() then makes a new one.
    QPointer<AudioPlayer> player;
    // Attachment id of the current note; empty when nothing was started or the last note was
    // paused by its own tile. Only togglePlay() changes it in this code.
    std::optional<QString> playing;
};

// A function-local static, so the state is built on first use and each caller gets the same
// object.
SharedPlayback &playback()
{
    static SharedPlayback shared;
    return shared;
}

// Makes a wrapping label coloured through its own palette, so the colour is fixed when the label
// is built. The accessible name repeats the text.
QLabel *plainLabel(const QString &text, const TextStyle &style, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(style.font());
    l->setWordWrap(true);
    l->setAccessibleName(text);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

// Needs a valid address, a host and one of two schemes. The scheme is compared in lower case, so
// HTTPS passes, while a file: or mailto: address fails on its scheme and an http address with no
// host fails on the host.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

// Makes the player on the first call and returns the same one afterwards. Returns null when there
// is no factory or it yields no player; nothing is stored then, so the next call tries again.
AudioPlayer *TaskDetailPageV2::sharedPlayer()
{
    SharedPlayback &shared = playback();
    if (!shared.player) {
        MediaPlayerFactory *factory = MediaPlayerFactory::instance();
        if (!factory)
            return nullptr;
        std::unique_ptr<AudioPlayer> made = factory->createAudioPlayer();
        if (!made)
            return nullptr;
        // Owned by the application: playback goes on after the page that started it is gone.
        made->setParent(QCoreApplication::instance());
        // The parent set above now deletes the player, so the unique_ptr has to let go of it;
        // otherwise it would be destroyed at the end of this block.
        shared.player = made.release();
    }
    return shared.player;
}

// Returns a reference to the shared state itself, so the value a caller sees changes with the next
// togglePlay().
const std::optional<QString> &TaskDetailPageV2::playingAttachmentId() { return playback().playing; }

// ---- sections ----

QWidget *TaskDetailPageV2::buildDependencySection(const QString &caption, const QList<TaskRef> &refs, bool removable,
                                                  QWidget *parent)
{
    auto *box = new QWidget(parent);
    // The one flag decides both the object name and whether the rows are built as removable.
    box->setObjectName(removable ? QStringLiteral("taskWaitingOn") : QStringLiteral("taskBlocking"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(TaskDetailStyle::rowGap);
    v->addWidget(plainLabel(caption, TaskDetailStyle::sectionCaption(), AppTheme::txtSecondary(this), box));
    for (const TaskRef &ref : refs) {
        auto *row = new TaskDependencyRefRow(ref, removable, box);
        // The lambda copies the id because the click comes long after refs and the loop variable
        // are gone.
        connect(row, &QAbstractButton::clicked, this, [this, id = ref.id] { openDependency(id); });
        // The button is null on a row built without one, so it is tested before connecting.
        // Removal goes by the id of the dependency link, whereas opening the row uses the id of
        // the task at its other end.
        if (row->removeButton())
            connect(row->removeButton(), &QAbstractButton::clicked, this,
                    [this, dep = ref.dependencyId] { start(removeDependency(dep)); });
        v->addWidget(row);
    }
    return box;
}

// Dereferences the record without a test, so a task must be loaded before this is called. The same
// holds for the notes and the file strip.
QWidget *TaskDetailPageV2::buildSteps(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("taskSteps"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(TaskDetailStyle::rowGap);
    for (const Task &step : m_model->record()->childTasks) {
        auto *row = new TaskStepRow(step, box);
        // Copies the whole step, so the click toggles from the status the row was built with. The
        // rows must be built again after a change for the next click to go the other way.
        connect(row->doneBox(), &QAbstractButton::clicked, this, [this, step] { start(toggleStep(step)); });
        connect(row, &QAbstractButton::clicked, this, [this, id = step.id] { start(openStep(id)); });
        v->addWidget(row);
    }
    return box;
}

// Keeps the history's own order and compares the type without regard to case, so PROGRESS_NOTE
// counts too. A task without a history gives an empty list, as does one without notes.
QList<TaskHistoryEntry> TaskDetailPageV2::progressNotes() const
{
    QList<TaskHistoryEntry> notes;
    for (const TaskHistoryEntry &entry : m_model->record()->history.value_or(QList<TaskHistoryEntry>()))
        if (entry.changeType.toLower() == QLatin1String("progress_note"))
            notes.append(entry);
    return notes;
}

// Returns null when there are no notes, so that no heading stands over an empty section; the
// caller must test the result before adding it to a layout.
QWidget *TaskDetailPageV2::buildNotes(QWidget *parent)
{
    const QList<TaskHistoryEntry> notes = progressNotes();
    if (notes.isEmpty())
        return nullptr;
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("taskNotes"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addSpacing(TaskDetailStyle::gapTop);
    v->addWidget(new ElegantSectionLabel(QStringLiteral("Updates"), box));
    v->addSpacing(TaskDetailStyle::gapSmall);
    for (qsizetype i = 0; i < notes.size(); ++i) {
        // Dividers go between notes only: three notes get two, a single note gets none.
        if (i > 0)
            v->addWidget(new ElegantDivider(QMargins(0, TaskDetailStyle::gapSmall, 0, TaskDetailStyle::gapSmall), box));
        const TaskHistoryEntry &note = notes.at(i);
        // A missing comment and one of blanks only both end up empty here and are shown as a dash,
        // so the author line below still has something above it.
        const QString text = note.comment.value_or(QString()).trimmed();
        auto *para = plainLabel(text.isEmpty() ? QStringLiteral("—") : text, TaskDetailStyle::body(),
                                AppTheme::txtPrimary(this), box);
        para->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(para);
        const QString author = note.userName.value_or(QString()).trimmed();
        // A missing or blank user name becomes "Someone", so the line does not start with the
        // separator.
        v->addWidget(plainLabel((author.isEmpty() ? QStringLiteral("Someone") : author) + QStringLiteral(" · ") +
                                    formatRelativeTime(note.createdAt),
                                TaskDetailStyle::small(), AppTheme::txtTertiary(this), box));
    }
    return box;
}

// Lays the tiles in one row that scrolls sideways only. The height is fixed, so a scroll bar that
// appears does not change the layout of the page around it.
QWidget *TaskDetailPageV2::buildFileStrip(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("taskFiles"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    // Room below the tiles for a scroll bar when they overflow.
    scroll->setFixedHeight(TaskDetailStyle::stripHeight + TaskDetailStyle::stripScrollRoom);
    scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(TaskDetailStyle::tileGap);
    for (const Attachment &attachment : m_model->record()->attachments) {
        // Comparing an empty optional with an id gives false, so no tile is marked while nothing
        // plays. The flag is read once, as the tile is built, which is why togglePlay() ends in a
        // rebuild.
        auto *tile = new TaskFileTile(attachment, playback().playing == attachment.id, row);
        connect(tile, &TaskFileTile::openRequested, this, [this, attachment] { start(openFile(attachment)); });
        connect(tile, &TaskFileTile::removeRequested, this,
                [this, attachment] { start(confirmRemoveFile(attachment)); });
        h->addWidget(tile);
    }
    // Takes up the spare width, so a few tiles stay packed at the start of the row instead of
    // spreading out.
    h->addStretch(1);
    scroll->setWidget(row);
    return scroll;
}

// ---- adding ----

QCoro::Task<void> TaskDetailPageV2::showAddSheet()
{
    if (!m_model->record())
        co_return;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("taskAddSheet"));
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The first string is the value the sheet returns and must match a branch of the chain at the
    // end of this method; a kind without a branch would close the sheet and do nothing. The second
    // string is only the label.
    const QList<std::tuple<QString, QString, char32_t>> kinds{
        {QStringLiteral("step"), QStringLiteral("Step"), Glyph::listPlus},
        {QStringLiteral("dependency"), QStringLiteral("Dependency"), Glyph::link},
        {QStringLiteral("note"), QStringLiteral("Note"), Glyph::stickyNote},
        {QStringLiteral("photo"), QStringLiteral("Photo"), Glyph::camera},
        {QStringLiteral("voice"), QStringLiteral("Voice note"), Glyph::mic},
        {QStringLiteral("file"), QStringLiteral("File"), Glyph::paperclip}};
    for (const auto &[kind, label, glyph] : kinds) {
        auto *row = new TaskAddSheetRow(glyph, label, body);
        // Copies the kind, so the row does not depend on the list it came from. Popping through
        // the row closes the sheet with that value, which the await below receives.
        connect(row, &QAbstractButton::clicked, row, [row, kind] { ElegantModalSheet::pop(row, kind); });
        v->addWidget(row);
    }
    ElegantSheetOptions options;
    options.title = QStringLiteral("What would you like to add?");
    // Lives in the coroutine's frame, so it can still be read after the page has been destroyed,
    // when reading a member through `this` would be invalid.
    QPointer<TaskDetailPageV2> self(this);
    auto sheet = showElegantSheet<QString>(this, body, options);
    const std::optional<QString> kind = co_await std::move(sheet);
    // An empty kind means the sheet closed without a choice.
    if (!self || !kind)
        co_return;
    // The chosen flow is started as a coroutine of its own, so this one ends without waiting for
    // it.
    if (*kind == QLatin1String("step"))
        start(composeStep());
    else if (*kind == QLatin1String("dependency"))
        start(addDependency());
    else if (*kind == QLatin1String("note"))
        start(composeNote());
    else if (*kind == QLatin1String("photo"))
        start(pickPhoto());
    else if (*kind == QLatin1String("voice"))
        start(recordVoice());
    else if (*kind == QLatin1String("file"))
        start(pickFile());
}

QCoro::Task<void> TaskDetailPageV2::composeStep()
{
    if (!m_model->record())
        co_return;
    // Stops before the sheet opens, so nobody types a step that is then refused. A task at depth 1
    // may still get steps; one at depth 2 may not.
    if (m_model->record()->depth >= 2) {
        showError(this, QStringLiteral("Can't nest steps any deeper."));
        co_return;
    }
    ElegantSheetOptions options;
    options.title = QStringLiteral("Add a step");
    QPointer<TaskDetailPageV2> self(this);
    auto sheet = showElegantSheet<QString>(
        this, new TaskSingleLineComposer(QStringLiteral("What needs to happen?"), QStringLiteral("Step")), options);
    const std::optional<QString> typed = co_await std::move(sheet);
    // The order matters: self must be tested before m_model, which belongs to the page. The record
    // is tested again because it may have changed while the sheet was open, and a text of blanks
    // only counts as no answer.
    if (!self || !m_model->record() || !typed || typed->trimmed().isEmpty())
        co_return;
    auto creating = m_services.tasks().createTask(m_model->record()->id, typed->trimmed(), *m_model->record());
    const std::optional<Task> created = co_await std::move(creating);
    // Uses self.data() rather than `this`: after the second await the page may be gone, and the
    // pointer then reads null instead of dangling.
    if (!created)
        showError(self.data(), QStringLiteral("Couldn't add the step"));
}

// Hands the whole choice to the picker and drops its result; nothing on the page is updated from
// here.
QCoro::Task<void> TaskDetailPageV2::addDependency()
{
    if (!m_model->record())
        co_return;
    QPointer<TaskDetailPageV2> self(this);
    auto picking = pickTaskDependency(m_services.tasks(), this, *m_model->record());
    co_await std::move(picking);
}

QCoro::Task<void> TaskDetailPageV2::removeDependency(QString dependencyId)
{
    if (!m_model->record())
        co_return;
    QPointer<TaskDetailPageV2> self(this);
    // Takes both the id of the dependency link and that of the task shown, the latter read from
    // the record at the moment of the click.
    auto removing = m_services.tasks().removeDependency(dependencyId, m_model->record()->id);
    const std::optional<Task> updated = co_await std::move(removing);
    if (!updated)
        showError(self.data(), QStringLiteral("Couldn't remove the dependency"));
}

QCoro::Task<void> TaskDetailPageV2::composeNote()
{
    if (!m_model->record())
        co_return;
    ElegantSheetOptions options;
    options.title = QStringLiteral("Add a note");
    QPointer<TaskDetailPageV2> self(this);
    auto sheet = showElegantSheet<QString>(this, new TaskMultiLineComposer, options);
    const std::optional<QString> typed = co_await std::move(sheet);
    // The composer returns the text as typed, so blanks are dealt with here: a note of spaces only
    // is dropped without a message, and others are trimmed before they are sent.
    if (!self || !m_model->record() || !typed || typed->trimmed().isEmpty())
        co_return;
    auto adding = m_services.tasks().addTaskUpdate(typed->trimmed(), m_model->record()->id, *m_model->record());
    const std::optional<TaskHistoryEntry> added = co_await std::move(adding);
    if (!added)
        showError(self.data(), QStringLiteral("Could not save the note"));
}

// Both arguments are taken by value because the coroutine can outlive the caller's strings.
// Whoever passes a temporary file must await this before deleting it.
QCoro::Task<void> TaskDetailPageV2::upload(QString path, std::optional<QString> mimeType)
{
    // The task with the file reaches the page (and the list) through the feed; nothing of the
    // page is touched after the await, so the upload runs on when the page has gone.
    const std::optional<Task> shown = m_model->record();
    if (!shown)
        co_return;
    auto uploading = m_services.tasks().uploadTaskAttachment(path, shown->id, mimeType, shown);
    co_await std::move(uploading);
}

QCoro::Task<void> TaskDetailPageV2::pickPhoto()
{
    if (!m_model->record())
        co_return;
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    auto *library = new TaskAddSheetRow(Glyph::image, QStringLiteral("Choose from library"), body);
    connect(library, &QAbstractButton::clicked, library,
            [library] { ElegantModalSheet::pop(library, QStringLiteral("library")); });
    v->addWidget(library);
    ElegantSheetOptions options;
    options.title = QStringLiteral("Add a photo");
    QPointer<TaskDetailPageV2> self(this);
    auto sheet = showElegantSheet<QString>(this, body, options);
    const std::optional<QString> source = co_await std::move(sheet);
    // The sheet offers a single row, so a value being present is enough and its text is not
    // compared.
    if (!self || !source)
        co_return;
    try {
        auto picking = FilePicker::instance().pickImages(this, 1);
        // The limit of 1 means at most one picture is asked for, and only the first entry is used
        // below.
        const QList<PickedFile> picked = co_await std::move(picking);
        if (!self || picked.isEmpty() || !m_model->record())
            co_return;
        // Sent as a JPEG at quality 85, whatever the library held.
        QImageReader reader(picked.first().path);
        // Applies the orientation stored in the picture to its pixels while reading, so a photo
        // held sideways is saved upright even if the new file carries no orientation.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // The exceptions thrown here land in the catch below, so an unreadable picture and a
        // failed upload show the same message; the reader's reason goes to the log only.
        if (image.isNull())
            throw TaskServiceError(QStringLiteral("not a picture: ") + reader.errorString());
        // The directory and the JPEG in it are deleted when this object leaves scope, so it has to
        // stay alive until the upload has been awaited.
        QTemporaryDir dir;
        // Drops only the last suffix: "beach.day1.png" is sent as "beach.day1.jpg".
        const QString path = dir.filePath(QFileInfo(picked.first().name).completeBaseName() + QStringLiteral(".jpg"));
        // The directory is tested first, so nothing is written when it could not be created.
        if (!dir.isValid() || !image.save(path, "JPEG", TaskDetailStyle::photoQuality))
            throw TaskServiceError(QStringLiteral("the picture could not be prepared"));
        auto sending = upload(path, QStringLiteral("image/jpeg"));
        co_await std::move(sending);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[TaskDetail] _pickPhoto failed: ") + QString::fromUtf8(e.what());
        showError(self.data(), QStringLiteral("Could not add the photo"));
    }
}

QCoro::Task<void> TaskDetailPageV2::recordVoice()
{
    if (!m_model->record())
        co_return;
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    // Both callbacks close the sheet: the first with the path of the recording, the second with no
    // value, which the await below sees as an empty result. The recorder's second argument, a
    // number, is ignored.
    auto *recorder =
        new VoiceRecorderButton([body](const QString &path, qint64) { ElegantModalSheet::pop(body, path); },
                                [body] { ElegantModalSheet::pop(body); }, body);
    v->addWidget(recorder, 0, Qt::AlignHCenter);
    ElegantSheetOptions options;
    options.title = QStringLiteral("Record a voice note");
    QPointer<TaskDetailPageV2> self(this);
    auto sheet = showElegantSheet<QString>(this, body, options);
    const std::optional<QString> path = co_await std::move(sheet);
    // Without a path there is no file to clean up, so this return comes before the guard is set.
    if (!path)
        co_return;
    // The recorded file is ours: it goes once sent, failed or left unsent.
    const auto removeFile = qScopeGuard([file = *path] { QFile::remove(file); });
    // Tested only after the guard is in place: if the page went away while the sheet was open, the
    // recording is still deleted on this return.
    if (!self || !m_model->record())
        co_return;
    try {
        auto sending = upload(*path, QStringLiteral("audio/mp4"));
        // The upload has to finish before this scope ends, since the guard deletes the file being
        // sent.
        co_await std::move(sending);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[TaskDetail] _recordVoice failed: ") + QString::fromUtf8(e.what());
        showError(self.data(), QStringLiteral("Could not save the voice note"));
    }
}

QCoro::Task<void> TaskDetailPageV2::pickFile()
{
    if (!m_model->record())
        co_return;
    QPointer<TaskDetailPageV2> self(this);
    try {
        auto picking = FilePicker::instance().pickFiles(
            this, {QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"),
                   QStringLiteral("xlsx"), QStringLiteral("csv"), QStringLiteral("txt"), QStringLiteral("ppt"),
                   QStringLiteral("pptx")});
        const QList<PickedFile> picked = co_await std::move(picking);
        if (!self || picked.isEmpty() || !m_model->record())
            co_return;
        // Only the first picked file is sent. No MIME type is passed, unlike for photos and voice
        // notes, whose type is known here.
        auto sending = upload(picked.first().path, std::nullopt);
        co_await std::move(sending);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[TaskDetail] _pickFile failed: ") + QString::fromUtf8(e.what());
        showError(self.data(), QStringLiteral("Could not add the file"));
    }
}

// ---- steps and dependencies ----

QCoro::Task<void> TaskDetailPageV2::toggleStep(Task step)
{
    // Case is ignored, and whatever is not COMPLETED counts as open: a step that is PENDING or in
    // some other state becomes COMPLETED, and a COMPLETED one goes back to PENDING, not to the
    // state it had before.
    const bool done = step.status.toUpper() == QLatin1String("COMPLETED");
    auto change = applyChange(
        m_services.tasks().updateTaskStatus(done ? QStringLiteral("PENDING") : QStringLiteral("COMPLETED"), step.id),
        QStringLiteral("Could not update the step"));
    co_await std::move(change);
}

// Does nothing when the page has no router above it.
QCoro::Task<void> TaskDetailPageV2::openStep(QString stepId)
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        co_return;
    // What changed on the step's page comes back through the feed.
    CoreServices *services = &m_services;
    // The builder captures the services and the id but not this page, so building the step's page
    // does not depend on this one still existing.
    auto pushing = router->pushPage(QStringLiteral("/tasks/") + stepId,
                                    [services, stepId] { return new TaskDetailPageV2(*services, stepId); });
    co_await std::move(pushing);
}

void TaskDetailPageV2::openDependency(const QString &taskId)
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // Coming back from the other task does not reload this one.
    auto pushing = router->pushPage(QStringLiteral("/tasks/") + taskId, [services = &m_services, taskId] {
        return new TaskDetailPageV2(*services, taskId);
    });
    // The inner coroutine awaits the push and drops its result, turning it into the void task
    // passed on here. The push is a parameter, not a capture, because parameters are kept in the
    // coroutine's frame while the lambda object itself is gone after this statement.
    runDetached(
        [](QCoro::Task<std::optional<QVariant>> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(pushing)),
        this, QStringLiteral("TaskDetail"));
}

// ---- files ----

QCoro::Task<void> TaskDetailPageV2::openFile(Attachment attachment)
{
    // The kind of file decides the route: pictures and videos go to the viewer, audio to the
    // shared player, recognised documents to the panel, and the rest to the outside opener if it
    // is a web address. A file without an address is ignored without a message.
    const QString url = attachment.url.value_or(QString());
    if (url.isEmpty() || !m_model->record())
        co_return;
    if (attachment.fileType == AttachmentFileType::image || attachment.fileType == AttachmentFileType::video) {
        QList<MediaAsset> gallery;
        int index = 0;
        // Collects the pictures and videos of the task that have an address, so the viewer can
        // move between them.
        for (const Attachment &a : m_model->record()->attachments) {
            const bool media = a.fileType == AttachmentFileType::image || a.fileType == AttachmentFileType::video;
            if (!media || a.url.value_or(QString()).isEmpty())
                continue;
            // Taken before the append, when the size equals the slot this entry is about to get.
            // With a PDF, a picture and a video, opening the video skips the PDF, puts the picture
            // at 0 and gives index 1.
            if (a.id == attachment.id)
                index = int(gallery.size());
            MediaAsset asset;
            asset.type = a.fileType == AttachmentFileType::video ? MediaAssetType::video : MediaAssetType::image;
            asset.url = *a.url;
            gallery.append(asset);
        }
        MediaViewer::push(gallery, index, this);
        co_return;
    }
    if (attachment.fileType == AttachmentFileType::audio) {
        togglePlay(attachment);
        co_return;
    }
    QPointer<TaskDetailPageV2> self(this);
    const std::optional<DocumentFormat> format = DocumentFormatDetector::fromUrl(url);
    // Without a recognised format the code falls through to the outside opener below.
    if (format) {
        RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
        if (!scope)
            co_return;
        // The panel belongs to the root scope, not to this page, so either can go away during the
        // await without the other. Each is tested on its own afterwards.
        QPointer<ArtifactPanelController> panel(&scope->artifactPanel());
        panel->beginLoading(attachment.fileName);
        // Read before the await, so that a failure closes the panel by the number it had for this
        // load, not by one it may have taken on since.
        const int generation = panel->generation();
        bool failed = false;
        try {
            auto opening = panel->openFromUrl(url, format, attachment.fileName);
            co_await std::move(opening);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("[TaskDetail] open failed: ") + QString::fromUtf8(e.what());
            failed = true;
        }
        // The catch only notes the failure; the panel is closed and the error shown here, each
        // only if its object still exists.
        if (failed) {
            if (panel)
                panel->closeIfStillOnGeneration(generation);
            if (self)
                showError(this, QStringLiteral("Could not open that file"));
        }
        co_return;
    }
    // Only web addresses go to the outside opener: a file:, smb: or app address from the
    // server could start anything on this machine.
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    UiHost *host = UiHost::instance();
    // The order of the tests ensures that the opener is called only for an address that passed and
    // with a host present. A refused address, a missing host and a failed opening all show the
    // same message.
    if (!isWebAddress(address) || !host || !host->openExternalUrl(address))
        showError(this, QStringLiteral("Could not open that file"));
}

// Pressing the note that is playing pauses it; pressing another switches to it. With A playing, a
// press on B pauses and rewinds the player, loads B, records B's id and plays.
void TaskDetailPageV2::togglePlay(const Attachment &attachment)
{
    const QString url = attachment.url.value_or(QString());
    if (url.isEmpty())
        return;
    SharedPlayback &shared = playback();
    AudioPlayer *player = sharedPlayer();
    if (!player) {
        showError(this, QStringLiteral("Could not play that voice note"));
        return;
    }
    // Compares ids, not addresses, and also holds when the note was started from another task
    // page, since the state is shared.
    if (shared.playing == attachment.id) {
        player->pause();
        // With the id cleared, the next press on the same note takes the other branch, which loads
        // it again and plays from the start instead of resuming.
        shared.playing.reset();
    } else {
        player->pause();
        player->seek(0);
        player->load(QUrl(url));
        shared.playing = attachment.id;
        player->play();
    }
    // The tiles received their playing flag when they were built, so the page is rebuilt to mark
    // the new note and unmark the old one.
    rebuild();
}

// Takes the attachment by value, so its id and name stay valid while the dialog is open, even if
// the tile that asked has been replaced.
QCoro::Task<void> TaskDetailPageV2::confirmRemoveFile(Attachment attachment)
{
    if (!m_model->record())
        co_return;
    ElegantConfirmOptions options;
    options.body = QLatin1Char('"') + attachment.fileName + QStringLiteral("\" will be removed from this task.");
    options.cancelLabel = QStringLiteral("Cancel");
    QPointer<TaskDetailPageV2> self(this);
    auto asking = showElegantConfirm(this, QStringLiteral("Remove file?"), QStringLiteral("Remove"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // The answer is an optional bool: comparing with true rejects both a "no" and a dialog closed
    // without an answer, whereas testing the optional alone would let a "no" through.
    if (!self || !m_model->record() || confirmed != true)
        co_return;
    // The task's id and record are read after the dialog, so the call gets the task as it is now
    // and not as it was when the question was asked.
    auto removing = m_services.tasks().removeTaskAttachment(attachment.id, m_model->record()->id, *m_model->record());
    const bool removed = co_await std::move(removing);
    if (!removed)
        showError(self.data(), QStringLiteral("Could not remove the file"));
}

} // namespace solmek
