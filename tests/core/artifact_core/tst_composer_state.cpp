/*
 * Exercises the floating composer's state: the route policy, the shared height metrics, the
 * capability records, the session and the send bindings. The session is the centre: a page
 * declares capabilities and binds its drafts and active id, the mode follows from the declared
 * record, and detach or reset goes back to the AI-only record. Tests read the state and then the
 * count of a signal spy, so a superfluous notification fails as surely as a wrong value.
 */
#include "models/state_error.h"
#include "services/chat/chat_service.h"
#include "services/chat/floating_composer_session.h"
#include "services/chat/pending_actions_for_thread_service.h"
#include "state/composer_capabilities.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_policy.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;

// Both types travel through QVariant in the data tables, and the macro has to stand outside the
// namespaces, ahead of the first addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(solmek::FloatingComposerPolicy)
Q_DECLARE_METATYPE(solmek::ComposerMode)

namespace {

// The list is captured as a bare pointer, so it has to outlive the binding. Tests that need only
// the presence of a binding pass nothing.
LiteralSendBinding whatsapp(QStringList *sent = nullptr)
{
    return LiteralSendBinding::whatsappDm(
        u"+919812345678"_s,
        [sent](const QString &text) {
            if (sent)
                sent->append(text);
        },
        u"Asha Rao"_s);
}

// The session as a thread page leaves it: a binding declared, the drafts bound, You mode.
void bindThread(FloatingComposerSession &session, PendingActionsForThreadService *drafts)
{
    // No mode is set here: a newly declared record brings its own default, which is You once a
    // literal binding is present and no default was given.
    session.declareCapabilities(ComposerCapabilities::make({.literalBinding = whatsapp()}));
    session.bindPendingActionsService(drafts);
    session.bindActivePa(u"pa-1"_s);
}

} // namespace

class ComposerStateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void policyForRoute_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FloatingComposerPolicy>("expected");
        const auto always = FloatingComposerPolicy::always;
        const auto never = FloatingComposerPolicy::never;
        QTest::newRow("root") << u"/"_s << always;
        QTest::newRow("empty") << QString() << always;
        QTest::newRow("unlisted") << u"/documents"_s << never;
        QTest::newRow("/dashboard") << u"/dashboard"_s << always;
        QTest::newRow("below /dashboard") << u"/dashboard/layout"_s << always;
        // The text starts with /dashboard, but the next character is s and not a slash, so the
        // prefix doesn't match.
        QTest::newRow("not at a segment boundary") << u"/dashboards"_s << never;
        QTest::newRow("/tasks/42") << u"/tasks/42"_s << always;
        QTest::newRow("/tasksboard") << u"/tasksboard"_s << never;
        QTest::newRow("/settings") << u"/settings"_s << never;
        QTest::newRow("below /settings") << u"/settings/notifications"_s << never;
        QTest::newRow("/settings/playbooks") << u"/settings/playbooks"_s << always;
        // Both /settings (never) and /settings/playbooks (always) cover this path; the longer
        // prefix decides.
        QTest::newRow("the longest row wins") << u"/settings/playbooks/rules"_s << always;
        QTest::newRow("/settings/playbooksx") << u"/settings/playbooksx"_s << never;
        QTest::newRow("new conversation") << u"/conversation/new"_s << always;
        QTest::newRow("messaging thread") << u"/messaging/abc123"_s << always;
        QTest::newRow("/input-streams") << u"/input-streams"_s << always;
        QTest::newRow("/profile inherits: never") << u"/profile"_s << never;
        QTest::newRow("/profile/brand") << u"/profile/brand"_s << never;
        QTest::newRow("/login") << u"/login"_s << never;
        QTest::newRow("/reset-password") << u"/reset-password"_s << never;
        QTest::newRow("/collect-email") << u"/collect-email"_s << never;
        QTest::newRow("/post-auth-choice") << u"/post-auth-choice"_s << never;
        QTest::newRow("/dev/anything") << u"/dev/anything"_s << never;
        QTest::newRow("case matters") << u"/Dashboard"_s << never;
    }
    void policyForRoute()
    {
        QFETCH(QString, path);
        QFETCH(FloatingComposerPolicy, expected);
        // Qualified because the slot of the same name hides the free function inside the class.
        QCOMPARE(solmek::policyForRoute(path), expected);
    }

    // A step of 0.4 from the held height is dropped and one of 0.5 is taken. The comparison is
    // with the held height, not the last one offered: the 100.4 is dropped, so the next 100.0 is
    // no change either.
    void metricsIgnoreSubPixelJitter()
    {
        FloatingComposerMetrics *metrics = FloatingComposerMetrics::instance();
        QCOMPARE(metrics, FloatingComposerMetrics::instance());
        QSignalSpy spy(metrics, &FloatingComposerMetrics::heightChanged);
        metrics->setHeight(100.0);
        metrics->setHeight(100.4);
        QCOMPARE(metrics->height(), 100.0);
        metrics->setHeight(100.0);
        metrics->setHeight(100.5);
        QCOMPARE(metrics->height(), 100.5);
        metrics->setHeight(100.0);
        QCOMPARE(metrics->height(), 100.0);
        // The three signals come from the first 100.0, from 100.5 and from the way back to 100.0.
        // The first counts only because the shared object starts at some other height, so an
        // earlier test that left it at 100 would break this.
        QCOMPARE(spy.count(), 3);
    }

    // The default follows from the binding: none gives You + AI, a literal binding gives You, and
    // a default named explicitly wins over the binding.
    void capabilitiesPickTheirDefaultMode()
    {
        QCOMPARE(ComposerCapabilities::make()->defaultMode(), ComposerMode::youPlusAiRefine);
        QCOMPARE(ComposerCapabilities::make({.literalBinding = whatsapp()})->defaultMode(), ComposerMode::you);
        QCOMPARE(
            ComposerCapabilities::make({.literalBinding = whatsapp(), .defaultMode = ComposerMode::youPlusAiRefine})
                ->defaultMode(),
            ComposerMode::youPlusAiRefine);
        const auto &aiOnly = ComposerCapabilities::aiOnly();
        QCOMPARE(aiOnly, ComposerCapabilities::aiOnly());
        QVERIFY(!aiOnly->literalBinding());
        QCOMPARE(aiOnly->defaultMode(), ComposerMode::youPlusAiRefine);
        QVERIFY(!aiOnly->paPending());
        // Equal fields, different records.
        QVERIFY(ComposerCapabilities::make() != aiOnly);
        // Both temporaries live until the end of the expression, so two distinct records can't
        // share an address here.
        QVERIFY(ComposerCapabilities::make() != ComposerCapabilities::make());
    }

    void sessionStartsAsAChatComposer()
    {
        FloatingComposerSession session;
        QCOMPARE(session.capabilities(), ComposerCapabilities::aiOnly());
        QCOMPARE(session.mode(), ComposerMode::youPlusAiRefine);
        QCOMPARE(session.chatService(), nullptr);
        QCOMPARE(session.conversationId(), std::nullopt);
        QVERIFY(session.draft().isEmpty());
        QCOMPARE(session.activePaId(), std::nullopt);
        QCOMPARE(session.pendingActionsService(), nullptr);
        QCOMPARE(session.focusRequests(), 0);
    }

    // Focus always asks, so the host takes focus even when nothing else changed.
    void focusWithAndWithoutASeed()
    {
        FloatingComposerSession session;
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        QSignalSpy focus(&session, &FloatingComposerSession::focusRequestsChanged);
        session.focus();
        QCOMPARE(session.focusRequests(), 1);
        QCOMPARE(changed.count(), 0);
        session.focus(u"Watch the "_s);
        QCOMPARE(session.draft(), u"Watch the "_s);
        QCOMPARE(changed.count(), 1);
        session.focus(u"Watch the "_s);
        // The same seed leaves the draft equal and changed silent, yet the request is counted,
        // giving 3 requests against 1 change.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(session.focusRequests(), 3);
        QCOMPARE(focus.count(), 3);
        QCOMPARE(focus.last().at(0).toInt(), 3);
    }

    void draftNotifiesOnlyOnChange()
    {
        FloatingComposerSession session;
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        session.clearDraft();
        session.setDraft(QString());
        QCOMPARE(changed.count(), 0);
        session.setDraft(u"I have a rule: "_s);
        session.setDraft(u"I have a rule: "_s);
        QCOMPARE(changed.count(), 1);
        session.clearDraft();
        QVERIFY(session.draft().isEmpty());
        QCOMPARE(changed.count(), 2);
    }

    // Both modes need a binding, each with its own message; You + AI has no row because it works
    // without one.
    void setModeNeedsABinding_data()
    {
        QTest::addColumn<ComposerMode>("mode");
        QTest::addColumn<QString>("message");
        QTest::newRow("you") << ComposerMode::you << u"Cannot switch to You mode without a LiteralSendBinding"_s;
        QTest::newRow("aiRegen") << ComposerMode::aiRegen
                                 << u"Cannot switch to AI Regen mode without a reply binding"_s;
    }
    void setModeNeedsABinding()
    {
        QFETCH(ComposerMode, mode);
        QFETCH(QString, message);
        FloatingComposerSession session;
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        try {
            session.setMode(mode);
            QFAIL("the mode changed without a binding");
        } catch (const StateError &error) {
            QCOMPARE(error.message(), message);
            QCOMPARE(error.printed(), u"Bad state: "_s + message);
        }
        QCOMPARE(session.mode(), ComposerMode::youPlusAiRefine);
        QCOMPARE(changed.count(), 0);
        session.setMode(ComposerMode::youPlusAiRefine); // the mode held: nothing
        QCOMPARE(changed.count(), 0);

        // With a binding both are offered.
        session.declareCapabilities(ComposerCapabilities::make({.literalBinding = whatsapp()}));
        session.setMode(mode);
        QCOMPARE(session.mode(), mode);
    }

    // Declaring compares the pointers, not the fields. A page that builds a new record on each
    // update therefore throws away the mode the user picked; to keep the mode it has to hold on to
    // its record and declare that one again.
    void capabilitiesAreComparedByIdentity()
    {
        FloatingComposerSession session;
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        session.declareCapabilities(ComposerCapabilities::aiOnly());
        QCOMPARE(changed.count(), 0);
        // Equal fields to aiOnly, but another record.
        session.declareCapabilities(ComposerCapabilities::make());
        QCOMPARE(changed.count(), 1);
        QVERIFY(session.capabilities() != ComposerCapabilities::aiOnly());

        const ComposerCapabilities::Ptr thread = ComposerCapabilities::make({.literalBinding = whatsapp()});
        session.declareCapabilities(thread);
        QCOMPARE(session.mode(), ComposerMode::you);
        session.setMode(ComposerMode::aiRegen);
        // The same record again keeps the mode the user chose since.
        session.declareCapabilities(thread);
        QCOMPARE(session.mode(), ComposerMode::aiRegen);
        // An equal but new record selects its default again.
        session.declareCapabilities(ComposerCapabilities::make({.literalBinding = whatsapp()}));
        QCOMPARE(session.mode(), ComposerMode::you);
        session.declareCapabilities(
            ComposerCapabilities::make({.literalBinding = whatsapp(), .defaultMode = ComposerMode::youPlusAiRefine}));
        QCOMPARE(session.mode(), ComposerMode::youPlusAiRefine);
    }

    // The count adds up to 5: one for the attach, two more for a new action and a new id, one for
    // the draft and one for the detach.
    void attachAndDetach()
    {
        FloatingComposerSession session;
        ChatService chat;
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        // std::function objects can't be compared with each other, so the action travels in a
        // shared pointer and its address tells whether it is the same one.
        const FloatingComposerSession::PickFromLibraryAction pick =
            std::make_shared<const std::function<void()>>([] {});
        session.attach(&chat, u"cv-1"_s, pick);
        QCOMPARE(session.chatService(), &chat);
        QCOMPARE(session.conversationId(), std::optional(u"cv-1"_s));
        QCOMPARE(session.pickFromLibrary(), pick);
        QCOMPARE(changed.count(), 1);
        // The same chat, id and action: nothing.
        session.attach(&chat, u"cv-1"_s, pick);
        QCOMPARE(changed.count(), 1);
        // Another action, even doing the same, is another action.
        session.attach(&chat, u"cv-1"_s, std::make_shared<const std::function<void()>>([] {}));
        session.attach(&chat, u"cv-2"_s, session.pickFromLibrary());
        QCOMPARE(changed.count(), 3);

        session.setDraft(u"kept"_s);
        session.detach();
        QCOMPARE(session.chatService(), nullptr);
        QCOMPARE(session.conversationId(), std::nullopt);
        QCOMPARE(session.pickFromLibrary(), nullptr);
        QCOMPARE(session.draft(), u"kept"_s);
        // Detach clears chat, id and action together with a single signal.
        QCOMPARE(changed.count(), 5);
        session.detach();
        QCOMPARE(changed.count(), 5);
    }

    // No chat was attached here, yet detach still has work: it takes back the capabilities, mode,
    // drafts and active id that the page left behind. An early return on a missing chat would
    // leave the session in You mode with the old thread's draft id.
    void detachAfterTheThreadPageLeft()
    {
        FloatingComposerSession session;
        PendingActionsForThreadService drafts(u"whatsapp"_s, u"t-1"_s);
        bindThread(session, &drafts);
        QCOMPARE(session.pendingActionsService(), &drafts);
        QCOMPARE(session.activePaId(), std::optional(u"pa-1"_s));
        // Created after the binding, so the signals of the set-up aren't counted.
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        session.detach();
        QCOMPARE(session.capabilities(), ComposerCapabilities::aiOnly());
        QCOMPARE(session.mode(), ComposerMode::youPlusAiRefine);
        QCOMPARE(session.pendingActionsService(), nullptr);
        QCOMPARE(session.activePaId(), std::nullopt);
        QCOMPARE(changed.count(), 1);
        // A second detach tells nobody.
        session.detach();
        QCOMPARE(changed.count(), 1);
    }

    // Reset is the narrower of the two ways back: it drops what the thread page declared and
    // bound, while detach also lets go of the chat. The user's half-typed text survives both.
    void resetCapabilitiesKeepsTheDraftAndTheChat()
    {
        FloatingComposerSession session;
        ChatService chat;
        PendingActionsForThreadService drafts(u"whatsapp"_s, u"t-1"_s);
        session.attach(&chat, std::nullopt);
        session.setDraft(u"half a thought"_s);
        bindThread(session, &drafts);
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        session.resetCapabilities();
        QCOMPARE(session.capabilities(), ComposerCapabilities::aiOnly());
        QCOMPARE(session.mode(), ComposerMode::youPlusAiRefine);
        QCOMPARE(session.activePaId(), std::nullopt);
        QCOMPARE(session.pendingActionsService(), nullptr);
        QCOMPARE(session.draft(), u"half a thought"_s);
        QCOMPARE(session.chatService(), &chat);
        QCOMPARE(changed.count(), 1);
        session.resetCapabilities();
        QCOMPARE(changed.count(), 1);
        // A draft id left over is reset too.
        session.bindActivePa(u"pa-2"_s);
        session.bindActivePa(u"pa-2"_s);
        QCOMPARE(changed.count(), 2);
        // The capabilities are already aiOnly at this point, so reset can't decide from them alone
        // that nothing is left to do; the id still has to go.
        session.resetCapabilities();
        QCOMPARE(changed.count(), 3);
    }

    // The session doesn't own the drafts service and has to notice its destruction: afterwards the
    // getter gives null instead of a dangling pointer.
    void draftsThatWentAwayAreNotHeld()
    {
        FloatingComposerSession session;
        auto drafts = std::make_unique<PendingActionsForThreadService>(u"whatsapp"_s, u"t-1"_s);
        bindThread(session, drafts.get());
        drafts.reset();
        QCOMPARE(session.pendingActionsService(), nullptr);
    }

    void aChatThatWentAwayIsNotHeld()
    {
        FloatingComposerSession session;
        auto chat = std::make_unique<ChatService>();
        session.attach(chat.get(), u"cv-1"_s);
        chat.reset();
        QCOMPARE(session.chatService(), nullptr);
    }

    // A binding bundles the channel, its label, the ids that address the thread and the callback
    // run with the sent text. The recipient's display name is kept apart from the params.
    void bindingsCarryTheirThread()
    {
        QStringList sent;
        const LiteralSendBinding wa = whatsapp(&sent);
        QCOMPARE(wa.kind(), u"whatsapp_dm"_s);
        QCOMPARE(wa.channelLabel(), u"WhatsApp"_s);
        QCOMPARE(wa.params(), (QMap<QString, QString>{{u"contactPhone"_s, u"+919812345678"_s}}));
        wa.onSent()(u"On my way"_s);
        QCOMPARE(sent, QStringList{u"On my way"_s});

        const auto fb = LiteralSendBinding::fbDm(u"c1"_s, {}, u"p1"_s, u"Ravi"_s, u"r1"_s);
        QCOMPARE(fb.kind(), u"fb_dm"_s);
        QCOMPARE(fb.channelLabel(), u"Messenger"_s);
        QCOMPARE(fb.params(),
                 (QMap<QString, QString>{
                     {u"conversationId"_s, u"c1"_s}, {u"pageId"_s, u"p1"_s}, {u"recipientId"_s, u"r1"_s}}));
        const auto ig = LiteralSendBinding::igDm(u"c2"_s, u"ig9"_s, {}, u"p2"_s, u"Meera"_s, u"r2"_s);
        QCOMPARE(ig.kind(), u"ig_dm"_s);
        QCOMPARE(ig.channelLabel(), u"Instagram DM"_s);
        QCOMPARE(ig.recipientDisplayName(), u"Meera"_s);
        QCOMPARE(ig.params().value(u"igAccountId"_s), u"ig9"_s);
        // Four ids go in here (c2, ig9, p2 and r2), one more than for Messenger; the name Meera
        // isn't counted.
        QCOMPARE(ig.params().size(), 4);
        QCOMPARE(composerModeLabel(ComposerMode::youPlusAiRefine), u"You + AI"_s);
        QCOMPARE(composerModeLabel(ComposerMode::aiRegen), u"AI"_s);
    }
};

// A plain function instead of QTEST_MAIN, which would define a main of its own, so this suite can
// share one program with others. The moc include below is needed because the Q_OBJECT class lives
// in a .cpp file.
int runComposerStateTest(int argc, char *argv[])
{
    ComposerStateTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_composer_state.moc"
