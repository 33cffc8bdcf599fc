#pragma once

#include "app_window.h"
#include "fake_backend.h"
#include "recording_ui_host.h"

#include <QHash>
#include <QJsonArray>
#include <QObject>

namespace solmek {
class AdDetailPage;
} // namespace solmek

// The campaign page against the fake backend: the handed-over campaign or the one found in the
// ads view model, its sentence, its trend, and its audiences with their ads. Declared apart from
// the cases: moc does not read the JSON texts of their tables.
class AdDetailPageTest : public QObject {
    Q_OBJECT
    solmek::test::FakeBackend m_backend;
    solmek::test::RecordingUiHost m_host;
    solmek::test::AppWindow m_app;
    QHash<QString, QJsonArray> m_stats;
    QHash<QString, QJsonArray> m_adSets; // by platform
    QJsonArray m_ads;

    // Opens `location`, with the campaign of `extra` handed over when it holds one.
    solmek::AdDetailPage *open(const QString &location, const QVariant &extra = {});

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void handedOverOrFound();
    void describe_data();
    void describe();
    void sparkline_data();
    void sparkline();
    void trendIsPlatformWide();
    void adSetsAskedOnce();
    void adSetFaces_data();
    void adSetFaces();
    void adsOfAnAdSet();
    void videoTileKeepsToTheAllowList();
    void skeletonUntilTheFirstLoad();
};
