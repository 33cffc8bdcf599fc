#pragma once

#include "fake_backend.h"
#include "recording_ui_host.h"
#include "view_models/ads_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

// The ads view model against the fake backend: what one load shows, its guards, the window's
// epochs, the drill-down caches, the campaign changes, and the end of a session.
class AdsViewModelTest : public QObject {
    Q_OBJECT
    solmek::test::FakeBackend m_backend;
    solmek::test::RecordingUiHost m_host;

    // Every platform answers one account whose one campaign has impressions = the window's days.
    void serveWindowFigures();
    QCoro::Task<QString> answerThenMark(QCoro::Task<solmek::AdsMutationResult> task, QStringList *log);

private Q_SLOTS:
    void initTestCase();
    void init();
    void figuresOfOneLoad();
    void loadGuards();
    void forcedLoadWhileRunningGoesOnceMore();
    void oldWindowAnswerIsDropped();
    void drillDownOncePerKey();
    void drillDownErrorLines();
    void refusedChanges_data();
    void refusedChanges();
    void secondChangeOfACampaignIsRefused();
    void changeAnswersAfterTheReload();
    void signOutClearsTheFigures();
    void workspaceChangeClearsTheFigures();
};
