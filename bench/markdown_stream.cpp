// A 20 KB answer streamed token by token into UnifiedMarkdownWidget, against a full render per
// token. The streamed view keeps its finished blocks and redoes only the last one, so its cost
// per token over the last tenth of the answer should stay close to that over the first tenth;
// the full render grows with the text.
#include "features/chat/markdown/unified_markdown_widget.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>

using namespace solmek;

namespace {

QString answer(int bytes)
{
    const QString part = QStringLiteral(
        "## Section %1\n\n"
        "Here is what stands out for **Acme** this week, with a [source](https://example.com/%1) and `code`.\n"
        "A second line of the same paragraph keeps going for a while so it wraps.\n\n"
        "1. Close the *Harbor Street* proposal\n"
        "2. Follow up with the leads:\n"
        "   - Dana\n"
        "   - Marco\n\n"
        "| Lead | Stage | Value |\n|---|---|---:|\n| Dana | Qualified | $18,400 |\n| Marco | New | $9,200 |\n\n"
        "```python\ndef export(rows):\n    return [r for r in rows if r.get(\"email\")]  # keep\n```\n\n"
        "**Relevance**: 8/10\n\n"
        "**Why This Matters**: two of the open deals expire this month.\n\n");
    QString text;
    for (int i = 1; text.size() < bytes; ++i)
        text += part.arg(i);
    return text.left(bytes);
}

// Tokens of four characters.
QList<int> tokenEnds(const QString &text)
{
    QList<int> ends;
    for (int i = 4; i < text.size(); i += 4)
        ends.append(i);
    ends.append(int(text.size()));
    return ends;
}

// 20 KB unless SOLMEK_BENCH_ANSWER_KB says otherwise (for a quick look).
int answerBytes()
{
    bool ok = false;
    const int kb = qEnvironmentVariableIntValue("SOLMEK_BENCH_ANSWER_KB", &ok);
    return (ok && kb > 0 ? kb : 20) * 1024;
}

// As in the conversation view: the answer in a scroll area of a window's height, kept at the
// bottom while it grows, so only what is in view paints.
struct Viewport {
    QScrollArea area;
    explicit Viewport(QWidget *content)
    {
        area.setWidgetResizable(true);
        area.setWidget(content);
        area.resize(720, 600);
        area.show();
    }
    void settle()
    {
        QCoreApplication::processEvents();
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
};

double msPerToken(Viewport &view, UnifiedMarkdownWidget &w, const QString &text, const QList<int> &ends, int from,
                  int to, bool fresh)
{
    QElapsedTimer t;
    t.start();
    for (int i = from; i < to; ++i) {
        if (fresh) {
            Viewport full(new UnifiedMarkdownWidget(text.left(ends.at(i))));
            full.settle();
        } else {
            w.setText(text.left(ends.at(i)));
            w.renderNow();
            view.settle();
        }
    }
    return double(t.nsecsElapsed()) / 1e6 / double(to - from);
}

void BM_StreamedAnswer(benchmark::State &state)
{
    const QString text = answer(answerBytes());
    const QList<int> ends = tokenEnds(text);
    const int n = int(ends.size());
    const int tenth = n / 10;
    for (auto _ : state) {
        auto *w = new UnifiedMarkdownWidget;
        Viewport view(w);
        const double first = msPerToken(view, *w, text, ends, 0, tenth, false);
        msPerToken(view, *w, text, ends, tenth, n - tenth, false);
        const double last = msPerToken(view, *w, text, ends, n - tenth, n, false);
        state.counters["tokens"] = n;
        state.counters["first_tenth_ms"] = first;
        state.counters["last_tenth_ms"] = last;
        state.counters["ratio"] = last / first;
    }
}
BENCHMARK(BM_StreamedAnswer)->Iterations(1)->Unit(benchmark::kMillisecond);

// The full render per token, sampled: 40 tokens at the start and 40 at the end.
void BM_FullRenderPerToken(benchmark::State &state)
{
    const QString text = answer(answerBytes());
    const QList<int> ends = tokenEnds(text);
    const int n = int(ends.size());
    constexpr int kSample = 40;
    for (auto _ : state) {
        auto *unused = new UnifiedMarkdownWidget;
        Viewport none(unused);
        const double first = msPerToken(none, *unused, text, ends, n / 10 - kSample, n / 10, true);
        const double last = msPerToken(none, *unused, text, ends, n - kSample, n, true);
        state.counters["first_tenth_ms"] = first;
        state.counters["last_tenth_ms"] = last;
        state.counters["ratio"] = last / first;
    }
}
BENCHMARK(BM_FullRenderPerToken)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
