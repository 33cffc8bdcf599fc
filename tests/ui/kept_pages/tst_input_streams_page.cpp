/*
 * Tests the page of watched sources through its real data path down to a fake HTTP backend. Most
 * tests register a listing, open the page in a PageWindow, wait for the first load and then
 * compare cards, menus and dialogs with what was sent. Changes go out as PATCH requests; a
 * successful one raises a counter on the process-wide EntityRefreshBus, and that makes the page
 * load its list again. The number of list requests therefore tells how often the page has loaded,
 * so init() clears routes, requests and toasts before each row.
 */
#include "fake_backend.h"
#include "features/chat/contextual_list_view.h"
#include "features/input_streams/input_stream_card.h"
#include "features/input_streams/input_streams_page.h"
#include "kept_pages_fixture.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_list_controls.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/chat/floating_composer_session.h"
#include "state/entity_refresh_bus.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

using namespace solmek;
using namespace solmek::test::kept;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Malformed JSON yields an empty object and no error, so a typo in a data row shows up only as a
// record without fields.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(json).object(); }

// Builds the smallest useful record, an active poll unless told otherwise. Fields such as cadence,
// name or subject are left out, and tests insert them where they matter.
QJsonObject stream(const QString &id, const QString &provider, const QString &source, const QString &kind = u"POLL"_s,
                   const QString &status = u"ACTIVE"_s)
{
    return {{u"id"_s, id}, {u"provider"_s, provider}, {u"source"_s, source}, {u"kind"_s, kind}, {u"status"_s, status}};
}

// The rows sit under data.items, the shape the page's repository reads. An empty list gives a
// valid answer that leads to the empty state.
FakeResponse listing(const QList<QJsonObject> &rows)
{
    QJsonArray items;
    for (const QJsonObject &r : rows)
        items.append(r);
    return FakeResponse::json(QJsonObject{{u"status"_s, u"ok"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
}

} // namespace

// The sources page through the real repository to the fake backend.
class InputStreamsPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Each load of the page is one of these requests, so a size of 1 means that nothing has
    // reloaded since the page opened.
    QList<FakeRequest> lists() const { return m_backend.requestsTo(u"GET"_s, u"/bios/input-streams"_s); }
    // The star stands for the id segment, so a change to any stream is found.
    QList<FakeRequest> patches() const { return m_backend.requestsTo(u"PATCH"_s, u"/bios/input-streams/*"_s); }

    // Opens the page over `rows` and waits for its first load to show.
    InputStreamsPage *open(PageWindow &w, const QList<QJsonObject> &rows,
                           const std::optional<QString> &provider = std::nullopt)
    {
        // The route has to exist before the page is shown, because the first load starts without
        // further action by the test.
        m_backend.on(u"GET"_s, u"/bios/input-streams"_s, listing(rows));
        auto *page = w.show(new InputStreamsPage(provider));
        // Waits only for the loading state to end, which may leave a list, the empty state or an
        // error. Tests that need a card look for it separately.
        if (!QTest::qWaitFor([&] { return page->shown() != InputStreamsPage::Shown::loading; }, 5000))
            return nullptr;
        return page;
    }
    // Returns null while the card hasn't been built or when the search hides it, so callers can
    // poll with it.
    static InputStreamCard *card(InputStreamsPage *page, const QString &id)
    {
        for (InputStreamCard *c : page->cards()) {
            if (c->row().id == id)
                return c;
        }
        return nullptr;
    }
    // Opens the card's menu and picks `entry`.
    static bool choose(PageWindow &w, InputStreamCard *card, const QString &entry)
    {
        // A click on a button that isn't laid out yet would be lost, so the card's button must be
        // visible first. A null card isn't accepted here.
        if (!QTest::qWaitFor([&] { return card->manageButton()->isVisible(); }, 3000))
            return false;
        QTest::mouseClick(card->manageButton(), Qt::LeftButton);
        return chooseFromMenu(&w.host, entry);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Toasts outlive the window that raised them. Without the clearing, a check for a title could
    // be satisfied by the row before.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // ---- what a card shows ----

    void titleAndFilterFollowTheProvider_data()
    {
        // An optional column keeps no provider and an empty provider apart. Both must lead to the
        // general title and to no filter.
        QTest::addColumn<std::optional<QString>>("provider");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sent"); // empty: no "provider" parameter
        QTest::newRow("none") << std::optional<QString>() << u"Sources I'm watching"_s << QString();
        QTest::newRow("empty") << std::optional<QString>(u""_s) << u"Sources I'm watching"_s << QString();
        QTest::newRow("meta_ads") << std::optional<QString>(u"meta_ads"_s) << u"Meta Ads — what I'm watching"_s
                                  << u"meta_ads"_s;
        // The title falls back to the Webhook label for a provider it doesn't know, but the
        // request still carries the raw value, so the backend can filter by it.
        QTest::newRow("unknown, sent raw")
            << std::optional<QString>(u"rss"_s) << u"Webhook — what I'm watching"_s << u"rss"_s;
    }
    void titleAndFilterFollowTheProvider()
    {
        QFETCH(std::optional<QString>, provider);
        QFETCH(QString, title);
        QFETCH(QString, sent);
        PageWindow w;
        InputStreamsPage *page = open(w, {stream(u"s1"_s, u"news"_s, u"harbour"_s)}, provider);
        QVERIFY(page);
        QCOMPARE(page->title(), title);
        QCOMPARE(page->inputs().title, title);
        const FakeRequest request = lists().constFirst();
        // The status filter is the same for every provider, and it goes out even when there is no
        // provider filter.
        QCOMPARE(request.queryValue(u"status"_s), u"ACTIVE,PAUSED"_s);
        QCOMPARE(request.queryValue(u"provider"_s), sent);
        // queryValue() gives an empty string for a missing parameter as well as for an empty one.
        // Looking into the raw target tells whether the parameter was left out.
        QCOMPARE(request.target.contains("provider="), !sent.isEmpty());
    }

    // A source is trimmed and gets its provider's prefix once: acme becomes @acme on Twitter, "
    // @acme " keeps its single @, and News adds nothing. A displayName replaces the prefixed
    // source. Without a source the record's name stands alone, then the raw provider, and for an
    // empty record the Webhook label.
    void headingPerProviderAndSource_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("heading");
        QTest::newRow("twitter gets @") << R"({"provider":"twitter","source":"acme"})" << u"Twitter — @acme"_s;
        QTest::newRow("instagram keeps its @")
            << R"({"provider":"instagram","source":" @acme "})" << u"Instagram — @acme"_s;
        QTest::newRow("reddit gets r/") << R"({"provider":"reddit","source":"oldtownfood"})"
                                        << u"Reddit — r/oldtownfood"_s;
        QTest::newRow("reddit keeps r/") << R"({"provider":"reddit","source":"r/oldtownfood"})"
                                         << u"Reddit — r/oldtownfood"_s;
        QTest::newRow("news unchanged") << R"({"provider":"news","source":"@harbour"})" << u"News — @harbour"_s;
        QTest::newRow("display name wins")
            << R"({"provider":"twitter","source":"acme","displayName":" Our feed "})" << u"Twitter — Our feed"_s;
        QTest::newRow("record name") << R"({"provider":"youtube","name":"Mill Street channel"})"
                                     << u"Mill Street channel"_s;
        QTest::newRow("name from the provider") << R"({"provider":"youtube"})" << u"youtube"_s;
        QTest::newRow("nothing: the label") << R"({})" << u"Webhook"_s;
    }
    void headingPerProviderAndSource()
    {
        QFETCH(QString, json);
        QFETCH(QString, heading);
        QJsonObject row = object(json.toUtf8().constData());
        // Added here so that the data rows hold only the fields they are about; card() needs the
        // id to find the result.
        row.insert(u"id"_s, u"s1"_s);
        PageWindow w;
        InputStreamsPage *page = open(w, {row});
        QVERIFY(page);
        InputStreamCard *c = nullptr;
        // The cards can appear a moment after the list state is reported, so the lookup is
        // repeated and its last result kept in c.
        QTRY_VERIFY((c = card(page, u"s1"_s)));
        QCOMPARE(c->heading()->text(), heading);
        // Assistive technology reads the card by its heading and state.
        QCOMPARE(QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name), heading + u", Watching"_s);
    }

    // The status is read without regard to case, as the lower-case paused row shows. An archived
    // stream differs from an active one in its label but shares its tone, so the tone alone
    // doesn't identify the state.
    void chipPerStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("errorLine");
        QTest::newRow("active") << u"ACTIVE"_s << u"Watching"_s << int(ElegantTone::success) << false;
        QTest::newRow("paused") << u"paused"_s << u"Paused"_s << int(ElegantTone::warning) << false;
        QTest::newRow("failed") << u"FAILED"_s << u"Failing"_s << int(ElegantTone::critical) << true;
        QTest::newRow("archived") << u"ARCHIVED"_s << u"Stopped"_s << int(ElegantTone::success) << false;
    }
    void chipPerStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, chip);
        QFETCH(int, tone);
        QFETCH(bool, errorLine);
        QJsonObject row = stream(u"s1"_s, u"youtube"_s, u"mill"_s, u"POLL"_s, status);
        // Only a failing stream tells its last error.
        row.insert(u"lastError"_s, u"Channel not found"_s);
        PageWindow w;
        InputStreamsPage *page = open(w, {row});
        QVERIFY(page);
        InputStreamCard *c = nullptr;
        QTRY_VERIFY((c = card(page, u"s1"_s)));
        QCOMPARE(c->chip()->label(), chip);
        QCOMPARE(int(c->chip()->tone()), tone);
        // Every row carries a lastError, so the null line in three of the four rows comes from the
        // status and not from missing data.
        QCOMPARE(c->errorLine() != nullptr, errorLine);
        if (errorLine)
            QCOMPARE(c->errorLine()->text(), u"Last error: Channel not found"_s);
    }

    // The largest unit that divides the minutes evenly is used: 360 is 6 hours and 2880 is 2 days,
    // but 90 is no whole number of hours and stays in minutes. Exactly one unit drops the number,
    // so 60 reads as every hour. Zero and negative values count as no cadence; -1440 would
    // otherwise divide evenly into days.
    void cadenceLinePerKindAndMinutes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("line");
        QTest::newRow("poll, none") << R"({"kind":"POLL"})" << u"Checking on a cadence"_s;
        QTest::newRow("poll, 0 is none") << R"({"kind":"POLL","cadenceMinutes":0})" << u"Checking on a cadence"_s;
        QTest::newRow("poll, below 0 is none")
            << R"({"kind":"POLL","cadenceMinutes":-1440})" << u"Checking on a cadence"_s;
        QTest::newRow("poll, 15") << R"({"kind":"POLL","cadenceMinutes":15})" << u"Checking every 15 min"_s;
        QTest::newRow("poll, 60") << R"({"kind":"POLL","cadenceMinutes":60})" << u"Checking every hour"_s;
        QTest::newRow("poll, 90") << R"({"kind":"POLL","cadenceMinutes":90})" << u"Checking every 90 min"_s;
        QTest::newRow("poll, 360") << R"({"kind":"POLL","cadenceMinutes":360})" << u"Checking every 6 hours"_s;
        QTest::newRow("poll, 1440") << R"({"kind":"POLL","cadenceMinutes":1440})" << u"Checking every day"_s;
        QTest::newRow("poll, 2880") << R"({"kind":"POLL","cadenceMinutes":2880})" << u"Checking every 2 days"_s;
        // A webhook without a window is batched every 10 minutes and marked as a default, while an
        // explicit window of 5 is shown without that mark.
        QTest::newRow("webhook, defaults") << R"({"kind":"WEBHOOK"})" << u"Push, batched every 10 min (Ivra default)"_s;
        QTest::newRow("webhook, window 5")
            << R"({"kind":"WEBHOOK","config":{"aggregationWindowMinutes":5}})" << u"Push, batched every 5 min"_s;
        // Real-time mode takes precedence, so the window of 5 minutes in the same config is
        // ignored.
        QTest::newRow("webhook, real-time")
            << R"({"kind":"WEBHOOK","config":{"webhookMode":"realtime","aggregationWindowMinutes":5}})"
            << u"Push, real-time"_s;
        // The cadence of 60 has no effect here, because only polling streams are checked at
        // intervals.
        QTest::newRow("push") << R"({"kind":"PUSH","cadenceMinutes":60})" << u"Stay connected"_s;
        QTest::newRow("manual") << R"({"kind":"MANUAL"})" << u"When you upload"_s;
        QTest::newRow("clock") << R"({"kind":"CLOCK"})" << u"On a schedule"_s;
    }
    void cadenceLinePerKindAndMinutes()
    {
        QFETCH(QString, json);
        QFETCH(QString, line);
        QJsonObject row = object(json.toUtf8().constData());
        row.insert(u"id"_s, u"s1"_s);
        row.insert(u"provider"_s, u"news"_s);
        PageWindow w;
        InputStreamsPage *page = open(w, {row});
        QVERIFY(page);
        InputStreamCard *c = nullptr;
        QTRY_VERIFY((c = card(page, u"s1"_s)));
        QCOMPARE(c->cadence()->text(), line);
    }

    // A tap opens the details; they stay open across a reload.
    void tapShowsTheDetails()
    {
        // Several fields are blank on purpose. The empty source must show as a dash, the blank
        // subject name as "a subject", and the missing config as batched with a window of 10
        // minutes.
        QJsonObject row = object(R"({"id":"s1","provider":"webhook_generic","kind":"WEBHOOK","source":"",
            "tags":["press","local"],"subjectId":"subj-1","subject":{"name":"  "}})");
        PageWindow w;
        InputStreamsPage *page = open(w, {row});
        QVERIFY(page);
        InputStreamCard *c = nullptr;
        QTRY_VERIFY((c = card(page, u"s1"_s)) && c->isVisible());
        QCOMPARE(c->anchorLine()->text(), u"Anchored to a subject"_s);
        // The details exist from the start and are merely hidden, so details() can be used before
        // the tap.
        QVERIFY(!c->details()->isVisible());
        // Aims at the middle of the bottom edge, 4 px up, to hit the card itself and not its
        // manage button.
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() - 4));
        QTRY_VERIFY(c->details()->isVisible());
        // Labels and values are gathered in child order, which gives pairs: Provider, Webhook,
        // Source, a dash, and so on. Both the text and the order of the rows are thereby checked.
        QStringList texts;
        for (ElidedText *t : c->details()->findChildren<ElidedText *>())
            texts << t->text();
        QCOMPARE(texts, (QStringList{u"Provider"_s, u"Webhook"_s, u"Source"_s, u"—"_s, u"How"_s, u"Push (webhook)"_s,
                                     u"Mode"_s, u"Batched"_s, u"Window"_s, u"10 min"_s, u"Tags"_s, u"press, local"_s,
                                     u"Anchored to"_s, u"a subject"_s}));
        page->reload();
        // The card is fetched anew because the reload may have replaced it, which would leave the
        // old pointer dangling.
        QTRY_VERIFY(page->shown() == InputStreamsPage::Shown::list && (c = card(page, u"s1"_s)));
        QVERIFY(c->isExpanded());
    }

    // The heading of s2 is its record name, so TUBE can only match the provider label YouTube, and
    // without regard to case. The source of s1 is plain acme, so @acme matches through the
    // heading. A query of blanks counts as no query.
    void searchMatchesHeadingLabelOrSource_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("label of a named stream") << u"TUBE"_s << QStringList{u"s2"_s};
        QTest::newRow("heading with @") << u"@acme"_s << QStringList{u"s1"_s};
        QTest::newRow("raw source") << u"harbour"_s << QStringList{u"s3"_s};
        QTest::newRow("blanks show all") << u"   "_s << QStringList{u"s1"_s, u"s2"_s, u"s3"_s};
        QTest::newRow("nothing") << u"zebra"_s << QStringList{};
    }
    void searchMatchesHeadingLabelOrSource()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        QJsonObject named = object(R"({"id":"s2","provider":"youtube","name":"Mill Street channel"})");
        PageWindow w;
        InputStreamsPage *page =
            open(w, {stream(u"s1"_s, u"twitter"_s, u"acme"_s), named, stream(u"s3"_s, u"news"_s, u"harbour front"_s)});
        QVERIFY(page);
        QLineEdit *field = page->controls()->searchField()->lineEdit();
        QTRY_VERIFY(field->isVisible());
        // The focus is set before typing so that the last check can tell whether the field kept it
        // while the list changed.
        field->setFocus();
        QTest::keyClicks(field, query);
        QStringList ids;
        // Read straight after the last key without waiting, so the filter has to work
        // synchronously.
        for (InputStreamCard *c : page->cards())
            ids << c->row().id;
        QCOMPARE(ids, shown);
        // The line exists only when nothing matches; in the other rows it must be null, not just
        // hidden.
        QCOMPARE(page->noMatchLine() != nullptr, shown.isEmpty());
        if (shown.isEmpty())
            QCOMPARE(page->noMatchLine()->text(), u"Nothing matches your search."_s);
        // Typing rebuilds the list, never the field: the keys keep landing in it.
        QVERIFY(field->hasFocus());
    }

    // ---- the menu and its actions ----

    void menuPerStatusAndKind_data()
    {
        // Change cadence is offered for polls only, as the other kinds aren't checked at
        // intervals. A failing stream can be paused like an active one, and a paused one offers
        // Resume in the same place.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("active poll") << u"POLL"_s << u"ACTIVE"_s
                                     << QStringList{u"Pause"_s, u"Change cadence"_s, u"Stop watching"_s};
        QTest::newRow("paused poll") << u"POLL"_s << u"PAUSED"_s
                                     << QStringList{u"Resume"_s, u"Change cadence"_s, u"Stop watching"_s};
        QTest::newRow("failing poll") << u"POLL"_s << u"FAILED"_s
                                      << QStringList{u"Pause"_s, u"Change cadence"_s, u"Stop watching"_s};
        QTest::newRow("active webhook") << u"WEBHOOK"_s << u"ACTIVE"_s << QStringList{u"Pause"_s, u"Stop watching"_s};
        QTest::newRow("paused push") << u"PUSH"_s << u"PAUSED"_s << QStringList{u"Resume"_s, u"Stop watching"_s};
        QTest::newRow("stopped: no menu") << u"POLL"_s << u"ARCHIVED"_s << QStringList{};
    }
    void menuPerStatusAndKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, status);
        QFETCH(QStringList, entries);
        PageWindow w;
        InputStreamsPage *page = open(w, {stream(u"s1"_s, u"news"_s, u"harbour"_s, kind, status)});
        QVERIFY(page);
        InputStreamCard *c = nullptr;
        // The button is visible on a stopped stream too. What differs there is that a click opens
        // nothing.
        QTRY_VERIFY((c = card(page, u"s1"_s)) && c->manageButton()->isVisible());
        QCOMPARE(c->manageButton()->toolTip(), u"Manage"_s);
        QTest::mouseClick(c->manageButton(), Qt::LeftButton);
        if (entries.isEmpty()) {
            // There is no event for a menu that doesn't open, so the test waits briefly before it
            // looks.
            QTest::qWait(100);
            QVERIFY(!w.topEntry());
            return;
        }
        QTRY_COMPARE(menuLabels(&w.host), entries);
        QVERIFY(menuRow(&w.host, u"Stop watching"_s)->item().destructive);
    }

    // A new cadence goes out alone; its success raises the bus once and the page reloads once,
    // through the bus.
    void cadenceChoiceSendsOnlyANewValue_data()
    {
        // A default QJsonValue is null, so the record carries the key without a usable number.
        QTest::addColumn<QJsonValue>("cadence");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("sent"); // -1: nothing
        QTest::newRow("no cadence reads as an hour: six hours")
            << QJsonValue() << u"Every hour"_s << u"Every 6 hours"_s << 360;
        // With no cadence the dialog marks an hour as the current value. Choosing the hour is then
        // no change and must send nothing.
        QTest::newRow("the hour it has: nothing") << QJsonValue() << u"Every hour"_s << u"Every hour"_s << -1;
        QTest::newRow("15 to a day") << QJsonValue(15) << u"Every 15 min"_s << u"Every 24 hours"_s << 1440;
        // 45 minutes is none of the five choices, so no button is marked and any choice counts as
        // new.
        QTest::newRow("an odd cadence marks nothing") << QJsonValue(45) << QString() << u"Every 30 min"_s << 30;
    }
    void cadenceChoiceSendsOnlyANewValue()
    {
        QFETCH(QJsonValue, cadence);
        QFETCH(QString, marked);
        QFETCH(QString, choice);
        QFETCH(int, sent);
        QJsonObject row = stream(u"s1"_s, u"news"_s, u"harbour"_s);
        row.insert(u"cadenceMinutes"_s, cadence);
        m_backend.on(u"PATCH"_s, u"/bios/input-streams/:id"_s, FakeResponse::json(200, QJsonObject{}));
        PageWindow w;
        InputStreamsPage *page = open(w, {row});
        QVERIFY(page);
        // The counter lives on a process-wide object and isn't reset between tests, so only its
        // difference from this value is meaningful.
        const int tick = EntityRefreshBus::instance()->sourceAdaptersTick();
        QVERIFY(choose(w, card(page, u"s1"_s), u"Change cadence"_s));
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>(u"cadenceDialog"_s)));
        QCOMPARE(dialog->titleText()->text(), u"How often should I check this?"_s);
        QStringList labels;
        QStringList checked;
        // Choices are found by object name, which keeps other buttons of the dialog out of the
        // lists. Each must present itself as a radio button, with its checked state readable by
        // assistive technology.
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>(u"cadenceChoice"_s)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            labels << iface->text(QAccessible::Name);
            if (iface->state().checked)
                checked << b->text();
        }
        QCOMPARE(labels, (QStringList{u"Every 15 min"_s, u"Every 30 min"_s, u"Every hour"_s, u"Every 6 hours"_s,
                                      u"Every 24 hours"_s}));
        QCOMPARE(checked, marked.isEmpty() ? QStringList{} : QStringList{marked});
        QTest::mouseClick(buttonNamed(dialog, choice), Qt::LeftButton);
        // A choice closes the dialog at once; no second button confirms it.
        QTRY_VERIFY(!w.topEntry());
        // Choosing the present value must cause neither a PATCH nor a reload, hence the single
        // list request from opening.
        if (sent < 0) {
            QTest::qWait(150);
            QVERIFY(patches().isEmpty());
            QCOMPARE(lists().size(), 1);
            return;
        }
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/bios/input-streams/*"_s, 1));
        const FakeRequest patch = patches().constFirst();
        QCOMPARE(patch.target, QByteArray("/bios/input-streams/s1"));
        // The whole body is compared, so no other field may go along. For "Every 6 hours" it is
        // just cadenceMinutes with 360.
        QCOMPARE(patch.jsonObject(), (QJsonObject{{u"cadenceMinutes"_s, sent}}));
        QTRY_VERIFY(toastTitles().contains(u"I'll check this one "_s + choice.toLower() + u"."_s));
        QCOMPARE(EntityRefreshBus::instance()->sourceAdaptersTick(), tick + 1);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/bios/input-streams"_s, 2));
        // The second load has already arrived; the extra wait would expose a third, as would
        // happen if the page reloaded directly and through the bus as well.
        QTest::qWait(150);
        QCOMPARE(lists().size(), 2);
    }

    // Besides the two buttons, a click beside the dialog and the Escape key must close it, and
    // both count as a refusal.
    void stopAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("sent");
        QTest::newRow("stop watching") << u"Stop watching"_s << true;
        QTest::newRow("keep watching") << u"Keep watching"_s << false;
        QTest::newRow("tap outside") << u"barrier"_s << false;
        QTest::newRow("escape") << u"escape"_s << false;
    }
    void stopAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, sent);
        QJsonObject row = stream(u"s1"_s, u"twitter"_s, u"acme"_s);
        // Without this name the dialog would have only provider and source to go by. The card's
        // heading for this record differs from it, so the title check can tell the two apart.
        row.insert(u"name"_s, u"Acme on X"_s);
        m_backend.on(u"PATCH"_s, u"/bios/input-streams/:id"_s, FakeResponse::json(200, QJsonObject{}));
        PageWindow w;
        InputStreamsPage *page = open(w, {row});
        QVERIFY(page);
        QVERIFY(choose(w, card(page, u"s1"_s), u"Stop watching"_s));
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>(u"stopWatchingDialog"_s)));
        // The record's name, not the card's heading.
        QCOMPARE(dialog->titleText()->text(), u"Stop watching Acme on X?"_s);
        // barrier and escape are markers from the data rows, not button texts. The point 5,5 lies
        // in the corner of the overlay, well away from a dialog in a window of 900 by 900. Escape
        // goes to the focused widget, as a real key press would, or to the dialog if nothing has
        // focus.
        if (answer == u"barrier")
            QTest::mouseClick(w.topEntry(), Qt::LeftButton, {}, QPoint(5, 5));
        else if (answer == u"escape")
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(buttonNamed(dialog, answer), Qt::LeftButton);
        QTRY_VERIFY(!w.topEntry());
        if (!sent) {
            // Gives a wrongly sent request time to arrive before the test claims that there is
            // none.
            QTest::qWait(150);
            QVERIFY(patches().isEmpty());
            return;
        }
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/bios/input-streams/*"_s, 1));
        // Stopping is a status change to ARCHIVED, not a deletion.
        QCOMPARE(patches().constFirst().jsonObject(), (QJsonObject{{u"status"_s, u"ARCHIVED"_s}}));
        QTRY_VERIFY(toastTitles().contains(u"Stopped watching Acme on X."_s));
    }

    // A refused change tells so, leaves the bus and the list alone.
    void failedChangeSaysSo_data()
    {
        // One row for each action, with its own wording for the failure. The resume row starts
        // from a paused stream, because the entry is offered only there.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("snack");
        QTest::newRow("pause") << u"ACTIVE"_s << u"Pause"_s << u"I couldn't pause that one — please try again."_s;
        QTest::newRow("resume") << u"PAUSED"_s << u"Resume"_s << u"I couldn't resume that one — please try again."_s;
        QTest::newRow("cadence") << u"ACTIVE"_s << u"Change cadence"_s
                                 << u"I couldn't update the cadence — please try again."_s;
        QTest::newRow("stop") << u"ACTIVE"_s << u"Stop watching"_s << u"I couldn't stop that one — please try again."_s;
    }
    void failedChangeSaysSo()
    {
        QFETCH(QString, status);
        QFETCH(QString, entry);
        QFETCH(QString, snack);
        m_backend.on(u"PATCH"_s, u"/bios/input-streams/:id"_s,
                     FakeResponse::json(500, QJsonObject{{u"error"_s, u"down"_s}}));
        PageWindow w;
        InputStreamsPage *page = open(w, {stream(u"s1"_s, u"news"_s, u"harbour"_s, u"POLL"_s, status)});
        QVERIFY(page);
        const int tick = EntityRefreshBus::instance()->sourceAdaptersTick();
        QVERIFY(choose(w, card(page, u"s1"_s), entry));
        // Pause and Resume act straight from the menu, while these two open a dialog that has to
        // be answered first. The record has no cadence and so reads as an hour; 30 minutes is a
        // real change and does send a request.
        if (entry == u"Change cadence") {
            ElegantDialogFrame *dialog = nullptr;
            QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>(u"cadenceDialog"_s)));
            QTest::mouseClick(buttonNamed(dialog, u"Every 30 min"_s), Qt::LeftButton);
        } else if (entry == u"Stop watching") {
            ElegantDialogFrame *dialog = nullptr;
            QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>(u"stopWatchingDialog"_s)));
            QTest::mouseClick(buttonNamed(dialog, u"Stop watching"_s), Qt::LeftButton);
        }
        QTRY_VERIFY(toastTitles().contains(snack));
        // Checked after the toast, when the refused answer has been handled. The counter must not
        // have moved, and the list request from opening stays the only one.
        QCOMPARE(EntityRefreshBus::instance()->sourceAdaptersTick(), tick);
        QCOMPARE(lists().size(), 1);
    }

    // The assistant is told of every loaded row, whatever the search shows.
    void assistantSeesEveryRow()
    {
        QJsonObject anchored = stream(u"s1"_s, u"twitter"_s, u"acme"_s);
        anchored.insert(u"cadenceMinutes"_s, 30);
        // The blanks around the name have to be gone in the envelope, where anchoredTo is plain
        // Acme.
        anchored.insert(u"subject"_s, QJsonObject{{u"name"_s, u" Acme "_s}});
        PageWindow w;
        InputStreamsPage *page = open(w, {anchored, stream(u"s2"_s, u"news"_s, u"harbour"_s),
                                          stream(u"s3"_s, u"youtube"_s, u"mill"_s, u"POLL"_s, u"FAILED"_s)});
        QVERIFY(page);
        QTest::keyClicks(page->controls()->searchField()->lineEdit(), u"harbour"_s);
        // The search leaves one card on screen before the snapshot is built, so the three entries
        // expected below can't come from the visible cards.
        QCOMPARE(page->cards().size(), 1);
        auto *view = page->findChild<ContextualListViewBase *>();
        QVERIFY(view);
        const ScreenSnapshot snapshot = view->buildSnapshot();
        QCOMPARE(snapshot.source, u"input-streams.list"_s);
        QCOMPARE(snapshot.modules.size(), 1);
        const ScreenSnapshotModule &module = snapshot.modules.constFirst();
        QCOMPARE(module.moduleId, u"input-streams.list"_s);
        QCOMPARE(module.title, u"Sources I watch"_s);
        QCOMPARE(module.itemCount, 3);
        // Counts by status over the loaded rows: s1 and s2 are active and s3 has failed.
        QCOMPARE(module.summary, std::optional<QString>(u"2 active, 1 failing"_s));
        const QJsonArray sources = module.envelope.value(u"sources"_s).toArray();
        QCOMPARE(sources.size(), 3);
        // Compares the whole object, so an additional key would fail too. The name is the card's
        // heading, the provider its label, and status and kind are in lower case.
        QCOMPARE(sources.at(0).toObject(), (QJsonObject{{u"id"_s, u"s1"_s},
                                                        {u"name"_s, u"Twitter — @acme"_s},
                                                        {u"provider"_s, u"Twitter"_s},
                                                        {u"status"_s, u"active"_s},
                                                        {u"kind"_s, u"poll"_s},
                                                        {u"cadenceMinutes"_s, 30},
                                                        {u"anchoredTo"_s, u"Acme"_s}}));
        // The envelope keeps the status word failed, whereas the summary above says failing.
        QCOMPARE(sources.at(2).toObject().value(u"status"_s).toString(), u"failed"_s);
    }

    // ---- loading ----

    void emptyStateSeedsTheComposer()
    {
        PageWindow w;
        InputStreamsPage *page = open(w, {});
        QVERIFY(page);
        QCOMPARE(page->shown(), InputStreamsPage::Shown::empty);
        // There is nothing to search or filter in an empty list, so the controls stay out of
        // sight.
        QVERIFY(!page->controls()->isVisible());
        QAbstractButton *watch = nullptr;
        QTRY_VERIFY((watch = buttonNamed(page, u"Watch a new source"_s)));
        FloatingComposerSession &session = w.scope.floatingComposer();
        // Remembered so that the click can be shown to ask for focus exactly once.
        const int focus = session.focusRequests();
        QTest::mouseClick(watch, Qt::LeftButton);
        // The draft ends with a blank, so the user can go on typing the name of the source.
        QCOMPARE(session.draft(), u"Watch the "_s);
        QCOMPARE(session.focusRequests(), focus + 1);
    }

    void failedLoadOffersTryAgain()
    {
        // open() isn't used here because it registers a good listing, and this test needs the
        // first load to fail.
        m_backend.on(u"GET"_s, u"/bios/input-streams"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"Sources are resting"_s}}));
        PageWindow w;
        auto *page = w.show(new InputStreamsPage(std::nullopt));
        QTRY_COMPARE(page->shown(), InputStreamsPage::Shown::error);
        QVERIFY(!page->controls()->isVisible());
        QTRY_VERIFY(page->findChild<ElidedText *>(u"inputStreamsErrorHeading"_s));
        QCOMPARE(page->findChild<ElidedText *>(u"inputStreamsErrorHeading"_s)->text(),
                 u"I couldn't load your sources"_s);
        // Only asks for some text, as the wording depends on how the failure is reported.
        QVERIFY(!page->findChild<ElidedText *>(u"inputStreamsErrorText"_s)->text().isEmpty());
        // The failing route has to go before the good one is added, or it could still answer the
        // second attempt.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/bios/input-streams"_s, listing({stream(u"s1"_s, u"news"_s, u"harbour"_s)}));
        QTest::mouseClick(buttonNamed(page, u"Try again"_s), Qt::LeftButton);
        QTRY_COMPARE(page->shown(), InputStreamsPage::Shown::list);
        QTRY_VERIFY(card(page, u"s1"_s));
    }

    // Two loads at once: the one started last shows, whichever answers last.
    void laterLoadWins()
    {
        int served = 0;
        // The first request is answered with old after 600 ms and later ones with new at once, so
        // the answers arrive in the reverse order of the requests.
        m_backend.on(u"GET"_s, u"/bios/input-streams"_s, [&served](const FakeRequest &) {
            ++served;
            FakeResponse slow = listing({stream(u"old"_s, u"news"_s, u"harbour"_s)});
            return served == 1 ? slow.withDelay(600) : listing({stream(u"new"_s, u"news"_s, u"harbour"_s)});
        });
        PageWindow w;
        auto *page = w.show(new InputStreamsPage(std::nullopt));
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/bios/input-streams"_s, 1));
        // Starts the second load while the first is still waiting for its delayed answer. The wait
        // above makes sure that the first request has really reached the backend.
        EntityRefreshBus::instance()->notifySourceAdaptersChanged();
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/bios/input-streams"_s, 2));
        QTRY_VERIFY(card(page, u"new"_s));
        // 800 ms is longer than the delay of 600, so the old answer has come in by now and had its
        // chance to replace the new rows.
        QTest::qWait(800);
        QCOMPARE(page->rows().size(), 1);
        QCOMPARE(page->rows().constFirst().id, u"new"_s);
    }

    // Other counters of the bus leave the page alone.
    void onlyTheSourceCounterReloads()
    {
        PageWindow w;
        InputStreamsPage *page = open(w, {stream(u"s1"_s, u"news"_s, u"harbour"_s)});
        QVERIFY(page);
        EntityRefreshBus::instance()->notifyGoalsChanged();
        EntityRefreshBus::instance()->notifySubjectsChanged();
        // A reload would be a new list request, so the count of 1 after a short wait shows that
        // neither notification caused one.
        QTest::qWait(150);
        QCOMPARE(lists().size(), 1);
    }

    // An id goes out as one encoded segment.
    void idIsOneSegment()
    {
        m_backend.on(u"PATCH"_s, u"/bios/input-streams/*"_s, FakeResponse::json(200, QJsonObject{}));
        PageWindow w;
        // The id holds a blank and a slash. Sent as it is, the slash would split it into two path
        // segments and address another resource.
        InputStreamsPage *page = open(w, {stream(u"a b/c"_s, u"news"_s, u"harbour"_s)});
        QVERIFY(page);
        QVERIFY(choose(w, card(page, u"a b/c"_s), u"Pause"_s));
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/bios/input-streams/*"_s, 1));
        // The target is compared in its raw form, where the blank must appear as %20 and the slash
        // as %2F.
        QCOMPARE(patches().constFirst().target, QByteArray("/bios/input-streams/a%20b%2Fc"));
        QTRY_VERIFY(toastTitles().contains(u"Paused — I'll stop checking until you resume."_s));
    }
};

// Lets a common test program start this class; the result is 0 when every test passed. It needs an
// existing QApplication.
int runInputStreamsPageTest(int argc, char *argv[])
{
    InputStreamsPageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_input_streams_page.moc"
