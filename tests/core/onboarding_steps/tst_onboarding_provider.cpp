// The step-card onboarding's model against the fake backend, time moved by a fake clock.
#include "config/env_config.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "providers/onboarding_provider.h"
#include "recording_ui_host.h"
#include "services/http/data_cache.h"
#include "test_env.h"
#include "test_tokens.h"
#include "utils/run_detached.h"

#include <QJsonArray>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

QJsonObject step(const QString &id, int order, bool input = false, bool skip = false)
{
    return QJsonObject{
        {u"id"_s, id}, {u"order"_s, order}, {u"title"_s, id}, {u"requiresUserInput"_s, input}, {u"canSkip"_s, skip}};
}

QJsonObject config()
{
    return QJsonObject{{u"steps"_s, QJsonArray{step(u"introduction"_s, 1, true), step(u"research"_s, 2, false, true),
                                               step(u"goals"_s, 3), step(u"news_feeds"_s, 4, false, true)}}};
}

QJsonObject status(const QString &overall, const QJsonObject &steps, const QString &current = {})
{
    QJsonObject out{{u"overallStatus"_s, overall}, {u"stepStatuses"_s, steps}};
    if (!current.isEmpty())
        out.insert(u"currentStepId"_s, current);
    return out;
}

QJsonObject running() { return status(u"IN_PROGRESS"_s, {{u"research"_s, u"IN_PROGRESS"_s}}, u"research"_s); }

// Starts a task and keeps what it gave, so the test can move the clock while it waits.
template <typename T>
std::shared_ptr<std::optional<T>> start(QCoro::Task<T> task)
{
    auto out = std::make_shared<std::optional<T>>();
    auto keep = [](QCoro::Task<T> t, std::shared_ptr<std::optional<T>> o) -> QCoro::Task<void> {
        T value = co_await std::move(t);
        *o = value;
    };
    runDetached(keep(std::move(task), out), nullptr, u"test"_s);
    return out;
}

std::shared_ptr<bool> start(QCoro::Task<void> task)
{
    auto out = std::make_shared<bool>(false);
    auto keep = [](QCoro::Task<void> t, std::shared_ptr<bool> o) -> QCoro::Task<void> {
        co_await std::move(t);
        *o = true;
    };
    runDetached(keep(std::move(task), out), nullptr, u"test"_s);
    return out;
}

} // namespace

class TestOnboardingProvider : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_host;
    std::unique_ptr<FakePollClock> m_clock;
    std::unique_ptr<OnboardingProvider> m_provider;

    int m_statusRoute = -1;
    int m_profileRoute = -1;

    int statusReads() const { return int(m_backend.requestsTo(u"GET"_s, u"/onboarding"_s).size()); }
    // What GET "/onboarding" answers from now on.
    template <typename Answer>
    void answerStatus(Answer answer)
    {
        if (m_statusRoute >= 0)
            m_backend.removeRoute(m_statusRoute);
        m_statusRoute = m_backend.on(u"GET"_s, u"/onboarding"_s, answer);
    }

    // A provider loaded from the fake backend with the given status.
    void loaded(const QJsonObject &first)
    {
        m_backend.on(u"GET"_s, u"/onboarding/config"_s, FakeResponse::json(config()));
        answerStatus(FakeResponse::json(first));
        auto done = start(m_provider->initialize());
        QTRY_VERIFY(*done);
        QVERIFY(!m_provider->error());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_statusRoute = -1;
        DataCache::clearAll();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
        m_profileRoute = m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{}));
        m_clock = std::make_unique<FakePollClock>();
        m_provider = std::make_unique<OnboardingProvider>(m_clock.get());
    }
    void cleanup()
    {
        m_provider.reset();
        QTest::qWait(0);
    }

    // Config and status are read together; the derived values follow them.
    void loadsAndDerives()
    {
        loaded(status(u"IN_PROGRESS"_s,
                      {{u"introduction"_s, u"COMPLETED"_s}, {u"research"_s, u"SKIPPED"_s}, {u"goals"_s, u"FAILED"_s}},
                      u"unknown"_s));
        QCOMPARE(m_provider->steps().size(), 4);
        QCOMPARE(m_provider->progress(), 0.5);
        QVERIFY(!m_provider->currentStep()); // an id the configuration lacks
        QCOMPARE(m_provider->getStepStatus(u"news_feeds"_s).status, OnboardingStepState::pending);
        QVERIFY(!m_provider->isLoading());
        QVERIFY(!m_provider->isPolling()); // nothing runs on the server
    }

    // A status that never comes ends the load after 15 s with the time-out text.
    void aSilentLoadTimesOut()
    {
        m_backend.on(u"GET"_s, u"/onboarding/config"_s, FakeResponse::json(config()));
        FakeResponse late = FakeResponse::json(running());
        late.delayMs = 60'000;
        answerStatus(late);
        auto done = start(m_provider->initialize());
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding"_s, 1));
        QVERIFY(m_provider->isLoading());
        // A second start while loading does nothing.
        auto again = start(m_provider->initialize());
        QTRY_VERIFY(*again);
        m_clock->advance(14'999);
        QTest::qWait(20);
        QVERIFY(!*done);
        m_clock->advance(1);
        QTRY_VERIFY(*done);
        QCOMPARE(m_provider->error(),
                 std::optional<QString>(u"Failed to load onboarding: Onboarding did not respond within 15s"_s));
        QVERIFY(!m_provider->isLoading());
        QVERIFY(!m_provider->config());
        QCOMPARE(statusReads(), 1);
        QCOMPARE(m_clock->liveTimers(), 0);
    }

    // After an accepted kick-off the polls fire at 20 s, then 15, 15, 15, 10 × 5, then 5 s
    // apart; a failed poll keeps the status and polls on; completion stops and asks for the
    // summary once; no timer is left.
    void pollsFasterTheLongerAStepRuns()
    {
        loaded(status(u"IN_PROGRESS"_s, {}, u"introduction"_s));
        m_backend.on(u"PUT"_s, u"/onboarding/kick-off"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        int reads = 0;
        answerStatus([&reads](const FakeRequest &) {
            ++reads;
            if (reads == 4)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            if (reads == 13)
                return FakeResponse::json(status(u"COMPLETED"_s, {{u"research"_s, u"COMPLETED"_s}}));
            return FakeResponse::json(running());
        });
        m_backend.on(u"GET"_s, u"/onboarding/summary"_s,
                     FakeResponse::json(QJsonObject{{u"steps"_s, QJsonArray{}}, {u"totalCount"_s, 4}}));
        auto accepted = start(m_provider->submitStep(u"introduction"_s, OrderedJson::object()));
        QTRY_VERIFY(accepted->has_value());
        QVERIFY(**accepted);
        QCOMPARE(reads, 1); // the refresh after the kick-off
        const QList<int> gaps{20, 15, 15, 15, 10, 10, 10, 10, 10, 5, 5, 5};
        for (int i = 0; i < gaps.size(); ++i) {
            m_clock->advance(gaps.at(i) * 1000 - 1);
            QTest::qWait(5);
            QCOMPARE(reads, i + 1);
            m_clock->advance(1);
            QTRY_COMPARE(reads, i + 2);
            if (reads == 4) // the failed read kept the running step
                QTRY_VERIFY(m_provider->hasInProgressStep());
            if (i + 1 < gaps.size())
                QTRY_COMPARE(m_clock->liveTimers(), 1);
        }
        QTRY_COMPARE(m_provider->status()->overallStatus, OnboardingState::completed);
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/summary"_s).size(), 1);
        QTRY_VERIFY(!m_provider->isPolling());
        QCOMPARE(m_clock->liveTimers(), 0);
        m_clock->advance(60'000);
        QTest::qWait(20);
        QCOMPARE(reads, 13);
    }

    // A poll that finds nothing running on an unfinished onboarding stops without a summary.
    void aPollFindingNothingRunningStops()
    {
        loaded(running());
        QVERIFY(m_provider->isPolling());
        answerStatus(FakeResponse::json(status(u"IN_PROGRESS"_s, {{u"research"_s, u"COMPLETED"_s}})));
        m_clock->advance(20'000);
        QTRY_VERIFY(!m_provider->isPolling());
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/onboarding/summary"_s).isEmpty());
        QCOMPARE(m_clock->liveTimers(), 0);
    }

    // A poll answered after a skip does not bring the skipped step back; actions exclude each
    // other (a refused one sends nothing).
    void aLatePollDoesNotUndoASkip()
    {
        loaded(running());
        FakeResponse slow = FakeResponse::json(running());
        slow.delayMs = 400;
        answerStatus(slow);
        m_clock->advance(20'000);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding"_s, 2));
        m_backend.on(u"PUT"_s, u"/onboarding/steps/:id/skip"_s,
                     FakeResponse::json(status(u"IN_PROGRESS"_s, {{u"research"_s, u"SKIPPED"_s}})));
        auto skipped = start(m_provider->skipStep(u"research"_s));
        auto refused = start(m_provider->retryStep(u"research"_s));
        QTRY_VERIFY(refused->has_value());
        QVERIFY(!**refused);
        QTRY_VERIFY(skipped->has_value());
        QVERIFY(**skipped);
        QCOMPARE(m_provider->getStepStatus(u"research"_s).status, OnboardingStepState::skipped);
        QTest::qWait(600); // the poll's answer arrives
        QCOMPARE(m_provider->getStepStatus(u"research"_s).status, OnboardingStepState::skipped);
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/onboarding/steps/:id/retry"_s).isEmpty());
    }

    // A skip whose answer has a step running starts polling; one with nothing running does not.
    void aSkipThatStartsAStepPolls_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("polls");
        QTest::newRow("next step runs") << u"IN_PROGRESS"_s << true;
        QTest::newRow("next step waits") << u"PENDING"_s << false;
    }
    void aSkipThatStartsAStepPolls()
    {
        QFETCH(QString, next);
        QFETCH(bool, polls);
        loaded(status(u"IN_PROGRESS"_s, {{u"introduction"_s, u"COMPLETED"_s}}, u"research"_s));
        QVERIFY(!m_provider->isPolling());
        m_backend.on(u"PUT"_s, u"/onboarding/steps/:id/skip"_s,
                     FakeResponse::json(status(u"IN_PROGRESS"_s, {{u"research"_s, u"SKIPPED"_s}, {u"goals"_s, next}})));
        auto skipped = start(m_provider->skipStep(u"research"_s));
        QTRY_VERIFY(skipped->has_value());
        QVERIFY(**skipped);
        QCOMPARE(m_provider->isPolling(), polls);
        QCOMPARE(m_clock->liveTimers(), polls ? 1 : 0);
    }

    // A failed action keeps its prefix and the server's text; "Don't show again" sends its reason.
    void actionFailuresAndCompletion()
    {
        loaded(running());
        m_backend.on(u"POST"_s, u"/onboarding/steps/:id/retry"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"Retry refused"_s}}));
        auto retried = start(m_provider->retryStep(u"research"_s));
        QTRY_VERIFY(retried->has_value());
        QVERIFY(!**retried);
        QVERIFY(m_provider->error()->startsWith(u"Failed to retry step: "_s));
        QVERIFY(!m_provider->isSubmitting());
        m_backend.on(u"PUT"_s, u"/onboarding/complete"_s, FakeResponse::json(status(u"COMPLETED"_s, {})));
        auto completed = start(m_provider->completeOnboarding());
        QTRY_VERIFY(completed->has_value());
        QVERIFY(**completed);
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/onboarding/complete"_s).first().jsonObject(),
                 QJsonObject({{u"reason"_s, u"user_skipped"_s}}));
        QVERIFY(!m_provider->isPolling());
        QVERIFY(!m_provider->error());
    }

    // The introduction is pre-filled from the profile without doubling the name.
    void introductionPrefill_data()
    {
        QTest::addColumn<QJsonObject>("profile");
        QTest::addColumn<QString>("expected"); // "-": nothing
        QTest::newRow("name and intro") << QJsonObject{{u"name"_s, u" Asha "_s}, {u"introduction"_s, u"I bake"_s}}
                                        << u"Asha - I bake"_s;
        QTest::newRow("intro starting with the name")
            << QJsonObject{{u"data"_s, QJsonObject{{u"name"_s, u"Asha"_s}, {u"introduction"_s, u"Asha - I bake"_s}}}}
            << u"Asha - I bake"_s;
        QTest::newRow("intro alone") << QJsonObject{{u"introduction"_s, u"I bake"_s}} << u"I bake"_s;
        QTest::newRow("name alone") << QJsonObject{{u"name"_s, u"Asha"_s}} << u"Asha - "_s;
        QTest::newRow("neither") << QJsonObject{{u"name"_s, u"  "_s}} << u"-"_s;
    }
    void introductionPrefill()
    {
        QFETCH(QJsonObject, profile);
        QFETCH(QString, expected);
        m_backend.removeRoute(m_profileRoute);
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(profile));
        loaded(status(u"IN_PROGRESS"_s, {}));
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/user/profile"_s, 1));
        if (expected == u"-") {
            QTest::qWait(50);
            QVERIFY(!m_provider->initialIntroduction());
        } else {
            QTRY_COMPARE(m_provider->initialIntroduction(), std::optional<QString>(expected));
        }
    }

    // The last platform stays chosen; a new one goes last.
    void platformsToggle()
    {
        QSignalSpy changed(m_provider.get(), &OnboardingProvider::changed);
        m_provider->togglePlatform(u"twitter"_s);
        QCOMPARE(m_provider->onboardingPlatforms(), QStringList{u"twitter"_s});
        m_provider->togglePlatform(u"linkedin"_s);
        QCOMPARE(m_provider->onboardingPlatforms(), (QStringList{u"twitter"_s, u"linkedin"_s}));
        m_provider->togglePlatform(u"twitter"_s);
        QCOMPARE(m_provider->onboardingPlatforms(), QStringList{u"linkedin"_s});
        QCOMPARE(changed.count(), 3); // also when nothing changed
        m_provider->setLinkedinUsername(u" asha "_s);
        QCOMPARE(m_provider->linkedinUsername(), std::optional<QString>(u" asha "_s));
    }

    // After dispose nothing polls or notifies, also when a poll's answer was still out.
    void disposeStopsEverything()
    {
        loaded(running());
        FakeResponse slow = FakeResponse::json(running());
        slow.delayMs = 300;
        answerStatus(slow);
        m_clock->advance(20'000);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding"_s, 2));
        QSignalSpy changed(m_provider.get(), &OnboardingProvider::changed);
        m_provider->dispose();
        QTest::qWait(500);
        m_clock->advance(120'000);
        QTest::qWait(20);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_clock->liveTimers(), 0);
        QCOMPARE(statusReads(), 2);
    }
};

int runOnboardingProviderTests(int argc, char **argv)
{
    TestOnboardingProvider test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onboarding_provider.moc"
