#pragma once

#include "fake_backend.h"
#include "recording_ui_host.h"
#include "services/records/analytics_service.h"

#include <QObject>

// The social analytics records, the social and messaging endpoints of the analytics service
// and the analytics view model, against the fake backend. Declared apart from the cases: moc
// does not read the JSON texts of their tables.
class SocialAnalyticsTest : public QObject {
    Q_OBJECT
    solmek::test::FakeBackend m_backend;
    solmek::test::RecordingUiHost m_host;
    solmek::AnalyticsService m_service;

private Q_SLOTS:
    void initTestCase();
    void init();
    // ---- records ----
    // The metric getters of one snapshot's metrics map.
    void snapshotMetrics_data();
    void snapshotMetrics();
    void messagingSummaryChannels();
    // ---- endpoints ----
    // What an accounts answer gives: platforms, then names.
    void connectedAccounts_data();
    void connectedAccounts();
    void accountsReadNeverFails();
    void snapshotsReadRaises_data();
    void snapshotsReadRaises();
    void messagingSummaryIsTheBody();
    // ---- view model ----
    void processing_data();
    void processing();
    // The dates each range asks for, measured in seconds from a local time just after midnight.
    void rangeDates_data();
    void rangeDates();
    void sameRangeDoesNothing();
    void overlappingRangesKeepTheNewest();
    void failedAccountsStillLoad();
    void failedSnapshotsShowTheError();
    void disposedModelStaysSilent();
    // ---- the devbackend ----
    void devbackendAnalytics();
};
