/*
 * Runs the document panel: it holds the one open artifact, the loading and error state around it,
 * the conversations' bound artifacts and the saved width. An opening checks the address, asks
 * about unsaved edits, starts the loading state, fetches and parses, then hands the result to
 * open(), which swaps the artifact in. Much of this waits in coroutines, so m_generation is raised
 * by each new loading or opening, and code that resumes compares it with the number it took
 * before. Code that resumes also checks through a QPointer that the controller still exists.
 * Changes to this state are announced by notifyListeners().
 */
#include "services/artifact_panel/artifact_panel_controller.h"

#include "models/state_error.h"
#include "platform/preferences.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifact_panel_buffers.h"
#include "services/artifact_panel/csv_buffer.h"
#include "services/artifact_panel/document_format_detector.h"
#include "services/artifact_panel/editable_artifact.h"
#include "services/artifact_panel/video_artifact.h"
#include "services/artifact_panel/xlsx_buffer.h"
#include "services/artifact_panel/xlsx_read_control.h"
#include "services/artifact_panel/xlsx_read_error.h"
#include "services/chat/chat_service.h"
#include "services/chat/conversation_id_notifier.h"
#include "services/http/error_translator.h"
#include "state/shell_chrome_state.h"
#include "utils/run_detached.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QFutureWatcher>
#include <QMetaMethod>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ArtifactPanel");

void panelLine(const QString &text) { qDebug().noquote() << QStringLiteral("[ArtifactPanel] ") + text; }

// The object's address in hex, which only tells instances apart in the log.
QString hashOf(const void *object) { return QString::number(quintptr(object), 16); }

// Keeps the query out of messages: "/files/a.bin?sig=1" becomes "/files/a.bin".
QString cutBeforeQuery(const QString &url)
{
    const qsizetype q = url.indexOf(QLatin1Char('?'));
    return q < 0 ? url : url.left(q);
}

// The formats that may get a save address. A workbook is parsed into a buffer too, but is not
// written back in place.
bool isLeasedFormat(DocumentFormat format)
{
    return format == DocumentFormat::markdown || format == DocumentFormat::csv;
}

// Why an address may not open in the panel, or none when it may: web addresses with a host, and
// paths on the API host; never a local file, a network share or another application's scheme.
std::optional<QString> refusalOf(const QString &url)
{
    const QString text = url.trimmed();
    // Strict mode rejects a malformed address instead of repairing it, so what is checked here is
    // what was written.
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid())
        return QStringLiteral("not a valid address");
    const QString scheme = parsed.scheme().toLower();
    if (scheme.isEmpty()) {
        // The client resolves a rooted path against the API host.
        if (text.startsWith(QLatin1Char('/')) && !text.startsWith(QLatin1String("//")))
            return std::nullopt;
        // "//server/share" ends here: it starts with a slash but names a host, so it is not a path
        // on the API host.
        return QStringLiteral("no scheme");
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QStringLiteral("scheme ") + scheme + QLatin1Char(':');
    // "https:report.pdf" has an accepted scheme but names no server.
    if (parsed.host().isEmpty())
        return QStringLiteral("no host");
    return std::nullopt;
}

// A refused address as the log shows it: its scheme only, so no local path or signature shows.
QString loggable(const QString &url)
{
    const QString scheme = QUrl(url.trimmed()).scheme().toLower();
    return scheme.isEmpty() ? QStringLiteral("(relative address)") : scheme + QStringLiteral(":…");
}

} // namespace

ArtifactPanelController::ArtifactPanelController(QObject *parent, PanelTimerFactory timers) : QObject(parent)
{
    const PanelTimerFactory make = timers ? std::move(timers) : PanelTimerFactory(&makeEventLoopPanelTimer);
    m_leaseRenewTimer = make();
    m_leaseRetryTimer = make();
    if (Preferences::contains(widthKey)) {
        // A stored value that is not a number leaves the default width in place.
        bool ok = false;
        const double stored = Preferences::value(widthKey).toDouble(&ok);
        if (ok) {
            m_width = stored;
            notifyListeners();
        }
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ArtifactPanelController::releaseLeaseBeforeQuit);
    ConversationIdNotifier &created = ChatService::newConversationNotifier();
    // The controller is the context object, so the connection ends with it. The lambda keeps a
    // reference to the notifier, which therefore has to outlive the connection.
    connect(&created, &ConversationIdNotifier::changed, this, [this, &created] {
        if (created.value() && !created.value()->isEmpty())
            bindPendingTo(*created.value());
    });
}

ArtifactPanelController::~ArtifactPanelController() { dispose(); }

void ArtifactPanelController::notifyListeners()
{
    const QString tag = QStringLiteral("[Controller#") + hashOf(this) + QLatin1Char(']');
    const bool listeners = isSignalConnected(QMetaMethod::fromSignal(&ArtifactPanelController::changed));
    qDebug().noquote() << tag + QStringLiteral(" notifyListeners START hasListeners=") +
                              (listeners ? QStringLiteral("true") : QStringLiteral("false"));
    Q_EMIT changed();
    qDebug().noquote() << tag + QStringLiteral(" notifyListeners END");
}

bool ArtifactPanelController::isShown() const
{
    // close() leaves m_visible as it was, so this test is what hides an empty panel whose flag is
    // still true.
    if (!m_current && !m_isLoading && !m_error)
        return false;
    return m_visible;
}

bool ArtifactPanelController::currentIsBoundToActiveConversation() const
{
    if (!m_activeConversationId || !m_current || !m_current->backendArtifactId)
        return false;
    // value() gives an empty list for an unknown conversation and, unlike operator[], adds no
    // entry.
    const QList<BoundArtifact> bound = m_bindings.value(*m_activeConversationId);
    for (const BoundArtifact &a : bound) {
        if (a.artifactId == *m_current->backendArtifactId)
            return true;
    }
    return false;
}

EditableArtifact *ArtifactPanelController::editableBuffer() const
{
    // Null when nothing is open and also when the open buffer is of a read-only kind, so callers
    // need a single test.
    return m_current ? dynamic_cast<EditableArtifact *>(m_current->buffer.get()) : nullptr;
}

bool ArtifactPanelController::hasUnsavedChanges() const
{
    const EditableArtifact *buffer = editableBuffer();
    return buffer && buffer->isDirty();
}

// Consent to lose edits counts for one buffer at one edit count. If the user agreed after 3
// changes and then types again, the count is 4 and the question is due once more.
bool ArtifactPanelController::dropAgreed() const
{
    return m_current && m_current->buffer.get() == m_dropAgreedBuffer && m_bufferEdits == m_dropAgreedEdits;
}

void ArtifactPanelController::attachBufferListener()
{
    if (!m_current || !m_current->buffer)
        return;
    Artifact *buffer = m_current->buffer.get();
    // Both are reset for each buffer. A new buffer may be allocated at the address of an old one,
    // and a pointer left over would then pass as consent for it.
    m_bufferEdits = 0;
    m_dropAgreedBuffer = nullptr;
    m_bufferListener = connect(buffer, &Artifact::changed, this, [this] {
        // Counted before the listeners run, so a listener that asks dropAgreed() already gets the
        // answer for the changed buffer.
        ++m_bufferEdits;
        const bool listeners = isSignalConnected(QMetaMethod::fromSignal(&ArtifactPanelController::changed));
        qDebug().noquote() << QStringLiteral("[Controller#") + hashOf(this) +
                                  QStringLiteral("] buffer fired; calling notifyListeners (listeners=") +
                                  (listeners ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(')');
        notifyListeners();
    });
    qDebug().noquote() << QStringLiteral("[Controller#") + hashOf(this) +
                              QStringLiteral("] _bufferListener attached to ") +
                              QString::fromLatin1(buffer->metaObject()->className()) + QLatin1Char('#') +
                              hashOf(buffer) + QStringLiteral(" (listenerHash=") + hashOf(&m_bufferListener) +
                              QLatin1Char(')');
}

void ArtifactPanelController::detachBufferListener()
{
    // Clearing the handle afterwards makes a second call harmless, which close() followed by
    // dispose() relies on.
    if (m_bufferListener)
        disconnect(m_bufferListener);
    m_bufferListener = {};
}

// Leaves m_current set; the callers reset it themselves. They detach the listener first, so a
// change signalled during disposal does not reach the panel.
void ArtifactPanelController::disposeCurrentBuffer()
{
    if (m_current && m_current->buffer)
        m_current->buffer->dispose();
}

// ---- opening and loading ----

namespace {

// What the worker thread hands back: either the content or the exception. The exception pointer
// carries an error over to the waiting coroutine, where it is thrown again.
struct WorkbookRead {
    std::optional<XlsxContent> content;
    std::exception_ptr failure;
};

} // namespace

// Parses a workbook on a pool thread while the panel stays responsive. A null result means the
// reading was cancelled or the controller is gone; a failed read throws. Stopping the previous
// reading first keeps at most one reading current.
QCoro::Task<std::shared_ptr<Artifact>> ArtifactPanelController::readWorkbook(QByteArray bytes)
{
    QPointer<ArtifactPanelController> self(this);
    stopReading();
    auto control = std::make_shared<XlsxReadControl>();
    auto promise = std::make_shared<QPromise<WorkbookRead>>();
    promise->setProgressRange(0, 1000);
    // Progress travels through the promise, and the watcher passes it on in the thread it lives
    // in, so the worker does not touch the controller. The control owns the promise but not the
    // other way round, so the two shared pointers form no cycle.
    control->onProgress = [promise](int permille) { promise->setProgressValue(permille); };
    QFuture<WorkbookRead> future = promise->future();
    QFutureWatcher<WorkbookRead> watcher;
    connect(&watcher, &QFutureWatcherBase::progressValueChanged, this, [this, control](int permille) {
        // Progress still queued from a replaced reading has another control object and is dropped.
        if (m_reading != control)
            return;
        m_readProgress = permille;
        Q_EMIT readProgressChanged();
    });
    // Set after the connect, so no early progress is missed.
    watcher.setFuture(future);
    m_reading = control;
    m_readProgress = 0;
    Q_EMIT readProgressChanged();
    promise->start();
    QThreadPool *pool = m_readerPool ? m_readerPool.data() : QThreadPool::globalInstance();
    // The task holds its own shares of the promise, the control and the bytes, so it can run to
    // its end even when the controller has been destroyed.
    pool->start([promise, control, bytes] {
        WorkbookRead read;
        try {
            read.content = XlsxBuffer::read(bytes, {}, control.get());
        } catch (...) {
            // An exception that left the pool's thread would end the program, so it is stored and
            // travels with the result.
            read.failure = std::current_exception();
        }
        // The result has to be in place before finish(), which wakes the waiting coroutine.
        promise->addResult(std::move(read));
        promise->finish();
    });
    const WorkbookRead read = co_await future;
    if (!self)
        co_return std::shared_ptr<Artifact>();
    // When stopReading() ran in the meantime these fields are already cleared, and they may belong
    // to a newer reading.
    if (m_reading == control) {
        m_reading.reset();
        m_readProgress.reset();
        Q_EMIT readProgressChanged();
    }
    // Tested before the failure, so whatever a cancelled reading threw is dropped and not shown as
    // an error.
    if (control->isCancelled())
        co_return std::shared_ptr<Artifact>();
    if (read.failure)
        std::rethrow_exception(read.failure);
    // Built after the wait and not in the worker, because the buffer is a QObject and belongs to
    // the thread that creates it.
    std::shared_ptr<Artifact> buffer = XlsxBuffer::fromContent(bytes, *read.content);
    co_return buffer;
}

// Only requests the stop: the worker may run on for a while. Forgetting the control here is what
// makes its late progress count for nothing.
void ArtifactPanelController::stopReading()
{
    if (!m_reading)
        return;
    m_reading->cancel();
    m_reading.reset();
    m_readProgress.reset();
    Q_EMIT readProgressChanged();
}

void ArtifactPanelController::cancelReading()
{
    if (!m_reading)
        return;
    panelLine(QStringLiteral("stopped reading \"") + m_loadingTitle.value_or(QString()) +
              QStringLiteral("\" at the user's request"));
    stopReading();
    // The opening that waits for this reading finds a newer generation and returns, so the
    // artifact that was open before stays.
    ++m_generation;
    m_isLoading = false;
    m_loadingTitle.reset();
    notifyListeners();
}

// Puts the panel into its loading state and leaves the open artifact and its buffer untouched, so
// a load that fails or is stopped loses nothing.
void ArtifactPanelController::beginLoading(const std::optional<QString> &title)
{
    stopReading();
    // Read before the fields below change, since afterwards isShown() would be true in every case.
    // The column is thus collapsed only when the panel appears, not on each load while it is on
    // screen.
    const bool wasShown = isShown();
    ++m_generation;
    m_isLoading = true;
    m_loadingTitle = title;
    m_error.reset();
    m_visible = true;
    if (!wasShown)
        ShellChromeState::setMiddleColumnCollapsed(true);
    notifyListeners();
}

// Ends the loading state with an error text, or with no error when the message is none. The
// generation stays, because nothing new has begun.
void ArtifactPanelController::cancelLoading(const std::optional<QString> &message)
{
    m_isLoading = false;
    m_error = message;
    notifyListeners();
}

// Makes the artifact current without asking; callers settle unsaved edits first. The old edit
// session ends while the old artifact is still in place, and the raised generation tells pending
// loads that they are out of date.
void ArtifactPanelController::open(OpenArtifact artifact)
{
    stopReading();
    ++m_generation;
    endEditSession();
    // This share keeps the old buffer alive past the swap, so that it can be disposed once the new
    // one is attached.
    const std::shared_ptr<Artifact> old = m_current ? m_current->buffer : nullptr;
    detachBufferListener();
    m_current = std::move(artifact);
    m_error.reset();
    m_isLoading = false;
    m_loadingTitle.reset();
    m_visible = true;
    ShellChromeState::setMiddleColumnCollapsed(true);
    attachBufferListener();
    // The same buffer can come back in a new artifact, and disposing it would break the one now
    // shown.
    if (old && old != m_current->buffer)
        old->dispose();
    notifyListeners();
}

// Answers at once when there is nothing to lose or the user has already agreed. Otherwise only an
// opening by the user leads to the question; one by the assistant is turned down with a log line.
QCoro::Task<bool> ArtifactPanelController::mayReplaceCurrent(OpenOrigin origin)
{
    if (!hasUnsavedChanges() || dropAgreed())
        co_return true;
    if (origin == OpenOrigin::assistant) {
        panelLine(QStringLiteral("kept the unsaved edits of \"") + m_current->title +
                  QStringLiteral("\"; an opening by the assistant does not replace them"));
        co_return false;
    }
    auto ask = confirmLeavingUnsavedChanges();
    const bool ok = co_await std::move(ask);
    co_return ok;
}

// Media go straight to open() with their address, while other formats are downloaded and parsed. A
// failure is shown in the panel and also thrown to the caller. A refused address, a declined
// question or a newer opening ends the call quietly.
QCoro::Task<void> ArtifactPanelController::openFromUrl(QString url, std::optional<DocumentFormat> format,
                                                       std::optional<QString> title, ArtifactOpenOptions options)
{
    QPointer<ArtifactPanelController> self(this);
    if (!title)
        title = titleFromPath(url);
    // A loading state a caller began is ended when the opening does not go ahead.
    const auto keepCurrent = [this] {
        if (!m_isLoading)
            return;
        m_isLoading = false;
        m_loadingTitle.reset();
        notifyListeners();
    };
    // Comes before the question, so the user is not asked to give up edits for an address that
    // will not open.
    if (!mayOpenAddress(url))
        co_return;
    {
        auto ask = mayReplaceCurrent(options.origin);
        const bool mayReplace = co_await std::move(ask);
        if (!self)
            co_return;
        if (!mayReplace) {
            keepCurrent();
            co_return;
        }
    }
    beginLoading(title);
    // Taken right after beginLoading() raised it. If this is 5 and another opening makes it 6,
    // each check below sees the difference and drops the outdated work.
    const int generation = m_generation;

    const auto openMedia = [&](DocumentFormat f) {
        OpenArtifact artifact(buildMediaArtifact(url, f), f, OpenArtifact::newId(), UrlSource{url, std::nullopt},
                              *title, options.summary, options.backendArtifactId, options.openedFromConversationId);
        open(std::move(artifact));
    };
    const std::optional<DocumentFormat> early = format ? format : DocumentFormatDetector::fromUrl(url);
    // A media format known from the caller or the address spares the download, since its artifact
    // needs only the address.
    if (early && formatIsMedia(*early)) {
        openMedia(*early);
        co_return;
    }

    std::exception_ptr failure;
    try {
        auto fetch = ArtifactIO::fetchUrl(url);
        const QByteArray bytes = co_await std::move(fetch);
        if (!self || m_generation != generation)
            co_return;
        // A format named by the caller wins over detection. Otherwise the bytes now help where the
        // address alone did not tell.
        const std::optional<DocumentFormat> detected = format ? format : DocumentFormatDetector::detect(url, bytes);
        if (!detected)
            throw StateError(QStringLiteral("Unsupported document format for ") + cutBeforeQuery(url));
        // Media recognised only by their bytes: the download is discarded and the artifact is
        // given the address.
        if (formatIsMedia(*detected)) {
            openMedia(*detected);
            co_return;
        }
        // Edits typed while the file downloaded are not replaced behind the user's back.
        if (hasUnsavedChanges() && !dropAgreed()) {
            auto ask = mayReplaceCurrent(options.origin);
            const bool mayReplace = co_await std::move(ask);
            if (!self || m_generation != generation)
                co_return;
            if (!mayReplace) {
                keepCurrent();
                co_return;
            }
        }
        std::shared_ptr<Artifact> buffer;
        if (*detected == DocumentFormat::xlsx) {
            auto reading = readWorkbook(bytes);
            buffer = co_await std::move(reading);
            if (!self || m_generation != generation)
                co_return;
            // With the generation unchanged, null comes from a reading that close() stopped;
            // keepCurrent() then finds the loading state already ended and does nothing.
            if (!buffer) {
                keepCurrent();
                co_return;
            }
        } else {
            buffer = buildEditableBuffer(bytes, *detected);
        }
        if (!buffer)
            throw StateError(QStringLiteral("No buffer builder for format ") + formatPrintedName(*detected));
        std::optional<QString> backendId = options.backendArtifactId;
        if (!backendId)
            backendId = idFromVelsaronDocUrl(url);
        // Only markdown and CSV are written back in place.
        const std::optional<QString> saveUrl = isLeasedFormat(*detected) ? options.saveUrl : std::nullopt;
        // open() ends the running edit session, so the new session has to be started after it.
        open(OpenArtifact(std::move(buffer), *detected, OpenArtifact::newId(), UrlSource{url, saveUrl}, *title,
                          options.summary, backendId, options.openedFromConversationId));
        if (saveUrl)
            startEditSession(options.contentHash, backendId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Only the load that is still current may put its error into the panel. The exception
        // reaches the caller either way.
        if (self && m_generation == generation)
            cancelLoading(friendlyErrorMessage(failure));
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> ArtifactPanelController::openFromBoundArtifact(BoundArtifact artifact, QString conversationId,
                                                                 OpenOrigin origin)
{
    if (!artifact.downloadUrl || artifact.downloadUrl->isEmpty()) {
        panelLine(QStringLiteral("openFromBoundArtifact: no downloadUrl on ") + artifact.artifactId +
                  QStringLiteral(" (") + artifact.fileName + QLatin1Char(')'));
        co_return;
    }
    // The recorded kind decides first, then the address. If neither tells, openFromUrl() goes by
    // the bytes and the artifact opens without a save address.
    std::optional<DocumentFormat> format = DocumentFormatDetector::fromKind(artifact.kind);
    if (!format)
        format = DocumentFormatDetector::fromUrl(*artifact.downloadUrl);
    ArtifactOpenOptions options;
    // Only artifacts with the role created or derived can be written back. A markdown one with the
    // id "a1" gets "/documents/a1/content"; with any other role it opens without a save address.
    const bool owned = artifact.role == BoundArtifactRole::created || artifact.role == BoundArtifactRole::derived;
    if (owned && format && isLeasedFormat(*format))
        options.saveUrl = ArtifactIO::documentPath(artifact.artifactId, QStringLiteral("content"));
    options.summary = artifact.summary;
    options.backendArtifactId = artifact.artifactId;
    options.openedFromConversationId = conversationId;
    options.origin = origin;
    auto opening = openFromUrl(*artifact.downloadUrl, format, artifact.fileName, std::move(options));
    co_await std::move(opening);
}

// The bytes are taken as CSV whatever the title says. They have no address behind them, so there
// is neither a loading state nor an edit session.
QCoro::Task<void> ArtifactPanelController::openFromBytes(QByteArray bytes, QString title)
{
    QPointer<ArtifactPanelController> self(this);
    auto ask = mayReplaceCurrent(OpenOrigin::user);
    const bool mayReplace = co_await std::move(ask);
    if (!self || !mayReplace)
        co_return;
    std::shared_ptr<Artifact> buffer = CsvBuffer::fromBytes(bytes);
    open(OpenArtifact(std::move(buffer), DocumentFormat::csv, OpenArtifact::newId(), InlineSource{}, title));
}

// The format is given, so nothing is detected or downloaded here and the loading state is skipped.
QCoro::Task<void> ArtifactPanelController::openVideo(QString url)
{
    QPointer<ArtifactPanelController> self(this);
    if (!mayOpenAddress(url))
        co_return;
    auto ask = mayReplaceCurrent(OpenOrigin::user);
    const bool mayReplace = co_await std::move(ask);
    if (!self || !mayReplace)
        co_return;
    open(OpenArtifact(std::make_shared<VideoArtifact>(url), DocumentFormat::video, OpenArtifact::newId(),
                      UrlSource{url, std::nullopt}, titleFromPath(url)));
}

// The shared gate of openFromUrl() and openVideo(). A refusal is logged and ends the opening, but
// sets no error in the panel.
bool ArtifactPanelController::mayOpenAddress(const QString &url)
{
    const std::optional<QString> refusal = refusalOf(url);
    if (!refusal)
        return true;
    panelLine(QStringLiteral("refused to open ") + loggable(url) + QStringLiteral(" (") + *refusal +
              QStringLiteral("): only http and https addresses with a host open in the panel"));
    // A loading state the caller began ends with nothing opened.
    if (m_isLoading) {
        m_isLoading = false;
        m_loadingTitle.reset();
        notifyListeners();
    }
    return false;
}

// ---- closing, visibility, size ----

void ArtifactPanelController::close()
{
    if (!m_current && !m_isLoading && !m_error)
        return;
    // The reading and the session end first, while the artifact they belong to is still there. The
    // listener goes before the buffer is disposed, and m_current is cleared last of these.
    stopReading();
    endEditSession();
    detachBufferListener();
    disposeCurrentBuffer();
    m_current.reset();
    m_error.reset();
    m_isLoading = false;
    m_loadingTitle.reset();
    ShellChromeState::setMiddleColumnCollapsed(false);
    notifyListeners();
}

// Closes only what the caller meant to close: if 7 was noted and a new opening made it 8, the
// newer artifact stays.
void ArtifactPanelController::closeIfStillOnGeneration(int generation)
{
    if (m_generation == generation)
        close();
}

// True means that the panel was closed; a declined question and a controller that is gone both
// give false.
QCoro::Task<bool> ArtifactPanelController::requestClose()
{
    QPointer<ArtifactPanelController> self(this);
    auto ask = confirmLeavingUnsavedChanges();
    const bool ok = co_await std::move(ask);
    if (!self || !ok)
        co_return false;
    close();
    co_return true;
}

// The generation comes from the caller, taken before the question, because something else may be
// opened while the question is on screen.
QCoro::Task<void> ArtifactPanelController::closeAfterQuestion(int generation)
{
    QPointer<ArtifactPanelController> self(this);
    auto ask = confirmLeavingUnsavedChanges();
    const bool ok = co_await std::move(ask);
    if (self && ok)
        closeIfStillOnGeneration(generation);
}

// Hiding keeps the artifact, its edits and its session. The buffer hears of the change before the
// listeners do, so they see it already adjusted.
void ArtifactPanelController::setVisibility(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (m_current && m_current->buffer)
        m_current->buffer->onVisibilityChanged(visible);
    notifyListeners();
}

void ArtifactPanelController::setWidth(double width)
{
    m_width = width;
    notifyListeners();
    Preferences::setValue(widthKey, width);
}

// ---- conversations ----

void ArtifactPanelController::setActiveConversation(const std::optional<QString> &conversationId)
{
    if (conversationId == m_activeConversationId)
        return;
    // Leaving for no conversation keeps the waiting picks. If they were made while the notifier
    // held "a" and it now holds "b", switching to "b" binds them. Switching to "a" drops them, as
    // that conversation existed before the picks.
    if (conversationId && !m_pendingBindings.isEmpty()) {
        // The conversation the server just made takes the picks; any other one drops them.
        const std::optional<QString> &created = ChatService::newConversationNotifier().value();
        if (created == conversationId && created != m_pendingSince)
            bindPendingTo(*conversationId);
        else
            m_pendingBindings.clear();
    }
    // Only the step from a conversation to none closes the panel; moving between two conversations
    // leaves the artifact open.
    const bool clears = m_activeConversationId.has_value() && !conversationId.has_value();
    m_activeConversationId = conversationId;
    if (!clears) {
        notifyListeners();
        return;
    }
    // After the current frame, unless something newer was opened or loaded meanwhile; unsaved
    // edits are asked about first.
    const int generation = m_generation;
    // The controller is the context object, so the call is dropped if it is destroyed before the
    // timer fires.
    QTimer::singleShot(0, this, [this, generation] {
        if (m_generation != generation)
            return;
        if (!hasUnsavedChanges()) {
            close();
            return;
        }
        runDetached(closeAfterQuestion(generation), this, kTag);
    });
}

void ArtifactPanelController::bindToConversation(const QString &conversationId, const BoundArtifact &artifact)
{
    // operator[] creates the list on the first binding. An id that is already bound keeps its
    // first record, and nobody is notified.
    QList<BoundArtifact> &list = m_bindings[conversationId];
    for (const BoundArtifact &a : list) {
        if (a.artifactId == artifact.artifactId)
            return;
    }
    list.append(artifact);
    panelLine(QStringLiteral("bind (stub): conv=") + conversationId + QStringLiteral(" artifact=") +
              artifact.artifactId + QStringLiteral(" kind=") + artifact.kind);
    notifyListeners();
}

void ArtifactPanelController::bindToNewConversation(const BoundArtifact &artifact)
{
    for (const BoundArtifact &a : std::as_const(m_pendingBindings)) {
        if (a.artifactId == artifact.artifactId)
            return;
    }
    // Noted at the first pick only. Later picks join the same wait, so a conversation created
    // after the first one still counts as new.
    if (m_pendingBindings.isEmpty())
        m_pendingSince = ChatService::newConversationNotifier().value();
    m_pendingBindings.append(artifact);
    panelLine(QStringLiteral("bind waits for the new conversation: artifact=") + artifact.artifactId);
}

void ArtifactPanelController::bindPendingTo(const QString &conversationId)
{
    // The list is emptied before the loop, because bindToConversation() notifies listeners, and
    // one that leads back here must not bind the picks twice.
    const QList<BoundArtifact> pending = std::exchange(m_pendingBindings, {});
    for (const BoundArtifact &artifact : pending) {
        // The open copy of the pick now belongs to the conversation too.
        if (m_current && !m_current->openedFromConversationId && m_current->backendArtifactId == artifact.artifactId)
            m_current->openedFromConversationId = conversationId;
        bindToConversation(conversationId, artifact);
    }
}

void ArtifactPanelController::unbindFromConversation(const QString &conversationId, const QString &artifactId)
{
    // find() instead of operator[], so that an unknown conversation does not gain an empty entry.
    auto it = m_bindings.find(conversationId);
    if (it == m_bindings.end())
        return;
    const qsizetype removed = it->removeIf([&](const BoundArtifact &a) { return a.artifactId == artifactId; });
    if (removed == 0)
        return;
    panelLine(QStringLiteral("unbind (stub): conv=") + conversationId + QStringLiteral(" artifact=") + artifactId);
    notifyListeners();
}

QList<BoundArtifact> ArtifactPanelController::boundFor(const QString &conversationId) const
{
    return m_bindings.value(conversationId);
}

void ArtifactPanelController::bumpConversationArtifactsRefresh(const QString &conversationId)
{
    // Set before the signal, so a handler can read which conversation is meant. The counter makes
    // two refreshes of the same conversation distinct.
    m_lastRefreshedConversationId = conversationId;
    ++m_conversationArtifactsRefresh;
    Q_EMIT conversationArtifactsRefreshChanged(m_conversationArtifactsRefresh);
}

// ---- helpers ----

QString ArtifactPanelController::titleFromPath(const QString &path)
{
    // "/docs/Q1%20plan.csv?v=2" gives "Q1%20plan.csv": the query goes and percent escapes stay as
    // they are. Backslashes separate too, and a path without any name, such as "/", gives
    // "Document".
    QString text = path;
    const qsizetype cut = text.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        text.truncate(cut);
    const QStringList pieces = text.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QStringLiteral("Document") : pieces.last();
}

// A path like "/api/documents/42/content" on one of the accepted hosts gives "42". A relative
// address has no host and so gives none.
std::optional<QString> ArtifactPanelController::idFromVelsaronDocUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return std::nullopt;
    const QString host = parsed.host().toLower();
    const bool ours = host.contains(QLatin1String("velsaron")) || host.contains(QLatin1String("solmek")) ||
                      host == QLatin1String("localhost");
    if (!ours)
        return std::nullopt;
    const QStringList segments = parsed.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The bound leaves out the last segment, since a closing "documents" has no id after it.
    for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
        if (segments[i] == QLatin1String("documents")) {
            // "available" in the place of the id is a fixed path and not a document, so the search
            // ends there.
            if (segments[i + 1] == QLatin1String("available"))
                return std::nullopt;
            return segments[i + 1];
        }
    }
    return std::nullopt;
}

// Runs once, whether it is called directly or by the destructor. The reading is cancelled without
// the progress signal that stopReading() sends, and the coroutine waiting for it sees the
// cancellation when it resumes.
void ArtifactPanelController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_reading)
        m_reading->cancel();
    endEditSession();
    detachBufferListener();
    disposeCurrentBuffer();
    m_current.reset();
}

} // namespace solmek
