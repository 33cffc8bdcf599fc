// The research page while the user works on it: a dictation partial landing in the shared box
// with eight sections of fourteen lines on the page (dictation sends about 20 a second; each
// should stay under 2 ms), and one key typed into a section's editor, under 4 ms and flat from
// one section to eight. Each step includes the repaint it causes.
#include "config/env_config.h"
#include "fake_audio.h"
#include "fake_backend.h"
#include "features/onboarding/onboarding_research_page.h"
#include "features/onboarding/research_section_card.h"
#include "platform/text_editing_controller.h"
#include "services/speech/transcription_service.h"
#include "services/speech/voice_dictation_controller.h"
#include "utils/run_detached.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QWebSocket>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

// Each section has the same number of lines, so the section count a benchmark passes in is what
// sets how much content is on the page.
constexpr int kLines = 14;

QByteArray json(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// N sections of fourteen candidates each; false when no port was free.
bool serve(test::FakeBackend &backend, int sections)
{
    if (!backend.listen())
        return false;
    QJsonArray list;
    for (int s = 0; s < sections; ++s)
        list.append(QJsonObject{{u"id"_s, u"s%1"_s.arg(s)},
                                {u"title"_s, u"Section %1"_s.arg(s)},
                                {u"description"_s, u"What I read about part %1 of your work."_s.arg(s)}});
    // Sections get the ids s0, s1 and so on. BM_KeystrokeInSection looks its card up as s0, so the
    // id format here and that lookup have to change together.
    backend.on(u"GET"_s, u"/onboarding/config/substeps/research"_s,
               test::FakeResponse::text(200, json({{u"substeps"_s, list}}), "application/json"));
    backend.on(u"GET"_s, u"/onboarding/state"_s,
               test::FakeResponse::text(200, R"({"progress":{"completed":4,"total":11}})", "application/json"));
    backend.on(u"GET"_s, u"/onboarding/ingestion-status"_s,
               test::FakeResponse::text(200, R"({"connectors":[]})", "application/json"));
    QJsonArray candidates;
    for (int i = 0; i < kLines; ++i)
        candidates.append(QJsonObject{{u"id"_s, u"c%1"_s.arg(i)},
                                      {u"label"_s, u"Sells sourdough and rye to cafe number %1 in Leith"_s.arg(i)},
                                      {u"confidence"_s, 0.8}});
    // One answer serves all sections through the `:substep` part of the path, so they all hold the
    // same candidates, c0 to c13.
    backend.on(u"POST"_s, u"/onboarding/substep/research/:substep/generate"_s,
               test::FakeResponse::text(200, json({{u"candidates"_s, candidates}, {u"source"_s, u"web"_s}}),
                                        "application/json"));
    // The base URLs outlive this function. They are changed only once the backend listens, so a
    // false return leaves them alone, while after a true return the caller has to reset them on
    // each way out.
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    return true;
}

// The page is created with the window as its parent and goes away with it, so the raw pointer must
// not be deleted separately.
struct Page {
    QWidget window;
    OnboardingResearchPage *page = nullptr;
};

// Returns null when the sections are not all ready within ten seconds. The page gets `dictation`
// as a raw pointer, so the caller keeps the service alive longer than the returned Page;
// BM_DictationPartial does this by declaring the service first.
std::unique_ptr<Page> openPage(int sections, TranscriptionService *dictation = nullptr)
{
    auto p = std::make_unique<Page>();
    p->window.resize(1100, 1400);
    p->page = new OnboardingResearchPage(&p->window, dictation);
    p->page->setGeometry(0, 0, 1100, 1400);
    p->window.show();
    // The wait keeps the event loop turning between checks, which the page's requests and the
    // backend's answers need to make progress.
    const bool ready = QTest::qWaitFor(
        [&] {
            if (p->page->sections().size() != sections)
                return false;
            // A matching section count is not enough: the list is known before the candidates of
            // each section have arrived, so every section is asked for its own status.
            for (const ResearchSubstepEntry &entry : p->page->sections()) {
                if (p->page->sectionStatus(entry.id) != ResearchSectionState::Status::ready)
                    return false;
            }
            return true;
        },
        10000);
    if (!ready)
        return nullptr;
    // Events still pending from the load are handled here, so they are not charged to the first
    // timed iteration.
    QCoreApplication::processEvents();
    return p;
}

// The setup goes through a real connection until the service reports recording, but the timed loop
// sends nothing over the channel. It changes the text and emits the signal directly, so the cost
// measured is the page's and not the socket's.
void BM_DictationPartial(benchmark::State &state)
{
    const int sections = int(state.range(0));
    // Declared before the service and the page, so it is destroyed after both.
    test::FakeBackend backend;
    if (!serve(backend, sections)) {
        state.SkipWithError("no backend");
        return;
    }
    // A real dictation client on the fake backend's channel, recording.
    EnvConfig::setEnvironmentForTesting(Environment::local);
    backend.onWebSocket(u"/velsaron/ws/transcribe"_s);
    QPointer<QWebSocket> channel;
    // Context object of the connection below. It is declared after `channel` and so destroyed
    // before it, which ends the connection while the captured reference is still valid.
    QObject listening;
    QObject::connect(&backend, &test::FakeBackend::webSocketConnected, &listening,
                     [&channel](QWebSocket *ws) { channel = ws; });
    TranscriptionService service(std::make_unique<test::FakeCapture>(), []() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("bench-token");
    });
    std::unique_ptr<Page> p = openPage(sections, &service);
    if (p) {
        // The coroutine is started without waiting for it, because it can only get on while the
        // waits below run the event loop.
        runDetached(p->page->voice()->toggle(), p->page, u"bench"_s);
        if (QTest::qWaitFor([&] { return !channel.isNull(); }, 5000))
            channel->sendTextMessage(u"{\"type\":\"ready\"}"_s);
    }
    // A failed page load, a missing connection and a missing ready answer all end in this one
    // skip. Without a page the condition stops at once and no time is spent waiting.
    if (!p || !QTest::qWaitFor([&] { return service.state() == TranscriptionState::recording; }, 5000)) {
        state.SkipWithError("no dictation");
        EnvConfig::setAllBaseUrlsForTesting(QString());
        return;
    }
    QCoreApplication::processEvents();
    // What the dictation controller does with a partial: the box's text grows by a word and
    // the controller says it changed; the dirty parts then paint.
    QString words = u"We deliver"_s;
    int n = 0;
    for (auto _ : state) {
        // Each step adds six characters, from " word1" to " word9" and then " word0". Starting
        // from the ten of "We deliver", the text passes 400 at step 66 with 406 characters and is
        // cut back, so the cost per step stays bounded however many iterations run.
        words += u" word%1"_s.arg(++n % 10);
        p->page->freeText()->setText(words);
        Q_EMIT p->page->voice()->changed();
        // Handles the paint events the change has posted, which puts the repaint inside the timed
        // part.
        QCoreApplication::processEvents();
        if (words.size() > 400) {
            state.PauseTiming();
            words = u"We deliver"_s;
            state.ResumeTiming();
        }
    }
    EnvConfig::setAllBaseUrlsForTesting(QString());
}
BENCHMARK(BM_DictationPartial)->Arg(8)->Unit(benchmark::kMicrosecond);

// Keys go only to section s0. The other sections are merely present, so the gap between the runs
// with one and eight sections shows what they add to a key.
void BM_KeystrokeInSection(benchmark::State &state)
{
    const int sections = int(state.range(0));
    test::FakeBackend backend;
    if (!serve(backend, sections)) {
        state.SkipWithError("no backend");
        return;
    }
    std::unique_ptr<Page> p = openPage(sections);
    ResearchSectionCard *card = p ? p->page->sectionCard(u"s0"_s) : nullptr;
    if (!card || !card->editor()) {
        state.SkipWithError("the sections did not load");
        EnvConfig::setAllBaseUrlsForTesting(QString());
        return;
    }
    QPlainTextEdit *editor = card->editor();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    // Taken before any key is sent, as the text to go back to and the length to measure growth
    // from.
    const QString seeded = editor->toPlainText();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s);
        // sendEvent delivers before it returns and does not take ownership, so the events can live
        // on the stack.
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, u"a"_s);
        QCoreApplication::sendEvent(editor, &release);
        QCoreApplication::processEvents();
        // With one character per key, the 61st key triggers the reset. setPlainText moves the
        // cursor to the start, hence the second move to the end, and the repaint of the restored
        // text is handled while the timer is paused.
        if (editor->toPlainText().size() > seeded.size() + 60) {
            state.PauseTiming();
            editor->setPlainText(seeded);
            editor->moveCursor(QTextCursor::End);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    EnvConfig::setAllBaseUrlsForTesting(QString());
}
BENCHMARK(BM_KeystrokeInSection)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
