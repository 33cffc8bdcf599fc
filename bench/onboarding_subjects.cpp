// The onboarding subjects page: first paint from the page made to its cards painted, with 50
// proposals and 200 catalogue entries (the catalogue open) served by a local backend, under
// 200 ms; a pick clicked rebuilds only its own card, under 16 ms and flat from 10 to 250 cards.
// The page builds only the cards in view: "cards built" counts those made for the first paint,
// "others rebuilt" the cards besides the picked one whose parts a pick replaced.
#include "bench_process.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_subjects_page.h"
#include "features/onboarding_plan/onboarding_subjects_views.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>
#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

const QStringList kSlugs{u"instagram"_s, u"whatsapp"_s, u"zoho_books"_s, u"razorpay"_s, u"shopify"_s};

QJsonArray subjects(const QString &prefix, int count)
{
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        QJsonArray tools;
        for (int t = 0; t < 3; ++t)
            tools.append(QJsonObject{{u"slug"_s, kSlugs.at((i + t) % kSlugs.size())},
                                     {u"rationale"_s, u"Why this tool helps, number %1"_s.arg(t)},
                                     {u"integrated"_s, t != 2}});
        out.append(QJsonObject{{u"id"_s, prefix + QString::number(i)},
                               {u"label"_s, u"Subject %1 %2"_s.arg(prefix).arg(i)},
                               {u"category"_s, u"ops"_s},
                               {u"description"_s, u"What this subject covers, in a line or two of text."_s},
                               {u"connectors"_s, tools}});
    }
    return out;
}

QByteArray stateBody(int proposals, int catalogue)
{
    const QJsonObject config{{u"subjectProposals"_s, subjects(u"p"_s, proposals)},
                             {u"catalogOptions"_s, subjects(u"c"_s, catalogue)},
                             {u"expandCatalog"_s, catalogue > 0}};
    const QJsonObject body{
        {u"currentSubstep"_s,
         QJsonObject{{u"moduleId"_s, u"subjects"_s}, {u"substepId"_s, u"pick"_s}, {u"config"_s, config}}},
        {u"progress"_s, QJsonObject{{u"completed"_s, 4}, {u"total"_s, 9}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

bool serve(test::FakeBackend &backend, const QByteArray &body)
{
    if (!backend.listen())
        return false;
    backend.on(u"GET"_s, u"/onboarding/state"_s, test::FakeResponse::text(200, body, "application/json"));
    backend.on(u"GET"_s, u"/oauth/connections"_s, test::FakeResponse::text(200, R"({"data":[]})", "application/json"));
    backend.on(u"GET"_s, u"/oauth/product-connections"_s,
               test::FakeResponse::text(200, R"({"data":[{"product":"meta_instagram","connected":true}]})",
                                        "application/json"));
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    return true;
}

// Loaded, with its first cards built. Events run as they come (QTest's wait sleeps 10 ms a turn).
bool waitForCards(OnboardingSubjectsPage *page)
{
    return bench::waitFor([page] { return !page->isLoading() && page->findChild<SubjectCard *>(); }, 10'000);
}

// Every card but `picked` with its parts, to tell afterwards which were replaced.
struct CardParts {
    QPointer<SubjectCard> card;
    QList<QPointer<QWidget>> parts;
};

QList<CardParts> partsOfOthers(const OnboardingSubjectsPage *page, const SubjectCard *picked)
{
    QList<CardParts> out;
    for (SubjectCard *card : page->findChildren<SubjectCard *>()) {
        if (card == picked)
            continue;
        CardParts entry{card, {}};
        for (QWidget *part : card->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            entry.parts << part;
        out << entry;
    }
    return out;
}

// Cards still there whose parts were replaced (not those that left the view).
int replaced(const QList<CardParts> &cards)
{
    return int(std::count_if(cards.cbegin(), cards.cend(), [](const CardParts &c) {
        return c.card && std::any_of(c.parts.cbegin(), c.parts.cend(), [](const QPointer<QWidget> &p) { return !p; });
    }));
}

void BM_SubjectsFirstPaint(benchmark::State &state)
{
    const int proposals = int(state.range(0));
    const int catalogue = int(state.range(1));
    test::FakeBackend backend;
    if (!serve(backend, stateBody(proposals, catalogue))) {
        state.SkipWithError("no backend");
        return;
    }
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1100, 1400);
        auto *page = new OnboardingSubjectsPage(window.get());
        page->setGeometry(0, 0, 1100, 1400);
        window->show();
        if (!waitForCards(page)) {
            state.SkipWithError("the subjects did not load");
            break;
        }
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->grab());
        state.PauseTiming();
        state.counters["cards built"] = double(page->findChildren<SubjectCard *>().size());
        window.reset();
        backend.clearRequests();
        state.ResumeTiming();
    }
    EnvConfig::setAllBaseUrlsForTesting(QString());
}

// A subject's check box clicked (it opens its card) and the window repainted.
void BM_SubjectsPickOne(benchmark::State &state)
{
    const int cards = int(state.range(0));
    test::FakeBackend backend;
    if (!serve(backend, stateBody(cards, 0))) {
        state.SkipWithError("no backend");
        return;
    }
    QWidget window;
    window.resize(1100, 1400);
    auto *page = new OnboardingSubjectsPage(&window);
    page->setGeometry(0, 0, 1100, 1400);
    window.show();
    if (!waitForCards(page)) {
        state.SkipWithError("the subjects did not load");
        EnvConfig::setAllBaseUrlsForTesting(QString());
        return;
    }
    QCoreApplication::processEvents();
    int others = 0;
    for (auto _ : state) {
        SubjectCard *card = page->findChild<SubjectCard *>(u"subjectCard"_s);
        auto *check = card ? card->findChild<QAbstractButton *>(u"subjectCheck"_s) : nullptr;
        if (!check) {
            state.SkipWithError("no check box");
            break;
        }
        state.PauseTiming();
        const QList<CardParts> before = partsOfOthers(page, card);
        state.ResumeTiming();
        check->click();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.repaint();
        state.PauseTiming();
        others += replaced(before);
        state.ResumeTiming();
    }
    state.counters["others rebuilt"] = double(others);
    EnvConfig::setAllBaseUrlsForTesting(QString());
}

} // namespace

BENCHMARK(BM_SubjectsFirstPaint)->Args({50, 200})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SubjectsPickOne)->Arg(10)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
