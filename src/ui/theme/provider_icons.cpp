/*
 * Maps a provider key to the path of its icon through one constant table, built on the first
 * lookup and shared by every later call. Lookups lower-case the key first, so the table must hold
 * lower-case keys only.
 */
#include "theme/provider_icons.h"

#include <QHash>

namespace solmek {
namespace {

const QHash<QString, QString> &providerIcons()
{
    // A key added in upper or mixed case would be listed by providerIconKeys but never found by
    // providerIconAsset.
    static const QHash<QString, QString> table = [] {
        const QString automated = QStringLiteral("assets/icons/automated.svg");
        const QString x = QStringLiteral("assets/icons/x.svg");
        const QString facebook = QStringLiteral("assets/icons/facebook.svg");
        QHash<QString, QString> t;
        t.insert(QStringLiteral("twitter"), x);
        t.insert(QStringLiteral("x"), x);
        for (const char *name :
             {"youtube", "facebook", "instagram", "linkedin", "reddit", "news", "newspaper", "telegram", "whatsapp",
              "medium", "pinterest", "tiktok", "snapchat", "quora", "github", "email"}) {
            const QString key = QString::fromLatin1(name);
            // The key doubles as the file name: "reddit" gives assets/icons/reddit.svg. Keys that
            // share another key's icon are inserted by hand instead.
            t.insert(key, QStringLiteral("assets/icons/") + key + QStringLiteral(".svg"));
        }
        t.insert(QStringLiteral("meta_ads"), facebook);
        t.insert(QStringLiteral("rtsp_camera"), automated);
        t.insert(QStringLiteral("manual_csv"), automated);
        t.insert(QStringLiteral("webhook_generic"), automated);
        t.insert(QStringLiteral("connection"), automated);
        return t;
    }();
    return table;
}

} // namespace

std::optional<QString> providerIconAsset(const std::optional<QString> &key, const std::optional<QString> &fallback)
{
    if (!key || key->isEmpty())
        return fallback;
    const auto it = providerIcons().constFind(key->toLower());
    if (it == providerIcons().constEnd())
        return fallback;
    return *it;
}

// QHash keeps no order, so callers must not rely on the sequence.
QStringList providerIconKeys() { return providerIcons().keys(); }

} // namespace solmek
