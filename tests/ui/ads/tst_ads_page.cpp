/*
 * Opens the ads page in a whole application window against a fake backend and checks what it shows
 * and sends: the written summary, the campaigns table with its filter, sort and row menus, and the
 * snapshot handed to the assistant. A case fills m_stats with accounts by platform, opens the
 * page, then clicks and reads widgets. The stats route looks into m_stats when a request comes in,
 * so figures changed later show up after a reload. Login state and the toast queue are shared
 * singletons, and init() sets them up again for each case.
 */
#include "tst_ads_page.h"

#include "app/root_scope.h"
#include "config/env_config.h"
#include "features/ads/ads_page.h"
#include "features/ads/campaigns_section.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_tone.h"
#include "kit/elided_text.h"
#include "kit/toast_queue.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_tokens.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "view_models/ads_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// The figures of a campaign or an account as the stats route gives them. The two cost figures stay
// 0, as no case here looks at them.
QJsonObject metricsJson(qint64 impressions, qint64 clicks, double spend, double ctr, const QString &currency)
{
    return QJsonObject{{u"impressions"_s, impressions},
                       {u"clicks"_s, clicks},
                       {u"spend"_s, spend},
                       {u"ctr"_s, ctr},
                       {u"cpc"_s, 0},
                       {u"cpm"_s, 0},
                       {u"currency"_s, currency}};
}

// The click rate in percent, rounded to two decimals: 410 clicks on 12300 impressions give 333.33,
// rounded to 333, then 3.33. No impressions give 0 instead of a division by zero.
double ctrOf(qint64 impressions, qint64 clicks)
{
    return impressions ? std::round(10000.0 * double(clicks) / double(impressions)) / 100 : 0.0;
}

// The click rate is worked out from the counts, so a case cannot serve one that contradicts them.
// An empty status leaves the key out, which stands for a campaign whose platform gave none. The
// creation date is the same for all; cells() puts its own in place.
QJsonObject campaignJson(const QString &id, const QString &name, const QString &status, qint64 impressions,
                         qint64 clicks, double spend, const QString &currency = u"USD"_s)
{
    QJsonObject o{{u"id"_s, id},
                  {u"name"_s, name},
                  {u"createdAt"_s, u"2024-03-05T10:00:00Z"_s},
                  {u"metrics"_s, metricsJson(impressions, clicks, spend, ctrOf(impressions, clicks), currency)}};
    if (!status.isEmpty())
        o.insert(u"status"_s, status);
    return o;
}

// An account whose totals are the sum of its campaigns.
QJsonObject accountJson(const QString &id, const QString &name, const QJsonArray &campaigns, bool locked = false)
{
    // The totals are read back from the campaigns' JSON. Their click rate comes from the summed
    // counts and is not an average of rates: 10 of 1000 and 90 of 3000 give 100 of 4000, which is
    // 2.5, not 2.
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0;
    for (const QJsonValue &v : campaigns) {
        const QJsonObject m = v.toObject().value(u"metrics"_s).toObject();
        impressions += m.value(u"impressions"_s).toInteger();
        clicks += m.value(u"clicks"_s).toInteger();
        spend += m.value(u"spend"_s).toDouble();
    }
    QJsonObject o{{u"adAccountId"_s, id},
                  {u"totalStats"_s, metricsJson(impressions, clicks, spend, ctrOf(impressions, clicks), u"USD"_s)},
                  {u"campaigns"_s, campaigns}};
    // An account without a name has no displayName key, and only a locked one has accountLocked,
    // so the page also meets answers in which these keys are missing.
    if (!name.isEmpty())
        o.insert(u"displayName"_s, name);
    if (locked)
        o.insert(u"accountLocked"_s, true);
    return o;
}

FakeResponse envelope(const QJsonArray &data)
{
    return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, data}});
}

// The one running Meta campaign that several cases share; its 410 clicks on 12300 impressions read
// as 12.3K and 3.33% on the page.
QJsonArray springSaleAccount()
{
    return {accountJson(u"act_1"_s, u"Old Town Kitchen"_s,
                        {campaignJson(u"c1"_s, u"Spring sale"_s, u"ACTIVE"_s, 12300, 410, 500)})};
}

// Copies the items, so the list stays as it was when the queue changes afterwards.
QList<ToastItem> toasts()
{
    QList<ToastItem> out;
    for (const auto &item : ToastQueue::instance()->items())
        out << *item;
    return out;
}

// Variant and title in one text, such as "success|Paused on meta.", so that one comparison covers
// both the kind of toast and its words.
QStringList toastLines()
{
    QStringList out;
    for (const ToastItem &t : toasts())
        out << RecordingUiHost::variantName(t.variant) + u'|' + t.title;
    return out;
}

// What a row shows, in its cells' order: texts and chip labels.
QStringList rowTexts(QWidget *row)
{
    QStringList out;
    // The children come in the order of the widget tree, and that gives the order of the cells.
    // Widgets of other kinds are skipped.
    for (QWidget *w : row->findChildren<QWidget *>()) {
        if (auto *t = qobject_cast<ElidedText *>(w))
            out << t->text();
        else if (auto *c = qobject_cast<ElegantToneChip *>(w))
            out << c->label();
    }
    return out;
}

// A visible menu row with this label, enabled or not. Null also means that no open menu has it,
// which platformFilter() uses to tell whether it must open the menu first.
ElegantPopupMenuRow *menuRow(QWidget *window, const QString &label)
{
    for (ElegantPopupMenuRow *row : window->findChildren<ElegantPopupMenuRow *>()) {
        if (row->isVisible() && row->item().label == label)
            return row;
    }
    return nullptr;
}

// Labels of the rows that can be chosen, in the order of the widget tree; menuMatrix() compares
// this order too.
QStringList enabledMenuRows(QWidget *window)
{
    QStringList out;
    for (ElegantPopupMenuRow *row : window->findChildren<ElegantPopupMenuRow *>()) {
        if (row->isVisible() && row->item().enabled)
            out << row->item().label;
    }
    return out;
}

QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

CampaignsTable *tableOf(AdsPage *page) { return page->campaignsSection()->table(); }

// Reads the rows the table was given, after filter and sort, and not the row widgets, so it does
// not have to wait for those to be built.
QStringList shownNames(AdsPage *page)
{
    QStringList out;
    for (const AdCampaignMetrics &c : tableOf(page)->rows())
        out << c.name;
    return out;
}

// Null while the row has no widget yet, and also when the row has no menu because the member may
// not manage campaigns.
CampaignActionsKebab *kebabOf(AdsPage *page, int row)
{
    ElegantTableRow *r = tableOf(page)->rowWidget(row);
    return r ? r->findChild<CampaignActionsKebab *>() : nullptr;
}

// Each spec "meta:500:10000:200" is one account of one running campaign with that spend,
// impressions and clicks.
void serveFigures(QHash<QString, QJsonArray> &stats, const QString &spec)
{
    // The counter runs on across the parts, so the campaigns get the ids c1, c2 and so on,
    // whatever their platform. A platform named twice keeps its last part, and an empty spec
    // serves nothing.
    int n = 0;
    for (const QString &part : spec.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = part.split(u':');
        const QString id = u"c"_s + QString::number(++n);
        // The fields change places here: a spec gives spend, impressions, clicks, while
        // campaignJson() takes impressions, clicks, spend.
        stats[f[0]] = {
            accountJson(u"act_"_s + f[0], f[0] + u" account"_s,
                        {campaignJson(id, id, u"ACTIVE"_s, f[2].toLongLong(), f[3].toLongLong(), f[1].toDouble())})};
    }
}

} // namespace

void AdsPageTest::initTestCase()
{
    AppFonts::ensureLoaded();
    QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
}

void AdsPageTest::init()
{
    // Files that an earlier case left are removed before the application opens, so each case
    // starts from the same state.
    clearTestFiles();
    m_backend.clearRoutes();
    m_backend.clearRequests();
    EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
    storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    m_host.clear();
    ToastQueue::instance()->clear();
    m_stats.clear();
    // Answers for the two other requests that opening the application can bring, each with an
    // empty list.
    const QJsonObject none{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}};
    m_backend.on(u"GET"_s, u"/user/operates-subjects"_s, FakeResponse::json(none));
    m_backend.on(u"GET"_s, u"/conversations"_s, FakeResponse::json(none));
    // The handler reads m_stats at the time of the request, so a case can change the map and press
    // Reload to serve new figures. A platform that is not in the map gets an empty list with
    // success.
    m_backend.on(u"POST"_s, u"/ads-analytics/stats"_s,
                 [this](const FakeRequest &r) { return envelope(m_stats.value(r.queryValue(u"platform"_s))); });
    m_backend.on(u"POST"_s, u"/ads-analytics/daily"_s, [](const FakeRequest &) { return envelope({}); });
    // Cases start as an operator, who may manage campaigns; menuMatrix() switches to a team member
    // where it needs fewer rights.
    AuthService::instance().setSessionContextForTesting(operatorSession());
    AuthState::instance().setSignInInProgress(false);
    AuthState::instance().setAuthenticated(true);
}

void AdsPageTest::cleanup()
{
    // The application closes before the queue is emptied, so a toast that closing might add does
    // not stay for the next case.
    m_app.close();
    ToastQueue::instance()->clear();
}

// Opens the application at the given width, goes to the ads page and waits until its first load
// has ended. Gives null if the window does not open, the route shows another page or the load does
// not end; callers check that with QVERIFY.
AdsPage *AdsPageTest::openPage(int width)
{
    if (!m_app.open(QSize(width, 800)))
        return nullptr;
    m_app.router->go(u"/ads"_s);
    auto *page = qobject_cast<AdsPage *>(m_app.router->currentPage());
    if (!page)
        return nullptr;
    // The first wait is for a load that succeeded. If that does not come in time, the second is
    // content with a view model that has stopped loading, so a failed first load still gives the
    // page, but only after the first wait has run out.
    if (!QTest::qWaitFor([page] { return page->viewModel() && page->viewModel()->hasLoaded(); }) &&
        !QTest::qWaitFor([page] { return page->viewModel() && !page->viewModel()->isLoading(); }))
        return nullptr;
    // Lets the events queued by the load run, so the widgets show the new figures before a case
    // reads them.
    drainEvents();
    return page;
}

// One running Meta campaign: the figures read plainly, its row, and a pause from its menu that
// reloads every figure before it says so.
void AdsPageTest::pauseWalk()
{
    m_stats[u"meta"_s] = springSaleAccount();
    m_backend.on(u"PUT"_s, u"/ads-management/campaigns/:id"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
    AdsPage *page = openPage();
    QVERIFY(page);
    QVERIFY(!page->showsSkeleton());
    // The sentence shortens 12300 to 12.3K and takes the click rate from the account's totals.
    QCOMPARE(page->synthesis()->observations(),
             QStringList{u"You spent $500 on ads in this window, reaching 12.3K impressions (3.33% CTR)."_s});
    QCOMPARE(page->campaignsSection()->caption()->text(), u"Your campaigns"_s);
    // The row widgets can come later than the data, so the first one is waited for before its
    // texts are read.
    QTRY_VERIFY(tableOf(page)->rowWidget(0));
    QCOMPARE(rowTexts(tableOf(page)->rowWidget(0)),
             (QStringList{u"Spring sale"_s, u"Running"_s, u"Old Town Kitchen"_s, u"Meta"_s, u"Mar 5, 2024"_s,
                          u"12.3K"_s, u"$500"_s, u"3.33%"_s}));

    // The requests of the first load are dropped, so the list below holds what the pause caused.
    m_backend.clearRequests();
    CampaignActionsKebab *kebab = kebabOf(page, 0);
    QVERIFY(kebab);
    QTest::mouseClick(kebab, Qt::LeftButton);
    ElegantPopupMenuRow *pause = nullptr;
    QTRY_VERIFY((pause = menuRow(m_app.window.get(), u"Pause"_s)));
    QTest::mouseClick(pause, Qt::LeftButton);
    // The toast is the last step of a pause, so once it is there the request list is complete and
    // can be read without a further wait.
    QTRY_COMPARE(toastLines(), QStringList{u"success|Paused on meta."_s});
    const QList<FakeRequest> sent = m_backend.requests();
    QVERIFY(!sent.isEmpty());
    // The change must go out before any reload, or the reloaded figures could still show the
    // campaign as running.
    QCOMPARE(sent.first().method, u"PUT"_s);
    QCOMPARE(sent.first().path, u"/ads-management/campaigns/c1"_s);
    QCOMPARE(sent.first().jsonObject().value(u"status"_s).toString(), u"PAUSED"_s);
    QCOMPARE(sent.first().jsonObject().value(u"adAccountId"_s).toString(), u"act_1"_s);
    // Counts the stats and daily requests together. A reload asks for both kinds, three times
    // each, hence six.
    int reloads = 0;
    for (const FakeRequest &r : sent)
        reloads += r.path.startsWith(u"/ads-analytics/"_s) ? 1 : 0;
    QCOMPARE(reloads, 6);
}

// The figures column is read by serveFigures(); the statuses column makes campaigns without any
// figures under Meta. An advice is written as its title and text with a bar between them.
void AdsPageTest::synthesis_data()
{
    QTest::addColumn<QString>("figures");
    QTest::addColumn<QString>("statuses"); // zero-figure Meta campaigns; "-" has no status
    QTest::addColumn<QStringList>("observations");
    QTest::addColumn<QStringList>("advice");

    QTest::newRow("one platform") << u"meta:500:12300:410"_s << QString()
                                  << QStringList{u"You spent $500 on ads in this window, reaching 12.3K impressions "
                                                 u"(3.33% CTR)."_s}
                                  << QStringList{};
    // 500 and 150 make 650, and 250 clicks on 20000 impressions make 1.25%. Meta stands at 2.00%
    // and LinkedIn at 0.50%, four times as much, which brings the advice to shift. Meta both
    // spends most and converts best, so there is no separate sentence on the strongest platform.
    QTest::newRow("two spending, a shift")
        << u"meta:500:10000:200;linkedin:150:10000:50"_s << QString()
        << QStringList{u"You spent $650 on ads in this window, reaching 20.0K impressions (1.25% CTR)."_s,
                       u"Meta is your biggest spend at $500."_s}
        << QStringList{u"This week|Shift some LinkedIn budget to Meta — Meta's CTR is more than double LinkedIn's "
                       u"right now."_s};
    // The same click rates as in the row above, but LinkedIn spends 80 instead of 150. The small
    // spend now decides the advice, and the shift is not suggested.
    QTest::newRow("two spending, one small")
        << u"meta:500:10000:200;linkedin:80:10000:50"_s << QString()
        << QStringList{u"You spent $580 on ads in this window, reaching 20.0K impressions (1.25% CTR)."_s,
                       u"Meta is your biggest spend at $500."_s}
        << QStringList{u"Soon|LinkedIn spend is small — either grow it or pause it so it stops muddying the "
                       u"signal."_s};
    // Meta spends most at 1.00% while Google reaches 5.00%, so the strongest platform gets its own
    // sentence and the shift goes towards it. The total is 150 clicks on 11000 impressions, 1.36%.
    QTest::newRow("the strongest is not the top spender")
        << u"meta:500:10000:100;google:200:1000:50"_s << QString()
        << QStringList{u"You spent $700 on ads in this window, reaching 11.0K impressions (1.36% CTR)."_s,
                       u"Meta is your biggest spend at $500."_s, u"Google is converting the strongest at 5.00% CTR."_s}
        << QStringList{u"This week|Shift some Meta budget to Google — Google's CTR is more than double Meta's right "
                       u"now."_s};
    // Without spend the sentence begins with the impressions and leaves the money out.
    QTest::newRow("zero spend") << u"meta:0:5000:50"_s << QString()
                                << QStringList{u"5.0K impressions across your ads in this window (1.00% CTR)."_s}
                                << QStringList{};
    // 20 clicks on 3000 impressions give 0.67%. The sentence on the biggest spend is still there
    // with two platforms, with a dash for the amount of zero.
    QTest::newRow("zero spend on two platforms")
        << u"meta:0:1000:10;google:0:2000:10"_s << QString()
        << QStringList{u"3.0K impressions across your ads in this window (0.67% CTR)."_s,
                       u"Meta is your biggest spend at —."_s}
        << QStringList{};
    // The four statuses are counted as one running, two paused and one without a status, the last
    // being the "-" entry.
    QTest::newRow("campaigns on file") << QString() << u"ACTIVE,PAUSED,PAUSED,-"_s
                                       << QStringList{u"You have 4 campaigns on file (1 running, 2 paused, 1 without "
                                                      u"status info) — but none of them ran this window."_s}
                                       << QStringList{};
    // This status is neither running nor paused, nor is it missing, so the sentence would have
    // nothing to count; the empty card is shown although there is a campaign.
    QTest::newRow("only a status it does not name")
        << QString() << u"META_WITH_ISSUES"_s << QStringList{} << QStringList{};
    QTest::newRow("nothing") << QString() << QString() << QStringList{} << QStringList{};
}

void AdsPageTest::synthesis()
{
    QFETCH(QString, figures);
    QFETCH(QString, statuses);
    QFETCH(QStringList, observations);
    QFETCH(QStringList, advice);
    serveFigures(m_stats, figures);
    // Takes the place of any Meta figures from the first column; the rows fill one column or the
    // other, or neither.
    if (!statuses.isEmpty()) {
        QJsonArray campaigns;
        int n = 0;
        for (const QString &s : statuses.split(u','))
            campaigns.append(
                campaignJson(u"z"_s + QString::number(++n), u"Idle"_s, s == u"-" ? QString() : s, 0, 0, 0));
        m_stats[u"meta"_s] = {accountJson(u"act_z"_s, u"Zero"_s, campaigns)};
    }
    AdsPage *page = openPage();
    QVERIFY(page);
    QCOMPARE(page->synthesis()->observations(), observations);
    // Title and text are joined so that a wrong pairing of the two fails as well as a wrong
    // wording.
    QStringList shownAdvice;
    for (const AdsAdvisory &a : page->synthesis()->advice())
        shownAdvice << a.title + u'|' + a.text;
    QCOMPARE(shownAdvice, advice);
    QCOMPARE(page->synthesis()->isEmptyCard(), observations.isEmpty() && advice.isEmpty());
    // The named widget must exist exactly when there is neither an observation nor advice, so a
    // card left over beside real sentences fails too.
    QCOMPARE(page->synthesis()->findChild<QWidget *>(u"adsEmptySynthesis"_s) != nullptr,
             observations.isEmpty() && advice.isEmpty());
}

// The assistant reads every campaign, whatever the filter, each with its own keys.
void AdsPageTest::snapshot()
{
    // The three spends are 500.4, 249.7 and 500, together 1250.1, which the summary below writes
    // as 1250.
    m_stats[u"meta"_s] = {accountJson(u"act_1"_s, u"Old Town Kitchen"_s,
                                      {campaignJson(u"c1"_s, u"Spring sale"_s, u"ACTIVE"_s, 12300, 410, 500.4),
                                       campaignJson(u"c2"_s, u"Menu video"_s, u"IN_REVIEW"_s, 100, 1, 249.7)})};
    m_stats[u"google"_s] = {
        accountJson(u"g1"_s, QString(), {campaignJson(u"g-c"_s, u"Search"_s, QString(), 50, 0, 500)})};
    AdsPage *page = openPage();
    QVERIFY(page);
    // The filter is set to Google first. One campaign is left in the table, so the three in the
    // snapshot show that it does not follow the filter.
    QTest::mouseClick(page->filterControls()->filterButtons().first(), Qt::LeftButton);
    ElegantPopupMenuRow *google = nullptr;
    QTRY_VERIFY((google = menuRow(m_app.window.get(), u"Google"_s)));
    QTest::mouseClick(google, Qt::LeftButton);
    QTRY_COMPARE(page->filteredCampaigns().size(), 1);

    const ScreenSnapshot snap = page->buildScreenSnapshot();
    QCOMPARE(snap.source, u"ads.list"_s);
    QCOMPARE(snap.modules.size(), 1);
    const ScreenSnapshotModule &m = snap.modules.first();
    QCOMPARE(m.moduleId, u"ads.list"_s);
    QCOMPARE(m.title, u"Ad campaigns"_s);
    QCOMPARE(m.itemCount, 3);
    QCOMPARE(m.summary, std::optional<QString>(u"3 campaigns · spend 1250"_s));
    const QJsonArray listed = m.envelope.value(u"campaigns"_s).toArray();
    QCOMPARE(listed.size(), 3);
    // Gathered by id, so the checks do not depend on the order in which the snapshot lists the
    // campaigns.
    QJsonObject byId;
    for (const QJsonValue &v : listed)
        byId.insert(v.toObject().value(u"id"_s).toString(), v);
    // The whole object is compared, so an extra key fails as well as a missing one. The status is
    // the app's own word for IN_REVIEW, and the spend keeps its decimals, unlike in the summary.
    QCOMPARE(byId.value(u"c2"_s).toObject(), (QJsonObject{{u"id"_s, u"c2"_s},
                                                          {u"name"_s, u"Menu video"_s},
                                                          {u"platform"_s, u"meta"_s},
                                                          {u"status"_s, u"inReview"_s},
                                                          {u"account"_s, u"Old Town Kitchen"_s},
                                                          {u"spend"_s, 249.7},
                                                          {u"impressions"_s, 100},
                                                          {u"clicks"_s, 1}}));
    // No status and no account name: both keys left out.
    QVERIFY(!byId.value(u"g-c"_s).toObject().contains(u"status"_s));
    QVERIFY(!byId.value(u"g-c"_s).toObject().contains(u"account"_s));

    // Emptied while the page is open; the reload below then gets empty lists for each platform.
    m_stats.clear();
    QAbstractButton *reload = nullptr;
    // Waits until the button is enabled, since a click on a disabled button does nothing.
    QTRY_VERIFY((reload = buttonNamed(m_app.window.get(), u"Reload"_s)) && reload->isEnabled());
    QTest::mouseClick(reload, Qt::LeftButton);
    QTRY_COMPARE(page->buildScreenSnapshot().modules.first().itemCount, 0);
    QCOMPARE(page->buildScreenSnapshot().modules.first().summary,
             std::optional<QString>(u"No campaigns in this window."_s));
    // Without campaigns the envelope has no keys at all, not a campaigns key with an empty list.
    QVERIFY(page->buildScreenSnapshot().modules.first().envelope.isEmpty());
}

// The filter narrows the table to its platforms in the page's order; choosing one twice lets
// everything through again; a coming-soon platform cannot be chosen.
void AdsPageTest::platformFilter()
{
    m_stats[u"meta"_s] = springSaleAccount();
    m_stats[u"google"_s] = {
        accountJson(u"g1"_s, u"Zürich"_s, {campaignJson(u"g-c"_s, u"Search"_s, u"ACTIVE"_s, 900, 9, 40)})};
    m_stats[u"linkedin"_s] = {
        accountJson(u"l1"_s, u"NZ"_s, {campaignJson(u"l-c"_s, u"Catering"_s, u"ACTIVE"_s, 1000, 10, 60)})};
    AdsPage *page = openPage();
    QVERIFY(page);
    ElegantDropdownButton *pill = page->filterControls()->filterButtons().first();
    QCOMPARE(page->filterLabel(), u"All platforms"_s);
    // Opens the menu only when no row with this label is showing, so it works whether or not the
    // menu stayed open after the last choice. A wait that fails in here leaves the lambda and not
    // the whole case, though the case is still marked as failed.
    const auto choose = [&](const QString &label) {
        if (!menuRow(m_app.window.get(), label))
            QTest::mouseClick(page->filterControls()->filterButtons().first(), Qt::LeftButton);
        ElegantPopupMenuRow *row = nullptr;
        QTRY_VERIFY((row = menuRow(m_app.window.get(), label)));
        QTest::mouseClick(row, Qt::LeftButton);
    };
    QTest::mouseClick(pill, Qt::LeftButton);
    // A platform that is still to come is listed but disabled, so it can be seen and not chosen.
    QTRY_VERIFY(menuRow(m_app.window.get(), u"Snapchat (coming soon)"_s));
    QVERIFY(!menuRow(m_app.window.get(), u"Snapchat (coming soon)"_s)->item().enabled);
    choose(u"Meta"_s);
    QTRY_COMPARE(page->filterLabel(), u"Meta"_s);
    QCOMPARE(page->campaignsSection()->caption()->text(), u"Meta campaigns"_s);
    // A second choice is added to the first and does not replace it. With two platforms the label
    // turns into a count and the caption goes back to the general one.
    choose(u"LinkedIn"_s);
    QTRY_COMPARE(page->filterLabel(), u"2 platforms"_s);
    QCOMPARE(page->filterControls()->filterButtons().first()->text(), u"2 platforms"_s);
    QCOMPARE(shownNames(page), (QStringList{u"Spring sale"_s, u"Catering"_s}));
    QCOMPARE(page->campaignsSection()->caption()->text(), u"Your campaigns"_s);
    // The snapshot still counts the Google campaign that the filter hides.
    QCOMPARE(page->buildScreenSnapshot().modules.first().itemCount, 3);
    // Each platform is chosen a second time, which takes it out again; with none left the filter
    // is off and the three campaigns return.
    choose(u"Meta"_s);
    choose(u"LinkedIn"_s);
    QTRY_COMPARE(page->filterLabel(), u"All platforms"_s);
    QCOMPARE(shownNames(page).size(), 3);
    // The same with a single platform: on, then off.
    choose(u"Google"_s);
    choose(u"Google"_s);
    QTRY_COMPARE(page->filterLabel(), u"All platforms"_s);

    // A platform with nothing in it says so under its own caption.
    m_stats.remove(u"google"_s);
    QTest::mouseClick(buttonNamed(m_app.window.get(), u"Reload"_s), Qt::LeftButton);
    // Waits for the new figures before filtering, since with the old ones Google would still have
    // a row.
    QTRY_COMPARE(page->viewModel()->campaigns().size(), 2);
    choose(u"Google"_s);
    QTRY_VERIFY(!page->campaignsSection()->showsTable());
    QCOMPARE(page->campaignsSection()->emptyText()->text(), u"Nothing is running on Google in this window."_s);
}

// A header cell sorts descending, then ascending, then not at all; rows without an account
// key "" and so come first ascending.
void AdsPageTest::sortCycle()
{
    // One name begins with a small letter, so a sort that minds case would be noticed. Impressions
    // and spend fall together, from 300 and 30 down to 50 and 5 for Delta.
    QJsonArray meta{campaignJson(u"a"_s, u"Bravo"_s, u"ACTIVE"_s, 300, 3, 30),
                    campaignJson(u"b"_s, u"alpha"_s, u"ACTIVE"_s, 100, 1, 10),
                    campaignJson(u"c"_s, u"Charlie"_s, u"ACTIVE"_s, 200, 2, 20)};
    m_stats[u"meta"_s] = {accountJson(u"act_1"_s, u"Kitchen"_s, meta)};
    // The id is taken out as well as the name, so this account has nothing that could serve as its
    // sort key.
    QJsonObject noName = accountJson(u"act_2"_s, QString(), {campaignJson(u"d"_s, u"Delta"_s, u"ACTIVE"_s, 50, 1, 5)});
    noName.remove(u"adAccountId"_s);
    noName.remove(u"displayName"_s);
    m_stats[u"google"_s] = {noName};
    AdsPage *page = openPage();
    QVERIFY(page);
    // The order before any sort: the campaigns of both platforms mixed, with the larger figures
    // first.
    QCOMPARE(shownNames(page), (QStringList{u"Bravo"_s, u"Charlie"_s, u"alpha"_s, u"Delta"_s}));
    // Gives the header cell with this label or null. The cast makes both returns the same pointer
    // type, which a lambda without a declared return type requires.
    const auto header = [&](const QString &label) {
        for (ElegantTableHeaderCell *cell : tableOf(page)->headerCells()) {
            if (cell->label() == label)
                return cell;
        }
        return static_cast<ElegantTableHeaderCell *>(nullptr);
    };
    // Descending comes first. A sort that minds case would put alpha at the top here, because
    // small letters have higher codes than capitals.
    QTest::mouseClick(header(u"Campaign"_s), Qt::LeftButton);
    QCOMPARE(shownNames(page), (QStringList{u"Delta"_s, u"Charlie"_s, u"Bravo"_s, u"alpha"_s}));
    QCOMPARE(header(u"Campaign"_s)->sortDirection(), std::optional(ElegantSortDirection::descending));
    QTest::mouseClick(header(u"Campaign"_s), Qt::LeftButton);
    QCOMPARE(shownNames(page), (QStringList{u"alpha"_s, u"Bravo"_s, u"Charlie"_s, u"Delta"_s}));
    QCOMPARE(accessible(header(u"Campaign"_s))->text(QAccessible::Description), u"Sorted ascending"_s);
    // The third click clears the sort, so the order of the first load returns and sort() is empty.
    QTest::mouseClick(header(u"Campaign"_s), Qt::LeftButton);
    QCOMPARE(shownNames(page), (QStringList{u"Bravo"_s, u"Charlie"_s, u"alpha"_s, u"Delta"_s}));
    QVERIFY(!page->campaignsSection()->sort());

    // Two clicks lead to ascending. Only the first row is checked after them, because the other
    // three share one account and their order among each other is not the point.
    QTest::mouseClick(header(u"Account"_s), Qt::LeftButton);
    QTest::mouseClick(header(u"Account"_s), Qt::LeftButton);
    QCOMPARE(shownNames(page).first(), u"Delta"_s);
    // A click on another header begins its own cycle with descending: 300, 200, 100, 50.
    QTest::mouseClick(header(u"Impressions"_s), Qt::LeftButton);
    QCOMPARE(shownNames(page), (QStringList{u"Bravo"_s, u"Charlie"_s, u"alpha"_s, u"Delta"_s}));
    // A reload keeps the sort.
    QTest::mouseClick(header(u"Impressions"_s), Qt::LeftButton);
    QTest::mouseClick(buttonNamed(m_app.window.get(), u"Reload"_s), Qt::LeftButton);
    QTRY_VERIFY(!page->viewModel()->isLoading());
    // Ascending by impressions, 50, 100, 200, 300, as the second click left it before the reload.
    QCOMPARE(shownNames(page), (QStringList{u"Delta"_s, u"alpha"_s, u"Charlie"_s, u"Bravo"_s}));
}

// The rows sit on the limits of the click rate's tone and on the edge cases of the date. The
// metrics are impressions, spend and click rate, in the order of their cells.
void AdsPageTest::cells_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<qint64>("impressions");
    QTest::addColumn<qint64>("clicks");
    QTest::addColumn<double>("spend");
    QTest::addColumn<QString>("createdAt");
    QTest::addColumn<QStringList>("metrics");
    QTest::addColumn<QString>("created");
    QTest::addColumn<int>("ctrTone"); // -1: the muted dash

    // 25 clicks on 1000 impressions are exactly 2.5%, and the limit itself already counts as good.
    QTest::newRow("2.5 % is good") << u"ACTIVE"_s << qint64(1000) << qint64(25) << 10.0 << u"2024-03-05T10:00:00Z"_s
                                   << QStringList{u"1.0K"_s, u"$10"_s, u"2.50%"_s} << u"Mar 5, 2024"_s
                                   << int(ElegantTone::success);
    // 5 on 1000 are exactly 0.5%, which still counts as weak. The time is 23:30 at five hours
    // behind UTC, so 04:30 UTC on the next day, and the date reads Nov 4.
    QTest::newRow("0.5 % is weak") << u"ACTIVE"_s << qint64(1000) << qint64(5) << 10.0 << u"2024-11-03T23:30:00-05:00"_s
                                   << QStringList{u"1.0K"_s, u"$10"_s, u"0.50%"_s} << u"Nov 4, 2024"_s
                                   << int(ElegantTone::warning);
    // 51 on 10000 are 0.51%, just past the weak limit. A date that cannot be parsed is shown as a
    // dash.
    QTest::newRow("0.51 % is middling") << u"ACTIVE"_s << qint64(10000) << qint64(51) << 10.0 << u"yesterday"_s
                                        << QStringList{u"10.0K"_s, u"$10"_s, u"0.51%"_s} << u"—"_s
                                        << int(ElegantTone::neutral);
    // A paused campaign without figures shows dashes in the three metric cells, the last one in
    // the muted colour.
    QTest::newRow("dormant") << u"PAUSED"_s << qint64(0) << qint64(0) << 0.0 << QString()
                             << QStringList{u"—"_s, u"—"_s, u"—"_s} << u"—"_s << -1;
    // A campaign that is being set up has zeros too, but they are shown as 0 and 0%, and the zero
    // rate gets the weak tone. Its spend is a dash all the same.
    QTest::newRow("spinning up is not dormant")
        << u"META_IN_PROCESS"_s << qint64(0) << qint64(0) << 0.0 << QString() << QStringList{u"0"_s, u"—"_s, u"0%"_s}
        << u"—"_s << int(ElegantTone::warning);
}

// The row's date and metric cells, the tone of its CTR and the dash of a dormant row.
void AdsPageTest::cells()
{
    QFETCH(QString, status);
    QFETCH(qint64, impressions);
    QFETCH(qint64, clicks);
    QFETCH(double, spend);
    QFETCH(QString, createdAt);
    QFETCH(QStringList, metrics);
    QFETCH(QString, created);
    QFETCH(int, ctrTone);
    QJsonObject c = campaignJson(u"c1"_s, u"Row"_s, status, impressions, clicks, spend);
    // campaignJson() has set a date already, so an empty column takes the key out and the row is
    // served without one.
    if (createdAt.isEmpty())
        c.remove(u"createdAt"_s);
    else
        c.insert(u"createdAt"_s, createdAt);
    m_stats[u"meta"_s] = {accountJson(u"act_1"_s, u"Kitchen"_s, {c})};
    AdsPage *page = openPage();
    QVERIFY(page);
    QTRY_VERIFY(tableOf(page)->rowWidget(0));
    const QStringList texts = rowTexts(tableOf(page)->rowWidget(0));
    // The last four texts are the date and the three metrics; the cells before them are left to
    // pauseWalk().
    QCOMPARE(texts.mid(texts.size() - 4), QStringList{created} + metrics);
    const QList<ElidedText *> shown = tableOf(page)->rowWidget(0)->findChildren<ElidedText *>();
    const QColor expected = ctrTone < 0 ? QColor::fromRgba(0xFF7D8590) : elegantToneColor(ElegantTone(ctrTone));
    // The click rate is the last text of the row, as the menu button after it adds no ElidedText.
    // A new text column behind it would break this lookup.
    QCOMPARE(shown.last()->color(), expected);
}

void AdsPageTest::menuMatrix_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("manage");
    QTest::addColumn<QStringList>("enabled"); // empty with `manage` false: no menu at all

    // These four stand or fall together: they are open in each row with the permission and an
    // unlocked account, and closed by a lock.
    const QStringList changes{u"Adjust budget"_s, u"Change schedule"_s, u"Time-of-day windows"_s, u"Delete"_s};
    QTest::newRow("running") << u"ACTIVE"_s << false << true
                             << QStringList{u"Edit in Ads Manager"_s, u"Pause"_s} + changes;
    QTest::newRow("paused") << u"PAUSED"_s << false << true
                            << QStringList{u"Edit in Ads Manager"_s, u"Resume"_s} + changes;
    // Resume is offered for whatever is not running: paused here, and in the next two rows no
    // status and in review.
    QTest::newRow("no status") << QString() << false << true
                               << QStringList{u"Edit in Ads Manager"_s, u"Resume"_s} + changes;
    QTest::newRow("in review") << u"IN_REVIEW"_s << false << true
                               << QStringList{u"Edit in Ads Manager"_s, u"Resume"_s} + changes;
    // A lock leaves only the way to the platform's own editor, whether the campaign runs or not.
    QTest::newRow("running, locked") << u"ACTIVE"_s << true << true << QStringList{u"Edit in Ads Manager"_s};
    QTest::newRow("paused, locked") << u"PAUSED"_s << true << true << QStringList{u"Edit in Ads Manager"_s};
    QTest::newRow("without the permission") << u"ACTIVE"_s << false << false << QStringList{};
    QTest::newRow("locked, without the permission") << u"PAUSED"_s << true << false << QStringList{};
}

// Which actions a row offers by its status, its account's lock and the member's permission.
void AdsPageTest::menuMatrix()
{
    QFETCH(QString, status);
    QFETCH(bool, locked);
    QFETCH(bool, manage);
    QFETCH(QStringList, enabled);
    m_stats[u"meta"_s] = {
        accountJson(u"act_1"_s, u"Kitchen"_s, {campaignJson(u"c1"_s, u"Row"_s, status, 100, 1, 10)}, locked)};
    // Opened by hand and not through openPage(), because the team has to be set between opening
    // the application and going to the page.
    QVERIFY(m_app.open(QSize(1280, 800)));
    if (!manage) {
        // A member who may look at the figures but is not granted the managing of ads.
        QJsonObject granted{{u"analytics_access"_s, true}};
        SessionTeamMembership member = teamMembership(TeamMemberPermissions::fromJson(granted));
        // Blocks until the team is in place, so the page is built with the member's rights from
        // the start.
        QCoro::waitFor(m_app.scope->teamContext().setCurrentTeam(member.leaderId, member));
    }
    m_app.router->go(u"/ads"_s);
    auto *page = qobject_cast<AdsPage *>(m_app.router->currentPage());
    QVERIFY(page);
    QTRY_VERIFY(page->viewModel() && page->viewModel()->hasLoaded());
    QTRY_VERIFY(tableOf(page) && tableOf(page)->rowWidget(0));
    // The column of the row menus is the eighth; without the permission it is left out, header and
    // all.
    QCOMPARE(tableOf(page)->headerCells().size(), manage ? 8 : 7);
    // The chip is checked before the permission, so a member without a menu has to see the lock as
    // well.
    if (locked) {
        auto *chip = tableOf(page)->rowWidget(0)->findChild<ElegantToneChip *>(u"adsLockChip"_s);
        QVERIFY(chip);
        QCOMPARE(chip->label(), u"Locked"_s);
        QCOMPARE(chip->toolTip(), u"Meta isn't accepting edits on this ad account right now. Open Business Manager → "
                                  u"Account Settings to check."_s);
    }
    CampaignActionsKebab *kebab = kebabOf(page, 0);
    QCOMPARE(kebab != nullptr, manage);
    if (!manage)
        return;
    QTest::mouseClick(kebab, Qt::LeftButton);
    // The Delete row is there even when it is disabled, so it tells that the menu is open in the
    // locked rows too.
    QTRY_VERIFY(menuRow(m_app.window.get(), u"Delete"_s));
    QCOMPARE(enabledMenuRows(m_app.window.get()), enabled);
    // Delete keeps its warning style when it is disabled.
    QVERIFY(menuRow(m_app.window.get(), u"Delete"_s)->item().destructive);
}

void AdsPageTest::editorAddress_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("address");

    // The blank in the id becomes %20. The account plays no part in this address or in the Google
    // one.
    QTest::newRow("meta") << u"meta"_s << u"act_1"_s << u"1202 3"_s
                          << u"https://www.facebook.com/adsmanager/manage/campaigns/edit?campaign_ids=1202%203"_s;
    // The & and = are encoded, so the id stays one value and does not add a parameter x to the
    // address.
    QTest::newRow("google") << u"google"_s << u"123-456"_s << u"gc-1&x=2"_s
                            << u"https://ads.google.com/aw/campaigns?campaignId=gc-1%26x%3D2"_s;
    // Both ids stay inside their own path segment.
    QTest::newRow("linkedin") << u"linkedin"_s << u"../5087"_s << u"urn:li:sponsoredCampaign:3/1"_s
                              << u"https://www.linkedin.com/campaignmanager/accounts/..%2F5087/campaigns/"
                                 u"urn%3Ali%3AsponsoredCampaign%3A3%2F1/edit"_s;
}

// "Edit in Ads Manager" hands the platform's own editor address to the browser, even for a
// locked account.
void AdsPageTest::editorAddress()
{
    QFETCH(QString, platform);
    QFETCH(QString, account);
    QFETCH(QString, id);
    QFETCH(QString, address);
    m_stats[platform] = {
        accountJson(account, u"Kitchen"_s, {campaignJson(id, u"Row"_s, u"ACTIVE"_s, 100, 1, 10)}, true)};
    AdsPage *page = openPage();
    QVERIFY(page);
    QTRY_VERIFY(kebabOf(page, 0));
    QTest::mouseClick(kebabOf(page, 0), Qt::LeftButton);
    ElegantPopupMenuRow *edit = nullptr;
    QTRY_VERIFY((edit = menuRow(m_app.window.get(), u"Edit in Ads Manager"_s)));
    QTest::mouseClick(edit, Qt::LeftButton);
    // The host records the address instead of starting a browser.
    QTRY_COMPARE(m_host.openedUrls.size(), 1);
    // Compared fully encoded, since the default text form of a QUrl turns %20 back into a blank
    // and would hide a missing encoding.
    QCOMPARE(m_host.openedUrls.first().toString(QUrl::FullyEncoded), address);
    QVERIFY(toasts().isEmpty());
}

// The answer of a delete comes after the reload dropped its row: the toast still shows.
void AdsPageTest::deleteToastAfterTheRowLeft()
{
    // The campaign to delete has no name and the larger figures, so it is row 0 and its menu is
    // named after the placeholder title.
    m_stats[u"meta"_s] = {accountJson(u"act_1"_s, u"Kitchen"_s,
                                      {campaignJson(u"c1"_s, QString(), u"PAUSED"_s, 100, 1, 10),
                                       campaignJson(u"c2"_s, u"Keep"_s, u"ACTIVE"_s, 50, 1, 10)})};
    // The handler takes the campaign out of m_stats before it answers, so the reload that follows
    // the delete no longer has it.
    m_backend.on(u"DELETE"_s, u"/ads-management/campaigns/:id"_s, [this](const FakeRequest &) {
        m_stats[u"meta"_s] = {
            accountJson(u"act_1"_s, u"Kitchen"_s, {campaignJson(u"c2"_s, u"Keep"_s, u"ACTIVE"_s, 50, 1, 10)})};
        return FakeResponse::json(QJsonObject{{u"success"_s, true}});
    });
    AdsPage *page = openPage();
    QVERIFY(page);
    QTRY_VERIFY(kebabOf(page, 0));
    QCOMPARE(kebabOf(page, 0)->accessibleName(), u"Actions for Untitled campaign"_s);
    QTest::mouseClick(kebabOf(page, 0), Qt::LeftButton);
    ElegantPopupMenuRow *remove = nullptr;
    QTRY_VERIFY((remove = menuRow(m_app.window.get(), u"Delete"_s)));
    QTest::mouseClick(remove, Qt::LeftButton);
    QAbstractButton *confirm = nullptr;
    // Choosing Delete in the menu sends nothing yet; the dialog asks first, and its own button of
    // the same name confirms.
    QTRY_VERIFY((confirm = buttonNamed(m_app.window.get(), u"Delete"_s)));
    QVERIFY(readTexts(m_app.window.get())
                .contains(u"I'll archive this campaign on meta. The platforms don't allow hard deletion, so the "
                          u"campaign stays in their records — but it stops running and falls out of your list."_s));
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_COMPARE(toastLines(), QStringList{u"success|Deleted. The platform keeps a soft-archive copy."_s});
    // Read right after the toast without a wait, so the row must have gone before the toast was
    // shown.
    QCOMPARE(shownNames(page), QStringList{u"Keep"_s});
    // For a delete the account goes into the query, whereas a pause carries it in the body.
    QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/ads-management/campaigns/:id"_s).first().queryValue(u"adAccountId"_s),
             u"act_1"_s);
}

// A refused pause says why, changes nothing and reloads nothing.
void AdsPageTest::failedPause()
{
    m_stats[u"meta"_s] = springSaleAccount();
    m_backend.on(u"PUT"_s, u"/ads-management/campaigns/:id"_s,
                 FakeResponse::json(400, QJsonObject{{u"message"_s, u"OAuthException: token has expired"_s}}));
    AdsPage *page = openPage();
    QVERIFY(page);
    // Cleared after the first load, so the count of one further down is the refused PUT alone and
    // would rise with any reload.
    m_backend.clearRequests();
    QTRY_VERIFY(kebabOf(page, 0));
    QTest::mouseClick(kebabOf(page, 0), Qt::LeftButton);
    ElegantPopupMenuRow *pause = nullptr;
    QTRY_VERIFY((pause = menuRow(m_app.window.get(), u"Pause"_s)));
    QTest::mouseClick(pause, Qt::LeftButton);
    QTRY_COMPARE(toastLines(),
                 QStringList{u"error|Meta logged me out. Reconnect Meta in Settings → Connections, then try again."_s});
    QCOMPARE(m_backend.requests().size(), 1);
    // The second text of a row is its status chip, which still says Running.
    QCOMPARE(rowTexts(tableOf(page)->rowWidget(0)).at(1), u"Running"_s);
}

// A row opens the campaign's page, its id one encoded segment, the campaign handed over.
void AdsPageTest::rowOpensTheCampaign()
{
    // The slash in the id would split the address into one more segment if it were not encoded.
    m_stats[u"meta"_s] = {
        accountJson(u"act_1"_s, u"Kitchen"_s, {campaignJson(u"a/b"_s, u"Slashed"_s, u"ACTIVE"_s, 100, 1, 10)})};
    AdsPage *page = openPage();
    QVERIFY(page);
    ElegantTableRow *row = nullptr;
    QTRY_VERIFY((row = tableOf(page)->rowWidget(0)));
    // The row is read out as name, account, platform id and impressions, so it makes sense without
    // its cells.
    QCOMPARE(accessible(row)->text(QAccessible::Name), u"Slashed, Kitchen, meta, 100 impressions"_s);
    // The click lands near the left end of the row, away from the menu button, which would take it
    // for itself.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, row->height() / 2));
    QTRY_COMPARE(m_app.router->location(), u"/ads/meta/a%2Fb"_s);
    QWidget *detail = m_app.router->currentPage();
    QVERIFY(detail && detail != page);
    // The page is known by its class name, so its header is not needed here; the name includes the
    // namespace.
    QCOMPARE(detail->metaObject()->className(), "solmek::AdDetailPage");
}

// A failed first load: the banner over the empty synthesis and the empty table text.
void AdsPageTest::failedFirstLoad()
{
    // Clearing takes away the routes from init() too, so the two that are not about ads are
    // registered again to keep them succeeding.
    m_backend.clearRoutes();
    const QJsonObject none{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}};
    m_backend.on(u"GET"_s, u"/user/operates-subjects"_s, FakeResponse::json(none));
    m_backend.on(u"GET"_s, u"/conversations"_s, FakeResponse::json(none));
    // The HTTP status is fine and only the body says that it failed, so the failure has to be read
    // from the success flag.
    m_backend.on(u"POST"_s, u"/ads-analytics/stats"_s, FakeResponse::json(QJsonObject{{u"success"_s, false}}));
    m_backend.on(u"POST"_s, u"/ads-analytics/daily"_s, FakeResponse::json(QJsonObject{{u"success"_s, false}}));
    AdsPage *page = openPage();
    QVERIFY(page);
    QTRY_VERIFY(!page->viewModel()->isLoading());
    QVERIFY(!page->showsSkeleton());
    QVERIFY(page->synthesis()->isEmptyCard());
    QVERIFY(!page->campaignsSection()->showsTable());
    QVERIFY(page->campaignsSection()->emptyText()->text().startsWith(u"No ads are running"_s));
    // Ties the banner to the view model: it is visible exactly when there is an error to show.
    QCOMPARE(page->errorBanner()->isVisible(), page->viewModel()->error().has_value());
}

QTEST_MAIN(AdsPageTest)
