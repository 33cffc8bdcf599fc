// Profile editor shots: a prompt's editor empty, filled, focused, asking before leaving and
// loading, and "About You" filled, loading its own text and asking before leaving.
#include "shot_backend.h"
#include "shot_layout.h"
#include "shot_registry.h"

#include "features/profile/instructions_page.h"
#include "features/profile/instructions_route.h"
#include "features/profile/research_context_page.h"
#include "utils/run_detached.h"

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Shared by promptLoading and research, which is why both clear the routes before adding their
// own; otherwise a route from an earlier shot would still be there.
FakeBackend *g_backend = nullptr;

enum class Act { none, focus, askBack };

const QString kPrompt = u"Warm and short. One idea a post, a photo when we have one, no more than two hashtags. "
                        u"Mention the Sunday brunch when it fits."_s;
const QString kResearch = u"I run Harbour Bakery in Leith: two shops and a wholesale round to twelve cafes. Orders "
                          u"come in by WhatsApp and email, and weekends are our busiest days."_s;

// Acts on the editor 300 ms after it is built, once the event loop runs, because the page is not
// yet in its frame when this is called. The timer has the editor as context, so it dies with it.
void act(ProfileTextEditor *editor, Act what)
{
    QPointer<ProfileTextEditor> guard(editor);
    QTimer::singleShot(300, editor, [guard, what] {
        if (!guard)
            return;
        if (what == Act::focus) {
            guard->field()->setFocus();
            guard->field()->moveCursor(QTextCursor::End);
        } else if (what == Act::askBack) {
            // The added line makes the text differ from what the editor opened with, so that going
            // back has something to ask about.
            guard->field()->appendPlainText(u"Never use slang."_s);
            // handleBackPress is started without waiting for its result, since the question stays
            // open while the picture is taken.
            runDetached(guard->handleBackPress(), guard.data(), u"shots"_s);
        }
    });
}

// Needs no backend: the text is passed in, and the callback given to the page does nothing.
QWidget *prompt(const QString &text, Act what)
{
    auto *page = new InstructionsPage(u"Tweet Creation"_s, text, [](QString) {});
    act(page, what);
    return new ShotPageFrame(page, true);
}

QWidget *promptLoading()
{
    FakeBackend *b = pointedBackend(g_backend);
    b->clearRoutes();
    // Ten minutes, far beyond the shot's 500 ms, so the route stays in its loading state.
    b->on(u"GET"_s, u"/user/prompts"_s, FakeResponse::json(QJsonObject{}).withDelay(600000));
    return new ShotPageFrame(new InstructionsRoute(u"tweetCreationPrompt"_s), true);
}

// Serves both the filled and the loading shot. The profile reply is held back in either case: with
// a text passed in, no answer can replace it in time; with an empty one, the page is left waiting.
QWidget *research(const QString &text, Act what)
{
    FakeBackend *b = pointedBackend(g_backend);
    b->clearRoutes();
    b->on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{}).withDelay(600000));
    auto *page = new ResearchContextPage(text);
    act(page, what);
    return new ShotPageFrame(page, true);
}

const QSize editorSize(700, 700);

} // namespace

SOLMEK_SHOT(
    "profile-prompt-empty", [](QWidget *) { return prompt(QString(), Act::none); }, editorSize, 500);
SOLMEK_SHOT(
    "profile-prompt-filled", [](QWidget *) { return prompt(kPrompt, Act::none); }, editorSize, 500);
SOLMEK_SHOT(
    "profile-prompt-focused", [](QWidget *) { return prompt(kPrompt, Act::focus); }, editorSize, 600);
// The back press comes at 300 ms, which leaves 600 ms for the question to open; the focused shot
// above has 300 left after its own step.
SOLMEK_SHOT(
    "profile-prompt-ask", [](QWidget *) { return prompt(kPrompt, Act::askBack); }, editorSize, 900);
SOLMEK_SHOT(
    "profile-prompt-loading", [](QWidget *) { return promptLoading(); }, editorSize, 500);
SOLMEK_SHOT(
    "profile-research-filled", [](QWidget *) { return research(kResearch, Act::none); }, editorSize, 500);
SOLMEK_SHOT(
    "profile-research-loading", [](QWidget *) { return research(QString(), Act::none); }, editorSize, 500);
SOLMEK_SHOT(
    "profile-research-ask", [](QWidget *) { return research(kResearch, Act::askBack); }, editorSize, 900);

} // namespace solmek::shots
