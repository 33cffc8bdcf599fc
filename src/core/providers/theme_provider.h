#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

enum class ThemeMode { system, light, dark };

QString themeModeName(ThemeMode mode);
// "system", "light" or "dark"; anything else is none.
std::optional<ThemeMode> themeModeFromName(const QString &name);

// Root model of the theme mode, remembered in the preference "theme_mode".
class ThemeProvider : public QObject {
    Q_OBJECT
public:
    static constexpr const char *preferenceKey = "theme_mode";

    // Starts at system, then takes the stored mode when it names one.
    explicit ThemeProvider(QObject *parent = nullptr);

    ThemeMode themeMode() const { return m_mode; }
    // A different mode is set, notified, then stored; an equal one does nothing.
    void setThemeMode(ThemeMode mode);
    // system -> light -> dark -> system.
    void cycle();

Q_SIGNALS:
    void changed();

private:
    ThemeMode m_mode = ThemeMode::system;
};

} // namespace solmek
