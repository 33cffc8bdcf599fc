#pragma once

#include "app_window.h"
#include "fake_backend.h"
#include "recording_ui_host.h"

#include <QHash>
#include <QJsonArray>
#include <QObject>

namespace solmek {
class AdsPage;
} // namespace solmek

// The ad spend page and its campaigns table against the fake backend, driven through its pills,
// filter, header cells, rows and row menus. Declared apart from the cases: moc does not read the
// JSON texts of their tables.
class AdsPageTest : public QObject {
    Q_OBJECT
    solmek::test::FakeBackend m_backend;
    solmek::test::RecordingUiHost m_host;
    solmek::test::AppWindow m_app;
    // The accounts each platform's stats answer lists.
    QHash<QString, QJsonArray> m_stats;

    // Opens "/ads" and waits for its first load.
    solmek::AdsPage *openPage(int width = 1280);

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pauseWalk();
    void synthesis_data();
    void synthesis();
    void snapshot();
    void platformFilter();
    void sortCycle();
    void cells_data();
    void cells();
    void menuMatrix_data();
    void menuMatrix();
    void editorAddress_data();
    void editorAddress();
    void deleteToastAfterTheRowLeft();
    void failedPause();
    void rowOpensTheCampaign();
    void failedFirstLoad();
};
