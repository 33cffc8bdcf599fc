/*
 * Drives the competitor page and the profile's competitors section by clicks and typed keys, with
 * the replies coming from a scripted backend. The page is reached through a UrlRouter at its own
 * location, while the section stands alone in a plain host widget. Each test sets its routes
 * before it builds its window, because loading starts with the window, and then waits for the
 * state it needs. The JSON helpers describe one person, "Orbit Co", in the two shapes the backend
 * uses for a detail and for a list. Backend and UI host are shared, so init() clears them between
 * tests.
 */
#include "fake_backend.h"
#include "features/profile/competitor_detail_page.h"
#include "features/profile/competitors_section.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include <QLineEdit>

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// The fixed present for all ages: item() counts its dates back from here and open() gives the page
// a clock that returns the same moment. If the two differed, the expected ages would drift.
const QDateTime kNow(QDate(2026, 6, 1), QTime(12, 0));

FakeResponse detailOf(const QJsonObject &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// The accounts differ on purpose of the checks: platforms in upper and lower case, a handle with a
// "company/" prefix, and only one account with a display name. The hours are a QJsonValue, so a
// test can also send a fraction; 720 is 30 days of 24 hours.
QJsonObject orbit(const QJsonArray &activity = {}, const QJsonValue &hours = 720)
{
    return QJsonObject{
        {u"competitorUserId"_s, u"p1"_s},
        {u"name"_s, u"Orbit Co"_s},
        {u"accounts"_s,
         QJsonArray{
             QJsonObject{{u"id"_s, u"a1"_s}, {u"platform"_s, u"TWITTER"_s}, {u"platformHandle"_s, u"orbitco"_s}},
             QJsonObject{{u"id"_s, u"a2"_s},
                         {u"platform"_s, u"linkedin"_s},
                         {u"platformHandle"_s, u"company/orbit"_s},
                         {u"displayName"_s, u"Orbit Co (LinkedIn)"_s}},
             QJsonObject{{u"id"_s, u"a3"_s}, {u"platform"_s, u"FACEBOOK"_s}, {u"platformHandle"_s, u"orbit.fb"_s}}}},
        {u"activity"_s, activity},
        {u"activityWindowHours"_s, hours}};
}

// A negative secondsAgo gives a date in the future: -600 becomes ten minutes after kNow.
QJsonObject item(const QString &platform, const QString &source, qint64 secondsAgo, const QJsonValue &url = {})
{
    QJsonObject o{{u"title"_s, u"Post on "_s + platform},
                  {u"source"_s, source},
                  {u"platform"_s, platform},
                  {u"createdAt"_s, kNow.addSecs(-secondsAgo).toString(Qt::ISODate)}};
    // A default QJsonValue is null, so without a url the key is left out altogether and not sent
    // as null.
    if (!url.isNull())
        o.insert(u"sourceUrl"_s, url);
    return o;
}

// Cuts the description at the first ", opens", so the same comparison works for rows with a link
// and for those without: if the words are absent, section() returns the whole text.
QString lineOf(KitButton *row) { return row->accessibleDescription().section(u", opens"_s, 0, 0); }

// The router is declared after the host and so is destroyed first. It takes itself off its
// parent's list of children then, and the host does not delete it a second time.
struct Window {
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location)
    {
        host.resize(1000, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(u"/profile/competitors/:competitorUserId"_s, [](const RouterState &s) -> QWidget * {
                return new CompetitorDetailPage(test::services(), s.pathParameter(u"competitorUserId"_s));
            })};
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    // Null until the router shows a page, and null for a page of another type, so open() can poll
    // it.
    CompetitorDetailPage *page() const { return qobject_cast<CompetitorDetailPage *>(router->currentPage()); }
};

// Splits at the first colon only: "a9:@acme" gives the id "a9" and the handle "@acme", and later
// colons would stay in the handle. All accounts belong to one person, yet the section shows a row
// for each.
FakeResponse rowsOf(const QStringList &accounts)
{
    // "id:handle" rows of one person "Orbit Co".
    QJsonArray list;
    for (const QString &a : accounts)
        list.append(QJsonObject{{u"id"_s, a.section(u':', 0, 0)},
                                {u"platform"_s, u"TWITTER"_s},
                                {u"platformHandle"_s, a.section(u':', 1)}});
    const QJsonObject person{{u"competitorUserId"_s, u"p1"_s}, {u"name"_s, u"Orbit Co"_s}, {u"accounts"_s, list}};
    return FakeResponse::json(
        QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, QJsonArray{person}}}}});
}

// Keeps the order of the rows, so a comparison also checks where a row stands and not just that it
// is there.
QStringList handles(const CompetitorsSection *section)
{
    QStringList out;
    for (const Competitor &c : section->rows())
        out << c.handle;
    return out;
}

// Matches the text or the accessible name, so icon buttons are found too. Hidden buttons are
// skipped, and the result is null when none fits.
QAbstractButton *visibleButton(QWidget *root, const QString &name)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == name || b->accessibleName() == name))
            return b;
    }
    return nullptr;
}

struct SectionWindow {
    QWidget host;
    CompetitorsSection *section = nullptr;

    SectionWindow()
    {
        host.resize(700, 700);
        auto *layout = new QVBoxLayout(&host);
        section = new CompetitorsSection(test::services(), &host);
        layout->addWidget(section);
        layout->addStretch(1);
        OverlayHost::install(&host);
        host.show();
    }
};

} // namespace

class CompetitorDetailTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Waits for the page, gives it the fixed clock and waits until loading ends, whether in
    // content or in an error. The caller checks which of the two it was.
    CompetitorDetailPage *open(Window &w)
    {
        CompetitorDetailPage *page = nullptr;
        // QTRY_VERIFY leaves its function with a plain return on failure, which would not compile
        // in one that returns a pointer. The lambda returns nothing, so the macros can stand
        // inside it.
        [&] {
            // The assignment sits inside the condition, so each retry asks the router again; the
            // extra brackets mark it as intended.
            QTRY_VERIFY((page = w.page()));
            page->setClockForTesting([] { return kNow; });
            QTRY_VERIFY(page->shown() != CompetitorDetailPage::Shown::loading);
        }();
        return page;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The UI host is a member of this object, so the global pointer is dropped before the object
    // goes.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each data row as well, so the list of opened links starts empty for every row of
    // onlyWebLinksOpen().
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    void detailWalk()
    {
        m_backend.on(u"GET"_s, u"/competitors/person/p1"_s, detailOf(orbit()));
        Window w(u"/profile/competitors/p1"_s);
        CompetitorDetailPage *page = open(w);
        QCOMPARE(page->shown(), CompetitorDetailPage::Shown::content);
        QCOMPARE(page->title(), u"Orbit Co"_s);
        // Channels count accounts and platforms count distinct kinds; here both are 3.
        QCOMPARE(page->trackedLine(), u"3 channels tracked across 3 platforms"_s);
        QStringList lines;
        for (KitButton *row : page->accountRows())
            lines << row->accessibleName() + u" | "_s + lineOf(row);
        // The name is the display name if there is one, else the handle. The second part leaves
        // out the "company/" prefix, and "TWITTER" reads as X.
        QCOMPARE(lines, (QStringList{u"orbitco | X · @orbitco"_s, u"Orbit Co (LinkedIn) | LinkedIn · @orbit"_s,
                                     u"orbit.fb | Facebook · @orbit.fb"_s}));
        QCOMPARE(page->windowText(), u"· last 30 days"_s);
        QCOMPARE(page->emptyText(), u"No activity from this competitor in the last 30 days."_s);
        // With no activity there is nothing to filter, so the chips may either not exist or be
        // hidden. The test for an empty list comes first, as first() needs an element.
        QVERIFY(page->filterChips().isEmpty() || !page->filterChips().first()->isVisible());
        // The LinkedIn row opens the company's page; Facebook has none.
        QTest::mouseClick(page->accountRows().at(1), Qt::LeftButton);
        // The click on the Facebook row must add nothing, so the list below holds the LinkedIn
        // link alone. That link is built from the full handle "company/orbit", not from the
        // "@orbit" on show.
        QTest::mouseClick(page->accountRows().at(2), Qt::LeftButton);
        QCOMPARE(m_ui.openedUrls, (QList<QUrl>{QUrl(u"https://linkedin.com/company/orbit"_s)}));
        const QJsonObject payload = *page->serialize();
        QCOMPARE(payload.value(u"id"_s).toString(), u"p1"_s);
        // The platform was sent as "linkedin" and comes out in capitals, in the order of the
        // accounts.
        QCOMPARE(payload.value(u"platforms"_s).toArray(), (QJsonArray{u"TWITTER"_s, u"LINKEDIN"_s, u"FACEBOOK"_s}));
        QCOMPARE(payload.value(u"trackedAccountCount"_s).toInt(), 3);
        QCOMPARE(payload.value(u"recentActivityCount"_s).toInt(), 0);
        QCOMPARE(payload.value(u"activityWindowHours"_s).toInt(), 720);
    }

    void windowDays_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("text");
        // Hours become days at 24 each: 36 / 24 = 1.5 reads as 2 and 12 / 24 = 0.5 as 1, in the
        // singular.
        QTest::newRow("720") << 720.0 << u"· last 30 days"_s;
        QTest::newRow("36") << 36.0 << u"· last 2 days"_s;
        QTest::newRow("12") << 12.0 << u"· last 1 day"_s;
        // The fraction goes before the division: 48 / 24 is exactly 2, whereas 48.9 / 24 = 2.04
        // rounded up would give 3.
        QTest::newRow("48.9 cut to 48 first") << 48.9 << u"· last 2 days"_s;
        // Zero stays zero and takes the plural; it is not lifted to one day.
        QTest::newRow("0") << 0.0 << u"· last 0 days"_s;
    }
    void windowDays()
    {
        QFETCH(double, hours);
        m_backend.on(u"GET"_s, u"/competitors/person/p1"_s, detailOf(orbit({}, hours)));
        Window w(u"/profile/competitors/p1"_s);
        CompetitorDetailPage *page = open(w);
        QTEST(page->windowText(), "text");
    }

    void ages_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("age");
        const qint64 day = 86400;
        QTest::newRow("30 s") << qint64(30) << u"just now"_s;
        // The item is dated ten minutes after the page's clock, and the page must not show a
        // negative age.
        QTest::newRow("future") << qint64(-600) << u"just now"_s;
        QTest::newRow("59 min") << qint64(59 * 60) << u"59m ago"_s;
        QTest::newRow("23 h") << qint64(23 * 3600) << u"23h ago"_s;
        QTest::newRow("6 d") << 6 * day << u"6d ago"_s;
        QTest::newRow("7 d") << 7 * day << u"1w ago"_s;
        // 34 / 7 = 4.86 is cut to 4 weeks. One day later months take over, so "5w" is never shown.
        QTest::newRow("34 d") << 34 * day << u"4w ago"_s;
        QTest::newRow("35 d") << 35 * day << u"1mo ago"_s;
        // 400 days at 30 a month is 13.3, cut to 13. Months go on past twelve, as there is no step
        // to years.
        QTest::newRow("400 d") << 400 * day << u"13mo ago"_s;
    }
    void ages()
    {
        QFETCH(qint64, secondsAgo);
        m_backend.on(u"GET"_s, u"/competitors/person/p1"_s,
                     detailOf(orbit(QJsonArray{item(u"TWITTER"_s, u"NEW_TWEET"_s, secondsAgo)})));
        Window w(u"/profile/competitors/p1"_s);
        CompetitorDetailPage *page = open(w);
        QCOMPARE(page->activityRows().size(), 1);
        // The line reads like "Tweet · 59m ago": the part after the first separator is the age,
        // and the part before it, checked below, is the label for NEW_TWEET.
        QTEST(lineOf(page->activityRows().first()).section(u" · "_s, 1), "age");
        QCOMPARE(lineOf(page->activityRows().first()).section(u" · "_s, 0, 0), u"Tweet"_s);
    }

    void chipsFilterPresentKinds()
    {
        QJsonArray activity;
        // Five kinds in turn over 500 items make 100 of each. "twitter" and "TWITTER" are the same
        // platform, so the chip for X covers 200.
        const QStringList kinds{u"twitter"_s, u"NEWS"_s, u"TWITTER"_s, u"YOUTUBE"_s, u"reddit"_s};
        for (int i = 0; i < 500; ++i)
            activity.append(item(kinds.at(i % 5), u"NEW_NEWS"_s, 3600LL * i, u"https://news.example.com/%1"_s.arg(i)));
        m_backend.on(u"GET"_s, u"/competitors/person/p1"_s, detailOf(orbit(activity)));
        Window w(u"/profile/competitors/p1"_s);
        CompetitorDetailPage *page = open(w);
        QStringList labels;
        for (KitButton *chip : page->filterChips())
            labels << chip->accessibleName() + (chip->isChecked() ? u"*"_s : QString());
        // The star marks the checked chip. Each platform present gets one chip in order of first
        // appearance, and one without a label of its own keeps its name in capitals, as REDDIT
        // does.
        QCOMPARE(labels, (QStringList{u"All*"_s, u"X"_s, u"News"_s, u"YouTube"_s, u"REDDIT"_s}));
        QCOMPARE(page->activityRows().size(), 500);
        QTest::mouseClick(page->filterChips().at(1), Qt::LeftButton);
        // The chips and rows are fetched anew after each click, since a filter change may build
        // them again.
        QTRY_COMPARE(page->activityRows().size(), 200);
        QVERIFY(page->filterChips().at(1)->isChecked() && !page->filterChips().at(0)->isChecked());
        // The chosen chip again keeps it chosen; the payload counts every item.
        QTest::mouseClick(page->filterChips().at(1), Qt::LeftButton);
        QTRY_COMPARE(page->activityRows().size(), 200);
        QVERIFY(page->filterChips().at(1)->isChecked());
        // The payload reports 500 while 200 rows are on view: the filter changes the display and
        // not the data behind it.
        QCOMPARE(page->serialize()->value(u"recentActivityCount"_s).toInt(), 500);
        QTest::mouseClick(page->filterChips().at(0), Qt::LeftButton);
        QTRY_COMPARE(page->activityRows().size(), 500);
        // The first row is item 0, the newest. Its title keeps the lower-case platform, so titles
        // are shown as they were sent.
        QCOMPARE(page->activityRows().first()->accessibleName(), u"Post on twitter"_s);
    }

    void onlyWebLinksOpen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << u"https://x.com/orbitco/status/1"_s << true;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        // The scheme is right but the host is empty, so a check of the scheme alone would let this
        // one through.
        QTest::newRow("no host") << u"https:///x"_s << false;
    }
    void onlyWebLinksOpen()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        m_backend.on(u"GET"_s, u"/competitors/person/p1"_s,
                     detailOf(orbit(QJsonArray{item(u"TWITTER"_s, u"NEW_TWEET"_s, 60, url)})));
        Window w(u"/profile/competitors/p1"_s);
        CompetitorDetailPage *page = open(w);
        QTest::mouseClick(page->activityRows().first(), Qt::LeftButton);
        // The whole list is compared, so a link that should open must do so exactly once and the
        // others must leave no entry.
        QCOMPARE(m_ui.openedUrls, opens ? QList<QUrl>{QUrl(url)} : QList<QUrl>());
    }

    void failureOffersARetry()
    {
        m_backend.on(u"GET"_s, u"/competitors/person/p1"_s,
                     FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}}));
        Window w(u"/profile/competitors/p1"_s);
        CompetitorDetailPage *page = open(w);
        QCOMPARE(page->shown(), CompetitorDetailPage::Shown::error);
        QVERIFY(page->errorText()->isVisible());
        QCOMPARE(page->errorText()->text(), u"Could not load competitor"_s);
        // Without data there is no name to show, so the title falls back to the general word.
        QCOMPARE(page->title(), u"Competitor"_s);
        // Takes away the failing route but not the record of requests, so the count at the end
        // covers both the first read and the retry.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/competitors/person/p1"_s, detailOf(orbit()));
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(page->shown(), CompetitorDetailPage::Shown::content);
        QCOMPARE(page->title(), u"Orbit Co"_s);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/competitors/person/p1"_s).size(), 2);
    }

    // ---- the profile's section ----

    void sectionAddsOneChannelAsTyped()
    {
        m_backend.on(u"GET"_s, u"/competitors"_s, rowsOf({u"a1:orbitco"_s}));
        m_backend.on(u"POST"_s, u"/competitors"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        SectionWindow w;
        // Checked at once and without a wait, because the event loop has not yet run to bring the
        // first answer in.
        QCOMPARE(w.section->shown(), CompetitorsSection::Shown::placeholder);
        QTRY_COMPARE(handles(w.section), QStringList{u"orbitco"_s});
        m_backend.clearRoutes();
        // The list with the new row is in place before the add. The reply to POST carries no row,
        // so "@acme" can reach the section only through a fresh read.
        m_backend.on(u"GET"_s, u"/competitors"_s, rowsOf({u"a1:orbitco"_s, u"a9:@acme"_s}));
        m_backend.on(u"POST"_s, u"/competitors"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        QTest::mouseClick(w.section->addButton(), Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        QCOMPARE(dialog->titleText()->text(), u"Add Competitor"_s);
        auto *handle = dialog->findChildren<ElegantTextField *>().first();
        QTest::keyClicks(handle->lineEdit(), u"  @acme "_s);
        QTest::mouseClick(visibleButton(dialog, u"Add"_s), Qt::LeftButton);
        QTRY_COMPARE(handles(w.section), (QStringList{u"orbitco"_s, u"@acme"_s}));
        // The spaces around the typed handle are gone but the "@" stays. The test leaves the
        // platform alone, so TWITTER is the dialog's preset. The bytes are compared as they are,
        // so the order of the two keys counts.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/competitors"_s).first().body,
                 QByteArray(R"({"platform":"TWITTER","handle":"@acme"})"));
        // The first read and the one after the add.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/competitors"_s).size(), 2);
        QTRY_VERIFY(!w.host.findChild<ElegantDialogFrame *>());
    }

    void sectionFailedRemovalPutsBackOnlyItsRow()
    {
        m_backend.on(u"GET"_s, u"/competitors"_s, rowsOf({u"a1:one"_s, u"a2:two"_s, u"a3:three"_s}));
        m_backend.on(u"DELETE"_s, u"/competitors/a1"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        // This failure is told by the status in the body, with no error code given, so the section
        // has to read the body to notice it.
        m_backend.on(u"DELETE"_s, u"/competitors/a2"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}}));
        SectionWindow w;
        QTRY_COMPARE(w.section->rows().size(), 3);
        // The row number counts the rows now on view. The lambda waits until its dialog is gone,
        // or the next findChild() could pick up the old one.
        const auto confirm = [&](int row) {
            QTest::mouseClick(w.section->removeButtons().at(row), Qt::LeftButton);
            ElegantDialogFrame *dialog = nullptr;
            QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
            QTest::mouseClick(visibleButton(dialog, u"Remove"_s), Qt::LeftButton);
            QTRY_VERIFY(!w.host.findChild<ElegantDialogFrame *>());
        };
        const int hold = m_backend.holdBack(u"DELETE"_s, u"/competitors/a2"_s);
        confirm(1);
        QVERIFY(m_backend.waitForHeld(1));
        // The row goes as soon as the removal is confirmed, while the DELETE for "two" is still
        // unanswered.
        QCOMPARE(handles(w.section), (QStringList{u"one"_s, u"three"_s}));
        // Row 0 is "one", so its removal succeeds while the other is pending.
        confirm(0);
        QTRY_COMPARE(m_backend.requestsTo(u"DELETE"_s, u"/competitors/a1"_s).size(), 1);
        m_backend.release(hold);
        // "two" comes back ahead of "three", and "one" stays away. Restoring a copy of the list
        // from before the first removal would bring "one" back as well.
        QTRY_COMPARE(handles(w.section), (QStringList{u"two"_s, u"three"_s}));
        QTRY_VERIFY(!ToastQueue::instance()->items().isEmpty());
        QCOMPARE(ToastQueue::instance()->items().last()->title, u"Failed to remove competitor"_s);
    }

    // The hub's refresh and the add's read overlap: an older answer that comes last is dropped.
    void sectionKeepsTheNewestOfOverlappingReloads()
    {
        m_backend.on(u"GET"_s, u"/competitors"_s, rowsOf({u"a1:first"_s}));
        SectionWindow w;
        QTRY_COMPARE(handles(w.section), QStringList{u"first"_s});
        m_backend.clearRoutes();
        int calls = 0;
        // The first call is answered after 300 ms and the second at once, so the answers arrive in
        // the reverse order of the requests.
        m_backend.on(u"GET"_s, u"/competitors"_s, [&calls](const FakeRequest &) {
            ++calls;
            return calls == 1 ? rowsOf({u"a1:older"_s}).withDelay(300) : rowsOf({u"a1:newer"_s});
        });
        // Made after the first read has finished, so it counts just the two overlapping ones.
        QSignalSpy served(&m_backend, &FakeBackend::requestServed);
        w.section->reload();
        // The first request must reach the backend before the second is sent; otherwise the
        // delayed "older" rows could go to the wrong one.
        QTRY_COMPARE(calls, 1);
        w.section->reload();
        QTRY_COMPARE(handles(w.section), QStringList{u"newer"_s});
        QTRY_COMPARE(served.count(), 2);
        // The older answer has gone out; whatever the client makes of it, the newer rows stay.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // A plain comparison with no retry: by now the late answer has had its chance, and the
        // rows must be right at this moment.
        QCOMPARE(handles(w.section), QStringList{u"newer"_s});
        QVERIFY(w.section->shown() == CompetitorsSection::Shown::rows);
    }
};

// Supplies main() with the application object and runs the private slots as tests. The .moc file
// is included after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(CompetitorDetailTest)
#include "tst_competitor_detail.moc"
