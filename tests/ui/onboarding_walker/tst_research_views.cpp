// The research page's views against the fake backend: section cards and "Looks right", the
// shared box and its mic under a real dictation client, the commit loop's label and failure,
// the identity card's rows and context, the thin-record card, the hook strip, the walker's
// inline research card and the ingestion status read.

#include "app/root_scope.h"
#include "config/env_config.h"
#include "fake_audio.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/composer/voice_dictation_waveform.h"
#include "features/onboarding/identity_confirmation_card.h"
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/onboarding_research_page.h"
#include "features/onboarding/pampering_hook_queue.h"
#include "features/onboarding/pampering_hook_strip.h"
#include "features/onboarding/research_cards.h"
#include "features/onboarding/research_confirm_card.h"
#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_section_card.h"
#include "kit/elegant_button_primary.h"
#include "kit/elided_text.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/text_editing_controller.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/logging/log_redactor.h"
#include "services/speech/transcription_service.h"
#include "services/speech/voice_dictation_controller.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_tokens.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "utils/run_detached.h"

#include <QAccessibleActionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWebSocket>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Text that is not valid JSON gives an empty object, because the null document is no array and its
// object() is empty. An array stays an array, which the "not a map" ingestion row and the hook
// list rely on.
QJsonValue parse(const QString &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}
// QJsonObject keeps its keys sorted, so the compact text is the same whatever the insertion order.
// The expected strings in the tests must therefore list keys alphabetically, such as freeText
// before pickedCandidates.
QString compact(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// A widget added to the layout of a visible parent is shown by Qt through a queued call.
// Delivering the posted MetaCall events runs those shows now, without a full event loop pass, so
// that isVisible() tells the final state.
void showPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// Finds the first visible T under root whose text matches exactly, with buttons as the default
// type. It returns null when there is none, so callers either hand the result to press(), which
// checks it, or branch on it as thinFallback does.
template <typename T = QAbstractButton>
T *shown(const QWidget *root, const QString &text)
{
    showPending();
    for (T *child : root->findChildren<T *>()) {
        if (child->isVisible() && child->text() == text)
            return child;
    }
    return nullptr;
}

// Collects the text of the visible labels first and then of the visible elided texts, so the order
// is not that on screen. Tests should ask whether the list contains a line, not where it stands.
QStringList texts(const QWidget *root)
{
    showPending();
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible())
            out << label->text();
    }
    for (ElidedText *text : root->findChildren<ElidedText *>()) {
        if (text->isVisible())
            out << text->text();
    }
    return out;
}

// A failing QVERIFY returns from this helper alone: the test is marked failed, but the calling
// slot runs on to its next line. A disabled button counts as a failure here, so a test that clicks
// one on purpose calls QTest::mouseClick itself.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Appends to what the field already holds, since the cursor first moves to the end, and leaves it
// there. A Backspace sent afterwards therefore removes the last typed character.
void type(QPlainTextEdit *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    field->moveCursor(QTextCursor::End);
    // Key by key, as typed; keyClicks takes Latin-1 only and the bullets are not.
    for (const QChar ch : text) {
        // A line break goes in as the Return key, so it starts a new line the way a person would.
        if (ch == u'\n') {
            QTest::keyClick(field, Qt::Key_Return);
            continue;
        }
        // The key code is unknown on purpose: the editor inserts the text the event carries, which
        // works for characters without a Latin-1 form.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(field, &release);
    }
}

// Builds the section list from bare ids. The id "a" becomes a section titled "Title a" and
// described as "About a", and the accessibility check in looksRightFollowsTheSeededText expects
// that title.
QJsonObject sectionsReply(const QStringList &ids)
{
    QJsonArray list;
    for (const QString &id : ids)
        list.append(QJsonObject{{u"id"_s, id}, {u"title"_s, u"Title "_s + id}, {u"description"_s, u"About "_s + id}});
    return {{u"substeps"_s, list}};
}

// The current substep is "a" whatever ids serve() is given; thinFallback, for one, serves s0 to s3
// beside it.
QJsonObject researchState()
{
    return {{u"progress"_s, QJsonObject{{u"completed"_s, 2}, {u"total"_s, 5}}},
            {u"currentSubstep"_s,
             QJsonObject{{u"kind"_s, u"research"_s}, {u"moduleId"_s, u"research"_s}, {u"substepId"_s, u"a"_s}}}};
}

// Numbers the candidates from c1 in the order of the labels, starting again for each reply, and
// gives them all a confidence of 0.9. The source matters to thinFallback, which passes
// "catalog-defaults" to mark an answer that is not real research.
QJsonObject reply(const QStringList &labels, const QString &source = u"web"_s)
{
    QJsonArray candidates;
    int i = 0;
    for (const QString &label : labels)
        candidates.append(
            QJsonObject{{u"id"_s, u"c"_s + QString::number(++i)}, {u"label"_s, label}, {u"confidence"_s, 0.9}});
    return {{u"candidates"_s, candidates}, {u"source"_s, source}};
}

// A window that hosts one research page. The window owns the page through the widget tree, so a
// test may delete the page early, as disposeReleasesAll does, and the window then no longer tries
// to delete it.
struct ResearchWindow {
    QWidget window;
    RootScope scope;
    FakePollClock clock;
    OnboardingResearchPage *page = nullptr;

    // Routes must be registered before this is built, because the page is created and shown here.
    // The dictation service is passed as a plain pointer, so the test keeps it alive longer than
    // the window by declaring it first.
    explicit ResearchWindow(TranscriptionService *dictation = nullptr, QSize size = QSize(1100, 1400))
    {
        window.resize(size);
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        auto *layout = new QVBoxLayout(&window);
        // Without margins the page gets the whole window, so the sizes in continueStaysInView are
        // the sizes the page really has.
        layout->setContentsMargins(0, 0, 0, 0);
        page = new OnboardingResearchPage(&window, dictation);
        page->setClock(clock);
        layout->addWidget(page);
        window.show();
    }
};

// Counts exact matches in the process-wide queue. init() does not empty that queue, so a test that
// counts toasts needs a title no other test raises.
int toastsTitled(const QString &title)
{
    int n = 0;
    for (const auto &t : ToastQueue::instance()->items())
        n += t->title == title ? 1 : 0;
    return n;
}

// The token is stored first, and the callback asks AuthService for it when the service calls it,
// not at construction. The caller owns the result and lends it out as a raw pointer, so it has to
// outlive the page or card that uses it.
std::unique_ptr<TranscriptionService> dictationClient()
{
    storeAccessToken(u"dictation-token"_s, anHourFromNow());
    return std::make_unique<TranscriptionService>(
        std::make_unique<FakeCapture>(), [] { return AuthService::instance().getAccessToken(); },
        TranscriptionTimings{500, 1000, 2000, 1000});
}

} // namespace

// The slots share one fake backend and one recording host, and init() resets both before each slot
// and each data row. A test can therefore compare request counts and recorded locations with exact
// values, without subtracting what earlier tests left.
class ResearchViewsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records where the code under test navigates instead of going there. The page stays alive
    // after a successful Continue, so tests can still look at it.
    RecordingUiHost m_ui;

    int count(const QString &method, const QString &path) const { return m_backend.requestsTo(method, path).size(); }
    // Registers the two reads the sections view starts from: the list of sections and the
    // onboarding state. The sections' own answers come from serveSection(), and the order of the
    // two helpers does not matter as long as both precede the window.
    void serve(const QStringList &ids)
    {
        m_backend.on(u"GET"_s, u"/onboarding/config/substeps/research"_s, FakeResponse::json(sectionsReply(ids)));
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, FakeResponse::json(researchState()));
    }
    void serveSection(const QString &id, const FakeResponse &response)
    {
        m_backend.on(u"POST"_s, u"/onboarding/substep/research/"_s + id + u"/generate"_s, response);
    }
    // Gives the editedOutputs of each commit for one section, in the order the backend lists them.
    // Its size is the number of commits, and a body without editedOutputs still counts, as an
    // empty object.
    QList<QJsonObject> commitsOf(const QString &id) const
    {
        QList<QJsonObject> out;
        for (const FakeRequest &r :
             m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/research/"_s + id + u"/commit"_s))
            out.append(r.jsonObject().value(u"editedOutputs"_s).toObject());
        return out;
    }
    // Opens a dictation on the page's or card's controller and answers "ready" when asked.
    QWebSocket *openDictation(VoiceDictationController *voice, MicAffordance *mic, bool ready)
    {
        // The connection below is bound to this local object and ends when the function returns.
        // Without it, a later socket would call a lambda that still refers to the local variable
        // socket.
        QObject listening;
        QPointer<QWebSocket> socket;
        connect(&m_backend, &FakeBackend::webSocketConnected, &listening, [&socket](QWebSocket *ws) { socket = ws; });
        QTest::mouseClick(mic, Qt::LeftButton, {}, mic->rect().center());
        // A timeout gives null rather than a failed check, so that the caller's QVERIFY reports it
        // and stops the test in its own slot.
        if (!QTest::qWaitFor([&] { return !socket.isNull(); }))
            return nullptr;
        // With ready false the function returns once the socket is open and sends nothing, which
        // leaves the service connecting. With ready true it returns only after the controller
        // reports recording.
        if (ready) {
            socket->sendTextMessage(u"{\"type\":\"ready\"}"_s);
            if (!QTest::qWaitFor([&] { return voice->state() == TranscriptionState::recording; }))
                return nullptr;
        }
        return socket;
    }
    // Searches the text frames the backend holds, on whichever socket they came. The quotes belong
    // to the match, so a longer word such as "stopped" does not count.
    bool stopSent() const
    {
        for (const FakeWebSocketMessage &m : m_backend.webSocketMessages()) {
            if (!m.binary && m.text.contains(u"\"stop\""_s))
                return true;
        }
        return false;
    }

private Q_SLOTS:
    // When a check fails in here, QtTest runs none of the test slots, so a failed sign-in does not
    // show up as a row of unrelated failures.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        // The local environment lets the dictation channel run on the fake backend's plain port.
        EnvConfig::setEnvironmentForTesting(Environment::local);
    }
    // m_ui is a member of this object, so the global host pointer is cleared while the member
    // still exists.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each slot and again before each data row. Clearing comes first, since the two
    // default routes at the end have to survive it; a test that wants another ingestion answer
    // clears the routes again before it registers its own.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        m_backend.on(u"GET"_s, u"/onboarding/ingestion-status"_s, FakeResponse::json(QJsonObject{}));
        m_backend.onWebSocket(u"/velsaron/ws/transcribe"_s);
    }

    // ---- section cards ----

    // "Looks right" shows only while the section holds its seeded text: typed away it goes,
    // typed back it returns; pressed, the card collapses to its row, and the row opens it again.
    void looksRightFollowsTheSeededText()
    {
        serve({u"a"_s, u"b"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bakes sourdough"_s})));
        serveSection(u"b"_s, FakeResponse::json(reply({u"Sells rye"_s})));
        ResearchWindow w;
        // Both sections must be ready before any geometry is taken. If b were still loading, its
        // own change of body would move or resize it and the comparison below would blame the
        // keystroke.
        QTRY_COMPARE(w.page->sectionStatus(u"a"_s), ResearchSectionState::Status::ready);
        QTRY_COMPARE(w.page->sectionStatus(u"b"_s), ResearchSectionState::Status::ready);
        ResearchSectionCard *card = w.page->sectionCard(u"a"_s);
        ResearchSectionCard *other = w.page->sectionCard(u"b"_s);
        QVERIFY(card->showsLooksRight());
        // Seeding puts "- " before each label, so the label "Bakes sourdough" becomes the line "-
        // Bakes sourdough".
        QCOMPARE(card->editor()->toPlainText(), u"- Bakes sourdough"_s);
        const QRect otherBefore = other->geometry();
        type(card->editor(), u"!"_s);
        QVERIFY(!card->showsLooksRight());
        // type() left the cursor behind the "!", so one Backspace restores the seeded text
        // exactly, and the comparison with the seed holds again.
        QTest::keyClick(card->editor(), Qt::Key_Backspace);
        QVERIFY(card->showsLooksRight());
        // A keystroke within a line leaves the other cards where they were.
        QCOMPARE(other->geometry(), otherBefore);
        QAccessibleInterface *group = accessible(card);
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), u"Title a"_s);
        QVERIFY(group->state().expanded && !group->state().collapsed);
        // Found by object name, because the words "Looks right" also appear on the collapsed row
        // and a search by text would not tell the two apart.
        press(card->findChild<QAbstractButton *>(u"looksRight"_s));
        QTRY_VERIFY(card->isCollapsed());
        QVERIFY(accessible(card)->state().collapsed);
        // The editor does not exist while the card is collapsed, so a pointer taken earlier must
        // not be used after this point. The text has to be kept outside the editor for the
        // reopened card to show it again.
        QVERIFY(!card->editor());
        QVERIFY(texts(card).contains(u"Looks right"_s));
        press(card->findChild<QAbstractButton *>(u"sectionCollapsed"_s));
        QTRY_VERIFY(!card->isCollapsed());
        QCOMPARE(card->editor()->toPlainText(), u"- Bakes sourdough"_s);
    }

    // Bodies by status, and a section whose reply is of the wrong type fails alone: its Retry
    // keeps the controller (and the free text typed meanwhile) and fills it on success.
    void bodiesByStatusAndRetry()
    {
        serve({u"a"_s, u"b"_s});
        // The answer has status 200 and is valid JSON, but its candidates are a string, so the
        // failure must come from reading the body. The returned id is kept so that this route can
        // be removed before the Retry.
        const int bad = m_backend.on(u"POST"_s, u"/onboarding/substep/research/a/generate"_s,
                                     FakeResponse::json(QJsonObject{{u"candidates"_s, u"not a list"_s}}));
        // The delay keeps b loading while a has already failed, so both states can be checked in
        // one page.
        serveSection(u"b"_s, FakeResponse::json(reply({u"Sells rye"_s})).withDelay(150));
        ResearchWindow w;
        QTRY_COMPARE(w.page->sectionStatus(u"a"_s), ResearchSectionState::Status::error);
        QCOMPARE(w.page->sectionStatus(u"b"_s), ResearchSectionState::Status::loading);
        QVERIFY(!w.page->sectionCard(u"b"_s)->editor());
        QVERIFY(texts(w.page->sectionCard(u"a"_s)).contains(u"We couldn't load this section right now."_s));
        QTRY_COMPARE(w.page->sectionStatus(u"b"_s), ResearchSectionState::Status::ready);
        type(w.page->freeTextField(), u"Open on Sundays"_s);
        // Loading, failing and retrying replace the section's state, never its controller.
        const qsizetype controllers = w.page->findChildren<TextEditingController *>().size();
        // The bad route goes first, so that the good answer registered next is the one left for
        // the Retry.
        m_backend.removeRoute(bad);
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bakes"_s, u"• Cakes"_s})));
        press(shown(w.page->sectionCard(u"a"_s), u"Retry"_s));
        QTRY_COMPARE(w.page->sectionStatus(u"a"_s), ResearchSectionState::Status::ready);
        QCOMPARE(w.page->findChildren<TextEditingController *>().size(), controllers);
        // The label "• Cakes" keeps its own bullet and still gets the "- " in front, giving "- •
        // Cakes". The controller and the editor are both compared, since the text lives in one and
        // is shown by the other.
        QCOMPARE(w.page->sectionCard(u"a"_s)->listenedController()->text(), u"- Bakes\n- • Cakes"_s);
        QCOMPARE(w.page->freeTextField()->toPlainText(), u"Open on Sundays"_s);
        QCOMPARE(w.page->sectionCard(u"a"_s)->editor()->toPlainText(), u"- Bakes\n- • Cakes"_s);
    }

    // The lines commit without their markers; the free text goes once, trimmed, with the first
    // section; the label counts the saved sections and the button cannot be pressed meanwhile.
    void continueCountsAndCommitsLines()
    {
        serve({u"a"_s, u"b"_s, u"c"_s});
        // Only c's commit is slow. a and b are saved at once, and the 400 ms that c takes hold the
        // label at "Saving 2 of 3…" long enough to be seen.
        for (const QString &id : {u"a"_s, u"b"_s, u"c"_s}) {
            serveSection(id, FakeResponse::json(reply({u"Line "_s + id})));
            m_backend.on(u"POST"_s, u"/onboarding/substep/research/"_s + id + u"/commit"_s,
                         FakeResponse::json(QJsonObject{}).withDelay(id == u"c"_s ? 400 : 0));
        }
        ResearchWindow w;
        QTRY_COMPARE(w.page->sectionStatus(u"c"_s), ResearchSectionState::Status::ready);
        QPlainTextEdit *editor = w.page->sectionCard(u"a"_s)->editor();
        // Appended to the seed, the text reads "- Line a", "  • Wholesale", an empty line, "*
        // Markets" and "plain". The commit drops the indentation, the three kinds of marker and
        // the empty line, and keeps the unmarked line as it is, so four candidates are sent.
        type(editor, u"\n  • Wholesale\n\n* Markets\nplain"_s);
        type(w.page->freeTextField(), u"  We deliver  "_s);
        press(w.page->continueButton());
        QTRY_COMPARE(w.page->continueButton()->text(), u"Saving 2 of 3…"_s);
        QVERIFY(!w.page->continueButton()->isEnabled());
        // Clicks the disabled button directly, as press() would fail on it. The single commit for
        // c checked at the end shows that this click did not start a second loop.
        QTest::mouseClick(w.page->continueButton(), Qt::LeftButton);
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        // value(0) gives an empty object when no commit arrived, so that case fails as a plain
        // text difference instead of reading past the end of the list.
        QCOMPARE(compact(commitsOf(u"a"_s).value(0)),
                 uR"({"freeText":"We deliver","pickedCandidates":["Line a","Wholesale","Markets","plain"]})"_s);
        // Sections after the first carry no freeText key at all, rather than an empty one.
        QCOMPARE(compact(commitsOf(u"b"_s).value(0)), uR"({"pickedCandidates":["Line b"]})"_s);
        QCOMPARE(commitsOf(u"c"_s).size(), 1);
    }

    // Sections longer than the window scroll under Continue, which stays whole in view at the
    // window sizes a person meets.
    void continueStaysInView_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void continueStaysInView()
    {
        QFETCH(QSize, size);
        const QStringList ids{u"a"_s, u"b"_s, u"c"_s};
        serve(ids);
        // Twelve lines in each of three sections make the content taller than both window sizes,
        // which the scroll bar check below confirms.
        QStringList lines;
        for (int i = 0; i < 12; ++i)
            lines << u"Fact "_s + QString::number(i);
        for (const QString &id : ids) {
            serveSection(id, FakeResponse::json(reply(lines)));
            m_backend.on(u"POST"_s, u"/onboarding/substep/research/"_s + id + u"/commit"_s,
                         FakeResponse::json(QJsonObject{}));
        }
        ResearchWindow w(nullptr, size);
        QTRY_COMPARE(w.page->sectionStatus(u"c"_s), ResearchSectionState::Status::ready);
        // Queued shows have to run before anything is measured, or the layout would be read
        // without some of its widgets.
        showPending();
        auto *body = w.page->findChild<QScrollArea *>(u"researchBody"_s);
        QVERIFY(body);
        // A precondition for the rest: if the sections fitted the window, Continue would be in
        // view anyway and the test would prove nothing.
        QTRY_VERIFY(body->verticalScrollBar()->maximum() > 0);
        // The body stands at its top, so the button is in view without any scrolling.
        QCOMPARE(body->verticalScrollBar()->value(), 0);
        PrimaryButton *button = w.page->continueButton();
        QVERIFY(button && button->isVisible());
        // visibleRegion() leaves out what the parents clip, so equal rectangles mean that no edge
        // of the button is cut off. The check against the window after it covers the button's
        // position.
        QCOMPARE(button->visibleRegion().boundingRect(), button->rect());
        const QRect onWindow(button->mapTo(&w.window, QPoint(0, 0)), button->size());
        QVERIFY(w.window.rect().contains(onWindow));
        press(button);
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
    }

    // A failure in the middle of the loop says so above Continue and keeps every section as it
    // was; the next press commits again from the first.
    void midLoopFailureIsShown()
    {
        serve({u"a"_s, u"b"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bakes"_s})));
        serveSection(u"b"_s, FakeResponse::json(reply({u"Sells"_s})));
        m_backend.on(u"POST"_s, u"/onboarding/substep/research/a/commit"_s, FakeResponse::json(QJsonObject{}));
        // b is the last of two sections, so a has already been saved when this fails. The id is
        // kept to swap the route for a good one later.
        const int failing = m_backend.on(u"POST"_s, u"/onboarding/substep/research/b/commit"_s,
                                         FakeResponse::json(500, QJsonObject{{u"message"_s, u"boom"_s}}));
        ResearchWindow w;
        QTRY_COMPARE(w.page->sectionStatus(u"b"_s), ResearchSectionState::Status::ready);
        // The added line has no marker. The text compared after the failure is "- Sells\nEdited",
        // so the editor must not be seeded again or tidied up by a failed commit.
        type(w.page->sectionCard(u"b"_s)->editor(), u"\nEdited"_s);
        press(w.page->continueButton());
        QTRY_VERIFY(w.page->commitError());
        auto *error = w.page->findChild<QLabel *>(u"researchCommitError"_s);
        QVERIFY(error && error->isVisible() && !error->text().isEmpty());
        // geometry() is relative to the parent widget, so this comparison is meaningful only while
        // the error label and the button share a parent.
        QVERIFY(error->geometry().bottom() <= w.page->continueButton()->geometry().top());
        QCOMPARE(w.page->continueButton()->text(), u"Continue"_s);
        QCOMPARE(w.page->view(), OnboardingResearchPage::View::sections);
        QCOMPARE(w.page->sectionCard(u"b"_s)->editor()->toPlainText(), u"- Sells\nEdited"_s);
        QVERIFY(m_ui.locations.isEmpty());
        m_backend.removeRoute(failing);
        m_backend.on(u"POST"_s, u"/onboarding/substep/research/b/commit"_s, FakeResponse::json(QJsonObject{}));
        press(w.page->continueButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        // This is the same label pointer as before, so the label must be hidden after a success
        // and not deleted.
        QVERIFY(!error->isVisible());
        // One commit from each press: the page does not skip a section because an earlier, failed
        // loop had saved it.
        QCOMPARE(commitsOf(u"a"_s).size(), 2);
    }

    // ---- the shared box and its mic ----

    void micFollowsTheDictation()
    {
        // Declared before the window so that it is destroyed after it; the page holds only a plain
        // pointer to it.
        auto service = dictationClient();
        serve({u"a"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bakes"_s})));
        ResearchWindow w(service.get());
        QTRY_VERIFY(w.page->mic());
        MicAffordance *mic = w.page->mic();
        QCOMPARE(accessible(mic)->text(QAccessible::Name), u"Dictate"_s);
        QVERIFY(!mic->isSpinning());
        // Typed before dictation to show how the two join: "Note" and the spoken "we deliver"
        // become "Note we deliver", with a space put between them.
        type(w.page->freeTextField(), u"Note"_s);

        // Connecting: a spinner, and a tap stops.
        QWebSocket *first = openDictation(w.page->voice(), mic, false);
        QVERIFY(first);
        QCOMPARE(service->state(), TranscriptionState::connecting);
        QVERIFY(mic->isSpinning());
        QCOMPARE(accessible(mic)->text(QAccessible::Name), u"Stop dictation"_s);
        press(mic);
        QTRY_COMPARE(service->state(), TranscriptionState::stopping);
        QVERIFY(mic->isSpinning());
        // The test sends nothing back on this socket and does not close it, so the service has to
        // leave the stopping state without help from here.
        QTRY_VERIFY(!isTranscriptionActive(service->state()));
        QVERIFY(!mic->isSpinning());

        // Recording: the field gives way to an empty room; the words land in it after.
        QWebSocket *second = openDictation(w.page->voice(), mic, true);
        QVERIFY(second);
        QVERIFY(!mic->isSpinning());
        QCOMPARE(mic->state(), TranscriptionState::recording);
        QCOMPARE(accessible(mic)->text(QAccessible::Description), u"recording"_s);
        // The field is hidden, not removed. Its pointer stays valid, and the next lines read the
        // dictated words from it while it is out of sight.
        QVERIFY(!w.page->freeTextField()->isVisible());
        QVERIFY(w.page->freeTextRoom()->isVisible());
        second->sendTextMessage(u"{\"type\":\"final\",\"text\":\"we deliver\"}"_s);
        QTRY_COMPARE(w.page->freeTextField()->toPlainText(), u"Note we deliver"_s);
        press(mic);
        // The socket is closed only after the stop message has arrived, so the close answers a
        // stop and does not look like a connection lost in the middle of recording.
        QTRY_VERIFY(stopSent());
        second->close();
        QTRY_VERIFY(!isTranscriptionActive(service->state()));
        QVERIFY(w.page->freeTextField()->isVisible());
        QVERIFY(!w.page->freeTextRoom()->isVisible());
        // Compared again after the field has returned, which catches words that are dropped or
        // inserted a second time when recording ends.
        QCOMPARE(w.page->freeTextField()->toPlainText(), u"Note we deliver"_s);
    }

    // Going away releases the dictation controller, the free-text controller and every
    // section's controller, and later answers touch nothing.
    void disposeReleasesAll()
    {
        auto service = dictationClient();
        serve({u"a"_s, u"b"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bakes"_s})));
        // Slow on purpose, so that b's request can still be open when the page is deleted.
        serveSection(u"b"_s, FakeResponse::json(reply({u"Late"_s})).withDelay(300));
        auto w = std::make_unique<ResearchWindow>(service.get());
        QTRY_COMPARE(w->page->sectionStatus(u"a"_s), ResearchSectionState::Status::ready);
        QVERIFY(openDictation(w->page->voice(), w->page->mic(), true));
        QList<QPointer<QObject>> held{w->page->voice()};
        for (TextEditingController *c : w->page->findChildren<TextEditingController *>())
            held << c;
        // Guards the loop below, which would pass without checking anything if the list were
        // empty. The list holds the dictation controller and the text controllers found under the
        // page.
        QVERIFY(held.size() >= 3);
        // Deletes the page while a dictation is recording. The window and the service live on, so
        // whatever the page hooked up to them has to be undone by the page itself.
        delete w->page;
        for (const QPointer<QObject> &p : held)
            QVERIFY(p.isNull());
        // Longer than the 300 ms delay of b's answer, so that answer arrives while the page is
        // already gone.
        QTest::qWait(400);
        drainEvents();
    }

    // ---- identity ----

    void hintRows_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("handles and website")
            << uR"({"name":"Maya","handles":[{"platform":"Instagram","handle":"maya"},{"platform":"X","handle":"@mb"}],"website":"https://a.io/","roleLabel":"Owner"})"_s
            << QStringList{u"Name: Maya"_s, u"Instagram: @maya"_s, u"X: @mb"_s, u"Website: a.io"_s, u"Role: Owner"_s};
        QTest::newRow("two slashes keep one")
            << uR"({"website":"http://a.io//"})"_s << QStringList{u"Website: a.io/"_s};
        QTest::newRow("role alone") << uR"({"roleLabel":"Baker"})"_s << QStringList{u"Role: Baker"_s};
    }
    // Checks the rows twice, as data from hintRows() and as visible labels. Fields missing from
    // the hint must give no row, since the lists are compared as a whole and in order.
    void hintRows()
    {
        QFETCH(QString, hint);
        QFETCH(QStringList, rows);
        IdentityConfirmationCard card(IdentityHint::fromJson(parse(hint).toObject()), {}, {});
        card.show();
        QStringList seen;
        for (const auto &[label, value] : card.hintRows())
            seen << label + u": "_s + value;
        QCOMPARE(seen, rows);
        for (const QString &row : rows) {
            QLabel *value = nullptr;
            // The value label is found by its accessible name, which holds the whole row, such as
            // "Role: Baker", so a screen reader hears what the value stands for.
            for (QLabel *l : card.findChildren<QLabel *>())
                if (l->accessibleName() == row)
                    value = l;
            QVERIFY2(value && value->isVisible(), qPrintable(row));
            // The values come from outside, so they must be shown as plain text; otherwise Qt
            // could take a value that looks like markup for rich text.
            QCOMPARE(value->textFormat(), Qt::PlainText);
        }
    }

    // "Look me up" with blanks does nothing; Cancel keeps the text; a failed PATCH still
    // researches every section.
    void contextPathResearchesAfterAFailedPatch()
    {
        serve({u"a"_s});
        serveSection(u"a"_s, FakeResponse::json(reply({u"Bakes"_s})));
        // This answer is what brings the page up in the identity view. The other page tests
        // register none and reach their sections without confirming anyone.
        m_backend.on(u"GET"_s, u"/onboarding/identity-hint"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"name"_s, u"Maya"_s}}}}));
        m_backend.on(u"PATCH"_s, u"/onboarding/research-context/identity"_s, FakeResponse::json(500, QJsonObject{}));
        ResearchWindow w;
        QTRY_COMPARE(w.page->view(), OnboardingResearchPage::View::identity);
        IdentityConfirmationCard *card = w.page->identityCard();
        press(shown(card, u"Add more context"_s));
        QTRY_VERIFY(card->contextField());
        type(card->contextField(), u"   "_s);
        press(card->findChild<QAbstractButton *>(u"lookMeUp"_s));
        // A pause before checking that nothing was sent; without it a PATCH still on its way would
        // go unnoticed.
        QTest::qWait(50);
        QVERIFY(!card->isSubmitting());
        QCOMPARE(count(u"PATCH"_s, u"/onboarding/research-context/identity"_s), 0);
        type(card->contextField(), u"I bake in Leith"_s);
        press(shown(card, u"Cancel"_s));
        QTRY_VERIFY(!card->isAddingContext());
        press(shown(card, u"Add more context"_s));
        QTRY_VERIFY(card->contextField());
        // The three blanks typed earlier are still there, because type() appends. Cancel keeps the
        // raw text, and trimming shows only in the PATCH body below.
        QCOMPARE(card->contextField()->toPlainText(), u"   I bake in Leith"_s);
        // Research must not begin while the user is still on the identity card, not even after a
        // cancelled attempt.
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/research/a/generate"_s), 0);
        press(card->findChild<QAbstractButton *>(u"lookMeUp"_s));
        QTRY_COMPARE(w.page->sectionStatus(u"a"_s), ResearchSectionState::Status::ready);
        const QList<FakeRequest> patches = m_backend.requestsTo(u"PATCH"_s, u"/onboarding/research-context/identity"_s);
        QCOMPARE(patches.size(), 1);
        QCOMPARE(compact(patches.first().jsonObject()), uR"({"context":"I bake in Leith"})"_s);
    }

    // What the user wrote about themselves stays out of the logs.
    void userWordsStayOutOfTheLog()
    {
        const QJsonObject body{
            {u"editedOutputs"_s, QJsonObject{{u"freeText"_s, u"I was born in 1984"_s}, {u"pickedCandidates"_s, 1}}},
            {u"context"_s, u"Maya, baker"_s}};
        const QString logged = compact(LogRedactor::redactJson(body).toObject());
        // Looks only for the private words, so the redactor is free to keep the keys or put
        // something in place of the values.
        QVERIFY2(!logged.contains(u"1984"_s) && !logged.contains(u"baker"_s), qPrintable(logged));
        // Covers both ways a name and its value are written in a line of text, with a colon and
        // with an equals sign.
        const QString line = LogRedactor::redactText(u"freeText: secretlife context=mine"_s);
        QVERIFY2(!line.contains(u"secretlife"_s) && !line.contains(u"mine"_s), qPrintable(line));
    }

    // ---- the thin-record card ----

    void thinFallback_data()
    {
        QTest::addColumn<QStringList>("answers"); // per section: "defaults", "web" or "fail"; "+": late
        QTest::addColumn<bool>("shownEarly");     // once the early ones have settled
        QTest::addColumn<bool>("shownAtEnd");
        // Two defaults out of four are enough to show the card before the other two have answered,
        // and it stays once those turn out to be real.
        QTest::newRow("2 of 4 defaults") << QStringList{u"defaults"_s, u"defaults"_s, u"+web"_s, u"+web"_s} << true
                                         << true;
        // One real answer shows nothing yet. After the late ones, three of the four are defaults
        // and the card appears.
        QTest::newRow("1 real first") << QStringList{u"web"_s, u"+defaults"_s, u"+defaults"_s, u"+defaults"_s} << false
                                      << true;
        // Differs from the first row: two early failures do not bring up the card as two early
        // defaults do. It comes once the last section has failed too.
        QTest::newRow("all failed") << QStringList{u"fail"_s, u"fail"_s, u"+fail"_s, u"+fail"_s} << false << true;
        QTest::newRow("real research") << QStringList{u"web"_s, u"web"_s, u"+web"_s, u"+defaults"_s} << false << false;
    }
    void thinFallback()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, shownEarly);
        QFETCH(bool, shownAtEnd);
        QStringList ids;
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const QString id = u"s"_s + QString::number(i);
            ids << id;
            QString answer = answers.at(i);
            // The "+" only marks a late answer. It is stripped before the comparisons below, so
            // "+web" is served as "web" after 400 ms.
            const bool late = answer.startsWith(u'+');
            answer.remove(u'+');
            FakeResponse response = answer == u"fail"_s
                                        ? FakeResponse::json(503, QJsonObject{})
                                        : FakeResponse::json(reply(
                                              {u"Line"_s}, answer == u"defaults"_s ? u"catalog-defaults"_s : u"web"_s));
            serveSection(id, late ? response.withDelay(400) : response);
        }
        serve(ids);
        ResearchWindow w;
        qsizetype early = 0;
        // Finds the last section that answers at once. With two plain entries followed by two
        // marked "+", early stops at 1 and the test waits for s1; with one plain entry it stays 0
        // and the test waits for s0.
        while (early + 1 < answers.size() && !answers.at(early + 1).startsWith(u'+'))
            ++early;
        const QString lastEarly = u"s"_s + QString::number(early);
        // sectionStatus() is empty until the page knows the section, and value_or() counts that as
        // still loading, so the wait does not end too soon.
        QTRY_VERIFY(w.page->sectionStatus(lastEarly).value_or(ResearchSectionState::Status::loading) !=
                    ResearchSectionState::Status::loading);
        // Gives the page a moment to act on the last answer. It must stay well under the 400 ms of
        // the late answers, or shownEarly would be checked against the final state.
        QTest::qWait(30);
        QCOMPARE(w.page->fallbackShown(), shownEarly);
        // Assumes four sections in each row, with s3 among the late ones; a row of another length
        // needs another id here.
        QTRY_VERIFY(w.page->sectionStatus(u"s3"_s).value_or(ResearchSectionState::Status::loading) !=
                    ResearchSectionState::Status::loading);
        QTest::qWait(30);
        QCOMPARE(w.page->fallbackShown(), shownAtEnd);
        if (!shownAtEnd)
            return;
        auto *card = w.page->findChild<ThinFallbackCard *>();
        QVERIFY(card && card->isVisible());
        // Closed, it stays away through later loads of the same page.
        press(card->findChild<QAbstractButton *>(u"thinFallbackClose"_s));
        QTRY_VERIFY(!w.page->fallbackShown());
        // Of the rows that get this far, the one where the sections failed has a Retry to press;
        // the others skip this block. The route still answers 503, so the section fails again and
        // the card must stay closed.
        if (QAbstractButton *retry = shown(w.page, u"Retry"_s)) {
            press(retry);
            QTRY_VERIFY(w.page->sectionStatus(u"s0"_s) != ResearchSectionState::Status::loading);
            QTest::qWait(30);
        }
        QVERIFY(!w.page->fallbackShown());
        QVERIFY(!card->isVisible());
    }

    // The choice card's rows go to research or to the interview.
    void choiceCardRows()
    {
        int automatic = 0;
        int interview = 0;
        ResearchChoiceCard card([&] { ++automatic; }, [&] { ++interview; });
        card.resize(700, 500);
        card.show();
        auto *look = card.findChild<ResearchChoiceRow *>(u"choiceAutomatic"_s);
        auto *myself = card.findChild<ResearchChoiceRow *>(u"choiceInterview"_s);
        // Automatic research is the highlighted choice from the start, before anything is pressed.
        QVERIFY(look->isHighlighted() && !myself->isHighlighted());
        QCOMPARE(accessible(look)->text(QAccessible::Name), u"Look me up automatically"_s);
        press(look);
        press(myself);
        QCOMPARE(automatic, 1);
        QCOMPARE(interview, 1);
    }

    // ---- hooks ----

    void hookStripFilters_data()
    {
        QTest::addColumn<QList<double>>("confidences");
        QTest::addColumn<QList<double>>("kept");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // 0.5 falls below the 0.6 limit, and then the first three left are kept in their incoming
        // order. So 0.7 is dropped although it is higher than the 0.6 that stays: the cap does not
        // sort by confidence.
        QTest::newRow("0.9 0.5 0.6 0.8 0.7") << QList<double>{0.9, 0.5, 0.6, 0.8, 0.7} << QList<double>{0.9, 0.6, 0.8};
        QTest::newRow("all low") << QList<double>{0.59, 0.1} << QList<double>{};
        QTest::newRow("none") << QList<double>{} << QList<double>{};
        // Comparisons with NaN are false, so a filter that drops values below 0.6 would let it
        // through. The filter has to keep only what is at least 0.6.
        QTest::newRow("NaN never") << QList<double>{nan, 0.6} << QList<double>{0.6};
    }
    void hookStripFilters()
    {
        QFETCH(QList<double>, confidences);
        QFETCH(QList<double>, kept);
        QList<PamperingHook> hooks;
        for (double c : confidences)
            hooks.append({QString::number(c), c, QString()});
        QList<double> got;
        for (const PamperingHook &h : PamperingHookStrip::filterAndCap(hooks))
            got << h.confidence;
        QCOMPARE(got, kept);
        QWidget host;
        auto *column = new QVBoxLayout(&host);
        // The strip gets the unfiltered list, so it has to apply the filter itself for the
        // visibility check to hold.
        auto *strip = new PamperingHookStrip(hooks, &host);
        column->addWidget(strip);
        host.show();
        QCOMPARE(strip->isVisible(), !kept.isEmpty());
        // A strip with nothing to show must ask for no room, so that it leaves no gap in the
        // column.
        if (kept.isEmpty())
            QCOMPARE(strip->sizeHint(), QSize(0, 0));
    }

    // A percentage reaches the strip as a share; a blank source shows no "via"; the entrance
    // runs once, and a new list changes the pills in place.
    void hookStripPillsAndEntrance()
    {
        const QList<PamperingHook> hooks = PamperingHook::listFrom(
            parse(
                uR"([{"text":"Big","confidence":85,"source":"  "},{"text":"Known","confidence":0.7,"source":" guide "}])"_s)
                .toArray());
        // 85 is read as a percentage and becomes 0.85, while the other hook's 0.7 is already a
        // share. Unscaled, 85 would still pass the filter, which is why the value itself is
        // compared.
        QCOMPARE(hooks.first().confidence, 0.85);
        QWidget host;
        auto *column = new QVBoxLayout(&host);
        auto *strip = new PamperingHookStrip(hooks, &host);
        column->addWidget(strip);
        host.show();
        QVERIFY(strip->hasEntered());
        QStringList seen = texts(strip);
        // The source of two blanks gives no "via" text, and " guide " is trimmed before it is
        // shown.
        QCOMPARE(seen.filter(u"via"_s), QStringList{u"via guide"_s});
        QVERIFY(seen.contains(u"Big"_s));
        QList<PamperingHookPill *> pills = strip->findChildren<PamperingHookPill *>();
        QCOMPARE(pills.size(), 2);
        strip->setHooks({{u"Only"_s, 0.9, QString()}});
        // The surplus pill must have left the strip when setHooks() returns, as findChildren()
        // would still count one that only waits to be deleted. The next check compares pointers:
        // the first pill is reused, not rebuilt.
        QCOMPARE(strip->findChildren<PamperingHookPill *>().size(), 1);
        QCOMPARE(strip->findChildren<PamperingHookPill *>().first(), pills.first());
        QVERIFY(texts(strip).contains(u"Only"_s));
    }

    // The page's hook line: 3,200 ms on show, 320 ms gone, at most six a visit.
    void hookQueueTimings()
    {
        PamperingHookQueue queue;
        FakePollClock clock;
        queue.setClock(clock);
        QJsonArray hooks;
        // Eight hooks are queued, two more than may be shown, so the cap and not an empty queue
        // ends the run.
        for (int i = 0; i < 8; ++i)
            hooks.append(QJsonObject{{u"text"_s, u"h"_s + QString::number(i)}, {u"confidence"_s, 0.9}});
        queue.enqueue(hooks);
        QCOMPARE(queue.visibleText(), std::optional(u"h0"_s));
        // Stops one millisecond short of the limit and then steps over it, here for the 3200 ms on
        // show and below for the 320 ms gap. This pins the exact durations without any real
        // waiting.
        clock.advance(3199);
        QVERIFY(queue.isVisible());
        clock.advance(1);
        QVERIFY(!queue.visibleText());
        clock.advance(319);
        QVERIFY(!queue.visibleText());
        clock.advance(1);
        QCOMPARE(queue.visibleText(), std::optional(u"h1"_s));
        // 3520 ms is one whole turn, 3200 on show and 320 gone. Ten turns are more than the
        // remaining hooks need, so the count of 6 is final.
        for (int i = 0; i < 10; ++i)
            clock.advance(3520);
        QCOMPARE(queue.shownCount(), 6);
    }

    // ---- the walker's inline research card ----

    void confirmCard_data()
    {
        QTest::addColumn<QString>("generate");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("committed");
        // The limit of 0.6 is inclusive: x at 0.6 starts out picked and y at 0.59 does not. This
        // card commits the candidates' ids, unlike the research page, which commits the text of
        // its lines.
        QTest::newRow("0.6 picked, 0.59 not")
            << uR"({"candidates":[{"id":"x","label":"Bakes","confidence":0.6},{"id":"y","label":"Sells","confidence":0.59}],"summary":"A baker"})"_s
            << u"  Open Sundays "_s << QStringList{u"A baker"_s, u"Anything we missed?"_s}
            << uR"({"editedOutputs":{"freeText":"Open Sundays","pickedCandidates":["x"]}})"_s;
        // Without candidates the prompt above the box changes, and the hint about missing basics
        // appears. Blank free text leaves out the freeText key, while pickedCandidates is sent as
        // an empty list.
        QTest::newRow("no candidates, no signal")
            << uR"({"summary":"NO SIGNAL found"})"_s << u"   "_s
            << QStringList{u"Tell us what you'd like us to know"_s,
                           u"We couldn't find some basics: hometown, birth year, current role. If those matter to you, drop them in below."_s}
            << uR"({"editedOutputs":{"pickedCandidates":[]}})"_s;
        // The card gets the description "What you do" in each row, and this row checks that it
        // appears when the reply has no summary. The empty typed text means the box is never
        // touched.
        QTest::newRow("description without a summary")
            << uR"({"candidates":[{"id":"z","label":"Cafes","confidence":0.95}]})"_s << QString()
            << QStringList{u"What you do"_s} << uR"({"editedOutputs":{"pickedCandidates":["z"]}})"_s;
    }
    void confirmCard()
    {
        QFETCH(QString, generate);
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        QFETCH(QString, committed);
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/generate"_s, FakeResponse::json(parse(generate)));
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/commit"_s, FakeResponse::json(QJsonObject{}));
        int done = 0;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *card = new ResearchConfirmCard(u"m"_s, u"s"_s, u"Tell us about you"_s, u"What you do"_s, [&] { ++done; });
        layout->addWidget(card);
        window.resize(800, 900);
        window.show();
        // Continue does not exist until the research has loaded, so the pointer is checked along
        // with the loading flag.
        QTRY_VERIFY(!card->isLoading() && card->continueButton());
        const QStringList seen = texts(card);
        for (const QString &line : lines)
            QVERIFY2(seen.contains(line), qPrintable(line));
        // The heading over the chips must be there exactly when there are chips, so one line
        // covers the rows with and without candidates.
        QCOMPARE(seen.contains(u"What we found. Tap to keep what's right"_s), !card->chips().isEmpty());
        if (!typed.isEmpty())
            type(card->freeTextField(), typed);
        press(card->continueButton());
        QTRY_COMPARE(done, 1);
        const QList<FakeRequest> commits = m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/m/s/commit"_s);
        QCOMPARE(commits.size(), 1);
        QCOMPARE(compact(commits.first().jsonObject()), committed);
    }

    // A failed commit shows the error view; Retry researches again and resets the picks.
    void confirmCardFailedCommitResearchesAgain()
    {
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/generate"_s,
                     FakeResponse::json(parse(uR"({"candidates":[{"id":"x","label":"Bakes","confidence":0.9}]})"_s)));
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/commit"_s, FakeResponse::json(500, QJsonObject{}));
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *card = new ResearchConfirmCard(u"m"_s, u"s"_s, u"About you"_s, std::nullopt, {});
        layout->addWidget(card);
        window.show();
        QTRY_VERIFY(card->continueButton());
        // The chip starts out picked, as its 0.9 is above the limit, so this press takes the pick
        // away and an empty list is committed.
        press(card->chips().first());
        QVERIFY(card->picked().isEmpty());
        press(card->continueButton());
        QTRY_VERIFY(card->error());
        QVERIFY(texts(card).contains(u"We couldn't load this step right now."_s));
        press(shown(card, u"Retry"_s));
        QTRY_VERIFY(card->continueButton());
        // The pick is back although the user had removed it: Retry takes the picks from the new
        // reply and not from the earlier state. The chips are fetched again below instead of being
        // kept from before the failure.
        QCOMPARE(card->picked(), QSet<QString>{u"x"_s});
        QVERIFY(accessible(card->chips().first())->state().checked);
    }

    // Recording puts the waveform in the box's place; one toast per distinct dictation error,
    // told again after dictation recovered.
    void confirmCardDictation()
    {
        auto service = dictationClient();
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/generate"_s,
                     FakeResponse::json(parse(uR"({"candidates":[]})"_s)));
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        OverlayHost::install(&window);
        auto *card = new ResearchConfirmCard(u"m"_s, u"s"_s, u"About you"_s, std::nullopt, {}, nullptr, service.get());
        layout->addWidget(card);
        window.show();
        QTRY_VERIFY(card->mic());
        QWebSocket *socket = openDictation(card->voice(), card->mic(), true);
        QVERIFY(socket);
        QTRY_VERIFY(card->waveform() && card->waveform()->isVisible());
        // On this card the field is gone while recording, so the getter returns null and has to be
        // called again afterwards. The research page hides its field instead.
        QVERIFY(!card->freeTextField());
        QCOMPARE(card->waveform()->height(), 24);
        socket->sendTextMessage(u"{\"type\":\"error\",\"message\":\"Microphone lost\"}"_s);
        QTRY_COMPARE(service->state(), TranscriptionState::error);
        QTRY_VERIFY(card->freeTextField());
        // Announces the same error state a second time. The card must remember which message it
        // has told, or this would add a second toast.
        Q_EMIT service->changed();
        drainEvents();
        QCOMPARE(toastsTitled(u"Microphone lost"_s), 1);
        // The new attempt only gets as far as connecting, and that is enough to count as
        // recovered: leaving the error state lets the same message be told once more.
        QWebSocket *again = openDictation(card->voice(), card->mic(), false);
        QVERIFY(again);
        again->sendTextMessage(u"{\"type\":\"error\",\"message\":\"Microphone lost\"}"_s);
        QTRY_COMPARE(toastsTitled(u"Microphone lost"_s), 2);
    }

    // ---- ingestion ----

    void ingestionStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("read"); // connector|state|count|label, active, done
        QTest::newRow("none") << 200 << uR"({"connectors":[]})"_s << QStringList{};
        // The list is looked for at the top level only; one wrapped in "data" reads as no
        // connectors.
        QTest::newRow("no list") << 200 << uR"({"data":{"connectors":[{"connector":"x"}]}})"_s << QStringList{};
        // A connector without a state reads as not_started, which is neither active nor done. The
        // missing count stays empty and is printed as "-", so it differs from a count of 0.
        QTest::newRow("no state") << 200 << uR"({"connectors":[{"connector":"gmail"}]})"_s
                                  << QStringList{u"gmail|not_started|-||idle"_s};
        // Entries that are not objects are skipped and the rest keep their order. The count 12.7
        // is cut to 12, and both learning and queued count as active, while paused does not.
        QTest::newRow("mixed")
            << 200
            << uR"({"connectors":["text",{"connector":"ig","state":"learning","count":12.7,"label":"Posts"},3,{"connector":"gm","state":"done"},{"connector":"x","state":"paused"},{"connector":"q","state":"queued"}]})"_s
            << QStringList{u"ig|learning|12|Posts|active"_s, u"gm|done|-||done"_s, u"x|paused|-||idle"_s,
                           u"q|queued|-||active"_s};
        // The body would be readable, so the empty result comes from the status alone. A failed
        // read gives an empty list and does not throw into the caller.
        QTest::newRow("404") << 404 << uR"({"connectors":[{"connector":"gmail"}]})"_s << QStringList{};
        QTest::newRow("not a map") << 200 << uR"([{"connector":"gmail"}])"_s << QStringList{};
    }
    void ingestionStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QStringList, read);
        const QJsonValue value = parse(body);
        // Drops the empty answer that init() registered for the same path, so that the row's own
        // answer is the one served.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/onboarding/ingestion-status"_s, FakeResponse::json(status, value));
        OnboardingWalkerApi api;
        // Waits for the coroutine while an event loop keeps running, which the fake backend in
        // this process needs in order to answer.
        const QList<IngestionConnectorStatus> got = QCoro::waitFor(api.getIngestionStatus());
        QStringList seen;
        for (const IngestionConnectorStatus &c : got)
            seen << c.connector + u'|' + c.state + u'|' + (c.count ? QString::number(*c.count) : u"-"_s) + u'|' +
                        c.label + u'|' +
                        (c.isActive() ? u"active"_s
                         : c.isDone() ? u"done"_s
                                      : u"idle"_s);
        QCOMPARE(seen, read);
    }

    // The strip polls only while its page is shown and a connector is queued or learning; a
    // page shown again reads at once.
    void ingestionStripPollsWhileShown()
    {
        m_backend.clearRoutes();
        m_backend.on(
            u"GET"_s, u"/onboarding/ingestion-status"_s,
            FakeResponse::json(
                parse(
                    uR"({"connectors":[{"connector":"ig","state":"learning","label":"Instagram posts","count":40},{"connector":"gm","state":"done"}]})"_s)
                    .toObject()));
        QWidget window;
        // The strip sits in a page inside the window, so the page can be hidden and shown alone,
        // as a page switch would do it.
        auto *page = new QWidget(&window);
        auto *layout = new QVBoxLayout(page);
        auto *strip = new IngestionProgressStrip(OnboardingWalkerApi(), page);
        layout->addWidget(strip);
        window.show();
        QTRY_COMPARE(count(u"GET"_s, u"/onboarding/ingestion-status"_s), 1);
        QTRY_VERIFY(strip->isPolling());
        // A connector without a label is named by its id, so the second row reads "gm, done". The
        // count of 40 does not appear in the row's text.
        QCOMPARE(strip->rowTexts(), (QStringList{u"Instagram posts, learning"_s, u"gm, done"_s}));
        QCOMPARE(strip->label()->text(), u"What I am learning"_s);
        page->hide();
        // Polling must have stopped by the time hide() returns, as there is no wait before this
        // check.
        QVERIFY(!strip->isPolling());
        QTest::qWait(50);
        QCOMPARE(count(u"GET"_s, u"/onboarding/ingestion-status"_s), 1);
        page->show();
        // The second read comes from showing the page, since the count was still 1 just before.
        // Polling then resumes because "ig" is still learning.
        QTRY_COMPARE(count(u"GET"_s, u"/onboarding/ingestion-status"_s), 2);
        QTRY_VERIFY(strip->isPolling());
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
QTEST_MAIN(ResearchViewsTest)
#include "tst_research_views.moc"
