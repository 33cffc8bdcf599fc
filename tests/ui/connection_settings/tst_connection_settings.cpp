#include "config/env_config.h"
#include "fake_backend.h"
#include "features/connections/connection_settings_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_tokens.h"
#include "test_widgets.h"
#include "widgets/manual_cadence_picker.h"
#include "x_link_capture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

const QString kByConnection = u"/bios/input-streams/by-connection"_s;
const QString kByProduct = u"/bios/input-streams/by-product"_s;
const QString kPatch = u"/bios/input-streams/:id"_s;
const QString kAttach = u"/bios/input-streams/:id/attach-widget"_s;
const QString kSync = u"/connections/*"_s; // the id arrives decoded, "/" and all

QJsonObject zohoStream(const QJsonObject &changes = {})
{
    QJsonObject stream{{u"id"_s, u"s1"_s},
                       {u"kind"_s, u"WEBHOOK"_s},
                       {u"provider"_s, u"zoho"_s},
                       {u"source"_s, u"books"_s},
                       {u"webhookMode"_s, u"AGGREGATED"_s},
                       {u"aggregationWindowMinutes"_s, 10},
                       {u"cadenceMinutes"_s, 60},
                       {u"status"_s, u"ACTIVE"_s},
                       {u"watchedSurfaces"_s, QJsonArray{u"invoices"_s}}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        stream.insert(it.key(), it.value());
    return stream;
}

// The stored record: what was sent, on the stream it was sent for.
FakeResponse echoPatch(const FakeRequest &request)
{
    QJsonObject stored = zohoStream(request.jsonObject());
    stored.insert(u"id"_s, request.param(u"id"_s));
    return FakeResponse::json(stored);
}

QStringList toastLines()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title + (item->message ? u" / "_s + *item->message : QString());
    return out;
}

// The texts of the labels a person sees on the page.
QStringList shownLabels(const QWidget *page)
{
    QStringList out;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty())
            out << label->text();
    }
    return out;
}

void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// A window with a router: the accounts page below, then the pages pushed over it.
struct Window {
    QWidget host;
    std::unique_ptr<UrlRouter> router;
    std::optional<std::optional<bool>> closedWith;
    bool exposed = false;

    Window()
    {
        host.resize(1000, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        config.routes = {RouteDefinition::page(u"/settings/accounts"_s, [](const RouterState &) -> QWidget * {
            auto *page = new QLabel(u"accounts"_s);
            page->setObjectName(u"accounts"_s);
            return page;
        })};
        config.initialLocation = u"/settings/accounts"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
        exposed = QTest::qWaitForWindowExposed(&host);
    }

    ConnectionSettingsPage *open(ConnectionSettingsPage::Inputs inputs)
    {
        QCoro::connect(ConnectionSettingsPage::open(router->currentPage(), std::move(inputs)), &host,
                       [this](std::optional<bool> result) { closedWith = result; });
        auto *page = qobject_cast<ConnectionSettingsPage *>(router->currentPage());
        if (page)
            QTest::qWait(0);
        return page;
    }
};

template <typename T = QAbstractButton>
T *shown(ConnectionSettingsPage *page, const QString &name)
{
    for (T *w : page->findChildren<T *>(name)) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

ConnectionSettingsPage::Inputs byConnection(const QString &id = u"c1"_s)
{
    return {.title = u"Zoho Books"_s,
            .connectionId = id,
            .providerKey = {},
            .productKey = u"zoho_books"_s,
            .firstTime = false};
}

} // namespace

class ConnectionSettingsPageTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_host;
    QDateTime m_now = QDateTime(QDate(2026, 3, 2), QTime(9, 0));

    bool waitShown(ConnectionSettingsPage *page, ConnectionSettingsPage::Shown state)
    {
        return QTest::qWaitFor([&] { return page->shown() == state; }, 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
        ConnectionSettingsPage::setClockForTesting([this] { return m_now; });
    }
    void cleanupTestCase() { ConnectionSettingsPage::setClockForTesting({}); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        ToastQueue::instance()->clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // ---- what the page shows ----

    void bodyForTheAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("record") << 200 << QJsonDocument(zohoStream()).toJson()
                                << int(ConnectionSettingsPage::Shown::form) << u"I'm watching this account"_s;
        QTest::newRow("404") << 404 << QByteArray(R"({"error":"no stream"})")
                             << int(ConnectionSettingsPage::Shown::empty) << u"I'm not watching this one yet"_s;
        QTest::newRow("a list") << 200 << QByteArray("[]") << int(ConnectionSettingsPage::Shown::empty)
                                << u"Once Zoho Books starts sending me events, this is where you'll tune how often I "
                                   u"tell you about them."_s;
        QTest::newRow("500") << 500 << QByteArray("{}") << int(ConnectionSettingsPage::Shown::error)
                             << u"I couldn't load this"_s;
    }
    void bodyForTheAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, shown);
        QFETCH(QString, text);
        m_backend.on(u"GET"_s, kByConnection, FakeResponse::text(status, body, "application/json").withDelay(50));
        Window w;
        ConnectionSettingsPage *page = w.open(byConnection());
        QVERIFY(page);
        QCOMPARE(w.router->state().name, ConnectionSettingsPage::routeName);
        QCOMPARE(page->shown(), ConnectionSettingsPage::Shown::loading);
        QVERIFY(page->findChild<QWidget *>(u"connectionSettingsSkeleton"_s)->isVisible());
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown(shown)));
        QVERIFY2(shownLabels(page).contains(text), qPrintable(shownLabels(page).join(u'\n')));
        QVERIFY(shownLabels(page).contains(ConnectionSettingsPage::pageTitle) ||
                page->AppScaffold::inputs().title == ConnectionSettingsPage::pageTitle);
        // The server's own 404 is not an error the page tells about.
        QVERIFY(toastLines().filter(u"couldn't"_s).isEmpty());
    }

    void tryAgainLoadsAgain()
    {
        const int failing = m_backend.on(u"GET"_s, kByConnection, FakeResponse::json(500, QJsonObject{}));
        Window w;
        ConnectionSettingsPage *page = w.open(byConnection());
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::error));
        QVERIFY(shownLabels(page).contains(u"Please try again in a moment."_s));
        m_backend.removeRoute(failing);
        m_backend.on(u"GET"_s, kByConnection, FakeResponse::json(zohoStream()));
        press(shown(page, u"connectionSettingsRetry"_s));
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::form));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, kByConnection).size(), 2);
    }

    // Opened by provider and product, a stream that fails shows the reconnect pair; without a
    // connection id "Sync now" only warns.
    void failedStreamByProduct()
    {
        m_backend.on(u"GET"_s, kByProduct,
                     FakeResponse::json(zohoStream({{u"status"_s, u"FAILED"_s}, {u"kind"_s, u"MANUAL"_s}})));
        Window w;
        ConnectionSettingsPage *page = w.open(
            {.title = u"Zoho Books"_s, .connectionId = {}, .providerKey = u"zoho"_s, .productKey = u"zoho_books"_s});
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::form));
        const auto sent = m_backend.requestsTo(u"GET"_s, kByProduct);
        QCOMPARE(sent[0].queryValue(u"provider"_s), u"zoho"_s);
        QCOMPARE(sent[0].queryValue(u"product"_s), u"zoho_books"_s);
        const QStringList texts = shownLabels(page);
        QVERIFY(texts.contains(u"I can't reach this account right now"_s));
        QVERIFY(texts.contains(u"Re-grant access so I can keep watching for you. I'll pick up where I left off."_s));
        QVERIFY(texts.contains(u"Tell me how often I should check in on this for you."_s));
        QVERIFY(texts.contains(u"zoho · books"_s));
        // Neither a delivery nor a cadence card for a manual stream.
        QVERIFY(!shown<QWidget>(page, u"connectionSettingsDelivery"_s));
        QVERIFY(!shown<QWidget>(page, u"connectionSettingsCadence"_s));
        QVERIFY(shown(page, u"connectionSettingsReconnect"_s));

        press(shown(page, u"connectionSettingsSync"_s));
        QCOMPARE(toastLines(), QStringList{u"I don't know which account to sync / Open this from the connections list "
                                           u"so I can sync the right one."_s});
        QTest::qWait(50);
        QVERIFY(m_backend.requestsTo(u"POST"_s, kSync).isEmpty());
    }

    // ---- editing ----

    void dirtyRulesAndWindowField()
    {
        m_backend.on(u"GET"_s, kByConnection, FakeResponse::json(zohoStream()));
        m_backend.on(u"PATCH"_s, kPatch, echoPatch);
        Window w;
        ConnectionSettingsPage *page = w.open(byConnection());
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::form));
        auto *save = shown(page, u"connectionSettingsSave"_s);
        QCOMPARE(save->accessibleName(), u"Save changes"_s);
        QVERIFY(!save->isEnabled());

        // On and off again: clean.
        auto *bills = shown<QCheckBox>(page, u"surface:bills"_s);
        QVERIFY(bills && !bills->isChecked());
        QCOMPARE(accessible(bills)->role(), QAccessible::CheckBox);
        QTest::mouseClick(bills, Qt::LeftButton);
        QVERIFY(bills->isChecked());
        QVERIFY(save->isEnabled());
        QTest::mouseClick(bills, Qt::LeftButton);
        QVERIFY(!save->isEnabled());

        // The window takes 1 to 1440 only; the field keeps what was typed.
        auto *field = shown<QLineEdit>(page, u"batchWindowField"_s);
        QVERIFY(field);
        QCOMPARE(field->text(), u"10"_s);
        // Pasted whole, as one edit each.
        for (const QString &typed : {u"0"_s, u"2000"_s, u"1441"_s, QString()}) {
            field->selectAll();
            if (typed.isEmpty()) {
                QTest::keyClick(field, Qt::Key_Backspace);
            } else {
                QGuiApplication::clipboard()->setText(typed);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            }
            QCOMPARE(field->text(), typed);
            QCOMPARE(page->working()->aggregationWindowMinutes, 10);
            QVERIFY(!save->isEnabled());
        }
        // Typed key by key, the window counts once the edit is finished: "2000" never passes
        // through 200 on its way, and Enter on it keeps the window as it was.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, u"2000"_s);
        QCOMPARE(page->working()->aggregationWindowMinutes, 10);
        QVERIFY(!save->isEnabled());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), u"2000"_s);
        QCOMPARE(page->working()->aggregationWindowMinutes, 10);
        QVERIFY(!save->isEnabled());
        field->selectAll();
        QTest::keyClicks(field, u"45"_s);
        QCOMPARE(page->working()->aggregationWindowMinutes, 10);
        QVERIFY(save->isEnabled()); // what it would give once finished
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(page->working()->aggregationWindowMinutes, 45);
        QVERIFY(save->isEnabled());

        // "Right away" hides the window; the saved body still carries it.
        auto *realtime = shown<QRadioButton>(page, u"modeRealtime"_s);
        QCOMPARE(accessible(realtime)->role(), QAccessible::RadioButton);
        QVERIFY(!realtime->isChecked());
        QTest::mouseClick(realtime, Qt::LeftButton);
        QVERIFY(shown<QRadioButton>(page, u"modeRealtime"_s)->isChecked());
        QVERIFY(!shown<QLineEdit>(page, u"batchWindowField"_s));

        press(shown(page, u"connectionSettingsSave"_s));
        QTRY_COMPARE(m_backend.requestsTo(u"PATCH"_s, kPatch).size(), 1);
        QCOMPARE(m_backend.requestsTo(u"PATCH"_s, kPatch)[0].body,
                 QByteArray(R"({"webhookMode":"REALTIME","aggregationWindowMinutes":45,"cadenceMinutes":60,)"
                            R"("status":"ACTIVE","watchedSurfaces":["invoices"]})"));
        QTRY_COMPARE(w.closedWith, std::optional<std::optional<bool>>(true));
        QCOMPARE(toastLines(), QStringList{u"Saved"_s});
        QCOMPARE(w.router->stack().size(), 1);
    }

    void sameSurfaces_data()
    {
        QTest::addColumn<QStringList>("working");
        QTest::addColumn<QStringList>("baseline");
        QTest::addColumn<bool>("same");
        QTest::newRow("reordered") << QStringList{u"b"_s, u"a"_s} << QStringList{u"a"_s, u"b"_s} << true;
        QTest::newRow("a a / a b") << QStringList{u"a"_s, u"a"_s} << QStringList{u"a"_s, u"b"_s} << false;
        QTest::newRow("a a b / a b b") << QStringList{u"a"_s, u"a"_s, u"b"_s} << QStringList{u"a"_s, u"b"_s, u"b"_s}
                                       << true;
        QTest::newRow("longer") << QStringList{u"a"_s} << QStringList{u"a"_s, u"a"_s} << false;
    }
    void sameSurfaces()
    {
        QFETCH(QStringList, working);
        QFETCH(QStringList, baseline);
        QFETCH(bool, same);
        QCOMPARE(ConnectionSettingsPage::sameSurfaces(working, baseline), same);
    }

    // A polled stream: the cadence picker edits the cadence, within its bounds.
    void cadencePicker()
    {
        m_backend.on(u"GET"_s, kByConnection,
                     FakeResponse::json(zohoStream({{u"kind"_s, u"POLL"_s}, {u"cadenceMinutes"_s, 120}})));
        Window w;
        ConnectionSettingsPage *page = w.open(byConnection());
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::form));
        QVERIFY(!shown<QWidget>(page, u"connectionSettingsDelivery"_s));
        auto *picker = page->findChild<ManualCadencePicker *>();
        QVERIFY(picker && picker->isVisible());
        // 120 is no preset: "Custom", in hours.
        QVERIFY(picker->customChip()->isChecked());
        QCOMPARE(picker->numberField()->text(), u"2"_s);
        QCOMPARE(picker->unitButton()->text(), u"Hours"_s);

        QTest::mouseClick(picker->findChild<CadenceChip *>(u"cadence-preset-240"_s), Qt::LeftButton);
        QCOMPARE(page->working()->cadenceMinutes, 240);
        QVERIFY(!picker->numberField()->isVisible());

        // The page hands each cadence back: the custom row now holds 240 minutes.
        QTest::mouseClick(picker->customChip(), Qt::LeftButton);
        QCOMPARE(page->working()->cadenceMinutes, 240);
        QCOMPARE(picker->numberField()->text(), u"240"_s);
        picker->numberField()->selectAll();
        QTest::keyClicks(picker->numberField(), u"180"_s);
        QCOMPARE(page->working()->cadenceMinutes, 180);
        // Handed back, 180 minutes reads as 3 hours; typed on to 30 hours it is past the bound.
        QCOMPARE(picker->numberField()->text(), u"3"_s);
        QCOMPARE(picker->unitButton()->text(), u"Hours"_s);
        QTest::keyClicks(picker->numberField(), u"0"_s);
        QCOMPARE(page->working()->cadenceMinutes, 180);
        QVERIFY(shown(page, u"connectionSettingsSave"_s)->isEnabled());
    }

    // ---- first-time set-up ----

    void firstTimeSave_data()
    {
        QTest::addColumn<int>("attachStatus");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("toast");
        QTest::newRow("created") << 200 << u"created"_s << u"I'll watch Zoho Books on your dashboard."_s;
        QTest::newRow("cloned") << 200 << u"cloned"_s << u"I'll watch Zoho Books on your dashboard."_s;
        QTest::newRow("exists") << 200 << u"exists"_s << u"Watching Zoho Books."_s;
        QTest::newRow("attach fails") << 500 << QString() << u"Watching Zoho Books."_s;
    }
    void firstTimeSave()
    {
        QFETCH(int, attachStatus);
        QFETCH(QString, outcome);
        QFETCH(QString, toast);
        m_backend.on(u"GET"_s, kByProduct,
                     FakeResponse::json(zohoStream(
                         {{u"watchedSurfaces"_s, QJsonArray{u"banking"_s}}, {u"aggregationWindowMinutes"_s, 30}})));
        m_backend.on(u"PATCH"_s, kPatch, echoPatch);
        m_backend.on(u"POST"_s, kAttach, FakeResponse::json(attachStatus, QJsonObject{{u"outcome"_s, outcome}}));
        Window w;
        // A set-up page under a wizard name beneath: it closes with the settings page.
        QCoro::connect(w.router->pushPage(u"wizard:byok-razorpay"_s, [] { return new QLabel(u"setup"_s); }), &w.host,
                       [](std::optional<QVariant>) {});
        ConnectionSettingsPage *page = w.open({.title = u"Zoho Books"_s,
                                               .connectionId = {},
                                               .providerKey = u"zoho"_s,
                                               .productKey = u"zoho_books"_s,
                                               .firstTime = true});
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::form));
        // The defaults of the catalogue replace what the stream had; the window stays.
        QCOMPARE(page->working()->watchedSurfaces, (QStringList{u"invoices"_s, u"bills"_s}));
        QCOMPARE(shown<QLineEdit>(page, u"batchWindowField"_s)->text(), u"30"_s);
        QVERIFY(shown<QWidget>(page, u"connectionSettingsIntro"_s));
        QVERIFY(shownLabels(page).contains(u"Connected Zoho Books"_s));
        QVERIFY(!shown<QWidget>(page, u"connectionSettingsHealth"_s));
        auto *save = shown(page, u"connectionSettingsSave"_s);
        QCOMPARE(save->text(), u"Start watching"_s);
        QCOMPARE(w.router->stack().size(), 3);

        // Pressed through its accessible action, with no edit before.
        QAccessibleInterface *face = accessible(save);
        QCOMPARE(face->actionInterface()->actionNames().first(), QAccessibleActionInterface::pressAction());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(w.closedWith.has_value());
        QCOMPARE(*w.closedWith, std::optional<bool>(true));
        QCOMPARE(toastLines(), QStringList{toast});
        QCOMPARE(m_backend.requestsTo(u"PATCH"_s, kPatch)[0].jsonObject().value(u"watchedSurfaces"_s),
                 QJsonValue(QJsonArray{u"invoices"_s, u"bills"_s}));
        const auto attach = m_backend.requestsTo(u"POST"_s, kAttach);
        QCOMPARE(attach.size(), 1);
        QCOMPARE(attach[0].target, QByteArray("/bios/input-streams/s1/attach-widget"));
        QCOMPARE(attach[0].jsonObject(), (QJsonObject{{u"subjectName"_s, u"Zoho Books"_s}}));
        // Both the settings page and the set-up page are gone; the accounts page stays.
        QCOMPARE(w.router->stack().size(), 1);
        QCOMPARE(w.router->currentPage()->objectName(), u"accounts"_s);
    }

    void saveFailureKeepsTheEdit()
    {
        m_backend.on(u"GET"_s, kByConnection, FakeResponse::json(zohoStream()));
        m_backend.on(u"PATCH"_s, kPatch, FakeResponse::json(500, QJsonObject{{u"message"_s, u"boom"_s}}));
        Window w;
        ConnectionSettingsPage *page = w.open(byConnection());
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::form));
        QTest::mouseClick(shown<QCheckBox>(page, u"surface:bills"_s), Qt::LeftButton);
        press(shown(page, u"connectionSettingsSave"_s));
        QTRY_VERIFY(!toastLines().filter(u"Could not save"_s).isEmpty());
        QCOMPARE(page->working()->watchedSurfaces, (QStringList{u"invoices"_s, u"bills"_s}));
        QVERIFY(page->isDirty());
        QVERIFY(shown(page, u"connectionSettingsSave"_s)->isEnabled());
        QCOMPARE(w.router->currentPage(), page);
        QVERIFY(!w.closedWith);
    }

    // ---- account health ----

    void syncNowAndTheTimeSince_data()
    {
        QTest::addColumn<qint64>("later");
        QTest::addColumn<QString>("line");
        QTest::newRow("29 s") << qint64(29) << u"Synced just now"_s;
        QTest::newRow("45 s") << qint64(45) << u"Synced 45 seconds ago"_s;
        QTest::newRow("61 min") << qint64(61 * 60) << u"Synced 1 hour ago"_s;
        QTest::newRow("3 h") << qint64(3 * 3600) << u"Synced 3 hours ago"_s;
        QTest::newRow("25 h") << qint64(25 * 3600) << u"Synced 1 day ago"_s;
    }
    void syncNowAndTheTimeSince()
    {
        QFETCH(qint64, later);
        QFETCH(QString, line);
        m_backend.on(u"GET"_s, kByConnection, FakeResponse::json(zohoStream()));
        m_backend.on(u"POST"_s, kSync, FakeResponse::json(QJsonObject{}).withDelay(50));
        m_now = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
        Window w;
        ConnectionSettingsPage *page = w.open(byConnection(u"c/1"_s));
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::form));
        press(shown(page, u"connectionSettingsSync"_s));
        QCOMPARE(page->statusLine(), u"Syncing…"_s);
        QVERIFY(!shown(page, u"connectionSettingsSync"_s)->isEnabled());
        QTRY_COMPARE(toastLines(), QStringList{u"I'm pulling the latest now"_s});
        QCOMPARE(m_backend.requestsTo(u"POST"_s, kSync)[0].target, QByteArray("/connections/c%2F1/sync-now"));
        QCOMPARE(page->statusLine(), u"Synced just now"_s);

        // Recomputed when the page rebuilds for another reason.
        m_now = m_now.addSecs(later);
        QCOMPARE(page->statusLine(), u"Synced just now"_s);
        QTest::mouseClick(shown<QRadioButton>(page, u"modeRealtime"_s), Qt::LeftButton);
        QCOMPARE(page->statusLine(), line);
    }

    void syncFailure()
    {
        m_backend.on(u"GET"_s, kByConnection, FakeResponse::json(zohoStream()));
        m_backend.on(u"POST"_s, kSync, FakeResponse::json(500, QJsonObject{}));
        Window w;
        ConnectionSettingsPage *page = w.open(byConnection());
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::form));
        press(shown(page, u"connectionSettingsSync"_s));
        QTRY_VERIFY(toastLines().contains(u"I couldn't kick off a sync / Please try again in a moment."_s));
        QCOMPARE(page->statusLine(), u"I'm watching this account"_s);
        QVERIFY(shown(page, u"connectionSettingsSync"_s)->isEnabled());
    }

    void reconnectEndings_data()
    {
        QTest::addColumn<bool>("canceled");
        QTest::addColumn<QString>("callback");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<int>("loads");
        QTest::newRow("closed window") << true << QString() << QStringList() << 1;
        QTest::newRow("success") << false << u"solmek-auth://cb?status=success"_s << QStringList{u"Back online"_s} << 2;
        QTest::newRow("refused") << false << u"solmek-auth://cb?status=error&message=Denied"_s
                                 << QStringList{u"Reconnect didn't complete / Denied"_s} << 1;
    }
    void reconnectEndings()
    {
        QFETCH(bool, canceled);
        QFETCH(QString, callback);
        QFETCH(QStringList, toasts);
        QFETCH(int, loads);
        m_backend.on(u"GET"_s, kByConnection, FakeResponse::json(zohoStream({{u"status"_s, u"FAILED"_s}})));
        m_backend.on(u"POST"_s, u"/oauth/initiate-connection"_s,
                     FakeResponse::json(
                         QJsonObject{{u"connectionToken"_s, u"t"_s}, {u"redirectUrl"_s, u"/oauth/connect/start"_s}}));
        m_host.browserCanceled = canceled;
        m_host.browserCallback = QUrl(callback);
        Window w;
        ConnectionSettingsPage *page = w.open(byConnection());
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::form));
        press(shown(page, u"connectionSettingsReconnect"_s));
        QTRY_COMPARE(m_host.browserSessions.size(), 1);
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, kByConnection).size(), loads);
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::form));
        QTRY_COMPARE(toastLines(), toasts);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s)[0].jsonObject().value(u"product"_s),
                 QJsonValue(u"zoho_books"_s));
        QVERIFY(shown(page, u"connectionSettingsReconnect"_s)->isEnabled());
        QVERIFY(shown(page, u"connectionSettingsSync"_s)->isEnabled());
    }

    // Reconnecting an X stream asks the X link guard first: where an X app would capture the
    // sign-in link its sheet shows over the page and no connect starts.
    void reconnectAsksTheXLinkGuard()
    {
        CapturedXLinks links;
        m_backend.on(u"GET"_s, kByConnection,
                     FakeResponse::json(zohoStream({{u"status"_s, u"FAILED"_s}, {u"provider"_s, u"twitter"_s}})));
        Window w;
        ConnectionSettingsPage *page =
            w.open({.title = u"X"_s, .connectionId = u"c1"_s, .providerKey = {}, .productKey = {}, .firstTime = false});
        QVERIFY(waitShown(page, ConnectionSettingsPage::Shown::form));
        press(shown(page, u"connectionSettingsReconnect"_s));
        QTRY_COMPARE(links.sheetsOver.size(), 1);
        QCOMPARE(links.sheetsOver.first(), static_cast<const QObject *>(page));
        QTRY_VERIFY(shown(page, u"connectionSettingsReconnect"_s) &&
                    shown(page, u"connectionSettingsReconnect"_s)->isEnabled());
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).isEmpty());
        QVERIFY(m_host.browserSessions.isEmpty());
        QVERIFY(toastLines().isEmpty());
    }

    // A page closed before its answer arrives changes nothing and shows nothing.
    void lateAnswerAfterClose()
    {
        m_backend.on(u"GET"_s, kByConnection, FakeResponse::json(500, QJsonObject{}).withDelay(100));
        Window w;
        QPointer<ConnectionSettingsPage> page = w.open(byConnection());
        QVERIFY(w.router->pop());
        QTRY_VERIFY(!page);
        QTRY_COMPARE(w.closedWith, std::optional<std::optional<bool>>(std::optional<bool>()));
        QTest::qWait(200);
        QVERIFY(toastLines().filter(u"couldn't"_s).isEmpty());
    }
};

QTEST_MAIN(ConnectionSettingsPageTest)
#include "tst_connection_settings.moc"
