// The strips around the onboarding pages against the fake backend on a fake clock: the progress
// strip's numbers and greeting, the flavour strip's rotation, the ingestion strip's reads, settle
// and fade, card and dock, and the older flow's progress bar and placeholders.
#include "app/service_locator.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/onboarding_flavor_strip.h"
#include "features/onboarding/onboarding_progress.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "features/onboarding/onboarding_step_list_skeleton.h"
#include "features/onboarding/setup_progress_bar.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "shell/onboarding_chrome_shell.h"
#include "test_env.h"
#include "theme/app_fonts.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

QJsonObject connector(const QString &key, const QString &state, const QString &label = {})
{
    QJsonObject o{{u"connector"_s, key}, {u"state"_s, state}};
    if (!label.isEmpty())
        o.insert(u"label"_s, label);
    return o;
}

QJsonObject reply(const QList<QJsonObject> &connectors)
{
    QJsonArray list;
    for (const QJsonObject &c : connectors)
        list.append(c);
    return QJsonObject{{u"connectors"_s, list}};
}

User named(const std::optional<QString> &name)
{
    User u;
    u.id = u"u1"_s;
    u.name = name;
    return u;
}

// A page of a given width holding one ingestion strip on the fake clock.
struct StripPage {
    QWidget window;
    QWidget *page = nullptr;
    IngestionProgressStrip *strip = nullptr;

    StripPage(FakePollClock &clock, int width)
    {
        window.resize(width, 700);
        page = new QWidget(&window);
        page->resize(width, 700);
        auto *layout = new QVBoxLayout(page);
        strip = new IngestionProgressStrip(OnboardingWalkerApi(), page);
        strip->setClock(clock);
        layout->addWidget(strip);
        layout->addStretch(1);
        window.show();
    }
};

} // namespace

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(OnboardingChipState)
Q_DECLARE_METATYPE(OnboardingProgress::Tone)
Q_DECLARE_METATYPE(OnboardingProgress::Indicator)

class OnboardingStripsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    int count(const QString &path) const { return m_backend.requestsTo(u"GET"_s, path).size(); }
    int reads() const { return count(u"/onboarding/ingestion-status"_s); }
    void serve(const QList<QJsonObject> &connectors, int delayMs = 0)
    {
        m_backend.clearRoutes(); // the first route that matches answers
        FakeResponse r = FakeResponse::json(reply(connectors));
        r.delayMs = delayMs;
        m_backend.on(u"GET"_s, u"/onboarding/ingestion-status"_s, r);
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ServiceLocator::instance().authService().setCurrentUserForTesting(named(u"Ada"_s));
    }

    // ---- the progress strip ----

    // The host's numbers win and no GET goes out; more done than there are steps fills the
    // track but still reads as sent.
    void progressStripTakesTheHostsNumbers_data()
    {
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("count");
        QTest::addColumn<qreal>("fraction");
        QTest::newRow("3 of 7") << 3 << 7 << u"3 of 7"_s << 3.0 / 7;
        QTest::newRow("9 of 7") << 9 << 7 << u"9 of 7"_s << 1.0;
        QTest::newRow("2 of 5") << 2 << 5 << u"2 of 5"_s << 0.4;
    }
    void progressStripTakesTheHostsNumbers()
    {
        QFETCH(int, completed);
        QFETCH(int, total);
        QFETCH(QString, count);
        QFETCH(qreal, fraction);
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, FakeResponse::json(QJsonObject{}));
        OnboardingProgressStrip strip(completed, total);
        strip.show();
        QTest::qWait(50);
        QCOMPARE(this->count(u"/onboarding/state"_s), 0);
        QVERIFY(strip.hasContent());
        QCOMPARE(strip.label()->text(), count);
        QCOMPARE(strip.findChild<SetupProgressBar *>()->target(), fraction);
        QCOMPARE(strip.findChild<SetupProgressBar *>()->accessibleName(), u"Setup progress"_s);
        QCOMPARE(strip.findChild<SetupProgressBar *>()->accessibleDescription(), count);
    }

    // Read for itself: the numbers of one GET; a total of 0, sent or read, and a failed read
    // draw nothing at all, greeting included, and nothing is tried again.
    void progressStripReadsOnceAndHidesAtZero_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<QString>("count"); // empty: nothing drawn
        QTest::newRow("read") << 200 << QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 2}, {u"total"_s, 5}}}}
                              << u"2 of 5"_s;
        QTest::newRow("total 0") << 200
                                 << QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 0}, {u"total"_s, 0}}}}
                                 << QString();
        QTest::newRow("no progress") << 200 << QJsonObject{} << QString();
        QTest::newRow("500") << 500 << QJsonObject{{u"message"_s, u"down"_s}} << QString();
    }
    void progressStripReadsOnceAndHidesAtZero()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, state);
        QFETCH(QString, count);
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, FakeResponse::json(status, state));
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *strip = new OnboardingProgressStrip(std::optional<OnboardingWalkerApi>(), &window);
        layout->addWidget(strip);
        window.show();
        QTRY_VERIFY(strip->isReady());
        QTest::qWait(50);
        QCOMPARE(this->count(u"/onboarding/state"_s), 1);
        QCOMPARE(strip->hasContent(), !count.isEmpty());
        QCOMPARE(strip->greetingLabel()->isVisible(), !count.isEmpty());
        if (count.isEmpty())
            QCOMPARE(strip->sizeHint().height(), 0);
        else
            QCOMPARE(strip->label()->text(), count);
        // Zero given by the host draws nothing either.
        OnboardingProgressStrip given(0, 0);
        given.show();
        QVERIFY(!given.hasContent());
        QVERIFY(!given.greetingLabel()->isVisible());
    }

    void progressStripGreets_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<QString>>("hook");
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("hookLine"); // empty: no second line
        using S = std::optional<QString>;
        QTest::newRow("name") << S(u"Ada"_s) << S() << u"Hi, Ada. Let's get you set up quickly."_s << QString();
        QTest::newRow("name trimmed, hook")
            << S(u"  Ada Byron "_s) << S(u"  you bake at dawn "_s) << u"Hi, Ada Byron. Let's get you set up quickly."_s
            << u"And btw, you bake at dawn"_s;
        QTest::newRow("blank name") << S(u"   "_s) << S(u"   "_s) << u"Let's get you set up quickly."_s << QString();
        QTest::newRow("no name") << S() << S(u"hi"_s) << u"Let's get you set up quickly."_s << u"And btw, hi"_s;
    }
    void progressStripGreets()
    {
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<QString>, hook);
        QFETCH(QString, greeting);
        QFETCH(QString, hookLine);
        ServiceLocator::instance().authService().setCurrentUserForTesting(named(name));
        OnboardingProgressStrip strip(1, 4);
        strip.setHookText(hook);
        strip.show();
        QCOMPARE(strip.greetingLabel()->text(), greeting);
        QCOMPARE(strip.hookLabel()->isVisible(), !hookLine.isEmpty());
        if (!hookLine.isEmpty()) {
            QCOMPARE(strip.hookLabel()->text(), hookLine);
            QVERIFY(strip.hookLabel()->font().italic());
        }
    }

    // ---- the flavour strip ----

    // A seeded source makes the lines foreseeable: every tick picks at random, moving on by one
    // when it would repeat; one line never starts a clock; hidden, no clock is left.
    void flavourStripRotates_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("1 line") << 1;
        QTest::newRow("2 lines") << 2;
        QTest::newRow("5 lines") << 5;
    }
    void flavourStripRotates()
    {
        QFETCH(int, lines);
        PersonaRole role;
        role.id = u"baker"_s;
        for (int i = 0; i < lines; ++i)
            role.flavorLines << u"Line %1."_s.arg(i);
        FakePollClock clock;
        OnboardingFlavorStrip strip(role, 4000, QMargins(), QRandomGenerator(7));
        strip.setClock(clock);
        strip.show();
        QCOMPARE(strip.isTicking(), lines >= 2);
        QCOMPARE(clock.liveTimers(), lines >= 2 ? 1 : 0);

        QRandomGenerator twin(7);
        int expected = int(twin.bounded(lines));
        QCOMPARE(strip.currentIndex(), expected);
        for (int tick = 0; tick < 8; ++tick) {
            const QString before = strip.currentLine();
            clock.advance(4000);
            if (lines >= 2) {
                int r = int(twin.bounded(lines));
                if (r == expected)
                    r = (r + 1) % lines;
                expected = r;
                QVERIFY(strip.currentLine() != before);
                QVERIFY(strip.isFading());
            }
            QCOMPARE(strip.currentIndex(), expected);
            QCOMPARE(strip.lineKey(), u"flavor-"_s + role.flavorLines.at(expected));
            QVERIFY(strip.findChild<QLabel *>(strip.lineKey()));
        }
        QVERIFY(strip.isPulsing());
        strip.hide();
        QCOMPARE(clock.liveTimers(), 0);
        QVERIFY(!strip.isPulsing());
    }

    // A role with fewer lines never reads past the end; a role without lines shows nothing.
    void flavourStripRoleChange()
    {
        PersonaRole five;
        five.id = u"a"_s;
        five.flavorLines = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
        OnboardingFlavorStrip strip(five, 4000, QMargins(), QRandomGenerator(3));
        PersonaRole two = five;
        two.flavorLines = {u"x"_s, u"y"_s};
        strip.setRole(two); // the same id keeps the index
        QVERIFY(two.flavorLines.contains(strip.currentLine()));
        PersonaRole none;
        OnboardingFlavorStrip empty(none, 4000);
        QVERIFY(empty.isHidden());
        empty.show();
        QVERIFY(!empty.isTicking());
    }

    // ---- the ingestion strip ----

    // A read at once, then one 4 s after each answer has come: a slow answer moves the next read.
    void ingestionReadsAfterEachAnswer()
    {
        serve({connector(u"instagram"_s, u"learning"_s, u"Instagram posts"_s), connector(u"gmail"_s, u"done"_s)}, 400);
        FakePollClock clock;
        StripPage p(clock, 700);
        QTRY_COMPARE(reads(), 1);
        QVERIFY(p.strip->isReading());
        clock.advance(8000); // the answer is not in: no wait runs yet
        QCOMPARE(reads(), 1);
        QTRY_VERIFY(p.strip->isPolling());
        QVERIFY(!p.strip->isReading());
        clock.advance(3999);
        QTest::qWait(20);
        QCOMPARE(reads(), 1);
        clock.advance(1);
        QTRY_COMPARE(reads(), 2);
        QCOMPARE(p.strip->rowTexts(), (QStringList{u"Instagram posts, learning"_s, u"gmail, done"_s}));
        QVERIFY(p.strip->isVisible());
    }

    // An empty list, a 500 or a reply of the wrong shape hides the strip and ends the reads.
    void ingestionEmptyOrFailedHides_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("empty list") << 200 << QJsonObject{{u"connectors"_s, QJsonArray()}};
        QTest::newRow("500") << 500 << QJsonObject{{u"message"_s, u"down"_s}};
        QTest::newRow("no list") << 200 << QJsonObject{};
    }
    void ingestionEmptyOrFailedHides()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        m_backend.on(u"GET"_s, u"/onboarding/ingestion-status"_s, FakeResponse::json(status, body));
        FakePollClock clock;
        StripPage p(clock, 700);
        QTRY_COMPARE(reads(), 1);
        QTRY_VERIFY(!p.strip->isReading());
        QVERIFY(!p.strip->isVisible());
        QVERIFY(!p.strip->isPolling());
        QCOMPARE(clock.liveTimers(), 0);
        clock.advance(20000);
        QTest::qWait(20);
        QCOMPARE(reads(), 1);
    }

    // All settled at the first answer: the rows stay 10 s, fade over 600 ms and go; one read only.
    void ingestionSettledFadesAway()
    {
        serve({connector(u"gmail"_s, u"done"_s, u"Gmail inbox"_s), connector(u"x"_s, u"not_started"_s)});
        FakePollClock clock;
        StripPage p(clock, 700);
        QTRY_VERIFY(p.strip->isVisible());
        QVERIFY(p.strip->isSettleWaiting());
        QVERIFY(!p.strip->isPolling());
        QCOMPARE(p.strip->rowTexts(), (QStringList{u"Gmail inbox, done"_s, u"x, not learning"_s}));
        // The unsettled state shows no mark, the done one a check.
        QCOMPARE(p.strip->findChildren<QWidget *>(u"ingestionCheck"_s).size(), 1);
        QCOMPARE(p.strip->findChildren<QWidget *>(u"ingestionSpinner"_s).size(), 0);
        clock.advance(9999);
        QVERIFY(!p.strip->isFading());
        clock.advance(1);
        QVERIFY(p.strip->isFading());
        QVERIFY(p.strip->isVisible());
        QTRY_VERIFY(!p.strip->isVisible());
        QVERIFY(!p.strip->wantsShown());
        QCOMPARE(clock.liveTimers(), 0);
        QCOMPARE(reads(), 1);
    }

    // On a wide window: the dock shimmers while something learns and offers its close control
    // once all have settled; the close hides it at once and the settle wait goes with it. On a
    // narrow window neither, with the heading over the card; crossing 840 px switches.
    void ingestionDockAndCard()
    {
        serve({connector(u"instagram"_s, u"learning"_s, u"Instagram posts"_s)});
        FakePollClock clock;
        StripPage p(clock, 1200);
        QTRY_VERIFY(p.strip->isVisible());
        QVERIFY(p.strip->isWide());
        QVERIFY(p.strip->isShimmering());
        QVERIFY(!p.strip->closeButton());
        QVERIFY(!p.strip->label()->isVisible());
        QVERIFY(p.strip->width() <= IngestionProgressStrip::dockMaxWidth ||
                p.strip->findChild<QWidget *>(u"ingestionCard"_s)->width() <= IngestionProgressStrip::dockMaxWidth);

        p.window.resize(700, 700);
        p.page->resize(700, 700);
        QTRY_VERIFY(!p.strip->isWide());
        QVERIFY(!p.strip->isShimmering());
        QVERIFY(p.strip->label()->isVisible());
        QCOMPARE(p.strip->label()->text(), u"What I am learning"_s);
        p.window.resize(1200, 700);
        p.page->resize(1200, 700);
        QTRY_VERIFY(p.strip->isShimmering());

        serve({connector(u"instagram"_s, u"done"_s, u"Instagram posts"_s)});
        clock.advance(IngestionProgressStrip::pollMs);
        QTRY_VERIFY(p.strip->closeButton());
        QVERIFY(!p.strip->isShimmering());
        QVERIFY(p.strip->isSettleWaiting());
        QCOMPARE(p.strip->closeButton()->accessibleName(), u"Close"_s);
        QTest::mouseClick(p.strip->closeButton(), Qt::LeftButton);
        QVERIFY(!p.strip->isVisible());
        QVERIFY(!p.strip->isSettleWaiting());
        QCOMPARE(clock.liveTimers(), 0);
        clock.advance(20000);
        QVERIFY(!p.strip->isVisible());
        QCOMPARE(reads(), 2);
    }

    // Floating in the shell's lower left corner, the dock takes the height its rows need after
    // every answer, the one that settles them and brings the close control too.
    void ingestionDockFitsItsRows()
    {
        serve({connector(u"instagram"_s, u"learning"_s, u"Instagram posts"_s),
               connector(u"gmail"_s, u"queued"_s, u"Gmail inbox"_s)});
        FakePollClock clock;
        auto *strip = new IngestionProgressStrip(OnboardingWalkerApi());
        strip->setClock(clock);
        OnboardingChromeShell::Inputs in;
        in.child = new QLabel(u"page"_s);
        in.ingestionStrip = strip;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new OnboardingChromeShell(in));
        window.resize(1200, 800);
        window.show();
        const auto inside = [strip](QWidget *w) {
            return w && w->isVisible() && strip->rect().contains(QRect(w->mapTo(strip, QPoint()), w->size()));
        };
        const auto fits = [&] {
            const QList<QWidget *> rows = strip->findChildren<QWidget *>(u"desktopConnectorRow"_s);
            return strip->isVisible() && rows.size() == 2 && std::all_of(rows.cbegin(), rows.cend(), inside);
        };
        QTRY_VERIFY(fits());

        serve({connector(u"instagram"_s, u"done"_s, u"Instagram posts"_s),
               connector(u"gmail"_s, u"done"_s, u"Gmail inbox"_s)});
        clock.advance(IngestionProgressStrip::pollMs);
        QTRY_VERIFY(strip->closeButton());
        QTRY_VERIFY(fits());
        QVERIFY(inside(strip->closeButton()));
    }

    // Narrow and settled: still no close control.
    void ingestionCardHasNoClose()
    {
        serve({connector(u"gmail"_s, u"done"_s)});
        FakePollClock clock;
        StripPage p(clock, 700);
        QTRY_VERIFY(p.strip->isVisible());
        QVERIFY(!p.strip->closeButton());
        QVERIFY(!p.strip->isShimmering());
    }

    // Hidden, nothing ticks and nothing reads; shown again it reads at once. Destroyed while a
    // read is out, nothing is left: no timer, no late change.
    void ingestionNothingLeftBehind()
    {
        serve({connector(u"instagram"_s, u"learning"_s)});
        FakePollClock clock;
        {
            StripPage p(clock, 1200);
            QTRY_VERIFY(p.strip->isPolling());
            QVERIFY(p.strip->isShimmering());
            p.page->hide();
            QVERIFY(!p.strip->isPolling());
            QVERIFY(!p.strip->isShimmering());
            QCOMPARE(clock.liveTimers(), 0);
            clock.advance(20000);
            QCOMPARE(reads(), 1);
            p.page->show();
            QTRY_COMPARE(reads(), 2);
            QTRY_VERIFY(p.strip->isPolling());
            serve({connector(u"instagram"_s, u"learning"_s)}, 300);
            clock.advance(IngestionProgressStrip::pollMs);
            QTRY_COMPARE(reads(), 3);
            QVERIFY(p.strip->isReading());
        }
        QCOMPARE(clock.liveTimers(), 0);
        QTest::qWait(400);
        clock.advance(20000);
        QCOMPARE(reads(), 3);

        // The flavour strip and the progress strip let go of theirs too.
        PersonaRole role;
        role.flavorLines = {u"a"_s, u"b"_s};
        auto host = std::make_unique<QWidget>();
        auto *flavour = new OnboardingFlavorStrip(role, 4000, QMargins(), QRandomGenerator(1), host.get());
        flavour->setClock(clock);
        FakeResponse slow = FakeResponse::json(QJsonObject{});
        slow.delayMs = 300;
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, slow);
        auto *progress = new OnboardingProgressStrip(std::optional<OnboardingWalkerApi>(), host.get());
        Q_UNUSED(progress);
        host->show();
        QCOMPARE(clock.liveTimers(), 1);
        QTRY_COMPARE(count(u"/onboarding/state"_s), 1);
        host.reset();
        QCOMPARE(clock.liveTimers(), 0);
        QTest::qWait(400);
    }

    // ---- the older flow's bar and placeholders ----

    void progressBarPercent_data()
    {
        QTest::addColumn<qreal>("progress");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("fill");
        QTest::newRow("0.125") << 0.125 << u"13%"_s << 0.125;
        QTest::newRow("0") << 0.0 << u"0%"_s << 0.0;
        QTest::newRow("1.5") << 1.5 << u"100%"_s << 1.0;
        QTest::newRow("-0.2") << -0.2 << u"0%"_s << 0.0;
        QTest::newRow("0.994") << 0.994 << u"99%"_s << 0.994;
    }
    void progressBarPercent()
    {
        QFETCH(qreal, progress);
        QFETCH(QString, text);
        QFETCH(qreal, fill);
        OnboardingProgress bar({}, progress, std::nullopt);
        QCOMPARE(bar.percentLabel()->text(), text);
        QCOMPARE(bar.bar()->target(), fill);
    }

    // Chip colours go current, completed, failed, other; marks go in progress, completed,
    // skipped, failed, number.
    void stepChipOrders_data()
    {
        using S = OnboardingChipState;
        using T = OnboardingProgress::Tone;
        using I = OnboardingProgress::Indicator;
        QTest::addColumn<S>("state");
        QTest::addColumn<bool>("current");
        QTest::addColumn<T>("tone");
        QTest::addColumn<I>("mark");
        QTest::newRow("current and completed") << S::completed << true << T::current << I::checkCircle;
        QTest::newRow("current in progress") << S::inProgress << true << T::current << I::spinner;
        QTest::newRow("pending") << S::pending << false << T::other << I::number;
        QTest::newRow("skipped") << S::skipped << false << T::other << I::skipMark;
        QTest::newRow("failed") << S::failed << false << T::failed << I::errorCircle;
        QTest::newRow("in progress") << S::inProgress << false << T::other << I::spinner;
    }
    void stepChipOrders()
    {
        QFETCH(OnboardingChipState, state);
        QFETCH(bool, current);
        QFETCH(OnboardingProgress::Tone, tone);
        QFETCH(OnboardingProgress::Indicator, mark);
        QCOMPARE(OnboardingProgress::toneFor(state, current), tone);
        QCOMPARE(OnboardingProgress::indicatorFor(state), mark);
        OnboardingProgress bar({{u"a"_s, u"Intro"_s, OnboardingChipState::completed}, {u"b"_s, u"Research"_s, state}},
                               0.5, current ? std::optional(u"b"_s) : std::nullopt);
        QCOMPARE(bar.chips().size(), 2);
        QVERIFY(bar.chips().at(1)->accessibleName().startsWith(u"2. Research, "_s));
    }

    void placeholders()
    {
        OnboardingStepListSkeleton none(0);
        none.show();
        QCOMPARE(none.sizeHint().height(), 0);
        QVERIFY(!none.isAnimating());
        OnboardingStepListSkeleton five(5);
        five.show();
        QVERIFY(five.isAnimating());
        QVERIFY(five.sizeHint().height() > 0);
        QCOMPARE(OnboardingSkeleton::chipWidths(), (QList<int>{80, 100, 120, 80, 100}));
        const QList<SkeletonShape> shapes = OnboardingSkeleton::shapesFor(600);
        for (const SkeletonShape &s : shapes)
            QVERIFY2(s.rect.right() <= 600 && s.rect.left() >= 0, "a block outside the placeholder");
    }
};

QTEST_MAIN(OnboardingStripsTest)
#include "tst_onboarding_strips.moc"
