/*
 * Shows a conversation as a virtual list of rows that follows its data source. The source's
 * signals only mark what changed and schedule a pass; sync() then reads the source, chooses
 * between list, loading, error and empty, and makes a new row list when its shape changed.
 * replaceRows() compares keys to keep the rows both lists share, and refreshRow() compares
 * signatures to update or rebuild single rows. Afterwards the scroll position is restored from an
 * anchor or put at the end. These steps share the rows, cells and status index, so their order in
 * sync() matters.
 */
#include "features/chat/conversation/conversation_view.h"

#include "features/chat/chat_message_bubble_builder.h"
#include "features/chat/chat_message_row.h"
#include "features/chat/content_message_card.h"
#include "features/chat/conversation/conversation_view_parts.h"
#include "features/chat/conversation/dm_reply_hitl_card.h"
#include "features/chat/conversation_row_style.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/resolved_interrupt_bar.h"
#include "features/chat/screen_snapshot_accordion.h"
#include "features/chat/setup_session_context_accordion.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "models/pending_action_snapshot.h"
#include "services/chat/chat_service.h"
#include "services/chat/pending_action_api_error.h"
#include "utils/run_detached.h"
#include "view_models/chat_service_conversation_data_source.h"
#include "view_models/messaging_thread_conversation_data_source.h"

#include <QEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace solmek {

namespace {

// Joins the id, status and draft text, with a "d" at the end for a dimmed card; a cell's row is
// refreshed when this string changes. A payload without a snapshot yields a default one, so there
// is still a string to compare.
QString cellSignature(const HitlInterruptCell &cell)
{
    const PendingActionSnapshot s = cell.payload.value(QStringLiteral("snapshot")).value<PendingActionSnapshot>();
    return s.id + s.status + s.draftText().value_or(QString()) +
           (cell.payload.value(QStringLiteral("dimmed")).toBool() ? QStringLiteral("d") : QString());
}

} // namespace

ConversationView::ConversationView(ConversationDataSource *dataSource, QWidget *parent) : VirtualRowViewport(parent)
{
    setObjectName(QStringLiteral("conversationView"));
    setAccessibleName(QStringLiteral("Messages"));
    setKeepsAnchor(true);
    setBottomPadding(std::nullopt);
    m_sync = new FrameCoalescer(this, [this] { sync(); });
    setRowBuilder([this](int index) { return buildRow(index); });
    connect(this, &VirtualRowViewport::rowBuilt, this, &ConversationView::onRowBuilt);
    // Fires for scrolling done in code too, so restoring an anchor in sync() updates the pin as
    // well.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // A reader at the end follows what arrives; one who scrolled up stays put.
        m_pinnedToEnd = value >= verticalScrollBar()->maximum();
        maybeLoadOlder();
    });
    // A non-null source syncs at once through m_sync, so the coalescer has to exist by now.
    setDataSource(dataSource);
    setLifecycle(nullptr);
}

ConversationView::~ConversationView() = default;

void ConversationView::setLifecycle(AppLifecycle *lifecycle) { m_lifecycle.use(lifecycle); }

void ConversationView::onLifecycle(AppLifecycleState state)
{
    // A chat refreshes itself; a thread on screen catches up with what came in while away.
    if (state != AppLifecycleState::resumed || !isVisible())
        return;
    if (auto *thread = qobject_cast<MessagingThreadConversationDataSource *>(m_source.data()))
        thread->refreshDetached();
}

// Null unless the source wraps a chat engine. The status line, the rows around the transcript that
// come from the engine, and the loading of older pages all depend on this.
ChatService *ConversationView::chatService() const
{
    auto *chat = qobject_cast<ChatServiceConversationDataSource *>(m_source.data());
    return chat ? chat->chatService() : nullptr;
}

// Setting the same source again does nothing. Another one drops the old connections and the row
// records, because keys may repeat between conversations: "dm:0" of one thread would otherwise
// pass for "dm:0" of the next.
void ConversationView::setDataSource(ConversationDataSource *dataSource)
{
    if (m_source == dataSource)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = dataSource;
    if (m_source) {
        // A chat's source relays its engine, loading flags and status lines included.
        connect(m_source, &ConversationDataSource::changed, this, &ConversationView::scheduleSync);
        connect(m_source, &ConversationDataSource::messageAppended, this, &ConversationView::onMessageAppended);
        connect(m_source, &ConversationDataSource::messageChanged, this, &ConversationView::onMessageChanged);
        connect(m_source, &ConversationDataSource::historyReset, this, &ConversationView::onHistoryReset);
    }
    // With no keys left, the next filled list counts as a first fill, so the new conversation
    // opens at its end.
    m_keys.clear();
    m_rows.clear();
    m_cells.clear();
    m_cardStates.clear();
    m_chromeKeys.clear();
    m_changedMessages.clear();
    m_messageCount = 0;
    m_structureDirty = true;
    m_signatures.clear();
    resetRows(0);
    sync();
}

void ConversationView::setMessageBuilder(MessageBuilder builder, MessageUpdater updater)
{
    m_builder = std::move(builder);
    m_updater = std::move(updater);
    // Rows already built came from the previous builder, so they are built again.
    rebuildVisibleRows();
}

void ConversationView::setMaxContentWidth(std::optional<int> width)
{
    m_maxContentWidth = width;
    // Gives the left edge and width of the rows. A viewport of 1000 with a limit of 700 gives x
    // 150 and width 700, as long as the side margins leave that much room; the lower bound of 0
    // keeps a very narrow viewport from giving a negative width.
    setRowSpan([this](int viewportWidth) -> std::pair<int, int> {
        const int inner = std::max(0, viewportWidth - 2 * AppTheme::space16);
        const int w = m_maxContentWidth ? std::min(*m_maxContentWidth, inner) : inner;
        return {(viewportWidth - w) / 2, w};
    });
    relayoutRows();
}

void ConversationView::setBottomPadding(std::optional<int> padding)
{
    setPadding(
        QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, padding.value_or(defaultBottomPadding)));
}

// Takes ownership: the previous view is deleted and the new one becomes a child of this widget,
// hidden until applyShown() finds that its state is the current one.
void ConversationView::setEmptyState(QWidget *view)
{
    delete m_emptyState;
    m_emptyState = view;
    if (view) {
        view->setParent(this);
        view->hide();
    }
    applyShown(m_shown);
}

// Owned like the empty view. Null brings back the default skeleton, which applyShown() creates
// when it is needed.
void ConversationView::setLoadingState(QWidget *view)
{
    delete m_loadingState;
    m_loadingState = view;
    if (view) {
        view->setParent(this);
        view->hide();
    }
    applyShown(m_shown);
}

// Null falls back to the default error view. The source's message is written only into that
// default view, so a caller's own view has to bring its text along.
void ConversationView::setErrorState(QWidget *view)
{
    delete m_errorState;
    m_errorState = view;
    if (view) {
        view->setParent(this);
        view->hide();
    }
    applyShown(m_shown);
}

// Null for the list, and also for an empty conversation when no empty view was given; nothing is
// then shown in its place.
QWidget *ConversationView::stateView() const
{
    switch (m_shown) {
    case Shown::loading: return m_loadingState ? m_loadingState : m_defaultLoading;
    case Shown::error: return m_errorState ? m_errorState : m_defaultError;
    case Shown::empty: return m_emptyState;
    case Shown::list: return nullptr;
    }
    return nullptr;
}

QList<ConversationView::TranscriptEntry>
ConversationView::interleaveTranscript(const QList<ConversationMessage> &messages,
                                       const QList<HitlInterruptCell> &cells)
{
    return interleave(
        int(messages.size()), [&messages](int i) { return messages.at(i).createdAt; }, cells);
}

// An entry has one real index, for a message or for a cell, and -1 for the other. Arrival numbers
// count the messages first and then the cells, which settles equal times: messages at 10:00 and
// 10:05 with a card at 10:00 come out as first message, card, second message.
QList<ConversationView::TranscriptEntry> ConversationView::interleave(int count,
                                                                      const std::function<QDateTime(int)> &createdAt,
                                                                      const QList<HitlInterruptCell> &cells)
{
    QList<TranscriptEntry> entries;
    entries.reserve(count + cells.size());
    for (int i = 0; i < count; ++i)
        entries.append({createdAt(i), i, i, -1});
    for (int j = 0; j < cells.size(); ++j)
        entries.append({cells.at(j).createdAt, count + j, -1, j});
    // Messages come in order already; only cells need placing, and a message goes before a
    // cell of the same time.
    std::stable_sort(entries.begin(), entries.end(), [](const TranscriptEntry &a, const TranscriptEntry &b) {
        if (a.createdAt != b.createdAt)
            return a.createdAt < b.createdAt;
        return a.arrival < b.arrival;
    });
    return entries;
}

// A missing or unlisted outcome gets the general retry text.
QString ConversationView::toastMessageForOutcome(const std::optional<QString> &outcome)
{
    const QString o = outcome.value_or(QString());
    if (o == u"requires_template_picker")
        return QStringLiteral("Send a WhatsApp template to reopen the conversation.");
    if (o == u"window_closed")
        return QStringLiteral("The 24-hour reply window has closed on this thread.");
    if (o == u"pa_not_pending")
        return QStringLiteral("This draft was already handled — refresh to see the latest.");
    return QStringLiteral("Please try again in a moment.");
}

// Takes effect in the next pass, where the given function, if there is one, words the quiet line
// instead of quietErrorText().
void ConversationView::setInlineError(InlineErrorText text, std::function<void()> onRetry)
{
    m_inlineErrorText = std::move(text);
    m_inlineRetry = std::move(onRetry);
    m_structureDirty = true;
    scheduleSync();
}

QString ConversationView::quietErrorText(const QString &error)
{
    return QStringLiteral("Could not refresh: ") + error + QStringLiteral(" Showing what was loaded.");
}

void ConversationView::onMessageAppended()
{
    m_structureDirty = true;
    scheduleSync();
}

void ConversationView::onMessageChanged(int index)
{
    // A set, so a message that changes many times before the pass is looked at once. An append or
    // a reset in the same pass makes it structural, and then the built rows are checked without
    // consulting the set.
    m_changedMessages.insert(index);
    scheduleSync();
}

void ConversationView::onHistoryReset()
{
    m_structureDirty = true;
    scheduleSync();
}

void ConversationView::scheduleSync()
{
    // A stream tells many times per event-loop pass; the list follows once.
    m_sync->schedule();
}

void ConversationView::syncPending() { m_sync->flush(); }

std::optional<QString> ConversationView::statusFor(int messageIndex) const
{
    return messageIndex == m_statusIndex ? m_status : std::nullopt;
}

// Uses the message's own id where it has one, so its row is recognised after older messages have
// shifted its index. Without an id the key is the position, "dm:3" for index 3. The prefixes keep
// these keys apart from each other and from the "c:" keys of cards.
QString ConversationView::keyOfMessage(int index) const
{
    const ConversationMessage m = m_source->messageAt(index);
    return m.source ? QStringLiteral("m:") + m.source->id : QStringLiteral("dm:") + QString::number(index);
}

// What a row's content depends on besides its key; refreshRow() leaves the row alone while this
// stays equal. The snapshot and setup rows have no signature, so a pass does not refresh them once
// built. A message index past the end gives an empty signature instead of an out-of-range read.
std::optional<ConversationView::RowSignature> ConversationView::signatureOf(const Row &r) const
{
    ChatService *chat = chatService();
    switch (r.kind) {
    case Row::Kind::message:
        if (!m_source || r.messageIndex >= m_source->count())
            return RowSignature{};
        return RowSignature{m_source->messageAt(r.messageIndex).revision, statusFor(r.messageIndex)};
    case Row::Kind::cell: return RowSignature{0, cellSignature(m_cells.at(r.cellIndex))};
    // The row keeps its key when a load starts or ends, so this text is what makes it change.
    case Row::Kind::older:
        return RowSignature{0, chat && chat->isLoadingOlder() ? QStringLiteral("loading") : QStringLiteral("spacer")};
    case Row::Kind::polling: return RowSignature{0, chat && chat->pollingStatus() ? *chat->pollingStatus() : QString()};
    case Row::Kind::quietError: return RowSignature{0, m_quietError};
    case Row::Kind::snapshot:
    case Row::Kind::setup: return std::nullopt;
    }
    return std::nullopt;
}

void ConversationView::sync()
{
    // This pass covers whatever was scheduled, so a queued one would only repeat it.
    m_sync->cancel();
    if (!m_source) {
        applyShown(Shown::empty);
        return;
    }
    const int count = m_source->count();
    QList<HitlInterruptCell> cells = m_source->hitlCells();
    const std::optional<QString> error = m_source->errorMessage();
    const bool hasContent = count > 0 || !cells.isEmpty();
    Shown shown = Shown::list;
    // Loading and error take over the view only when there is nothing else to show, and loading
    // wins when both are set. With three messages and an error, the list stays and the error goes
    // to the quiet line.
    if (m_source->isLoading() && !hasContent)
        shown = Shown::loading;
    else if (error && !hasContent)
        shown = Shown::error;
    else if (!hasContent)
        shown = Shown::empty;
    // A failed refresh keeps the conversation on screen and says so in a quiet line.
    m_quietError =
        (error && hasContent) ? (m_inlineErrorText ? m_inlineErrorText(*error) : quietErrorText(*error)) : QString();

    ChatService *chat = chatService();
    // Kept because the row that loses the status line needs a refresh as much as the one that
    // gains it.
    const int oldStatusIndex = m_statusIndex;
    placeStatusLine(chat, count);

    // The rows above the transcript and below it.
    QList<Row> head;
    QList<Row> tail;
    // chromeRows() reads m_quietError, so that has to be set by now.
    if (shown == Shown::list)
        chromeRows(chat, head, tail);
    QStringList chrome;
    for (const Row &r : std::as_const(head))
        chrome.append(r.key);
    // The empty string marks where the head ends and the tail begins, so the two sides stay apart
    // in the comparison.
    chrome.append(QString());
    for (const Row &r : std::as_const(tail))
        chrome.append(r.key);
    // Only id and time decide which card rows exist and where they stand. A new status or draft
    // text leaves the shape alone and is found through the cell's signature.
    bool cellsMoved = cells.size() != m_cells.size();
    for (qsizetype j = 0; !cellsMoved && j < cells.size(); ++j)
        cellsMoved = cells.at(j).id != m_cells.at(j).id || cells.at(j).createdAt != m_cells.at(j).createdAt;
    // Replaced after the comparison with the old cells, but before rows and signatures read them
    // by index.
    m_cells = std::move(cells);

    // Read before the rows change, since scrolling during the pass can alter the pin. Coming from
    // any state other than the list counts as being at the end.
    const bool wasAtEnd = m_shown != Shown::list || m_pinnedToEnd;
    const bool structural =
        m_structureDirty || cellsMoved || shown != m_shown || chrome != m_chromeKeys || count != m_messageCount;
    // Taken and cleared before any row is touched, so a change reported during the work stays for
    // the next pass.
    const QSet<int> changed = std::exchange(m_changedMessages, {});
    m_structureDirty = false;
    bool firstFill = false;
    Anchor anchor;
    if (structural) {
        m_chromeKeys = chrome;
        m_messageCount = count;
        // The head is empty unless the list is shown, so in the other states this clears the rows.
        QList<Row> rows = head;
        if (shown == Shown::list) {
            rows.reserve(head.size() + count + m_cells.size() + tail.size());
            appendTranscriptRows(rows, count);
            rows.append(tail);
        }
        // Has to be taken while the rows, keys and positions still describe the old list.
        anchor = anchorInView();
        firstFill = replaceRows(std::move(rows));
    }

    // Built rows whose content changed: in place where the row can, else built again. Without
    // a change of the list's shape only the rows named since the last pass are looked at.
    for (const int index : builtRows()) {
        const Row &r = m_rows.at(index);
        // No signal names a card or a chrome row, so those are compared in each pass. The two
        // status indices are let through because a moving status line changes rows without a
        // messageChanged.
        if (!structural && r.kind == Row::Kind::message && !changed.contains(r.messageIndex) &&
            r.messageIndex != oldStatusIndex && r.messageIndex != m_statusIndex)
            continue;
        refreshRow(index);
    }
    // m_shown takes its new value only now, after the steps above have compared against the old
    // one.
    applyShown(shown);
    // Puts the anchor row's lower edge back at its old distance from the top of the viewport: if
    // it stood at 200 and the edge is now at 1500 in the list, the bar goes to 1300. If the
    // anchor's key has gone, the position is left alone.
    if (const int at = anchor.key.isEmpty() ? -1 : int(m_keys.indexOf(anchor.key)); at >= 0 && !wasAtEnd) {
        QScrollBar *bar = verticalScrollBar();
        const qint64 target = rowTop(at + 1) - anchor.y;
        // The bar's range may not cover the new rows yet, and setValue() would cut the target down
        // to the old maximum.
        if (target > bar->maximum())
            bar->setMaximum(int(target));
        bar->setValue(int(target));
    }
    if (shown == Shown::list && (wasAtEnd || firstFill)) {
        // Set again because scrolling during this pass may have cleared it.
        m_pinnedToEnd = true;
        scrollToEnd();
    }
    // Sent last, so a listener finds the rows in place and the scroll to the end already
    // requested.
    if (firstFill)
        Q_EMIT listShown();
}

// The live status line goes to the turn's own row: the last message that is not a
// progress line (a progress message appended after it takes no space).
void ConversationView::placeStatusLine(ChatService *chat, int count)
{
    m_status = std::nullopt;
    m_statusIndex = -1;
    if (chat && chat->workflowStatus()) {
        for (int i = count - 1; i >= 0; --i) {
            const ConversationMessage m = m_source->messageAt(i);
            // A message without a source record cannot be a progress line, so it qualifies.
            if (!m.source || !m.source->isProgress()) {
                m_statusIndex = i;
                break;
            }
        }
        m_status = chat->workflowStatus();
    }
}

void ConversationView::chromeRows(ChatService *chat, QList<Row> &head, QList<Row> &tail) const
{
    // The row stands while more pages exist, not just while one loads, so the start of a load
    // changes its content and not the shape of the list.
    if (chat && (chat->isLoadingOlder() || chat->hasMoreMessages()))
        head.append({Row::Kind::older, QStringLiteral("older")});
    if (chat && chat->screenSnapshot())
        head.append({Row::Kind::snapshot, QStringLiteral("snapshot")});
    if (chat && chat->setupSessionContext())
        head.append({Row::Kind::setup, QStringLiteral("setup")});
    if (chat && chat->pollingStatus())
        tail.append({Row::Kind::polling, QStringLiteral("polling")});
    if (!m_quietError.isEmpty())
        tail.append({Row::Kind::quietError, QStringLiteral("quietError")});
}

// The messages and the cards, in the order they were made.
void ConversationView::appendTranscriptRows(QList<Row> &rows, int count) const
{
    // Without cards the messages are in order already, so the sort is skipped.
    if (m_cells.isEmpty()) {
        for (int i = 0; i < count; ++i)
            rows.append({Row::Kind::message, keyOfMessage(i), i, -1});
        return;
    }
    const auto createdAt = [this](int i) { return m_source->messageAt(i).createdAt; };
    for (const TranscriptEntry &e : interleave(count, createdAt, m_cells)) {
        if (e.messageIndex >= 0)
            rows.append({Row::Kind::message, keyOfMessage(e.messageIndex), e.messageIndex, -1});
        else
            rows.append({Row::Kind::cell, QStringLiteral("c:") + m_cells.at(e.cellIndex).id, -1, e.cellIndex});
    }
}

// The first message or card in view, and where it stands, so an older page inserted
// above leaves it there.
ConversationView::Anchor ConversationView::anchorInView() const
{
    // A pinned list needs no anchor, because sync() scrolls it to the end.
    if (m_shown != Shown::list || m_pinnedToEnd)
        return {};
    for (const int index : builtRows()) {
        // Chrome rows are passed over because they can leave the list, as the older row does when
        // the last page has arrived, and the anchor would go with them.
        const Row::Kind k = m_rows.at(index).kind;
        if ((k == Row::Kind::message || k == Row::Kind::cell) && rowWidget(index)->geometry().bottom() > 0) {
            // By its lower edge: the row may be built again with more space above it (a
            // first row's spacing, a header), and its text should not move.
            return {m_keys.at(index), rowTop(index + 1) - verticalScrollBar()->value()};
        }
    }
    return {};
}

// Takes the new rows in; true when they are the first the list shows.
bool ConversationView::replaceRows(QList<Row> rows)
{
    QStringList keys;
    keys.reserve(rows.size());
    for (const Row &r : std::as_const(rows))
        keys.append(r.key);
    const bool firstFill = m_keys.isEmpty() && !keys.isEmpty();
    const QStringList old = m_keys;
    // Rows are built by index, so the new lists must be in place before any reset or insertion
    // below.
    m_rows = std::move(rows);
    m_keys = keys;

    // Keep the rows both lists share: a common head and tail, and whatever came in between.
    qsizetype same = 0;
    while (same < old.size() && same < keys.size() && old.at(same) == keys.at(same))
        ++same;
    // Limited to what the shared head left over, so no row is counted twice. Old A B C against new
    // X A B C has no shared head and a shared tail of three: nothing is removed and one row is
    // inserted at 0.
    qsizetype last = 0;
    while (last < old.size() - same && last < keys.size() - same &&
           old.at(old.size() - 1 - last) == keys.at(keys.size() - 1 - last))
        ++last;
    const qsizetype removed = old.size() - same - last;
    const qsizetype added = keys.size() - same - last;
    if (old.isEmpty() || keys.isEmpty()) {
        m_signatures.clear();
        resetRows(int(keys.size()));
    } else if (removed > 0 || added > 0) {
        // A row that leaves drops its signature, so a later row with the same key is not judged by
        // old content.
        for (qsizetype i = same; i < same + removed; ++i)
            m_signatures.remove(old.at(i));
        // Removing first lets both calls use the same start index.
        removeRows(int(same), int(removed));
        insertRows(int(same), int(added));
    }
    return firstFill;
}

void ConversationView::refreshRow(int index)
{
    const Row &r = m_rows.at(index);
    const std::optional<RowSignature> sig = signatureOf(r);
    const auto it = m_signatures.find(r.key);
    // A row without a signature, or with none recorded yet, has nothing to compare and stays as it
    // is.
    if (!sig || it == m_signatures.end() || *it == *sig)
        return;
    *it = *sig;
    QWidget *row = rowWidget(index);
    bool inPlace = false;
    if (r.kind == Row::Kind::message && r.messageIndex < m_source->count()) {
        // Names the message's widget when the row wraps it in another one; without the property
        // the row itself is used.
        QWidget *content = row->property("conversationContent").value<QWidget *>();
        const ConversationMessage m = m_source->messageAt(r.messageIndex);
        // A caller's updater replaces the built-in path entirely, so when it returns false the row
        // is built again.
        if (m_updater)
            inPlace = m_updater(content ? content : row, m, statusFor(r.messageIndex));
        else if (auto *messageRow = qobject_cast<ChatMessageRow *>(content ? content : row); messageRow && m.source)
            inPlace = messageRow->updateMessage(*m.source, statusFor(r.messageIndex));
    } else if (r.kind == Row::Kind::cell) {
        // The same draft dimmed or restored fades in place rather than being built again.
        const HitlInterruptCell &cell = m_cells.at(r.cellIndex);
        const QVariant snapshot = cell.payload.value(QStringLiteral("snapshot"));
        // The type check keeps a missing snapshot from being converted to a default one and
        // compared as if it were real. A differing snapshot fails the test and leads to a rebuild.
        if (auto *card = qobject_cast<DmReplyHitlCard *>(row);
            card && snapshot.metaType() == QMetaType::fromType<PendingActionSnapshot>() &&
            card->snapshot() == snapshot.value<PendingActionSnapshot>()) {
            card->setDimmed(cell.payload.value(QStringLiteral("dimmed")).toBool());
            inPlace = true;
        }
    }
    if (inPlace) {
        keepEntityResults(row, r.key);
        // The widget stayed but its height may have changed.
        remeasureRow(index);
    } else {
        rebuildRow(index);
    }
}

// Also called with the current state, by the view setters and on resize, to swap a view or lay it
// out again. The default views are created when first needed and then kept.
void ConversationView::applyShown(Shown shown)
{
    m_shown = shown;
    if (shown == Shown::loading && !m_loadingState && !m_defaultLoading) {
        m_defaultLoading = new ConversationSkeleton(this);
        m_defaultLoading->hide();
    }
    if (shown == Shown::error && !m_errorState) {
        if (!m_defaultError)
            m_defaultError = new ConversationErrorState(this);
        // Written on each call, as the error can change while its view stays up.
        static_cast<ConversationErrorState *>(m_defaultError)
            ->setText(m_source && m_source->errorMessage() ? *m_source->errorMessage() : QString());
    }
    QWidget *state = stateView();
    for (QWidget *w : {m_emptyState, m_loadingState, m_errorState, m_defaultLoading, m_defaultError}) {
        if (w && w != state)
            w->hide();
    }
    viewport()->setVisible(shown == Shown::list);
    if (state) {
        // The caller's loading view is shown as given; the others are centred in the width.
        QRect area = rect();
        // With a limit of 600 in a width of 900, the state view starts at 150 and is 600 wide.
        if (m_maxContentWidth && state != m_loadingState && area.width() > *m_maxContentWidth)
            area =
                QRect(area.x() + (area.width() - *m_maxContentWidth) / 2, area.y(), *m_maxContentWidth, area.height());
        state->setGeometry(area);
        state->show();
        state->raise();
    }
}

void ConversationView::resizeEvent(QResizeEvent *event)
{
    VirtualRowViewport::resizeEvent(event);
    // The state views are in no layout, so they need their geometry set again here.
    applyShown(m_shown);
}

void ConversationView::showEvent(QShowEvent *event)
{
    VirtualRowViewport::showEvent(event);
    if (m_initialLoadDone)
        return;
    // Set on the first show, so hiding and showing the view again starts no second load.
    m_initialLoadDone = true;
    // After the first frame, once.
    QTimer::singleShot(0, this, [this] {
        // The source is read when the timer fires, so one set in the meantime is the one that
        // loads.
        if (m_source && isVisible())
            runDetached(m_source->initialLoad(), m_source, QStringLiteral("ConversationView"));
    });
}

bool ConversationView::eventFilter(QObject *watched, QEvent *event)
{
    // A row whose content changed its height (an expansion, a rendered answer) is measured
    // again on its own, once per event-loop pass.
    if (event->type() == QEvent::LayoutRequest && !m_remeasureQueued.contains(watched)) {
        m_remeasureQueued.insert(watched);
        // The raw pointer serves only as a key of the set; the guard tells whether the object
        // still exists.
        QPointer<QObject> guard(watched);
        QTimer::singleShot(0, this, [this, guard, watched] {
            // Removed even when the object is gone, since a new one at the same address would
            // otherwise be taken as queued already.
            m_remeasureQueued.remove(watched);
            if (!guard)
                return;
            // By the widget among the built rows, not by its key: a search of the keys
            // would cost the whole history on every row that scrolls in.
            const int index = indexOfRow(qobject_cast<QWidget *>(guard.data()));
            if (index >= 0) {
                // Copied first, because measuring again can move the scroll bar and so clear the
                // pin.
                const bool pinned = m_pinnedToEnd;
                remeasureRow(index);
                if (pinned)
                    scrollToEnd();
            }
        });
    }
    return VirtualRowViewport::eventFilter(watched, event);
}

void ConversationView::maybeLoadOlder()
{
    ChatService *chat = chatService();
    if (!chat || m_shown != Shown::list || verticalScrollBar()->value() > olderThresholdPx)
        return;
    // Scrolling near the top comes here many times, so a load under way or a running stream holds
    // back another request.
    if (!chat->hasMoreMessages() || chat->isLoadingOlder() || chat->isLoading() || chat->isStreaming())
        return;
    runDetached(chat->loadOlderMessages(), chat, QStringLiteral("ConversationView"));
}

} // namespace solmek
