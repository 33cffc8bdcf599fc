/*
 * Opens the command hub in a real window with router against a recording fake backend, a
 * hand-driven clock and a fake audio player. init() installs clock, player factory and user before
 * a hub exists. A test adds its own routes first; openHub() then adds default answers behind them,
 * sets the session, opens the window, selects the acting team and waits for the live sections to
 * load. The tests press rows and read back the router's location, the toasts and the recorded
 * requests. The logout test has to stay last because it ends the session.
 */
#include "app/root_scope.h"
#include "app/service_locator.h"
#include "app_window.h"
#include "fake_backend.h"
#include "fake_digest_audio_player.h"
#include "fake_poll_clock.h"
#include "features/home/ccc_page.h"
#include "features/home/ccc_parts.h"
#include "features/home/profile_parts.h"
#include "features/onboarding/onboarding_page.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/toast_queue.h"
#include "models/audit_report.h"
#include "models/digest.h"
#include "providers/theme_provider.h"
#include "recording_ui_host.h"
#include "services/app/app_version.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/dashboard/digest_service.h"
#include "services/logging/file_logger.h"
#include "state/floating_composer_metrics.h"
#include "test_env.h"
#include "test_records.h"
#include "view_models/team_context_view_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// The permission keys are split into three groups so that a case can leave out a whole group and
// show which sections and rows depend on it.
const QStringList kOfficeKeys{u"task_view"_s,        u"calendar_view"_s, u"notes_management"_s,
                              u"files_management"_s, u"reviews_view"_s,  u"ads_view"_s};
const QStringList kPeopleKeys{u"team_view"_s, u"contacts_view"_s, u"supporters_view"_s, u"leader_support_view"_s};
const QStringList kOtherKeys{u"ai_chat"_s, u"analytics_access"_s, u"digest_view"_s};

// Writes granted keys only; a key that is not granted is absent from the object, not false.
QJsonObject grant(const QStringList &keys)
{
    QJsonObject out;
    for (const QString &k : keys)
        out.insert(k, true);
    return out;
}

// Reads the shared queue, so it sees every toast since cleanup() last cleared it, in queue order.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

// Matches the text or the accessible name, and only visible buttons, so a hidden one with the same
// label is passed over. Returns null when none matches, which press() reports as a failure.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

QJsonObject conversation(const QString &id, const QString &title, const QJsonArray &messages)
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"messages"_s, messages}};
}

// The envelope with "status" that most routes here use. The digest routes answer with a boolean
// "success" instead and are written out where they are served.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// The id contains a space on purpose, so a test can see whether it is encoded in a request path.
// The audio address is a parameter because it decides whether a press generates audio first or
// plays at once.
QJsonObject digestJson(const QJsonValue &audioUrl)
{
    return {{u"id"_s, u"dg 1"_s},
            {u"userId"_s, u"u1"_s},
            {u"digestType"_s, u"EVENING"_s},
            {u"content"_s, u"# Today\nThree things moved."_s},
            {u"audioUrl"_s, audioUrl},
            {u"summary"_s, u"Quiet day"_s},
            {u"createdAt"_s, u"2026-03-02T18:00:00Z"_s}};
}

// Interprets the hour in the machine's own time zone, so 7:00 is 7:00 for the hub wherever the
// test runs.
qint64 localMs(int hour, int minute) { return QDateTime(QDate(2026, 3, 2), QTime(hour, minute)).toMSecsSinceEpoch(); }

} // namespace

// Lets the data tables below carry an optional string as a column and fetch it again.
Q_DECLARE_METATYPE(std::optional<QString>)

// The command hub against the fake backend, with a fake player and clock: its sections and
// gates, the digest player, the live sections, the settings actions and the support tools.
class HubTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    test::AppWindow m_app;
    // Owned here while the hub gets only the bare pointer, so it must stay alive as long as a hub
    // is open.
    std::unique_ptr<test::FakePollClock> m_clock;
    // The player is created with the parent that the hub passes in and dies with it; QPointer then
    // turns null and does not dangle.
    QPointer<test::FakeDigestAudioPlayer> m_player;

    // What a test did not serve itself.
    void serveDefaults()
    {
        m_backend.on(u"GET"_s, u"/conversations"_s, success(QJsonObject{{u"items"_s, QJsonArray{}}}));
        // The default digest has no audio address, so a press on play has to generate the audio
        // first.
        m_backend.on(u"GET"_s, u"/digest/latest"_s,
                     FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, digestJson(QString())}}));
        m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s, success(QJsonArray{}));
        // A null record stands for an account that has no audit yet.
        m_backend.on(u"GET"_s, u"/sm-audit/latest"_s, success(QJsonValue::Null));
    }

    // The id is always "u1"; a membership whose leader has that same id counts as the user's own
    // team. Calling this again replaces the user that init() signed in.
    void signIn(const std::optional<QString> &role = std::nullopt, const std::optional<QString> &name = u"Maya"_s)
    {
        User user;
        user.id = u"u1"_s;
        user.name = name;
        user.role = role;
        AuthService::instance().setCurrentUserForTesting(user);
    }

    // Opens the hub; with `member` set, acting for that membership first.
    CCCPage *openHub(int width = 600, const std::optional<SessionTeamMembership> &member = std::nullopt)
    {
        // After the test's own routes: the first route that matches answers.
        serveDefaults();
        // The session starts with an own workspace; a membership replaces it completely, so the
        // hub is either the user's own or a leader's.
        SessionContext session = test::operatorSession();
        if (member) {
            session.hasOwnWorkspace = false;
            session.teamMemberships = QList<SessionTeamMembership>{*member};
        }
        AuthService::instance().setSessionContextForTesting(session);
        // Serves the same session that is in memory, so a fetch of it cannot change whom the hub
        // acts for.
        m_backend.on(u"GET"_s, u"/auth/me"_s, test::sessionAnswer(session));
        if (!m_app.open({width, 1600}))
            return nullptr;
        // The scope belongs to the open window and the hub reads the team while it builds, so the
        // team is chosen after open() and before the navigation.
        if (member) {
            m_app.scope->teamContext().setAvailableTeams({*member});
            // Blocks until the asynchronous switch is done; going on earlier could build the hub
            // without the team.
            QCoro::waitFor(m_app.scope->teamContext().setCurrentTeam(member->leaderId, *member));
        }
        m_app.router->go(u"/unified-home/ccc"_s);
        CCCPage *page = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                // Looks the page up anew on each poll and accepts it only once conversations,
                // digest, audit and platforms have all finished, so tests can read the sections
                // without waiting themselves.
                page = m_app.window->findChild<CCCPage *>();
                return page && page->isVisible() && !page->isLoadingConversations() && !page->isLoadingDigest() &&
                       !page->isLoadingAudit() && page->hasLoadedPlatforms();
            },
            5000);
        // If the wait ran out before the platforms were loaded, the caller gets null, the same as
        // for a page that never appeared.
        return page && page->hasLoadedPlatforms() ? page : nullptr;
    }

    // As in a real team the leader is also the operator, so one id fills both fields. The default
    // name "Lena" is the one the banner and the copy toast are checked against.
    SessionTeamMembership membership(const QJsonObject &permissions, const QString &leaderId = u"leader-1"_s,
                                     const QString &name = u"Lena"_s)
    {
        SessionTeamMembership m = test::teamMembership(TeamMemberPermissions::fromJson(permissions));
        m.leaderId = leaderId;
        m.operatorId = leaderId;
        m.leaderName = name;
        m.isPrimary = true;
        return m;
    }

    // Searches one section only, since a label is unique just within its section. Returns null if
    // there is no such row.
    home::HubMenuRow *row(CCCPage *page, const QString &section, const QString &label)
    {
        for (home::HubMenuRow *r : page->rowsOf(section))
            if (r->item().label == label)
                return r;
        return nullptr;
    }

    // A failed check in here marks the test as failed but returns only from this helper, so the
    // calling test runs on to its next check.
    void press(QAbstractButton *button)
    {
        QVERIFY(button);
        // mouseClick aims at the centre of the button, so styling and layout must be done and the
        // width known before the click.
        button->ensurePolished();
        QTRY_VERIFY(button->isVisible() && button->width() > 0);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Waits up to three seconds, because a dialog opens some time after the press. Null means that
    // none was created.
    ElegantDialogFrame *dialog()
    {
        ElegantDialogFrame *d = nullptr;
        (void)QTest::qWaitFor([&] { return (d = m_app.window->findChild<ElegantDialogFrame *>()) && d->isVisible(); },
                              3000);
        return d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        m_backend.setRecording(true);
        AuthState::instance().setAuthenticated(true);
    }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // Starts at 7:00 local time; from then on the clock stands still unless a test advances
        // it.
        m_clock = std::make_unique<test::FakePollClock>(localMs(7, 0));
        // Must be in place before a hub is built. The factory notes the player in m_player so that
        // tests can reach it, and leaves ownership with the parent.
        CCCPage::setEnvironmentForTesting({[this](QObject *parent) {
                                               auto *player = new test::FakeDigestAudioPlayer(parent);
                                               m_player = player;
                                               return player;
                                           },
                                           m_clock.get()});
        signIn();
        // The metrics are shared by the whole process; a height set by an earlier test would
        // change the hub's bottom padding.
        FloatingComposerMetrics::instance()->setHeight(0);
    }
    void cleanup()
    {
        // The window goes first: an open hub still uses the clock and the player that the
        // environment supplied.
        m_app.close();
        // The queue is shared too, and a left-over toast could satisfy a check in the next test.
        ToastQueue::instance()->clear();
        // Removes the factory, which captures this object, and the pointer to the clock before
        // either becomes stale.
        CCCPage::setEnvironmentForTesting({});
    }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }

    // ---- Sections and gates

    void sectionsFollowThePermissions_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QString>("leaderId");
        QTest::addColumn<QStringList>("outline");
        QTest::addColumn<QStringList>("office");
        QTest::addColumn<int>("reports");
        QTest::addColumn<bool>("onboarding");
        const QStringList everyOffice{
            u"Tasks"_s,          u"Calendar"_s,      u"Notes"_s,     u"Documents"_s, u"My Broadcasts"_s,
            u"Latest Updates"_s, u"Your Activity"_s, u"Messaging"_s, u"Reviews"_s,   u"Ads"_s};
        const QStringList all = kOfficeKeys + kPeopleKeys + kOtherKeys;
        // The outline lists sections and the gaps between them in order, so a wrong space fails
        // the comparison as much as a missing section.
        const QStringList full{
            u"CONVERSATIONS"_s, u"gap 24"_s,   u"ANALYTICS"_s, u"gap 24"_s,      u"AUDIT & COMPETITIVE INTELLIGENCE"_s,
            u"gap 24"_s,        u"OFFICE"_s,   u"gap 24"_s,    u"REPORTS ON"_s,  u"gap 24"_s,
            u"DIGESTS"_s,       u"gap 24"_s,   u"PEOPLE"_s,    u"gap 24"_s,      u"NOTIFICATIONS"_s,
            u"gap 24"_s,        u"SETTINGS"_s, u"gap 24"_s,    u"DIAGNOSTICS"_s, u"gap 32"_s,
            u"footer"_s,        u"gap 16"_s};
        // In the own workspace nothing is gated, although no key is granted; there is no banner
        // and no gap above the first section, and the Onboarding row is offered.
        QTest::newRow("own workspace") << false << QStringList() << QString() << full << everyOffice << 4 << true;
        QTest::newRow("member for another leader")
            << true << all << u"leader-1"_s << QStringList{u"banner"_s, u"gap 16"_s} + full << everyOffice << 4
            << false;
        // The leader is the signed-in user "u1", so no banner shows, but the 16 px gap under it
        // stays.
        QTest::newRow("member of an own team: no banner")
            << true << all << u"u1"_s << QStringList{u"gap 16"_s} + full << everyOffice << 4 << false;
        QStringList noAnalytics = full;
        // Removes entries 2 to 5: ANALYTICS, its gap, the audit section and its gap. OFFICE then
        // follows the first gap directly, and the reports shrink from four rows to two.
        noAnalytics.erase(noAnalytics.begin() + 2, noAnalytics.begin() + 6);
        QTest::newRow("without analytics_access")
            << true << kOfficeKeys + kPeopleKeys + QStringList{u"ai_chat"_s, u"digest_view"_s} << u"leader-1"_s
            << QStringList{u"banner"_s, u"gap 16"_s} + noAnalytics << everyOffice << 2 << false;
        QStringList noPeople = full;
        // Removes the heading only, so two gaps of 24 px stand next to each other where PEOPLE
        // was.
        noPeople.removeAt(noPeople.indexOf(u"PEOPLE"_s));
        QTest::newRow("no people keys: the gap stays")
            << true << kOfficeKeys + kOtherKeys << u"leader-1"_s << QStringList{u"banner"_s, u"gap 16"_s} + noPeople
            << everyOffice << 4 << false;
        // Broadcasts, updates, activity and messaging need no office key, so the section stays
        // with these four rows.
        QTest::newRow("no office keys: four rows")
            << true << kPeopleKeys + kOtherKeys << u"leader-1"_s << QStringList{u"banner"_s, u"gap 16"_s} + full
            << QStringList{u"My Broadcasts"_s, u"Latest Updates"_s, u"Your Activity"_s, u"Messaging"_s} << 4 << false;
    }
    void sectionsFollowThePermissions()
    {
        QFETCH(bool, member);
        QFETCH(QStringList, granted);
        QFETCH(QString, leaderId);
        QFETCH(QStringList, outline);
        QFETCH(QStringList, office);
        QFETCH(int, reports);
        QFETCH(bool, onboarding);
        // Without a membership the granted keys and the leader id are unused, which is why the
        // first case leaves them empty.
        CCCPage *page = member ? openHub(600, membership(grant(granted), leaderId)) : openHub();
        QVERIFY(page);
        QCOMPARE(page->outline(), outline);
        QCOMPARE(page->labelsOf(u"OFFICE"_s), office);
        QCOMPARE(page->rowsOf(u"REPORTS ON"_s).size(), reports);
        QCOMPARE(page->labelsOf(u"SETTINGS"_s).contains(u"Onboarding"_s), onboarding);
        // The banner's presence is already settled by the outline; here only its wording is
        // checked, where there is one.
        if (page->banner())
            QCOMPARE(page->banner()->accessibleName(), u"Acting on behalf of Lena"_s);
        // Only "Broadcast Requests" carries its dot of its own.
        QVERIFY(row(page, u"NOTIFICATIONS"_s, u"Broadcast Requests"_s)->hasDot());
        QVERIFY(!row(page, u"NOTIFICATIONS"_s, u"Alerts"_s)->hasDot());
        // A row pushes its page over the hub.
        press(row(page, u"OFFICE"_s, u"Messaging"_s));
        QTRY_COMPARE(m_app.router->location(), u"/messaging"_s);
        // Being able to go back shows that the page was pushed on top and did not replace the hub.
        QVERIFY(m_app.router->canPop());
    }

    void theListEndsClearOfTheComposer_data()
    {
        QTest::addColumn<double>("composer");
        QTest::addColumn<int>("bottom");
        // The rows fit the larger of 160 and the composer's height plus 40: at 120 px both are
        // 160, at 200 px the composer wins with 240.
        QTest::newRow("hidden") << 0.0 << 160;
        QTest::newRow("120 px") << 120.0 << 160;
        QTest::newRow("200 px") << 200.0 << 240;
    }
    void theListEndsClearOfTheComposer()
    {
        QFETCH(double, composer);
        QFETCH(int, bottom);
        CCCPage *page = openHub();
        QVERIFY(page);
        // Set after the hub is open, so the padding has to follow a change of height and not just
        // read it once.
        FloatingComposerMetrics::instance()->setHeight(composer);
        QCOMPARE(page->bottomPadding(), bottom);
        auto *content = page->findChild<QWidget *>(u"cccContent"_s);
        QVERIFY(content && content->layout());
        // Checks the layout's real margin as well, since bottomPadding() could report a value that
        // was never applied.
        QCOMPARE(content->layout()->contentsMargins().bottom(), bottom);
        QCOMPARE(content->layout()->contentsMargins().top(), 16);
    }

    void onlyAFastRightSwipeOnANarrowWindowGoesHome_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("dx"); // over 100 ms
        QTest::addColumn<bool>("home");
        // A drag of 60 px in 100 ms is 600 px/s. The other rows each change one thing: 40 px is
        // too slow, -60 px goes the wrong way, and at 1200 px wide even 900 px/s does nothing.
        QTest::newRow("narrow, 600 px/s right") << 600 << 60 << true;
        QTest::newRow("narrow, 400 px/s right") << 600 << 40 << false;
        QTest::newRow("narrow, 600 px/s left") << 600 << -60 << false;
        QTest::newRow("expanded, 900 px/s right") << 1200 << 90 << false;
    }
    void onlyAFastRightSwipeOnANarrowWindowGoesHome()
    {
        QFETCH(int, width);
        QFETCH(int, dx);
        QFETCH(bool, home);
        CCCPage *page = openHub(width);
        QVERIFY(page);
        // Between two sections: no control of its own there.
        auto *content = page->findChild<QWidget *>(u"cccContent"_s);
        auto *office = page->rowsOf(u"OFFICE"_s).first()->parentWidget();
        // Starts above the OFFICE block, because a press on a row would be taken by that row and
        // not reach the page.
        const QPoint start(content->width() / 2, office->geometry().top() - 30);
        QTest::mousePress(content, Qt::LeftButton, {}, start);
        // Half the distance after 50 ms and the rest after another 50 ms gives a steady speed for
        // the velocity measurement.
        QTest::mouseMove(content, start + QPoint(dx / 2, 0), 50);
        QTest::mouseRelease(content, Qt::LeftButton, {}, start + QPoint(dx, 0), 50);
        // Three of the four cases expect no navigation, so a wrong one gets a moment to happen
        // before the check.
        QTest::qWait(30);
        QCOMPARE(m_app.router->location(), home ? u"/unified-home"_s : u"/unified-home/ccc"_s);
    }

    void theThemeRowCyclesBackToSystem()
    {
        CCCPage *page = openHub();
        QVERIFY(page);
        // The mode is set explicitly, so the cycle begins at a known point whatever an earlier run
        // left behind.
        m_app.scope->theme().setThemeMode(ThemeMode::system);
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            const QStringList labels = page->labelsOf(u"SETTINGS"_s);
            // The theme row is addressed by its place, the fifth in SETTINGS, because its label is
            // the current mode and changes with each press.
            const QString label = labels.at(4);
            seen << label;
            press(row(page, u"SETTINGS"_s, label));
            // The label must have changed before the next round reads it, or the same mode would
            // be noted twice.
            QTRY_VERIFY(page->labelsOf(u"SETTINGS"_s).at(4) != label);
        }
        // Three presses note the labels before each press; this adds the one after the last, which
        // closes the circle at "System".
        seen << page->labelsOf(u"SETTINGS"_s).at(4);
        QCOMPARE(seen, (QStringList{u"System"_s, u"Light"_s, u"Dark"_s, u"System"_s}));
        QCOMPARE(m_app.scope->theme().themeMode(), ThemeMode::system);
    }

    void restartingOnboardingAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("posts");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("toast");
        QTest::newRow("confirmed") << u"Restart"_s << 200 << 1 << u"/onboarding"_s << false;
        // The server would accept the reset here, so zero posts can only come from the cancelled
        // dialog.
        QTest::newRow("cancelled") << u"Cancel"_s << 200 << 0 << u"/unified-home/ccc"_s << false;
        QTest::newRow("failing") << u"Restart"_s << 500 << 1 << u"/unified-home/ccc"_s << true;
    }
    void restartingOnboardingAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(int, posts);
        QFETCH(QString, location);
        QFETCH(bool, toast);
        // The route is served even for the cancelled case; the body follows the status, with an
        // error message for anything but 200.
        m_backend.on(u"POST"_s, u"/onboarding/reset"_s,
                     FakeResponse::json(status, status == 200
                                                    ? QJsonObject{{u"status"_s, u"success"_s},
                                                                  {u"data"_s, QJsonObject{{u"isComplete"_s, false}}}}
                                                    : QJsonObject{{u"message"_s, u"down"_s}}));
        CCCPage *page = openHub();
        QVERIFY(page);
        press(row(page, u"SETTINGS"_s, u"Onboarding"_s));
        ElegantDialogFrame *d = dialog();
        QVERIFY(d);
        QCOMPARE(d->titleText()->text(), u"Restart Onboarding"_s);
        // Searches within the dialog, so no button of the hub behind it can match the answer.
        press(buttonNamed(d, answer));
        if (posts)
            QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/onboarding/reset"_s, posts));
        if (toast)
            QTRY_VERIFY(toastTitles().contains(u"Failed to restart onboarding"_s));
        if (location == u"/onboarding") {
            QTRY_COMPARE(m_app.router->location(), u"/onboarding"_s);
            // The step-card onboarding itself, not a stand-in, asking for its steps.
            QTRY_VERIFY([this] {
                auto *shown = m_app.window->findChild<OnboardingPage *>();
                return shown && shown->isVisible();
            }());
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding/config"_s, 1));
        } else {
            // When the hub should stay open there is nothing to wait for, so 100 ms pass before
            // the location is compared.
            QTest::qWait(100);
            QCOMPARE(m_app.router->location(), location);
        }
        // Compares the exact number at the end, which also catches a post after "Cancel" and a
        // second one after "Restart".
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/onboarding/reset"_s).size(), posts);
    }

    // ---- Digests

    void theBriefIsNamedByTheLocalHour_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("name");
        QTest::newRow("07:00") << 7 << 0 << u"Early Morning Brief"_s;
        QTest::newRow("10:00") << 10 << 0 << u"Late Morning Brief"_s;
        QTest::newRow("14:00") << 14 << 0 << u"Afternoon Brief"_s;
        QTest::newRow("20:00") << 20 << 0 << u"Evening Brief"_s;
        // The evening brief lasts through the night: one minute before six it is still the name,
        // and at seven the morning has begun.
        QTest::newRow("05:59") << 5 << 59 << u"Evening Brief"_s;
    }
    void theBriefIsNamedByTheLocalHour()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, name);
        // Checks the naming rule by itself first; the rest shows that the hub applies it to the
        // time of its own clock.
        QCOMPARE(DigestService::getCurrentDigestName(QDateTime::fromMSecsSinceEpoch(localMs(hour, minute))), name);
        // This destroys the clock from init(), to which the environment still points, so the
        // environment must be set again before a hub opens.
        m_clock = std::make_unique<test::FakePollClock>(localMs(hour, minute));
        CCCPage::setEnvironmentForTesting({nullptr, m_clock.get()});
        CCCPage *page = openHub();
        QVERIFY(page);
        QCOMPARE(page->digestHeader()->name(), name);
        QCOMPARE(page->digestHeader()->subtitle(), u"Your early morning digest"_s);
    }

    void aDigestWithoutAudioGeneratesItAtTheFirstPress()
    {
        // The ":id" segment matches any digest id, so the path that was really sent is checked
        // separately below.
        m_backend.on(
            u"POST"_s, u"/digest/:id/audio"_s,
            FakeResponse::json(QJsonObject{{u"success"_s, true},
                                           {u"data"_s, QJsonObject{{u"audioUrl"_s, u"https://media.test/dg.wav"_s}}}}));
        CCCPage *page = openHub();
        QVERIFY(page && m_player);
        home::DigestPlayerRow *player = page->digestPlayer();
        // The status text and an enabled button show that a digest without audio can still be
        // started.
        QCOMPARE(player->shownText(), u"Tap to listen"_s);
        QVERIFY(player->button()->isEnabled());
        press(player->button());
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/digest/dg 1/audio"_s, 1));
        // The id went out as one encoded segment.
        QVERIFY(
            m_backend.requestsTo(u"POST"_s, u"/digest/dg 1/audio"_s).first().target.startsWith("/digest/dg%201/audio"));
        // Playback begins only after the generated address has arrived, hence the retrying
        // comparison. One press gives both the generation and the start.
        QTRY_COMPARE(m_player->plays, 1);
        QCOMPARE(m_player->sources, (QList<QUrl>{QUrl(u"https://media.test/dg.wav"_s)}));
        // The bearer stays with the API: the player is handed a bare address.
        const Digest &digest = *page->digest();
        QCOMPARE(digest.audioUrl, u"https://media.test/dg.wav"_s);
        QCOMPARE(digest.id, u"dg 1"_s);
        QCOMPARE(digest.summary, u"Quiet day"_s);
        QCOMPARE(digest.content, u"# Today\nThree things moved."_s);
        QCOMPARE(digest.createdAt, QDateTime(QDate(2026, 3, 2), QTime(18, 0), Qt::UTC));
        QVERIFY(player->button()->showsPause());
        QCOMPARE(player->button()->accessibleName(), u"Pause digest"_s);
        // A second press pauses; nothing is generated again.
        press(player->button());
        QTRY_COMPARE(m_player->pauses, 1);
        QCOMPARE(m_player->plays, 1);
        // Still one request after two presses: once the digest has an address, the button only
        // starts and pauses.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/digest/dg 1/audio"_s).size(), 1);
        QCOMPARE(player->button()->accessibleName(), u"Play digest"_s);
    }

    void aGenerationWithoutAnAddressReturnsToReady_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        // Three ways to end up without a usable address: the field is missing, the server refuses,
        // or the address is not a web address. The last arrives as a success and must still be
        // turned down.
        QTest::newRow("no url") << QJsonObject{{u"success"_s, true}, {u"data"_s, QJsonObject{}}};
        QTest::newRow("refused") << QJsonObject{{u"success"_s, false}, {u"message"_s, u"busy"_s}};
        QTest::newRow("not http(s)") << QJsonObject{{u"success"_s, true},
                                                    {u"data"_s, QJsonObject{{u"audioUrl"_s, u"file:///etc/passwd"_s}}}};
    }
    void aGenerationWithoutAnAddressReturnsToReady()
    {
        QFETCH(QJsonObject, answer);
        m_backend.on(u"POST"_s, u"/digest/:id/audio"_s, FakeResponse::json(answer));
        CCCPage *page = openHub();
        QVERIFY(page && m_player);
        press(page->digestPlayer()->button());
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/digest/dg 1/audio"_s, 1));
        // The request being recorded does not mean that its answer was handled; the end of the
        // busy state does.
        QTRY_VERIFY(!page->digestPlayer()->button()->isBusy());
        QCOMPARE(page->digestPlayer()->shownText(), u"Tap to listen"_s);
        QCOMPARE(m_player->plays, 0);
        // No source may reach the player either, which matters for the file address: it must be
        // rejected before it is handed over.
        QVERIFY(m_player->sources.isEmpty());
    }

    void theTimesShowOnceItPlaysOrMoved_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qreal>("progress");
        // At position 0 and paused the status text stays, even though the length of 90 s is
        // already known.
        QTest::newRow("position 0, paused: the status")
            << false << qint64(0) << qint64(90000) << u"Tap to listen"_s << 0.0;
        // Playing shows the times even while the duration is unknown; progress is then 0 and no
        // division by zero takes place.
        QTest::newRow("duration 0: an empty bar") << true << qint64(5000) << qint64(0) << u"0:05 / 0:00"_s << 0.0;
        QTest::newRow("paused halfway") << false << qint64(45000) << qint64(90000) << u"0:45 / 1:30"_s << 0.5;
        // Minutes are not carried into hours: 3665 s is 61 minutes and 5 seconds, and 187 s is
        // 3:07. The bar stands at 187 / 3665.
        QTest::newRow("minutes past the hour")
            << true << qint64(187000) << qint64(3665000) << u"3:07 / 61:05"_s << 187.0 / 3665.0;
    }
    void theTimesShowOnceItPlaysOrMoved()
    {
        QFETCH(bool, playing);
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(QString, shown);
        QFETCH(qreal, progress);
        // This digest already has its address, so a press plays it directly. The route wins over
        // the default because it is added before openHub().
        m_backend.on(u"GET"_s, u"/digest/latest"_s,
                     FakeResponse::json(
                         QJsonObject{{u"success"_s, true}, {u"data"_s, digestJson(u"https://media.test/a.wav"_s)}}));
        CCCPage *page = openHub();
        QVERIFY(page && m_player);
        // Only the playing cases press the button; the paused ones just receive a position and a
        // duration from the player.
        if (playing) {
            press(page->digestPlayer()->button());
            QTRY_COMPARE(m_player->plays, 1);
        }
        m_player->reportDuration(duration);
        m_player->reportPosition(position);
        QCOMPARE(page->digestPlayer()->shownText(), shown);
        QCOMPARE(page->digestPlayer()->progress(), progress);
    }

    // ---- Conversations, analytics, audit

    void conversationsShowTheFirstTwo()
    {
        const QDateTime start(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
        // Fifty characters is the limit for a preview line, so a text of this length stays whole
        // and one more is cut.
        const QString fifty(50, u'a');
        // The first conversation has a slash in its id, no title and two messages; the second has
        // no messages; the third must not be shown. Together they cover the fallbacks, the cut and
        // the limit of two.
        m_backend.on(u"GET"_s, u"/conversations"_s,
                     success(QJsonObject{
                         {u"items"_s,
                          QJsonArray{conversation(u"c/1"_s, QString(),
                                                  {test::chatMessageJson(u"c/1"_s, u"m1"_s, 1, u"first"_s, start),
                                                   test::chatMessageJson(u"c/1"_s, u"m2"_s, 2, fifty + u"b"_s, start)}),
                                     conversation(u"c2"_s, u"Menu ideas"_s, {}),
                                     conversation(u"c3"_s, u"Third"_s,
                                                  {test::chatMessageJson(u"c3"_s, u"m3"_s, 1, fifty, start)})}}}));
        CCCPage *page = openHub();
        QVERIFY(page);
        const FakeRequest read = m_backend.requestsTo(u"GET"_s, u"/conversations"_s).first();
        QCOMPARE(read.queryValue(u"page"_s), u"1"_s);
        // One more is requested than the two that are shown.
        QCOMPARE(read.queryValue(u"limit"_s), u"3"_s);
        const QList<home::ConversationPreview *> previews = page->conversationPreviews();
        QCOMPARE(previews.size(), 2);
        QCOMPARE(previews.at(0)->title(), u"Untitled"_s);
        // The line comes from the last message, 51 characters long, and not from "first"; it keeps
        // 50 of them and adds three dots.
        QCOMPARE(previews.at(0)->subtitle(), fifty + u"..."_s);
        QCOMPARE(previews.at(1)->title(), u"Menu ideas"_s);
        QCOMPARE(previews.at(1)->subtitle(), u"No messages"_s);
        QCOMPARE(CCCPage::truncateText(fifty), fifty);
        press(previews.at(0));
        // The slash in "c/1" must travel as %2F, or the router would take it for another path
        // segment.
        QTRY_COMPARE(m_app.router->location(), u"/conversation/c%2F1"_s);
    }

    void analyticsMarksWhatIsNotConnected()
    {
        // The platform names differ in case on purpose: "YOUTUBE" must still match its row. An
        // expired account counts as not connected, the same as a missing one.
        m_backend.on(
            u"GET"_s, u"/user/social-media-accounts"_s,
            success(QJsonArray{QJsonObject{{u"platform"_s, u"YOUTUBE"_s}, {u"accountStatus"_s, u"ACTIVE"_s}},
                               QJsonObject{{u"platform"_s, u"tiktok"_s}, {u"accountStatus"_s, u"EXPIRED"_s}}}));
        CCCPage *page = openHub();
        QVERIFY(page);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/user/social-media-accounts"_s).first().queryValue(u"category"_s),
                 u"SOCIAL"_s);
        QStringList dotted;
        for (home::HubMenuRow *r : page->rowsOf(u"ANALYTICS"_s))
            if (r->hasDot())
                dotted << r->item().label;
        // Overview stands for no platform and YouTube is active, so these two are missing from the
        // list.
        QCOMPARE(dotted,
                 (QStringList{u"Twitter"_s, u"Facebook"_s, u"Instagram"_s, u"LinkedIn"_s, u"Snapchat"_s, u"TikTok"_s}));
        // A dotted row does not open its page; it explains itself in a toast that offers to
        // connect.
        press(row(page, u"ANALYTICS"_s, u"TikTok"_s));
        QTRY_VERIFY(toastTitles().contains(u"Not connected"_s));
        QCOMPARE(ToastQueue::instance()->items().last()->message, u"Connect your TikTok account to see analytics."_s);
        QAbstractButton *connect = nullptr;
        // The toast lies outside the hub page, so the button is looked for in the whole window,
        // and repeatedly until it is visible.
        QTRY_VERIFY((connect = buttonNamed(m_app.window.get(), u"Connect"_s)));
        QTest::mouseClick(connect, Qt::LeftButton);
        QTRY_COMPARE(m_app.router->location(), u"/settings"_s);
        // The connect action replaces the whole stack, so there is no way back to the hub from the
        // settings.
        QVERIFY(!m_app.router->canPop());
    }

    void overviewAndConnectedRowsOpenTheirPage_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("route");
        QTest::newRow("Overview") << u"Overview"_s << u"/analytics"_s;
        // The row passes its platform on in lower case as a query, while Overview opens the same
        // page without one.
        QTest::newRow("YouTube") << u"YouTube"_s << u"/analytics?platform=youtube"_s;
    }
    void overviewAndConnectedRowsOpenTheirPage()
    {
        QFETCH(QString, label);
        QFETCH(QString, route);
        m_backend.on(
            u"GET"_s, u"/user/social-media-accounts"_s,
            success(QJsonArray{QJsonObject{{u"platform"_s, u"youtube"_s}, {u"accountStatus"_s, u"ACTIVE"_s}}}));
        CCCPage *page = openHub();
        QVERIFY(page);
        QVERIFY(!row(page, u"ANALYTICS"_s, label)->hasDot());
        press(row(page, u"ANALYTICS"_s, label));
        QTRY_COMPARE(m_app.router->location(), route);
    }

    void theAuditShowsTwoChipsAndItsSummary_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<std::optional<QString>>("summary");
        QTest::newRow("teaser") << QJsonObject{{u"dashboardTeaser"_s, u"Reach is up"_s}}
                                << std::optional<QString>(u"Reach is up"_s);
        // An empty teaser counts as missing, so the briefing takes its place; when both are
        // missing the summary has no value and no line is shown.
        QTest::newRow("empty teaser: the briefing")
            << QJsonObject{{u"dashboardTeaser"_s, QString()}, {u"executiveBriefing"_s, u"Steady"_s}}
            << std::optional<QString>(u"Steady"_s);
        QTest::newRow("neither: no line") << QJsonObject{} << std::optional<QString>();
    }
    void theAuditShowsTwoChipsAndItsSummary()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(std::optional<QString>, summary);
        // Three platforms in mixed case are served, which lets the chips show both rules: lower
        // case and at most two.
        QJsonObject report{{u"id"_s, u"a1"_s},
                           {u"status"_s, u"COMPLETED"_s},
                           {u"startDate"_s, u"2026-01-05T10:00:00"_s},
                           {u"endDate"_s, u"2026-02-04T10:00:00"_s},
                           {u"platforms"_s, QJsonArray{u"Twitter"_s, u"YouTube"_s, u"Instagram"_s}}};
        // Adds the row's teaser or briefing to the common record, so the cases differ in those
        // fields only.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            report.insert(it.key(), it.value());
        m_backend.on(u"GET"_s, u"/sm-audit/latest"_s, success(report));
        CCCPage *page = openHub();
        QVERIFY(page);
        home::AuditSummaryCard *card = page->auditCard();
        QCOMPARE(card->titleText(), u"Latest Audit"_s);
        // Dates read month first and without leading zeros: 2026-01-05 becomes 1/5/2026.
        QCOMPARE(card->lineText(), u"1/5/2026 - 2/4/2026"_s);
        QCOMPARE(card->chips(), (QStringList{u"twitter"_s, u"youtube"_s}));
        QCOMPARE(card->summary(), summary);
        press(card);
        QTRY_COMPARE(m_app.router->location(), u"/audit"_s);
    }

    void eachFailedLoadFallsBackAlone()
    {
        const FakeResponse down = FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
        m_backend.on(u"GET"_s, u"/conversations"_s, down);
        m_backend.on(u"GET"_s, u"/digest/latest"_s, down);
        m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s, down);
        // This answer arrives as a success, but its start date is a number where a text belongs,
        // so the failure comes from reading the record and not from the request.
        m_backend.on(u"GET"_s, u"/sm-audit/latest"_s,
                     success(QJsonObject{{u"startDate"_s, 12}})); // a record that does not read
        CCCPage *page = openHub();
        // A hub at all means that each load has ended: openHub() waits for the loading flags, so a
        // failure that left one set would cost the full five seconds.
        QVERIFY(page);
        QVERIFY(page->conversationsEmpty());
        QCOMPARE(page->conversationsEmpty()->accessibleName(), u"No conversations yet"_s);
        QCOMPARE(page->auditCard()->titleText(), u"No audits yet"_s);
        QVERIFY(!page->digest());
        // With no digest there is nothing to generate from, so the button is disabled, unlike for
        // a digest that only lacks its audio.
        QVERIFY(!page->digestPlayer()->button()->isEnabled());
        QCOMPARE(page->digestPlayer()->shownText(), u"Tap to listen"_s);
        // With the accounts unknown, each platform is treated as not connected; Overview never
        // carries a dot.
        for (home::HubMenuRow *r : page->rowsOf(u"ANALYTICS"_s))
            QCOMPARE(r->hasDot(), r->item().label != u"Overview");
        QVERIFY(toastTitles().isEmpty() || !toastTitles().contains(u"Not connected"_s));
        // The menu sections are all there.
        QVERIFY(page->outline().contains(u"SETTINGS"_s));
    }

    // ---- Diagnostics

    void onlyAdministratorsAndDebugAccountsUpload_data()
    {
        QTest::addColumn<std::optional<QString>>("role");
        QTest::addColumn<bool>("upload");
        // The two granted roles are written in different case, so the comparison must not depend
        // on it. A missing role gets no upload.
        QTest::newRow("admin") << std::optional<QString>(u"admin"_s) << true;
        QTest::newRow("DEBUG") << std::optional<QString>(u"DEBUG"_s) << true;
        QTest::newRow("MEMBER") << std::optional<QString>(u"MEMBER"_s) << false;
        QTest::newRow("no role") << std::optional<QString>() << false;
    }
    void onlyAdministratorsAndDebugAccountsUpload()
    {
        QFETCH(std::optional<QString>, role);
        QFETCH(bool, upload);
        // Replaces the user from init(), who has no role, before the hub opens and decides on its
        // rows.
        signIn(role);
        m_backend.on(u"POST"_s, u"/upload/system-logs"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"ok"_s}}));
        CCCPage *page = openHub();
        QVERIFY(page);
        QCOMPARE(page->labelsOf(u"DIAGNOSTICS"_s),
                 upload ? (QStringList{u"Upload Logs"_s, u"Copy"_s}) : QStringList{u"Copy"_s});
        // Without the row there is nothing to press; the missing label above is the whole check.
        if (!upload)
            return;
        FileLogger::logDetached(u"[Hub] a line for support"_s);
        // Log lines may still be waiting to be written, so they are flushed to make sure that
        // there is something to upload.
        QVERIFY(FileLogger::flush());
        press(row(page, u"DIAGNOSTICS"_s, u"Upload Logs"_s));
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/upload/system-logs"_s, 1));
        QTRY_VERIFY(toastTitles().contains(u"Logs uploaded"_s));
    }

    void anUploadPast30SecondsFails()
    {
        signIn(u"ADMIN"_s);
        // The delay of 3 s is real time and only keeps the answer away while the fake clock runs
        // through the 30 s limit.
        m_backend.on(u"POST"_s, u"/upload/system-logs"_s, FakeResponse::json(QJsonObject{}).withDelay(3000));
        CCCPage *page = openHub();
        QVERIFY(page);
        FileLogger::logDetached(u"[Hub] a line for support"_s);
        QVERIFY(FileLogger::flush());
        press(row(page, u"DIAGNOSTICS"_s, u"Upload Logs"_s));
        // The upload has to be under way before the clock moves, or the limit would not be
        // measured from its start.
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/upload/system-logs"_s, 1));
        // One millisecond short of the limit must not fail yet; the single step after it brings
        // the total to 30000 ms and does.
        m_clock->advance(29999);
        QTest::qWait(20);
        QVERIFY(!toastTitles().contains(u"Failed to upload logs"_s));
        m_clock->advance(1);
        QTRY_VERIFY(toastTitles().contains(u"Failed to upload logs"_s));
        QCOMPARE(ToastQueue::instance()->items().last()->message,
                 u"Something went wrong on my end. Give it another try in a moment."_s);
        // The late answer changes nothing.
        QTest::qWait(3200);
        QVERIFY(!toastTitles().contains(u"Logs uploaded"_s));
    }

    void theCopySheetNamesWhoseIdItCopies_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("leaderName");
        QTest::addColumn<std::optional<QString>>("userName");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("toast");
        // When acting for a leader the sheet copies the leader's id, although the signed-in user
        // has a name and an id of their own.
        QTest::newRow("member: the leader's")
            << true << u"Lena"_s << std::optional<QString>(u"Maya"_s) << u"leader-1"_s << u"Copied Lena's User ID"_s;
        // A leader without a name appears as "Leader" in the toast, and the copied id is the same.
        QTest::newRow("member, no leader name")
            << true << QString() << std::optional<QString>(u"Maya"_s) << u"leader-1"_s << u"Copied Leader's User ID"_s;
        // In the own workspace it is the user's own id "u1", and "You" fills the place of the
        // missing name.
        QTest::newRow("own workspace, no name")
            << false << QString() << std::optional<QString>() << u"u1"_s << u"Copied You's User ID"_s;
    }
    void theCopySheetNamesWhoseIdItCopies()
    {
        QFETCH(bool, member);
        QFETCH(QString, leaderName);
        QFETCH(std::optional<QString>, userName);
        QFETCH(QString, copied);
        QFETCH(QString, toast);
        signIn(std::nullopt, userName);
        // Grants neither office nor people keys, which shows that the Copy row does not depend on
        // them.
        CCCPage *page = member ? openHub(600, membership(grant(kOtherKeys), u"leader-1"_s, leaderName)) : openHub();
        QVERIFY(page);
        press(row(page, u"DIAGNOSTICS"_s, u"Copy"_s));
        QWidget *sheet = nullptr;
        // The sheet opens some time after the press, so the lookup is repeated; the assignment
        // inside the check keeps the pointer for the lines below.
        QTRY_VERIFY((sheet = m_app.window->findChild<QWidget *>(u"cccCopySheet"_s)) && sheet->isVisible());
        auto *entry = sheet->findChild<home::CopySheetEntry *>(u"copyUserId"_s);
        QCOMPARE(entry->subtitle(), copied);
        press(entry);
        QTRY_VERIFY(toastTitles().contains(toast));
        // The clipboard must hold the very id that the entry showed, without the name or any other
        // text.
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    void withoutAVersionTheCopyFails()
    {
        // Drops a version that was read earlier in the process; the empty source set next would
        // otherwise not be asked. Both steps come before the hub opens.
        AppVersion::resetForTesting();
        AppVersion::setPackageInfoSourceForTesting([] { return AppVersion::PackageInfo{}; });
        CCCPage *page = openHub();
        QVERIFY(page);
        press(row(page, u"DIAGNOSTICS"_s, u"Copy"_s));
        QWidget *sheet = nullptr;
        QTRY_VERIFY((sheet = m_app.window->findChild<QWidget *>(u"cccCopySheet"_s)) && sheet->isVisible());
        auto *entry = sheet->findChild<home::CopySheetEntry *>(u"copyVersion"_s);
        // The entry is still listed without a version, with an empty line under it, and it is the
        // press that reports the problem.
        QCOMPARE(entry->subtitle(), QString());
        press(entry);
        QTRY_VERIFY(toastTitles().contains(u"No version available"_s));
        // The source is a process-wide setting, so the empty one is taken out again before other
        // tests run.
        AppVersion::setPackageInfoSourceForTesting(nullptr);
    }

    // Last: it ends the session.
    void logoutConfirmsThenSignsOutThenGoesToLogin()
    {
        CCCPage *page = openHub();
        QVERIFY(page);
        press(row(page, u"SETTINGS"_s, u"Logout"_s));
        // The row and the confirming button are both called "Logout", so the button is searched
        // for inside this dialog only.
        ElegantDialogFrame *d = dialog();
        QVERIFY(d);
        QCOMPARE(d->titleText()->text(), u"Logout"_s);
        // Nothing ends before the answer.
        QVERIFY(AuthService::instance().currentUser());
        press(buttonNamed(d, u"Logout"_s));
        // The login page comes after the sign-out, so once the location has changed the user must
        // already be gone, and the next check needs no retry.
        QTRY_COMPARE(m_app.router->location(), u"/login"_s);
        QVERIFY(!AuthService::instance().currentUser());
        // The signed-in flag is shared by the process, so it is set again for whatever runs after
        // this suite.
        AuthState::instance().setAuthenticated(true);
    }
};

// A failure count from qExec() is returned unchanged, for main() to combine with the results of
// the other suites.
int runHubTest(int argc, char *argv[])
{
    HubTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hub.moc"
