// The interview card in each kind of question (chips, words of one's own, text, the connect
// tile fresh, launched, failed and unsupported), done with its facts, loading and both errors;
// its developer page; the older onboarding's summary with and without a supporter card,
// loading and failed. Over answers of a fake backend in this process.
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/onboarding/onboarding_oauth_connect_card.h"
#include "features/onboarding/onboarding_qa_card.h"
#include "features/onboarding/onboarding_qa_chip.h"
#include "features/onboarding/onboarding_qa_test_page.h"
#include "features/onboarding/onboarding_summary_page.h"
#include "kit/elegant_button_primary.h"
#include "platform/ui_host.h"
#include "theme/app_theme.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// One minute, which is far longer than the shots wait, so a request delayed by this much looks
// unanswered in the picture.
constexpr int kNeverMs = 60000;
// Chooses the summary answer and is read when the request arrives. The interview routes need no
// such variable, as the substep id in the request tells them the kind.
QString g_summary = u"card"_s;

// Opens nothing; answers the browser question as told.
class ShotUiHost : public UiHost {
public:
    // Answers both whether a link can be opened and whether opening it worked; connectShot() sets
    // it before each press.
    bool opens = true;
    void showToast(const ToastRequest &) override {}
    void go(const QString &, const QVariant &) override {}
    // co_return makes this a coroutine that ends at once, so a caller awaiting the dialog goes on
    // without one being shown.
    QCoro::Task<void> showDialog(const DialogRequest &) override { co_return; }
    bool openExternalUrl(const QUrl &) override { return opens; }
    bool canOpenExternalUrl(const QUrl &) override { return opens; }
    QCoro::Task<QUrl> authenticateInBrowser(const QUrl &, const QString &) override { co_return QUrl(); }
};

// Builds an unfinished interview step. The optional keys are left out when their argument is
// empty, and a required connection also turns free text off, so an oauth question can be answered
// only through its tile.
QJsonObject ask(const QString &type, const QString &question, const QJsonArray &options = {},
                const QString &connection = {})
{
    QJsonObject out{{u"done"_s, false},
                    {u"question"_s, question},
                    {u"answerType"_s, type},
                    {u"rationale"_s, u"I draft for the places you already use first."_s}};
    if (!options.isEmpty())
        out.insert(u"options"_s, options);
    if (!connection.isEmpty()) {
        out.insert(u"requiredConnection"_s, connection);
        out.insert(u"allowFreeText"_s, false);
    }
    return out;
}

// Maps the kind of a shot to the next step of the interview. A kind that matches none of the tests
// gets the finished interview at the end; done relies on this, and so would a misspelt name.
FakeResponse nextFor(const QString &kind)
{
    const QJsonArray places{u"Instagram"_s, u"Facebook"_s, u"LinkedIn"_s, u"X"_s, u"Google reviews"_s};
    if (kind == u"multi"_s)
        return FakeResponse::json(ask(u"multi-select"_s, u"Where do you post about the bakery today?"_s, places));
    if (kind == u"single"_s)
        return FakeResponse::json(ask(u"single-select"_s, u"Who do you want more of?"_s,
                                      QJsonArray{u"Cafes"_s, u"Offices"_s, u"Weddings"_s}));
    // post-error gets an ordinary text question, because its failure belongs to the answer route
    // and the card must load first.
    if (kind == u"text"_s || kind == u"post-error"_s)
        return FakeResponse::json(ask(u"text"_s, u"What would you like people to say about Harbour Bakery?"_s));
    // The prefix test gives connect, connect-launched and connect-failed the same question; what
    // sets them apart is the press in connectShot().
    if (kind.startsWith(u"connect"_s))
        return FakeResponse::json(
            ask(u"oauth"_s, u"Connect LinkedIn so I can read your company page."_s, {}, u"linkedin"_s));
    if (kind == u"unsupported"_s)
        return FakeResponse::json(ask(u"oauth"_s, u"Connect TikTok so I can see your videos."_s, {}, u"tiktok"_s));
    if (kind == u"loading"_s)
        return FakeResponse::json(QJsonObject{}).withDelay(kNeverMs);
    if (kind == u"load-error"_s)
        return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Interview unavailable"_s}});
    // Sent as literal text so that the facts keep this order, since QJsonObject would write its
    // keys sorted. The adjacent literals join into one body. The facts cover text, a list,
    // numbers, a flag and a nested object, with key names in both camel case and snake case.
    return FakeResponse::text(
        200,
        R"({"done":true,"summary":"You post on Instagram and Facebook, and want to be the harbour's morning stop.",)"
        R"("extractedData":{"businessName":"Harbour Bakery","topGoalsForQ3":["More cafes","Weekend queue"],)"
        R"("openingHour":6,"linkedinConnected":true,"address":{"city":"Leith"},"team_size":4}})",
        "application/json");
}

// A QR-like picture (finder squares and a fixed scatter of modules) as a PNG data URL.
QString qrLikeDataUrl()
{
    // The side of the picture in modules, one pixel each; the corner positions and the loops below
    // are worked out from it.
    constexpr int n = 25;
    QImage image(n, n, QImage::Format_Mono);
    // A mono image holds colour table indexes, not colours. Filling with 0 makes the ground white
    // once entry 0 is set below, and setPixel() takes 0 for white and 1 for black.
    image.fill(0);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    // Draws a square of 7 by 7: a dark outer ring, a light ring at offsets 1 and 5, and a dark
    // core from 2 to 4. So (1, 1) stays light, while (0, 3) and (3, 3) are dark.
    const auto finder = [&image](int x0, int y0) {
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
                const bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                image.setPixel(x0 + x, y0 + y, ring || core ? 1 : 0);
            }
        }
    };
    finder(0, 0);
    // n - 7 is 18, so this square fills columns 18 to 24 and ends exactly at the edge. The bottom
    // right corner gets none.
    finder(n - 7, 0);
    finder(0, n - 7);
    // A fixed seed gives the same scatter on each run, so the picture does not change between two
    // runs of the same shot.
    quint32 seed = 2026;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Leaves out 8 by 8 modules at the three corners, the square plus one light strip
            // beside it. On the right, n - 8 is 17, so column 17 stays light next to the square
            // that begins at 18.
            if ((x < 8 && y < 8) || (x >= n - 8 && y < 8) || (x < 8 && y >= n - 8))
                continue;
            // The unsigned product wraps at 32 bits, which is well defined. Bit 16 is used for the
            // module because the lowest bits of such a generator repeat after very few steps, and
            // bit 0 would merely alternate.
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, (seed >> 16) & 1u);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, because a buffer has no file suffix to take it from. The buffer
    // must already be open for writing.
    image.save(&buffer, "PNG");
    // Base64 is plain ASCII, so the conversion from Latin-1 loses nothing.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The steps show the statuses COMPLETED, FAILED, SKIPPED and IN_PROGRESS, with and without a
// message. The duration of 194000 ms is 3 minutes 14 seconds.
QJsonObject summaryReply(bool withCard)
{
    QJsonArray steps{
        QJsonObject{{u"stepId"_s, u"introduction"_s},
                    {u"title"_s, u"Introduce yourself"_s},
                    {u"status"_s, u"COMPLETED"_s},
                    {u"message"_s, u"Thanks, that is a good start."_s}},
        QJsonObject{{u"stepId"_s, u"research"_s},
                    {u"title"_s, u"Research"_s},
                    {u"status"_s, u"FAILED"_s},
                    {u"message"_s, u"I could not reach one of your profiles."_s}},
        QJsonObject{{u"stepId"_s, u"goals"_s}, {u"title"_s, u"Your goals"_s}, {u"status"_s, u"SKIPPED"_s}},
        QJsonObject{{u"stepId"_s, u"discovery"_s}, {u"title"_s, u"A few questions"_s}, {u"status"_s, u"COMPLETED"_s}},
        QJsonObject{
            {u"stepId"_s, u"connect"_s}, {u"title"_s, u"Connect your accounts"_s}, {u"status"_s, u"IN_PROGRESS"_s}}};
    QJsonObject data{{u"steps"_s, steps}, {u"totalDurationMs"_s, 194000}};
    // Without the card the key is missing altogether, not null.
    if (withCard)
        data.insert(u"supporterCard"_s,
                    QJsonObject{{u"cardId"_s, u"card-1"_s},
                                {u"supportLink"_s, u"https://support.solmek.test/c/harbour-bakery"_s},
                                {u"qrCodeDataUrl"_s, qrLikeDataUrl()}});
    return {{u"data"_s, data}};
}

FakeBackend &backend()
{
    static FakeBackend *held = nullptr;
    // Must be read before held is passed to pointedBackend(). Only a call that found no backend
    // goes on to register the routes; later calls return early.
    const bool fresh = !held;
    FakeBackend &b = *pointedBackend(held);
    if (!fresh)
        return b;
    // card() gives its kind to the interview card as the second argument, and this route expects
    // it back as substepId; that is how a card chooses its own question.
    b.on(u"GET"_s, u"/onboarding/qa/next"_s,
         [](const FakeRequest &r) { return nextFor(r.queryValue(u"substepId"_s)); });
    // Here the substep id comes from the JSON body and not from the query. Apart from post-error,
    // an answer stays pending for a minute, which holds the card in its sending state.
    b.on(u"POST"_s, u"/onboarding/qa/answer"_s, [](const FakeRequest &r) {
        if (r.jsonObject().value(u"substepId"_s).toString() == u"post-error"_s)
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Interview store unavailable"_s}});
        return FakeResponse::json(QJsonObject{{u"qaHistoryLength"_s, 1}}).withDelay(kNeverMs);
    });
    b.on(u"GET"_s, u"/onboarding/summary"_s, [](const FakeRequest &) {
        if (g_summary == u"loading"_s)
            return FakeResponse::json(QJsonObject{}).withDelay(kNeverMs);
        if (g_summary == u"error"_s)
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Summary not ready"_s}});
        // Any value other than loading and error gets a summary, and only card adds the supporter
        // card.
        return FakeResponse::json(summaryReply(g_summary == u"card"_s));
    });
    return b;
}

// One host shared by the connect shots, so the opens flag keeps its last value until the next shot
// sets it.
ShotUiHost &host()
{
    static ShotUiHost held;
    return held;
}

// The card for one kind, in a column as wide as the interview page's.
QWidget *card(QWidget *window, const QString &kind, int height = 620)
{
    // Called for its effect and not its result: the backend has to be there before the card asks
    // for its first question.
    backend();
    window->resize(700, height);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *qa = new OnboardingQACard(u"research"_s, kind, {}, box);
    // The window is 700 wide, so the limit of 640 is what sets the card's width.
    qa->setMaximumWidth(640);
    column->addWidget(qa);
    // The stretch takes up the spare height, which keeps the card at the top at its own height.
    column->addStretch(1);
    return box;
}

// Finds the card inside the box from card(), or null. The timers look it up this way because the
// box is all they are handed.
OnboardingQACard *qaIn(QWidget *box) { return box->findChild<OnboardingQACard *>(); }

// Finds a chip by its exact text, so the option must be spelt as in nextFor(); a text that matches
// no chip presses nothing.
void clickChip(OnboardingQACard *qa, const QString &option)
{
    for (OnboardingQAChip *chip : qa->chips()) {
        if (chip->text() == option)
            chip->click();
    }
}

QWidget *connectShot(QWidget *window, const QString &kind, bool opens)
{
    QWidget *box = card(window, kind, 520);
    // With the box as context, the timer is dropped if the box is deleted first, so the captured
    // pointer is valid whenever the lambda runs.
    QTimer::singleShot(300, box, [box, opens] {
        OnboardingQACard *qa = qaIn(box);
        // If the question or its connect tile has not arrived by now, the press is left out and
        // the card is pictured as it stands.
        if (!qa || !qa->connectCard() || !qa->connectCard()->launchButton())
            return;
        // The shot's host replaces the current one only while click() runs, and the former host is
        // put back straight after. The launch therefore has to ask the host before click()
        // returns. With opens false the host refuses the link, which leads to the failed tile.
        UiHost *before = UiHost::instance();
        host().opens = opens;
        UiHost::setInstance(&host());
        qa->connectCard()->launchButton()->click();
        UiHost::setInstance(before);
    });
    return box;
}

// The mode is stored before the page is created, because the summary route reads it when the
// page's request comes in.
QWidget *summary(QWidget *window, const QString &mode, int height = 1100)
{
    g_summary = mode;
    backend();
    window->resize(900, height);
    return new OnboardingSummaryPage;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-qa-multi-select",
    [](QWidget *w) -> QWidget * {
        QWidget *box = card(w, u"multi"_s);
        QTimer::singleShot(300, box, [box] {
            if (OnboardingQACard *qa = qaIn(box)) {
                // Pressed in the opposite order to the one in which the options are listed.
                clickChip(qa, u"Facebook"_s);
                clickChip(qa, u"Instagram"_s);
            }
        });
        return box;
    },
    QSize(700, 620), 700);
SOLMEK_SHOT(
    "onboarding-qa-tell-me",
    [](QWidget *w) -> QWidget * {
        QWidget *box = card(w, u"single"_s);
        QTimer::singleShot(300, box, [box] {
            OnboardingQACard *qa = qaIn(box);
            if (!qa)
                return;
            // The chip is chosen before the field is opened, so the picture has a picked option
            // and typed words together.
            clickChip(qa, u"Offices"_s);
            for (QAbstractButton *b : qa->findChildren<QAbstractButton *>()) {
                // The button is found by its label, which must match the card's text to the
                // letter, the long dash included.
                if (b->text() == u"Tell me more — type it yourself"_s)
                    b->click();
            }
            // Looked up after the press, since pressing the button is what brings the field up; if
            // it is not there, nothing is typed.
            if (auto *text = qa->findChild<QPlainTextEdit *>(u"qaTellMe"_s))
                text->setPlainText(u"Mostly the offices around the docks, for breakfast trays."_s);
        });
        return box;
    },
    QSize(700, 620), 700);
SOLMEK_SHOT(
    "onboarding-qa-text",
    [](QWidget *w) -> QWidget * {
        QWidget *box = card(w, u"text"_s, 560);
        QTimer::singleShot(300, box, [box] {
            // The line break in the text shows the field with two lines.
            if (OnboardingQACard *qa = qaIn(box); qa && qa->answerField())
                qa->answerField()->setPlainText(u"That the rye sells out by nine.\nAnd that we bake it at four."_s);
        });
        return box;
    },
    QSize(700, 560), 700);
SOLMEK_SHOT(
    "onboarding-qa-sending",
    [](QWidget *w) -> QWidget * {
        QWidget *box = card(w, u"multi"_s);
        QTimer::singleShot(300, box, [box] {
            OnboardingQACard *qa = qaIn(box);
            if (!qa)
                return;
            // An option is picked before the continue button is pressed, so that there is an
            // answer to send. The backend then holds its reply back, and the card stays in the
            // sending state.
            clickChip(qa, u"LinkedIn"_s);
            if (qa->continueButton())
                qa->continueButton()->click();
        });
        return box;
    },
    QSize(700, 620), 700);
// No press is scripted here, so the tile is shown as it is before a launch.
SOLMEK_SHOT(
    "onboarding-qa-connect", [](QWidget *w) { return card(w, u"connect"_s, 520); }, QSize(700, 520), 700);
SOLMEK_SHOT(
    "onboarding-qa-connect-launched", [](QWidget *w) { return connectShot(w, u"connect-launched"_s, true); },
    QSize(700, 520), 700);
SOLMEK_SHOT(
    "onboarding-qa-connect-failed", [](QWidget *w) { return connectShot(w, u"connect-failed"_s, false); },
    QSize(700, 520), 700);
SOLMEK_SHOT(
    "onboarding-qa-unsupported", [](QWidget *w) { return card(w, u"unsupported"_s, 420); }, QSize(700, 420), 700);
SOLMEK_SHOT(
    "onboarding-qa-done", [](QWidget *w) { return card(w, u"done"_s, 560); }, QSize(700, 560), 700);
SOLMEK_SHOT(
    "onboarding-qa-loading", [](QWidget *w) { return card(w, u"loading"_s, 420); }, QSize(700, 420), 500);
SOLMEK_SHOT(
    "onboarding-qa-load-error", [](QWidget *w) { return card(w, u"load-error"_s, 360); }, QSize(700, 360), 700);
SOLMEK_SHOT(
    "onboarding-qa-post-error",
    [](QWidget *w) -> QWidget * {
        QWidget *box = card(w, u"post-error"_s, 360);
        QTimer::singleShot(300, box, [box] {
            OnboardingQACard *qa = qaIn(box);
            if (!qa || !qa->answerField())
                return;
            // The text goes in before the press, so the card has an answer to post. The route then
            // refuses it with a 500, as the substep id is post-error.
            qa->answerField()->setPlainText(u"Fresh every morning"_s);
            if (qa->continueButton())
                qa->continueButton()->click();
        });
        return box;
    },
    QSize(700, 360), 900);
SOLMEK_SHOT(
    "onboarding-qa-test-page",
    [](QWidget *w) -> QWidget * {
        backend();
        w->resize(1000, 760);
        // Given the same substep id as the multi-select shot, so the page is served the same
        // question.
        return new OnboardingQATestPage(u"research"_s, u"multi"_s);
    },
    QSize(1000, 760), 700);

SOLMEK_SHOT(
    "onboarding-summary", [](QWidget *w) { return summary(w, u"card"_s, 1400); }, QSize(900, 1400), 700);
// The summary route does not test for this name; it gets the plain summary because it is neither
// loading, error nor card.
SOLMEK_SHOT(
    "onboarding-summary-no-card", [](QWidget *w) { return summary(w, u"no-card"_s); }, QSize(900, 1100), 700);
SOLMEK_SHOT(
    "onboarding-summary-loading", [](QWidget *w) { return summary(w, u"loading"_s, 700); }, QSize(900, 700), 500);
SOLMEK_SHOT(
    "onboarding-summary-error", [](QWidget *w) { return summary(w, u"error"_s, 700); }, QSize(900, 700), 700);

} // namespace solmek::shots
