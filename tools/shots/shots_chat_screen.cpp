// The chat screen in its states: a new chat, a conversation loading, one that failed, an
// answer streaming with its reasoning and tool step, and a settled answer with its file and
// follow-up suggestions.
#include "shot_registry.h"

#include "config/env_config.h"
#include "pages/chat/conversation_detail_page.h"
#include "services/chat_service.h"
#include "theme/styles/chat_screen_style.h"
#include "widgets/chat/chat_warning_banner.h"
#include "widgets/chat/chat_widget_parts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

const QSize kSize(900, 640);

QByteArray line(const QJsonObject &event)
{
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}

QByteArray tokenLine(const QString &text, bool synthesis)
{
    return line({{QStringLiteral("text"), text},
                 {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("type"), QStringLiteral("llm_token")},
                                                          {QStringLiteral("isSynthesis"), synthesis}}}});
}

QByteArray stepLine(const QString &kind, const QString &message, const QJsonObject &data = {})
{
    QJsonObject metadata{{QStringLiteral("type"), kind}, {QStringLiteral("message"), message}};
    if (!data.isEmpty())
        metadata.insert(QStringLiteral("data"), data);
    return line({{QStringLiteral("metadata"), metadata}});
}

ConversationDetailPage *page(const std::optional<QString> &id)
{
    return new ConversationDetailPage(id, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt);
}

// A conversation page whose requests go to `origin` while it lives.
ConversationDetailPage *pageOn(const QString &origin)
{
    EnvConfig::setAllBaseUrlsForTesting(origin);
    auto *p = page(QStringLiteral("cv-spring"));
    QObject::connect(p, &QObject::destroyed, [] { EnvConfig::resetForTesting(); });
    return p;
}

QWidget *newChat(QWidget *) { return page(std::nullopt); }

QWidget *loading(QWidget *)
{
    // The picture tool holds no sign-in, so a real load ends at once; the screen's loading view
    // is shown as the chat lays it out: the banner over the skeleton in the 920 px column.
    auto *screen = new QWidget;
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *frame = new QWidget;
    auto *bannerLine = new QVBoxLayout(frame);
    const int margin = ChatScreenStyle::forWidget(screen).bannerMargin;
    bannerLine->setContentsMargins(margin, margin / 2, margin, 0);
    bannerLine->addWidget(new ChatWarningBanner(true));
    column->addWidget(new ChatConstrainedBox(frame, ConversationDetailPage::maxChatWidth));
    column->addWidget(new ChatSkeletonView(ConversationDetailPage::maxChatWidth), 1);
    return screen;
}

QWidget *failed(QWidget *)
{
    // A closed loopback port: the load fails at once (never a real host from a picture tool).
    return pageOn(QStringLiteral("http://127.0.0.1:1"));
}

QWidget *streaming(QWidget *)
{
    auto *p = page(std::nullopt);
    ChatService *chat = p->chatService();
    chat->openTurnForTesting(QStringLiteral("Plan the launch of the spring menu for me."));
    chat->feedAnswerForTesting(stepLine(QStringLiteral("thinking"), QStringLiteral("Reading your request")));
    chat->feedAnswerForTesting(tokenLine(QStringLiteral("The owner wants a plan they can start this week."), false));
    chat->feedAnswerForTesting(stepLine(QStringLiteral("tool_execution"), QStringLiteral("Searching the web"),
                                        {{QStringLiteral("toolName"), QStringLiteral("web_search")},
                                         {QStringLiteral("icon"), QStringLiteral("globe")}}));
    chat->feedAnswerForTesting(
        tokenLine(QStringLiteral("Here is how I would go about it.\n\n1. This week: pick the two "
                                 "offers that sold best last spring and "),
                  true));
    return p;
}

QWidget *settled(QWidget *)
{
    auto *p = page(std::nullopt);
    ChatService *chat = p->chatService();
    chat->openTurnForTesting(QStringLiteral("Plan the launch of the spring menu for me."));
    chat->feedAnswerForTesting(stepLine(QStringLiteral("thinking"), QStringLiteral("Reading your request")));
    chat->feedAnswerForTesting(stepLine(QStringLiteral("tool_execution"), QStringLiteral("Searching the web"),
                                        {{QStringLiteral("toolName"), QStringLiteral("web_search")}}));
    chat->feedAnswerForTesting(
        tokenLine(QStringLiteral("Here is how I would go about it.\n\n1. This week: tell your regulars first, on the "
                                 "WhatsApp list.\n2. Next week: three short videos from the kitchen.\n3. After that: "
                                 "ask every table for a review.\n\nI wrote the plan into a document."),
                  true));
    const QJsonObject artifact{{QStringLiteral("artifactId"), QStringLiteral("doc-launch-plan")},
                               {QStringLiteral("kind"), QStringLiteral("markdown")},
                               {QStringLiteral("fileName"), QStringLiteral("spring_plan.md")},
                               {QStringLiteral("role"), QStringLiteral("CREATED")},
                               {QStringLiteral("summary"), QStringLiteral("Three-step plan for the spring offers")}};
    chat->feedAnswerForTesting(
        line({{QStringLiteral("metadata"), QJsonObject{{QStringLiteral("type"), QStringLiteral("artifacts")},
                                                       {QStringLiteral("artifacts"), QJsonArray{artifact}}}}}));
    chat->feedAnswerForTesting(
        line({{QStringLiteral("metadata"),
               QJsonObject{{QStringLiteral("type"), QStringLiteral("suggestedPrompts")},
                           {QStringLiteral("suggestions"),
                            QJsonArray{QStringLiteral("Turn step two into posts"), QStringLiteral("Add a budget"),
                                       QStringLiteral("Who runs the tastings?")}}}}}));
    chat->endAnswerForTesting();
    return p;
}

} // namespace

SOLMEK_SHOT("chat-screen-new", newChat, kSize, 400);
SOLMEK_SHOT("chat-screen-loading", loading, kSize, 300);
SOLMEK_SHOT("chat-screen-error", failed, kSize, 600);
SOLMEK_SHOT("chat-screen-streaming", streaming, kSize, 600);
SOLMEK_SHOT("chat-screen-settled", settled, kSize, 600);
// Below 840 px the page draws its own header over the chat.
SOLMEK_SHOT("chat-screen-narrow", newChat, QSize(640, 640), 400);

} // namespace solmek::shots
