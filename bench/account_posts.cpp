// The post list of an account's page: a host rebuild that carries the same posts (the profile
// answering, a comment change) must cost well under 2 ms and stay flat from 5 to 25 posts, as
// the posts are normalised again only when a new posts list arrives; a new list is the contrast.
#include "features/social/social_post_list.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonObject>

using namespace solmek;

namespace {

SocialPostItems posts(int count)
{
    auto list = std::make_shared<QList<SocialPostItem>>();
    for (int i = 0; i < count; ++i) {
        list->append(QJsonValue(QJsonObject{{QStringLiteral("id"), QStringLiteral("post-%1").arg(i)},
                                            {QStringLiteral("text"), QStringLiteral("Post number %1").arg(i)},
                                            {QStringLiteral("likes"), i},
                                            {QStringLiteral("comments"), 2}}));
    }
    return list;
}

void BM_SamePostsAgain(benchmark::State &state)
{
    QWidget window;
    window.resize(900, 800);
    auto *list = new SocialPostList(QStringLiteral("facebook"), std::nullopt, &window);
    const SocialPostItems items = posts(int(state.range(0)));
    list->setPosts(items, false, std::nullopt);
    window.show();
    QApplication::processEvents();
    const int before = list->normalizeRuns();
    for (auto _ : state) {
        list->setPosts(items, false, std::nullopt);
        QApplication::processEvents();
    }
    state.counters["normalizations"] = list->normalizeRuns() - before;
}
BENCHMARK(BM_SamePostsAgain)->Arg(5)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_NewPosts(benchmark::State &state)
{
    QWidget window;
    window.resize(900, 800);
    auto *list = new SocialPostList(QStringLiteral("facebook"), std::nullopt, &window);
    window.show();
    for (auto _ : state) {
        list->setPosts(posts(int(state.range(0))), false, std::nullopt);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_NewPosts)->Arg(5)->Arg(25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
