#pragma once

#include "fake_backend.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace solmek::test {

// The devbackend's dashboard feed: believable module updates a short pause apart, then
// "complete"; and the one-module refresh.
class DashboardFixture {
public:
    // Module id -> its data map, as the feed sends them.
    static QList<QPair<QString, QJsonObject>> modules(const QString &subjectId = {});
    // The "module-update" data of one module.
    static QJsonObject updateOf(const QString &moduleId, const QJsonObject &data);
    // The whole feed; `pauseMs` before each event.
    static QList<FakeSseEvent> feed(const QString &subjectId = {}, int pauseMs = 0);

    static void installRoutes(FakeBackend &backend, int pauseMs = 120);
};

} // namespace solmek::test
