/*
 * Keeps one QSettings INI store, opened on first use and reached by every call through settings().
 * The typed getters build on value() and answer nullopt for a missing key, which leaves the
 * default to the caller.
 */
#include "platform/preferences.h"

#include "config/brand_config.h"

namespace solmek {

namespace {
std::unique_ptr<QSettings> &store()
{
    static std::unique_ptr<QSettings> instance;
    return instance;
}
} // namespace

QSettings &Preferences::settings()
{
    auto &s = store();
    if (!s) {
        const QString id = QString::fromLatin1(BrandConfig::buildBrand);
        s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, id, id);
    }
    return *s;
}

bool Preferences::contains(const QString &key) { return settings().contains(key); }
QVariant Preferences::value(const QString &key) { return settings().value(key); }

std::optional<QString> Preferences::getString(const QString &key)
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<qint64> Preferences::getInt(const QString &key)
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    // toLongLong() answers 0 on failure, so only `ok` tells a stored 0 from text such as "abc".
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<bool> Preferences::getBool(const QString &key)
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    // An INI file gives a bool back as text, while one set since opening may still be a bool;
    // toString() makes both "true" or "false". Other spellings, such as "1", give nullopt.
    const QString text = v.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

void Preferences::setValue(const QString &key, const QVariant &value) { settings().setValue(key, value); }
void Preferences::remove(const QString &key) { settings().remove(key); }
QStringList Preferences::keys() { return settings().allKeys(); }
void Preferences::sync() { settings().sync(); }

void Preferences::resetForTesting()
{
    if (store())
        store()->sync();
    // References obtained from settings() dangle from here on.
    store().reset();
}

} // namespace solmek
