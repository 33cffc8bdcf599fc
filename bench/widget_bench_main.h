#pragma once

// The main of a widget benchmark: an offscreen display unless one is named, the app's fonts
// loaded so text measures as in the client, then the registered benchmarks.
#include "theme/app_fonts.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace solmek::bench {

inline int runWidgetBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::ensureLoaded();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace solmek::bench
