/*
 * Builds one chat row from a message and keeps it current as the message changes. The constructor
 * records a shape string that names the parts the message calls for, then creates those parts. On
 * an update the shape is computed again: if it matches, the new text goes into the existing
 * children, otherwise the caller gets false and the row stays as it was. Shape and construction
 * test the same conditions, so they have to change together. Sections the user opened can be
 * carried to a new row as a small map.
 */
#include "features/chat/chat_message_row.h"

#include "app/root_scope.h"
#include "features/chat/artifact_card_stack.h"
#include "features/chat/chat_message_bubble_builder.h"
#include "features/chat/content_message_card.h"
#include "features/chat/conversation_row_style.h"
#include "features/chat/copy_message_button.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/message_attachments.h"
#include "features/chat/reads_as_text.h"
#include "features/chat/reasoning_box.h"
#include "kit/box_painter.h"
#include "kit/elided_text.h"
#include "kit/text_color.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "utils/role_based_navigation.h"

#include "utils/content_extraction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kBubbleRadius = AppTheme::radiusCard;

// The user's bubble: fill, hairline and the text, shrinking to the text.
class UserBubble : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Looked up on each paint rather than stored, so a repaint draws with the style as it is
        // then.
        const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
        QPainter p(this);
        paintRoundedBox(
            p, QRectF(rect()),
            {.fill = s.bubbleFill, .borderColor = s.bubbleBorder, .borderWidth = 0.5, .radius = kBubbleRadius});
    }
};

// The status line counts only while the message is pending, so a status left over after completion
// does not keep the box. Recorded reasoning, steps, tool progress or a duration label count in
// either state. With status "Searching" and none of those, a pending message gets the box and a
// finished one does not.
bool showsReasoning(const Message &m, bool pending, const std::optional<QString> &status)
{
    return (m.reasoning && !m.reasoning->isEmpty()) || !m.reasoningSteps().isEmpty() ||
           !m.toolProgressSources().isEmpty() || (pending && status && !status->isEmpty()) ||
           m.thinkingDurationLabel().has_value();
}

// Artifacts with no download URL, or an empty one, are left out, and repeated URLs collapse into
// one entry.
QSet<QString> artifactUrls(const QList<BoundArtifact> &artifacts)
{
    QSet<QString> urls;
    for (const BoundArtifact &a : artifacts) {
        if (a.downloadUrl && !a.downloadUrl->isEmpty())
            urls.insert(*a.downloadUrl);
    }
    return urls;
}

// The text a card shows: the cleaned text when the extraction found a source or a reason.
QString cardText(const Message &m)
{
    // Without a source or a reason the original content is returned unchanged, so a text that
    // yielded neither is not replaced by the extraction's version of it.
    const ExtractedContentData data = extractContentFromText(m.content);
    return (data.sourceName || data.relevanceReason) ? data.content : m.content;
}

// Null when no root scope is found for the widget; callers pass that result on, so the receiver
// has to accept a row without a panel.
ArtifactPanelController *panelOf(const QWidget *context)
{
    RootScope *scope = RoleBasedNavigation::rootScopeOf(context);
    return scope ? &scope->artifactPanel() : nullptr;
}

} // namespace

// The parts are appended in a fixed order, since callers compare the whole string. Without
// reasoning, card data or artifacts, "Hi" gives "ai|text" while pending and "ai|text|copy" once
// finished, so the end of a stream changes the shape and updateMessage returns false. With one
// artifact whose id is a1, the finished shape is "ai|text|a:a1|copy".
QString ChatMessageRow::shapeOf(const Message &m, bool isUser, const std::optional<QString> &status,
                                CardLabelScan *scan)
{
    // A user row has one constant shape, so a change in its text does not show here; updateMessage
    // compares the content itself.
    if (isUser)
        return QStringLiteral("user");
    const bool pending = m.status == Status::pending;
    QString shape = QStringLiteral("ai");
    if (showsReasoning(m, pending, status))
        shape += QStringLiteral("|reasoning");
    // Stands in when the caller carries no scan; being new, it has no earlier progress and the
    // text is read from its start.
    CardLabelScan once;
    const bool card = ChatMessageBubbleBuilder::hasCardData(m, scan ? *scan : once);
    if (card)
        shape += QStringLiteral("|card");
    else if (!m.content.isEmpty())
        shape += QStringLiteral("|text");
    // Ids are added in list order, so an artifact that is added, removed or moved changes the
    // shape.
    for (const BoundArtifact &a : m.artifacts())
        shape += QStringLiteral("|a:") + a.artifactId;
    // The copy button needs text that is more than whitespace, while the text part only needs a
    // non-empty string. A finished message of two spaces therefore has "|text" but no "|copy".
    if (!pending && !m.content.trimmed().isEmpty())
        shape += QStringLiteral("|copy");
    return shape;
}

// The order matters: the shape is taken first with the row's own scan, which buildAssistant then
// continues, and the column has to exist before either builder adds to it. The accessible text is
// announced last, when the children it reads from are in place.
ChatMessageRow::ChatMessageRow(const Message &message, bool isUser, Header header, std::optional<QString> statusMessage,
                               std::optional<QString> conversationId, QMargins spacing, QWidget *parent)
    : QWidget(parent), m_isUser(isUser), m_messageId(message.id), m_content(message.content)
{
    setObjectName(isUser ? QStringLiteral("userMessageRow") : QStringLiteral("assistantMessageRow"));
    m_shape = shapeOf(message, isUser, statusMessage, &m_cardScan);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(spacing);
    m_column->setSpacing(0);
    if (isUser)
        buildUser(message, header, conversationId);
    else
        buildAssistant(message, statusMessage);
    updateAccessibleText();
}

void ChatMessageRow::buildUser(const Message &message, const Header &header,
                               const std::optional<QString> &conversationId)
{
    const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
    readsAsText(this, QStringLiteral("You"));
    m_column->setAlignment(Qt::AlignRight);
    if (header.shown) {
        m_header = new ElidedText(header.text, s.userHeader, &AppTheme::txtTertiary, 1, this);
        m_header->setObjectName(QStringLiteral("userMessageHeader"));
        m_header->setAlignment(Qt::AlignRight);
        m_header->setContentsMargins(0, 0, AppTheme::space4, 0);
        m_column->addWidget(m_header);
        m_column->addSpacing(AppTheme::space6);
    }
    auto *bubble = new UserBubble(this);
    bubble->setObjectName(QStringLiteral("userBubble"));
    auto *inside = new QVBoxLayout(bubble);
    inside->setContentsMargins(AppTheme::space16, AppTheme::space8 + AppTheme::space2, AppTheme::space16,
                               AppTheme::space8 + AppTheme::space2);
    inside->setSpacing(0);
    // A missing attachment list is treated like an empty one, so both skip the block.
    const QList<Attachment> attachments = message.attachments.value_or(QList<Attachment>{});
    if (!attachments.isEmpty()) {
        m_attachmentBlock = new MessageAttachments(attachments, conversationId, bubble);
        inside->addWidget(m_attachmentBlock, 0, Qt::AlignRight);
        // The gap is added only between attachments and text; a bubble with attachments alone
        // keeps even padding.
        if (!message.content.isEmpty())
            inside->addSpacing(AppTheme::space8);
    }
    if (!message.content.isEmpty()) {
        // As typed: no markdown.
        m_userText = new QLabel(message.content, bubble);
        m_userText->setObjectName(QStringLiteral("userMessageText"));
        // QLabel would otherwise guess the format, and a typed "<b>hi</b>" could appear as bold
        // text instead of as its characters.
        m_userText->setTextFormat(Qt::PlainText);
        m_userText->setWordWrap(true);
        m_userText->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_userText->setFont(s.bubbleText.font());
        setPaletteColor(m_userText, QPalette::WindowText, &AppTheme::warmTextNearBlackClr);
        inside->addWidget(m_userText);
    }
    // The bubble hugs its text, up to the row's width.
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare width on the left, which pushes the bubble to the right edge.
    line->addStretch(1);
    line->addWidget(bubble, 0);
    m_column->addLayout(line);
}

void ChatMessageRow::buildAssistant(const Message &message, const std::optional<QString> &statusMessage)
{
    readsAsText(this, QStringLiteral("Assistant"));
    const bool pending = message.status == Status::pending;
    // The body reads as the answer's text, also while it streams.
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("assistantBody"));
    // The callback asks the row for its text at the time of reading, so it is registered before
    // the markdown exists and still returns the later text.
    readsAsLiveText(m_body, [this] { return readableText(); });
    auto *inner = new QVBoxLayout(m_body);
    inner->setContentsMargins(AppTheme::space4, 0, AppTheme::space4, 0);
    inner->setSpacing(0);
    m_column->addWidget(m_body);
    if (showsReasoning(message, pending, statusMessage)) {
        m_reasoning = new ReasoningBox(ReasoningBox::Inputs::fromMessage(message, statusMessage), m_body);
        connect(m_reasoning, &ReasoningBox::expandedChanged, this, &ChatMessageRow::expansionChanged);
        inner->addWidget(m_reasoning);
    }
    // Uses the scan that shapeOf has just advanced over the same text, so the answer agrees with
    // the recorded shape. Card data takes precedence over markdown, which leaves at most one of
    // m_card and m_markdown set.
    const bool card = ChatMessageBubbleBuilder::hasCardData(message, m_cardScan);
    const QList<BoundArtifact> artifacts = message.artifacts();
    if (card) {
        m_card = new ContentMessageCard(cardText(message), ChatMessageBubbleBuilder::mergedCardMetadata(message),
                                        message.createdAt, m_body);
        connect(m_card, &ContentMessageCard::expansionChanged, this, &ChatMessageRow::expansionChanged);
        inner->addWidget(m_card);
    } else if (!message.content.isEmpty()) {
        m_markdown = new UnifiedMarkdownWidget(message.content, MarkdownWidgetVariant::conversation,
                                               artifactUrls(artifacts), m_body);
        m_markdown->setObjectName(QStringLiteral("assistantMarkdown"));
        connect(m_markdown, &UnifiedMarkdownWidget::rendered, this, &ChatMessageRow::updateAccessibleText);
        inner->addWidget(m_markdown);
    }
    // A message with artifacts but no text still shows its cards.
    if (!artifacts.isEmpty()) {
        // Without a card or markdown above, the stack starts directly under whatever precedes it,
        // with no gap.
        if (m_card || m_markdown)
            inner->addSpacing(AppTheme::space8);
        m_artifacts = new ArtifactCardStack(artifacts, panelOf(this), m_body);
        inner->addWidget(m_artifacts);
    }
    if (!pending && !message.content.trimmed().isEmpty()) {
        inner->addSpacing(AppTheme::space4);
        m_copy = new CopyMessageButton(message.content, m_body);
        auto *line = new QHBoxLayout;
        line->setContentsMargins(-AppTheme::space6, 0, 0, 0);
        line->addWidget(m_copy);
        line->addStretch(1);
        inner->addLayout(line);
    }
}

// A false result means that no child and no stored content was touched, though the scan may have
// advanced. A different id is refused even when the shapes match, so a row stays with one message
// for its whole life.
bool ChatMessageRow::updateMessage(const Message &message, const std::optional<QString> &statusMessage)
{
    if (message.id != m_messageId || shapeOf(message, m_isUser, statusMessage, &m_cardScan) != m_shape)
        return false;
    // User rows are not edited in place: the same text counts as up to date, and a changed text
    // asks for a new row.
    if (m_isUser)
        return message.content == m_content;
    // Stored before the children are updated, because readableText falls back to it while the
    // markdown has nothing rendered.
    m_content = message.content;
    if (m_reasoning)
        m_reasoning->setInputs(ReasoningBox::Inputs::fromMessage(message, statusMessage));
    if (m_markdown)
        m_markdown->setText(message.content);
    if (m_card)
        m_card->setInputs(cardText(message), ChatMessageBubbleBuilder::mergedCardMetadata(message), message.createdAt);
    // The markdown names the body once it has rendered the new text.
    if (!m_markdown)
        updateAccessibleText();
    return true;
}

QString ChatMessageRow::readableText() const
{
    if (m_userText)
        return m_userText->text();
    // Rendered text is preferred because it is what the row displays; the raw content fills in
    // until a first rendering exists, so a reader does not get an empty name.
    if (m_markdown) {
        const QString rendered = m_markdown->renderedText();
        return rendered.isEmpty() ? m_content : rendered;
    }
    return m_content;
}

void ChatMessageRow::updateAccessibleText()
{
    // A user row has no body, so the call does nothing there.
    if (m_body)
        announceTextChanged(m_body);
}

// Only open sections are written. A closed section and one the row does not have both appear as a
// missing key, which setExpansionState reads as false.
QVariantMap ChatMessageRow::expansionState() const
{
    QVariantMap state;
    if (m_reasoning && m_reasoning->isExpanded())
        state.insert(QStringLiteral("reasoning"), true);
    if (m_card && m_card->rulesExpanded())
        state.insert(QStringLiteral("rules"), true);
    if (m_card && m_card->reasonExpanded())
        state.insert(QStringLiteral("reason"), true);
    return state;
}

void ChatMessageRow::setExpansionState(const QVariantMap &state)
{
    // Opening a section here makes the child signal, which the row relays as its own
    // expansionChanged. Blocking the row's signals keeps a restore from looking like a choice by
    // the user, while the children still signal normally.
    const QSignalBlocker quiet(this);
    // The children offer toggles rather than setters, so each is called only when the state
    // differs. An empty map closes what is open, since a missing key converts to false.
    if (m_reasoning && m_reasoning->isExpanded() != state.value(QStringLiteral("reasoning")).toBool())
        m_reasoning->toggleExpanded();
    if (m_card && m_card->rulesExpanded() != state.value(QStringLiteral("rules")).toBool())
        m_card->toggleRules();
    if (m_card && m_card->reasonExpanded() != state.value(QStringLiteral("reason")).toBool())
        m_card->toggleReason();
}

} // namespace solmek
