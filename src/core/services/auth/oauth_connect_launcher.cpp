#include "services/auth/oauth_connect_launcher.h"

#include "services/auth/oauth_connection_service.h"

#include <QDebug>

#include <exception>

namespace solmek {

std::optional<OAuthConnectTarget> resolveOAuthConnectTarget(const QString &word)
{
    const QString key = word.trimmed().toLower();
    if (key.isEmpty())
        return std::nullopt;
    if (key == u"twitter" || key == u"x")
        return OAuthConnectTarget{QStringLiteral("twitter"), std::nullopt};
    if (key == u"linkedincommunity" || key == u"linkedin community")
        return OAuthConnectTarget{QStringLiteral("linkedinCommunity"), std::nullopt};
    for (const char *plain : {"linkedin", "facebook", "reddit", "snapchat", "google"}) {
        if (key == QLatin1String(plain))
            return OAuthConnectTarget{key, std::nullopt};
    }
    if (key == u"whatsapp")
        return OAuthConnectTarget{QStringLiteral("facebook"), QStringLiteral("meta_whatsapp")};
    if (key == u"instagram")
        return OAuthConnectTarget{QStringLiteral("facebook"), QStringLiteral("meta_facebook")};
    if (key == u"youtube")
        return OAuthConnectTarget{QStringLiteral("google"), QStringLiteral("google_youtube")};
    return std::nullopt;
}

QCoro::Task<InPlaceConnectResult> runInPlaceConnect(OAuthConnectTarget target)
{
    QString failure;
    try {
        auto connect = OAuthConnectionService::instance().connect(target.provider, target.product);
        const QMap<QString, QString> result = co_await std::move(connect);
        if (result.value(QStringLiteral("status")) == u"success")
            co_return InPlaceConnectResult::success;
        co_return InPlaceConnectResult::failed;
    } catch (const OAuthConnectionError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (failure.contains(QLatin1String("CANCELED")) || failure.contains(QLatin1String("cancelled")))
        co_return InPlaceConnectResult::cancelled;
    qDebug().noquote() << QStringLiteral("[oauth_connect_launcher] connect failed: ") + failure;
    co_return InPlaceConnectResult::failed;
}

} // namespace solmek
