#include "app_window.h"
#include "fake_audio.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/chat/chat_message_row.h"
#include "features/chat/chat_preset_grid.h"
#include "features/chat/chat_speech_area.h"
#include "features/chat/chat_warning_banner.h"
#include "features/chat/chat_widget.h"
#include "features/chat/chat_widget_parts.h"
#include "features/chat/content_page.h"
#include "features/chat/conversation/conversation_view.h"
#include "features/chat/conversation/conversation_view_parts.h"
#include "features/chat/conversation_card.h"
#include "features/chat/conversation_detail_page.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/proposals/hitl_interrupt_card.h"
#include "features/chat/reasoning_box.h"
#include "features/chat/resolved_interrupt_bar.h"
#include "features/chat/screen_context_deeplink_button.h"
#include "features/chat/suggestion_strip.h"
#include "features/composer/composer.h"
#include "features/composer/composer_text_field.h"
#include "features/documents/document_picker_sheet.h"
#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/paginated_list_view.h"
#include "kit/toast_queue.h"
#include "models/conversation_handoff.h"
#include "platform/app_lifecycle.h"
#include "platform/router/url_router.h"
#include "platform/text_editing_controller.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/chat/chat_service.h"
#include "services/chat/floating_composer_session.h"
#include "services/speech/speech_service.h"
#include "shell/floating_composer_host.h"
#include "shell/page_chrome.h"
#include "state/floating_composer_metrics.h"
#include "theme/app_fonts.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(solmek::test::FakeResponse)
Q_DECLARE_METATYPE(QList<solmek::SpeechLine>)

namespace {

const QDateTime kNoon = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

QJsonObject storedMessage(const QString &conversationId, const QString &id, int i, const QString &content,
                          const QJsonObject &extra = {})
{
    return chatMessageJson(conversationId, id, i, content, kNoon, extra);
}

// `count` messages, several lines each, so that a page fills the view.
QJsonArray storedMessages(const QString &conversationId, int count)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(storedMessage(conversationId, conversationId + u"-m"_s + QString::number(i), i,
                                  u"Message "_s + QString::number(i) +
                                      u" about the spring menu and the regulars who come every Friday, with a "
                                      u"second line so the list grows."_s));
    return list;
}

FakeResponse conversationAnswer(const QString &id, const QJsonArray &messages, const QString &title = u"Spring menu"_s)
{
    return test::conversationAnswer(id, messages, int(messages.size()), title);
}

FakeSseEvent token(const QString &text, bool synthesis)
{
    return FakeSseEvent::json(QJsonObject{
        {u"text"_s, text}, {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, synthesis}}}});
}

FakeSseEvent metaEvent(const QString &conversationId)
{
    return FakeSseEvent::json(QJsonObject{{u"type"_s, u"meta"_s}, {u"conversationId"_s, conversationId}});
}

FakeSseEvent done() { return FakeSseEvent::verbatim("data: [DONE]\n\n"); }

// A chat in a window that holds the root models, its refresh on a clock the test moves.
struct ChatOnScreen {
    std::unique_ptr<RootScope> scope = std::make_unique<RootScope>();
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    FakePollClock clock;
    AppLifecycle lifecycle;
    ChatWidget *chat = nullptr;

    explicit ChatOnScreen(ChatWidget::Inputs inputs, QSize size = QSize(900, 640))
    {
        holdRootScope(window.get(), scope.get());
        OverlayHost::install(window.get());
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        chat = new ChatWidget(std::move(inputs), clock, &lifecycle, window.get());
        layout->addWidget(chat);
        window->resize(size);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    ~ChatOnScreen()
    {
        window.reset();
        scope.reset();
    }
    FloatingComposerSession &session() const { return scope->floatingComposer(); }
    ArtifactPanelController &panel() const { return scope->artifactPanel(); }
    QScrollBar *bar() const { return chat->conversationView()->verticalScrollBar(); }
    void lifecycleTo(AppLifecycleState state) { Q_EMIT lifecycle.stateChanged(state); }
};

// The shell's composer under the chat, over the session the chat attaches to.
FloatingComposerHost *addComposer(ChatOnScreen &s)
{
    auto *host = new FloatingComposerHost([](const QString &, const QList<Attachment> &) {}, s.window.get());
    host->setSessionForTesting(&s.session());
    s.window->layout()->addWidget(host);
    return host;
}

// The line under the list while a failure shows, or null.
ConversationQuietErrorRow *errorRow(const ChatOnScreen &s)
{
    return qobject_cast<ConversationQuietErrorRow *>(s.chat->conversationView()->rowForKey(u"quietError"_s));
}

// The row reads on the accessibility tree (its text as text, Retry a button that presses
// first); Retry is pressed through it.
void checkAndPressRetry(ConversationQuietErrorRow *row)
{
    QVERIFY(row && row->retryButton());
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(row->findChild<ElidedText *>());
    QVERIFY(text);
    QCOMPARE(text->role(), QAccessible::StaticText);
    QCOMPARE(text->text(QAccessible::Name), row->text());
    QAccessibleInterface *retry = QAccessible::queryAccessibleInterface(row->retryButton());
    QVERIFY(retry && retry->actionInterface());
    QCOMPARE(retry->role(), QAccessible::Button);
    QCOMPARE(retry->text(QAccessible::Name), u"Retry"_s);
    QCOMPARE(retry->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    retry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

ChatWidget::Inputs conversationInputs(const QString &id)
{
    ChatWidget::Inputs inputs;
    inputs.conversationId = id;
    inputs.presets = ConversationDetailPage::conversationPresets();
    return inputs;
}

} // namespace

// The chat screen: its first turn, refresh loop, scrolling, starter prompts and banner, the
// conversation pages around it and the panel it opens files in, through the real chat engine
// and client against the fake backend.
class ChatScreenTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    int loadsOf(const QString &id) const
    {
        return int(m_backend.requestsTo(u"GET"_s, u"/conversations/"_s + id).size());
    }
    int turns() const { return int(m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).size()); }

    void signIn()
    {
        ServiceLocator::instance().authService().setSessionContextForTesting(operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
    }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
    }
    void cleanup() { AuthState::instance().setAuthenticated(false); }

    // ---- the first turn ----

    // "/conversation/new?query=hello" sends hello by itself, once, after its pause, and the
    // answer streams into the reasoning box and the markdown of one assistant row.
    void newChatSendsItsQueryOnceAndStreams()
    {
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse({metaEvent(u"cv-new"_s), token(u"Weighing the week. "_s, false),
                                        token(u"Start "_s, true), token(u"with Monday."_s, true), done()}));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        QElapsedTimer sinceOpen;
        sinceOpen.start();
        app.router->go(u"/conversation/new?query=hello"_s);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        drainEvents();
        // The pause has not passed yet, unless building the page took longer than the pause
        // (a loaded machine): then only "once" can be checked.
        if (sinceOpen.elapsed() < ChatWidget::initialQueryDelayMs)
            QCOMPARE(turns(), 0);
        QTRY_COMPARE(turns(), 1);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).at(0).jsonObject().value(u"command"_s),
                 QJsonValue(u"hello"_s));
        QTRY_VERIFY(!page->chatService()->isStreaming());
        QTRY_COMPARE(page->messageRows().size(), 2);
        ChatMessageRow *answer = page->messageRows().at(1);
        QVERIFY(answer->reasoningBox());
        QCOMPARE(answer->reasoningBox()->inputs().reasoning.trimmed(), u"Weighing the week."_s);
        QCOMPARE(answer->markdown()->text(), u"Start with Monday."_s);
        drainEvents();
        QCOMPARE(turns(), 1);
    }

    // A hand-off's draft lands in the composer and is never sent; it hides the banner.
    void handoffDraftFillsTheComposerOnly()
    {
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        ConversationHandoff handoff;
        handoff.draft = u"I'd like to add a goal — "_s;
        app.router->push(u"/conversation/new"_s, QVariant::fromValue(handoff));
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        QTRY_COMPARE(app.scope->floatingComposer().draft(), u"I'd like to add a goal — "_s);
        QVERIFY(!page->chat()->showWarningBanner());
        drainEvents();
        QCOMPARE(turns(), 0);
    }

    // A page summons a chat about itself: the snapshot with the add-goal intent rides along and
    // the sentence waits in the composer; nothing is sent.
    void summonOpensAChatAboutThePage()
    {
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        app.router->go(u"/dashboard"_s);
        ScreenSnapshot goals;
        goals.source = u"goals"_s;
        goals.targetEntityId = u"g-7"_s;
        ScreenContextDeeplinkButton::summon(app.router->currentPage(), [goals] { return std::optional(goals); });
        QCOMPARE(app.router->location(), u"/conversation/new"_s);
        QVERIFY(app.router->canPop());
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        const auto snapshot = page->arguments().value(u"screenSnapshot"_s).value<ScreenSnapshot>();
        QCOMPARE(snapshot.source, u"goals"_s);
        QCOMPARE(snapshot.intent, std::optional(ScreenIntent::addGoal));
        QVERIFY(!snapshot.targetEntityId);
        QTRY_COMPARE(app.scope->floatingComposer().draft(), u"I'd like to add a goal — "_s);
        drainEvents();
        QCOMPARE(turns(), 0);
    }

    // An existing conversation gets the query only when it has no messages after loading.
    void existingConversationQuery_data()
    {
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("sent");
        QTest::newRow("empty conversation: sent") << 0 << 1;
        QTest::newRow("with history: never again") << 2 << 0;
    }
    void existingConversationQuery()
    {
        QFETCH(int, messages);
        QFETCH(int, sent);
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, messages)));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse({token(u"Sure."_s, true), done()}));
        ChatWidget::Inputs inputs = conversationInputs(u"c1"_s);
        inputs.initialQuery = u"hello"_s;
        ChatOnScreen s(inputs);
        QTRY_COMPARE(loadsOf(u"c1"_s), 1);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());
        if (sent)
            QTRY_COMPARE(turns(), sent);
        drainEvents();
        QCOMPARE(turns(), sent);
    }

    // ---- the refresh loop ----

    // The 30 s tick refreshes unless the window is in the background, a turn runs, the reader
    // is more than 200 px above the bottom or the last load is less than 10 s old; a skipped
    // tick keeps the loop alive.
    void refreshTicksAndSkips()
    {
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 40)));
        ChatOnScreen s(conversationInputs(u"c1"_s));
        QTRY_COMPARE(loadsOf(u"c1"_s), 1);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());
        QTRY_VERIFY(s.bar()->maximum() > 0);
        s.bar()->setValue(s.bar()->maximum());

        s.clock.advance(ChatWidget::refreshIntervalMs);
        QTRY_COMPARE(loadsOf(u"c1"_s), 2);

        // In the background the tick skips, and the loop goes on.
        s.lifecycleTo(AppLifecycleState::paused);
        s.clock.advance(ChatWidget::refreshIntervalMs);
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), 2);
        s.lifecycleTo(AppLifecycleState::resumed); // 30 s away: not more than 30 whole seconds
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), 2);
        s.clock.advance(ChatWidget::refreshIntervalMs);
        QTRY_COMPARE(loadsOf(u"c1"_s), 3);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());

        // Reading older messages: 201 px above the bottom skips, 200 px refreshes.
        QTRY_VERIFY(s.bar()->maximum() > ChatWidget::readingOlderPx + 1);
        s.bar()->setValue(s.bar()->maximum() - ChatWidget::readingOlderPx - 1);
        s.clock.advance(ChatWidget::refreshIntervalMs);
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), 3);
        s.bar()->setValue(s.bar()->maximum() - ChatWidget::readingOlderPx);
        s.clock.advance(ChatWidget::refreshIntervalMs);
        QTRY_COMPARE(loadsOf(u"c1"_s), 4);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());

        // Spacing: 9.9 s after a load nothing, at 10 s the refresh goes.
        s.clock.advance(9900);
        s.chat->refreshMessages();
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), 4);
        s.clock.advance(100);
        s.chat->refreshMessages();
        QTRY_COMPARE(loadsOf(u"c1"_s), 5);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());

        // A turn running: the tick skips.
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse({token(u"One "_s, true), FakeSseEvent::verbatim("data: [DONE]\n\n", 600)}));
        s.session().setDraft({});
        auto send = s.chat->chatService()->sendMessage(u"More?"_s);
        Q_UNUSED(send);
        QTRY_VERIFY(s.chat->chatService()->isStreaming());
        s.clock.advance(ChatWidget::refreshIntervalMs);
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), 5);
        QTRY_VERIFY(!s.chat->chatService()->isStreaming());
    }

    // Back in the foreground after more than 30 whole seconds the history refreshes.
    void foregroundReturn_data()
    {
        QTest::addColumn<qint64>("awayMs");
        QTest::addColumn<int>("loads");
        QTest::newRow("30.9 s away: 30 whole seconds") << qint64(30900) << 1;
        QTest::newRow("31 s away") << qint64(31000) << 2;
    }
    void foregroundReturn()
    {
        QFETCH(qint64, awayMs);
        QFETCH(int, loads);
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        ChatOnScreen s(conversationInputs(u"c1"_s));
        QTRY_COMPARE(loadsOf(u"c1"_s), 1);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());
        s.lifecycleTo(AppLifecycleState::hidden);
        s.clock.advance(awayMs);
        s.lifecycleTo(AppLifecycleState::resumed);
        if (loads > 1)
            QTRY_COMPARE(loadsOf(u"c1"_s), loads);
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), loads);
    }

    // A new chat runs no refresh loop at all.
    void newChatHasNoRefreshLoop()
    {
        ChatWidget::Inputs inputs;
        ChatOnScreen s(inputs);
        QCOMPARE(s.clock.liveTimers(), 0);
    }

    // ---- scrolling ----

    // The button shows more than 200 px above the bottom, goes within 200 px, and brings the
    // reader back to the bottom.
    void scrollToBottomButton()
    {
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 30)));
        ChatOnScreen s(conversationInputs(u"c1"_s));
        QTRY_VERIFY(s.bar()->maximum() > 400);
        QTRY_COMPARE(s.bar()->value(), s.bar()->maximum());
        ScrollToBottomButton *button = s.chat->scrollToBottomButton();
        QVERIFY(!button->isShown());
        s.bar()->setValue(s.bar()->maximum() - 201);
        QVERIFY(button->isShown());
        QTRY_VERIFY(button->isVisible());
        s.bar()->setValue(s.bar()->maximum() - 200);
        QVERIFY(!button->isShown());
        QVERIFY(!button->isEnabled()); // hidden, it takes no taps
        s.bar()->setValue(0);
        QVERIFY(button->isShown());
        QTRY_VERIFY(button->isEnabled());
        button->click();
        QTRY_COMPARE(s.bar()->value(), s.bar()->maximum());
        QTRY_VERIFY(!button->isVisible());
    }

    // Below the expanded breakpoint the list clears the composer by its height and 40 px.
    void listClearsTheComposer_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("composer");
        QTest::addColumn<std::optional<int>>("padding");
        QTest::newRow("839 px, 120 px composer") << 839 << 120.0 << std::optional<int>(160);
        QTest::newRow("840 px: the view's default") << 840 << 120.0 << std::optional<int>();
        QTest::newRow("narrow, no composer") << 600 << 0.0 << std::optional<int>();
    }
    void listClearsTheComposer()
    {
        QFETCH(int, width);
        QFETCH(double, composer);
        QFETCH(std::optional<int>, padding);
        FloatingComposerMetrics::instance()->setHeight(composer);
        ChatOnScreen s(ChatWidget::Inputs{}, QSize(width, 600));
        QTRY_COMPARE(s.chat->listBottomPadding(), padding);
        FloatingComposerMetrics::instance()->setHeight(0);
    }

    // ---- starter prompts, suggestions and the banner ----

    // An empty chat shows the preset grid until the composer attaches; taps on a preset or a
    // suggestion chip put the prompt into the draft and send nothing.
    void presetsAndSuggestionsFillTheDraft()
    {
        QJsonArray messages = storedMessages(u"c1"_s, 1);
        const QJsonArray five{u"One"_s, u"Two"_s, u"Three"_s, u"Four"_s, u"Five"_s};
        messages.append(storedMessage(u"c1"_s, u"c1-m2"_s, 2, u"Here is the plan."_s,
                                      QJsonObject{{u"role"_s, u"assistant"_s}, {u"suggestedPrompts"_s, five}}));
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, QJsonArray()));
        ChatOnScreen s(conversationInputs(u"c1"_s));
        QTRY_COMPARE(s.session().chatService(), s.chat->chatService());
        // Attached: the composer owns the chips, the screen shows neither grid nor chips.
        QTRY_VERIFY(s.chat->floatingComposerOwnsChips());
        QTRY_VERIFY(!s.chat->presetGrid()->isVisibleTo(s.chat));
        QVERIFY(s.chat->suggestionArea()->chips().isEmpty());

        // Not attached: three preset cards, whose tap puts the prompt (not the label) in the draft.
        s.session().detach();
        QTRY_VERIFY(s.chat->presetGrid()->isVisible());
        const QList<ChatPresetCard *> cards = s.chat->presetGrid()->cards();
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards.at(0)->text(), u"Generate a Tweet"_s);
        cards.at(1)->click();
        QCOMPARE(s.session().draft(), u"Get the list of my supporters and show them in a tabular format."_s);
        // A draft hides the starter prompts.
        QTRY_VERIFY(!s.chat->presetGrid()->isVisible());
        s.session().setDraft({});

        // With an answer that suggests five prompts, all five chips in order.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, messages));
        auto reload = s.chat->chatService()->loadMessages();
        Q_UNUSED(reload);
        QTRY_COMPARE(s.chat->suggestionArea()->chips().size(), 5);
        QCOMPARE(s.chat->suggestionArea()->chips().at(4), (SuggestionChip{u"Five"_s, u"Five"_s}));
        QTRY_VERIFY(s.chat->suggestionArea()->isVisible());
        QVERIFY(!s.chat->presetGrid()->isVisible());
        s.chat->suggestionArea()->chipButtons().at(2)->click();
        QCOMPARE(s.session().draft(), u"Three"_s);
        drainEvents();
        QCOMPARE(turns(), 0);
    }

    // The chips of the strip: the last answer's prompts (three at most), else the presets.
    void resolveChips_data()
    {
        QTest::addColumn<QString>("lastRole");
        QTest::addColumn<int>("suggested");
        QTest::addColumn<bool>("withPresets");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("five suggested: first three")
            << u"assistant"_s << 5 << true << QStringList{u"S1"_s, u"S2"_s, u"S3"_s};
        QTest::newRow("user last: presets")
            << u"user"_s << 5 << true
            << QStringList{u"Generate a Tweet"_s, u"Get Supporters List"_s, u"Assign task to"_s};
        QTest::newRow("user last, no presets: nothing") << u"user"_s << 5 << false << QStringList{};
        QTest::newRow("none suggested, no presets: nothing") << u"assistant"_s << 0 << false << QStringList{};
    }
    void resolveChips()
    {
        QFETCH(QString, lastRole);
        QFETCH(int, suggested);
        QFETCH(bool, withPresets);
        QFETCH(QStringList, labels);
        QJsonArray prompts;
        for (int i = 1; i <= suggested; ++i)
            prompts.append(u"S"_s + QString::number(i));
        m_backend.on(
            u"GET"_s, u"/conversations/c1"_s,
            conversationAnswer(u"c1"_s, QJsonArray{storedMessage(
                                            u"c1"_s, u"m1"_s, 1, u"Hi"_s,
                                            QJsonObject{{u"role"_s, lastRole}, {u"suggestedPrompts"_s, prompts}})}));
        ChatService chat;
        auto opening = chat.initializeConversation(u"c1"_s);
        Q_UNUSED(opening);
        QTRY_COMPARE(chat.messages().size(), 1);
        QStringList got;
        for (const SuggestionChip &chip : SuggestionStrip::resolveChips(
                 &chat, withPresets ? ConversationDetailPage::conversationPresets() : QList<InteractionPreset>{}))
            got.append(chip.label);
        QCOMPARE(got, labels);
        chat.dispose();
    }

    // The banner names the brand's assistant; the first text typed hides it for good, and a
    // conversation with messages never shows it.
    void banner_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("name");
        QTest::newRow("solmek") << u"solmek"_s << u"Solmek Ivra"_s;
        QTest::newRow("other brand") << u"velsaron"_s << u"Velsaron"_s;
    }
    void banner()
    {
        QFETCH(QString, brand);
        QFETCH(QString, name);
        QCOMPARE(ChatWarningBanner::assistantNameFor(brand), name);
        QCOMPARE(ChatWarningBanner::bannerText(),
                 u"Solmek Ivra AI can make mistakes. Please review all actions carefully before approving."_s);

        ChatOnScreen s{ChatWidget::Inputs{}};
        ChatWarningBanner *banner = s.chat->banner();
        QVERIFY(banner->isShown());
        QCOMPARE(banner->textLabel()->text(), ChatWarningBanner::bannerText());
        QTRY_COMPARE(s.session().chatService(), s.chat->chatService());
        s.session().setDraft(u"P"_s);
        QTRY_VERIFY(!banner->isShown());
        QTRY_COMPARE(banner->height(), 0);
        s.session().setDraft({});
        drainEvents();
        QVERIFY(!banner->isShown());
        QVERIFY(!s.chat->showWarningBanner());
    }

    // ---- failures ----

    // A deleted conversation reads in words, with a Retry that loads again; a failure with no
    // text reads "Something went wrong".
    void errorView()
    {
        QCOMPARE(ChatErrorView::textFor(std::nullopt), u"Something went wrong"_s);
        QCOMPARE(ChatErrorView::textFor(u"session_not_found"_s), u"This conversation could not be found."_s);
        m_backend.on(u"GET"_s, u"/conversations/gone"_s,
                     FakeResponse::json(404, QJsonObject{{u"error"_s, u"Conversation not found"_s}}));
        ChatOnScreen s(conversationInputs(u"gone"_s));
        QTRY_COMPARE(s.chat->conversationView()->shown(), ConversationView::Shown::error);
        QTRY_COMPARE(s.chat->errorView()->message()->text(), u"This conversation could not be found."_s);
        QVERIFY(s.chat->errorView()->isVisible());
        s.chat->errorView()->retryButton()->click();
        QTRY_COMPARE(loadsOf(u"gone"_s), 2);
    }

    // A failed turn under a conversation on screen reads what failed, never "Could not
    // refresh"; a text the server never took goes back to the composer, and Retry sends it
    // again (emptying the field) or, for a turn the server took, reloads.
    void failedTurnUnderTheList_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("textBack");
        QTest::addColumn<int>("messagesShown");
        QTest::newRow("refused by the server")
            << FakeResponse::text(500, "model down")
            << u"Failed to send message: Exception: Failed to stream response: 500, body: model down"_s << true << 2;
        QTest::newRow("an error in the answer")
            << FakeResponse::sse(
                   {token(u"Part"_s, true), FakeSseEvent::verbatim("data: {\"error\":\"Model overloaded\"}\n\n")})
            << u"Model overloaded"_s << false << 4;
        QTest::newRow("the answer is cut")
            << FakeResponse::sse({metaEvent(u"c1"_s), token(u"Start with "_s, true)})
            << u"Error receiving response: The connection closed before the answer was complete."_s << false << 4;
    }
    void failedTurnUnderTheList()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, text);
        QFETCH(bool, textBack);
        QFETCH(int, messagesShown);
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, answer);
        ChatOnScreen s(conversationInputs(u"c1"_s));
        FloatingComposerHost *composer = addComposer(s);
        // The composer goes before the window: its closing detaches the chat, and a composer
        // rebuilt inside a closing window is no part of this test.
        const auto dropComposer =
            qScopeGuard([composer = QPointer<FloatingComposerHost>(composer)] { delete composer; });
        QTRY_COMPARE(s.session().chatService(), s.chat->chatService());
        QTRY_VERIFY(!s.chat->chatService()->isLoading());
        QTRY_VERIFY(composer->field());
        composer->field()->setFocus();
        QTest::keyClicks(composer->field(), u"Add the lamb"_s);
        QTest::keyClick(composer->field(), Qt::Key_Return);
        QTRY_COMPARE(turns(), 1);
        QTRY_VERIFY(!s.chat->chatService()->isStreaming());
        QTRY_VERIFY(errorRow(s));
        QCOMPARE(errorRow(s)->text(), text);
        QCOMPARE(s.chat->chatService()->messages().size(), messagesShown);
        // What the answer had streamed stays.
        if (messagesShown > 2)
            QVERIFY(!s.chat->chatService()->messages().at(3).content.isEmpty());
        drainEvents();
        QCOMPARE(composer->field()->toPlainText(), textBack ? u"Add the lamb"_s : QString());

        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 4)));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse({token(u"Noted."_s, true), done()}));
        checkAndPressRetry(errorRow(s));
        if (textBack) {
            QTRY_COMPARE(turns(), 2);
            QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).at(1).jsonObject().value(u"command"_s),
                     QJsonValue(u"Add the lamb"_s));
            QTRY_VERIFY(composer->field()->toPlainText().isEmpty());
        } else {
            QTRY_COMPARE(loadsOf(u"c1"_s), 2);
            QCOMPARE(turns(), 1);
        }
        QTRY_VERIFY(!s.chat->chatService()->isStreaming() && !s.chat->chatService()->error());
        QTRY_VERIFY(!errorRow(s));
    }

    // A refresh that fails keeps the conversation and says so; a deleted one reads in words.
    void failedLoadUnderTheList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("server error") << 500
                                      << u"Could not refresh: Failed to load messages Showing what was loaded."_s;
        QTest::newRow("deleted")
            << 404 << u"Could not refresh: This conversation could not be found. Showing what was loaded."_s;
    }
    void failedLoadUnderTheList()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        ChatOnScreen s(conversationInputs(u"c1"_s));
        QTRY_VERIFY(!s.chat->chatService()->isLoading());
        QTRY_COMPARE(s.chat->conversationView()->shown(), ConversationView::Shown::list);
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/c1"_s,
                     FakeResponse::json(status, QJsonObject{{u"error"_s, u"Conversation not found"_s}}));
        s.clock.advance(ChatWidget::refreshIntervalMs);
        QTRY_VERIFY(errorRow(s));
        QCOMPARE(errorRow(s)->text(), text);
        QCOMPARE(s.chat->chatService()->messages().size(), 2);

        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        checkAndPressRetry(errorRow(s));
        QTRY_COMPARE(loadsOf(u"c1"_s), 3);
        QTRY_VERIFY(!errorRow(s));
    }

    // ---- the pages ----

    void titleCut_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("25: whole") << u"abcdefghijklmnopqrstuvwxy"_s << u"abcdefghijklmnopqrstuvwxy"_s;
        QTest::newRow("26: cut") << u"abcdefghijklmnopqrstuvwxyz"_s << u"abcdefghijklmnopqrstuvwxy..."_s;
    }
    void titleCut()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QCOMPARE(ConversationDetailPage::truncateTitle(title), shown);
    }

    void formatDate_data()
    {
        const QDateTime now(QDate(2026, 3, 10), QTime(1, 30));
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::newRow("23 h ago, the calendar's yesterday") << now.addSecs(-23 * 3600) << now << u"Today at 2:30"_s;
        QTest::newRow("25 h ago") << now.addSecs(-25 * 3600) << now << u"Yesterday at 0:30"_s;
        QTest::newRow("3 days") << now.addDays(-3) << now << u"3 days ago"_s;
        QTest::newRow("a week") << QDateTime(QDate(2025, 3, 5), QTime(9, 5)) << now << u"5/3/2025"_s;
        QTest::newRow("none") << QDateTime() << now << u"Unknown"_s;
    }
    void formatDate()
    {
        QFETCH(QDateTime, time);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QCOMPARE(
            ConversationDetailPage::formatDate(time.isValid() ? std::optional<QDateTime>(time) : std::nullopt, now),
            text);
    }

    // Where back goes without history, and the title on each layout.
    void backTargets_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("target");
        QTest::newRow("from notifications") << u"/conversation/c1?from=notifications"_s << u"/notifications"_s;
        QTest::newRow("otherwise") << u"/conversation/c1?from=dashboard"_s << u"/content"_s;
    }
    void backTargets()
    {
        QFETCH(QString, location);
        QFETCH(QString, target);
        m_backend.on(u"GET"_s, u"/conversations/c1"_s,
                     conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2), u"A rather long spring menu plan"_s));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(700, 800)));
        app.router->go(location);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        // Narrow: the page's own header, "Chat" until the title loads, then the cut title.
        QVERIFY(page->header()->isVisible());
        QTRY_COMPARE(page->titleButton()->text(), u"A rather long spring menu..."_s);
        page->titleButton()->click();
        QVERIFY(page->detailsExpanded());
        QTRY_VERIFY(page->details()->height() > 0);
        const QStringList lines{page->details()->findChild<QLabel *>(u"detailsTitle"_s)->text(),
                                page->details()->findChild<QLabel *>(u"detailsSource"_s)->text()};
        QCOMPARE(lines, (QStringList{u"A rather long spring menu plan"_s, u"Source: OTHERS"_s}));
        QVERIFY(page->details()->findChild<QLabel *>(u"detailsCreated"_s)->text().startsWith(u"Created: Today at "_s));

        // Wide: no header, the title goes to the top bar and the chat narrows to 920.
        app.window->resize(1200, 800);
        QTRY_VERIFY(!page->header()->isVisible());
        QCOMPARE(PageChromeRegistry::instance().current()->title, std::optional<QString>(page->shownTitle()));
        QCOMPARE(page->chat()->inputs().maxContentWidth, std::optional<int>(ConversationDetailPage::maxChatWidth));

        page->goBack();
        QTRY_COMPARE(app.router->location(), target);
    }

    // A narrow new chat reads "New Chat" without a chevron, and its title does nothing.
    void newChatTitle()
    {
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(700, 800)));
        app.router->go(u"/conversation/new"_s);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        QCOMPARE(page->titleButton()->text(), u"New Chat"_s);
        QVERIFY(!page->titleButton()->isCheckable());
        page->titleButton()->click();
        QVERIFY(!page->detailsExpanded());
    }

    // A new chat takes the title the server gave it once its first turn has ended.
    void newChatTakesTheServersTitle()
    {
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse({metaEvent(u"cv-new"_s), token(u"Start with Monday."_s, true), done()}));
        m_backend.on(u"GET"_s, u"/conversations/cv-new"_s,
                     conversationAnswer(u"cv-new"_s, storedMessages(u"cv-new"_s, 2), u"Weekly plan"_s));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(700, 800)));
        app.router->go(u"/conversation/new?query=hello"_s);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        QCOMPARE(page->titleButton()->text(), u"New Chat"_s);
        QTRY_COMPARE(turns(), 1);
        QTRY_COMPARE(page->titleButton()->text(), u"Weekly plan"_s);
        QCOMPARE(loadsOf(u"cv-new"_s), 1);
    }

    // On a wide window the pushed new chat declares its own chrome: the top bar shows its title
    // and none of the page below's actions.
    void pushedNewChatDeclaresItsChrome()
    {
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        app.router->go(u"/dashboard"_s);
        drainEvents();
        app.router->push(u"/conversation/new"_s);
        QTRY_VERIFY(qobject_cast<ConversationDetailPage *>(app.router->currentPage()));
        const PageChromeRef chrome = PageChromeRegistry::instance().current();
        QCOMPARE(chrome->title, std::optional<QString>(u"New Chat"_s));
        QVERIFY(!chrome->actions || chrome->actions->isEmpty());
    }

    // The composer's turn goes into the open chat; a chat page pushed over another and closed
    // again gives the composer and the panel back to the chat below.
    void composerAndPanelFollowTheChatInFront()
    {
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        m_backend.on(u"GET"_s, u"/conversations/c2"_s, conversationAnswer(u"c2"_s, storedMessages(u"c2"_s, 2)));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse({token(u"Noted."_s, true), done()}));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        FloatingComposerSession &session = app.scope->floatingComposer();
        ArtifactPanelController &panel = app.scope->artifactPanel();
        app.router->go(u"/conversation/c1"_s);
        auto *below = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(below);
        QTRY_COMPARE(session.chatService(), below->chatService());
        QCOMPARE(panel.activeConversationId(), std::optional<QString>(u"c1"_s));

        app.router->push(u"/conversation/c2"_s);
        auto *above = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(above && above != below);
        QTRY_COMPARE(session.chatService(), above->chatService());
        QTRY_COMPARE(panel.activeConversationId(), std::optional<QString>(u"c2"_s));

        app.router->pop();
        QTRY_COMPARE(session.chatService(), below->chatService());
        QTRY_COMPARE(panel.activeConversationId(), std::optional<QString>(u"c1"_s));
        QCOMPARE(session.conversationId(), std::optional<QString>(u"c1"_s));

        // What the composer sends now belongs to c1.
        QTRY_VERIFY(!below->chatService()->isLoading());
        auto send = session.chatService()->sendMessage(u"Add the lamb"_s);
        Q_UNUSED(send);
        QTRY_COMPARE(turns(), 1);
        QCOMPARE(
            m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).at(0).jsonObject().value(u"conversationId"_s),
            QJsonValue(u"c1"_s));
        QTRY_COMPARE(below->messageRows().size(), 4);
    }

    // The chat offers the library through the composer: a pick binds the document to the chat on
    // screen and opens it in the panel.
    void libraryPickBindsToTheChatOnScreen()
    {
        const QString origin = m_backend.origin();
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        m_backend.on(
            u"GET"_s, u"/documents/available"_s,
            FakeResponse::json(QJsonObject{
                {u"status"_s, u"success"_s},
                {u"data"_s,
                 QJsonObject{{u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"p-sales"_s},
                                                                 {u"fileName"_s, u"sales.csv"_s},
                                                                 {u"mimeType"_s, u"text/csv"_s},
                                                                 {u"status"_s, u"READY"_s},
                                                                 {u"documentUrl"_s, origin + u"/files/p-sales"_s},
                                                                 {u"createdAt"_s, kNoon.toString(Qt::ISODate)}}}}}}}));
        m_backend.on(u"GET"_s, u"/files/:id"_s, FakeResponse::text(200, "day,orders\r\nMon,12\r\n", "text/csv"));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        FloatingComposerSession &session = app.scope->floatingComposer();
        ArtifactPanelController &panel = app.scope->artifactPanel();
        app.router->go(u"/conversation/c1"_s);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        QTRY_COMPARE(session.chatService(), page->chatService());
        QVERIFY(session.pickFromLibrary());

        (*session.pickFromLibrary())();
        DocumentPickerSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = app.window->findChild<DocumentPickerSheet *>()));
        QTRY_VERIFY(!sheet->isLoading());
        QCOMPARE(sheet->rows().size(), 1);
        QTest::mouseClick(sheet->rows().at(0), Qt::LeftButton);
        QTRY_COMPARE(panel.boundFor(u"c1"_s).size(), 1);
        QTRY_VERIFY(panel.current().has_value());
        QCOMPARE(panel.current()->title, u"sales.csv"_s);
        QCOMPARE(panel.current()->openedFromConversationId, std::optional<QString>(u"c1"_s));
        panel.close();
    }

    // The first file of an arrival opens in the panel for the new conversation; the panel's
    // active conversation follows the id the server gave.
    void firstArtifactOpensInThePanel()
    {
        const auto artifact = [this](const QString &id, const QString &name) {
            return QJsonObject{{u"artifactId"_s, id},
                               {u"kind"_s, u"markdown"_s},
                               {u"fileName"_s, name},
                               {u"role"_s, u"CREATED"_s},
                               {u"downloadUrl"_s, m_backend.origin() + u"/files/"_s + id},
                               {u"boundAt"_s, kNoon.toString(Qt::ISODate)}};
        };
        m_backend.on(u"GET"_s, u"/files/:id"_s, FakeResponse::text(200, "# Spring plan\n", "text/markdown"));
        m_backend.on(
            u"POST"_s, u"/conversation/respond"_s,
            FakeResponse::sse(
                {metaEvent(u"cv-a"_s), token(u"The plan is ready."_s, true),
                 FakeSseEvent::json(QJsonObject{
                     {u"metadata"_s, QJsonObject{{u"type"_s, u"artifacts"_s},
                                                 {u"artifacts"_s, QJsonArray{artifact(u"doc-1"_s, u"plan.md"_s),
                                                                             artifact(u"doc-2"_s, u"b.md"_s)}}}}}),
                 done()}));
        ChatOnScreen s{ChatWidget::Inputs{}};
        QTRY_COMPARE(s.session().chatService(), s.chat->chatService());
        auto send = s.chat->chatService()->sendMessage(u"Plan the spring"_s);
        Q_UNUSED(send);
        QTRY_VERIFY(s.panel().current().has_value());
        QCOMPARE(s.panel().current()->backendArtifactId, std::optional<QString>(u"doc-1"_s));
        QCOMPARE(s.panel().current()->openedFromConversationId, std::optional<QString>(u"cv-a"_s));
        QCOMPARE(s.panel().activeConversationId(), std::optional<QString>(u"cv-a"_s));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/files/:id"_s).size(), 1);
        QCOMPARE(s.panel().lastRefreshedConversationId(), std::optional<QString>(u"cv-a"_s));
    }

    // The assistant updates the file on screen: an edited markdown buffer stays and only the
    // file list learns of it, an unedited one reopens silently, a PDF reopens with the notice
    // naming the brand's assistant.
    void updatedFileInThePanel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("reopened");
        QTest::addColumn<bool>("notice");
        QTest::newRow("markdown with edits: kept") << u"markdown"_s << true << false << false;
        QTest::newRow("markdown unedited: reopened") << u"markdown"_s << false << true << false;
        QTest::newRow("pdf: reopened with notice") << u"pdf"_s << false << true << true;
    }
    void updatedFileInThePanel()
    {
        QFETCH(QString, kind);
        QFETCH(bool, edited);
        QFETCH(bool, reopened);
        QFETCH(bool, notice);
        const QJsonObject artifact{{u"artifactId"_s, u"doc-1"_s},
                                   {u"kind"_s, kind},
                                   {u"fileName"_s, u"plan."_s + (kind == u"pdf"_s ? u"pdf"_s : u"md"_s)},
                                   {u"role"_s, u"REFERENCED"_s},
                                   {u"downloadUrl"_s, m_backend.origin() + u"/files/doc-1"_s},
                                   {u"boundAt"_s, kNoon.toString(Qt::ISODate)}};
        const FakeSseEvent files = FakeSseEvent::json(QJsonObject{
            {u"metadata"_s, QJsonObject{{u"type"_s, u"artifacts"_s}, {u"artifacts"_s, QJsonArray{artifact}}}}});
        m_backend.on(u"GET"_s, u"/files/:id"_s, FakeResponse::text(200, "# Spring plan\n", "text/markdown"));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse({metaEvent(u"cv-u"_s), token(u"Here."_s, true), files, done()}));
        ChatOnScreen s{ChatWidget::Inputs{}};
        QTRY_COMPARE(s.session().chatService(), s.chat->chatService());
        auto first = s.chat->chatService()->sendMessage(u"Write the plan"_s);
        Q_UNUSED(first);
        QTRY_VERIFY(s.panel().current().has_value());
        QTRY_VERIFY(!s.chat->chatService()->isStreaming());
        const int generation = s.panel().generation();
        const int bumps = s.panel().conversationArtifactsRefresh();
        if (edited) {
            auto *buffer = qobject_cast<MarkdownBuffer *>(s.panel().current()->buffer.get());
            QVERIFY(buffer);
            buffer->textController()->setText(u"# My own plan\n"_s);
            QVERIFY(s.panel().hasUnsavedChanges());
        }
        ToastQueue::instance()->clear();

        auto second = s.chat->chatService()->sendMessage(u"Change it"_s);
        Q_UNUSED(second);
        QTRY_VERIFY(s.panel().conversationArtifactsRefresh() > bumps);
        QTRY_VERIFY(!s.chat->chatService()->isStreaming());
        drainEvents();
        QCOMPARE(s.panel().generation() > generation, reopened);
        QStringList toasts;
        for (const auto &item : ToastQueue::instance()->items())
            toasts.append(item->title);
        QCOMPARE(toasts.contains(u"Updated by Solmek Ivra"_s), notice);
        if (edited)
            QCOMPARE(qobject_cast<MarkdownBuffer *>(s.panel().current()->buffer.get())->rawMarkdown(),
                     u"# My own plan\n"_s);
    }

    // ---- the speech context ----

    void speechTranscript_data()
    {
        QTest::addColumn<QString>("transcript");
        QTest::addColumn<QList<SpeechLine>>("lines");
        QTest::newRow("user, blank, assistant, bare word")
            << u"\n\nUser: hi\n\nAI: hello\nnoise"_s
            << QList<SpeechLine>{{true, u"hi"_s}, {false, u"hello"_s}, {false, u"noise"_s}};
        QTest::newRow("user with only blanks: none") << u"User:   \n"_s << QList<SpeechLine>{};
        QTest::newRow("first colon only")
            << u"AI: note: bring menus"_s << QList<SpeechLine>{{false, u"note: bring menus"_s}};
    }
    void speechTranscript()
    {
        QFETCH(QString, transcript);
        QFETCH(QList<SpeechLine>, lines);
        QCOMPARE(ChatSpeechArea::parseTranscript(transcript), lines);
    }

    // The speech context shows the transcript, or the voice error with its input bar disabled;
    // the first keystroke hides the banner; nothing reaches the chat engine or the composer.
    void speechContext()
    {
        SpeechService speech(std::make_unique<FakeCapture>(), std::make_unique<FakeClipPlayer>());
        ChatWidget::Inputs inputs;
        inputs.chatContext = ChatContext::speech;
        inputs.hintText = ConversationDetailPage::hintText;
        inputs.speechService = &speech;
        ChatOnScreen s(inputs);
        ChatSpeechArea *area = s.chat->speechArea();
        QVERIFY(area && area->isVisible());
        QVERIFY(!s.chat->conversationView()->isVisible());
        QVERIFY(s.chat->banner()->isShown());

        speech.previewState(SpeechState::listening, false, u"\n\nUser: What is on today?\n\nAI: Two calls."_s);
        QTRY_COMPARE(area->lines().size(), 2);
        QTRY_VERIFY(area->transcriptView()->isVisible());
        QTRY_VERIFY(!s.chat->banner()->isShown()); // a transcript hides the banner

        speech.previewState(SpeechState::error, false, QString());
        QTRY_VERIFY(area->errorView()->isVisible());
        QVERIFY(childWithText<QLabel>(area, ChatSpeechArea::errorTitle));
        QTRY_VERIFY(!s.chat->inputBar()->bar()->field()->isEnabled());

        speech.previewState(SpeechState::idle, false, QString());
        QTRY_VERIFY(s.chat->inputBar()->bar()->field()->isEnabled());
        QTRY_VERIFY(s.chat->banner()->isShown() == s.chat->showWarningBanner());
        QTest::keyClicks(s.chat->inputBar()->bar()->field(), u"hi"_s);
        QTRY_VERIFY(!s.chat->showWarningBanner());
        QVERIFY(s.chat->hasText());
        s.chat->handlePresetTap(u"What's my team doing?"_s);
        QCOMPARE(s.chat->inputController()->text(), u"What's my team doing?"_s);
        QVERIFY(!s.session().chatService());
        drainEvents();
        QCOMPARE(turns(), 0);
    }

    // ---- the content list ----

    // The list asks for 20 a page; a card shows the title and last message and opens its
    // conversation over the list, its id as one encoded segment.
    void contentListOpensConversations()
    {
        QJsonArray items;
        for (int i = 0; i < 3; ++i) {
            items.append(QJsonObject{{u"id"_s, i == 0 ? u"c 2+x"_s : u"c"_s + QString::number(i)},
                                     {u"title"_s, u"Talk "_s + QString::number(i)},
                                     {u"source"_s, u"OTHERS"_s},
                                     {u"status"_s, u"ACTIVE"_s},
                                     {u"createdAt"_s, kNoon.toString(Qt::ISODate)},
                                     {u"updatedAt"_s, kNoon.toString(Qt::ISODate)},
                                     {u"messages"_s, QJsonArray{storedMessage(u"c"_s, u"m"_s, 1, u"Last words"_s)}}});
        }
        m_backend.on(u"GET"_s, u"/conversations"_s,
                     FakeResponse::json(
                         QJsonObject{{u"status"_s, u"success"_s},
                                     {u"data"_s, QJsonObject{{u"items"_s, items},
                                                             {u"pagination"_s, QJsonObject{{u"page"_s, 1},
                                                                                           {u"limit"_s, 20},
                                                                                           {u"total"_s, 3},
                                                                                           {u"totalPages"_s, 1},
                                                                                           {u"hasNext"_s, false},
                                                                                           {u"hasPrev"_s, false}}}}}}));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        app.router->go(u"/content"_s);
        auto *page = qobject_cast<ContentPage *>(app.router->currentPage());
        QVERIFY2(page, qPrintable(app.router->location()));
        QTRY_COMPARE(page->list()->itemCount(), 3);
        const FakeRequest asked = m_backend.requestsTo(u"GET"_s, u"/conversations"_s).at(0);
        QCOMPARE(asked.query.queryItemValue(u"limit"_s), u"20"_s);
        QTRY_VERIFY(page->findChild<ConversationCard *>());
        ConversationCard *card = page->findChildren<ConversationCard *>().at(0);
        QCOMPARE(ConversationCard::previewOf(page->list()->items().at(0)), std::optional<QString>(u"Last words"_s));
        card->click();
        QTRY_COMPARE(app.router->location(), u"/conversation/c%202%2Bx"_s);
        auto *opened = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(opened);
        QCOMPARE(opened->arguments().value(u"conversationId"_s).toString(), u"c 2+x"_s);
        QVERIFY(app.router->canPop());
    }

    // A follow-up typed while an approval waits: the card gives way to the turn and reads as
    // overridden, never as approved or resolved.
    void followUpOverridesAWaitingApproval()
    {
        QJsonObject approval = storedMessage(u"c1"_s, u"c1-m2"_s, 2, u"Shall I add the goal?"_s,
                                             QJsonObject{{u"type"_s, u"interrupt"_s},
                                                         {u"interruptStatus"_s, u"PENDING"_s},
                                                         {u"interruptId"_s, u"int-1"_s},
                                                         {u"payloadKind"_s, u"goal-proposal-v1"_s}});
        approval.insert(u"type"_s, u"interrupt"_s);
        const QJsonArray messages{storedMessage(u"c1"_s, u"c1-m1"_s, 1, u"Plan the spring menu"_s), approval};
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, messages));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse({token(u"Noted."_s, true), done()}));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        app.router->go(u"/conversation/c1"_s);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        QTRY_VERIFY(app.window->findChild<HITLInterruptCard *>());
        QTRY_COMPARE(app.scope->floatingComposer().chatService(), page->chatService());

        auto *field = app.window->findChild<ComposerTextField *>();
        QVERIFY(field && field->isVisible());
        field->setFocus();
        QTest::keyClicks(field, u"Make it two goals instead"_s);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(turns(), 1);
        QTRY_VERIFY(app.window->findChild<ResolvedInterruptBar *>());
        auto *bar = app.window->findChild<ResolvedInterruptBar *>();
        QCOMPARE(bar->header()->accessibleName(), u"Overridden"_s);
        QCOMPARE(test::accessible(bar->header())->text(QAccessible::Name), u"Overridden"_s);
        QVERIFY(!app.window->findChild<HITLInterruptCard *>());
    }
};

QTEST_MAIN(ChatScreenTest)
#include "tst_chat_screen.moc"
