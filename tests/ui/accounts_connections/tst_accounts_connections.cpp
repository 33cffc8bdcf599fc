/*
 * Drives the accounts page against a fake backend and a scripted browser, and checks what the page
 * shows, which requests go out and which follow-up pages open. A test registers its routes first,
 * then opens the page, then presses buttons and waits for the outcome. The setup and settings
 * pages are replaced by openers that record their call. A refresh of the page is recognised by a
 * rise in the number of product-connection requests. Shared state is wiped before each test and
 * each data row, so they don't depend on their order.
 */
#include "fake_backend.h"
#include "features/connections/accounts_connections_page.h"
#include "features/connections/connector_setup_pages.h"
#include "features/connections/manage_accounts_sheet.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_segmented_control.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/auth/connector_catalogue.h"
#include "services/auth/oauth_connection_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "widgets/review_provider_glyph.h"

#include <QAccessibleActionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Keeps the catalogue's order, so comparing the result checks the sequence of the entries as well
// as their presence.
QStringList titlesOf(const QList<ConnectorEntry> &entries)
{
    QStringList out;
    for (const ConnectorEntry &e : entries)
        out << e.title;
    return out;
}

// Keeps the sections' order, so the result can be compared directly with
// ConnectorCatalogue::sectionOrder.
QStringList keysOf(const QList<ConnectorSection> &sections)
{
    QStringList out;
    for (const ConnectorSection &s : sections)
        out << s.key;
    return out;
}

// Leaves accountLabel out altogether when the label is empty, so the page sees a missing key and
// not an empty string. The sheet is then expected to use the vendor id as the name: account("c3",
// "333") shows up as "333".
QJsonObject account(const QString &id, const QString &vendorId, const QString &label = {})
{
    QJsonObject o{{u"id"_s, id}, {u"providerAccountId"_s, vendorId}};
    if (!label.isEmpty())
        o.insert(u"accountLabel"_s, label);
    return o;
}

// Derives connected and accountCount from the list so the three can't contradict each other: two
// accounts give true and 2, an empty list gives false and 0.
QJsonObject productJson(const QString &key, const QJsonArray &accounts)
{
    return QJsonObject{{u"product"_s, key},
                       {u"connected"_s, !accounts.isEmpty()},
                       {u"accountCount"_s, accounts.size()},
                       {u"connections"_s, accounts}};
}

// Triggers the button's first accessible action, so it needs no mouse position and also proves
// that the button can be operated by assistive technology. A null button is a test failure, not a
// crash. QVERIFY returns only from this helper, so the caller carries on after a failure that is
// already recorded.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(iface->actionInterface()->actionNames().first());
}

// A snapshot in queue order. Waiting code has to call it anew on each try, as the QTRY macros do
// when the call is written inside them.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

// A window with an overlay host holding the page at the given width.
struct PageWindow {
    QWidget window;
    AccountsConnectionsPage *page = nullptr;
    // No layout is involved: the page gets the exact width asked for, which decides between its
    // wide and narrow forms (1100 is wide, 600 is narrow in these tests). The window is the page's
    // parent and deletes it, so the raw page pointer is valid just as long as this struct.
    explicit PageWindow(int width)
    {
        window.resize(width, 900);
        OverlayHost::install(&window);
        page = new AccountsConnectionsPage(&window);
        page->setGeometry(0, 0, width, 900);
        window.show();
    }
    // Finds a button inside one entry by accessible name or by visible text, since icon buttons
    // may have only the former. Null means that either the entry or the button is absent; the
    // result alone doesn't tell which.
    QAbstractButton *action(const QString &title, const QString &name) const
    {
        QWidget *entry = page->entryWidget(title);
        if (!entry)
            return nullptr;
        for (auto *b : entry->findChildren<QAbstractButton *>()) {
            if (b->accessibleName() == name || b->text() == name)
                return b;
        }
        return nullptr;
    }
    // Flattens an entry to one string, labels first and then buttons in brackets, such as
    // "Facebook (2)|[Manage 2 accounts]|[Reconnect]". The brackets let contains() match a whole
    // button name and keep buttons apart from labels. Hidden children are listed too, because
    // findChildren doesn't look at visibility. An unknown title gives an empty string.
    QString entryTexts(const QString &title) const
    {
        QWidget *entry = page->entryWidget(title);
        QStringList out;
        if (!entry)
            return {};
        for (auto *l : entry->findChildren<QLabel *>())
            out << l->text();
        for (auto *b : entry->findChildren<QAbstractButton *>())
            out << u"["_s + (b->text().isEmpty() ? b->accessibleName() : b->text()) + u"]"_s;
        return out.join(u'|');
    }
    // Has to be asked again after each step that opens or closes an overlay; the tests cast the
    // result to the dialog type to learn whether a confirmation is showing.
    OverlayEntry *top() const { return OverlayHost::of(&window)->topEntry(); }
};

} // namespace

class AccountsConnectionsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    // What the settings opener was called with, in call order. Tests read it to learn whether, and
    // for which connector, the settings page would have opened.
    QList<ConnectionSettingsPage::Inputs> m_settingsOpened;
    QStringList m_setupOpened;
    // The setup opener's answer: true for a page that was saved, no value for one that was left
    // early. init() resets it to no value.
    std::optional<bool> m_setupAnswer;

    // Tells openPage whether the test has registered its own connection routes. It has to be reset
    // together with the routes, or the next test would open a page with nothing to answer its
    // first requests.
    bool m_served = false;

    // Has to be called before openPage, which otherwise registers empty lists, and the page loads
    // from these two routes as it opens. Providers and products are separate lists: Twitter comes
    // from the first, Facebook from the second.
    void serveConnections(const QJsonArray &providers, const QJsonArray &products)
    {
        m_served = true;
        m_backend.on(u"GET"_s, u"/oauth/connections"_s, FakeResponse::json(QJsonObject{{u"data"_s, providers}}));
        m_backend.on(u"GET"_s, u"/oauth/product-connections"_s, FakeResponse::json(QJsonObject{{u"data"_s, products}}));
    }
    // Answers the first step of an OAuth connection. The browser's part is scripted separately
    // through m_ui, so a test that goes on to the browser needs both.
    void serveInitiate()
    {
        m_backend.on(
            u"POST"_s, u"/oauth/initiate-connection"_s,
            FakeResponse::json(QJsonObject{{u"connectionToken"_s, u"t1"_s}, {u"redirectUrl"_s, u"/oauth/start"_s}}));
    }
    // Tests take this number before an action and look for a higher one afterwards. The absolute
    // value means little, as opening the page already makes requests of its own.
    int productFetches() const { return m_backend.requestsTo(u"GET"_s, u"/oauth/product-connections"_s).size(); }

    // Returns once the first load has finished, so counts taken afterwards don't include it. If
    // the page is still loading when qWaitFor gives up, the result is null and the caller's
    // QVERIFY ends the test. Stored preferences that should affect the page have to be set before
    // this call.
    std::unique_ptr<PageWindow> openPage(int width = 1100)
    {
        if (!m_served)
            serveConnections({}, {});
        auto window = std::make_unique<PageWindow>(width);
        if (!QTest::qWaitFor([&] { return !window->page->isLoading(); }))
            return nullptr;
        return window;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        // The opener captures this test object and is held outside it, which is why
        // cleanupTestCase has to take it back. It answers with no value, as if the settings page
        // had been left without a result.
        AccountsConnectionsPage::setSettingsOpener(
            [this](QWidget *, ConnectionSettingsPage::Inputs inputs) -> QCoro::Task<std::optional<bool>> {
                m_settingsOpened.append(inputs);
                co_return std::nullopt;
            });
        // Records just the page name and answers with whatever the running test put in
        // m_setupAnswer, so one opener serves both the saved and the abandoned case.
        setConnectorSetupOpener([this](QWidget *, ConnectorSetupTarget target) -> QCoro::Task<std::optional<bool>> {
            m_setupOpened.append(target.pageName);
            co_return m_setupAnswer;
        });
    }
    // Takes back the hooks that refer to members of this object, so nothing can call into it after
    // it is destroyed.
    void cleanupTestCase()
    {
        AccountsConnectionsPage::setSettingsOpener(nullptr);
        setConnectorSetupOpener(nullptr);
        UiHost::setInstance(nullptr);
    }
    // QTest runs this before each test function and again before each data row. The two
    // preferences are removed because the page stores its view mode and filter; a row that
    // switched to the provider view would otherwise change what the next test sees.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
        m_settingsOpened.clear();
        m_setupOpened.clear();
        m_setupAnswer.reset();
        Preferences::remove(AccountsConnectionsPage::viewModeKey);
        Preferences::remove(AccountsConnectionsPage::connectedOnlyKey);
        m_served = false;
    }

    // ---- the catalogue ----

    void catalogueSections_data()
    {
        QTest::addColumn<bool>("byProvider");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("provider apple") << true << u"apple"_s << QStringList{u"App Store Connect"_s};
        QTest::newRow("provider google") << true << u"google"_s << QStringList{u"YouTube"_s,
                                                                               u"Google Calendar"_s,
                                                                               u"Gmail"_s,
                                                                               u"Google Ads"_s,
                                                                               u"Google Business Profile"_s,
                                                                               u"Google Play Console"_s};
        // An entry is listed once in each view, so YouTube appears here under its function and in
        // the row above under its provider.
        QTest::newRow("function social") << false << u"social"_s
                                         << QStringList{u"YouTube"_s,     u"Facebook"_s, u"Instagram"_s,
                                                        u"Twitter / X"_s, u"LinkedIn"_s, u"LinkedIn Community"_s,
                                                        u"TikTok"_s,      u"Snapchat"_s, u"Reddit"_s};
        QTest::newRow("function reviews")
            << false << u"reviews"_s
            << QStringList{u"Google Business Profile"_s, u"App Store Connect"_s, u"Google Play Console"_s};
        QTest::newRow("function email") << false << u"email"_s
                                        << QStringList{u"Gmail"_s, u"Outlook Mail"_s, u"Gmail (Workspace)"_s,
                                                       u"Mailchimp"_s, u"Mailgun"_s};
    }
    // Returns at the first section with the wanted key. Reaching the end of the loop means that
    // the key doesn't exist in that view, which must fail and not pass without a comparison.
    void catalogueSections()
    {
        QFETCH(bool, byProvider);
        QFETCH(QString, key);
        QFETCH(QStringList, titles);
        const auto mode = byProvider ? ConnectorViewMode::provider : ConnectorViewMode::function;
        for (const ConnectorSection &s : ConnectorCatalogue::sections(mode)) {
            if (s.key == key) {
                QCOMPARE(titlesOf(s.entries), titles);
                return;
            }
        }
        QFAIL("no such section");
    }

    // Pins the size of the catalogue. Adding or removing an entry means changing the 48 in both
    // places, and the lists further down as well if the entry is read-only or has settings.
    void catalogueShape()
    {
        QCOMPARE(ConnectorCatalogue::groups().size(), 10);
        QCOMPARE(ConnectorCatalogue::entries().size(), 48);
        // Every section of both views has a label and entries; every entry lands in one of each.
        for (const auto mode : {ConnectorViewMode::function, ConnectorViewMode::provider}) {
            int listed = 0;
            for (const ConnectorSection &s : ConnectorCatalogue::sections(mode))
                listed += s.entries.size();
            QCOMPARE(listed, 48);
            // Comparing the key lists in order shows that no section is missing, surplus or out of
            // place in either view.
            QCOMPARE(keysOf(ConnectorCatalogue::sections(mode)), ConnectorCatalogue::sectionOrder(mode));
        }
        QCOMPARE(ConnectorCatalogue::sectionLabel(ConnectorViewMode::function, u"ai"_s), u"AI Models"_s);
        QCOMPARE(ConnectorCatalogue::sectionLabel(ConnectorViewMode::provider, u"microsoft"_s), u"Microsoft 365"_s);
        // A key without a label of its own comes back unchanged, so a new provider is still shown
        // under some name.
        QCOMPARE(ConnectorCatalogue::sectionLabel(ConnectorViewMode::provider, u"nope"_s), u"nope"_s);
        QStringList readOnly;
        QStringList settingsPlatforms;
        for (const ConnectorEntry &e : ConnectorCatalogue::entries()) {
            if (e.readOnly)
                readOnly << e.title;
            // Products are skipped here: this list is about plain providers whose own key has
            // settings, and Razorpay is the one entry that qualifies.
            if (!e.isProduct() && ConnectorCatalogue::isSettingsCapable(e.settingsKey()))
                settingsPlatforms << e.title;
        }
        QCOMPARE(readOnly, (QStringList{u"Google Calendar"_s, u"Gmail"_s, u"Instagram"_s, u"Pages Messaging"_s,
                                        u"IG Messaging"_s, u"Messenger"_s}));
        QCOMPARE(settingsPlatforms, QStringList{u"Razorpay"_s});
        QCOMPARE(ConnectorCatalogue::settingsCapableKeys().size(), 22);
        QCOMPARE(ConnectorCatalogue::glyphIconKeys().size(), 27);
    }

    // Shows that the first-time title and the settings title can differ for one entry. Outlook
    // Mail has the provider key "microsoft"; right after connecting, its title is the raw
    // "microsoft_outlook", while its settings label is "Outlook Mail". Zoho Books has the same
    // title in both places. Rows with an empty settingsTitle are entries without a product.
    void catalogueKeysAndTitles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("firstTime");
        QTest::addColumn<QString>("settingsTitle");
        QTest::newRow("twitter: raw key") << u"Twitter / X"_s << u"twitter"_s << u"twitter"_s << QString();
        QTest::newRow("linkedin community")
            << u"LinkedIn Community"_s << u"linkedinCommunity"_s << u"linkedinCommunity"_s << QString();
        QTest::newRow("razorpay: raw key, no provider field")
            << u"Razorpay"_s << u"razorpay"_s << u"razorpay"_s << QString();
        QTest::newRow("zoho books") << u"Zoho Books"_s << u"zoho"_s << u"Zoho Books"_s << u"Zoho Books"_s;
        QTest::newRow("outlook: titled for settings only")
            << u"Outlook Mail"_s << u"microsoft"_s << u"microsoft_outlook"_s << u"Outlook Mail"_s;
        QTest::newRow("review source keeps its key")
            << u"App Store Connect"_s << u"app_store_connect"_s << u"app_store_connect"_s << u"app_store_connect"_s;
    }
    void catalogueKeysAndTitles()
    {
        QFETCH(QString, title);
        QFETCH(QString, provider);
        QFETCH(QString, firstTime);
        QFETCH(QString, settingsTitle);
        for (const ConnectorEntry &e : ConnectorCatalogue::entries()) {
            if (e.title != title)
                continue;
            QCOMPARE(e.providerKey(), provider);
            QCOMPARE(ConnectorCatalogue::firstTimeTitle(e.providerKey(), e.product), firstTime);
            // Only a product has a label to look up; dereferencing the empty optional of an entry
            // such as Razorpay would be undefined, so the last column goes unread there.
            if (e.product)
                QCOMPARE(ConnectorCatalogue::labelForProductKey(*e.product), settingsTitle);
            return;
        }
        QFAIL("no such entry");
    }

    // ---- the view bar ----

    void viewModeAndFilterSurviveRestart()
    {
        // One connected provider is enough to tell the filter's effect: with it on, the provider
        // view must shrink to the single section "twitter".
        serveConnections(QJsonArray{QJsonObject{{u"provider"_s, u"twitter"_s}, {u"connected"_s, true}}}, {});
        {
            auto w = openPage();
            QVERIFY(w);
            QCOMPARE(w->page->viewMode(), ConnectorViewMode::function);
            QCOMPARE(keysOf(w->page->shownSections()), ConnectorCatalogue::sectionOrder(ConnectorViewMode::function));
            QVERIFY(w->page->findChild<QWidget *>(u"section:social"_s));
            QTest::mouseClick(w->page->viewControl()->segments().at(1), Qt::LeftButton);
            QTRY_COMPARE(w->page->viewMode(), ConnectorViewMode::provider);
            QTRY_VERIFY(w->page->findChild<QWidget *>(u"section:apple"_s));
            press(w->page->connectedOnlyChip());
            QTRY_VERIFY(w->page->connectedOnly());
            QTRY_COMPARE(keysOf(w->page->shownSections()), QStringList{u"twitter"_s});
            QVERIFY(w->page->entryWidget(u"Twitter / X"_s));
            QVERIFY(!w->page->entryWidget(u"LinkedIn"_s));
        }
        // The first page is gone by now, and what it chose has to come through this reset. The
        // second page can therefore know the provider view and the filter only from what was
        // stored.
        Preferences::resetForTesting();
        auto again = openPage();
        QVERIFY(again);
        QCOMPARE(again->page->viewMode(), ConnectorViewMode::provider);
        QVERIFY(again->page->connectedOnly());
        QVERIFY(again->page->connectedOnlyChip()->isChecked());
        QCOMPARE(again->page->viewControl()->value().toString(), u"provider"_s);
    }

    // A stored value that names no known view, here "grid", must fall back to the function view
    // and must not keep the page from opening.
    void unknownStoredViewIsIgnored()
    {
        Preferences::setValue(AccountsConnectionsPage::viewModeKey, u"grid"_s);
        auto w = openPage();
        QVERIFY(w);
        QCOMPARE(w->page->viewMode(), ConnectorViewMode::function);
    }

    // With the filter on and nothing connected, each section disappears but the view bar stays.
    void connectedOnlyWithNothingConnected()
    {
        Preferences::setValue(AccountsConnectionsPage::connectedOnlyKey, true);
        auto w = openPage();
        QVERIFY(w);
        QVERIFY(w->page->findChild<QWidget *>(u"accountsViewBar"_s));
        QVERIFY(w->page->shownSections().isEmpty());
        QVERIFY(!w->page->findChild<QWidget *>(u"section:social"_s));
    }

    // ---- entries ----

    void productCountsAndManageLink()
    {
        // Three different cases in one answer: Facebook with two accounts for the plural and the
        // count, YouTube with one for the singular, and Instagram, which is connected but
        // read-only.
        serveConnections({}, QJsonArray{productJson(u"meta_facebook"_s, {account(u"c1"_s, u"111"_s, u"Bakery"_s),
                                                                         account(u"c2"_s, u"222"_s, u"Catering"_s)}),
                                        productJson(u"google_youtube"_s, {account(u"c3"_s, u"333"_s)}),
                                        productJson(u"meta_instagram"_s, {account(u"c4"_s, u"444"_s)})});
        {
            auto wide = openPage(1100);
            QVERIFY(wide);
            QVERIFY(wide->page->isWide());
            const QString facebook = wide->entryTexts(u"Facebook"_s);
            // The wide card carries the count in its title. The narrow row carries it in the
            // subtitle instead, as "Manage pages and posts (2)", which is why the same "Facebook
            // (2)" must be absent there.
            QVERIFY2(facebook.contains(u"Facebook (2)"_s), qPrintable(facebook));
            QVERIFY(facebook.contains(u"[Manage 2 accounts]"_s));
            QVERIFY(facebook.contains(u"[Reconnect]"_s) && facebook.contains(u"[Disconnect]"_s));
            QVERIFY(wide->entryTexts(u"YouTube"_s).contains(u"[Manage account]"_s));
            // Read-only: no actions of its own (the card still links to its accounts).
            for (const QString &action : {u"Connect"_s, u"Reconnect"_s, u"Disconnect"_s, u"Connection settings"_s})
                QVERIFY(!wide->action(u"Instagram"_s, action));
            // Not connected: Connect only; settings-capable keys add the settings action.
            QCOMPARE(wide->action(u"Zoho Books"_s, u"Connect"_s) != nullptr, true);
            // Zoho Books isn't connected in the served data and still offers its settings, so that
            // action depends on the connector's key and not on a connection. YouTube is the
            // counterexample: connected, but without settings.
            QCOMPARE(wide->action(u"Zoho Books"_s, u"Connection settings"_s) != nullptr, true);
            QVERIFY(!wide->action(u"YouTube"_s, u"Connection settings"_s));
            press(wide->action(u"Facebook"_s, u"Manage 2 accounts"_s));
            QTRY_VERIFY(ManageAccountsSheet::current());
            QCOMPARE(ManageAccountsSheet::current()->countLabel()->text(), u"2 connected accounts"_s);
        }
        auto narrow = openPage(600);
        QVERIFY(narrow);
        QVERIFY(!narrow->page->isWide());
        const QString row = narrow->entryTexts(u"Facebook"_s);
        QVERIFY2(row.contains(u"Manage pages and posts (2)"_s), qPrintable(row));
        QVERIFY(!row.contains(u"Facebook (2)"_s));
        QVERIFY(narrow->page->entryWidget(u"Instagram"_s)->findChild<QWidget *>(u"connectedCheck"_s));
        QVERIFY(!narrow->action(u"Instagram"_s, u"Connect"_s));
        // The connected row with accounts opens the sheet.
        QTest::mouseClick(narrow->page->entryWidget(u"Facebook"_s), Qt::LeftButton, {}, QPoint(60, 10));
        QTRY_VERIFY(ManageAccountsSheet::current());
        QCOMPARE(ManageAccountsSheet::current()->rows().size(), 2);
    }

    // Settings opened from an entry name their target by product key when the entry is a product
    // (Outlook Mail) and by provider key when it isn't (Razorpay). firstTime stays false, as no
    // connection has just been made.
    void settingsActionTitles()
    {
        auto w = openPage();
        QVERIFY(w);
        press(w->action(u"Outlook Mail"_s, u"Connection settings"_s));
        press(w->action(u"Razorpay"_s, u"Connection settings"_s));
        QTRY_COMPARE(m_settingsOpened.size(), 2);
        QCOMPARE(m_settingsOpened.at(0).title, u"Outlook Mail"_s);
        QCOMPARE(m_settingsOpened.at(0).productKey, std::optional<QString>(u"microsoft_outlook"_s));
        QVERIFY(!m_settingsOpened.at(0).firstTime);
        QCOMPARE(m_settingsOpened.at(1).title, u"Razorpay"_s);
        QCOMPARE(m_settingsOpened.at(1).providerKey, std::optional<QString>(u"razorpay"_s));
        QVERIFY(!m_settingsOpened.at(1).productKey);
    }

    // ---- connecting ----

    void connectOutcomes_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("callback"); // empty: the window is closed
        QTest::addColumn<int>("initiateStatus");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QString>("firstTimeTitle"); // empty: none
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("zoho books: first-time settings")
            << u"Zoho Books"_s << u"solmek-auth://cb?status=success&provider=zoho"_s << 200
            << QStringList{u"Connected successfully!"_s} << u"Zoho Books"_s << true;
        // YouTube succeeds like the others but opens no first-time settings; the toast and the
        // refresh are all that follows.
        QTest::newRow("youtube: toast only") << u"YouTube"_s << u"solmek-auth://cb?status=success&provider=google"_s
                                             << 200 << QStringList{u"Connected successfully!"_s} << QString() << true;
        QTest::newRow("twitter: first-time under its raw key")
            << u"Twitter / X"_s << u"solmek-auth://cb?status=success&provider=twitter"_s << 200
            << QStringList{u"Connected successfully!"_s} << u"twitter"_s << true;
        // An error reported by the provider still refreshes the page, unlike a cancelled window or
        // a failed first request. The message arrives percent-encoded in the address and must be
        // shown decoded: "Scope%20denied" becomes "Scope denied".
        QTest::newRow("error status shows its message")
            << u"Zoho Books"_s << u"solmek-auth://cb?status=error&message=Scope%20denied"_s << 200
            << QStringList{u"Scope denied"_s} << QString() << true;
        QTest::newRow("cancel: nothing") << u"Zoho Books"_s << QString() << 200 << QStringList{} << QString() << false;
        // The first request already fails, so the browser step and its callback text are never
        // reached.
        QTest::newRow("initiate fails") << u"Zoho Books"_s << u"unused"_s << 500 << QStringList{u"Failed to connect"_s}
                                        << QString() << false;
    }
    // Plays one connection from the button press to its last effect. An empty callback stands for
    // a window the user closed. The expected toasts, the refresh and the first-time settings are
    // checked on each row, so a row also fails when something extra happens.
    void connectOutcomes()
    {
        QFETCH(QString, title);
        QFETCH(QString, callback);
        QFETCH(int, initiateStatus);
        QFETCH(QStringList, toasts);
        QFETCH(QString, firstTimeTitle);
        QFETCH(bool, refreshes);
        if (initiateStatus == 200)
            serveInitiate();
        else
            m_backend.on(u"POST"_s, u"/oauth/initiate-connection"_s,
                         FakeResponse::json(initiateStatus, QJsonObject{{u"message"_s, u"boom"_s}}));
        m_ui.browserCanceled = callback.isEmpty();
        m_ui.browserCallback = QUrl(callback);
        auto w = openPage();
        QVERIFY(w);
        // Taken after the page has loaded, so that only requests caused by the connection count as
        // a refresh.
        const int fetchesBefore = productFetches();
        ToastQueue::instance()->clear();
        press(w->action(title, u"Connect"_s));
        QTRY_VERIFY(!w->page->connectingKey());
        // Waits for at least the expected number of toasts. A row expecting none goes straight on,
        // and the settling that follows gives an unwanted toast or request time to turn up before
        // the comparison.
        QTRY_VERIFY(!toasts.isEmpty() ? toastTitles().size() >= toasts.size() : true);
        settleNetwork(m_backend);
        QStringList shown = toastTitles();
        // The shared client may add its own status toast on a 500.
        if (initiateStatus != 200)
            shown = shown.filter(u"Failed to connect"_s);
        QCOMPARE(shown, toasts);
        // Compares two booleans, so a refresh that shouldn't happen fails the row just as a
        // missing one does.
        QCOMPARE(productFetches() > fetchesBefore, refreshes);
        if (firstTimeTitle.isEmpty()) {
            QVERIFY(m_settingsOpened.isEmpty());
        } else {
            QTRY_COMPARE(m_settingsOpened.size(), 1);
            QCOMPARE(m_settingsOpened.first().title, firstTimeTitle);
            QVERIFY(m_settingsOpened.first().firstTime);
        }
    }

    // The delayed answer keeps the connection in progress for 300 ms, long enough to see the
    // indicator take the place of the Connect button. With an immediate answer the state could be
    // over before it was looked at.
    void spinnerWhileConnecting()
    {
        m_ui.callbackFor = [&](const QUrl &) { return QUrl(u"solmek-auth://cb?status=success&provider=twitter"_s); };
        m_backend.on(u"POST"_s, u"/oauth/initiate-connection"_s,
                     FakeResponse::json(QJsonObject{{u"connectionToken"_s, u"t1"_s}, {u"redirectUrl"_s, u"/oauth/s"_s}})
                         .withDelay(300));
        auto w = openPage();
        QVERIFY(w);
        press(w->action(u"Twitter / X"_s, u"Connect"_s));
        QTRY_COMPARE(w->page->connectingKey(), std::optional<QString>(u"twitter"_s));
        QVERIFY(w->page->entryWidget(u"Twitter / X"_s)->findChild<QWidget *>(u"connectingIndicator"_s));
        QVERIFY(!w->action(u"Twitter / X"_s, u"Connect"_s));
        QTRY_VERIFY(!w->page->connectingKey());
    }

    // Presses the same button twice with no wait in between. The second press must be ignored
    // while the first connection runs, leaving one browser session and one request.
    void doubleConnectOpensOneWindow()
    {
        serveInitiate();
        m_ui.browserCallback = QUrl(u"solmek-auth://cb?status=success&provider=zoho"_s);
        auto w = openPage();
        QVERIFY(w);
        QAbstractButton *connect = w->action(u"Zoho Books"_s, u"Connect"_s);
        press(connect);
        press(connect);
        QTRY_COMPARE(toastTitles(), QStringList{u"Connected successfully!"_s});
        // Lets a possible second connection finish its requests first; counting right after the
        // first toast could miss it.
        settleNetwork(m_backend);
        QCOMPARE(m_ui.browserSessions.size(), 1);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).size(), 1);
    }

    // These connectors open a setup page of their own in place of the browser. Only Razorpay goes
    // on to first-time settings, and only when its page reports that it was saved.
    void setupPages_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("page");
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::addColumn<bool>("firstTime");
        QTest::newRow("razorpay saved") << u"Razorpay"_s << u"RazorpayByokSetupPage"_s << std::optional<bool>(true)
                                        << true;
        QTest::newRow("razorpay left early: refresh only")
            << u"Razorpay"_s << u"RazorpayByokSetupPage"_s << std::optional<bool>() << false;
        QTest::newRow("app store") << u"App Store Connect"_s << u"AppStoreConnectSetupPage"_s
                                   << std::optional<bool>(true) << false;
        QTest::newRow("jira") << u"Jira"_s << u"JiraSetupPage"_s << std::optional<bool>(true) << false;
        QTest::newRow("telegram") << u"Telegram"_s << u"TelegramSetupPage"_s << std::optional<bool>() << false;
        QTest::newRow("openai saved") << u"OpenAI"_s << u"OpenAiSetupPage"_s << std::optional<bool>(true) << false;
        QTest::newRow("openai left") << u"OpenAI"_s << u"OpenAiSetupPage"_s << std::optional<bool>() << false;
    }
    void setupPages()
    {
        QFETCH(QString, title);
        QFETCH(QString, page);
        QFETCH(std::optional<bool>, answer);
        QFETCH(bool, firstTime);
        m_setupAnswer = answer;
        auto w = openPage();
        QVERIFY(w);
        const int before = productFetches();
        press(w->action(title, u"Connect"_s));
        QTRY_COMPARE(m_setupOpened, QStringList{page});
        // The refresh is expected on each row, including those where the page was left without an
        // answer.
        QTRY_VERIFY(productFetches() > before);
        settleNetwork(m_backend);
        // Checked after the network has settled, to show that a connector with a setup page never
        // starts the OAuth request as well.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).size(), 0);
        QCOMPARE(m_settingsOpened.size(), firstTime ? 1 : 0);
        // Razorpay is the only title with firstTime set in the table, which is why its key can be
        // written out here.
        if (firstTime) {
            QCOMPARE(m_settingsOpened.first().providerKey, std::optional<QString>(u"razorpay"_s));
            QVERIFY(!m_settingsOpened.first().productKey);
        }
    }

    // ---- disconnecting ----

    void disconnects_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("dialogTitle");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("provider") << u"Twitter / X"_s << u"Disconnect"_s << 200 << u"Disconnect Twitter?"_s
                                  << u"/oauth/disconnect/twitter"_s << QStringList{u"Twitter disconnected"_s};
        QTest::newRow("provider fails") << u"Twitter / X"_s << u"Disconnect"_s << 500 << u"Disconnect Twitter?"_s
                                        << u"/oauth/disconnect/twitter"_s
                                        << QStringList{u"Failed to disconnect Twitter"_s};
        QTest::newRow("product") << u"Facebook"_s << u"Disconnect"_s << 200 << u"Disconnect?"_s
                                 << u"/oauth/disconnect-product/meta_facebook"_s
                                 << QStringList{u"Disconnected successfully"_s};
        QTest::newRow("product fails") << u"Facebook"_s << u"Disconnect"_s << 500 << u"Disconnect?"_s
                                       << u"/oauth/disconnect-product/meta_facebook"_s
                                       << QStringList{u"Failed to disconnect"_s};
        QTest::newRow("cancelled") << u"Facebook"_s << u"Cancel"_s << 200 << u"Disconnect?"_s << QString()
                                   << QStringList{};
    }
    // Both kinds of connection are served in each row, and both routes answer with the row's
    // status, so the title alone decides which path is taken.
    void disconnects()
    {
        QFETCH(QString, title);
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(QString, dialogTitle);
        QFETCH(QString, path);
        QFETCH(QStringList, toasts);
        serveConnections(QJsonArray{QJsonObject{{u"provider"_s, u"twitter"_s}, {u"connected"_s, true}}},
                         QJsonArray{productJson(u"meta_facebook"_s, {account(u"c1"_s, u"111"_s)})});
        m_backend.on(u"POST"_s, u"/oauth/disconnect/:p"_s, FakeResponse::json(status, QJsonObject{}));
        m_backend.on(u"POST"_s, u"/oauth/disconnect-product/:p"_s, FakeResponse::json(status, QJsonObject{}));
        auto w = openPage();
        QVERIFY(w);
        ToastQueue::instance()->clear();
        press(w->action(title, u"Disconnect"_s));
        QTRY_VERIFY(qobject_cast<ElegantDialogFrame *>(w->top()));
        auto *dialog = qobject_cast<ElegantDialogFrame *>(w->top());
        QVERIFY(readTexts(dialog).contains(dialogTitle));
        QTest::mouseClick(childWithText(dialog, answer), Qt::LeftButton);
        // There is no event to wait for when nothing should happen, so the cancelled row lets the
        // network settle and then looks through all recorded requests.
        if (path.isEmpty()) {
            settleNetwork(m_backend);
            for (const FakeRequest &r : m_backend.requests())
                QVERIFY(!r.path.contains(u"disconnect"_s));
        } else {
            QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, path).size(), 1);
        }
        // The missing first letter is deliberate: the filter is case-sensitive, and "isconnect"
        // matches both "Disconnected successfully" and "Failed to disconnect". Toasts about other
        // things, such as a general one for a 500, drop out.
        QTRY_COMPARE(toastTitles().filter(u"isconnect"_s), toasts);
    }

    // ---- the manage-accounts sheet ----

    void sheetRows()
    {
        // Answers by connection id, which gives the three rows three different states: c1 has a
        // failed stream, c2 an active one, and c3 gets a 404 and so has no stream at all.
        m_backend.on(u"GET"_s, u"/bios/input-streams/by-connection"_s, [](const FakeRequest &r) {
            const QString id = r.queryValue(u"connectionId"_s);
            if (id == u"c1"_s)
                return FakeResponse::json(
                    QJsonObject{{u"id"_s, u"s1"_s}, {u"provider"_s, u"facebook"_s}, {u"status"_s, u"FAILED"_s}});
            if (id == u"c2"_s)
                return FakeResponse::json(
                    QJsonObject{{u"id"_s, u"s2"_s}, {u"provider"_s, u"facebook"_s}, {u"status"_s, u"ACTIVE"_s}});
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No stream"_s}});
        });
        m_backend.on(u"POST"_s, u"/connections/:id/sync-now"_s, FakeResponse::json(QJsonObject{}));
        serveConnections({}, QJsonArray{productJson(u"meta_facebook"_s, {account(u"c1"_s, u"111"_s, u"Bakery"_s),
                                                                         account(u"c2"_s, u"222"_s, u"222"_s),
                                                                         account(u"c3"_s, u"333"_s)})});
        auto w = openPage();
        QVERIFY(w);
        press(w->action(u"Facebook"_s, u"Manage 3 accounts"_s));
        QTRY_VERIFY(ManageAccountsSheet::current());
        ManageAccountsSheet *sheet = ManageAccountsSheet::current();
        QCOMPARE(sheet->titleLabel()->text(), u"Facebook"_s);
        QCOMPARE(sheet->countLabel()->text(), u"3 connected accounts"_s);
        const QList<ManageAccountRow *> rows = sheet->rows();
        QCOMPARE(rows.size(), 3);
        // Each row loads its stream separately. Until all three are done, the buttons and chips
        // checked below may not have their final state. The size check above keeps the indexing in
        // range.
        QTRY_VERIFY(!rows[0]->isLoadingStream() && !rows[1]->isLoadingStream() && !rows[2]->isLoadingStream());
        // Failed stream: chip, re-grant text, Reconnect beside the outlined Sync now.
        QCOMPARE(rows[0]->nameLabel()->text(), u"Bakery"_s);
        QCOMPARE(rows[0]->idLabel()->text(), u"111"_s);
        // isVisibleTo asks whether the chip would show if the row did, so the result doesn't
        // depend on the sheet's own visibility or on scrolling.
        QVERIFY(rows[0]->pausedChip()->isVisibleTo(rows[0]));
        QCOMPARE(rows[0]->statusLabel()->text(),
                 u"Re-grant access so I can keep watching for you. I'll pick up where I left off."_s);
        QVERIFY(rows[0]->reconnectButton()->isVisibleTo(rows[0]));
        QCOMPARE(rows[0]->syncButton()->text(), u"Sync now"_s);
        // A label equal to the vendor id: one line; a healthy stream: one Sync now.
        QVERIFY(!rows[1]->idLabel());
        QVERIFY(!rows[1]->pausedChip()->isVisibleTo(rows[1]));
        QVERIFY(!rows[1]->reconnectButton()->isVisibleTo(rows[1]));
        QVERIFY(rows[1]->syncButton()->isVisibleTo(rows[1]));
        // No stream: no buttons, no chip, the vendor id as its name.
        QCOMPARE(rows[2]->nameLabel()->text(), u"333"_s);
        QVERIFY(!rows[2]->syncButton()->isVisibleTo(rows[2]));
        QVERIFY(!rows[2]->pausedChip()->isVisibleTo(rows[2]));
        QVERIFY(rows[2]->settingsButton()->isVisibleTo(rows[2]));
        QCOMPARE(rows[2]->disconnectButton()->toolTip(), u"Disconnect this account"_s);

        ToastQueue::instance()->clear();
        press(rows[1]->syncButton());
        QTRY_COMPARE(toastTitles(), QStringList{u"I'm pulling the latest now"_s});
        // The route was registered with a placeholder for the id, so the exact path is what proves
        // that the second row synced its own connection.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/connections/c2/sync-now"_s).size(), 1);
        QCOMPARE(rows[1]->statusLabel()->text(), u"Pulled fresh just now"_s);

        // The settings of one account: the sheet closes, the page opens for that connection.
        press(rows[2]->settingsButton());
        QTRY_COMPARE(m_settingsOpened.size(), 1);
        QCOMPARE(m_settingsOpened.first().connectionId, std::optional<QString>(u"c3"_s));
        QCOMPARE(m_settingsOpened.first().title, u"Facebook"_s);
        // The rows are widgets of the sheet, so the pointers collected above must not be used once
        // it has closed.
        QTRY_VERIFY(!ManageAccountsSheet::current());
    }

    // Goes through the failures a single account can have, in one open sheet: a sync that is
    // refused, a reconnect that is cancelled and a reconnect that succeeds. Toasts are cleared
    // between the steps so that each comparison sees only its own.
    void sheetSyncFailsAndReconnects()
    {
        m_backend.on(u"GET"_s, u"/bios/input-streams/by-connection"_s,
                     FakeResponse::json(
                         QJsonObject{{u"id"_s, u"s1"_s}, {u"provider"_s, u"facebook"_s}, {u"status"_s, u"FAILED"_s}}));
        m_backend.on(u"POST"_s, u"/connections/:id/sync-now"_s, FakeResponse::json(500, QJsonObject{}));
        serveInitiate();
        serveConnections({}, QJsonArray{productJson(u"meta_facebook"_s, {account(u"c1"_s, u"111"_s, u"Bakery"_s)})});
        auto w = openPage();
        QVERIFY(w);
        press(w->action(u"Facebook"_s, u"Manage account"_s));
        QTRY_VERIFY(ManageAccountsSheet::current());
        ManageAccountRow *row = ManageAccountsSheet::current()->rows().first();
        QTRY_VERIFY(row->isFailed());
        QCOMPARE(ManageAccountsSheet::current()->countLabel()->text(), u"1 connected account"_s);
        ToastQueue::instance()->clear();
        press(row->syncButton());
        QTRY_COMPARE(toastTitles(), QStringList{u"I couldn't kick off a sync"_s});
        // A failed sync has to end the busy state as well, or the button could not be used again.
        QVERIFY(!row->isSyncing());

        // A cancelled reconnect stays silent; a successful one says so and refreshes the page.
        ToastQueue::instance()->clear();
        m_ui.browserCanceled = true;
        press(row->reconnectButton());
        // Waiting for the browser session first matters: isReconnecting is also false before the
        // attempt has begun, so the next line alone could pass too early.
        QTRY_COMPARE(m_ui.browserSessions.size(), 1);
        QTRY_VERIFY(!row->isReconnecting());
        settleNetwork(m_backend);
        QVERIFY(toastTitles().isEmpty());
        m_ui.browserCanceled = false;
        m_ui.browserCallback = QUrl(u"solmek-auth://cb?status=success&provider=facebook"_s);
        const int before = productFetches();
        press(row->reconnectButton());
        QTRY_COMPARE(toastTitles(), QStringList{u"Back online"_s});
        QTRY_VERIFY(productFetches() > before);
        // The cancelled attempt sent a request too, so the last one belongs to the successful
        // reconnect.
        const QJsonObject initiate =
            QJsonDocument::fromJson(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).last().body)
                .object();
        // A reconnect names the provider reported by the stream, "facebook", and sends no product
        // key. Connecting another account does the opposite and sends "meta_facebook" as the
        // product.
        QCOMPARE(initiate.value(u"provider"_s).toString(), u"facebook"_s);
        QVERIFY(!initiate.contains(u"product"_s));
    }

    void sheetDisconnectsOneAccount_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("done: page refreshes") << 200 << QStringList{};
        QTest::newRow("fails") << 500 << QStringList{u"Could not disconnect that account. Try again."_s};
    }
    // Removes one of two accounts. The sheet closes whether the request succeeds or fails; success
    // shows no toast and refreshes the page, while failure is reported by a toast.
    void sheetDisconnectsOneAccount()
    {
        QFETCH(int, status);
        QFETCH(QStringList, toasts);
        // No account has a stream here, which keeps sync and reconnect out of this test.
        m_backend.on(u"GET"_s, u"/bios/input-streams/by-connection"_s, FakeResponse::json(404, QJsonObject{}));
        m_backend.on(u"POST"_s, u"/oauth/disconnect-connection/:id"_s, FakeResponse::json(status, QJsonObject{}));
        serveConnections({}, QJsonArray{productJson(u"meta_facebook"_s, {account(u"c1"_s, u"111"_s, u"Bakery"_s),
                                                                         account(u"c2"_s, u"222"_s)})});
        auto w = openPage();
        QVERIFY(w);
        press(w->action(u"Facebook"_s, u"Manage 2 accounts"_s));
        QTRY_VERIFY(ManageAccountsSheet::current());
        press(ManageAccountsSheet::current()->rows().first()->disconnectButton());
        QTRY_VERIFY(qobject_cast<ElegantDialogFrame *>(w->top()));
        auto *dialog = qobject_cast<ElegantDialogFrame *>(w->top());
        QVERIFY(readTexts(dialog).contains(u"Disconnect Bakery?"_s));
        QVERIFY(readTexts(dialog).contains(
            u"This will remove just this one account. Other connected accounts on this product stay active."_s));
        const int before = productFetches();
        ToastQueue::instance()->clear();
        QTest::mouseClick(childWithText(dialog, u"Disconnect"_s), Qt::LeftButton);
        // The id in the path shows that only the chosen account, c1, is removed and not the whole
        // product.
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/disconnect-connection/c1"_s).size(), 1);
        QTRY_VERIFY(!ManageAccountsSheet::current());
        if (status == 200)
            QTRY_VERIFY(productFetches() > before);
        QTRY_COMPARE(toastTitles(), toasts);
    }

    // Adding an account from the sheet closes it and starts a normal product connection, so the
    // toast is the one used for a first connection and not the reconnect's "Back online".
    void sheetConnectAnother()
    {
        serveInitiate();
        m_ui.browserCallback = QUrl(u"solmek-auth://cb?status=success&provider=facebook"_s);
        serveConnections({}, QJsonArray{productJson(u"meta_facebook"_s, {account(u"c1"_s, u"111"_s)})});
        auto w = openPage();
        QVERIFY(w);
        press(w->action(u"Facebook"_s, u"Manage account"_s));
        QTRY_VERIFY(ManageAccountsSheet::current());
        press(ManageAccountsSheet::current()->connectAnotherButton());
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).size(), 1);
        QTRY_VERIFY(!ManageAccountsSheet::current());
        const QJsonObject initiate =
            QJsonDocument::fromJson(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).first().body)
                .object();
        QCOMPARE(initiate.value(u"product"_s).toString(), u"meta_facebook"_s);
        QTRY_COMPARE(toastTitles(), QStringList{u"Connected successfully!"_s});
    }

    // ---- the review glyph ----

    void reviewGlyph_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("image");
        QTest::newRow("business profile") << u"google_business_profile"_s << true;
        QTest::newRow("play console") << u"google_play_console"_s << false;
        QTest::newRow("app store") << u"app_store_connect"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    // Checks each key in light and dark mode. The expected tint is read after the mode is set, so
    // it follows the theme, and the size stays 18 by 18 with or without an image. An empty key
    // must still give a usable glyph.
    void reviewGlyph()
    {
        QFETCH(QString, key);
        QFETCH(bool, image);
        for (const bool dark : {false, true}) {
            setDarkMode(dark);
            ReviewProviderGlyph glyph(key);
            QCOMPARE(glyph.drawsImage(), image);
            QCOMPARE(glyph.tint(), AppTheme::txtSecondary(&glyph));
            QCOMPARE(glyph.size(), QSize(18, 18));
        }
        // The mode outlives the glyph, so it is set back to light for whatever runs next.
        setDarkMode(false);
    }
};

// Supplies main() and the application object the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AccountsConnectionsTest)
#include "tst_accounts_connections.moc"
