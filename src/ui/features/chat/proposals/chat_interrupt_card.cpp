/*
 * Builds the card that asks the user to approve or decline a request in the chat, and passes the
 * answer on. The constructor stacks a caption, the request's text as markdown, a rule and two
 * buttons inside the shared interrupt frame. A press hands the interrupt's id and a fixed answer
 * word to the callback. The chat service's change signal drives sync, which holds both buttons
 * back while the chat is busy.
 */
#include "features/chat/proposals/chat_interrupt_card.h"

#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/proposals/strategy_card_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"
#include "services/chat/chat_service.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The half-pixel rule above the answers.
class Separator : public QWidget {
public:
    explicit Separator(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Half a logical pixel is one device pixel on a 2x screen, which gives a hairline there.
        p.fillRect(QRectF(0, 0, width(), 0.5), AppTheme::hitlSeparatorColor(this));
    }
};

constexpr int kRuleSpace = 14;
constexpr int kButtonGap = 10;
constexpr int kPadding = 18;

} // namespace

ChatInterruptCard::ChatInterruptCard(const QString &content, const QString &interruptId, OnResponse onRespond,
                                     ChatService *chatService, QWidget *parent)
    : InterruptCardFrame(QString(), QString(), chatService, parent), m_chat(chatService)
{
    setObjectName(QStringLiteral("chatInterruptCard"));
    setPadding(QMargins(kPadding, kPadding, kPadding, AppTheme::space16));
    QVBoxLayout *col = column();
    // With the layout's own spacing at zero, the gaps inserted below are the only ones between the
    // parts.
    col->setSpacing(0);
    const QString caption = QStringLiteral("APPROVAL NEEDED");
    auto *header =
        new ElidedText(caption, StrategyCardStyle::interruptCaption(), &AppTheme::hitlHeaderColor, 1, this->content());
    header->setObjectName(QStringLiteral("chatInterruptCaption"));
    header->setAccessibleName(caption);
    addContent(header);
    setAccessibleName(QStringLiteral("Approval needed"));
    const QString text = content.trimmed();
    // A request that is empty or only whitespace gets neither a body nor the gap that goes with
    // it.
    if (!text.isEmpty()) {
        col->insertSpacing(col->count() - 1, AppTheme::space12);
        auto *markdown = new UnifiedMarkdownWidget(text, MarkdownWidgetVariant::conversation, {}, this->content());
        markdown->setObjectName(QStringLiteral("chatInterruptBody"));
        addContent(markdown);
    }
    col->insertSpacing(col->count() - 1, kRuleSpace);
    addContent(new Separator(this->content()));
    col->insertSpacing(col->count() - 1, kRuleSpace);

    auto *buttons = new QWidget(this->content());
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kButtonGap);
    m_approve = new CleanButton(
        QStringLiteral("Approve"),
        [onRespond, interruptId] {
            if (onRespond)
                onRespond(interruptId, QStringLiteral("APPROVE"));
        },
        CleanButtonVariant::primary, buttons);
    m_decline = new CleanButton(
        QStringLiteral("Decline"),
        [onRespond, interruptId] {
            if (onRespond)
                onRespond(interruptId, QStringLiteral("REJECT"));
        },
        CleanButtonVariant::outline, buttons);
    for (CleanButton *button : {m_approve, m_decline}) {
        button->setFillWidth(true);
        // Equal stretch, together with the fill width, shares the row evenly between the two
        // buttons.
        row->addWidget(button, 1);
    }
    addContent(buttons);
    const auto tint = [this] { m_decline->setContentColor(StrategyCardStyle::declineText(this)); };
    // The signal only reports later theme changes, so the first colour has to be set by hand.
    tint();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, tint);
    if (m_chat)
        connect(m_chat, &ChatService::changed, this, &ChatInterruptCard::sync);
    // Sets the starting state, since the chat may already be streaming when the card appears. It
    // must come after both buttons exist, as sync uses them unchecked.
    sync();
}

// Reads the state afresh on each call, so repeated signals do no harm. Without a chat service the
// buttons stay enabled.
void ChatInterruptCard::sync()
{
    // An answer now would be refused: the buttons wait with the chat.
    const bool busy = m_chat && (m_chat->isSending() || m_chat->isStreaming());
    m_approve->setEnabled(!busy);
    m_decline->setEnabled(!busy);
}

} // namespace solmek
