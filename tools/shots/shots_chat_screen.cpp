// The chat screen in its states: a new chat, a conversation loading, one that failed, an
// answer streaming with its reasoning and tool step, and a settled answer with its file and
// follow-up suggestions.
#include "shot_hosts.h"
#include "shot_registry.h"

#include "config/env_config.h"
#include "features/chat/chat_warning_banner.h"
#include "features/chat/chat_widget.h"
#include "features/chat/chat_widget_parts.h"
#include "features/chat/conversation_detail_page.h"
#include "platform/audio_capture.h"
#include "platform/speech_clip_player.h"
#include "services/chat/chat_service.h"
#include "services/chat/floating_composer_session.h"
#include "services/speech/speech_service.h"
#include "shell/floating_composer_host.h"
#include "theme/styles/chat_screen_style.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Puts the chat screen into each of its states without a server. Most builders make a real
// conversation page, take its ChatService and feed it events in the order a stream would bring
// them; how the feeding stops, by an end, by a cut or not at all, decides whether the answer is
// settled, retryable or still streaming. The failed load points the page at an address that
// refuses it, and the loading view is put together from its parts. The speech and composer
// pictures use the chat widget and the floating composer without that page.
const QSize kSize(900, 640);

// The blank line closes the event, so one call makes one complete event and several can be fed one
// after another.
QByteArray line(const QJsonObject &event)
{
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}

// The flag tells the answer proper from the thinking that leads to it: the streaming picture sends
// a note about the owner with false, then the text addressed to them with true.
QByteArray tokenLine(const QString &text, bool synthesis)
{
    return line({{QStringLiteral("text"), text},
                 {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("type"), QStringLiteral("llm_token")},
                                                          {QStringLiteral("isSynthesis"), synthesis}}}});
}

// The data key is added only when there is something in it, so a plain thinking step goes out with
// just its type and message, and a tool step also carries its tool's name.
QByteArray stepLine(const QString &kind, const QString &message, const QJsonObject &data = {})
{
    QJsonObject metadata{{QStringLiteral("type"), kind}, {QStringLiteral("message"), message}};
    if (!data.isEmpty())
        metadata.insert(QStringLiteral("data"), data);
    return line({{QStringLiteral("metadata"), metadata}});
}

// Without an id the page starts as a new chat; with one it has a conversation to load. The
// builders that feed an answer by hand pass none, so no load gets in their way.
ConversationDetailPage *page(const std::optional<QString> &id)
{
    return new ConversationDetailPage(id, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt);
}

// A conversation page whose requests go to `origin` while it lives.
ConversationDetailPage *pageOn(const QString &origin)
{
    // This must come before the page is made, so that a request started during construction
    // already goes to the given origin.
    EnvConfig::setAllBaseUrlsForTesting(origin);
    auto *p = page(QStringLiteral("cv-spring"));
    // The base URLs belong to the whole process and not to this page. Tying the reset to the
    // page's end keeps the address away from pictures taken after it.
    resetHostsWhenGone(p, &EnvConfig::resetForTesting);
    return p;
}

// Used for two pictures, one at 900 px and one at 640 px, so the width alone decides which layout
// is seen.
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
    // Asked of the screen, since the banner's frame has no parent yet. Half of it goes above the
    // banner in whole pixels: a margin of 15 would give 7.
    const int margin = ChatScreenStyle::forWidget(screen).bannerMargin;
    bannerLine->setContentsMargins(margin, margin / 2, margin, 0);
    bannerLine->addWidget(new ChatWarningBanner(true));
    column->addWidget(new ChatConstrainedBox(frame, ConversationDetailPage::maxChatWidth));
    // The stretch of 1 gives the skeleton all the height that is left, while the banner keeps its
    // own. Both boxes get the same maximum width, so their edges line up.
    column->addWidget(new ChatSkeletonView(ConversationDetailPage::maxChatWidth), 1);
    return screen;
}

QWidget *failed(QWidget *)
{
    // A closed loopback port: the load fails at once (never a real host from a picture tool).
    return pageOn(QStringLiteral("http://127.0.0.1:1"));
}

// Feeds the events in the order they would be seen: a thinking step, a piece of reasoning, a tool
// step, then the answer. The answer isn't ended, so the page stays in its streaming state.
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
    // Stops in the middle of the first list item, so the Markdown has to be drawn while a list is
    // still incomplete.
    chat->feedAnswerForTesting(
        tokenLine(QStringLiteral("Here is how I would go about it.\n\n1. This week: pick the two "
                                 "offers that sold best last spring and "),
                  true));
    return p;
}

// Runs a whole turn: steps, the full answer, its file, the follow-up suggestions and then the end.
// The file and the suggestions are events of the same stream, so they are fed while the turn is
// still open.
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
    // One file as the stream describes it. The role is the upper-case text "CREATED", and the
    // object is sent inside an array, since one event can list several files.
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
    // Ends the turn; without it this picture would show an answer still streaming, like the one
    // above. Keep it as the last call on the chat.
    chat->endAnswerForTesting();
    return p;
}

// An answer whose connection ended early: what streamed stays, the line under it says so and
// offers Retry.
QWidget *cutAnswer(QWidget *)
{
    auto *p = page(std::nullopt);
    ChatService *chat = p->chatService();
    chat->openTurnForTesting(QStringLiteral("Plan the launch of the spring menu for me."));
    chat->feedAnswerForTesting(
        tokenLine(QStringLiteral("Here is how I would go about it.\n\n1. This week: tell your regulars first, on the "
                                 "WhatsApp list.\n2. Next week: three short"),
                  true));
    // Takes the place of endAnswerForTesting(). The text fed before it breaks off inside the
    // second list item, so the part that has to stay on screen is easy to recognise.
    chat->cutAnswerForTesting();
    return p;
}

// The speech context: the transcript of a voice conversation over its own input bar.
QWidget *speech(QWidget *window)
{
    // The widget below gets only a pointer to the service, so the service is made a child of the
    // window and lives as long as that does.
    auto *service = new SpeechService(AudioCapture::create(), SpeechClipPlayer::create(), {}, {}, window);
    // Sets the state and the transcript directly, so no recording has to be started. The
    // transcript is a single string in which each speaker's part follows a blank line and begins
    // with "User:" or "AI:".
    service->previewState(SpeechState::listening, false,
                          QStringLiteral("\n\nUser: What is on my calendar this afternoon?\n\nAI: You have a "
                                         "supplier call at two and the quarterly review at four."));
    ChatWidget::Inputs inputs;
    inputs.chatContext = ChatContext::speech;
    inputs.hintText = ConversationDetailPage::hintText;
    inputs.speechService = service;
    return new ChatWidget(std::move(inputs));
}

// A page under the floating composer, which lies along its bottom at its own height.
class ComposerPane : public QWidget {
public:
    // Builds the text first and the composer host last. Both are children of the pane, and Qt
    // draws a later sibling over an earlier one, so the composer lies on top of the text where
    // they overlap. The chat gets a finished turn of its own because the composer takes its
    // suggestions from a chat and not from the label.
    ComposerPane()
    {
        auto *text = new QLabel(QStringLiteral("Here is how I would go about it.\n\n1. This week: tell your regulars "
                                               "first, on the WhatsApp list.\n2. Next week: three short videos from "
                                               "the kitchen.\n3. After that: ask every table for a review.\n\nI "
                                               "wrote the plan into a document, and I suggest a goal so I can keep "
                                               "track of the reviews."),
                                this);
        text->setWordWrap(true);
        text->setContentsMargins(40, 40, 40, 0);
        text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        m_page = text;
        m_chat = new ChatService(this);
        m_chat->openTurnForTesting(QStringLiteral("Plan the launch of the spring menu for me."));
        m_chat->feedAnswerForTesting(tokenLine(QStringLiteral("Here is how I would go about it."), true));
        // Four suggestions are sent, and the last one is worded so that it gives itself away: the
        // composer is expected to offer three, and "Not shown" in the picture means that limit has
        // changed.
        m_chat->feedAnswerForTesting(
            line({{QStringLiteral("metadata"),
                   QJsonObject{{QStringLiteral("type"), QStringLiteral("suggestedPrompts")},
                               {QStringLiteral("suggestions"),
                                QJsonArray{QStringLiteral("Turn step two into posts"), QStringLiteral("Add a budget"),
                                           QStringLiteral("Who runs the tastings?"), QStringLiteral("Not shown")}}}}}));
        m_chat->endAnswerForTesting();
        m_session = new FloatingComposerSession(this);
        // The send callback does nothing, as no message is sent from this picture.
        m_host = new FloatingComposerHost([](const QString &, const QList<Attachment> &) {}, this);
        m_host->setSessionForTesting(m_session);
        // Attached last, when the host already has the session and the chat has its finished turn,
        // so the host is in place for the change and the suggestions are there to be read.
        m_session->attach(m_chat, QStringLiteral("cv-shots"));
    }
    // The chat is a child and is deleted by the base class after this body. Disposing of it here
    // lets it shut down while the session and the host, which are children too, still exist.
    ~ComposerPane() override { m_chat->dispose(); }

protected:
    // The two overlap, which a layout would not allow, so they are placed by hand. The text fills
    // the whole pane and the composer takes its preferred height at the bottom: in a pane of 900
    // by 420 with a hint of 120, it starts at y 300 and is 900 wide.
    void resizeEvent(QResizeEvent *) override
    {
        m_page->setGeometry(rect());
        const int h = m_host->sizeHint().height();
        m_host->setGeometry(0, height() - h, width(), h);
    }

private:
    // Plain pointers that own nothing; the pane deletes all four as its Qt children.
    QWidget *m_page = nullptr;
    ChatService *m_chat = nullptr;
    FloatingComposerSession *m_session = nullptr;
    FloatingComposerHost *m_host = nullptr;
};

} // namespace

SOLMEK_SHOT(
    "composer-suggestions", [](QWidget *) { return new ComposerPane; }, QSize(900, 420), 300);
SOLMEK_SHOT("chat-screen-new", newChat, kSize, 400);
SOLMEK_SHOT("chat-screen-loading", loading, kSize, 300);
SOLMEK_SHOT("chat-screen-error", failed, kSize, 600);
SOLMEK_SHOT("chat-screen-streaming", streaming, kSize, 600);
SOLMEK_SHOT("chat-screen-settled", settled, kSize, 600);
SOLMEK_SHOT("chat-screen-retry", cutAnswer, kSize, 600);
SOLMEK_SHOT("chat-screen-speech", speech, kSize, 400);
// Below 840 px the page draws its own header over the chat.
SOLMEK_SHOT("chat-screen-narrow", newChat, QSize(640, 640), 400);

} // namespace solmek::shots
