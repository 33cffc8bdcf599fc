// The accounts and connections page, wide and narrow, and its manage-accounts sheet, over
// connections answered by a fake backend in this process.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/connections/accounts_connections_page.h"
#include "features/connections/manage_accounts_sheet.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Without a label the key is left out altogether, rather than sent as an empty string.
QJsonObject account(const QString &id, const QString &vendorId, const QString &label = {})
{
    QJsonObject o{{u"id"_s, id}, {u"providerAccountId"_s, vendorId}};
    if (!label.isEmpty())
        o.insert(u"accountLabel"_s, label);
    return o;
}

// The flag and the count are derived from the list, so they cannot disagree with it: one account
// gives connected true and a count of 1, an empty list gives false and 0.
QJsonObject product(const QString &key, const QJsonArray &accounts)
{
    return QJsonObject{{u"product"_s, key},
                       {u"connected"_s, !accounts.isEmpty()},
                       {u"accountCount"_s, accounts.size()},
                       {u"connections"_s, accounts}};
}

// Feeds both the backend's product answer and the sheet's inputs, so the page and the sheet show
// the same two accounts.
QJsonArray facebookAccounts()
{
    return {account(u"conn_fb_01"_s, u"104882917736251"_s, u"Harbour Bakery"_s),
            account(u"conn_fb_02"_s, u"109331204417785"_s, u"Harbour Bakery Catering"_s)};
}

// Built with its routes on the first call and reused by the later shots. The application object
// owns it, so it outlives the window of a single shot.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    // A failed listen only warns. The backend is still kept and returned, so later calls do not
    // try again.
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    QJsonArray providers;
    for (const char *p : {"twitter", "linkedin", "google", "facebook"})
        providers.append(QJsonObject{{u"provider"_s, QString::fromLatin1(p)}, {u"connected"_s, true}});
    backend->on(u"GET"_s, u"/oauth/connections"_s, FakeResponse::json(QJsonObject{{u"data"_s, providers}}));
    const QJsonArray products{
        product(u"google_youtube"_s, {account(u"conn_yt_01"_s, u"UC7f3kQm2rLxP0aZ"_s, u"Harbour Bakery"_s)}),
        product(u"meta_facebook"_s, facebookAccounts()),
        product(u"meta_instagram"_s, {account(u"conn_ig_01"_s, u"17841402231907"_s, u"harbourbakery"_s)}),
        product(u"zoho_books"_s, {account(u"conn_zb_01"_s, u"60012345678"_s, u"Harbour Bakery Ltd"_s)})};
    backend->on(u"GET"_s, u"/oauth/product-connections"_s, FakeResponse::json(QJsonObject{{u"data"_s, products}}));
    // The answer follows from the id asked for: conn_fb_02 gives stream_conn_fb_02 with FAILED,
    // while conn_fb_01 gives stream_conn_fb_01 with ACTIVE. That puts one failed account beside a
    // working one.
    backend->on(u"GET"_s, u"/bios/input-streams/by-connection"_s, [](const FakeRequest &r) {
        const bool failed = r.queryValue(u"connectionId"_s) == u"conn_fb_02"_s;
        return FakeResponse::json(QJsonObject{{u"id"_s, u"stream_"_s + r.queryValue(u"connectionId"_s)},
                                              {u"provider"_s, u"facebook"_s},
                                              {u"status"_s, failed ? u"FAILED"_s : u"ACTIVE"_s}});
    });
    return *backend;
}

// The hosts point at the fake backend while the shot loads, then go back for the shots after.
void useBackendFor(int ms)
{
    const QString origin = backend().origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    // The timer hangs on the application, not on the page, so the hosts go back even if the page
    // is destroyed first.
    QTimer::singleShot(ms, qApp, [origin] {
        // Resets only while the hosts still point here, since another shot may have moved them in
        // the meantime. The prefix test also matches a base URL that adds a path to the origin.
        if (EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

QWidget *page(QWidget *window, QSize size)
{
    // Comes before the page is constructed, so its first reads find the fake backend. The page
    // shots settle for 800 ms, so the hosts are back after 600 ms, while the page is still up.
    useBackendFor(600);
    window->resize(size);
    return new AccountsConnectionsPage;
}

} // namespace

SOLMEK_SHOT(
    "accounts-page-wide", [](QWidget *window) { return page(window, QSize(1100, 1400)); }, QSize(1100, 1400), 800);
SOLMEK_SHOT(
    "accounts-page-narrow", [](QWidget *window) { return page(window, QSize(560, 1400)); }, QSize(560, 1400), 800);
SOLMEK_SHOT(
    "accounts-manage-sheet",
    [](QWidget *window) -> QWidget * {
        useBackendFor(900);
        window->resize(760, 640);
        // The window is shown and its events handled before the sheet opens, so the sheet meets a
        // window that already has its size.
        window->show();
        QCoreApplication::processEvents();
        ManageAccountsSheet::Inputs inputs;
        inputs.provider = u"facebook"_s;
        inputs.product = u"meta_facebook"_s;
        inputs.title = u"Facebook"_s;
        for (const QJsonValue &a : facebookAccounts()) {
            // An entry that does not parse is left out of the sheet instead of stopping the shot.
            if (std::optional<ProductConnectionAccount> parsed = ProductConnectionAccount::fromJson(a.toObject()))
                inputs.accounts.append(*parsed);
        }
        // A third account, this one without a label. The backend's product list does not have it,
        // but the stream route would answer ACTIVE for it, as for any id other than conn_fb_02.
        inputs.accounts.append(*ProductConnectionAccount::fromJson(account(u"conn_fb_03"_s, u"112200334455"_s)));
        auto t = ManageAccountsSheet::show(window, std::move(inputs));
        Q_UNUSED(t);
        return nullptr;
    },
    QSize(760, 640), 900);

} // namespace solmek::shots
