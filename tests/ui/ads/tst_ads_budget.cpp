/*
 * Drives the budget dialog and the rejection mark with mouse, key and hover events, then checks
 * what they show, which requests reach a fake backend and which toast ends the action. Sign-in
 * happens once for the run, while each case gets a fresh window, view model and set of routes. The
 * dialog runs as a coroutine whose task the fixture holds in m_open; its frame is read back from
 * the overlay host of the window, so that host must be installed before a dialog is opened. The
 * toast queue is a shared singleton and is emptied before and after each case.
 */
#include "tst_ads_budget.h"

#include "config/env_config.h"
#include "fake_poll_clock.h"
#include "features/ads/api.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "test_env.h"
#include "test_tokens.h"
#include "theme/app_fonts.h"
#include "utils/run_detached.h"
#include "view_models/ads_view_model.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// A successful answer without rows, which is enough for the stats and daily routes: these cases
// look at how often the figures are asked for, not at the figures.
FakeResponse emptyReport() { return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, QJsonArray{}}}); }

// Gives the first visible button whose text or accessible name equals `name` exactly, or null if
// there is none. Hidden buttons are passed over, so a label must be on screen to be found.
QAbstractButton *button(QWidget *root, const QString &name)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == name || b->accessibleName() == name))
            return b;
    }
    return nullptr;
}

// Titles alone, in queue order. The cases compare the whole list, so a second, unexpected toast
// fails them too.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

// Collects the texts without looking at visibility, so a hidden ElidedText counts as shown here.
QStringList shownTexts(QWidget *root)
{
    QStringList out;
    for (ElidedText *text : root->findChildren<ElidedText *>())
        out << text->text();
    return out;
}

// Takes the first ElegantTextField below the dialog, so this holds as long as the amount is the
// first or only field in it.
QLineEdit *amountOf(QWidget *dialog) { return dialog->findChild<ElegantTextField *>()->lineEdit(); }

} // namespace

// Runs once before the cases. If the sign-in fails here, Qt Test runs none of them.
void AdsBudgetTest::initTestCase()
{
    AppFonts::ensureLoaded();
    QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
}

void AdsBudgetTest::init()
{
    // Old routes go before the two report routes are registered below. The PUT route is left to
    // the cases that save, since its answer is what they vary.
    m_backend.clearRoutes();
    m_backend.setFallback({});
    m_backend.clearRequests();
    EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
    // Tokens are stored anew for each case, so a case that is answered with an expired token
    // leaves nothing behind for the next one.
    storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    m_backend.on(u"POST"_s, u"/ads-analytics/stats"_s, emptyReport());
    m_backend.on(u"POST"_s, u"/ads-analytics/daily"_s, emptyReport());
    ToastQueue::instance()->clear();
    m_window = std::make_unique<QWidget>();
    m_window->resize(760, 600);
    // dialog() finds its frame through the overlay host of this window, so the host has to be
    // there before open() is called.
    OverlayHost::install(m_window.get());
    m_window->show();
    // Clicks, key presses and the focus check need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_ads = std::make_unique<AdsViewModel>();
}

void AdsBudgetTest::cleanup()
{
    // The task was started with the window and the view model, so it is dropped before either of
    // them, and the window with its overlays goes before the view model.
    m_open.reset();
    m_window.reset();
    m_ads.reset();
    ToastQueue::instance()->clear();
}

// The open budget or rejection dialog, or null. An entry that is finished but still on top counts
// as closed, which is what the waits for !dialog() rely on; a top entry of another kind gives null
// as well.
ElegantDialogFrame *AdsBudgetTest::dialog() const
{
    OverlayHost *host = OverlayHost::of(m_window.get());
    OverlayEntry *top = host ? host->topEntry() : nullptr;
    return top && !top->isFinished() ? qobject_cast<ElegantDialogFrame *>(top) : nullptr;
}

// The campaign id is fixed to c1, so two actions in one case concern the same campaign. An empty
// currency or account leaves the field at its default instead of storing an empty text. The frame
// is read right after the call, without a wait, so showBudgetDialog() has to put it up before it
// first suspends.
ElegantDialogFrame *AdsBudgetTest::open(const QString &platform, const QString &name, const QString &currency,
                                        const QString &adAccountId)
{
    AdCampaignMetrics campaign;
    campaign.id = u"c1"_s;
    campaign.name = name;
    campaign.platform = platform;
    if (!currency.isEmpty())
        campaign.metrics.currency = currency;
    if (!adAccountId.isEmpty())
        campaign.adAccountId = adAccountId;
    m_open.emplace(showBudgetDialog(m_window.get(), *m_ads, campaign));
    return dialog();
}

void AdsBudgetTest::namesWhatChanges_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("named, INR") << u"meta"_s << u"Spring sale"_s << u"INR"_s
                                << u"I'll update \"Spring sale\" on Meta."_s << u"₹"_s;
    // Without a name the sentence speaks of "the budget" instead of a quoted campaign, and without
    // a currency the prefix is the dollar sign.
    QTest::newRow("unnamed Google") << u"google"_s << QString() << QString() << u"I'll update the budget on Google."_s
                                    << u"$"_s;
    // A platform the dialog does not know is worded as Meta. The code nzd has no symbol of its own
    // here: it is upper-cased and, at three letters, gets no blank after it.
    QTest::newRow("unknown platform, NZD")
        << u"tiktok"_s << u"Reels"_s << u"nzd"_s << u"I'll update \"Reels\" on Meta."_s << u"NZD"_s;
    // Four letters are longer than a plain code, so the prefix ends in a blank that keeps it apart
    // from the amount.
    QTest::newRow("long symbol") << u"linkedin"_s << QString() << u"XYZW"_s << u"I'll update the budget on LinkedIn."_s
                                 << u"XYZW "_s;
}

void AdsBudgetTest::namesWhatChanges()
{
    QFETCH(QString, platform);
    QFETCH(QString, name);
    QFETCH(QString, currency);
    QFETCH(QString, line);
    QFETCH(QString, prefix);
    ElegantDialogFrame *frame = open(platform, name, currency);
    QVERIFY(frame);
    QCOMPARE(frame->titleText()->text(), u"Adjust budget"_s);
    const QStringList texts = shownTexts(frame);
    // On a failure the message lists the texts that were found, joined by bars.
    QVERIFY2(texts.contains(line), qPrintable(texts.join(u" | "_s)));
    QVERIFY(texts.contains(u"Amount"_s));
    QVERIFY(texts.contains(u"Cadence"_s));
    QCOMPARE(frame->findChild<QLabel *>(u"currencyPrefix"_s)->text(), prefix);
    // The amount has the focus; Daily is the cadence at first.
    QTRY_COMPARE(QApplication::focusWidget(), amountOf(frame));
    // Both buttons are read, because one cadence being selected does not show that the other is
    // not.
    QCOMPARE(button(frame, u"Daily"_s)->property("kitSelected").toBool(), true);
    QCOMPARE(button(frame, u"Lifetime cap"_s)->property("kitSelected").toBool(), false);
}

// Each row ends in one of three ways. With a fieldError the dialog stays open and nothing is sent;
// with a toast but no budget it closes and nothing is sent; with both toast and budget one PUT
// goes out. The toast shortens the amount while the request keeps it as typed: 2500 reads 2.5K and
// 12.5 reads 13.
void AdsBudgetTest::saves_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("lifetime");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<int>("status");     // of the PUT: 200 success, 400 with an expired token, 500
    QTest::addColumn<QString>("budget"); // the "budget" object sent; "" for no request
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("fieldError"); // the dialog stays open with it

    const QString check = u"Enter an amount greater than zero."_s;
    QTest::newRow("0") << u"meta"_s << u"INR"_s << u"act_1"_s << u"0"_s << false << false << 200 << QString()
                       << QString() << check;
    QTest::newRow("empty") << u"meta"_s << u"INR"_s << u"act_1"_s << QString() << false << true << 200 << QString()
                           << QString() << check;
    QTest::newRow("1.2.3") << u"meta"_s << u"INR"_s << u"act_1"_s << u"1.2.3"_s << false << false << 200 << QString()
                           << QString() << check;
    // The field drops letters while they are typed, so abc leaves it empty and gives the same
    // error as no input.
    QTest::newRow("letters are not taken")
        << u"meta"_s << u"INR"_s << u"act_1"_s << u"abc"_s << false << true << 200 << QString() << QString() << check;
    QTest::newRow("lifetime cap in INR") << u"meta"_s << u"INR"_s << u"act_1"_s << u"2500"_s << true << false << 200
                                         << uR"({"amount":2500,"type":"LIFETIME","currency":"INR"})"_s
                                         << u"Bumped to ₹2.5K/lifetime cap on Meta."_s << QString();
    // The x is dropped on typing, so 4x0 is 40. Without a currency the request has no currency key
    // at all, while the toast falls back to the dollar sign.
    QTest::newRow("daily by Enter, no currency")
        << u"linkedin"_s << QString() << u"act_1"_s << u"4x0"_s << false << true << 200
        << uR"({"amount":40,"type":"DAILY"})"_s << u"Bumped to $40/day on LinkedIn."_s << QString();
    // Sent without a currency; the toast writes the code as given, upper-cased, before its blank.
    QTest::newRow("a currency that is not three letters")
        << u"google"_s << u"usd "_s << u"act_1"_s << u"12.5"_s << false << false << 200
        << uR"({"amount":12.5,"type":"DAILY"})"_s << u"Bumped to USD  13/day on Google."_s << QString();
    // The token error in the answer is turned into advice to reconnect the platform; the server's
    // own words are not shown.
    QTest::newRow("400 advice") << u"meta"_s << u"INR"_s << u"act_1"_s << u"2500"_s << true << false << 400
                                << uR"({"amount":2500,"type":"LIFETIME","currency":"INR"})"_s
                                << u"Meta logged me out. Reconnect Meta in Settings → Connections, then try again."_s
                                << QString();
    // A message that matches no known advice gives the general sentence.
    QTest::newRow("failure without advice")
        << u"meta"_s << QString() << u"act_1"_s << u"10"_s << false << false << 500
        << uR"({"amount":10,"type":"DAILY"})"_s << u"Couldn't update the budget. Try again in a moment."_s << QString();
    // The missing account is noticed before anything is sent, so the status of this row plays no
    // part.
    QTest::newRow("no ad account") << u"meta"_s << QString() << QString() << u"10"_s << false << false << 200
                                   << QString()
                                   << u"I can't update the budget — the ad account context didn't come through."_s
                                   << QString();
}

void AdsBudgetTest::saves()
{
    QFETCH(QString, platform);
    QFETCH(QString, currency);
    QFETCH(QString, account);
    QFETCH(QString, typed);
    QFETCH(bool, lifetime);
    QFETCH(bool, byEnter);
    QFETCH(int, status);
    QFETCH(QString, budget);
    QFETCH(QString, toast);
    QFETCH(QString, fieldError);
    if (status == 200)
        m_backend.on(u"PUT"_s, u"/ads-management/campaigns/:id"_s,
                     FakeResponse::json(QJsonObject{{u"success"_s, true}}));
    else if (status == 400)
        m_backend.on(u"PUT"_s, u"/ads-management/campaigns/:id"_s,
                     FakeResponse::json(400, QJsonObject{{u"message"_s, u"OAuthException: token has expired"_s}}));
    else
        m_backend.on(u"PUT"_s, u"/ads-management/campaigns/:id"_s,
                     FakeResponse::json(status, QJsonObject{{u"message"_s, u"Internal error"_s}}));

    ElegantDialogFrame *frame = open(platform, u"Spring sale"_s, currency, account);
    QVERIFY(frame);
    QLineEdit *amount = amountOf(frame);
    QTest::keyClicks(amount, typed);
    if (lifetime) {
        QTest::mouseClick(button(frame, u"Lifetime cap"_s), Qt::LeftButton);
        // The selection is waited for, so that Save is not pressed while the cadence is still
        // Daily.
        QTRY_VERIFY(button(frame, u"Lifetime cap"_s)->property("kitSelected").toBool());
        QVERIFY(!button(frame, u"Daily"_s)->property("kitSelected").toBool());
    }
    if (byEnter)
        QTest::keyClick(amount, Qt::Key_Return);
    else
        QTest::mouseClick(button(frame, u"Save"_s), Qt::LeftButton);

    if (!fieldError.isEmpty()) {
        auto *field = frame->findChild<ElegantTextField *>();
        QCOMPARE(field->errorText(), std::optional<QString>(fieldError));
        // The card made room for the line under the field.
        QTRY_VERIFY(field->height() >= field->sizeHint().height());
        QVERIFY(dialog());
        // The network is given time to settle first; otherwise a PUT that was still on its way
        // would be missed by the check below.
        QVERIFY(settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/ads-management/campaigns/:id"_s).isEmpty());
        return;
    }
    QTRY_VERIFY(!dialog());
    QTRY_COMPARE(toastTitles(), QStringList{toast});
    const QList<FakeRequest> puts = m_backend.requestsTo(u"PUT"_s, u"/ads-management/campaigns/:id"_s);
    if (budget.isEmpty()) {
        QVERIFY(puts.isEmpty());
        return;
    }
    // The rows with status 400 and 500 come here too, so this also shows that a failed save is not
    // sent again.
    QCOMPARE(puts.size(), 1);
    // The raw body is searched, not the parsed JSON, so the order amount, type, currency and the
    // way a number is written count. The closing brace added at the end means that budget must be
    // the last key of the body, and that no currency follows where the row has none.
    QVERIFY2(puts.first().body.contains(u"\"budget\":"_s.toUtf8() + budget.toUtf8() + '}'), puts.first().body);
    QCOMPARE(puts.first().jsonObject().value(u"adAccountId"_s).toString(), account);
    // A success answers only after the figures were reloaded.
    if (status == 200)
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/ads-analytics/stats"_s).size(), 3);
}

void AdsBudgetTest::busyWhileSaving()
{
    m_backend.on(u"PUT"_s, u"/ads-management/campaigns/:id"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
    // Holding the answer back keeps the save in progress for as long as the checks need, without
    // relying on timing.
    const int hold = m_backend.holdBack(u"PUT"_s, u"/ads-management/campaigns/:id"_s);
    ElegantDialogFrame *frame = open(u"meta"_s, u"Spring sale"_s, u"USD"_s);
    QTest::keyClicks(amountOf(frame), u"40"_s);
    // Looked up before the click, because the text is empty while the button is busy and could no
    // longer be matched.
    QAbstractButton *save = button(frame, u"Save"_s);
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(m_backend.waitForHeld(1));
    QVERIFY(save->text().isEmpty());
    QCOMPARE(save->accessibleDescription(), u"Busy"_s);
    QVERIFY(!button(frame, u"Cancel"_s)->isEnabled());
    QVERIFY(!button(frame, u"Daily"_s)->isEnabled());
    QVERIFY(!amountOf(frame)->isEnabled());
    // Enter and Save while saving send nothing more.
    QTest::mouseClick(save, Qt::LeftButton);
    // Gives a second PUT time to arrive, so that the count of one below means something.
    QVERIFY(settleNetwork(m_backend));
    QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/ads-management/campaigns/:id"_s).size(), 1);
    QVERIFY(toastTitles().isEmpty());
    m_backend.release(hold);
    QTRY_VERIFY(!dialog());
    QTRY_COMPARE(toastTitles(), QStringList{u"Bumped to $40/day on Meta."_s});
}

void AdsBudgetTest::tapOutsideSendsNothing()
{
    m_backend.on(u"PUT"_s, u"/ads-management/campaigns/:id"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
    ElegantDialogFrame *frame = open(u"meta"_s, u"Spring sale"_s, u"USD"_s);
    QTest::keyClicks(amountOf(frame), u"40"_s);
    // The frame covers more than its card: this point, 5 by 5 from its corner, lies beside the
    // card and closes the dialog as Cancel would.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!dialog());
    QVERIFY(settleNetwork(m_backend));
    // No request of any kind is allowed, so a needless reload of the figures would fail here as
    // well as a PUT.
    QVERIFY(m_backend.requests().isEmpty());
    QVERIFY(toastTitles().isEmpty());
}

void AdsBudgetTest::secondSaveOfTheCampaignIsRefused()
{
    // Pause and budget go to the same PUT route, so the hold below catches whichever comes first.
    m_backend.on(u"PUT"_s, u"/ads-management/campaigns/:id"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
    const int hold = m_backend.holdBack(u"PUT"_s, u"/ads-management/campaigns/:id"_s);
    // A pause of the campaign is still out when its budget is saved.
    runDetached(m_ads->setCampaignActive(u"meta"_s, u"act_1"_s, u"c1"_s, false), nullptr, u"test"_s);
    // The pause must have reached the backend before the dialog opens, or the budget could be the
    // first of the two.
    QVERIFY(m_backend.waitForHeld(1));
    ElegantDialogFrame *frame = open(u"meta"_s, u"Spring sale"_s, u"USD"_s);
    QTest::keyClicks(amountOf(frame), u"40"_s);
    QTest::mouseClick(button(frame, u"Save"_s), Qt::LeftButton);
    QTRY_VERIFY(!dialog());
    // The refusal is worded like any failure without advice. The single PUT counted next is the
    // pause, so the budget was turned down before it was sent.
    QTRY_COMPARE(toastTitles(), QStringList{u"Couldn't update the budget. Try again in a moment."_s});
    QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/ads-management/campaigns/:id"_s).size(), 1);
    m_backend.release(hold);
    // The detached pause works on m_ads, which cleanup() destroys, so the case waits until it has
    // ended.
    QTRY_VERIFY(!m_ads->isInFlight(u"meta"_s, u"c1"_s));
}

void AdsBudgetTest::rejectionTooltipAndDialog_data()
{
    QTest::addColumn<QString>("action"); // "" for none
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("tooltip");
    // The tooltip is the message, a blank line and the action after "Try: "; without an action it
    // is the message alone.
    QTest::newRow("with an action") << u"Swap the image for one with less text."_s << u"IMAGE_TEXT_RATIO"_s
                                    << u"Meta flagged the image.\n\nTry: Swap the image for one with less text."_s;
    QTest::newRow("without an action") << QString() << QString() << u"Meta flagged the image."_s;
}

void AdsBudgetTest::rejectionTooltipAndDialog()
{
    QFETCH(QString, action);
    QFETCH(QString, reason);
    QFETCH(QString, tooltip);
    AdRejection rejection{reason, u"Meta flagged the image."_s, std::nullopt};
    if (!action.isEmpty())
        rejection.suggestedAction = action;
    // The hover delay is counted on this clock, so the case can step to the exact millisecond
    // instead of sleeping.
    FakePollClock clock;
    auto *mark = new RejectionIndicator(rejection, m_window.get(), &clock);
    // Placed well below the top edge of the window, which leaves room for the tooltip above it.
    mark->move(300, 300);
    mark->show();
    QCOMPARE(mark->accessibleName(), tooltip);

    // Resting on the mark: nothing before 400 ms, then the tooltip above it.
    QEnterEvent enter(QPointF(4, 4), QPointF(304, 304), mark->mapToGlobal(QPointF(4, 4)));
    QApplication::sendEvent(mark, &enter);
    clock.advance(399);
    // One millisecond short of the delay nothing may show; the single step after it brings the
    // total to 400.
    QVERIFY(!mark->tooltip());
    clock.advance(1);
    QVERIFY(mark->tooltip());
    QCOMPARE(mark->tooltip()->accessibleName(), tooltip);
    QVERIFY(mark->tooltip()->geometry().bottom() < mark->geometry().top());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(mark, &leave);
    QTRY_VERIFY(!mark->tooltip());

    QTest::mouseClick(mark, Qt::LeftButton);
    QTRY_VERIFY(dialog());
    ElegantDialogFrame *frame = dialog();
    QCOMPARE(frame->titleText()->text(), u"Heads up — there's an issue"_s);
    const QStringList texts = shownTexts(frame);
    QVERIFY(texts.contains(u"Meta flagged the image."_s));
    // Compared as equal truth values, so the heading has to be missing when there is no action,
    // not just present when there is one.
    QCOMPARE(texts.contains(u"What I would try"_s), !action.isEmpty());
    if (!action.isEmpty())
        QVERIFY(texts.contains(action));
    // The line is there even when the reason is empty, and then ends after the colon and blank.
    QVERIFY2(texts.contains(u"Platform code: "_s + reason), qPrintable(texts.join(u" | "_s)));
    QTest::mouseClick(button(frame, u"Got it"_s), Qt::LeftButton);
    QTRY_VERIFY(!dialog());
}

QTEST_MAIN(AdsBudgetTest)
