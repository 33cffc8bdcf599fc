// Tracked profile cards: a repaint of 100 list cards reads only what each card normalised when
// it was made, so its cost stays flat as the descriptions grow (Arg: description length); one
// normalisation of a profile, for scale.
#include "features/profile/social_profile_card.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QJsonObject>
#include <QPixmap>
#include <QVBoxLayout>

using namespace solmek;

namespace {

QJsonObject profileOf(int index, int descriptionLength)
{
    QString description;
    while (description.size() < descriptionLength)
        description += QStringLiteral("Sourdough, rye and seasonal buns baked before dawn. ");
    description.truncate(descriptionLength);
    return QJsonObject{{QStringLiteral("name"), QStringLiteral("Bakery %1").arg(index)},
                       {QStringLiteral("followerCount"), 1000 + index},
                       {QStringLiteral("likeCount"), 900 + index},
                       {QStringLiteral("description"), description}};
}

void BM_RepaintHundredCards(benchmark::State &state)
{
    const int length = int(state.range(0));
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    for (int i = 0; i < 100; ++i) {
        SocialProfileCard::Options options;
        options.onRemove = [] {};
        options.onTap = [] {};
        column->addWidget(new SocialProfileCard(profileOf(i, length), SocialPlatform::facebook, options));
    }
    window.resize(640, window.sizeHint().height());
    window.show();
    QPixmap target(window.size());
    window.render(&target); // layout and text measures settle once
    for (auto _ : state) {
        window.render(&target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_RepaintHundredCards)->Arg(40)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_NormalizeProfile(benchmark::State &state)
{
    const QJsonObject profile = profileOf(1, int(state.range(0)));
    for (auto _ : state) {
        SocialProfileCard::NormalizedProfile normalized =
            SocialProfileCard::normalize(profile, SocialPlatform::facebook);
        benchmark::DoNotOptimize(normalized);
    }
}
BENCHMARK(BM_NormalizeProfile)->Arg(40)->Arg(4000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
