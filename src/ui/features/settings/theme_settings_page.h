#pragma once

#include "providers/theme_provider.h"
#include "shell/app_scaffold.h"

#include <QList>
#include <QPointer>

namespace solmek {

class SettingsMenuRow;

// One choice of the theme page: its mode, glyph, title and subtitle.
struct ThemeOption {
    ThemeMode mode;
    char32_t glyph;
    QString title;
    QString subtitle;

    static QList<ThemeOption> all();
    static ThemeOption of(ThemeMode mode);
};

// The choice between the system, light and dark theme; the chosen row shows the check.
class ThemeSettingsPage : public AppScaffold {
    Q_OBJECT
public:
    // `provider` null: the root models' theme, found once the page is in a window.
    explicit ThemeSettingsPage(QWidget *parent = nullptr, ThemeProvider *provider = nullptr);

    QList<SettingsMenuRow *> options() const { return m_options; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void attach(ThemeProvider *provider);
    void refresh();

    QPointer<ThemeProvider> m_provider;
    QList<SettingsMenuRow *> m_options;
};

} // namespace solmek
