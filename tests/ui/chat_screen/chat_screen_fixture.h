/*
 * Supplies canned JSON and server-sent events that tests register as answers on m_backend, and
 * drives the widgets those answers reach. loadsOf() and turns() then read the backend's request
 * log to show what the widgets asked for. ChatOnScreen hosts a ChatWidget alone in a window, with
 * session() and panel() reading the one RootScope the window holds. Around each test, init()
 * empties routes, log and toasts, the test registers its own routes before anything can ask for
 * them, and cleanup() signs out.
 */
#pragma once

// What the chat screen's tests share: stored messages and stream events, a chat on screen with
// the root models, and the fake backend with a signed-in operator.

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

// Lets test tables carry these types as columns, as speechTranscript_data does with its list of
// lines. The macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(solmek::test::FakeResponse)
Q_DECLARE_METATYPE(QList<solmek::SpeechLine>)

namespace solmek::test::chat_screen {

using namespace Qt::StringLiterals;

// One fixed UTC instant, so the timestamps in the test JSON depend on neither the machine's clock
// nor its zone.
inline const QDateTime kNoon = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

inline QJsonObject storedMessage(const QString &conversationId, const QString &id, int i, const QString &content,
                                 const QJsonObject &extra = {})
{
    return chatMessageJson(conversationId, id, i, content, kNoon, extra);
}

// `count` messages, several lines each, so that a page fills the view.
inline QJsonArray storedMessages(const QString &conversationId, int count)
{
    // Ids count from 1: storedMessages("c1", 2) holds c1-m1 and c1-m2. A count of 0 gives an empty
    // array.
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(storedMessage(conversationId, conversationId + u"-m"_s + QString::number(i), i,
                                  u"Message "_s + QString::number(i) +
                                      u" about the spring menu and the regulars who come every Friday, with a "
                                      u"second line so the list grows."_s));
    return list;
}

inline FakeResponse conversationAnswer(const QString &id, const QJsonArray &messages,
                                       const QString &title = u"Spring menu"_s)
{
    // The test:: qualifier is needed: an unqualified call would find this function first, and it
    // hides the outer one that also takes the message count.
    return test::conversationAnswer(id, messages, int(messages.size()), title);
}

inline FakeSseEvent token(const QString &text, bool synthesis)
{
    // The text sits at the top level while the type is nested under metadata; metaEvent below
    // carries its type at the top level instead.
    return FakeSseEvent::json(QJsonObject{
        {u"text"_s, text}, {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, synthesis}}}});
}

inline FakeSseEvent metaEvent(const QString &conversationId)
{
    return FakeSseEvent::json(QJsonObject{{u"type"_s, u"meta"_s}, {u"conversationId"_s, conversationId}});
}

// Sent verbatim because [DONE] is not JSON. The blank line after it is what ends a server-sent
// event.
inline FakeSseEvent done() { return FakeSseEvent::verbatim("data: [DONE]\n\n"); }

// A chat in a window that holds the root models, its refresh on a clock the test moves.
struct ChatOnScreen {
    std::unique_ptr<RootScope> scope = std::make_unique<RootScope>();
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    FakePollClock clock;
    AppLifecycle lifecycle;
    // Owned by window as a child widget, so it must not be deleted here or used after window is
    // reset.
    ChatWidget *chat = nullptr;

    explicit ChatOnScreen(ChatWidget::Inputs inputs, QSize size = QSize(900, 640))
    {
        // The scope and the overlay host are attached to the window before the chat is built as
        // its child.
        holdRootScope(window.get(), scope.get());
        OverlayHost::install(window.get());
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        chat = new ChatWidget(std::move(inputs), clock, &lifecycle, window.get());
        layout->addWidget(chat);
        window->resize(size);
        window->show();
        // With this last, layout and chat are already set when a failed check returns early from
        // the constructor.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    ~ChatOnScreen()
    {
        // The window goes first and takes the chat with it, while the clock, the lifecycle and the
        // scope it uses are still alive. Left to member order, clock and lifecycle would be
        // destroyed before the window.
        window.reset();
        scope.reset();
    }
    FloatingComposerSession &session() const { return scope->floatingComposer(); }
    ArtifactPanelController &panel() const { return scope->artifactPanel(); }
    QScrollBar *bar() const { return chat->conversationView()->verticalScrollBar(); }
    // Only emits the signal, as if the platform had reported the change; nothing else is set on
    // the lifecycle here.
    void lifecycleTo(AppLifecycleState state) { Q_EMIT lifecycle.stateChanged(state); }
};

// The shell's composer under the chat, over the session the chat attaches to.
inline FloatingComposerHost *addComposer(ChatOnScreen &s)
{
    // The send callback does nothing. The window owns the host, so it is gone before the scope
    // that holds its session.
    auto *host = new FloatingComposerHost([](const QString &, const QList<Attachment> &) {}, s.window.get());
    host->setSessionForTesting(&s.session());
    s.window->layout()->addWidget(host);
    return host;
}

// The line under the list while a failure shows, or null.
inline ConversationQuietErrorRow *errorRow(const ChatOnScreen &s)
{
    // The cast gives null both when no row has this key and when the row is of another type.
    return qobject_cast<ConversationQuietErrorRow *>(s.chat->conversationView()->rowForKey(u"quietError"_s));
}

// The row reads on the accessibility tree (its text as text, Retry a button that presses
// first); Retry is pressed through it.
inline void checkAndPressRetry(ConversationQuietErrorRow *row)
{
    // A failed check returns from this helper, not from the test that called it. The press is the
    // last statement, so nothing here reads the row once the retry has begun.
    QVERIFY(row && row->retryButton());
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(row->findChild<ElidedText *>());
    QVERIFY(text);
    QCOMPARE(text->role(), QAccessible::StaticText);
    QCOMPARE(text->text(QAccessible::Name), row->text());
    QAccessibleInterface *retry = QAccessible::queryAccessibleInterface(row->retryButton());
    QVERIFY(retry && retry->actionInterface());
    QCOMPARE(retry->role(), QAccessible::Button);
    QCOMPARE(retry->text(QAccessible::Name), u"Retry"_s);
    // value(0) gives an empty string when there are no actions, so the comparison fails instead of
    // reading past the list.
    QCOMPARE(retry->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    retry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

inline ChatWidget::Inputs conversationInputs(const QString &id)
{
    ChatWidget::Inputs inputs;
    inputs.conversationId = id;
    inputs.presets = ConversationDetailPage::conversationPresets();
    return inputs;
}

// The fake backend with a signed-in operator, reset before every test.
class ChatScreenFixture : public QObject {
    Q_OBJECT

protected:
    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // Counts the requests for this conversation since init() last cleared the log.
    int loadsOf(const QString &id) const
    {
        return int(m_backend.requestsTo(u"GET"_s, u"/conversations/"_s + id).size());
    }
    int turns() const { return int(m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).size()); }

    void signIn()
    {
        // The operator's context is in place before setAuthenticated(true), so whatever reacts to
        // the flag already finds a session. Tests that open an AppWindow call this first.
        ServiceLocator::instance().authService().setSessionContextForTesting(operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
    }

    // Every test class over the fixture runs these around its cases.
private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // m_ui is a member of the test object, so the global host pointer is cleared before that
    // object goes.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before each data row too, so counts from one row never reach the next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
    }
    // Runs after the test function has returned, when its local windows are already destroyed.
    void cleanup() { AuthState::instance().setAuthenticated(false); }
};

} // namespace solmek::test::chat_screen
