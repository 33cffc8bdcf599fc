#pragma once

#include "features/chat/link_cards/entity_link_card.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "kit/frame_coalescer.h"
#include "kit/virtual_row_viewport.h"
#include "platform/app_lifecycle.h"
#include "view_models/conversation_data_source.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace solmek {

class ChatService;

// The one scrolling message list: a chat with the assistant or a direct-message thread, on a
// virtual row viewport. Rows are keyed (message id, cell id, the chat's own rows), so an older
// page inserted above keeps what the reader sees in place and a streamed token updates only
// its own row; open sections and what each record card fetched live here by key and come back
// with a row built again. The view reads the source in place and keeps none of its messages:
// a row is signed by its revision, and only the rows the source named are looked at again.
class ConversationView : public VirtualRowViewport {
    Q_OBJECT
public:
    // Builds one message row; the status line is given only to the turn's own row.
    using MessageBuilder = std::function<QWidget *(const ConversationMessage &message, int index, int total,
                                                   const std::optional<QString> &statusMessage, QWidget *parent)>;
    // Takes a changed message into its built row; false when the row is to be built anew.
    using MessageUpdater = std::function<bool(QWidget *row, const ConversationMessage &message,
                                              const std::optional<QString> &statusMessage)>;

    enum class Shown { loading, error, empty, list };

    // One row of the merged transcript: a message (messageIndex ≥ 0) or a cell.
    struct TranscriptEntry {
        QDateTime createdAt;
        int arrival = 0;
        int messageIndex = -1;
        int cellIndex = -1;
    };

    static constexpr int defaultBottomPadding = 96;
    static constexpr int olderThresholdPx = 100;

    explicit ConversationView(ConversationDataSource *dataSource, QWidget *parent = nullptr);
    ~ConversationView() override;

    void setDataSource(ConversationDataSource *dataSource);
    ConversationDataSource *dataSource() const { return m_source; }
    // Default: the chat's bubble builder, or a plain bubble per direct message.
    void setMessageBuilder(MessageBuilder builder, MessageUpdater updater = {});
    void setMaxContentWidth(std::optional<int> width);
    void setBottomPadding(std::optional<int> padding);
    // The view takes ownership; none gives the default.
    void setEmptyState(QWidget *view);
    void setLoadingState(QWidget *view);
    void setErrorState(QWidget *view);
    // How a failure reads while the list stays on screen, and what its Retry does; without them
    // the line says a refresh failed and offers nothing.
    using InlineErrorText = std::function<QString(const QString &error)>;
    void setInlineError(InlineErrorText text, std::function<void()> onRetry);
    void setSessionUserId(std::optional<QString> id) { m_sessionUserId = std::move(id); }
    // The lifecycle whose return to the foreground refreshes a thread; its own when null.
    void setLifecycle(AppLifecycle *lifecycle);

    Shown shown() const { return m_shown; }
    QWidget *stateView() const;
    const QStringList &rowKeys() const { return m_keys; }
    int rowOfKey(const QString &key) const { return m_keys.indexOf(key); }
    QWidget *rowForKey(const QString &key) const { return rowWidget(rowOfKey(key)); }
    const HitlCardStates &cardStates() const { return m_cardStates; }
    // Applies a change of the source that still waits for its event-loop pass now; nothing when
    // the list is up to date.
    void syncPending();

    static QList<TranscriptEntry> interleaveTranscript(const QList<ConversationMessage> &messages,
                                                       const QList<HitlInterruptCell> &cells);
    // The message of the toast after a refused approve or decline.
    static QString toastMessageForOutcome(const std::optional<QString> &outcome);
    // The quiet line of a refresh that failed while the conversation is on screen.
    static QString quietErrorText(const QString &error);

Q_SIGNALS:
    // The first paint of the list after it was filled.
    void listShown();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row {
        enum class Kind { older, snapshot, setup, message, cell, polling, quietError } kind;
        QString key;
        int messageIndex = -1;
        int cellIndex = -1;
    };
    // What a built row was made from: a message's revision and its status line, or the text
    // of the chat's own rows and cells.
    struct RowSignature {
        quint64 revision = 0;
        std::optional<QString> text;
        bool operator==(const RowSignature &) const = default;
    };
    // A row's key and how far its lower edge stands below the top of the view.
    struct Anchor {
        QString key;
        qint64 y = 0;
    };

    static QList<TranscriptEntry> interleave(int count, const std::function<QDateTime(int)> &createdAt,
                                             const QList<HitlInterruptCell> &cells);
    void onMessageAppended();
    void onMessageChanged(int index);
    void onHistoryReset();
    void scheduleSync();
    void sync();
    // The steps of a sync.
    void placeStatusLine(ChatService *chat, int count);
    void chromeRows(ChatService *chat, QList<Row> &head, QList<Row> &tail) const;
    void appendTranscriptRows(QList<Row> &rows, int count) const;
    Anchor anchorInView() const;
    bool replaceRows(QList<Row> rows);
    void refreshRow(int index);
    QString keyOfMessage(int index) const;
    std::optional<RowSignature> signatureOf(const Row &row) const;
    void applyShown(Shown shown);
    QWidget *buildRow(int index);
    QWidget *buildChatRow(const ConversationMessage &message, int index, int total,
                          const std::optional<QString> &status, QWidget *parent) const;
    QWidget *buildHitlBubble(const HitlInterruptCell &cell, QWidget *parent);
    std::optional<QString> statusFor(int messageIndex) const;
    void onRowBuilt(int index, QWidget *row);
    void remember(const QString &key, const QString &part, bool open);
    void keepEntityResults(QWidget *row, const QString &key);
    void maybeLoadOlder();
    void onLifecycle(AppLifecycleState state);
    void invoke(QString cellId, HitlAction action, QPointer<QWidget> row);
    ChatService *chatService() const;

    QPointer<ConversationDataSource> m_source;
    AppLifecycleHold m_lifecycle{this, [this](AppLifecycleState state) { onLifecycle(state); }};
    MessageBuilder m_builder;
    MessageUpdater m_updater;
    std::optional<int> m_maxContentWidth;
    std::optional<QString> m_sessionUserId;
    QWidget *m_emptyState = nullptr;
    QWidget *m_loadingState = nullptr;
    QWidget *m_errorState = nullptr;
    QWidget *m_defaultLoading = nullptr;
    QWidget *m_defaultError = nullptr;
    Shown m_shown = Shown::loading;
    FrameCoalescer *m_sync = nullptr;
    bool m_initialLoadDone = false;
    bool m_pinnedToEnd = true;

    QList<HitlInterruptCell> m_cells;
    QList<Row> m_rows;
    QStringList m_keys;
    // The keys of the chat's own rows at the last pass, and the count of messages then.
    QStringList m_chromeKeys;
    int m_messageCount = 0;
    // Named by the source since the last pass.
    bool m_structureDirty = true;
    QSet<int> m_changedMessages;
    // What each built row was made from, to tell a changed row.
    QHash<QString, RowSignature> m_signatures;
    std::optional<QString> m_status;
    int m_statusIndex = -1;
    QString m_quietError;
    InlineErrorText m_inlineErrorText;
    std::function<void()> m_inlineRetry;
    QHash<QString, QVariantMap> m_expansion;
    // Interrupt cards' edits, picks and answer flags, by message id: a row built again finds them.
    mutable HitlCardStates m_cardStates;
    // By row key and link target: the record a card settled on, or nothing for its plain link.
    QHash<QString, std::optional<EntityDisplay>> m_entityResults;
    QSet<QObject *> m_remeasureQueued;
};

} // namespace solmek
