/*
 * Turns the entries of m_rows into widgets and gives each built widget back the state its
 * predecessor under the same key had. buildRow picks the widget by row kind, stores the signature
 * it was made from and writes the row key on it as a property; onRowBuilt reads that key to
 * restore open sections and link card results, then listens for further changes. State therefore
 * lives in the view's maps and not in the widgets, which may be destroyed and built again. A click
 * on an interrupt card goes through invoke, whose coroutine may outlast both the card and the
 * view.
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

// A direct message as a chat message, so the same bubble shows it.
Message asMessage(const ConversationMessage &m, int index)
{
    // Fields the thread does not supply keep their defaults. A missing "outgoing" reads as false
    // and so gives an inbound message, and a sender id or name is taken only when it is a string.
    // The id comes from the position, so index 3 gives "dm-3"; it names a place in the list and
    // not a lasting message.
    Message out;
    out.id = QStringLiteral("dm-") + QString::number(index);
    out.content = m.text;
    out.createdAt = m.createdAt;
    out.direction =
        m.metadata.value(QStringLiteral("outgoing")).toBool() ? MessageDirection::outbound : MessageDirection::inbound;
    const QJsonValue fromId = m.metadata.value(QStringLiteral("fromId"));
    const QJsonValue fromName = m.metadata.value(QStringLiteral("fromName"));
    if (fromId.isString())
        out.sentBy = fromId.toString();
    if (fromName.isString())
        out.senderName = fromName.toString();
    return out;
}

} // namespace

QWidget *ConversationView::buildChatRow(const ConversationMessage &m, int index, int total,
                                        const std::optional<QString> &status, QWidget *parent) const
{
    ChatService *chat = chatService();
    ChatBubbleHostConfig config;
    // Without a chat service the config keeps its default messages and conversation id, and the
    // builder gets a null chat.
    if (chat) {
        config.messages = chat->messages();
        config.conversationId = chat->conversationId();
    }
    config.sessionUserId = m_sessionUserId;
    // Shared by address, not copied: edits made in a card land in the view's own store, where the
    // next build of the row finds them. This is why the member is mutable in a const method.
    config.cardStates = &m_cardStates;
    const ChatMessageBubbleBuilder builder(config, chat);
    // A message that carries its chat original is shown from that original; one without it is
    // converted first.
    if (m.source)
        return builder.buildMessageBubble(*m.source, index, total, status, parent);
    return builder.buildMessageBubble(asMessage(m, index), index, total, status, parent);
}

QWidget *ConversationView::buildRow(int index)
{
    // The index counts rows of the last pass, not messages; outside that range there is nothing to
    // build.
    if (index < 0 || index >= m_rows.size())
        return nullptr;
    const Row &r = m_rows.at(index);
    ChatService *chat = chatService();
    QWidget *parent = viewport();
    QWidget *row = nullptr;
    switch (r.kind) {
    case Row::Kind::older:
        // The same row is either the spinner or plain space, depending on whether an older page is
        // loading at the moment of the build.
        row = chat && chat->isLoadingOlder() ? static_cast<QWidget *>(new ConversationSpinnerRow(
                                                   ConversationSpinnerRow::Kind::loadingOlder, QString(), parent))
                                             : new ConversationSpacerRow(parent);
        break;
    case Row::Kind::snapshot: {
        auto *accordion = new ScreenSnapshotAccordion(*chat->screenSnapshot(), parent);
        row = accordion;
        break;
    }
    case Row::Kind::setup: row = new SetupSessionContextAccordion(*chat->setupSessionContext(), parent); break;
    case Row::Kind::polling:
        row = new ConversationSpinnerRow(ConversationSpinnerRow::Kind::polling,
                                         chat->pollingStatus().value_or(QString()), parent);
        break;
    case Row::Kind::quietError: row = new ConversationQuietErrorRow(m_quietError, m_inlineRetry, parent); break;
    case Row::Kind::cell: row = buildHitlBubble(m_cells.at(r.cellIndex), parent); break;
    case Row::Kind::message: {
        // The source moved on since the last pass (the next one puts the row right): nothing yet.
        if (!m_source || r.messageIndex >= m_source->count()) {
            row = new QWidget(parent);
            break;
        }
        // Read in place, for this build only.
        const ConversationMessage m = m_source->messageAt(r.messageIndex);
        const std::optional<QString> status = statusFor(r.messageIndex);
        // The count from the last pass rather than the source's present one, so rows built between
        // two passes agree on the total.
        const int total = m_messageCount;
        // A builder set from outside takes precedence over the default bubbles.
        row = m_builder ? m_builder(m, r.messageIndex, total, status, parent)
                        : buildChatRow(m, r.messageIndex, total, status, parent);
        break;
    }
    }
    // Stored at build time under the row's key. When there is no signature, an entry already
    // stored under that key stays as it is.
    if (const std::optional<RowSignature> sig = signatureOf(r))
        m_signatures.insert(r.key, *sig);
    // onRowBuilt finds the key here and ignores its index argument.
    if (row)
        row->setProperty("conversationRowKey", r.key);
    return row;
}

QWidget *ConversationView::buildHitlBubble(const HitlInterruptCell &cell, QWidget *parent)
{
    const QVariant snapshot = cell.payload.value(QStringLiteral("snapshot"));
    // canConvert alone would also accept another type that converts to a snapshot, so the exact
    // type is asked for too. A missing or foreign payload gives an empty widget, and the row keeps
    // its place in the list.
    if (!snapshot.canConvert<PendingActionSnapshot>() ||
        snapshot.metaType() != QMetaType::fromType<PendingActionSnapshot>())
        return new QWidget(parent);
    // Copied because the click handlers run long after the cell reference has ended.
    const QString id = cell.id;
    auto *card = new DmReplyHitlCard(snapshot.value<PendingActionSnapshot>(), nullptr, nullptr,
                                     cell.payload.value(QStringLiteral("dimmed")).toBool(), parent);
    QPointer<QWidget> guard(card);
    // One check covers both buttons: a card without an approve button gets no handlers at all.
    if (card->approveButton()) {
        connect(card->approveButton(), &QAbstractButton::clicked, this,
                [this, id, guard] { invoke(id, HitlAction::approve, guard); });
        connect(card->declineButton(), &QAbstractButton::clicked, this,
                [this, id, guard] { invoke(id, HitlAction::reject, guard); });
    }
    return card;
}

void ConversationView::invoke(QString cellId, HitlAction action, QPointer<QWidget> row)
{
    if (!m_source)
        return;
    // The lambda captures nothing on purpose. It is a local that ends with invoke, while the
    // coroutine may still be suspended, and captures would end with it; parameters are copied into
    // the coroutine's frame. The view, source and row travel as QPointer, so after the wait they
    // read as null if they were destroyed.
    auto run = [](QPointer<ConversationView> view, QPointer<ConversationDataSource> source, QString id, HitlAction act,
                  QPointer<QWidget> shownRow) -> QCoro::Task<void> {
        const QString verb = act == HitlAction::approve ? QStringLiteral("approve") : QStringLiteral("decline");
        std::optional<std::pair<QString, QString>> toast;
        try {
            // The call and the wait are both inside the try, so a failure thrown by either becomes
            // a toast. A service error brings its own title and a text chosen by its outcome;
            // another standard exception gives, for a reject, "Could not decline the draft".
            auto task = source->handleHitlAction(id, act);
            co_await std::move(task);
        } catch (const PendingActionApiError &e) {
            toast = std::make_pair(e.message(), toastMessageForOutcome(e.outcome()));
        } catch (const std::exception &) {
            toast = std::make_pair(QStringLiteral("Could not ") + verb + QStringLiteral(" the draft"),
                                   QStringLiteral("Please try again in a moment."));
        }
        if (!toast)
            co_return;
        // The page left while the decision was in flight: the refusal is told on the main window.
        if (!view) {
            showError(nullptr, toast->first, toast->second);
            co_return;
        }
        // A failure after the row left the screen is dropped.
        const QString key = QStringLiteral("c:") + id;
        // Dropped when the cell is no longer in the list, or when it is listed but has no built
        // widget and the card that was clicked is gone as well. A card rebuilt during the wait
        // still counts as on screen.
        if (view->rowOfKey(key) < 0 || (!view->rowForKey(key) && !shownRow))
            co_return;
        showError(view, toast->first, toast->second);
    };
    runDetached(run(QPointer<ConversationView>(this), m_source, std::move(cellId), action, std::move(row)), this,
                QStringLiteral("ConversationView"));
}

void ConversationView::remember(const QString &key, const QString &part, bool open)
{
    // Only open parts are stored, so a missing part means closed. Closing the last one leaves an
    // empty map, which restores the same way as no entry.
    QVariantMap &state = m_expansion[key];
    if (open)
        state.insert(part, true);
    else
        state.remove(part);
}

void ConversationView::keepEntityResults(QWidget *row, const QString &key)
{
    // A card settles from what an earlier card for the same link fetched before it would fetch
    // again (its fetch starts from the event loop); one still fetching hands its result here.
    const QList<EntityLinkCard *> cards = row->findChildren<EntityLinkCard *>();
    for (EntityLinkCard *card : cards) {
        // The mark lets this method run repeatedly over one row: cards handled before are skipped
        // and not connected twice.
        if (card->property("conversationKept").toBool())
            continue;
        card->setProperty("conversationKept", true);
        // The separator keeps key and link apart, so that "a" with "bc" and "ab" with "c" do not
        // share a slot.
        const QString slot = key + QChar(0x1e) + card->url();
        // Looked up with constFind because a stored empty result counts too: a link that settled
        // as plain is settled so again, which a lookup by value could not tell from an unknown
        // one.
        if (const auto it = m_entityResults.constFind(slot); it != m_entityResults.cend())
            card->settleWith(*it);
        else if (!card->isLoading())
            m_entityResults.insert(slot, card->display());
        else
            connect(card, &EntityLinkCard::settled, this,
                    [this, card, slot] { m_entityResults.insert(slot, card->display()); });
    }
    // Markdown that renders again (a streamed answer, a theme change) builds its cards anew.
    const QList<UnifiedMarkdownWidget *> texts = row->findChildren<UnifiedMarkdownWidget *>();
    for (UnifiedMarkdownWidget *text : texts) {
        if (text->property("conversationKept").toBool())
            continue;
        text->setProperty("conversationKept", true);
        QPointer<QWidget> guard(row);
        // Each render runs the whole row through this method again. Only new cards lack the mark,
        // so they alone are settled or connected. The guard covers a row destroyed in the
        // meantime.
        connect(text, &UnifiedMarkdownWidget::rendered, this, [this, guard, key] {
            if (guard)
                keepEntityResults(guard, key);
        });
    }
}

void ConversationView::onRowBuilt(int, QWidget *row)
{
    const QString key = row->property("conversationRowKey").toString();
    row->installEventFilter(this);
    // Has to happen during the build, before control returns to the event loop, or the cards would
    // start fetching what is already known.
    keepEntityResults(row, key);
    const QVariantMap state = m_expansion.value(key);
    // Each branch restores first and connects afterwards, so signals sent while restoring do not
    // write a half-restored state back. Rows of other types, such as spinners or empty
    // placeholders, have no sections to restore.
    if (auto *message = qobject_cast<ChatMessageRow *>(row)) {
        message->setExpansionState(state);
        connect(message, &ChatMessageRow::expansionChanged, this,
                [this, message, key] { m_expansion.insert(key, message->expansionState()); });
    } else if (auto *bar = qobject_cast<ResolvedInterruptBar *>(row)) {
        bar->setExpanded(state.value(QStringLiteral("bar")).toBool());
        connect(bar->header(), &QAbstractButton::toggled, this,
                [this, key](bool on) { remember(key, QStringLiteral("bar"), on); });
    } else if (auto *snapshot = qobject_cast<ScreenSnapshotAccordion *>(row)) {
        for (auto it = state.begin(); it != state.end(); ++it) {
            // "module:" is 7 characters long, so "module:3" opens module 3.
            if (it.key().startsWith(QLatin1String("module:")))
                snapshot->setModuleExpanded(it.key().mid(7).toInt(), true);
        }
        snapshot->setExpanded(state.value(QStringLiteral("open")).toBool());
        connect(snapshot, &ScreenSnapshotAccordion::stateChanged, this, [this, snapshot, key] {
            // The state is gathered anew on each change and replaces the old map, so sections
            // closed since then drop out.
            QVariantMap s;
            if (snapshot->isExpanded())
                s.insert(QStringLiteral("open"), true);
            for (int i = 0; i < snapshot->moduleToggles().size(); ++i) {
                if (snapshot->isModuleExpanded(i))
                    s.insert(QStringLiteral("module:") + QString::number(i), true);
            }
            m_expansion.insert(key, s);
        });
    } else if (auto *setup = qobject_cast<SetupSessionContextAccordion *>(row)) {
        setup->setExpanded(state.value(QStringLiteral("open")).toBool());
        connect(setup, &SetupSessionContextAccordion::stateChanged, this,
                [this, setup, key] { remember(key, QStringLiteral("open"), setup->isExpanded()); });
    } else if (auto *card = qobject_cast<DmReplyHitlCard *>(row)) {
        card->setExpanded(state.value(QStringLiteral("open")).toBool());
        connect(card, &DmReplyHitlCard::expansionChanged, this,
                [this, key](bool on) { remember(key, QStringLiteral("open"), on); });
    }
}

} // namespace solmek
