/*
 * Turns what a card says about a provider into something that can be opened: a provider word into
 * a connect target, and an initiate address into a place the app may lead to. runInPlaceConnect
 * takes a target through OAuthConnectionService::connect and folds the result or the exception
 * into three outcomes. oauthInitiateDestination is separate from that path: it starts from the
 * accounts page and leaves it only for an address that passes its checks.
 */
#include "services/auth/oauth_connect_target.h"

#include "config/env_config.h"
#include "services/auth/oauth_connection_service.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QHash>

namespace solmek {

namespace {

// Works on the exception's text, as its type is gone by then. The match is case-sensitive;
// "CANCELED" is what the text of XLinkGuardStopped holds.
bool isCanceled(const QString &text)
{
    return text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled"));
}

bool isLoopback(const QString &host)
{
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

} // namespace

std::optional<OAuthConnectTarget> resolveOAuthConnectTarget(const QString &word)
{
    // Brings the word to the form of the table's keys: " YouTube " becomes "youtube", which gives
    // google with google_youtube. Inner blanks stay, so "linkedin community" needs its own entry.
    const QString key = word.trimmed().toLower();
    if (key.isEmpty())
        return std::nullopt;
    static const QHash<QString, OAuthConnectTarget> targets{
        {QStringLiteral("twitter"), {QStringLiteral("twitter"), std::nullopt}},
        {QStringLiteral("x"), {QStringLiteral("twitter"), std::nullopt}},
        {QStringLiteral("linkedin"), {QStringLiteral("linkedin"), std::nullopt}},
        {QStringLiteral("linkedincommunity"), {QStringLiteral("linkedinCommunity"), std::nullopt}},
        {QStringLiteral("linkedin community"), {QStringLiteral("linkedinCommunity"), std::nullopt}},
        {QStringLiteral("facebook"), {QStringLiteral("facebook"), std::nullopt}},
        {QStringLiteral("reddit"), {QStringLiteral("reddit"), std::nullopt}},
        {QStringLiteral("snapchat"), {QStringLiteral("snapchat"), std::nullopt}},
        {QStringLiteral("google"), {QStringLiteral("google"), std::nullopt}},
        {QStringLiteral("whatsapp"), {QStringLiteral("facebook"), QStringLiteral("meta_whatsapp")}},
        // Instagram is reached through the Facebook product; it has no connect of its own.
        {QStringLiteral("instagram"), {QStringLiteral("facebook"), QStringLiteral("meta_facebook")}},
        {QStringLiteral("youtube"), {QStringLiteral("google"), QStringLiteral("google_youtube")}},
    };
    const auto it = targets.constFind(key);
    if (it == targets.cend())
        return std::nullopt;
    return *it;
}

QCoro::Task<InPlaceConnectResult> runInPlaceConnect(OAuthConnectTarget target)
{
    QString failure;
    try {
        auto connecting = OAuthConnectionService::connect(target.provider, target.product);
        const QMap<QString, QString> result = co_await std::move(connecting);
        // connect() sets "status" to "error" when the callback has none, so such a callback ends
        // as failed.
        co_return result.value(QStringLiteral("status")) == QLatin1String("success") ? InPlaceConnectResult::success
                                                                                     : InPlaceConnectResult::failed;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown failure");
    }
    if (isCanceled(failure))
        co_return InPlaceConnectResult::cancelled;
    qDebug().noquote() << QStringLiteral("[oauth_connect_launcher] connect failed: ") +
                              failure.left(OAuthConnectionService::maxResultTextLength);
    co_return InPlaceConnectResult::failed;
}

OAuthInitiateDestination oauthInitiateDestination(const QString &oauthInitiateUrl)
{
    const QString value = oauthInitiateUrl.trimmed();
    OAuthInitiateDestination destination;
    destination.location = accountsPageLocation;
    if (value.startsWith(QLatin1Char('/'))) {
        // A value with a leading "/" is decided here alone: an unsafe one keeps the accounts page
        // and does not go on to the browser checks.
        if (isSafeInAppPath(value)) {
            destination.kind = OAuthInitiateDestination::Kind::inAppRoute;
            destination.location = value;
        }
        return destination;
    }
    if (!value.startsWith(QLatin1String("http")))
        return destination;
    const QUrl url(value, QUrl::StrictMode);
    const QUrl auth(EnvConfig::authBaseUrl());
    // Plain http passes for a loopback host only, and the scheme comparison below still needs the
    // auth base to be http as well.
    const bool secure =
        url.scheme() == QLatin1String("https") || (url.scheme() == QLatin1String("http") && isLoopback(url.host()));
    // port(-1) gives -1 when no port is written, so an explicit 443 does not match an auth base
    // without one. User info is refused because text before "@" can make an address look like
    // another host's.
    if (url.isValid() && secure && url.userInfo().isEmpty() &&
        url.scheme().compare(auth.scheme(), Qt::CaseInsensitive) == 0 &&
        url.host().compare(auth.host(), Qt::CaseInsensitive) == 0 && url.port(-1) == auth.port(-1)) {
        destination.kind = OAuthInitiateDestination::Kind::browser;
        destination.url = url;
    }
    return destination;
}

} // namespace solmek
