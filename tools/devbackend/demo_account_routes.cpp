/*
 * Answers for a set of demo accounts on two hosts: "auth" gets sign-in, token refresh and the
 * connections to outside accounts, "api" gets the session, the profile and the onboarding status.
 * Accounts come from a JSON file and are copied into the handlers, which find the caller by
 * comparing the bearer token. What changes during a run is reached through pointers: profile
 * edits, the onboarding walk and one connection set per account. The replies lay these changes
 * over the file's data and never rewrite the file. On the auth host the connection routes must be
 * registered before the general "/oauth/:provider".
 */
#include "demo_account_routes.h"

#include "config/brand_config.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// The error shape of the account routes: a short code for programs and a message for people,
// without the "status" and "data" wrapper.
FakeResponse errorAnswer(int status, const QString &error, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"error"_s, error}, {u"message"_s, message}});
}

// Shared by login and refresh, so a refresh hands out the same pair of tokens again. The lifetime
// is only reported: requests are matched by token alone and nothing here counts it down.
QJsonObject tokenBody(const DemoAccount &account)
{
    return {{u"access_token"_s, account.accessToken},
            {u"refresh_token"_s, account.refreshToken},
            {u"expires_in"_s, account.expiresIn}};
}

// Only the brand's own callback schemes ("<brand>-auth://"): the page must not become an open
// redirect that hands tokens to any address.
bool isCallbackAddress(const QString &path)
{
    const QUrl url(path);
    return url.isValid() && url.scheme().endsWith(QLatin1String("-auth")) && path.startsWith(url.scheme() + u"://"_s);
}

// The demo workspace's outside accounts: what the two lists answer, changed by connects and
// disconnects while the devbackend runs.
struct OAuthFixture {
    // What a started connect is for, held until the browser opens the start page. The product is
    // empty when the client asked for a provider only.
    struct Pending {
        QString provider;
        QString product;
    };
    // Provider flags are kept apart from the product list below. A finished connect can change
    // both, a disconnect only the one it names. QMap iterates by key, so the reply lists providers
    // alphabetically and not in the order written here.
    QMap<QString, bool> providers{{u"twitter"_s, true},   {u"linkedin"_s, true}, {u"linkedinCommunity"_s, false},
                                  {u"facebook"_s, true},  {u"google"_s, true},   {u"reddit"_s, false},
                                  {u"snapchat"_s, false}, {u"zoho"_s, false},    {u"slack"_s, true}};
    // Kept as the JSON that is sent. Each entry repeats its state in "connections", "accountCount"
    // and "connected", so code that changes one must update all three.
    QJsonArray products;
    QMap<QString, Pending> pending; // connection token → what it connects
    // Only goes up, so an id given to a new account is not handed out again after a disconnect.
    int nextAccount = 1;

    OAuthFixture()
    {
        const auto account = [](const QString &id, const QString &vendorId, const QString &label) {
            QJsonObject o{{u"id"_s, id}, {u"providerAccountId"_s, vendorId}};
            // An empty label leaves the key out, so clients also meet an account without a name,
            // such as the Gmail one.
            if (!label.isEmpty())
                o.insert(u"accountLabel"_s, label);
            return o;
        };
        const auto product = [](const QString &key, const QString &provider, const QString &label,
                                const QJsonArray &accounts) {
            // The flag and the count are derived from the accounts, so the seeded entries agree
            // with themselves: an empty list gives connected false and a count of 0.
            return QJsonObject{{u"product"_s, key},
                               {u"provider"_s, provider},
                               {u"label"_s, label},
                               {u"connected"_s, !accounts.isEmpty()},
                               {u"accountCount"_s, accounts.size()},
                               {u"connections"_s, accounts}};
        };
        products = {
            product(u"google_youtube"_s, u"google"_s, u"YouTube"_s,
                    {account(u"conn_yt_01"_s, u"UC7f3kQm2rLxP0aZ"_s, u"Harbour Bakery"_s)}),
            product(u"meta_facebook"_s, u"facebook"_s, u"Facebook Pages"_s,
                    {account(u"conn_fb_01"_s, u"104882917736251"_s, u"Harbour Bakery"_s),
                     account(u"conn_fb_02"_s, u"109331204417785"_s, u"Harbour Bakery Catering"_s)}),
            // Comes with the Facebook connection: listed, with no actions of its own.
            product(u"meta_instagram"_s, u"facebook"_s, u"Instagram"_s,
                    {account(u"conn_ig_01"_s, u"17841402231907"_s, u"harbourbakery"_s)}),
            product(u"meta_whatsapp"_s, u"facebook"_s, u"WhatsApp Business"_s, {}),
            product(u"google_gmail"_s, u"google"_s, u"Gmail"_s,
                    {account(u"conn_gm_01"_s, u"orders@harbourbakery.example"_s, QString())}),
            product(u"microsoft_outlook"_s, u"microsoft"_s, u"Outlook"_s, {}),
            product(u"zoho_books"_s, u"zoho"_s, u"Zoho Books"_s, {}),
        };
    }

    // Builds the provider list anew on each call from the flags, so a connect or disconnect shows
    // at once.
    QJsonArray connections() const
    {
        QJsonArray out;
        for (auto it = providers.cbegin(); it != providers.cend(); ++it) {
            QJsonObject o{{u"provider"_s, it.key()}, {u"connected"_s, it.value()}};
            // A provider that is off sends scope as null, while the two dates below are left out
            // entirely; clients have to cope with both forms.
            o.insert(u"scope"_s, it.value() ? QJsonValue(u"read write"_s) : QJsonValue());
            if (it.value()) {
                o.insert(u"expiresAt"_s, u"2027-03-01T09:00:00Z"_s);
                o.insert(u"lastUpdated"_s, u"2026-12-20T16:42:00Z"_s);
            }
            out.append(o);
        }
        return out;
    }

    // Adds an account to the product (or marks the provider connected) after a finished connect.
    void connect(const Pending &what)
    {
        // The index operator adds a missing key. Microsoft has a product but no entry in the
        // seeded map, so its first connect makes it appear in the provider list.
        providers[what.provider] = true;
        for (qsizetype i = 0; i < products.size(); ++i) {
            QJsonObject p = products[i].toObject();
            // An empty product matches no entry, so a connect for a provider alone changes just
            // the flag above.
            if (p.value(u"product"_s).toString() != what.product)
                continue;
            QJsonArray accounts = p.value(u"connections"_s).toArray();
            // Numbered per account set and only when a product was found. The first new account
            // gets the id "conn_new_1", the vendor id "acct-1" and the label "Harbour Bakery (1)".
            const QString n = QString::number(nextAccount++);
            accounts.append(QJsonObject{{u"id"_s, u"conn_new_"_s + n},
                                        {u"providerAccountId"_s, u"acct-"_s + n},
                                        {u"accountLabel"_s, u"Harbour Bakery ("_s + n + u")"_s}});
            p.insert(u"connections"_s, accounts);
            p.insert(u"accountCount"_s, accounts.size());
            p.insert(u"connected"_s, true);
            // toObject and toArray gave copies, so nothing is changed in the list until the object
            // is written back here.
            products[i] = p;
        }
    }

    // Removes all accounts of a product at once. True means the product exists, even if nothing
    // was connected; false is returned only for an unknown key.
    bool disconnectProduct(const QString &key)
    {
        for (qsizetype i = 0; i < products.size(); ++i) {
            QJsonObject p = products[i].toObject();
            if (p.value(u"product"_s).toString() != key)
                continue;
            p.insert(u"connections"_s, QJsonArray());
            p.insert(u"accountCount"_s, 0);
            p.insert(u"connected"_s, false);
            products[i] = p;
            return true;
        }
        return false;
    }

    // Removes a single account, wherever it sits, and returns false if no product holds the id.
    bool disconnectConnection(const QString &id)
    {
        for (qsizetype i = 0; i < products.size(); ++i) {
            QJsonObject p = products[i].toObject();
            QJsonArray accounts = p.value(u"connections"_s).toArray();
            for (qsizetype j = 0; j < accounts.size(); ++j) {
                if (accounts[j].toObject().value(u"id"_s).toString() != id)
                    continue;
                // The function returns right after this removal, so the inner loop never goes on
                // over an array whose positions have shifted.
                accounts.removeAt(j);
                p.insert(u"connections"_s, accounts);
                p.insert(u"accountCount"_s, accounts.size());
                // The product stays connected until its last account goes. Facebook Pages starts
                // with two: removing conn_fb_01 leaves a count of 1 and true, removing conn_fb_02
                // then gives 0 and false.
                p.insert(u"connected"_s, !accounts.isEmpty());
                products[i] = p;
                return true;
            }
        }
        return false;
    }
};

// A brand outside the two listed, or none at all, falls back to the running build's own brand, so
// the query cannot choose a scheme freely: "velsaron" gives "velsaron-auth".
QString callbackSchemeFor(const QString &brand)
{
    const bool known = brand == QLatin1String("solmek") || brand == QLatin1String("velsaron");
    return (known ? brand : BrandConfig::effectiveBrand()) + u"-auth"_s;
}

QString callbackLocation(const QString &scheme, const QList<QPair<QString, QString>> &items)
{
    QUrlQuery query;
    // Encoded before it is added, because QUrlQuery takes a percent sign as the start of an
    // encoded character and leaves a plus as it is. "Account connected" travels as
    // "Account%20connected".
    for (const auto &item : items)
        query.addQueryItem(item.first, QString::fromUtf8(QUrl::toPercentEncoding(item.second)));
    return scheme + u"://oauth-callback?"_s + query.query(QUrl::FullyEncoded);
}

// The account whose access token the request carries, or null.
const DemoAccount *accountOf(const QList<DemoAccount> &accounts, const FakeRequest &r)
{
    // The whole header is compared, so "Bearer", the single space and the token must match
    // exactly, capitals included.
    const QString authorization = r.header(u"Authorization"_s);
    for (const DemoAccount &account : accounts) {
        // The pointer leads into the list passed in, so it is good only while that list exists
        // unchanged; the handlers pass the copy they captured.
        if (authorization == QStringLiteral("Bearer ") + account.accessToken)
            return &account;
    }
    return nullptr;
}

FakeResponse unauthorised() { return errorAnswer(401, u"unauthorized"_s, u"Invalid or expired token"_s); }

// The OAuth connections of the auth host, one set per account. Installed before the browser
// sign-in's "/oauth/:provider", which would otherwise answer the two lists.
void installOAuthConnectionRoutes(const QList<DemoAccount> &accounts, const QString &signInOutcome,
                                  FakeBackend &backend)
{
    // Runs parallel to accounts: the set at position i belongs to the account at position i.
    // Filtering or sorting one of the two would give callers someone else's connections.
    QList<std::shared_ptr<OAuthFixture>> fixtures;
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        auto fixture = std::make_shared<OAuthFixture>();
        // Switches off the providers the account's file names, before a route can read the set.
        // The product list is not touched by this.
        for (const QString &provider : accounts.at(i).disconnectedProviders)
            fixture->providers[provider] = false;
        fixtures.append(fixture);
    }
    // The request's account's set, or null.
    const auto stateOf = [accounts, fixtures](const FakeRequest &r) -> std::shared_ptr<OAuthFixture> {
        const DemoAccount *account = accountOf(accounts, r);
        // Subtracting the start of the list from the found pointer gives the account's position,
        // so the third account yields 2. This works because accountOf searched this same captured
        // list.
        return account ? fixtures.at(account - accounts.constData()) : nullptr;
    };

    backend.on(u"POST"_s, u"/oauth/initiate-connection"_s, [stateOf](const FakeRequest &r) {
        const auto state = stateOf(r);
        if (!state)
            return unauthorised();
        const QJsonObject body = r.jsonObject();
        const QString provider = body.value(u"provider"_s).toString();
        // Checked before a token is made, so a refused request leaves nothing pending.
        if (provider.isEmpty() || body.value(u"origin"_s).toString() != QLatin1String("APP"))
            return errorAnswer(400, u"invalid_request"_s, u"provider and origin APP are required"_s);
        const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Ties the token to this account's set. The start page depends on it, since the browser
        // arrives there without a bearer.
        state->pending.insert(token, {provider, body.value(u"product"_s).toString()});
        // The answer is not wrapped in {status, data}: the client reads both keys at the top.
        return FakeResponse::json(QJsonObject{{u"connectionToken"_s, token},
                                              {u"redirectUrl"_s, u"/oauth/connect/start?connectionToken="_s + token}});
    });
    // The vendor's consent is skipped: the start page finishes the connect and goes straight
    // back to the brand's callback scheme. The browser sends no bearer: the token names the set.
    backend.on(u"GET"_s, u"/oauth/connect/start"_s, [fixtures, signInOutcome](const FakeRequest &r) {
        // Worked out first because each redirect below, successful or not, has to return to the
        // same app.
        const QString scheme = callbackSchemeFor(r.queryValue(u"brand"_s));
        const QString token = r.queryValue(u"connectionToken"_s);
        // Answers with a plain page and no redirect, so the app hears nothing until the user
        // closes the window. The token stays pending.
        if (signInOutcome == QLatin1String("cancel"))
            return FakeResponse::text(
                200, "<html><body><p>Close this window to cancel the connection.</p></body></html>", "text/html");
        // Fails before the token is looked up, so this outcome is the same for a valid link and an
        // unknown one.
        if (signInOutcome == QLatin1String("error"))
            return FakeResponse::text(302, "Redirecting", "text/plain")
                .withHeader("Location",
                            callbackLocation(scheme, {{u"status"_s, u"error"_s},
                                                      {u"message"_s, u"The vendor refused the connection."_s}})
                                .toUtf8());
        std::shared_ptr<OAuthFixture> state;
        // The sets of all accounts are searched. Tokens are fresh UUIDs, so at most one set holds
        // it.
        for (const auto &fixture : fixtures) {
            if (fixture->pending.contains(token))
                state = fixture;
        }
        QString location;
        // No set knows the token if it was never issued or was already used. The branch after this
        // one takes the token out of pending as it reads it, so reloading a finished page lands
        // here, also after the refusal of that one vendor.
        if (!state) {
            location = callbackLocation(
                scheme, {{u"status"_s, u"error"_s}, {u"message"_s, u"This connection link has expired. Try again."_s}});
        } else if (const OAuthFixture::Pending what = state->pending.take(token); what.provider == u"reddit"_s) {
            // One vendor refuses, so the clients' failed sign-in can be tried by hand.
            location = callbackLocation(scheme, {{u"status"_s, u"error"_s},
                                                 {u"provider"_s, what.provider},
                                                 {u"message"_s, u"Reddit refused the connection. Try again later."_s}});
        } else {
            // The account is added before the redirect is sent, so the app finds it in the lists
            // as soon as the callback arrives.
            state->connect(what);
            QList<QPair<QString, QString>> items{
                {u"status"_s, u"success"_s}, {u"provider"_s, what.provider}, {u"message"_s, u"Account connected"_s}};
            // Only named when the connect was for a product, so the app can tell the two kinds
            // apart by the presence of the key.
            if (!what.product.isEmpty())
                items.append({u"product"_s, what.product});
            location = callbackLocation(scheme, items);
        }
        return FakeResponse::text(302, "Redirecting", "text/plain").withHeader("Location", location.toUtf8());
    });
    backend.on(u"GET"_s, u"/oauth/connections"_s, [stateOf](const FakeRequest &r) {
        const auto state = stateOf(r);
        if (!state)
            return unauthorised();
        return FakeResponse::json(QJsonObject{{u"data"_s, state->connections()}});
    });
    backend.on(u"GET"_s, u"/oauth/product-connections"_s, [stateOf](const FakeRequest &r) {
        const auto state = stateOf(r);
        if (!state)
            return unauthorised();
        return FakeResponse::json(QJsonObject{{u"data"_s, state->products}});
    });
    backend.on(u"POST"_s, u"/oauth/disconnect/:provider"_s, [stateOf](const FakeRequest &r) {
        const auto state = stateOf(r);
        if (!state)
            return unauthorised();
        const QString provider = r.param(u"provider"_s);
        // Tested first because the index operator below would otherwise add an unknown name to the
        // map. A provider that is already off still answers success.
        if (!state->providers.contains(provider))
            return errorAnswer(404, u"not_found"_s, u"No connection for this provider"_s);
        state->providers[provider] = false;
        return FakeResponse::json(QJsonObject{{u"success"_s, true}});
    });
    backend.on(u"POST"_s, u"/oauth/disconnect-product/:product"_s, [stateOf](const FakeRequest &r) {
        const auto state = stateOf(r);
        if (!state)
            return unauthorised();
        // The 404 is for a product key that does not exist; repeating the disconnect of a known
        // product succeeds again.
        if (!state->disconnectProduct(r.param(u"product"_s)))
            return errorAnswer(404, u"not_found"_s, u"No connection for this product"_s);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}});
    });
    backend.on(u"POST"_s, u"/oauth/disconnect-connection/:id"_s, [stateOf](const FakeRequest &r) {
        const auto state = stateOf(r);
        if (!state)
            return unauthorised();
        // Unlike a product, an account is gone once removed, so a second call with the same id
        // gives the 404.
        if (!state->disconnectConnection(r.param(u"id"_s)))
            return errorAnswer(404, u"not_found"_s, u"No such connection"_s);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}});
    });
}

std::function<void()> &onboardingResetListener()
{
    // One slot for the whole process, returned by reference so that the setter at the end of the
    // file can fill it and the reset route can read it. It starts out empty.
    static std::function<void()> listener;
    return listener;
}

// The reply of the onboarding status calls.
QJsonObject onboardingStatus(const DemoAccount &account, bool complete)
{
    // While the walk is open the current step is "walker"; once complete it is null. The step
    // statuses stay an empty object in both cases.
    const QJsonObject status{{u"userId"_s, account.user.value(u"id"_s)},
                             {u"overallStatus"_s, complete ? u"COMPLETED"_s : u"IN_PROGRESS"_s},
                             {u"stepStatuses"_s, QJsonObject()},
                             {u"currentStepId"_s, complete ? QJsonValue::Null : QJsonValue(u"walker"_s)}};
    return {{u"status"_s, u"success"_s}, {u"data"_s, status}};
}

// The file's "onboarding": {"done": steps done before, "substeps": [{"substep": the state's
// current substep, "commitReply": what its commit answers}]}.
std::shared_ptr<OnboardingWalk> walkFrom(const QJsonObject &o)
{
    auto walk = std::make_shared<OnboardingWalk>();
    walk->doneBefore = o.value(u"done"_s).toInt();
    walk->doneAfter = 0;
    // The order in the file is the order of the walk. A missing or malformed part becomes an empty
    // object or zero instead of an error, so a typo in the file shows up only while walking.
    for (const QJsonValue &entry : o.value(u"substeps"_s).toArray()) {
        const QJsonObject e = entry.toObject();
        walk->opening.append({e.value(u"substep"_s).toObject(), e.value(u"commitReply"_s).toObject()});
    }
    return walk;
}

} // namespace

namespace {

// Reads the common fields of a further account. An "onboarding" or "disconnectedProviders" entry
// is not read here; those work for the main account only.
DemoAccount accountFrom(const QJsonObject &o)
{
    DemoAccount account;
    account.email = o.value(u"email"_s).toString();
    account.password = o.value(u"password"_s).toString();
    account.accessToken = o.value(u"accessToken"_s).toString();
    account.refreshToken = o.value(u"refreshToken"_s).toString();
    // Seconds; an hour when the file gives no number.
    account.expiresIn = o.value(u"expiresIn"_s).toInt(3600);
    account.user = o.value(u"user"_s).toObject();
    account.session = o.value(u"session"_s).toObject();
    return account;
}

} // namespace

// Reads the main account and the others from one file. On failure it returns nullopt and writes
// the reason through error, which must therefore not be null.
std::optional<DemoAccount> DemoAccount::load(const QString &filePath, QString *error)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(filePath, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    // Broken JSON gives an empty document, so the reads below find blanks and do no harm; the
    // check near the end reports it together with missing fields.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QJsonObject o = document.object();
    DemoAccount account;
    for (const QJsonValue &other : o.value(u"otherAccounts"_s).toArray()) {
        const DemoAccount extra = accountFrom(other.toObject());
        // A further account without an email or an access token is dropped quietly, while the same
        // gap in the main account makes the load fail.
        if (!extra.email.isEmpty() && !extra.accessToken.isEmpty())
            account.others.push_back(extra);
    }
    account.email = o.value(u"email"_s).toString();
    account.password = o.value(u"password"_s).toString();
    account.accessToken = o.value(u"accessToken"_s).toString();
    account.refreshToken = o.value(u"refreshToken"_s).toString();
    account.expiresIn = o.value(u"expiresIn"_s).toInt(3600);
    account.user = o.value(u"user"_s).toObject();
    account.session = o.value(u"session"_s).toObject();
    // Without this object the account has no walk, and the routes treat it as already onboarded.
    if (o.value(u"onboarding"_s).isObject())
        account.walk = walkFrom(o.value(u"onboarding"_s).toObject());
    for (const QJsonValue &provider : o.value(u"disconnectedProviders"_s).toArray())
        account.disconnectedProviders.append(provider.toString());
    // An array at the top level fails here too, since only an object can hold the fields. The user
    // needs an id because the onboarding replies send it.
    if (parseError.error != QJsonParseError::NoError || !document.isObject() || account.email.isEmpty() ||
        account.password.isEmpty() || account.accessToken.isEmpty() || account.refreshToken.isEmpty() ||
        account.user.value(u"id"_s).toString().isEmpty()) {
        *error = QStringLiteral("%1: needs \"email\", \"password\", \"accessToken\", \"refreshToken\" and a \"user\" "
                                "with an \"id\"")
                     .arg(filePath);
        return std::nullopt;
    }
    return account;
}

// The user as clients should see it now: the file's record first, saved profile fields over it, so
// an edit wins over the file.
QJsonObject DemoAccount::currentUser() const
{
    QJsonObject out = user;
    for (auto it = profileEdits->begin(); it != profileEdits->end(); ++it)
        out.insert(it.key(), it.value());
    // Only an account with a walk has its status set from it; for the others the value in the
    // file, if there is one, stays.
    if (walk)
        out.insert(u"onboardingStatus"_s, walk->complete ? u"COMPLETED"_s : u"PENDING"_s);
    return out;
}

QJsonObject DemoAccount::currentSession() const
{
    QJsonObject out = session;
    if (walk) {
        // The nested object is a copy, so it is changed and then put back. If the session has no
        // ownWorkspace, one is created with just this flag.
        QJsonObject workspace = out.value(u"ownWorkspace"_s).toObject();
        workspace.insert(u"onboardingComplete"_s, walk->complete);
        out.insert(u"ownWorkspace"_s, workspace);
    }
    return out;
}

void DemoAccount::installRoutes(const QString &hostKind, FakeBackend &backend) const
{
    // This account goes first on purpose: the browser sign-in always uses the first of the list.
    // The object is gone when the function returns, so the handlers must own what they use.
    DemoAccounts everyone{{*this}};
    for (const DemoAccount &other : others)
        everyone.accounts.append(other);
    everyone.installRoutes(hostKind, backend);
}

std::function<QString(const FakeRequest &)> DemoAccounts::timezoneOf() const
{
    // Copied into the returned function so that it can outlive this object.
    const QList<DemoAccount> all = accounts;
    return [all](const FakeRequest &r) {
        const DemoAccount *account = accountOf(all, r);
        // Read at each call rather than when the function was made. An unknown bearer and an
        // account without a zone both give an empty string, which callers have to handle.
        return account ? account->currentUser().value(u"timezone"_s).toString() : QString();
    };
}

// Keyed by access token, so another set of routes can find the walk from the request's bearer.
// Accounts without a walk are left out, and a lookup must expect that.
OnboardingWalks DemoAccounts::walks() const
{
    OnboardingWalks out;
    for (const DemoAccount &account : accounts) {
        if (account.walk)
            out.insert(account.accessToken, account.walk);
    }
    return out;
}

void DemoAccounts::installRoutes(const QString &hostKind, FakeBackend &backend) const
{
    // The browser sign-in below takes the first account, so an empty list has to stop here.
    if (accounts.isEmpty())
        return;
    const QList<DemoAccount> all = accounts;
    // A host kind other than "auth" or "api" passes both tests and gets no routes.
    if (hostKind == QLatin1String("auth")) {
        backend.on(u"POST"_s, u"/auth/login"_s, [all](const FakeRequest &r) {
            const QJsonObject body = r.jsonObject();
            // The email is trimmed and compared without case, the password exactly as typed. A
            // wrong email and a wrong password end in the same answer.
            const QString email = body.value(u"email"_s).toString().trimmed();
            for (const DemoAccount &account : all) {
                if (email.compare(account.email, Qt::CaseInsensitive) != 0 ||
                    body.value(u"password"_s).toString() != account.password)
                    continue;
                QJsonObject answer = tokenBody(account);
                answer.insert(u"user"_s, account.currentUser());
                return FakeResponse::json(answer);
            }
            return errorAnswer(401, u"invalid_credentials"_s, u"Invalid email or password"_s);
        });
        backend.on(u"POST"_s, u"/auth/refresh"_s, [all](const FakeRequest &r) {
            const QString token = r.jsonObject().value(u"refresh_token"_s).toString();
            for (const DemoAccount &account : all) {
                if (token == account.refreshToken)
                    return FakeResponse::json(tokenBody(account));
            }
            return errorAnswer(401, u"invalid_refresh_token"_s, u"Refresh token is invalid or expired"_s);
        });
        // Has to come before the "/oauth/:provider" route, whose pattern also fits
        // "/oauth/connections" and "/oauth/product-connections".
        installOAuthConnectionRoutes(all, signInOutcome, backend);
        // The browser sign-in: signs the first account in straight away and goes back to the
        // callback with the state it was given. The names of the connection lists are no provider.
        const DemoAccount account = all.first();
        backend.on(u"GET"_s, u"/oauth/:provider"_s, [account](const FakeRequest &r) {
            // A GET of "initiate-connection" has no route of its own, since that one is a POST,
            // and would otherwise count as a sign-in with a provider of that name.
            static const QStringList reserved{u"connections"_s, u"product-connections"_s, u"connect"_s,
                                              u"initiate-connection"_s};
            if (reserved.contains(r.param(u"provider"_s)))
                return errorAnswer(404, u"not_found"_s, u"Not found"_s);
            const QString state = r.queryValue(u"state"_s);
            const QString successPath = r.queryValue(u"successPath"_s);
            // Both are checked before any token is put into an address. The state goes back
            // unchanged in meaning so that the app can match the answer to its own request.
            if (state.isEmpty() || !isCallbackAddress(successPath))
                return errorAnswer(400, u"invalid_request"_s, u"state and a callback successPath are required"_s);
            QUrlQuery query;
            query.addQueryItem(u"state"_s, QString::fromUtf8(QUrl::toPercentEncoding(state)));
            query.addQueryItem(u"access_token"_s, QString::fromUtf8(QUrl::toPercentEncoding(account.accessToken)));
            query.addQueryItem(u"refresh_token"_s, QString::fromUtf8(QUrl::toPercentEncoding(account.refreshToken)));
            const QString separator = successPath.contains(QLatin1Char('?')) ? u"&"_s : u"?"_s;
            const QByteArray location = (successPath + separator + query.query(QUrl::FullyEncoded)).toUtf8();
            return FakeResponse::text(302, "Redirecting", "text/plain").withHeader("Location", location);
        });
        return;
    }
    if (hostKind == QLatin1String("api")) {
        backend.on(u"GET"_s, u"/auth/me"_s, [all](const FakeRequest &r) {
            const DemoAccount *account = accountOf(all, r);
            if (!account)
                return unauthorised();
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, account->currentSession()}});
        });
        // A local copy, so the handler does not hold on to this object, which may be a temporary
        // of DemoAccount::installRoutes.
        const QString welcome = welcomeProfile;
        backend.on(u"GET"_s, u"/user/profile"_s, [all, welcome](const FakeRequest &r) {
            const DemoAccount *account = accountOf(all, r);
            if (!account)
                return unauthorised();
            // The profile itself, as the server sends it (no introduction until one is saved).
            QJsonObject profile = account->currentUser();
            // The variants below apply only while a walk is open and no introduction exists.
            // Finishing the walk or saving an introduction therefore ends them, the failing one
            // included.
            if (!account->walk || account->walk->complete || profile.contains(u"introduction"_s) ||
                welcome == QLatin1String("name"))
                return FakeResponse::json(profile);
            if (welcome == QLatin1String("failing"))
                return errorAnswer(500, u"internal_error"_s, u"Profile store unavailable"_s);
            const QString intro = u"I run Harbour Bakery in Leith: two shops and a wholesale round to twelve cafes. "
                                  u"Orders come in by WhatsApp and email."_s;
            // Takes the name away so that the introduction is all the client has to go on. Other
            // values of the setting, an empty one included, keep the name and also put it at the
            // start of the introduction. Both change this reply only; nothing is saved.
            if (welcome == QLatin1String("intro-only")) {
                profile.remove(u"name"_s);
                profile.insert(u"introduction"_s, intro);
            } else {
                profile.insert(u"introduction"_s, profile.value(u"name"_s).toString() + u" - "_s + intro);
            }
            return FakeResponse::json(profile);
        });
        // The persona pick's profile fields; the account's identity stays as it is.
        backend.on(u"PUT"_s, u"/user/profile"_s, [all](const FakeRequest &r) {
            const DemoAccount *account = accountOf(all, r);
            if (!account)
                return unauthorised();
            const QJsonObject body = r.jsonObject();
            // Fields outside this list, such as the email or the id, make the whole request fail
            // instead of being ignored.
            static const QStringList editable{u"professionType"_s,  u"accountType"_s,  u"businessName"_s,
                                              u"businessWebsite"_s, u"introduction"_s, u"researchContext"_s,
                                              u"timezone"_s};
            // The watch plan page's zones.
            static const QStringList zones{u"Asia/Kolkata"_s,   u"America/Los_Angeles"_s, u"America/New_York"_s,
                                           u"Europe/London"_s,  u"Europe/Berlin"_s,       u"Asia/Dubai"_s,
                                           u"Asia/Singapore"_s, u"Australia/Sydney"_s,    u"UTC"_s};
            // A first pass that only checks. With a valid businessName and an unknown field in one
            // body, the answer is 400 and the businessName is not saved either.
            for (auto it = body.begin(); it != body.end(); ++it) {
                if (!editable.contains(it.key()) || !it.value().isString())
                    return errorAnswer(400, u"invalid_request"_s, u"Unknown or malformed field: "_s + it.key());
                if (it.key() == u"timezone"_s && !zones.contains(it.value().toString()))
                    return errorAnswer(400, u"invalid_request"_s, u"Unknown time zone"_s);
            }
            // Reached only when all fields passed. They go into the edits laid over the user, so
            // fields not sent keep their earlier value. An empty string counts as a value, except
            // for the time zone, where the list refuses it.
            for (auto it = body.begin(); it != body.end(); ++it)
                account->profileEdits->insert(it.key(), it.value());
            return FakeResponse::json(account->currentUser());
        });
        // The onboarding options of the onboarding pages: the status after the user left it.
        backend.on(u"PUT"_s, u"/onboarding/complete"_s, [all](const FakeRequest &r) {
            const DemoAccount *account = accountOf(all, r);
            if (!account)
                return unauthorised();
            // An account without a walk has nothing to mark and gets the same completed answer.
            if (account->walk)
                account->walk->complete = true;
            return FakeResponse::json(onboardingStatus(*account, true));
        });
        // Restarts an account's walk from its first step; an account without one stays onboarded.
        backend.on(u"POST"_s, u"/onboarding/reset"_s, [all](const FakeRequest &r) {
            const DemoAccount *account = accountOf(all, r);
            if (!account)
                return unauthorised();
            // Calling an empty std::function throws, hence the test. The listener runs before the
            // walk is restarted, and also for an account that has no walk.
            if (const auto &listener = onboardingResetListener())
                listener();
            // Clearing the edits belongs to the restart: a saved introduction would otherwise stay
            // in the profile and keep the welcome variants from showing again.
            if (account->walk) {
                account->walk->restart();
                *account->profileEdits = QJsonObject();
            }
            return FakeResponse::json(onboardingStatus(*account, !account->walk));
        });
    }
}

// Replaces the listener set before, as there is only one for the process; passing an empty
// function removes it.
void setOnboardingResetListener(std::function<void()> listener) { onboardingResetListener() = std::move(listener); }

} // namespace solmek::test
