#pragma once

#include <QJsonObject>

namespace solmek::test {

class FakeBackend;

// A fake floor demonstration host: people metrics that change with the clock on one backend,
// a static camera page on the other.
struct DemoFloorFixture {
    // The metrics of second `tick` (the same tick gives the same counts).
    static QJsonObject metricsAt(qint64 tick);
    static void installMetricsRoutes(FakeBackend &backend);
    static void installCameraRoutes(FakeBackend &backend);
};

} // namespace solmek::test
