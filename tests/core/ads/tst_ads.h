#pragma once

#include "fake_backend.h"
#include "models/analytics/ads_account_results.h"
#include "recording_ui_host.h"
#include "services/records/analytics_service.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

// The ads records, the advice on failed campaign changes and the ads endpoints of the analytics
// service against the fake backend. Declared apart from the cases: moc does not read the JSON
// texts of their tables.
class AdsTest : public QObject {
    Q_OBJECT
    solmek::test::FakeBackend m_backend;
    solmek::test::RecordingUiHost m_host;
    solmek::AnalyticsService m_service;

    // A local March day of 2026.
    static QDateTime march(int day, int hour = 12);
    // The accounts of a stats read of the platform, as one line.
    QString stats(solmek::AdsPlatform platform = solmek::AdsPlatform::meta);
    // A change to the campaign `id` ("pause", "budget", "schedule", "dayparting", "delete"), as one
    // line.
    QString mutate(const QString &call, const QString &platform = QStringLiteral("meta"),
                   const QString &id = QStringLiteral("c1"));
    QCoro::Task<solmek::AdsMutationResult> mutation(const QString &call, const QString &platform, const QString &id);

private Q_SLOTS:
    void initTestCase();
    void init();
    // ---- records ----
    void metricsCoercion_data();
    void metricsCoercion();
    // What a platform's stats answer gives, or "!record" when one mistyped key voids it all.
    void statsAnswers_data();
    void statsAnswers();
    void adSetsAndAds();
    void adWritesBackInOrder();
    void campaignStatuses_data();
    void campaignStatuses();
    void money_data();
    void money();
    // ---- advice on failed changes ----
    // A pause answered 400 with that body, on that platform.
    void advice_data();
    void advice();
    void adviceFromOtherFailures();
    // ---- requests ----
    void requestsOnTheWire_data();
    void requestsOnTheWire();
    // What a change answers: ok only for "success" true.
    void mutationAnswers_data();
    void mutationAnswers();
    // Bad ids and empty changes answer at once and send nothing.
    void noSend_data();
    void noSend();
    // The window's ends are local calendar dates, its start whole 86,400-second days back.
    void windowDates_data();
    void windowDates();
    // ---- the devbackend's ads ----
    void devbackendAds();
};
