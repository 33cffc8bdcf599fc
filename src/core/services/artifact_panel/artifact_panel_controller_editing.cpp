// The editing half of ArtifactPanelController: the write lease, saving, exports and the
// unsaved-changes question.
#include "services/artifact_panel/artifact_panel_controller.h"

#include "models/state_error.h"
#include "platform/ui_host.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifact_panel_buffers.h"
#include "services/artifact_panel/csv_buffer.h"
#include "services/artifact_panel/editable_artifact.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "services/artifact_panel/stale_document_exception.h"
#include "services/artifact_panel/write_lease_locked_exception.h"
#include "services/chat/file_upload_service.h"
#include "services/http/error_translator.h"
#include "utils/run_detached.h"

#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ArtifactPanel");

void panelLine(const QString &text) { qDebug().noquote() << QStringLiteral("[ArtifactPanel] ") + text; }

// Rethrows the stored failure to sort it by type. StateError has to come ahead of the general
// handler so that its printed() text is used rather than what(). A null pointer must not be
// passed, since there would be nothing to rethrow.
QString whatOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const StateError &e) {
        return e.printed();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// A temporary file's name: no path separators or control characters.
QString safeFileName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        // Each bad character is swapped one for one, so the length stays the same: "Q1/Q2 plan"
        // becomes "Q1_Q2 plan".
        if (c.category() == QChar::Other_Control || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            c = QLatin1Char('_');
    }
    return out;
}

// A sheet exported as markdown is its pipe table; anything else keeps its own bytes.
QByteArray serializeFor(const EditableArtifact &buffer, DocumentFormat target)
{
    // Only the pairing of a CSV buffer with a markdown target converts. Any other pairing, such as
    // a markdown buffer with a CSV target, gets the buffer's own serialize() bytes.
    if (const auto *csv = dynamic_cast<const CsvBuffer *>(&buffer); csv && target == DocumentFormat::markdown)
        return csv->toMarkdownTable().toUtf8();
    return buffer.serialize();
}

// A conflict's own text; the friendly text for anything else.
QString saveFailureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const StaleDocumentException &e) {
        return e.message();
    } catch (...) {
        return friendlyErrorMessage(failure);
    }
}

// One lease request as the controller reads it: the lease, the lock's text or another failure.
struct LeaseAttempt {
    // Readers test `lease` first, then `lockedBy`, and take whatever remains as a plain failure.
    std::optional<WriteLease> lease;
    std::optional<QString> lockedBy;
    std::optional<QString> failure;
};

// Turns the outcomes of a lease request into a value, so that acquireLease and renewLease can
// check whether the session is still current before they look at the result. The lock exception is
// caught ahead of the general one, which keeps "somebody else holds it" apart from "the request
// failed".
QCoro::Task<LeaseAttempt> attemptLease(QString id)
{
    LeaseAttempt out;
    try {
        auto acquire = ArtifactIO::acquireWriteLease(id);
        out.lease = co_await std::move(acquire);
    } catch (const WriteLeaseLockedException &e) {
        out.lockedBy = e.message();
    } catch (const std::exception &e) {
        out.failure = QString::fromUtf8(e.what());
    }
    co_return out;
}

// A lease that came for a document closed meanwhile must not lock others out.
void giveBackUnwanted(const QString &id, const LeaseAttempt &attempt)
{
    // Runs with no context object, because the controller may already be gone when this is called.
    // A locked or failed attempt holds nothing, so there is nothing to return.
    if (attempt.lease)
        runDetached(ArtifactIO::releaseWriteLease(id, attempt.lease->leaseToken), nullptr, kTag);
}

} // namespace

// ---- the write lease ----

void ArtifactPanelController::startEditSession(const std::optional<QString> &contentHash,
                                               const std::optional<QString> &backendArtifactId)
{
    auto session = std::make_shared<DocumentEditSession>();
    session->contentHash = contentHash;
    session->backendArtifactId = backendArtifactId;
    // The session must be in place before acquireLease starts: the coroutine runs at once up to
    // its first suspension, may notify listeners on the way, and later compares its own session
    // with this member. The lease of an earlier session is not released here; endEditSession does
    // that.
    m_editSession = session;
    runDetached(acquireLease(session), this, kTag);
}

QCoro::Task<void> ArtifactPanelController::acquireLease(std::shared_ptr<DocumentEditSession> session)
{
    QPointer<ArtifactPanelController> self(this);
    if (!session->backendArtifactId) {
        // Nothing to lease without the document's id: the no-lease state.
        session->leaseSettled = true;
        notifyListeners();
        co_return;
    }
    const QString id = *session->backendArtifactId;
    auto attempt = attemptLease(id);
    const LeaseAttempt result = co_await std::move(attempt);
    // While the request was under way the controller may have been destroyed or another session
    // started. The pointer comparison detects the second case even when the same document was
    // opened again, because every opening makes a new session object.
    if (!self || session != m_editSession) {
        giveBackUnwanted(id, result);
        co_return;
    }
    session->leaseSettled = true;
    if (result.lease) {
        session->leaseToken = result.lease->leaseToken;
        session->lockedBy.reset();
        scheduleLeaseRenewal(session);
    } else if (result.lockedBy) {
        // No renewal is scheduled for a locked document, so the session keeps this state and does
        // not ask again by itself.
        session->lockedBy = result.lockedBy;
    } else {
        // A plain failure leaves both the token and `lockedBy` unset while `leaseSettled` is true,
        // so listeners can tell it from a request still running.
        panelLine(QStringLiteral("write-lease acquire failed: ") + result.failure.value_or(QString()));
    }
    notifyListeners();
}

void ArtifactPanelController::scheduleLeaseRenewal(const std::shared_ptr<DocumentEditSession> &session)
{
    m_leaseRenewTimer->stop();
    // The timer callback holds the session weakly, so that a waiting timer does not keep a
    // finished session alive. The check against m_editSession then makes a late tick for a
    // replaced session do nothing.
    std::weak_ptr<DocumentEditSession> weak = session;
    m_leaseRenewTimer->start(leaseRenewInterval, false, [this, weak] {
        const std::shared_ptr<DocumentEditSession> s = weak.lock();
        if (s && s == m_editSession)
            runDetached(renewLease(s), this, kTag);
    });
}

QCoro::Task<void> ArtifactPanelController::renewLease(std::shared_ptr<DocumentEditSession> session)
{
    QPointer<ArtifactPanelController> self(this);
    // Renewal is only scheduled after a lease was granted, which needs an id, so the empty
    // fallback is not expected to be used.
    const QString id = session->backendArtifactId.value_or(QString());
    auto attempt = attemptLease(id);
    const LeaseAttempt result = co_await std::move(attempt);
    if (!self || session != m_editSession) {
        giveBackUnwanted(id, result);
        co_return;
    }
    if (result.lease) {
        // Renewing is the same request as acquiring, and the token that comes back replaces the
        // old one. Later saves and the final release read it from the session. Nothing visible
        // changed, so listeners are not told.
        session->leaseToken = result.lease->leaseToken;
        co_return;
    }
    // The lease has passed to someone else. Dropping the token keeps endEditSession from releasing
    // a lease no longer held, and stopping both timers ends the requests for this session.
    if (result.lockedBy) {
        session->lockedBy = result.lockedBy;
        session->leaseToken.reset();
        m_leaseRenewTimer->stop();
        m_leaseRetryTimer->stop();
        notifyListeners();
        co_return;
    }
    // Any other failure keeps the token, so saves go on sending it. The next try comes after
    // leaseRetryDelay (120 * 1000 ms, two minutes) instead of the 50 minutes of
    // leaseRenewInterval, and each failed try sets up another.
    panelLine(QStringLiteral("write-lease renewal failed: ") + result.failure.value_or(QString()));
    std::weak_ptr<DocumentEditSession> weak = session;
    m_leaseRetryTimer->stop();
    m_leaseRetryTimer->start(leaseRetryDelay, true, [this, weak] {
        const std::shared_ptr<DocumentEditSession> s = weak.lock();
        if (s && s == m_editSession)
            runDetached(renewLease(s), this, kTag);
    });
}

void ArtifactPanelController::endEditSession()
{
    m_leaseRenewTimer->stop();
    m_leaseRetryTimer->stop();
    // The member is emptied before the release starts. A lease request still under way then finds
    // that its session is no longer current and gives its lease back itself.
    const std::shared_ptr<DocumentEditSession> session = std::move(m_editSession);
    m_editSession.reset();
    if (session && session->leaseToken && session->backendArtifactId)
        runDetached(ArtifactIO::releaseWriteLease(*session->backendArtifactId, *session->leaseToken), nullptr, kTag);
}

void ArtifactPanelController::releaseLeaseBeforeQuit()
{
    m_leaseRenewTimer->stop();
    m_leaseRetryTimer->stop();
    const std::shared_ptr<DocumentEditSession> session = std::move(m_editSession);
    m_editSession.reset();
    if (!session || !session->leaseToken || !session->backendArtifactId)
        return;
    // The event loop has stopped: run a short one of our own until the release is through.
    // The release may end after this returns, so it reaches the loop only through a guard.
    QEventLoop loop;
    // Shared with the coroutine, which may still write to it after this function has returned.
    auto done = std::make_shared<bool>(false);
    // The values come in as parameters and not as captures, because a coroutine copies its
    // parameters into its own frame while captures would stay in the lambda object, which is gone
    // once this function returns.
    auto release = [](QString id, QString token, std::shared_ptr<bool> finished,
                      QPointer<QEventLoop> wait) -> QCoro::Task<void> {
        auto call = ArtifactIO::releaseWriteLease(id, token, quitReleaseLimit);
        co_await std::move(call);
        *finished = true;
        if (wait)
            wait->quit();
    };
    runDetached(release(*session->backendArtifactId, *session->leaseToken, done, QPointer<QEventLoop>(&loop)), nullptr,
                kTag);
    // The release may already have finished without suspending. Its quit() would then have come
    // before exec() and had no effect, leaving the loop to wait for the timer.
    if (!*done) {
        // The backstop fires 200 ms after the request's own limit, at 2200 ms, so a release that
        // ends in its own timeout can normally finish first. It also ends the wait when the
        // release throws and `finished` is never set.
        QTimer::singleShot(quitReleaseLimit + std::chrono::milliseconds(200), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// ---- saving ----

QCoro::Task<void> ArtifactPanelController::saveToSource()
{
    QPointer<ArtifactPanelController> self(this);
    if (!m_current)
        co_return;
    if (!m_current->canSaveToSource())
        throw StateError(QStringLiteral("No save destination. Use Save as… (exportAs) instead."));
    // A second save during a running one returns quietly without waiting for it, so a normal
    // return does not prove that the buffer was saved.
    if (m_isSaving)
        co_return;
    m_isSaving = true;
    m_error.reset();
    notifyListeners();

    // The copy shares ownership of the buffer, so the raw `buffer` pointer below stays valid
    // across the await even if another document is opened meanwhile.
    const OpenArtifact artifact = *m_current;
    const std::shared_ptr<DocumentEditSession> session = m_editSession;
    auto *buffer = dynamic_cast<EditableArtifact *>(artifact.buffer.get());
    // Serialised once: exactly these bytes become the saved state, whatever is typed meanwhile.
    const QByteArray bytes = buffer->serialize();
    std::exception_ptr failure;
    try {
        auto save = ArtifactIO::saveBytesToSource(artifact, bytes, session ? session->contentHash : std::nullopt,
                                                  session ? session->leaseToken : std::nullopt);
        const std::optional<QString> hash = co_await std::move(save);
        // The next save sends this hash as the state it builds on. It goes to the session captured
        // at the start, so a document opened during the save is not given a foreign hash. When no
        // hash comes back, the old one stays.
        if (session && hash)
            session->contentHash = hash;
        // The buffer may have been disposed while the bytes were on their way, for example by
        // discardChanges; the save still counts, but the buffer is left alone.
        if (self && !buffer->isDisposed()) {
            if (auto *markdown = dynamic_cast<MarkdownBuffer *>(buffer))
                markdown->setOriginalText(QString::fromUtf8(bytes));
            // Compared before markClean. If "a,b" was sent and the user has since typed "a,bc",
            // the saved state becomes "a,b" and the buffer is marked dirty again, so the extra "c"
            // still counts as unsaved.
            const bool editedMeanwhile = buffer->serialize() != bytes;
            buffer->markClean(bytes);
            if (editedMeanwhile)
                buffer->markDirty();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    // The failure is both kept for the panel and rethrown below, so callers must expect an
    // exception as well as the error state. The saving flag is cleared first, which allows another
    // try.
    if (failure)
        m_error = whatOf(failure);
    m_isSaving = false;
    notifyListeners();
    if (failure)
        std::rethrow_exception(failure);
}

void ArtifactPanelController::discardChanges()
{
    EditableArtifact *old = editableBuffer();
    if (!old)
        return;
    std::shared_ptr<Artifact> fresh;
    try {
        // The replacement is built before the old buffer is touched. If building throws or yields
        // nothing, the edits and the open document stay as they were.
        fresh = buildEditableBuffer(old->originalBytes(), m_current->format);
    } catch (const std::exception &e) {
        panelLine(QStringLiteral("discard failed: ") + QString::fromUtf8(e.what()));
        return;
    }
    if (!fresh)
        return;
    // The listener is detached before disposal and attached again once m_current holds the new
    // buffer, so edit tracking follows the buffer on show. The edit session is not touched: its
    // lease and content hash remain in use.
    detachBufferListener();
    old->dispose();
    const OpenArtifact was = *m_current;
    m_current = OpenArtifact(std::move(fresh), was.format, was.id, was.source, was.title, was.summary,
                             was.backendArtifactId, was.openedFromConversationId);
    attachBufferListener();
    notifyListeners();
}

QCoro::Task<QString> ArtifactPanelController::saveAsNewDocument()
{
    if (!m_current)
        throw StateError(QStringLiteral("No document is open."));
    const EditableArtifact *buffer = editableBuffer();
    if (!buffer)
        throw StateError(QStringLiteral("This artifact has no editable content to copy."));
    // Bytes, name and format are all taken before the await. Nothing after it reads a member, so
    // the upload can finish even if the panel has moved on. The open buffer is not marked clean,
    // since its own source was not written.
    const QByteArray bytes = buffer->serialize();
    const QString name = ArtifactIO::documentFilename(m_current->title, m_current->format, QStringLiteral(" (copy)"));
    const DocumentFormat format = m_current->format;

    // A folder of our own (readable by this user only), removed with everything in it afterwards.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw StateError(QStringLiteral("Could not create a temporary folder: ") + dir.errorString());
    const QString path =
        dir.filePath(QStringLiteral("saveasnew_") + QString::number(QDateTime::currentMSecsSinceEpoch()) +
                     QLatin1Char('_') + safeFileName(name));
    {
        QFile file(path);
        // The flush makes buffered write errors show up here and not when the file closes. The
        // enclosing block closes the file before the upload reads it by path.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
            throw StateError(QStringLiteral("Could not write the copy: ") + file.errorString());
    }
    Attachment attachment;
    attachment.id = QStringLiteral("pending");
    // The document keeps its real name; only the temporary path uses the cleaned one.
    attachment.fileName = name;
    attachment.fileType = AttachmentFileType::document;
    attachment.mimeType = formatContentType(format);
    attachment.size = bytes.size();
    attachment.path = path;
    attachment.uploadStatus = UploadStatus::uploading;
    attachment.uploadProgress = 0;
    auto upload = FileUploadService::instance().uploadFile(attachment);
    const Attachment uploaded = co_await std::move(upload);
    dir.remove();
    // The upload reports failure through the returned status, which is turned into an exception
    // here so that a returned name means the upload did not end in error.
    if (uploaded.uploadStatus == UploadStatus::error)
        throw StateError(uploaded.errorMessage.value_or(QStringLiteral("Upload failed.")));
    co_return name;
}

QCoro::Task<std::optional<QString>> ArtifactPanelController::exportAs(std::optional<DocumentFormat> format)
{
    const EditableArtifact *buffer = editableBuffer();
    if (!buffer)
        co_return std::nullopt;
    // A copy, because the save dialog can stay open while m_current changes. The bytes are also
    // taken before the dialog, so later typing is not in the exported file, and exporting does not
    // mark the buffer clean.
    const OpenArtifact artifact = *m_current;
    const DocumentFormat target = format.value_or(artifact.format);
    QByteArray bytes = serializeFor(*buffer, target);
    auto save = ArtifactIO::exportLocal(std::move(bytes), artifact, target);
    const std::optional<QString> path = co_await std::move(save);
    co_return path;
}

QCoro::Task<void> ArtifactPanelController::exportMarkdownConverted(QString target)
{
    QPointer<ArtifactPanelController> self(this);
    const auto *markdown = m_current ? dynamic_cast<const MarkdownBuffer *>(m_current->buffer.get()) : nullptr;
    // Calls for anything but an open markdown buffer, or during a running export, end without an
    // error.
    if (!markdown || m_isExporting)
        co_return;
    m_isExporting = true;
    notifyListeners();
    const QString title = m_current->title;
    const QString text = markdown->rawMarkdown();
    std::exception_ptr failure;
    try {
        auto convert = ArtifactIO::convertMarkdown(title, text, target);
        QByteArray bytes = co_await std::move(convert);
        auto save = ArtifactIO::saveRawBytesAs(std::move(bytes), target,
                                               ArtifactIO::documentFilenameWithExtension(title, target));
        co_await std::move(save);
    } catch (...) {
        // Held back until the exporting flag is cleared; otherwise a failed conversion would block
        // every later export. Unlike a failed save, it does not set m_error, so reporting it is
        // left to the caller.
        failure = std::current_exception();
    }
    if (self) {
        m_isExporting = false;
        notifyListeners();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// ---- the unsaved-changes question ----

QCoro::Task<bool> ArtifactPanelController::confirmLeavingUnsavedChanges()
{
    QPointer<ArtifactPanelController> self(this);
    if (!hasUnsavedChanges() || dropAgreed())
        co_return true;
    UiHost *host = UiHost::instance();
    if (!host)
        co_return false; // nobody to ask: the edits stay

    enum class Choice { discard, cancel, save };
    // Starts as cancel, so a dialog closed without any of its buttons keeps the edits. It is
    // shared because the button callbacks hold it too.
    auto choice = std::make_shared<Choice>(Choice::cancel);
    DialogRequest request;
    request.title = QStringLiteral("Unsaved Changes");
    request.content = QStringLiteral("\"") + m_current->title +
                      QStringLiteral("\" has changes that are not saved. Save them before you go on?");
    request.actions.append(DialogAction{QStringLiteral("Discard"), [choice] { *choice = Choice::discard; }, false});
    request.actions.append(DialogAction{QStringLiteral("Cancel"), [choice] { *choice = Choice::cancel; }, false});
    // Save is offered only where saveToSource has a destination; without one it would throw.
    if (m_current->canSaveToSource())
        request.actions.append(DialogAction{QStringLiteral("Save"), [choice] { *choice = Choice::save; }, true});
    // Kept only to recognise the buffer by address afterwards, not to read through it.
    const Artifact *asked = m_current->buffer.get();

    auto dialog = host->showDialog(request);
    co_await std::move(dialog);
    // The answer was about one particular buffer. If that is no longer the open one, the answer is
    // void and the caller must not go on.
    if (!self || !m_current || m_current->buffer.get() != asked)
        co_return false;
    // The edits may have been saved while the dialog was up, in which case the choice no longer
    // matters.
    if (!hasUnsavedChanges())
        co_return true;
    switch (*choice) {
    case Choice::cancel: co_return false;
    case Choice::discard:
        // Nothing is thrown away here. The buffer and its edit count are recorded together, so the
        // consent covers the edits seen so far and not ones typed later; replacing the buffer is
        // up to the caller.
        m_dropAgreedBuffer = asked;
        m_dropAgreedEdits = m_bufferEdits;
        co_return true;
    case Choice::save: break;
    }
    std::exception_ptr failure;
    try {
        // If another save is already running this returns at once, and the check at the end then
        // answers false while the buffer is still dirty.
        auto save = saveToSource();
        co_await std::move(save);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (failure) {
        ToastRequest toast;
        toast.title = QStringLiteral("Could not save");
        toast.message = saveFailureText(failure);
        toast.variant = ToastVariant::error;
        // Looked up again because the host found earlier may have gone during the awaits. Without
        // one the failure shows only in the panel's error state.
        if (UiHost *ui = UiHost::instance())
            ui->showToast(toast);
        co_return false;
    }
    // Edits typed while it saved are still unsaved.
    co_return !hasUnsavedChanges();
}

} // namespace solmek
