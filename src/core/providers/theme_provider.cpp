/*
 * Holds the theme mode and keeps it in the preferences under a short name. The constructor reads
 * the stored name, and later changes, including those from cycle, go through setThemeMode, which
 * notifies and stores.
 */
#include "providers/theme_provider.h"

#include "platform/preferences.h"

namespace solmek {

// These names are also the stored values; renaming one makes an older stored choice unreadable,
// and the mode then falls back to system.
QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::system: return QStringLiteral("system");
    case ThemeMode::light: return QStringLiteral("light");
    case ThemeMode::dark: return QStringLiteral("dark");
    }
    return QStringLiteral("system");
}

std::optional<ThemeMode> themeModeFromName(const QString &name)
{
    // The match is exact, so "Dark" gives none. A new mode must join this list to be read back.
    for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
        if (name == themeModeName(mode))
            return mode;
    }
    return std::nullopt;
}

ThemeProvider::ThemeProvider(QObject *parent) : QObject(parent)
{
    // Listeners cannot be connected yet, so the stored mode is simply taken.
    if (const auto stored = Preferences::getString(QString::fromLatin1(preferenceKey)))
        m_mode = themeModeFromName(*stored).value_or(ThemeMode::system);
}

void ThemeProvider::setThemeMode(ThemeMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // A directly connected listener runs before the write and would still find the old name in the
    // preferences.
    Q_EMIT changed();
    Preferences::setValue(QString::fromLatin1(preferenceKey), themeModeName(mode));
}

void ThemeProvider::cycle()
{
    switch (m_mode) {
    case ThemeMode::system: setThemeMode(ThemeMode::light); break;
    case ThemeMode::light: setThemeMode(ThemeMode::dark); break;
    case ThemeMode::dark: setThemeMode(ThemeMode::system); break;
    }
}

} // namespace solmek
