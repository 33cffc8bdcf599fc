#pragma once

#include "models/bound_artifact.h"
#include "services/artifact_panel/document_edit_session.h"
#include "services/artifact_panel/document_format.h"
#include "services/artifact_panel/open_artifact.h"
#include "services/artifact_panel/panel_timer.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <chrono>
#include <memory>
#include <optional>

namespace solmek {

class Artifact;
class EditableArtifact;
class XlsxReadControl;

// Who asks for an opening: the user's hand asks before a buffer with unsaved edits is replaced;
// the assistant never replaces one.
enum class OpenOrigin { user, assistant };

struct ArtifactOpenOptions {
    std::optional<QString> backendArtifactId;
    std::optional<QString> contentHash;
    std::optional<QString> openedFromConversationId;
    // Where the bytes are written back; a write lease is held only for markdown and CSV.
    std::optional<QString> saveUrl;
    std::optional<QString> summary;
    OpenOrigin origin = OpenOrigin::user;
};

// Root model of the artifact side panel: what is shown, the loading state, the write lease of an
// editable library document, saving, exports, the documents bound to each conversation and the
// panel width. Overlapping loads are ordered by `generation`: a result is applied only while the
// counter still has the value it had when the work began. Every visible change tells changed().
class ArtifactPanelController : public QObject {
    Q_OBJECT
public:
    static inline const QString widthKey = QStringLiteral("document_panel_width");
    static constexpr std::chrono::milliseconds leaseRenewInterval{3000 * 1000};
    static constexpr std::chrono::milliseconds leaseRetryDelay{120 * 1000};
    // How long the lease release may hold up quitting.
    static constexpr std::chrono::milliseconds quitReleaseLimit{2000};

    // `timers` makes the lease timers (event-loop timers when empty).
    explicit ArtifactPanelController(QObject *parent = nullptr, PanelTimerFactory timers = {});
    ~ArtifactPanelController() override;

    // ---- state ----
    const std::optional<OpenArtifact> &current() const { return m_current; }
    std::optional<double> width() const { return m_width; }
    bool isSaving() const { return m_isSaving; }
    bool isExporting() const { return m_isExporting; }
    bool visible() const { return m_visible; }
    const std::optional<QString> &error() const { return m_error; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString> &loadingTitle() const { return m_loadingTitle; }
    // The lease state of the open saveable document, or none.
    const DocumentEditSession *editSession() const { return m_editSession.get(); }
    const std::optional<QString> &activeConversationId() const { return m_activeConversationId; }
    int conversationArtifactsRefresh() const { return m_conversationArtifactsRefresh; }
    const std::optional<QString> &lastRefreshedConversationId() const { return m_lastRefreshedConversationId; }
    int generation() const { return m_generation; }
    // Thousandths of a workbook read so far while one reads on a worker thread, else none.
    std::optional<int> readProgress() const { return m_readProgress; }

    // Something is open, loading or failed, and the user has not hidden the panel.
    bool isShown() const;
    // True while an artifact is open in the panel.
    bool isOpen() const { return m_current.has_value(); }
    bool currentIsBoundToActiveConversation() const;
    // The open buffer holds edits not yet saved.
    bool hasUnsavedChanges() const;

    // ---- opening and loading ----
    // Fails (after showing the failure in the panel) by passing the failure on.
    QCoro::Task<void> openFromUrl(QString url, std::optional<DocumentFormat> format = std::nullopt,
                                  std::optional<QString> title = std::nullopt, ArtifactOpenOptions options = {});
    QCoro::Task<void> openFromBoundArtifact(BoundArtifact artifact, QString conversationId,
                                            OpenOrigin origin = OpenOrigin::user);
    // Client-made CSV bytes; never saveable in place.
    QCoro::Task<void> openFromBytes(QByteArray bytes, QString title);
    QCoro::Task<void> openVideo(QString url);
    // Shows a ready artifact, replacing whatever is open (no question asked).
    void open(OpenArtifact artifact);
    void beginLoading(const std::optional<QString> &title);
    void cancelLoading(const std::optional<QString> &message);
    // Stops the workbook being read; what was open stays. Nothing when none is read.
    void cancelReading();
    // The pool workbooks are read on (the global pool by default).
    void setReaderPool(QThreadPool *pool) { m_readerPool = pool; }

    // ---- closing, visibility, size ----
    void close();
    void closeIfStillOnGeneration(int generation);
    // Asks about unsaved edits first; true when the panel was closed.
    QCoro::Task<bool> requestClose();
    void setVisibility(bool visible);
    void toggleVisibility() { setVisibility(!m_visible); }
    void setWidth(double width);

    // ---- editing and saving ----
    QCoro::Task<void> saveToSource();
    void discardChanges();
    // The new document's file name.
    QCoro::Task<QString> saveAsNewDocument();
    // The save dialog; the chosen path, none when cancelled or nothing editable is open.
    QCoro::Task<std::optional<QString>> exportAs(std::optional<DocumentFormat> format = std::nullopt);
    // `target` is "pdf" or "docx".
    QCoro::Task<void> exportMarkdownConverted(QString target);
    // The unsaved-changes question when the open buffer is dirty: true when the caller may go on
    // (nothing unsaved, saved, or discarded), false when the user keeps editing.
    QCoro::Task<bool> confirmLeavingUnsavedChanges();

    // ---- conversations ----
    void setActiveConversation(const std::optional<QString> &conversationId);
    void bindToConversation(const QString &conversationId, const BoundArtifact &artifact);
    // A pick on a chat the server has not made yet: bound as soon as
    // ChatService::newConversationNotifier names the conversation, dropped when another one
    // becomes active first.
    void bindToNewConversation(const BoundArtifact &artifact);
    const QList<BoundArtifact> &pendingBindings() const { return m_pendingBindings; }
    void unbindFromConversation(const QString &conversationId, const QString &artifactId);
    QList<BoundArtifact> boundFor(const QString &conversationId) const;
    void bumpConversationArtifactsRefresh(const QString &conversationId);

    // ---- helpers with rules of their own ----
    static QString titleFromPath(const QString &path);
    static std::optional<QString> idFromVelsaronDocUrl(const QString &url);

    // Ends the edit session (releasing the lease), drops the open buffer; a second call does nothing.
    void dispose();
    // When the application quits: gives a held lease back, waiting at most quitReleaseLimit.
    void releaseLeaseBeforeQuit();

Q_SIGNALS:
    void changed();
    void conversationArtifactsRefreshChanged(int value);
    // A workbook read began, moved on or ended (readProgress()).
    void readProgressChanged();

private:
    void notifyListeners();
    EditableArtifact *editableBuffer() const;
    void attachBufferListener();
    void detachBufferListener();
    void disposeCurrentBuffer();
    // A workbook is read off the UI thread; none when the read was stopped. Throws XlsxReadError.
    QCoro::Task<std::shared_ptr<Artifact>> readWorkbook(QByteArray bytes);
    // Asks a running workbook read to stop and forgets it.
    void stopReading();

    // Only http(s) addresses with a host (or a rooted path on the API host) open; anything else
    // is logged and refused, and a loading state a caller began ends.
    bool mayOpenAddress(const QString &url);
    void bindPendingTo(const QString &conversationId);

    // The question before the open buffer is replaced; false: leave everything as it is.
    QCoro::Task<bool> mayReplaceCurrent(OpenOrigin origin);
    // Whether the dirty buffer is the one whose edits the user already agreed to drop.
    bool dropAgreed() const;

    void startEditSession(const std::optional<QString> &contentHash, const std::optional<QString> &backendArtifactId);
    QCoro::Task<void> acquireLease(std::shared_ptr<DocumentEditSession> session);
    void scheduleLeaseRenewal(const std::shared_ptr<DocumentEditSession> &session);
    QCoro::Task<void> renewLease(std::shared_ptr<DocumentEditSession> session);
    void endEditSession();
    QCoro::Task<void> closeAfterQuestion(int generation);

    std::optional<OpenArtifact> m_current;
    std::optional<double> m_width;
    bool m_isSaving = false;
    bool m_isExporting = false;
    bool m_visible = true;
    std::optional<QString> m_error;
    bool m_isLoading = false;
    std::optional<QString> m_loadingTitle;
    std::shared_ptr<DocumentEditSession> m_editSession;
    std::unique_ptr<PanelTimer> m_leaseRenewTimer;
    std::unique_ptr<PanelTimer> m_leaseRetryTimer;
    QHash<QString, QList<BoundArtifact>> m_bindings;
    QList<BoundArtifact> m_pendingBindings;
    // The last conversation made before the first pending pick: not the one the picks wait for.
    std::optional<QString> m_pendingSince;
    std::optional<QString> m_activeConversationId;
    int m_conversationArtifactsRefresh = 0;
    std::optional<QString> m_lastRefreshedConversationId;
    int m_generation = 0;
    QMetaObject::Connection m_bufferListener;

    // Edits seen on the open buffer, and the point the user agreed to drop (buffer, edit count).
    quint64 m_bufferEdits = 0;
    const Artifact *m_dropAgreedBuffer = nullptr;
    quint64 m_dropAgreedEdits = 0;
    bool m_disposed = false;
    std::shared_ptr<XlsxReadControl> m_reading;
    std::optional<int> m_readProgress;
    QPointer<QThreadPool> m_readerPool;
};

} // namespace solmek
