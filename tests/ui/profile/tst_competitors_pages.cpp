/*
 * Drives the competitors page and its add dialog with simulated mouse and key events against a
 * fake backend. A test first registers canned answers, then builds a Window whose router creates
 * the page, waits until loading ends, and checks the widgets, the toasts and the requests the
 * backend recorded. Routes are registered before the Window because the page reads its list as it
 * opens. The backend, the UI host and the toast queue are shared by the whole run, so init()
 * clears routes, requests and toasts between data rows. Where a state between request and answer
 * matters, the test holds the answers back, looks at the page, and then releases them.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/profile/add_competitor_dialog.h"
#include "features/profile/competitor_card.h"
#include "features/profile/competitors_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// "id:platform:handle[:label]".
QJsonObject accountJson(const QString &rule)
{
    // "a1:TWITTER:orbitco:Main rival" gives id a1, platform TWITTER, handle orbitco and that
    // label. A colon cannot be part of a handle or label here, since anything after a fourth colon
    // is dropped.
    const QStringList parts = rule.split(u':');
    QJsonObject a{{u"id"_s, parts.value(0)}, {u"platform"_s, parts.value(1)}, {u"platformHandle"_s, parts.value(2)}};
    // Without a fourth part the label key is left out altogether instead of being sent as an empty
    // string.
    if (parts.size() > 3)
        a.insert(u"label"_s, parts.value(3));
    return a;
}

// An empty name is still sent as a key with an empty value, which the "no name" row of cardTexts
// relies on.
QJsonObject personJson(const QString &id, const QString &name, const QStringList &accounts)
{
    QJsonArray list;
    for (const QString &a : accounts)
        list.append(accountJson(a));
    return QJsonObject{{u"competitorUserId"_s, id}, {u"name"_s, name}, {u"accounts"_s, list}};
}

// Wraps the persons in the status/data/items envelope and keeps their order. An empty list still
// answers "success" with an empty array, which sets "nobody tracked" apart from a failed read.
FakeResponse listOf(const QList<QJsonObject> &persons)
{
    QJsonArray items;
    for (const QJsonObject &p : persons)
        items.append(p);
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
}

// The outcome sits in the body alone: a refusal here is the word "error", with no failing HTTP
// code given, unlike the 500 used for the failed list read.
FakeResponse status(const QString &value) { return FakeResponse::json(QJsonObject{{u"status"_s, value}}); }

// The order matters, as the tests compare card names with it. p1 has two channels so that a
// removal can succeed for one and fail for the other, and p2 has no label.
QList<QJsonObject> threePersons()
{
    return {personJson(u"p1"_s, u"Orbit Co"_s, {u"a1:TWITTER:orbitco:Main rival"_s, u"a2:LINKEDIN:company/orbit"_s}),
            personJson(u"p2"_s, u"North Star Media"_s, {u"a3:INSTAGRAM:nsm_daily"_s}),
            personJson(u"p3"_s, u"Blue River Bakery"_s, {u"a4:YOUTUBE:blueriver:Bakery over the road"_s})};
}

// Null while the queue is empty, so QTRY_VERIFY(lastToast()) can poll for the first toast. The
// shared pointer keeps the item alive for the caller even if the queue drops it.
std::shared_ptr<ToastItem> lastToast()
{
    const auto &items = ToastQueue::instance()->items();
    return items.isEmpty() ? nullptr : items.last();
}

// Matches the text or the accessible name, so buttons that show only a glyph can be found too.
// Hidden buttons are skipped, and null means "not there yet" to callers that poll.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// Names in the order of page->cards(), so one comparison checks both which cards are left after a
// filter or removal and how they are ordered.
QStringList cardNames(const CompetitorsPage *page)
{
    QStringList out;
    for (CompetitorCard *card : page->cards())
        out << card->nameText();
    return out;
}

// A top-level window with a router showing the competitors page. Members are destroyed in reverse
// order, so the router goes before the host widget it was given.
struct Window {
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;

    explicit Window(QSize size = QSize(1100, 900))
    {
        host.resize(size);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        // With no margins the navigator fills the host, so the page's width follows the window's.
        // The column test steers the grid's width by resizing the window.
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // The detail route exists so that a tap has somewhere to go. Its page is a blank widget,
        // since the test reads only the router's location; page() returns null while it is
        // current.
        config.routes = {
            RouteDefinition::page(
                u"/profile/competitors"_s,
                [](const RouterState &) -> QWidget * { return new CompetitorsPage(test::services()); }),
            RouteDefinition::page(u"/profile/competitors/:competitorUserId"_s,
                                  [](const RouterState &) -> QWidget * { return new QWidget; }),
        };
        config.initialLocation = u"/profile/competitors"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        // A widget's isVisible() is true only once its ancestors are shown, and buttonNamed() and
        // many checks below depend on it.
        host.show();
    }
    // Null until the router's current page exists and is a CompetitorsPage, which lets open() poll
    // it.
    CompetitorsPage *page() const { return qobject_cast<CompetitorsPage *>(router->currentPage()); }
    // Searches the whole tree under the host and returns null when there is no dialog, so the
    // tests also use it to see that the dialog has closed.
    AddCompetitorDialog *dialog() const { return host.findChild<AddCompetitorDialog *>(); }
};

} // namespace

// Qt Test runs the private slots as tests and calls a slot with the suffix _data first to fill the
// rows for its namesake. The backend and UI host are members so that they last through all of
// them.
class CompetitorsPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Returns the page once it has left the loading state, whichever state follows: grid or empty.
    // Call it after the GET route is registered.
    CompetitorsPage *open(Window &w)
    {
        CompetitorsPage *page = nullptr;
        // The QTRY macros leave with a bare return on failure, which does not compile in a
        // function returning a pointer, hence the void lambda.
        [&] {
            QTRY_VERIFY((page = w.page()));
            QTRY_VERIFY(page->shown() != CompetitorsPage::Shown::loading);
        }();
        return page;
    }

    // Presses `answer` in the confirmation dialog once it shows; its body text in `body`.
    bool answerConfirm(Window &w, const QString &answer, QString *body)
    {
        // Gives false on a timeout instead of failing by itself, so the caller wraps it in
        // QVERIFY. `body` is written only when a text beginning with "Stop tracking" is found and
        // otherwise keeps the caller's value.
        ElegantDialogFrame *dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = w.host.findChild<ElegantDialogFrame *>()) != nullptr; }, 3000))
            return false;
        for (ElidedText *text : dialog->findChildren<ElidedText *>()) {
            if (text->text().startsWith(u"Stop tracking"_s))
                *body = text->text();
        }
        QAbstractButton *button = nullptr;
        // Polled separately from the dialog, because the dialog object can exist before its
        // buttons are visible and buttonNamed() ignores hidden ones.
        if (!QTest::qWaitFor([&] { return (button = buttonNamed(dialog, answer)) != nullptr; }, 3000))
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    AddCompetitorDialog *openDialog(Window &w, CompetitorsPage *page)
    {
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        AddCompetitorDialog *dialog = nullptr;
        // Waits for visibility as well as existence, since the callers go straight on to type and
        // click in the dialog.
        [&] { QTRY_VERIFY((dialog = w.dialog()) && dialog->isVisible()); }();
        return dialog;
    }

private Q_SLOTS:
    // Runs once before the tests. If it fails, Qt Test skips the test functions, as none could
    // work without the signed-in services.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Resets the global host pointer while m_ui still exists, so that it does not outlive this
    // object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before every test function and every data row. Old requests would spoil the request
    // counts, and an old toast would satisfy lastToast() at once.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    void cardTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("label");
        // The handle "company/orbit" shows its last segment, "@orbit". The label comes from the
        // second account because the first has none, and the lower-case platform name is there to
        // show that it is accepted.
        QTest::newRow("two channels") << u"Orbit Co"_s
                                      << QStringList{u"a1:TWITTER:orbitco"_s, u"a2:linkedin:company/orbit:Main rival"_s}
                                      << u"OC"_s << u"2 channels tracked"_s << QStringList{u"@orbitco"_s, u"@orbit"_s}
                                      << u"Main rival"_s;
        // With no name the initials fall back to "?". The path in front of the handle is cut for a
        // TWITTER account too, so "in/jane" becomes "@jane", and one channel takes the singular.
        QTest::newRow("no name") << QString() << QStringList{u"a1:TWITTER:in/jane"_s} << u"?"_s
                                 << u"1 channel tracked"_s << QStringList{u"@jane"_s} << QString();
        // Outer blanks do not count as words, so a single initial is left. Zero channels takes the
        // plural.
        QTest::newRow("blanks around one word")
            << u"  orbit  "_s << QStringList() << u"O"_s << u"0 channels tracked"_s << QStringList() << QString();
        // The initials come from the first and last words, upper-cased: blue and bakery give "BB",
        // where the first two words would give "BR".
        QTest::newRow("three words") << u"blue river bakery"_s << QStringList{u"a1:SNAPCHAT:brb"_s} << u"BB"_s
                                     << u"1 channel tracked"_s << QStringList{u"@brb"_s} << QString();
    }
    void cardTexts()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, accounts);
        m_backend.on(u"GET"_s, u"/competitors"_s, listOf({personJson(u"p1"_s, name, accounts)}));
        Window w;
        CompetitorsPage *page = open(w);
        QCOMPARE(page->cards().size(), 1);
        CompetitorCard *card = page->cards().first();
        // QTEST compares with the current row's column of that name, so these expected values need
        // no QFETCH.
        QTEST(card->initials(), "initials");
        QTEST(card->countText(), "count");
        QTEST(card->labelText(), "label");
        QStringList chips;
        for (CompetitorPlatformChip *chip : card->chips())
            chips << chip->text();
        QTEST(chips, "chips");
    }

    // A read that fails and a read that finds nobody must end in the same state, so the rows
    // differ only in the answer.
    void emptyAndFailedLoadsShowTheEmptyState_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no persons") << false;
        QTest::newRow("failed read") << true;
    }
    void emptyAndFailedLoadsShowTheEmptyState()
    {
        QFETCH(bool, fails);
        m_backend.on(u"GET"_s, u"/competitors"_s,
                     fails ? FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}}) : listOf({}));
        Window w;
        CompetitorsPage *page = open(w);
        QCOMPARE(page->shown(), CompetitorsPage::Shown::empty);
        // The search controls are hidden in this state, so the empty state has to offer its own
        // add button.
        QVERIFY(!page->controlsVisible());
        QVERIFY(page->emptyAddButton()->isVisible());
        QCOMPARE(page->emptyAddButton()->text(), u"Add competitor"_s);
    }

    // The id holds a space and a slash on purpose. They have to arrive as %20 and %2F, because a
    // bare slash would split the id into two path segments and miss the detail route.
    void tapOpensTheDetailByEncodedId()
    {
        m_backend.on(u"GET"_s, u"/competitors"_s,
                     listOf({personJson(u"p 1/x"_s, u"Orbit Co"_s, {u"a1:TWITTER:orbitco"_s})}));
        Window w;
        CompetitorsPage *page = open(w);
        // Clicks a fixed point near the card's top edge instead of its centre, which is where
        // mouseClick aims by default.
        QTest::mouseClick(page->cards().first(), Qt::LeftButton, {}, QPoint(200, 20));
        QTRY_COMPARE(w.router->location(), u"/profile/competitors/p%201%2Fx"_s);
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        // Covers trimming and case together: "  ORBIT " has to find "Orbit Co".
        QTest::newRow("name") << u"  ORBIT "_s << QStringList{u"Orbit Co"_s};
        // "nsm_d" occurs in the handle nsm_daily but not in the name, so a match proves that
        // handles are searched.
        QTest::newRow("handle only") << u"nsm_d"_s << QStringList{u"North Star Media"_s};
        QTest::newRow("label") << u"over the road"_s << QStringList{u"Blue River Bakery"_s};
        // Orbit, North and River all contain an r, so all three cards stay, in the order the
        // server sent them.
        QTest::newRow("shared letters, server order")
            << u"r"_s << QStringList{u"Orbit Co"_s, u"North Star Media"_s, u"Blue River Bakery"_s};
        QTest::newRow("nothing") << u"zzz"_s << QStringList();
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        m_backend.on(u"GET"_s, u"/competitors"_s, listOf(threePersons()));
        Window w;
        CompetitorsPage *page = open(w);
        QLineEdit *field = page->controls()->searchField()->lineEdit();
        QTest::keyClicks(field, query);
        // Polled, so the check does not depend on whether the filter is applied at once or a
        // moment after the last key.
        QTRY_COMPARE(cardNames(page), shown);
        // An empty result of a search is noMatch, a state apart from the empty one shown when
        // nobody is tracked.
        QCOMPARE(page->shown(), shown.isEmpty() ? CompetitorsPage::Shown::noMatch : CompetitorsPage::Shown::grid);
        QCOMPARE(page->noMatchText()->isVisible(), shown.isEmpty());
        field->clear();
        QTRY_COMPARE(cardNames(page), (QStringList{u"Orbit Co"_s, u"North Star Media"_s, u"Blue River Bakery"_s}));
    }

    // Pins the breakpoint on the grid's own width, not the window's: 720 gives two columns and 719
    // gives one.
    void twoColumnsFrom720()
    {
        m_backend.on(u"GET"_s, u"/competitors"_s, listOf(threePersons()));
        Window w(QSize(900, 900));
        CompetitorsPage *page = open(w);
        QTRY_VERIFY(page->grid()->isVisible() && page->grid()->width() > 0);
        // The window is sized so that the grid itself is 720, then 719, wide.
        for (const int wanted : {720, 719}) {
            // Each pass changes the window by what the grid is off. If the grid were 852 wide in a
            // 900 window, the next width would be 900 + 720 - 852 = 768. Further passes cover
            // space around the grid that itself changes with the width, and the limit of four
            // stops an endless loop.
            for (int i = 0; i < 4 && page->grid()->width() != wanted; ++i) {
                w.host.resize(w.host.width() + wanted - page->grid()->width(), w.host.height());
                // Lets the layout take in the new size; otherwise the next pass would measure the
                // old width.
                QTest::qWait(0);
                QCoreApplication::processEvents();
            }
            QCOMPARE(page->grid()->width(), wanted);
            QList<CompetitorCard *> cards = page->cards();
            // Two columns with a gap of 16: each card is (720 - 16) / 2 = 352 wide, the second
            // starts at 352 + 16 = 368 and ends at 720.
            if (wanted == 720) {
                QCOMPARE(cards.at(0)->y(), cards.at(1)->y());
                QCOMPARE(cards.at(0)->width(), (720 - 16) / 2);
                QCOMPARE(cards.at(1)->x(), cards.at(0)->width() + 16);
            } else {
                // One column: the second card lies below the first, and a card takes the full 719.
                QVERIFY(cards.at(1)->y() > cards.at(0)->y());
                QCOMPARE(cards.at(0)->width(), 719);
            }
        }
    }

    void remove_data()
    {
        QTest::addColumn<QString>("second"); // the answer to the second channel's removal
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("restored");
        QTest::newRow("both removed") << u"success"_s << u"Removed Orbit Co"_s << false;
        // One refusal is enough to bring the whole card back, although the other channel's removal
        // succeeded.
        QTest::newRow("one refused") << u"error"_s << u"Failed to remove competitor"_s << true;
    }
    void remove()
    {
        QFETCH(QString, second);
        QFETCH(bool, restored);
        m_backend.on(u"GET"_s, u"/competitors"_s, listOf(threePersons()));
        m_backend.on(u"DELETE"_s, u"/competitors/a1"_s, status(u"success"_s));
        m_backend.on(u"DELETE"_s, u"/competitors/a2"_s, status(second));
        Window w;
        CompetitorsPage *page = open(w);
        // Set after the list has loaded and before the click, so that both deletions are caught in
        // flight. The pattern covers a1 and a2, and the returned number is what release() takes.
        const int hold = m_backend.holdBack(u"DELETE"_s, u"/competitors/:id"_s);
        QTest::mouseClick(page->cardFor(u"p1"_s)->removeButton(), Qt::LeftButton);
        QString body;
        QVERIFY(answerConfirm(w, u"Remove"_s, &body));
        QCOMPARE(body, u"Stop tracking Orbit Co across all 2 channels?"_s);
        // Both channels are asked for at once, the card gone meanwhile.
        QVERIFY(m_backend.waitForHeld(2));
        QCOMPARE(cardNames(page), (QStringList{u"North Star Media"_s, u"Blue River Bakery"_s}));
        // The remove button lies on a card that opens the detail page when tapped, so its click
        // must not count as a tap on the card.
        QVERIFY(w.router->location() == u"/profile/competitors"_s);
        // From here the answers arrive and decide between the success toast and the rollback.
        m_backend.release(hold);
        QTRY_VERIFY(lastToast());
        QTEST(lastToast()->title, "toast");
        QCOMPARE(lastToast()->variant, restored ? ToastVariant::error : ToastVariant::success);
        QStringList paths;
        for (const FakeRequest &r : m_backend.requestsTo(u"DELETE"_s, u"/competitors/:id"_s))
            paths << r.path;
        // Requests sent together have no order the test should rely on, so the paths are sorted
        // first.
        paths.sort();
        QCOMPARE(paths, (QStringList{u"/competitors/a1"_s, u"/competitors/a2"_s}));
        const QStringList expected = restored
                                         ? QStringList{u"Orbit Co"_s, u"North Star Media"_s, u"Blue River Bakery"_s}
                                         : QStringList{u"North Star Media"_s, u"Blue River Bakery"_s};
        QTRY_COMPARE(cardNames(page), expected);
        // The card returns as it was, with both channels counted, including the one whose deletion
        // was accepted.
        if (restored)
            QCOMPARE(page->cardFor(u"p1"_s)->countText(), u"2 channels tracked"_s);
        // The list is not read again.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/competitors"_s).size(), 1);
    }

    // Uses p2, whose single channel also checks the singular noun in the question.
    void cancelledRemovalSendsNothing()
    {
        m_backend.on(u"GET"_s, u"/competitors"_s, listOf(threePersons()));
        Window w;
        CompetitorsPage *page = open(w);
        QTest::mouseClick(page->cardFor(u"p2"_s)->removeButton(), Qt::LeftButton);
        QString body;
        QVERIFY(answerConfirm(w, u"Cancel"_s, &body));
        QCOMPARE(body, u"Stop tracking North Star Media across all 1 channel?"_s);
        // Waits for the dialog to go first, so that the cancel has been handled before the test
        // checks that no request was sent.
        QTRY_VERIFY(!w.host.findChild<ElegantDialogFrame *>());
        QCOMPARE(cardNames(page).size(), 3);
        QVERIFY(m_backend.requestsTo(u"DELETE"_s, u"/competitors/:id"_s).isEmpty());
    }

    // What is typed or pasted into a channel field, as the field then holds it and the add sends it.
    void channelFieldsCutToTheHandle_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("typed"); // typed key by key
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("x address pasted")
            << u"TWITTER"_s << QString() << u"https://x.com/orbitco?s=20"_s << u"orbitco"_s << u"orbitco"_s;
        // The slash at the end stays in the field, since someone typing "in/" still has the name
        // to come. It is removed only from what is sent.
        QTest::newRow("linkedin path typed")
            << u"LINKEDIN"_s << u"in/name/"_s << QString() << u"in/name/"_s << u"in/name"_s;
        // The at sign is dropped as it is typed, and the letters after it must still land in the
        // right order.
        QTest::newRow("at sign typed first") << u"INSTAGRAM"_s << u"@orbit"_s << QString() << u"orbit"_s << u"orbit"_s;
        QTest::newRow("tiktok address pasted") << u"TIKTOK"_s << QString() << u"https://www.tiktok.com/@orbitdances"_s
                                               << u"orbitdances"_s << u"orbitdances"_s;
    }
    void channelFieldsCutToTheHandle()
    {
        QFETCH(QString, platform);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        m_backend.on(u"GET"_s, u"/competitors"_s, listOf(threePersons()));
        m_backend.on(u"POST"_s, u"/competitors"_s, status(u"success"_s));
        Window w;
        AddCompetitorDialog *dialog = openDialog(w, open(w));
        QVERIFY(!dialog->addButton()->isEnabled());
        QLineEdit *field = dialog->channelField(platform)->field()->lineEdit();
        field->setFocus();
        // insert() puts the whole text in at once, as a paste does, while keyClicks() makes the
        // field handle each character by itself.
        if (!typed.isEmpty())
            QTest::keyClicks(field, typed);
        else
            field->insert(pasted);
        QTEST(field->text(), "shown");
        // Rewriting the text must leave the cursor at the end, or the next key would land inside
        // the handle. The cast is there because QCOMPARE wants the same type on both sides.
        QCOMPARE(field->cursorPosition(), int(field->text().size()));
        QVERIFY(dialog->addButton()->isEnabled());
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/competitors"_s).size(), 1);
        const QJsonObject sent = m_backend.requestsTo(u"POST"_s, u"/competitors"_s).first().jsonObject();
        QCOMPARE(sent.value(u"platform"_s).toString(), platform);
        QTEST(sent.value(u"handle"_s).toString(), "sent");
        QTRY_VERIFY(!w.dialog());
    }

    // Neither a label alone nor a channel field holding only blanks may enable the add button.
    void addNeedsAHandle()
    {
        m_backend.on(u"GET"_s, u"/competitors"_s, listOf(threePersons()));
        Window w;
        AddCompetitorDialog *dialog = openDialog(w, open(w));
        QTest::keyClicks(dialog->labelField()->lineEdit(), u"Main rival"_s);
        QVERIFY(!dialog->addButton()->isEnabled());
        QTest::keyClicks(dialog->channelField(u"YOUTUBE"_s)->field()->lineEdit(), u"   "_s);
        QVERIFY(!dialog->addButton()->isEnabled());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!w.dialog());
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/competitors"_s).isEmpty());
    }

    void addWalk_data()
    {
        QTest::addColumn<QStringList>("answers"); // for X, LinkedIn, Instagram
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("variant");
        QTest::newRow("all added") << QStringList{u"success"_s, u"success"_s, u"success"_s} << true
                                   << u"Added 3 channels"_s << int(ToastVariant::success);
        // A partial success still closes the dialog and reports both counts with a warning: three
        // answers, one refused, give "Added 2, 1 failed".
        QTest::newRow("one failed") << QStringList{u"success"_s, u"success"_s, u"error"_s} << true
                                    << u"Added 2, 1 failed"_s << int(ToastVariant::warning);
        // With nothing added the dialog stays open for another try.
        QTest::newRow("all failed") << QStringList{u"error"_s, u"error"_s, u"error"_s} << false
                                    << u"Failed to add competitor"_s << int(ToastVariant::error);
    }
    void addWalk()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, closed);
        m_backend.on(u"GET"_s, u"/competitors"_s, listOf(threePersons()));
        // The answer is chosen by platform, not by arrival, because the three requests run
        // together: INSTAGRAM has index 2 and gets the third answer. The list is captured by value
        // since the backend keeps the route after this function has returned.
        m_backend.on(u"POST"_s, u"/competitors"_s, [answers](const FakeRequest &r) {
            static const QStringList order{u"TWITTER"_s, u"LINKEDIN"_s, u"INSTAGRAM"_s};
            return status(answers.value(int(order.indexOf(r.jsonObject().value(u"platform"_s).toString()))));
        });
        Window w;
        CompetitorsPage *page = open(w);
        AddCompetitorDialog *dialog = openDialog(w, page);
        // The outer blanks must be gone when the label is sent; the loop over the requests below
        // checks that for each channel.
        QTest::keyClicks(dialog->labelField()->lineEdit(), u"  Main rival "_s);
        QTest::keyClicks(dialog->channelField(u"TWITTER"_s)->field()->lineEdit(), u"orbitco"_s);
        QTest::keyClicks(dialog->channelField(u"LINKEDIN"_s)->field()->lineEdit(), u"company/orbit"_s);
        QTest::keyClicks(dialog->channelField(u"INSTAGRAM"_s)->field()->lineEdit(), u"orbit.studio"_s);
        // Keeps the three adds unanswered so that the submitting state can be observed.
        const int hold = m_backend.holdBack(u"POST"_s, u"/competitors"_s);
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        // All three at once; both buttons locked meanwhile.
        QVERIFY(m_backend.waitForHeld(3));
        QVERIFY(dialog->isSubmitting());
        QVERIFY(!dialog->addButton()->isEnabled());
        QVERIFY(!dialog->cancelButton()->isEnabled());
        m_backend.release(hold);
        QTRY_VERIFY(lastToast());
        QTEST(lastToast()->title, "toast");
        QTEST(int(lastToast()->variant), "variant");
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, u"/competitors"_s))
            QCOMPARE(r.jsonObject().value(u"label"_s).toString(), u"Main rival"_s);
        if (closed) {
            QTRY_VERIFY(!w.dialog());
            // One read after the adds.
            QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/competitors"_s).size(), 2);
        } else {
            // All three were refused, so the dialog is usable again with its text kept, and the
            // list is not read anew because nothing changed.
            QVERIFY(w.dialog() && w.dialog()->isVisible());
            QCOMPARE(lastToast()->message, std::optional<QString>(u"Please try again."_s));
            QVERIFY(!dialog->isSubmitting());
            QVERIFY(dialog->addButton()->isEnabled());
            QCOMPARE(dialog->channelField(u"LINKEDIN"_s)->text(), u"company/orbit"_s);
            QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/competitors"_s).size(), 1);
        }
    }
};

// The test class has Q_OBJECT in a .cpp file, so the moc output must be included below; without it
// the class's meta-object would be missing at link time.
QTEST_MAIN(CompetitorsPagesTest)
#include "tst_competitors_pages.moc"
