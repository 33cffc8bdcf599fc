// The conversation page in its least form: a finished turn and a second answer streaming in.
#include "shot_registry.h"

#include "features/chat/conversation_detail_page.h"
#include "services/chat/chat_service.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace solmek::shots {
namespace {

// Drives the page's own chat service by hand, so that one turn is finished and a second is still
// being answered when the picture is taken. The two line builders wrap a JSON event as "data: ",
// the compact JSON and a blank line, which is the framing of server-sent events, and the page's
// ChatService receives those bytes as it would a chunk of the stream. Each turn must be opened
// before it is fed, and the first is ended before the second is opened. The second is left without
// an end, which is what keeps it streaming.
QByteArray tokenLine(const QString &text, bool synthesis)
{
    const QJsonObject event{
        {QStringLiteral("text"), text},
        {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("type"), QStringLiteral("llm_token")},
                                                 {QStringLiteral("isSynthesis"), synthesis}}}};
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}

QByteArray statusLine(const QString &message)
{
    const QJsonObject event{{QStringLiteral("metadata"), QJsonObject{{QStringLiteral("type"), QStringLiteral("status")},
                                                                     {QStringLiteral("message"), message}}}};
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}

QWidget *streamingConversation()
{
    auto *page = new ConversationDetailPage(std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt);
    ChatService *chat = page->chatService();
    chat->openTurnForTesting(QStringLiteral("We launch the spring menu on the 1st of April. What should I do first?"));
    chat->feedAnswerForTesting(
        tokenLine(QStringLiteral("Start with your regulars: tell them first on the WhatsApp list, then post three "
                                 "short kitchen videos, one a day from Thursday."),
                  true));
    chat->endAnswerForTesting();
    chat->openTurnForTesting(QStringLiteral("And how do I get more reviews?"));
    // The status goes in ahead of the second turn's first token, so this turn has passed through
    // both kinds of event.
    chat->feedAnswerForTesting(statusLine(QStringLiteral("Looking at last spring's reviews")));
    chat->feedAnswerForTesting(tokenLine(QStringLiteral("Ask every table before the bill comes, and answer "), true));
    return page;
}

} // namespace

SOLMEK_SHOT(
    "conversation-streaming", [](QWidget *) { return streamingConversation(); }, QSize(900, 600), 500);

} // namespace solmek::shots
