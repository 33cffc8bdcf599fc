/*
 * Runs the updates feed and its detail pages in an app window against a fake backend, steering
 * them by clicks and scrolls and checking both the widgets and the requests sent. A single route
 * answers the feed requests from a table of item counts, so a test sets up its scenario by filling
 * that table before it opens the feed. Page numbers start at 0, and a negative count stands for a
 * server error. Sign-in happens once for the class, while routes, recorded requests, host records
 * and counts start afresh for each test.
 */
#include "app/core_services.h"
#include "app_window.h"
#include "fake_backend.h"
#include "features/updates/update_detail_by_id_page.h"
#include "features/updates/update_detail_page.h"
#include "features/updates/updates_day_picker.h"
#include "features/updates/updates_page.h"
#include "kit/clean_update_list_item.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/virtual_row_viewport.h"
#include "recording_ui_host.h"
#include "services/auth/auth_state.h"
#include "shell/app_scaffold.h"
#include "test_env.h"
#include "time_zone.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QJsonArray>
#include <QScrollBar>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// `count` items of the feed `type` for page `page`.
QJsonArray items(const QString &type, int page, int count)
{
    // Ids spell out feed, page and index, such as twitter-0-2, so a check can tell where a row
    // came from.
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        const QString id = type + u'-' + QString::number(page) + u'-' + QString::number(i);
        QJsonObject o{{u"id"_s, id},
                      {u"title"_s, u"Title "_s + id},
                      {u"story"_s, u"Story of "_s + id},
                      {u"publishedAt"_s, u"2025-03-05T14:07:00Z"_s},
                      {u"relevanceScore"_s, 7.5},
                      {u"relevanceReason"_s, u"It names you"_s}};
        // Even rows have a source and odd rows lack the key, which gives rowsAndContext() both
        // forms within one page.
        if (i % 2 == 0)
            o.insert(u"source"_s, u"Ledger"_s);
        out.append(o);
    }
    return out;
}

// Reads the model rather than the built widgets, so rows outside the visible part count too.
QStringList rowTitles(const UpdatesPage *page)
{
    QStringList out;
    for (const SocialUpdate &u : page->model().rows())
        out << u.title;
    return out;
}

} // namespace

// The feed and the update pages through the router, used through their controls, against the
// fake backend.
class UpdatesPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Takes the place of the app's UI host, so a test can read back which URLs the app asked to
    // open.
    RecordingUiHost m_host;
    AppWindow m_app;
    // Items answered per "<type>:<page>"; a missing entry answers none.
    QHash<QString, int> m_counts;

    // Gives null when the window doesn't open or the route ends on another page, so callers check
    // the result first. It doesn't wait for the first answer; the tests poll the model for that.
    UpdatesPage *openFeed(QSize size = QSize(800, 700))
    {
        if (!m_app.open(size))
            return nullptr;
        m_app.router->go(u"/updates"_s);
        return qobject_cast<UpdatesPage *>(m_app.router->currentPage());
    }

    // Goes by the route pattern, so requests of all tabs are included.
    QList<FakeRequest> feedRequests() const { return m_backend.requestsTo(u"GET"_s, u"/content/:type"_s); }
    // Boils each request down to "type:page", with "@date" added if the query has one: all:0 or
    // all:0@2025-03-05. Comparing whole lists also catches a page asked for twice or in the wrong
    // order.
    QStringList feedLines() const
    {
        QStringList out;
        for (const FakeRequest &r : feedRequests())
            out << r.param(u"type"_s) + u':' + r.queryValue(u"page"_s) +
                       (r.query.hasQueryItem(u"date"_s) ? u'@' + r.queryValue(u"date"_s) : QString());
        return out;
    }

    // Looks a control up by object name. Null means that no such widget of type W exists, which
    // openSource() uses as its proof of absence.
    template <typename W>
    W *action(const QString &name) const
    {
        return m_app.window->findChild<W *>(name);
    }

    // The maximum is read on each call and grows with the rows, so another call is needed to reach
    // the new end once a page has been added.
    void scrollToEnd(UpdatesPage *page)
    {
        QScrollBar *bar = page->frame()->viewport()->verticalScrollBar();
        bar->setValue(bar->maximum());
    }

    // Opens the menu and clicks the row with this label. A failed check in here returns from this
    // helper alone: the test is marked as failed but carries on after the call.
    void choosePlatform(const QString &label)
    {
        auto *button = action<GlyphButton>(u"updatesPlatformAction"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        ElegantPopupMenu *menu = nullptr;
        // The search is repeated on each poll, because the menu may need a moment to appear after
        // the click.
        QTRY_VERIFY((menu = m_app.window->findChild<ElegantPopupMenu *>()) && menu->isVisible());
        for (ElegantPopupMenuRow *row : menu->rows()) {
            if (row->item().label == label) {
                // Returns straight after the click, which may take the menu down, so the loop
                // doesn't touch its rows again.
                QTest::mouseClick(row, Qt::LeftButton);
                return;
            }
        }
        QFAIL("no such platform");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
        // The app reaches its host through this pointer, so m_host has to outlive the window. It
        // does, as m_app is declared after it and is therefore destroyed first.
        UiHost::setInstance(&m_host);
    }

    void init()
    {
        clearTestFiles();
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        m_counts.clear();
        // Set again for each test, so that each one starts signed in whatever the one before did.
        AuthState::instance().setAuthenticated(true);
        // The handler reads m_counts when a request arrives, not when the route is registered,
        // which is why tests can fill the table after init().
        m_backend.on(u"GET"_s, u"/content/:type"_s, [this](const FakeRequest &r) {
            const QString type = r.param(u"type"_s);
            const int page = r.queryValue(u"page"_s).toInt();
            // Keys look like "twitter:1", the second page of that feed. toInt() turns a missing
            // page number into 0.
            const int count = m_counts.value(type + u':' + QString::number(page));
            if (count < 0)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            return FakeResponse::json(QJsonObject{{u"data"_s, items(type, page, count)}});
        });
    }

    void cleanup() { m_app.close(); }

    // 20 items keep paging on, fewer end it; an empty further page ends it with the rows kept.
    void paging_data()
    {
        // `first` and `second` are the item counts of pages 0 and 1. Page 2 has no entry, so it
        // answers with an empty list.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<int>("rows");
        // 19 is one short of the limit of 20, so the end is known without another request.
        QTest::newRow("19: the end") << 19 << 0 << QStringList{u"all:0"_s} << 19;
        // Two full pages keep paging on, so page 2 is asked for as well. It comes back empty and
        // leaves 20 + 20 = 40 rows.
        QTest::newRow("20: the next page") << 20 << 20 << QStringList{u"all:0"_s, u"all:1"_s, u"all:2"_s} << 40;
        QTest::newRow("20, then []: the end") << 20 << 0 << QStringList{u"all:0"_s, u"all:1"_s} << 20;
        // A failed page reads as the end: the rows shown stay, and no error shows.
        QTest::newRow("20, then a 500: the end") << 20 << -1 << QStringList{u"all:0"_s, u"all:1"_s} << 20;
        QTest::newRow("a 500 first: the empty view") << -1 << 0 << QStringList{u"all:0"_s} << 0;
    }
    void paging()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QStringList, requests);
        QFETCH(int, rows);
        // Filled before the feed opens, because opening it sends the first request.
        m_counts = {{u"all:0"_s, first}, {u"all:1"_s, second}};
        UpdatesPage *page = openFeed();
        QVERIFY(page);
        // A count of -1 stands for the 500 and brings no rows, hence the lower bound of 0.
        QTRY_COMPARE(page->model().count(), std::max(first, 0));
        // The count alone can't show that the answer has come where 0 rows are expected, since the
        // model starts out empty.
        QTRY_VERIFY(page->model().state() != ListModelBase::State::loadingFirstPage);
        QCOMPARE(feedRequests().first().queryValue(u"limit"_s), u"20"_s);
        // The longest row of the table needs two further pages, so at least one of the three
        // scrolls comes after the end and must ask for nothing.
        for (int i = 0; i < 3; ++i) {
            scrollToEnd(page);
            // The answer has to be in before the next scroll, or the bar would still end at the
            // old rows.
            QVERIFY(settleNetwork(m_backend));
            QTRY_VERIFY(page->model().state() != ListModelBase::State::loadingMore);
        }
        QCOMPARE(feedLines(), requests);
        QCOMPARE(page->model().count(), rows);
        QVERIFY(!page->model().hasMore());
        QCOMPARE(page->frame()->shownView(), rows ? ListPageFrame::View::list : ListPageFrame::View::empty);
    }

    // A window taller than the first page asks for the next one without a scroll.
    void tallWindowFillsItself()
    {
        // 20 + 5 = 25 rows. The short second page ends the feed, so two requests are expected and
        // no third.
        m_counts = {{u"all:0"_s, 20}, {u"all:1"_s, 5}};
        UpdatesPage *page = openFeed(QSize(800, 6000));
        QVERIFY(page);
        QTRY_COMPARE(page->model().count(), 25);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(feedLines(), (QStringList{u"all:0"_s, u"all:1"_s}));
    }

    // Page 2 of Twitter answering after the switch to News lands nowhere.
    void lateAnswerOfAnotherTabDropped()
    {
        // "all" has no entry, so the feed opens empty and the rows seen later must come from the
        // chosen tabs.
        m_counts = {{u"twitter:0"_s, 20}, {u"twitter:1"_s, 20}, {u"news:0"_s, 3}};
        UpdatesPage *page = openFeed();
        QVERIFY(page);
        QTRY_COMPARE(page->model().state(), ListModelBase::State::empty);
        choosePlatform(u"Twitter"_s);
        QTRY_COMPARE(page->model().count(), 20);
        // Set after page 0 has arrived, so it catches page 1. The News feed has another path and
        // can overtake the held answer.
        const int hold = m_backend.holdBack(u"GET"_s, u"/content/twitter"_s);
        scrollToEnd(page);
        // The request must have reached the backend before the tab changes, or there would be no
        // late answer to drop.
        QTRY_VERIFY(feedLines().contains(u"twitter:1"_s));
        choosePlatform(u"News"_s);
        QTRY_COMPARE(page->model().count(), 3);
        m_backend.release(hold);
        QVERIFY(settleNetwork(m_backend));
        // Runs what the late answer may have queued, so that rows wrongly added from it would show
        // in the comparison below.
        QCoreApplication::processEvents();
        QCOMPARE(rowTitles(page), (QStringList{u"Title news-0-0"_s, u"Title news-0-1"_s, u"Title news-0-2"_s}));
        // The same tab again asks nothing.
        const qsizetype asked = feedRequests().size();
        choosePlatform(u"News"_s);
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(feedRequests().size(), asked);
        QCOMPARE(page->selectedTab(), 1);
    }

    void emptyViews_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("All") << u"All"_s << u"No updates available"_s
                             << u"Your latest updates will appear here when available"_s;
        QTest::newRow("Reddit") << u"Reddit"_s << u"No Reddit updates available"_s
                                << u"Reddit updates will appear here when available"_s;
    }
    void emptyViews()
    {
        QFETCH(QString, tab);
        QFETCH(QString, title);
        QFETCH(QString, line);
        UpdatesPage *page = openFeed();
        QVERIFY(page);
        QTRY_COMPARE(page->model().state(), ListModelBase::State::empty);
        // The feed opens on "All", so just another tab has to be chosen.
        if (tab != u"All")
            choosePlatform(tab);
        QTRY_COMPARE(page->frame()->shownView(), ListPageFrame::View::empty);
        QCOMPARE(page->emptyTitle()->text(), title);
        QCOMPARE(page->emptyLine()->text(), line);
        // isHidden() reads the widget's own flag, whatever the state of its parents. Without a
        // chosen day there is nothing to clear.
        QVERIFY(page->clearDateButton()->isHidden());
    }

    // "OK" without a tap applies the day shown (today); the pill, tooltip, empty view and the
    // request all name it, read the same in a zone east of UTC; clearing removes them all.
    void dayFilter()
    {
        // This zone is 5:30 ahead of UTC: midnight there on 5 March is 18:30 UTC on 4 March, so a
        // day converted through UTC would come out one too early. A failed check leaves the
        // lambda, not the test function.
        inZone("Asia/Kolkata", [this] {
            UpdatesPage *page = openFeed();
            QVERIFY(page);
            // Fixes "today" before the picker opens, so its last day and its marked day don't
            // depend on the clock.
            page->setTodayForTesting([] { return QDate(2025, 3, 5); });
            QTRY_COMPARE(page->model().state(), ListModelBase::State::empty);
            QCOMPARE(page->dateFilterText(), u"All Dates"_s);
            QVERIFY(page->dayBar()->isHidden());
            QTest::mouseClick(action<GlyphButton>(u"updatesCalendarAction"_s), Qt::LeftButton);
            UpdatesDayPickerDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = m_app.window->findChild<UpdatesDayPickerDialog *>()) && dialog->isVisible());
            QCOMPARE(UpdatesDayPickerDialog::firstDay(), QDate(2020, 1, 1));
            QCOMPARE(dialog->lastDay(), QDate(2025, 3, 5));
            QCOMPARE(dialog->markedDay(), QDate(2025, 3, 5));
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            // The request writes the day year first, while the page shows it as 05/03/2025, day
            // before month.
            QTRY_VERIFY(feedLines().contains(u"all:0@2025-03-05"_s));
            QTRY_COMPARE(page->frame()->shownView(), ListPageFrame::View::empty);
            QCOMPARE(page->findChild<ElidedText *>(u"updatesDayText"_s)->text(), u"05/03/2025"_s);
            QVERIFY(!page->dayBar()->isHidden());
            QCOMPARE(action<GlyphButton>(u"updatesCalendarAction"_s)->toolTip(), u"05/03/2025"_s);
            QCOMPARE(page->emptyTitle()->text(), u"No updates for 05/03/2025"_s);
            QVERIFY(!page->clearDateButton()->isHidden());

            // "Cancel" changes nothing.
            const qsizetype asked = feedRequests().size();
            QTest::mouseClick(action<GlyphButton>(u"updatesCalendarAction"_s), Qt::LeftButton);
            // Looked up again, because "OK" closed the earlier dialog and the old pointer may no
            // longer be valid.
            QTRY_VERIFY((dialog = m_app.window->findChild<UpdatesDayPickerDialog *>()) && dialog->isVisible());
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            // Lets a request sent by mistake arrive before the count is compared.
            QVERIFY(settleNetwork(m_backend));
            QCOMPARE(feedRequests().size(), asked);

            QTest::mouseClick(page->clearDateButton(), Qt::LeftButton);
            // Compares the last request, since the list already holds an "all:0" from opening the
            // feed.
            QTRY_COMPARE(feedLines().constLast(), u"all:0"_s);
            QVERIFY(page->dayBar()->isHidden());
            QCOMPARE(action<GlyphButton>(u"updatesCalendarAction"_s)->toolTip(), u"All Dates"_s);
        });
    }

    // A row reads its title, author and date, and relevance; a tap opens the item; what the
    // assistant is told names the tab.
    void rowsAndContext()
    {
        m_counts = {{u"twitter:0"_s, 3}};
        UpdatesPage *page = openFeed();
        QVERIFY(page);
        QTRY_COMPARE(page->model().state(), ListModelBase::State::empty);
        // An empty feed still gives the snapshot a module, with this sentence as its summary.
        QCOMPARE(page->snapshot().modules.first().summary, std::optional<QString>(u"No updates in this window."_s));
        choosePlatform(u"Twitter"_s);
        QTRY_COMPARE(page->frame()->builtRowsOf<CleanUpdateListItem>().size(), 3);
        const QList<CleanUpdateListItem *> rows = page->frame()->builtRowsOf<CleanUpdateListItem>();
        // Row 0 has a source and row 1 has none, as items() alternates. Without a source the
        // separator goes too.
        QCOMPARE(rows.at(0)->metaLine()->text(), u"Ledger | 05 Mar @ 14:07"_s);
        QCOMPARE(rows.at(1)->metaLine()->text(), u"05 Mar @ 14:07"_s);
        QCOMPARE(rows.at(0)->relevanceLine()->text(), u"Relevance: 7.5/10"_s);
        QCOMPARE(rows.at(0)->accessibleName(), u"Title twitter-0-0, Relevance: 7.5/10"_s);

        const ScreenSnapshot snapshot = page->snapshot();
        QCOMPARE(snapshot.source, u"updates.list"_s);
        const ScreenSnapshotModule &module = snapshot.modules.first();
        QCOMPARE(module.title, u"Latest updates"_s);
        QCOMPARE(module.itemCount, 3);
        QCOMPARE(module.summary, std::optional<QString>(u"3 Twitter updates"_s));
        const QJsonArray described = module.envelope.value(u"updates"_s).toArray();
        QCOMPARE(described.size(), 3);
        // The whole object is compared, so an unexpected key would fail as well. The tab's name
        // appears in the summary, not in the platform entry.
        QCOMPARE(described.at(0).toObject(), (QJsonObject{{u"id"_s, u"twitter-0-0"_s},
                                                          {u"title"_s, u"Title twitter-0-0"_s},
                                                          {u"platform"_s, u"TEXT"_s},
                                                          {u"source"_s, u"Ledger"_s},
                                                          {u"date"_s, u"05 Mar @ 14:07"_s},
                                                          {u"relevance"_s, 7.5}}));
        // Row 1 came without a source, so the key is left out rather than written empty.
        QVERIFY(!described.at(1).toObject().contains(u"source"_s));
        // A single item takes the singular form.
        QCOMPARE(UpdatesPage::summary(u"News"_s, 1), u"1 News update"_s);

        QTest::mouseClick(rows.at(0), Qt::LeftButton);
        UpdateDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = qobject_cast<UpdateDetailPage *>(m_app.router->currentPage())));
        QCOMPARE(detail->update().id, u"twitter-0-0"_s);
        QCOMPARE(detail->inputs().title, u"X (Twitter)"_s);
        // The detail page lies on top of the feed, and the location stays that of the feed.
        QCOMPARE(m_app.router->location(), u"/updates"_s);
    }

    void byId_data()
    {
        // An empty `text` means that the post is expected to load; otherwise it is the sentence
        // shown in its place.
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("platform");
        // The lower-case platform of the address reaches the backend as TWITTER. The other rows
        // have no such query and expect an empty value.
        QTest::newRow("found") << u"/updates/abc?platform=twitter"_s << 200 << u"X (Twitter)"_s << QString()
                               << u"TWITTER"_s;
        QTest::newRow("404") << u"/updates/abc"_s << 404 << u"Post unavailable"_s
                             << u"Post not found in your library."_s << QString();
        QTest::newRow("500") << u"/updates/abc"_s << 500 << u"Post unavailable"_s << u"Couldn't load the post."_s
                             << QString();
    }
    void byId()
    {
        QFETCH(QString, location);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, platform);
        // Held before the page opens, so that its loading state can be checked without a race
        // against the answer.
        const int hold = m_backend.holdBack(u"GET"_s, u"/content/post/*"_s);
        // The body is the same for each status, so the 404 and 500 rows also show that a failed
        // answer's content isn't used.
        m_backend.on(u"GET"_s, u"/content/post/*"_s,
                     FakeResponse::json(status, QJsonObject{{u"id"_s, u"abc"_s},
                                                            {u"title"_s, u"The post"_s},
                                                            {u"platform"_s, u"twitter"_s},
                                                            {u"url"_s, u"https://example.org/p"_s},
                                                            {u"relevanceScore"_s, 8},
                                                            {u"publishedAt"_s, u"2025-03-05T14:07:00Z"_s}}));
        QVERIFY(m_app.open(QSize(800, 700)));
        m_app.router->go(location);
        auto *page = qobject_cast<UpdateDetailByIdPage *>(m_app.router->currentPage());
        QVERIFY(page);
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/content/post/*"_s).size(), 1);
        QCOMPARE(page->shownPage()->inputs().title, u"Loading…"_s);
        // While loading there is no item to describe, so there is no snapshot either. The same
        // holds after a failure, checked below.
        QVERIFY(!page->screenContext()->buildSnapshot());
        m_backend.release(hold);
        QTRY_VERIFY(!page->isLoading());
        const FakeRequest request = m_backend.requestsTo(u"GET"_s, u"/content/post/*"_s).first();
        QCOMPARE(request.path, u"/content/post/abc"_s);
        QCOMPARE(request.queryValue(u"platform"_s), platform);
        QTRY_COMPARE(page->shownPage()->inputs().title, title);
        if (!text.isEmpty()) {
            QCOMPARE(page->unavailableText()->text(), text);
            QVERIFY(!page->screenContext()->buildSnapshot());
            return;
        }
        auto *detail = qobject_cast<UpdateDetailPage *>(page->shownPage());
        QVERIFY(detail);
        // The post has neither story nor reason, which leaves the rating alone, and the whole
        // number 8 is written with one decimal.
        QCOMPARE(UpdateDetailPage::markdownContent(detail->update()), u"\n\n**Relevance Rating**: 8.0/10\n\n"_s);
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"updates.detail"_s);
        QCOMPARE(snapshot->targetEntityId, std::optional<QString>(u"abc"_s));
        QCOMPARE(snapshot->modules.first().title, u"This update"_s);
        // The time is written out with milliseconds: 14:07:00Z comes back as 14:07:00.000Z.
        QCOMPARE(snapshot->modules.first().envelope, (QJsonObject{{u"id"_s, u"abc"_s},
                                                                  {u"title"_s, u"The post"_s},
                                                                  {u"platform"_s, u"TEXT"_s},
                                                                  {u"publishedAt"_s, u"2025-03-05T14:07:00.000Z"_s},
                                                                  {u"url"_s, u"https://example.org/p"_s},
                                                                  {u"relevanceScore"_s, 8}}));
    }

    // "Open source" and the link card open web addresses only; an empty URL shows neither.
    void openSource_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << u"https://example.org/a"_s << true;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void openSource()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        // The host is set to accept these schemes, so zero opened URLs shows that the page itself
        // turned them down.
        m_host.openableSchemes << u"file"_s << u"javascript"_s;
        SocialUpdate update;
        update.id = u"u1"_s;
        update.title = u"T"_s;
        update.url = url;
        update.story = u"Body"_s;
        update.relevanceScore = 8;
        update.relevanceReason = u"Why"_s;
        // Story, rating and reason form separate paragraphs, each followed by a blank line.
        QCOMPARE(UpdateDetailPage::markdownContent(update),
                 u"Body\n\n**Relevance Rating**: 8.0/10\n\n**Why This Matters**: Why\n\n"_s);
        QVERIFY(m_app.open(QSize(800, 700)));
        // The factory captures `update` by value, so it doesn't matter when the router calls it.
        auto pushing =
            m_app.router->pushPage(u"/updates"_s, [update] { return new UpdateDetailPage(services(), update); });
        UpdateDetailPage *page = nullptr;
        QTRY_VERIFY((page = qobject_cast<UpdateDetailPage *>(m_app.router->currentPage())));
        auto *button = action<GlyphButton>(u"updateOpenSource"_s);
        // Without a URL both controls must be absent, not merely disabled or hidden.
        QCOMPARE(button != nullptr, !url.isEmpty());
        QCOMPARE(page->linkCard() != nullptr, !url.isEmpty());
        if (url.isEmpty())
            return;
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(page->linkCard(), Qt::LeftButton);
        // One click on each of the two controls: 2 opened URLs for a web address, 0 for the other
        // schemes.
        QCOMPARE(m_host.openedUrls.size(), opens ? 2 : 0);
        if (opens)
            QCOMPARE(m_host.openedUrls.first(), QUrl(url));
    }
};

QTEST_MAIN(UpdatesPagesTest)
#include "tst_updates_pages.moc"
