/*
 * Checks how brief records are read, fetched and shown by running the real repository and pages
 * against scripted HTTP answers, a settable clock and a player that records its calls. A test
 * registers its routes on the shared backend, then opens a window at a digest location or calls
 * the repository directly. The page loads its data as the event loop turns, so the open helpers
 * poll until its skeleton has gone before anything is asserted. Backend, recorded UI calls and
 * toast queue outlive a single test, so they are emptied around each one, and routes have to be
 * registered before the window or call that needs them.
 */
#include "config/env_config.h"
#include "digest_routes.h"
#include "fake_backend.h"
#include "fake_digest_audio_player.h"
#include "fake_poll_clock.h"
#include "features/chat/markdown/markdown_section_view.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/reports/digest_card.h"
#include "features/reports/digest_detail_page.h"
#include "features/reports/digest_player_card.h"
#include "features/reports/digests_list_page.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/toast_queue.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/dashboard/digest_service.h"
#include "services/records/digest_repository.h"
#include "test_async.h"
#include "test_env.h"
#include "time_zone.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QtTest>

#include <ctime>
#include <memory>
#include <stdexcept>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeDigestAudioPlayer;
using solmek::test::FakePollClock;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using solmek::test::inZone;

namespace {

// 2026-03-10 09:30 UTC.
constexpr qint64 kNowMs = 1'773'135'000'000;

// Text that does not parse, or whose root is not an object, comes back as an empty object, so a
// typo in a test body shows up as missing keys and not as a parse error.
QJsonObject parse(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

// With the default arguments the audioUrl key is present but null, and the brief is dated 90
// minutes before kNowMs, so a page on the fixed clock files it under "Today".
QJsonObject brief(const QString &id, const QJsonValue &audioUrl = QJsonValue(),
                  const QString &createdAt = u"2026-03-10T08:00:00Z"_s)
{
    return {{u"id"_s, id},
            {u"userId"_s, u"u1"_s},
            {u"digestType"_s, u"LATE_MORNING"_s},
            {u"content"_s, u"## Morning\n\nTwo **new** reviews."_s},
            {u"audioUrl"_s, audioUrl},
            {u"summary"_s, u"Two reviews"_s},
            {u"createdAt"_s, createdAt}};
}

// Wraps a brief in the success/data envelope. Routes for a single brief by id use it too, not just
// the latest one.
FakeResponse latest(const QJsonObject &digest)
{
    return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, digest}});
}

// A player whose loading fails, as a broken module or device would.
class FailingPlayer : public FakeDigestAudioPlayer {
public:
    using FakeDigestAudioPlayer::FakeDigestAudioPlayer;
    // Replaces play alone, so the counter of the base class does not move. The exception has to be
    // caught on the page's side for failingPlayer() to see its toast.
    void play() override { throw std::runtime_error("no audio device"); }
};

// A page in a window with a back stack over the digest routes.
struct Window {
    // Members are destroyed in reverse order, so the router goes before the host that is also its
    // QObject parent. Its destructor takes it off the host's child list, which keeps it from being
    // deleted a second time.
    QWidget host;
    FakePollClock clock{kNowMs};
    // Points at the player made last, without owning it: the player belongs to the parent it was
    // made with, and the pointer turns null when that parent deletes it.
    QPointer<FakeDigestAudioPlayer> player;
    bool failingPlayer = false;
    std::unique_ptr<UrlRouter> router;

    // The width picks the layout under test: 900 by default, 500 where the page's own bar must
    // hold its action, 1600 where the full column must fit.
    explicit Window(const QString &location, bool failing = false, int width = 900) : failingPlayer(failing)
    {
        host.resize(width, 1000);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        // Runs when the page asks for a player, so `player` is null until then. It captures this
        // window by address, so a Window must stay where it was built.
        const auto makePlayer = [this](QObject *parent) -> DigestAudioPlayer * {
            player = failingPlayer ? new FailingPlayer(parent) : new FakeDigestAudioPlayer(parent);
            return player;
        };
        // No id stands for the latest brief; the two detail routes differ in this argument alone.
        const auto detail = [this, makePlayer](const std::optional<QString> &id) -> QWidget * {
            return new DigestDetailPage(id, clock, makePlayer);
        };
        UrlRouter::Config config;
        // "/dashboard" and "/tasks" are blank pages that serve as targets for the back control and
        // for an in-app link. "/digest/latest" is listed ahead of "/digest/:id", a pattern its
        // last segment would fit as well.
        config.routes = {
            RouteDefinition::page(u"/dashboard"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
            RouteDefinition::page(u"/tasks"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
            RouteDefinition::page(u"/digests"_s,
                                  [this](const RouterState &) -> QWidget * { return new DigestsListPage(clock); }),
            RouteDefinition::page(u"/digest/latest"_s, [detail](const RouterState &) { return detail(std::nullopt); }),
            RouteDefinition::page(u"/digest/:id"_s,
                                  [detail](const RouterState &s) { return detail(s.pathParameter(u"id"_s)); }),
        };
        // The location goes in before the router is built from the config, so the first page is
        // the one under test.
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        // The tests wait for visible widgets with a real size and send them mouse and key events,
        // which needs the window on screen.
        host.show();
    }
    // Null while the current page is of another type, or while there is none; openDetail() and
    // openList() poll on that.
    template <typename Page>
    Page *page() const
    {
        return qobject_cast<Page *>(router->currentPage());
    }
};

// Turns of the wheel over `target`, up for a positive step.
void wheel(QWidget *target, int notches, int step)
{
    for (int i = 0; i < notches; ++i) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        // The empty QPoint is the pixel delta and the other one the angle delta, where 120 is one
        // notch of an ordinary wheel. Without a scroll phase the event looks like a mouse wheel
        // and not like a touchpad gesture.
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
}

// A click on the button, as the mouse gives it.
void click(QAbstractButton *button)
{
    // A failing check leaves this helper but not the test that called it. The failure is recorded
    // all the same, and the caller runs on to its next line.
    QVERIFY(button);
    // mouseClick aims at the centre of the button, so the click has to wait until the layout has
    // given the button a size.
    QTRY_VERIFY(button->isVisible() && button->width() > 0);
    QTest::mouseClick(button, Qt::LeftButton);
}

// How many of the toasts shown carry `title`.
int toastsTitled(const QString &title)
{
    // The queue is one for the whole process, so the count is right only because cleanup() empties
    // it after each test.
    int n = 0;
    for (const auto &item : ToastQueue::instance()->items())
        n += item->title == title ? 1 : 0;
    return n;
}

void press(QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    QVERIFY(iface && iface->actionInterface());
    // Press has to be the first action offered, since that is the one assistive technology takes
    // as the default.
    QCOMPARE(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

QString cardTitle(DigestDetailPage *page) { return page->playerCard()->titleText()->text(); }
QString cardLine(DigestDetailPage *page) { return page->playerCard()->lineText()->text(); }

} // namespace

// The brief record, its repository and the two digest pages, against the fake backend with a
// fake clock and a fake player.
class DigestsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    DigestDetailPage *openDetail(Window &w)
    {
        DigestDetailPage *page = nullptr;
        // The QTRY macros leave their function with a plain return, which does not compile in one
        // that returns a pointer, hence the lambda. The result is null if no detail page came up.
        // A page that stays on its skeleton is still returned, with the failure already recorded.
        [&] {
            QTRY_VERIFY((page = w.page<DigestDetailPage>()));
            QTRY_VERIFY(page->shown() != DigestDetailPage::Shown::skeleton);
        }();
        return page;
    }
    DigestsListPage *openList(Window &w)
    {
        DigestsListPage *page = nullptr;
        // Same pattern as in openDetail(): the wait ends with the list, the empty view or whatever
        // else replaces the skeleton, so callers check which view they got.
        [&] {
            QTRY_VERIFY((page = w.page<DigestsListPage>()));
            QTRY_VERIFY(page->frame()->shownView() != ListPageFrame::View::skeleton);
        }();
        return page;
    }
    // Counts what was recorded since the last clearRequests(). The path is matched in decoded
    // form, as in "/digest/dg 1/audio", while the target of a request holds the encoded one.
    int requestsTo(const QString &method, const QString &path)
    {
        return int(m_backend.requestsTo(method, path).size());
    }

private Q_SLOTS:
    // Signing in happens once for the whole run; init() then clears routes and requests but keeps
    // the session.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // m_ui is a member of this object, so the global pointer is reset before the object goes away.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // Undoes the short limit that audioLimitAndFailures() may have left. Zero is not an
        // instant timeout: firstPressMakesTheAudio() answers after 300 ms under it and still
        // succeeds.
        DigestRepository::setAudioTimeoutForTesting(std::chrono::milliseconds(0));
    }
    // Toasts left behind would be counted by toastsTitled() in the next test.
    void cleanup() { ToastQueue::instance()->clear(); }

    // ---- the record and the service ----

    void namesByTypeAndHour_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("early") << u"EARLY_MORNING"_s << u"Early Morning Brief"_s;
        QTest::newRow("late") << u"LATE_MORNING"_s << u"Late Morning Brief"_s;
        QTest::newRow("afternoon") << u"AFTERNOON"_s << u"Afternoon Brief"_s;
        QTest::newRow("evening") << u"EVENING"_s << u"Evening Brief"_s;
        // "Daily Brief" is the name for every type that is not matched exactly, which covers the
        // default type as well as a wrongly cased one.
        QTest::newRow("the default") << u"MORNING"_s << u"Daily Brief"_s;
        QTest::newRow("lower case is another type") << u"evening"_s << u"Daily Brief"_s;
    }
    void namesByTypeAndHour()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QCOMPARE(DigestService::digestName(type), name);
        // The hours where the current brief changes.
        const QDate day(2026, 3, 10);
        // Each slot starts on its hour and runs up to the next. The evening one wraps around
        // midnight: 20:00 opens it, 05:59 still belongs to it and 06:00 ends it.
        const QList<std::pair<QTime, QString>> hours{{QTime(5, 59), u"Evening Brief"_s},
                                                     {QTime(6, 0), u"Early Morning Brief"_s},
                                                     {QTime(10, 0), u"Late Morning Brief"_s},
                                                     {QTime(14, 0), u"Afternoon Brief"_s},
                                                     {QTime(20, 0), u"Evening Brief"_s}};
        for (const auto &[time, current] : hours)
            QCOMPARE(DigestService::getCurrentDigestName(QDateTime(day, time)), current);
    }

    void recordReads()
    {
        // An empty object is a valid record: missing keys take defaults, where a key with a bad
        // value makes the read throw.
        const Digest bare = Digest::fromJson({});
        QCOMPARE(bare.digestType, u"MORNING"_s);
        QVERIFY(bare.createdAt.isValid());
        QVERIFY(!bare.hasAudio());
        // All eight keys, the absent ones as null.
        const QJsonObject json = bare.toJson();
        // The size is checked as well as the nulls, because value() on a missing key gives
        // Undefined, and isNull() is false for that; contains() then makes the intent plain.
        QCOMPARE(json.size(), 8);
        QVERIFY(json.value(u"audioUrl"_s).isNull() && json.contains(u"audioUrl"_s));
        QVERIFY(json.value(u"updatedAt"_s).isNull());
        // An empty address counts as no audio, the same as null, so the page offers to generate
        // it.
        QVERIFY(!Digest::fromJson(parse(uR"({"audioUrl":""})"_s)).hasAudio());
        // A wrong type or an unreadable date fails the read.
        QVERIFY_THROWS_EXCEPTION(std::exception, Digest::fromJson(parse(uR"({"content":5})"_s)));
        QVERIFY_THROWS_EXCEPTION(std::exception, Digest::fromJson(parse(uR"({"createdAt":"yesterday"})"_s)));
        // A "Z" time is shown as held, not moved to the local zone.
        const Digest utc = Digest::fromJson(parse(uR"({"createdAt":"2026-03-10T23:30:00Z"})"_s));
        // 23:30 in UTC would already be the next day in zones east of it. Keeping the written time
        // gives "11:30 PM" and "Today" on any machine.
        QCOMPARE(utc.timeOfDay(), u"11:30 PM"_s);
        QCOMPARE(utc.formattedDate(QDate(2026, 3, 10)), u"Today"_s);
        // Writing the record out and reading it back must not shift the moment, zone included.
        QCOMPARE(Digest::fromJson(utc.toJson()).createdAt, utc.createdAt);
    }

    void timesAndDays_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("day");
        // Today is 10 March 2026.
        QTest::newRow("00:05") << u"2026-03-10T00:05:00+01:00"_s << u"12:05 AM"_s << u"Today"_s;
        // Without any offset the time is taken as written, and noon keeps its 12 where midnight's
        // 0 turns into 12 AM.
        QTest::newRow("12:30") << u"2026-03-10T12:30:00"_s << u"12:30 PM"_s << u"Today"_s;
        QTest::newRow("13:07") << u"2026-03-09T13:07:00Z"_s << u"1:07 PM"_s << u"Yesterday"_s;
        // Time and day come from the digits in the text, not from the moment they name. 23:59 at
        // -05:00 is 04:59 UTC on 10 March, yet it reads as 11:59 PM yesterday.
        QTest::newRow("yesterday 23:59") << u"2026-03-09T23:59:00-05:00"_s << u"11:59 PM"_s << u"Yesterday"_s;
        // Words are used for today and yesterday; three days back is already a month and a day.
        QTest::newRow("09:00 a week before") << u"2026-03-07T09:00:00Z"_s << u"9:00 AM"_s << u"Mar 7"_s;
        // The label carries no year, which also matters for grouping: see
        // groupsKeepTheirFirstOrder().
        QTest::newRow("a year before") << u"2025-12-31T18:00:00Z"_s << u"6:00 PM"_s << u"Dec 31"_s;
    }
    void timesAndDays()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, time);
        QFETCH(QString, day);
        const Digest d = Digest::fromJson(QJsonObject{{u"createdAt"_s, createdAt}});
        QCOMPARE(d.timeOfDay(), time);
        // The caller passes today in, so these rows hold on whatever date the test runs.
        QCOMPARE(d.formattedDate(QDate(2026, 3, 10)), day);
    }

    void previews_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("preview");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("heading, bold and a link")
            << u"## Big news\n\nA **bold** move, see [the plan](https://x.test/p)."_s
            << u"Big news A bold move, see the plan."_s;
        // Six marks are the deepest heading Markdown has, and the newline after it becomes a
        // blank, so heading and text do not run together.
        QTest::newRow("six marks, italics, code") << u"###### Deep\n*soft* `x` ```y```"_s << u"Deep soft x y"_s;
        // What makes a hash a heading mark is the blank after it, not its place in the line:
        // "#tag" stays whole, while "# " is removed even in the middle of the text.
        QTest::newRow("a hash without a blank stays") << u"#tag and # mark"_s << u"#tag and mark"_s;
        // A run of newlines of whatever length gives one blank, and the newline at the end leaves
        // nothing behind.
        QTest::newRow("runs of newlines") << u"one\n\n\n\ntwo\nthree\n"_s << u"one two three"_s;
        QTest::newRow("exactly 100") << QString(100, u'a') << QString(100, u'a');
        // The limit counts the text without its dots: 101 characters are cut to 100 and then get
        // "...", 103 in all, while exactly 100 stay untouched.
        QTest::newRow("101") << QString(101, u'b') << QString(100, u'b') + u"..."_s;
        // A character beyond the basic plane counts once and is never split.
        const QString face = QString::fromUcs4(U"\U0001F600");
        // An emoji takes two UTF-16 units, so this text has a QString size of 101 but 100
        // characters, and must come back without dots. Cutting by size() would leave half a
        // surrogate pair.
        QTest::newRow("100 with an emoji last") << QString(99, u'a') + face << QString(99, u'a') + face;
        QTest::newRow("101 with an emoji at 100")
            << QString(99, u'a') + face + u"b"_s << QString(99, u'a') + face + u"..."_s;
        // Here the emoji is character 101 and falls out whole, leaving the 100 letters and the
        // dots.
        QTest::newRow("an emoji at 101") << QString(100, u'a') + face << QString(100, u'a') + u"..."_s;
    }
    void previews()
    {
        QFETCH(QString, content);
        QFETCH(QString, preview);
        Digest d;
        d.content = content;
        QCOMPARE(d.contentPreview(), preview);
    }

    // ---- the repository ----

    void latestEnvelopes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("read");
        QTest::newRow("success true") << uR"({"success":true,"data":{"id":"d1"}})"_s << true;
        // The latest brief needs a boolean true under "success". A status text, or "true" as a
        // string, is not taken for it.
        QTest::newRow("status success only") << uR"({"status":"success","data":{"id":"d1"}})"_s << false;
        QTest::newRow("success without data") << uR"({"success":true})"_s << false;
        QTest::newRow("success as text") << uR"({"success":"true","data":{"id":"d1"}})"_s << false;
        QTest::newRow("a bad date") << uR"({"success":true,"data":{"id":"d1","createdAt":"soon"}})"_s << false;
    }
    // Each body is read twice, once by the repository directly and once by a page, so the two must
    // agree on whether there is a brief.
    void latestEnvelopes()
    {
        QFETCH(QString, body);
        QFETCH(bool, read);
        m_backend.on(u"GET"_s, u"/digest/latest"_s, FakeResponse::json(parse(body)));
        // waitFor runs an event loop until the coroutine ends, so the fake backend can answer
        // while this line blocks.
        const std::optional<Digest> got = QCoro::waitFor(DigestRepository::getLatestDigest(nullptr));
        QCOMPARE(got.has_value(), read);
        // The page of a latest brief that is not there.
        Window w(u"/digest/latest"_s);
        DigestDetailPage *page = openDetail(w);
        QVERIFY(page);
        QCOMPARE(page->shown(), read ? DigestDetailPage::Shown::content : DigestDetailPage::Shown::empty);
        // The body that reads has no digestType, so the record falls back to "MORNING", whose name
        // is "Daily Brief".
        QCOMPARE(page->pageTitle(), read ? u"Daily Brief"_s : u"Digest"_s);
        if (!read) {
            QVERIFY(page->contentView()->findChild<ElidedText *>(u"digestEmptyTitle"_s));
            QCOMPARE(page->contentView()->findChild<ElidedText *>(u"digestEmptyTitle"_s)->text(),
                     u"No digest available"_s);
            // The empty page offers no way to the history, so the action is expected to be absent
            // and not merely hidden.
            QVERIFY(!page->findChild<QWidget *>(u"digestHistory"_s));
        }
    }

    void historyPages_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("briefs");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("totalPages");
        QTest::newRow("items in data") << 200
                                       << uR"({"data":{"items":[{"id":"a"}],"pagination":{"page":2,"totalPages":3}}})"_s
                                       << 1 << 2 << 3;
        // The history is laxer than the latest brief: "success": false is not held against it.
        // Without pagination the answer counts as page 1 of 1, although page 2 was asked for.
        QTest::newRow("digests, no pagination, no success")
            << 200 << uR"({"success":false,"digests":[{"id":"a"},{"id":"b"}]})"_s << 2 << 1 << 1;
        // A failure comes back as a normal response: no briefs, the page number that was asked for
        // and 0 total pages. With page 2 of 0 nothing is left to load, so paging stops.
        QTest::newRow("a failing page") << 500 << uR"({"message":"down"})"_s << 0 << 2 << 0;
        // One unreadable brief drops the whole page, including the good one beside it, and gives
        // the same result as a failed request.
        QTest::newRow("one brief that does not read")
            << 200 << uR"({"digests":[{"id":"a"},{"id":7}]})"_s << 0 << 2 << 0;
        QTest::newRow("an element that is no map") << 200 << uR"({"digests":[{"id":"a"},"b"]})"_s << 0 << 2 << 0;
        QTest::newRow("a page number as text")
            << 200 << uR"({"digests":[],"pagination":{"page":"2"}})"_s << 0 << 2 << 0;
    }
    void historyPages()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, briefs);
        QFETCH(int, page);
        QFETCH(int, totalPages);
        m_backend.on(u"GET"_s, u"/digest/history"_s, FakeResponse::json(status, parse(body)));
        const DigestListResponse got = QCoro::waitFor(DigestRepository::getDigests(nullptr, 2));
        QCOMPARE(got.digests.size(), briefs);
        QCOMPARE(got.pagination.page, page);
        QCOMPARE(got.pagination.totalPages, totalPages);
        // The 2 is the argument passed above, and 20 is the page size the repository uses when
        // none is given.
        QCOMPARE(m_backend.lastRequest()->queryValue(u"page"_s), u"2"_s);
        QCOMPARE(m_backend.lastRequest()->queryValue(u"limit"_s), u"20"_s);
    }

    void oneBriefByEncodedId()
    {
        // This answer is the bare brief, whereas other tests answer the same kind of request with
        // latest(); getDigest() reads both forms.
        m_backend.on(u"GET"_s, u"/digest/:id"_s,
                     FakeResponse::json(parse(uR"({"id":"a?b","digestType":"EVENING"})"_s)));
        const std::optional<Digest> got = QCoro::waitFor(DigestRepository::getDigest(nullptr, u"a?b"_s));
        QVERIFY(got);
        QCOMPARE(got->digestType, u"EVENING"_s);
        // A raw "?" would end the path and start the query, and the request would then ask for the
        // brief "a".
        QVERIFY(m_backend.lastRequest()->target.startsWith("/digest/a%3Fb"));
        // A dot segment names no brief: nothing is sent.
        m_backend.clearRequests();
        // Percent-encoding does not help with "." and "..": URL handling resolves them as path
        // steps and the request would reach another endpoint. They are refused before sending, and
        // the caller gets an empty result.
        QVERIFY(!QCoro::waitFor(DigestRepository::getDigest(nullptr, u".."_s)));
        QVERIFY(!QCoro::waitFor(DigestRepository::generateAudio(nullptr, u"."_s)));
        QCOMPARE(m_backend.requests().size(), 0);
    }

    // ---- the history ----

    // The devbackend's 45 briefs: page 1 grouped by day, then pages 2 and 3 as the list nears
    // its end, then nothing more; a card opens its brief.
    void historyPagesThroughTheList()
    {
        test::installDigestRoutes(m_backend, 0);
        Window w(u"/digests"_s);
        // The fixtures are dated by the wall clock.
        w.clock = FakePollClock(QDateTime::currentMSecsSinceEpoch());
        DigestsListPage *page = openList(w);
        QVERIFY(page);
        QCOMPARE(page->model().count(), 20);
        // The fixtures follow the real time of day: before 06:00 the newest one is expected to be
        // yesterday's.
        const bool morningYet = QTime::currentTime().hour() >= 6;
        QCOMPARE(page->groupLabels().value(0), morningYet ? u"Today"_s : u"Yesterday"_s);
        QVERIFY(page->groupLabels().contains(u"Yesterday"_s));
        QScrollBar *bar = page->frame()->viewport()->verticalScrollBar();
        // The maximum grows as pages arrive, so the bar is sent to the end again in each round: 20
        // rows, then 40, then 45. The bound of 12 rounds keeps a stuck list from looping forever.
        for (int round = 0; round < 12 && page->model().count() < 45; ++round) {
            bar->setValue(bar->maximum());
            QTest::qWait(50);
        }
        QTRY_COMPARE(page->model().count(), 45);
        bar->setValue(bar->maximum());
        QTest::qWait(100);
        // 45 briefs at 20 a page make 3 requests. Scrolling to the end once more, with a pause for
        // a stray request to show up, must not add a fourth.
        QCOMPARE(requestsTo(u"GET"_s, u"/digest/history"_s), 3);
        QVERIFY(!page->model().hasMore());
        // Every card is named by its brief's name, day and time.
        bar->setValue(0);
        QTRY_VERIFY(!page->cards().isEmpty());
        DigestCard *first = page->cards().first();
        // The spoken name has the form "name, day, time"; the start is checked up to the separator
        // before the time.
        QVERIFY(first->accessibleName().startsWith(first->title() + u", "_s + page->groupLabels().first() + u", "_s));
        QCOMPARE(first->accessibleDescription(), first->preview());
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/digest/"_s + first->digestId());
    }

    // All 45 of the devbackend's briefs: each day one group, in the order its first brief came,
    // one heading each, though a day may start on one page and end on the next.
    void groupsOverTheWholeHistory()
    {
        test::installDigestRoutes(m_backend, 0);
        Window w(u"/digests"_s);
        w.clock = FakePollClock(QDateTime::currentMSecsSinceEpoch());
        DigestsListPage *page = openList(w);
        QVERIFY(page);
        QScrollBar *bar = page->frame()->viewport()->verticalScrollBar();
        for (int round = 0; round < 12 && page->model().count() < 45; ++round) {
            bar->setValue(bar->maximum());
            QTest::qWait(50);
        }
        QTRY_COMPARE(page->model().count(), 45);
        // The expected order is worked out from the loaded rows themselves, by noting each day
        // label at its first appearance.
        QStringList firstSeen;
        const QDate today = QDate::currentDate();
        for (const Digest &d : page->model().rows()) {
            if (!firstSeen.contains(d.formattedDate(today)))
                firstSeen.append(d.formattedDate(today));
        }
        QCOMPARE(page->groupLabels(), firstSeen);
        // The headings shown as the list goes by, by row.
        QMap<int, QString> headings;
        VirtualRowViewport *list = page->frame()->viewport();
        // Only some of the rows have widgets at a time, so the list is walked from top to bottom.
        // Steps of half a page overlap, so a heading cannot slip between two stops.
        for (int value = 0;; value += bar->pageStep() / 2) {
            bar->setValue(value);
            QTest::qWait(20);
            for (int row : list->builtRows()) {
                if (QWidget *w = list->rowWidget(row)) {
                    // A heading seen at several stops is stored once, since its row is the key,
                    // and the map later hands the headings back in row order. A day with two
                    // headings would sit under two rows and break the comparison.
                    if (auto *day = w->findChild<ElidedText *>(u"digestDay"_s))
                        headings.insert(row, day->text());
                }
            }
            // Tested after looking, so the last stop, clamped to the end of the bar, is examined
            // too. The maximum is read again each time because it may change while rows are built.
            if (value >= bar->maximum())
                break;
        }
        QCOMPARE(headings.values(), firstSeen);
    }

    // The devbackend's page 2 fails once: paging stops there; F5 starts over and then the
    // history goes to its end.
    void aFailedPageStopsPaging()
    {
        test::installDigestRoutes(m_backend, 0, true, 2);
        Window w(u"/digests"_s);
        w.clock = FakePollClock(QDateTime::currentMSecsSinceEpoch());
        DigestsListPage *page = openList(w);
        QVERIFY(page);
        QScrollBar *bar = page->frame()->viewport()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_COMPARE(requestsTo(u"GET"_s, u"/digest/history"_s), 2);
        // A failed later page ends in the ordinary loaded state: the first 20 rows stay and there
        // is merely nothing more to load.
        QTRY_COMPARE(page->model().state(), ListModelBase::State::loaded);
        QVERIFY(!page->model().hasMore());
        // Setting a scroll bar to the value it already has emits no signal, so it is moved off the
        // end first; each round then really arrives at the end again.
        for (int i = 0; i < 3; ++i) {
            bar->setValue(bar->maximum() - 1 - i);
            bar->setValue(bar->maximum());
            QTest::qWait(30);
        }
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(requestsTo(u"GET"_s, u"/digest/history"_s), 2);
        QCOMPARE(page->model().count(), 20);
        // The flag is about page 1 alone, so a failure on page 2 leaves it unset.
        QVERIFY(!page->firstPageFailed());

        // The third request is page 1 again. Starting over also lifts the stop set by the failure,
        // so hasMore() is true once more.
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_COMPARE(requestsTo(u"GET"_s, u"/digest/history"_s), 3);
        QTRY_COMPARE(page->model().state(), ListModelBase::State::loaded);
        QVERIFY(page->model().hasMore());
        for (int round = 0; round < 12 && page->model().count() < 45; ++round) {
            bar->setValue(bar->maximum());
            QTest::qWait(50);
        }
        QTRY_COMPARE(page->model().count(), 45);
    }

    // "No digests yet" after a failed first page takes F5 and a pull; after an empty answer
    // a pull does nothing.
    void aFailedFirstPageCanBeAskedAgain()
    {
        int firstPages = 0;
        bool emptyAnswer = false;
        // The script by request number: 1 and 2 fail, 3 brings two briefs, and 4 comes after
        // emptyAnswer is set and succeeds with none.
        m_backend.on(u"GET"_s, u"/digest/history"_s, [&](const FakeRequest &) {
            ++firstPages;
            if (emptyAnswer)
                return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"digests"_s, QJsonArray{}}});
            if (firstPages <= 2)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            return FakeResponse::json(QJsonObject{{u"digests"_s, QJsonArray{brief(u"a"_s), brief(u"b"_s)}}});
        });
        Window w(u"/digests"_s);
        DigestsListPage *page = openList(w);
        QVERIFY(page);
        QCOMPARE(page->frame()->shownView(), ListPageFrame::View::empty);
        QVERIFY(page->firstPageFailed());
        QWidget *empty = page->frame()->emptyView();
        QTRY_VERIFY(empty->isVisible());
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_COMPARE(firstPages, 2);
        QTRY_COMPARE(page->frame()->shownView(), ListPageFrame::View::empty);
        QTRY_VERIFY(empty->isVisible());
        wheel(empty, 2, 120); // not far enough yet
        QTest::qWait(50);
        QCOMPARE(firstPages, 2);
        // One notch is enough now because the pull adds up: the two notches before the pause still
        // count, and the third passes the threshold.
        wheel(empty, 1, 120);
        QTRY_COMPARE(firstPages, 3);
        QTRY_COMPARE(page->model().count(), 2);
        QCOMPARE(page->frame()->shownView(), ListPageFrame::View::list);
        QVERIFY(!page->firstPageFailed());

        emptyAnswer = true;
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_COMPARE(firstPages, 4);
        QTRY_COMPARE(page->frame()->shownView(), ListPageFrame::View::empty);
        QTRY_VERIFY(empty->isVisible());
        // Four notches are more than the three that triggered a request above, so an unchanged
        // count cannot be put down to too short a pull.
        wheel(empty, 4, 120);
        QTest::qWait(100);
        QCOMPARE(firstPages, 4);
    }

    // Links of a brief: a web address goes to the opener, an in-app path is pushed, any other
    // scheme opens nothing even when the system could open it.
    void briefLinksOpenWebAddressesOnly()
    {
        QJsonObject digest = brief(u"d1"_s);
        digest.insert(u"content"_s, u"Read [the story](https://news.test/a), write [to us](mailto:desk@news.test), "
                                    u"open [a file](file:///etc/hosts) or see [the bookings](/tasks)."_s);
        m_backend.on(u"GET"_s, u"/digest/latest"_s, latest(digest));
        Window w(u"/digest/latest"_s);
        DigestDetailPage *page = openDetail(w);
        QVERIFY(page);
        MarkdownSectionView *section = nullptr;
        // Link positions come from the laid-out text, so the section has to be on screen before
        // linkRect() is asked.
        QTRY_VERIFY((section = page->markdown()->findChild<MarkdownSectionView *>()) && section->isVisible());
        // All four are links in the text, including the two that must not open; what differs is
        // the handling of the tap.
        QCOMPARE(section->links().size(), 4);
        const auto tap = [&](int link) {
            QTest::mouseClick(section->viewport(), Qt::LeftButton, {}, section->linkRect(link).center());
        };
        tap(0);
        QTRY_COMPARE(m_ui.openedUrls, QList<QUrl>{QUrl(u"https://news.test/a"_s)});
        tap(1);
        tap(2);
        // Nothing signals that a tap was ignored, so the test allows a moment and then checks that
        // the list of opened addresses has not grown.
        QTest::qWait(50);
        QCOMPARE(m_ui.openedUrls.size(), 1);
        // Comes last because it leads away from the page; the count after it shows that an in-app
        // path is not handed to the system opener as well.
        tap(3);
        QTRY_COMPARE(w.router->location(), u"/tasks"_s);
        QCOMPARE(m_ui.openedUrls.size(), 1);
    }

    // A day of an earlier page joins its group; groups keep their first order.
    void groupsKeepTheirFirstOrder()
    {
        // Groups go by label. "a" and "c" are both "Today"; "b" from 2026 and "d" from 2025 both
        // read "Mar 8" and share a group. Rows a, b, c, d are therefore shown as a, c, b, d.
        QJsonArray items{brief(u"a"_s, {}, u"2026-03-10T08:00:00Z"_s), brief(u"b"_s, {}, u"2026-03-08T08:00:00Z"_s),
                         brief(u"c"_s, {}, u"2026-03-10T06:00:00Z"_s), brief(u"d"_s, {}, u"2025-03-08T08:00:00Z"_s)};
        m_backend.on(u"GET"_s, u"/digest/history"_s, FakeResponse::json(QJsonObject{{u"digests"_s, items}}));
        Window w(u"/digests"_s);
        DigestsListPage *page = openList(w);
        QVERIFY(page);
        QCOMPARE(page->groupLabels(), (QStringList{u"Today"_s, u"Mar 8"_s}));
        QStringList ids;
        for (DigestCard *card : page->cards())
            ids.append(card->digestId());
        QCOMPARE(ids, (QStringList{u"a"_s, u"c"_s, u"b"_s, u"d"_s}));
    }

    // A refresh while page 2 is on its way: the list is the new page 1 alone.
    void refreshDropsAnEarlierLoadMore()
    {
        int firstPages = 0;
        // The id prefix tells which request a row came from: "old" is the first page 1, "new" a
        // later one and "late" is page 2.
        m_backend.on(u"GET"_s, u"/digest/history"_s, [&firstPages](const FakeRequest &request) {
            const int page = request.queryValue(u"page"_s).toInt();
            const QString prefix = page == 1 ? (++firstPages == 1 ? u"old"_s : u"new"_s) : u"late"_s;
            QJsonArray items;
            for (int i = 0; i < 20; ++i)
                items.append(brief(prefix + QString::number(i)));
            FakeResponse answer = FakeResponse::json(QJsonObject{
                {u"digests"_s, items}, {u"pagination"_s, QJsonObject{{u"page"_s, page}, {u"totalPages"_s, 3}}}});
            // The delay keeps page 2 on its way long enough for the refresh to overtake it.
            if (page == 2)
                answer.delayMs = 600;
            return answer;
        });
        Window w(u"/digests"_s);
        DigestsListPage *page = openList(w);
        QVERIFY(page);
        QScrollBar *bar = page->frame()->viewport()->verticalScrollBar();
        bar->setValue(bar->maximum());
        // The second request being recorded means page 2 was sent; its answer is still held back,
        // which is the moment the refresh has to hit.
        QTRY_VERIFY(m_backend.requestsTo(u"GET"_s, u"/digest/history"_s).size() == 2);
        // Pulled down past its top.
        bar->setValue(0);
        // A scroll area gets its wheel events on its inner viewport widget, hence the second
        // viewport().
        wheel(page->frame()->viewport()->viewport(), 4, 120);
        QTRY_COMPARE(firstPages, 2);
        QTRY_COMPARE(page->model().state(), ListModelBase::State::loaded);
        // Longer than the 600 ms delay, so the count below is taken after the stale answer has
        // arrived. Had it been appended, there would be 40 rows.
        QTest::qWait(900); // the late page 2 has come and gone
        QCOMPARE(page->model().count(), 20);
        QCOMPARE(page->model().rowAt(0).id, u"new0"_s);
        QCOMPARE(page->model().rowAt(19).id, u"new19"_s);
    }

    // A failed first page is the empty state; a page that echoes another number still counts.
    void emptyAndEchoedPages()
    {
        m_backend.on(u"GET"_s, u"/digest/history"_s, FakeResponse::json(500, QJsonObject{}));
        {
            // The inner block closes this window before the routes are replaced, so its page
            // cannot send a request that the second half would count.
            Window w(u"/digests"_s);
            DigestsListPage *page = openList(w);
            QVERIFY(page);
            QCOMPARE(page->frame()->shownView(), ListPageFrame::View::empty);
            QVERIFY(!page->model().hasMore());
        }
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // The reply says page 1 of 2 to a request for page 2: there is nothing after page 2.
        m_backend.on(u"GET"_s, u"/digest/history"_s, [](const FakeRequest &) {
            QJsonArray items;
            for (int i = 0; i < 20; ++i)
                items.append(brief(u"x"_s + QString::number(i)));
            return FakeResponse::json(QJsonObject{
                {u"digests"_s, items}, {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"totalPages"_s, 2}}}});
        });
        Window w(u"/digests"_s);
        DigestsListPage *page = openList(w);
        // Page 1 of 2 leaves one more page, so the list has something to ask for when the bar
        // reaches its end.
        QVERIFY(page && page->model().hasMore());
        QScrollBar *bar = page->frame()->viewport()->verticalScrollBar();
        bar->setValue(bar->maximum());
        // Both answers carry the same ids, x0 to x19, and all 40 rows stay: pages are appended
        // without dropping duplicates.
        QTRY_COMPARE(page->model().count(), 40);
        bar->setValue(bar->maximum());
        QTest::qWait(100);
        // Progress is measured by the page asked for, 2 of 2. Going by the echoed number, 1 of 2,
        // the list would ask for page 2 again and again.
        QVERIFY(!page->model().hasMore());
        QCOMPARE(requestsTo(u"GET"_s, u"/digest/history"_s), 2);
    }

    // "Yesterday" is the calendar day before today, also on the day after a clock change.
    void yesterdayAcrossClockChanges_data()
    {
        // In spring the day before has 23 hours. From 00:30 on 30 March back to 23:50 on 28 March
        // is only 23 h 40 min, yet that brief is two calendar days old and must not read
        // "Yesterday".
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("yesterday");
        QTest::addColumn<QString>("before");
        // 00:30 on the day after each change, local London time.
        QTest::newRow("spring") << u"2026-03-30T00:30:00+01:00"_s << u"2026-03-29T00:10:00Z"_s
                                << u"2026-03-28T23:50:00Z"_s;
        // In autumn the day before has 25 hours. The brief of 00:10 on 25 October is 25 h 20 min
        // old and still counts as "Yesterday", which a 24 hour limit would miss.
        QTest::newRow("autumn") << u"2026-10-26T00:30:00Z"_s << u"2026-10-25T00:10:00+01:00"_s
                                << u"2026-10-24T23:50:00+01:00"_s;
    }
    void yesterdayAcrossClockChanges()
    {
        QFETCH(QString, now);
        QFETCH(QString, yesterday);
        QFETCH(QString, before);
        // The fixed dates only make sense in local London time, so the page is built and read
        // inside the zone. A failing check leaves just this lambda.
        inZone("Europe/London", [&] {
            m_backend.on(u"GET"_s, u"/digest/history"_s,
                         FakeResponse::json(QJsonObject{
                             {u"digests"_s, QJsonArray{brief(u"y"_s, {}, yesterday), brief(u"b"_s, {}, before)}}}));
            Window w(u"/digests"_s);
            w.clock = FakePollClock(QDateTime::fromString(now, Qt::ISODate).toMSecsSinceEpoch());
            DigestsListPage *page = openList(w);
            QVERIFY(page);
            // The expected label uses the date as written in the text, 28 March or 24 October, and
            // the C locale keeps the month name English on any machine.
            const QDate day = QDateTime::fromString(before, Qt::ISODate).date();
            QCOMPARE(page->groupLabels(), (QStringList{u"Yesterday"_s, QLocale::c().toString(day, u"MMM d"_s)}));
        });
    }

    // ---- the brief and its audio ----

    // The first press makes the audio (one POST while it runs), then plays; a second press
    // pauses, a third plays on without another request.
    void firstPressMakesTheAudio()
    {
        // The blank in the id makes the test cover encoding too: the location and the audio
        // request both carry "%20", while the routes see "dg 1".
        m_backend.on(u"GET"_s, u"/digest/:id"_s, latest(brief(u"dg 1"_s)));
        FakeResponse made = FakeResponse::json(QJsonObject{
            {u"success"_s, true}, {u"data"_s, QJsonObject{{u"audioUrl"_s, u"https://media.test/dg.wav"_s}}}});
        // Leaves time to observe the busy state and to press again before the answer is in.
        made.delayMs = 300;
        m_backend.on(u"POST"_s, u"/digest/:id/audio"_s, made);
        Window w(u"/digest/dg%201"_s);
        DigestDetailPage *page = openDetail(w);
        QVERIFY(page);
        QCOMPARE(page->pageTitle(), u"Late Morning Brief"_s);
        QCOMPARE(cardTitle(page), u"Tap to generate audio"_s);
        QCOMPARE(cardLine(page), u"0:00 / 0:00"_s);
        DigestAudioButton *button = page->playerCard()->button();
        // Pressed as assistive technology does it.
        press(button);
        QTRY_COMPARE(cardTitle(page), u"Preparing audio..."_s);
        QCOMPARE(cardLine(page), u"This may take a few seconds"_s);
        QVERIFY(button->isBusy());
        click(button); // ignored while the audio is made
        QTRY_VERIFY(w.player && w.player->plays == 1);
        // One POST in spite of two presses. Playback follows by itself once the address arrives,
        // with no further press.
        QCOMPARE(requestsTo(u"POST"_s, u"/digest/dg 1/audio"_s), 1);
        QVERIFY(m_backend.lastRequest()->target.startsWith("/digest/dg%201/audio"));
        QCOMPARE(w.player->sources, (QList<QUrl>{QUrl(u"https://media.test/dg.wav"_s)}));
        // The new address is kept on the page's own record, so later presses find audio and go
        // straight to the player.
        QVERIFY(page->digest()->hasAudio());
        QCOMPARE(cardTitle(page), u"Listen to your brief"_s);
        QCOMPARE(button->accessibleName(), u"Pause digest"_s);
        click(button);
        QCOMPARE(w.player->pauses, 1);
        QCOMPARE(button->accessibleName(), u"Play digest"_s);
        click(button);
        // Playing on calls play again but sets no source, since loading the file anew would start
        // it from the beginning.
        QCOMPARE(w.player->plays, 2);
        QCOMPARE(w.player->sources.size(), 1);
        QCOMPARE(requestsTo(u"POST"_s, u"/digest/dg 1/audio"_s), 1);
    }

    // On a window wide enough for the full column the player asks no more than its column
    // gives, so the brief's column keeps its width.
    void thePlayerFitsItsColumn()
    {
        m_backend.on(u"GET"_s, u"/digest/:id"_s, latest(brief(u"dg1"_s)));
        Window w(u"/digest/dg1"_s, false, 1600);
        DigestDetailPage *page = openDetail(w);
        QVERIFY(page);
        DigestPlayerCard *card = page->playerCard();
        QWidget *column = card->parentWidget();
        QTRY_VERIFY(column->width() > 0);
        // contentsRect() leaves out the column's margins, so this is the room the card really
        // gets. The message prints the hint, as the plain comparison would not show it.
        QVERIFY2(card->sizeHint().width() <= column->contentsRect().width(),
                 qPrintable(QString::number(card->sizeHint().width())));
        QWidget *content = page->findChild<QWidget *>(u"digestContent"_s);
        QVERIFY(content);
        // The same check one level up: a part that asks for more than its share would show up in
        // the hint of the whole content.
        QVERIFY(content->sizeHint().width() <= content->width());
    }

    // The audio request waits 30 s at most; an answer after that reads as a failure.
    void audioLimitAndFailures_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("sources");
        QTest::newRow("later than the limit") << uR"({"success":true,"data":{"audioUrl":"https://m.test/a.wav"}})"_s
                                              << 1500 << 200 << u"Failed to generate audio"_s << 0;
        QTest::newRow("refused") << uR"({"success":false,"message":"busy"})"_s << 0 << 0
                                 << u"Failed to generate audio"_s << 0;
        QTest::newRow("no address") << uR"({"success":true,"data":{}})"_s << 0 << 0 << u"Failed to generate audio"_s
                                    << 0;
        QTest::newRow("data not a map") << uR"({"success":true,"data":"soon"})"_s << 0 << 0
                                        << u"Failed to generate audio"_s << 0;
        // The audio was made here, but its address is not one to play, so the toast is the one for
        // playback and the player is never given the source.
        QTest::newRow("a file address") << uR"({"success":true,"data":{"audioUrl":"file:///etc/passwd"}})"_s << 0 << 0
                                        << u"Failed to play audio"_s << 0;
    }
    void audioLimitAndFailures()
    {
        QFETCH(QString, answer);
        QFETCH(int, delayMs);
        QFETCH(int, limitMs);
        QFETCH(QString, toast);
        QFETCH(int, sources);
        // Pins the real limit, while the override below lets a row reach a limit in 200 ms. Rows
        // with 0 have no short limit and fail by their answer alone.
        QCOMPARE(qint64(DigestRepository::audioTimeout.count()), qint64(30000));
        DigestRepository::setAudioTimeoutForTesting(std::chrono::milliseconds(limitMs));
        m_backend.on(u"GET"_s, u"/digest/latest"_s, latest(brief(u"d1"_s)));
        FakeResponse reply = FakeResponse::json(parse(answer));
        reply.delayMs = delayMs;
        m_backend.on(u"POST"_s, u"/digest/d1/audio"_s, reply);
        Window w(u"/digest/latest"_s);
        DigestDetailPage *page = openDetail(w);
        QVERIFY(page);
        click(page->playerCard()->button());
        QTRY_COMPARE(toastsTitled(toast), 1);
        QVERIFY(!page->isGenerating());
        QVERIFY(!page->playerCard()->button()->isBusy());
        // The player exists even when nothing could be loaded, so its record can be read: no
        // source set and nothing played.
        QCOMPARE(w.player->sources.size(), sources);
        QCOMPARE(w.player->plays, 0);
        // After a failed generation the card must offer to try again. The file address row is left
        // out, since generation succeeded there.
        if (toast == u"Failed to generate audio"_s)
            QCOMPARE(cardTitle(page), u"Tap to generate audio"_s);
    }

    void failingPlayer()
    {
        // The brief already has an address, so the press goes to the player at once; the count at
        // the end confirms that no audio was requested.
        m_backend.on(u"GET"_s, u"/digest/latest"_s, latest(brief(u"d1"_s, u"https://m.test/a.wav"_s)));
        Window w(u"/digest/latest"_s, true);
        DigestDetailPage *page = openDetail(w);
        QVERIFY(page);
        QCOMPARE(cardTitle(page), u"Listen to your brief"_s);
        click(page->playerCard()->button());
        QTRY_COMPARE(toastsTitled(u"Failed to play audio"_s), 1);
        QVERIFY(!page->playerCard()->button()->isBusy());
        QCOMPARE(requestsTo(u"POST"_s, u"/digest/d1/audio"_s), 0);
    }

    // The position line and bar follow the player; moving the bar seeks.
    void positionAndSeek_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("progress");
        // With a length of 0 there is no ratio to form, and the bar has to stay at 0.
        QTest::newRow("start") << qint64(0) << qint64(0) << u"0:00 / 0:00"_s << 0.0;
        // Seconds are cut and not rounded: 59.4 s shows as 0:59. The bar keeps the fraction:
        // 59,400 / 120,000 = 0.495.
        QTest::newRow("59 s") << qint64(59'400) << qint64(120'000) << u"0:59 / 2:00"_s << 0.495;
        QTest::newRow("75 s of 3 min") << qint64(75'000) << qint64(180'000) << u"1:15 / 3:00"_s << 0.4167;
        // There is no hours part, so minutes run on past 59: 3,660 s is 61:00 and 3,700 s is
        // 61:40.
        QTest::newRow("61 min") << qint64(3'660'000) << qint64(3'700'000) << u"61:00 / 61:40"_s << 0.9892;
    }
    void positionAndSeek()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(QString, line);
        QFETCH(double, progress);
        m_backend.on(u"GET"_s, u"/digest/latest"_s, latest(brief(u"d1"_s, u"https://m.test/a.wav"_s)));
        Window w(u"/digest/latest"_s);
        DigestDetailPage *page = openDetail(w);
        QVERIFY(page);
        click(page->playerCard()->button());
        // No waiting is needed: with the address known, the click reaches the player in the same
        // call.
        QCOMPARE(w.player->plays, 1);
        w.player->reportDuration(duration);
        w.player->reportPosition(position);
        QCOMPARE(cardLine(page), line);
        QCOMPARE(page->playerCard()->button()->accessibleDescription(), line);
        DigestSeekSlider *slider = page->playerCard()->slider();
        // The expected ratios are rounded to four places, as 75 / 180 is to 0.4167, so an exact
        // comparison would fail.
        QVERIFY(qAbs(slider->progress() - progress) < 0.001);
        // The bar is moved by the player's reports as well as by the user. If the first kind led
        // to a seek, each tick would push the player back to where it had just been.
        QVERIFY(w.player->seeks.isEmpty()); // the player's own ticks are no seek
        // With no length known there is no end to move to, so the seeking part is left out.
        if (duration == 0)
            return;
        // The End key moves the bar to its end: the player seeks to the length.
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(w.player->seeks, (QList<qint64>{duration}));
        QCOMPARE(cardLine(page), formatLine(duration, duration));
    }

    void screenContext_data()
    {
        QTest::addColumn<QJsonValue>("summary");
        QTest::addColumn<QJsonValue>("audioUrl");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("hasAudio");
        // In the order the envelope goes out.
        const QStringList all{u"id"_s, u"digestType"_s, u"createdAt"_s, u"summary"_s, u"hasAudio"_s};
        QStringList noSummary = all;
        noSummary.removeAll(u"summary"_s);
        QTest::newRow("with audio") << QJsonValue(u"Two reviews"_s) << QJsonValue(u"https://m.test/a.wav"_s) << all
                                    << true;
        // A summary of blanks is left out altogether, while hasAudio is sent even when it is
        // false.
        QTest::newRow("blank summary, empty audio") << QJsonValue(u"   "_s) << QJsonValue(u""_s) << noSummary << false;
        QTest::newRow("no summary") << QJsonValue() << QJsonValue() << noSummary << false;
    }
    void screenContext()
    {
        QFETCH(QJsonValue, summary);
        QFETCH(QJsonValue, audioUrl);
        QFETCH(QStringList, keys);
        QFETCH(bool, hasAudio);
        QJsonObject digest = brief(u"d7"_s, audioUrl);
        // Replaces the summary set by brief(); a default QJsonValue writes null there and does not
        // remove the key.
        digest.insert(u"summary"_s, summary);
        m_backend.on(u"GET"_s, u"/digest/d7"_s, latest(digest));
        Window w(u"/digest/d7"_s);
        DigestDetailPage *page = openDetail(w);
        QVERIFY(page);
        auto *context = page->findChild<SingleEntityScreenContext *>();
        QVERIFY(context);
        const std::optional<ScreenSnapshot> snapshot = context->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"digests.detail"_s);
        QCOMPARE(snapshot->modules.first().title, u"This digest"_s);
        QCOMPARE(snapshot->targetEntityId, u"d7"_s);
        const QJsonObject envelope = snapshot->modules.first().envelope;
        // The order is read from the toJson() form because a QJsonObject, like the envelope above,
        // returns its keys sorted.
        QCOMPARE(snapshot->modules.first().toJson().value(u"envelope"_s).keys(), keys);
        QCOMPARE(envelope.value(u"hasAudio"_s).toBool(), hasAudio);
        // The time is written out again with milliseconds, so it differs in form from the text the
        // backend sent.
        QCOMPARE(envelope.value(u"createdAt"_s).toString(), u"2026-03-10T08:00:00.000Z"_s);
        QCOMPARE(envelope.value(u"digestType"_s).toString(), u"LATE_MORNING"_s);
    }

    // The history action and the back control of a brief opened without a page below it.
    void historyActionAndBack()
    {
        m_backend.on(u"GET"_s, u"/digest/history"_s, FakeResponse::json(QJsonObject{{u"digests"_s, QJsonArray{}}}));
        m_backend.on(u"GET"_s, u"/digest/latest"_s, latest(brief(u"d1"_s)));
        // Narrow: the page's own bar holds its action.
        Window w(u"/digest/latest"_s, false, 500);
        DigestDetailPage *page = openDetail(w);
        QVERIFY(page);
        QAbstractButton *history = nullptr;
        QTRY_VERIFY((history = page->findChild<QAbstractButton *>(u"digestHistory"_s)));
        QCOMPARE(history->toolTip(), u"View History"_s);
        press(history);
        QTRY_COMPARE(w.router->location(), u"/digests"_s);
        DigestsListPage *list = openList(w);
        QVERIFY(list);
        QCOMPARE(list->frame()->shownView(), ListPageFrame::View::empty);
        // go() sets the location anew and does not stack the brief on the history page, so the
        // back control finds nothing below and falls back to the dashboard.
        w.router->go(u"/digest/latest"_s);
        // The pointer from the first visit belongs to a page that has been left, so the new one is
        // looked up.
        page = openDetail(w);
        QVERIFY(page);
        page->goBack();
        QTRY_COMPARE(w.router->location(), u"/dashboard"_s);
    }

private:
    // Uses the page's own formatter, so it only says that the line shows these two values; the
    // format itself is pinned by the literal rows of positionAndSeek_data().
    static QString formatLine(qint64 position, qint64 duration)
    {
        return DigestDetailPage::formatDuration(position) + u" / "_s + DigestDetailPage::formatDuration(duration);
    }
};

// Supplies main() with an application object, which widgets need before they are created. The moc
// output is included below because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(DigestsTest)
#include "tst_digests.moc"
