/*
 * Drives AssociatesPage in a shown window against a fake backend, clock and clipboard, and checks
 * both what the widgets say and which requests went out. A test usually sets its routes, opens a
 * Window, moves the clock past the pause, picks a tab and waits for that tab's first load to end.
 * The pause runs on the fake clock and can be checked at once, while answers come through the
 * event loop and have to be waited for. A route must stand before its read is sent: before pass()
 * for the card, before the tab is selected for the supporters list. The backend and the toast
 * queue are shared by all tests, so init() empties them before each one.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "fake_clipboard.h"
#include "fake_poll_clock.h"
#include "features/supporters/associate_supporter_card.h"
#include "features/supporters/associates_page.h"
#include "features/supporters/bot_tab.h"
#include "features/supporters/supporters_tab.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elided_text.h"
#include "kit/list_page_frame.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Wraps `data` in the envelope of a good answer; `data` may be an object of any shape, such as a
// card or a page of rows.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// The failure lies in the body's status field and no HTTP status is given, so the page has to read
// the envelope to notice it.
const FakeResponse kFailedEnvelope = FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}});

// Draws a real picture, so that the bytes decode as an image. The result is bare base64 with no
// "data:" prefix; a test that needs the prefix puts it in front.
QString pngBase64()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// The id and the support link are both built from `cardId`, so a card made with another `cardId`
// can be told apart by its text and by the link it copies.
QJsonObject cardJson(const QString &cardId, const QString &qrCode = pngBase64())
{
    return QJsonObject{{u"id"_s, u"card-"_s + cardId},
                       {u"cardId"_s, cardId},
                       {u"supportLink"_s, u"https://h/support/"_s + cardId},
                       {u"qrCode"_s, qrCode}};
}

// Keeps the milliseconds and writes UTC, so an offset taken from the fake clock survives the trip
// through text whatever the machine's time zone.
QString iso(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs); }

// Status comes last and has a default, so a row written with three values is a confirmed
// supporter.
struct Row {
    QString id;
    QString name;
    QString email;
    QString status = u"CONFIRMED"_s;
};

// The relationship and the person get different ids: row "r1" gives id "r1" and supporter id
// "u-r1", so a request that used the wrong one would show. There is no confirmedAt and no skills;
// a test that needs them inserts them.
QJsonObject supporterJson(const Row &row, qint64 createdMs)
{
    return QJsonObject{
        {u"id"_s, row.id},
        {u"leaderId"_s, u"l1"_s},
        {u"supporterId"_s, u"u-"_s + row.id},
        {u"status"_s, row.status},
        {u"supportLevel"_s, u"FULL"_s},
        {u"subcategory"_s, u"II"_s},
        {u"createdAt"_s, iso(createdMs)},
        {u"updatedAt"_s, iso(createdMs)},
        {u"supporter"_s, QJsonObject{{u"id"_s, u"u-"_s + row.id}, {u"name"_s, row.name}, {u"email"_s, row.email}}}};
}

// Says hasNext is false whatever the number of rows, so the answer announces no second page and
// the tests can count list reads exactly.
QJsonObject pageOf(const QList<QJsonObject> &rows)
{
    QJsonArray items;
    for (const QJsonObject &row : rows)
        items.append(row);
    return QJsonObject{{u"items"_s, items},
                       {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"limit"_s, 20}, {u"hasNext"_s, false}}}};
}

// Titles in queue order; callers take last() as the newest.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// Skips hidden buttons, so a button of a view that is not showing is not found by its text. The
// text must match exactly, and null means no visible match.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->text() == text)
            return b;
    }
    return nullptr;
}

// Presses `answer` in the dialog once it shows; the dialog's text goes to `body`.
bool answerDialog(QWidget *window, const QString &answer, QString *body = nullptr)
{
    ElegantDialogFrame *dialog = nullptr;
    // The condition also stores what it finds, so `dialog` is set once the wait succeeds.
    if (!QTest::qWaitFor([&] { return (dialog = window->findChild<ElegantDialogFrame *>()) != nullptr; }, 3000))
        return false;
    if (body) {
        // Joins title and text as "title / text". When the dialog's body is not an ElidedText,
        // `body` is left as it was.
        if (auto *text = qobject_cast<ElidedText *>(dialog->body()))
            *body = dialog->titleText()->text() + u" / "_s + text->text();
    }
    QAbstractButton *button = nullptr;
    // A dialog can be in the widget tree before its buttons are visible, and buttonNamed() takes
    // only visible ones, hence a second wait.
    if (!QTest::qWaitFor([&] { return (button = buttonNamed(dialog, answer)) != nullptr; }, 3000))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    // Waits until the dialog has left the tree; otherwise a second call could find the old dialog
    // and press its button.
    return QTest::qWaitFor([&] { return !window->findChild<ElegantDialogFrame *>(); }, 3000);
}

// A window over the page on a fake clock and clipboard.
struct Window {
    QWidget host;
    RootScope scope;
    test::FakePollClock clock;
    test::FakeClipboard clipboard;
    // Owned by `host` as its child. A test may delete it early, since a QWidget takes itself off
    // its parent when destroyed.
    AssociatesPage *page = nullptr;

    Window()
    {
        host.resize(1100, 900);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new AssociatesPage(test::services(), &clock, &clipboard, &host);
        layout->addWidget(page);
        OverlayHost::install(&host);
        // Children count as visible only once their window is shown, and both buttonNamed() and
        // the skeleton checks rely on isVisible().
        host.show();
    }
    // Past the pause, the tabs show.
    void pass() { clock.advance(AssociatesPage::pauseMs); }
    // Clicks the real tab button, which does not exist during the pause, so pass() has to come
    // first.
    void select(AssociatesPage::Tab tab) { QTest::mouseClick(page->tabButton(tab), Qt::LeftButton); }
    // The Supporters tab once its first load ended.
    SupportersTab *supporters()
    {
        SupportersTab *tab = nullptr;
        // Any state but the first load ends the wait, a failed load included, so the caller still
        // has to check which view it got. Null after five seconds without one.
        if (!QTest::qWaitFor(
                [&] {
                    return (tab = page->supportersTab()) &&
                           tab->model().state() != ListModelBase::State::loadingFirstPage;
                },
                5000))
            return nullptr;
        return tab;
    }
    BotTab *bot()
    {
        BotTab *tab = nullptr;
        // Ends on the card, the generate or the error view alike; the tests compare shownView()
        // next.
        if (!QTest::qWaitFor([&] { return (tab = page->botTab()) && tab->shownView() != BotTab::View::loading; }, 5000))
            return nullptr;
        return tab;
    }
};

// Reads the cards and not the model, so it gives the names left after search and chip, in the
// order of the cards.
QStringList namesShown(SupportersTab *tab)
{
    QStringList out;
    for (AssociateSupporterCard *card : tab->cards())
        out << card->row().supporter.name;
    return out;
}

// Null when no chip bears the label; the match is by exact text.
QAbstractButton *chip(SupportersTab *tab, const QString &label)
{
    for (QAbstractButton *c : tab->chips()) {
        if (c->text() == label)
            return c;
    }
    return nullptr;
}

} // namespace

class AssociatesPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    // The route that now answers the card read. init() sets it anew after clearing all routes, and
    // serveCard() needs it to take the old answer away.
    int m_cardRoute = 0;

    // The card read answers `response` in place of the default card.
    void serveCard(const FakeResponse &response)
    {
        // The old route goes first, so that just one answer stands for the path. Requests already
        // recorded stay, so counts run on across a swap.
        m_backend.removeRoute(m_cardRoute);
        m_cardRoute = m_backend.on(u"GET"_s, u"/supporters/card"_s, response);
    }

    // Counts requests since init(). The path is matched whole: card reads do not count towards
    // "/supporters".
    int sent(const QString &method, const QString &path) const
    {
        return int(m_backend.requestsTo(method, path).size());
    }

    // `rows` in order as the first page, each created three days before `nowMs`.
    void serveSupporters(const QList<Row> &rows, qint64 nowMs)
    {
        QList<QJsonObject> out;
        // 3 * 24 * 3600 is 259200 seconds, times 1000 gives 259200000 ms before `nowMs`.
        for (const Row &row : rows)
            out << supporterJson(row, nowMs - 3 * 24 * 3600 * 1000LL);
        m_backend.on(u"GET"_s, u"/supporters"_s, success(pageOf(out)));
    }

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the tests, so they can take the signed-in state
    // for granted.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Takes the global pointer away while the members still exist, so it cannot outlive them.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before each test and each data row, so rows cannot see each other's
    // requests or toasts.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
        // Only the card read has a default answer, as the Bot tab opens first; a test that opens
        // the Supporters tab adds its own list route.
        m_cardRoute = m_backend.on(u"GET"_s, u"/supporters/card"_s, success(cardJson(u"k3x9"_s)));
    }

    // ---- the page ----

    // The skeleton holds for the pause and loads nothing; each select, and each refresh after
    // its pause, builds its tab afresh, which loads again with its search and chip reset.
    void tabsRebuildOnSelectAndRefresh()
    {
        Window w;
        // Comes after the window because the rows are dated by its clock; the page is still in its
        // pause, so the list has not been asked for.
        serveSupporters({{u"r1"_s, u"Ada"_s, u"ada@x.org"_s}, {u"r2"_s, u"Bo"_s, u"bo@x.org"_s}}, w.clock.nowMs());
        QVERIFY(w.page->isLoading());
        QVERIFY(w.page->skeleton()->isVisible());
        QVERIFY(!w.page->botTab() && !w.page->tabButton(AssociatesPage::Tab::bot));
        // One millisecond short of the pause, then the last one below, pins the exact moment of
        // the switch. Settling the network in between lets a request sent too early arrive and be
        // counted.
        w.clock.advance(AssociatesPage::pauseMs - 1);
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(w.page->isLoading());
        QCOMPARE(sent(u"GET"_s, u"/supporters/card"_s), 0);
        w.clock.advance(1);
        QVERIFY(!w.page->skeleton()->isVisible());
        QCOMPARE(w.page->selectedTab(), AssociatesPage::Tab::bot);
        QVERIFY(w.bot());
        QCOMPARE(sent(u"GET"_s, u"/supporters/card"_s), 1);

        w.select(AssociatesPage::Tab::supporters);
        QVERIFY(!w.page->botTab());
        SupportersTab *tab = w.supporters();
        QVERIFY(tab);
        QCOMPARE(sent(u"GET"_s, u"/supporters"_s), 1);
        // Leaves a search text and a chip behind, so that the checks after the rebuild have
        // something to find reset.
        QTest::keyClicks(tab->searchField()->lineEdit(), u"a"_s);
        QTest::mouseClick(chip(tab, u"Pending"_s), Qt::LeftButton);
        QCOMPARE(tab->statusFilter(), u"pending"_s);
        // The selected tab again changes nothing.
        w.select(AssociatesPage::Tab::supporters);
        // The same pointer shows that the tab was kept and not rebuilt with equal contents.
        QCOMPARE(w.page->supportersTab(), tab);

        w.select(AssociatesPage::Tab::bot);
        QVERIFY(w.bot());
        QCOMPARE(sent(u"GET"_s, u"/supporters/card"_s), 2);
        w.select(AssociatesPage::Tab::supporters);
        // Has to be fetched again: the earlier pointer belonged to the tab that the switch to Bot
        // dropped.
        tab = w.supporters();
        QVERIFY(tab);
        QCOMPARE(sent(u"GET"_s, u"/supporters"_s), 2);
        QCOMPARE(tab->searchField()->text(), QString());
        QCOMPARE(tab->statusFilter(), u"all"_s);
        QCOMPARE(namesShown(tab), (QStringList{u"Ada"_s, u"Bo"_s}));

        // A pull past the Bot tab's top refreshes the page: the skeleton, then the tab anew.
        w.select(AssociatesPage::Tab::bot);
        BotTab *bot = w.bot();
        QVERIFY(bot);
        QWidget *viewport = bot->scrollArea()->viewport();
        // Each event is one wheel notch upwards (120 units). The list already stands at its top,
        // so three of them are a pull past it.
        for (int i = 0; i < 3; ++i) {
            QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
        }
        QTRY_VERIFY(w.page->isLoading());
        QVERIFY(!w.page->botTab());
        w.pass();
        QVERIFY(w.bot());
        QCOMPARE(w.page->selectedTab(), AssociatesPage::Tab::bot);
        // Four card reads: the first showing, two later selects of the Bot tab, and the rebuild
        // after the refresh.
        QCOMPARE(sent(u"GET"_s, u"/supporters/card"_s), 4);
    }

    // The pause's timer goes with the page: its time passing afterwards touches nothing.
    void pauseDiesWithThePage()
    {
        Window w;
        // The pause is the one timer running at this point, so the drop to zero below must be its
        // removal.
        QCOMPARE(w.clock.liveTimers(), 1);
        delete w.page;
        QCOMPARE(w.clock.liveTimers(), 0);
        // Moves the clock over the moment the pause would have ended; only the clock is used, as
        // the page is gone.
        w.pass();
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/supporters/*"_s).isEmpty());
    }

    // A card read still out when its tab goes is dropped: the next tab shows what it loaded.
    void lateAnswerOfAGoneTabIsDropped()
    {
        // Held before the pause ends, so the tab's first read is caught. Only the card path is
        // held, and the supporters list still loads.
        const int hold = m_backend.holdBack(u"GET"_s, u"/supporters/card"_s);
        Window w;
        serveSupporters({{u"r1"_s, u"Ada"_s, u"ada@x.org"_s}}, w.clock.nowMs());
        w.pass();
        // Makes sure the read has reached the backend before the tab goes; without it there might
        // be no late answer to test.
        QVERIFY(m_backend.waitForHeld(1));
        w.select(AssociatesPage::Tab::supporters);
        QVERIFY(w.supporters());
        m_backend.release(hold);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(namesShown(w.page->supportersTab()), QStringList{u"Ada"_s});
        QVERIFY(!w.page->botTab());
    }

    // ---- the Bot tab ----

    // No card (none held, or a failed check) offers to generate one; a generate that answers
    // none shows its error, whose "Try Again" checks again.
    void botWithoutCard_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        // One row fails in the envelope with HTTP 200, the other with HTTP 500; both must lead to
        // the generate view, not to the error view.
        QTest::newRow("none held") << 200 << QJsonObject{{u"status"_s, u"error"_s}};
        QTest::newRow("check failed") << 500 << QJsonObject{{u"message"_s, u"down"_s}};
    }
    void botWithoutCard()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        serveCard(FakeResponse::json(status, answer));
        m_backend.on(u"POST"_s, u"/supporters/generate-card"_s, kFailedEnvelope);
        Window w;
        w.pass();
        BotTab *bot = w.bot();
        QVERIFY(bot);
        QCOMPARE(bot->shownView(), BotTab::View::generate);
        QVERIFY(buttonNamed(bot, u"Generate Card"_s));
        QVERIFY(!bot->errorText());

        QTest::mouseClick(buttonNamed(bot, u"Generate Card"_s), Qt::LeftButton);
        QTRY_COMPARE(bot->shownView(), BotTab::View::error);
        // The shown text is fixed: the failed answer carries no message it could come from.
        QCOMPARE(bot->errorText(), std::optional<QString>(u"Failed to generate card"_s));
        QCOMPARE(bot->findChild<ElidedText *>(u"botTabErrorText"_s)->text(), u"Failed to generate card"_s);
        QCOMPARE(sent(u"POST"_s, u"/supporters/generate-card"_s), 1);

        // Swapped before the click, so the new check meets a card.
        serveCard(success(cardJson(u"k3x9"_s)));
        QTest::mouseClick(buttonNamed(bot, u"Try Again"_s), Qt::LeftButton);
        QTRY_COMPARE(bot->shownView(), BotTab::View::card);
        QCOMPARE(sent(u"GET"_s, u"/supporters/card"_s), 2);
        // Still one POST: "Try Again" repeated the read and did not generate again.
        QCOMPARE(sent(u"POST"_s, u"/supporters/generate-card"_s), 1);
    }

    // "Share" and "Copy Link" copy the link, each with its own toast; "Refresh Card" asks for a
    // new card at once and shows it.
    void botCardActions()
    {
        // An id other than the default "k3x9", so the new card cannot be mistaken for the old one.
        m_backend.on(u"POST"_s, u"/supporters/generate-card"_s, success(cardJson(u"n3w1"_s)));
        Window w;
        w.pass();
        BotTab *bot = w.bot();
        QVERIFY(bot);
        QCOMPARE(bot->shownView(), BotTab::View::card);
        QCOMPARE(bot->findChild<ElidedText *>(u"botTabCardId"_s)->text(), u"Card ID: k3x9"_s);

        QTest::mouseClick(buttonNamed(bot, u"Share"_s), Qt::LeftButton);
        QCOMPARE(w.clipboard.copied, QStringList{u"https://h/support/k3x9"_s});
        QCOMPARE(toastTitles(), QStringList{u"Support link copied"_s});
        QTest::mouseClick(buttonNamed(bot, u"Copy Link"_s), Qt::LeftButton);
        QCOMPARE(w.clipboard.copied, (QStringList{u"https://h/support/k3x9"_s, u"https://h/support/k3x9"_s}));
        QCOMPARE(toastTitles().last(), u"Link copied"_s);

        QTest::mouseClick(buttonNamed(bot, u"Refresh Card"_s), Qt::LeftButton);
        // Checked without waiting, as the loading view is gone once the answer is in. The next
        // line shows that no dialog asks first.
        QCOMPARE(bot->shownView(), BotTab::View::loading);
        QVERIFY(!w.host.findChild<ElegantDialogFrame *>());
        QTRY_COMPARE(bot->shownView(), BotTab::View::card);
        QCOMPARE(sent(u"POST"_s, u"/supporters/generate-card"_s), 1);
        QCOMPARE(bot->findChild<ElidedText *>(u"botTabCardId"_s)->text(), u"Card ID: n3w1"_s);
        QTest::mouseClick(buttonNamed(bot, u"Copy Link"_s), Qt::LeftButton);
        // The link follows the card now shown, not the one the tab first loaded.
        QCOMPARE(w.clipboard.copied.last(), u"https://h/support/n3w1"_s);
    }

    void botQrForms_data()
    {
        QTest::addColumn<QString>("qrCode");
        QTest::addColumn<bool>("picture");
        const QString png = pngBase64();
        QTest::newRow("data address") << u"data:image/png;base64,"_s + png << true;
        QTest::newRow("bare base64") << png << true;
        // The blank and the "!" are not in the base64 alphabet.
        QTest::newRow("not base64") << u"data:image/png;base64,not base64!"_s << false;
        QTest::newRow("no picture in the bytes") << u"aGVsbG8="_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void botQrForms()
    {
        QFETCH(QString, qrCode);
        QFETCH(bool, picture);
        serveCard(success(cardJson(u"k3x9"_s, qrCode)));
        Window w;
        w.pass();
        BotTab *bot = w.bot();
        QVERIFY(bot);
        // A code that gives no picture does not cost the user the card: the card view shows in all
        // rows, and only the QR part and its accessible name change.
        QCOMPARE(bot->shownView(), BotTab::View::card);
        QCOMPARE(bot->showsQrPicture(), picture);
        QWidget *qr = bot->findChild<QWidget *>(u"botTabQr"_s);
        QVERIFY(qr);
        QCOMPARE(qr->accessibleName(), picture ? u"QR code"_s : u"QR code not available"_s);
        // The form with the prefix and the bare one must give the same bytes, so the prefix has to
        // be cut off before decoding.
        if (picture)
            QCOMPARE(BotTab::base64ToBytes(qrCode), QByteArray::fromBase64(pngBase64().toLatin1()));
    }

    // ---- the Supporters tab ----

    void supportersSearchAndChips_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("empty"); // the empty view's title when none shows
        QTest::newRow("all") << QString() << u"All"_s << QStringList{u"Ada King"_s, u"Bo Li"_s, u"Cy"_s, u"Di"_s}
                             << QString();
        QTest::newRow("name, any case") << u"KING"_s << u"All"_s << QStringList{u"Ada King"_s} << QString();
        QTest::newRow("e-mail") << u"@li.org"_s << u"All"_s << QStringList{u"Bo Li"_s} << QString();
        QTest::newRow("a blank counts") << u"li "_s << u"All"_s << QStringList()
                                        << u"No supporters match your filters"_s;
        QTest::newRow("confirmed") << QString() << u"Confirmed"_s << QStringList{u"Ada King"_s, u"Bo Li"_s}
                                   << QString();
        QTest::newRow("pending, searched") << u"c"_s << u"Pending"_s << QStringList{u"Cy"_s} << QString();
        QTest::newRow("suspended") << QString() << u"Suspended"_s << QStringList{u"Di"_s} << QString();
        // Ada King matches the text but is confirmed, so search and chip must both hold for a row
        // to show.
        QTest::newRow("pending, none match")
            << u"ada"_s << u"Pending"_s << QStringList() << u"No supporters match your filters"_s;
    }
    void supportersSearchAndChips()
    {
        QFETCH(QString, search);
        QFETCH(QString, chip);
        QFETCH(QStringList, shown);
        QFETCH(QString, empty);
        Window w;
        serveSupporters({{u"r1"_s, u"Ada King"_s, u"ada@x.org"_s},
                         {u"r2"_s, u"Bo Li"_s, u"bo@li.org"_s},
                         {u"r3"_s, u"Cy"_s, u"cy@x.org"_s, u"PENDING"_s},
                         {u"r4"_s, u"Di"_s, u"di@x.org"_s, u"SUSPENDED"_s}},
                        w.clock.nowMs());
        w.pass();
        w.select(AssociatesPage::Tab::supporters);
        SupportersTab *tab = w.supporters();
        QVERIFY(tab);
        QTest::keyClicks(tab->searchField()->lineEdit(), search);
        // The fetched `chip` hides the function of the same name, so the call needs "::".
        QTest::mouseClick(::chip(tab, chip), Qt::LeftButton);
        QTRY_COMPARE(namesShown(tab), shown);
        // The filter's key is the label in lower case: "Pending" gives "pending".
        QCOMPARE(tab->statusFilter(), chip.toLower());
        // Screen readers must be told of one selected chip only, so the others are checked for not
        // being selected too.
        for (QAbstractButton *c : tab->chips()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
            QCOMPARE(bool(iface->state().selected), c->text() == chip);
        }
        if (!empty.isEmpty()) {
            QCOMPARE(tab->frame()->shownView(), ListPageFrame::View::empty);
            QCOMPARE(tab->emptyTitle()->text(), empty);
            QCOMPARE(tab->emptyLine()->text(), u"Try adjusting your search or filters"_s);
        }
        // Search and chips work on the rows already loaded: typing and clicking send no further
        // read.
        QCOMPARE(sent(u"GET"_s, u"/supporters"_s), 1);
    }

    // With no rows and no filter set, the empty view invites sharing the card; the filter tests
    // above expect other words from the same view.
    void supportersNoneYet()
    {
        m_backend.on(u"GET"_s, u"/supporters"_s, success(pageOf({})));
        Window w;
        w.pass();
        w.select(AssociatesPage::Tab::supporters);
        SupportersTab *tab = w.supporters();
        QVERIFY(tab);
        QCOMPARE(tab->frame()->shownView(), ListPageFrame::View::empty);
        QCOMPARE(tab->emptyTitle()->text(), u"No supporters yet"_s);
        QCOMPARE(tab->emptyLine()->text(), u"Share your Solmek Card to get supporters"_s);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/supporters"_s).first().queryValue(u"page"_s), u"1"_s);
    }

    void supportersLoadFailure()
    {
        const int failing =
            m_backend.on(u"GET"_s, u"/supporters"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        Window w;
        w.pass();
        w.select(AssociatesPage::Tab::supporters);
        SupportersTab *tab = w.supporters();
        QVERIFY(tab);
        QTRY_COMPARE(tab->frame()->shownView(), ListPageFrame::View::error);
        // Only the start is pinned; what follows it depends on the error.
        QVERIFY(tab->findChild<ElidedText *>(u"supportersTabErrorText"_s)
                    ->text()
                    .startsWith(u"Failed to load supporters: "_s));
        // The failing route goes before the good one is added, so the retry cannot meet the old
        // answer.
        m_backend.removeRoute(failing);
        serveSupporters({{u"r1"_s, u"Ada"_s, u"ada@x.org"_s}}, w.clock.nowMs());
        QTest::mouseClick(buttonNamed(tab, u"Try Again"_s), Qt::LeftButton);
        QTRY_COMPARE(namesShown(tab), QStringList{u"Ada"_s});
    }

    // What a card says: the initials, the level, the skills, and how long ago they joined (by
    // confirmedAt, else createdAt) on the page's clock.
    void supporterCardTexts()
    {
        Window w;
        const qint64 now = w.clock.nowMs();
        const auto row = [now](const QString &id, const QString &name, qint64 createdAgo,
                               std::optional<qint64> confirmedAgo) {
            QJsonObject json = supporterJson({id, name, id + u"@x.org"_s}, now - createdAgo);
            // With no value the field is left out altogether, which makes the card fall back on
            // createdAt.
            if (confirmedAgo)
                json.insert(u"confirmedAt"_s, iso(now - *confirmedAgo));
            return json;
        };
        // 64 bits wide on purpose: 40 days is 57600 minutes or 3456000000 ms, more than a 32-bit
        // int holds.
        const qint64 minute = 60 * 1000LL;
        // Created 40 days ago but confirmed 30 minutes ago: "Just now" can only come from
        // confirmedAt. The empty name gives "?" for initials, and the missing subcategory reads
        // "General".
        QJsonObject regular = row(u"r1"_s, QString(), 40 * 24 * 60 * minute, 30 * minute);
        regular.insert(u"supportLevel"_s, u"REGULAR"_s);
        regular.remove(u"subcategory"_s);
        regular.insert(u"skills"_s, QJsonArray{u"canvassing"_s, u"photography"_s});
        // Three days and one minute counts as 3 days, since only whole days are shown. Three names
        // give two initials, "AL", and with an empty skills array the card has no skills text.
        QJsonObject sensitive = row(u"r3"_s, u"Ada Lovelace King"_s, 3 * 24 * 60 * minute + minute, std::nullopt);
        sensitive.insert(u"supportLevel"_s, u"SENSITIVE"_s);
        sensitive.insert(u"skills"_s, QJsonArray());
        // The blanks around " Ada " do not count, so its initial is "A". The last row is 30 hours
        // old, which makes one whole day and the text "1 days ago".
        m_backend.on(u"GET"_s, u"/supporters"_s,
                     success(pageOf({regular, row(u"r2"_s, u" Ada "_s, 9 * 24 * 60 * minute, 5 * 60 * minute),
                                     sensitive, row(u"r4"_s, u"Cy"_s, 30 * 60 * minute, std::nullopt)})));
        w.pass();
        w.select(AssociatesPage::Tab::supporters);
        SupportersTab *tab = w.supporters();
        QVERIFY(tab);
        QTRY_COMPARE(tab->cards().size(), 4);
        QStringList seen;
        for (AssociateSupporterCard *card : tab->cards())
            seen << card->initials() + u" | "_s + card->levelText()->text() + u" | "_s +
                        (card->skillsText() ? card->skillsText()->text() : u"-"_s) + u" | "_s +
                        card->joinedText()->text();
        QCOMPARE(seen, (QStringList{
                           u"? | Level: Regular (General) | Skills: canvassing, photography | Joined: Just now"_s,
                           u"A | Level: Full (II) | - | Joined: 5 hours ago"_s,
                           u"AL | Level: Sensitive (II) | - | Joined: 3 days ago"_s,
                           u"C | Level: Full (II) | - | Joined: 1 days ago"_s,
                       }));
        QCOMPARE(tab->cards().at(2)->accessibleName(), u"Ada Lovelace King, Level: Sensitive (II)"_s);

        // Editing only raises a toast; no PUT goes out.
        QTest::mouseClick(tab->cards().at(3)->editButton(), Qt::LeftButton);
        QCOMPARE(toastTitles(), QStringList{u"Edit Cy coming soon"_s});
        QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/supporters/*"_s).isEmpty());
    }

    // "Remove" asks first: "Cancel" sends nothing; "Remove" ends the relationship by its id,
    // says so and reads the list again; a false answer or a blank id says it failed and keeps
    // the list.
    void removeSupporter_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("removed");
        const QJsonObject ended{{u"status"_s, u"success"_s},
                                {u"data"_s, QJsonObject{{u"id"_s, u"r1"_s}, {u"status"_s, u"TERMINATED"_s}}}};
        QTest::newRow("removed") << u"r1"_s << 200 << ended << true;
        QTest::newRow("failed envelope") << u"r1"_s << 200 << QJsonObject{{u"status"_s, u"error"_s}} << false;
        QTest::newRow("server error") << u"r1"_s << 500 << QJsonObject{{u"message"_s, u"no"_s}} << false;
        // The backend would answer this row with success, so the failure can only come from the
        // page refusing a blank id before it sends anything.
        QTest::newRow("blank id") << u" "_s << 200 << ended << false;
    }
    void removeSupporter()
    {
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(bool, removed);
        m_backend.on(u"PUT"_s, u"/supporters/:id/status"_s, FakeResponse::json(status, answer));
        Window w;
        // The list route stays the same after a removal, so the test tells the new read by the
        // request count and not by a vanished card.
        serveSupporters({{id, u"Ada"_s, u"ada@x.org"_s}}, w.clock.nowMs());
        w.pass();
        w.select(AssociatesPage::Tab::supporters);
        SupportersTab *tab = w.supporters();
        QVERIFY(tab);
        QTRY_COMPARE(tab->cards().size(), 1);

        QTest::mouseClick(tab->cards().first()->removeButton(), Qt::LeftButton);
        QString body;
        QVERIFY(answerDialog(&w.host, u"Cancel"_s, &body));
        QCOMPARE(body, u"Remove Supporter / Are you sure you want to remove Ada?"_s);
        // Gives a PUT sent in spite of "Cancel" time to arrive before the check that there is
        // none.
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/supporters/*"_s).isEmpty());

        QTest::mouseClick(tab->cards().first()->removeButton(), Qt::LeftButton);
        QVERIFY(answerDialog(&w.host, u"Remove"_s));
        const QString toast = removed ? u"Ada removed"_s : u"Failed to remove Ada"_s;
        QTRY_VERIFY(toastTitles().contains(toast));
        // The toast may come before other traffic has ended; settling makes the counts below
        // final, so a second PUT or an unwanted list read would show.
        QVERIFY(test::settleNetwork(m_backend));
        const QList<FakeRequest> puts = m_backend.requestsTo(u"PUT"_s, u"/supporters/*"_s);
        if (id.trimmed().isEmpty()) {
            QVERIFY(puts.isEmpty());
        } else {
            QCOMPARE(puts.size(), 1);
            // The path carries the relationship's id "r1", not the person's "u-r1".
            QCOMPARE(puts.first().path, u"/supporters/r1/status"_s);
            QCOMPARE(puts.first().jsonObject(), (QJsonObject{{u"status"_s, u"TERMINATED"_s}}));
        }
        // One read from opening the tab, and a second only after a removal that worked.
        QTRY_COMPARE(sent(u"GET"_s, u"/supporters"_s), removed ? 2 : 1);
        // The list is read again inside the same tab; the page does not rebuild it as a refresh
        // would.
        QCOMPARE(w.page->supportersTab(), tab);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(AssociatesPageTest)
#include "tst_associates_page.moc"
