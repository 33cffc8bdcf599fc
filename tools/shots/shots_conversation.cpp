// The conversation view's rows: a chat with every row kind (the user's bubble with its header
// and attachments, answers with reasoning, markdown, artifact cards and the copy button, a
// found-content card, the resolved bar and each live approval card), the context accordions
// opened, and a direct-message thread with its reply drafts.
#include "shot_registry.h"

#include "features/chat/conversation/conversation_view.h"
#include "features/chat/screen_snapshot_accordion.h"
#include "features/chat/setup_session_context_accordion.h"
#include "models/message.h"
#include "models/pending_action_snapshot.h"
#include "theme/app_theme.h"
#include "view_models/conversation_data_source.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// A fixed list, as a loaded conversation would give it: chat messages, or direct messages.
class FixedConversation : public ConversationDataSource {
public:
    // Fills the chat list and leaves the direct list empty. The class has no mode flag: count()
    // and messageAt() tell the two kinds apart by whether the chat list is empty.
    FixedConversation(QList<Message> chat, QList<HitlInterruptCell> cells, QObject *parent)
        : ConversationDataSource(parent), m_chat(std::move(chat)), m_cells(std::move(cells))
    {
    }
    // Fills the direct list and leaves the chat list empty, which makes count() and messageAt()
    // use the direct one.
    FixedConversation(QList<ConversationMessage> direct, QList<HitlInterruptCell> cells, QObject *parent)
        : ConversationDataSource(parent), m_messages(std::move(direct)), m_cells(std::move(cells))
    {
    }
    // Must choose its list by the same test as messageAt(), or an index could run past the end of
    // the other list. The thread shot has no chat messages, so it counts its three direct ones;
    // with both lists empty the result is 0.
    int count() const override { return int(m_chat.isEmpty() ? m_messages.size() : m_chat.size()); }
    // The index must lie between 0 and count() - 1, as QList::at() does not handle one outside the
    // list. Direct messages are returned as stored, while chat messages are converted on each
    // call.
    ConversationMessage messageAt(int index) const override
    {
        if (m_chat.isEmpty())
            return m_messages.at(index);
        // A reference and not a copy, because its address goes into the result below. The pointer
        // stays valid as long as this source lives, since m_chat is not changed after
        // construction.
        const Message &m = m_chat.at(index);
        // A message without metadata gives an empty object, so the view has no missing value to
        // deal with.
        return {m.createdAt, m.content, m.metadata.value_or(QJsonObject()), &m, 1};
    }
    QList<HitlInterruptCell> hitlCells() const override { return m_cells; }
    // The rows are there from the start, so the view is told that nothing is loading and nothing
    // has failed.
    bool isLoading() const override { return false; }
    std::optional<QString> errorMessage() const override { return std::nullopt; }
    // Finishes at once, with the rows already in place since construction.
    QCoro::Task<void> initialLoad() override { co_return; }
    // Actions on a draft are accepted and dropped, so the cells stay as they were given.
    QCoro::Task<void> handleHitlAction(QString, HitlAction) override { co_return; }

private:
    QList<Message> m_chat;
    QList<ConversationMessage> m_messages;
    QList<HitlInterruptCell> m_cells;
};

// A fixed start keeps the times in the rows the same from run to run. Rows give their offset in
// minutes: minute 5 is shown as 15:12.
const QDateTime kStart(QDate(2026, 3, 10), QTime(15, 7));

// Builds one chat message from its text, role and minute. The metadata is taken by value, so
// adding the role to it does not touch the caller's object.
Message row(const QString &id, const QString &role, const QString &content, int minute, QJsonObject metadata = {},
            std::optional<QString> messageType = std::nullopt)
{
    Message m;
    m.id = id;
    m.content = content;
    // A role other than user counts as inbound, so the assistant's rows land on the other side
    // from the user's bubble.
    m.direction = role == QLatin1String("user") ? MessageDirection::outbound : MessageDirection::inbound;
    // Inserted last, so it replaces a top-level role in the metadata passed in. The role inside an
    // artifact entry is nested deeper and stays as it is.
    metadata.insert(QStringLiteral("role"), role);
    m.metadata = metadata;
    m.messageType = messageType;
    m.createdAt = kStart.addSecs(minute * 60);
    return m;
}

Attachment file(const QString &name, AttachmentFileType type)
{
    Attachment a;
    // The id is derived from the name, for example att-menu.pdf, so names within one message must
    // differ.
    a.id = QStringLiteral("att-") + name;
    a.fileName = name;
    a.fileType = type;
    // 184320 bytes are 180 times 1024, the same for each attachment.
    a.size = 184320;
    return a;
}

// The common shape of an interrupt's metadata. Without a payload argument the payload key is still
// present, holding an empty object.
QJsonObject interrupt(const QString &kind, const QJsonObject &payload = {})
{
    return {{QStringLiteral("type"), QStringLiteral("interrupt")},
            {QStringLiteral("payloadKind"), kind},
            {QStringLiteral("payload"), payload}};
}

// A template because the two kinds of rows have different types; the type of the list picks the
// matching FixedConversation constructor.
template <typename Rows>
QWidget *viewOver(Rows messages, QList<HitlInterruptCell> cells)
{
    auto *view = new ConversationView(nullptr);
    // The source is made a child of the view, so it lives as long as the view that reads from it
    // and is deleted along with it.
    view->setDataSource(new FixedConversation(std::move(messages), std::move(cells), view));
    // In a 900 wide shot this leaves 140 for the sides; the 760 wide thread shot is already within
    // the limit.
    view->setMaxContentWidth(760);
    return view;
}

// The plain overloads exist beside the template because a braced list, as in thread(), cannot
// deduce a template parameter. Here the element type selects the overload.
QWidget *viewOf(QList<Message> messages, QList<HitlInterruptCell> cells, QWidget *window)
{
    Q_UNUSED(window);
    return viewOver(std::move(messages), std::move(cells));
}

QWidget *viewOf(QList<ConversationMessage> messages, QList<HitlInterruptCell> cells, QWidget *window)
{
    Q_UNUSED(window);
    return viewOver(std::move(messages), std::move(cells));
}

// One conversation in two halves, minutes 0 to 4 and 5 to 9, because all its rows would be too
// tall for one picture. Both halves are built, and upper chooses which one is shown.
QWidget *chatRows(QWidget *window, bool upper)
{
    QList<Message> rows;
    // Held in a variable because row() has no parameter for attachments. They must be set before
    // the message is appended, since the list stores a copy.
    Message first = row(QStringLiteral("u1"), QStringLiteral("user"),
                        QStringLiteral("Here are last month's numbers and the new menu. What should we "
                                       "push for the spring launch?"),
                        0);
    // The last name has no extension, which shows how the bubble labels a file whose name does not
    // tell its type.
    first.attachments = QList<Attachment>{file(QStringLiteral("sales-march.xlsx"), AttachmentFileType::document),
                                          file(QStringLiteral("menu.pdf"), AttachmentFileType::document),
                                          file(QStringLiteral("report"), AttachmentFileType::document)};
    rows << first;
    // One answer carries the reasoning time, markdown with a list, and an artifact, so these parts
    // are seen together in a single row.
    rows << row(QStringLiteral("a1"), QStringLiteral("assistant"),
                QStringLiteral("Lead with the **lamb shoulder**: it sold out four Fridays in a row.\n\n"
                               "- Tell the regulars first on the WhatsApp list\n"
                               "- Post three short kitchen videos from Thursday"),
                1,
                {{QStringLiteral("thinkingDuration"), 75000},
                 {QStringLiteral("artifacts"),
                  QJsonArray{QJsonObject{
                      {QStringLiteral("artifactId"), QStringLiteral("doc-1")},
                      {QStringLiteral("fileName"), QStringLiteral("spring-launch-plan.md")},
                      {QStringLiteral("kind"), QStringLiteral("markdown")},
                      {QStringLiteral("role"), QStringLiteral("created")},
                      {QStringLiteral("downloadUrl"), QStringLiteral("https://files.solmek.app/f/doc-1")}}}}});
    rows << row(QStringLiteral("u2"), QStringLiteral("user"), QStringLiteral("Make it a goal."), 2);
    // Same kind as the live goal card in i2. The status and the resolver are added at the top
    // level, beside the payload, and they make this row a resolved bar.
    QJsonObject resolved = interrupt(QStringLiteral("goal-proposal-v1"));
    resolved.insert(QStringLiteral("interruptStatus"), QStringLiteral("APPROVED"));
    resolved.insert(QStringLiteral("resolvedBy"), QStringLiteral("Dana"));
    rows << row(QStringLiteral("i1"), QStringLiteral("assistant"), QStringLiteral("Add the goal \"Spring launch\"?"), 3,
                resolved, QStringLiteral("interrupt"));
    // An ordinary assistant message with no message type; its metadata, with source, score and
    // summary, is what marks it as found content.
    rows << row(QStringLiteral("c1"), QStringLiteral("assistant"),
                QStringLiteral("A local paper ran a piece on spring menus across the city."), 4,
                {{QStringLiteral("sourceName"), QStringLiteral("City Eats")},
                 {QStringLiteral("relevanceScore"), 8},
                 {QStringLiteral("smartBrevitySummary"), QStringLiteral("Three rivals launch in the same week.")}});
    QList<Message> cards;
    cards << row(QStringLiteral("i2"), QStringLiteral("assistant"),
                 QStringLiteral("I'd like to add a goal: **Spring launch**, 120 covers a night by May."), 5,
                 interrupt(QStringLiteral("goal-proposal-v1"), {{QStringLiteral("title"), QStringLiteral("New goal")}}),
                 QStringLiteral("interrupt"));
    // The content is empty because the question and its options are in the payload.
    cards << row(QStringLiteral("i3"), QStringLiteral("assistant"), QString(), 6,
                 interrupt(QStringLiteral("question-card-v1"),
                           {{QStringLiteral("question"), QStringLiteral("Which night should the launch be?")},
                            {QStringLiteral("kind"), QStringLiteral("radio")},
                            {QStringLiteral("options"),
                             QJsonArray{QJsonObject{{QStringLiteral("value"), QStringLiteral("thu")},
                                                    {QStringLiteral("label"), QStringLiteral("Thursday")}},
                                        QJsonObject{{QStringLiteral("value"), QStringLiteral("fri")},
                                                    {QStringLiteral("label"), QStringLiteral("Friday")}}}}}),
                 QStringLiteral("interrupt"));
    // The reverse of the question card: the payload is empty, and the text to approve is the
    // message's content.
    cards << row(QStringLiteral("i4"), QStringLiteral("assistant"),
                 QStringLiteral("**Spring launch strategy**: regulars first, then videos, then a tasting night."), 7,
                 interrupt(QStringLiteral("strategy-draft-v1")), QStringLiteral("interrupt"));
    // Written out by hand because interrupt() cannot produce it: this form has an interruptType
    // where the others have a payloadKind, and its header and items sit at the top level with no
    // payload around them.
    QJsonObject multi{{QStringLiteral("type"), QStringLiteral("interrupt")},
                      {QStringLiteral("interruptType"), QStringLiteral("multi_item")},
                      {QStringLiteral("header"), QStringLiteral("Three posts for next week")},
                      {QStringLiteral("items"),
                       QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("p1")},
                                              {QStringLiteral("title"), QStringLiteral("Thursday: the lamb")}},
                                  QJsonObject{{QStringLiteral("id"), QStringLiteral("p2")},
                                              {QStringLiteral("title"), QStringLiteral("Friday: the kitchen")}}}}};
    cards << row(QStringLiteral("i5"), QStringLiteral("assistant"), QStringLiteral("Three posts for next week"), 8,
                 multi, QStringLiteral("interrupt"));
    // Carries nothing but the interrupt type, so it shows the card used when neither a payload
    // kind nor an interrupt type is named.
    cards << row(QStringLiteral("i6"), QStringLiteral("assistant"),
                 QStringLiteral("May I send the menu to the 212 contacts of the Regulars list?"), 9,
                 {{QStringLiteral("type"), QStringLiteral("interrupt")}}, QStringLiteral("interrupt"));
    return viewOf(upper ? rows : cards, {}, window);
}

// Needs no conversation, so the accordions stand in a plain column. The window parameter is unused
// but must stay, as the function itself is handed to the registration.
QWidget *accordions(QWidget *)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("tasks.list");
    ScreenSnapshotModule module;
    module.title = QStringLiteral("This week's tasks");
    // Matches the five titles below; change both together, because the count is not taken from the
    // list.
    module.itemCount = 5;
    module.summary = QStringLiteral("Two are late");
    QJsonArray items;
    // Each title serves as the item's id as well, so the titles must be distinct. QLatin1String
    // limits them to Latin-1 text.
    for (const char *title :
         {"Call the baker", "Print the spring menu", "Book the photographer", "Order lamb", "Brief the waiters"})
        items.append(
            QJsonObject{{QStringLiteral("id"), QLatin1String(title)}, {QStringLiteral("title"), QLatin1String(title)}});
    module.envelope = {{QStringLiteral("previewItems"), items}};
    snapshot.modules = {module};
    auto *snap = new ScreenSnapshotAccordion(snapshot, column);
    snap->setExpanded(true);
    layout->addWidget(snap);
    // An empty snapshot, left unexpanded, shows the folded state between two opened accordions.
    auto *folded = new ScreenSnapshotAccordion(ScreenSnapshot{}, column);
    layout->addWidget(folded);
    SetupSessionContext setup;
    setup.originHint = QStringLiteral("restrategize");
    setup.goalName = QStringLiteral("Grow revenue");
    auto *session = new SetupSessionContextAccordion(setup, column);
    session->setExpanded(true);
    layout->addWidget(session);
    // Takes up the spare height, so the accordions keep their own heights at the top of the
    // column.
    layout->addStretch(1);
    return column;
}

// Makes a reply draft for the thread. The text, contact and channel are the same each time, so the
// drafts differ in id, status and time.
HitlInterruptCell draft(const QString &id, const QString &status, int minute, bool dimmed = false)
{
    // Parsed from JSON and not filled field by field, so the snapshot passes through the model's
    // own parsing.
    const PendingActionSnapshot s = PendingActionSnapshot::fromJson(
        {{QStringLiteral("id"), id},
         {QStringLiteral("status"), status},
         {QStringLiteral("payload"),
          QJsonObject{{QStringLiteral("draftText"), QStringLiteral("Thanks Dana! A table for four at 8 on Friday is "
                                                                   "booked. See you then.")},
                      {QStringLiteral("contactDisplay"), QStringLiteral("Dana Whitfield")},
                      {QStringLiteral("channel"), QStringLiteral("whatsapp")}}}});
    HitlInterruptCell cell{id, kStart.addSecs(minute * 60), {}};
    // The view gets the snapshot as a typed value in a QVariant, so code reading it must ask for
    // PendingActionSnapshot and not for a JSON object.
    cell.payload.insert(QStringLiteral("snapshot"), QVariant::fromValue(s));
    if (dimmed)
        cell.payload.insert(QStringLiteral("dimmed"), true);
    return cell;
}

QWidget *thread(QWidget *window)
{
    // Direct messages have no Message behind them, hence the null pointer in the place where chat
    // rows carry one.
    const auto dm = [](const QString &text, int minute, bool outgoing) {
        QJsonObject meta{{QStringLiteral("outgoing"), outgoing}};
        // Only incoming messages name their sender; an outgoing one has no fromName key at all.
        if (!outgoing)
            meta.insert(QStringLiteral("fromName"), QStringLiteral("Dana Whitfield"));
        return ConversationMessage{kStart.addSecs(minute * 60), text, meta, nullptr, 1};
    };
    // Messages and drafts are separate lists that share one clock. With messages at 0, 1 and 5 and
    // drafts at 2, 3 and 6, the approved and expired drafts fall between the second and third
    // message, and the pending one comes last.
    return viewOf({dm(QStringLiteral("Hi! Do you have a table for four on Friday at 8?"), 0, false),
                   dm(QStringLiteral("Let me check for you."), 1, true),
                   dm(QStringLiteral("Great, and is the lamb on the menu?"), 5, false)},
                  {draft(QStringLiteral("pa0"), QStringLiteral("APPROVED"), 2),
                   draft(QStringLiteral("pa1"), QStringLiteral("EXPIRED"), 3),
                   draft(QStringLiteral("pa2"), QStringLiteral("PENDING"), 6)},
                  window);
}

} // namespace

// A lambda is needed here to pass the flag for the half; accordions and thread already take just
// the window and are registered directly.
SOLMEK_SHOT(
    "conversation-rows", [](QWidget *w) { return chatRows(w, true); }, QSize(900, 1040), 150);
SOLMEK_SHOT(
    "conversation-cards", [](QWidget *w) { return chatRows(w, false); }, QSize(900, 1100), 150);
SOLMEK_SHOT("conversation-accordions", accordions, QSize(760, 520), 400);
SOLMEK_SHOT("conversation-thread", thread, QSize(760, 760), 150);

} // namespace solmek::shots
