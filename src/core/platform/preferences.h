#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace solmek {

// The key-value preference store: one INI file per user,
// QSettings(IniFormat, UserScope, "solmek", "solmek"). Keys are stored as given.
class Preferences {
public:
    static QSettings &settings();

    static bool contains(const QString &key);
    static QVariant value(const QString &key);
    static std::optional<QString> getString(const QString &key);
    static std::optional<qint64> getInt(const QString &key);
    static std::optional<bool> getBool(const QString &key);
    static void setValue(const QString &key, const QVariant &value);
    static void remove(const QString &key);
    static QStringList keys();
    static void sync();

    // Test-only: forget the open store so the next use opens the file again.
    static void resetForTesting();
};

} // namespace solmek
