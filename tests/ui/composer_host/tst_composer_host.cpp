/*
 * Drives the floating composer host, its session and the widgets around it against a fake HTTP
 * backend, then checks widgets, requests and toasts. A typical case registers routes, builds a
 * host over a private session with hosted(), binds a messaging thread with bindThread(), sends
 * through handleComposerSend() or key events, and waits with QTRY macros because answers arrive
 * through the event loop. The backend, the recording UI host and the toast queue are shared by the
 * cases, so init() clears them before each one.
 */
#include "config/brand_config.h"
#include "fake_backend.h"
#include "features/chat/suggestion_strip.h"
#include "features/composer/bound_artifact_chip_strip.h"
#include "features/composer/composer.h"
#include "features/composer/composer_text_field.h"
#include "features/composer/desktop_input_bar.h"
#include "features/composer/home_style_input_bar.h"
#include "features/composer/live_suggestion_strip.h"
#include "kit/elegant_segmented_control.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "messaging_routes.h"
#include "models/conversation_handoff.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/text_editing_controller.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/chat/chat_service.h"
#include "services/chat/floating_composer_session.h"
#include "services/chat/literal_dispatcher.h"
#include "services/chat/pending_actions_for_thread_service.h"
#include "services/records/document_repository.h"
#include "shell/floating_composer_host.h"
#include "state/floating_composer_metrics.h"
#include "state/modal_presence.h"
#include "state/screen_context_registry.h"
#include "test_env.h"
#include "test_events.h"
#include "utils/send_from_page.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::drainEvents;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Both the binding and the expected request paths are built from this constant, so the two cannot
// drift apart.
const QString kPhone = u"+919812300011"_s;

// The display name passed last is what the disclaimers and the status row print; changing it
// breaks the texts expected there.
LiteralSendBinding whatsapp(std::function<void(const QString &)> onSent = {})
{
    return LiteralSendBinding::whatsappDm(kPhone, std::move(onSent), u"Priya Raman"_s);
}
// The ids come back in the requests: the second argument as igAccountId in a reply and
// platformAccountId in a draft, the page id as pageId, the last one as recipientId. The thread id
// goes into the path.
LiteralSendBinding instagram(std::function<void(const QString &)> onSent = {})
{
    return LiteralSendBinding::igDm(u"ig-thread-marco"_s, u"ig-riverside-kitchen"_s, std::move(onSent),
                                    u"fb-page-riverside"_s, u"marco.eats"_s, u"ig-user-marco"_s);
}
// The callback is the second argument here, while the Instagram factory takes it third.
LiteralSendBinding messenger(std::function<void(const QString &)> onSent = {})
{
    return LiteralSendBinding::fbDm(u"fb-thread-olivia"_s, std::move(onSent), u"fb-page-riverside"_s,
                                    u"Olivia Brandt"_s, u"fb-user-olivia"_s);
}

// Flattens the queued toasts to "title|message". A toast without a message keeps the bar at its
// end, so a bare title "Saved" reads "Saved|".
QStringList toastLines()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title + u'|' + item->message.value_or(QString()));
    return out;
}

// Id and name derive from n: bound(3) is doc-3 with "File 3.csv". The name ends in .csv whatever
// kind is given. Without a url, downloadUrl stays unset, which is the case where opening has to
// ask the library.
BoundArtifact bound(int n, std::optional<QString> url = std::nullopt, const QString &kind = u"csv"_s)
{
    BoundArtifact a;
    a.artifactId = u"doc-"_s + QString::number(n);
    a.kind = kind;
    a.fileName = u"File "_s + QString::number(n) + u".csv"_s;
    a.downloadUrl = std::move(url);
    return a;
}

// Status and address are set by hand, so the attachment looks uploaded although the case has
// uploaded nothing.
Attachment uploaded(const QString &name)
{
    Attachment a = Attachment::fromLocalFile(name, name + u"-id"_s, u"/tmp/"_s + name, u"application/pdf"_s, 10);
    a.uploadStatus = UploadStatus::success;
    a.url = u"https://files.example/"_s + name;
    return a;
}

} // namespace

// The composer of the shell: its texts, where a send goes in each mode, the thread's drafts,
// the bound documents, and the route policy, through the real clients to the fake backend and
// the devbackend's threads.
class ComposerHostTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Registers the fixture's messaging routes and the pending-action routes seeded with its
    // drafts. QVERIFY2 returns from the function it stands in, so a failed load marks the case
    // failed and skips the registration.
    void installThreads()
    {
        QString error;
        const auto fixture =
            test::MessagingFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/messaging.json"), &error);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_backend);
        test::PendingActionsFixture::installRoutes(m_backend, fixture->pendingDrafts());
    }

    // A host over its own session in a window wide enough for the desktop bar.
    struct Hosted {
        std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
        FloatingComposerSession session;
        // Owned by the window, whose layout reparents it; not to be deleted through this pointer.
        FloatingComposerHost *host = nullptr;
        // Filled by the callback given to the host, one pair of text and file count per call.
        QList<QPair<QString, int>> withoutChat;
    };
    std::unique_ptr<Hosted> hosted()
    {
        auto h = std::make_unique<Hosted>();
        // The lambda needs an address that survives the return. Only the unique_ptr moves; the
        // object stays where it is on the heap.
        Hosted *raw = h.get();
        h->host = new FloatingComposerHost([raw](const QString &text, const QList<Attachment> &attachments) {
            raw->withoutChat.append({text, int(attachments.size())});
        });
        new QVBoxLayout(h->window.get());
        OverlayHost::install(h->window.get());
        h->window->layout()->addWidget(h->host);
        // Set before the window is shown, so the host reacts to what a case does with h->session
        // and no draft or mode carries over from another case.
        h->host->setSessionForTesting(&h->session);
        // enterSendsAndDraftFollowsBothWays casts the bar to DesktopInputBar and so depends on
        // this width.
        h->window->resize(1000, 400);
        h->window->show();
        return h;
    }
    // Puts a session on a thread: the binding, then the drafts service, then the id of the draft
    // under discussion. With the defaults there is no service and no such draft. The caller keeps
    // ownership of the service and declares it ahead of its hosted() result, so that it outlives
    // the session.
    static void bindThread(FloatingComposerSession &session, LiteralSendBinding binding,
                           PendingActionsForThreadService *drafts = nullptr,
                           std::optional<QString> activePaId = std::nullopt)
    {
        session.declareCapabilities(ComposerCapabilities::make({.literalBinding = std::move(binding)}));
        session.bindPendingActionsService(drafts);
        session.bindActivePa(activePaId);
    }

private Q_SLOTS:
    // Signs in once for the class. When initTestCase fails, Qt Test runs none of the cases.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Leaves no global pointer to m_ui behind once this object is destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each case and each data row, so request counts and toasts start at zero and a
    // route registered by one case cannot answer in another.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
    }

    // ---- the composer's texts ----

    void textsFollowModeAndThread_data()
    {
        // The mode travels through the table as an int and is cast back when the parameters are
        // filled.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("thread");
        // Counts only together with thread, because the capabilities that carry paPending are
        // built for threads alone.
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("hint"); // "-": the status row instead of a field
        QTest::addColumn<QString>("disclaimer");
        const QString n = BrandConfig::appName();
        const QString own = u"What can I do for you today?"_s;
        // This row has the same mode as "you + ai" below yet expects the plain chat texts: without
        // a binding the mode has no say in the wording.
        QTest::newRow("chat") << int(ComposerMode::youPlusAiRefine) << false << false << own
                              << n + u" AI may make mistakes. Please double-check its output."_s;
        QTest::newRow("you") << int(ComposerMode::you) << true << false << u"Type your reply…"_s
                             << u"Sending directly to Priya Raman on WhatsApp."_s;
        // A pending draft changes both texts, and the disclaimer no longer names the channel.
        QTest::newRow("you, pending") << int(ComposerMode::you) << true << true
                                      << u"Type your reply… ("_s + n + u"'s draft above will be set aside)"_s
                                      << u"Sending your text directly to Priya Raman. "_s + n +
                                             u"'s draft will be set aside."_s;
        QTest::newRow("you + ai") << int(ComposerMode::youPlusAiRefine) << true << false
                                  << u"Tell "_s + n + u" how to reply…"_s
                                  << n + u" will draft a reply to Priya Raman on WhatsApp from this thread and your "
                                         u"guidance, then bring it back for your approval."_s;
        QTest::newRow("you + ai, pending")
            << int(ComposerMode::youPlusAiRefine) << true << true
            << u"Tell "_s + n + u" how to refine the draft above…"_s
            << n + u" will rewrite the draft to Priya Raman using your guidance. You'll see the new version above for "
                   u"approval."_s;
        // In aiRegen there is nothing to type, so both of its rows expect the status row and no
        // bar.
        QTest::newRow("ai") << int(ComposerMode::aiRegen) << true << false << u"-"_s
                            << n + u" will draft a reply from scratch and show it above for your approval."_s;
        QTest::newRow("ai, pending") << int(ComposerMode::aiRegen) << true << true << u"-"_s
                                     << n + u" will draft a fresh reply, replacing the one above."_s;
    }
    void textsFollowModeAndThread()
    {
        QFETCH(int, mode);
        QFETCH(bool, thread);
        QFETCH(bool, pending);
        QFETCH(QString, hint);
        QFETCH(QString, disclaimer);
        TextEditingController controller;
        Composer::Params params;
        // Params holds a bare pointer; the controller is declared ahead of both composers and so
        // outlives them.
        params.controller = &controller;
        // Taking the host's own function means the rows check the wording the shell uses, not one
        // made up for the test.
        params.hintText = FloatingComposerHost::hintText;
        params.showDisclaimer = true;
        params.mode = ComposerMode(mode);
        params.expanded = true;
        if (thread)
            params.capabilities = ComposerCapabilities::make({.literalBinding = whatsapp(), .paPending = pending});
        Composer composer(params);
        QVERIFY(composer.disclaimer());
        QCOMPARE(composer.disclaimer()->text(), disclaimer);
        // The six thread rows must have a mode switch and the chat row must not.
        QCOMPARE(bool(composer.modeSwitch()), thread);
        if (hint == u"-"_s) {
            QVERIFY(!composer.bar());
            QVERIFY(composer.statusRow());
        } else {
            QVERIFY(composer.bar());
            QCOMPARE(composer.bar()->field()->hintText(), hint);
        }

        // A narrow window: the home bar carries the disclaimer itself; under the status row it
        // stays the composer's.
        params.expanded = false;
        Composer narrow(params);
        if (narrow.bar()) {
            QVERIFY(qobject_cast<HomeStyleInputBar *>(narrow.bar()));
            QVERIFY(!narrow.disclaimer());
        } else {
            QCOMPARE(narrow.disclaimer()->text(), disclaimer);
        }
    }

    // Builds two composers in aiRegen. The first has no onModeChanged, so a click must leave the
    // value alone; the second has one, and a click on segment 1 must report youPlusAiRefine
    // exactly once.
    void statusRowAndModeSwitch()
    {
        const QString n = BrandConfig::appName();
        QList<ComposerMode> chosen;
        Composer::Params params;
        params.mode = ComposerMode::aiRegen;
        params.capabilities = ComposerCapabilities::make({.literalBinding = whatsapp()});
        params.aiStatus = AiStatusRowState::drafting;
        params.expanded = true;
        Composer drafting(params);
        QCOMPARE(drafting.statusRow()->statusText()->text(), n + u" is drafting…"_s);
        QCOMPARE(drafting.statusRow()->recipientText()->text(), u"Priya Raman · WhatsApp"_s);
        // Without a callback the switch changes nothing.
        drafting.modeSwitch()->segments().at(0)->click();
        QCOMPARE(drafting.modeSwitch()->value().toInt(), int(ComposerMode::aiRegen));

        params.aiStatus = AiStatusRowState::idle;
        params.onModeChanged = [&chosen](ComposerMode m) { chosen.append(m); };
        Composer idle(params);
        QCOMPARE(idle.statusRow()->statusText()->text(), n + u"'s draft is shown above for your review."_s);
        QStringList labels;
        for (auto *segment : idle.modeSwitch()->segments())
            labels.append(segment->text());
        // Pins the order too, since the clicks address the segments by index.
        QCOMPARE(labels, (QStringList{u"You"_s, u"You + AI"_s, u"AI"_s}));
        idle.modeSwitch()->segments().at(1)->click();
        QCOMPARE(chosen, QList<ComposerMode>{ComposerMode::youPlusAiRefine});
    }

    // ---- route policy, modals, Enter ----

    void floatsOnAllowedRoutesAndHidesForModals()
    {
        // The host shows only with an allowed path and no open modal. The loop varies the path
        // without a modal, the block after it opens a modal on an allowed path.
        auto h = hosted();
        QVERIFY(QTest::qWaitForWindowExposed(h->window.get()));
        // Both answers occur below /settings: playbooks/new shows the composer and notifications
        // does not, so a rule on the first path segment alone would fail.
        for (const auto &[path, shown] : QList<QPair<QString, bool>>{{u"/"_s, true},
                                                                     {u"/tasks/42"_s, true},
                                                                     {u"/settings/playbooks/new"_s, true},
                                                                     {u"/documents"_s, false},
                                                                     {u"/settings/notifications"_s, false}}) {
            h->host->setRoutePath(path);
            QVERIFY2(h->host->isVisible() == shown, qPrintable(path));
        }
        h->host->setRoutePath(u"/tasks"_s);
        {
            // Counts as an open modal until the closing brace. The host must hide and return at
            // once, as no events are processed between the checks.
            ModalPresenceScope modal;
            QVERIFY(!h->host->isVisible());
        }
        QVERIFY(h->host->isVisible());
    }

    // The shell lays the host out once at its size hint; a new composer (here a thread's, with
    // its mode switch) keeps the bottom edge and shows whole.
    void hostFollowsItsComposersHeight()
    {
        // The pane has no layout, so setGeometry() below is the only placement it gives the host,
        // and later growth has to come from the host itself.
        QWidget pane;
        pane.resize(1000, 600);
        FloatingComposerSession session;
        auto *host = new FloatingComposerHost([](const QString &, const QList<Attachment> &) {}, &pane);
        host->setSessionForTesting(&session);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const int first = host->sizeHint().height();
        // For instance, with a hint of 120 the host starts at y 480. If the thread's composer
        // needs 160, the host has to move up to y 440, not grow past the pane.
        host->setGeometry(0, 600 - first, 1000, first);
        drainEvents();
        QVERIFY(host->composer()->isVisible());
        bindThread(session, whatsapp());
        // The new height arrives through the event loop, hence the waiting check.
        QTRY_VERIFY(host->height() > first);
        // QRect::bottom() is top plus height minus one, so the lower edge of a 600 pixel pane is
        // 599.
        QCOMPARE(host->geometry().bottom(), 599);
        QVERIFY(host->composer()->modeSwitch()->isVisible());
    }

    // Over the composer the attached chat's last answer offers its first three suggestions,
    // none while a turn runs; a chip sends its prompt into that chat. Without a chat, no strip.
    void suggestionStripFollowsTheAttachedChat()
    {
        // More prompts than the strip may show, so that the cut becomes visible.
        const QJsonArray five{u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s, u"S5"_s};
        const QJsonObject answer{
            {u"id"_s, u"m1"_s},
            {u"conversationId"_s, u"c1"_s},
            {u"content"_s, u"Here is the plan."_s},
            {u"type"_s, u"TEXT"_s},
            {u"direction"_s, u"INBOUND"_s},
            {u"metadata"_s, QJsonObject{{u"role"_s, u"assistant"_s}, {u"suggestedPrompts"_s, five}}},
            {u"createdAt"_s, u"2026-03-10T12:00:00Z"_s}};
        m_backend.on(u"GET"_s, u"/conversations/c1"_s,
                     FakeResponse::json(QJsonObject{
                         {u"status"_s, u"success"_s},
                         {u"data"_s, QJsonObject{{u"id"_s, u"c1"_s}, {u"messages"_s, QJsonArray{answer}}}}}));
        // One server-sent event as it goes over the wire: a data line closed by an empty line. The
        // line breaks sit in a second literal because a raw string would keep \n as two
        // characters.
        const QByteArray token = R"(data: {"text":"Sure.","metadata":{"type":"llm_token","isSynthesis":true}})"
                                 "\n\n";
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse(
                         {test::FakeSseEvent::verbatim(token), test::FakeSseEvent::verbatim("data: [DONE]\n\n", 400)}));
        auto h = hosted();
        QVERIFY(QTest::qWaitForWindowExposed(h->window.get()));
        QVERIFY(!h->host->suggestionStrip());
        ChatService chat;
        // The load is started but not awaited here; the wait below looks for its effect, one
        // message in the list.
        auto opening = chat.initializeConversation(u"c1"_s);
        Q_UNUSED(opening);
        QTRY_COMPARE(chat.messages().size(), 1);
        // The strip exists as soon as the chat is attached, but may become visible only after
        // events have run, so the first check is immediate and the second one waits.
        h->session.attach(&chat, u"c1"_s);
        LiveSuggestionStrip *strip = h->host->suggestionStrip();
        QVERIFY(strip);
        QTRY_VERIFY(strip->isVisible());
        // A prompt given as a plain string fills both fields of its chip. S4 and S5 are cut.
        QCOMPARE(strip->strip()->chips(),
                 (QList<SuggestionChip>{{u"S1"_s, u"S1"_s}, {u"S2"_s, u"S2"_s}, {u"S3"_s, u"S3"_s}}));
        // The strip stands over the composer.
        QVERIFY(strip->mapTo(h->host, QPoint(0, 0)).y() < h->host->composer()->mapTo(h->host, QPoint(0, 0)).y());

        // Set before the click to show two things: the command sent is the chip's S2, not this
        // draft, and the draft is cleared by the send all the same.
        h->session.setDraft(u"half a thought"_s);
        strip->strip()->chipButtons().at(1)->click();
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).size(), 1);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).at(0).jsonObject().value(u"command"_s),
                 QJsonValue(u"S2"_s));
        QVERIFY(h->session.draft().isEmpty());
        QVERIFY(h->host->field()->toPlainText().isEmpty());
        QTRY_VERIFY(chat.isStreaming());
        QVERIFY(!strip->showsChips());
        QVERIFY(!strip->isVisible());
        // The new answer suggests nothing: still no chips.
        QTRY_VERIFY(!chat.isStreaming());
        drainEvents();
        QVERIFY(!strip->showsChips());

        // The chat is declared after h and so destroyed before it; the session has to let go of it
        // first.
        h->session.detach();
        QVERIFY(!h->host->suggestionStrip());
        chat.dispose();
    }

    // A band above the host fades the page into the composer; the pointer goes through it to
    // the page, and the published height counts it.
    void fadeBandLetsThePointerThrough()
    {
        QWidget pane;
        pane.resize(1000, 600);
        auto *page = new QPushButton(u"Page"_s, &pane);
        // Covers the whole pane and was created first, so it lies beneath both the host and the
        // band.
        page->setGeometry(0, 0, 1000, 600);
        FloatingComposerSession session;
        auto *host = new FloatingComposerHost([](const QString &, const QList<Attachment> &) {}, &pane);
        host->setSessionForTesting(&session);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const int h = host->sizeHint().height();
        host->setGeometry(0, 600 - h, 1000, h);
        drainEvents();
        QWidget *band = host->fadeBand();
        QVERIFY(band && band->isVisible());
        // With a host height of 120 and a band of 24, the band starts at y 456 and ends where the
        // host begins, at 480.
        QCOMPARE(band->geometry(), QRect(0, 600 - h - band->height(), 1000, band->height()));
        QVERIFY(band->height() > 0);
        QVERIFY(band->testAttribute(Qt::WA_TransparentForMouseEvents));
        // In the same example the metrics have to hold 120 + 24 = 144.
        QCOMPARE(FloatingComposerMetrics::instance()->height(), double(host->surfaceHeight()));
        QCOMPARE(host->surfaceHeight(), h + band->height());

        QSignalSpy clicks(page, &QAbstractButton::clicked);
        const QPoint inBand(500, band->geometry().center().y());
        // childAt() passes over widgets that are transparent for mouse events, so it finds the
        // page and not the band.
        QCOMPARE(pane.childAt(inBand), page);
        // mouseClick() delivers to the widget it is given, so it is the childAt() check above that
        // proves the way through the band. The point must be mapped because the click takes the
        // page's own coordinates.
        QTest::mouseClick(page, Qt::LeftButton, {}, page->mapFrom(&pane, inBand));
        QCOMPARE(clicks.size(), 1);

        // Hidden with the host, under a modal.
        {
            ModalPresenceScope modal;
            QVERIFY(!host->isVisible());
            // The host must be hidden at once, while the band may follow through the event loop.
            QTRY_VERIFY(!band->isVisible());
        }
        QTRY_VERIFY(band->isVisible());
    }

    // Going from one thread to another has to drop the binding, or the next text would go to the
    // previous recipient. The checks on both sides of drainEvents() pin the moment as well as the
    // result.
    void routeChangeResetsThreadOnce()
    {
        auto h = hosted();
        h->host->setRoutePath(u"/messages/a"_s);
        bindThread(h->session, whatsapp());
        drainEvents();
        QVERIFY(h->session.capabilities()->literalBinding()); // the first route resets nothing
        h->host->setRoutePath(u"/messages/b"_s);
        QVERIFY(h->session.capabilities()->literalBinding()); // not before the current event ends
        drainEvents();
        QCOMPARE(h->session.capabilities(), ComposerCapabilities::aiOnly());
    }

    // Follows one draft through session and field: focus() seeds both, typed keys reach the
    // session, Return sends. The draft keeps its blanks as typed, "Seeded plan  ", while the text
    // sent is trimmed to "Seeded plan".
    void enterSendsAndDraftFollowsBothWays()
    {
        auto h = hosted();
        QVERIFY(QTest::qWaitForWindowExposed(h->window.get()));
        QVERIFY(qobject_cast<DesktopInputBar *>(h->host->composer()->bar()));
        h->session.focus(u"Seeded"_s);
        QCOMPARE(h->host->field()->toPlainText(), u"Seeded"_s);
        QTRY_VERIFY(h->host->field()->hasFocus());
        QTest::keyClicks(h->host->field(), u" plan  "_s);
        QCOMPARE(h->session.draft(), u"Seeded plan  "_s);
        QTest::keyClick(h->host->field(), Qt::Key_Return);
        // No chat is attached and no thread bound, so the send ends in the host's callback, with
        // no files.
        QCOMPARE(h->withoutChat, (QList<QPair<QString, int>>{{u"Seeded plan"_s, 0}}));
        QVERIFY(h->host->field()->toPlainText().isEmpty());
        QVERIFY(h->session.draft().isEmpty());
        // Blanks only: nothing, in any mode.
        h->host->handleComposerSend(u"   "_s, std::nullopt);
        QCOMPARE(h->withoutChat.size(), 1);
    }

    // The dashboard's hand-off: the shell's action opens a new conversation with the trimmed
    // text, both files and the registered modules' snapshot.
    void dashboardHandOff()
    {
        QWidget root;
        new QVBoxLayout(&root);
        UrlRouter::Config config;
        // The pages are bare labels, as the case looks only at the router's location and extra.
        for (const QString &path : {u"/dashboard"_s, u"/conversation/:id"_s})
            config.routes.append(
                RouteDefinition::page(path, [path](const RouterState &) -> QWidget * { return new QLabel(path); }));
        config.initialLocation = u"/dashboard"_s;
        UrlRouter router(config, &root);
        root.layout()->addWidget(router.rootNavigator());
        ScreenContextRegistry::dashboard().registerModule(
            u"tasks"_s, ScreenContextRegistry::moduleForTile(u"tasks"_s, u"Open tasks"_s, u"3 due today"_s, {}));
        // The dashboard registry is shared by the whole process. The guard removes the module even
        // when a failed check returns early; otherwise it would turn up in later snapshots.
        const auto unregister = qScopeGuard([] { ScreenContextRegistry::dashboard().unregisterModule(u"tasks"_s); });
        FloatingComposerSession session;
        // With no chat attached the send lands here and is passed on from the page in front, whose
        // modules belong in the snapshot.
        auto *host = new FloatingComposerHost([&router](const QString &text, const QList<Attachment> &files) {
            SendFromPage::send(router.currentPage(), text, files);
        });
        root.layout()->addWidget(host);
        host->setSessionForTesting(&session);
        root.resize(1000, 600);
        root.show();

        // handleComposerSend() gets the text as an argument, so the controller is filled
        // separately. Without this the check for an empty controller at the end would prove
        // nothing.
        host->controller()->setText(u"  hi there  "_s);
        host->handleComposerSend(u"  hi there  "_s, QList<Attachment>{uploaded(u"a.pdf"_s), uploaded(u"b.pdf"_s)});
        // The trimmed text travels in the address, its blank encoded as %20.
        QCOMPARE(router.location(), u"/conversation/new?query=hi%20there"_s);
        // Files and snapshot do not fit in the address and travel in the route's extra, which
        // fromExtra() turns back into a typed hand-off.
        const ConversationHandoff handoff = ConversationHandoff::fromExtra(router.state().extra);
        QVERIFY(handoff.attachments);
        QCOMPARE(handoff.attachments->size(), 2);
        QCOMPARE(handoff.attachments->at(1).fileName, u"b.pdf"_s);
        QVERIFY(handoff.screenSnapshot);
        QCOMPARE(handoff.screenSnapshot->modules.size(), 1);
        QCOMPARE(handoff.screenSnapshot->modules.first().title, u"Open tasks"_s);
        QVERIFY(host->controller()->text().isEmpty());
    }

    // ---- literal replies ----

    void literalRepliesCarryTheirBodies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        // Compared byte for byte, so the rows fix the order of the JSON keys as well.
        QTest::addColumn<QByteArray>("body");
        // WhatsApp names the recipient by phone number in the path and sends nothing but the
        // message; the two social channels repeat platform, page and recipient in the body.
        QTest::newRow("whatsapp") << u"whatsapp"_s << u"/whatsapp/messaging/conversations/"_s + kPhone + u"/reply"_s
                                  << QByteArray(R"({"message":"See you at 7:30"})");
        // Of the three bodies only this one has igAccountId, between pageId and recipientId.
        QTest::newRow("instagram")
            << u"instagram"_s << u"/social-messaging/conversations/ig-thread-marco/reply"_s
            << QByteArray(
                   R"({"platform":"instagram","pageId":"fb-page-riverside","igAccountId":"ig-riverside-kitchen",)"
                   R"("recipientId":"ig-user-marco","message":"See you at 7:30"})");
        QTest::newRow("messenger")
            << u"messenger"_s << u"/social-messaging/conversations/fb-thread-olivia/reply"_s
            << QByteArray(R"({"platform":"facebook","pageId":"fb-page-riverside","recipientId":"fb-user-olivia",)"
                          R"("message":"See you at 7:30"})");
    }
    void literalRepliesCarryTheirBodies()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        installThreads();
        QStringList sent;
        const auto onSent = [&sent](const QString &text) { sent.append(text); };
        const LiteralSendBinding binding = kind == u"whatsapp"_s    ? whatsapp(onSent)
                                           : kind == u"instagram"_s ? instagram(onSent)
                                                                    : messenger(onSent);
        auto h = hosted();
        bindThread(h->session, binding);
        // The case never calls setMode(): a freshly bound thread is expected to stand in you, the
        // mode that sends the text as it is.
        QCOMPARE(h->session.mode(), ComposerMode::you);
        h->host->controller()->setText(u"See you at 7:30"_s);
        // Attachments are dropped on every channel.
        h->host->handleComposerSend(u" See you at 7:30 "_s, QList<Attachment>{uploaded(u"a.pdf"_s)});
        // No event has run since the send, so the text is cleared without waiting for the answer.
        // onSent comes later, hence the waiting check after this one.
        QVERIFY(h->host->controller()->text().isEmpty());
        QTRY_COMPARE(sent, QStringList{u"See you at 7:30"_s});
        const QList<FakeRequest> requests = m_backend.requests();
        // A count of one also shows that the attached file caused no call of its own.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().path, path);
        QCOMPARE(requests.first().body, body);
    }

    // A refused reply: the toast, and the thread shows no optimistic message.
    void literalFailureShowsNothingSent()
    {
        m_backend.on(u"POST"_s, u"/whatsapp/messaging/conversations/:id/reply"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        // Counts the onSent calls; a thread learns of a sent message through that callback, so it
        // must stay silent here.
        int sent = 0;
        auto h = hosted();
        bindThread(h->session, whatsapp([&sent](const QString &) { ++sent; }));
        h->host->handleComposerSend(u"Hello"_s, std::nullopt);
        QTRY_VERIFY(!toastLines().isEmpty());
        // Only the title is pinned; what follows the bar is left open and printed if the check
        // fails.
        QVERIFY2(toastLines().first().startsWith(u"Failed to send|"_s), qPrintable(toastLines().first()));
        QCOMPARE(sent, 0);
    }

    // ---- drafts ----

    void draftsAskWithTheirBodies_data()
    {
        QTest::addColumn<QString>("kind");
        // Chooses the endpoint: false asks for a first draft under the thread, true rewrites an
        // existing draft named by its action id.
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("instagram, new draft")
            << u"instagram"_s << false << u"/pending-actions/threads/ig-thread-marco/draft"_s
            << QByteArray(
                   R"({"platform":"INSTAGRAM","guidance":"mention pickup","platformAccountId":"ig-riverside-kitchen"})");
        // The path takes the phone number from the binding, while the drafts service in this row
        // is keyed by the thread id wa-thread-priya.
        QTest::newRow("whatsapp by phone")
            << u"whatsapp"_s << false << u"/pending-actions/threads/"_s + kPhone + u"/draft"_s
            << QByteArray(R"({"platform":"WHATSAPP","guidance":"mention pickup"})");
        // Neither platform nor account is in the body, since the action id in the path already
        // settles both.
        QTest::newRow("messenger rewrite")
            << u"messenger"_s << true << u"/pending-actions/pa-fb-olivia-1/regenerate-draft"_s
            << QByteArray(R"({"guidance":"mention pickup"})");
    }
    void draftsAskWithTheirBodies()
    {
        QFETCH(QString, kind);
        QFETCH(bool, pending);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        installThreads();
        const QString thread = kind == u"whatsapp"_s    ? u"wa-thread-priya"_s
                               : kind == u"instagram"_s ? u"ig-thread-marco"_s
                                                        : u"fb-thread-olivia"_s;
        PendingActionsForThreadService drafts(kind, thread);
        // Loads the drafts that exist already, so that the new one can be seen as before + 1.
        // clearRequests() then drops this load from the record, or the count of one request
        // further down would fail.
        QCoro::waitFor(drafts.refresh(nullptr));
        const qsizetype before = drafts.items().size();
        m_backend.clearRequests();
        auto h = hosted();
        const LiteralSendBinding binding = kind == u"whatsapp"_s    ? whatsapp()
                                           : kind == u"instagram"_s ? instagram()
                                                                    : messenger();
        bindThread(h->session, binding, &drafts, pending ? std::optional<QString>(u"pa-fb-olivia-1"_s) : std::nullopt);
        // Has to come after the binding, as a bound thread starts in you, where the text would go
        // to the customer and not to the drafter.
        h->session.setMode(ComposerMode::youPlusAiRefine);
        h->host->controller()->setText(u"mention pickup"_s);
        h->host->handleComposerSend(u"mention pickup"_s, std::nullopt);
        // Holds for the rewrite too: the new version is added to the list, and the old entry is
        // not replaced in its place.
        QTRY_COMPARE(drafts.items().size(), before + 1);
        const QList<FakeRequest> requests = m_backend.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().path, path);
        QCOMPARE(requests.first().body, body);
        QVERIFY(drafts.items().last().isPending());
        QVERIFY(h->host->controller()->text().isEmpty());
        QVERIFY(toastLines().isEmpty());
    }

    // Meets the same refusal in two modes. In youPlusAiRefine the guidance is the user's own text
    // and has to return to the field; in aiRegen there is no text to save, so the mode goes back
    // instead. Each has its own toast.
    void draftFailuresKeepTheText()
    {
        // The toasts expected below do not contain "Nothing yet": for this code the client shows
        // its own wording, not the server's message.
        m_backend.on(u"POST"_s, u"/pending-actions/threads/:ref/draft"_s,
                     FakeResponse::json(
                         422, QJsonObject{{u"code"_s, u"cold_start_no_seed"_s}, {u"message"_s, u"Nothing yet"_s}}));
        auto h = hosted();
        bindThread(h->session, instagram());
        h->session.setMode(ComposerMode::youPlusAiRefine);
        h->host->controller()->setText(u"be warm"_s);
        // The bar empties itself on a send; the host puts the guidance back.
        h->host->handleComposerSend(u"be warm"_s, std::nullopt);
        // The direct call bypasses the bar, so its clearing is done by hand. This happens before
        // the refusal is processed, which means the text found afterwards was really put back.
        h->host->controller()->setText(QString());
        QTRY_COMPARE(toastLines(), QStringList{u"No conversation to draft from|Type your reply directly."_s});
        QCOMPARE(h->host->controller()->text(), u"be warm"_s);

        // Switching to AI on that thread drafts once, then goes back to the mode before.
        ToastQueue::instance()->clear();
        h->host->handleModeChange(ComposerMode::aiRegen);
        // Arrives while the first draft is still in flight and must not start another; the count
        // at the end depends on it.
        h->host->handleModeChange(ComposerMode::aiRegen);
        QVERIFY(h->host->aiDraftInFlight());
        QTRY_COMPARE(toastLines(), QStringList{u"No conversation to draft from yet — type your first reply.|"_s});
        QCOMPARE(h->session.mode(), ComposerMode::youPlusAiRefine);
        QVERIFY(!h->host->aiDraftInFlight());
        // Counts only requests without guidance. The earlier one carried "be warm" and is left
        // out, so the two mode changes must add up to 1.
        int drafts = 0;
        for (const FakeRequest &r : m_backend.requests())
            drafts += r.path.endsWith(u"/draft"_s) && r.jsonObject().value(u"guidance"_s).isUndefined();
        QCOMPARE(drafts, 1);
    }

    // A text of one's own sent over a pending draft takes two requests: the reject of the draft
    // and the reply itself. The case waits for both and does not check their order.
    void ownReplyDeclinesTheDraft()
    {
        installThreads();
        PendingActionsForThreadService drafts(u"whatsapp"_s, u"wa-thread-priya"_s);
        QCoro::waitFor(drafts.refresh(nullptr));
        auto h = hosted();
        // The id must name the thread's first draft in the fixture, because the last check reads
        // items().first().
        bindThread(h->session, whatsapp(), &drafts, u"pa-wa-priya-1"_s);
        h->host->handleComposerSend(u"I'll call you"_s, std::nullopt);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/pending-actions/:id/reject"_s, 1));
        QTRY_VERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/whatsapp/messaging/conversations/:id/reply"_s, 1));
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.path.endsWith(u"/reject"_s))
                QCOMPARE(r.jsonObject(), (QJsonObject{{u"reason"_s, u"user-sent-own-message"_s}}));
        }
        // The declined draft stays in the local list under a new status; it is not removed.
        QTRY_COMPARE(drafts.items().first().status, u"REJECTED"_s);
    }

    // ---- bound documents ----

    void chipsShowFourAndTheSheetAll()
    {
        // One panel feeds both the strip and the sheet, so a document bound or unbound through it
        // has to show in both.
        ArtifactPanelController panel;
        QWidget window;
        new QVBoxLayout(&window);
        auto *strip = new BoundArtifactChipStrip(u"c1"_s, &panel, &window);
        window.layout()->addWidget(strip);
        window.resize(900, 200);
        window.show();
        QVERIFY(strip->isHidden());
        panel.bindToConversation(u"c1"_s, bound(1));
        QCOMPARE(strip->cards().size(), 1);
        QVERIFY(!strip->moreChip());
        for (int n = 2; n <= 6; ++n)
            panel.bindToConversation(u"c1"_s, bound(n));
        // Six documents against four cards leave 6 - 4 = 2 for the chip.
        QCOMPARE(strip->cards().size(), 4);
        QVERIFY(strip->moreChip());
        QCOMPARE(strip->moreChip()->text(), u"+2 more"_s);

        BoundArtifactsSheet sheet(u"c1"_s, &panel);
        QCOMPARE(sheet.openButtons().size(), 6);
        QCOMPARE(sheet.countLine()->text(), u"6 bound — the agent has these in scope when it responds."_s);
        // The case never shows the sheet, so isVisible() would be false in any event; isHidden()
        // reads the widget's own flag.
        QVERIFY(sheet.emptyText()->isHidden());
        for (int n = 1; n <= 6; ++n)
            panel.unbindFromConversation(u"c1"_s, u"doc-"_s + QString::number(n));
        // Lets queued updates run before the sheet's rows are counted.
        drainEvents();
        QCOMPARE(sheet.openButtons().size(), 0);
        QVERIFY(!sheet.emptyText()->isHidden());
        QCOMPARE(sheet.emptyText()->text(), u"No documents bound yet."_s);
        QVERIFY(strip->isHidden());
    }

    void openingABoundDocument_data()
    {
        QTest::addColumn<QString>("downloadUrl"); // empty: none
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("record"); // the library's answer; empty: not asked
        QTest::addColumn<QString>("error");     // the panel's failed state; empty: opened
        QTest::newRow("pdf with its address") << u"/files/report.pdf"_s << u"pdf"_s << QByteArray() << QString();
        // The library knows the document but its record has no url, so the panel stays closed and
        // reports stillProcessing.
        QTest::newRow("no address yet") << QString() << u"pdf"_s
                                        << QByteArray(R"({"status":"success","data":{"id":"doc-1","fileName":"r.pdf",)"
                                                      R"("createdAt":"2026-03-01T10:00:00Z"}})")
                                        << BoundArtifactActions::stillProcessing;
        // The record's url is a bare path, unlike the first row, where the test puts the backend's
        // origin in front.
        QTest::newRow("address from the library")
            << QString() << u"csv"_s
            << QByteArray(R"({"status":"success","data":{"id":"doc-1","fileName":"r.csv","url":"/files/r.csv",)"
                          R"("createdAt":"2026-03-01T10:00:00Z"}})")
            << QString();
    }
    void openingABoundDocument()
    {
        QFETCH(QString, downloadUrl);
        QFETCH(QString, kind);
        QFETCH(QByteArray, record);
        QFETCH(QString, error);
        m_backend.on(u"GET"_s, u"/files/report.pdf"_s, FakeResponse::text(200, "%PDF-1.4\n", "application/pdf"));
        m_backend.on(u"GET"_s, u"/files/r.csv"_s, FakeResponse::text(200, "a,b\n1,2\n", "text/csv"));
        // The library's route exists only in rows that expect it to be asked.
        if (!record.isEmpty())
            m_backend.on(u"GET"_s, u"/documents/doc-1"_s, FakeResponse::json(QJsonDocument::fromJson(record).object()));
        ArtifactPanelController panel;
        // An empty column means no address at all and so becomes nullopt, not an empty string.
        BoundArtifact artifact = bound(
            1, downloadUrl.isEmpty() ? std::nullopt : std::optional<QString>(m_backend.origin() + downloadUrl), kind);
        QCoro::waitFor(BoundArtifactActions::open(&panel, u"c1"_s, artifact));
        bool askedLibrary = false;
        for (const FakeRequest &r : m_backend.requests())
            askedLibrary |= r.path.startsWith(u"/documents/"_s);
        // Works both ways: a missing library request fails the rows with a record, and a needless
        // one fails the row without.
        QCOMPARE(askedLibrary, !record.isEmpty());
        if (error.isEmpty()) {
            QVERIFY(panel.isOpen());
        } else {
            QVERIFY(!panel.isOpen());
            QCOMPARE(panel.error().value_or(QString()), error);
        }
    }

    // ---- the document library ----

    void oneBadRecordCostsOnlyItself()
    {
        // The second record has a number for its fileName and cannot be read as a document. It
        // stands between two good ones to show that reading goes on after it.
        m_backend.on(u"GET"_s, u"/documents/available"_s, [](const FakeRequest &request) {
            Q_UNUSED(request);
            const QJsonArray items{
                QJsonObject{
                    {u"id"_s, u"d1"_s}, {u"fileName"_s, u"ok.csv"_s}, {u"createdAt"_s, u"2026-03-01T10:00:00Z"_s}},
                QJsonObject{{u"id"_s, u"d2"_s}, {u"fileName"_s, 7}, {u"createdAt"_s, u"2026-03-01T10:00:00Z"_s}},
                QJsonObject{
                    {u"id"_s, u"d3"_s}, {u"fileName"_s, u"ok.pdf"_s}, {u"createdAt"_s, u"2026-03-01T10:00:00Z"_s}}};
            return FakeResponse::json(
                QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
        });
        DocumentService service;
        const QList<Document> docs = QCoro::waitFor(service.getAvailableDocuments(nullptr, {u"csv"_s, u"pdf"_s}));
        QCOMPARE(docs.size(), 2);
        // The remaining records keep their order, so d3 moves up to index 1.
        QCOMPARE(docs.at(1).id, u"d3"_s);
        // The formats are joined with a comma into one value. The call passed neither page nor
        // limit, so 1 and 20 are the service's defaults.
        const FakeRequest request = m_backend.requests().first();
        QCOMPARE(request.queryValue(u"formats"_s), u"csv,pdf"_s);
        QCOMPARE(request.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(request.queryValue(u"limit"_s), u"20"_s);
    }
};

// Supplies main() with the application object and runs the private slots. The .moc include after
// it is needed because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(ComposerHostTest)
#include "tst_composer_host.moc"
