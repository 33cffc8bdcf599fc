/*
 * Drives the onboarding question card, its connect tile, a developer page and the summary page
 * against a fake backend, and checks both what the widgets show and what they post. A typical test
 * installs routes on the shared backend, builds a small window around the widget, waits with QTRY
 * macros until a reply has been handled, acts as a user would, then reads the recorded requests.
 * The backend and the UI host live for the whole run, so init() wipes their routes, requests and
 * records before a test or data row starts. Routes therefore have to be set before the window is
 * built, because the widget under test does its own fetching.
 */
#include "card_test_helpers.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/onboarding/onboarding_busy_button.h"
#include "features/onboarding/onboarding_input_field.h"
#include "features/onboarding/onboarding_oauth_connect_card.h"
#include "features/onboarding/onboarding_qa_card.h"
#include "features/onboarding/onboarding_qa_chip.h"
#include "features/onboarding/onboarding_qa_test_page.h"
#include "features/onboarding/onboarding_summary_page.h"
#include "kit/toast_queue.h"
#include "onboarding_qa_routes.h"
#include "onboarding_research_routes.h"
#include "recording_ui_host.h"
#include "shell/page_top_bar.h"
#include "test_env.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::cards;
using namespace Qt::StringLiterals;

namespace {

// QJsonObject keeps its keys sorted, so equal objects give equal text. Expected strings must list
// their keys alphabetically ("answer", "mode", "stepId"), and this text cannot show the order in
// which keys travelled.
QString compact(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// Builds one "next question" reply. Empty options leave the key out altogether instead of sending
// an empty list.
QJsonObject askWith(const QString &type, const QJsonArray &options = {}, const QJsonObject &extra = {})
{
    QJsonObject out{{u"done"_s, false}, {u"question"_s, u"Question?"_s}, {u"answerType"_s, type}};
    if (!options.isEmpty())
        out.insert(u"options"_s, options);
    // insert() replaces an existing key, so extra is merged last and can override "done",
    // "question", "answerType" or "options" as well as add new keys.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// Makes a black PNG of the given size in memory and returns it as a data URL, so QR tests can
// choose exact dimensions without picture files.
QString pngDataUrl(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A QImage built from a size holds uninitialised pixels; filling it makes the encoded bytes
    // the same on every run.
    image.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64());
}

// Wraps the summary in the "data" envelope. The counts are passed apart from the steps, so a test
// can ask for 190 of 250 without building any step objects.
QJsonObject summaryOf(int completed, int skipped, int total, const QJsonArray &steps = {},
                      const QJsonValue &card = QJsonValue())
{
    QJsonObject out{
        {u"steps"_s, steps}, {u"completedCount"_s, completed}, {u"skippedCount"_s, skipped}, {u"totalCount"_s, total}};
    // A default QJsonValue is null, so leaving the argument out drops "supporterCard" entirely.
    // That is the reply that makes the summary page fetch a second time.
    if (!card.isNull())
        out.insert(u"supporterCard"_s, card);
    return {{u"data"_s, out}};
}

// A supporter card with a fixed link. Without a QR argument the "qrCodeDataUrl" key is absent, yet
// the reply still counts as having a card.
QJsonObject cardOf(const QString &qr = {})
{
    QJsonObject card{{u"cardId"_s, u"c1"_s}, {u"supportLink"_s, u"https://support.solmek.test/c/harbour"_s}};
    if (!qr.isEmpty())
        card.insert(u"qrCodeDataUrl"_s, qr);
    return card;
}

// Shows one question card in a real window and counts its completion callbacks. Tests wait on done
// because it moves only when the card reports the end of the interview. The window owns the card
// through its layout, so card must not be deleted by hand.
struct CardWindow {
    QWidget window;
    OnboardingQACard *card = nullptr;
    int done = 0;

    explicit CardWindow(const QString &substep = u"personal_background"_s)
    {
        auto *layout = new QVBoxLayout(&window);
        // The step is fixed to "research", which is why expected posts carry that stepId. The
        // callback captures this, so the struct has to stay where it was built while the card
        // lives.
        card = new OnboardingQACard(u"research"_s, substep, [this](const QANextResponse &) { ++done; });
        layout->addWidget(card);
        window.resize(700, 700);
        window.show();
    }
};

// Hosts the summary page together with a root scope, an overlay host and a hand-driven clock. Time
// for the page's delayed fetch passes through clock.advance(), so the four-second rule is tested
// without waiting four seconds.
struct SummaryWindow {
    QWidget window;
    RootScope scope;
    FakePollClock clock;
    OnboardingSummaryPage *page = nullptr;

    SummaryWindow()
    {
        window.resize(1100, 900);
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new OnboardingSummaryPage(&window);
        // The fake clock goes in before the window is shown and before the event loop runs, so no
        // reply can be handled while the page still uses another clock.
        page->setClock(clock);
        layout->addWidget(page);
        window.show();
    }
};

} // namespace

// One object serves the whole run, so m_backend and m_ui are shared by its tests. Slots ending in
// _data fill the table for the slot of the same name, which then runs once per row.
class OnboardingQATest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Stands in for the desktop: it records opened URLs and visited locations, and can be told to
    // refuse or fail to open a browser.
    RecordingUiHost m_ui;

    // Parses the recorded answer posts in list order. Failed posts are included, since the log
    // holds requests and not outcomes. Callers that use first() wait for a finished post
    // beforehand, because the list may be empty.
    QList<QJsonObject> answers() const
    {
        QList<QJsonObject> out;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, u"/onboarding/qa/answer"_s))
            out << r.jsonObject();
        return out;
    }
    int nextReads() const { return m_backend.requestsTo(u"GET"_s, u"/onboarding/qa/next"_s).size(); }
    // The first question, then done after the first accepted answer.
    void serveOnce(const QJsonObject &question)
    {
        // The handler decides from the request log instead of a counter: with no answer post
        // recorded it gives the question, otherwise the done reply. It relies on init() having
        // cleared the log. The question is captured by value because the route outlives this call.
        m_backend.on(u"GET"_s, u"/onboarding/qa/next"_s, [this, question](const FakeRequest &) {
            if (m_backend.requestsTo(u"POST"_s, u"/onboarding/qa/answer"_s).isEmpty())
                return FakeResponse::json(question);
            return FakeResponse::json(QJsonObject{{u"done"_s, true}, {u"summary"_s, u"Noted."_s}});
        });
    }

private Q_SLOTS:
    // QtTest runs no test functions when this slot fails, so a failed sign-in stops the run here
    // instead of breaking every test in turn.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // The host pointer is global while m_ui is a member, so the pointer is reset before the test
    // object and m_ui are destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // QtTest calls this before each test function and again before each data row, so rows cannot
    // see one another's requests, routes or opened URLs.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // The 120 ms delay keeps a post in flight long enough for a test to see the busy state.
        // Tests that call clearRoutes() lose this route and must install their own.
        m_backend.on(u"POST"_s, u"/onboarding/qa/answer"_s,
                     FakeResponse::json(QJsonObject{{u"qaHistoryLength"_s, 1}}).withDelay(120));
    }

    // ---- the card ----

    // Chips go in the order they were picked; a second tap drops one; two fast presses of
    // "Continue" post once, and every control waits meanwhile.
    void multiSelectSendsPicksInPickOrder()
    {
        // The picks below run as follows: Cafes gives [Cafes], Offices gives [Cafes, Offices],
        // Cafes again leaves [Offices], and the last Cafes gives [Offices, Cafes]. The result
        // differs from the option order, so sending chips in display order would fail.
        serveOnce(askWith(u"multi-select"_s, QJsonArray{u"Cafes"_s, u"Offices"_s, u"Weddings"_s}));
        CardWindow w;
        QTRY_COMPARE(w.card->chips().size(), 3);
        PrimaryButton *go = w.card->continueButton();
        QVERIFY(go && !go->isEnabled());
        for (const QString &option : {u"Cafes"_s, u"Offices"_s, u"Cafes"_s, u"Cafes"_s})
            press(shown<OnboardingQAChip>(w.card, option));
        QCOMPARE(w.card->selectedOptions(), (QStringList{u"Offices"_s, u"Cafes"_s}));
        for (OnboardingQAChip *chip : w.card->chips()) {
            QVERIFY(accessible(chip)->state().checkable);
            // The checked state is read through the accessibility interface, so a chip that only
            // looks selected does not pass. Weddings is the one option never pressed.
            QCOMPARE(accessible(chip)->state().checked, chip->text() != u"Weddings"_s);
        }
        QVERIFY(go->isEnabled());
        // Both clicks come before any wait for the reply, so the second arrives while the first
        // post is still pending. The count of one further down proves that it was dropped.
        QTest::mouseClick(go, Qt::LeftButton);
        QTest::mouseClick(go, Qt::LeftButton);
        QVERIFY(w.card->isSubmitting());
        QVERIFY(!go->isEnabled());
        // continueButton() is used here as a PrimaryButton, and static_cast checks nothing at run
        // time. The line depends on the card building this button as an OnboardingBusyButton.
        QVERIFY(static_cast<OnboardingBusyButton *>(go)->isBusy());
        for (OnboardingQAChip *chip : w.card->chips())
            QVERIFY(!chip->isEnabled());
        QTRY_COMPARE(w.done, 1);
        QCOMPARE(answers().size(), 1);
        // Comparing the whole object also proves that no extra key, such as "rawContent", goes out
        // with a picked answer.
        QCOMPARE(
            compact(answers().first()),
            uR"({"answer":["Offices","Cafes"],"mode":"answer","stepId":"research","substepId":"personal_background"})"_s);
        QVERIFY(labelTexts(w.card).contains(u"All set"_s));
    }

    // A single choice keeps one chip; a tap on the chosen one keeps it; the answer is the text.
    void singleSelectSendsTheChosenOption()
    {
        serveOnce(askWith(u"single-select"_s, QJsonArray{u"Cafes"_s, u"Offices"_s}));
        CardWindow w;
        QTRY_COMPARE(w.card->chips().size(), 2);
        // Offices replaces Cafes, and the second tap on Offices leaves it chosen. In a
        // multi-select the same second tap would clear it.
        for (const QString &option : {u"Cafes"_s, u"Offices"_s, u"Offices"_s})
            press(shown<OnboardingQAChip>(w.card, option));
        QCOMPARE(w.card->selectedOptions(), QStringList{u"Offices"_s});
        press(w.card->continueButton());
        QTRY_COMPARE(w.done, 1);
        // The value is a plain string; a list with one entry would fail here, whereas the
        // multi-select answer is a list.
        QCOMPARE(answers().first().value(u"answer"_s), QJsonValue(u"Offices"_s));
    }

    // Words of one's own go as "tell-me" with the same trimmed raw text; blank text cannot go.
    void tellMeSendsRawContent()
    {
        serveOnce(askWith(u"multi-select"_s, QJsonArray{u"Cafes"_s}));
        CardWindow w;
        QTRY_VERIFY(shown(w.card, u"Tell me more — type it yourself"_s));
        press(shown(w.card, u"Tell me more — type it yourself"_s));
        // Opening the box takes the link away, so the box and the link are not on offer together.
        QVERIFY(!shown(w.card, u"Tell me more — type it yourself"_s));
        auto *box = w.card->findChild<QPlainTextEdit *>(u"qaTellMe"_s);
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->placeholderText(), u"Share more in your own words…"_s);
        QAbstractButton *send = shown(w.card, u"Send"_s);
        QVERIFY(send && !send->isEnabled());
        box->setFocus();
        // Spaces alone must not enable Send. They stay in the box, so the full text becomes "
        // Wedding planners " and the post below proves trimming at both ends.
        QTest::keyClicks(box, u"   "_s);
        QVERIFY(!send->isEnabled());
        QTest::keyClicks(box, u"Wedding planners "_s);
        press(send);
        QTRY_COMPARE(w.done, 1);
        // The typed text goes out twice, as "answer" and as "rawContent", and the mode is
        // "tell-me" although the question itself is a multi-select.
        QCOMPARE(
            compact(answers().first()),
            uR"({"answer":"Wedding planners","mode":"tell-me","rawContent":"Wedding planners","stepId":"research","substepId":"personal_background"})"_s);
    }

    // Which control a question gets, and whether the free-text affordance shows.
    void questionKinds_data()
    {
        // A row holds a reply, the control it should produce, whether the link for typing one's
        // own words shows, and whether the card has its footer Continue button.
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("control"); // "chips", "field" or "connect"
        QTest::addColumn<bool>("tellMe");
        QTest::addColumn<bool>("footer");
        QTest::newRow("no answer type") << QJsonObject{{u"question"_s, u"Q"_s}} << u"field"_s << false << false;
        // The kind is matched with its exact case: "Single-Select" is not "single-select", so the
        // options are ignored and the question falls back to a text field.
        QTest::newRow("unknown kind") << askWith(u"Single-Select"_s, QJsonArray{u"a"_s}) << u"field"_s << false
                                      << false;
        QTest::newRow("file upload") << askWith(u"file-upload"_s) << u"field"_s << false << false;
        // A select without options still keeps its footer and the free-text link, unlike a plain
        // text question. Typing one's own words is then the way to answer it.
        QTest::newRow("select without options") << askWith(u"single-select"_s) << u"field"_s << true << true;
        QTest::newRow("free text refused")
            << askWith(u"multi-select"_s, QJsonArray{u"a"_s}, {{u"allowFreeText"_s, false}}) << u"chips"_s << false
            << true;
        // The oauth kind alone is not enough. Without "requiredConnection" there is no provider to
        // connect to, so a text field is shown.
        QTest::newRow("oauth without connection") << askWith(u"oauth"_s) << u"field"_s << false << false;
        QTest::newRow("oauth") << askWith(u"oauth"_s, {}, {{u"requiredConnection"_s, u"linkedin"_s}}) << u"connect"_s
                               << false << false;
    }
    void questionKinds()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, control);
        QFETCH(bool, tellMe);
        QFETCH(bool, footer);
        m_backend.on(u"GET"_s, u"/onboarding/qa/next"_s, FakeResponse::json(reply));
        CardWindow w;
        // Loading has to end first: before that no control exists, and the checks for absent
        // controls would pass for the wrong reason.
        QTRY_VERIFY(!w.card->isLoading());
        QCOMPARE(!w.card->chips().isEmpty(), control == u"chips"_s);
        QCOMPARE(w.card->inputField() != nullptr, control == u"field"_s);
        QCOMPARE(w.card->connectCard() != nullptr, control == u"connect"_s);
        QCOMPARE(shown(w.card, u"Tell me more — type it yourself"_s) != nullptr, tellMe);
        // Looks for the footer button by object name, not through continueButton(), because a text
        // question also returns a button from that accessor while having no footer.
        QAbstractButton *continueInFooter = w.card->findChild<QAbstractButton *>(u"qaContinue"_s);
        QCOMPARE(continueInFooter != nullptr, footer);
        if (footer && control == u"field"_s)
            QVERIFY(!continueInFooter->isEnabled()); // no option can ever be chosen
        if (control == u"field"_s)
            QCOMPARE(accessible(w.card->answerField())->text(QAccessible::Name), u"Your answer"_s);
    }

    // Enter adds a line and sends nothing; "Continue" sends the trimmed text.
    void textAnswerEnterAddsALine()
    {
        serveOnce(askWith(u"text"_s));
        CardWindow w(u"voice"_s);
        QTRY_VERIFY(w.card->answerField());
        QCOMPARE(w.card->inputField()->objectName(), u"qa-text-research-voice"_s);
        QPlainTextEdit *field = w.card->answerField();
        QVERIFY(!w.card->continueButton()->isEnabled());
        field->setFocus();
        QTest::keyClicks(field, u"  Rye"_s);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, u"and spelt "_s);
        // Gives a post wrongly triggered by Enter time to reach the backend; checked at once, the
        // empty list would prove little.
        QTest::qWait(50);
        QVERIFY(answers().isEmpty());
        QCOMPARE(field->toPlainText(), u"  Rye\nand spelt "_s);
        press(w.card->continueButton());
        QTRY_VERIFY(w.card->isSubmitting());
        // The pointer taken earlier is still in use here, so the field has to be disabled in place
        // during the post, not rebuilt.
        QVERIFY(!field->isEnabled());
        QTRY_COMPARE(w.done, 1);
        // Trimming works on the ends of the whole text: the two leading spaces and the last one
        // go, while the line break in the middle stays.
        QCOMPARE(answers().first().value(u"answer"_s), QJsonValue(u"Rye\nand spelt"_s));
    }

    // A failed post or fetch shows its line; Retry asks for the question once more, afresh.
    void failuresShowRetry_data()
    {
        QTest::addColumn<bool>("postFails");
        QTest::addColumn<QString>("line");
        QTest::newRow("post") << true << u"Couldn't submit your answer. Try again."_s;
        QTest::newRow("fetch") << false << u"Couldn't load the next question. Tap to retry."_s;
    }
    // Both rows share one flow after the failure. In the post row the question loads and its
    // answer is refused; in the fetch row the first read fails and nothing is ever posted.
    void failuresShowRetry()
    {
        QFETCH(bool, postFails);
        QFETCH(QString, line);
        const QJsonObject question = askWith(u"multi-select"_s, QJsonArray{u"Cafes"_s, u"Offices"_s});
        int reads = 0;
        // Drops the accepting answer route set by init(), so that the failing one below is the
        // only one in place.
        m_backend.clearRoutes();
        // reads is captured by reference, so this handler may not run after the function returns.
        // init() removes the route before the next test or row begins.
        m_backend.on(u"GET"_s, u"/onboarding/qa/next"_s, [&reads, postFails, question](const FakeRequest &) {
            ++reads;
            if (!postFails && reads == 1)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            return FakeResponse::json(question);
        });
        m_backend.on(u"POST"_s, u"/onboarding/qa/answer"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"store down"_s}}));
        CardWindow w;
        if (postFails) {
            QTRY_COMPARE(w.card->chips().size(), 2);
            press(shown<OnboardingQAChip>(w.card, u"Offices"_s));
            press(w.card->continueButton());
        }
        QTRY_COMPARE(w.card->error(), std::optional<QString>(line));
        QVERIFY(labelTexts(w.card).contains(line));
        // The error view replaces the question, so a size of two after Retry can only come from a
        // fresh load.
        QVERIFY(w.card->chips().isEmpty());
        // Counted relative to the moment before Retry, so the check states the rule itself: one
        // press, one more read.
        const int before = reads;
        press(shown(w.card, u"Retry"_s));
        QTRY_COMPARE(w.card->chips().size(), 2);
        QCOMPARE(reads, before + 1);
        // Retry does not send the failed answer again: the post row stays at one request and the
        // fetch row at none.
        QCOMPARE(answers().size(), postFails ? 1 : 0);
        // Picked chips are lost on a reload, in contrast to typed words, which the next test
        // expects to come back.
        QVERIFY(w.card->selectedOptions().isEmpty());
        QVERIFY(!w.card->error());
    }

    // Words of one's own whose post failed come back in the opened box when Retry brings the
    // same question, and are gone when another question comes.
    void typedWordsSurviveAFailedPost_data()
    {
        QTest::addColumn<bool>("sameQuestion");
        QTest::newRow("same question") << true;
        QTest::newRow("another question") << false;
    }
    // The card has to hold the typed text across the error view and decide by the question that
    // Retry brings whether to restore it.
    void typedWordsSurviveAFailedPost()
    {
        QFETCH(bool, sameQuestion);
        int reads = 0;
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/onboarding/qa/next"_s, [&reads, sameQuestion](const FakeRequest &) {
            ++reads;
            QJsonObject q = askWith(u"multi-select"_s, QJsonArray{u"Cafes"_s});
            // Only the question's wording changes; kind and options stay alike. Restoring on the
            // strength of matching options alone would therefore fail the second row.
            if (!sameQuestion && reads > 1)
                q.insert(u"question"_s, u"And who else?"_s);
            return FakeResponse::json(q);
        });
        m_backend.on(u"POST"_s, u"/onboarding/qa/answer"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"store down"_s}}));
        CardWindow w;
        QTRY_VERIFY(shown(w.card, u"Tell me more — type it yourself"_s));
        press(shown(w.card, u"Tell me more — type it yourself"_s));
        auto *box = w.card->findChild<QPlainTextEdit *>(u"qaTellMe"_s);
        box->setFocus();
        QTest::keyClicks(box, u"Wedding planners"_s);
        press(shown(w.card, u"Send"_s));
        QTRY_VERIFY(shown(w.card, u"Retry"_s));
        press(shown(w.card, u"Retry"_s));
        QTRY_COMPARE(w.card->chips().size(), 1);
        // Looked up again because the view was rebuilt after the error; the earlier pointer may
        // refer to a deleted widget.
        box = w.card->findChild<QPlainTextEdit *>(u"qaTellMe"_s);
        if (sameQuestion) {
            QVERIFY(box && box->isVisible());
            QCOMPARE(box->toPlainText(), u"Wedding planners"_s);
            // The restored text counts as input, so it can be sent again without a further
            // keystroke.
            QVERIFY(shown(w.card, u"Send"_s)->isEnabled());
        } else {
            // Accepts no box, a hidden box or an empty one, since the rule is only that old words
            // must not show under a new question.
            QVERIFY(!box || !box->isVisible() || box->toPlainText().isEmpty());
            QVERIFY(shown(w.card, u"Tell me more — type it yourself"_s));
        }
    }

    // A done reply shows the summary and at most four facts in the reply's order; maps, nulls
    // and lists holding a map are skipped; keys become labels.
    void doneShowsFacts()
    {
        // Sent as raw text because building it as a QJsonObject would sort the keys, and the order
        // of the facts could no longer be tested.
        m_backend.on(
            u"GET"_s, u"/onboarding/qa/next"_s,
            FakeResponse::text(
                200,
                R"({"done":true,"question":"ignored","summary":"Thanks.","extractedData":{"topGoalsForQ3":["More cafes",2],)"
                R"("address":{"city":"Leith"},"nothing":null,"openLate":false,"mixed":["a",{"b":1}],"team_size":4,)"
                R"("firstName":"Maya","emptyList":[],"businessName":"Harbour"}})",
                "application/json"));
        CardWindow w;
        // The very first read says done, so the callback must fire without any answer having been
        // posted.
        QTRY_COMPARE(w.done, 1);
        const QStringList texts = labelTexts(w.card);
        QVERIFY(texts.contains(u"All set"_s));
        QVERIFY(texts.contains(u"Thanks."_s));
        QVERIFY(!texts.contains(u"ignored"_s));
        QVERIFY(texts.contains(u"Here's what I'll work from:"_s));
        QStringList rows;
        for (QWidget *row : w.card->findChildren<QWidget *>(u"qaFact"_s)) {
            // A fact row holds its label first and its value second; the lookups by index rely on
            // that order of the child labels.
            const QList<QLabel *> parts = row->findChildren<QLabel *>();
            rows << parts.at(0)->text() + u"="_s + parts.at(1)->text();
        }
        // A capital inside a key starts a new lower-case word, so "topGoalsForQ3" becomes "Top
        // goals for q3". Underscores are kept, and list items are joined with a comma and a space.
        QCOMPARE(rows, (QStringList{u"Top goals for q3=More cafes, 2"_s, u"Open late=false"_s, u"Team_size=4"_s,
                                    u"First name=Maya"_s}));
        // Nine keys minus the map, the null and the mixed list leave six. The empty list still
        // counts as a fact, and the limit of four applies to the display, not to doneFacts().
        QCOMPARE(OnboardingQACard::doneFacts(*w.card->current()).size(), 6);
        QCOMPARE(OnboardingQACard::humanizeKey(QString()), QString());
        QCOMPARE(OnboardingQACard::humanizeKey(u"   "_s), QString());
        QCOMPARE(OnboardingQACard::humanizeKey(u"businessName"_s), u"Business name"_s);
    }

    // The devbackend's research interview, walked as a person does: two chips, LinkedIn in the
    // browser, a text answer whose first post fails, then done with its first four facts.
    void devbackendInterviewWalk()
    {
        m_backend.clearRoutes();
        auto walk = std::make_shared<OnboardingWalk>();
        // The lambda hands out the same shared walk for each request, so progress made by one
        // request is seen by the next, and the shared pointer keeps it alive as long as the
        // routes.
        installOnboardingResearchRoutes(m_backend, [walk](const FakeRequest &) { return walk; });
        installOnboardingQARoutes(m_backend, u"card"_s);
        CardWindow w;
        QTRY_COMPARE(w.card->chips().size(), 5);
        press(shown<OnboardingQAChip>(w.card, u"Instagram posts"_s));
        press(shown<OnboardingQAChip>(w.card, u"Wholesale orders"_s));
        press(w.card->continueButton());
        QTRY_VERIFY(w.card->connectCard());
        press(shown(w.card->connectCard(), u"Connect"_s));
        // The address starts with the fake backend's own origin, and the list must hold exactly
        // one URL, so opening the browser twice would fail.
        QCOMPARE(m_ui.openedUrls, QList<QUrl>{QUrl(m_backend.origin() + u"/auth/linkedin/connect"_s)});
        press(shown(w.card->connectCard(), u"I've connected LinkedIn"_s));
        QTRY_VERIFY(w.card->answerField());
        w.card->answerField()->setFocus();
        QTest::keyClicks(w.card->answerField(), u"Sourdough by six"_s);
        press(w.card->continueButton());
        // This post is refused by the installed routes themselves; the test sets up no failure of
        // its own.
        QTRY_COMPARE(w.card->error(), std::optional<QString>(u"Couldn't submit your answer. Try again."_s));
        press(shown(w.card, u"Retry"_s));
        // The same question comes back with what was typed, so it goes again as it stands.
        QTRY_VERIFY(w.card->answerField());
        QCOMPARE(w.card->answerField()->toPlainText(), u"Sourdough by six"_s);
        press(w.card->continueButton());
        QTRY_COMPARE(w.done, 1);
        QStringList rows;
        for (QWidget *row : w.card->findChildren<QWidget *>(u"qaFact"_s)) {
            const QList<QLabel *> parts = row->findChildren<QLabel *>();
            rows << parts.at(0)->text() + u"="_s + parts.at(1)->text();
        }
        // The priorities read Wholesale first although Instagram was picked first. The facts
        // follow the backend's reply, while the post checked below keeps the order of picking.
        QCOMPARE(rows,
                 (QStringList{u"Business name=Harbour Bakery"_s, u"Top priorities=Wholesale orders, Instagram posts"_s,
                              u"Linkedin connected=true"_s, u"Opening hour=6"_s}));
        const QList<QJsonObject> sent = answers();
        // Two accepted posts, the refused text and its repeat make four. The last two carry the
        // same answer, which shows that the restored text went out unchanged.
        QCOMPARE(sent.size(), 4);
        QCOMPARE(sent.at(0).value(u"answer"_s).toArray(), (QJsonArray{u"Instagram posts"_s, u"Wholesale orders"_s}));
        QCOMPARE(sent.at(1).value(u"rawContent"_s).toString(), u"Connected LinkedIn"_s);
        QCOMPARE(sent.at(2).value(u"answer"_s).toString(), u"Sourdough by six"_s);
        QCOMPARE(sent.at(3).value(u"answer"_s).toString(), u"Sourdough by six"_s);
    }

    // ---- the connect tile ----

    void connectTileOpensTheAuthHost_data()
    {
        // The provider is matched in any case and may have aliases: "x" and "Twitter" lead to the
        // same path and the same shown name. An empty path marks the row that must offer no
        // button.
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("path"); // empty: unsupported
        QTest::addColumn<QString>("name");
        QTest::newRow("x") << u"x"_s << u"/auth/twitter/connect"_s << u"X"_s;
        QTest::newRow("twitter") << u"Twitter"_s << u"/auth/twitter/connect"_s << u"X"_s;
        QTest::newRow("linkedin, any case") << u"LinkedIn"_s << u"/auth/linkedin/connect"_s << u"LinkedIn"_s;
        QTest::newRow("meta") << u"meta"_s << u"/auth/facebook/connect"_s << u"Meta"_s;
        QTest::newRow("tiktok") << u"tiktok"_s << QString() << QString();
    }
    void connectTileOpensTheAuthHost()
    {
        QFETCH(QString, provider);
        QFETCH(QString, path);
        QFETCH(QString, name);
        serveOnce(askWith(u"oauth"_s, {}, {{u"requiredConnection"_s, provider}}));
        CardWindow w;
        QTRY_VERIFY(w.card->connectCard());
        OnboardingOAuthConnectCard *tile = w.card->connectCard();
        // Only the tiktok row gets here, hence the provider's name in the literal. The whole card
        // has to be free of buttons, not just the tile.
        if (path.isEmpty()) {
            QVERIFY(labelTexts(w.card).contains(u"Unsupported provider: tiktok"_s));
            QVERIFY(!tile->launchButton());
            QVERIFY(w.card->findChildren<QAbstractButton *>().isEmpty());
            return;
        }
        QVERIFY(labelTexts(tile).contains(u"Connect with "_s + name));
        QVERIFY(labelTexts(tile).contains(u"Opens "_s + name + u" in your browser to authorize Solmek Ivra."_s));
        // The confirming button must stay hidden until the browser has been launched, or a user
        // could report a connection that was never started.
        QVERIFY(!shown(tile, u"I've connected "_s + name));
        press(shown(tile, u"Connect"_s));
        QCOMPARE(m_ui.openedUrls, QList<QUrl>{QUrl(m_backend.origin() + path)});
        QVERIFY(labelTexts(tile).contains(u"Authorize in your browser, then tap \"I've connected\" below."_s));
        QVERIFY(shown(tile, u"Open again"_s));
        press(shown(tile, u"I've connected "_s + name));
        QTRY_COMPARE(w.done, 1);
        // arg() fills both %1 places with the provider as the question gave it. For "Twitter" the
        // post says "Connected Twitter", though the tile shows the name X.
        QCOMPARE(
            compact(answers().first()),
            uR"({"answer":{"connected":true,"provider":"%1"},"mode":"answer","rawContent":"Connected %1","stepId":"research","substepId":"personal_background"})"_s
                .arg(provider));
        // The answer's keys go out in their given order.
        const QByteArray sent = m_backend.requestsTo(u"POST"_s, u"/onboarding/qa/answer"_s).first().body;
        // Works on the raw bytes because parsing sorts the keys: compact() puts "connected" before
        // "provider" whichever way they were sent.
        QVERIFY2(sent.contains(uR"("answer":{"provider":"%1","connected":true})"_s.arg(provider).toUtf8()),
                 sent.constData());
    }

    // A browser that cannot open (refused or failing) leaves a line that stays after a later
    // successful launch.
    void connectTileFailingOpener_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("cannot open") << true;
        QTest::newRow("open fails") << false;
    }
    // The two rows reach the same message by different ways: no scheme may be opened at all, or
    // opening is tried and fails.
    void connectTileFailingOpener()
    {
        QFETCH(bool, refused);
        m_backend.on(u"GET"_s, u"/onboarding/qa/next"_s,
                     FakeResponse::json(askWith(u"oauth"_s, {}, {{u"requiredConnection"_s, u"meta"_s}})));
        if (refused)
            m_ui.openableSchemes.clear();
        else
            m_ui.openFails = true;
        CardWindow w;
        QTRY_VERIFY(w.card->connectCard());
        OnboardingOAuthConnectCard *tile = w.card->connectCard();
        press(tile->launchButton());
        // A failed attempt must not count as launched, since launching is what brings up the
        // confirming button.
        QVERIFY(!tile->isLaunched());
        QVERIFY(labelTexts(tile).contains(u"Couldn't open your browser. Try again."_s));
        // Puts the host back to its working state, so the second press succeeds on the same tile.
        m_ui.clear();
        press(tile->launchButton());
        QVERIFY(tile->isLaunched());
        QVERIFY(labelTexts(tile).contains(u"Couldn't open your browser. Try again."_s));
        QVERIFY(shown(tile, u"I've connected Meta"_s));
    }

    // ---- the developer page ----

    void testPageHostsTheCard()
    {
        m_backend.on(u"GET"_s, u"/onboarding/qa/next"_s, FakeResponse::json(askWith(u"text"_s)));
        // Uses a step and substep other than the usual "research" pair, so values fixed in the
        // page or the card would show up in the query check.
        OnboardingQATestPage page(u"goals"_s, u"pick"_s);
        page.resize(900, 700);
        page.show();
        QTRY_VERIFY(page.card()->answerField());
        const QStringList texts = labelTexts(&page);
        QVERIFY(texts.contains(u"Testing stepId=\"goals\" / substepId=\"pick\""_s));
        QVERIFY(texts.contains(
            u"Cold-start: 10-30s while preflight research runs (orchestrate + extraction). Later turns: ~2s."_s));
        // The expected title goes through PageTopBar::shownTitle(), so the test follows whatever
        // the bar does to titles instead of repeating that rule.
        QCOMPARE(page.topBar()->titleLabel()->accessibleName(),
                 PageTopBar::shownTitle(u"Onboarding Q&A — Dev Preview"_s));
        const FakeRequest asked = m_backend.requestsTo(u"GET"_s, u"/onboarding/qa/next"_s).last();
        QCOMPARE(asked.queryValue(u"stepId"_s) + u"|"_s + asked.queryValue(u"substepId"_s), u"goals|pick"_s);
    }

    // ---- the summary page ----

    void summaryBadges_data()
    {
        // The rate counts completed and skipped steps together, while the steps badge counts
        // completed ones only.
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("steps");
        // 190 + 9 = 199, and 199 / 250 is 79.6 %. The label rounds to 80 %, but the tone is chosen
        // from the unrounded value, so it stays below the success limit of 80.
        QTest::newRow("79.6 rounds up, keeps warning")
            << 190 << 9 << 250 << u"80% success"_s << int(SummaryBadgeTone::warning) << u"190/250 steps"_s;
        // 7 + 1 = 8 of 10 is exactly 80 %, so the limit itself already counts as success.
        QTest::newRow("80 is success") << 7 << 1 << 10 << u"80% success"_s << int(SummaryBadgeTone::success)
                                       << u"7/10 steps"_s;
        QTest::newRow("4 of 5") << 4 << 0 << 5 << u"80% success"_s << int(SummaryBadgeTone::success) << u"4/5 steps"_s;
        QTest::newRow("half") << 1 << 0 << 2 << u"50% success"_s << int(SummaryBadgeTone::warning) << u"1/2 steps"_s;
        // A total of zero must give 0 % and the error tone, not a division by zero.
        QTest::newRow("no steps") << 0 << 0 << 0 << u"0% success"_s << int(SummaryBadgeTone::error) << u"0/0 steps"_s;
    }
    void summaryBadges()
    {
        QFETCH(int, completed);
        QFETCH(int, skipped);
        QFETCH(int, total);
        QFETCH(QString, rate);
        QFETCH(int, tone);
        QFETCH(QString, steps);
        // Includes a card so that the page has no reason to fetch again, and no steps, which is
        // why the "SETUP SUMMARY" heading is expected to be absent.
        QJsonObject reply = summaryOf(completed, skipped, total, {}, cardOf());
        m_backend.on(u"GET"_s, u"/onboarding/summary"_s, FakeResponse::json(reply));
        SummaryWindow w;
        QTRY_VERIFY(!w.page->isLoading());
        QStringList labels;
        for (SummaryStatBadge *badge : w.page->badges())
            labels << badge->label();
        QCOMPARE(labels, (QStringList{rate, steps}));
        QCOMPARE(int(w.page->badges().first()->tone()), tone);
        QCOMPARE(int(w.page->badges().at(1)->tone()), int(SummaryBadgeTone::neutral));
        QCOMPARE(accessible(w.page->badges().first())->text(QAccessible::Name), rate);
        QVERIFY(!labelTexts(w.page).contains(u"SETUP SUMMARY"_s));
    }

    // Steps in order with their labels; a duration badge; the supporter card with its QR and
    // the copy of its link; "Continue to Dashboard" goes to the home route.
    void summaryShowsStepsCardAndGoesHome()
    {
        const QJsonArray steps{
            QJsonObject{{u"title"_s, u"Intro"_s}, {u"status"_s, u"COMPLETED"_s}, {u"message"_s, u"Good start"_s}},
            QJsonObject{{u"title"_s, u"Research"_s}, {u"status"_s, u"FAILED"_s}},
            QJsonObject{{u"title"_s, u"Goals"_s}, {u"status"_s, u"SKIPPED"_s}},
            QJsonObject{{u"title"_s, u"Connect"_s}, {u"status"_s, u"IN_PROGRESS"_s}}};
        QJsonObject reply = summaryOf(1, 1, 4, steps, cardOf(pngDataUrl(21, 21)));
        // QJson objects are values: toObject() returns a copy, so the changed "data" has to be
        // inserted back into the reply to take effect.
        QJsonObject data = reply.value(u"data"_s).toObject();
        // 75000 ms is 75 s, shown as "1m 15s". The other badge test sends no duration and gets
        // just two badges.
        data.insert(u"totalDurationMs"_s, 75000);
        reply.insert(u"data"_s, data);
        m_backend.on(u"GET"_s, u"/onboarding/summary"_s, FakeResponse::json(reply));
        m_backend.on(u"GET"_s, u"/auth/me"_s,
                     FakeResponse::json(QJsonObject{
                         {u"status"_s, u"success"_s},
                         {u"data"_s, QJsonObject{{u"userId"_s, u"u1"_s},
                                                 {u"hasOwnWorkspace"_s, true},
                                                 {u"ownWorkspace"_s, QJsonObject{{u"onboardingComplete"_s, true}}}}}}));
        // The toast queue is one shared instance that init() does not touch, so an older "Link
        // copied" could otherwise satisfy the check below.
        ToastQueue::instance()->clear();
        SummaryWindow w;
        QTRY_VERIFY(!w.page->isLoading());
        const QStringList texts = labelTexts(w.page);
        for (const QString &line :
             {u"You're all set!"_s, u"SETUP SUMMARY"_s, u"Good start"_s, u"YOUR SUPPORTER CARD"_s,
              u"Share this QR code to grow your supporter base"_s, u"https://support.solmek.test/c/harbour"_s})
            QVERIFY2(texts.contains(line), qPrintable(line));
        QStringList labels;
        for (SummaryStatBadge *badge : w.page->badges())
            labels << badge->label();
        // One completed and one skipped step of four give 50 %, whereas the steps badge reads 1/4.
        QCOMPARE(labels, (QStringList{u"50% success"_s, u"1/4 steps"_s, u"in 1m 15s"_s}));
        QStringList states;
        for (QWidget *chip : w.page->findChildren<QWidget *>(u"summaryStepStatus"_s))
            states << chip->accessibleName();
        // IN_PROGRESS is shown as "Pending", and the failed step keeps its place between the
        // others.
        QCOMPARE(states, (QStringList{u"Done"_s, u"Failed"_s, u"Skipped"_s, u"Pending"_s}));
        QWidget *qr = w.page->findChild<QWidget *>(u"summaryQr"_s);
        QVERIFY(qr);
        QCOMPARE(qr->accessibleName(), u"Supporter QR code"_s);
        press(shown(w.page, u"Copy link"_s));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"https://support.solmek.test/c/harbour"_s);
        bool toasted = false;
        for (const auto &item : ToastQueue::instance()->items())
            toasted = toasted || item->title == u"Link copied"_s;
        QVERIFY(toasted);
        QCOMPARE(accessible(w.page->continueButton())->text(QAccessible::Name), u"Continue to Dashboard"_s);
        press(w.page->continueButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/dashboard"_s});
        // The card came at once: no second fetch.
        w.clock.advance(10000);
        // Lets the event loop run so that a fetch wrongly started by the clock reaches the backend
        // before the count is taken.
        QTest::qWait(30);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/summary"_s).size(), 1);
    }

    // The QR value: Base64 after the last comma, within limits; never a URL.
    void qrDecoding_data()
    {
        QTest::addColumn<QString>("value");
        // A default QSize is -1 by -1 and so not valid; the test reads that as "decodeQr must
        // return nothing".
        QTest::addColumn<QSize>("size"); // invalid: no picture
        QTest::newRow("data URL") << pngDataUrl(21, 21) << QSize(21, 21);
        // Takes the part after the comma, so the value has no prefix at all and must still decode.
        QTest::newRow("bare base64") << pngDataUrl(8, 8).section(u","_s, 1) << QSize(8, 8);
        QTest::newRow("junk") << u"data:image/png;base64,not base64!!"_s << QSize();
        QTest::newRow("not a picture") << u"data:image/png;base64,aGVsbG8="_s << QSize();
        QTest::newRow("a web address") << u"https://cdn.example.test/qr.png"_s << QSize();
        // The picture is only one pixel high, so it is refused for its width and not for its area.
        QTest::newRow("too wide") << pngDataUrl(4096, 1) << QSize();
        QTest::newRow("empty after comma") << u"data:image/png;base64,"_s << QSize();
    }
    void qrDecoding()
    {
        QFETCH(QString, value);
        QFETCH(QSize, size);
        // Called without a page: decoding depends on the value alone, so the rows need no window
        // and no backend route.
        const std::optional<QImage> image = OnboardingSummaryPage::decodeQr(value);
        QCOMPARE(image.has_value(), size.isValid());
        if (image)
            QCOMPARE(image->size(), size);
    }

    // No card in the first reply: one more fetch 4 s later, and never a third; it brings the
    // card, or, failing, leaves the shown summary in place.
    void summaryFetchesOnceMoreForTheCard_data()
    {
        QTest::addColumn<bool>("secondFails");
        QTest::newRow("card arrives") << false;
        QTest::newRow("second fails") << true;
    }
    void summaryFetchesOnceMoreForTheCard()
    {
        QFETCH(bool, secondFails);
        int reads = 0;
        // The first reply has no "supporterCard" key, which is what asks for the second fetch.
        // Later replies depend on the row, and any further read would raise the count past two.
        m_backend.on(u"GET"_s, u"/onboarding/summary"_s, [&reads, secondFails](const FakeRequest &) {
            ++reads;
            if (reads == 1)
                return FakeResponse::json(summaryOf(3, 0, 4));
            if (secondFails)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            // This QR value cannot be decoded. The card must appear all the same, with "QR code
            // unavailable" in place of the picture.
            return FakeResponse::json(summaryOf(3, 0, 4, {}, cardOf(u"data:,@@"_s)));
        });
        SummaryWindow w;
        QTRY_VERIFY(!w.page->isLoading());
        QVERIFY(!labelTexts(w.page).contains(u"YOUR SUPPORTER CARD"_s));
        // 3999 ms must bring nothing and one more must trigger the fetch, which pins the delay at
        // 4000 ms. The short real wait between them lets an early request show itself.
        w.clock.advance(3999);
        QTest::qWait(30);
        QCOMPARE(reads, 1);
        w.clock.advance(1);
        QTRY_COMPARE(reads, 2);
        // Time for the second reply to be handled before the clock moves on; otherwise a third
        // fetch planned by that handling could be missed.
        QTest::qWait(50);
        w.clock.advance(20000);
        QTest::qWait(50);
        QCOMPARE(reads, 2);
        // A failed second fetch stays silent: the summary is already on screen, and 3 of 4 still
        // reads 75 %.
        QVERIFY(!w.page->error());
        QCOMPARE(w.page->badges().first()->label(), u"75% success"_s);
        QCOMPARE(labelTexts(w.page).contains(u"YOUR SUPPORTER CARD"_s), !secondFails);
        if (!secondFails)
            QCOMPARE(w.page->findChild<QWidget *>(u"summaryQr"_s)->accessibleName(), u"QR code unavailable"_s);
    }

    // A failed first fetch: the error view; Retry brings the summary; Continue Anyway goes home.
    void summaryErrorRetries()
    {
        int reads = 0;
        m_backend.on(u"GET"_s, u"/onboarding/summary"_s, [&reads](const FakeRequest &) {
            ++reads;
            if (reads == 1)
                return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Summary not ready"_s}});
            // Carries a card, so the successful retry plans no fetch of its own and the read count
            // stays at exactly two.
            return FakeResponse::json(summaryOf(1, 0, 1, {}, cardOf()));
        });
        // Even the account request fails here, and Continue Anyway still has to navigate; a user
        // must not be held on the error view.
        m_backend.on(u"GET"_s, u"/auth/me"_s, FakeResponse::json(500, QJsonObject{}));
        SummaryWindow w;
        QTRY_VERIFY(w.page->error());
        QVERIFY(w.page->error()->startsWith(u"Failed to load summary: "_s));
        QVERIFY(labelTexts(w.page).contains(u"Could not load summary"_s));
        QVERIFY(labelTexts(w.page).contains(*w.page->error()));
        press(shown(w.page, u"Continue Anyway"_s));
        // The fake host only records the location, so the page stays in place and its Retry button
        // can still be pressed afterwards.
        QTRY_COMPARE(m_ui.locations.size(), 1);
        press(shown(w.page, u"Retry"_s));
        QTRY_VERIFY(!w.page->error());
        QCOMPARE(reads, 2);
        QCOMPARE(w.page->badges().first()->label(), u"100% success"_s);
    }
};

// Creates the QApplication and runs the slots. The class declares Q_OBJECT inside a .cpp file, so
// its generated moc code has to be included below, after the full class definition.
QTEST_MAIN(OnboardingQATest)
#include "tst_onboarding_qa.moc"
