// The research page's two hot paths: one section's generated result applied to its card (the
// editor built and filled, laid out), which should stay under 5 ms, and one key typed into a
// section's editor (the text controller and the "Looks right" check follow), under 4 ms.
#include "features/onboarding/onboarding_research_page.h"
#include "features/onboarding/research_section_card.h"
#include "platform/text_editing_controller.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPlainTextEdit>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

// The same count gives the same result on every run: 3 gives candidates c0 to c2, each at 0.8,
// under one fixed summary.
SubstepGenerateResult resultOf(int candidates)
{
    SubstepGenerateResult result;
    for (int i = 0; i < candidates; ++i)
        result.candidates.append(
            {u"c"_s + QString::number(i), u"Sells sourdough to cafe number "_s + QString::number(i), 0.8});
    result.summary = u"Maya bakes for cafes across Edinburgh."_s;
    return result;
}

// Timed are the switch to loading, the text set, the switch to ready and the layout; the deletions
// are not. Going through loading takes the card off the previous pass's result, so each pass
// applies one afresh.
void BM_ApplySectionResult(benchmark::State &state)
{
    ResearchSubstepEntry entry{u"background"_s, u"Your background"_s, u"Where you came from."_s};
    ResearchSectionCard card(entry, {});
    card.resize(960, 600);
    card.show();
    TextEditingController controller;
    const SubstepGenerateResult result = resultOf(int(state.range(0)));
    const QString text = OnboardingResearchPage::generatedText(result);
    for (auto _ : state) {
        card.setState(ResearchSectionState::loading(&controller), false);
        state.PauseTiming();
        // Objects released with deleteLater wait for an event loop, which this loop never enters,
        // so they would pile up from pass to pass. They are destroyed here with the clock stopped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        controller.setText(text);
        card.setState(ResearchSectionState::ready(&controller, text, result), false);
        // Lays the card out now; a posted layout request would fall outside the measurement.
        card.layout()->activate();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplySectionResult)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_KeyInSectionEditor(benchmark::State &state)
{
    ResearchSubstepEntry entry{u"background"_s, u"Your background"_s, std::nullopt};
    ResearchSectionCard card(entry, {});
    card.resize(960, 600);
    card.show();
    TextEditingController controller;
    const SubstepGenerateResult result = resultOf(12);
    const QString text = OnboardingResearchPage::generatedText(result);
    controller.setText(text);
    card.setState(ResearchSectionState::ready(&controller, text, result), false);
    QPlainTextEdit *editor = card.editor();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    for (auto _ : state) {
        // sendEvent returns only after the key is handled, so that work is timed; repaints it
        // merely posts are not.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s);
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, u"a"_s);
        QCoreApplication::sendEvent(editor, &release);
        // Bounds the document, or later passes would time an ever longer one: from 600 characters,
        // the text is put back once it reaches 2,601.
        if (controller.text().size() > text.size() + 2000) {
            state.PauseTiming();
            controller.setText(text);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_KeyInSectionEditor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
