/*
 * Links, lists and unlinks outside accounts through calls to the auth host. A connect runs in a
 * fixed order: the X link guard, a POST that starts the connection, checks on its answer, the
 * sign-in window, then the callback's query read into a map; a step that fails ends it with an
 * exception. Lists and disconnects go through shared helpers that catch a failure, log it and
 * return an empty list or false instead.
 */
#include "services/auth/oauth_connection_service.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "models/ordered_json.h"
#include "platform/ui_host.h"
#include "services/auth/x_link_hijack_guard.h"
#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

namespace solmek {

namespace {

const QString kFailedToGetToken = QStringLiteral("Failed to get connection token");

// "connectionToken" and "redirectUrl" sit at the top level of the answer; a copy under "data"
// is not read. Absent or null gives none; any other type than text fails.
std::optional<QString> topLevelText(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw OAuthConnectionError(kFailedToGetToken);
    return value.toString();
}

QString errorText(const std::exception &e)
{
    // Cut to the same length as callback text, so a long error cannot flood the log.
    return QString::fromUtf8(e.what()).left(OAuthConnectionService::maxResultTextLength);
}

// "[OAuthConnectionService] <operation> error: <why>"; nothing reaches the caller.
void logFailure(const QString &operation, const std::exception_ptr &failure)
{
    QString why = QStringLiteral("unknown failure");
    try {
        // Rethrown to get at the type again. The pointer must not be null, which holds because
        // both callers pass std::current_exception() from inside a catch. Anything not derived
        // from std::exception keeps the default text.
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        why = errorText(e);
    } catch (...) {
    }
    qDebug().noquote() << QStringLiteral("[OAuthConnectionService] ") + operation + QStringLiteral(" error: ") + why;
}

// The list of a reply: the body itself when it is a list, else the first of `keys` that is
// present and not null (each must be a list). None for a body of another kind.
std::optional<QJsonArray> listIn(const QJsonValue &body, const QStringList &keys)
{
    if (body.isArray())
        return body.toArray();
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject o = body.toObject();
    for (const QString &key : keys) {
        const QJsonValue value = o.value(key);
        // With the keys "data" and "connections", a null "data" falls through to "connections",
        // while a "data" that holds text throws and is not skipped.
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isArray())
            throw std::runtime_error((QLatin1Char('"') + key + QStringLiteral("\" is not a list")).toStdString());
        return value.toArray();
    }
    // An object with none of the keys counts as an empty list, not as a failure.
    return QJsonArray();
}

// All or nothing: one bad member throws and drops the records already read, so a caller does not
// take a partial list for the full one. Record needs a static fromJson whose result tests false
// for a malformed object.
template <typename Record>
QList<Record> recordsOf(const QJsonArray &items)
{
    QList<Record> out;
    for (const QJsonValue &item : items) {
        if (!item.isObject())
            throw std::runtime_error("a member of the list is not an object");
        const std::optional<Record> record = Record::fromJson(item.toObject());
        if (!record)
            throw std::runtime_error("a malformed record in the list");
        out.append(*record);
    }
    return out;
}

// Takes its strings by value, because the coroutine's frame must own them across the co_await. To
// the caller a failed call and an account without connections look the same, an empty list; the
// failure differs only by its log line.
template <typename Record>
QCoro::Task<QList<Record>> fetchList(QString path, QStringList keys, QString operation)
{
    try {
        const QString url = DioClient::url(path, MicroserviceHost::auth);
        auto request = DioClient::instance().get(url);
        const DioResponse response = co_await std::move(request);
        // A body that is neither a list nor an object gives none, which ends as an empty list
        // without a log line.
        const std::optional<QJsonArray> items = listIn(response.data, keys);
        if (!items)
            co_return QList<Record>();
        QList<Record> records = recordsOf<Record>(*items);
        co_return records;
    } catch (...) {
        logFailure(operation, std::current_exception());
    }
    co_return QList<Record>();
}

// Whether the post throws decides the result; the reply's body is not read. pathPrefix must end in
// "/", as the segment is appended directly.
QCoro::Task<bool> disconnect(QString pathPrefix, QString key, QString operation)
{
    try {
        // The key is one path segment: an id holding "/" or ".." must not reach another route.
        const std::optional<QString> segment = entityIdPathSegment(key);
        // Caught by the handler below, so an unusable key is logged and gives false like a failed
        // call, with no request sent.
        if (!segment)
            throw std::invalid_argument("an empty or unusable key");
        const QString url = DioClient::url(pathPrefix + *segment, MicroserviceHost::auth);
        auto request = DioClient::instance().post(url);
        co_await std::move(request);
        co_return true;
    } catch (...) {
        logFailure(operation, std::current_exception());
    }
    co_return false;
}

} // namespace

std::optional<QUrl> OAuthConnectionService::startUrlFor(const QString &redirectUrl)
{
    // One leading "/" and nothing that a browser reads as another host or a way out of the path.
    if (!redirectUrl.startsWith(QLatin1Char('/')) || redirectUrl.startsWith(QLatin1String("//")) ||
        redirectUrl.contains(QLatin1Char('\\')) || redirectUrl.contains(QLatin1Char('#')))
        return std::nullopt;
    // Control characters and blanks are refused before an address is built, since URL parsers may
    // drop or re-encode them.
    for (const QChar c : redirectUrl) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSpace())
            return std::nullopt;
    }
    QString base = EnvConfig::authBaseUrl();
    // The path brings its own "/", so a base ending in one would put "//" into the address.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl authBase(base);
    // "/start?id=5" gets "&origin=APP&brand=" and the brand, "/start" gets the same with "?". A
    // "#" had to be refused above: the parameters would land in the fragment, which is not sent to
    // the server.
    const QString address = base + redirectUrl +
                            (redirectUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
                            QStringLiteral("origin=APP&brand=") + BrandConfig::effectiveBrand();
    const QUrl url(address, QUrl::StrictMode);
    // Compares the parsed result with the base, a second barrier behind the leading "/" rule:
    // joined without that slash, "@other" would turn the base's host into user info. An empty or
    // invalid base ends here too.
    if (!url.isValid() || !authBase.isValid() || !url.userInfo().isEmpty() ||
        url.scheme().compare(authBase.scheme(), Qt::CaseInsensitive) != 0 ||
        url.host().compare(authBase.host(), Qt::CaseInsensitive) != 0 || url.port(-1) != authBase.port(-1))
        return std::nullopt;
    return url;
}

QCoro::Task<QMap<QString, QString>> OAuthConnectionService::connect(QString provider, std::optional<QString> product,
                                                                    const QObject *context)
{
    // Every connect passes here, so none can start one that an X app would capture.
    auto guard = XLinkHijackGuard::guardOrProceed(context, provider);
    // The exception's text makes runInPlaceConnect report cancelled, not failed.
    if (!co_await std::move(guard))
        throw XLinkGuardStopped();
    const QString brand = BrandConfig::effectiveBrand();
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("provider"), provider)
        .insert(QStringLiteral("origin"), QStringLiteral("APP"))
        .insert(QStringLiteral("brand"), brand);
    // Without a product the key is left out of the body, not sent as null.
    if (product)
        body.insert(QStringLiteral("product"), *product);
    const QString initiateUrl = DioClient::url(QStringLiteral("/oauth/initiate-connection"), MicroserviceHost::auth);
    auto initiating =
        DioClient::instance().post(initiateUrl, DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")));
    const DioResponse response = co_await std::move(initiating);
    if (!response.data.isObject())
        throw OAuthConnectionError(kFailedToGetToken);
    const QJsonObject answer = response.data.toObject();
    const std::optional<QString> connectionToken = topLevelText(answer, QStringLiteral("connectionToken"));
    const std::optional<QString> redirectUrl = topLevelText(answer, QStringLiteral("redirectUrl"));
    // Both must be present for the answer to count, though only redirectUrl is used from here on.
    // An empty redirectUrl passes this test and is refused by startUrlFor.
    if (!connectionToken || !redirectUrl)
        throw OAuthConnectionError(kFailedToGetToken);
    // The window opens only on the auth host: an address elsewhere would show a stranger's page
    // inside our sign-in window.
    const std::optional<QUrl> start = startUrlFor(*redirectUrl);
    if (!start)
        throw OAuthConnectionError(kFailedToGetToken);

    // Looked up after the request, so the pointer is not held across that co_await before it is
    // used.
    UiHost *host = UiHost::instance();
    if (!host)
        throw OAuthConnectionError(QStringLiteral("No window to open the sign-in in"));
    // Neither the start address nor the callback is logged: both may carry one-time secrets.
    const QString scheme = BrandConfig::callbackUrlScheme();
    auto signingIn = host->authenticateInBrowser(*start, scheme);
    const QUrl callback = co_await std::move(signingIn);

    QMap<QString, QString> result;
    // Form-decoded: a "+" in the callback's query is a blank.
    QString rawQuery = callback.query(QUrl::FullyEncoded);
    // Done on the encoded text, before decoding, so that a real plus survives: "a+b%2Bc" becomes
    // "a%20b%2Bc" and then "a b+c".
    rawQuery.replace(QLatin1Char('+'), QStringLiteral("%20"));
    const QUrlQuery query(rawQuery);
    // A parameter that occurs twice keeps its last value, as insert() replaces the earlier one.
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        result.insert(item.first, item.second.left(maxResultTextLength));
    // The defaults fill missing keys only: an empty "status" stays empty, and runInPlaceConnect
    // counts that as failed.
    if (!result.contains(QStringLiteral("status")))
        result.insert(QStringLiteral("status"), QStringLiteral("error"));
    if (!result.contains(QStringLiteral("message")))
        result.insert(QStringLiteral("message"), QStringLiteral("Unknown result"));
    if (!result.contains(QStringLiteral("provider")))
        result.insert(QStringLiteral("provider"), provider);
    co_return result;
}

QCoro::Task<QList<OAuthConnection>> OAuthConnectionService::fetchConnections()
{
    auto fetching = fetchList<OAuthConnection>(QStringLiteral("/oauth/connections"),
                                               {QStringLiteral("data"), QStringLiteral("connections")},
                                               QStringLiteral("fetchConnections"));
    QList<OAuthConnection> connections = co_await std::move(fetching);
    co_return connections;
}

QCoro::Task<QList<ProductConnection>> OAuthConnectionService::fetchProductConnections()
{
    // "data" is the only key read here: an object with its list under "connections" gives an empty
    // list, unlike in fetchConnections.
    auto fetching = fetchList<ProductConnection>(QStringLiteral("/oauth/product-connections"), {QStringLiteral("data")},
                                                 QStringLiteral("fetchProductConnections"));
    QList<ProductConnection> connections = co_await std::move(fetching);
    co_return connections;
}

QCoro::Task<bool> OAuthConnectionService::disconnectProvider(QString provider)
{
    auto call = disconnect(QStringLiteral("/oauth/disconnect/"), provider, QStringLiteral("disconnectProvider"));
    const bool done = co_await std::move(call);
    co_return done;
}

QCoro::Task<bool> OAuthConnectionService::disconnectProduct(QString product)
{
    auto call = disconnect(QStringLiteral("/oauth/disconnect-product/"), product, QStringLiteral("disconnectProduct"));
    const bool done = co_await std::move(call);
    co_return done;
}

QCoro::Task<bool> OAuthConnectionService::disconnectConnection(QString connectionId)
{
    // Takes the id of a single connection, where the two methods above take a provider or product
    // key. The three differ only in route and log name.
    auto call = disconnect(QStringLiteral("/oauth/disconnect-connection/"), connectionId,
                           QStringLiteral("disconnectConnection"));
    const bool done = co_await std::move(call);
    co_return done;
}

// Lower-cases but does not trim, and a name outside the table comes back lower-cased instead of
// failing. "YouTube" gives "google". "WhatsApp" stays "whatsapp" here, while
// resolveOAuthConnectTarget gives facebook with a product, so the two tables are not
// interchangeable.
QString OAuthConnectionService::providerKey(const QString &name)
{
    const QString lower = name.toLower();
    static const QMap<QString, QString> keys{
        {QStringLiteral("twitter"), QStringLiteral("twitter")},
        {QStringLiteral("twitter / x"), QStringLiteral("twitter")},
        {QStringLiteral("google"), QStringLiteral("google")},
        {QStringLiteral("youtube"), QStringLiteral("google")},
        {QStringLiteral("facebook"), QStringLiteral("facebook")},
        {QStringLiteral("linkedin"), QStringLiteral("linkedin")},
        {QStringLiteral("linkedincommunity"), QStringLiteral("linkedinCommunity")},
        {QStringLiteral("linkedin community"), QStringLiteral("linkedinCommunity")},
        {QStringLiteral("whatsapp"), QStringLiteral("whatsapp")},
        {QStringLiteral("tiktok"), QStringLiteral("tiktok")},
        {QStringLiteral("snapchat"), QStringLiteral("snapchat")},
        {QStringLiteral("reddit"), QStringLiteral("reddit")},
    };
    return keys.value(lower, lower);
}

} // namespace solmek
